// UpdateSign: signs the files of a build for the automatic update.
//
//   UpdateSign -keygen <secret key file>
//       Makes a new key pair. Writes the secret key (hexadecimal, readable by you only)
//       to the file and the public key to the file plus ".pub", and prints the public
//       key: it is the value users set as "param/UpdatePublicKey".
//   UpdateSign -key <secret key file> [-name <server name>] <file>...
//       Writes <file>.sig beside each file: the signature of the file under its server
//       name (the file's own name unless -name gives another; -name takes one file).
//       Publish the .sig at the file's address plus ".sig".
#include "UpdateSignature.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::cerr << "usage: UpdateSign -keygen <secret key file>\n"
                 "       UpdateSign -key <secret key file> [-name <server name>] <file>...\n";
    return 1;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteText(const std::string& path, const std::string& text, mode_t mode)
{
    std::FILE* file = std::fopen(path.c_str(), "wx");
    if (!file) {
        std::cerr << "UpdateSign: cannot create " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    ::chmod(path.c_str(), mode);
    const bool ok = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && ok;
}

int MakeKeys(const std::string& secretPath)
{
    UpdatePublicKey publicKey;
    UpdateSecretKey secretKey;
    if (!MakeUpdateKeyPair(&publicKey, &secretKey)) {
        std::cerr << "UpdateSign: the crypto library does not start\n";
        return 2;
    }
    const std::string publicHex = ToHex(publicKey.data(), publicKey.size());
    if (!WriteText(secretPath, ToHex(secretKey.data(), secretKey.size()) + "\n", 0600) ||
        !WriteText(secretPath + ".pub", publicHex + "\n", 0644))
        return 2;
    std::cout << publicHex << "\n";
    return 0;
}

bool ReadSecretKey(const std::string& path, UpdateSecretKey* key)
{
    std::ifstream in(path);
    std::string hex;
    if (!(in >> hex) || !FromHex(hex, key->data(), key->size())) {
        std::cerr << "UpdateSign: " << path << " holds no secret key\n";
        return false;
    }
    return true;
}

int Sign(const std::string& secretPath, const std::string& name,
         const std::vector<std::string>& files)
{
    UpdateSecretKey key;
    if (!ReadSecretKey(secretPath, &key))
        return 2;
    for (const std::string& file : files) {
        UpdateSignatureBytes signature;
        const std::string serverName = name.empty() ? BaseName(file) : name;
        if (!SignUpdateFile(key, serverName, file, &signature)) {
            std::cerr << "UpdateSign: cannot read " << file << "\n";
            return 2;
        }
        std::ofstream out(file + ".sig", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(signature.data()), signature.size());
        if (!out.flush()) {
            std::cerr << "UpdateSign: cannot write " << file << ".sig\n";
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "-keygen")
        return MakeKeys(args[1]);
    if (args.size() < 3 || args[0] != "-key")
        return Usage();
    std::string name;
    size_t first = 2;
    if (args[2] == "-name") {
        if (args.size() != 5)
            return Usage();
        name = args[3];
        first = 4;
    }
    return Sign(args[1], name, std::vector<std::string>(args.begin() + first, args.end()));
}
