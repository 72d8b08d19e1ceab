// File comparison, the file dump and the debug log.
#include "Util.h"

#include "FilePath.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <cstring>

// Different lengths return false before anything is read.
bool IsSameFile(const wxString& a, const wxString& b)
{
    if (!wxFileExists(a) || !wxFileExists(b))
        return false;
    wxLogNull quiet;
    wxFFile fa(a, "rb"), fb(b, "rb");
    if (!fa.IsOpened() || !fb.IsOpened())
        return false;
    if (fa.Length() != fb.Length())
        return false;
    // The two 64 KiB buffers sit on the stack.
    char bufA[65536], bufB[65536];
    for (;;) {
        size_t na = fa.Read(bufA, sizeof bufA);
        size_t nb = fb.Read(bufB, sizeof bufB);
        // Both files have the same length, so matching reads return the same counts until the end.
        if (na != nb || std::memcmp(bufA, bufB, na) != 0)
            return false;
        if (fa.Error() || fb.Error())
            return false;
        // A zero-length read means the end was reached; both Eof flags confirm that neither
        // stopped early.
        if (na == 0)
            return fa.Eof() && fb.Eof();
    }
}

bool GetFile(const wxString& path, wxString* out)
{
    // out is cleared first, so a file that cannot be opened leaves it empty.
    out->clear();
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buf[4096];
    size_t n;
    while ((n = file.Read(buf, sizeof buf)) > 0)
        for (size_t i = 0; i < n; ++i)
            *out += wxString::Format("%d", static_cast<int>(static_cast<signed char>(buf[i])));
    return true;
}

void dp(const wxString& text, bool separatorLine)
{
    const wxString desktop = AddSep(AddSep(wxGetHomeDir()) + wxString::FromUTF8("デスクトップ"));
    const wxString path = desktop + "dx_debug.txt";
    // The desktop folder is never created; without it nothing is logged.
    if (!wxDirExists(desktop))
        return;
    wxLogNull quiet;
    wxTextFile file;
    // Open reads the existing lines into memory, and Write rewrites the whole file with the new
    // lines added.
    bool opened = wxFileExists(path) ? file.Open(path) : file.Create(path);
    if (!opened)
        return;
    if (separatorLine)
        file.AddLine("-----", wxTextFileType_Dos);
    file.AddLine(text, wxTextFileType_Dos);
    // wxTextFileType_None keeps each line's own Dos ending when writing.
    file.Write(wxTextFileType_None, wxConvUTF8);
    file.Close();
}
