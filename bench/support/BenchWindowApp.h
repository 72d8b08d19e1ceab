// The setting of a benchmark that runs the main window: a user profile of its own below
// /tmp, and the application with an active event loop around the measurement.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class frmMain;

// Makes "/tmp/<prefix>-XXXXXX" with a settings folder and a documents folder named in
// its user-dirs.dirs, and makes it HOME and XDG_CONFIG_HOME. Empty when it cannot.
wxString MakeBenchProfile(const char* prefix);

// Starts the application (all image handlers, the log on standard error, message boxes
// answered No or OK), runs body with an active event loop, and ends the application.
// The exit code: 0 when body returned true, 1 when false, 2 when nothing could start.
int RunInBenchApp(int argc, char** argv, const std::function<bool()>& body);

// The main window as the program builds it (1000 x 600, the program folder as working
// folder), shown, with its new-file timer stopped so that no check comes in the middle
// of a timing.
frmMain* OpenBenchWindow();

// Makes the folders (each with a trailing separator) watch folders of the window's
// catalogue, with their new files registered and sub folders left out.
void AddBenchWatchFolders(frmMain* window, const std::vector<wxString>& folders);
