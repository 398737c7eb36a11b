#pragma once
// A certificate chain made on the spot for the local server: a root authority, an intermediate authority and
// a server certificate (valid from an hour ago for a year) for the given names and addresses, with the keys
// Keys names.
// Generate writes nothing to disk; LoadOrGenerate keeps the chain and the server's key in one owner-only file so
// that the next start uses them again (the authorities' own keys are never kept).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class LocalPki {
public:
    // The keys a chain is made with.
    enum class Keys {
        // Every key P-256: made in a fraction of a millisecond, where an RSA key takes tens of them.
        Ec,
        // Every key RSA 2048: for checks that read RSA keys only (a certificate check that compares the key itself).
        AllRsa,
    };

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
                             const std::string& organisation = "Lumora local server", Keys keys = Keys::Ec);

    // The chain kept in the file when it is owner-only, parses, its key is the server certificate's, the server
    // certificate names every given name and address and stays valid for at least KeptValiditySeconds; otherwise
    // nothing, and why. Nothing is logged or written.
    static std::optional<LocalPki> Load(const std::filesystem::path& file, const std::vector<std::string>& dnsNames,
                                        const std::vector<std::string>& ipAddresses, std::string& why);
    // The chain kept in the file as Load reads it; otherwise
    // (with a log line saying why) a new chain made by Generate and written to the file, mode 0600.
    static LocalPki LoadOrGenerate(const std::filesystem::path& file,
                                   const std::vector<std::string>& dnsNames = {"localhost"},
                                   const std::vector<std::string>& ipAddresses = {"127.0.0.1"},
                                   const std::string& organisation = "Lumora local server", Keys keys = Keys::Ec);
    // A kept chain closer than this to its end is made anew rather than used (one day: a run never outlives it).
    static constexpr long KeptValiditySeconds = 24L * 3600;
};

}  // namespace gameserver
