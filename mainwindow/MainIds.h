// The ids of the main window: the window itself, its menus, controls, timers and the
// commands posted to it, and the ids of the windows it makes.
#pragma once

#include "WatchFolderIds.h"

#include <wx/defs.h>

enum MainWindowId {
    ID_FRMMAIN = 10000,

    // "&File"
    ID_MENUITEM_SHOW_HTML = 10052,
    ID_MENUITEM_COMMON_SETTING = 10040,
    ID_MENUITEM_INITIALIZE_SETTING = 10049,
    ID_MENUITEM_EXIT = 10002,
    // "&WatchDirCtrl", also the folder control's context menu
    ID_MENUITEM_CREATE_THUMBNAIL = 10015,
    ID_MENUITEM_EDIT_WATCH_FOLDER = 10030,
    ID_MENUITEM_OPEN_FOLDER = 10005,
    // "&Movie", also the album page's context menu
    ID_MENUITEM_PLAY_MOVIE = 10008,
    ID_MENUITEM_OPEN_MOVIE_FOLDER = 10019,
    ID_MENUITEM_RECREATE_THUMBNAIL = 10010,
    ID_MENUITEM_RECREATE_THUMBNAIL2 = 10011,
    ID_MENUITEM_REMOVE_MOVIE_FILE = 10036,
    // "&Help" (its About item is wxID_ABOUT)
    ID_MENUITEM_MANUAL = 10042,
    ID_MENUITEM_SUPPORT = 10041,
    ID_MENUITEM_UPDATE = 10043,
    // The view-type items that CheckViewType would tick; no such items are made.
    ID_MENUITEM_VIEW_TYPE1 = 11001,
    ID_MENUITEM_VIEW_TYPE2 = 11002,

    // The top bar
    ID_CHOICE_SORT_MOVIE = 10110,
    ID_COMBOBOX_SEARCH = 10128,
    ID_BUTTON_CLEAR = 10038,
    ID_BUTTON_SEARCH = 10017,
    ID_STATICBITMAP_DIRTY = 10035,
    ID_BUTTON_CREATE_THUMBNAIL = 10022,
    ID_STATICBITMAP_LOGO = 10004,

    // The folder pane
    ID_SPLITTERWINDOW1 = 10023,
    ID_PANEL_FOLDER = 10018,
    ID_CHOICE_SUBFOLDER = 10020,
    ID_CHECKBOX_BOLD = 10039,
    ID_GENERICDIRCTRL = 10045,
    ID_BUTTON_DESKTOP = 10044,
    ID_BUTTON_MYDOCUMENTS = 10025,
    ID_BUTTON_HOME = 10009,

    // The album notebook and the score panel
    ID_SPLITTERWINDOW2 = 10024,
    ID_AUINOTEBOOK_BROWSER = 10047,
    ID_PANEL_SCORE = 10054,
    ID_SPINBUTTON_SCORE = 10055,
    ID_TEXTCTRL_COMMENT = 10056,
    ID_BUTTON_COMMENT_COMMIT = 10058,
    ID_BUTTON_CREATE_FOLDER_ALBUM = 10021,
    ID_CHECKBOX_TREE = 10046,
    ID_BUTTON_STOP = 10012,
    ID_TEXTCTRL_INFO = 10059,
    ID_STATUSBAR = 10057,

    // Album pages: the page in tab slot s has the id ID_BROWSERTAB_BASE + s.
    ID_BROWSERTAB_BASE = 12000,

    // Timers (timer events) and commands posted to the window (menu-command events).
    // The update timer and the watch-folder window's command share one number (13000):
    // an entry of the event table matches the event type as well as the id.
    ID_FRMWATCHFOLDERS_UPDATE_CHECK = WATCH_FOLDER_UPDATE_CHECK_ID,
    ID_UPDATE_TIMER = WATCH_FOLDER_UPDATE_CHECK_ID,
    ID_REFRESH_TIMER = 13010,
    ID_CREATE_THUMB = 80001,
    ID_SELECT_ROW = 80002,

    // The windows the main window makes.
    ID_FRMCONFIG = 10003,
    ID_FRMABOUT = 10031,
    ID_DLGUPDATE = 10037,
    ID_FRMWATCHFOLDERS = WATCH_FOLDER_WINDOW_ID
};

// The number of album tab slots: ids ID_BROWSERTAB_BASE to ID_BROWSERTAB_BASE + 49.
constexpr int BROWSERTAB_SLOT_COUNT = 50;

// The middle of the score arrows' range (0 to 100), where they rest: GTK sends no arrow
// event at a limit, so from the middle both arrows always report.
constexpr int kScoreSpinMiddle = 50;

static_assert(wxID_ABOUT == 5014, "the About item keeps the framework's id");
static_assert(ID_BROWSERTAB_BASE + BROWSERTAB_SLOT_COUNT - 1 < ID_UPDATE_TIMER,
              "album page ids stay clear of the timers");
