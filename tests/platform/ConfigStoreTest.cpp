// The settings stores keep the registry's behaviour on files.
#include "ConfigStore.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

using platform::ConfigStore;

namespace {

// Returns the permission bits of path, such as 0600, or -1 when stat fails, so a missing file
// never equals an expected mode.
int Mode(const wxString& path)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0)
        return -1;
    // The 0777 mask drops the file type and the setuid, setgid and sticky bits, so an owner-only
    // regular file gives exactly 0600.
    return st.st_mode & 0777;
}

} // namespace

TEST(ConfigStore, EveryWriteReachesTheFileAtOnceWithPrivatePermissions)
{
    ConfigStore store("Orvanta", "Reelkeep");
    const wxString file = store.GetUserFilePath();
    // The static path matches the object's path, so a test can build the file before any store
    // object exists and the store will find it there.
    EXPECT_EQ(file, ConfigStore::UserFilePath("Orvanta", "Reelkeep"));
    EXPECT_TRUE(file.EndsWith("/Orvanta/Reelkeep.conf")) << file;

    ASSERT_TRUE(store.Write("config/ThumbWidth", wxString("80")));
    ASSERT_TRUE(wxFileExists(file)) << file; // no Flush needed
    EXPECT_EQ(Mode(file), 0600);
    // The folder that holds the file must be private as well (0700), not only the file itself.
    EXPECT_EQ(Mode(wxFileName(file).GetPath()), 0700);

    // A second object reads the value back from the file, so the write did not stay in the first
    // object's memory.
    ConfigStore again("Orvanta", "Reelkeep");
    EXPECT_EQ(again.Read("config/ThumbWidth", wxString()), "80");
}

TEST(ConfigStore, ApplicationsAreSeparate)
{
    ConfigStore settings("Orvanta", "Reelkeep");
    // The two application names differ only by a suffix, and each store must still hold only its
    // own entries.
    ConfigStore params("Orvanta", "reelkeep10");
    settings.Write("config/Only", wxString("settings"));
    params.Write("param/LatestNotice", wxString("0042"));

    ConfigStore freshSettings("Orvanta", "Reelkeep");
    ConfigStore freshParams("Orvanta", "reelkeep10");
    EXPECT_FALSE(freshParams.HasEntry("config/Only"));
    EXPECT_FALSE(freshSettings.HasEntry("param/LatestNotice"));
    EXPECT_EQ(freshParams.Read("param/LatestNotice", wxString("0000")), "0042");
}

TEST(ConfigStore, TwoObjectsOnOneStoreDoNotUndoEachOthersWrites)
{
    // Both objects are open on one file at the same time. b writes between a's two writes, so if a
    // wrote back a stale copy, b's entry would be lost.
    ConfigStore a("Orvanta", "Shared");
    ConfigStore b("Orvanta", "Shared");
    a.Write("config/A", wxString("1"));
    b.Write("watchfolder/AddPath", wxString("/media/x"));
    a.Write("config/C", 3L);

    ConfigStore c("Orvanta", "Shared");
    EXPECT_EQ(c.Read("config/A", wxString()), "1");
    EXPECT_EQ(c.Read("watchfolder/AddPath", wxString()), "/media/x");
    EXPECT_EQ(c.ReadLong("config/C", 0), 3);
    // The older object also sees b's entry, so its reads follow the file as another object changed
    // it.
    EXPECT_EQ(a.Read("watchfolder/AddPath", wxString()), "/media/x");
}

TEST(ConfigStore, TextsRoundTripExactly)
{
    // Each value holds something an ini-style file could alter: emptiness, outer spaces, quotes
    // and backslashes, comment marks, a $ reference, non-ASCII text, extra '=' signs, or a drive
    // path.
    const wxString values[] = {
        "",
        " leading and trailing ",
        "quote \" and ' and \\ backslash",
        "# not a comment ; nor this",
        "$HOME stays as written",
        wxString::FromUTF8("日本語 ümlaut"),
        "a=b=c",
        "C:\\Program Files\\x.exe",
    };
    {
        // The writing object ends with this block, before a new object reads the file.
        ConfigStore store("Orvanta", "RoundTrip");
        int i = 0;
        for (const wxString& v : values)
            store.Write(wxString::Format("config/Value%d", i++), v);
    }
    ConfigStore store("Orvanta", "RoundTrip");
    // Expansion is turned off here, or "$HOME stays as written" would come back expanded, as the
    // next test shows.
    store.SetExpandEnvVars(false);
    int i = 0;
    for (const wxString& v : values) {
        wxString read;
        EXPECT_TRUE(store.Read(wxString::Format("config/Value%d", i++), &read))
            << "config/Value" << i - 1;
        EXPECT_EQ(read, v);
    }
}

