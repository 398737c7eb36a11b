#pragma once
// The key-exchange groups both ends of a realtime or HTTPS connection offer, fastest first. Named here rather than
// left to the system's OpenSSL settings, whose order can put P-384 first: with the library's generic arithmetic
// for that curve every handshake then costs several times more on both ends, and for no strength the connection
// keeps, since the certificates' RSA-2048 keys set it at 112 bits, below that of every group listed. The NIST
// curves stay on the list for peers without X25519 (the server answers such a client's first choice; a client
// whose first choice the server lacks is asked again for another).

struct ssl_ctx_st;

namespace realtime {

inline constexpr const char* KeyExchangeGroups = "X25519:P-256:P-384:P-521";

// Sets KeyExchangeGroups on a context; false (and the library's own list kept) when the library refuses it.
bool UseKeyExchangeGroups(ssl_ctx_st* context);

}  // namespace realtime
