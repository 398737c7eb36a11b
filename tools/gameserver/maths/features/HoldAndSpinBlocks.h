#pragma once
// Chip blocks, an engine of the hold-and-spin rules (HoldAndSpinRules): a series' held chips pay no value of their
// own; when the series is collected they are parted into blocks (slotdef::Rules_Zeduza::Partition, the client's
// partition too) and each block pays once, by a multiplier drawn for its anchor: a whole number of bets per chip of
// the block, or a jackpot tier, which pays its pool alone. The reply lists every block's multiplier at its anchor's
// cell (zeduza_multiplier {index, text}) and each pool paid with that cell (jackpot_result index). Immutable; any
// thread with the caller's random source, state and pools.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpinBlocks {
public:
    struct Draw {
        // A whole number of bets per chip of the block ("2"), or a tier's name ("MINI" to "GRAND").
        std::string Text;
        std::int32_t Weight = 0;
    };
    struct Settings {
        // The chip the window shows on a held cell.
        std::int32_t Chip = 12;
        std::vector<Draw> Draws;
        // The jackpot type the replies list for a won pool of tier `tier` (0 the smallest); none: the tier itself.
        std::int32_t (*ListedType)(int tier) = nullptr;
    };

    explicit HoldAndSpinBlocks(Settings settings);

    // Collects the chips `out.Window` shows at `bet`: adds the blocks' pays to out.Win and to the series' total in
    // `state`, lists their pools in out.Jackpots and their multipliers in out.CellTexts, in the client's
    // collection order. A window of another shape than 5 x 3 pays nothing, logged.
    void Collect(std::int64_t bet, SpinRandom& random, ChipJackpots& pools, SeriesState& state,
                 SpinOutcome& out) const;

private:
    Settings settings_;
    std::int32_t sum_ = 0;
};

}  // namespace slotmaths
