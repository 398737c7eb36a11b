/*
 * Makes up wins and jackpots of other players and sends them to one player at a time. EnterMachine
 * sets the machine that AfterSpin's broadcasts name, while OnHeartbeat takes one from the
 * configured list. Both go through SendWin, whose counter of sent wins moves the winner, the
 * heartbeat's machine and the jackpot's tier along. Nothing is sent while EverySpins is 0 or less.
 */
#include "tools/gameserver/SlotsGameBroadcasts.h"

#include <array>
#include <cmath>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/FeatureReply.h"
#include "tools/gameserver/JackpotPools.h"

namespace gameserver {

namespace {

// The amounts and counts are ready-made text because they go into the broadcast's string
// parameters as they are.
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

// Added to the count of wins sent to make a jackpot winner's user id: 900001 after the first win.
constexpr std::int64_t kSimulatedUserIds = 900000;

// A prize of the tier: its pool somewhere between base and cap, times a multiplier of a bet that plays for it.
std::int64_t JackpotOf(std::int32_t tier, std::mt19937_64& draws) {
    const auto t = static_cast<std::size_t>(tier);
    const double base = static_cast<double>(JackpotPools::GeneralBase[t]);
    const double cap = static_cast<double>(JackpotPools::GeneralMax[t]);
    // The top 53 bits as a fraction in [0, 1), the same on every standard library.
    const double filled = static_cast<double>(draws() >> 11) * 0x1p-53;
    // Only bets with a multiplier above 0 play for the jackpot; at least one must exist, or the
    // remainder below would divide by zero.
    std::vector<double> multipliers;
    for (const auto& option : JackpotPools::BetOptions) {
        if (option.second > 0.0) multipliers.push_back(option.second);
    }
    const double multiplier = multipliers[static_cast<std::size_t>(draws() % multipliers.size())];
    // With a base of 100, a cap of 300, half filled and a multiplier of 2, the prize is 400.
    return std::llround((base + (cap - base) * filled) * multiplier);
}

}  // namespace

// Only the spin count starts again; the turn through the winners and jackpots goes on from machine
// to machine.
void SlotsGameBroadcasts::EnterMachine(ZoneContext& zone, int machineId, const std::string& name) {
    auto& state = players_[zone.Player().Id];
    state.machine = {machineId, name};
    state.spins = 0;
}

void SlotsGameBroadcasts::AfterSpin(ZoneContext& zone) {
    if (EverySpins <= 0) return;
    auto& state = players_[zone.Player().Id];
    // Id 0 means no machine entered yet, and such spins are not counted. With EverySpins 4 and
    // JackpotEvery 3, wins follow spins 4, 8, 12 and 16, and jackpots follow 4 and 16.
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
    // Counted before the window is asked for, so the draw number starts at 1 and differs for each
    // win.
    ++state.sent;
    ProtoMessage::BroadcastMessage message;
    message.type = 0;
    message.machine_code = machine.Id;
    message.params = {winner.name, machine.Name, winner.won, winner.bet, winner.freeGames ? "1" : "0", winner.count};
    if (windows_) message.elements = windows_(zone.Player().Id, machine.Id, own, static_cast<std::uint64_t>(state.sent));
    // Runs after the cells are set, on the message itself, so it can add to what is already there.
    if (own && pictures_) pictures_(zone.Player().Id, machine.Id, message);
    zone.Send("broadcast", FeatureReply::Message(message));
}

void SlotsGameBroadcasts::SendJackpot(ZoneContext& zone, PlayerState& state) {
    const auto n = static_cast<std::size_t>(state.sent);
    // SendWin has already raised the count, so this is three places after the win's winner:
    // Marta's win is followed by a jackpot for Ines, never the same name twice in a row.
    const Winner& winner = kWinners[(n + 2) % kWinners.size()];
    ProtoMessage::JackpotBroadcast jackpot;
    jackpot.user_name = winner.name;
    jackpot.type = static_cast<std::int32_t>(n % JackpotPools::Tiers);
    jackpot.jackpot = JackpotOf(jackpot.type, state.jackpotDraws);
    jackpot.user_id = kSimulatedUserIds + static_cast<std::int64_t>(n);
    zone.Send("jackpotBroadcast", FeatureReply::Message(jackpot));
}

}  // namespace gameserver
