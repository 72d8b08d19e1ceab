// The album page keeps each row's height per width: rows that change, and a page that
// changes its width, are laid out again.
#include "AlbumPage.h"
#include "EventPump.h"
#include "StringList.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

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
