// Which files of the temp folder are the work files of each extraction form, and that
// clearing one form's leaves every other file where it is.
#include "WorkFiles.h"

#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace {

// These labels follow kFormValues index for index and appear only in failure messages.
const char* const kForms[] = {"single frame", "series", "mplayer"};
const WorkFileForm kFormValues[] = {WorkFileForm::SingleFrame, WorkFileForm::Series,
                                    WorkFileForm::Mplayer};

// The file names in the folder, sorted, one after another.
wxString Names(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    // Only files, hidden ones included, are listed, so a folder never shows up among the names.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.Add(name);
    // Sorting makes the text independent of the order in which the directory lists its entries.
    names.Sort();
    return wxJoin(names, ' ');
}

} // namespace

TEST(WorkFiles, EachFormKnowsOnlyItsOwnNames)
{
    const struct {
        const char* name;
        bool single, series, mplayer;
    } cases[] = {
        {"thumb.bmp", true, false, false},
        {"thumb.jpg", true, false, false},
        {"thumb01.bmp", false, true, false},
        {"thumb03.jpg", false, true, false},
        {"thumb1001.bmp", false, true, false},
        {"thumb1.bmp", false, false, false},
        {"thumb01.png", false, false, false},
        {"xthumb01.bmp", false, false, false},
        {"thumb01.bmp.part", false, false, false},
        {"00000001.jpg", false, false, true},
        {"000000001.jpg", false, false, true},
        {"0000001.jpg", false, false, false},
        {"00000001.jpeg", false, false, false},
        {"00000001.bmp", false, false, false},
        {"CommandLog.txt", false, false, false},
        {"_info.Clipfolio.utf8.txt", false, false, false},
        {"THUMB.BMP", false, false, false},
    };
    // Each name is tried as a work file of all three forms; in the cases the single form takes
    // only thumb.bmp and thumb.jpg, the series form takes thumb with two or more digits and .bmp
    // or .jpg, mplayer takes eight or more digits with .jpg, and upper case matches none.
    for (const auto& c : cases) {
        const bool expected[] = {c.single, c.series, c.mplayer};
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(IsWorkFileOf(kFormValues[f], c.name), expected[f])
                << c.name << " as a " << kForms[f] << " work file";
    }
}

TEST(WorkFiles, ClearingAFormDeletesItsFilesAlone)
{
    // The names are listed already sorted, so they equal what Names returns for the full folder.
    const char* const all = "00000001.jpg 00000012.jpg CommandLog.txt _info.Clipfolio.utf8.txt "
                            "thumb.bmp thumb.jpg thumb01.bmp thumb03.jpg";
    // left[f] is the full list without the files of form f, in the same sorted order.
    const char* const left[] = {
        "00000001.jpg 00000012.jpg CommandLog.txt _info.Clipfolio.utf8.txt thumb01.bmp "
        "thumb03.jpg",
        "00000001.jpg 00000012.jpg CommandLog.txt _info.Clipfolio.utf8.txt thumb.bmp thumb.jpg",
        "CommandLog.txt _info.Clipfolio.utf8.txt thumb.bmp thumb.jpg thumb01.bmp thumb03.jpg",
    };
    for (int f = 0; f < 3; ++f) {
        // Each form starts from a new folder, so what one clear deletes cannot affect the next.
        TempFolder temp("work");
        for (const wxString& name : wxSplit(all, ' '))
            temp.WriteFile(name, "frame");
        temp.MakeDir("thumb02.bmp"); // a folder of that name is no work file
        ASSERT_EQ(Names(temp.Path()), all);
        EXPECT_TRUE(DeleteWorkFiles(kFormValues[f], temp.Path())) << kForms[f];
        EXPECT_EQ(Names(temp.Path()), left[f]) << kForms[f];
        EXPECT_TRUE(wxDirExists(temp.File("thumb02.bmp"))) << kForms[f];
    }
    // a temp folder that is not there yet holds nothing to clear
    TempFolder parent("work");
    // Clearing a folder that does not exist counts as success.
    EXPECT_TRUE(DeleteWorkFiles(WorkFileForm::Series, parent.File("not made")));
}
