// What Commit may do with the comment box's text, so that a long comment is never stored
// cut: the box (a one-line GTK entry) holds at most kBoxBytes bytes of UTF-8 and cuts a
// longer text, set or pasted, without a word.
#pragma once

#include <wx/string.h>

class CommentEdit {
public:
    // GTK's entry buffer: 65,535 bytes with the terminating zero.
    static constexpr size_t kBoxBytes = 65534;

    // True when the box holds the comment whole.
    static bool FitsInBox(const wxString& comment);

    // The row of `path` was selected: its stored comment was set into the box, which
    // then held `inBox` (the stored text, or its beginning when the box cut it).
    void Shown(const wxString& path, const wxString& stored, const wxString& inBox);
    // The stored comment is longer than the box could show.
    bool ShownCut() const { return m_cut; }
    size_t StoredLength() const { return m_stored_length; }

    enum Decision {
        KEEP_STORED, // the box still holds what it was given: nothing to write
        STORE_TEXT, // the box's text is the whole new comment
        REFUSE_SHOWN_CUT, // edited, but the box held only the beginning of the comment
        REFUSE_TOO_LONG // the box is full: a longer text may have been cut by it
    };
    // What Commit does with the box's text for the selected row of `path`.
    Decision Commit(const wxString& path, const wxString& boxText) const;
    // The message for a refusal (empty for KEEP_STORED and STORE_TEXT).
    wxString RefusalMessage(Decision decision) const;
    // The status text while a cut comment is shown (empty when it fits).
    wxString ShownCutText() const;

private:
    wxString m_path;
    wxString m_in_box;
    size_t m_stored_length = 0;
    bool m_cut = false;
};
