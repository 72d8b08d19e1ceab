// The player table: start options and which players must not run twice.
#include "PlayerStartOption.h"

#include "DataRecordParser.h"
#include "ProgramPath.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// In this order: "smplayer" and "gmplayer" come before "mplayer".
const PlayerStartOption kPlayers[] = {
    {"smplayer.exe", PlayerStartOption::NO_START, false},
    {"gmplayer.exe", PlayerStartOption::START_SECONDS, true},
    {"mplayerc.exe", PlayerStartOption::START_MILLISECONDS, true},
    {"mplayer.exe", PlayerStartOption::START_SECONDS, true},
    {"v-glance.exe", PlayerStartOption::NO_START, true},
};
const PlayerStartOption kOtherPlayer = {nullptr, PlayerStartOption::NO_START, false};

// Six decimals with a point. Neither printf nor wxString::FromCDouble is safe here:
// both follow LC_NUMERIC, which a German locale makes a comma.
wxString SecondsText(double seconds)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(6) << seconds;
    return wxString(text.str());
}

} // namespace

const PlayerStartOption& PlayerStartOption::ForPlayer(const wxString& playerPath)
{
    for (const PlayerStartOption& row : kPlayers) {
        if (platform::ProgramNameIs(playerPath, row.name))
            return row;
    }
    return kOtherPlayer;
}

wxString PlayerStartOption::OptionText(double start) const
{
    switch (form) {
    case START_SECONDS:
        return "-ss " + SecondsText(start);
    case START_MILLISECONDS:
        return wxString::Format("-start %d", static_cast<int>(start * 1000));
    case NO_START:
        break;
    }
    return wxString();
}

wxString PlayStatusText(const wxString& moviePath, double start)
{
    return moviePath + "  " +
        DataRecordParser::ParseLength(wxString::Format("%d", static_cast<int>(start)));
}
