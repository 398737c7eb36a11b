/*
 * Turns a certificate into a hexadecimal digest of its public key and compares such digests with a
 * list of pins. PEM, DER and already parsed input all end in one helper, so the same key gives the
 * same text whichever way it came in.
 */
#include "platform/realtime/TlsPins.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace realtime {

namespace {

std::string Fingerprint(const X509* cert) {
    unsigned char* der = nullptr;
    // Given a null output pointer, OpenSSL allocates the buffer, which must be released here. Only
    // the key is encoded, so a renewed certificate with the same key keeps its fingerprint.
    const int size = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
    if (size <= 0) throw std::invalid_argument("certificate has no public key");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    const int ok = EVP_Digest(der, static_cast<std::size_t>(size), digest, &digestSize, EVP_sha256(), nullptr);
    // Released before the result is checked, so the throw below does not leak it.
    OPENSSL_free(der);
    if (ok != 1) throw std::invalid_argument("digest failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digestSize * 2);
    for (unsigned int i = 0; i < digestSize; ++i) {
        // High half first: byte 0xA7 gives "a7", and SHA-256's 32 bytes give 64 characters.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string TlsPins::FingerprintOfPem(std::string_view certificatePem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())), &BIO_free);
    if (!bio) throw std::invalid_argument("out of memory");
    std::unique_ptr<X509, decltype(&X509_free)> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                     &X509_free);
    if (!cert) throw std::invalid_argument("no certificate in PEM text");
    return Fingerprint(cert.get());
}

std::string TlsPins::FingerprintOfDer(std::span<const std::uint8_t> certificateDer) {
    const unsigned char* p = certificateDer.data();
    // d2i_X509 moves the pointer it is given past what it parsed, hence the separate p.
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(certificateDer.size())),
                                                     &X509_free);
    if (!cert) throw std::invalid_argument("certificate does not parse");
    return Fingerprint(cert.get());
}

std::string TlsPins::FingerprintOf(const x509_st& certificate) { return Fingerprint(&certificate); }

bool TlsPins::IsWellFormed(std::string_view pin) {
    if (pin.size() != 64) return false;
    for (char c : pin) {
        // Capitals are refused because Matches compares exactly and Fingerprint writes lower case.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool TlsPins::Matches(const std::vector<std::string>& pins, std::string_view fingerprint) {
    for (const auto& pin : pins) {
        if (pin == fingerprint) return true;
    }
    return false;
}

}  // namespace realtime
