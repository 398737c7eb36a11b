#pragma once
// Machine 16, VurivuzOdarazed, on the server: a ways machine whose collectable wild also counts as a scatter (its
// definition), and the jackpot pick game (PickGame) that a spin wins by chance, one spin in PickOdds, free spins
// included. The pick is played with "eternityJackpotSelect", one command per item picked, each answered "ok" in
// the order the game fixed when it was won, or "error" out of turn; the last pays the prize tier from the
// "eternityJackpot" pools at the bet that won the pick. The game is kept in the stored state, so the spin that
// won it and the room reply of a player who comes back carry it (deduzeze_jackpot_result).

#include "tools/gameserver/maths/MachineRules.h"
#include "tools/gameserver/maths/PickGame.h"

namespace slotmaths {

class MachineRules_VurivuzOdarazed final : public MachineRules {
public:
    static constexpr int Tiers = PickGame::Tiers;
    // One spin in this many wins the pick game.
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = "eternityJackpotSelect";
    static constexpr const char* PoolCommand = "eternityJackpot";

    static PickGame::Settings Settings();

    MachineRules_VurivuzOdarazed();

    const PickGame& Pick() const { return pick_; }

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    PickGame pick_;
};

}  // namespace slotmaths
