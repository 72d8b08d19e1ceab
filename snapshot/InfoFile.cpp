// Reading the main program's info file.
#include "InfoFile.h"

#include "FilePath.h"
#include "TempDir.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

wxString InfoFilePath() { return AddSep(TempDir()) + "_info.Clipfolio.utf8.txt"; }

bool ReadInfoFile(const wxString& path, wxString* output, wxString* input)
{
    if (!wxFileExists(path))
        return false;
    wxLogNull quiet; // an unreadable file leaves the command line in force
    wxTextFile file;
    if (!file.Open(path, wxConvAuto()))
        return false;
    if (file.GetLineCount() != 2)
        return false;
    *output = file.GetLine(0);
    *input = file.GetLine(1);
    return true;
}
