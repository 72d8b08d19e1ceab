// The whole program as a user meets it: the real Reelkeep started from the program folder
// in a fresh profile, from its first start to a restart, driven through the X server
// with the pointer and the keyboard, and checked through its files, its catalogue and
// the screen.
#include "DbAccessor.h"
#include "DesktopProfile.h"
#include "EventPump.h"
#include "FilePath.h"
#include "MediaFixtures.h"
#include "ScoreRec.h"
#include "ScreenDriver.h"
#include "Screenshot.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "WatchRec.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <memory>
#include <vector>

namespace {

// Where a person finds the controls of the main window at the size of its first start,
// 1000 x 600: points from the window's top-left corner (no window manager draws a frame
// around it under the test's X server). Every click is checked by what it does.
const wxSize kFirstSize(1000, 600);
const wxPoint kFileMenu(19, 12);
const wxPoint kExitItem(45, 115); // in the open File menu
const wxPoint kMyVideoButton(90, 559);
const wxPoint kScoreUp(347, 430);
const wxPoint kCommentBox(597, 430);
const wxPoint kCommitButton(789, 430);
// The folder tree lies left of this; the album page right of it.
const int kFolderPaneRight = 180;

const int kThumbCount = 7;
const char kMainTitle[] = "Reelkeep";
const char kQuestionTitle[] = "Clipfolio";

// The real program, started as its own process from the program folder with the
// profile as its home.
class RunningProgram {
public:
    bool Start(const wxString& home)
    {
        wxArrayString argv;
        for (const wxString& a :
             {wxString("env"), wxString("-C"), ProgramDir(), "HOME=" + home,
              "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share",
              "XDG_CACHE_HOME=" + home + "/.cache", ProgramDir() + "/Reelkeep"})
            argv.Add(a);
        m_process = std::make_unique<platform::ChildProcess>();
        platform::ChildOptions options;
        options.discardOutput = true;
        return m_process->Start(argv, options);
    }
    bool Running() const { return m_process && m_process->IsRunning(); }
    // Waits (dispatching events) for the end; the exit code, or -1 when it still runs.
    int WaitForEnd(int timeoutMs)
    {
        PumpUntil([this] { return !Running(); }, timeoutMs);
        return Running() ? -1 : m_process->GetExitCode();
    }
    ~RunningProgram()
    {
        if (Running())
            m_process->Kill();
    }

private:
    std::unique_ptr<platform::ChildProcess> m_process;
};

struct Clip {
    wxString name; // below the videos folder
    ClipOptions options;
};

ClipOptions Pictures(const wxString& source, int seconds)
{
    ClipOptions options;
    options.source = source;
    options.seconds = seconds;
    options.timestamp = true;
    return options;
}

class ProgramScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CanDriveScreen()) << "xdotool and ImageMagick's import are needed";
        wxString base;
        wxGetEnv("REELKEEP_TEST_HOME", &base);
        m_home = (base.empty() ? wxGetHomeDir() : base) + "/scenario-profile";
        ASSERT_TRUE(MakeDesktopProfile(m_home));
        for (const Clip& clip : m_clips) {
            wxFileName::Mkdir(wxFileName(Videos() + "/" + clip.name).GetPath(), 0755,
                              wxPATH_MKDIR_FULL);
            ASSERT_TRUE(MakeClip(Videos() + "/" + clip.name, clip.options)) << clip.name;
        }
        // Bytes of no media format: a file ffmpeg cannot read, and one too small to probe.
        std::string noise(6000, '\0');
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>((i * 7919 + 13) % 251);
        WriteBytes(Videos() + "/" + m_broken, noise);
        WriteBytes(Videos() + "/" + m_tooSmall, noise.substr(0, 600));
        m_selection = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    }

    static void WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFFileOutputStream out(path);
        out.Write(bytes.data(), bytes.size());
    }

    wxString Videos() const { return m_home + "/Videos"; }
    wxString Catalogue() const { return m_home + "/Documents/Reelkeep"; }
    wxString TempDir() const { return m_home + "/.Reelkeep10.dir/temp"; }
    wxString SettingsFile() const { return m_home + "/.config/Orvanta/Reelkeep.conf"; }
    wxString Path(const wxString& name) const { return Videos() + "/" + name; }

    // The MOVIE row of the file; false when it has none (or more than one).
    bool Row(const wxString& path, MovieRec* rec) const
    {
        DbAccessor db(Catalogue() + "/Reelkeep.db");
        MovieRecList list;
        db.SelectFromMovieWithPath(list, path);
        if (list.GetCount() != 1)
            return false;
        *rec = *list.GetFirst()->GetData();
        return true;
    }
    // The SCORE row of the fingerprint; false when it has none.
    bool ScoreRow(const wxString& fingerprint, ScoreRec* row) const
    {
        DbAccessor db(Catalogue() + "/Reelkeep.db");
        ScoreRecList scores;
        db.SelectScore(scores);
        for (const ScoreRec* rec : scores) {
            if (rec->m_movie_name == fingerprint) {
                *row = *rec;
                return true;
            }
        }
        return false;
    }
    wxString Thumb(const wxString& fingerprint, int k) const
    {
        return wxString::Format("%s/thum/80x60x7/%s/%s_%02d.jpg", Catalogue(), fingerprint.Left(2),
                                fingerprint, k);
    }
    bool HasThumbs(const wxString& path) const
    {
        MovieRec rec;
        if (!Row(path, &rec))
            return false;
        for (int k = 1; k <= kThumbCount; ++k)
            if (!wxFileExists(Thumb(rec[MovieRec::MOVIE_NAME], k)))
                return false;
        return true;
    }
    wxImage ThumbImage(const wxString& name, int k) const
    {
        MovieRec rec;
        if (!Row(Path(name), &rec))
            return wxImage();
        return wxImage(Thumb(rec[MovieRec::MOVIE_NAME], k), wxBITMAP_TYPE_JPEG);
    }

    // The main window: the largest window on the screen (its title changes while it works).
    static ScreenWindow MainWindow()
    {
        ScreenWindow largest{0, wxString(), wxRect()};
        for (const ScreenWindow& window : ViewableWindows())
            if (window.rect.width * window.rect.height > largest.rect.width * largest.rect.height)
                largest = window;
        return largest;
    }
    wxPoint At(const wxPoint& spot) const { return m_main.rect.GetTopLeft() + spot; }
    wxRect AlbumArea() const
    {
        wxRect area = m_main.rect;
        area.x += kFolderPaneRight;
        area.width -= kFolderPaneRight;
        return area;
    }
    // Whether the album page shows the clip's fourth image now, pixel for pixel.
    bool ShowsClip(const wxImage& screen, const wxString& name) const
    {
        return FindPicture(screen, ThumbImage(name, 4), AlbumArea()).x >= 0;
    }
    // Waits until the page shows the clip (and, when given, no longer shows the other);
    // the screen as it was then.
    wxImage WaitForPage(const wxString& shown, const wxString& gone = wxString())
    {
        wxImage screen;
        PumpUntil(
            [&] {
                screen = GrabScreen();
                return ShowsClip(screen, shown) && (gone.empty() || !ShowsClip(screen, gone));
            },
            20000);
        return screen;
    }
    // Clicks the album row that shows a picture at picture (near the page's right edge,
    // beside the row's texts), and waits until the row shows as selected.
    bool SelectRow(const wxPoint& picture)
    {
        const wxPoint spot(AlbumArea().GetRight() - 60, picture.y + 30);
        ClickAt(spot);
        const wxRect band(spot.x - 100, picture.y, 100, 60);
        const bool selected = PumpUntil(
            [&] { return !FindColourBand(GrabScreen(), m_selection, band, 20).IsEmpty(); }, 10000);
        if (!selected)
            SaveMainWindow("scenario-row-not-selected");
        return selected;
    }
    // The text of the comment box, as select-all and copy give it.
    wxString CommentBoxText()
    {
        ClickAt(At(kCommentBox));
        PumpEvents(300);
        PressKeys({"ctrl+a", "ctrl+c"});
        wxString text;
        PumpUntil([&] { return !(text = ClipboardText()).empty(); }, 5000);
        return text;
    }
    void SaveMainWindow(const wxString& name)
    {
        MovePointer(m_main.rect.GetBottomRight() + wxPoint(20, 20)); // no tooltip in the picture
        PumpEvents(800);
        SaveScreenArea(m_main.rect, name);
    }
    // File, then "eXit"; again when a slow machine had not opened the menu in time.
    void ExitThroughMenu()
    {
        for (int attempt = 0; attempt < 3 && m_program.Running(); ++attempt) {
            ClickAt(At(kFileMenu));
            PumpEvents(1000);
            ClickAt(At(kExitItem));
            PumpUntil([this] { return !m_program.Running(); }, 10000);
        }
    }
    // Waits for the main window of a new start to be shown and the program at rest.
    bool WaitForMainWindow()
    {
        const bool shown = PumpUntil(
            [this] {
                m_main = MainWindow();
                return m_main.title == kMainTitle && m_main.rect.GetSize() == kFirstSize;
            },
            60000);
        PumpEvents(1500);
        return shown;
    }

    wxString m_home;
    const std::vector<Clip> m_clips{
        {"Harbour at night.mp4", Pictures("testsrc2", 8)},
        {"Test card.avi", Pictures("smptehdbars", 6)},
        {wxString::FromUTF8("Holidays/Zoë's summer fête.mkv"), Pictures("testsrc", 10)},
    };
    const wxString m_inSubFolder = wxString::FromUTF8("Holidays/Zoë's summer fête.mkv");
    const wxString m_broken = "broken recording.mp4";
    const wxString m_tooSmall = "cut short.avi";
    wxColour m_selection;
    RunningProgram m_program;
    ScreenWindow m_main{0, wxString(), wxRect()};
};

