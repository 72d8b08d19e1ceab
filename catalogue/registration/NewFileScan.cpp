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
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace {

bool IsAscii(std::string_view bytes)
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
    return platform::FileNameBytes(wxString::FromUTF8(stored.data(), stored.size()));
}

wxString TextOfFileBytes(const std::string& bytes)
{
    if (IsAscii(bytes))
        return wxString::FromAscii(bytes.data(), bytes.size());
    return platform::FileNameText(bytes);
}

std::string StoredOfText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

bool StatIs(const std::string& path, mode_t type)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// One folder as the file system shows it, links followed as a plain stat follows them.
// The names lie in one buffer: a large catalogue's folders hold a hundred thousand.
struct FolderListing {
    FolderListing() = default;
    FolderListing(const FolderListing&) = delete; // the views would point into the original
    FolderListing& operator=(const FolderListing&) = delete;
    bool opened = false;
    bool readable = true; // false: the folder may exist but its names cannot be read
    std::string names; // every name, each ended by '\0'
    std::vector<std::string_view> nonFolders; // no folder (what wxDir calls files)
    std::vector<std::string_view> regularFiles; // sorted

    bool HasRegularFile(std::string_view name) const
    {
        const auto at = std::lower_bound(regularFiles.begin(), regularFiles.end(), name);
        return at != regularFiles.end() && *at == name;
    }
};

// Fills listing where it stays: its names are looked at through views into its buffer.
void ListFolder(const std::string& folder, FolderListing& listing)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        listing.readable = errno == ENOENT || errno == ENOTDIR;
        return;
    }
    listing.opened = true;
    struct Entry {
        size_t at, length;
        bool isFolder, isRegular;
    };
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isRegular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::stat((folder + name).c_str(), &st) == 0) {
                isFolder = S_ISDIR(st.st_mode);
                isRegular = S_ISREG(st.st_mode);
            }
        }
        const size_t length = std::strlen(name);
        entries.push_back({listing.names.size(), length, isFolder, isRegular});
        listing.names.append(name, length + 1);
    }
    ::closedir(dir);
    for (const Entry& e : entries) {
        const std::string_view name(listing.names.data() + e.at, e.length);
        if (e.isRegular)
            listing.regularFiles.push_back(name);
        if (!e.isFolder)
            listing.nonFolders.push_back(name);
    }
    std::sort(listing.regularFiles.begin(), listing.regularFiles.end());
}

std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// The listings of the folders looked at so far, each made once.
class Listings {
public:
    const FolderListing& Of(const std::string& folder)
    {
        auto found = m_listings.find(folder);
        if (found == m_listings.end()) {
            found = m_listings
                        .emplace(std::piecewise_construct, std::forward_as_tuple(folder),
                                 std::forward_as_tuple())
                        .first;
            ListFolder(folder, found->second);
        }
        return found->second;
    }

private:
    std::unordered_map<std::string, FolderListing> m_listings;
};

