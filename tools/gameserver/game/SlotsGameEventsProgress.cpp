// The challenges' progress from the player's spins, and the pushes that tell the client of it.
#include <algorithm>

#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameEvents.h"

namespace gameserver {

namespace {

// How many times a spin counts toward a challenge with that minimum bet: 0 below it, k at k times it.
std::int64_t Counts(std::int64_t bet, std::int32_t minBet) {
    if (minBet <= 0) return bet > 0 ? 1 : 0;
    return bet < minBet ? 0 : bet / minBet;
}

}  // namespace

void SlotsGameEvents::SpinPlayed(ZoneContext& zone, const Spin& spin) {
    if (spin.Bet <= 0) return;
    auto& state = State(zone);
    if (LeftMillis() <= 0) return;
    const PlayerState before = state;
    // The hammers of a timer that has run out are cleared before the spin earns new ones.
    HammersDue(zone, state);
    WinnerSpin(zone, state, spin.Bet, spin.Win);
    DiamondSpin(zone, state, spin.Bet);
    EggSpin(zone, state, spin.Bet, spin.Win);
    CardSpin(zone, state, spin.Bet);
    // The spin's coins are stored already; progress not stored (logged) is kept here and stored with the next change.
    if (!(state == before)) Keep(zone, state, "challenge progress");
}

void SlotsGameEvents::WinnerSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet, std::int64_t win) {
    if (win <= 0) return;
    const auto current =
        std::find_if(state.Winner.begin(), state.Winner.end(), [](const WinnerState& step) { return !step.Collected; });
    if (current == state.Winner.end()) return;
    const auto& rule = rules_.WinnerSteps[static_cast<std::size_t>(current - state.Winner.begin())];
    if (current->Temp >= rule.Top) return;
    const auto tokens = static_cast<std::int32_t>(std::min<std::int64_t>(rules_.MaxTokensPerSpin, 1 + win / bet));
    current->Temp = std::min(rule.Top, current->Temp + tokens);
    ProtoMessage::WinnerChallengeGetToken push;
    push.token = tokens;
    zone.Send("winnerChallengeGetToken", FeatureReply::Message(push));
}

void SlotsGameEvents::DiamondSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet) {
    const auto counts = Counts(bet, rules_.SpinCollectMinBet);
    if (counts == 0) return;
    const auto per = std::max(1, rules_.SpinsPerDiamond);
    const auto spins = state.DiamondSpins + counts;
    state.DiamondSpins = static_cast<std::int32_t>(spins % per);
    for (auto diamonds = spins / per; diamonds > 0; --diamonds) {
        state.Diamonds += 1;
        zone.Send("getDiamond", FeatureReply::None());
    }
}

void SlotsGameEvents::EggSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet, std::int64_t win) {
    if (state.EggType >= EggCount) return;
    const auto& egg = rules_.Eggs[static_cast<std::size_t>(state.EggType)];
    const auto counts = Counts(bet, egg.MinBet);
    if (counts == 0) return;
    const auto energyBefore = state.EggWin;
    const auto hammersBefore = state.Hammers;
    if (win > 0) state.EggWin = std::min(egg.TotalWin, state.EggWin + win);
    const auto per = std::max(1, rules_.SpinsPerHammer);
    const auto spins = state.HammerSpins + counts;
    state.HammerSpins = static_cast<std::int32_t>(spins % per);
    state.Hammers += static_cast<std::int32_t>(spins / per);
    if (state.EggWin == energyBefore && state.Hammers == hammersBefore) return;
    ProtoMessage::EggBreakBetResult push;
    push.win = state.EggWin;
    push.hammer = state.Hammers;
    zone.Send("eggBreakBetResult", FeatureReply::Message(push));
}

void SlotsGameEvents::CardSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet) {
    if (state.CardStep > CardSteps) return;
    const auto counts = Counts(bet, rules_.CardMinBet);
    if (counts == 0) return;
    const auto power = state.Power + counts * rules_.PowerPerSpin;
    state.Openings += static_cast<std::int32_t>(power / PowerPerOpening);
    state.Power = static_cast<std::int32_t>(power % PowerPerOpening);
    ProtoMessage::LumoraChallengeUpdate push;
    push.temp = state.Power;
    push.energy = state.Openings;
    zone.Send("lumoraChallengeUpdate", FeatureReply::Message(push));
}

}  // namespace gameserver
