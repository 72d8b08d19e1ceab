// The main window on a desktop with a window manager (openbox), as users run it: GTK says
// nothing on standard error at a first start, at a start with a restored wider layout,
// at every size the window can be made and wherever the sashes go; the sort choice shows
// its labels whole; the window comes up centred at a first start and where it was left
// at a later one.
#include "ConfigStore.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "ScreenWindows.h"
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/splitter.h>
#include <wx/textfile.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What this process writes to standard error while the object lives (GTK's criticals
// and warnings go there); it is passed on to the real standard error at the end.
class StandardErrorRecorder {
public:
    StandardErrorRecorder()
    {
        std::fflush(stderr);
        m_saved = dup(2);
        char name[] = "/tmp/reelkeep-stderr-XXXXXX";
        m_file = mkstemp(name);
        unlink(name);
        dup2(m_file, 2);
    }
    ~StandardErrorRecorder()
    {
        const std::string text = Text();
        dup2(m_saved, 2);
        close(m_saved);
        close(m_file);
        std::fputs(text.c_str(), stderr);
    }
    StandardErrorRecorder(const StandardErrorRecorder&) = delete;
    StandardErrorRecorder& operator=(const StandardErrorRecorder&) = delete;

    std::string Text() const
    {
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t n = pread(m_file, buffer, sizeof buffer, static_cast<off_t>(text.size()));
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }
    // The GTK criticals and warnings among it.
    std::string GtkMessages() const
    {
        std::string found;
        const std::string text = Text();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            if (line.find("Gtk-CRITICAL") != std::string::npos ||
                line.find("Gtk-WARNING") != std::string::npos)
                found += line + "\n";
            start = end + 1;
        }
        return found;
    }

private:
    int m_saved = -1;
    int m_file = -1;
};

// The main window's frame as the screen shows it (with the window manager's decorations).
wxRect FrameOnScreen()
{
    for (const ScreenWindow& window : ViewableWindows())
        if (window.title == "Reelkeep")
            return window.rect;
    return wxRect();
}

class DesktopTest : public MainWindowTest {
protected:
    DesktopTest() { runNewFileTimer = false; }

    // Resizes the window and waits until the toolkit has laid it out at that size (or at
    // its minimum, when asked for less).
    void ResizeTo(frmMain* window, const wxSize& size)
    {
        const wxSize wanted(std::max(size.x, window->GetMinSize().x),
                            std::max(size.y, window->GetMinSize().y));
        window->SetSize(wanted);
        PumpUntil([&] { return window->GetSize() == wanted; });
        PumpUntilSettled();
    }

    // The sort choice shows its longest label whole: it is at least as wide as the text
    // and the room a choice of this toolkit takes beside its text.
    static ::testing::AssertionResult SortChoiceWhole(frmMain* window)
    {
        wxChoice* choice = window->m_sort_choice;
        int widest = 0;
        for (const wxString& label : choice->GetStrings())
            widest = std::max(widest, choice->GetTextExtent(label).x);
        const int width = choice->GetSize().x;
        const int needed = choice->GetSizeFromTextSize(widest).x;
        if (width >= needed)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "the sort choice is " << width << " pixels wide, its labels need " << needed
            << ", in a window of " << window->GetSize().x << "x" << window->GetSize().y;
    }
};

} // namespace

// Every size the window can be made, the sashes at both ends, then a start with a wider
// layout restored: no GTK critical or warning at any of them.
TEST_F(DesktopTest, NoGtkMessagesAtAnyStartSizeOrSash)
{
    StandardErrorRecorder errors;
    frmMain* window = StartWindow();
    EXPECT_EQ(errors.GtkMessages(), "") << "at the first start";
    EXPECT_TRUE(SortChoiceWhole(window));

    const wxSize screen = wxDisplay(0u).GetGeometry().GetSize();
    for (const wxSize& size : {wxSize(1, 1), wxSize(800, 250), wxSize(900, 320), screen,
                               wxSize(1000, 600)}) {
        ResizeTo(window, size);
        EXPECT_TRUE(SortChoiceWhole(window));
        for (wxSplitterWindow* splitter : {window->m_splitter1, window->m_splitter2}) {
            for (int sash : {1, 5000}) {
                splitter->SetSashPosition(sash, true);
                PumpUntilSettled();
            }
        }
        window->m_splitter1->SetSashPosition(180, true);
        PumpUntilSettled();
        EXPECT_EQ(errors.GtkMessages(), "")
            << "up to a window of " << size.x << "x" << size.y << " (made "
            << window->GetSize().x << "x" << window->GetSize().y << ")";
    }

    CloseWindow();
    {
        // A layout left on a large screen: wide, with the folder pane wider than the
        // window will be and the lower panel higher than it.
        platform::ConfigStore store("Orvanta", "Reelkeep");
        store.Write("x", 40L);
        store.Write("y", 30L);
        store.Write("width", 1200L);
        store.Write("height", 900L);
        store.Write("SashPosition", 1100L);
        store.Write("SashPositionH", 880L);
    }
    window = StartWindow();
    EXPECT_EQ(errors.GtkMessages(), "") << "at a start with a wider layout restored";
    ResizeTo(window, wxSize(1, 1));
    EXPECT_EQ(errors.GtkMessages(), "") << "with a wider layout made as small as it goes";
    EXPECT_TRUE(SortChoiceWhole(window));
}

// The window manager places a new window as it likes: the window is moved back to the
// middle of the screen at a first start and to its stored place at a later one.
TEST_F(DesktopTest, FirstStartCentredLaterStartWhereItWasLeft)
{
    frmMain* window = StartWindow();
    const wxSize screen = wxDisplay(0u).GetGeometry().GetSize();
    const wxRect middle((screen.x - 1000) / 2, (screen.y - 600) / 2, 1000, 600);
    EXPECT_TRUE(PumpUntil([&] { return FrameOnScreen() == middle; }))
        << "the window is at " << ::testing::PrintToString(FrameOnScreen()) << "; "
        << DescribeScreen();
    EXPECT_EQ(window->GetRect(), middle);

    CloseWindow();
    {
        platform::ConfigStore store("Orvanta", "Reelkeep");
        store.Write("x", 150L);
        store.Write("y", 120L);
    }
    window = StartWindow();
    const wxRect left(150, 120, 1000, 600);
    EXPECT_TRUE(PumpUntil([&] { return FrameOnScreen() == left; }))
        << "the window is at " << ::testing::PrintToString(FrameOnScreen()) << "; "
        << DescribeScreen();
    EXPECT_EQ(window->GetRect(), left);
}
