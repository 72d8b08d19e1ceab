// Shell folders "Personal" and "My Video" from the desktop's user-dirs.dirs.
#include "ShellFolders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/utils.h>

namespace platform {

namespace {

wxString StripTrailingSlash(wxString path)
{
    // A lone "/" stays as it is, while "/home/u//" becomes "/home/u".
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return path;
}

} // namespace

wxString UserDirsEntry(const wxString& key)
{
    wxString configHome;
    // An unset or empty XDG_CONFIG_HOME falls back to ~/.config.
    if (!wxGetEnv("XDG_CONFIG_HOME", &configHome) || configHome.empty())
        configHome = wxGetHomeDir() + "/.config";
    wxString file = configHome + "/user-dirs.dirs";
    if (!wxFileExists(file))
        return wxString();

    // wxLogNull silences wx's error messages for the rest of this call, so an unreadable file only
    // yields the empty text.
    wxLogNull quiet;
    wxTextFile text;
    if (!text.Open(file, wxConvUTF8))
        return wxString();
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine()) {
        line.Trim(false).Trim(true);
        // Only the first matching line counts. The '=' must follow the key at once, so one key
        // that is a prefix of another cannot match it.
        if (line.StartsWith("#") || !line.StartsWith(key + "="))
            continue;
        wxString value = line.Mid(key.length() + 1);
        // For example, XDG_VIDEOS_DIR="$HOME/Videos" loses its quotes here and then becomes the
        // home folder plus "/Videos" below.
        if (value.length() >= 2 && value.StartsWith("\"") && value.EndsWith("\""))
            value = value.Mid(1, value.length() - 2);
        value.Replace("\\\"", "\"");
        if (value.StartsWith("$HOME"))
            value = wxGetHomeDir() + value.Mid(5);
        // A value that is still not absolute after $HOME is expanded counts as not configured.
        if (!value.StartsWith("/"))
            return wxString();
        return StripTrailingSlash(value);
    }
    return wxString();
}

wxString ShellFolder(const wxString& name)
{
    // The home folder is stripped the same way UserDirsEntry strips its values, so comparing it
    // with videos is not thrown off by a trailing slash.
    const wxString home = StripTrailingSlash(wxGetHomeDir());
    if (name == "Personal") {
        wxString docs = UserDirsEntry("XDG_DOCUMENTS_DIR");
        if (!docs.empty() && wxDirExists(docs))
            return docs;
        if (wxDirExists(home + "/Documents"))
            return home + "/Documents";
        return home;
    }
    if (name == "My Video") {
        wxString videos = UserDirsEntry("XDG_VIDEOS_DIR");
        // An entry equal to the home folder is treated as no videos folder, just like a missing or
        // nonexistent one.
        if (videos.empty() || videos == home || !wxDirExists(videos))
            return wxString();
        return videos;
    }
    return wxString();
}

} // namespace platform
