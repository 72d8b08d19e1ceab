// The arguments that every curl run of the update check and the automatic update starts with.
#pragma once

#include <wx/arrstr.h>

// How long one curl run may take: the description is small, program files are not.
constexpr long CurlDescriptionSeconds = 60;
constexpr long CurlDownloadSeconds = 900;

// "curl", then "-x" and the proxy when PROXY is set, then "-A" and the user agent
// (UA without its command-line quotes), followed by the limits that keep a dead server
// from hanging the program: a connect time limit and a total time limit of maxSeconds.
// curl fails on an HTTP error status instead of saving the error page, and fetches only
// http and https addresses, also when it follows a redirect.
wxArrayString CurlCommon(long maxSeconds = CurlDescriptionSeconds);
