#pragma once
// An X.509 certificate as the platform hands it to a certificate check: its DER bytes, and the parts a check
// reads (subject, public key).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// OpenSSL's certificate type.
struct x509_st;

namespace https {

// The public parameters of an RSA key, big-endian, as the key holds them.
class RsaPublicParameters {
public:
    std::vector<std::uint8_t> Modulus;
    std::vector<std::uint8_t> Exponent;
};

class Certificate {
public:
    // Null when the bytes are not one DER certificate.
    static std::optional<Certificate> FromDer(std::span<const std::uint8_t> der);
    // A certificate OpenSSL holds parsed already (a peer's, in a certificate check), by the DER it writes of it;
    // null when it does not encode.
    static std::optional<Certificate> FromX509(const x509_st& certificate);
    // Every certificate of a PEM text, in order (none when it holds none).
    static std::vector<Certificate> FromPem(std::string_view pem);

    const std::vector<std::uint8_t>& RawData() const { return der_; }
    // The subject in one-line form, for log lines.
    std::string Subject() const;
    // The RSA public key, or null when the certificate carries another kind of key.
    std::optional<RsaPublicParameters> GetRSAPublicKey() const;
    // The public key as the certificate carries it: its SubjectPublicKeyInfo (algorithm, parameters and key), DER;
    // empty when the certificate does not parse.
    std::vector<std::uint8_t> PublicKeyInfo() const;

private:
    explicit Certificate(std::vector<std::uint8_t> der) : der_(std::move(der)) {}
    std::vector<std::uint8_t> der_;
};

}  // namespace https
