// Deleting thumbnail strips and pruning the rows of vanished files, on a real catalogue.
#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"
#include "ThumbLayout.h"

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each fingerprint is 32 lowercase hex characters, the form the deletion code accepts (see
// OnlyRealFingerprintsDeleteFiles).
const wxString kA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const wxString kB = "b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0";
const wxString kC = "c1c1c1c1c1c1c1c1c1c1c1c1c1c1c1c1";
const wxString kD = "d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2";

// Only the number of images differs between the styles used here.
ThumbStyle Style(int number)
{
    return {80, 60, number, 300};
}

class ThumbFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString dbPath = m_folder.File("Reelkeep.db");
        // Copies the template directly; the thumbnail root is the absolute path of the "thum"
        // folder.
        ASSERT_TRUE(wxCopyFile(ProgramDir() + "/nodata.db", dbPath)) << dbPath;
        m_db = std::make_unique<DbAccessor>(dbPath);
        m_root = m_folder.MakeDir("thum");
    }

    // A catalogued file that exists, with its row.
    wxString AddMovie(const wxString& relativePath, const wxString& fingerprint,
                      const wxString& length = "60")
    {
        // The file exists on disk with placeholder contents; a length of "0" is used below for
        // still pictures.
        const wxString path = m_folder.WriteFile("media/" + relativePath, "not really a movie");
        EXPECT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec(path, fingerprint, length, "18")), 0)
            << relativePath;
        return path;
    }

    wxString MediaFolder(const wxString& name) const
    {
        return m_folder.File("media/" + name + "/");
    }

    void MakeStrip(const wxString& fingerprint, const ThumbStyle& style)
    {
        // The style folder must exist before the fingerprint folder inside it.
        wxMkdir(ThumbLayout::StyleDir(m_root, style));
        wxMkdir(ThumbLayout::FingerprintDir(ThumbLayout::StyleDir(m_root, style), fingerprint));
        for (int i = 1; i <= style.number; ++i)
            m_folder.WriteFile(ThumbLayout::ImagePath("thum", style, fingerprint, i), "jpeg");
    }

    // The numbers of the strip's images that exist, as "1234567".
    wxString Images(const wxString& fingerprint, const ThumbStyle& style) const
    {
        wxString present;
        for (int i = 1; i <= style.number; ++i)
            if (wxFileExists(ThumbLayout::ImagePath(m_root, style, fingerprint, i)))
                present << i;
        return present;
    }

    wxArrayString RowPaths()
    {
        MovieRecList rows;
        m_db->SelectFromMovie(rows, "", "", SortMovie::SORT_MOVIE_NAME_A, 0, "", true);
        wxArrayString paths;
        for (const MovieRec* rec : rows)
            paths.Add((*rec)[MovieRec::MOVIE_PATH].AfterLast('/'));
        // Sorted here so that the checks don't depend on the order the query returns.
        paths.Sort();
        return paths;
    }

    TempFolder m_folder{"thumbfiles"};
    std::unique_ptr<DbAccessor> m_db;
    wxString m_root;
};

} // namespace

// A folder delete removes a strip only when its fingerprint has a single row lying directly in the
// folder: B goes; A and C each have a second row, so they stay, and D lies in a subfolder.
TEST_F(ThumbFiles, FolderDeleteKeepsStripsThatAnotherRowShares)
{
    const ThumbStyle style = Style(7);
    AddMovie("one/a.avi", kA); // shares A with two/a-copy.avi
    AddMovie("one/b.avi", kB); // only row of B
    AddMovie("one/c1.avi", kC); // both rows of C lie in the deleted folder
    AddMovie("one/c2.avi", kC);
    AddMovie("one/sub/d.avi", kD); // below the folder, not directly in it
    AddMovie("two/a-copy.avi", kA);
    for (const wxString& fp : {kA, kB, kC, kD})
        MakeStrip(fp, style);

    m_db->DeleteThumbFilesByFolder(MediaFolder("one"), m_root, style, false);

    EXPECT_EQ(Images(kA, style), "1234567");
    EXPECT_EQ(Images(kB, style), "");
    EXPECT_EQ(Images(kC, style), "1234567");
    EXPECT_EQ(Images(kD, style), "1234567");
    EXPECT_EQ(RowPaths().GetCount(), 6u) << "deleting strips leaves the rows";
}

// Images are deleted from 1 upward and deletion stops at the first missing one: with image 3 gone,
// 1 and 2 are removed and 4 to 7 remain.
TEST_F(ThumbFiles, StripDeleteStopsAtTheFirstMissingImageAndKeepsOtherStyles)
{
    const ThumbStyle seven = Style(7);
    const ThumbStyle five = Style(5);
    AddMovie("one/a.avi", kA);
    MakeStrip(kA, seven);
    MakeStrip(kA, five);
    wxRemoveFile(ThumbLayout::ImagePath(m_root, seven, kA, 3));

    m_db->DeleteThumbFilesByFolder(MediaFolder("one"), m_root, seven, false);
    EXPECT_EQ(Images(kA, seven), "4567");
    EXPECT_EQ(Images(kA, five), "12345");

    // DeleteThumbFile removes the whole strip of one style and leaves the other style's images.
    m_db->DeleteThumbFile(kA, m_root, five);
    EXPECT_EQ(Images(kA, five), "");
    m_db->DeleteThumbFile(kA, m_root, Style(0)); // a style without images deletes nothing
    EXPECT_EQ(Images(kA, seven), "4567");
}

