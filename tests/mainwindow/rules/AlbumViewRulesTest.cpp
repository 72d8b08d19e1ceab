// The album view's rules: count label, folders shown for the tree, the moved row.
#include <gtest/gtest.h>

#include "AlbumViewRules.h"

using namespace AlbumView;

TEST(AlbumViewRules, CountLabelRightAlignsTheRowsInFivePlaces)
{
    EXPECT_EQ(CountLabelText(12), "   12ken");
    EXPECT_EQ(CountLabelText(0), "    0ken");
    EXPECT_EQ(CountLabelText(123456), "123456ken");
}

TEST(AlbumViewRules, AllFoldersQueriesEveryFolder)
{
    EXPECT_EQ(QueryFolder("/v/a/", SUBFOLDER_SINGLE), "/v/a/");
    EXPECT_EQ(QueryFolder("/v/a/", SUBFOLDER_SUB), "/v/a/");
    EXPECT_EQ(QueryFolder("/v/a/", SUBFOLDER_ALL), "");
}

TEST(AlbumViewRules, TreeFolderIsShownForItsOwnOrALowerWatchFolder)
{
    WatchRecList watches;
    for (const char* dir : {"/v/movies/", "/v/tv/series/"}) {
        auto* rec = new WatchRec;
        rec->m_dir = dir;
        watches.Append(rec);
    }
    struct Case {
        const char* folder;
        int choice;
        bool shown;
    };
    const Case cases[] = {
        {"/v/movies/", SUBFOLDER_SINGLE, true},
        {"/v/movies", SUBFOLDER_SINGLE, true},
        {"/v/Movies/", SUBFOLDER_SINGLE, false}, // paths keep their case
        {"/v/tv/", SUBFOLDER_SINGLE, false}, // not itself a watch folder
        {"/v/tv/", SUBFOLDER_SUB, true}, // a watch folder lies below it
        {"/v/", SUBFOLDER_SUB, true},
        {"/v/tv/series/s1/", SUBFOLDER_SUB, false}, // below a watch folder is not enough
        {"/v/mov/", SUBFOLDER_SUB, false}, // a prefix of a name is no parent
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFolderShown(c.folder, watches, c.choice), c.shown)
            << c.folder << " choice " << c.choice;
    EXPECT_FALSE(IsFolderShown("/v/movies/", WatchRecList(), SUBFOLDER_SUB));
}

TEST(AlbumViewRules, SashJiggleSwitchesBetweenTwoNeighbours)
{
    EXPECT_EQ(JiggledSashPosition(200), 201);
    EXPECT_EQ(JiggledSashPosition(201), 200);
    EXPECT_EQ(JiggledSashPosition(JiggledSashPosition(180)), 180);
}
