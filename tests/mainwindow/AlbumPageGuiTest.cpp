// The album page keeps each row's height per width: rows that change, and a page that
// changes its width, are laid out again. Over album records it makes the rows on screen
// only, and reads the images of those rows only.
#include "AlbumPage.h"
#include "AlbumRecords.h"
#include "DataRecordParser.h"
#include "EventPump.h"
#include "StillScrollbars.h"
#include "StringList.h"
#include "TempFolder.h"
#include "ThumbLayout.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/sizer.h>

#include <cstring>
#include <memory>

namespace {

class AlbumPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "album page", wxDefaultPosition, wxSize(600, 400));
        page = new AlbumPage(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }))
            << "the frame never reached the screen";
        WaitForLayout();
    }
    void TearDown() override { frame->Destroy(); }

    // Waits until the page fills the frame's client area at the frame's size, and what
    // that layout queued has been handled.
    void WaitForLayout()
    {
        auto filled = [this] {
            return page->GetSize() == frame->GetClientSize() && page->GetClientSize().x > 0;
        };
        EXPECT_TRUE(PumpUntil(filled))
            << "the page is " << page->GetSize().x << "x" << page->GetSize().y
            << ", the frame's client area " << frame->GetClientSize().x << "x"
            << frame->GetClientSize().y;
        EXPECT_TRUE(PumpUntilSettled());
    }

    int Height(size_t row) const { return page->GetItemRect(row).height; }

    wxFrame* frame = nullptr;
    AlbumPage* page = nullptr;
};

const char* kOneLine = "one line";
const char* kFourLines = "one<br>two<br>three<br>four";

wxString LongLine()
{
    wxString text;
    for (int i = 0; i < 40; ++i)
        text += "word ";
    return text;
}

} // namespace

TEST_F(AlbumPageTest, RowsAreMeasuredAgainWhenTheyChange)
{
    page->Set(Strings({kOneLine, kOneLine}));
    ASSERT_TRUE(PumpUntilSettled());
    const int line = Height(0);
    ASSERT_GT(line, 0);
    EXPECT_EQ(Height(1), line);

    page->Set(Strings({kFourLines, kOneLine}));
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_GT(Height(0), 3 * line);
    EXPECT_EQ(Height(1), line);

    page->SetString(1, kFourLines);
    page->Append(kOneLine);
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_EQ(Height(1), Height(0));
    EXPECT_EQ(Height(2), line);

    page->Delete(0);
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_GT(Height(0), 3 * line);
    EXPECT_EQ(Height(1), line);
}

TEST_F(AlbumPageTest, ANarrowerPageWrapsTheRowAndAWiderOneUnwrapsIt)
{
    page->Set(Strings({LongLine()}));
    ASSERT_TRUE(PumpUntilSettled());
    const int wide = Height(0);
    const int wideWidth = page->GetClientSize().x;
    frame->SetSize(wxSize(200, 400));
    ASSERT_TRUE(PumpUntil([&] { return page->GetClientSize().x < wideWidth; }))
        << "the page stays " << page->GetClientSize().x << " pixels wide";
    WaitForLayout();
    const int narrow = Height(0);
    EXPECT_GT(narrow, wide) << "at " << page->GetClientSize().x << " pixels wide";
    frame->SetSize(wxSize(600, 400));
    ASSERT_TRUE(PumpUntil([&] { return page->GetClientSize().x == wideWidth; }))
        << "the page is " << page->GetClientSize().x << " pixels wide, not " << wideWidth;
    WaitForLayout();
    EXPECT_EQ(Height(0), wide);
}

namespace {

// Counts the JPEG images that are decoded while it is installed.
class CountingJpegHandler : public wxJPEGHandler {
public:
    CountingJpegHandler() { SetName("counting JPEG"); }
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        ++loads;
        return wxJPEGHandler::LoadFile(image, stream, verbose, index);
    }
    static int loads;
};
int CountingJpegHandler::loads = 0;

struct CountedImages {
    // The framework keeps one handler a type: the counting one takes the place of the
    // usual one while the test runs.
    CountedImages()
    {
        CountingJpegHandler::loads = 0;
        wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_JPEG)->GetName());
        wxImage::InsertHandler(new CountingJpegHandler);
    }
    ~CountedImages()
    {
        wxImage::RemoveHandler("counting JPEG");
        wxImage::AddHandler(new wxJPEGHandler);
    }
};

const wxString kWithStrip = "0123456789abcdef0123456789abcdef";
const wxString kWithoutStrip = "fedcba9876543210fedcba9876543210";

// Album records of count movies; rows from firstWithStrip on share one fingerprint
// whose strip exists under thumbRoot, the rows before it have none.
std::shared_ptr<AlbumRecords> MakeRecords(size_t count, size_t firstWithStrip,
                                          const wxString& comment = "a comment")
{
    auto records = std::make_shared<AlbumRecords>();
    for (size_t row = 0; row < count; ++row) {
        const std::string name = (row < firstWithStrip ? kWithoutStrip : kWithStrip).utf8_string();
        const std::string path = "/v/movie " + std::to_string(row) + ".avi";
        const std::string note = comment.utf8_string();
        const char* values[AlbumRecords::FIELD_COUNT] = {
            name.c_str(),          path.c_str(), "3725",      "1048576",
            "2010-05-03 12:00:00", "3",          note.c_str()};
        size_t lengths[AlbumRecords::FIELD_COUNT];
        for (int field = 0; field < AlbumRecords::FIELD_COUNT; ++field)
            lengths[field] = std::strlen(values[field]);
        records->Add(values, lengths);
    }
    return records;
}

