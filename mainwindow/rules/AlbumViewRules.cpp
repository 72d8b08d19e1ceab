// Rules of the album view that need no window.
#include "AlbumViewRules.h"

#include <wx/intl.h>

#include "FilePath.h"

namespace AlbumView {

// The %5d pads to five places: 42 rows give "   42ken"; a number of six digits or more widens the
// label.
wxString CountLabelText(int rows) { return wxString::Format(_("%5dken"), rows); }

wxString QueryFolder(const wxString& pageFolder, int subfolderChoice)
{
    // Both single and sub-folder choices query the page's own folder; the empty string stands for
    // every folder.
    return subfolderChoice == SUBFOLDER_ALL ? wxString() : pageFolder;
}

bool IsFolderShown(const wxString& folder, const WatchRecList& watches, int subfolderChoice)
{
    // The first matching watch folder ends the loop; an empty watch list shows nothing.
    for (auto node = watches.GetFirst(); node; node = node->GetNext()) {
        const wxString& dir = node->GetData()->m_dir;
        if (subfolderChoice == SUBFOLDER_SUB && FilePath::IsSubDir(folder, dir))
            return true;
        if (FilePath::IsSameDir(dir, folder))
            return true;
    }
    return false;
}

// 181 gives 180 and 180 gives 181.
int JiggledSashPosition(int position) { return position % 2 != 0 ? position - 1 : position + 1; }

} // namespace AlbumView
