// What Commit does with the comment box's text: a comment longer than the box holds is
// never stored cut.
#include <gtest/gtest.h>

#include "CommentEdit.h"
#include "TextPrinter.h"

namespace {

const wxString kPath = "/v/a.avi";

// The text as the box holds it: its first kBoxBytes bytes of UTF-8, cut at a letter.
wxString AsTheBoxHoldsIt(const wxString& text)
{
    wxString held;
    size_t bytes = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        const size_t letter = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + letter > CommentEdit::kBoxBytes)
            break;
        bytes += letter;
        held += *it;
    }
    return held;
}

} // namespace

TEST(CommentEdit, CommitKeepsStoresOrRefusesByWhatTheBoxWasGiven)
{
    const wxString longComment(790000, 'x');
    const wxString fullBox(CommentEdit::kBoxBytes, 'y');
    // 65,534 bytes of a three-byte letter are 21,844 letters and two bytes to spare.
    const wxString wideComment(30000, wxUniChar(0x826F));
    struct Case {
        const char* what;
        wxString stored;
        wxString boxText; // what the user leaves in the box before Commit
        CommentEdit::Decision expected;
    };
    const Case cases[] = {
        {"unchanged short comment", "keep", "keep", CommentEdit::KEEP_STORED},
        {"edited short comment", "keep", "kept", CommentEdit::STORE_TEXT},
        {"comment emptied", "keep", "", CommentEdit::STORE_TEXT},
        {"unchanged long comment", longComment, AsTheBoxHoldsIt(longComment),
         CommentEdit::KEEP_STORED},
        {"long comment edited in its cut copy", longComment, AsTheBoxHoldsIt(longComment) + "!",
         CommentEdit::REFUSE_SHOWN_CUT},
        {"long comment emptied", longComment, "", CommentEdit::REFUSE_SHOWN_CUT},
        {"unchanged long comment of wide letters", wideComment, AsTheBoxHoldsIt(wideComment),
         CommentEdit::KEEP_STORED},
        {"a paste that filled the box", "", AsTheBoxHoldsIt(wxString(1000000, 'p')),
         CommentEdit::REFUSE_TOO_LONG},
        {"a paste of wide letters that filled the box", "", AsTheBoxHoldsIt(wideComment),
         CommentEdit::REFUSE_TOO_LONG},
        {"a comment just below the cut range", "", wxString(CommentEdit::kBoxBytes - 4, 'z'),
         CommentEdit::STORE_TEXT},
        {"a full box that was shown whole and left alone", fullBox, fullBox,
         CommentEdit::KEEP_STORED},
    };
    for (const Case& c : cases) {
        CommentEdit edit;
        edit.Shown(kPath, c.stored, AsTheBoxHoldsIt(c.stored));
        EXPECT_EQ(edit.ShownCut(), !CommentEdit::FitsInBox(c.stored)) << c.what;
        EXPECT_EQ(edit.Commit(kPath, c.boxText), c.expected) << c.what;
        const bool refused = c.expected == CommentEdit::REFUSE_SHOWN_CUT ||
            c.expected == CommentEdit::REFUSE_TOO_LONG;
        EXPECT_EQ(edit.RefusalMessage(c.expected).empty(), !refused) << c.what;
    }
}

TEST(CommentEdit, TheBoxsLimitCountsBytesOfUtf8AndTheMessagesSayWhatWasKept)
{
    EXPECT_TRUE(CommentEdit::FitsInBox(wxString(CommentEdit::kBoxBytes, 'x')));
    EXPECT_FALSE(CommentEdit::FitsInBox(wxString(CommentEdit::kBoxBytes + 1, 'x')));
    EXPECT_TRUE(CommentEdit::FitsInBox(wxString(CommentEdit::kBoxBytes / 3, wxUniChar(0x826F))));
    EXPECT_FALSE(
        CommentEdit::FitsInBox(wxString(CommentEdit::kBoxBytes / 3 + 1, wxUniChar(0x826F))));

    CommentEdit edit;
    const wxString longComment(790000, 'x');
    edit.Shown(kPath, longComment, AsTheBoxHoldsIt(longComment));
    EXPECT_EQ(edit.StoredLength(), 790000u);
    EXPECT_TRUE(edit.ShownCutText().Contains("790000")) << edit.ShownCutText();
    const wxString refusal = edit.RefusalMessage(CommentEdit::REFUSE_SHOWN_CUT);
    EXPECT_TRUE(refusal.Contains("790000") && refusal.Contains("not saved")) << refusal;
    // Another row selected without a new show (the page was rebuilt): the box's text is a
    // new comment for it, judged by its length alone.
    EXPECT_EQ(edit.Commit("/v/b.avi", "short"), CommentEdit::STORE_TEXT);

    edit.Shown(kPath, "short", "short");
    EXPECT_FALSE(edit.ShownCut());
    EXPECT_TRUE(edit.ShownCutText().empty()) << edit.ShownCutText();
}
