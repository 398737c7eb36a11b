#pragma once
// A certificate chain made on the spot for the local server: a root authority, an intermediate authority and
// a server certificate (RSA 2048, valid from an hour ago for a year) for the given names and addresses.
// Nothing is written to disk unless the caller does it; the private keys exist only in memory.

#include <string>
#include <vector>

namespace gameserver {

class LocalPki {
public:
    std::string RootPem;
    std::string IntermediatePem;
    std::string LeafPem;
    std::string LeafKeyPem;
    // Leaf then intermediate: what the server sends in its handshake.
    std::string ChainPem;
    // SHA-256 fingerprints of each certificate's public key, as clients pin them.
    std::string RootPin;
    std::string IntermediatePin;
    std::string LeafPin;

    // Throws std::runtime_error when OpenSSL fails.
    static LocalPki Generate(const std::vector<std::string>& dnsNames = {"localhost"},
                             const std::vector<std::string>& ipAddresses = {"127.0.0.1"},
                             const std::string& organisation = "Lumora local server");
};

}  // namespace gameserver
