#include "tools/gameserver/maths/MachineRules_88zuzevadu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "tools/gameserver/maths/MachineDefinition.h"
#include "tools/gameserver/maths/IdText.h"
#include "tools/gameserver/maths/PoolRecord.h"

namespace slotmaths {

PickGame::Settings MachineRules_88zuzevadu::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    // Grand first.
    for (std::size_t tier = 0; tier < s.MinBets.size(); ++tier) s.MinBets[tier] = MinBets[MinBets.size() - 1 - tier];
    return s;
}

namespace {

// The strip table: entry 2 x level + set holds bet level `level`'s normal (set 0) or free-spin (set 1) strips; level
// 0 is the definition's reels, levels 1 to 4 its bet strip sets. A missing free-spin strip plays the normal one.
std::vector<MachineRules::Strips> ReadLevels(std::string_view text) {
    const auto definition = slotdef::Definition::Parse(text);
    const std::string machine = "machine 17";
    std::vector<MachineRules::Strips> table(static_cast<std::size_t>(2 * MachineRules_88zuzevadu::BetLevels));
    const auto put = [&](std::int32_t level, const auto& strips, const auto& freeStrips) {
        auto& normal = table[static_cast<std::size_t>(2 * level)];
        auto& free = table[static_cast<std::size_t>(2 * level + 1)];
        normal.assign(strips.begin(), strips.end());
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
        if (set.Key < 1 || set.Key >= MachineRules_88zuzevadu::BetLevels)
            throw DefinitionError(machine + ": a bet strip set names level " + std::to_string(set.Key) + ", not 1 to " +
                                  std::to_string(MachineRules_88zuzevadu::BetLevels - 1));
        put(set.Key, set.Strips, set.FreeStrips);
    }
    for (std::size_t level = 0; level < table.size(); level += 2)
        if (table[level].size() != definition.Reels.size())
            throw DefinitionError(machine + ": bet level " + std::to_string(level / 2) +
                                  " needs a strip set of its own, one strip for each of the " +
                                  std::to_string(definition.Reels.size()) + " reels");
    return table;
}

}  // namespace

MachineRules_88zuzevadu::MachineRules_88zuzevadu(std::string_view definitionText)
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}), levels_(ReadLevels(definitionText)) {}

std::int32_t MachineRules_88zuzevadu::LevelOf(std::int32_t betIndex) { return std::clamp(betIndex, 0, BetLevels - 1); }

const MachineRules::Strips& MachineRules_88zuzevadu::LevelStrips(std::int32_t betIndex, bool free) const {
    return levels_[static_cast<std::size_t>(2 * LevelOf(betIndex) + (free ? 1 : 0))];
}

bool MachineRules_88zuzevadu::SpinStrips(const MachineDefinition&, const SeriesState& state, bool, bool freeStrips,
                                         Strips& strips) const {
    strips = LevelStrips(state.BetIndex, freeStrips);
    return true;
}

void MachineRules_88zuzevadu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    // The client's strip table: the ten sets, level by level, the normal set before the free-spin one.
    reply.strip_info.clear();
    for (const auto& set : levels_) {
        auto info = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) info->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(info);
    }
    // The jackpot record: the pools' multiple at each of the room's bets (what a pick won there pays) and the
    // tiers' minimum bets.
    auto info = PoolRecord(reply);
    info->mini_min_bet = static_cast<std::int32_t>(MinBets[0]);
    info->minor_min_bet = static_cast<std::int32_t>(MinBets[1]);
    info->major_min_bet = static_cast<std::int32_t>(MinBets[2]);
    info->grand_min_bet = static_cast<std::int32_t>(MinBets[3]);
    reply.zoredi_jackpot_info.push_back(info);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_88zuzevadu() {
    return {.Code = 17,
            .Rules = Made<MachineRules_88zuzevadu>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            // No growth: its two top bet steps, which the grand tier opens, return near 96 % with the pools at
            // their bases already.
            .Pools = {"bowlJackpot", 4, PoolReplies::Plain<ProtoMessage::BowlJackpot>, 0},
            .RoomAnswers = {RoomAnswer::JackpotPick("bowlJackpotSelect")}};
}
}  // namespace slotmaths
