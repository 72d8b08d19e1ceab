// The ids by which the main window and the watch-folder window know each other.
#pragma once

enum WatchFolderWindowId {
    // The watch-folder window itself.
    WATCH_FOLDER_WINDOW_ID = 10123,
    // Posted to the owner: register the new files of the watch folders; the command's
    // string, when not empty, names the folder whose album to show.
    WATCH_FOLDER_UPDATE_CHECK_ID = 13000
};
