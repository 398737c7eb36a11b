#pragma once
// One player account of the local server.

#include <cstdint>
#include <string>

namespace gameserver {

class PlayerRecord {
public:
    std::string Id;
    // SHA-256 of the device credential, hexadecimal; the credential itself is never kept.
    std::string CredentialHash;
    std::string Name;
    std::string DeviceId;
    std::int64_t Chips = 0;
    std::int32_t Level = 1;
    std::int64_t Exp = 0;
};

}  // namespace gameserver
