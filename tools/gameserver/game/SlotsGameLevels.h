#pragma once
// Experience and levels of the local server. Each paid spin (not a spin of a free-spin or re-spin series) earns its
// bet in coins as experience. A level is left once its experience reaches NeedExp, the experience beyond it carried
// into the next level; experience that covers several levels leaves them all at once. Each level reached pays
// LevelUpBonus coins. What a spin earns goes into the account record that the spin stores with its own coins (Add),
// so that the spin, its experience and its bonus are kept together or not at all; the spin's own coin update leaves
// the bonus out. Once the spin is answered, "updateexp" tells the stored figures and, after a level-up, the coin
// update "levelUpBonus" pays the bonus with the stored balance (Tell). Runs on the server's io thread.

#include <cstdint>

#include "tools/gameserver/store/PlayerRecord.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameLevels {
public:
    // A level needs ExpPerLevel experience per level number: 1,000 to leave level 1, 25,000 to leave level 25.
    static constexpr std::int64_t ExpPerLevel = 1000;
    // Reaching a level pays BonusPerLevel coins per level number: 200 for level 2, 2,500 for level 25 (a tenth of
    // the coins bet to leave the level before it, or a little more).
    static constexpr std::int64_t BonusPerLevel = 100;
    // The cause of the bonus's coin update.
    static constexpr const char* BonusCause = "levelUpBonus";

    // What a paid spin earned.
    struct Gain {
        // Levels left (0 without a level-up) and the coins of the levels reached.
        std::int32_t Levels = 0;
        std::int64_t Bonus = 0;
        // A paid spin: its experience is told. False for a spin that earns none.
        bool Earned = false;
    };

    // Experience needed to leave a level (a level below 1 counts as 1).
    std::int64_t NeedExp(std::int32_t level) const;
    // The coins of reaching a level.
    std::int64_t LevelUpBonus(std::int32_t reached) const;
    // Adds the experience of a paid bet to the record: its level and exp move on, its coins take the bonus of each
    // level reached. A bet of 0 or less earns nothing.
    Gain Add(PlayerRecord& player, std::int64_t bet) const;
    // Once the spin is answered: "updateexp" with the stored level and experience (isupgrade after a level-up),
    // then, after a level-up, the "levelUpBonus" coin update whose balance is the stored one. Nothing for a gain
    // that earned nothing.
    void Tell(ZoneContext& zone, const Gain& gain) const;
};

}  // namespace gameserver
