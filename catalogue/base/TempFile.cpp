// Numbered temporary file names.
#include "TempFile.h"
#include "TempDir.h"

#include <wx/filefn.h>
#include <wx/utils.h>

int TempFile::m_count = 0;

// The process id keeps two running programs apart, and the count keeps names within one process
// apart.
TempFile::TempFile(const wxString& extension)
    : m_path(TempDir() + wxString::Format("_tmp.%lu_%d.%s", wxGetProcessId(), m_count, extension))
{
    // The count is raised after the name is made, so the first file uses 0.
    ++m_count;
}

TempFile::~TempFile()
{
    if (wxFileExists(m_path))
        wxRemoveFile(m_path);
}
