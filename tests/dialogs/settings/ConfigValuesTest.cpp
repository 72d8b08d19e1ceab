// The saved settings: defaults, the settings file, media types and player choice.
#include "ConfigValues.h"
#include "ConfigStore.h"
#include "ExtensionList.h"
#include "MediaTypes.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/textfile.h>

namespace {

// A settings store of its own for each test.
class ConfigValuesTest : public ::testing::Test {
protected:
    // Emptying the store before and after each test means Read sees only what the test itself
    // wrote, and nothing is left behind for the next test.
    void SetUp() override { store.DeleteAll(); }
    void TearDown() override { store.DeleteAll(); }

    platform::ConfigStore store{"Orvanta", "Reelkeep"};
};

// Builds the movie and image lists from comma-separated text and leaves every other member as the
// default constructor sets it; the media-type tests use it to choose which extensions count as
// movies and which as images.
ConfigValues WithLists(const char* movie, const char* image)
{
    ConfigValues v;
    ParseExtensionList(movie, &v.m_movie_exts);
    ParseExtensionList(image, &v.m_image_exts);
    return v;
}

} // namespace

TEST_F(ConfigValuesTest, MissingValuesGiveTheDefaults)
{
    ConfigValues v;
    // The second and third arguments are the fallbacks for the thumbnail count and the catalogue
    // folder, and they come back unchanged when nothing is stored.
    v.Read(&store, "7", "/home/u/Documents/Reelkeep");
    EXPECT_EQ(v.m_player1_path, "cores/vlc/vlc.exe");
    EXPECT_EQ(v.m_player2_path, "cores/smplayer/smplayer.exe");
    EXPECT_EQ(v.m_player3_path, "");
    EXPECT_EQ(v.m_player4_path, "");
    EXPECT_EQ(v.m_player2_exts, wxArrayString());
    // The default movie literal has 42 comma-separated tokens, and dropping the repeats leaves
    // these 38 entries.
    EXPECT_EQ(v.m_movie_exts.size(), 38u);
    EXPECT_EQ(v.m_viewer1_path, "explorer.exe");
    EXPECT_EQ(v.m_viewer2_path, "");
    EXPECT_EQ(JoinExtensionList(v.m_image_exts), "jpg,gif,png,bmp,jpeg");
    EXPECT_EQ(v.m_setting_info_dir, "/home/u/Documents/Reelkeep");
    EXPECT_EQ(v.m_thumb_width, "80");
    EXPECT_EQ(v.m_thumb_height, "60");
    EXPECT_EQ(v.m_thumb_num, "7");
    EXPECT_EQ(v.m_text_width, "250");
    EXPECT_FALSE(v.m_manage_image);
    EXPECT_TRUE(v.m_use_view_counter);

    // Another fallback gives another count, so a value taken from the previous Read is not kept
    // while the store still holds nothing.
    v.Read(&store, "5", "/x");
    EXPECT_EQ(v.m_thumb_num, "5");
}

