// Path texts: separators, joining, folder trees and folder comparison.
#include "FilePath.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/utils.h>

// AddSep and FilePath::AddPathSeparator must agree on every case. A slash is appended only when
// the text does not already end in one, so "" becomes "/" and a trailing double slash is kept.
TEST(FilePath, SeparatorIsAddedOnlyWhereMissing)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a", "/a/"},    {"/a/", "/a/"},      {"", "/"},
        {"/a//", "/a//"}, {"C:\\a", "C:\\a/"}, // a backslash is an ordinary character here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddSep(c.in), c.out) << c.in;
        EXPECT_EQ(FilePath::AddPathSeparator(c.in), c.out) << c.in;
    }
    EXPECT_EQ(FilePath::Combine("/prog", "cores/ffmpeg"), "/prog/cores/ffmpeg");
    // Combine gives an empty first part a leading separator. When both sides bring a slash, it
    // does not merge them: "/m/" with "/x" gives "/m//x".
    EXPECT_EQ(FilePath::Combine("", "x"), "/x");
    EXPECT_EQ(FilePath::Combine("/m/", "/x"), "/m//x");
    EXPECT_EQ(FilePath::GetFileName("/m/a b.avi"), "a b.avi");
    // A path that ends in a separator has an empty file name.
    EXPECT_EQ(FilePath::GetFileName("/m/"), "");
}

// IsSameDir ignores a trailing separator and resolves ".", ".." and repeated slashes. It compares
// letter case exactly and treats "%" and "_" as plain characters. A match must end at a separator,
// so "/x/movies/" and "/x/movies2/" differ.
TEST(FilePath, SameDirComparesTextAtSeparatorsWithCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/x/movies", "/x/movies/", true},
        {"/x/movies/", "/x/movies2/", false},
        {"/x/Movies/", "/x/movies/", false},
        {"/a/b/../", "/a/", true},
        {"/a/./b//", "/a/b", true},
        {"/", "/", true},
        {"/", "/a/", false},
        {"/a/%/", "/a/_/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePath::IsSameDir(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(FilePath, SubDirAndParentDir)
{
    struct Case {
        const char* folder;
        const char* path;
        bool inside;
    } cases[] = {
        {"/a/", "/a/b/c/", true}, {"/a", "/a/b/", true},   {"/a/", "/a/", false},
        {"/a/", "/ab/", false},   {"/a/b/", "/a/", false}, {"/a", "/A/B/", false},
        {"/", "/a/", true},       {"/", "/", false},       {"/x/movies/", "/x/movies2/a/", false},
    };
    // Each case is checked both ways, because IsParentDir takes its arguments in the reverse order
    // of IsSubDir and must give the same answer. A folder is never inside itself, and "/a/" does
    // not contain "/ab/".
    for (const Case& c : cases) {
        EXPECT_EQ(FilePath::IsSubDir(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
        EXPECT_EQ(FilePath::IsParentDir(c.path, c.folder), c.inside) << c.folder << " / " << c.path;
    }
}

TEST(FilePath, RelativePathsCountFromTheCurrentFolder)
{
    ScopedWorkingFolder inTmp("/tmp");
    // Relative paths count from the working folder, so while it is /tmp, "x/" names the same
    // folder as "/tmp/x".
    EXPECT_TRUE(FilePath::IsSameDir("x/", "/tmp/x"));
    EXPECT_TRUE(FilePath::IsSubDir("/tmp", "y/z"));
}

TEST(FilePath, FolderTreeIsDepthFirstAndSurvivesLinkLoops)
{
    TempFolder root("tree");
    root.MakeDir("a/x");
    root.MakeDir("b");
    root.MakeDir(".hidden");
    root.WriteFile("a/file.avi", "x");
    // A link back to the top would make the walk endless.
    ASSERT_EQ(::symlink(root.Path().fn_str(), root.File("a/loop").fn_str()), 0);

    wxArrayString out;
    out.Add("kept");
    // GetFolderTree appends to out rather than clearing it, so "kept" stays first. Exactly five
    // entries result: kept, the root, a, a/x and b. The hidden folder and the link back to the
    // root add nothing.
    FilePath::GetFolderTree(root.Path() + "/", &out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "kept");
    EXPECT_EQ(out[1], root.Path() + "/");
    // The listing order of a and b is the file system's; each comes with its children.
    wxArrayString rest(out.begin() + 2, out.end());
    int a = rest.Index(root.Path() + "/a/");
    int ax = rest.Index(root.Path() + "/a/x/");
    int b = rest.Index(root.Path() + "/b/");
    ASSERT_NE(a, wxNOT_FOUND);
    ASSERT_NE(b, wxNOT_FOUND);
    // The walk is depth first, so a's child a/x comes right after a.
    EXPECT_EQ(ax, a + 1);

    wxArrayString none;
    // A missing folder adds nothing. A folder without subfolders gives only itself, written as it
    // was passed, here without a trailing separator.
    FilePath::GetFolderTree(root.File("missing"), &none);
    EXPECT_EQ(none, wxArrayString());
    wxArrayString leaf;
    FilePath::GetFolderTree(root.File("b"), &leaf);
    ASSERT_EQ(leaf.size(), 1u);
    EXPECT_EQ(leaf[0], root.File("b"));
}
