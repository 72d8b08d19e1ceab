// One row of the SCORE table: the score, view count and comment kept per fingerprint.
#pragma once

#include <wx/list.h>
#include <wx/string.h>

class ScoreRec {
public:
    wxString m_movie_name; // the fingerprint
    wxString m_score;
    wxString m_view;
    wxString m_comment;
    wxString m_spare1;
    wxString m_spare2;
};

WX_DECLARE_LIST(ScoreRec, ScoreRecListBase);
class ScoreRecList : public ScoreRecListBase {
public:
    ScoreRecList() { DeleteContents(true); }
    ScoreRecList(const ScoreRecList&) = delete;
    ScoreRecList& operator=(const ScoreRecList&) = delete;
};
