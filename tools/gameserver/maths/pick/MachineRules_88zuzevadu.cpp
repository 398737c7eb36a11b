#include "tools/gameserver/maths/pick/MachineRules_88zuzevadu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/PoolRecord.h"

namespace slotmaths {

PickGame::Settings MachineRules_88zuzevadu::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    s.MinBets = PickGame::Settings::GrandFirst(MinBets);
    return s;
}

MachineRules_88zuzevadu::MachineRules_88zuzevadu(std::string_view definitionText)
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand}),
      levels_(definitionText, BetLevels, "machine " + std::to_string(slotdef::Rules_88zuzevadu::Code)) {}

std::int32_t MachineRules_88zuzevadu::LevelOf(std::int32_t betIndex) { return std::clamp(betIndex, 0, BetLevels - 1); }

const MachineRules::Strips& MachineRules_88zuzevadu::LevelStrips(std::int32_t betIndex, bool free) const {
    return levels_.LevelStrips(betIndex, free);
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
    levels_.WriteRoom(reply);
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
#include "slotdef/pick/Rules_88zuzevadu.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_88zuzevadu() {
    return {.Code = slotdef::Rules_88zuzevadu::Code,
            .Rules = Made<MachineRules_88zuzevadu>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            // No growth: its two top bet steps, which the grand tier opens, return near 96 % with the pools at
            // their bases already.
            .Pools = PoolCommand::Of(slotdef::Rules_88zuzevadu::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::BowlJackpot>, 0)};
}
}  // namespace slotmaths
