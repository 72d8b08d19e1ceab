// Recording stand-ins for outside programs.
#include "StandInProgram.h"

#include "EventPump.h"
#include "TempFolder.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <vector>

namespace {

// text in single quotes for the shell, as one word.
std::string ShellWord(const wxString& text)
{
    std::string word = "'";
    for (char c : std::string(text.utf8_str().data())) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + "'";
}

} // namespace

StandInProgram::StandInProgram(const wxString& folder, const wxString& name,
                               const wxString& realProgram)
    : m_path(folder + "/" + name), m_log(folder + "/" + name + ".runs")
{
    Write(realProgram.empty() ? std::string() : "exec " + ShellWord(realProgram) + " \"$@\"\n");
}

StandInProgram::StandInProgram(const wxString& folder, const wxString& name, Staying)
    : m_path(folder + "/" + name), m_log(folder + "/" + name + ".runs")
{
    // exec: killing the stand-in's process id ends the sleep itself; a stand-in that a
    // failed test leaves behind ends on its own.
    Write("exec sleep 300\n");
}

void StandInProgram::Write(const std::string& end)
{
    // Each run appends its arguments, NUL-separated, and a record separator: arguments
    // with line breaks, quotes or blanks come back as they were given.
    std::string script = "#!/bin/sh\n"
                         "for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> " +
        ShellWord(m_log) +
        "\n"
        "printf '\\036' >> " +
        ShellWord(m_log) + "\n" + end;
    wxFFile file(m_path, "w");
    file.Write(script.data(), script.size());
    file.Close();
    ::chmod(m_path.utf8_str().data(), 0755);
    if (wxFileExists(m_log))
        wxRemoveFile(m_log);
}

std::vector<wxArrayString> StandInProgram::Runs() const
{
    std::vector<wxArrayString> runs;
    const std::string bytes = ReadFileBytes(m_log);
    wxArrayString run;
    std::string argument;
    for (char c : bytes) {
        if (c == '\0') {
            run.Add(wxString::FromUTF8(argument));
            argument.clear();
        } else if (c == '\036') {
            runs.push_back(run);
            run.clear();
        } else {
            argument += c;
        }
    }
    return runs;
}

bool StandInProgram::WaitForRuns(size_t count, int timeoutMs) const
{
    return PumpUntil([&] { return Runs().size() >= count; }, timeoutMs);
}

wxString StandInProgram::RunsText() const
{
    const std::vector<wxArrayString> runs = Runs();
    if (runs.empty())
        return "no runs";
    wxString text;
    for (const wxArrayString& run : runs) {
        text += "run:";
        for (const wxString& argument : run)
            text += " [" + argument + "]";
        text += "\n";
    }
    return text;
}

ScopedPathPrefix::ScopedPathPrefix(const wxString& folder)
{
    wxGetEnv("PATH", &m_previous);
    wxSetEnv("PATH", folder + ":" + m_previous);
}

ScopedPathPrefix::~ScopedPathPrefix() { wxSetEnv("PATH", m_previous); }
