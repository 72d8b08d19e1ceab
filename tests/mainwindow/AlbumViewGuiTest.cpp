// The album view of the main window: showing a folder, selecting rows, search with its
// history, sort, score and comment, on the real window with a real catalogue.
#include "AlbumViewRules.h"
#include "CatalogueFixture.h"
#include "CommentEdit.h"
#include "ControlDrivers.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "EventCounter.h"
#include "EventPump.h"
#include "FilePath.h"
#include "MainWindowFixture.h"
#include "MediaFixtures.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "SearchHistory.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "ThumbLayout.h"
#include "UnreadableFile.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/htmllbox.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <map>
#include <memory>

namespace {

// A movie of the test catalogue: its file name and what its row holds.
struct TestMovie {
    TestMovie(const wxString& name_, const wxString& fileDate_ = "2024/01/02 03:04:05",
              int score_ = 0, const wxString& comment_ = wxString())
        : name(name_), fileDate(fileDate_), score(score_), comment(comment_)
    {
    }
    wxString name;
    wxString fileDate;
    int score;
    wxString comment;
};

class AlbumViewTest : public MainWindowTest {
protected:
    // Starts the window on a catalogue whose watch folder is folder, holding the movies,
    // each a real file with a thumbnail strip of error.jpg copies.
    frmMain* StartWithAlbum(const wxString& folder, const std::vector<TestMovie>& movies)
    {
        PrepareCatalogue(folder);
        frmMain* window = StartWindow();
        AddMovies(folder, movies);
        return window;
    }

    // The catalogue of a user who has a watch folder already (a start without any would
    // make the album of the videos folder at its first timer tick).
    void PrepareCatalogue(const wxString& watchFolder)
    {
        wxFileName::Mkdir(CatalogueFolder(), 0755, wxPATH_MKDIR_FULL);
        const wxString path = CopyTemplateDatabase(CatalogueFolder() + "/Reelkeep.db");
        ASSERT_FALSE(path.empty());
        DbAccessor db(path);
        WatchRec rec;
        rec.m_dir = FilePath::AddPathSeparator(watchFolder);
        rec.m_auto = "1";
        rec.m_watch = "1";
        rec.m_sub = "0";
        ASSERT_EQ(db.InsertIntoWatchRec(rec), 0);
    }

    DbAccessor& Db() { return *Window()->m_db; }

    void AddMovies(const wxString& folder, const std::vector<TestMovie>& movies)
    {
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        const wxString styleDir = ThumbLayout::StyleDir(Window()->m_frm_config->GetThumbDir(),
                                                        DataRecordParser::m_style_movie);
        for (const TestMovie& movie : movies) {
            const wxString path = FilePath::AddPathSeparator(folder) + movie.name;
            const wxString fingerprint = Fingerprint(path);
            ASSERT_TRUE(WriteBytes(path, "movie"));
            MovieRec rec = MakeMovieRec(path, fingerprint);
            rec[MovieRec::FILE_DATE] = movie.fileDate;
            ASSERT_EQ(Db().InsertIntoMovieRec(rec), 0) << path;
            for (int i = 0; i < movie.score; ++i)
                Db().ScoreUpMovie(path);
            if (!movie.comment.empty())
                Db().UpdateMovieComment(path, movie.comment);
            for (int i = 1; i <= DataRecordParser::m_style_movie.number; ++i) {
                const wxString image = ThumbLayout::ImagePath(styleDir, fingerprint, i);
                wxFileName::Mkdir(wxFileName(image).GetPath(), 0755, wxPATH_MKDIR_FULL);
                ASSERT_TRUE(wxCopyFile(ProgramDir() + "/error.jpg", image));
            }
        }
    }

    // A fingerprint of its own for every path.
    static wxString Fingerprint(const wxString& path)
    {
        const unsigned long hash = std::hash<std::string>()(path.utf8_string());
        return wxString::Format("%016lx%016lx", hash, hash ^ 0x5a5a5a5a5a5a5a5aUL);
    }

    static bool WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFile file;
        return file.Create(path, true) && file.Write(bytes.data(), bytes.size()) == bytes.size();
    }

    // Chooses a folder in the tree, as a click on it does.
    void ChooseFolder(const wxString& folder)
    {
        Window()->m_dir_ctrl->SetPath(folder);
        EXPECT_TRUE(PumpUntilSettled()) << "choosing " << folder << " never settled";
    }

    // The shown album page; null when the album area is empty.
    wxSimpleHtmlListBox* Page()
    {
        wxAuiNotebook* notebook = Window()->m_notebook;
        if (notebook->GetPageCount() == 0)
            return nullptr;
        return wxDynamicCast(notebook->GetPage(0), wxSimpleHtmlListBox);
    }

    wxString PageFolder()
    {
        return Window()->m_notebook->GetPageCount() ? Window()->m_notebook->GetPageText(0)
                                                    : wxString();
    }

    // Selects a row as a click on it does: the selection, then the page's event.
    void SelectRow(int row)
    {
        wxSimpleHtmlListBox* page = Page();
        ASSERT_NE(page, nullptr) << "no album page to select row " << row << " on; the tree shows "
                                 << Window()->m_dir_ctrl->GetPath();
        SelectListRow(page, row);
        EXPECT_TRUE(PumpUntilSettled());
    }