class AlbumRecordsPageTest : public AlbumPageTest {
protected:
    void SetUp() override
    {
        AlbumPageTest::SetUp();
        DataRecordParser::m_style_movie = ThumbStyle::FromSettingTexts("80", "60", "7", "300");
        const ThumbStyle& style = DataRecordParser::m_style_movie;
        const wxString strip =
            ThumbLayout::FingerprintDir(ThumbLayout::StyleDir(ThumbRoot(), style), kWithStrip);
        ASSERT_TRUE(wxFileName::Mkdir(strip, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) << strip;
        wxImage picture(style.width, style.height);
        picture.SetRGB(wxRect(0, 0, style.width, style.height), 0, 160, 0);
        for (int i = 1; i <= style.number; ++i) {
            const wxString image = ThumbLayout::ImagePath(ThumbRoot(), style, kWithStrip, i);
            ASSERT_TRUE(picture.SaveFile(image, wxBITMAP_TYPE_JPEG)) << image;
        }
        maker = std::make_shared<AlbumRowMaker>(ThumbRoot(), DataRecordParser::VIEW_THUMBNAIL);
    }

    wxString ThumbRoot() const { return folder.File("thum"); }

    TempFolder folder{"album-page"};
    std::shared_ptr<AlbumRowMaker> maker;
};

} // namespace

TEST_F(AlbumRecordsPageTest, ALargeAlbumReadsTheImagesOfTheRowsOnScreenOnly)
{
    // Only the last rows have images: the rows on screen at first read none.
    const size_t count = 10000;
    const size_t firstWithStrip = count - 50;
    CountedImages images;
    page->SetRecords(MakeRecords(count, firstWithStrip), maker);
    ASSERT_TRUE(PumpUntil([this] { return page->GetVisibleRowsEnd() > 2; }))
        << "rows " << page->GetVisibleRowsBegin() << " to " << page->GetVisibleRowsEnd();
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_EQ(page->GetCount(), count);
    EXPECT_EQ(CountingJpegHandler::loads, 0)
        << "images read with rows 0 to " << page->GetVisibleRowsEnd() << " on screen";

    // The images of rows that come into view are read.
    page->ScrollToRow(count - 1);
    page->Update();
    EXPECT_TRUE(PumpUntil([] { return CountingJpegHandler::loads > 0; }))
        << "no image read with rows " << page->GetVisibleRowsBegin() << " to "
        << page->GetVisibleRowsEnd() << " on screen";
    ASSERT_TRUE(PumpUntilSettled());
    const int rowsOnScreen =
        static_cast<int>(page->GetVisibleRowsEnd() - page->GetVisibleRowsBegin());
    EXPECT_LE(CountingJpegHandler::loads, 4 * DataRecordParser::m_style_movie.number * rowsOnScreen)
        << rowsOnScreen << " rows on screen";
    EXPECT_EQ(page->GetString(count - 1),
              maker->Row(*MakeRecords(count, firstWithStrip), count - 1));
}

TEST_F(AlbumRecordsPageTest, RowsMeasuredWithoutImagesAreAsHighAsWithThem)
{
    // A plain list box of the same rows as texts, beside the page at the same width.
    wxString longComment;
    for (int i = 0; i < 30; ++i)
        longComment += "a long comment ";
    auto records = MakeRecords(2, 0);
    auto wrapping = MakeRecords(1, 0, longComment);
    wxArrayString texts;
    maker->AllRows(*records, texts);
    maker->AllRows(*wrapping, texts);
    auto* plain = new wxSimpleHtmlListBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts);
    platform::UseStillScrollbars(plain->GetHandle()); // as wide as the page with a scroll bar
    frame->GetSizer()->Add(plain, 1, wxEXPAND);
    frame->Layout();
    page->Set(texts);
    ASSERT_TRUE(PumpUntil([&] { return plain->GetClientSize().x == page->GetClientSize().x; }))
        << "the plain box is " << plain->GetClientSize().x << " wide, the page "
        << page->GetClientSize().x;
    ASSERT_TRUE(PumpUntilSettled());
    for (size_t row = 0; row < texts.GetCount(); ++row) {
        EXPECT_EQ(page->GetItemRect(row).height, plain->GetItemRect(row).height) << "row " << row;
        EXPECT_EQ(page->MeasureRowWithoutImages(row), plain->GetItemRect(row).height)
            << "row " << row;
    }
    EXPECT_GT(page->GetItemRect(2).height, page->GetItemRect(0).height) << "the long comment wraps";
}

TEST_F(AlbumPageTest, ScrollBarsStayStillSoAClickDoesNotRedrawThePageForSeconds)
{
    // Fading scroll bars redraw the whole page at the screen's frame rate for about two
    // seconds after each click.
    EXPECT_TRUE(platform::HasStillScrollbars(page->GetHandle()));
    EXPECT_FALSE(platform::HasStillScrollbars(frame->GetHandle())) << "a frame is not scrolled";
}
