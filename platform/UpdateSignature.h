// Signatures of update files: the maker signs each file of a build with a secret
// Ed25519 key, and the program accepts a download only with a valid signature.
//
// What is signed is the file's server name together with a BLAKE2b-512 digest of its
// bytes, so a signed file cannot be served under another file's name. The signature is
// the 64 raw bytes of a detached Ed25519 signature, published beside the file with
// ".sig" appended to its address.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using UpdatePublicKey = std::array<std::uint8_t, 32>;
using UpdateSecretKey = std::array<std::uint8_t, 64>;
using UpdateSignatureBytes = std::array<std::uint8_t, 64>;

// A new key pair; false when the crypto library cannot start.
bool MakeUpdateKeyPair(UpdatePublicKey* publicKey, UpdateSecretKey* secretKey);

// Signs the file at path under serverName; false when the file cannot be read.
bool SignUpdateFile(const UpdateSecretKey& secretKey, const std::string& serverName,
                    const std::string& path, UpdateSignatureBytes* signature);

// True when the file at signaturePath holds exactly a signature, made with the secret
// key of publicKey, of the file at path under serverName.
bool VerifyUpdateFile(const UpdatePublicKey& publicKey, const std::string& serverName,
                      const std::string& path, const std::string& signaturePath);

// Lower-case hexadecimal digits of bytes, and back (false on a wrong length or digit).
std::string ToHex(const std::uint8_t* bytes, size_t count);
bool FromHex(const std::string& hex, std::uint8_t* bytes, size_t count);