    // What the album area shows, for a failure message.
    std::string Shown()
    {
        wxString text =
            wxString::Format("the tree shows \"%s\", ", Window()->m_dir_ctrl->GetPath());
        if (Page())
            text += wxString::Format("the page of \"%s\" with %u rows", PageFolder(),
                                     static_cast<unsigned>(Rows().GetCount()));
        else
            text += "no page";
        return std::string(text.utf8_str().data());
    }

    // The row texts of the shown page.
    wxArrayString Rows()
    {
        wxArrayString rows;
        // Row by row: the page makes each row when asked, and keeps no list of them.
        if (wxSimpleHtmlListBox* page = Page()) {
            for (unsigned int row = 0; row < page->GetCount(); ++row)
                rows.Add(page->GetString(row));
        }
        return rows;
    }

    MovieRec Movie(const wxString& path)
    {
        MovieRecList list;
        Db().SelectFromMovieWithPath(list, path);
        return list.IsEmpty() ? MovieRec() : *list.GetFirst()->GetData();
    }

    ScoreRecList& Scores()
    {
        Db().SelectScore(m_scores);
        return m_scores;
    }

    void Search(const wxString& text)
    {
        SetText(Window(), ID_COMBOBOX_SEARCH, text);
        ClickButton(Window(), ID_BUTTON_SEARCH);
        EXPECT_TRUE(PumpUntilSettled()) << "the search for \"" << text << "\" never settled";
    }

    wxString CountLabel() { return Window()->m_count_label->GetLabel(); }
    wxString ScoreLabel() { return Window()->m_score_label->GetLabel(); }
    wxString FileList() { return Window()->m_frm_config->GetSettingInfoDir() + "/files-utf8.txt"; }

    wxString AlbumFolder() { return Videos() + "/album"; }

    ScoreRecList m_scores;
};

// Twelve movies "m00.avi" to "m11.avi". Newest first, "m07.avi" is row 2; in path order
// it is row 7. It has three points, "m02.avi" (row 7 newest first) one. All but "m04.avi"
// have the comment "keep".
std::vector<TestMovie> TwelveMovies()
{
    const int days[12] = {12, 11, 9, 8, 7, 6, 5, 10, 4, 3, 2, 1};
    std::vector<TestMovie> movies;
    for (int i = 0; i < 12; ++i) {
        movies.emplace_back(wxString::Format("m%02d.avi", i),
                            wxString::Format("2024/01/%02d 10:00:00", days[i]),
                            i == 7       ? 3
                                : i == 2 ? 1
                                         : 0,
                            i == 4 ? "" : "keep");
    }
    return movies;
}

} // namespace

TEST_F(AlbumViewTest, WatchFolderShowsItsRowsWithThumbnailsAndCount)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    ChooseFolder(AlbumFolder());
    ASSERT_NE(Page(), nullptr) << Shown();
    EXPECT_EQ(PageFolder(), AlbumFolder() + "/");
    EXPECT_EQ(Rows().GetCount(), 12u);
    EXPECT_EQ(CountLabel(), "   12ken");
    EXPECT_EQ(Page()->GetId(), ID_BROWSERTAB_BASE + BROWSERTAB_SLOT_COUNT - 1);
    EXPECT_TRUE(Rows()[0].Contains("m00.avi")) << Rows()[0];
    EXPECT_TRUE(
        Rows()[0].Contains(ThumbLayout::ImageName(Fingerprint(AlbumFolder() + "/m00.avi"), 1)))
        << Rows()[0];
    EXPECT_EQ(ReadFileBytes(FileList()).substr(0, 1), "/");
    EXPECT_FALSE(window->m_busy);

    // The same folder again keeps its page.
    wxSimpleHtmlListBox* page = Page();
    window->AddTabBrowserPage(AlbumFolder());
    EXPECT_EQ(Page(), page);

    Search("no such movie");
    EXPECT_EQ(Rows().GetCount(), 0u);
    EXPECT_EQ(CountLabel(), "    0ken");
    EXPECT_EQ(ReadFileBytes(FileList()), "");
}

TEST_F(AlbumViewTest, SortChangeSelectsTheMovieAgainWhereItWent)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    ChooseFolder(AlbumFolder());
    SelectRow(2);
    ASSERT_TRUE(window->m_info_text->GetValue().Contains("m07.avi"))
        << window->m_info_text->GetValue();
    EXPECT_EQ(window->GetSelectedMoviePath(), AlbumFolder() + "/m07.avi");
    EXPECT_EQ(ScoreLabel(), "***++");

    EventCounter reselect(window, wxEVT_MENU);
    ChooseEntry(window, ID_CHOICE_SORT_MOVIE, SortMovie::SORT_FILEPATH_A);
    EXPECT_EQ(window->m_sort_key, SortMovie::SORT_FILEPATH_A);
    EXPECT_TRUE(PumpUntil([&] { return reselect.Count() > 0; })) << "no reselection came";
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(reselect.LastId(), ID_SELECT_ROW);
    EXPECT_EQ(Page()->GetSelection(), 7);
    EXPECT_EQ(window->GetSelectedMoviePath(), AlbumFolder() + "/m07.avi");
    EXPECT_EQ(ScoreLabel(), "***++");
    EXPECT_TRUE(window->m_info_text->GetValue().Contains("m07.avi"))
        << window->m_info_text->GetValue();

    // The key that is already chosen runs no query: the file list is not written again.
    ASSERT_TRUE(wxRemoveFile(FileList())) << FileList();
    ChooseEntry(window, ID_CHOICE_SORT_MOVIE, SortMovie::SORT_FILEPATH_A);
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_FALSE(wxFileExists(FileList())) << FileList();
    ChooseEntry(window, ID_CHOICE_SORT_MOVIE, SortMovie::SORT_ACCESS_D);
    EXPECT_TRUE(wxFileExists(FileList())) << FileList();
}

