// Reading and writing the saved settings, and the folders that follow from them.
#include "ConfigValues.h"

#include "ExtensionList.h"
#include "FilePath.h"
#include "ProgramSettings.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace ConfigDefaults {
const char* const Player1Path = "cores/vlc/vlc.exe";
const char* const Player2Path = "cores/smplayer/smplayer.exe";
const char* const Viewer1Path = "explorer.exe";
const char* const MovieExts =
    "3g2,3gp,3gpp,3gpp2,asf,asx,avi,divx,f4v,flv,m1v,m2t,m2t,m2ts,m2v,m2v,m4p,m4v,mkv,mov,"
    "mp2,mp2v,mp4,mpe,mpeg,mpeg1,mpeg2,mpeg4,mpg,mpv2,mpv2,mts,mts,ogm,qt,ram,rm,rmvb,ts,"
    "vob,vro,wmv";
const char* const ImageExts = "jpg,gif,png,bmp,jpeg";
const char* const ThumbWidth = "80";
const char* const ThumbHeight = "60";
const char* const TextWidth = "250";
} // namespace ConfigDefaults

namespace {

// Read returns fallback when the key is missing.
wxString ReadText(wxConfigBase* store, const char* key, const wxString& fallback)
{
    return store->Read(key, fallback);
}

void ReadList(wxConfigBase* store, const char* key, const wxString& fallback, wxArrayString* list)
{
    ParseExtensionList(store->Read(key, fallback), list);
}

// value starts at fallback, so a failed Read leaves the default.
bool ReadFlag(wxConfigBase* store, const char* key, bool fallback)
{
    bool value = fallback;
    store->Read(key, &value, fallback);
    return value;
}

} // namespace

// Strictly above 1024: a width of 1280 gives "7", and 1024 itself gives "5".
wxString DefaultThumbNumForScreenWidth(int width) { return width > 1024 ? "7" : "5"; }

wxString ThumbDirOf(const wxString& settingInfoDir) { return AddSep(settingInfoDir) + "thum"; }

bool CreateFolderWithParents(const wxString& folder)
{
    // Nothing to do for an empty text or an existing folder; both count as success.
    if (folder.empty() || wxDirExists(folder))
        return true;
    wxLogNull quiet; // the caller reports a failure in its own words, or not at all
    // Checking for the folder after Mkdir makes success mean the folder is really there.
    return wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && wxDirExists(folder);
}

void ConfigValues::Read(wxConfigBase* store, const wxString& defaultThumbNum,
                        const wxString& defaultSettingInfoDir)
{
    // Each program's path falls back to its table default; program extension lists fall back to
    // empty, so only the two media lists have default contents.
    for (const ProgramSetting& program : kProgramSettings) {
        this->*program.path = ReadText(store, program.pathKey, program.defaultPath);
        // Player 1 and viewer 1 have no list key and no list member, so they are skipped here.
        if (program.list)
            ReadList(store, program.listKey, wxString(), &(this->*program.list));
    }
    for (const MediaListSetting& media : kMediaListSettings)
        ReadList(store, media.key, media.defaultList, &(this->*media.list));

    // Width, height and text width default to the ConfigDefaults texts; the default thumbnail
    // count comes from the caller.
    m_thumb_width = ReadText(store, "config/ThumbWidth", ConfigDefaults::ThumbWidth);
    m_thumb_height = ReadText(store, "config/ThumbHeight", ConfigDefaults::ThumbHeight);
    m_thumb_num = ReadText(store, "config/ThumbNum", defaultThumbNum);
    m_text_width = ReadText(store, "config/TextWidth", ConfigDefaults::TextWidth);
    m_manage_image = ReadFlag(store, "config/ManageImage", false);
    m_use_view_counter = ReadFlag(store, "config/UseViewCounter", true);

    // An empty folder text would put the catalogue into the working folder: it means
    // the default folder, as a missing value does.
    m_setting_info_dir = ReadText(store, "config/SettingInfoDir", defaultSettingInfoDir);
    if (m_setting_info_dir.empty())
        m_setting_info_dir = defaultSettingInfoDir;
}

void ConfigValues::Write(wxConfigBase* store) const
{
    // Per kind: the paths, the lists, then the kind's media list.
    for (const MediaListSetting& media : kMediaListSettings) {
        // kProgramSettings is scanned twice for each kind, first for paths and then for lists, so
        // all of a kind's paths come before its lists in the store.
        for (const ProgramSetting& program : kProgramSettings)
            if (program.kind == media.kind)
                store->Write(program.pathKey, this->*program.path);
        for (const ProgramSetting& program : kProgramSettings)
            if (program.kind == media.kind && program.list)
                store->Write(program.listKey, JoinExtensionList(this->*program.list));
        store->Write(media.key, JoinExtensionList(this->*media.list));
    }
    // These values do not depend on the tables, so they are written once after the loop.
    store->Write("config/SettingInfoDir", m_setting_info_dir);
    store->Write("config/ThumbWidth", m_thumb_width);
    store->Write("config/ThumbHeight", m_thumb_height);
    store->Write("config/ThumbNum", m_thumb_num);
    store->Write("config/TextWidth", m_text_width);
    store->Write("config/ManageImage", m_manage_image);
    store->Write("config/UseViewCounter", m_use_view_counter);
}
