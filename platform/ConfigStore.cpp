// Registry-like settings store on a per-user file with a machine-wide fallback.
#include "ConfigStore.h"

#include "ReplaceFile.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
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
    // The stamp is the modification time in nanoseconds (seconds times 1000000000 plus the
    // nanoseconds), so two writes within one second differ where the file system keeps finer
    // times; the size is compared alongside it in Refresh.
    if (::stat(path.fn_str(), &st) != 0) {
        *stamp = -1;
        *size = 0;
        return;
    }
    *stamp = wxLongLong(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    *size = static_cast<unsigned long long>(st.st_size);
}

// A file that cannot be opened gives no bytes, so a missing user file reads as an empty store.
std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buf[65536];
    ssize_t n;
    // An interrupted read is retried; the loop stops at end of file or at any other error, keeping
    // what was read before it.
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Whether the file store reads the line as an entry whose name is empty ("=x",
// "  = x", "\ =x"): it cannot hold one, and asserts.
bool IsNamelessEntry(const std::string& line)
{
    size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
        ++start;
    // Blank lines, group headers and comment lines are never entries.
    if (start == line.size() || line[start] == '[' || line[start] == ';' || line[start] == '#')
        return false;
    size_t end = start;
    // A backslash skips the character after it, so an escaped '=' stays in the name: for "a\=b=c"
    // the scan passes index 2 and stops at index 4, giving the name "a\=b".
    for (; end < line.size() && line[end] != '='; ++end) {
        // A backslash as the last character ends the scan without any '=', so the line is not
        // counted as nameless.
        if (line[end] == '\\' && ++end == line.size())
            break;
    }
    if (end >= line.size())
        return false; // no '=': the store skips the line itself
    std::string name = line.substr(start, end - start);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    return name.empty() || name == "\\"; // a lone backslash escapes nothing
}

// The file's settings, without the lines the file store cannot take.
std::unique_ptr<wxFileConfig> ReadStore(const wxString& path)
{
    const std::string bytes = ReadBytes(path);
    std::string kept;
    kept.reserve(bytes.size());
    size_t begin = 0;
    while (begin < bytes.size()) {
        // Each line keeps its '\n', so the kept bytes are the file's own bytes minus the dropped
        // lines; a last line without a line end is taken up to the end.
        size_t end = bytes.find('\n', begin);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string line = bytes.substr(begin, end - begin);
        if (!IsNamelessEntry(line))
            kept += line;
        begin = end;
    }
    wxLogNull quiet; // a damaged file reads as far as it can, without a message box
    wxMemoryInputStream stream(kept.data(), kept.size());
    auto store = std::make_unique<wxFileConfig>(stream);
    // The outer wxConfigBase expands environment references when a value is read back through it,
    // so the inner stores keep texts as written; this way expansion happens once and follows the
    // outer store's setting.
    store->SetExpandEnvVars(false);
    return store;
}

// An exclusive lock on a file, held while the object lives.
class FileLock {
public:
    // The lock file is created with 0600 when it does not exist yet.
    explicit FileLock(const wxString& path)
        : m_fd(::open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // flock blocks until the lock is free; an interrupted wait is retried, and any other error
        // closes the file, leaving IsHeld false.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

// m_path starts at the root before Load, because Load applies it to both inner stores.
ConfigStore::ConfigStore(const wxString& vendor, const wxString& application)
    : wxConfigBase(application, vendor, wxEmptyString, wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
      m_userFile(UserFilePath(vendor, application)),
      m_machineFile(MachineFilePath(vendor, application)), m_path("/")
{
    // Texts are read as the framework reads them, with "$NAME" and "${NAME}" expanded
    // (a reader that needs a text exactly as written turns that off for its read);
    // the files underneath keep them as written.
    Load();
}

ConfigStore::~ConfigStore() = default;

// For example vendor "V" and application "A" with XDG_CONFIG_HOME unset give
// "$HOME/.config/V/A.conf".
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
    // The stamp is taken before the read, so a write that lands during the read leaves a newer
    // stamp on disk, and the next Refresh reads the file again.
    FileStamp(m_userFile, &m_loadedStamp, &m_loadedSize);
    m_user = ReadStore(m_userFile);
    // A freshly read store starts at the root; the current path is put back on both stores.
    m_user->SetPath(m_path);
    m_machine.reset();
    // When the machine-wide file has gone, the machine store stays null and only the user's values
    // are seen.
    if (wxFileExists(m_machineFile)) {
        m_machine = ReadStore(m_machineFile);
        m_machine->SetPath(m_path);
    }
}

void ConfigStore::Refresh() const
{
    wxLongLong stamp;
    wxULongLong size;
    FileStamp(m_userFile, &stamp, &size);
    // Every User() access comes here, so each read first checks the file's stamp and reloads when
    // another object or process changed it, or when nothing has been read yet.
    if (!m_user || stamp != m_loadedStamp || size != m_loadedSize)
        Load();
}

wxFileConfig& ConfigStore::User() const
{
    Refresh();
    return *m_user;
}

bool ConfigStore::Change(const std::function<bool(wxFileConfig&)>& change)
{
    const wxString dir = wxFileName(m_userFile).GetPath();
    if (!wxDirExists(dir) && !wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL))
        return false;
    ::chmod(dir.fn_str(), 0700);
    FileLock lock(m_userFile + ".lock");
    if (!lock.IsHeld())
        return false;
    // Reading again under the lock makes the change apply to the newest contents, so a write by
    // another program since the last Refresh is kept.
    Load(); // what other programs wrote up to now
    // When change returns false nothing is written, though m_user already holds the re-read
    // contents.
    return change(*m_user) && Save();
}

bool ConfigStore::Save()
{
    wxMemoryOutputStream stream;
    // The whole store is serialised into memory as UTF-8 before any byte reaches the file.
    if (!m_user->Save(stream, wxConvUTF8))
        return false;
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), stream.GetSize());
    const std::string path(m_userFile.fn_str());
    // A new file is made private first; the replacement keeps its permissions.
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0)
        ::close(made);
    if (!ReplaceFileContents(path, bytes))
        return false;
    // Recording the stamp of the file as this object wrote it keeps the next Refresh from reading
    // its own write again.
    FileStamp(m_userFile, &m_loadedStamp, &m_loadedSize);
    return true;
}