TEST_F(AlbumViewTest, NewKeywordKeepsTheRowIndexWhileItExists)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    ChooseFolder(AlbumFolder());
    SelectRow(5);
    ASSERT_EQ(window->GetSelectedMoviePath(), AlbumFolder() + "/m04.avi");

    Search("keep"); // every movie but m04
    EXPECT_EQ(Rows().GetCount(), 11u);
    EXPECT_EQ(Page()->GetSelection(), 5);
    EXPECT_EQ(window->GetSelectedMoviePath(), AlbumFolder() + "/m05.avi");
    // The properties stay those of the row last clicked.
    EXPECT_TRUE(window->m_info_text->GetValue().Contains("m04.avi"))
        << window->m_info_text->GetValue();

    Search("m1"); // two rows
    EXPECT_EQ(Rows().GetCount(), 2u);
    EXPECT_EQ(Page()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(window->GetSelectedMoviePath(), "");

    // A row whose file the box's text no longer finds shows an empty record.
    SetText(window, ID_COMBOBOX_SEARCH, "m0");
    SelectRow(0);
    EXPECT_EQ(ScoreLabel(), "+++++");
    EXPECT_EQ(window->m_comment_text->GetValue(), "");
    EXPECT_TRUE(window->m_info_text->GetValue().StartsWith("Path: \n"))
        << window->m_info_text->GetValue();
}

TEST_F(AlbumViewTest, SearchHistoryThroughTheBoxTheButtonsAndTheList)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    ChooseFolder(AlbumFolder());
    wxComboBox* box = window->m_search_combo;
    auto history = [](std::initializer_list<ListText> keywords) {
        wxArrayString items = Strings(keywords);
        items.Add(SearchHistory::ClearItemText());
        return items;
    };
    for (const char* keyword : {"m0", "m1", "keep", "m1 "})
        Search(keyword);
    EXPECT_EQ(box->GetStrings(), history({"m1", "keep", "m0"}));
    EXPECT_EQ(box->GetValue(), "m1");
    EXPECT_EQ(Rows().GetCount(), 2u);
    Search("m00");
    EXPECT_EQ(box->GetStrings(), history({"m00", "m1", "keep"}));
    Search("   ");
    EXPECT_EQ(box->GetStrings(), history({"m00", "m1", "keep"}));
    EXPECT_EQ(Rows().GetCount(), 12u);

    // Choosing a keyword of the list searches it and moves it to the top.
    auto choose = [&](int index) {
        box->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, ID_COMBOBOX_SEARCH);
        event.SetEventObject(box);
        event.SetInt(index);
        event.SetString(box->GetString(index));
        box->ProcessWindowEvent(event);
        EXPECT_TRUE(PumpUntilSettled());
    };
    choose(2);
    EXPECT_EQ(box->GetStrings(), history({"keep", "m00", "m1"}));
    EXPECT_EQ(Rows().GetCount(), 11u);

    ClickButton(window, ID_BUTTON_CLEAR);
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_EQ(Rows().GetCount(), 12u);
    EXPECT_EQ(box->GetStrings(), history({"keep", "m00", "m1"}));

    Search("keep");
    choose(3); // "(clear history)"
    EXPECT_EQ(box->GetStrings(), history({}));
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_EQ(Rows().GetCount(), 12u);
}

TEST_F(AlbumViewTest, TreeShowsWatchFoldersAndFoldersAboveThemByTheSubFolderChoice)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), {{"a.avi"}, {"b.avi"}});
    const wxString other = Videos() + "/other";
    AddMovies(AlbumFolder() + "/sub", {{"c.avi"}});
    AddMovies(other, {{"d.avi"}});
    ChooseEntry(window, ID_CHOICE_SUBFOLDER, AlbumView::SUBFOLDER_SINGLE);

    ChooseFolder(Videos()); // no watch folder itself
    EXPECT_EQ(Page(), nullptr) << Shown();
    ChooseFolder(AlbumFolder());
    EXPECT_EQ(Rows().GetCount(), 2u) << Shown();
    ChooseFolder(other);
    EXPECT_EQ(Page(), nullptr) << Shown();
    EXPECT_FALSE(window->m_comment_text->IsEnabled());

    ChooseEntry(window, ID_CHOICE_SUBFOLDER, AlbumView::SUBFOLDER_SUB);
    ChooseFolder(Videos()); // a watch folder lies below it
    EXPECT_EQ(PageFolder(), Videos() + "/");
    EXPECT_EQ(Rows().GetCount(), 4u) << Shown();
    ChooseFolder(AlbumFolder() + "/sub"); // below a watch folder is not enough
    EXPECT_EQ(Page(), nullptr) << Shown();

    // All folders: every catalogued movie on the page of the folder chosen.
    ChooseFolder(AlbumFolder());
    ChooseEntry(window, ID_CHOICE_SUBFOLDER, AlbumView::SUBFOLDER_ALL);
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(PageFolder(), AlbumFolder() + "/");
    EXPECT_EQ(Rows().GetCount(), 4u) << Shown();
    // A click in the tree then goes back to the single folder of the page ...
    ChooseFolder(other);
    EXPECT_EQ(window->m_subfolder_choice->GetSelection(), AlbumView::SUBFOLDER_SINGLE);
    EXPECT_EQ(PageFolder(), AlbumFolder() + "/");
    EXPECT_EQ(Rows().GetCount(), 2u) << Shown();
    // ... and the next one shows the folder clicked.
    ChooseFolder(AlbumFolder() + "/sub");
    EXPECT_EQ(Page(), nullptr) << Shown();
    EXPECT_EQ(CountLabel(), "");
}

