// The maker's web site: where the product support page is. Both parts are settings of
// the application configuration (Config), so a build names its own site:
//   "param/SupportSite": scheme and host, for example "https://www.example.org";
//     empty (the default) means there is no support page to open.
//   "param/ProductCode": the product code sent as "k" (default "reelkeep10").
#pragma once

#include <wx/string.h>

extern const wxString SupportSiteKey;
extern const wxString ProductCodeKey;

// The product code setting, trimmed; the default when it is unset or Config is not open.
wxString ProductCodeSetting();
// The support page: site + "/support/product.htm?k=" + product code; empty when the
// site is unset or is no http or https address.
wxString SupportPageUrl();
