// The HTML view of the main window: "index.html" written from the album rows beside the
// thumbnails, and the page opened in the web browser.
#include "BrowserTabDataManager.h"
#include "CatalogueFixture.h"
#include "ControlDrivers.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "FilePath.h"
#include "MainWindowFixture.h"
#include "ProcessState.h"
#include "StandInProgram.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "ThumbLayout.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

using ::testing::SizeIs;

namespace {

const wxString kFingerprints[] = {"0123456789abcdef0123456789abcdef",
                                  "fedcba9876543210fedcba9876543210"};

class HtmlViewTest : public MainWindowTest {
protected:
    // The new-file timer never ticks: in a profile without watch folders its first tick
    // chooses "all folders" and makes the album of the videos folder, which moves the
    // folder control and the sub folder choice under the test.
    HtmlViewTest() { runNewFileTimer = false; }

    // Two album rows whose images exist in the catalogue's thumbnail folder.
    wxArrayString RowsWithImages(frmMain* window)
    {
        // Images go under the configured thumbnail folder, the same root that makeHtmlRow receives
        // below, so every src in the rows can point at a file that exists.
        const wxString root = window->m_frm_config->GetThumbDir();
        const ThumbStyle& style = DataRecordParser::m_style_movie;
        // The first name carries markup so the page can be checked for escaping; the second has
        // none.
        const wxString names[] = {"<b>x</b>.mp4", "plain.avi"};
        wxArrayString rows;
        // Each of the two rows gets style.number images numbered from 1. If style.number were 4,
        // this would write 8 files, and the image count in the next test would expect 8.
        for (int m = 0; m < 2; ++m) {
            for (int i = 1; i <= style.number; ++i) {
                const wxString image = ThumbLayout::ImagePath(root, style, kFingerprints[m], i);
                // wxPATH_MKDIR_FULL creates every missing parent folder of the image path, so the
                // copy that follows has a folder to land in.
                wxFileName::Mkdir(wxFileName(image).GetPath(), 0755, wxPATH_MKDIR_FULL);
                // Only the file's existence is checked later, not its picture, so the program
                // folder's error.jpg serves for every image.
                wxCopyFile(ProgramDir() + "/error.jpg", image);
            }
            // makeHtmlRow receives the same root and fingerprint that placed the images, plus
            // fixed row values and the style's width, height and image count.
            rows.Add(DataRecordParser::makeHtmlRow(root, kFingerprints[m], names[m], "*",
                                                   "00:01:00", "1 MB", "", style.width,
                                                   style.height, style.number, "2024-01-02"));
        }
        return rows;
    }

    // Waits until the browser has been started and every run of it has ended, so that
    // its log holds every run there was.
    ::testing::AssertionResult BrowserRunsEnded(const StandInProgram& browser)
    {
        // The order matters: before the browser has started, the process check below would already
        // pass, and the log would be read empty.
        if (!PumpUntil([&] { return !browser.Runs().empty(); }))
            return ::testing::AssertionFailure() << "the browser was never started";
        // Waiting until no process whose command line holds the browser's path remains means every
        // run has finished writing its log.
        if (!PumpUntil([&] {
                return ProcessesWhoseCommandLineHolds(browser.Path().utf8_string()).empty();
            }))
            return ::testing::AssertionFailure() << "the browser still runs";
        return ::testing::AssertionSuccess();
    }

    wxArrayString IndexLines() const
    {
        // The raw bytes are read so that the first three can be checked before the UTF-8 decoding
        // on the next line.
        const std::string bytes = ReadFileBytes(CatalogueFolder() + "/index.html");
        EXPECT_TRUE(bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) << "no byte-order mark";
        wxArrayString lines =
            wxStringTokenize(wxString::FromUTF8(bytes), "\n", wxTOKEN_RET_EMPTY_ALL);
        EXPECT_TRUE(!lines.empty() && lines.Last().empty()) << "the last line ends too";
        // Guarded so that an empty file does not remove past the end.
        if (!lines.empty())
            lines.RemoveAt(lines.size() - 1);
        // Lines end in CR LF: the split on LF leaves each CR in place, where it is checked and
        // then removed so the tests compare bare text.
        for (wxString& line : lines) {
            EXPECT_TRUE(line.EndsWith("\r")) << line;
            line.RemoveLast();
        }
        return lines;
    }
};

} // namespace