TEST_F(ConfigValuesTest, ValuesRoundTripThroughTheSettingsFile)
{
    ConfigValues v;
    v.m_player1_path = "/usr/bin/mpv";
    v.m_player2_path = "cores/smplayer/smplayer.exe";
    // Quotes, a hash and spaces must come back as written, not cut short or changed.
    v.m_player3_path = "/opt/Odd 'name' \"x\"/play#er";
    // A non-ASCII letter checks that Write and Read keep the text's characters.
    v.m_player4_path = L"/home/u/Vid\u00e9o/player";
    ParseExtensionList("mkv,ts", &v.m_player2_exts);
    ParseExtensionList("mkv", &v.m_player3_exts);
    ParseExtensionList(ConfigDefaults::MovieExts, &v.m_movie_exts);
    v.m_viewer1_path = "eog";
    ParseExtensionList("png", &v.m_viewer3_exts);
    ParseExtensionList("jpg,png", &v.m_image_exts);
    v.m_setting_info_dir = "/home/u/My Catalogue";
    // These fields are kept as text, so "080", "abc" and an empty width are expected back exactly
    // as written, neither parsed nor replaced by the defaults.
    v.m_thumb_width = "080";
    v.m_thumb_height = "abc";
    v.m_thumb_num = "9";
    v.m_text_width = "";
    v.m_manage_image = true;
    v.m_use_view_counter = false;
    v.Write(&store);

    platform::ConfigStore fresh("Orvanta", "Reelkeep");
    ConfigValues back;
    // The fallbacks differ from the written values, so a match shows the value came from the
    // store.
    back.Read(&fresh, "7", "/default");
    EXPECT_EQ(back.m_player1_path, v.m_player1_path);
    EXPECT_EQ(back.m_player3_path, v.m_player3_path);
    EXPECT_EQ(back.m_player4_path, v.m_player4_path);
    EXPECT_EQ(JoinExtensionList(back.m_player2_exts), "mkv,ts");
    EXPECT_EQ(JoinExtensionList(back.m_movie_exts), JoinExtensionList(v.m_movie_exts));
    EXPECT_EQ(back.m_viewer1_path, "eog");
    EXPECT_EQ(back.m_viewer2_path, "");
    EXPECT_EQ(JoinExtensionList(back.m_viewer3_exts), "png");
    EXPECT_EQ(back.m_setting_info_dir, "/home/u/My Catalogue");
    EXPECT_EQ(back.m_thumb_width, "080");
    EXPECT_EQ(back.m_thumb_height, "abc");
    EXPECT_EQ(back.m_thumb_num, "9");
    EXPECT_EQ(back.m_text_width, ""); // stored empty, not the default
    EXPECT_TRUE(back.m_manage_image);
    EXPECT_FALSE(back.m_use_view_counter);

    // The flags are numbers in the file, the lists one text each.
    EXPECT_EQ(fresh.Read("config/ManageImage", wxString()), "1");
    EXPECT_EQ(fresh.Read("config/UseViewCounter", wxString()), "0");
    EXPECT_EQ(fresh.Read("config/Player2Ext", wxString()), "mkv,ts");
    // Write is expected to store exactly 23 entries, counted with true, so adding or removing a
    // saved setting changes this number.
    EXPECT_EQ(fresh.GetNumberOfEntries(true), 23u);
}

TEST_F(ConfigValuesTest, StoredListsComeBackInNormalForm)
{
    // This text is not in normal form. Read parses it, and Write saves the joined normal form:
    // blanks trimmed, lower case, the empty token and the repeated avi dropped, and the
    // seven-letter token dropped.
    store.Write("config/MovieExtFilter", wxString(" AVI ,Mp4,,avi,mpeg4,abcdefg"));
    ConfigValues v;
    v.Read(&store, "7", "/d");
    v.Write(&store);
    EXPECT_EQ(store.Read("config/MovieExtFilter", wxString()), "avi,mp4,mpeg4");
}

TEST_F(ConfigValuesTest, EmptyCatalogueFolderMeansTheDefaultFolder)
{
    store.Write("config/SettingInfoDir", wxString());
    ConfigValues v;
    v.Read(&store, "7", "/home/u/Documents/Reelkeep");
    EXPECT_EQ(v.m_setting_info_dir, "/home/u/Documents/Reelkeep");
}

TEST(ConfigFolders, ThumbnailRootAndScreenDefault)
{
    // The thumbnail root is "thum" under the catalogue folder, and a trailing separator does not
    // produce a double slash.
    EXPECT_EQ(ThumbDirOf("/data/cat"), "/data/cat/thum");
    EXPECT_EQ(ThumbDirOf("/data/cat/"), "/data/cat/thum");
    // The bound is inclusive: a width of 1024 still gives "5", and 1025 gives "7".
    EXPECT_EQ(DefaultThumbNumForScreenWidth(800), "5");
    EXPECT_EQ(DefaultThumbNumForScreenWidth(1024), "5");
    EXPECT_EQ(DefaultThumbNumForScreenWidth(1025), "7");
    EXPECT_EQ(DefaultThumbNumForScreenWidth(1280), "7");
}

