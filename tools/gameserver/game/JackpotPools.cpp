/*
 * Keeps timed jackpots and machine pools in two maps by machine id. OpenGeneral makes a timed
 * entry, the Describe overloads and GeneralValues report it, and Bet feeds it, draws on it and
 * resets a won pool. An entry whose time has run out stays in the map, so Describe and Bet also
 * ask LeftMs. Timed pools are held in Units and divided back to whole coins on the way out.
 */
#include "tools/gameserver/game/JackpotPools.h"

#include <algorithm>

#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace gameserver {

// Opening again replaces the machine's jackpot and puts its pools back to their bases, so whatever
// they had grown by is gone.
void JackpotPools::OpenGeneral(int machineId, std::int32_t type, std::int64_t leftMs) {
    General& jackpot = general_[machineId];
    jackpot.Type = type;
    jackpot.Ends = clock_() + std::chrono::milliseconds(leftMs);
    jackpot.Pools.clear();
    for (int tier = 0; tier < TierCount(type); ++tier) jackpot.Pools.push_back(GeneralBase[tier] * Units);
}

bool JackpotPools::HasGeneral(int machineId) const { return general_.count(machineId) != 0; }

std::int64_t JackpotPools::LeftMs(int machineId) const {
    const auto found = general_.find(machineId);
    if (found == general_.end()) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(found->second.Ends - clock_()).count();
    return std::max<std::int64_t>(0, left);
}

double JackpotPools::Multiplier(std::int32_t bet) {
    for (const auto& [step, multiplier] : BetOptions) {
        // A bet between two steps takes the upper one: 1500 stops at 2000 and gives 4. A bet above
        // 10000 matches no step and takes the last multiplier, 20.
        if (step >= bet) return multiplier;
    }
    return BetOptions.back().second;
}

void JackpotPools::Describe(int machineId, ProtoMessage::MachineInfo& info) const {
    const auto found = general_.find(machineId);
    const std::int64_t left = LeftMs(machineId);
    info.is_jackpot_available = found != general_.end() && left > 0;
    info.jackpot_type = found != general_.end() ? found->second.Type : 0;
    info.jackpot_left_time = left;
}

void JackpotPools::Describe(int machineId, ProtoMessage::JoinRoomResp& reply) const {
    const auto found = general_.find(machineId);
    const std::int64_t left = LeftMs(machineId);
    // Without a running jackpot the reply's jackpot_info stays as it came.
    if (found == general_.end() || left <= 0) return;
    auto info = std::make_shared<ProtoMessage::JackpotInfo>();
    info->type = found->second.Type;
    info->left_time = left;
    for (int tier = 0; tier < TierCount(found->second.Type); ++tier) {
        auto detail = std::make_shared<ProtoMessage::JackpotDetail>();
        detail->base = GeneralBase[static_cast<std::size_t>(tier)];
        detail->max = GeneralMax[static_cast<std::size_t>(tier)];
        info->jackpot_details.push_back(detail);
    }
    for (const auto& [bet, multiplier] : BetOptions) {
        auto option = std::make_shared<ProtoMessage::BetInfo>();
        option->bet = bet;
        option->multiplier = multiplier;
        info->bet_options.push_back(option);
    }
    reply.jackpot_info = info;
}

std::vector<std::int64_t> JackpotPools::GeneralValues(int machineId) const {
    const auto found = general_.find(machineId);
    std::vector<std::int64_t> values;
    if (found == general_.end()) return values;
    for (const std::int64_t pool : found->second.Pools) values.push_back(pool / Units);
    return values;
}

slotmaths::GrowingPools& JackpotPools::MachinePools(int machineId, int tiers) {
    // The count matters only on a machine's first call; later calls return the set made then,
    // whatever they ask for.
    tiers = std::clamp(tiers, 1, static_cast<int>(slotmaths::ChipJackpots::PoolBases.size()));
    auto found = machine_.find(machineId);
    if (found == machine_.end()) {
        found =
            machine_.emplace(machineId, slotmaths::GrowingPools(tiers, slotmaths::MachineEntry::PoolShare(machineId)))
                .first;
    }
    return found->second;
}

std::optional<JackpotPools::Win> JackpotPools::Bet(int machineId, std::int32_t bet, bool jackpotAvailable) {
    if (!jackpotAvailable || bet < MinimumBet) return std::nullopt;
    const auto found = general_.find(machineId);
    if (found == general_.end() || LeftMs(machineId) <= 0) return std::nullopt;
    General& jackpot = found->second;
    for (std::size_t tier = 0; tier < jackpot.Pools.size(); ++tier) {
        // Grown before the draw, so a prize includes this bet's own contribution.
        jackpot.Pools[tier] = std::min(GeneralMax[tier] * Units,
                                       jackpot.Pools[tier] + GeneralShare * slotmaths::ChipJackpots::PoolBet / 10'000);
    }

    std::optional<std::int32_t> tier;
    // Read before forced_ is cleared: a forced tier the jackpot lacks must still suppress the
    // draw. A bet turned away above leaves the forcing for the next one that qualifies.
    const bool drawn = !forced_;
    if (forced_ && *forced_ >= 0 && static_cast<std::size_t>(*forced_) < jackpot.Pools.size()) tier = forced_;
    forced_.reset();
    // Stops at the first hit, so a bet wins at most one pool, and a lower tier is drawn only when
    // the grander ones missed.
    for (std::size_t t = 0; drawn && !tier && t < jackpot.Pools.size(); ++t) {
        std::uniform_int_distribution<int> draw(1, WinChances[t]);
        if (draw(random_) == 1) tier = static_cast<std::int32_t>(t);
    }
    if (!tier) return std::nullopt;
    const auto at = static_cast<std::size_t>(*tier);
    // At bet 2000 a minor pool of 200,003 coins and a fraction pays 200,003 * 4 = 800,012; 200,000
    // coins and that fraction remain.
    Win win;
    win.Tier = *tier;
    // As shown: the pool at multiplier 1 in whole coins, times the bet's multiplier.
    win.Prize = jackpot.Pools[at] / Units * static_cast<std::int64_t>(Multiplier(bet));
    // The part of a coin that the shown pool leaves out stays for the next win.
    jackpot.Pools[at] = GeneralBase[at] * Units + jackpot.Pools[at] % Units;
    return win;
}

}  // namespace gameserver
