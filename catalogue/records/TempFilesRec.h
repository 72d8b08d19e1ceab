// One row of the TempFiles scratch table: a path waiting to be registered.
#pragma once

#include <wx/list.h>
#include <wx/string.h>

class TempFilesRec {
public:
    wxString m_movie_path;
    wxString m_spare1;
    wxString m_spare2;
};

WX_DECLARE_LIST(TempFilesRec, TempFilesRecListBase);
class TempFilesRecList : public TempFilesRecListBase {
public:
    TempFilesRecList() { DeleteContents(true); }
    TempFilesRecList(const TempFilesRecList&) = delete;
    TempFilesRecList& operator=(const TempFilesRecList&) = delete;
};
