#pragma once
// Machine 34, DozarOzodaru, on the server: Zoredi's hold-and-spin line machine (HoldAndSpin) with a chip table of
// ids 16 to 33 (16 to 25 and 29 to 33 worth their multiplier x the bet, 26, 27 and 28 the mini, minor and major
// pools; a full grid pays the grand pool besides), whose chips carry a second draw weight, and with free spins.
// In free spins reels 1 to 3 turn as one giant reel: the symbol reel 1 shows in its bottom row covers all nine
// cells of reels 1 to 3, as the client shows it, and the window pays as it stands; a generic chip there is drawn
// by the second weights, the same chip on every covered cell. The pools, the room's jackpot record and the held
// chips of a series are Zoredi's.

#include <string_view>

#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_DozarOzodaru final : public MachineRules {
public:
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 33;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows; reels 1 to 3 make the giant reel of the free spins.
    static constexpr int Cells = 15;
    static constexpr int GiantReel = 1;
    static constexpr int GiantReels = 3;

    // Zoredi's: six chips open three re-spins, a full grid pays the grand pool.
    static HoldAndSpin::Settings Settings();

    // Reads the chip table from the definition's text; a text that names none of the chips throws
    // DefinitionError.
    explicit MachineRules_DozarOzodaru(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }

    // `giant` on every cell of the window's reels 1 to 3 (a window too narrow for it stays as it is).
    static void CoverWithGiant(Grid& window, std::int32_t giant);

    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    bool RepliesReSpinsLeft() const override { return true; }
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return "zorediJackpot"; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    HoldAndSpin feature_;
    // The same chips drawn by the second weights, for the giant.
    HoldAndSpin giant_;
};

}  // namespace slotmaths
