// Where the update check asks and which key the automatic update trusts.
#pragma once

#include "UpdateSignature.h"

#include <wx/string.h>

// Both live in the application configuration (Config) and are empty by default.
// "param/UpdateServer": the scheme and host of the update server, for example
//   "https://updates.example.org"; empty means no update check at all.
// "param/UpdatePublicKey": the maker's Ed25519 public key as 64 hexadecimal digits;
//   without a valid key every automatic update is cancelled.
extern const wxString UpdateServerKey;
extern const wxString UpdatePublicKeyKey;

// The update server setting, trimmed; empty when unset or when Config is not open.
wxString UpdateServerSetting();

// The public key setting as raw bytes; false when it is unset or not 32 bytes of hex.
bool UpdatePublicKeySetting(UpdatePublicKey* key);

// True for an http:// or https:// address with a host (scheme compared without case).
// Such an address can never be taken for a curl option.
bool IsWebAddress(const wxString& address);
