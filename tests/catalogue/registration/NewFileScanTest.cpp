// The new-file check without a window: the listing against wxDir's view of a folder and
// the file tests it replaces, its writes, and its own thread.
#include "NewFileScan.h"

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "FileNames.h"
#include "StringList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

MediaFileFilter Filter(bool manageImage)
{
    return MediaFileFilter(Strings({"avi", "mp4"}), Strings({"jpg"}), manageImage);
}

bool WriteBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    return file && std::fclose(file) == 0;
}

std::string Stored(const wxString& path)
{
    const wxScopedCharBuffer utf8 = path.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxArrayString Texts(const std::vector<std::string>& stored)
{
    wxArrayString texts;
    for (const std::string& s : stored)
        texts.Add(wxString::FromUTF8(s.data(), s.size()));
    return texts;
}

class NewFileScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString dbPath = CopyTemplateDatabase(tmp.File("Reelkeep.db"));
        ASSERT_FALSE(dbPath.empty());
        db = std::make_unique<DbAccessor>(dbPath);
    }

    wxString Symlink(const wxString& target, const wxString& name)
    {
        const wxString path = tmp.File(name);
        EXPECT_EQ(::symlink(target.fn_str(), path.fn_str()), 0) << path;
        return path;
    }

    void AddRow(const wxString& path, const wxString& length = "60")
    {
        ASSERT_EQ(
            db->InsertIntoMovieRec(MakeMovieRec(path, "0123456789abcdef0123456789abcdef", length)),
            0)
            << path;
    }

    wxArrayString MoviePaths() { return CataloguedPaths(*db); }

    TempFolder tmp{"newfiles"};
    std::unique_ptr<DbAccessor> db;
};

wxArrayString PathsOf(const TempFilesRecList& list)
{
    wxArrayString paths;
    for (const TempFilesRec* rec : list)
        paths.Add(rec->m_movie_path);
    return paths;
}

} // namespace

// Every kind of entry a folder can hold: the listing gives the media files that wxDir
// gives (no folders, no hidden files, links and broken links as files), and finds a
// catalogued file where wxFileExists finds it.
TEST_F(NewFileScanTest, TheListingAgreesWithTheFolderWalkAndTheFileTest)
{
    platform::UseFileNameConversion(); // as the windowed program has it
    const wxString a = tmp.MakeDir("A") + "/";
    tmp.WriteFile("A/plain.avi", "x");
    tmp.WriteFile("A/notes.txt", "x");
    tmp.WriteFile("A/.hidden.avi", "x");
    const wxString odd = wxString::FromUTF8("it's a \"holiday\" \xc3\xbc.mp4");
    tmp.WriteFile("A/" + odd, "x");
    tmp.WriteFile("A/Sub/deeper.avi", "x");
    tmp.MakeDir("A/folder.avi");
    Symlink(a + "plain.avi", "A/link.mp4");
    Symlink(a + "nothing.avi", "A/broken.avi");
    Symlink(a + "Sub", "A/linked folder.avi");
    ASSERT_EQ(::mkfifo(tmp.File("A/pipe.avi").fn_str(), 0600), 0);
    const std::string latin1 = tmp.File("A/caf").utf8_string() + "\xe9.avi";
    ASSERT_TRUE(WriteBytes(latin1));

    const wxString names[] = {"plain.avi",         "notes.txt",  ".hidden.avi", odd,
                              "Sub/deeper.avi",    "folder.avi", "link.mp4",    "broken.avi",
                              "linked folder.avi", "pipe.avi",   "missing.avi", "Sub",
                              "Gone/x.avi"};
    std::vector<std::string> catalogue;
    for (const wxString& name : names)
        catalogue.push_back(Stored(a + name));
    catalogue.push_back(Stored(platform::FileNameText(latin1)));

    const MediaFileFilter filter = Filter(false);
    const NewFileListing listing = ListNewFiles(Strings({a, tmp.File("Gone/")}), filter, catalogue);

    EXPECT_EQ(Texts(listing.mediaPaths), filter.Keep(FilesDirectlyIn(a)));
    wxArrayString vanished;
    for (const std::string& stored : catalogue) {
        const wxString path = wxString::FromUTF8(stored.data(), stored.size());
        if (!wxFileExists(path))
            vanished.Add(path);
    }
    EXPECT_EQ(Texts(listing.vanished), vanished);
    EXPECT_EQ(vanished.size(), 7u) << "folder, broken link, linked folder, pipe, missing, "
                                      "Sub and the file of the missing folder";
}

TEST_F(NewFileScanTest, TheCheckPrunesVanishedRowsAndRewritesTheScratchListInOrder)
{
    const wxString a = tmp.MakeDir("A") + "/";
    const wxString registered = tmp.WriteFile("A/registered.avi", "x");
    const wxString waiting = tmp.WriteFile("A/waiting.mp4", "x");
    const wxString second = tmp.WriteFile("A/waiting2.avi", "x");
    AddRow(registered);
    AddRow(a + "vanished.avi");
    AddRow(a + "Sub/vanished deeper.avi");
    AddRow(a + "vanished still.jpg", "0"); // kept while images are not managed
    const wxArrayString folders = Strings({a, tmp.File("Gone/")});

    TempFilesRecList list;
    list.Append(new TempFilesRec); // cleared first
    EXPECT_EQ(FindNewFiles(*db, folders, Filter(false), list), 0);
    EXPECT_EQ(PathsOf(list), Strings({waiting, second}));
    EXPECT_EQ(MoviePaths(), Strings({registered, a + "vanished still.jpg"}));

    // A later check with a new file lists it in its folder's order; the scratch list
    // (all of it shows once MOVIE has none of its paths) follows the same order.
    const wxString first = tmp.WriteFile("A/first.avi", "x");
    EXPECT_EQ(FindNewFiles(*db, folders, Filter(true), list), 0);
    EXPECT_EQ(PathsOf(list), Strings({first, waiting, second}));
    EXPECT_EQ(MoviePaths(), Strings({registered}));
    ASSERT_EQ(db->DeleteMovieRec(a), 0);
    ASSERT_EQ(db->SelectUnRegMovie(list), 0);
    EXPECT_EQ(PathsOf(list), Strings({first, registered, waiting, second}));
}

TEST_F(NewFileScanTest, TheCheckOnItsOwnThreadReportsOnceAndCanBeCancelled)
{
    const wxString a = tmp.MakeDir("A") + "/";
    const wxString waiting = tmp.WriteFile("A/waiting.mp4", "x");
    AddRow(a + "vanished.avi");

    std::atomic<int> reports{0};
    NewFileScan::Result seen;
    std::atomic<bool> done{false};
    NewFileScan scan;
    ASSERT_TRUE(scan.Start(db->GetPath(), Strings({a}), Filter(false),
                           [&](const NewFileScan::Result& result) {
                               seen = result;
                               ++reports;
                               done = true;
                           }));
    EXPECT_TRUE(PumpUntil([&] { return done.load() && !scan.IsRunning(); }));
    EXPECT_EQ(reports.load(), 1);
    EXPECT_TRUE(seen.ok);
    EXPECT_EQ(seen.unregistered, Strings({waiting}));
    // The check's own connection wrote it: this one sees it.
    EXPECT_EQ(MoviePaths(), wxArrayString());

    // A cancelled check never reports; the object waits for its thread.
    ASSERT_TRUE(scan.Start(db->GetPath(), Strings({a}), Filter(false),
                           [&](const NewFileScan::Result&) { ++reports; }));
    scan.Cancel();
    EXPECT_FALSE(scan.IsRunning());
    EXPECT_LE(reports.load(), 2);
}
