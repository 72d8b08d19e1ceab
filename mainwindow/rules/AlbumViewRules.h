// Rules of the album view that need no window: which folder a page shows, the count
// label, where the selected movie went after a refresh, the repaint sash step.
#pragma once

#include <wx/string.h>

#include "WatchRec.h"

namespace AlbumView {

// The items of the sub-folder choice.
enum SubfolderChoice { SUBFOLDER_SINGLE = 0, SUBFOLDER_SUB = 1, SUBFOLDER_ALL = 2 };

// The count label: the number of rows right-aligned in five places before "ken".
wxString CountLabelText(int rows);

// The folder a refresh queries for a page: every folder ("") when all folders are chosen.
wxString QueryFolder(const wxString& pageFolder, int subfolderChoice);

// Whether a folder chosen in the tree gets a page: it is a watch folder itself, or sub
// folders are chosen and a watch folder lies below it.
bool IsFolderShown(const wxString& folder, const WatchRecList& watches, int subfolderChoice);

// The sash position one pixel away that makes the album page lay out again: odd
// positions go one down, even ones one up, so repeated calls switch between two.
int JiggledSashPosition(int position);

} // namespace AlbumView
