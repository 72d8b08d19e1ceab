// Temp folder, running programs, file comparison and the version texts.
#include "Util.h"
#include "AppVersion.h"
#include "FilePath.h"
#include "StringList.h"
#include "StringUtil.h"
#include "SyncExecute.h"
#include "TempDir.h"
#include "TempFile.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

TEST(SyncExecute, CapturesLinesOfBothStreams)
{
    wxString out, err;
    // sh writes two output lines, the last without a line end, and two error lines ending in CRLF.
    // The expected texts show that the carriage return is dropped and that every line ends in a
    // newline. The return value is the exit status, 3.
    long code = SyncExecute(
        Strings({"sh", "-c", "printf 'a\\nb'; printf 'e1\\r\\ne2\\n' >&2; exit 3"}), &out, &err);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(out, "a\nb\n"); // a last line without a line end still gets one
    EXPECT_EQ(err, "e1\ne2\n");

    // out and err are reused, and this call replaces their contents rather than appending to them:
    // err goes back to empty.
    code = SyncExecute(Strings({"sh", "-c", "printf 'a\\nb\\n'"}), &out, &err);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "a\nb\n");
    EXPECT_EQ(err, "");
}

TEST(SyncExecute, MissingProgramGivesMinusOneAndEmptyTexts)
{
    wxString out = "old", err = "old";
    // A program that cannot be found, whether by path or by search, gives -1, as does an empty
    // argument list. The output texts are emptied rather than left at "old".
    EXPECT_EQ(SyncExecute(Strings({"/no/such/program", "x"}), &out, &err), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_EQ(SyncExecute(Strings({"no-such-program-anywhere"}), &out, &err), -1);
    EXPECT_EQ(SyncExecute(wxArrayString(), &out, &err), -1);
}

TEST(SyncExecute, OddFileNamesArriveUnchanged)
{
    const wxString odd[] = {
        "two  blanks.avi",
        "quote\" -y \"z.avi",
        "it's.avi",
        "-leading-dash.avi",
        "back\\slash.avi",
        wxString::FromUTF8("日本語ファイル ü.avi"),
        "$(touch pwned)`id`;|&.avi",
        "",
    };
    wxArrayString argv =
        Strings({"sh", "-c", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done", "sh"});
    wxString expected;
    for (const wxString& name : odd) {
        argv.Add(name);
        expected += "[" + name + "]\n";
    }
    wxString out, err;
    EXPECT_EQ(SyncExecute(argv, &out, &err), 0) << err;
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(wxFileExists("pwned")) << wxGetCwd() << "/pwned";
}

TEST(SyncExecute, ChildReadsEndOfFileOnStandardInput)
{
    wxString out, err;
    // cat would wait forever on an open input.
    EXPECT_EQ(SyncExecute(Strings({"cat"}), &out, &err), 0) << err;
    EXPECT_EQ(out, "");
}

TEST(SyncExecute, LargeOutputOnBothStreamsDoesNotDeadlock)
{
    wxString out, err;
    // Each stream gets 300000 bytes, more than a pipe buffer holds. Reading one stream to its end
    // before starting the other would leave both processes blocked.
    EXPECT_EQ(SyncExecute(Strings({"sh", "-c",
                                   "head -c 300000 /dev/zero | tr '\\0' x >&2; head -c 300000 "
                                   "/dev/zero | tr '\\0' y"}),
                          &out, &err),
              0);
    // The expected length is 300000 characters plus the newline added to the unterminated last
    // line.
    EXPECT_EQ(out.length(), 300001u);
    EXPECT_EQ(err.length(), 300001u);
}

TEST(SyncExecute, ExitCodeMinusOneShowsAs255AndAsyncGivesPid)
{
    wxString out, err;
    // sys.exit(-1) appears as 255, because only the low 8 bits of an exit status reach the parent.
    EXPECT_EQ(SyncExecute(Strings({"python3", "-c", "import sys; sys.exit(-1)"}), &out, &err), 255)
        << err;
    // With false as the last argument, the call does not wait for the child. It returns the
    // child's process id, or 0 when the program cannot be started.
    long pid = SyncExecute(Strings({"sleep", "0"}), &out, &err, false);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(SyncExecute(Strings({"/no/such/program"}), &out, &err, false), 0);
}

TEST(QuoteCommandLine, QuotesOnlyWhereNeeded)
{
    // Only arguments with a blank, a quote or no characters at all are put in double quotes, and
    // an inner quote gets a backslash.
    EXPECT_EQ(QuoteCommandLine(Strings({"ffmpeg", "-i", "/m/a b.avi", "x\"y", ""})),
              "ffmpeg -i \"/m/a b.avi\" \"x\\\"y\" \"\"");
}

TEST(TempDir, PrivateFolderUnderHome)
{
    const wxString home = wxGetHomeDir();
    EXPECT_EQ(TempDir(), AddSep(home) + ".Reelkeep10.dir/temp/");
    ASSERT_TRUE(MakeTempDir()) << TempDir();
    struct stat st;
    ASSERT_EQ(::stat(PrivateDir().fn_str(), &st), 0);
    // The permission bits of both the private folder and the temp folder are 0700: only the owner
    // may read, write or enter them.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(TempDir().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(TempDir, EmptyingNeverFollowsALinkOut)
{
    ASSERT_TRUE(MakeTempDir()) << TempDir();
    TempFolder outside("outside");
    wxString precious = outside.WriteFile("keep.txt", "precious");
    TempFolder scratch("scratch");
    (void)scratch;
    wxString temp = TempDir();
    ASSERT_EQ(::symlink(outside.Path().fn_str(), (temp + "link").fn_str()), 0);
    ASSERT_EQ(::symlink(precious.fn_str(), (temp + "filelink").fn_str()), 0);
    wxFFile((temp + "_info.Clipfolio.utf8.txt"), "w").Write("x");
    wxMkdir(temp + "sub");
    wxFFile((temp + "sub/thumb01.jpg"), "w").Write("x");

    // The two links point to a folder and a file outside the temp folder. Emptying removes the
    // links themselves and the plain files, and it empties sub but keeps the folder. The check on
    // precious shows that the target of a link is left alone.
    EmptyTempDir();
    EXPECT_TRUE(wxDirExists(temp)) << temp;
    // Only the sub folder stays, and it is empty.
    wxDir dir(temp);
    wxString any;
    ASSERT_TRUE(dir.GetFirst(&any)) << temp << " is empty";
    EXPECT_EQ(any, "sub");
    EXPECT_FALSE(dir.GetNext(&any)) << any;
    wxDir sub(temp + "sub");
    EXPECT_FALSE(sub.GetFirst(&any)) << any;
    EXPECT_TRUE(wxFileExists(precious)) << precious;
}

TEST(IsSameFile, ComparesContent)
{
    TempFolder dir;
    wxString a = dir.WriteFile("a", "abcdef");
    wxString b = dir.WriteFile("b", "abcdeg");
    wxString c = dir.WriteFile("c", "abcdef");
    wxString e1 = dir.WriteFile("e1", "");
    wxString e2 = dir.WriteFile("e2", "");
    wxString longer = dir.WriteFile("d", "abcdefg");
    // IsSameFile compares contents. Equal bytes under different names match, and two empty files
    // match. A one-byte difference or an extra byte does not match.
    EXPECT_TRUE(IsSameFile(a, a));
    EXPECT_TRUE(IsSameFile(a, c));
    EXPECT_FALSE(IsSameFile(a, b));
    EXPECT_FALSE(IsSameFile(a, longer));
    EXPECT_TRUE(IsSameFile(e1, e2));
    // A missing file never matches.
    EXPECT_FALSE(IsSameFile(a, dir.File("missing"))) << dir.File("missing");
    ::chmod(c.fn_str(), 0);
    // After chmod 0, an ordinary user cannot read c and the comparison fails. The check runs only
    // when access confirms that c is unreadable.
    if (::access(c.fn_str(), R_OK) != 0) { // root reads it anyway
        EXPECT_FALSE(IsSameFile(a, c));
    }
}

TEST(AppVersion, Texts)
{
    struct Case {
        int a, b, c;
        const char* text;
        const char* reg;
    } cases[] = {
        {10, 0, 0, "10.0", "10_0_0"},
        {10, 1, 2, "10.1.2", "10_1_2"},
        {10, 1, 0, "10.1", "10_1_0"},
    };
    for (const Case& c : cases) {
        AppVersion v(c.a, c.b, c.c);
        // GetString drops a zero third part but keeps the second part even when it is 0, so 10,0,0
        // gives "10.0". GetRegString always joins all three parts with underscores.
        EXPECT_EQ(v.GetString(), c.text);
        EXPECT_EQ(v.GetRegString(), c.reg);
        EXPECT_EQ(v.GetBuildString(), "");
    }
    AppVersion v(10, 0, 0);
    v.SetBuildString("001");
    EXPECT_EQ(v.GetBuildString(), "001");
}

TEST(Util, SmallHelpers)
{
    wxArrayString dest, empty, more;
    dest.Add("a");
    // ArrayStringAppend returns the new size of dest: 1 after appending an empty array, 3 after
    // appending two more strings.
    EXPECT_EQ(ArrayStringAppend(&dest, &empty), 1);
    more.Add("b");
    more.Add("c");
    EXPECT_EQ(ArrayStringAppend(&dest, &more), 3);
    EXPECT_EQ(dest[2], "c");

    TempFolder dir;
    wxString text;
    // The bytes 0x41 and 0xff are read as signed chars and written in decimal with nothing between
    // them, so the text is "65-1".
    EXPECT_TRUE(GetFile(dir.WriteFile("bytes", std::string("\x41\xff", 2)), &text)) << text;
    EXPECT_EQ(text, "65-1");
    EXPECT_FALSE(GetFile(dir.File("missing"), &text)) << dir.File("missing");

    int before = TempFile::m_count;
    wxString path;
    {
        TempFile t("jpg");
        path = t.GetValue();
        // The name holds the process id and the counter's value at the time t was made. The
        // counter rises by one per TempFile, and the file is deleted once t leaves the block.
        EXPECT_EQ(path, TempDir() + wxString::Format("_tmp.%lu_%d.jpg", wxGetProcessId(), before));
        MakeTempDir();
        wxFFile(path, "w").Write("x");
    }
    EXPECT_FALSE(wxFileExists(path)) << path;
    EXPECT_EQ(TempFile::m_count, before + 1);
}
