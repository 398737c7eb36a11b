#pragma once
// Machine 33, Zoredi, on the server: a hold-and-spin line machine (HoldAndSpin). The strips' generic chip 12 shows
// a chip drawn by weight from the chip table of the definition's ids 16 to 28 (16 to 25 worth their multiplier x
// the bet, 26, 27 and 28 the mini, minor and major pools). A spin that shows six chips or more opens three
// re-spins in which the chips hold; a new chip sets the re-spins back to three; the series ends with no re-spin
// left or a full grid, which pays the grand pool besides. The pools are those of the pool command
// "zorediJackpot", paid in proportion to the bet; the room reply's jackpot record gives the client that multiple
// for each of the room's bets. The series' held chips are kept in the stored state, and the room reply of a player
// in a series lists them by cell (sticky_list, 0 an empty cell) with the re-spins left.

#include <string_view>

#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Zoredi final : public MachineRules {
public:
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 28;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows.
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();

    // Reads the chip table from the definition's text; a text that names none of the chips throws
    // DefinitionError.
    explicit MachineRules_Zoredi(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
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
};

}  // namespace slotmaths
