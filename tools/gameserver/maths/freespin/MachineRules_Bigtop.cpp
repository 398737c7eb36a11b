#include "tools/gameserver/maths/freespin/MachineRules_Bigtop.h"

#include <algorithm>

#include "slotdef/Definition.h"
#include "slotdef/freespin/Rules_Bigtop.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace slotmaths {

namespace {

// Once the free spins have turned cells of the first reel wild, a way through wilds alone pays for every symbol;
// the client shows one win per way, so such a way pays for its best symbol only (the first listed of equal pays).
// The ways wins are then listed way by way. Returns the units taken off.
std::int64_t PayEachWayOnce(const MachineDefinition& d, const Grid& window, Evaluation& pays) {
    // Two symbols share a way only through a wild on the first reel.
    bool firstReelWild = false;
    for (int row = 0; row < window.Rows; ++row) firstReelWild |= d.TypeOf(window.At(0, row)) == Wild;
    if (pays.Ways.size() < 2 || !firstReelWild) return 0;
    std::vector<Evaluation::WayWin> singles;
    std::vector<std::int64_t> indexes;
    std::int64_t removed = 0;
    bool repeated = false;
    for (const auto& win : pays.Ways) {
        SpinReply::ForEachWay(d, 0, win, [&](std::int64_t index, const int* rows) {
            Evaluation::WayWin one;
            one.Symbol = win.Symbol;
            one.Count = win.Count;
            one.Ways = 1;
            one.Pay = win.Pay;
            for (int reel = 0; reel < win.Count; ++reel) one.Rows[reel] = static_cast<std::uint8_t>(1u << rows[reel]);
            const auto known = std::find(indexes.begin(), indexes.end(), index);
            if (known == indexes.end()) {
                singles.push_back(one);
                indexes.push_back(index);
            } else {
                repeated = true;
                auto& kept = singles[static_cast<std::size_t>(known - indexes.begin())];
                removed += std::min(kept.Pay, one.Pay);
                if (one.Pay > kept.Pay) kept = one;
            }
            return true;
        });
    }
    if (!repeated) return 0;
    pays.Ways = std::move(singles);
    pays.Total -= removed;
    return removed;
}

}  // namespace

MachineRules_Bigtop::MachineRules_Bigtop(std::string_view definitionText) {
    if (definitionText.empty())
        throw DefinitionError("machine " + std::to_string(slotdef::Rules_Bigtop::Code) +
                              ": its upgrade levels need the definition's text");
    for (const auto& level : slotdef::Definition::Parse(definitionText).Specials) {
        if (levels_.size() == slotdef::Rules_Bigtop::Levels) break;
        levels_.push_back({level.Param1, level.Param2});
    }
}

std::int32_t MachineRules_Bigtop::Collected(const SeriesState& state) {
    return state.Extension.empty() ? 0 : static_cast<std::int32_t>(state.Extension.front());
}

bool MachineRules_Bigtop::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                     bool freeStrips, Strips& strips) const {
    if (!inFree) return false;
    const auto upgraded = slotdef::Rules_Bigtop::Reached(levels_, Collected(state));
    // Rebuilt in place: the caller keeps the strips from spin to spin.
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        const auto& r = definition.Reels[reel];
        auto& strip = strips[reel];
        strip = freeStrips ? r.FreeStrip : r.Strip;
        for (auto& id : strip) {
            if (std::find(upgraded.begin(), upgraded.end(), id) != upgraded.end()) id = WildSymbol;
        }
    }
    for (std::size_t i = 1; i < state.Extension.size(); ++i) {
        const auto code = state.Extension[i];
        const auto reel = static_cast<std::size_t>(code / PositionsPerReel);
        const auto position = static_cast<std::size_t>(code % PositionsPerReel);
        if (code >= 0 && reel < strips.size() && position < strips[reel].size()) strips[reel][position] = WildSymbol;
    }
    return true;
}

void MachineRules_Bigtop::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                    ChipJackpots&, SpinOutcome& out) const {
    const Grid& window = out.Window;
    // Ticket wins show as wins of the wild, whose cells the client counts with the tickets.
    for (auto& way : out.Pays.Ways) {
        if (way.Symbol == CollectedSymbol) way.Symbol = WildSymbol;
    }
    for (auto& line : out.Pays.Lines) {
        if (line.Symbol == CollectedSymbol) line.Symbol = WildSymbol;
    }
    out.Win -= PayEachWayOnce(definition, window, out.Pays) * out.Multiplier;

    std::uint32_t weights = 0;
    for (const auto& m : Multipliers) weights += m.Weight;
    std::int64_t factor = 1;
    for (int cell = 0; cell < window.CellCount() && out.CellMarks.size() < MostMultiplied; ++cell) {
        if (window.Cells[static_cast<std::size_t>(cell)] != WildSymbol) continue;
        if (random.Below(100) >= MultiplierChance) continue;
        auto draw = random.Below(weights);
        const Weighted* drawn = &Multipliers.back();
        for (const auto& m : Multipliers) {
            if (draw < m.Weight) {
                drawn = &m;
                break;
            }
            draw -= m.Weight;
        }
        ProtoMessage::WildMultiplier mark;
        mark.multiplier = drawn->Multiplier;
        mark.index = cell;
        out.CellMarks.push_back(mark);
        factor *= drawn->Multiplier;
    }
    // Every way of the spin pays the product; the scatter pay is not multiplied.
    out.Win += (factor - 1) * out.Pays.Total * out.Multiplier;

    const bool inFree = state.FreeLeft > 0 && state.ReSpinLeft == 0;
    if (!inFree) {
        state.Extension.clear();
        return;
    }
    if (state.Extension.empty()) state.Extension.push_back(0);
    std::int64_t landed = 0;
    for (int cell = 0; cell < window.CellCount(); ++cell)
        landed += window.Cells[static_cast<std::size_t>(cell)] == CollectedSymbol ? 1 : 0;
    state.Extension.front() += landed;
    // The tickets of the strip window and the row above it stay wild on their strip.
    const auto& strips = out.SpinStrips;
    for (int reel = 0; reel < window.Reels && static_cast<std::size_t>(reel) < strips.size(); ++reel) {
        const auto& strip = strips[static_cast<std::size_t>(reel)];
        const auto length = static_cast<std::int64_t>(strip.size());
        if (length == 0) continue;
        const std::int64_t stop = window.Stops[static_cast<std::size_t>(reel)];
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        for (std::int64_t at = stop - 1; at < stop + rows; ++at) {
            const auto position = static_cast<std::size_t>(((at % length) + length) % length);
            if (strip[position] != CollectedSymbol) continue;
            const auto code = PositionCode(static_cast<std::size_t>(reel), position);
            if (std::find(state.Extension.begin() + 1, state.Extension.end(), code) == state.Extension.end())
                state.Extension.push_back(code);
        }
    }
    // The series' last spin leaves nothing for the next one.
    if (state.FreeLeft == 1 && out.Pays.FreeSpins == 0) state.Extension.clear();
}

void MachineRules_Bigtop::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (state.FreeLeft > 0) reply.pepper_count = Collected(state);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Bigtop() {
    // Free spins pay the symbols the collected tickets upgraded as wilds.
    return {.Code = slotdef::Rules_Bigtop::Code,
            .Rules = Made<MachineRules_Bigtop>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pays = MachineEntry::ListedPays::BaseSpins};
}
}  // namespace slotmaths
