#pragma once
// Machine 11, ridur88: five reels of three rows, 25 pay lines, and spins that may carry one spin-wide wild multiplier.
// Its free spins come in features: a won series waits for the player's choice of a feature type; types 1 to 4 play that
// many spins of their type, 5 the type and count a dice draw gives, 6 the dice game, paid in coins without free spins.
// A trigger during a feature's free spins adds no spins: it queues one more feature, chosen once the running one has
// ended.
//
// The dice game is two games on a board of nine dice: each roll turns one or two dice not yet collected in the current
// game, or ends it; a game also ends once it has collected every die. A game pays the series' bet times the ladder
// entry of the dice it collected, and the second game's end pays both games' coins and closes the feature.

#include <array>
#include <cstddef>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"

namespace slotdef {

class Rules_ridur88 {
public:
    static constexpr int Code = 11;
    // The feature paths its tests steer it along (FeaturePathRecord): its types are drawn by the player's command,
    // taken through the client.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet,
                                                    FeaturePath::EveryDrawnFreeSpinType};
    // Its feature command (FeatureRecord): the feature chosen.
    static constexpr FeatureRecord Feature{.Command = "diceFeature",
                                           .Message = "DiceFeatureReq",
                                           .Fields = {FeatureField::Number(1)},
                                           .Logged = FeatureRecord::Log::Own,
                                           .OwnLine = "Ridur88_Feature diceFeature ExtensionRequest"};
    // Its feature command (FeatureRecord): a roll of the dice board.
    static constexpr FeatureRecord DiceMiniGame{.Command = "diceMiniGame",
                                                .Logged = FeatureRecord::Log::Own,
                                                .OwnLine = "Ridur88_Feature diceMiniGame ExtensionRequest"};
    // Feature types the player chooses among (1 to TypeCount).
    static constexpr std::int32_t TypeCount = 6;
    // The type whose type and spins the dice draw.
    static constexpr std::int32_t DrawnType = 5;
    // The feature type of the dice game (no free spins).
    static constexpr std::int32_t DiceGameType = 6;
    // Free spins of types 1 to 4, and the counts the dice of type 5 draw among.
    static constexpr std::array<std::int32_t, 4> TypeSpins = {8, 10, 12, 15};
    static constexpr std::array<std::int32_t, 4> DrawnSpins = {7, 10, 15, 25};

    // Games of one dice game feature.
    static constexpr std::int32_t GamesPerFeature = 2;
    // The die at this board position (the centre) never turns; the others are the positions a roll collects.
    static constexpr std::int32_t FixedDie = 4;
    static constexpr std::array<std::int32_t, 8> Positions = {0, 1, 2, 3, 5, 6, 7, 8};
    // A game ends once it has collected more positions than this (here every position).
    static constexpr std::size_t MostPositions = 7;
};

}  // namespace slotdef
