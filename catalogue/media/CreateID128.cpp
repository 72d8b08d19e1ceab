// Evenly spaced single-byte samples of a file, written as hexadecimal digits.
#include "CreateID128.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

wxString CreateID128::CreateID(const wxString& path, unsigned char* bytes, uint32_t n,
                               uint64_t* size)
{
    return Sample(path, bytes, n, size, true);
}

wxString CreateID128::CreateIDFromStart(const wxString& path, unsigned char* bytes, uint32_t n,
                                        uint64_t* size)
{
    return Sample(path, bytes, n, size, false);
}

wxString CreateID128::Sample(const wxString& path, unsigned char* bytes, uint32_t n, uint64_t* size,
                             bool halfStep)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return wxString();
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (size)
        *size = fileSize;

    const uint32_t divisor = n + 1; // formed in 32 bits, as the stored fingerprints were
    const uint64_t step = divisor == 0 ? 0 : fileSize / divisor;
    if (step == 0)
        return wxString();

    int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return wxString();

    const uint32_t s = static_cast<uint32_t>(step); // positions follow the step's low 32 bits
    uint64_t position = halfStep ? s / 2 : 0;
    wxString result;
    result.reserve(2 * n);
    for (uint32_t i = 0; i < n; ++i) {
        position += s;
        unsigned char byte = 0;
        ssize_t got = ::pread(fd, &byte, 1, static_cast<off_t>(position));
        if (got != 1)
            byte = 0;
        position += 1; // a read moves the position on by the byte it read
        if (bytes)
            bytes[i] = byte;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        result += hex;
    }
    ::close(fd);
    return result;
}
