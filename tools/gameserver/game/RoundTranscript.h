#pragma once
// A stored round as `lumora play`'s transcript writes a spin: a heading (the round, the player, the machine, the
// kind of spin and its bet), the window in rows (the top row first, the reels in columns), each pay, the win, the
// free spins and re-spins it added, the jackpots its pools paid, and the coins before and after.
// `lumora-server --replay ROUND` writes a round played again so. Pure.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "slotdef/Definition.h"
#include "tools/gameserver/store/RoundRecord.h"

namespace gameserver {

class RoundTranscript {
public:
    // The symbol names of a definition (its symbols' Name), by id; a symbol without a name is left out.
    static std::map<std::int32_t, std::string> SymbolNames(const slotdef::Definition& definition);

    // The lines, each ending in a newline. `machineName` follows the code in the heading when not empty; a pay is
    // named by its line, or by its way on a machine that pays `ways`. Symbols are named in the player's words as
    // the client's transcript names them (slotdef::SymbolWords: "BIG-LANTERN" in a cell, "3 BIG LANTERN" in a
    // pay); a symbol without a name is written as its id.
    static std::string Write(const RoundRecord& round, const std::string& machineName, bool ways,
                             const std::map<std::int32_t, std::string>& names);

    // A whole number with its thousands grouped: "2,000,036".
    static std::string Coins(std::int64_t value);
};

}  // namespace gameserver
