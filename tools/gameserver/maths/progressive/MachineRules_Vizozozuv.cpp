/*
 * Settles what a spin wins beyond its plain line pays: the cell multipliers of a free spin first,
 * then one draw for the pools. Both take their numbers from the same SpinRandom, so the order of
 * the steps decides which number each one gets. The multipliers raise the win in the outcome,
 * while a pool won is only listed in its jackpots. No step writes to the series state.
 */
#include "tools/gameserver/maths/progressive/MachineRules_Vizozozuv.h"

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

std::int32_t MachineRules_Vizozozuv::CellMultiplier(std::uint32_t drawn) {
    if (drawn < Triple) return 3;
    if (drawn < Triple + Double) return 2;
    return 1;
}

void MachineRules_Vizozozuv::MultiplyLines(const MachineDefinition& definition, const std::vector<std::int32_t>& cells,
                                           SpinOutcome& out) {
    const Grid& window = out.Window;
    out.LineMultipliers.assign(out.Pays.Lines.size(), {});
    for (std::size_t k = 0; k < out.Pays.Lines.size(); ++k) {
        const auto& win = out.Pays.Lines[k];
        // A win that names no line of the definition keeps its empty entry, so that
        // LineMultipliers stays in step with Pays.Lines.
        if (win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size()) continue;
        const auto& rows = definition.Lines[static_cast<std::size_t>(win.Line)];
        auto& listed = out.LineMultipliers[k];
        std::int64_t product = 1;
        for (int reel = 0; reel < win.Count && reel < window.Reels && static_cast<std::size_t>(reel) < rows.size();
             ++reel) {
            const std::int32_t multiplier =
                cells[static_cast<std::size_t>(reel + window.Reels * rows[static_cast<std::size_t>(reel)])];
            listed.push_back(multiplier);
            product *= multiplier;
        }
        // The total already holds the pay once, so only the rest is added: a pay of 50 over cells
        // 2, 1 and 3 has the product 6 and adds 250.
        const std::int64_t extra = static_cast<std::int64_t>(win.Pay) * (product - 1);
        out.Pays.Total += extra;
        out.Win += extra * out.Multiplier;
    }
}

void MachineRules_Vizozozuv::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                       ChipJackpots& pools, SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    if (inFree && !out.Pays.Lines.empty()) {
        std::vector<std::int32_t> cells(static_cast<std::size_t>(out.Window.CellCount()));
        for (auto& cell : cells) cell = CellMultiplier(random.Below(MultiplierRange));
        MultiplyLines(definition, cells, out);
    }
    // A spin that wins free spins draws no pool: the series opens with the spin's win alone.
    if (!inFree && (out.Played != SpinOutcome::Kind::Base || out.Cost <= 0)) return;
    // This stands after the multipliers, so a free spin that wins more free spins still has its
    // lines multiplied.
    if (out.Pays.FreeSpins > 0) return;
    // With PerRange 80, 6 and 1, draw 0 wins the grand, 1 to 6 the major, 7 to 86 the minor, and
    // the rest give a tier below 0.
    const int tier = ChipJackpots::DrawnTier(random.Below(DrawRange), PerRange);
    const std::int64_t won = tier < 0 ? 0 : pools.Pay(tier, state.Bet);
    // Told of a lost draw too, with 0 won, hence before the return below.
    pools.ReckonDrawn(PerRange, DrawRange, [&](std::size_t t) { return pools.Pay(static_cast<int>(t), state.Bet); },
                      won);
    if (tier < 0) return;
    ProtoMessage::JackpotResult paid;
    paid.type = tier;
    paid.value = won;
    paid.index = -1;
    if (paid.value > 0) out.Jackpots.push_back(paid);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/progressive/Rules_Vizozozuv.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vizozozuv() {
    return {.Code = slotdef::Rules_Vizozozuv::Code,
            .Rules = Made<MachineRules_Vizozozuv>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Vizozozuv::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::ToothJackpot>)};
}
}  // namespace slotmaths