TEST_F(AlbumViewTest, ScoreArrowsStopAtZeroAndFiveAndRewriteScore)
{
    frmMain* window = StartWithAlbum(
        AlbumFolder(),
        {{"top.avi", "2024/01/02 03:04:05", 4}, {"low.avi", "2024/01/01 03:04:05", 0}});
    ChooseFolder(AlbumFolder());
    const wxString top = AlbumFolder() + "/top.avi";
    const wxString low = AlbumFolder() + "/low.avi";
    EventCounter ups(window->m_score_spin, wxEVT_SPIN_UP);
    EventCounter downs(window->m_score_spin, wxEVT_SPIN_DOWN);
    // Real clicks: GTK shows the arrows side by side, "+" on the right.
    const wxRect arrows = window->m_score_spin->GetScreenRect();
    auto click = [&](bool up) {
        const EventCounter& arrow = up ? ups : downs;
        const int before = arrow.Count();
        const wxPoint target(arrows.x + arrows.width * (up ? 3 : 1) / 4,
                             arrows.y + arrows.height / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(target);
        EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == target; }))
            << "the pointer is at " << wxGetMousePosition().x << "," << wxGetMousePosition().y
            << ", not at " << target.x << "," << target.y;
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return arrow.Count() > before; }))
            << "the click on the " << (up ? "\"+\"" : "\"-\"") << " arrow never arrived";
        // The arrow's handling is over once the arrows are back in the middle.
        EXPECT_TRUE(PumpUntil([&] { return window->m_score_spin->GetValue() == 50; }))
            << "the arrows stay at " << window->m_score_spin->GetValue();
        EXPECT_TRUE(PumpUntilSettled());
    };

    click(true); // no row selected: nothing changes
    EXPECT_EQ(ups.Count(), 1);
    EXPECT_EQ(Movie(top)[MovieRec::SCORE], "4");
    EXPECT_EQ(Scores().GetCount(), 0u);

    SelectRow(0);
    click(true);
    click(true); // at five: MOVIE stays, SCORE is still rewritten
    EXPECT_EQ(ups.Count(), 3);
    EXPECT_EQ(Movie(top)[MovieRec::SCORE], "5");
    EXPECT_EQ(ScoreLabel(), "*****");
    EXPECT_TRUE(Rows()[0].Contains("*****")) << Rows()[0];
    Db().UpdateMovie("DELETE FROM SCORE");
    click(true);
    EXPECT_EQ(Movie(top)[MovieRec::SCORE], "5");
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_score, "5");

    SelectRow(1);
    click(false); // at zero
    EXPECT_EQ(downs.Count(), 1);
    EXPECT_EQ(Movie(low)[MovieRec::SCORE], "0");
    click(true);
    click(false);
    click(false);
    EXPECT_EQ(downs.Count(), 3);
    EXPECT_EQ(Movie(low)[MovieRec::SCORE], "0");
    EXPECT_EQ(ScoreLabel(), "+++++");
    EXPECT_EQ(Scores().GetCount(), 1u); // the movie without points has no row
    // Put back to the middle once the last arrow's handling is over.
    EXPECT_TRUE(PumpUntil([&] { return window->m_score_spin->GetValue() == 50; }))
        << "the arrows stay at " << window->m_score_spin->GetValue();
}

TEST_F(AlbumViewTest, CommitStoresTheCommentAsWrittenAndRewritesScore)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), {{"a.avi"}});
    ChooseFolder(AlbumFolder());
    const wxString path = AlbumFolder() + "/a.avi";

    // Without a selected row nothing is stored, but SCORE is still rewritten.
    Db().UpdateMovie(
        "INSERT INTO SCORE(movie_name, score, view, comment) VALUES('gone', 1, 0, '')");
    window->m_comment_text->SetValue("lost");
    ClickButton(window, ID_BUTTON_COMMENT_COMMIT);
    EXPECT_EQ(Movie(path)[MovieRec::COMMENT1], "");
    EXPECT_EQ(Scores().GetCount(), 0u);

    SelectRow(0);
    EXPECT_TRUE(window->m_comment_text->IsEnabled());
    const wxString comment = wxString::FromUTF8("it's ok – 良い");
    window->m_comment_text->SetValue(comment);
    ClickButton(window, ID_BUTTON_COMMENT_COMMIT);
    EXPECT_EQ(Movie(path)[MovieRec::COMMENT1], comment);
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_comment, comment);
    EXPECT_TRUE(Rows()[0].Contains(wxString::FromUTF8("it&#39;s ok – 良い"))) << Rows()[0];
    EXPECT_EQ(Page()->GetSelection(), 0);
}

