// The fingerprint of a media file: n bytes sampled evenly from its content.
#pragma once

#include <cstdint>
#include <wx/string.h>

class CreateID128 {
public:
    // The main program's fingerprint: the byte at s/2 + (i+1)*s + i for i = 0..n-1, with
    // s the low 32 bits of size / (n + 1), as 2n lower-case hex digits. Empty for a
    // missing file and for a file shorter than n + 1 bytes; size receives the file's size
    // whenever the file exists. Samples past the end of the file count as 0x00.
    static wxString CreateID(const wxString& path, unsigned char* bytes, uint32_t n,
                             uint64_t* size);

    // Framepick's variant: the same without the first half step, the byte at (i+1)*s + i.
    static wxString CreateIDFromStart(const wxString& path, unsigned char* bytes, uint32_t n,
                                      uint64_t* size);

private:
    static wxString Sample(const wxString& path, unsigned char* bytes, uint32_t n, uint64_t* size,
                           bool halfStep);
};
