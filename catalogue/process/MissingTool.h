// The line that names an outside program (ffmpeg, mplayer) that could not be found, and
// where it was looked for. Framepick writes it on its error output; the main program
// finds it there and shows it, with its own probe's, in the status bar.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// "<tool> was not found: looked for <lookedFor> and on PATH."
wxString MissingToolText(const wxString& tool, const wxString& lookedFor);

// The missing-tool lines in a program's output, each once, in order.
wxArrayString MissingToolLines(const wxString& output);

// The missing-tool line of a program path of the program folder's layout (such as
// "<program folder>/cores/ffmpeg") that resolves to no runnable program; empty when
// it resolves to one.
wxString MissingProgramText(const wxString& programPath);
