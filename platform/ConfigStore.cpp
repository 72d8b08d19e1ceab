// Registry-like settings store on a per-user file with a machine-wide fallback.
#include "ConfigStore.h"

#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace platform {

namespace {

wxString ConfigHome()
{
    wxString dir;
    if (!wxGetEnv("XDG_CONFIG_HOME", &dir) || dir.empty() || !wxIsAbsolutePath(dir))
        dir = wxGetHomeDir() + "/.config";
    return dir;
}

// Modification stamp and size of a file; -1 when there is none.
void FileStamp(const wxString& path, wxLongLong* stamp, wxULongLong* size)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0) {
        *stamp = -1;
        *size = 0;
        return;
    }
    *stamp = wxLongLong(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    *size = static_cast<unsigned long long>(st.st_size);
}

} // namespace

ConfigStore::ConfigStore(const wxString& vendor, const wxString& application)
    : wxConfigBase(application, vendor, wxEmptyString, wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
      m_userFile(UserFilePath(vendor, application)),
      m_machineFile(MachineFilePath(vendor, application)), m_path("/")
{
    // Values are stored as they are: no expansion of $VAR on reading.
    SetExpandEnvVars(false);
    Load();
}

ConfigStore::~ConfigStore() = default;

wxString ConfigStore::UserFilePath(const wxString& vendor, const wxString& application)
{
    return ConfigHome() + "/" + vendor + "/" + application + ".conf";
}

wxString ConfigStore::MachineFilePath(const wxString& vendor, const wxString& application)
{
    return "/etc/xdg/" + vendor + "/" + application + ".conf";
}

void ConfigStore::Load() const
{
    wxLogNull quiet; // a damaged file reads as far as it can, without a message box
    wxString global = wxFileExists(m_machineFile) ? m_machineFile : wxString();
    m_file = std::make_unique<wxFileConfig>(GetAppName(), GetVendorName(), m_userFile, global,
                                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    m_file->SetExpandEnvVars(false);
    m_file->SetUmask(0077);
    m_file->SetPath(m_path);
    FileStamp(m_userFile, &m_loadedStamp, &m_loadedSize);
}

void ConfigStore::Refresh() const
{
    wxLongLong stamp;
    wxULongLong size;
    FileStamp(m_userFile, &stamp, &size);
    if (!m_file || stamp != m_loadedStamp || size != m_loadedSize)
        Load();
}

wxFileConfig& ConfigStore::File() const
{
    Refresh();
    return *m_file;
}

bool ConfigStore::Save()
{
    wxFileName dir(m_userFile);
    if (!wxDirExists(dir.GetPath())) {
        if (!wxFileName::Mkdir(dir.GetPath(), 0700, wxPATH_MKDIR_FULL))
            return false;
    }
    ::chmod(dir.GetPath().fn_str(), 0700);
    bool ok;
    {
        wxLogNull quiet;
        ok = m_file->Flush();
    }
    if (ok && wxFileExists(m_userFile))
        ::chmod(m_userFile.fn_str(), 0600);
    FileStamp(m_userFile, &m_loadedStamp, &m_loadedSize);
    return ok;
}

void ConfigStore::SetPath(const wxString& path)
{
    File().SetPath(path);
    m_path = m_file->GetPath();
    if (m_path.empty())
        m_path = "/";
}

const wxString& ConfigStore::GetPath() const
{
    m_path = File().GetPath();
    return m_path;
}

bool ConfigStore::GetFirstGroup(wxString& str, long& index) const
{
    return File().GetFirstGroup(str, index);
}
bool ConfigStore::GetNextGroup(wxString& str, long& index) const
{
    return m_file->GetNextGroup(str, index);
}
bool ConfigStore::GetFirstEntry(wxString& str, long& index) const
{
    return File().GetFirstEntry(str, index);
}
bool ConfigStore::GetNextEntry(wxString& str, long& index) const
{
    return m_file->GetNextEntry(str, index);
}
size_t ConfigStore::GetNumberOfEntries(bool recursive) const
{
    return File().GetNumberOfEntries(recursive);
}
size_t ConfigStore::GetNumberOfGroups(bool recursive) const
{
    return File().GetNumberOfGroups(recursive);
}
bool ConfigStore::HasGroup(const wxString& name) const { return File().HasGroup(name); }
bool ConfigStore::HasEntry(const wxString& name) const { return File().HasEntry(name); }

bool ConfigStore::Flush(bool)
{
    // Nothing is ever pending: every change was written when it was made.
    return true;
}

bool ConfigStore::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return File().RenameEntry(oldName, newName) && Save();
}

bool ConfigStore::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return File().RenameGroup(oldName, newName) && Save();
}

bool ConfigStore::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty)
{
    return File().DeleteEntry(key, deleteGroupIfEmpty) && Save();
}

bool ConfigStore::DeleteGroup(const wxString& key) { return File().DeleteGroup(key) && Save(); }

bool ConfigStore::DeleteAll()
{
    bool removed = !wxFileExists(m_userFile) || wxRemoveFile(m_userFile);
    Load();
    return removed;
}

bool ConfigStore::DoReadString(const wxString& key, wxString* value) const
{
    return File().Read(key, value);
}

bool ConfigStore::DoReadLong(const wxString& key, long* value) const
{
    return File().Read(key, value);
}

#if wxUSE_BASE64
bool ConfigStore::DoReadBinary(const wxString& key, wxMemoryBuffer* buf) const
{
    return File().Read(key, buf);
}

bool ConfigStore::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf)
{
    return File().Write(key, buf) && Save();
}
#endif

bool ConfigStore::DoWriteString(const wxString& key, const wxString& value)
{
    return File().Write(key, value) && Save();
}

bool ConfigStore::DoWriteLong(const wxString& key, long value)
{
    return File().Write(key, value) && Save();
}

} // namespace platform
