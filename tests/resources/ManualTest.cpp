// The manual beside the program is a PDF that a standard reader opens, and it tells
// the user about the commands the program really shows.
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/regex.h>

namespace {

wxString ManualPath() { return ProgramDir() + "/manual-windows.pdf"; }

// Runs the tool; its output in *out, followed by its error output when it failed.
int RunTool(std::initializer_list<wxString> args, wxString* out)
{
    wxArrayString argv;
    for (const wxString& a : args)
        argv.Add(a);
    wxString err;
    const int code = SyncExecute(argv, out, &err);
    if (code != 0)
        *out += err; // for the failure message
    return code;
}

TEST(Manual, OpensAsAPdfOfSeveralA4Pages)
{
    ASSERT_TRUE(wxFileName::FileExists(ManualPath())) << ManualPath();
    wxString info;
    ASSERT_EQ(RunTool({"pdfinfo", ManualPath()}, &info), 0) << info;
    wxRegEx pages("Pages:[[:space:]]+([0-9]+)");
    ASSERT_TRUE(pages.Matches(info)) << info;
    long count = 0;
    pages.GetMatch(info, 1).ToLong(&count);
    EXPECT_GE(count, 4);
    EXPECT_NE(info.Find("595 x 842"), wxNOT_FOUND) << info;

    // Every page renders, pictures included.
    TempFolder pages_folder("manual-pages");
    wxString rendered;
    EXPECT_EQ(RunTool({"pdftoppm", "-r", "20", "-png", ManualPath(), pages_folder.File("page")},
                      &rendered),
              0)
        << rendered;
    EXPECT_TRUE(wxFileName::FileExists(pages_folder.File(wxString::Format("page-%ld.png", count))))
        << pages_folder.File(wxString::Format("page-%ld.png", count));
}

TEST(Manual, DescribesTheCommandsAndMessagesAsTheProgramShowsThem)
{
    wxString text;
    ASSERT_EQ(RunTool({"pdftotext", "-layout", ManualPath(), "-"}, &text), 0) << text;
    // pdftotext may break a line anywhere between words.
    wxRegEx blanks("[[:space:]]+");
    blanks.ReplaceAll(&text, " ");
    const char* expected[] = {
        "Show Html View",
        "Common setting",
        "Initialize Setting",
        "Create Thumbnail",
        "Edit watch folder",
        "Open movie folder",
        "Play Movie",
        "ReCreate Thumbnail 1",
        "ReCreate Thumbnail 2",
        "Remove movie file",
        "Update",
        "Support",
        "About",
        "single folder",
        "sub folders",
        "all folders",
        "Add_Tree",
        "include subtree",
        "*Find Dup",
        "Access D",
        "Use view counter",
        "Reset view count",
        "no media files to register",
        "Setting Information Directory",
        "Execute auto update",
        "xdg-open",
    };
    for (const char* phrase : expected)
        EXPECT_NE(text.Find(wxString::FromUTF8(phrase)), wxNOT_FOUND) << phrase;
}

} // namespace
