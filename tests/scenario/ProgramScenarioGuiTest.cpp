// The whole program as a user meets it: the real Reelkeep started from the program folder
// in a fresh profile, from its first start to a restart, driven through the X server
// with the pointer, the keyboard and the clipboard, and checked through its files, its
// catalogue and the screen. Every step waits for what it checks; a failure says what the
// screen, the catalogue or the clipboard held.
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
#include "TextPrinter.h"
#include "WatchRec.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <memory>
#include <string>
#include <ostream>
#include <vector>

namespace {

// Where a person finds the controls of the main window at the size of its first start,
// 1000 x 600 with the window manager's frame (openbox): points from the top-left corner
// of the program's own window inside that frame. Every click is checked by what it does.
const wxSize kFirstSize(1000, 600);
const wxPoint kFileMenu(19, 12);
const wxPoint kExitItem(45, 115); // in the open File menu
// From the bottom-left corner: the button lies at the foot of the folder pane.
const wxPoint kMyVideoButtonFromBottom(90, 41);
const wxPoint kScoreUp(347, 430);
const wxPoint kCommentBox(597, 430);
const wxPoint kCommitButton(789, 430);
// The folder tree lies left of this; the album page right of it.
const int kFolderPaneRight = 180;
// The menu bar and the top bar lie above this.
const int kTopBarBottom = 85;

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
        options.captureError = true;
        options.discardOutput = true;
        return m_process->Start(argv, options);
    }
    bool Running() const { return m_process && m_process->IsRunning(); }
    // Waits (dispatching events) for the end; the exit code, or -1 when it still runs.
    int WaitForEnd(int timeoutMs = kEffectDeadlineMs)
    {
        PumpUntil([this] { return !Running(); }, timeoutMs);
        return Running() ? -1 : m_process->GetExitCode();
    }
    // The GTK criticals and warnings the program wrote to standard error so far.
    std::string GtkMessages()
    {
        if (m_process)
            m_errors += m_process->Take(platform::ChildStream::Error);
        std::string found;
        size_t start = 0;
        while (start < m_errors.size()) {
            size_t end = m_errors.find('\n', start);
            if (end == std::string::npos)
                end = m_errors.size();
            const std::string line = m_errors.substr(start, end - start);
            if (line.find("Gtk-CRITICAL") != std::string::npos ||
                line.find("Gtk-WARNING") != std::string::npos)
                found += line + "\n";
            start = end + 1;
        }
        return found;
    }
    ~RunningProgram()
    {
        if (Running())
            m_process->Kill();
    }

