// Reading and writing the saved settings, and the folders that follow from them.
#include "ConfigValues.h"

#include "ExtensionList.h"
#include "FilePath.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace ConfigDefaults {
// Fallbacks used by Read only when a key is absent from the store; Write only ever writes the
// field values.
const char* const Player1Path = "cores/vlc/vlc.exe";
const char* const Player2Path = "cores/smplayer/smplayer.exe";
const char* const Viewer1Path = "explorer.exe";
// Lower-case and comma-separated, without dots, in the form ParseExtensionList reads.
const char* const MovieExts =
    "3g2,3gp,3gpp,3gpp2,asf,asx,avi,divx,f4v,flv,m1v,m2t,m2t,m2ts,m2v,m2v,m4p,m4v,mkv,mov,"
    "mp2,mp2v,mp4,mpe,mpeg,mpeg1,mpeg2,mpeg4,mpg,mpv2,mpv2,mts,mts,ogm,qt,ram,rm,rmvb,ts,"
    "vob,vro,wmv";
const char* const ImageExts = "jpg,gif,png,bmp,jpeg";
// Sizes and counts are kept as text here; nothing in this file parses them as numbers.
const char* const ThumbWidth = "80";
const char* const ThumbHeight = "60";
const char* const TextWidth = "250";
} // namespace ConfigDefaults

namespace {

// wxConfigBase::Read with a default gives the fallback only for a missing key: a key stored with
// empty text reads back as empty.
wxString ReadText(wxConfigBase* store, const char* key, const wxString& fallback)
{
    return store->Read(key, fallback);
}

// A missing key parses the fallback text; otherwise the list is whatever ParseExtensionList makes
// of the stored text.
void ReadList(wxConfigBase* store, const char* key, const wxString& fallback, wxArrayString* list)
{
    ParseExtensionList(store->Read(key, fallback), list);
}

// value starts at fallback so it holds a defined value whatever Read does; Read also sets the
// fallback when the key is missing.
bool ReadFlag(wxConfigBase* store, const char* key, bool fallback)
{
    bool value = fallback;
    store->Read(key, &value, fallback);
    return value;
}

} // namespace

// Example: a width of 1280 gives "7"; 1024 or less gives "5".
wxString DefaultThumbNumForScreenWidth(int width) { return width > 1024 ? "7" : "5"; }

// The thumbnail folder is the subfolder "thum" of the setting-info folder, joined through AddSep.
wxString ThumbDirOf(const wxString& settingInfoDir) { return AddSep(settingInfoDir) + "thum"; }

bool CreateFolderWithParents(const wxString& folder)
{
    // An empty name counts as success, so an unset folder asks for nothing; an existing folder is
    // left as it is.
    if (folder.empty() || wxDirExists(folder))
        return true;
    wxLogNull quiet; // the caller reports a failure in its own words, or not at all
    // wxPATH_MKDIR_FULL creates every missing parent as well; checking DirExists afterwards means
    // true only when the folder is really there.
    return wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && wxDirExists(folder);
}

// defaultThumbNum and defaultSettingInfoDir come from the caller, for instance from
// DefaultThumbNumForScreenWidth, because they are not fixed texts like the other defaults.
void ConfigValues::Read(wxConfigBase* store, const wxString& defaultThumbNum,
                        const wxString& defaultSettingInfoDir)
{
    m_player1_path = ReadText(store, "config/Player1Path", ConfigDefaults::Player1Path);
    m_player2_path = ReadText(store, "config/Player2Path", ConfigDefaults::Player2Path);
    m_player3_path = ReadText(store, "config/Player3Path", wxString());
    m_player4_path = ReadText(store, "config/Player4Path", wxString());
    // Only players 2 to 4 have extension lists: player 1 takes every movie that no other list
    // claims, as MediaProgramOfPath shows.
    ReadList(store, "config/Player2Ext", wxString(), &m_player2_exts);
    ReadList(store, "config/Player3Ext", wxString(), &m_player3_exts);
    ReadList(store, "config/Player4Ext", wxString(), &m_player4_exts);
    ReadList(store, "config/MovieExtFilter", ConfigDefaults::MovieExts, &m_movie_exts);

    m_viewer1_path = ReadText(store, "config/Viewer1Path", ConfigDefaults::Viewer1Path);
    m_viewer2_path = ReadText(store, "config/Viewer2Path", wxString());
    m_viewer3_path = ReadText(store, "config/Viewer3Path", wxString());
    m_viewer4_path = ReadText(store, "config/Viewer4Path", wxString());
    ReadList(store, "config/Viewer2Ext", wxString(), &m_viewer2_exts);
    ReadList(store, "config/Viewer3Ext", wxString(), &m_viewer3_exts);
    ReadList(store, "config/Viewer4Ext", wxString(), &m_viewer4_exts);
    ReadList(store, "config/ImageExtFilter", ConfigDefaults::ImageExts, &m_image_exts);

    m_thumb_width = ReadText(store, "config/ThumbWidth", ConfigDefaults::ThumbWidth);
    m_thumb_height = ReadText(store, "config/ThumbHeight", ConfigDefaults::ThumbHeight);
    m_thumb_num = ReadText(store, "config/ThumbNum", defaultThumbNum);
    m_text_width = ReadText(store, "config/TextWidth", ConfigDefaults::TextWidth);
    // When missing, ManageImage is off and UseViewCounter is on.
    m_manage_image = ReadFlag(store, "config/ManageImage", false);
    m_use_view_counter = ReadFlag(store, "config/UseViewCounter", true);

    // An empty folder text would put the catalogue into the working folder: it means
    // the default folder, as a missing value does.
    m_setting_info_dir = ReadText(store, "config/SettingInfoDir", defaultSettingInfoDir);
    if (m_setting_info_dir.empty())
        m_setting_info_dir = defaultSettingInfoDir;
}

// Writes every field under the same key Read uses, with lists joined by JoinExtensionList, so a
// Write followed by a Read gives the same values back.
void ConfigValues::Write(wxConfigBase* store) const
{
    store->Write("config/Player1Path", m_player1_path);
    store->Write("config/Player2Path", m_player2_path);
    store->Write("config/Player3Path", m_player3_path);
    store->Write("config/Player4Path", m_player4_path);
    store->Write("config/Player2Ext", JoinExtensionList(m_player2_exts));
    store->Write("config/Player3Ext", JoinExtensionList(m_player3_exts));
    store->Write("config/Player4Ext", JoinExtensionList(m_player4_exts));
    store->Write("config/MovieExtFilter", JoinExtensionList(m_movie_exts));
    store->Write("config/Viewer1Path", m_viewer1_path);
    store->Write("config/Viewer2Path", m_viewer2_path);
    store->Write("config/Viewer3Path", m_viewer3_path);
    store->Write("config/Viewer4Path", m_viewer4_path);
    store->Write("config/Viewer2Ext", JoinExtensionList(m_viewer2_exts));
    store->Write("config/Viewer3Ext", JoinExtensionList(m_viewer3_exts));
    store->Write("config/Viewer4Ext", JoinExtensionList(m_viewer4_exts));
    store->Write("config/ImageExtFilter", JoinExtensionList(m_image_exts));
    store->Write("config/SettingInfoDir", m_setting_info_dir);
    store->Write("config/ThumbWidth", m_thumb_width);
    store->Write("config/ThumbHeight", m_thumb_height);
    store->Write("config/ThumbNum", m_thumb_num);
    store->Write("config/TextWidth", m_text_width);
    store->Write("config/ManageImage", m_manage_image);
    store->Write("config/UseViewCounter", m_use_view_counter);
}
