/*
 * Reworks an evaluated spin before the pick game sees it. In a free spin, cells may be marked with
 * a further symbol and the ways of the drawn symbols are paid again; in base and free spins alike
 * the scatters are then counted anew, wilds included, and their pay and free spins replaced. Both
 * steps change the same SpinOutcome in place, so the second relies on the Win and ScatterWin the
 * first leaves behind. PickMachineRules::AfterSpin comes last and finds the final figures.
 */
#include "tools/gameserver/maths/pick/MachineRules_Zuvidararurudoz.h"

#include <algorithm>

#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Zuvidararurudoz;

bool IsWild(const MachineDefinition& definition, std::int32_t id) {
    const auto type = definition.TypeOf(id);
    return type == Wild || type == WildScatter;
}

}  // namespace

const std::vector<std::int32_t>& MachineRules_Zuvidararurudoz::DecorationWeights() {
    // The weights add up to 100, so a plain cell has 75 in 100 and each mark 5. MarkCells does not
    // use them: it draws with MarkOdds.
    static const std::vector<std::int32_t> weights = {5, 5, 5, 5, 5, 75};
    return weights;
}

MachineRules_Zuvidararurudoz::MachineRules_Zuvidararurudoz()
    : PickMachineRules(PickGame::Settings{}, {PickOdds, PickCommand, PoolCommand}) {}

void MachineRules_Zuvidararurudoz::AfterSpin(const MachineDefinition& definition, SeriesState& state,
                                             SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    if (inFree) MarkCells(definition, random, out);
    ScatterTally(definition, inFree, out);
    PickMachineRules::AfterSpin(definition, state, random, pools, out);
}

void MachineRules_Zuvidararurudoz::MarkCells(const MachineDefinition& definition, SpinRandom& random,
                                             SpinOutcome& out) {
    const Grid& window = out.Window;
    std::vector<Rules::Mark> marks;
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        // The odds are drawn just for cells that can carry a mark, so the number of random draws
        // depends on the window.
        if (!Rules::CarriesMark(window.Cells[static_cast<std::size_t>(cell)]) || random.Below(MarkOdds) != 0) continue;
        const auto id = Rules::FirstMark + static_cast<std::int32_t>(random.Below(Rules::LastMark - Rules::FirstMark + 1));
        marks.push_back({cell, id});
        ProtoMessage::WildMultiplier listed;
        listed.multiplier = id;
        listed.index = cell;
        out.CellMarks.push_back(listed);
    }
    if (marks.empty()) return;
    // The wins of the marks' symbols again, with the marks: listed by every way through their cells, paid by the
    // ways shown with two symbols for each mark taking part.
    auto& ways = out.Pays.Ways;
    // Two sums are kept: Pays.Total follows the ways listed, paid the ways shown, and it is paid
    // that becomes the win. A run paying 10 with 2 listed and 3 shown ways adds 20 to the first
    // and 30 to the second.
    std::int64_t paid = out.Pays.Total;
    for (std::int32_t symbol = Rules::FirstMark; symbol <= Rules::LastMark; ++symbol) {
        if (std::none_of(marks.begin(), marks.end(), [symbol](const Rules::Mark& m) { return m.Id == symbol; })) continue;
        const auto* paying = definition.SymbolOf(symbol);
        if (paying == nullptr) continue;
        for (auto at = ways.begin(); at != ways.end();) {
            if (at->Symbol != symbol) {
                ++at;
                continue;
            }
            // The evaluation's win leaves both sums before the run with marks is added, or the
            // symbol would be paid twice.
            out.Pays.Total -= at->Pay * at->Ways;
            paid -= at->Pay * at->Ways;
            at = ways.erase(at);
        }
        const auto run = Rules::RunOf(window, marks, symbol, [&](std::int32_t id) { return IsWild(definition, id); });
        const std::int32_t pay = paying->PayFor(run.Count);
        if (run.Count == 0 || pay <= 0) continue;
        Evaluation::WayWin win;
        win.Symbol = symbol;
        win.Count = run.Count;
        win.Ways = run.ListedWays;
        win.Pay = pay;
        for (int reel = 0; reel < run.Count && reel < DefinitionLimits::MaxReels; ++reel)
            win.Rows[reel] = run.Rows[static_cast<std::size_t>(reel)];
        ways.push_back(win);
        out.Pays.Total += pay * run.ListedWays;
        paid += pay * run.ShownWays;
    }
    // The new wins were appended at the end, so the list is put back in symbol order.
    std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.Symbol < b.Symbol; });
    // The scatter win stays outside the multiplier: paid 50 at multiplier 2 with a scatter win of
    // 100 gives 200.
    out.Win = paid * out.Multiplier + out.ScatterWin;
}

void MachineRules_Zuvidararurudoz::ScatterTally(const MachineDefinition& definition, bool inFree, SpinOutcome& out) {
    const int tally = Rules::ScatterTally(out.Window, [&](std::int32_t id) {
        const auto type = definition.TypeOf(id);
        return type == Wild || type == Scatter || type == WildScatter;
    });
    const MachineDefinition::Symbol* scatter = nullptr;
    for (const auto& symbol : definition.Symbols()) {
        if (definition.TypeOf(symbol.Id) == Scatter) {
            scatter = &symbol;
            break;
        }
    }
    // The evaluation's scatter win is taken out before the new one goes in, which leaves the rest
    // of the win alone: a win of 500 holding 200 becomes 600 when the tally pays 300.
    out.Win -= out.ScatterWin;
    out.Pays.ScatterCount = tally;
    out.Pays.ScatterPay = scatter != nullptr && tally > 0 ? scatter->RowPayFor(tally) : 0;
    out.ScatterWin = out.Pays.ScatterPay * out.Bet;
    out.Win += out.ScatterWin;
    out.Pays.FreeSpins = definition.ScatterFreeSpinsFor(tally, inFree);
}

void MachineRules_Zuvidararurudoz::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    reply.sticky_list = DecorationWeights();
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zuvidararurudoz() {
    return {.Code = slotdef::Rules_Zuvidararurudoz::Code,
            .Rules = Made<MachineRules_Zuvidararurudoz>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Zuvidararurudoz::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::BlessingJackpot>),
            // A free spin's marked cells also pay as their marks.
            .Pays = MachineEntry::ListedPays::BaseSpins};
}
}  // namespace slotmaths
