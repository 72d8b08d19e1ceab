// The table of the players and viewers.
#include "ProgramSettings.h"

#include "ConfigControlIds.h"
#include "ConfigValues.h"

// Each entry holds the kind, the number, a name, the path key, the list key, the default path, the
// ConfigValues members for path and list, then three control ids. Entries numbered 1 have no list
// key or list member; Read skips them, and MediaProgramOfPath uses them as the fall-back. Only
// player 1, player 2 and viewer 1 have a non-empty default path.
const ProgramSetting kProgramSettings[kProgramSettingCount] = {
    {ProgramKind::Player, 1, "Player1", "config/Player1Path", nullptr, ConfigDefaults::Player1Path,
     &ConfigValues::m_player1_path, nullptr, ConfigControlIds::ID_TEXTCTRL_PLAYER1_PATH,
     ConfigControlIds::ID_BUTTON_PLAYER1_PATH, ConfigControlIds::ID_TEXTCTRL_PLAYER1_EXT},
    {ProgramKind::Player, 2, "Player2", "config/Player2Path", "config/Player2Ext",
     ConfigDefaults::Player2Path, &ConfigValues::m_player2_path, &ConfigValues::m_player2_exts,
     ConfigControlIds::ID_TEXTCTRL_PLAYER2_PATH, ConfigControlIds::ID_BUTTON_PLAYER2_PATH,
     ConfigControlIds::ID_TEXTCTRL_PLAYER2_EXT},
    {ProgramKind::Player, 3, "Player3", "config/Player3Path", "config/Player3Ext", "",
     &ConfigValues::m_player3_path, &ConfigValues::m_player3_exts,
     ConfigControlIds::ID_TEXTCTRL_PLAYER3_PATH, ConfigControlIds::ID_BUTTON_PLAYER3_PATH,
     ConfigControlIds::ID_TEXTCTRL_PLAYER3_EXT},
    {ProgramKind::Player, 4, "Player4", "config/Player4Path", "config/Player4Ext", "",
     &ConfigValues::m_player4_path, &ConfigValues::m_player4_exts,
     ConfigControlIds::ID_TEXTCTRL_PLAYER4_PATH, ConfigControlIds::ID_BUTTON_PLAYER4_PATH,
     ConfigControlIds::ID_TEXTCTRL_PLAYER4_EXT},
    {ProgramKind::Viewer, 1, "Viewer1", "config/Viewer1Path", nullptr, ConfigDefaults::Viewer1Path,
     &ConfigValues::m_viewer1_path, nullptr, ConfigControlIds::ID_TEXTCTRL_VIEWER1_PATH,
     ConfigControlIds::ID_BUTTON_VIEWER1_PATH, ConfigControlIds::ID_TEXTCTRL_VIEWER1_EXT},
    {ProgramKind::Viewer, 2, "Viewer2", "config/Viewer2Path", "config/Viewer2Ext", "",
     &ConfigValues::m_viewer2_path, &ConfigValues::m_viewer2_exts,
     ConfigControlIds::ID_TEXTCTRL_VIEWER2_PATH, ConfigControlIds::ID_BUTTON_VIEWER2_PATH,
     ConfigControlIds::ID_TEXTCTRL_VIEWER2_EXT},
    {ProgramKind::Viewer, 3, "Viewer3", "config/Viewer3Path", "config/Viewer3Ext", "",
     &ConfigValues::m_viewer3_path, &ConfigValues::m_viewer3_exts,
     ConfigControlIds::ID_TEXTCTRL_VIEWER3_PATH, ConfigControlIds::ID_BUTTON_VIEWER3_PATH,
     ConfigControlIds::ID_TEXTCTRL_VIEWER3_EXT},
    {ProgramKind::Viewer, 4, "Viewer4", "config/Viewer4Path", "config/Viewer4Ext", "",
     &ConfigValues::m_viewer4_path, &ConfigValues::m_viewer4_exts,
     ConfigControlIds::ID_TEXTCTRL_VIEWER4_PATH, ConfigControlIds::ID_BUTTON_VIEWER4_PATH,
     ConfigControlIds::ID_TEXTCTRL_VIEWER4_EXT},
};

// One entry per kind, each with its key, default list, member and filter control id; the outer
// loop of ConfigValues::Write runs over these, writing each kind's programs before its media list.
const MediaListSetting kMediaListSettings[2] = {
    {ProgramKind::Player, "config/MovieExtFilter", ConfigDefaults::MovieExts,
     &ConfigValues::m_movie_exts, ConfigControlIds::ID_TEXTCTRL_MOVIE_EXT_FILTER},
    {ProgramKind::Viewer, "config/ImageExtFilter", ConfigDefaults::ImageExts,
     &ConfigValues::m_image_exts, ConfigControlIds::ID_TEXTCTRL_IMAGE_EXT_FILTER},
};

// A linear scan that returns nullptr when no entry has that kind and number, such as number 0 or
// 5; MediaProgramOfPath asks only for 1 to 4, which the table holds for both kinds.
const ProgramSetting* FindProgramSetting(ProgramKind kind, int number)
{
    for (const ProgramSetting& setting : kProgramSettings)
        if (setting.kind == kind && setting.number == number)
            return &setting;
    return nullptr;
}
