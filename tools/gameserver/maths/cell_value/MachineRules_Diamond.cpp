/*
 * Completes an already evaluated spin with three things: group line pays, the free-spin multiplier
 * and the diamond pool. AfterSpin runs them in that order, so group coins are multiplied along
 * with the other wins while the pool's coins, added last, are not. The series' extension carries
 * the multiplier from the base spin that wins free spins through the run, and WriteSpinState reads
 * the same two numbers for the reply.
 */
#include "tools/gameserver/maths/cell_value/MachineRules_Diamond.h"

#include <algorithm>
#include <limits>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

std::int32_t MachineRules_Diamond::Diamonds(const Grid& window) {
    return static_cast<std::int32_t>(std::count(window.Cells.begin(), window.Cells.end(), Shared::DiamondId));
}

// Walks each line from the first reel, wilds standing in for either group, and keeps the better of
// the listed win and the group's. The high group goes first, so the low one must then beat
// whatever the high one left.
void MachineRules_Diamond::PayGroups(const MachineDefinition& definition, SpinOutcome& out) {
    const Grid& window = out.Window;
    for (std::size_t line = 0; line < definition.Lines.size(); ++line) {
        const auto& rows = definition.Lines[line];
        for (const std::int32_t group : {Shared::AnyHighId, Shared::AnyLowId}) {
            const auto* symbol = definition.SymbolOf(group);
            if (symbol == nullptr) continue;
            int run = 0;
            // Set once a symbol of the group itself is met: a run of wilds alone earns no group
            // pay.
            bool own = false;
            for (int reel = 0; reel < window.Reels && static_cast<std::size_t>(reel) < rows.size(); ++reel) {
                const std::int32_t id = window.At(reel, rows[static_cast<std::size_t>(reel)]);
                const std::int32_t type = definition.TypeOf(id);
                const bool wild = type == Wild || type == WildScatter;
                if (!wild && !Shared::GroupMatches(group, id)) break;
                own = own || !wild;
                ++run;
            }
            const std::int32_t pay = own ? symbol->PayFor(run) : 0;
            if (pay <= 0) continue;
            const auto index = static_cast<std::int32_t>(line);
            auto paid = std::find_if(out.Pays.Lines.begin(), out.Pays.Lines.end(),
                                     [index](const Evaluation::LineWin& win) { return win.Line == index; });
            const std::int32_t before = paid == out.Pays.Lines.end() ? 0 : paid->Pay;
            // On a tie the listed win stays.
            if (pay <= before) continue;
            const Evaluation::LineWin win{.Symbol = group, .Count = run, .Pay = pay, .Line = index};
            if (paid == out.Pays.Lines.end()) {
                out.Pays.Lines.push_back(win);
            } else {
                *paid = win;
            }
            // The old pay is already in the total, so the difference alone is added: a group pay
            // of 25 over a win of 10 adds 15 units, and 30 coins to the win at a multiplier of 2.
            out.Pays.Total += pay - before;
            out.Win += static_cast<std::int64_t>(pay - before) * out.Multiplier;
        }
    }
}

void MachineRules_Diamond::AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                                     SpinOutcome& out) const {
    PayGroups(definition, out);
    if (out.Played == SpinOutcome::Kind::Free) {
        // An extension of another size counts as a multiplier of 1, and a stored value below 1 is
        // raised to 1.
        const std::int64_t multiplier = state.Extension.size() == 2 ? std::max<std::int64_t>(1, state.Extension[0]) : 1;
        out.Win *= multiplier;
        out.ScatterWin *= multiplier;
        // The first number feeds the next free spin, the second this spin's reply; it is 0 at a
        // multiplier of 1, so no bonus is listed.
        state.Extension = {multiplier, multiplier > 1 ? multiplier : 0};
    } else if (out.Played == SpinOutcome::Kind::Base) {
        state.Extension.clear();
        // The second number is 0 here, so the base spin that wins the series lists no bonus
        // itself.
        if (out.Pays.FreeSpins > 0) state.Extension = {Shared::FreeSpinMultiplier(out.Pays.ScatterCount), 0};
    }
    const std::int32_t diamonds = Diamonds(out.Window);
    const std::int32_t pool = Shared::PoolOf(diamonds);
    if (pool < 0) return;
    ProtoMessage::JackpotResult won;
    won.type = pool;
    won.value = pools.Pay(pool, out.Bet);
    won.index = diamonds;
    out.Win += won.value;
    // The clamp touches the shown amount alone; the win above has the full value.
    out.JackpotLine = static_cast<std::int32_t>(
        std::min<std::int64_t>(won.value, std::numeric_limits<std::int32_t>::max()));
    out.Jackpots.push_back(won);
}

void MachineRules_Diamond::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    if (after.Extension.size() == 2 && after.Extension[1] > 1)
        reply.bonus = static_cast<std::int32_t>(after.Extension[1]);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Diamond() {
    return {.Code = slotdef::Rules_Diamond::Code,
            .Rules = Made<MachineRules_Diamond>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Diamond::JackpotPools, PoolReplies::Diamond),
            // The group symbols pay the runs of the symbols they stand for.
            .Pays = MachineEntry::ListedPays::Own};
}
}  // namespace slotmaths
