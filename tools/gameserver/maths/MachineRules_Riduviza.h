#pragma once
// Machine 68, Riduviza, on the server: a hold-and-spin line machine (HoldAndSpin) with a chip table of ids 15 to
// 27, each worth its multiplier x the bet, and no jackpot pool. The strips' gift chip 10 shows a chip drawn by
// weight. Six chips open three re-spins; the series' level rule: a grid full of chips pays its chips at the
// level's multiplier (2, 3, 5) and, below the last level, opens three re-spins again on a clear grid at the next
// level; every other end pays each chip once. The reply names the level the series plays at after the spin
// (feature_mode), the room reply that of a stored series. Free spins are the definition's, one kind, their total
// counting the free spins' wins alone.

#include <string_view>

#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Riduviza final : public MachineRules {
public:
    static constexpr std::int32_t GiftChip = 10;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 27;
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();

    // Reads the chip table from the definition's text; a text that names none of the chips throws
    // DefinitionError.
    explicit MachineRules_Riduviza(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool TotalOpensWithTrigger() const override { return false; }
    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    bool RepliesReSpinsLeft() const override { return true; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    HoldAndSpin feature_;
};

}  // namespace slotmaths
