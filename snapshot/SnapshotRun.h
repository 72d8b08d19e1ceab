// Framepick's run of one command line: the checks, the length and the identifier, the
// summary lines, the info file, the extension rules, the images already made and the
// extraction form, and the exit code that ends it.
#pragma once

#include "SnapshotOptions.h"

#include <wx/chartype.h>

// Parses the command line (argc wide arguments, the program's name first) with the
// option table and runs it. On help or a syntax error the usage text and a line on the
// log, and -1; otherwise the exit code of RunSnapshot.
int RunCommandLine(int argc, wxChar** argv);

// Makes the images of one run. -1, after a line on standard error that says why, when the
// options or the input cannot make a strip, and when the length is negative (other than
// -1, which asks ffmpeg); otherwise 0, whether or not the tools made the images.
int RunSnapshot(SnapshotOptions options);
