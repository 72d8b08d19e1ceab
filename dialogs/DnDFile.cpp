// Dropping folders onto the watch-folder window.
#include "DnDFile.h"

#include <wx/filename.h>

#include <utility>

DnDFile::DnDFile(AddFolder addFolder) : m_add_folder(std::move(addFolder)) {}

DnDFile::~DnDFile() = default;

bool DnDFile::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    for (const wxString& path : files) {
        // DirExists is false for files and for missing paths, so only existing folders reach
        // m_add_folder.
        if (!wxFileName::DirExists(path))
            continue;
        m_add_folder(path);
    }
    // The drop is accepted even when no folder was added.
    return true;
}
