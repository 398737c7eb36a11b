/*
 * Runs OpenSSL's one-shot digest for both algorithms through one helper. The buffer starts at the
 * largest digest size and is cut to the length written, 32 bytes for SHA-256 and 20 for SHA-1.
 */
#include "platform/https/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace https {

namespace {

std::vector<std::uint8_t> Compute(const EVP_MD* md, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    out.resize(length);
    return out;
}

}  // namespace

std::vector<std::uint8_t> Digest::Sha256(std::span<const std::uint8_t> data) { return Compute(EVP_sha256(), data); }

std::vector<std::uint8_t> Digest::Sha1(std::span<const std::uint8_t> data) { return Compute(EVP_sha1(), data); }

}  // namespace https