void ConfigStore::SetPath(const wxString& path) { MovePath(path); }

void ConfigStore::MovePath(const wxString& path) const
{
    // The user store resolves the path (relative names, "..") and the machine store is moved to
    // the same result, so both look at the same group.
    User().SetPath(path);
    m_path = m_user->GetPath();
    // An empty result means the root and is stored as "/".
    if (m_path.empty())
        m_path = "/";
    if (m_machine)
        m_machine->SetPath(m_path);
}

const wxString& ConfigStore::GetPath() const
{
    m_path = User().GetPath();
    return m_path;
}

wxArrayString ConfigStore::Names(bool groups) const
{
    wxArrayString names;
    // The user's names come first; a name the machine file also has is added once, in the user's
    // position: user [a, b] and machine [b, c] give [a, b, c].
    for (const wxFileConfig* store : {&User(), m_machine.get()}) {
        if (!store)
            continue;
        wxString name;
        long index = 0;
        for (bool more = groups ? store->GetFirstGroup(name, index)
                                : store->GetFirstEntry(name, index);
             more;
             more = groups ? store->GetNextGroup(name, index) : store->GetNextEntry(name, index)) {
            if (names.Index(name) == wxNOT_FOUND)
                names.Add(name);
        }
    }
    return names;
}

size_t ConfigStore::Count(bool groups, bool recursive) const
{
    size_t count = Names(groups).size();
    if (!recursive)
        return count;
    // Each group is entered, counted in turn and left again, so the current path is the same on
    // return.
    const wxString here = m_path;
    for (const wxString& group : Names(true)) {
        MovePath(group);
        count += Count(groups, true);
        MovePath(here);
    }
    return count;
}

