// Reading the maker's web site settings.
#include "MakerSite.h"

#include "ConfigStore.h"
#include "ProgramValues.h"
#include "UpdateSettings.h"

const wxString SupportSiteKey = "param/SupportSite";
const wxString ProductCodeKey = "param/ProductCode";

namespace {

// The product code used when the setting is empty or Config is not open.
const char kDefaultProductCode[] = "reelkeep10";

wxString TrimmedSetting(const wxString& key)
{
    // Without an open Config each setting reads as empty.
    if (!Config)
        return wxString();
    wxString value = Config->Read(key, wxString());
    // Trimmed on both ends, so a setting of only spaces counts as unset.
    value.Trim(true).Trim(false);
    return value;
}

} // namespace

wxString ProductCodeSetting()
{
    const wxString code = TrimmedSetting(ProductCodeKey);
    // An empty code falls back to kDefaultProductCode.
    return code.empty() ? wxString(kDefaultProductCode) : code;
}

wxString SupportPageUrl()
{
    wxString site = TrimmedSetting(SupportSiteKey);
    if (!IsWebAddress(site))
        return wxString();
    while (site.EndsWith("/"))
        site.RemoveLast();
    return site + "/support/product.htm?k=" + ProductCodeSetting();
}
