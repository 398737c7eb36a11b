#pragma once
// A stricter check for single web requests: accepts one exact server certificate, identified by its RSA key
// (DER RSAPublicKey, upper-case hexadecimal) and its SHA-1 digest (upper-case hexadecimal). No request of the
// client attaches it. Both values are deployment settings; with the built-in empty ones it accepts nothing.

#include <cstdint>
#include <span>
#include <string>

class AcceptAllCertificatesSignedWithASpecificKeyPublicKey {
public:
    static inline std::string PUB_KEY;
    static inline std::string Hash;

    // Main thread.
    bool ValidateCertificate(std::span<const std::uint8_t> certificateData) const;
};
