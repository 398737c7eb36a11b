#include "tools/gameserver/game/SlotsGameBroadcasts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/game/SlotsGameMachines.h"

namespace gameserver {

namespace {

struct Winner {
    const char* name;
    const char* won;
    const char* bet;
    bool freeGames;
    const char* count;
};

constexpr std::array<Winner, 5> kWinners = {{
    {"Marta", "1,250,000", "5,000", false, "0"},
    {"Kofi", "860,000", "2,000", true, "10"},
    {"Lin", "3,400,000", "10,000", false, "0"},
    {"Ines", "520,000", "1,000", true, "15"},
    {"Tomas", "2,050,000", "8,000", false, "0"},
}};

constexpr std::int64_t kSimulatedUserIds = 900000;

// A jackpot tier of a machine: the type its client reads the tier's word by, and what a win of it is paid from:
// one of the machine's own pools (0 the smallest) or else a tier of the general timed jackpot (0 the grand).
struct Tier {
    std::int32_t type = 0;
    std::int32_t pool = -1;
    std::int32_t general = -1;
};

// The machine's tiers, grandest first: every type its client words, ranked by where the word stands among the
// default words (the general timed jackpot's, grand first) and, for a word not among them, by its type after
// those. A machine with `pools` of its own pays its grandest `pools` tiers from them, the grandest from the
// largest; one without pays each tier from the general tier of the same word (of the same rank for a word the
// default words lack), where the general jackpot has one.
std::vector<Tier> TiersOf(const slotdef::MachineTraits::TierWords& words, int pools) {
    const auto& defaults = slotdef::MachineTraits::DefaultTierWords();
    std::vector<std::pair<std::size_t, std::int32_t>> ranked;
    for (std::size_t type = 0; type < words.size(); ++type) {
        if (words[type].empty()) continue;
        const auto known = std::find(defaults.begin(), defaults.end(), words[type]);
        const std::size_t rank =
            known != defaults.end() ? static_cast<std::size_t>(known - defaults.begin()) : defaults.size() + type;
        ranked.emplace_back(rank, static_cast<std::int32_t>(type));
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<Tier> tiers;
    for (std::size_t place = 0; place < ranked.size(); ++place) {
        const auto [rank, type] = ranked[place];
        if (pools > 0) {
            if (static_cast<int>(place) >= pools) break;
            tiers.push_back({type, pools - 1 - static_cast<std::int32_t>(place), -1});
            continue;
        }
        const std::size_t general = rank < defaults.size() ? rank : place;
        if (general < static_cast<std::size_t>(JackpotPools::Tiers))
            tiers.push_back({type, -1, static_cast<std::int32_t>(general)});
    }
    return tiers;
}

// A prize of the general tier that stands at `pool` (multiplier 1): the pool times a multiplier of a bet that plays
// for it.
std::int64_t JackpotOf(std::int64_t pool, std::mt19937_64& draws) {
    std::vector<double> multipliers;
    for (const auto& option : JackpotPools::BetOptions) {
        if (option.second > 0.0) multipliers.push_back(option.second);
    }
    const double multiplier = multipliers[static_cast<std::size_t>(draws() % multipliers.size())];
    return std::llround(static_cast<double>(pool) * multiplier);
}

}  // namespace

void SlotsGameBroadcasts::EnterMachine(ZoneContext& zone, int machineId, const std::string& name) {
    auto& state = players_[zone.Player().Id];
    state.machine = {machineId, name};
    state.spins = 0;
    state.jackpots = 0;
}

void SlotsGameBroadcasts::AfterSpin(ZoneContext& zone) {
    if (EverySpins <= 0) return;
    auto& state = players_[zone.Player().Id];
    if (state.machine.Id == 0 || ++state.spins % EverySpins != 0) return;
    SendWin(zone, state, state.machine, true);
    if (JackpotEvery > 0 && state.machineSent++ % JackpotEvery == 0) SendJackpot(zone, state);
}

void SlotsGameBroadcasts::OnHeartbeat(ZoneContext& zone) {
    if (EverySpins <= 0 || machines_.empty()) return;
    auto& state = players_[zone.Player().Id];
    SendWin(zone, state, machines_[static_cast<std::size_t>(state.sent) % machines_.size()], false);
}

void SlotsGameBroadcasts::SendWin(ZoneContext& zone, PlayerState& state, const Machine& machine, bool own) {
    const Winner& winner = kWinners[static_cast<std::size_t>(state.sent) % kWinners.size()];
    ++state.sent;
    ProtoMessage::BroadcastMessage message;
    message.type = 0;
    message.machine_code = machine.Id;
    message.params = {winner.name, machine.Name, winner.won, winner.bet, winner.freeGames ? "1" : "0", winner.count};
    if (windows_)
        message.elements = windows_(zone.Player().Id, machine.Id, own, static_cast<std::uint64_t>(state.sent));
    if (own && dress_) dress_(zone.Player().Id, machine.Id, message);
    zone.Send("broadcast", FeatureReply::Message(message));
}

void SlotsGameBroadcasts::SendJackpot(ZoneContext& zone, PlayerState& state) {
    const auto n = static_cast<std::size_t>(state.sent);
    const Winner& winner = kWinners[(n + 2) % kWinners.size()];
    auto pools = pools_ ? pools_(zone, state.machine.Id) : std::nullopt;
    auto tiers = TiersOf(slotdef::MachineTraits::Of(state.machine.Id)->JackpotTiers,
                         pools ? static_cast<int>(pools->After().size()) : 0);
    // Without pools of its own, the machine pays only the tiers of a timed jackpot running on it.
    const std::vector<std::int64_t> general =
        !pools && general_ ? general_(state.machine.Id) : std::vector<std::int64_t>{};
    tiers.erase(std::remove_if(tiers.begin(), tiers.end(),
                               [&](const Tier& tier) {
                                   return tier.pool < 0 && static_cast<std::size_t>(tier.general) >= general.size();
                               }),
                tiers.end());
    if (tiers.empty()) return;
    const Tier& tier = tiers[static_cast<std::size_t>(state.jackpots++) % tiers.size()];
    ProtoMessage::JackpotBroadcast jackpot;
    jackpot.user_name = winner.name;
    jackpot.type = tier.type;
    if (tier.pool >= 0) {
        const auto& steps = SlotsGameMachines::BetSteps;
        const auto bet = steps[static_cast<std::size_t>(state.jackpotDraws() % steps.size())].first;
        jackpot.jackpot = pools->Pay(tier.pool, bet);
    } else {
        jackpot.jackpot = JackpotOf(general[static_cast<std::size_t>(tier.general)], state.jackpotDraws);
    }
    jackpot.user_id = kSimulatedUserIds + static_cast<std::int64_t>(n);
    zone.Send("jackpotBroadcast", FeatureReply::Message(jackpot));
}

}  // namespace gameserver
