// The saved settings of the settings window: the values that the rest of the program
// reads through the window's getters, with their names and defaults in the settings store.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

namespace ConfigDefaults {
extern const char* const Player1Path; // "cores/vlc/vlc.exe"
extern const char* const Player2Path; // "cores/smplayer/smplayer.exe"
extern const char* const Viewer1Path; // "explorer.exe"
// The movie extensions as stored by default and as the movie "Initialize" buttons put
// them into the filter box: 42 entries, four of them twice.
extern const char* const MovieExts;
extern const char* const ImageExts; // "jpg,gif,png,bmp,jpeg"
extern const char* const ThumbWidth; // "80"
extern const char* const ThumbHeight; // "60"
extern const char* const TextWidth; // "250"
} // namespace ConfigDefaults

// Thumbnails per movie that suit a screen of that width: "7" above 1024 pixels, else "5".
wxString DefaultThumbNumForScreenWidth(int width);

// The thumbnail root of a setting-information folder: the folder, a separator, "thum".
wxString ThumbDirOf(const wxString& settingInfoDir);

// Creates folder with every missing parent, quietly; true when it exists afterwards.
// An empty text needs nothing and counts as success.
bool CreateFolderWithParents(const wxString& folder);

struct ConfigValues {
    wxString m_player1_path;
    wxString m_player2_path;
    wxString m_player3_path;
    wxString m_player4_path;
    wxArrayString m_player2_exts;
    wxArrayString m_player3_exts;
    wxArrayString m_player4_exts;
    wxArrayString m_movie_exts;

    wxString m_viewer1_path;
    wxString m_viewer2_path;
    wxString m_viewer3_path;
    wxString m_viewer4_path;
    wxArrayString m_viewer2_exts;
    wxArrayString m_viewer3_exts;
    wxArrayString m_viewer4_exts;
    wxArrayString m_image_exts;

    wxString m_setting_info_dir;
    wxString m_thumb_width;
    wxString m_thumb_height;
    wxString m_thumb_num;
    wxString m_text_width;
    bool m_manage_image = false;
    bool m_use_view_counter = true;

    // Reads the 23 "config/" values, each with its default when missing: defaultThumbNum
    // for "config/ThumbNum", defaultSettingInfoDir for "config/SettingInfoDir", which
    // also stands for a stored empty folder text. Lists are parsed into normal form.
    void Read(wxConfigBase* store, const wxString& defaultThumbNum,
              const wxString& defaultSettingInfoDir);
    // Writes the 23 values: texts, lists joined by ",", the two flags as booleans.
    void Write(wxConfigBase* store) const;
};
