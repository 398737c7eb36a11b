#pragma once
// Machine 33, Zoredi, on the server: a hold-and-spin line machine (HoldAndSpin). The strips' generic chip 12 shows
// a chip drawn by weight from the chip table of the definition's ids 16 to 28 (16 to 25 worth their multiplier x
// the bet, 26, 27 and 28 the mini, minor and major pools). A spin that shows six chips or more opens three
// re-spins in which the chips hold; a new chip sets the re-spins back to three; the series ends with no re-spin
// left or a full grid, which pays the grand pool besides. The pools are those of the pool command
// "zorediJackpot", paid in proportion to the bet; the room reply's jackpot record gives the client that multiple
// for each of the room's bets. The series' held chips are kept in the stored state, and the room reply of a player
// in a series lists them by cell (sticky_list, 0 an empty cell) with the re-spins left.
//
// Three scatters or more win free spins, which do not start at once: the box pick (HoldAndSpinBoxPick, the
// command "zorediMiniGame") waits in the stored state and gives either three re-spins with no chip held or free
// spins in feature mode 2, 3 or 4, each mode on its own strip set (the definition's <FreeSpinSets>, one
// <FreeSpinSet Mode="m"> of one <ReelData Value="..."/> per reel), which the room reply sends after the normal
// strips (strip_info entries 1 to 3 for modes 2 to 4). A spin asked for while the pick waits opens the box first.
// The free spins' total counts their own wins alone.

#include <array>
#include <string_view>

#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/HoldAndSpinBoxPick.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Zoredi final : public MachineRules {
public:
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 28;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows.
    static constexpr int Cells = 15;

    static constexpr const char* PickCommand = "zorediMiniGame";
    // The feature modes of the free spins, each with its strip set.
    static constexpr std::int32_t FirstMode = 2;
    static constexpr std::int32_t LastMode = 4;
    static constexpr std::size_t Modes = LastMode - FirstMode + 1;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinBoxPick::Settings PickSettings();

    // Reads the chip table and the free-spin strip sets from the definition's text; a text that names none of the
    // chips, or lacks a mode's strip for a reel, throws DefinitionError.
    explicit MachineRules_Zoredi(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }
    const HoldAndSpinBoxPick& BoxPick() const { return pick_; }
    // The strips of a feature mode's free spins, one per reel; none outside FirstMode to LastMode.
    const Strips* ModeStrips(std::int32_t mode) const;

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool TotalOpensWithTrigger() const override { return false; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::vector<std::string> FeatureCommands() const override { return {PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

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
    HoldAndSpinBoxPick pick_;
    std::vector<Strips> modeStrips_;
};

}  // namespace slotmaths