bool ConfigStore::GetFirstGroup(wxString& str, long& index) const
{
    // The index counts into this list of names, so changes made after this call show only at the
    // next GetFirstGroup.
    m_groupNames = Names(true);
    index = 0;
    return GetNextGroup(str, index);
}
bool ConfigStore::GetNextGroup(wxString& str, long& index) const
{
    // A negative index or one past the end ends the enumeration.
    if (index < 0 || static_cast<size_t>(index) >= m_groupNames.size())
        return false;
    str = m_groupNames[index++];
    return true;
}
bool ConfigStore::GetFirstEntry(wxString& str, long& index) const
{
    m_entryNames = Names(false);
    index = 0;
    return GetNextEntry(str, index);
}
bool ConfigStore::GetNextEntry(wxString& str, long& index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_entryNames.size())
        return false;
    str = m_entryNames[index++];
    return true;
}
size_t ConfigStore::GetNumberOfEntries(bool recursive) const { return Count(false, recursive); }
size_t ConfigStore::GetNumberOfGroups(bool recursive) const { return Count(true, recursive); }
bool ConfigStore::HasGroup(const wxString& name) const
{
    // A group in either file counts.
    return User().HasGroup(name) || (m_machine && m_machine->HasGroup(name));
}
bool ConfigStore::HasEntry(const wxString& name) const
{
    return User().HasEntry(name) || (m_machine && m_machine->HasEntry(name));
}

bool ConfigStore::Flush(bool)
{
    // Nothing is ever pending: every change was written when it was made.
    return true;
}

bool ConfigStore::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Change([&](wxFileConfig& c) { return c.RenameEntry(oldName, newName); });
}

bool ConfigStore::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Change([&](wxFileConfig& c) { return c.RenameGroup(oldName, newName); });
}

bool ConfigStore::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty)
{
    return Change([&](wxFileConfig& c) { return c.DeleteEntry(key, deleteGroupIfEmpty); });
}

bool ConfigStore::DeleteGroup(const wxString& key)
{
    return Change([&](wxFileConfig& c) { return c.DeleteGroup(key); });
}

bool ConfigStore::DeleteAll()
{
    bool removed;
    {
        FileLock lock(m_userFile + ".lock");
        // A missing file counts as removed.
        removed = !wxFileExists(m_userFile) || wxRemoveFile(m_userFile);
    }
    // After the removal the user store reads as empty, and values of the machine-wide file stay
    // visible.
    Load();
    return removed;
}

bool ConfigStore::DoReadString(const wxString& key, wxString* value) const
{
    // The user's value wins; the machine-wide file is read only when the user's file lacks the
    // key.
    return User().Read(key, value) || (m_machine && m_machine->Read(key, value));
}

bool ConfigStore::DoReadLong(const wxString& key, long* value) const
{
    return User().Read(key, value) || (m_machine && m_machine->Read(key, value));
}

#if wxUSE_BASE64
bool ConfigStore::DoReadBinary(const wxString& key, wxMemoryBuffer* buf) const
{
    return User().Read(key, buf) || (m_machine && m_machine->Read(key, buf));
}

bool ConfigStore::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf)
{
    return Change([&](wxFileConfig& c) { return c.Write(key, buf); });
}
#endif

bool ConfigStore::DoWriteString(const wxString& key, const wxString& value)
{
    // Each write is a whole locked cycle of re-read, change and file replacement.
    return Change([&](wxFileConfig& c) { return c.Write(key, value); });
}

bool ConfigStore::DoWriteLong(const wxString& key, long value)
{
    return Change([&](wxFileConfig& c) { return c.Write(key, value); });
}

} // namespace platform
