// The drop target of the watch-folder window: folders dragged from the file manager.
#pragma once

#include <wx/dnd.h>

class frmWatchFolders;

class DnDFile : public wxFileDropTarget {
public:
    explicit DnDFile(frmWatchFolders* owner);
    ~DnDFile() override;

    // Adds every dropped path that is an existing folder, in the order given; files and
    // missing paths are ignored. The drop is always accepted.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    frmWatchFolders* m_owner;
};
