/*
 * Sets up a hold-and-spin machine from the constants in its slotdef rules and supplies the row
 * clearing its re-spins use. Settings hands ClearRows over as a callback, and Parameters wraps
 * those settings with the chip range, tiers and pool command. The machine entry then ties the
 * rules type to its code and pools. ClearRows keeps no state: it edits the caller's cells in place
 * and returns what was cleared.
 */
#include "tools/gameserver/maths/hold/MachineRules_RudareduZarero.h"

#include <utility>
#include <vector>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_RudareduZarero.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_RudareduZarero;

// The board of the server's cells (row by row from the top) as the rules' columns, cleared, and written back.
std::vector<std::pair<int, std::int32_t>> ClearRows(std::vector<std::int32_t>& cells) {
    std::vector<std::pair<int, std::int32_t>> cleared;
    // A board of any other size is left untouched and reports nothing cleared; the indexing below
    // relies on this check.
    if (cells.size() != static_cast<std::size_t>(Rules::Cells)) return cleared;
    Rules::Board board{};
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        for (int row = 0; row < Rules::Rows; ++row)
            board[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)] =
                cells[static_cast<std::size_t>(Rules::CellIndex(reel, row))];
    }
    // Each pair holds the flat cell index and the chip, taken from the returned list because the
    // board has already changed.
    for (const auto& chip : Rules::SettleAndClear(board)) cleared.emplace_back(Rules::CellIndex(chip.Reel, chip.Row), chip.Chip);
    // All cells are written back, not just the cleared ones, so chips that settled elsewhere also
    // reach the caller.
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        for (int row = 0; row < Rules::Rows; ++row)
            cells[static_cast<std::size_t>(Rules::CellIndex(reel, row))] =
                board[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
    }
    return cleared;
}

}  // namespace

HoldAndSpin::Settings HoldAndSpin_RudareduZarero::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Rules::ChipPlaceholder;
    // A chip's position in the array is its tier, so reordering the array would move chips to
    // other jackpots.
    for (int tier = 0; tier < Rules::Tiers; ++tier)
        s.JackpotChips.emplace_back(Rules::JackpotChips[static_cast<std::size_t>(tier)], tier);
    s.TriggerChips = Rules::TriggerChips;
    s.ReSpins = Rules::ReSpins;
    s.Draws = HoldAndSpin::Weights::First;
    s.ReSpinDraws = HoldAndSpin::Weights::Second;
    s.ClearsRows = ClearRows;
    s.ChipCoins = Rules::Coins;
    s.ClearedShare = 0.8;
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_RudareduZarero::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, Rules::FirstChip, Rules::LastChip, Settings(), Tiers,
                                              Rules::PoolCommand);
    // The same weights as ReSpinDraws in Settings.
    p.TableWeights = HoldAndSpin::Weights::Second;
    p.OpensOnStripChips = true;
    // The free spins' total opens with the triggering spin's win, as the client shows it.
    p.TotalOpensWithTrigger = true;
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_RudareduZarero() {
    // Designated initialisers must follow the order in which MachineEntry declares its members.
    return {.Code = HoldAndSpin_RudareduZarero::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_RudareduZarero>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_RudareduZarero::JackpotPools, PoolReplies::Machine)};
}
}  // namespace slotmaths
