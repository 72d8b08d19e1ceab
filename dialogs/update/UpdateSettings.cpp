// Reading the update settings.
#include "UpdateSettings.h"

#include "ConfigStore.h"
#include "ProgramValues.h"
#include "UpdateSignature.h"

const wxString UpdateServerKey = "param/UpdateServer";
const wxString UpdatePublicKeyKey = "param/UpdatePublicKey";

wxString UpdateServerSetting()
{
    if (!Config)
        return wxString();
    // An unset key reads as empty, and trimming both ends drops spaces around a pasted address.
    wxString server = Config->Read(UpdateServerKey, wxString());
    server.Trim(true).Trim(false);
    return server;
}

bool UpdatePublicKeySetting(UpdatePublicKey* key)
{
    if (!Config)
        return false;
    wxString hex = Config->Read(UpdatePublicKeyKey, wxString());
    hex.Trim(true).Trim(false);
    // FromHex gets the trimmed digits as UTF-8 together with the key's buffer and size, and its
    // answer is the result.
    return FromHex(std::string(hex.utf8_str().data()), key->data(), key->size());
}

bool IsWebAddress(const wxString& address)
{
    wxString rest;
    const wxString lower = address.Lower();
    if (lower.StartsWith("https://"))
        rest = address.Mid(8);
    else if (lower.StartsWith("http://"))
        rest = address.Mid(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#')
        return false;
    // The whole address is scanned, and a space, control character or DEL anywhere refuses it.
    for (wxUniChar c : address) {
        if (c.GetValue() <= ' ' || c.GetValue() == 0x7f)
            return false;
    }
    return true;
}
