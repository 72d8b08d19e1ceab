// What Commit may do with the comment box's text.
#include "CommentEdit.h"

#include <wx/intl.h>

namespace {

// The UTF-8 length of a text, counted without converting it.
size_t Utf8Bytes(const wxString& text)
{
    size_t bytes = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        // Each character is sized by its code point: below 0x80 one byte, below 0x800 two, below
        // 0x10000 three, above that four; "aé€" counts 1 + 2 + 3 = 6.
        const wxUint32 c = (*it).GetValue();
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return bytes;
}

// The box cuts at a letter's start, so a cut text ends up to three bytes short of full.
constexpr size_t kLongestLetterBytes = 4;

} // namespace

// FitsInBox allows the full kBoxBytes, unlike Commit, which keeps a margin of one longest letter.
bool CommentEdit::FitsInBox(const wxString& comment) { return Utf8Bytes(comment) <= kBoxBytes; }

void CommentEdit::Shown(const wxString& path, const wxString& stored, const wxString& inBox)
{
    m_path = path;
    m_in_box = inBox;
    // The stored length is counted in wxString characters, not bytes; it is the number both
    // messages show.
    m_stored_length = stored.length();
    // A box that cut the comment holds a shorter text than the stored one, so any difference marks
    // the row as cut.
    m_cut = inBox != stored;
}

CommentEdit::Decision CommentEdit::Commit(const wxString& path, const wxString& boxText) const
{
    // The order counts: an unchanged box wins even on a cut row, so leaving a cut comment
    // untouched writes nothing; only an edit on that row is refused.
    const bool sameRow = path == m_path;
    if (sameRow && boxText == m_in_box)
        return KEEP_STORED;
    if (sameRow && m_cut)
        return REFUSE_SHOWN_CUT;
    // A text within three bytes of full may be what the box left of a longer one: 65,531 bytes
    // plus 4 exceeds 65,534 and is refused, 65,530 is stored.
    if (Utf8Bytes(boxText) + kLongestLetterBytes > kBoxBytes)
        return REFUSE_TOO_LONG;
    return STORE_TEXT;
}

wxString CommentEdit::RefusalMessage(Decision decision) const
{
    switch (decision) {
    case REFUSE_SHOWN_CUT:
        return wxString::Format(
            _("This comment is %lu characters long, more than the comment box can hold: the "
              "box shows only its beginning. The change was not saved; the whole comment is "
              "kept as it was."),
            static_cast<unsigned long>(m_stored_length));
    case REFUSE_TOO_LONG:
        return wxString::Format(_("The comment fills the comment box, which holds at most %lu "
                                  "bytes (fewer letters outside ASCII): a longer text has been "
                                  "cut by it. The comment was not saved; make it shorter."),
                                static_cast<unsigned long>(kBoxBytes));
    default:
        return wxString();
    }
}

wxString CommentEdit::ShownCutText() const
{
    // A comment that fit the box gives no status text.
    if (!m_cut)
        return wxString();
    return wxString::Format(_("This comment is %lu characters long: the box shows only its "
                              "beginning, and it cannot be changed here."),
                            static_cast<unsigned long>(m_stored_length));
}