TEST_F(AlbumViewTest, RebuiltCatalogueGetsScoresBackAtStartAndTheStoredFolderShows)
{
    StartWithAlbum(AlbumFolder(), {{"a.avi", "2024/01/02 03:04:05", 4, "best"}});
    ChooseFolder(AlbumFolder());
    Db().ViewCountUp(AlbumFolder() + "/a.avi");
    Window()->WriteScoreIntoDB();
    CloseWindow();

    // MOVIE made again from nothing, the same file also catalogued under another path. The
    // copy is a real file: the new-file check drops the rows of files that are gone, and
    // on a busy machine it runs before the rows are read.
    const wxString copy = Videos() + "/copy of a.avi";
    ASSERT_TRUE(wxCopyFile(AlbumFolder() + "/a.avi", copy)) << copy;
    {
        DbAccessor db(CatalogueFolder() + "/Reelkeep.db");
        ASSERT_EQ(db.UpdateMovie("DELETE FROM MOVIE"), 0);
        for (const wxString& path : {AlbumFolder() + "/a.avi", copy}) {
            ASSERT_EQ(
                db.InsertIntoMovieRec(MakeMovieRec(path, Fingerprint(AlbumFolder() + "/a.avi"))),
                0);
        }
    }
    frmMain* window = RestartWindow();
    for (const wxString& path : {AlbumFolder() + "/a.avi", copy}) {
        const MovieRec movie = Movie(path);
        EXPECT_EQ(movie[MovieRec::SCORE], "4") << path;
        EXPECT_EQ(movie[MovieRec::VIEW_COUNT], "1") << path;
        EXPECT_EQ(movie[MovieRec::COMMENT1], "best") << path;
    }
    // The folder chosen at the last close shows its album at start.
    EXPECT_EQ(window->m_dir_ctrl->GetPath(), AlbumFolder());
    ASSERT_EQ(Rows().GetCount(), 1u) << Shown();
    // Start-up restores the scores after it has shown the folder: the next refresh shows them.
    Search("");
    EXPECT_TRUE(Rows()[0].Contains("best")) << Rows()[0];
}

TEST_F(AlbumViewTest, EachRowShowsTheRecordOfExactlyItsOwnFile)
{
    frmMain* window = StartWithAlbum(AlbumFolder(),
                                     {{"clip_1.avi", "2024/01/05 00:00:00"},
                                      {"clipX1.avi", "2024/01/04 00:00:00"},
                                      {"A.avi", "2024/01/03 00:00:00"},
                                      {"a.avi", "2024/01/02 00:00:00"},
                                      {"a.avi.mkv", "2024/01/06 00:00:00"}});
    // With sub folders a file's path also finds the files whose names begin with it.
    ChooseEntry(window, ID_CHOICE_SUBFOLDER, AlbumView::SUBFOLDER_SUB);
    ChooseFolder(AlbumFolder());
    const wxArrayString names =
        Strings({"a.avi.mkv", "clip_1.avi", "clipX1.avi", "A.avi", "a.avi"});
    ASSERT_EQ(Rows().GetCount(), names.GetCount()) << Shown();
    for (size_t row = 0; row < names.GetCount(); ++row) {
        Db().UpdateMovieComment(AlbumFolder() + "/" + names[row], "comment of " + names[row]);
    }
    for (size_t row = 0; row < names.GetCount(); ++row) {
        SelectRow(static_cast<int>(row));
        EXPECT_TRUE(window->m_info_text->GetValue().StartsWith("Path: " + AlbumFolder() + "/" +
                                                               names[row] + "\n"))
            << "row " << row << " of " << names[row] << " shows "
            << window->m_info_text->GetValue();
        EXPECT_EQ(window->m_comment_text->GetValue(), "comment of " + names[row]);
    }
}

TEST_F(AlbumViewTest, HostileNameAndCommentAreShownAsText)
{
    const wxString name = "<b>bold<i> & 'q' \"d\".avi";
    const wxString comment = "<script>alert(1)</script> it's";
    frmMain* window = StartWithAlbum(AlbumFolder(), {{name, "2024/01/02 03:04:05", 2, comment}});
    ChooseFolder(AlbumFolder());
    ASSERT_EQ(Rows().GetCount(), 1u) << Shown();
    EXPECT_FALSE(Rows()[0].Contains("<b>bold")) << Rows()[0];
    EXPECT_FALSE(Rows()[0].Contains("<script>")) << Rows()[0];
    EXPECT_TRUE(Rows()[0].Contains("&lt;b&gt;bold&lt;i&gt; &amp; &#39;q&#39; &quot;d&quot;.avi"))
        << Rows()[0];
    SelectRow(0);
    EXPECT_TRUE(window->m_info_text->GetValue().Contains(AlbumFolder() + "/" + name))
        << window->m_info_text->GetValue();
    EXPECT_EQ(window->m_comment_text->GetValue(), comment);
    EXPECT_EQ(window->GetSelectedMoviePath(), AlbumFolder() + "/" + name);
}