private:
    std::unique_ptr<platform::ChildProcess> m_process;
    std::string m_errors;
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
    // The file's score and comment as its MOVIE row holds them, for a failure message.
    wxString RowSummary(const wxString& path) const
    {
        MovieRec rec;
        if (!Row(path, &rec))
            return "no single MOVIE row for " + path;
        return wxString::Format("the MOVIE row of %s has SCORE \"%s\", COMMENT1 \"%s\"", path,
                                rec[MovieRec::SCORE], rec[MovieRec::COMMENT1]);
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
    // The files of the first run: every clip and the file ffmpeg cannot read.
    wxArrayString RunFiles() const
    {
        wxArrayString paths;
        for (const Clip& clip : m_clips)
            paths.Add(Path(clip.name));
        paths.Add(Path(m_broken));
        return paths;
    }
    // Those of the files that have their row and all their thumbnails.
    wxArrayString WithThumbs(const wxArrayString& paths) const
    {
        wxArrayString done;
        for (const wxString& path : paths)
            if (HasThumbs(path))
                done.Add(path);
        return done;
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
    wxPoint At(const wxPoint& spot) const { return m_main.client.GetTopLeft() + spot; }
    wxPoint FromBottom(const wxPoint& spot) const
    {
        return m_main.client.GetBottomLeft() + wxPoint(spot.x, -spot.y);
    }
    wxRect AlbumArea() const
    {
        wxRect area = m_main.client;
        area.x += kFolderPaneRight;
        area.width -= kFolderPaneRight;
        return area;
    }
    // Whether the album page shows the clip's fourth image now, pixel for pixel.
    bool ShowsClip(const wxImage& screen, const wxString& name) const
    {
        return FindPicture(screen, ThumbImage(name, 4), AlbumArea()).x >= 0;
    }
    // Whether the top bar shows the marker of files still to register, as the timer's
    // tick shows it.
    bool ShowsDirtyMarker(const wxImage& screen) const
    {
        const wxImage marker(ProgramDir() + "/dirty.png", wxBITMAP_TYPE_PNG);
        const wxRect topBar(m_main.client.x, m_main.client.y, m_main.client.width, kTopBarBottom);
        return FindPicture(screen, marker, topBar).x >= 0;
    }
    // Saves the main window's picture and says where, and what the screen showed.
    wxString SavedScreen(const wxString& name)
    {
        SaveScreenArea(m_main.client, name);
        return DescribeScreen() + "; the main window saved as " + name + ".png";
    }
    // Waits until the page shows the clip (and, when given, no longer shows the other);
    // the screen as it was then in *screen.
    ::testing::AssertionResult WaitForPage(wxImage* screen, const wxString& shown,
                                           const wxString& gone = wxString())
    {
        const bool came = PumpUntil([&] {
            *screen = GrabScreen();
            return ShowsClip(*screen, shown) && (gone.empty() || !ShowsClip(*screen, gone));
        });
        if (came)
            return ::testing::AssertionSuccess();
        wxString seen = ShowsClip(*screen, shown) ? "shows " : "does not show ";
        seen += shown;
        if (!gone.empty())
            seen +=
                (ShowsClip(*screen, gone) ? " and still shows " : " and no longer shows ") + gone;
        return ::testing::AssertionFailure()
            << "the album page " << seen << "; " << SavedScreen("scenario-page-not-shown");
    }
    // Clicks the album row that shows a picture at picture (near the page's right edge,
    // beside the row's texts), and waits until the row shows as selected.
    ::testing::AssertionResult SelectRow(const wxPoint& picture)
    {
        const wxPoint spot(AlbumArea().GetRight() - 60, picture.y + 30);
        ClickAt(spot);
        const wxRect band(spot.x - 100, picture.y, 100, 60);
        if (PumpUntil(
                [&] { return !FindColourBand(GrabScreen(), m_selection, band, 20).IsEmpty(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "after a click at " << spot.x << "," << spot.y << " no selection colour shows in "
            << band.x << "," << band.y << " " << band.width << "x" << band.height << "; "
            << SavedScreen("scenario-row-not-selected");
    }
    // Whether the comment box holds the text, as a click into it, select-all and copy give
    // it.
    ::testing::AssertionResult CommentBoxHolds(const wxString& text)
    {
        ClickAt(At(kCommentBox));
        wxString copied;
        if (!CopyWithKeys({"ctrl+a", "ctrl+c"}, &copied))
            return ::testing::AssertionFailure()
                << "nothing was copied from the comment box; " << SavedScreen("scenario-no-copy");
        PressKeys({"End"}); // the box as typing leaves it, with no selection
        if (copied != text)
            return ::testing::AssertionFailure()
                << "the comment box holds \"" << copied << "\", not \"" << text << "\"";
        return ::testing::AssertionSuccess();
    }
    // The main window's picture, without the pointer or a tooltip on it.
    void SaveMainWindow(const wxString& name)
    {
        MovePointer(m_main.rect.GetBottomRight() + wxPoint(20, 20));
        WaitForScreenAtRest(m_main.client);
        SaveScreenArea(m_main.client, name);
    }
    // File, then "eXit" in the menu once it is open.
    ::testing::AssertionResult ExitThroughMenu()
    {
        ClickAt(At(kFileMenu));
        ScreenWindow menu{0, wxString(), wxRect()};
        if (!WaitForPopupAt(At(kExitItem), &menu))
            return ::testing::AssertionFailure()
                << "no menu opened over " << At(kExitItem).x << "," << At(kExitItem).y
                << " after a click on File; " << SavedScreen("scenario-no-file-menu");
        ClickAt(At(kExitItem));
        return ::testing::AssertionSuccess();
    }
    // Waits for the main window of a new start at the size of the first start.
    ::testing::AssertionResult WaitForMainWindow()
    {
        const bool shown = PumpUntil([this] {
            m_main = MainWindow();
            return m_main.title == kMainTitle && m_main.rect.GetSize() == kFirstSize;
        });
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "no main window titled " << kMainTitle << " at " << kFirstSize.GetWidth() << "x"
            << kFirstSize.GetHeight() << "; " << DescribeScreen();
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
    ASSERT_TRUE(WaitForWindowTitled(kQuestionTitle, kEffectDeadlineMs, &question))
        << "no question at the first start; " << DescribeScreen();
    // The question's text, selected and copied as a person can: a click into it, then
    // select-all and copy.
    ClickAt(wxPoint(question.client.x + question.client.width / 2, question.client.y + 14));
    wxString questionText;
    ASSERT_TRUE(CopyWithKeys({"ctrl+a", "ctrl+c"}, &questionText))
        << "nothing was copied from the question; " << DescribeScreen();
    EXPECT_EQ(questionText, "Create Thumbnail? " + Videos() + "/ folder.");
    WaitForScreenAtRest(question.rect);
    SaveScreenArea(question.rect, "scenario-first-start-question");

    // Yes (the default button) with the Return key. The files get their rows and
    // thumbnails one after the other, then the title says the run is over.
    PressKeys({"Return"});
    const wxString subFolder = Videos() + "/Holidays/";
    const wxArrayString runFiles = RunFiles();
    for (;;) {
        const wxArrayString done = WithThumbs(runFiles);
        m_main = MainWindow();
        if (done.size() == runFiles.size() && m_main.title == kMainTitle)
            break;
        ASSERT_TRUE(PumpUntil([&] {
            if (WithThumbs(runFiles).size() > done.size())
                return true;
            m_main = MainWindow();
            return done.size() == runFiles.size() && m_main.title == kMainTitle;
        })) << "no further file got its row and thumbnails, nor did the run end; done: "
            << ::testing::PrintToString(done) << " of " << ::testing::PrintToString(runFiles)
            << "; " << DescribeScreen();
    }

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
    ASSERT_TRUE(Row(Path(m_broken), &broken)) << RowSummary(Path(m_broken));
    EXPECT_EQ(broken[MovieRec::MOVIE_LENGTH], "-1");
    const std::string errorPicture = ReadFileBytes(ProgramDir() + "/error.jpg");
    for (int k = 1; k <= kThumbCount; ++k)
        EXPECT_EQ(ReadFileBytes(Thumb(broken[MovieRec::MOVIE_NAME], k)), errorPicture)
            << Thumb(broken[MovieRec::MOVIE_NAME], k) << " is not the error picture";
    MovieRec none;
    EXPECT_FALSE(Row(Path(m_tooSmall), &none))
        << "a row for " << Path(m_tooSmall) << ", of length " << none[MovieRec::MOVIE_LENGTH];
    for (const Clip& clip : m_clips) {
        MovieRec rec;
        ASSERT_TRUE(Row(Path(clip.name), &rec)) << RowSummary(Path(clip.name));
        EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], wxString::Format("%d", clip.options.seconds))
            << clip.name;
        EXPECT_NE(ReadFileBytes(Thumb(rec[MovieRec::MOVIE_NAME], 4)), errorPicture)
            << Thumb(rec[MovieRec::MOVIE_NAME], 4) << " is the error picture";
    }

    // The page of the videos folder with all its sub folders shows every clip.
    ASSERT_EQ(m_main.rect.GetSize(), kFirstSize) << DescribeScreen();
    wxImage screen;
    for (const Clip& clip : m_clips)
        ASSERT_TRUE(WaitForPage(&screen, clip.name)) << "the page of the whole videos folder";
    for (const Clip& clip : m_clips)
        EXPECT_TRUE(ShowsClip(screen, clip.name))
            << clip.name << " is not on the album page; " << SavedScreen("scenario-clip-missing");

    // One score up and a comment on the row of the clip with the awkward name.
    const wxPoint row = FindPicture(screen, ThumbImage(m_inSubFolder, 4), AlbumArea());
    ASSERT_GE(row.x, 0) << m_inSubFolder << " is not on the album page";
    ASSERT_TRUE(SelectRow(row));
    MovieRec scored;
    ClickAt(At(kScoreUp));
    ASSERT_TRUE(PumpUntil([&] {
        return Row(Path(m_inSubFolder), &scored) && scored[MovieRec::SCORE] == "1";
    })) << "after a click on the score's up arrow "
        << RowSummary(Path(m_inSubFolder));
    // The comment goes in through the clipboard, so its letters arrive whatever the
    // keyboard map; the box shows it before it is committed.
    const wxString comment = wxString::FromUTF8("Zoë's «best» one");
    ClickAt(At(kCommentBox));
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(PasteText(comment))
        << "the program did not fetch the pasted comment; " << SavedScreen("scenario-no-paste");
    ASSERT_TRUE(CommentBoxHolds(comment));
    ClickAt(At(kCommitButton));
    EXPECT_TRUE(PumpUntil([&] {
        return Row(Path(m_inSubFolder), &scored) && scored[MovieRec::COMMENT1] == comment;
    })) << "after Commit "
        << RowSummary(Path(m_inSubFolder));
    EXPECT_EQ(scored[MovieRec::SCORE], "1");
    // The commit rewrites SCORE after it has drawn the page again.
    ScoreRec kept;
    EXPECT_TRUE(PumpUntil([&] {
        return ScoreRow(scored[MovieRec::MOVIE_NAME], &kept) && kept.m_comment == comment;
    })) << "the SCORE row of "
        << scored[MovieRec::MOVIE_NAME] << " holds comment \"" << kept.m_comment << "\", score \""
        << kept.m_score << "\"";
    EXPECT_EQ(kept.m_score, "1");
    // The picture of the main window that the README and the manual show.
    SaveMainWindow("scenario-album");

    // Choosing the videos folder (its button), then its sub folder in the tree below it.
    ClickAt(FromBottom(kMyVideoButtonFromBottom));
    ASSERT_TRUE(WaitForPage(&screen, "Harbour at night.mp4", m_inSubFolder))
        << "the page of the videos folder alone";
    const wxRect treeArea(m_main.client.x, m_main.client.y, kFolderPaneRight, m_main.client.height);
    const wxRect videosItem = FindColourBand(screen, m_selection, treeArea, 20);
    ASSERT_FALSE(videosItem.IsEmpty())
        << "no chosen folder in the tree; " << SavedScreen("scenario-no-chosen-folder");
    ClickAt(wxPoint(videosItem.x + videosItem.width / 2,
                    videosItem.GetBottom() + videosItem.height / 2 + 2));
    ASSERT_TRUE(WaitForPage(&screen, m_inSubFolder, "Harbour at night.mp4"))
        << "the page of the sub folder";
    SaveMainWindow("scenario-sub-folder");

    // A normal close: the temp folder is left empty and the window values are stored.
    ASSERT_TRUE(ExitThroughMenu());
    ASSERT_EQ(m_program.WaitForEnd(), 0)
        << "the program did not end normally after File, eXit; " << DescribeScreen();
    EXPECT_EQ(m_program.GtkMessages(), "") << "on the program's standard error, first run";
    wxArrayString leftInTemp;
    wxDir::GetAllFiles(TempDir(), &leftInTemp, wxEmptyString, wxDIR_DEFAULT);
    EXPECT_TRUE(leftInTemp.empty())
        << "left in the temp folder: " << ::testing::PrintToString(leftInTemp);
    {
        wxFileInputStream in(SettingsFile());
        ASSERT_TRUE(in.IsOk()) << SettingsFile();
        wxFileConfig values(in);
        EXPECT_EQ(values.ReadLong("width", 0), kFirstSize.GetWidth());
        EXPECT_EQ(values.ReadLong("height", 0), kFirstSize.GetHeight());
        EXPECT_EQ(values.ReadLong("x", -1), m_main.rect.x);
        EXPECT_EQ(values.ReadLong("y", -1), m_main.rect.y);
        EXPECT_EQ(FilePath::AddPathSeparator(values.Read("SelectedTreeDir", "")), subFolder);
        EXPECT_EQ(values.ReadLong("ChkBold", 0), 1);
        EXPECT_TRUE(values.HasEntry("SashPosition")) << "no SashPosition in " << SettingsFile();
    }

    // A second start shows the chosen folder's page again, with the same rows, score and
    // comment.
    ASSERT_TRUE(m_program.Start(m_home));
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(WaitForPage(&screen, m_inSubFolder)) << "the restored folder's page";
    SaveMainWindow("scenario-second-start");
    const wxPoint again = FindPicture(screen, ThumbImage(m_inSubFolder, 4), AlbumArea());
    ASSERT_GE(again.x, 0) << "the restored folder's page does not show its clip";
    ASSERT_TRUE(SelectRow(again));
    EXPECT_TRUE(CommentBoxHolds(comment));
    // It asks nothing: the question of the first start comes with the first tick of the
    // program's timer, and that tick marks the file it could not register (too small to
    // probe) in the top bar.
    EXPECT_TRUE(PumpUntil([&] { return ShowsDirtyMarker(GrabScreen()); }))
        << "no marker of files to register in the top bar; "
        << SavedScreen("scenario-no-dirty-marker");
    EXPECT_EQ(ViewableWindowTitles().Index(kQuestionTitle), wxNOT_FOUND)
        << "the second start asked again; " << DescribeScreen();
    MovieRec restored;
    ASSERT_TRUE(Row(Path(m_inSubFolder), &restored)) << RowSummary(Path(m_inSubFolder));
    EXPECT_EQ(restored[MovieRec::SCORE], "1");
    EXPECT_EQ(restored[MovieRec::COMMENT1], comment);
    for (const Clip& clip : m_clips)
        EXPECT_TRUE(HasThumbs(Path(clip.name))) << RowSummary(Path(clip.name));
    // This time through the close box.
    EXPECT_EQ(AskWindowsToClose(kMainTitle), 1) << DescribeScreen();
    EXPECT_EQ(m_program.WaitForEnd(), 0)
        << "the program did not end after its close box; " << DescribeScreen();
    EXPECT_EQ(m_program.GtkMessages(), "") << "on the program's standard error, second run";
}

} // namespace
