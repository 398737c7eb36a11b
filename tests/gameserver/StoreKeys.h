#pragma once
// A signing key of the store stand-in for tests, made once per test program: the private key the store signs
// receipts with and the public key the local server checks them with, both PEM, and a signature made with it.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <string>

#include "platform/engine/core/Base64.h"

namespace storekeys {

struct KeyPair {
    std::string PrivatePem;
    std::string PublicPem;
};

inline std::string PemOf(EVP_PKEY* key, bool privatePart) {
    BIO* out = BIO_new(BIO_s_mem());
    if (privatePart) {
        PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    } else {
        PEM_write_bio_PUBKEY(out, key);
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(out);
    return text;
}

inline KeyPair Generate() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (key == nullptr) throw std::runtime_error("no test key");
    KeyPair pair{PemOf(key, true), PemOf(key, false)};
    EVP_PKEY_free(key);
    return pair;
}

inline const KeyPair& TestKeys() {
    static const KeyPair keys = Generate();
    return keys;
}

// Another key pair: receipts signed with it are not the store's.
inline const KeyPair& StrangerKeys() {
    static const KeyPair keys = Generate();
    return keys;
}

// The store's signature of `data` (base64 of RSA PKCS#1 v1.5 over SHA-1) with the private key `pem`.
inline std::string Sign(const std::string& data, const std::string& pem = TestKeys().PrivatePem) {
    BIO* in = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    BIO_free(in);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t size = 0;
    EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key);
    EVP_DigestSign(context, nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string raw(size, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(raw.data()), &size,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    raw.resize(size);
    return engine::Base64::Encode(raw);
}

}  // namespace storekeys
