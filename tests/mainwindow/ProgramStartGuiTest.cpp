// The program Reelkeep itself, started as a user starts it: through a link, from another
// working folder, in a language that is not installed. It finds the files beside it and
// opens its window without any box.
#include "ChildProcess.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <unistd.h>

namespace {

// The titles of the windows on the screen (mapped and viewable), read with xwininfo.
wxArrayString ViewableWindowTitles()
{
    wxString out, err;
    wxArrayString titles;
    if (SyncExecute(Strings({"xwininfo", "-root", "-tree"}), &out, &err) != 0)
        return titles;
    wxRegEx line("^ *(0x[0-9a-f]+) \"([^\"]*)\"");
    for (const wxString& text : wxStringTokenize(out, "\n")) {
        if (!line.Matches(text))
            continue;
        wxString state, stateErr;
        SyncExecute(Strings({"xwininfo", "-id", line.GetMatch(text, 1)}), &state, &stateErr);
        if (state.Contains("Map State: IsViewable"))
            titles.Add(line.GetMatch(text, 2));
    }
    return titles;
}

class ProgramStartTest : public MainWindowTest {};

} // namespace

TEST_F(ProgramStartTest, StartsThroughALinkElsewhereInAMissingLanguageWithoutABox)
{
    TempFolder bin("bin");
    const wxString link = bin.File("reelkeep");
    ASSERT_EQ(symlink((ProgramDir() + "/Reelkeep").utf8_str().data(), link.utf8_str().data()), 0);
    // Without a videos folder the first timer tick offers nothing: no question comes up.
    ASSERT_TRUE(wxRmdir(Videos()));
    wxString savedLanguage;
    const bool hadLanguage = wxGetEnv("LC_ALL", &savedLanguage);
    wxSetEnv("LC_ALL", "fr_FR.UTF-8"); // no such locale here

    platform::ChildProcess program;
    {
        ScopedWorkingFolder elsewhere(bin.Path());
        wxArrayString argv;
        argv.Add(link);
        ASSERT_TRUE(program.Start(argv));
    }
    if (hadLanguage)
        wxSetEnv("LC_ALL", savedLanguage);
    else
        wxUnsetEnv("LC_ALL");

    const wxString database = CatalogueFolder() + "/Reelkeep.db";
    const bool up = PumpUntil(
        [&] {
            return !program.IsRunning() ||
                (wxFileExists(database) && ViewableWindowTitles().Index("Reelkeep") != wxNOT_FOUND);
        },
        20000);
    PumpEvents(1000); // a late box would be up by now
    const wxArrayString titles = ViewableWindowTitles();
    const bool running = program.IsRunning();
    program.Kill();
    program.Wait();

    ASSERT_TRUE(up);
    ASSERT_TRUE(running);
    // The catalogue was made from the template beside the program, not looked for in
    // the working folder.
    DbAccessor catalogue(database);
    WatchRecList watchFolders;
    EXPECT_EQ(catalogue.SelectFromWatch(watchFolders), 0);
    ASSERT_EQ(titles.GetCount(), 1u) << wxJoin(titles, '|');
    EXPECT_EQ(titles[0], "Reelkeep");
}
