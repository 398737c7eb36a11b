#pragma once
// The server rules of a jackpot pick machine: a spin wins the pick game (PickGame) by chance, one spin in the
// machine's odds, free spins included; the pick is played with the machine's pick command, one command per item
// picked, each answered "ok" in the order the game fixed when it was won, or "error" out of turn; the last pays
// the prize tier from the machine's pools at the bet that won the pick. The game is kept in the stored state, so
// the spin that won it and the room reply of a player who comes back carry it (deduzeze_jackpot_result). A
// machine's rules derive from this with their settings and add what is their own.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/PickGame.h"

namespace slotmaths {

class PickMachineRules : public MachineRules {
public:
    static constexpr int Tiers = PickGame::Tiers;

    struct Commands {
        // One spin in this many wins the pick game.
        std::uint32_t PickOdds = 800;
        std::string Pick;
        std::string Pools;
    };

    // `parts` are the machine's own play parts (the symbols it places); the pick's mean pay is added to them.
    PickMachineRules(PickGame::Settings settings, Commands commands, PlayParts parts = {});

    const PickGame& Pick() const { return pick_; }

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return commands_.Pools; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {commands_.Pick}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    // A pick's answer as the server sends it: its text and item, its coins and its note.
    static FeatureAnswer Answered(const PickGame::Answer& pick);
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    PickGame pick_;
    Commands commands_;
};

}  // namespace slotmaths
