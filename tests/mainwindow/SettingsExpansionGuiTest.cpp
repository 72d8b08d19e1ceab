// Settings texts as the main window's start-up reads them: environment references in the
// "config/" texts are expanded (a player set as "$HOME/../players/mplayer.exe" is the
// program there), while the texts the main window stores for itself (the search history
// and the selected folder) come back exactly as written.
#include "ConfigStore.h"
#include "MainWindowFixture.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

namespace {

class SettingsExpansionTest : public MainWindowTest {
protected:
    SettingsExpansionTest() { runNewFileTimer = false; }
};

} // namespace

TEST_F(SettingsExpansionTest, ConfigTextsExpandAndTheWindowsOwnTextsStayExact)
{
    const wxString folder = Videos() + "/$HOME";
    ASSERT_TRUE(wxMkdir(folder));
    {
        platform::ConfigStore store("Orvanta", "Reelkeep");
        store.Write("config/Player1Path", "$HOME/../players/mplayer.exe");
        store.Write("config/Player2Path", "${HOME}/vlc");
        store.Write("config/Player2Ext", "mkv");
        store.Write("SerchKeywordCounts", 1L);
        store.Write("SearchKeyword#0", "$HOME");
        store.Write("SelectedTreeDir", folder);
    }
    frmMain* window = StartWindow();
    EXPECT_EQ(window->m_frm_config->GetMediaPlayerPath("clip.avi"),
              Home() + "/../players/mplayer.exe");
    EXPECT_EQ(window->m_frm_config->GetMediaPlayerPath("clip.mkv"), Home() + "/vlc");
    auto* box = wxDynamicCast(window->m_frm_config->FindWindow(frmConfig::ID_TEXTCTRL_PLAYER1_PATH),
                              wxTextCtrl);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), Home() + "/../players/mplayer.exe");

    EXPECT_EQ(window->m_search_combo->GetString(0), "$HOME");
    EXPECT_EQ(window->m_dir_ctrl->GetPath(), folder);
}
