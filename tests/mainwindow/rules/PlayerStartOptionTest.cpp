// The player table: which player gets which start option and which one may run twice.
#include "PlayerStartOption.h"
#include "GermanNumbers.h"

#include <gtest/gtest.h>
#include <wx/string.h>

// Names match regardless of case and with or without ".exe": "SMPlayer" and "MPlayerC.EXE" find
// their rows.
TEST(PlayerStartOption, EachPlayerGetsItsRowInTableOrder)
{
    const struct {
        const char* player;
        const char* option; // for a start of 12.5 seconds
        bool killsEarlier;
    } cases[] = {
        {"cores/smplayer/smplayer.exe", "", false},
        {"/usr/bin/SMPlayer", "", false},
        {"/opt/mplayer/gmplayer.exe", "-ss 12.500000", true},
        {"/usr/bin/gmplayer", "-ss 12.500000", true},
        {"C:/Programs/MPlayerC.EXE", "-start 12500", true},
        {"/usr/bin/mplayer", "-ss 12.500000", true},
        {"cores/mplayer.exe", "-ss 12.500000", true},
        {"/opt/v-glance/V-Glance.exe", "", true},
        {"cores/vlc/vlc.exe", "", false},
        {"/usr/bin/xdg-open", "", false},
        // Only the program's own name counts, not a folder or a longer name.
        {"/opt/mplayer/vlc", "", false},
        {"/usr/bin/mplayer2", "", false},
        {"/usr/bin/mplayer.sh", "", false},
    };
    for (const auto& c : cases) {
        const PlayerStartOption& row = PlayerStartOption::ForPlayer(c.player);
        EXPECT_EQ(row.OptionText(12.5), c.option) << c.player;
        EXPECT_EQ(row.killsEarlier, c.killsEarlier) << c.player;
        // ShowsStart is true exactly when the option text is not empty.
        EXPECT_EQ(row.ShowsStart(), *c.option != '\0') << c.player;
    }
}

TEST(PlayerStartOption, StartTimesAreWrittenInTheirUnits)
{
    const PlayerStartOption& seconds = PlayerStartOption::ForPlayer("/usr/bin/mplayer");
    const PlayerStartOption& millis = PlayerStartOption::ForPlayer("mplayerc.exe");
    EXPECT_EQ(seconds.OptionText(0), "-ss 0.000000");
    // 200/3 = 66.666666… printed with six places rounds its last digit up to 66.666667. Only the
    // milliseconds are cut toward zero.
    EXPECT_EQ(seconds.OptionText(200.0 / 3), "-ss 66.666667");
    EXPECT_EQ(millis.OptionText(0), "-start 0");
    // Truncated toward zero, never rounded up.
    EXPECT_EQ(millis.OptionText(1.9999), "-start 1999");
    // 3600.5 seconds are 3,600,500 milliseconds.
    EXPECT_EQ(millis.OptionText(3600.5), "-start 3600500");
}

TEST(PlayerStartOption, SecondsKeepTheirPointUnderADecimalCommaLocale)
{
    ScopedGermanNumbers german;
    // The test is skipped, not failed, when the system cannot make the German locale.
    if (!german.Active())
        GTEST_SKIP() << "localedef could not make de_DE.UTF-8";
    // This proves the comma locale is live, so the point checked below comes from the option text
    // and not from the locale.
    ASSERT_EQ(wxString::Format("%f", 12.5), "12,500000") << "the locale is not in effect";
    EXPECT_EQ(PlayerStartOption::ForPlayer("gmplayer.exe").OptionText(12.5), "-ss 12.500000");
    EXPECT_EQ(PlayerStartOption::ForPlayer("/usr/bin/mplayer").OptionText(12.5), "-ss 12.500000");
}

TEST(PlayStatusText, PathTwoBlanksAndTheStartInWholeSeconds)
{
    EXPECT_EQ(PlayStatusText("/films/a b.avi", 12.5), "/films/a b.avi  00:00:12");
    // 3725.99 s is 1 h 2 min 5 s. The .99 is dropped, not rounded up to 06.
    EXPECT_EQ(PlayStatusText("/films/a.avi", 3725.99), "/films/a.avi  01:02:05");
    EXPECT_EQ(PlayStatusText("/films/a.avi", 0), "/films/a.avi  00:00:00");
}
