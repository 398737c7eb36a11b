/*
 * Keeps wilds on their reels from spin to spin and multiplies line wins by the wilds they run
 * through. PlaceStickyCells reads the held cells from the state, moves and writes them into the
 * new window, and stores the new cells for the next spin. AfterSpin works on the finished window
 * and its evaluated lines, giving each reel with a wild a multiplier and raising the pays and the
 * win. WriteRoom reduces the held cells to reel numbers. Cells are numbered reel + reels * row,
 * and the methods must agree on that.
 */
#include "tools/gameserver/maths/freespin/MachineRules_RuvuzuvEzavevad.h"

#include <algorithm>
#include <vector>

#include "slotdef/freespin/Rules_RuvuzuvEzavevad.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

// A wild lying over a scatter counts for the multipliers just as a plain one does.
bool IsWildType(std::int32_t type) { return type == Wild || type == WildScatter; }

}  // namespace

// Handles each reel by itself: a reel that holds a wild has it moved or kept, and a reel without
// one is searched for new wilds. The held list is built anew rather than edited.
bool MachineRules_RuvuzuvEzavevad::PlaceStickyCells(const MachineDefinition& definition, Grid& window,
                                                    SeriesState& state, SpinRandom& random) const {
    const int reels = window.Reels;
    // Per reel, the row (from the top) of the wild it holds, or -1.
    std::vector<int> held(static_cast<std::size_t>(reels), -1);
    for (const auto cell : state.Sticky) {
        // A stored cell that does not fit this window is dropped instead of being written outside
        // the grid.
        if (cell < 0 || cell >= window.CellCount()) continue;
        auto& row = held[static_cast<std::size_t>(cell % reels)];
        // The first cell listed for a reel wins. In a window of 5 reels, cell 7 is reel 2, row 1;
        // a later cell 12 on the same reel is ignored.
        if (row < 0) row = cell / reels;
    }
    std::vector<std::int32_t> next;
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        int row = held[static_cast<std::size_t>(reel)];
        if (row < 0) {
            // A wild landing on a reel without one is held from now on.
            for (int r = 0; r < rows; ++r) {
                // Several wilds landing on one reel are all stored. At the next spin only the
                // first listed, the topmost, is still held.
                if (definition.TypeOf(window.At(reel, r)) == Wild) next.push_back(reel + reels * r);
            }
            continue;
        }
        std::int32_t id = Shared::WildSymbol;
        // On the other reels the wild keeps its row and covers whatever landed there, a scatter
        // included.
        if (Shared::IsInnerReel(reel, reels)) {
            int candidates[DefinitionLimits::MaxRowsPerReel];
            std::uint32_t count = 0;
            // Looks at the lowest TravelRows rows, or at the whole reel if it is shorter. In a
            // reel of 4 rows the first row tried is 3, then 2.
            for (int fromBottom = 0; fromBottom < Shared::TravelRows && fromBottom < rows; ++fromBottom) {
                const int r = rows - 1 - fromBottom;
                const auto type = definition.TypeOf(window.At(reel, r));
                // Cells of other types are not offered as a place to move to.
                if (type == Plain || type == Scatter) candidates[count++] = r;
            }
            // With no candidate the wild stays in its row and no random number is drawn.
            if (count > 0) row = candidates[random.Below(count)];
            // The symbol must be read before the wild is written over it, or the scatter under it
            // would be lost. The test also covers a wild that stayed where it was.
            if (definition.TypeOf(window.At(reel, row)) == Scatter) id = Shared::WildScatterSymbol;
        }
        window.At(reel, row) = id;
        next.push_back(reel + reels * row);
    }
    state.Sticky = std::move(next);
    return true;
}

