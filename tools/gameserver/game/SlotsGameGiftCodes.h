#pragma once
// The gift codes the local server honours, from its configuration: each code pays its coins once per player, and
// only within its validity. The configuration is a JSON list of
//   {"code": "<text>", "coins": <above 0>, "from": "<UTC time>", "until": "<UTC time>"}
// with the times written "YYYY-MM-DDTHH:MM:SSZ"; "from" and "until" may be left out (no bound on that side).
// An entry that breaks these rules makes the whole list refused, so that a mistyped file never hands out coins.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class SlotsGameGiftCodes {
public:
    using Time = std::chrono::system_clock::time_point;

    struct Code {
        std::string Text;
        std::int64_t Coins = 0;
        std::optional<Time> From;   // valid from this moment on
        std::optional<Time> Until;  // valid before this moment
    };

    // A gift code is a short token that a player types or a link carries.
    static constexpr std::size_t MaxCodeLength = 64;
    // The years a validity's bounds may name: the server's clock holds them all.
    static constexpr int FirstYear = 1970;
    static constexpr int LastYear = 2200;

    // Throws std::runtime_error naming the entry that breaks the rules.
    static std::vector<Code> Read(const std::string& json);

    // The configured code of exactly that text that is valid at `now`; none otherwise.
    static const Code* Valid(const std::vector<Code>& codes, const std::string& text, Time now);
};

}  // namespace gameserver
