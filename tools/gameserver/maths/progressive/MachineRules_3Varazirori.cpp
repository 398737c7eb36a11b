/*
 * Raises line wins by the any bar and then draws the jackpot pools, both after the spin has been
 * evaluated. The any bar comes first and applies to free spins as well; the pools are drawn just
 * for a paid base spin that wins no free spins. Both add to the spin's win, but a pool's coins are
 * listed in Jackpots and stay out of Pays.
 */
#include "tools/gameserver/maths/progressive/MachineRules_3Varazirori.h"

#include <algorithm>

#include "slotdef/progressive/Rules_3Varazirori.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

// The widths 25, 5 and 1 make 31 winning numbers in 100,000, about one draw in 3,200: 0 gives 2, 1
// to 5 give 1, 6 to 30 give 0, and the rest -1.
int MachineRules_3Varazirori::PoolOf(std::uint32_t drawn) { return ChipJackpots::DrawnTier(drawn, PerRange); }

void MachineRules_3Varazirori::PayAnyBars(const MachineDefinition& definition, SpinOutcome& out) {
    using Shared = slotdef::Rules_3Varazirori;
    const auto* anyBar = definition.SymbolOf(Shared::AnyBarSymbol);
    if (anyBar == nullptr) return;
    const Grid& window = out.Window;
    const auto wild = [&definition](std::int32_t id) {
        const auto type = definition.TypeOf(id);
        return type == slotdef::SymbolType::Wild || type == slotdef::SymbolType::WildScatter;
    };
    std::int32_t ids[DefinitionLimits::MaxReels] = {};
    auto& lines = out.Pays.Lines;
    for (std::size_t line = 0; line < definition.Lines.size(); ++line) {
        const auto& rows = definition.Lines[line];
        // Takes the shorter of the two, so neither the window nor the line's rows are read past
        // their last reel.
        const int reels = std::min<int>(window.Reels, static_cast<int>(rows.size()));
        for (int reel = 0; reel < reels; ++reel) ids[reel] = window.At(reel, rows[static_cast<std::size_t>(reel)]);
        const int run = Shared::AnyBarRun(ids, reels, wild);
        const std::int32_t pay = anyBar->PayFor(run);
        if (pay <= 0) continue;
        const auto paid = std::find_if(lines.begin(), lines.end(),
                                       [line](const Evaluation::LineWin& w) { return w.Line == static_cast<std::int32_t>(line); });
        const std::int32_t before = paid == lines.end() ? 0 : paid->Pay;
        // On a tie the symbol's win stands. An any bar of 10 over a win of 4 raises the total by 6
        // and the win by 6 times the multiplier.
        if (pay <= before) continue;
        out.Pays.Total += pay - before;
        out.Win += static_cast<std::int64_t>(pay - before) * out.Multiplier;
        const Evaluation::LineWin win{Shared::AnyBarSymbol, run, pay, static_cast<std::int32_t>(line)};
        if (paid == lines.end()) {
            // In line order, as the evaluation lists them.
            lines.insert(std::find_if(lines.begin(), lines.end(),
                                      [line](const Evaluation::LineWin& w) { return w.Line > static_cast<std::int32_t>(line); }),
                         win);
        } else {
            *paid = win;
        }
    }
}

void MachineRules_3Varazirori::AfterSpin(const MachineDefinition& definition, SeriesState&, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    PayAnyBars(definition, out);
    // A spin that wins free spins draws no pool: the series' total opens with the spin's win alone.
    if (out.Played != SpinOutcome::Kind::Base || out.Cost <= 0 || out.Pays.FreeSpins > 0) return;
    const int tier = PoolOf(random.Below(DrawRange));
    const std::int64_t won = tier < 0 ? 0 : pools.Pay(tier, out.Bet);
    // Called for a losing draw too, with 0 as the amount won, so it has to stay above the return
    // for a tier below 0.
    pools.ReckonDrawn(PerRange, DrawRange, [&](std::size_t t) { return pools.Pay(static_cast<int>(t), out.Bet); },
                      won);
    if (tier < 0) return;
    ProtoMessage::JackpotResult paid;
    paid.type = tier;
    paid.value = won;
    paid.index = -1;
    if (paid.value <= 0) return;
    // The pool's pay is added as it is, without the spin's multiplier.
    out.Win += paid.value;
    out.Jackpots.push_back(paid);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_3Varazirori() {
    return {.Code = slotdef::Rules_3Varazirori::Code,
            .Rules = Made<MachineRules_3Varazirori>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_3Varazirori::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::BullJackpot>),
            // The any bar pays the mixed bar lines.
            .Pays = MachineEntry::ListedPays::Own};
}
}  // namespace slotmaths
