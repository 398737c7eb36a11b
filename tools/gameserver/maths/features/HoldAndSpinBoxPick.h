#pragma once
// The box pick a hold-and-spin machine opens in place of the free spins a spin has won, as the server plays it:
// the player opens one of two boxes, and the server alone draws what is inside, by weight: the chip re-spins of
// the machine's HoldAndSpin with no chip held, or a number of free spins in a feature mode, which replace the
// free spins the trigger awarded. The pick waits while the player's SeriesState holds won free spins that have not
// started and whose mode is still open (MachineRules::AwaitsType), so a stored state resumes it; once drawn, the
// prize is the state (the series' re-spins, or its free-spin count and FeatureMode). Immutable; any thread with
// the caller's random source and state.

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpinBoxPick {
public:
    struct FreeSpinPrize {
        std::int32_t Count = 0;
        std::int32_t Mode = 0;
        std::uint32_t Weight = 0;
    };
    struct Settings {
        // The weight of the box holding the re-spins.
        std::uint32_t ReSpinWeight = 0;
        // The free-spin prizes, each with its weight.
        std::vector<FreeSpinPrize> FreeSpins;
    };

    explicit HoldAndSpinBoxPick(Settings settings);

    const Settings& Parameters() const { return settings_; }

    // The state holds won free spins whose box has not been opened.
    static bool Awaits(const SeriesState& state);

    // Opens the box of the pick `state` awaits: draws the prize and moves the state on (the re-spin prize drops
    // the free spins and opens `hold`'s re-spins on a window of `cells` cells with none held; a free-spin prize
    // sets the free spins left and the feature mode). The answer the player is sent; none, with the state as it
    // was, when no pick awaits.
    std::optional<ProtoMessage::ZorediMiniGameResp> Open(SeriesState& state, SpinRandom& random,
                                                         const HoldAndSpin& hold, int cells) const;

private:
    Settings settings_;
    std::uint32_t sum_ = 0;
};

}  // namespace slotmaths
