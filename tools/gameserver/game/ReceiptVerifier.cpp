/*
 * Reads an RSA public key from PEM text once, at construction, and then checks base64 signatures
 * against it with OpenSSL. Verify makes a digest context of its own for each call and shares only
 * the key, which it does not replace.
 */
#include "tools/gameserver/game/ReceiptVerifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Base64.h"

namespace gameserver {

namespace {

// The longest signature text taken: a 16384-bit key's signature in base64 is under 2,800 characters.
constexpr std::size_t kMaxSignatureText = 4096;

// The bytes of a base64 text (line breaks passed over); none when it is not base64.
std::optional<std::string> FromBase64(const std::string& text) {
    // The length is checked before decoding, so an overlong text costs no decoding work.
    if (text.empty() || text.size() > kMaxSignatureText) return std::nullopt;
    return engine::Base64::Decode(text, engine::Base64::Spaces::Skipped);
}

}  // namespace

struct ReceiptVerifier::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

// The memory BIO reads the caller's text in place and is freed before the check, so the throw
// leaks nothing; key_ cleans up after itself.
ReceiptVerifier::ReceiptVerifier(const std::string& publicKeyPem) : key_(std::make_unique<Key>()) {
    BIO* pem = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    if (pem != nullptr) key_->pkey = PEM_read_bio_PUBKEY(pem, nullptr, nullptr, nullptr);
    BIO_free(pem);
    if (key_->pkey == nullptr) throw std::runtime_error("the store key holds no public key");
}

// Defined here because unique_ptr needs the complete Key to delete it.
ReceiptVerifier::~ReceiptVerifier() = default;

bool ReceiptVerifier::Verify(const std::string& data, const std::string& signatureBase64) const {
    const auto signature = FromBase64(signatureBase64);
    if (!signature || signature->empty()) return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr) return false;
    // OpenSSL may return a negative value on error, which would pass as true, hence the
    // comparisons with 1.
    const bool valid =
        EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key_->pkey) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    return valid;
}

}  // namespace gameserver
