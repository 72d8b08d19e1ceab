// The new-file check: one listing of each folder, the catalogue looked up in it, and
// the writes in one transaction.
#include "NewFileScan.h"

#include "DbAccessor.h"
#include "FileNames.h"
#include "FilePath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

namespace {

// True when every byte is below 0x80; such bytes mean the same as UTF-8 and as file-name bytes, so
// the callers below skip any conversion for them.
bool IsAscii(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Stored texts are UTF-8; a file name's bytes may be anything (see FileNames.h).
std::string FileBytesOfStored(const std::string& stored)
{
    if (IsAscii(stored))
        return stored;
    // A stored text with any non-ASCII byte is read as UTF-8 and turned into the bytes the file
    // system uses for that name.
    return platform::FileNameBytes(wxString::FromUTF8(stored.data(), stored.size()));
}

// The reverse way: file-name bytes to text, with ASCII bytes taken as they are.
wxString TextOfFileBytes(const std::string& bytes)
{
    if (IsAscii(bytes))
        return wxString::FromAscii(bytes.data(), bytes.size());
    return platform::FileNameText(bytes);
}

// The text's UTF-8 bytes, the form in which paths are stored and handed to the database.
std::string StoredOfText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// True only when stat succeeds, following links, and the file type bits equal type, as S_IFREG for
// a regular file.
bool StatIs(const std::string& path, mode_t type)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// One folder as the file system shows it, links followed as a plain stat follows them.
struct FolderListing {
    bool opened = false;
    bool readable = true; // false: the folder may exist but its names cannot be read
    std::vector<std::string> nonFolders; // names that are no folder (what wxDir calls files)
    std::unordered_set<std::string> regularFiles;
};

FolderListing ListFolder(const std::string& folder)
{
    FolderListing listing;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        // errno is opendir's: a missing folder or a non-folder counts as readable, so its files
        // are known to be gone; any other failure, such as no permission, leaves readable false
        // and the caller stats each file instead.
        listing.readable = errno == ENOENT || errno == ENOTDIR;
        return listing;
    }
    listing.opened = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // d_type saves a stat per entry; links and file systems that report DT_UNKNOWN are
        // stat-ed, so a link to a folder counts as a folder, and a broken link stays neither
        // folder nor regular file. folder ends with a slash, so folder + name is the entry's path.
        bool isFolder = entry->d_type == DT_DIR;
        bool isRegular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::stat((folder + name).c_str(), &st) == 0) {
                isFolder = S_ISDIR(st.st_mode);
                isRegular = S_ISREG(st.st_mode);
            }
        }
        // A regular file lands in both sets; a device or socket only in nonFolders.
        if (isRegular)
            listing.regularFiles.insert(name);
        if (!isFolder)
            listing.nonFolders.push_back(name);
    }
    ::closedir(dir);
    return listing;
}

// "/m" and "/m/" both become "/m/" and so share one listing key; an empty text becomes "/".
std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// A null flag means the work cannot be cancelled.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

} // namespace