// Runs after the lines are evaluated and adds only the difference the multipliers make, so the
// other parts of the total and the win stay as they are.
void MachineRules_RuvuzuvEzavevad::AfterSpin(const MachineDefinition& definition, SeriesState&, SpinRandom& random,
                                             ChipJackpots&, SpinOutcome& out) const {
    const Grid& window = out.Window;
    std::vector<std::int32_t> multipliers(static_cast<std::size_t>(window.Reels), 1);
    std::uint32_t weights = 0;
    for (const auto& m : CentreMultipliers) weights += m.Weight;
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool wild = false;
        for (int row = 0; row < window.Rows; ++row) wild |= IsWildType(definition.TypeOf(window.At(reel, row)));
        if (!wild) continue;
        std::int32_t multiplier = 1;
        if (reel == Shared::CentreReel) {
            // The draw is reduced by each weight it passes. Of the 100 in all, 0 to 59 gives 2, 60
            // to 89 gives 3 and 90 to 99 gives 5: a draw of 75 fails 60, becomes 15 and falls
            // within 30.
            auto draw = random.Below(weights);
            multiplier = CentreMultipliers.back().Multiplier;
            for (const auto& m : CentreMultipliers) {
                if (draw < m.Weight) {
                    multiplier = m.Multiplier;
                    break;
                }
                draw -= m.Weight;
            }
        }
        // A wild on a reel other than the centre is marked too, with multiplier 1. A reel gets one
        // mark however many wilds it shows.
        multipliers[static_cast<std::size_t>(reel)] = multiplier;
        ProtoMessage::WildMultiplier mark;
        mark.multiplier = multiplier;
        mark.index = reel;
        out.CellMarks.push_back(mark);
    }
    // Each line pays its multipliers; the reply lists the multiplied pay.
    std::int64_t added = 0;
    for (auto& line : out.Pays.Lines) {
        if (line.Line < 0 || static_cast<std::size_t>(line.Line) >= definition.Lines.size()) continue;
        const auto& rows = definition.Lines[static_cast<std::size_t>(line.Line)];
        std::int32_t product = 1;
        // Only the reels of the winning run count, so a wild on the line beyond the run adds
        // nothing.
        for (int reel = 0; reel < line.Count && static_cast<std::size_t>(reel) < rows.size(); ++reel) {
            if (IsWildType(definition.TypeOf(window.At(reel, rows[static_cast<std::size_t>(reel)]))))
                product *= multipliers[static_cast<std::size_t>(reel)];
        }
        // The difference is taken before the pay is changed: a pay of 20 with product 3 adds 40
        // and is then listed as 60.
        added += static_cast<std::int64_t>(line.Pay) * (product - 1);
        line.Pay *= product;
    }
    out.Pays.Total += added;
    out.Win += added * out.Multiplier;
}

void MachineRules_RuvuzuvEzavevad::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // The client asks which reels hold a wild, not where.
    reply.sticky_list.clear();
    if (state.FreeLeft == 0) return;
    for (const auto cell : state.Sticky) {
        const std::int32_t reel = cell % Shared::Reels;
        // Newly landed wilds can put several cells of one reel in the list, so a reel already
        // listed is skipped.
        if (cell >= 0 && std::find(reply.sticky_list.begin(), reply.sticky_list.end(), reel) == reply.sticky_list.end())
            reply.sticky_list.push_back(reel);
    }
    std::sort(reply.sticky_list.begin(), reply.sticky_list.end());
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_RuvuzuvEzavevad() {
    // A line pays its wilds' multipliers.
    return {
        .Code = slotdef::Rules_RuvuzuvEzavevad::Code,
        .Rules = Made<MachineRules_RuvuzuvEzavevad>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pays = MachineEntry::ListedPays::Own,
        // The picture's wild covers: params[7] on, the multipliers of the reels that hold a wild, in reel order.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            // The position advances only for marks that are present, so the parameters have no
            // gaps: two marks fill 7 and 8.
            std::size_t at = 7;
            for (const auto& mark : reply.wild_multipliers) {
                if (mark) MachineEntry::SetParam(message, at++, std::to_string(mark->multiplier));
            }
        }};
}
}  // namespace slotmaths
