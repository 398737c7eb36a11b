/*
 * Draws the window of a spin, holds blocks of symbols through free spins and passes the jackpot
 * pick game on to the base class. For each window, ResolveSeriesWindow first draws the block cells
 * one by one, then shapes the result with the ids that Held reads from the series state. AfterSpin
 * is the one place here that writes those ids, at the front of the state's extension, and it does
 * so on base spins alone. The shaping rules themselves come from the shared slotdef class, so this
 * code supplies the order of the steps and the storage.
 */
#include "tools/gameserver/maths/pick/MachineRules_DeraVozud.h"

#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

// Static because the constructor calls it for the base class's argument, before the object exists.
PickGame::Settings MachineRules_DeraVozud::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    // The pick game's numbers start behind the held block ids; with another offset the two would
    // overwrite each other in the extension.
    s.Offset = OwnNumbers;
    return s;
}

MachineRules_DeraVozud::MachineRules_DeraVozud() : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

MachineRules_DeraVozud::Shared::BlockIds MachineRules_DeraVozud::Held(const SeriesState& state) {
    Shared::BlockIds held{};
    // A series that has not been through AfterSpin may have a shorter extension; it counts as
    // holding nothing.
    if (state.Extension.size() < OwnNumbers) return held;
    for (std::size_t cell = 0; cell < OwnNumbers; ++cell) {
        const auto id = state.Extension[cell];
        // Ids outside 1 to 65535 read as 0, "not held", so the narrowing cast cannot change a
        // value: 70000 gives 0, not some other symbol.
        held[cell] = id > 0 && id < (1 << 16) ? static_cast<std::int32_t>(id) : 0;
    }
    return held;
}

MachineRules_DeraVozud::Shared::BlockIds MachineRules_DeraVozud::BlockCells(const Grid& window) {
    Shared::BlockIds cells{};
    // A window of another shape gives all zeros, since the cell mapping would not fit it.
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return cells;
    for (int cell = 0; cell < Shared::BlockCells; ++cell)
        cells[static_cast<std::size_t>(cell)] = window.At(Shared::CellReel(cell), Shared::CellRow(cell));
    return cells;
}

void MachineRules_DeraVozud::DrawCells(const MachineDefinition& definition, Grid& window, bool inFree,
                                       SpinRandom& random) {
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows ||
        definition.Reels.size() != static_cast<std::size_t>(Shared::Reels))
        return;
    std::vector<std::int32_t> stops;
    stops.reserve(Shared::Stops);
    // Without given stops every cell gets its own draw, so cells above each other in the window
    // need not be neighbours on the strip. With given stops the place wraps: stop 30 on a strip of
    // 32 puts row 2 at place 0.
    for (int cell = 0; cell < Shared::BlockCells; ++cell) {
        const auto& reel = definition.Reels[static_cast<std::size_t>(Shared::CellReel(cell))];
        const auto& strip = inFree && !reel.FreeStrip.empty() ? reel.FreeStrip : reel.Strip;
        if (strip.empty()) return;
        // Given stops keep each cell on its reel's window: the cell of row r at the reel's stop + r.
        const auto place = window.StopsGiven ? (static_cast<std::size_t>(window.Stops[static_cast<std::size_t>(
                                                    Shared::CellReel(cell))]) +
                                                static_cast<std::size_t>(Shared::CellRow(cell))) %
                                                   strip.size()
                                             : random.Below(static_cast<std::uint32_t>(strip.size()));
        window.At(Shared::CellReel(cell), Shared::CellRow(cell)) = strip[place];
        stops.push_back(static_cast<std::int32_t>(place));
    }
    // The other reels keep their stops, read here before the move below replaces the list.
    // Afterwards Stops is indexed by place and no longer by reel: the block cells come first, then
    // one entry per remaining reel.
    for (int reel = Shared::BlockReels; reel < Shared::Reels; ++reel)
        stops.push_back(window.Stops[static_cast<std::size_t>(reel)]);
    window.Stops = std::move(stops);
}

void MachineRules_DeraVozud::Shape(Grid& window, bool inFree, const Shared::BlockIds& held) {
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    const bool holds = inFree && (Shared::Holds(held, 0) || Shared::Holds(held, 1));
    // Held ids go in before the copying and growing, because both read the window; an id of 0
    // leaves the drawn cell as it is.
    if (inFree) {
        for (int cell = 0; cell < Shared::BlockCells; ++cell) {
            const auto id = held[static_cast<std::size_t>(cell)];
            if (id > 0) window.At(Shared::CellReel(cell), Shared::CellRow(cell)) = id;
        }
    }
    // Returns a copy of the reel, so writing the window row by row cannot alter the cells a rule
    // is still working from.
    const auto column = [&](int reel) {
        Shared::Column cells{};
        for (int row = 0; row < Shared::Rows; ++row) cells[static_cast<std::size_t>(row)] = window.At(reel, row);
        return cells;
    };
    if (!inFree || holds) {
        for (int reel = 0; reel < Shared::BlockReels; ++reel) {
            const auto copied = Shared::CopiedWilds(column(reel));
            for (int row = 0; row < Shared::Rows; ++row) window.At(reel, row) = copied[static_cast<std::size_t>(row)];
        }
    }
    if (!inFree) return;
    // Runs after the copies and turns the whole reel wild, whatever it showed before.
    for (int reel = Shared::FirstBigWildReel; reel < Shared::Reels; ++reel) {
        if (!Shared::GrowsBigWild(column(reel))) continue;
        for (int row = 0; row < Shared::Rows; ++row) window.At(reel, row) = Shared::WildSymbol;
    }
}

void MachineRules_DeraVozud::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                 Grid& window, bool inFree, SpinRandom& random) const {
    DrawCells(definition, window, inFree, random);
    // Held reads the ids as they stood before this spin; AfterSpin changes them only once the
    // window has been played.
    Shape(window, inFree, Held(state));
}

void MachineRules_DeraVozud::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                       ChipJackpots& pools, SpinOutcome& out) const {
    if (state.Extension.size() < OwnNumbers) state.Extension.resize(OwnNumbers, 0);
    // A spin outside free spins lets go of the blocks; one that wins free spins holds the blocks it shows.
    if (out.Played == SpinOutcome::Kind::Base) {
        // A base spin without free spins stores zeros, which clears the blocks of the last series.
        // Free spins skip this step, so winning more of them leaves the held blocks unchanged.
        const auto held = out.Pays.FreeSpins > 0 ? Shared::StickyBlocks(BlockCells(out.Window)) : Shared::BlockIds{};
        for (std::size_t cell = 0; cell < OwnNumbers; ++cell) state.Extension[cell] = held[cell];
    }
    PickMachineRules::AfterSpin(definition, state, random, pools, out);
}

void MachineRules_DeraVozud::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    reply.sticky_list.clear();
    // The extension may still hold ids after the last free spin, until the next base spin clears
    // them, so the count of free spins left decides whether they are listed.
    if (state.FreeLeft <= 0) return;
    const auto held = Held(state);
    reply.sticky_list.assign(held.begin(), held.end());
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
// PoolCommand here is the engine's type; the class constant of the same name is out of scope in
// this free function. Both draw on the same JackpotPools.
MachineEntry MachineEntry_DeraVozud() {
    return {.Code = slotdef::Rules_DeraVozud::Code,
            .Rules = Made<MachineRules_DeraVozud>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_DeraVozud::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::QueenJackpot>)};
}
}  // namespace slotmaths
