// Replacing a file whole, so that no reader and no interrupted write ever sees half a file.
//
// The new content goes into a temporary file beside the target (".<name>.replacing-XXXXXX"
// in the same folder, so the rename never crosses file systems), which is then renamed
// over the target. A reader sees the old file or the new one; a write that fails leaves
// the target as it was and removes the temporary file. A program killed in the middle
// leaves at most that hidden temporary file behind, never a damaged target; the writer
// holds a lock on it, so RemoveStaleReplacementsOf can tell a left one from one in work.
//
// Use it for every file that the programs rewrite: the file list and "index.html" in the
// catalogue folder, the info file and "CommandLog.txt" in the temp folder, the database
// made from its template, thumbnails moved into place, files an update replaces:
//
//   platform::ReplaceFileContents(std::string(path.fn_str()), text.utf8_string());
//
// Paths are file-name bytes (wxString::fn_str()); the functions use no wx, so a program
// without it can use them too.
#pragma once

#include <string>

namespace platform {

// Makes bytes the whole content of path. The new file keeps the permission bits of the
// file it replaces; a new file gets 0666 less the umask. durable: the content is on the
// disk before the rename (for a file that is costly to lose, such as a database).
bool ReplaceFileContents(const std::string& path, const std::string& bytes, bool durable = false);

// Makes a copy of the file at source the whole content of path; source stays. The new
// file keeps the permission bits of the file it replaces, else takes those of source
// less the umask.
bool ReplaceFileWithCopyOf(const std::string& path, const std::string& source,
                           bool durable = false);

// Moves from to path, replacing path: one rename where both lie on one file system,
// else a copy as above, after which from is removed. False when from is missing.
bool MoveFileReplacing(const std::string& from, const std::string& path);

// Removes the temporary files that replacements of path left beside it when their
// program was killed: those of this user that nobody holds a lock on and that have not
// been written for olderThanSeconds (a file just made is not locked yet).
void RemoveStaleReplacementsOf(const std::string& path, int olderThanSeconds = 60);

} // namespace platform
