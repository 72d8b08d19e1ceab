// The about window: logo, product name, version with build, and what its buttons do.
#include "AppVersion.h"
#include "MainIds.h"
#include "Screenshot.h"
#include "TestPaths.h"
#include "WorkingFolder.h"
#include "frmabout.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

// The about window reads its pictures from the working folder, the program folder.
class AboutWindow : public ::testing::Test {
protected:
    // The working folder is switched to the program folder for the test and released in TearDown
    // before the next test runs.
    void SetUp() override { m_programFolder = std::make_unique<ScopedWorkingFolder>(ProgramDir()); }
    void TearDown() override { m_programFolder.reset(); }

    // A top-level window with no parent; the caller must Destroy it.
    frmAbout* Open(AppVersion* version)
    {
        frmAbout* about = new frmAbout(nullptr, version, ID_FRMABOUT, "frmAbout", wxDefaultPosition,
                                       wxSize(450, 300));
        about->Show();
        return about;
    }

    std::unique_ptr<ScopedWorkingFolder> m_programFolder;
};

} // namespace

TEST_F(AboutWindow, ShowsTheVersionWithItsBuild)
{
    const struct {
        int third;
        const char* label;
    } cases[] = {{0, "10.0  build 001"}, {2, "10.0.2  build 001"}};
    for (const auto& c : cases) {
        AppVersion version(10, 0, c.third);
        version.SetBuildString("001");
        frmAbout* about = Open(&version);
        EXPECT_EQ(about->m_version_label->GetLabel(), c.label);
        EXPECT_EQ(about->m_product_label->GetLabel(), "Reelkeep Ver.");
        EXPECT_EQ(about->GetSize(), wxSize(450, 300));
        if (c.third == 0) {
            // The screenshot is taken once, for the first case only.
            EXPECT_TRUE(SaveScreenshot(about, "about_window"))
                << "about_window: the window never reached the screen, or the picture was not "
                   "written";
        }
        // Destroy rather than delete, as wx top-level windows require.
        about->Destroy();
    }
}

TEST_F(AboutWindow, CloseHidesAndEachCommandMakesANewWindow)
{
    AppVersion version(10, 0, 0);
    version.SetBuildString("001");
    frmAbout* first = Open(&version);
    // The event is built by hand and sent to the button's own handler, so no real click is needed.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(first->m_close_button);
    first->m_close_button->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(first->IsShown());
    // Close only hides the window, and the window is not marked for deletion.
    EXPECT_FALSE(first->IsBeingDeleted());

    frmAbout* second = Open(&version);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
    first->Destroy();
    second->Destroy();
}

TEST_F(AboutWindow, LogoIsDrawnAt128WhenThePictureIsThere)
{
    // A default-constructed window is enough to load a picture; the test is skipped when the logo
    // is missing.
    frmAbout about;
    if (!wxFileExists("about_logo.png"))
        GTEST_SKIP() << "about_logo.png is not in the program folder";
    const wxBitmap logo = about.GetBitmapResource("about_logo.png");
    ASSERT_TRUE(logo.IsOk());
    EXPECT_EQ(logo.GetWidth(), 128);
    EXPECT_EQ(logo.GetHeight(), 128);
    // An unknown name gives an invalid bitmap, not a failure.
    EXPECT_FALSE(about.GetBitmapResource("other.png").IsOk());
}

TEST_F(AboutWindow, MissingPicturesLeaveAPlainWindow)
{
    // Releasing the program folder first means the pictures are not found, yet the window still
    // opens.
    m_programFolder.reset(); // no logo, no icon here
    AppVersion version(10, 0, 0);
    frmAbout* about = Open(&version);
    EXPECT_FALSE(about->GetBitmapResource("about_logo.png").IsOk());
    EXPECT_TRUE(about->IsShown());
    about->Destroy();
}
