// Registration without a window: the files of a watch folder, the media filter, the
// probe and store of one file, and the search for files that wait to be registered.
#include "FileRegistration.h"
#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "MediaFixtures.h"
#include "NewFileScan.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "ThumbLayout.h"
#include "UnreadableFile.h"
#include "WatchRec.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <memory>
#include <unistd.h>

namespace {

WatchRec Watch(const wxString& dir, const wxString& sub)
{
    WatchRec rec;
    rec.m_dir = dir;
    rec.m_auto = rec.m_watch = "1";
    rec.m_sub = sub;
    return rec;
}

MediaFileFilter Filter(bool manageImage)
{
    return MediaFileFilter(Strings({"avi", "mp4"}), Strings({"jpg"}), manageImage);
}

class FileRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString dbPath = CopyTemplateDatabase(tmp.File("Reelkeep.db"));
        ASSERT_FALSE(dbPath.empty());
        db = std::make_unique<DbAccessor>(dbPath);
    }

    wxArrayString MoviePaths() { return CataloguedPaths(*db); }

    TempFolder tmp{"register"};
    std::unique_ptr<DbAccessor> db;
};

} // namespace

TEST_F(FileRegistrationTest, AWatchFolderGivesItsOwnFilesOrItsWholeTree)
{
    const wxString dir = tmp.MakeDir("Watch") + "/";
    tmp.WriteFile("Watch/b.avi", "x");
    tmp.WriteFile("Watch/a.mp4", "x");
    tmp.WriteFile("Watch/.hidden.avi", "x");
    tmp.WriteFile("Watch/Sub/c.avi", "x");
    tmp.WriteFile("Watch/.dot/d.avi", "x");
    // A link back to the folder itself would make the walk endless.
    ASSERT_EQ(::symlink(dir.utf8_str().data(), (dir + "Sub/Back").utf8_str().data()), 0);

    EXPECT_EQ(WatchFolderFiles(Watch(dir, "0")), Strings({dir + "a.mp4", dir + "b.avi"}));
    EXPECT_EQ(WatchFolderFiles(Watch(dir, "1")),
              Strings({dir + ".hidden.avi", dir + "a.mp4", dir + "b.avi", dir + ".dot/d.avi",
                       dir + "Sub/c.avi"}));
    EXPECT_TRUE(WatchFolderFiles(Watch(tmp.File("Missing/"), "1")).empty());
}

TEST_F(FileRegistrationTest, TheCatalogueKeepsMoviesAndManagedImages)
{
    struct Case {
        const char* path;
        bool kept;
        bool keptWithImages;
    };
    const Case cases[] = {
        {"/v/clip.AVI", true, true},      {"/v/clip.mp4", true, true},
        {"/v/still.jpg", false, true},    {"/v/notes.txt", false, false},
        {"/v/noextension", false, false},
    };
    const MediaFileFilter movies = Filter(false);
    const MediaFileFilter withImages = Filter(true);
    for (const Case& c : cases) {
        EXPECT_EQ(movies.IsCatalogueMedia(c.path), c.kept) << c.path;
        EXPECT_EQ(withImages.IsCatalogueMedia(c.path), c.keptWithImages) << c.path;
    }
}

TEST_F(FileRegistrationTest, AProbedClipIsStoredAndAPlaceholderRowIsUpdated)
{
    const wxString clip = tmp.File("clip.mp4");
    ClipOptions options;
    options.seconds = 2;
    options.width = 160;
    options.height = 120;
    ASSERT_TRUE(MakeClip(clip, options));

    // A placeholder row of the path, as an earlier pass may leave.
    MovieRec placeholder = MakeMovieRec(clip, "0000000000000000", "0", "0");
    ASSERT_EQ(db->InsertIntoMovieRec(placeholder), 0);

    MovieRec rec;
    ASSERT_TRUE(ProbeMovieFile(clip, ProgramDir(), rec));
    EXPECT_TRUE(ThumbLayout::IsFingerprint(rec[MovieRec::MOVIE_NAME]));
    EXPECT_EQ(rec[MovieRec::MOVIE_PATH], clip);
    EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "2");
    EXPECT_TRUE(StoreMovieRec(*db, rec));
    EXPECT_TRUE(db->ExistsMoviePathAndValid(clip));
    EXPECT_EQ(MoviePaths(), Strings({clip}));
}

TEST_F(FileRegistrationTest, FilesThatCannotBeProbedOrReadGetNoRecord)
{
    const wxString small = tmp.WriteFile("small.avi", std::string(1000, 'x'));
    const wxString unreadable = tmp.WriteFile("locked.mp4", std::string(4096, 'x'));
    ASSERT_TRUE(MakeUnreadable(unreadable));
    MovieRec rec;
    EXPECT_FALSE(ProbeMovieFile(small, ProgramDir(), rec));
    EXPECT_FALSE(ProbeMovieFile(tmp.File("missing.avi"), ProgramDir(), rec));
    // The probe accepts what ffmpeg cannot read, but without a fingerprint the file is
    // never stored (a row with an empty fingerprint would match every other such row).
    ScopedPermissionChecks checks;
    EXPECT_FALSE(ProbeMovieFile(unreadable, ProgramDir(), rec));
}

TEST_F(FileRegistrationTest, UnregisteredFilesAreThoseDirectlyInTheWatchFoldersWithoutARow)
{
    const wxString a = tmp.MakeDir("A") + "/";
    const wxString b = tmp.MakeDir("B") + "/";
    const wxString registered = tmp.WriteFile("A/registered.avi", "x");
    const wxString waiting = tmp.WriteFile("A/waiting.mp4", "x");
    tmp.WriteFile("A/notes.txt", "x");
    tmp.WriteFile("A/Sub/deeper.avi", "x");
    const wxString other = tmp.WriteFile("B/other.avi", "x");
    ASSERT_EQ(db->InsertIntoMovieRec(MakeMovieRec(registered)), 0);
    const wxString vanished = a + "vanished.avi";
    ASSERT_EQ(db->InsertIntoMovieRec(MakeMovieRec(vanished)), 0);

    TempFilesRecList list;
    FindNewFiles(*db, Strings({a, b, tmp.File("Gone/")}), Filter(false), list);
    wxArrayString paths;
    for (const TempFilesRec* rec : list)
        paths.Add(rec->m_movie_path);
    paths.Sort();
    EXPECT_EQ(paths, Strings({waiting, other}));
    // The row of the file that is gone was dropped on the way.
    EXPECT_EQ(MoviePaths(), Strings({registered}));
}