TEST_F(ProgramScenarioTest, FirstStartAlbumScoreCommentCloseAndRestart)
{
    // First start: with no watch folder yet, the program offers the videos folder.
    ASSERT_TRUE(m_program.Start(m_home));
    ScreenWindow question{0, wxString(), wxRect()};
    ASSERT_TRUE(WaitForWindowTitled(kQuestionTitle, 60000, &question))
        << "no question at the first start";
    PumpEvents(500);
    SaveScreenArea(question.rect, "scenario-first-start-question");
    // The question's text, selected with a triple click and copied, as a person can.
    ClickAt(wxPoint(question.rect.x + question.rect.width / 2, question.rect.y + 14), 3);
    PressKeys({"ctrl+c"});
    wxString questionText;
    PumpUntil([&] { return !(questionText = ClipboardText()).empty(); }, 5000);
    EXPECT_EQ(questionText, "Create Thumbnail? " + Videos() + "/ folder.");

    // Yes (the default button) with the Return key.
    PressKeys({"Return"});
    const wxString subFolder = Videos() + "/Holidays/";
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const Clip& clip : m_clips)
                if (!HasThumbs(Path(clip.name)))
                    return false;
            if (!HasThumbs(Path(m_broken)))
                return false;
            m_main = MainWindow();
            return m_main.title == kMainTitle; // the run is over
        },
        180000))
        << "the clips did not get their rows and thumbnails";

    {
        DbAccessor db(Catalogue() + "/Reelkeep.db");
        WatchRecList watches;
        db.SelectFromWatch(watches);
        wxArrayString folders;
        for (const WatchRec* rec : watches)
            folders.Add(rec->m_dir);
        EXPECT_EQ(folders, Strings({Videos() + "/", subFolder}));
    }
    // A file ffmpeg cannot read has a row of unknown length and, for thumbnails, copies of
    // the program's error picture; a file too small to probe has no row at all.
    MovieRec broken;
    ASSERT_TRUE(Row(Path(m_broken), &broken));
    EXPECT_EQ(broken[MovieRec::MOVIE_LENGTH], "-1");
    const std::string errorPicture = ReadFileBytes(ProgramDir() + "/error.jpg");
    for (int k = 1; k <= kThumbCount; ++k)
        EXPECT_EQ(ReadFileBytes(Thumb(broken[MovieRec::MOVIE_NAME], k)), errorPicture) << k;
    MovieRec none;
    EXPECT_FALSE(Row(Path(m_tooSmall), &none));
    for (const Clip& clip : m_clips) {
        MovieRec rec;
        ASSERT_TRUE(Row(Path(clip.name), &rec));
        EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], wxString::Format("%d", clip.options.seconds))
            << clip.name;
        EXPECT_NE(ReadFileBytes(Thumb(rec[MovieRec::MOVIE_NAME], 4)), errorPicture) << clip.name;
    }

    // The page of the videos folder with all its sub folders shows every clip.
    ASSERT_EQ(m_main.rect.GetSize(), kFirstSize);
    wxImage screen = GrabScreen();
    for (const Clip& clip : m_clips)
        EXPECT_TRUE(ShowsClip(screen, clip.name)) << clip.name;

    // One score up and a comment on the row of the clip with the awkward name.
    const wxPoint row = FindPicture(screen, ThumbImage(m_inSubFolder, 4), AlbumArea());
    ASSERT_GE(row.x, 0);
    ASSERT_TRUE(SelectRow(row));
    MovieRec scored;
    ClickAt(At(kScoreUp));
    PumpUntil([&] { return Row(Path(m_inSubFolder), &scored) && scored[MovieRec::SCORE] == "1"; },
              10000);
    const wxString comment = wxString::FromUTF8("Zoë's «best» one");
    ClickAt(At(kCommentBox));
    PumpEvents(300);
    TypeText(comment);
    PumpEvents(300);
    ClickAt(At(kCommitButton));
    PumpUntil(
        [&] { return Row(Path(m_inSubFolder), &scored) && scored[MovieRec::COMMENT1] == comment; },
        10000);
    EXPECT_EQ(scored[MovieRec::SCORE], "1");
    EXPECT_EQ(scored[MovieRec::COMMENT1], comment);
    // The commit rewrites SCORE after it has drawn the page again.
    ScoreRec kept;
    EXPECT_TRUE(PumpUntil(
        [&] { return ScoreRow(scored[MovieRec::MOVIE_NAME], &kept) && kept.m_comment == comment; },
        10000))
        << "no SCORE row with the comment";
    EXPECT_EQ(kept.m_score, "1");
    // The picture of the main window that the README and the manual show.
    SaveMainWindow("scenario-album");

    // Choosing the videos folder (its button), then its sub folder in the tree below it.
    ClickAt(At(kMyVideoButton));
    screen = WaitForPage("Harbour at night.mp4", m_inSubFolder);
    EXPECT_TRUE(ShowsClip(screen, "Harbour at night.mp4"));
    EXPECT_FALSE(ShowsClip(screen, m_inSubFolder))
        << "the videos folder's page shows its sub folder";
    const wxRect treeArea(m_main.rect.x, m_main.rect.y, kFolderPaneRight, m_main.rect.height);
    const wxRect videosItem = FindColourBand(screen, m_selection, treeArea, 20);
    ASSERT_FALSE(videosItem.IsEmpty()) << "no chosen folder in the tree";
    ClickAt(wxPoint(videosItem.x + videosItem.width / 2,
                    videosItem.GetBottom() + videosItem.height / 2 + 2));
    screen = WaitForPage(m_inSubFolder, "Harbour at night.mp4");
    SaveMainWindow("scenario-sub-folder");
    EXPECT_FALSE(ShowsClip(screen, "Harbour at night.mp4"));
    EXPECT_TRUE(ShowsClip(screen, m_inSubFolder)) << "the sub folder's page does not show its clip";

    // A normal close: the temp folder is left empty and the window values are stored.
    ExitThroughMenu();
    ASSERT_EQ(m_program.WaitForEnd(30000), 0) << "the program did not end normally";
    wxArrayString leftInTemp;
    wxDir::GetAllFiles(TempDir(), &leftInTemp, wxEmptyString, wxDIR_DEFAULT);
    EXPECT_TRUE(leftInTemp.empty()) << leftInTemp.size() << " files left in the temp folder";
    {
        wxFileInputStream in(SettingsFile());
        ASSERT_TRUE(in.IsOk());
        wxFileConfig values(in);
        EXPECT_EQ(values.ReadLong("width", 0), kFirstSize.GetWidth());
        EXPECT_EQ(values.ReadLong("height", 0), kFirstSize.GetHeight());
        EXPECT_EQ(values.ReadLong("x", -1), m_main.rect.x);
        EXPECT_EQ(values.ReadLong("y", -1), m_main.rect.y);
        EXPECT_EQ(FilePath::AddPathSeparator(values.Read("SelectedTreeDir", "")), subFolder);
        EXPECT_EQ(values.ReadLong("ChkBold", 0), 1);
        EXPECT_TRUE(values.HasEntry("SashPosition"));
    }

    // A second start asks nothing and shows the chosen folder's page again, with the same
    // rows, score and comment.
    ASSERT_TRUE(m_program.Start(m_home));
    ASSERT_TRUE(WaitForMainWindow());
    ScreenWindow asked{0, wxString(), wxRect()};
    EXPECT_FALSE(WaitForWindowTitled(kQuestionTitle, 3000, &asked))
        << "the second start asked again";
    SaveMainWindow("scenario-second-start");
    screen = WaitForPage(m_inSubFolder);
    const wxPoint again = FindPicture(screen, ThumbImage(m_inSubFolder, 4), AlbumArea());
    ASSERT_GE(again.x, 0) << "the restored folder's page does not show its clip";
    ASSERT_TRUE(SelectRow(again));
    EXPECT_EQ(CommentBoxText(), comment);
    MovieRec restored;
    ASSERT_TRUE(Row(Path(m_inSubFolder), &restored));
    EXPECT_EQ(restored[MovieRec::SCORE], "1");
    EXPECT_EQ(restored[MovieRec::COMMENT1], comment);
    for (const Clip& clip : m_clips)
        EXPECT_TRUE(HasThumbs(Path(clip.name))) << clip.name;
    // This time through the close box.
    EXPECT_EQ(AskWindowsToClose(kMainTitle), 1);
    EXPECT_EQ(m_program.WaitForEnd(30000), 0);
}

} // namespace
