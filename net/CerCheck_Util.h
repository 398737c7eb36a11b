#pragma once
// The pinned check of the HTTPS requests (the server-list download and the user-log upload): the server is
// accepted only when the platform found nothing wrong with its chain and the chain, leaf first as the platform
// built it, holds at least three certificates of which one carries a pinned authority key. The authorities
// (index 2 onwards) are looked at first, then the leaf and its issuer; a certificate whose key does not read
// met on the way ends the walk with a refusal.
//
// A pin is the SHA-256 digest of a key (RSA or elliptic-curve) in DER SubjectPublicKeyInfo form, 64 lower-case
// hexadecimal characters. The five pins are a setting of the deployment: the built-in ones are the keys of public root
// authorities; a driver that plays against its own server puts that server's authority keys in their place
// (unused places stay empty and match nothing).
//
// The check runs on the request's worker thread. It reads the pins, which are set before the client starts and
// not changed while requests run, and hands its log lines to the main thread (DeferredLog).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/https/Certificate.h"
#include "platform/https/SslPolicyErrors.h"

namespace https {
class HttpsRequest;
}

class CerCheck_Util {
public:
    static const std::array<std::string, 5> BuiltInRootCAFPs;
    static std::array<std::string, 5> RootCAFPs;

    CerCheck_Util() = default;

    // The server-certificate check attached to a request.
    static bool ValidCertificate(const https::HttpsRequest& sender, const https::Certificate* certificate,
                                 const std::vector<https::Certificate>& chain, https::SslPolicyErrors sslPolicyErrors);
    // True when the text is one of the pins (exact, case-sensitive).
    static bool CAMatched(const std::string& fingerPrint);
    // The pin of an RSA public key: SHA-256 of its SubjectPublicKeyInfo, as byte2str text.
    static std::string ExportPublicKey(const https::RsaPublicParameters& csp);
    // Lower-case hexadecimal, two digits a byte, padded on the left with "0" to at least 32 characters.
    static std::string byte2str(std::span<const std::uint8_t> data);
    // DER definite length. Throws std::out_of_range for a negative length.
    static void EncodeLength(std::vector<std::uint8_t>& stream, int length);
    // DER INTEGER of a big-endian value; forceUnsigned puts a 0x00 before a first byte with its top bit set.
    static void EncodeIntegerBigEndian(std::vector<std::uint8_t>& stream, std::span<const std::uint8_t> value,
                                       bool forceUnsigned = true);
    // The SubjectPublicKeyInfo of an RSA key, as ExportPublicKey digests it.
    static std::vector<std::uint8_t> SubjectPublicKeyInfo(const https::RsaPublicParameters& csp);
};