TEST_F(AlbumViewTest, RowClickedShowsPropertiesScoreAndComment)
{
    std::vector<TestMovie> movies = TwelveMovies();
    movies[7].comment = "a holiday trip";
    frmMain* window = StartWithAlbum(AlbumFolder(), movies);
    ChooseFolder(AlbumFolder());
    wxSimpleHtmlListBox* page = Page();
    ASSERT_NE(page, nullptr) << Shown();
    // The page is on the screen with its rows laid out.
    auto laidOut = [page] {
        return page->IsShownOnScreen() &&
            page->GetVisibleRowsEnd() > page->GetVisibleRowsBegin() + 3;
    };
    ASSERT_TRUE(PumpUntil(laidOut)) << "rows " << page->GetVisibleRowsBegin() << " to "
                                    << page->GetVisibleRowsEnd() << " visible";
    ASSERT_TRUE(PumpUntilSettled());

    // A real click on the third row.
    const wxRect area = page->GetScreenRect();
    const int rowHeight =
        area.height / static_cast<int>(page->GetVisibleRowsEnd() - page->GetVisibleRowsBegin());
    const wxPoint target(area.x + 200, area.y + rowHeight * 2 + rowHeight / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(target);
    EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == target; }))
        << "the pointer is at " << wxGetMousePosition().x << "," << wxGetMousePosition().y
        << ", not at " << target.x << "," << target.y;
    mouse.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return window->m_comment_text->IsEnabled(); }))
        << "the click selected no row";
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(page->GetSelection(), 2);
    EXPECT_TRUE(window->m_info_text->GetValue().StartsWith("Path: " + AlbumFolder() + "/m07.avi\n"))
        << window->m_info_text->GetValue();
    EXPECT_EQ(window->m_comment_text->GetValue(), "a holiday trip");
    EXPECT_EQ(ScoreLabel(), "***++");
    SaveScreenshot(window, "album-page-selected-row");
}

TEST_F(AlbumViewTest, ReselectionAndFolderHelpers)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    auto reselect = [&](int row) {
        wxCommandEvent event(wxEVT_MENU, ID_SELECT_ROW);
        event.SetInt(row);
        window->ProcessWindowEvent(event);
    };
    reselect(0); // no page
    EXPECT_EQ(window->GetSelectedMoviePath(), "");
    EXPECT_EQ(window->GetTabBrowserIndexByFolderPath(AlbumFolder() + "/"), -1);

    ChooseFolder(AlbumFolder());
    reselect(12); // past the rows
    EXPECT_EQ(Page()->GetSelection(), wxNOT_FOUND);
    reselect(11);
    EXPECT_EQ(Page()->GetSelection(), 11);
    EXPECT_EQ(window->GetTabBrowserIndexByFolderPath(AlbumFolder() + "/"), 0);
    EXPECT_EQ(window->GetTabBrowserIndexByFolderPath(AlbumFolder()), -1);

    // The tree item's own folder, never the joined labels.
    EXPECT_EQ(window->getPathFromItemId(window->m_dir_tree->GetSelection()), AlbumFolder() + "/");
    EXPECT_EQ(window->getPathFromItemId(window->m_dir_tree->GetRootItem()), "/");

    // The repaint after new thumbnails moves the sash by a pixel, only for the shown folder.
    const int sash = window->m_splitter1->GetSashPosition();
    window->RefreshGrid(Videos() + "/");
    EXPECT_EQ(window->m_splitter1->GetSashPosition(), sash);
    window->RefreshGrid(AlbumFolder() + "/");
    EXPECT_EQ(std::abs(window->m_splitter1->GetSashPosition() - sash), 1);
    window->RefreshGrid(AlbumFolder() + "/");
    EXPECT_EQ(window->m_splitter1->GetSashPosition(), sash);
}

TEST_F(AlbumViewTest, FolderButtonsChooseTheirFolderInTheTree)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), {});
    wxFileName::Mkdir(Home() + "/Desktop", 0755);
    struct Case {
        int button;
        wxString folder;
    };
    const Case cases[] = {
        {ID_BUTTON_MYDOCUMENTS, Videos()},
        {ID_BUTTON_HOME, Home()},
        {ID_BUTTON_DESKTOP, Home() + "/Desktop"},
    };
    for (const Case& c : cases) {
        wxSetWorkingDirectory(Home());
        ClickButton(window, c.button);
        EXPECT_TRUE(PumpUntilSettled());
        EXPECT_EQ(window->m_dir_ctrl->GetPath(), c.folder);
        EXPECT_EQ(wxGetCwd(), window->m_startup_dir);
    }
}

TEST_F(AlbumViewTest, PageChangeChoosesThePageFolderInTheTreeAndRefreshes)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), TwelveMovies());
    ChooseFolder(AlbumFolder());
    wxSimpleHtmlListBox* page = Page();
    ASSERT_NE(page, nullptr) << Shown();
    // The tree moved on while an album operation ran, so the page stayed.
    window->m_busy = true;
    ChooseFolder(Videos());
    window->m_busy = false;
    SetText(window, ID_COMBOBOX_SEARCH, "m1");
    auto pageChanged = [&] {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CHANGED, ID_AUINOTEBOOK_BROWSER);
        event.SetSelection(0);
        event.SetEventObject(window->m_notebook);
        window->m_notebook->ProcessWindowEvent(event);
        EXPECT_TRUE(PumpUntilSettled());
    };

    window->m_busy = true; // an album operation's own page change is left alone
    pageChanged();
    window->m_busy = false;
    EXPECT_EQ(window->m_dir_ctrl->GetPath(), Videos());
    EXPECT_EQ(Rows().GetCount(), 12u);

    wxSetWorkingDirectory(Home());
    pageChanged();
    EXPECT_EQ(window->m_dir_ctrl->GetPath(), AlbumFolder());
    EXPECT_EQ(wxGetCwd(), window->m_startup_dir);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(Rows().GetCount(), 2u); // refreshed with the box's text
    EXPECT_FALSE(window->m_busy);
}

