// Starting a player from an argument vector and killing it only while it runs.
#include "InvokePlayer.h"

#include "ProgramPath.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

InvokePlayer::InvokePlayer(const wxString& player, const wxString& file, const wxString& options)
{
    m_pid = -1;
    wxArrayString argv;
    argv.Add(platform::ResolveProgram(player));
    for (const wxString& option : SplitOptions(options))
        argv.Add(option);
    // An absolute path, so that a file name beginning with "-" is never an option.
    wxFileName media(file);
    // An empty file stays an empty argument instead of becoming the current folder; a relative
    // name such as "clip.avi" is made absolute against the current working folder.
    if (!file.empty() && !media.IsAbsolute())
        media.MakeAbsolute();
    argv.Add(file.empty() ? file : media.GetFullPath());

    // On failure m_pid becomes 0 and SetPid is never called, which is how GetPlayerPid tells a
    // failed start from one not yet tried (-1).
    if (!m_player.Start(argv)) {
        m_pid = 0;
        return;
    }
    m_pid = static_cast<int>(m_player.GetPid());
    SetPid(m_pid);
}

InvokePlayer::~InvokePlayer()
{
    // The 100 ms pause follows only a kill that Kill reports; a player that has already ended is
    // not waited for.
    if (m_player.Kill())
        wxMilliSleep(100);
}

void InvokePlayer::OnTerminate(int, int) {}

bool InvokePlayer::IsPlayerRunning() const { return m_player.IsRunning(); }

wxArrayString InvokePlayer::SplitOptions(const wxString& options)
{
    wxArrayString args;
    wxString current;
    bool inArgument = false;
    bool quoted = false;
    // A quote toggles grouping and marks an argument as begun, so `""` yields one empty argument
    // and `-vf "scale=1 2"` yields "-vf" and "scale=1 2"; line ends split like blanks.
    for (wxUniChar c : options) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inArgument)
                args.Add(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // Flushes the last argument, which no blank followed; an unclosed quote keeps the rest, blanks
    // included, as one argument.
    if (inArgument)
        args.Add(current);
    return args;
}

wxString InvokePlayer::StartFailedText(const wxString& player)
{
    const wxString resolved = platform::ResolveProgram(player);
    // The program exists and is executable, or a bare name was found on PATH, so the failure lies
    // in starting it, not in finding it.
    if (wxFileName::IsFileExecutable(resolved) ||
        (!resolved.Contains("/") && !platform::FindOnPath(resolved).empty()))
        return wxString::Format(_("The player %s could not be started."), resolved);
    if (!player.Contains("/"))
        return wxString::Format(_("The player %s was not found on PATH."), player);
    wxFileName where(player);
    if (!where.IsAbsolute())
        where.MakeAbsolute();
    const wxString lookedFor = where.GetFullPath();
    // Under cores/ the message names the base name and the full path looked for, in English the
    // same shape as MissingToolText.
    if (player.StartsWith("cores/") || player.Contains("/cores/"))
        return wxString::Format(_("The player %s was not found: looked for %s and on PATH."),
                                platform::ProgramBaseName(player), lookedFor);
    return wxString::Format(_("The player %s was not found."), lookedFor);
}
