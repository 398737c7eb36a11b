#pragma once
// What the platform's own check of a server's certificate found, as flags: no certificate, a certificate for
// another name, a chain that does not verify against the trusted roots.

#include <cstdint>

namespace https {

enum class SslPolicyErrors : std::uint32_t {
    None = 0,
    RemoteCertificateNotAvailable = 1,
    RemoteCertificateNameMismatch = 2,
    RemoteCertificateChainErrors = 4,
};

constexpr SslPolicyErrors operator|(SslPolicyErrors a, SslPolicyErrors b) {
    return static_cast<SslPolicyErrors>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasFlag(SslPolicyErrors value, SslPolicyErrors flag) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace https
