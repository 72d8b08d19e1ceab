// Utilities shared by both programs: the temp folder, running programs, file comparison.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// path with one trailing separator, unless its last character already is one.
wxString AddSep(wxString path);

// The private folder "~/.Reelkeep10.dir/", with its trailing separator.
wxString PrivateDir();
// The temp folder "~/.Reelkeep10.dir/temp/", with its trailing separator; not created.
wxString TempDir();
// Creates the private folder and its temp folder, each 0700; false when either is missing after.
bool MakeTempDir();
// Deletes every file below the temp folder, in its sub folders too, keeping the folders.
// Links are removed, never followed, so nothing outside the temp folder is touched.
void EmptyTempDir();

// Runs argv (argv[0] resolved as a program path of the program folder's layout) from an
// argument vector; never through a shell. The child's standard input is at end of file.
// wait true: captures standard output and standard error, each line followed by "\n",
// and returns the exit code (as the shell shows it: -1 is 255), or -1 with empty texts
// when the program cannot start; event handlers keep running while it waits.
// wait false: starts the program and returns its process id, 0 when it cannot start.
long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, bool wait = true);

// A command line as a person reads it: each argument that needs it in double quotes.
// Only for showing and logging; programs are always started from the vector.
wxString QuoteCommandLine(const wxArrayString& argv);

// True when both files exist and have the same content.
bool IsSameFile(const wxString& a, const wxString& b);

// Appends the elements of source to dest in order; returns dest's new count.
int ArrayStringAppend(wxArrayString* dest, const wxArrayString* source);

// The file's bytes, each as a signed 8-bit decimal number without separators.
bool GetFile(const wxString& path, wxString* out);

// Appends a line (after "-----" when separatorLine) to the debug log on the desktop.
void dp(const wxString& text, bool separatorLine);

// Bytes as text: UTF-8 when they are valid UTF-8, else Latin-1, so nothing is lost.
wxString BytesToText(const std::string& bytes);
