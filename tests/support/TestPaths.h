// Where the test finds the program folder, the sources and the build.
#pragma once

#include <wx/string.h>

inline wxString ProgramDir() { return wxString::FromUTF8(REELKEEP_PROGRAM_DIR); }
inline wxString SourceDir() { return wxString::FromUTF8(REELKEEP_SOURCE_DIR); }
inline wxString BinaryDir() { return wxString::FromUTF8(REELKEEP_BINARY_DIR); }
