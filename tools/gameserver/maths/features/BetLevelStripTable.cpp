/*
 * Turns a machine's definition into one flat table of reel strips, two sets per bet level, and
 * answers from it which strips a bet step plays. The constructor does all the parsing and
 * checking, so a table that exists has a full set for each level and a lookup only has to clamp
 * the bet step. The room reply walks the same table in index order.
 */
#include "tools/gameserver/maths/features/BetLevelStripTable.h"

#include <algorithm>
#include <memory>

#include "slotdef/Definition.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"

namespace slotmaths {

BetLevelStripTable::BetLevelStripTable(std::string_view definitionText, std::int32_t levels, const std::string& machine)
    : levels_(levels), table_(static_cast<std::size_t>(2 * levels)) {
    const auto definition = slotdef::Definition::Parse(definitionText);
    const auto put = [&](std::int32_t level, const auto& strips, const auto& freeStrips) {
        auto& normal = table_[static_cast<std::size_t>(2 * level)];
        auto& free = table_[static_cast<std::size_t>(2 * level + 1)];
        normal.assign(strips.begin(), strips.end());
        // The free set starts as a copy of the normal one and only non-empty free strips replace
        // it, reel by reel, so both sets always have the same number of reels.
        free = normal;
        for (std::size_t reel = 0; reel < free.size() && reel < freeStrips.size(); ++reel)
            if (!freeStrips[reel].empty()) free[reel] = freeStrips[reel];
    };
    std::vector<std::vector<std::int32_t>> strips, freeStrips;
    for (const auto& reel : definition.Reels) {
        strips.push_back(reel.Strip);
        freeStrips.push_back(reel.FreeStrip);
    }
    put(0, strips, freeStrips);
    for (const auto& set : definition.BetStripSets) {
        if (set.Key < 1 || set.Key >= levels)
            throw DefinitionError(machine + ": a bet strip set names level " + std::to_string(set.Key) + ", not 1 to " +
                                  std::to_string(levels - 1));
        put(set.Key, set.Strips, set.FreeStrips);
    }
    // A level that no bet strip set named is still empty here and is refused. Checking the even
    // entries is enough, since each free set has its normal set's size.
    for (std::size_t level = 0; level < table_.size(); level += 2)
        if (table_[level].size() != definition.Reels.size())
            throw DefinitionError(machine + ": bet level " + std::to_string(level / 2) +
                                  " needs a strip set of its own, one strip for each of the " +
                                  std::to_string(definition.Reels.size()) + " reels");
}

std::int32_t BetLevelStripTable::LevelOf(std::int32_t betIndex) const { return std::clamp(betIndex, 0, levels_ - 1); }

// With 5 levels, bet step 7 clamps to level 4, so its normal strips are entry 8 and its free ones
// entry 9.
const BetLevelStripTable::Strips& BetLevelStripTable::LevelStrips(std::int32_t betIndex, bool free) const {
    return table_[static_cast<std::size_t>(2 * LevelOf(betIndex) + (free ? 1 : 0))];
}

void BetLevelStripTable::WriteRoom(ProtoMessage::JoinRoomResp& reply) const {
    for (const auto& set : table_) {
        auto info = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) info->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(info);
    }
}

}  // namespace slotmaths
