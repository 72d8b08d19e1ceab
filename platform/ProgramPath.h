// Resolution of the program paths that the settings and the program folder name.
#pragma once

#include <wx/string.h>

namespace platform {

// The program to start for a stored program path such as "cores/vlc/vlc.exe",
// "cores/ffmpeg" or "explorer.exe": the path as given when such a file exists
// (relative paths count from the current folder), else the path without ".exe";
// a program under a "cores" folder falls back to its bare name on PATH; "explorer.exe"
// is the desktop opener "xdg-open". A path that resolves to nothing is returned as
// given, so that starting it fails in the usual way.
wxString ResolveProgram(const wxString& path);

// True when the base name of path is name, compared without case and with or
// without ".exe" on either side: "/usr/bin/smplayer" matches "smplayer.exe".
bool ProgramNameIs(const wxString& path, const wxString& name);

// The program's base name without folder and without ".exe".
wxString ProgramBaseName(const wxString& path);

// Full path of a bare program name found on PATH; empty when there is none.
wxString FindOnPath(const wxString& name);

// The folder that holds the running executable, without a trailing separator.
wxString ExecutableFolder();

} // namespace platform
