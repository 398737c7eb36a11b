#pragma once
// "diceMiniGame" of the ridur88 machine: one roll of the dice game a "diceFeature" choice of type 6 opened. Each
// roll reveals one or two positions of the board not yet collected in the current game, or ends the game ([-1]);
// a game also ends once every position is collected. A game pays the series' bet times the ladder entry of its
// positions; the second game's end credits both games' coins by "updatechips" (cause "diceMiniGame") before the
// answer, and closes the feature. A roll without a game under way is refused with an error answer.

#include "tools/gameserver/DiceGames.h"
#include "tools/gameserver/ZoneContext.h"
#include "tools/gameserver/maths/SpinRandom.h"

namespace gameserver {

class DiceMiniGameHandler {
public:
    // One roll in this many ends the game; the other rolls reveal one position, or two in RevealTwoIn.
    static constexpr std::uint32_t EndIn = 4;
    static constexpr std::uint32_t RevealTwoIn = 3;

    explicit DiceMiniGameHandler(DiceGames& games) : games_(games) {}

    void Answer(ZoneContext& zone, slotmaths::SpinRandom& random);

private:
    DiceGames& games_;
};

}  // namespace gameserver
