// Media type and player choice by extension.
#include "MediaTypes.h"

#include "ConfigValues.h"
#include "ExtensionList.h"

wxString LowerExtensionOf(const wxString& path)
{
    // Only '/' splits components, so "a.b/c" has no extension; a dot in a folder name is never
    // taken.
    const wxString name = path.AfterLast('/');
    // Searches from the end: "x.tar.gz" gives "gz", and a name that ends in a dot gives empty
    // text.
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return wxString();
    return name.Mid(dot + 1).Lower();
}

int MediaTypeOfPath(const wxString& path, const wxArrayString& movieExts,
                    const wxArrayString& imageExts)
{
    const wxString ext = LowerExtensionOf(path);
    if (ExtensionListHas(movieExts, ext))
        return MEDIA_TYPE_MOVIE;
    if (ExtensionListHas(imageExts, ext))
        return MEDIA_TYPE_IMAGE;
    return MEDIA_TYPE_NONE;
}

wxString MediaProgramOfPath(const wxString& path, const ConfigValues& v)
{
    const wxString ext = LowerExtensionOf(path);
    // An extension that is in both the movie and the image list is always handled as a movie,
    // because MediaTypeOfPath tests movies first.
    switch (MediaTypeOfPath(path, v.m_movie_exts, v.m_image_exts)) {
    case MEDIA_TYPE_MOVIE:
        // Highest number first: an extension in both the player 3 and the player 4 list goes to
        // player 4.
        if (ExtensionListHas(v.m_player4_exts, ext))
            return v.m_player4_path;
        if (ExtensionListHas(v.m_player3_exts, ext))
            return v.m_player3_path;
        if (ExtensionListHas(v.m_player2_exts, ext))
            return v.m_player2_path;
        return v.m_player1_path;
    case MEDIA_TYPE_IMAGE:
        if (ExtensionListHas(v.m_viewer4_exts, ext))
            return v.m_viewer4_path;
        if (ExtensionListHas(v.m_viewer3_exts, ext))
            return v.m_viewer3_path;
        if (ExtensionListHas(v.m_viewer2_exts, ext))
            return v.m_viewer2_path;
        return v.m_viewer1_path;
    default:
        return wxString();
    }
}
