// How each kind of player is told where to start a movie, and whether it may run twice.
#pragma once

#include <wx/string.h>

struct PlayerStartOption {
    enum Form {
        NO_START, // the player is given no start time
        START_SECONDS, // "-ss" and the start in seconds with six decimals
        START_MILLISECONDS // "-start" and the start in whole milliseconds
    };

    const char* name; // the player program's name; null for the row of every other player
    Form form;
    bool killsEarlier; // an earlier player still running is killed before this one starts

    // The first row whose name is the base name of playerPath, compared without case and
    // with or without ".exe" ("/usr/bin/SMPlayer" is "smplayer.exe"); the rows are
    // smplayer, gmplayer, mplayerc, mplayer, v-glance, then every other player.
    static const PlayerStartOption& ForPlayer(const wxString& playerPath);

    // "-ss 12.500000", "-start 12500" or empty, whatever the locale's decimal sign.
    wxString OptionText(double start) const;
    // Whether the status bar shows the movie and its start while it plays.
    bool ShowsStart() const { return form != NO_START; }
};

// The movie path, two blanks and the start as hours:minutes:seconds ("00:00:12").
wxString PlayStatusText(const wxString& moviePath, double start);