// The media files directly in each watch folder, folder by folder, names sorted.
void AddWatchMedia(Listings& listings, const wxArrayString& watchFolders,
                   const MediaFileFilter& filter, const std::atomic<bool>* cancel,
                   std::vector<std::string>& media)
{
    // Whether a name is catalogue media depends on its extension only: each extension is
    // asked once (the filter compares it with every extension of the settings).
    std::unordered_map<std::string, bool> mediaByExtension;
    const auto isMedia = [&](const wxString& folder, std::string_view name) {
        const size_t dot = name.rfind('.');
        std::string ext(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
        if (!IsAscii(ext))
            return filter.IsCatalogueMedia(
                FilePath::Combine(folder, TextOfFileBytes(std::string(name))));
        for (char& c : ext)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        auto found = mediaByExtension.find(ext);
        if (found == mediaByExtension.end()) {
            const wxString probe = dot == std::string_view::npos ? wxString("x") : "x." + ext;
            found = mediaByExtension.emplace(ext, filter.IsCatalogueMedia(probe)).first;
        }
        return found->second;
    };

    for (const wxString& folder : watchFolders) {
        if (Cancelled(cancel))
            return;
        if (folder.empty())
            continue;
        const FolderListing& listing = listings.Of(WithSeparator(platform::FileNameBytes(folder)));
        std::vector<std::string_view> names;
        bool ascii = true;
        for (std::string_view name : listing.nonFolders) {
            if (name[0] == '.' || !isMedia(folder, name)) // hidden files are not the folder's own
                continue;
            names.push_back(name);
            ascii = ascii && IsAscii(name);
        }
        if (ascii) {
            // The common case: bytes sort as the texts do, and are the stored texts.
            std::sort(names.begin(), names.end());
            const std::string prefix = StoredOfText(FilePath::AddPathSeparator(folder));
            for (std::string_view name : names)
                media.push_back(prefix + std::string(name));
            continue;
        }
        std::vector<wxString> texts;
        for (std::string_view name : names)
            texts.push_back(TextOfFileBytes(std::string(name)));
        std::sort(texts.begin(), texts.end());
        for (const wxString& name : texts)
            media.push_back(StoredOfText(FilePath::Combine(folder, name)));
    }
}

// The catalogued paths whose file is gone.
void AddVanished(Listings& listings, const std::vector<std::string>& cataloguePaths,
                 const std::atomic<bool>* cancel, std::vector<std::string>& vanished)
{
    // The catalogue's rows come folder by folder: the last folder's listing is at hand.
    std::string lastFolder;
    const FolderListing* last = nullptr;
    for (const std::string& stored : cataloguePaths) {
        if (Cancelled(cancel))
            return;
        std::string converted;
        if (!IsAscii(stored))
            converted = FileBytesOfStored(stored);
        const std::string& path = converted.empty() ? stored : converted;
        const size_t slash = path.rfind('/');
        bool exists;
        if (slash == std::string::npos) {
            exists = StatIs(path, S_IFREG);
        } else {
            const std::string_view folder(path.data(), slash + 1);
            if (!last || folder != lastFolder) {
                lastFolder.assign(folder);
                last = &listings.Of(lastFolder);
            }
            if (last->opened)
                exists = last->HasRegularFile(std::string_view(path).substr(slash + 1));
            else if (last->readable)
                exists = false; // the folder itself is gone
            else
                exists = StatIs(path, S_IFREG);
        }
        if (!exists)
            vanished.push_back(stored);
    }
}

} // namespace

NewFileListing ListNewFiles(const wxArrayString& watchFolders, const MediaFileFilter& filter,
                            const std::vector<std::string>& cataloguePaths,
                            const std::atomic<bool>* cancel)
{
    NewFileListing result;
    Listings listings;
    AddWatchMedia(listings, watchFolders, filter, cancel, result.mediaPaths);
    AddVanished(listings, cataloguePaths, cancel, result.vanished);
    return result;
}

int FindNewFiles(DbAccessor& db, const wxArrayString& watchFolders, const MediaFileFilter& filter,
                 TempFilesRecList& list, const std::atomic<bool>* cancel)
{
    list.Clear();
    // The watch folders are listed while the catalogue is read: neither waits for the
    // other, and the catalogue's folders are mostly the watch folders, listed by then.
    Listings listings;
    std::vector<std::string> media;
    std::thread lister;
    try {
        lister = std::thread([&] { AddWatchMedia(listings, watchFolders, filter, cancel, media); });
    } catch (const std::system_error&) {
        AddWatchMedia(listings, watchFolders, filter, cancel, media);
    }
    std::vector<std::string> cataloguePaths;
    const int rc = db.SelectMoviePaths(cataloguePaths, filter.ManagesImages());
    if (lister.joinable())
        lister.join();
    // A catalogue that cannot be read has no rows to prune; the listing still counts.
    if (rc != 0)
        cataloguePaths.clear();
    std::vector<std::string> vanished;
    AddVanished(listings, cataloguePaths, cancel, vanished);
    if (Cancelled(cancel))
        return 0;
    return db.RecordNewFileCheck(vanished, media, list);
}

NewFileScan::~NewFileScan() { Cancel(); }

bool NewFileScan::Start(const wxString& dbPath, const wxArrayString& watchFolders,
                        const MediaFileFilter& filter, DoneHandler onDone)
{
    if (m_running.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_cancel = false;
    m_running = true;
    // Everything the thread reads is its own copy, made here.
    m_thread =
        std::thread([this, dbPath = wxString(dbPath.wc_str()),
                     folders = wxArrayString(watchFolders), filter, onDone = std::move(onDone)] {
            Result result;
            {
                DbAccessor db(dbPath);
                TempFilesRecList list;
                result.ok = FindNewFiles(db, folders, filter, list, &m_cancel) == 0;
                for (const TempFilesRec* rec : list)
                    result.unregistered.Add(rec->m_movie_path);
            }
            if (!m_cancel.load() && onDone)
                onDone(result);
            m_running = false;
        });
    return true;
}

void NewFileScan::Cancel()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}
