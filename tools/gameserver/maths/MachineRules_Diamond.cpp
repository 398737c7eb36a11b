/*
 * Counts the diamonds on a spin's window and, when the count reaches a pool, pays that pool into
 * the outcome. The count is taken afresh from the window, so the series state plays no part.
 */
#include "tools/gameserver/maths/MachineRules_Diamond.h"

#include <algorithm>
#include <limits>

#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

std::int32_t MachineRules_Diamond::Diamonds(const Grid& window) {
    return static_cast<std::int32_t>(std::count(window.Cells.begin(), window.Cells.end(), Shared::DiamondId));
}

void MachineRules_Diamond::AfterSpin(const MachineDefinition&, SeriesState&, ChipJackpots& pools,
                                     SpinOutcome& out) const {
    const std::int32_t diamonds = Diamonds(out.Window);
    const std::int32_t pool = Shared::PoolOf(diamonds);
    // A negative pool means too few diamonds; the outcome and the pools stay untouched.
    if (pool < 0) return;
    ProtoMessage::JackpotResult won;
    won.type = pool;
    won.value = pools.Pay(pool, out.Bet);
    // The raw count is listed: ten diamonds win the pool of nine but show as 10.
    won.index = diamonds;
    out.Win += won.value;
    // Win takes the full amount and only this copy is capped: 3,000,000,000 coins become
    // 2,147,483,647 here.
    out.JackpotLine = static_cast<std::int32_t>(
        std::min<std::int64_t>(won.value, std::numeric_limits<std::int32_t>::max()));
    out.Jackpots.push_back(won);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Diamond() {
    return {.Code = 51,
            .Rules = Made<MachineRules_Diamond>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"diamondJackpot", 5, PoolReplies::Diamond}};
}
}  // namespace slotmaths
