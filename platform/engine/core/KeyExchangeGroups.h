#pragma once
// The key-exchange groups both ends of a realtime or HTTPS connection offer, fastest first (the client's HTTPS
// transfers, engine::WebRequest and https::HttpsRequest, offer them too). Named here rather than left to the
// system's OpenSSL settings, whose order can put P-384 first: with the library's generic arithmetic for that curve
// every handshake then costs several times more on both ends, and for no strength the connection keeps, since the
// certificates' keys (P-256, or RSA-2048 elsewhere) set it at 128 bits at most, which no group listed falls below.
// The NIST curves stay on the list for peers without X25519 (the server answers such a client's first choice; a
// client whose first choice the server lacks is asked again for another).

namespace engine {

inline constexpr const char* KeyExchangeGroups = "X25519:P-256:P-384:P-521";

}  // namespace engine
