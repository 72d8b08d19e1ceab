// One watch folder: a row of the WATCH table.
#pragma once

#include <wx/list.h>
#include <wx/string.h>

class WatchRec {
public:
    wxString m_spare; // nothing sets or reads it
    wxString m_dir; // DIR: the folder, ending with a path separator
    wxString m_auto; // AUTO: "1" when album creation registered the single folder, else "0"
    wxString m_watch; // WATCH: the same values as AUTO
    wxString m_sub; // SUB: "1" when the folder's sub folders belong to it
};

WX_DECLARE_LIST(WatchRec, WatchRecListBase);
class WatchRecList : public WatchRecListBase {
public:
    WatchRecList() { DeleteContents(true); }
    WatchRecList(const WatchRecList&) = delete;
    WatchRecList& operator=(const WatchRecList&) = delete;
};
