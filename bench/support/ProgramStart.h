// Timed starts of the real program: each start a process of its own, this benchmark
// program run as the application from a program folder that mirrors the built one.
#pragma once

#include <wx/string.h>

// The switch that makes the benchmark program run as the application.
extern const char kStartProgramSwitch[];

// Runs the application as the program does; once the main window is on the screen and
// the event queue has run dry it prints "ready <monotonic ns>" and ends. Call it from
// main when argv[1] is kStartProgramSwitch.
int RunProgramForTimedStart(int argc, char** argv);

// A home folder with documents and videos folders, as a desktop sets them up.
wxString MakeStartHome(const wxString& folder);

// A program folder like the built one with this program in it; the path of the copy,
// or an empty text.
wxString MakeStartProgramFolder(const wxString& folder, const char* programName);

// One start with this home folder: milliseconds until shown and idle; negative when the
// start failed.
double TimedProgramStart(const wxString& program, const wxString& home);