TEST_F(AlbumViewTest, ExpandingAFolderMarksTheWatchFoldersInIt)
{
    frmMain* window = StartWithAlbum(AlbumFolder(), {{"a.avi"}});
    wxFileName::Mkdir(Videos() + "/plain", 0755);
    ChooseFolder(Videos());
    wxTreeCtrl* tree = window->m_dir_tree;
    const wxTreeItemId videos = tree->GetSelection();
    ASSERT_TRUE(videos.IsOk()) << "nothing chosen in the tree; it shows "
                               << window->m_dir_ctrl->GetPath();
    // Collapsing drops the folder's items; expanding makes them anew, unmarked.
    tree->Collapse(videos);
    tree->Expand(videos);
    ASSERT_TRUE(PumpUntilSettled());
    std::map<wxString, bool> bold;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(videos, cookie); child.IsOk();
         child = tree->GetNextChild(videos, cookie))
        bold[tree->GetItemText(child)] = tree->IsBold(child);
    EXPECT_EQ(bold, (std::map<wxString, bool>{{"album", true}, {"plain", false}}));
}

TEST_F(AlbumViewTest, UpdateButtonShowsRealThumbnailsAndBringsScoresBack)
{
    PrepareCatalogue(AlbumFolder());
    frmMain* window = StartWindow();
    const wxString names[] = {"beach.mp4", "garden walk.mkv", wxString::FromUTF8("snö.avi")};
    wxFileName::Mkdir(AlbumFolder(), 0755, wxPATH_MKDIR_FULL);
    for (int i = 0; i < 3; ++i) {
        ClipOptions options;
        options.seconds = 4 + i;
        options.width = 320 + 16 * i; // a fingerprint of its own
        options.timestamp = true;
        ASSERT_TRUE(MakeClip(AlbumFolder() + "/" + names[i], options)) << names[i];
    }
    ChooseEntry(window, ID_CHOICE_SORT_MOVIE, SortMovie::SORT_FILEPATH_A);
    ChooseFolder(AlbumFolder());
    // The button registers the new files, makes their thumbnails and restores SCORE.
    auto update = [&] {
        ClickButton(window, ID_BUTTON_CREATE_THUMBNAIL);
        return PumpUntil(
            [window] {
                return !window->m_current_item && window->m_running_procs.empty() &&
                    !window->m_thumb_gate.ProcessAlive();
            },
            120000);
    };
    ASSERT_TRUE(update()) << "the update never ended, status \""
                          << window->m_status_bar->GetStatusText() << "\"";
    ASSERT_EQ(Rows().GetCount(), 3u) << Shown();
    const wxString beach = AlbumFolder() + "/" + names[0];
    const wxString fingerprint = Movie(beach)[MovieRec::MOVIE_NAME];
    ASSERT_FALSE(fingerprint.empty()) << beach << " is not catalogued";
    const wxString strip = ThumbLayout::ImagePath(window->m_frm_config->GetThumbDir(),
                                                  DataRecordParser::m_style_movie, fingerprint, 7);
    EXPECT_TRUE(wxFileExists(strip)) << strip;
    EXPECT_TRUE(ReadFileBytes(strip) != ReadFileBytes(ProgramDir() + "/error.jpg"))
        << strip << " is the placeholder";

    // What the catalogue kept of the file before it was rebuilt.
    Db().UpdateMovie("INSERT INTO SCORE(movie_name, score, view, comment) VALUES('" + fingerprint +
                     "', 4, 2, 'the old catalogue''s note')");
    ASSERT_TRUE(update()) << "the update never ended, status \""
                          << window->m_status_bar->GetStatusText() << "\"";
    const MovieRec movie = Movie(beach);
    EXPECT_EQ(movie[MovieRec::SCORE], "4");
    EXPECT_EQ(movie[MovieRec::VIEW_COUNT], "2");
    EXPECT_EQ(movie[MovieRec::COMMENT1], "the old catalogue's note");
    EXPECT_TRUE(Rows()[0].Contains("the old catalogue&#39;s note")) << Rows()[0];

    SelectRow(0);
    EXPECT_EQ(ScoreLabel(), "****+");
    EXPECT_TRUE(window->m_info_text->GetValue().StartsWith("Path: " + beach + "\n"))
        << window->m_info_text->GetValue();
    EXPECT_TRUE(window->m_info_text->GetValue().Contains("Length: 00:00:04"))
        << window->m_info_text->GetValue();
    SaveScreenshot(window, "album-page-real-thumbnails");
}

