// Dropping folders onto the watch-folder window.
#include "DnDFile.h"

#include "frmwatchfolders.h"

#include <wx/filename.h>

DnDFile::DnDFile(frmWatchFolders* owner) : m_owner(owner) {}

DnDFile::~DnDFile() = default;

bool DnDFile::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    for (const wxString& path : files) {
        if (!wxFileName::DirExists(path))
            continue;
        m_owner->AddWatchFolderEntry(path);
        m_owner->UpdateGrid();
    }
    return true;
}
