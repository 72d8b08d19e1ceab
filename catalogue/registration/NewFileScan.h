// The new-file check without a window: the file system listed once, the catalogue's
// files looked up in that listing, and the check's writes in one transaction; on the
// calling thread, or on a thread of its own with a database connection of its own.
#pragma once

#include "FileRegistration.h"
#include "TempFilesRec.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DbAccessor;

// What the file system says about the check's files.
struct NewFileListing {
    // The media files directly in the existing watch folders, folder by folder in the
    // order given, each folder's names sorted: the stored texts (UTF-8).
    std::vector<std::string> mediaPaths;
    // The stored paths of catalogue rows whose file no longer exists.
    std::vector<std::string> vanished;
};

// Lists every watch folder and every folder that holds a catalogued file once, and
// looks each catalogued path (stored text) up in its folder's listing: a file exists
// when it is, after links are followed, a regular file. A folder that cannot be read
// while it exists has its files looked up one by one. cancel (may be null) ends the
// walk early with what it has.
NewFileListing ListNewFiles(const wxArrayString& watchFolders, const MediaFileFilter& filter,
                            const std::vector<std::string>& cataloguePaths,
                            const std::atomic<bool>* cancel = nullptr);

// The whole check on db: the rows of vanished files deleted (every row, or with
// managed images off those of non-zero length), TempFiles holding the media files
// directly in the watch folders, and list the ones that have no MOVIE row. Returns the
// result code of the writes; list is empty when they failed or cancel was set.
int FindNewFiles(DbAccessor& db, const wxArrayString& watchFolders, const MediaFileFilter& filter,
                 TempFilesRecList& list, const std::atomic<bool>* cancel = nullptr);

// The check on a thread of its own, with its own connection to the catalogue file, so
// that a large catalogue never holds up the windows. The thread touches nothing but the
// file system and its connection.
class NewFileScan {
public:
    // The unregistered paths, in the order of the scratch list; ok false when the
    // catalogue could not be read or written (nothing is known then).
    struct Result {
        bool ok = false;
        wxArrayString unregistered;
    };
    using DoneHandler = std::function<void(const Result&)>;

    NewFileScan() = default;
    // Stops a running check at its next folder and waits for its thread.
    ~NewFileScan();
    NewFileScan(const NewFileScan&) = delete;
    NewFileScan& operator=(const NewFileScan&) = delete;

    // Starts the check of watchFolders on the catalogue file dbPath; false, with nothing
    // started, while a check runs. onDone runs on the check's thread once it is over
    // (not when it was cancelled): it must hand the result to the event loop (CallAfter).
    bool Start(const wxString& dbPath, const wxArrayString& watchFolders,
               const MediaFileFilter& filter, DoneHandler onDone);
    bool IsRunning() const { return m_running.load(); }
    // Ends a running check without its report and waits for its thread.
    void Cancel();

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
};