TEST_F(HtmlViewTest, WritesTheHeaderKeywordSortAndRows)
{
    frmMain* window = StartWindow();
    // The trailing blank does not reach the page: the keyword line reads "=abc)".
    SetText(window, ID_COMBOBOX_SEARCH, "abc ");
    window->m_sort_choice->SetSelection(0);
    window->CreateHtml(RowsWithImages(window));

    const wxArrayString lines = IndexLines();
    // Fourteen lines: header lines, the folder, three keyword lines, the sort, the link, a blank
    // line, two rows and the footer.
    ASSERT_EQ(lines.size(), 14u) << wxJoin(lines, '\n');
    EXPECT_EQ(lines[0], "<html><head>");
    EXPECT_EQ(lines[4], window->m_dir_ctrl->GetPath());
    EXPECT_EQ(lines[5], "  (");
    EXPECT_EQ(lines[6], "Keyword");
    EXPECT_EQ(lines[7], "=abc)");
    EXPECT_EQ(lines[8], "  [Access D]");
    EXPECT_EQ(lines[9], "<a href=\"files-utf8.txt\" target=_blank>files-utf8.txt</a>");
    // The row shows the file name with its markup escaped, and the next check shows the tags never
    // appear live.
    EXPECT_NE(lines[11].Find("&lt;b&gt;x&lt;/b&gt;.mp4"), wxNOT_FOUND) << lines[11];
    EXPECT_EQ(lines[11].Find("<b>x</b>"), wxNOT_FOUND);
    EXPECT_EQ(lines[13], "</body></html>");

    // "all folders" names no folder; an empty keyword gives no keyword lines.
    ChooseEntry(window, ID_CHOICE_SUBFOLDER, 2);
    // A keyword of blanks only counts as empty.
    SetText(window, ID_COMBOBOX_SEARCH, "  ");
    window->CreateHtml(wxArrayString());
    const wxArrayString empty = IndexLines();
    // Nine lines: the fourteen above, minus the two rows and the three keyword lines.
    ASSERT_EQ(empty.size(), 9u) << wxJoin(empty, '\n');
    EXPECT_EQ(empty[4], "all folders")
        << "sub folder choice " << window->m_subfolder_choice->GetSelection() << ", the tree shows "
        << window->m_dir_ctrl->GetPath();
}

TEST_F(HtmlViewTest, EveryImageLoadsFromACopyOfTheCatalogueFolder)
{
    frmMain* window = StartWindow();
    window->CreateHtml(RowsWithImages(window));

    // The page and its images move together: copy the catalogue folder elsewhere and
    // resolve each image source against the copy.
    TempFolder moved{"moved catalogue"};
    wxArrayString cp;
    cp.Add("cp");
    cp.Add("-a");
    // The trailing "/." makes cp copy the folder's contents, hidden entries included, into the
    // target instead of nesting a new folder inside it.
    cp.Add(CatalogueFolder() + "/.");
    cp.Add(moved.Path());
    ASSERT_EQ(SyncExecute(cp, nullptr, nullptr), 0);
    wxRemoveFile(CatalogueFolder() + "/index.html");

    const wxString page = wxString::FromUTF8(ReadFileBytes(moved.File("index.html")));
    wxRegEx source("src=\"([^\"]*)\"");
    wxString rest = page;
    int images = 0;
    // Each pass reads the first src left in rest, then cuts rest just after the whole match (group
    // 0), so the next pass finds the next source.
    while (source.Matches(rest)) {
        const wxString src = source.GetMatch(rest, 1);
        // Only relative sources survive the move; a file URL or an absolute path would still point
        // into the original folder.
        EXPECT_FALSE(src.StartsWith("file:") || src.StartsWith("/")) << src;
        EXPECT_TRUE(wxFileExists(moved.File(src))) << src;
        ++images;
        size_t start, length;
        source.GetMatch(&start, &length, 0);
        rest = rest.Mid(start + length);
    }
    // Two rows times style.number images each.
    EXPECT_EQ(images, 2 * DataRecordParser::m_style_movie.number);
}

TEST_F(HtmlViewTest, ShowHtmlViewOpensThePageInTheBrowser)
{
    TempFolder tools{"tools"};
    // A program named xdg-open is made in the tools folder and logs each run's arguments; the
    // scoped path prefix lets the menu command find it.
    StandInProgram browser(tools.Path(), "xdg-open");
    ScopedPathPrefix path(tools.Path());
    frmMain* window = StartWindow();
    ChooseMenuItem(window, ID_MENUITEM_SHOW_HTML);
    ASSERT_TRUE(BrowserRunsEnded(browser));
    const std::vector<wxArrayString> runs = browser.Runs();
    ASSERT_THAT(runs, SizeIs(1));
    ASSERT_THAT(runs[0], SizeIs(1));
    // Exactly one run with one argument: the full path of the page in the catalogue folder.
    EXPECT_EQ(runs[0][0], CatalogueFolder() + "/index.html");
}

