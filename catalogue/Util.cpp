// Temp folder, file comparison and small text helpers.
#include "Util.h"
#include "FilePath.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

wxString AddSep(wxString path) { return FilePath::AddPathSeparator(path); }

wxString PrivateDir() { return AddSep(AddSep(wxGetHomeDir()) + ".Reelkeep10.dir"); }

wxString TempDir() { return PrivateDir() + "temp/"; }

namespace {

// A trailing slash is removed so that mkdir and lstat see the folder itself.
bool MakePrivateFolder(const wxString& path)
{
    wxString folder = path;
    if (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    // An existing folder is accepted here, and lstat below decides whether it is usable.
    if (::mkdir(folder.fn_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat does not follow links, so a link, even one to a folder, is rejected.
    if (::lstat(folder.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    ::chmod(folder.fn_str(), 0700);
    return true;
}

// Removes the files and links below the folder open as dirFd, keeping the folders;
// never follows a link.
void RemoveEntriesAt(int dirFd)
{
    // On success, fdopendir owns dirFd and closedir releases it. On failure the descriptor is
    // closed here.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        struct stat st;
        // With AT_SYMLINK_NOFOLLOW, a link to a folder is seen as a link, so it is unlinked rather
        // than entered.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW refuses the entry if it became a link after the check above.
            int sub = ::openat(::dirfd(dir), entry->d_name,
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                RemoveEntriesAt(sub);
        } else {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

} // namespace

// The temp folder is only made after the private folder succeeded.
bool MakeTempDir() { return MakePrivateFolder(PrivateDir()) && MakePrivateFolder(TempDir()); }

void EmptyTempDir()
{
    wxString folder = TempDir();
    // The trailing "/" is dropped because with it the path would resolve through a link, and
    // O_NOFOLLOW could not refuse one.
    folder.RemoveLast();
    int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        RemoveEntriesAt(fd);
}

wxString QuoteCommandLine(const wxArrayString& argv)
{
    wxString line;
    for (const wxString& arg : argv) {
        if (!line.empty())
            line += ' ';
        // An empty argument is never plain, so it shows as "".
        bool plain = !arg.empty();
        for (wxUniChar c : arg)
            if (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\\')
                plain = false;
        if (plain) {
            line += arg;
        } else {
            wxString escaped = arg;
            escaped.Replace("\\", "\\\\");
            escaped.Replace("\"", "\\\"");
            // Backslashes are doubled before quotes are escaped, so the added backslashes are not
            // doubled again: a\b gives "a\\b".
            line += "\"" + escaped + "\"";
        }
    }
    return line;
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    if (!wxFileExists(a) || !wxFileExists(b))
        return false;
    wxLogNull quiet;
    wxFFile fa(a, "rb"), fb(b, "rb");
    if (!fa.IsOpened() || !fb.IsOpened())
        return false;
    // Files of different length differ without reading them. Two empty files end at the first read
    // and count as equal.
    if (fa.Length() != fb.Length())
        return false;
    char bufA[65536], bufB[65536];
    for (;;) {
        size_t na = fa.Read(bufA, sizeof bufA);
        size_t nb = fb.Read(bufB, sizeof bufB);
        if (na != nb || std::memcmp(bufA, bufB, na) != 0)
            return false;
        if (fa.Error() || fb.Error())
            return false;
        // Both reads return 0 only at the end, and then both files must report end of file.
        if (na == 0)
            return fa.Eof() && fb.Eof();
    }
}

int ArrayStringAppend(wxArrayString* dest, const wxArrayString* source)
{
    for (const wxString& s : *source)
        dest->Add(s);
    return static_cast<int>(dest->GetCount());
}

bool GetFile(const wxString& path, wxString* out)
{
    // out is cleared even when the file cannot be opened.
    out->clear();
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buf[4096];
    size_t n;
    while ((n = file.Read(buf, sizeof buf)) > 0)
        for (size_t i = 0; i < n; ++i)
            *out += wxString::Format("%d", static_cast<int>(static_cast<signed char>(buf[i])));
    return true;
}

void dp(const wxString& text, bool separatorLine)
{
    const wxString desktop = AddSep(AddSep(wxGetHomeDir()) + wxString::FromUTF8("デスクトップ"));
    const wxString path = desktop + "dx_debug.txt";
    // Nothing is logged unless the desktop folder named above exists; the file itself is created
    // when missing.
    if (!wxDirExists(desktop))
        return;
    wxLogNull quiet;
    wxTextFile file;
    bool opened = wxFileExists(path) ? file.Open(path) : file.Create(path);
    if (!opened)
        return;
    if (separatorLine)
        file.AddLine("-----", wxTextFileType_Dos);
    file.AddLine(text, wxTextFileType_Dos);
    // Lines keep their "\r\n" endings and are written in UTF-8.
    file.Write(wxTextFileType_None, wxConvUTF8);
    file.Close();
}

wxString BytesToText(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 yields an empty text for invalid UTF-8. Latin-1 then maps each byte to one
    // character, so a lone 0xE9 becomes "é".
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}
