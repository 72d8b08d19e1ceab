// The real message box on a desktop: its title bar shows the caption it was given, also
// the caption "Message", which the GTK port would leave out as its own default.
#include "EventPump.h"
#include "MessageBox.h"
#include "ScreenWindows.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <vector>

namespace {

// While a modal box runs: waits for a new window on the screen until it carries the
// expected title (or the deadline passes), notes its title and closes it as its close box
// does.
class BoxWatcher : public wxTimer {
public:
    BoxWatcher(const std::vector<ScreenWindow>& before, const wxString& expected)
        : m_before(before), m_expected(expected)
    {
        m_started = wxGetLocalTimeMillis();
        Start(20);
    }
    bool seen = false;
    wxString title;

    void Notify() override
    {
        const bool late = wxGetLocalTimeMillis() - m_started > kEffectDeadlineMs;
        for (const ScreenWindow& window : ViewableWindows()) {
            const bool known =
                std::any_of(m_before.begin(), m_before.end(),
                            [&](const ScreenWindow& other) { return other.id == window.id; });
            if (known)
                continue;
            seen = true;
            title = window.title;
            if (title != m_expected && !late)
                return; // a title may reach the window after the window itself
            Stop();
            AskWindowsToClose(window.title);
            return;
        }
        if (late)
            Stop(); // the box never came: the test fails on seen
    }

private:
    std::vector<ScreenWindow> m_before;
    wxString m_expected;
    wxLongLong m_started;
};

} // namespace

TEST(MessageBox, TheTitleBarShowsTheCaptionAlsoWhenItIsMessage)
{
    for (const char* caption : {"Message", "Error", "Reelkeep"}) {
        SCOPED_TRACE(caption);
        BoxWatcher watcher(ViewableWindows(), caption);
        ShowMessageBox("Initialize and quit OK?", caption, wxYES_NO | wxICON_EXCLAMATION);
        ASSERT_TRUE(watcher.seen) << "no box came; " << DescribeScreen();
        EXPECT_EQ(watcher.title, wxString(caption));
        EXPECT_TRUE(PumpUntil([&] { return ViewableWindowTitles().Index(caption) == wxNOT_FOUND; }));
    }
}
