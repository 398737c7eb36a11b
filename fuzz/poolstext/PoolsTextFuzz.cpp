// Fuzzes the pools text a round keeps as the server takes it up: a text either reads as pools of its count of
// tiers (one to five) or is refused, leaving the pools at their bases. Pools taken up grow and pay at the lowest
// and the top bet: each pays no less than its base shows, and starts again from its base with less than a coin at
// the first bet kept; the sanitizers stop on any overflow.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/PoolReplies.h"

using slotmaths::ChipJackpots;
using slotmaths::GrowingPools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = slotmaths::IdText::Split<std::int64_t>(text);
    if (!values || values->empty() || values->size() > ChipJackpots::PoolBases.size()) return 0;
    GrowingPools pools(static_cast<int>(values->size()), slotmaths::PoolCommand::DefaultShare);
    const auto bases = pools.Values();
    if (!pools.Restore(*values)) {
        if (pools.Values() != bases) std::abort();
        return 0;
    }
    for (int spin = 0; spin < 3; ++spin) pools.Grow();
    for (std::size_t tier = 0; tier < bases.size(); ++tier) {
        for (const std::int64_t bet : {ChipJackpots::FirstBet, ChipJackpots::PoolBet}) {
            GrowingPools paid = pools;
            const std::int64_t prize = paid.Pay(static_cast<std::int32_t>(tier), bet);
            if (prize < ChipJackpots::Shown(bases[tier], bet)) std::abort();
            const std::int64_t kept = paid.Values()[tier];
            if (kept < bases[tier] || kept >= bases[tier] + ChipJackpots::PoolBet / ChipJackpots::FirstBet) std::abort();
        }
    }
    return 0;
}
