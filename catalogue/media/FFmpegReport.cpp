// Reading ffmpeg's description of a media file.
#include "FFmpegReport.h"

#include "FileNames.h"
#include "StringUtil.h"

#include <string>

namespace {

// What ffmpeg's log writes in place of a control character other than backspace,
// tab, line feed, vertical tab, form feed and carriage return.
char AsLogged(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x08 || (u > 0x0D && u < 0x20) ? '?' : c;
}

// The name as its bytes come back in a captured report.
wxString CapturedForm(const wxString& path)
{
    const std::string bytes = platform::FileNameBytes(path);
    wxString text;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            line += AsLogged(c);
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        text += BytesToText(line) + "\n";
        line.clear();
    }
    return text + BytesToText(line);
}

} // namespace

wxString ReportWithoutFileName(const wxString& report, const wxString& path)
{
    wxString cleaned = report;
    const wxString name = CapturedForm(path);
    if (!name.empty())
        cleaned.Replace(name, wxEmptyString);
    return cleaned;
}