NewFileListing ListNewFiles(const wxArrayString& watchFolders, const MediaFileFilter& filter,
                            const std::vector<std::string>& cataloguePaths,
                            const std::atomic<bool>* cancel)
{
    NewFileListing result;
    std::unordered_map<std::string, FolderListing> listings;
    // Each folder is read at most once per call, shared by the watch folders and the catalogue's
    // folders; the returned reference stays valid while later folders are inserted, as
    // unordered_map elements never move.
    const auto listingOf = [&listings](const std::string& folder) -> const FolderListing& {
        auto found = listings.find(folder);
        if (found == listings.end())
            found = listings.emplace(folder, ListFolder(folder)).first;
        return found->second;
    };

    for (const wxString& folder : watchFolders) {
        if (Cancelled(cancel))
            return result;
        if (folder.empty())
            continue;
        const FolderListing& listing = listingOf(WithSeparator(platform::FileNameBytes(folder)));
        std::vector<wxString> names;
        for (const std::string& name : listing.nonFolders)
            if (name[0] != '.') // hidden files are not the folder's own
                names.push_back(TextOfFileBytes(name));
        // Sorting puts each folder's media paths in name order, whatever order readdir gave them.
        std::sort(names.begin(), names.end());
        for (const wxString& name : names) {
            const wxString path = FilePath::Combine(folder, name);
            if (filter.IsCatalogueMedia(path))
                result.mediaPaths.push_back(StoredOfText(path));
        }
    }

    for (const std::string& stored : cataloguePaths) {
        if (Cancelled(cancel))
            return result;
        const std::string path = FileBytesOfStored(stored);
        // The listing key keeps the slash: "/m/a.mkv" splits into "/m/" and "a.mkv", the same key
        // a watch folder "/m" gets from WithSeparator.
        const size_t slash = path.rfind('/');
        bool exists;
        if (slash == std::string::npos) {
            exists = StatIs(path, S_IFREG);
        } else {
            const FolderListing& listing = listingOf(path.substr(0, slash + 1));
            if (listing.opened)
                exists = listing.regularFiles.count(path.substr(slash + 1)) > 0;
            else if (listing.readable)
                exists = false; // the folder itself is gone
            else
                exists = StatIs(path, S_IFREG);
        }
        // Only a file shown missing is reported, by its stored text as the database holds it.
        if (!exists)
            result.vanished.push_back(stored);
    }
    return result;
}

int FindNewFiles(DbAccessor& db, const wxArrayString& watchFolders, const MediaFileFilter& filter,
                 TempFilesRecList& list, const std::atomic<bool>* cancel)
{
    // Emptied first, so the list holds only this check's rows.
    list.Clear();
    std::vector<std::string> cataloguePaths;
    const int rc = db.SelectMoviePaths(cataloguePaths, filter.ManagesImages());
    // A catalogue that cannot be read has no rows to prune; the listing still counts.
    if (rc != 0)
        cataloguePaths.clear();
    const NewFileListing listing = ListNewFiles(watchFolders, filter, cataloguePaths, cancel);
    // A cancelled check writes nothing and returns 0; the partial listing is dropped.
    if (Cancelled(cancel))
        return 0;
    return db.RecordNewFileCheck(listing.vanished, listing.mediaPaths, list);
}

// Cancels and joins, so the thread never outlives the flags it reads.
NewFileScan::~NewFileScan() { Cancel(); }

bool NewFileScan::Start(const wxString& dbPath, const wxArrayString& watchFolders,
                        const MediaFileFilter& filter, DoneHandler onDone)
{
    // One scan at a time: a second Start while one runs starts nothing and returns false.
    if (m_running.load())
        return false;
    // A finished thread must still be joined before m_thread is assigned; assigning over a
    // joinable std::thread calls std::terminate.
    if (m_thread.joinable())
        m_thread.join();
    // Reset before the thread starts, so an earlier Cancel does not stop the new scan.
    m_cancel = false;
    m_running = true;
    // Everything the thread reads is its own copy, made here.
    m_thread =
        std::thread([this, dbPath = wxString(dbPath.wc_str()),
                     folders = wxArrayString(watchFolders), filter, onDone = std::move(onDone)] {
            Result result;
            {
                // The connection is opened on the scanning thread and closed when this block ends,
                // before onDone runs.
                DbAccessor db(dbPath);
                TempFilesRecList list;
                result.ok = FindNewFiles(db, folders, filter, list, &m_cancel) == 0;
                for (const TempFilesRec* rec : list)
                    result.unregistered.Add(rec->m_movie_path);
            }
            // onDone runs on the scanning thread, and is skipped once Cancel has been called.
            if (!m_cancel.load() && onDone)
                onDone(result);
            // Cleared last, so Start keeps refusing until the callback has returned.
            m_running = false;
        });
    return true;
}

void NewFileScan::Cancel()
{
    // Set before the join, so ListNewFiles stops at its next folder or path; the join then waits
    // for the step in progress.
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}
