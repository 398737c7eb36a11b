/*
 * Cuts tokens from a per-thread buffer of random bytes, refilling it once all are taken, and
 * returns each slice as lowercase hex.
 */
#include "tools/gameserver/SessionToken.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace gameserver {

std::string SessionToken::Make() {
    struct Drawn {
        std::array<unsigned char, Bytes * DrawnTokens> bytes;
        // Starting at the end marks the buffer as used up, so a thread's first call draws.
        std::size_t next = Bytes * DrawnTokens;  // the bytes before it are taken (wiped)
        ~Drawn() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    };
    thread_local Drawn drawn;
    if (drawn.next == drawn.bytes.size()) {
        if (RAND_bytes(drawn.bytes.data(), static_cast<int>(drawn.bytes.size())) != 1)
            throw std::runtime_error("no random bytes");
        // A failed draw never gets here, so the buffer stays used up and the next call draws
        // again.
        drawn.next = 0;
    }
    unsigned char* const data = drawn.bytes.data() + drawn.next;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(2 * Bytes, '\0');
    for (std::size_t i = 0; i < Bytes; ++i) {
        text[2 * i] = hex[data[i] >> 4];
        text[2 * i + 1] = hex[data[i] & 0x0F];
    }
    OPENSSL_cleanse(data, Bytes);
    drawn.next += Bytes;
    return text;
}

}  // namespace gameserver
