// File names as bytes, and texts that carry them unchanged.
#include "FileNames.h"

#include <wx/strconv.h>

namespace platform {

namespace {

wxMBConvUTF8& Conversion()
{
    // A single function-local instance, built on first use, so FileNameConversion and the pointer
    // that UseFileNameConversion stores both refer to one object that lives until the program
    // ends.
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

} // namespace

const wxMBConv& FileNameConversion() { return Conversion(); }

// This replaces the global pointer that wx reads for fn_str and its file functions. Calls made
// before it still used the previous conversion.
void UseFileNameConversion() { wxConvFileName = &Conversion(); }

std::string FileNameBytes(const wxString& name)
{
    const wxCharBuffer bytes = name.mb_str(FileNameConversion());
    return std::string(bytes.data(), bytes.length());
}

wxString FileNameText(const std::string& bytes)
{
    return wxString(bytes.data(), FileNameConversion(), bytes.size());
}

} // namespace platform
