// The arguments that every curl run of the update check and the automatic update starts with.
#pragma once

#include <wx/arrstr.h>

// How long one curl run may take: the description is small, program files are not.
constexpr long CurlDescriptionSeconds = 60;
constexpr long CurlDownloadSeconds = 900;

// The largest update description that is fetched and read; a bigger one is refused
// unread, so that a hostile or spoofed server cannot stall or crash the start-up.
constexpr long UpdateDescriptionMaxBytes = 256 * 1024;
// No size limit: the program files of an update.
constexpr long CurlNoSizeLimit = 0;

// "curl", then "-x" and the proxy when PROXY is set, then "-A" and the user agent
// (UA without its command-line quotes), followed by the limits that keep a dead server
// from hanging the program: a connect time limit, a total time limit of maxSeconds and,
// unless it is CurlNoSizeLimit, a size limit of maxBytes. curl fails on an HTTP error
// status instead of saving the error page, and fetches only http and https addresses,
// also when it follows a redirect.
wxArrayString CurlCommon(long maxSeconds = CurlDescriptionSeconds,
                         long maxBytes = UpdateDescriptionMaxBytes);