TEST_F(HtmlViewTest, TheMenuExportsTheShownFolderWithItsKeywordSortAndImages)
{
    // A watch folder with three movies, each with its strip in the thumbnail folder.
    const wxString folder = Videos() + "/Trips";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(CatalogueFolder(), 0755, wxPATH_MKDIR_FULL);
    {
        // The database handle lives in its own scope, so it is closed before StartWindow opens the
        // same catalogue.
        DbAccessor db(CopyTemplateDatabase(CatalogueFolder() + "/Reelkeep.db"));
        WatchRec rec;
        // The trailing slash matches the form that GetActiveBrowerTabFolderName returns below.
        rec.m_dir = folder + "/";
        rec.m_auto = rec.m_watch = "1";
        rec.m_sub = "0";
        ASSERT_EQ(db.InsertIntoWatchRec(rec), 0);
    }
    TempFolder tools{"tools"};
    StandInProgram browser(tools.Path(), "xdg-open");
    ScopedPathPrefix path(tools.Path());
    frmMain* window = StartWindow();
    const ThumbStyle& style = DataRecordParser::m_style_movie;
    const wxString root = window->m_frm_config->GetThumbDir();
    const wxString names[] = {"abc one.mp4", "abc & two.mp4", "other.mp4"};
    for (int m = 0; m < 3; ++m) {
        const wxString movie = folder + "/" + names[m];
        // "%032x" zero-pads to 32 hex digits; for m = 0 that is 31 zeros followed by "1".
        const wxString fingerprint = wxString::Format("%032x", m + 1);
        wxFFile(movie, "wb").Write(wxString("movie"));
        // The row goes into the window's own database, so the folder's album lists the movie.
        ASSERT_EQ(window->m_db->InsertIntoMovieRec(MakeMovieRec(movie, fingerprint)), 0);
        for (int i = 1; i <= style.number; ++i) {
            const wxString image = ThumbLayout::ImagePath(root, style, fingerprint, i);
            wxFileName::Mkdir(wxFileName(image).GetPath(), 0755, wxPATH_MKDIR_FULL);
            ASSERT_TRUE(wxCopyFile(ProgramDir() + "/error.jpg", image));
        }
    }

    // Setting the path alone is not enough: pumping until settled lets the selection handler build
    // the folder's album tab before it is checked.
    window->m_dir_ctrl->SetPath(folder);
    ASSERT_TRUE(PumpUntilSettled());
    ASSERT_EQ(window->m_tab_manager->GetActiveBrowerTabFolderName(), folder + "/")
        << "the tree shows " << window->m_dir_ctrl->GetPath();
    // "abc " matches the first two names only, so other.mp4 must drop out of the export.
    SetText(window, ID_COMBOBOX_SEARCH, "abc ");
    window->m_sort_choice->SetSelection(0);
    ChooseMenuItem(window, ID_MENUITEM_SHOW_HTML);
    ASSERT_TRUE(BrowserRunsEnded(browser));

    const wxArrayString lines = IndexLines();
    ASSERT_EQ(lines.size(), 14u) << "header, folder, keyword, sort, link, two rows, footer:\n"
                                 << wxJoin(lines, '\n');
    EXPECT_EQ(lines[4], folder);
    EXPECT_EQ(lines[6], "Keyword");
    EXPECT_EQ(lines[7], "=abc)");
    EXPECT_EQ(lines[8], "  [" + window->m_sort_choice->GetString(0) + "]");
    const wxString rows = lines[11] + lines[12];
    // The ampersand in the name is written as an entity.
    EXPECT_NE(rows.Find("abc &amp; two.mp4"), wxNOT_FOUND) << rows;
    EXPECT_EQ(rows.Find("other.mp4"), wxNOT_FOUND) << "the keyword leaves it out";
    wxRegEx source("src=\"([^\"]*)\"");
    wxString rest = rows;
    int images = 0;
    // The same scan as in the previous test, written compactly: GetMatch at the end of the body
    // sets start and length, which the step then uses to cut rest.
    for (size_t start, length; source.Matches(rest); rest = rest.Mid(start + length)) {
        const wxString src = source.GetMatch(rest, 1);
        // Sources are relative to the catalogue folder, under its thum/ subfolder.
        EXPECT_TRUE(src.StartsWith("thum/")) << src;
        EXPECT_TRUE(wxFileExists(CatalogueFolder() + "/" + src)) << src;
        ++images;
        source.GetMatch(&start, &length, 0);
    }
    EXPECT_EQ(images, 2 * style.number);
}
