// Player and viewer choice by extension.
#include "MediaTypes.h"

#include "ConfigValues.h"
#include "ExtensionList.h"
#include "ProgramSettings.h"

wxString MediaProgramOfPath(const wxString& path, const ConfigValues& v)
{
    ProgramKind kind;
    // Anything that is neither a movie nor an image returns empty before any program is looked up.
    switch (MediaTypeOfPath(path, v.m_movie_exts, v.m_image_exts)) {
    case MEDIA_TYPE_MOVIE:
        kind = ProgramKind::Player;
        break;
    case MEDIA_TYPE_IMAGE:
        kind = ProgramKind::Viewer;
        break;
    default:
        return wxString();
    }
    const wxString ext = LowerExtensionOf(path);
    // Highest number first: an extension listed for both player 2 and player 4 goes to player 4.
    for (int number = 4; number >= 2; --number) {
        const ProgramSetting* program = FindProgramSetting(kind, number);
        if (ExtensionListHas(v.*program->list, ext))
            return v.*program->path;
    }
    // Number 1 has no list and is the fall-back.
    return v.*FindProgramSetting(kind, 1)->path;
}
