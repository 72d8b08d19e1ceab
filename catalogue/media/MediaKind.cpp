// Media kind by extension.
#include "MediaKind.h"

#include "ExtensionList.h"

wxString LowerExtensionOf(const wxString& path)
{
    // Only the last path component is searched, so a dot in a folder name ("a.b/file") gives no
    // extension.
    const wxString name = path.AfterLast('/');
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return wxString();
    // A trailing dot yields the empty text. A leading dot, as in ".avi", still yields "avi".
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
