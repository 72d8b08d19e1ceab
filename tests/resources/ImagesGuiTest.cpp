// The images and the icon beside the program load with the image handlers that the
// program registers at start-up, without a single logged error, at the sizes of the
// controls that show them.
#include "EventPump.h"
#include "Screenshot.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <memory>
#include <set>
#include <utility>

namespace {

// Collects every message logged while it is the active target.
class CapturingLog : public wxLog {
public:
    wxArrayString messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.Add(text); }
};

// Makes a CapturingLog the active target for its lifetime.
class LogCapture {
public:
    LogCapture() : m_log(new CapturingLog), m_previous(wxLog::SetActiveTarget(m_log))
    {
        wxLog::SetLogLevel(wxLOG_Max);
    }
    ~LogCapture()
    {
        wxLog::FlushActive();
        wxLog::SetActiveTarget(m_previous);
        delete m_log;
    }
    const wxArrayString& Messages()
    {
        wxLog::FlushActive();
        return m_log->messages;
    }
    wxString Text()
    {
        wxString all;
        for (const wxString& m : Messages())
            all += m + "\n";
        return all;
    }

private:
    CapturingLog* m_log;
    wxLog* m_previous;
};

// The handlers of the program's start-up: XPM, PNG, JPEG and GIF, and ICO for the icon.
void UseProgramImageHandlers()
{
    wxImage::CleanUpHandlers();
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxICOHandler);
}

wxString Beside(const wxString& name) { return ProgramDir() + "/" + name; }

struct PngImage {
    const char* name;
    int width;
    int height;
};

// The button images are drawn for a 24-pixel glyph inside a framed button.
const PngImage kPngImages[] = {
    {"search_off.png", 24, 24},     {"search_on.png", 24, 24},     {"updatealbum_off.png", 24, 24},
    {"updatealbum_on.png", 24, 24}, {"makealbum_off.png", 24, 24}, {"makealbum_on.png", 24, 24},
    {"stop_off.png", 24, 24},       {"stop_on.png", 24, 24},       {"dirty.png", 16, 16},
    {"logo.png", 240, 34},          {"about_logo.png", 128, 128},
};

class ImagesBesideTheProgram : public ::testing::Test {
protected:
    void SetUp() override { UseProgramImageHandlers(); }
};

