/*
 * Turns paid bets into experience, levels and bonus coins. Add changes just the record it is
 * handed and stores nothing, so the caller must store that record before Tell, which reads the
 * player again from the zone.
 */
#include "tools/gameserver/game/SlotsGameLevels.h"

#include <algorithm>
#include <limits>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace gameserver {

std::int64_t SlotsGameLevels::NeedExp(std::int32_t level) const { return ExpPerLevel * std::max(1, level); }

std::int64_t SlotsGameLevels::LevelUpBonus(std::int32_t reached) const { return BonusPerLevel * std::max(1, reached); }

SlotsGameLevels::Gain SlotsGameLevels::Add(PlayerRecord& player, std::int64_t bet) const {
    Gain gain;
    if (bet <= 0) return gain;
    gain.Earned = true;
    player.Level = std::max(1, player.Level);
    player.Exp = std::max<std::int64_t>(0, player.Exp) + bet;
    // At level 1 with no experience, a bet of 3,500 leaves level 1 (1,000) and level 2 (2,000):
    // the player stands at level 3 with 500 left, and the bonus is 200 + 300 = 500. The limit
    // check keeps the level from overflowing.
    while (player.Exp >= NeedExp(player.Level) && player.Level < std::numeric_limits<std::int32_t>::max()) {
        player.Exp -= NeedExp(player.Level);
        ++player.Level;
        ++gain.Levels;
        gain.Bonus += LevelUpBonus(player.Level);
    }
    player.Chips += gain.Bonus;
    return gain;
}

void SlotsGameLevels::Tell(ZoneContext& zone, const Gain& gain) const {
    if (!gain.Earned) return;
    const PlayerRecord player = zone.Player();
    ProtoMessage::UpdateExpResp exp;
    exp.isupgrade = gain.Levels > 0;
    exp.exp = player.Exp;
    exp.needexp = NeedExp(player.Level);
    exp.gamelevel = player.Level;
    zone.Send("updateexp", FeatureReply::Message(exp));
    if (gain.Levels == 0) return;
    ProtoMessage::UpdateChipsResp bonus;
    bonus.command = BonusCause;
    bonus.changeChips = gain.Bonus;
    bonus.finalChips = player.Chips;
    zone.Send("updatechips", FeatureReply::Message(bonus));
}

}  // namespace gameserver
