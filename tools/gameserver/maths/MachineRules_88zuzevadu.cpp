#include "tools/gameserver/maths/MachineRules_88zuzevadu.h"

#include <algorithm>
#include <memory>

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

MachineRules_88zuzevadu::MachineRules_88zuzevadu()
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}) {}

std::int32_t MachineRules_88zuzevadu::LevelOf(std::int32_t betIndex) { return std::clamp(betIndex, 0, BetLevels - 1); }

std::vector<std::int32_t> MachineRules_88zuzevadu::LevelStrip(const std::vector<std::int32_t>& strip,
                                                              std::int32_t level, std::int32_t reel) {
    std::vector<std::int32_t> turned = strip;
    if (turned.empty()) return turned;
    const auto places = static_cast<std::size_t>(LevelOf(level) * (reel + 3)) % turned.size();
    std::rotate(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(places), turned.end());
    return turned;
}

bool MachineRules_88zuzevadu::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool,
                                         bool freeStrips, Strips& strips) const {
    const std::int32_t level = LevelOf(state.BetIndex);
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) {
        const auto& source = definition.Reels[reel];
        const auto& strip = freeStrips && !source.FreeStrip.empty() ? source.FreeStrip : source.Strip;
        strips[reel] = LevelStrip(strip, level, static_cast<std::int32_t>(reel));
    }
    return true;
}

void MachineRules_88zuzevadu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    // The definition's sets as the room lists them: the normal one, then the free-spin one when it has its own.
    std::array<std::vector<std::vector<std::int32_t>>, 2> sets;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const std::size_t entry = set < reply.strip_info.size() && reply.strip_info[set] ? set : 0;
        if (entry >= reply.strip_info.size() || !reply.strip_info[entry]) return;
        for (const auto& text : reply.strip_info[entry]->strip) sets[set].push_back(IdText::Split(text).value_or(std::vector<std::int32_t>{}));
    }
    reply.strip_info.clear();
    for (std::int32_t level = 0; level < BetLevels; ++level) {
        for (const auto& set : sets) {
            auto info = std::make_shared<ProtoMessage::StripInfo>();
            for (std::size_t reel = 0; reel < set.size(); ++reel)
                info->strip.push_back(IdText::Join(LevelStrip(set[reel], level, static_cast<std::int32_t>(reel))));
            reply.strip_info.push_back(info);
        }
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
            .Pools = {"bowlJackpot", 4, PoolReplies::Plain<ProtoMessage::BowlJackpot>},
            .RoomAnswers = {RoomAnswer::JackpotPick("bowlJackpotSelect")}};
}
}  // namespace slotmaths
