#pragma once
// The player state file of earlier versions of the local server (JSON: "nextId" and a "players" array) read for
// a one-time import into the player store. Every value is checked against the type it is kept in: a player
// whose id or credential hash is unusable is left out, a number out of its range or not a whole number is
// refused and the field keeps its default; each refusal is listed with the player and the field. A pure
// function of the text, safe on any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gameserver/store/PlayerRecord.h"

namespace gameserver {

class PlayerStateImport {
public:
    // A credential hash is SHA-256 in hexadecimal.
    static constexpr std::size_t CredentialHashChars = 64;
    // Account ids are positive decimal numbers below 2^62, so that the next id after the highest one always fits
    // the store's 64-bit signed key with room to spare.
    static constexpr std::int64_t MaxAccountId = std::int64_t{1} << 62;

    std::optional<std::int64_t> NextId;  // none when absent or refused
    std::vector<PlayerRecord> Players;
    std::vector<std::string> Refusals;

    // Whether the text is such a state file: its first character other than white space opens a JSON object.
    static bool LooksLikeJson(std::string_view text);
    // Throws std::runtime_error when the text is not JSON or has no "players" array (nothing can be imported).
    static PlayerStateImport Read(std::string_view text);
    // The number an account id stands for, when it is one written the way the store writes ids.
    static std::optional<std::int64_t> AccountNumber(std::string_view id);
};

}  // namespace gameserver