TEST_F(ImagesBesideTheProgram, LogCaptureSeesTheErrorOfAMissingImage)
{
    // Guards the tests below: a capture that missed errors would make them pass always.
    LogCapture capture;
    wxBitmap missing(Beside("no-such-image.png"), wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(missing.IsOk());
    EXPECT_FALSE(capture.Messages().IsEmpty()) << "no error was logged";
}

TEST_F(ImagesBesideTheProgram, EveryPngLoadsAtItsControlSizeWithTransparency)
{
    for (const PngImage& image : kPngImages) {
        SCOPED_TRACE(image.name);
        LogCapture capture;
        wxImage loaded(Beside(image.name), wxBITMAP_TYPE_PNG);
        wxBitmap bitmap(Beside(image.name), wxBITMAP_TYPE_PNG);
        EXPECT_TRUE(loaded.IsOk()) << Beside(image.name) << ": " << capture.Text();
        EXPECT_TRUE(bitmap.IsOk()) << Beside(image.name) << ": " << capture.Text();
        EXPECT_EQ(capture.Text(), "");
        if (!loaded.IsOk())
            continue;
        EXPECT_EQ(loaded.GetWidth(), image.width);
        EXPECT_EQ(loaded.GetHeight(), image.height);
        // Drawn on any window colour: the corners are transparent.
        ASSERT_TRUE(loaded.HasAlpha());
        EXPECT_EQ(loaded.GetAlpha(0, 0), 0);
    }
}

TEST_F(ImagesBesideTheProgram, PressedImageDiffersFromNormalImage)
{
    // "_on" is shown while a button is pressed or disabled, so it must look different.
    for (const char* button : {"search", "updatealbum", "makealbum", "stop"}) {
        SCOPED_TRACE(button);
        wxImage off(Beside(wxString(button) + "_off.png"), wxBITMAP_TYPE_PNG);
        wxImage on(Beside(wxString(button) + "_on.png"), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(off.IsOk() && on.IsOk()) << Beside(wxString(button) + "_off.png") << " or _on";
        ASSERT_EQ(off.GetSize(), on.GetSize());
        int differing = 0;
        for (int y = 0; y < off.GetHeight(); ++y)
            for (int x = 0; x < off.GetWidth(); ++x)
                if (off.GetRed(x, y) != on.GetRed(x, y) || off.GetBlue(x, y) != on.GetBlue(x, y))
                    ++differing;
        EXPECT_GT(differing, 20);
    }
}

TEST_F(ImagesBesideTheProgram, IconLoadsAsOneIconAndAsEverySize)
{
    LogCapture capture;
    // The way the windows load it: an ICO file at the default size.
    wxIcon icon(Beside("Clipfolio.ico"), wxBITMAP_TYPE_ICO);
    EXPECT_TRUE(icon.IsOk()) << Beside("Clipfolio.ico") << ": " << capture.Text();
    // The window manager gets the largest size, so the icon stays sharp everywhere.
    EXPECT_EQ(icon.GetWidth(), 256);

    const int count = wxImage::GetImageCount(Beside("Clipfolio.ico"), wxBITMAP_TYPE_ICO);
    std::set<int> sizes;
    for (int index = 0; index < count; ++index) {
        wxImage image(Beside("Clipfolio.ico"), wxBITMAP_TYPE_ICO, index);
        ASSERT_TRUE(image.IsOk()) << "index " << index;
        EXPECT_EQ(image.GetWidth(), image.GetHeight());
        EXPECT_TRUE(image.HasAlpha());
        sizes.insert(image.GetWidth());
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));

    wxIconBundle bundle(Beside("Clipfolio.ico"), wxBITMAP_TYPE_ICO);
    EXPECT_EQ(bundle.GetIconCount(), count);
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(ImagesBesideTheProgram, PlaceholderIsAFourByThreeJpeg)
{
    LogCapture capture;
    wxImage placeholder(Beside("error.jpg"), wxBITMAP_TYPE_JPEG);
    ASSERT_TRUE(placeholder.IsOk()) << Beside("error.jpg") << ": " << capture.Text();
    EXPECT_EQ(capture.Text(), "");
    // The default thumbnail is 80 by 60; the placeholder is drawn at twice that.
    EXPECT_EQ(placeholder.GetWidth(), 160);
    EXPECT_EQ(placeholder.GetHeight(), 120);
}

TEST_F(ImagesBesideTheProgram, ControlsShowTheImagesWithoutLoggedErrors)
{
    LogCapture capture;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "images", wxPoint(20, 20), wxSize(900, 420));
    frame->SetIcon(wxIcon(Beside("Clipfolio.ico"), wxBITMAP_TYPE_ICO));
    auto* column = new wxBoxSizer(wxVERTICAL);

    // The top bar: search, marker, update button and logo, as the main window places them.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto addButton = [&](wxSizer* row, const wxString& name, bool enabled) {
        auto* button = new wxBitmapButton(frame, wxID_ANY,
                                          wxBitmap(Beside(name + "_off.png"), wxBITMAP_TYPE_PNG),
                                          wxDefaultPosition, wxDefaultSize, 0);
        wxBitmap on(Beside(name + "_on.png"), wxBITMAP_TYPE_PNG);
        button->SetBitmapPressed(on);
        button->SetBitmapDisabled(on);
        button->Enable(enabled);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 5);
    };
    top->Add(new wxStaticText(frame, wxID_STATIC, "Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
             5);
    addButton(top, "search", true);
    top->AddStretchSpacer(1);
    top->Add(new wxStaticBitmap(frame, wxID_ANY, wxBitmap(Beside("dirty.png"), wxBITMAP_TYPE_PNG)),
             0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    addButton(top, "updatealbum", true);
    addButton(top, "updatealbum", false);
    top->Add(new wxStaticBitmap(frame, wxID_ANY, wxBitmap(Beside("logo.png"), wxBITMAP_TYPE_PNG)),
             0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    column->Add(top, 0, wxEXPAND | wxALL, 5);

    // The lower panel's buttons, each in both states.
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    addButton(lower, "makealbum", true);
    addButton(lower, "makealbum", false);
    addButton(lower, "stop", true);
    addButton(lower, "stop", false);
    lower->Add(
        new wxStaticBitmap(frame, wxID_ANY, wxBitmap(Beside("about_logo.png"), wxBITMAP_TYPE_PNG)),
        0, wxLEFT, 20);
    column->Add(lower, 0, wxALL, 5);

    // Placeholders in album rows at the default thumbnail size, a larger and a smaller one.
    auto* html = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, 150));
    const wxString src = wxFileSystem::FileNameToURL(wxFileName(Beside("error.jpg")));
    wxString page = "<table><tr><td>";
    for (const auto& [w, h] :
         {std::pair{80, 60}, std::pair{80, 60}, std::pair{160, 120}, std::pair{40, 30}})
        page += wxString::Format("<img width=\"%d\" height=\"%d\" src=\"%s\"/>", w, h, src);
    page += "</td></tr></table>";
    html->SetPage(page);
    column->Add(html, 1, wxEXPAND | wxALL, 5);

    frame->SetSizer(column);
    frame->Show();
    frame->Layout();
    // The screenshot is taken once the window is on the screen and has painted.
    EXPECT_TRUE(SaveScreenshot(frame, "resources-images"))
        << "resources-images: the window never reached the screen, or the picture was not written";
    EXPECT_EQ(capture.Text(), "");
    frame->Destroy();
}

} // namespace
