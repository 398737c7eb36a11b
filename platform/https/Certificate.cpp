/*
 * Turns certificates from DER, PEM or OpenSSL's own form into objects that hold nothing but DER
 * bytes, and reads their parts back out. Each reader parses the bytes afresh and frees the parsed
 * form before it returns, so no OpenSSL object is shared between calls or copies. Readers report a
 * failed parse by an empty or null result and do not throw for it.
 */
#include "platform/https/Certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace https {

namespace {

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr Parse(std::span<const std::uint8_t> der) {
    const unsigned char* at = der.data();
    X509Ptr cert(d2i_X509(nullptr, &at, static_cast<long>(der.size())));
    // d2i_X509 moves `at` past what it read: for a 900-byte certificate in a 910-byte input it
    // stops 10 bytes short of the end, and the input is refused.
    if (cert && at != der.data() + der.size()) return nullptr;  // trailing bytes: not one certificate
    return cert;
}

// OpenSSL allocates the number, so it is freed here once its bytes are copied. BN_bn2bin writes no
// leading zeros: the exponent 65537 gives the three bytes 01 00 01.
std::optional<std::vector<std::uint8_t>> BigNumberParam(const EVP_PKEY* key, const char* name) {
    BIGNUM* value = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &value) != 1 || value == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(value)));
    BN_bn2bin(value, bytes.data());
    BN_free(value);
    return bytes;
}

}  // namespace

std::optional<Certificate> Certificate::FromDer(std::span<const std::uint8_t> der) {
    if (der.empty() || !Parse(der)) return std::nullopt;
    return Certificate(std::vector<std::uint8_t>(der.begin(), der.end()));
}

std::optional<Certificate> Certificate::FromX509(const x509_st& certificate) {
    unsigned char* out = nullptr;
    // With `out` null, i2d_X509 allocates the buffer itself, and it must go back through
    // OPENSSL_free.
    const int length = i2d_X509(&certificate, &out);
    if (length <= 0) return std::nullopt;
    Certificate encoded(std::vector<std::uint8_t>(out, out + length));
    OPENSSL_free(out);
    return encoded;
}

std::vector<Certificate> Certificate::FromPem(std::string_view pem) {
    std::vector<Certificate> certificates;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!bio) return certificates;
    // Each call reads on from where the last one stopped in the BIO, and the null it returns at
    // the end finishes the loop.
    while (X509* raw = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509Ptr cert(raw);
        unsigned char* out = nullptr;
        const int length = i2d_X509(cert.get(), &out);
        if (length > 0) {
            certificates.push_back(Certificate(std::vector<std::uint8_t>(out, out + length)));
            OPENSSL_free(out);
        }
    }
    return certificates;
}

std::string Certificate::Subject() const {
    const X509Ptr cert = Parse(der_);
    if (!cert) return std::string();
    char* line = X509_NAME_oneline(X509_get_subject_name(cert.get()), nullptr, 0);
    if (line == nullptr) return std::string();
    std::string subject(line);
    OPENSSL_free(line);
    return subject;
}

std::optional<RsaPublicParameters> Certificate::GetRSAPublicKey() const {
    const X509Ptr cert = Parse(der_);
    if (!cert) return std::nullopt;
    // The key is borrowed from `cert` and must not be freed or used after it.
    const EVP_PKEY* key = X509_get0_pubkey(cert.get());
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) return std::nullopt;
    auto modulus = BigNumberParam(key, OSSL_PKEY_PARAM_RSA_N);
    auto exponent = BigNumberParam(key, OSSL_PKEY_PARAM_RSA_E);
    if (!modulus || !exponent) return std::nullopt;
    return RsaPublicParameters{std::move(*modulus), std::move(*exponent)};
}

std::vector<std::uint8_t> Certificate::PublicKeyInfo() const {
    const X509Ptr cert = Parse(der_);
    if (!cert) return {};
    unsigned char* der = nullptr;
    const int size = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert.get()), &der);
    if (size <= 0) return {};
    std::vector<std::uint8_t> info(der, der + size);
    OPENSSL_free(der);
    return info;
}

}  // namespace https
