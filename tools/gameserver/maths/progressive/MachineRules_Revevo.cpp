/*
 * Links the reels of a free spin, lets the shields counted per row choose a pool, and counts the
 * symbols of the shield class together on a line. A window whose reel count differs from the
 * rules' is neither linked nor given a jackpot or a class count.
 */
#include "tools/gameserver/maths/progressive/MachineRules_Revevo.h"

#include "slotdef/progressive/Rules_Revevo.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Rules = slotdef::Rules_Revevo;

void MachineRules_Revevo::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree, SpinRandom&) const {
    if (!inFree || window.Reels != Rules::Reels) return;
    // The stops go in along with the window, so that they can follow the reels shown.
    Rules::FreeSpinReels().Link(window, &window.Stops);
}

int MachineRules_Revevo::JackpotTiers() const { return Rules::Tiers; }

void MachineRules_Revevo::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                    SpinOutcome& out) const {
    const Grid& window = out.Window;
    if (window.Reels != Rules::Reels || window.Rows != Rules::Rows) return;
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const int pool =
        Rules::JackpotPool(Rules::ShieldsPerRow([&](int reel, int row) { return window.At(reel, row); }, inFree));
    if (pool == Rules::NoJackpot) return;
    ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
    paid.type = pool;
    // The pay goes into Jackpots and not into out.Win, in line with PaysJackpots, which counts it
    // out of the win.
    paid.value = pools.Pay(pool, state.Bet);
    paid.index = -1;
}

int MachineRules_Revevo::CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                                      const std::int32_t* rows) const {
    // -1 also answers for a window of another reel count, before any row is read.
    if (!Rules::IsShieldClass(symbol) || window.Reels != Rules::Reels) return -1;
    const auto matches = [&](int reel) {
        const std::int32_t id = window.At(reel, rows[reel]);
        const auto type = definition.TypeOf(id);
        return Rules::IsShieldClass(id) || type == Wild || type == WildScatter;
    };
    // Looks at the whole reel, not just the line's cell, and takes no wild in place of a shield,
    // so a reel can match through a wild and still hold none.
    const auto holdsClass = [&](int reel) {
        for (int row = 0; row < window.Rows; ++row) {
            if (Rules::IsShieldClass(window.At(reel, row))) return true;
        }
        return false;
    };
    return Rules::ClassCount(window.Reels, matches, holdsClass);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Revevo() {
    return {
        .Code = slotdef::Rules_Revevo::Code,
        .Rules = Made<MachineRules_Revevo>,
        .Band = {.Spins = RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Revevo::JackpotPools, PoolReplies::Plain<ProtoMessage::RevevoJackpot>)};
}
}  // namespace slotmaths
