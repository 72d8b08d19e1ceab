// Framepick's options read from a parsed command line, the image names and the tool that
// a file's extension demands, without a run.
#include "SnapshotOptions.h"

#include "StringList.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options of the arguments (program name left out); the parser's verdict in code:
// 0 parsed, -1 help, above 0 an error.
SnapshotOptions Parse(const wxArrayString& args, int* code)
{
    // The parser expects the program name at index 0, so it leads the list.
    std::vector<std::wstring> texts{L"Framepick"};
    for (const wxString& a : args)
        texts.push_back(a.ToStdWstring());
    // The pointers point into the strings held by texts, so texts must not grow once argv is
    // built.
    std::vector<wchar_t*> argv;
    for (std::wstring& t : texts)
        argv.push_back(t.data());
    // The list ends with a null pointer, the usual end of argv; argc below leaves it out of the
    // count.
    argv.push_back(nullptr);
    wxCmdLineParser parser(cmdLineDesc, static_cast<int>(texts.size()), argv.data());
    *code = parser.Parse(false);
    // On help or an error the defaults come back, so a failing case still prints a full line.
    return *code == 0 ? ReadOptions(parser) : SnapshotOptions();
}

wxString Text(const SnapshotOptions& o)
{
    // Every field goes into one line, so one comparison checks all of them and a failure shows
    // each value.
    return wxString::Format("d=%ld a=[%s] o=[%s] i=[%s] s=[%s] c=%ld m=%ld input=[%s]", o.duration,
                            o.appname, o.output, o.id, o.size, o.counts, o.method, o.input);
}

} // namespace

TEST(SnapshotOptions, EveryOptionGivenIsTakenTheOthersKeepTheirDefaults)
{
    const struct {
        wxArrayString args;
        const char* expected;
    } cases[] = {
        {Strings({"clip.mp4"}), "d=-1 a=[] o=[.] i=[] s=[] c=1 m=0 input=[clip.mp4]"},
        // the main program's command line
        {Strings({"-a", "Clipfolio.app", "-m", "10", "-d", "90", "-c", "7", "-s", "96x72", "-o",
                  "/home/u/thumb dir/3f", "-i", "3f009a", "/m/a \"b\" c.mp4"}),
         "d=90 a=[Clipfolio.app] o=[/home/u/thumb dir/3f] i=[3f009a] s=[96x72] c=7 m=10 "
         "input=[/m/a \"b\" c.mp4]"},
        {Strings({"--duration=12", "--counts=4", "--output=o", "--id=x", "--size=1x2", "--method=1",
                  "--appname=A", "--yes", "in"}),
         "d=12 a=[A] o=[o] i=[x] s=[1x2] c=4 m=1 input=[in]"},
        // "-1" is the value, asking for the length; -y changes nothing
        {Strings({"-d", "-1", "-c", "0", "-y", "in"}),
         "d=-1 a=[] o=[.] i=[] s=[] c=0 m=0 input=[in]"},
        {Strings({"-d", "0", "-c", "-2", "-o", "", "in"}),
         "d=0 a=[] o=[] i=[] s=[] c=-2 m=0 input=[in]"},
        // a name that looks like an option, after "--"
        {Strings({"-c", "3", "--", "-x.mp4"}), "d=-1 a=[] o=[.] i=[] s=[] c=3 m=0 input=[-x.mp4]"},
        {Strings({"-i", "a%d", "F\xC3\xA4hre.mp4"}),
         "d=-1 a=[] o=[.] i=[a%d] s=[] c=1 m=0 input=[F\xC3\xA4hre.mp4]"},
    };
    for (const auto& c : cases) {
        int code = 0;
        const SnapshotOptions options = Parse(c.args, &code);
        EXPECT_EQ(code, 0) << wxJoin(c.args, ' ');
        // The expected text is decoded as UTF-8 because one case holds a non-ASCII name.
        EXPECT_EQ(Text(options), wxString::FromUTF8(c.expected)) << wxJoin(c.args, ' ');
    }
}

TEST(SnapshotOptions, ImageNamesAreTheFolderTheIdAndTheNumberOfAtLeastTwoDigits)
{
    const struct {
        const char* output;
        const char* id;
        long k;
        const char* expected;
    } cases[] = {
        {"/t/3f", "3f009a", 1, "/t/3f/3f009a_01.jpg"},
        {"/t/3f/", "3f009a", 7, "/t/3f/3f009a_07.jpg"},
        {".", "x", 10, "./x_10.jpg"},
        {"/t", "x", 999, "/t/x_999.jpg"},
        {"/t%d", "x%s", 2, "/t%d/x%s_02.jpg"},
    };
    // Whether or not the folder ends in a slash, the name gets exactly one slash, a number below
    // 10 gets a leading zero, and a percent sign is kept as it is.
    for (const auto& c : cases)
        EXPECT_EQ(ImageName(c.output, c.id, c.k), c.expected) << c.output << " " << c.id;

    // ImageNames numbers from 1 through the count, and a count of zero or below gives no names.
    EXPECT_EQ(ImageNames("/t", "x", 3), Strings({"/t/x_01.jpg", "/t/x_02.jpg", "/t/x_03.jpg"}));
    EXPECT_TRUE(ImageNames("/t", "x", 0).empty());
    EXPECT_TRUE(ImageNames("/t", "x", -2).empty());
}

TEST(SnapshotOptions, OnlyTheFileNamesOwnExtensionDecidesTheTool)
{
    const struct {
        const char* input;
        long method;
        long expected;
    } cases[] = {
        {"/m/a.M2TS", 0, 10},       {"/m/a.mts", 3, 10},     {"/m/a.wmv", 10, 0},
        {"/m/a.WmV", 12, 0},        {"/m/a.mp4", 7, 7},      {"/m/a.mp4", 12, 12},
        {"/m/a.wmv.mp4", 12, 12},   {"/m/a.mp4.mts", 1, 10}, {"/m/x.m2ts/a.avi", 5, 5},
        {"/m/x.wmv/a.avi", 11, 11}, {"/m/m2ts", 5, 5},       {"a.wmv", 1, 0},
    };
    // The cases show the rule: a final extension of .m2ts or .mts in any case gives 10, .wmv in
    // any case gives 0, and anything else keeps the method given; a folder named like an
    // extension, or an earlier extension, decides nothing.
    for (const auto& c : cases)
        EXPECT_EQ(MethodForInput(c.input, c.method), c.expected) << c.input << " -m " << c.method;
}
