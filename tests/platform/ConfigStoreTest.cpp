// The settings stores keep the registry's behaviour on files.
#include "ConfigStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>

using platform::ConfigStore;

namespace {

int Mode(const wxString& path)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0)
        return -1;
    return st.st_mode & 0777;
}

} // namespace

TEST(ConfigStore, EveryWriteReachesTheFileAtOnceWithPrivatePermissions)
{
    ConfigStore store("Orvanta", "Reelkeep");
    const wxString file = store.GetUserFilePath();
    EXPECT_EQ(file, ConfigStore::UserFilePath("Orvanta", "Reelkeep"));
    EXPECT_TRUE(file.EndsWith("/Orvanta/Reelkeep.conf"));

    ASSERT_TRUE(store.Write("config/ThumbWidth", wxString("80")));
    ASSERT_TRUE(wxFileExists(file)); // no Flush needed
    EXPECT_EQ(Mode(file), 0600);
    EXPECT_EQ(Mode(wxFileName(file).GetPath()), 0700);

    ConfigStore again("Orvanta", "Reelkeep");
    EXPECT_EQ(again.Read("config/ThumbWidth", wxString()), "80");
}

TEST(ConfigStore, ApplicationsAreSeparate)
{
    ConfigStore settings("Orvanta", "Reelkeep");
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
    ConfigStore a("Orvanta", "Shared");
    ConfigStore b("Orvanta", "Shared");
    a.Write("config/A", wxString("1"));
    b.Write("watchfolder/AddPath", wxString("/media/x"));
    a.Write("config/C", 3L);

    ConfigStore c("Orvanta", "Shared");
    EXPECT_EQ(c.Read("config/A", wxString()), "1");
    EXPECT_EQ(c.Read("watchfolder/AddPath", wxString()), "/media/x");
    EXPECT_EQ(c.ReadLong("config/C", 0), 3);
    EXPECT_EQ(a.Read("watchfolder/AddPath", wxString()), "/media/x");
}

TEST(ConfigStore, TextsRoundTripExactly)
{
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
        ConfigStore store("Orvanta", "RoundTrip");
        int i = 0;
        for (const wxString& v : values)
            store.Write(wxString::Format("config/Value%d", i++), v);
    }
    ConfigStore store("Orvanta", "RoundTrip");
    int i = 0;
    for (const wxString& v : values) {
        wxString read;
        EXPECT_TRUE(store.Read(wxString::Format("config/Value%d", i++), &read));
        EXPECT_EQ(read, v);
    }
}

TEST(ConfigStore, DeleteAllRemovesTheFile)
{
    ConfigStore store("Orvanta", "Gone");
    store.Write("config/X", wxString("1"));
    ASSERT_TRUE(wxFileExists(store.GetUserFilePath()));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(wxFileExists(store.GetUserFilePath()));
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
    ConfigStore fresh("Orvanta", "DeleteOne");
    EXPECT_FALSE(fresh.HasEntry("config/Drop"));
    EXPECT_TRUE(fresh.HasEntry("config/Keep"));
}
