// The drop target of the watch-folder window: folders dragged from the file manager.
#pragma once

#include <wx/dnd.h>

#include <functional>

class DnDFile : public wxFileDropTarget {
public:
    // addFolder is called with each dropped folder; the window that owns the target
    // gives it.
    using AddFolder = std::function<void(const wxString& folder)>;

    explicit DnDFile(AddFolder addFolder);
    ~DnDFile() override;

    // Adds every dropped path that is an existing folder, in the order given; files and
    // missing paths are ignored. The drop is always accepted.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    AddFolder m_add_folder;
};
