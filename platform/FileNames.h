// File names as the system keeps them: bytes, mostly but not always UTF-8.
#pragma once

#include <string>
#include <wx/string.h>

namespace platform {

// UTF-8, with each byte that is not part of valid UTF-8 carried as a character of its
// own (the GUI toolkit's convention for file names), so that a name read into a text
// comes back byte for byte: a folder walk, a command line or an info file may hold a
// name in Latin-1, and it must still name the same file.
const wxMBConv& FileNameConversion();

// Makes it wx's own conversion for file names (fn_str, wxFileExists, wxDir ...). The
// windowed program has it already; a console program calls this at start.
void UseFileNameConversion();

// The bytes of a file name, as they go into a system call or a child's arguments.
std::string FileNameBytes(const wxString& name);

// The text of a file name's bytes; never fails.
wxString FileNameText(const std::string& bytes);

} // namespace platform
