#pragma once
// Checks the platform store's signature of a purchase: the store signs the purchase data text exactly as it
// stands with its RSA key (PKCS#1 v1.5 over SHA-1, base64), and the server holds the matching public key, handed
// in as a setting or a file and never part of the source. Immutable once made; safe on any thread.

#include <memory>
#include <string>

namespace gameserver {

class ReceiptVerifier {
public:
    // Throws std::runtime_error when the text holds no public key.
    explicit ReceiptVerifier(const std::string& publicKeyPem);
    ~ReceiptVerifier();
    ReceiptVerifier(const ReceiptVerifier&) = delete;
    ReceiptVerifier& operator=(const ReceiptVerifier&) = delete;

    // True only when `signatureBase64` is the store's signature of exactly `data`.
    bool Verify(const std::string& data, const std::string& signatureBase64) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

}  // namespace gameserver
