// An outside player started for one media file; deleting the object stops that player.
#pragma once

#include "ChildProcess.h"

#include <wx/arrstr.h>
#include <wx/process.h>
#include <wx/string.h>

class InvokePlayer : public wxProcess {
public:
    // Starts player (a program path of the settings) with the options as its own
    // arguments, then file as one argument. options is split at blanks outside double
    // quotes; the player path and the file path are never split.
    InvokePlayer(const wxString& player, const wxString& file, const wxString& options);
    // Kills the player at once while it still runs; one that has ended is left alone.
    ~InvokePlayer() override;

    // Does nothing: the player's end is watched by the object itself.
    void OnTerminate(int pid, int status) override;

    // Whether the started player has not ended yet.
    bool IsPlayerRunning() const;
    // The player's process id: -1 before the start, 0 when it could not start.
    int GetPlayerPid() const { return m_pid; }

    // The options text as arguments: blanks and tabs separate them, double quotes
    // group blanks into one argument and are dropped; a backslash is an ordinary letter.
    static wxArrayString SplitOptions(const wxString& options);

    // What the status bar says when player (a program path of the settings) could not be
    // started: the program and where it was looked for when it was not found.
    static wxString StartFailedText(const wxString& player);

private:
    int m_pid = -1;
    platform::ChildProcess m_player;
};