// Commit of a 790,000-character comment, unchanged, stored the 65,534 bytes that the
// comment box holds; a paste of 1 MB was cut the same way. Never stored cut now.
TEST_F(AlbumViewTest, CommentLongerThanTheBoxIsNeverStoredCut)
{
    const wxString longComment(790000, 'x');
    frmMain* window = StartWithAlbum(AlbumFolder(),
                                     {{"long.avi", "2024/01/02 03:04:05", 0, longComment},
                                      {"short.avi", "2024/01/01 03:04:05", 0, "short"}});
    ChooseFolder(AlbumFolder());
    const wxString longPath = AlbumFolder() + "/long.avi";
    const wxString shortPath = AlbumFolder() + "/short.avi";
    auto commit = [&] {
        ClickButton(window, ID_BUTTON_COMMENT_COMMIT);
        EXPECT_TRUE(PumpUntilSettled());
    };

    SelectRow(0);
    // What the box really holds: the rule's limit is GTK's.
    EXPECT_EQ(window->m_comment_text->GetValue().length(), CommentEdit::kBoxBytes);
    EXPECT_TRUE(window->m_status_bar->GetStatusText().Contains("790000"))
        << window->m_status_bar->GetStatusText();
    commit();
    EXPECT_EQ(Movie(longPath)[MovieRec::COMMENT1].length(), longComment.length());
    EXPECT_THAT(shown, ::testing::IsEmpty());
    ASSERT_EQ(Scores().GetCount(), 2u);

    // A full box takes no more letters: the edit that reaches it shortens the text.
    window->m_comment_text->SetValue(window->m_comment_text->GetValue().Left(1000) + "!");
    commit();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].message.Contains("not saved")) << shown[0].message;
    EXPECT_EQ(Movie(longPath)[MovieRec::COMMENT1], longComment);

    // A paste of 1 MB into the short row's box: the box keeps what it can, Commit refuses.
    SelectRow(1);
    window->m_comment_text->SelectAll();
    window->m_comment_text->WriteText(wxString(1000000, 'p'));
    EXPECT_LT(window->m_comment_text->GetValue().length(), 1000000u);
    commit();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].message.Contains("not saved")) << shown[1].message;
    EXPECT_EQ(Movie(shortPath)[MovieRec::COMMENT1], "short");

    // A comment the box holds whole is stored as before.
    window->m_comment_text->SetValue("still short");
    commit();
    EXPECT_EQ(Movie(shortPath)[MovieRec::COMMENT1], "still short");
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Movie(longPath)[MovieRec::COMMENT1], longComment);
}

// A user who may not write the catalogue folder lost a score click and a new file
// without a word, and the run ended "Completed". The test runs as root, whom file modes
// do not stop: its thread gives up the capabilities that pass over them.
TEST_F(AlbumViewTest, ReadOnlyCatalogueTellsWhatWasNotSavedAndTheRunIsNotCompleted)
{
    StartWithAlbum(AlbumFolder(), {{"a.avi", "2024/01/02 03:04:05", 2, "old"}});
    CloseWindow();
    const wxString path = AlbumFolder() + "/a.avi";
    const wxString catalogue = CatalogueFolder() + "/Reelkeep.db";
    ASSERT_EQ(::chmod(CatalogueFolder().utf8_str().data(), 0555), 0);
    struct Writable {
        wxString folder;
        ~Writable() { ::chmod(folder.utf8_str().data(), 0755); }
    } writableAgain{CatalogueFolder()};
    ScopedPermissionChecks asAUser;
    frmMain* window = StartWindow();
    ASSERT_TRUE(window->HasCatalogue());
    ChooseFolder(AlbumFolder());
    SelectRow(0);
    shown.clear();

    wxSpinEvent up(wxEVT_SPIN_UP, ID_SPINBUTTON_SCORE);
    up.SetEventObject(window->m_score_spin);
    window->m_score_spin->GetEventHandler()->ProcessEvent(up);
    EXPECT_TRUE(PumpUntilSettled());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].message.StartsWith("The score of " + path + " was not saved") &&
                shown[0].message.Contains(catalogue))
        << shown[0].message;
    EXPECT_EQ(Movie(path)[MovieRec::SCORE], "2");

    window->m_comment_text->SetValue("new words");
    ClickButton(window, ID_BUTTON_COMMENT_COMMIT);
    EXPECT_TRUE(PumpUntilSettled());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].message.StartsWith("The comment of " + path + " was not saved"))
        << shown[1].message;
    EXPECT_EQ(Movie(path)[MovieRec::COMMENT1], "old");
    EXPECT_EQ(window->m_comment_text->GetValue(), "new words");

    // The update button's run finds a new file it cannot catalogue.
    ASSERT_TRUE(WriteBytes(AlbumFolder() + "/new.avi", "movie"));
    ClickButton(window, ID_BUTTON_CREATE_THUMBNAIL);
    EXPECT_TRUE(PumpUntil([window] {
        return window->m_album_button->IsEnabled() && !window->m_current_item &&
            window->m_running_procs.empty() && !window->m_thumb_gate.ProcessAlive();
    })) << "the run never ended, status \""
        << window->m_status_bar->GetStatusText() << "\"";
    EXPECT_TRUE(PumpUntilSettled());
    const wxString status = window->m_status_bar->GetStatusText();
    EXPECT_TRUE(status.StartsWith("Not saved") && status.Contains(catalogue)) << status;
    EXPECT_FALSE(Db().ExistsMoviePath(AlbumFolder() + "/new.avi"));
}
