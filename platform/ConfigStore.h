// A settings store that behaves like a registry key of the current user.
#pragma once

#include <functional>
#include <memory>
#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

namespace platform {

// One store per vendor and application, kept in
// $XDG_CONFIG_HOME/<vendor>/<application>.conf (file 0600, folder 0700), with the
// machine-wide /etc/xdg/<vendor>/<application>.conf read for values the user's file
// lacks. Like the registry it has no unsaved state: every write reaches the file at
// once, and a store object sees what another object or process wrote meanwhile. Each
// change re-reads the file and replaces it while it holds a lock on
// "<application>.conf.lock" beside it, so that two programs writing at once lose
// nothing. A line that no value can be read from (one with an empty name, "=x") is
// ignored, and dropped at the next write. DeleteAll removes the user's file. Texts are
// written exactly; reading expands environment references ("$HOME") as the framework's
// stores do, unless SetExpandEnvVars(false).
class ConfigStore : public wxConfigBase {
public:
    ConfigStore(const wxString& vendor, const wxString& application);
    ~ConfigStore() override;

    static wxString UserFilePath(const wxString& vendor, const wxString& application);
    static wxString MachineFilePath(const wxString& vendor, const wxString& application);

    wxString GetUserFilePath() const { return m_userFile; }

    void SetPath(const wxString& path) override;
    const wxString& GetPath() const override;

    bool GetFirstGroup(wxString& str, long& index) const override;
    bool GetNextGroup(wxString& str, long& index) const override;
    bool GetFirstEntry(wxString& str, long& index) const override;
    bool GetNextEntry(wxString& str, long& index) const override;
    size_t GetNumberOfEntries(bool recursive = false) const override;
    size_t GetNumberOfGroups(bool recursive = false) const override;
    bool HasGroup(const wxString& name) const override;
    bool HasEntry(const wxString& name) const override;

    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

protected:
    bool DoReadString(const wxString& key, wxString* value) const override;
    bool DoReadLong(const wxString& key, long* value) const override;
#if wxUSE_BASE64
    bool DoReadBinary(const wxString& key, wxMemoryBuffer* buf) const override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) override;
#endif
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;

private:
    // Re-reads the files when the user's file changed since it was last read or written.
    void Refresh() const;
    void Load() const;
    // Under the lock: reads the user's file afresh, applies change to it and replaces the
    // file by the result; false when change or the write fails.
    bool Change(const std::function<bool(wxFileConfig&)>& change);
    bool Save();
    wxFileConfig& User() const;
    // SetPath on both files.
    void MovePath(const wxString& path) const;
    // The names of the groups or entries at the current path, the user's first.
    wxArrayString Names(bool groups) const;
    // The number of entries or groups at the current path and, when recursive, below it.
    size_t Count(bool groups, bool recursive) const;

    wxString m_userFile;
    wxString m_machineFile;
    mutable std::unique_ptr<wxFileConfig> m_user;
    mutable std::unique_ptr<wxFileConfig> m_machine; // null without a machine-wide file
    mutable wxString m_path;
    mutable wxLongLong m_loadedStamp = -1;
    mutable wxULongLong m_loadedSize = 0;
    mutable wxArrayString m_groupNames; // of the running GetFirstGroup / GetNextGroup
    mutable wxArrayString m_entryNames; // of the running GetFirstEntry / GetNextEntry
};

} // namespace platform