// As the framework's stores read them: environment references expanded, unless the
// reader turns that off; the file keeps them as written.
TEST(ConfigStore, TextsAreReadWithEnvironmentReferencesExpanded)
{
    wxSetEnv("REELKEEP_STORE_TEST", "/opt/players");
    {
        ConfigStore store("Orvanta", "Expand");
        store.Write("config/Player1Path", wxString("$REELKEEP_STORE_TEST/../mplayer.exe"));
        store.Write("config/Player2Path", wxString("${REELKEEP_STORE_TEST}/vlc"));
    }
    ConfigStore store("Orvanta", "Expand");
    EXPECT_TRUE(store.IsExpandingEnvVars());
    EXPECT_EQ(store.Read("config/Player1Path", wxString()), "/opt/players/../mplayer.exe");
    EXPECT_EQ(store.Read("config/Player2Path", wxString()), "/opt/players/vlc");
    store.SetExpandEnvVars(false);
    EXPECT_EQ(store.Read("config/Player1Path", wxString()), "$REELKEEP_STORE_TEST/../mplayer.exe");
    EXPECT_EQ(store.Read("config/Player2Path", wxString()), "${REELKEEP_STORE_TEST}/vlc");
    wxUnsetEnv("REELKEEP_STORE_TEST");
}

TEST(ConfigStore, DeleteAllRemovesTheFile)
{
    ConfigStore store("Orvanta", "Gone");
    store.Write("config/X", wxString("1"));
    ASSERT_TRUE(wxFileExists(store.GetUserFilePath())) << store.GetUserFilePath();
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(wxFileExists(store.GetUserFilePath())) << store.GetUserFilePath();
    // The same object also forgets the entry, not only the file.
    EXPECT_FALSE(store.HasEntry("config/X"));
    ConfigStore fresh("Orvanta", "Gone");
    EXPECT_FALSE(fresh.HasEntry("config/X"));
}

TEST(ConfigStore, DeleteEntryIsWrittenAtOnce)
{
    ConfigStore store("Orvanta", "DeleteOne");
    store.Write("config/Keep", wxString("k"));
    store.Write("config/Drop", wxString("d"));
    EXPECT_TRUE(store.DeleteEntry("config/Drop"));
    // A fresh object loads from the file, so the missing entry shows that the delete was saved
    // without a Flush.
    ConfigStore fresh("Orvanta", "DeleteOne");
    EXPECT_FALSE(fresh.HasEntry("config/Drop"));
    EXPECT_TRUE(fresh.HasEntry("config/Keep"));
}

namespace {

// Counts the calls made to the handler that the nameless-lines test installs.
int g_asserts = 0;

// Matches wxAssertHandler_t (file, line, function, condition, message). It counts the assert
// instead of showing a dialog.
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_asserts;
}

} // namespace

// A line "=x" made every load of the store assert, and a failed assert shows a dialog.
TEST(ConfigStore, LinesWithAnEmptyNameAreIgnoredWithoutAnAssert)
{
    const wxString file = ConfigStore::UserFilePath("Orvanta", "Nameless");
    // The folder is created the way the store keeps it (0700) before the file is put inside it.
    wxFileName::Mkdir(wxFileName(file).GetPath(), 0700, wxPATH_MKDIR_FULL);
    TempFolder scratch;
    // The file is written in a scratch folder and then renamed into place. Nameless lines appear
    // both before and inside the [config] group, some with names that are only whitespace.
    ASSERT_TRUE(wxRenameFile(scratch.WriteFile("x.conf",
                                               "=x\n"
                                               "  = y\n"
                                               "\\ =z\n"
                                               "[config]\n"
                                               "ThumbWidth=80\n"
                                               "\t=inside\n"
                                               "\\=kept\n"),
                             file));
    g_asserts = 0;
    // The previous handler is kept so it can be put back once the store object is gone.
    wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    {
        ConfigStore store("Orvanta", "Nameless");
        EXPECT_EQ(store.Read("config/ThumbWidth", wxString()), "80");
        // This write makes the store save the file, and the final byte check compares that saved
        // text.
        EXPECT_TRUE(store.Write("config/TextWidth", wxString("250")));
    }
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_asserts, 0);
    // Only the nameless lines are dropped; another line the store cannot read stays.
    EXPECT_EQ(ReadFileBytes(file), "[config]\nThumbWidth=80\nTextWidth=250\n\\=kept\n");
}

// Two programs writing at once kept only some of each other's values.
TEST(ConfigStore, TwoProgramsWritingAtOnceLoseNothing)
{
    // Two writers each write 200 values, so 400 entries are expected.
    const int kValues = 200;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child process has its own ConfigStore object, so both write the same file at once.
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child process: _exit skips the test framework's teardown and exit handlers. The exit
        // code is 0 only if every write succeeded, and Write comes before && so a failure does not
        // stop later writes.
        if (writers[w] == 0) {
            ConfigStore store("Orvanta", "Race");
            bool ok = true;
            for (int i = 0; i < kValues; ++i)
                ok = store.Write(wxString::Format("config/W%d_%03d", w, i), long(i)) && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "writer " << writer << ", wait status " << status;
    }
    ConfigStore store("Orvanta", "Race");
    // Setting the path to /config makes the count cover only that group and lets the keys below be
    // read by their short names.
    store.SetPath("/config");
    EXPECT_EQ(store.GetNumberOfEntries(), size_t(2 * kValues));
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(store.ReadLong(wxString::Format("W%d_%03d", w, i), -1), i);
}
