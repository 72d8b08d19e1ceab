// Failure messages about long texts that do not print the texts whole.
#pragma once

#include <string>

// Where seen parts from expected: both sizes, the first byte that differs and the 20
// bytes from there in each.
inline std::string WhereTheyDiffer(const std::string& seen, const std::string& expected)
{
    size_t at = 0;
    while (at < seen.size() && at < expected.size() && seen[at] == expected[at])
        ++at;
    return std::to_string(seen.size()) + " bytes where " + std::to_string(expected.size()) +
        " were expected; from byte " + std::to_string(at) + " \"" + seen.substr(at, 20) +
        "\" where \"" + expected.substr(at, 20) + "\" was expected";
}
