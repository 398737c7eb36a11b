#pragma once
// Fingerprints of certificate public keys as the pins of ConnectionSettings are written: the SHA-256 digest
// of the DER SubjectPublicKeyInfo, in lower-case hexadecimal.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// OpenSSL's certificate type.
struct x509_st;

namespace realtime {

class TlsPins {
public:
    // Fingerprint of the first certificate of a PEM text; throws std::invalid_argument when there is none.
    static std::string FingerprintOfPem(std::string_view certificatePem);
    // Fingerprint of one DER-encoded certificate; throws std::invalid_argument when it does not parse.
    static std::string FingerprintOfDer(std::span<const std::uint8_t> certificateDer);
    // Fingerprint of a certificate OpenSSL holds parsed already; throws std::invalid_argument without a key.
    static std::string FingerprintOf(const x509_st& certificate);
    // 64 lower-case hexadecimal characters.
    static bool IsWellFormed(std::string_view pin);
    // True when fingerprint is one of pins (exact comparison).
    static bool Matches(const std::vector<std::string>& pins, std::string_view fingerprint);
};

}  // namespace realtime
