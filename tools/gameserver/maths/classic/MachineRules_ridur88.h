#pragma once
// Machine 11, ridur88: see slotdef/classic/Rules_ridur88.h; on the server the won series opens without a type and waits
// for the choice. The trigger's win is paid at once, so the series' total counts the free spins' wins alone. The
// simulation of the return chooses among the free-spin types 1 to 5 with equal chance.
//
// The feature commands: "diceFeature" makes the choice (Choose; refused when no feature waits for one, or for an
// unknown type). "diceMiniGame" rolls the dice game: a roll ends the game ([-1]) one time in `EndIn`, else reveals one
// position, or two one time in `RevealTwoIn`. The game under way is kept in the series' extension, so that it outlives
// the server, and a re-entering player finds it in the room reply.

#include <array>
#include <optional>

#include "slotdef/classic/Rules_ridur88.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ridur88 final : public MachineRules {
public:
    MachineRules_ridur88();
    // The parts of its spins' steps: the free spins' total counts their own wins alone.
    static PlayParts StepParts();

    // The feature type of the dice game (no free spins).
    static constexpr std::int32_t DiceGameType = slotdef::Rules_ridur88::DiceGameType;
    // Free spins of types 1 to 4, and the counts the dice of type 5 draw among.
    static constexpr auto TypeSpins = slotdef::Rules_ridur88::TypeSpins;
    static constexpr auto DrawnSpins = slotdef::Rules_ridur88::DrawnSpins;

    // The dice game's board and its games (slotdef::Rules_ridur88).
    static constexpr auto Positions = slotdef::Rules_ridur88::Positions;
    static constexpr std::size_t MostPositions = slotdef::Rules_ridur88::MostPositions;
    static constexpr std::int32_t GamesPerFeature = slotdef::Rules_ridur88::GamesPerFeature;
    // The bet multiplier for k collected positions at entry k - 1 (the board's ladder shows the same).
    static constexpr std::array<std::int64_t, Positions.size()> Ladder = {1, 2, 4, 6, 10, 15, 25, 50};
    // One roll in this many ends the game; the other rolls reveal one position, or two in RevealTwoIn.
    static constexpr std::uint32_t EndIn = 4;
    static constexpr std::uint32_t RevealTwoIn = 3;

    // The feature and its spins that a choice gave.
    struct Chosen {
        std::int32_t FeatureMode = 0;
        std::int32_t FreeSpins = 0;
    };

    // True when `state` holds a feature whose type has not been chosen: a fresh series, or a queued feature
    // whose turn it is.
    static bool AwaitsChoice(const SeriesState& state);
    // The player's choice of `type` for the waiting feature, with `state` moved on (its spins replace those the
    // trigger awarded; a queued feature leaves the queue); none when no feature waits or the type is unknown.
    static std::optional<Chosen> Choose(std::int32_t type, SeriesState& state, SpinRandom& random);

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool QueuesRetriggers() const override { return true; }
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    std::vector<std::string> FeatureCommands() const override {
        return {slotdef::Rules_ridur88::Feature.Command, slotdef::Rules_ridur88::DiceMiniGame.Command};
    }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    FeatureAnswer Roll(SeriesState& state, SpinRandom& random) const;
};

}  // namespace slotmaths
