#pragma once
// The token that resumes a session: random bytes of OpenSSL's generator, in hex. The bytes of the next tokens are
// drawn DrawnTokens at a time: a draw costs as much as the bytes of some dozens of tokens (its reseed checks, the
// rekeying after each request), and one draw of a kilobyte is as random as thirty-two of its parts. Each thread
// keeps its own; a token's bytes are wiped once taken, the rest when the thread ends. (The server never forks, so
// no two processes hold the same bytes.) Safe to use from any thread.

#include <cstddef>
#include <string>

namespace gameserver {

struct SessionToken {
    static constexpr std::size_t Bytes = 32;
    static constexpr std::size_t DrawnTokens = 32;

    // A new token of 2 * Bytes hex digits. Throws std::runtime_error when the generator gives no bytes.
    static std::string Make();
};

}  // namespace gameserver
