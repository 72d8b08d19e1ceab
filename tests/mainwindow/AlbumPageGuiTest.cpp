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
        PumpEvents(50);
    }
    void TearDown() override { frame->Destroy(); }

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
    PumpEvents(20);
    const int line = Height(0);
    ASSERT_GT(line, 0);
    EXPECT_EQ(Height(1), line);

    page->Set(Strings({kFourLines, kOneLine}));
    PumpEvents(20);
    EXPECT_GT(Height(0), 3 * line);
    EXPECT_EQ(Height(1), line);

    page->SetString(1, kFourLines);
    page->Append(kOneLine);
    PumpEvents(20);
    EXPECT_EQ(Height(1), Height(0));
    EXPECT_EQ(Height(2), line);

    page->Delete(0);
    PumpEvents(20);
    EXPECT_GT(Height(0), 3 * line);
    EXPECT_EQ(Height(1), line);
}

TEST_F(AlbumPageTest, ANarrowerPageWrapsTheRowAndAWiderOneUnwrapsIt)
{
    page->Set(Strings({LongLine()}));
    PumpEvents(20);
    const int wide = Height(0);
    frame->SetSize(wxSize(200, 400));
    PumpEvents(50);
    const int narrow = Height(0);
    EXPECT_GT(narrow, wide);
    frame->SetSize(wxSize(600, 400));
    PumpEvents(50);
    EXPECT_EQ(Height(0), wide);
}
