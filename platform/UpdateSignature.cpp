// Ed25519 signatures of update files, with libsodium.
#include "UpdateSignature.h"

#include <sodium.h>

#include <cstdio>
#include <memory>

namespace {

// This text begins every signed message, so a signature is bound to this use and to nothing else
// signed with the same key.
constexpr char Context[] = "Reelkeep update file v1";

struct FileCloser {
    // Closing through unique_ptr makes each early return below release the file.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The bytes that are signed: the context, the server name and the file's digest,
// each ended by a NUL (neither the context nor a file name can hold one).
bool SignedMessage(const std::string& serverName, const std::string& path, std::string* message)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    crypto_generichash_state state;
    unsigned char digest[crypto_generichash_BYTES_MAX];
    // The digest is unkeyed and of the largest size, crypto_generichash_BYTES_MAX, which fixes the
    // length of the message tail.
    crypto_generichash_init(&state, nullptr, 0, sizeof digest);
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file.get())) > 0)
        crypto_generichash_update(&state, buf, n);
    // fread returns 0 both at end of file and on error. ferror tells the two apart, so a read
    // error never yields a digest of part of the file.
    if (std::ferror(file.get()))
        return false;
    crypto_generichash_final(&state, digest, sizeof digest);

    // sizeof Context counts the NUL, so the message is the context, NUL, server name, NUL, then
    // the raw digest bytes.
    message->assign(Context, sizeof Context);
    message->append(serverName);
    message->push_back('\0');
    message->append(reinterpret_cast<const char*>(digest), sizeof digest);
    return true;
}

// sodium_init returns 0 on the first success and 1 when already started, so calling it before each
// operation is harmless. Only a negative value means failure.
bool StartSodium() { return sodium_init() >= 0; }

} // namespace

bool MakeUpdateKeyPair(UpdatePublicKey* publicKey, UpdateSecretKey* secretKey)
{
    if (!StartSodium())
        return false;
    // This fills both arrays with a freshly generated pair. The 64-byte secret key holds the seed
    // together with the public key.
    return crypto_sign_keypair(publicKey->data(), secretKey->data()) == 0;
}

bool SignUpdateFile(const UpdateSecretKey& secretKey, const std::string& serverName,
                    const std::string& path, UpdateSignatureBytes* signature)
{
    std::string message;
    if (!StartSodium() || !SignedMessage(serverName, path, &message))
        return false;
    // The signature has a fixed size, so no length pointer is needed and null is passed.
    return crypto_sign_detached(signature->data(), nullptr,
                                reinterpret_cast<const unsigned char*>(message.data()),
                                message.size(), secretKey.data()) == 0;
}

bool VerifyUpdateFile(const UpdatePublicKey& publicKey, const std::string& serverName,
                      const std::string& path, const std::string& signaturePath)
{
    if (!StartSodium())
        return false;
    UpdateSignatureBytes signature;
    {
        File file(std::fopen(signaturePath.c_str(), "rb"));
        if (!file)
            return false;
        // The signature file must hold exactly 64 bytes. Fewer fail the fread count, and any
        // further byte makes fgetc return something other than EOF.
        if (std::fread(signature.data(), 1, signature.size(), file.get()) != signature.size())
            return false;
        if (std::fgetc(file.get()) != EOF)
            return false;
    }
    std::string message;
    // The file is hashed only after the signature has been read, so a missing or malformed
    // signature costs no pass over the file.
    if (!SignedMessage(serverName, path, &message))
        return false;
    // The message is rebuilt with the same layout as in signing, so a file checked under another
    // server name fails.
    return crypto_sign_verify_detached(signature.data(),
                                       reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), publicKey.data()) == 0;
}

std::string ToHex(const std::uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // Each byte becomes two digits, high nibble first: 0xA7 gives "a7".
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 0xf]);
    }
    return hex;
}

bool FromHex(const std::string& hex, std::uint8_t* bytes, size_t count)
{
    // Exactly two digits per byte are needed: "0a1" for one byte fails.
    if (hex.size() != count * 2)
        return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < count; ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // Both cases are accepted: "A7" and "a7" both give 10·16+7 = 167.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}