// A length of "0" marks a still picture; its strip is deleted only when show-all is true.
TEST_F(ThumbFiles, StillPicturesKeepTheirStripsWithoutShowAll)
{
    const ThumbStyle style = Style(3);
    AddMovie("one/photo.jpg", kB, "0");
    MakeStrip(kB, style);
    m_db->DeleteThumbFilesByFolder(MediaFolder("one"), m_root, style, false);
    EXPECT_EQ(Images(kB, style), "123");
    m_db->DeleteThumbFilesByFolder(MediaFolder("one"), m_root, style, true);
    EXPECT_EQ(Images(kB, style), "");
}

// Regression: a MOVIE_NAME from a damaged or foreign database must not name a path to delete.
TEST_F(ThumbFiles, OnlyRealFingerprintsDeleteFiles)
{
    const ThumbStyle style = Style(1);
    // Uppercase hex and "../victim" are not accepted as fingerprints, so neither names a file to
    // delete.
    const wxString upper = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    const wxString escape = "../victim";
    AddMovie("one/upper.avi", upper);
    AddMovie("one/escape.avi", escape);
    MakeStrip(upper, style);
    // root/80x60x1/../../victim_01.jpg (first two digits "..", then the name) is
    // <fixture>/victim_01.jpg, outside the layout.
    const wxString outside = m_folder.WriteFile("victim_01.jpg", "precious");
    // Confirms that the layout path really resolves to the outside file, so a wrong deletion would
    // show in the check below.
    ASSERT_TRUE(wxFileExists(ThumbLayout::ImagePath(m_root, style, escape, 1)))
        << ThumbLayout::ImagePath(m_root, style, escape, 1);

    m_db->DeleteThumbFilesByFolder(MediaFolder("one"), m_root, style, false);
    EXPECT_TRUE(wxFileExists(outside)) << outside;
    EXPECT_EQ(Images(upper, style), "1");
}

TEST_F(ThumbFiles, PruningDropsOnlyTheRowsOfVanishedFiles)
{
    const ThumbStyle style = Style(2);
    wxArrayString paths;
    for (const wxString name : {"1.avi", "2.avi", "3.avi", "4.avi", "5.avi"})
        paths.Add(AddMovie("one/" + name, kA));
    AddMovie("one/sub/gone-below.avi", kB);
    MakeStrip(kA, style);
    wxRemoveFile(paths[1]);
    wxRemoveFile(paths[3]);
    wxRemoveFile(m_folder.File("media/one/sub/gone-below.avi"));

    // The expected 5 matches the rows examined directly in the folder, not the 2 removed, and the
    // same holds for both later calls.
    EXPECT_EQ(m_db->DeleteErasedMovieRec(m_root, style, MediaFolder("one"), false), 5);
    const wxArrayString left = RowPaths();
    ASSERT_EQ(left.GetCount(), 4u);
    EXPECT_EQ(left[0], "1.avi");
    EXPECT_EQ(left[1], "3.avi");
    EXPECT_EQ(left[2], "5.avi");
    EXPECT_EQ(left[3], "gone-below.avi") << "only files directly in the folder are pruned";
    EXPECT_EQ(Images(kA, style), "12") << "strips of pruned rows stay";
}

// An empty folder means the whole catalogue; a vanished still picture keeps its row unless
// show-all is true.
TEST_F(ThumbFiles, PruningEverythingKeepsVanishedStillPicturesWithoutShowAll)
{
    const ThumbStyle style = Style(2);
    const wxString movie = AddMovie("one/movie.avi", kA);
    const wxString photo = AddMovie("two/photo.jpg", kB, "0");
    AddMovie("two/kept.avi", kC);
    wxRemoveFile(movie);
    wxRemoveFile(photo);

    EXPECT_EQ(m_db->DeleteErasedMovieRec(m_root, style, "", false), 2);
    wxArrayString left = RowPaths();
    ASSERT_EQ(left.GetCount(), 2u);
    EXPECT_EQ(left[0], "kept.avi");
    EXPECT_EQ(left[1], "photo.jpg");

    EXPECT_EQ(m_db->DeleteErasedMovieRec(m_root, style, "", true), 2);
    left = RowPaths();
    ASSERT_EQ(left.GetCount(), 1u);
    EXPECT_EQ(left[0], "kept.avi");
}

// With no tables, pruning returns 0 and the folder delete removes nothing, but DeleteThumbFile
// still removes the strip when it cannot count the rows sharing the fingerprint.
TEST(ThumbFilesWithoutCatalogue, FailedCountDeletesTheStripAndFailedSelectNothing)
{
    TempFolder folder("nocatalogue");
    DbAccessor db(folder.File("empty.db")); // no tables: every statement fails
    const ThumbStyle style = Style(2);
    const wxString root = folder.MakeDir("thum");
    for (int i = 1; i <= 2; ++i)
        folder.WriteFile(ThumbLayout::ImagePath("thum", style, kA, i), "jpeg");
    EXPECT_EQ(db.DeleteErasedMovieRec(root, style, "", true), 0);
    db.DeleteThumbFilesByFolder(folder.Path() + "/", root, style, true);
    EXPECT_TRUE(wxFileExists(ThumbLayout::ImagePath(root, style, kA, 1)))
        << ThumbLayout::ImagePath(root, style, kA, 1);
    db.DeleteThumbFile(kA, root, style);
    EXPECT_FALSE(wxFileExists(ThumbLayout::ImagePath(root, style, kA, 1)))
        << ThumbLayout::ImagePath(root, style, kA, 1);
    EXPECT_FALSE(wxFileExists(ThumbLayout::ImagePath(root, style, kA, 2)))
        << ThumbLayout::ImagePath(root, style, kA, 2);
}
