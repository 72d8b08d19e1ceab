// Album rows drawn in a real HTML list box: hostile names stay text and every
// thumbnail loads, also from folders whose names hold '#', '%', ':' or non-ASCII letters.
#include "DataRecordParser.h"
#include "Screenshot.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "ThumbLayout.h"

#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A list box whose item count is the number of rows and whose item n is the prepared HTML of row
// n, shown as given.
class AlbumList : public wxHtmlListBox {
public:
    AlbumList(wxWindow* parent, const wxArrayString& rows)
        : wxHtmlListBox(parent, wxID_ANY), m_rows(rows)
    {
        SetItemCount(m_rows.GetCount());
    }

protected:
    wxString OnGetItem(size_t n) const override { return m_rows[n]; }

private:
    wxArrayString m_rows;
};

struct Movie {
    wxString fingerprint;
    wxString path;
    wxString comment;
    wxColour colour; // every thumbnail of this movie is filled with it
};

// Pixels of the picture within a small distance of the colour (JPEG shifts colours a little).
int CountNear(const wxImage& image, const wxColour& colour)
{
    // Walks the RGB data of the wxImage, 3 bytes per pixel. A pixel counts when each of its
    // channels is within 39 of the colour.
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i, p += 3) {
        if (std::abs(p[0] - colour.Red()) < 40 && std::abs(p[1] - colour.Green()) < 40 &&
            std::abs(p[2] - colour.Blue()) < 40)
            ++count;
    }
    return count;
}

void CollectWords(const wxHtmlCell* cell, wxString* words)
{
    // Depth first over the siblings. A cell with children is searched inside; a cell without
    // children gives its text as one word, stripped of blanks, and empty words are skipped.
    for (; cell; cell = cell->GetNext()) {
        if (const wxHtmlCell* child = cell->GetFirstChild()) {
            CollectWords(child, words);
        } else {
            const wxString word = cell->ConvertToText(nullptr).Strip(wxString::both);
            if (!word.empty())
                *words << (words->empty() ? "" : " ") << word;
        }
    }
}

// The words of an HTML fragment as the HTML engine lays them out, one blank between them.
wxString RenderedText(const wxString& html)
{
    // The parser needs a device context to lay out cells, and a small memory bitmap provides one.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    wxHtmlWinParser parser;
    parser.SetDC(&dc);
    // The parsed top cell is owned here and freed when the function returns.
    std::unique_ptr<wxHtmlCell> cell(static_cast<wxHtmlCell*>(parser.Parse(html)));
    wxString words;
    CollectWords(cell.get(), &words);
    return words;
}

} // namespace

TEST(AlbumRows, HostileTextsShowAsTextAndThumbnailsLoadFromAnyFolder)
{
    TempFolder folder("album");
    // The catalogue folder itself carries the characters that break native paths in HTML.
    const wxString catalogue = folder.MakeDir(wxString::FromUTF8("Cat #1 50% a:b ümlaut"));
    const wxString thumbRoot = catalogue + "/thum";
    ASSERT_TRUE(wxMkdir(thumbRoot)) << thumbRoot;

    // Thumbnails of 80 by 60 pixels, four per movie, in a text width of 420.
    DataRecordParser::m_style_movie.width = 80;
    DataRecordParser::m_style_movie.height = 60;
    DataRecordParser::m_style_movie.number = 4;
    DataRecordParser::m_style_movie.text_width = 420;
    const ThumbStyle& style = DataRecordParser::m_style_movie;

    const Movie movies[] = {
        {"0123456789abcdef0123456789abcdef", "/v/<script>alert(1)<img src=x> & \"x\".avi",
         "<b>not bold</b> & 'quoted'", wxColour(0, 200, 0)},
        {"fedcba9876543210fedcba9876543210", "/v/plain.mp4", "fine", wxColour(200, 0, 200)},
    };
    MovieRecList list;
    for (const Movie& m : movies) {
        // One plain picture in the movie's colour, saved as each of its four JPEG thumbnails at
        // the path ThumbLayout gives.
        wxImage picture(style.width, style.height);
        picture.SetRGB(wxRect(0, 0, style.width, style.height), m.colour.Red(), m.colour.Green(),
                       m.colour.Blue());
        const wxString stripFolder =
            ThumbLayout::FingerprintDir(ThumbLayout::StyleDir(thumbRoot, style), m.fingerprint);
        // wxPATH_MKDIR_FULL also creates any missing parent folders of the style and fingerprint
        // folders.
        ASSERT_TRUE(wxFileName::Mkdir(stripFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            << stripFolder;
        for (int i = 1; i <= style.number; ++i) {
            const wxString image = ThumbLayout::ImagePath(thumbRoot, style, m.fingerprint, i);
            ASSERT_TRUE(picture.SaveFile(image, wxBITMAP_TYPE_JPEG)) << image;
        }
        MovieRec* rec = new MovieRec;
        (*rec)[MovieRec::MOVIE_NAME] = m.fingerprint;
        (*rec)[MovieRec::MOVIE_PATH] = m.path;
        (*rec)[MovieRec::MOVIE_LENGTH] = "3725";
        (*rec)[MovieRec::MOVIE_SIZE] = "1048576";
        (*rec)[MovieRec::LAST_DATE] = "2010-05-03 12:00:00";
        (*rec)[MovieRec::SCORE] = "3";
        (*rec)[MovieRec::COMMENT1] = m.comment;
        list.Append(rec);
    }
    wxArrayString rows;
    // Two records must give two rows.
    ASSERT_EQ(DataRecordParser::QueryHtmlFromWatch(list, rows, thumbRoot,
                                                   DataRecordParser::VIEW_THUMBNAIL),
              2);

    // The first row holds a path and a comment made of markup. Laid out by the HTML engine, their
    // raw characters appear as words only if the row escaped them.
    const wxString text = RenderedText(rows[0]);
    EXPECT_NE(text.find("<script>alert(1)<img src=x> & \"x\".avi"), wxString::npos)
        << text.utf8_string();
    EXPECT_NE(text.find("<b>not bold</b> & 'quoted'"), wxString::npos) << text.utf8_string();

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Album rows", wxPoint(0, 0), wxSize(900, 300));
    AlbumList* album = new AlbumList(frame, rows);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(album, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();

    // Screenshots until both strips show (the rows paint when they reach the screen).
    const wxString path = wxString::FromUTF8(REELKEEP_SCREENSHOT_DIR) + "/album_rows.png";
    // The pixels of one movie's strip are 80 × 60 × 4 = 19200, and more than nine tenths of that,
    // 17280, must show its colour.
    const int strip = style.width * style.height * style.number;
    std::vector<int> counts;
    const bool shown = PumpUntil([&] {
        // Cleared on every attempt, so counts holds two values only when a screenshot was saved;
        // an unreadable picture counts as -1.
        counts.clear();
        if (!SaveScreenshot(album, "album_rows"))
            return false;
        const wxImage shot(path, wxBITMAP_TYPE_PNG);
        for (const Movie& m : movies)
            counts.push_back(shot.IsOk() ? CountNear(shot, m.colour) : -1);
        return counts[0] > strip * 9 / 10 && counts[1] > strip * 9 / 10;
    });
    ASSERT_EQ(counts.size(), 2u) << "no screenshot of the list could be taken";
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_GT(counts[i], strip * 9 / 10)
            << movies[i].path << ": pixels of its colour in " << path << " (-1: unreadable)";
    EXPECT_TRUE(shown);
    frame->Destroy();
}
