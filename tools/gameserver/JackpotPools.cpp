/*
 * Keeps a timed jackpot per machine, grows its pools with paid bets and draws wins from them, and
 * hands out a separate set of growing pools per machine. A timed jackpot's entry stays in the
 * table after its time is over, so the descriptions and the bet check the time left as well as the
 * entry. Its pools are held at multiplier 1; the bet's multiplier comes in only when a prize is
 * worked out.
 */
#include "tools/gameserver/JackpotPools.h"

#include <algorithm>

#include "tools/gameserver/maths/MachineEntry.h"

namespace gameserver {

// Opening again on the same machine replaces the end time and puts the pools back to their bases.
// Type 1 takes the first base, 2 the first three, any other value all four.
void JackpotPools::OpenGeneral(int machineId, std::int32_t type, std::int64_t leftMs) {
    General& jackpot = general_[machineId];
    jackpot.Type = type;
    jackpot.Ends = Clock::now() + std::chrono::milliseconds(leftMs);
    jackpot.Pools.assign(GeneralBase.begin(), GeneralBase.begin() + TierCount(type));
}

bool JackpotPools::HasGeneral(int machineId) const { return general_.count(machineId) != 0; }

std::int64_t JackpotPools::LeftMs(int machineId) const {
    const auto found = general_.find(machineId);
    if (found == general_.end()) return 0;
    // The cast drops fractions, so less than a whole millisecond left already counts as over.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(found->second.Ends - Clock::now()).count();
    return std::max<std::int64_t>(0, left);
}

// A bet between two steps takes the higher one's multiplier: 1500 stops at 2000 and gets 4.0. Bets
// above the last step, 10000, stay at 20.0.
double JackpotPools::Multiplier(std::int32_t bet) {
    for (const auto& [step, multiplier] : BetOptions) {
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
    // Without a running jackpot the reply's jackpot_info is left as it was.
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
    return found == general_.end() ? std::vector<std::int64_t>{} : found->second.Pools;
}

// The tier count matters only on a machine's first call; later calls get the set made then.
slotmaths::GrowingPools& JackpotPools::MachinePools(int machineId, int tiers) {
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
    if (bet <= 0) return std::nullopt;
    const auto found = general_.find(machineId);
    if (found == general_.end() || LeftMs(machineId) <= 0) return std::nullopt;
    General& jackpot = found->second;
    // Done before the minimum is checked, so small bets feed the pools too and a winning bet's own
    // share is in its prize. The division is whole: a bet of 250 adds 2 to each pool, one below
    // 100 nothing.
    for (std::size_t tier = 0; tier < jackpot.Pools.size(); ++tier) {
        jackpot.Pools[tier] = std::min(GeneralMax[tier], jackpot.Pools[tier] + bet * ContributionPerTier / 100);
    }
    if (!jackpotAvailable || bet < MinimumBet) return std::nullopt;

    std::optional<std::int32_t> tier;
    // A forced tier outlasts bets that do not qualify and is used up by the first that does, even
    // when the jackpot has no such pool; the draws then decide.
    if (forced_ && *forced_ >= 0 && static_cast<std::size_t>(*forced_) < jackpot.Pools.size()) tier = forced_;
    forced_.reset();
    // Ends at the first tier drawn, so a spin wins one pool at most.
    for (std::size_t t = 0; !tier && t < jackpot.Pools.size(); ++t) {
        std::uniform_int_distribution<int> draw(1, WinChances[t]);
        if (draw(random_) == 1) tier = static_cast<std::int32_t>(t);
    }
    if (!tier) return std::nullopt;
    const auto at = static_cast<std::size_t>(*tier);
    Win win;
    win.Tier = *tier;
    // A bet of 1000 on a fresh tier 3 pool makes it 50,010 and pays 100,020; the pool then returns
    // to 50,000.
    win.Prize = static_cast<std::int64_t>(static_cast<double>(jackpot.Pools[at]) * Multiplier(bet));
    jackpot.Pools[at] = GeneralBase[at];
    return win;
}

}  // namespace gameserver
