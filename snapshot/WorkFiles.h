// Framepick's work files in the temp folder: finding its tools, clearing the frames an
// earlier run left, and moving finished frames to their image names.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The work files that one extraction form leaves in the temp folder.
enum class WorkFileForm {
    SingleFrame, // thumb.bmp, thumb.jpg
    Series, // thumb01.bmp, thumb01.jpg, thumb02.bmp ...
    Mplayer, // 00000001.jpg, 00000002.jpg ...
};

// Whether name is a work file of the form (a file name without folder).
bool IsWorkFileOf(WorkFileForm form, const wxString& name);

// Deletes the work files of the form from folder, so that the frames of an earlier
// run (one that was killed, or made for another file) can never become images of
// this one. False, with a line on standard error, when one of them is still there.
bool DeleteWorkFiles(WorkFileForm form, const wxString& folder);

// Deletes a work file; a missing one is no fault.
void RemoveWorkFile(const wxString& path);

// Moves from to to, replacing to; across file systems through a copy beside the
// target that is renamed into place, so that no half-written image is ever seen.
// False when from is missing or the move fails.
bool MoveReplacing(const wxString& from, const wxString& to);

// The program to start for a tool: the one beside Framepick, else the one on PATH.
// Empty, with a line on standard error, when there is none.
wxString LocateTool(const wxString& name);

// Runs the tool with the arguments, waiting for it; standard error lands in err.
// -1 when the tool is missing or cannot start.
long RunTool(const wxString& name, const wxArrayString& args, wxString* err);

// A line on standard error, UTF-8, with a line end.
void PrintError(const wxString& line);
// A line on standard output, UTF-8, with a line end.
void PrintLine(const wxString& line);