TEST(ConfigFolders, CreatesMissingParentsAndReportsFailure)
{
    TempFolder tmp;
    EXPECT_TRUE(CreateFolderWithParents(tmp.File("a/b/c")));
    EXPECT_TRUE(wxDirExists(tmp.File("a/b/c"))) << tmp.File("a/b/c");
    EXPECT_TRUE(CreateFolderWithParents(tmp.File("a/b/c"))); // existing counts as success
    // An empty path is reported as success.
    EXPECT_TRUE(CreateFolderWithParents(""));
    // A plain file standing where a parent folder should be makes creation fail with false.
    tmp.WriteFile("plain", "x");
    EXPECT_FALSE(CreateFolderWithParents(tmp.File("plain/sub")));
}

TEST(MediaTypes, KindOfAPathByItsExtension)
{
    // "avi" is in both lists here, which tests which list takes precedence.
    const ConfigValues v = WithLists(ConfigDefaults::MovieExts, "jpg,gif,png,bmp,jpeg,avi");
    struct Case {
        const char* path;
        int type;
    };
    const Case cases[] = {
        {"/v/Clip.AVI", MEDIA_TYPE_MOVIE}, // a movie match wins over the image list
        {"/p/photo.JPEG", MEDIA_TYPE_IMAGE},     {"/d/notes.txt", MEDIA_TYPE_NONE},
        {"/d/README", MEDIA_TYPE_NONE},          {"/d/dotted.folder/README", MEDIA_TYPE_NONE},
        {"/d/archive.tar.gz", MEDIA_TYPE_NONE},  {"/d/trailing.", MEDIA_TYPE_NONE},
        {"/v/show.part1.mkv", MEDIA_TYPE_MOVIE}, {"/v/.mp4", MEDIA_TYPE_MOVIE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MediaTypeOfPath(c.path, v.m_movie_exts, v.m_image_exts), c.type) << c.path;
    // Only the text after the last dot counts, lowered, so "tar.GZ" gives "gz".
    EXPECT_EQ(LowerExtensionOf("/d/archive.tar.GZ"), "gz");
}

TEST(MediaTypes, PlayerChoiceByExtensionList)
{
    ConfigValues v = WithLists(ConfigDefaults::MovieExts, "jpg,gif,png,bmp,jpeg");
    v.m_player1_path = "p1";
    v.m_player2_path = "p2";
    v.m_player3_path = "p3";
    v.m_player4_path = "p4";
    // mkv is on the lists for players 2 and 3, and flv on the lists for 2, 3 and 4. The expected
    // results show that the highest-numbered player whose list matches wins. avi, on no list, goes
    // to player 1.
    ParseExtensionList("mkv,wmv,flv", &v.m_player2_exts);
    ParseExtensionList("mkv,flv", &v.m_player3_exts);
    ParseExtensionList("flv", &v.m_player4_exts);
    v.m_viewer1_path = "explorer.exe";
    v.m_viewer2_path = "v2";
    // png goes to viewer 2, and other image extensions go to viewer 1.
    ParseExtensionList("png", &v.m_viewer2_exts);
    ParseExtensionList("avi", &v.m_viewer4_exts); // not an image extension: never reached

    struct Case {
        const char* path;
        const char* program;
    };
    const Case cases[] = {
        {"/v/a.mkv", "p3"},           {"/v/a.MKV", "p3"}, {"/v/a.wmv", "p2"},
        {"/v/a.flv", "p4"},           {"/v/a.avi", "p1"}, {"/p/a.png", "v2"},
        {"/p/a.jpg", "explorer.exe"}, {"/d/a.txt", ""},   {"/d/noext", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MediaProgramOfPath(c.path, v), c.program) << c.path;

    // The mkv entry still selects player 3, so its empty path gives an empty program.
    v.m_player3_path = ""; // no fall-back to player 1
    EXPECT_EQ(MediaProgramOfPath("/v/a.mkv", v), "");
}
