// Reading the main program's info file.
#include "InfoFile.h"

#include "FileNames.h"
#include "FilePath.h"
#include "TempDir.h"

#include <wx/arrstr.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <string>

wxString InfoFilePath() { return AddSep(TempDir()) + "_info.Clipfolio.utf8.txt"; }

namespace {

// The file's text. Without a byte-order mark its lines are file names as the system
// keeps them: UTF-8, and a name that is not UTF-8 keeps its bytes, so that it names the
// same file again. A UTF-16 or UTF-32 mark decides the encoding.
bool ReadText(const wxString& path, wxString* text)
{
    wxLogNull quiet; // an unreadable file leaves the command line in force
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return false;
    char buffer[4096];
    for (size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    if (file.Error())
        return false;
    const std::string utf8Mark = "\xEF\xBB\xBF";
    if (bytes.compare(0, utf8Mark.size(), utf8Mark) == 0)
        bytes.erase(0, utf8Mark.size());
    else if (wxConvAuto::DetectBOM(bytes.data(), bytes.size()) != wxBOM_None) {
        *text = wxString(bytes.data(), wxConvAuto(), bytes.size());
        return true;
    }
    *text = platform::FileNameText(bytes);
    return true;
}

// The text's lines, each ended by CR LF, LF or a lone CR; a last line needs no end.
wxArrayString Lines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            ++it;
        lines.Add(line);
        line.clear();
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

} // namespace

bool ReadInfoFile(const wxString& path, wxString* output, wxString* input)
{
    if (!wxFileExists(path))
        return false;
    wxString text;
    if (!ReadText(path, &text))
        return false;
    const wxArrayString lines = Lines(text);
    if (lines.size() != 2)
        return false;
    *output = lines[0];
    *input = lines[1];
    return true;
}
