#pragma once
// The timed challenges of the local server, each with real rules:
// - the winner challenge: a won spin earns tokens ("winnerChallengeGetToken") toward the first step not collected;
//   a reached step's coins are claimed with "winnerChallengeReward";
// - the spin-collect challenge: spins at or above its minimum bet earn diamonds ("getDiamond", one push a
//   diamond); the leader board ranks the players this server has seen by diamonds, the caller among them; once
//   the challenge is over, a player whose place has a prize finds it in the zone reply and claims it with
//   "spinCollectReward";
// - the lucky-eggs challenge: spins at or above the current egg's minimum bet fill its energy with their wins and
//   earn hammers ("eggBreakBetResult"); a full egg is broken with 10 hammers for one of its prizes; the hammers
//   held are cleared when their 24-hour timer runs out ("eggHammerReset", asked by the client as its countdown
//   ends, or pushed by the server before the next progress or spin of a player whose timer ran out meanwhile);
// - the card challenge: spins at or above its minimum bet charge the power, every 100 of it one card opening
//   ("lumoraChallengeUpdate"); each of the five steps hides its letter and some coins under its cards.
// Progress comes from SpinPlayed, which the machine side calls for each spin just before its answer; the pushes go
// out between the spin's coin update and its answer.
// A reward is settled by "updatechips" before the answer it belongs to, except the opened card's: its answer comes
// first, because the client announces the coin and letter cards on their coin update and reads the stored answer
// then. Runs on the server's io thread.
//
// Each player's progress and rewards are kept in the player store beside the account (under StateName), a
// reward's mark in the same transaction as the coins it pays, so that a restart of the server neither pays a
// reward again nor loses progress. The challenges run on the system clock from their start, kept in the store's
// settings (StartSetting): a server that starts while they run goes on with them and with the players' stored
// progress; one that starts after they ended begins new ones, and progress stored for an earlier start is not
// theirs. A stored state that does not read back is logged and kept as it is; that player's rewards are refused.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/SpinWatcher.h"
#include "tools/gameserver/game/ZoneContext.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace gameserver {

class SlotsGameEvents : public SpinWatcher {
public:
    static constexpr std::int32_t EggCount = 5;
    static constexpr std::int32_t HammersToBreak = 10;
    static constexpr std::int64_t HammerMillis = 24LL * 3600 * 1000;
    static constexpr std::int32_t CardSteps = 5;
    static constexpr std::int32_t PowerPerOpening = 100;
    // Rows shown on the leader board; the page shows no more.
    static constexpr std::size_t BoardRows = 201;
    // The name of a player's challenge state in the player store, and of the challenges' start in its settings.
    static constexpr const char* StateName = "challenges";
    static constexpr const char* StartSetting = "challenge_start";

    // What the challenges pay and need; a test or a demo may change any of it.
    struct Rules {
        // 1 winner, 2 spin-collect, 3 lucky eggs, 4 card challenge: the bar the top bar shows.
        std::int32_t TopBarActivity = 2;
        std::int64_t ChallengeMillis = 3LL * 24 * 3600 * 1000;
        // Milliseconds since the epoch (the system clock by default).
        std::function<std::int64_t()> NowMillis;

        struct WinnerStep {
            std::int32_t Top;
            std::int32_t Reward;
        };
        std::vector<WinnerStep> WinnerSteps = {{20, 20000}, {60, 60000}, {150, 200000}};
        // Tokens of a won spin: one, plus one for each whole bet won, at most this many.
        std::int32_t MaxTokensPerSpin = 5;

        std::int32_t SpinCollectMinBet = 100;
        // Qualifying spins (a spin at k times the minimum bet counts k times) for one diamond.
        std::int32_t SpinsPerDiamond = 3;
        // By band, as the page lists them: places 1 to 5, 6-10, 11-20, 21-30, 31-50, 51-100, 101-200, 201-1000.
        std::vector<std::int32_t> Prizes = {500000, 300000, 200000, 150000, 100000, 50000,
                                            30000,  20000,  10000,  5000,   2000,   1000};

        struct Egg {
            std::int64_t TotalWin;
            std::int32_t MinBet;
            std::vector<std::int32_t> Rewards;
        };
        std::array<Egg, EggCount> Eggs = {{{20000, 100, {10000, 15000, 20000, 30000, 50000}},
                                           {50000, 100, {25000, 40000, 50000, 80000, 120000}},
                                           {100000, 200, {50000, 80000, 100000, 150000, 250000}},
                                           {200000, 500, {100000, 150000, 200000, 300000, 500000}},
                                           {500000, 1000, {250000, 400000, 500000, 800000, 1200000}}}};
        // Qualifying spins for one hammer, and the hammers a new player holds.
        std::int32_t SpinsPerHammer = 2;
        std::int32_t StartHammers = 0;

        std::int32_t CardMinBet = 100;
        std::int32_t Cards = 9;
        // Cards of a step that hold coins (besides the letter), and what one pays.
        std::int32_t CoinCards = 3;
        std::int64_t CoinCardPrize = 5000;
        // Power of a spin at the minimum bet (more at a higher bet).
        std::int32_t PowerPerSpin = 20;
        std::int32_t StartOpenings = 3;
        std::array<std::int64_t, CardSteps> StepRewards = {{20000, 40000, 60000, 80000, 100000}};
        std::int64_t FinalReward = 500000;
    };

    SlotsGameEvents() : SlotsGameEvents(Rules{}) {}
    explicit SlotsGameEvents(Rules rules, std::uint64_t seed = 20261227);

    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    // The challenge fields of the zone reply: the bar to show, and an unclaimed spin-collect reward.
    void DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply);
    void SpinPlayed(ZoneContext& zone, const Spin& spin) override;

    Rules& ChallengeRules() { return rules_; }

private:
    struct WinnerState {
        std::int32_t Temp = 0;
        bool Collected = false;
        bool operator==(const WinnerState&) const = default;
    };
    struct PlayerState {
        std::string Name;
        std::uint64_t Seen = 0;  // order of first sight, for ties on the board
        std::vector<WinnerState> Winner;
        std::int32_t Diamonds = 0;
        std::int32_t DiamondSpins = 0;
        bool SpinCollectPaid = false;
        std::int32_t EggType = 0;
        std::int64_t EggWin = 0;
        std::int32_t Hammers = 0;
        std::int32_t HammerSpins = 0;
        std::int64_t HammerResetAt = 0;
        std::int32_t CardStep = 1;
        std::vector<std::int32_t> CardResults;  // what the player has opened, by card
        std::vector<std::int32_t> CardFaces;    // what lies under each card of the step
        std::int32_t Power = 0;
        std::int32_t Openings = 0;
        // The stored state did not read back: it is not stored over and no reward is paid.
        bool Damaged = false;
        bool operator==(const PlayerState&) const = default;
    };

    // The challenges' start from the store, and the stored progress that belongs to it, once, on the first call.
    void Begin(ZoneContext& zone);
    PlayerState& State(ZoneContext& zone);
    // Calls visit(key, field) for each stored field of the state (a PlayerState, const or not).
    template <class Fields, class Visit>
    static void EachField(Fields& state, Visit visit);
    // The stored form of the state, for the running challenges.
    std::string Written(const PlayerState& state) const;
    // Reads a stored state into `state`; false when it is from another start. Throws nlohmann::json::exception
    // when it does not read back.
    bool Read(const std::string& text, PlayerState& state);
    // Stores `state` as the player's, with the coins of a reward (change) in the same transaction, and makes it the
    // player's state here; returns the coin update, not yet sent. None (logged) when not stored: nothing changed.
    std::optional<ProtoMessage::UpdateChipsResp> Keep(ZoneContext& zone, const PlayerState& state,
                                                      const std::string& cause, std::int64_t change = 0);
    // Keep with the reward's coins, their coin update sent; false (the command answered with its error) when not
    // stored.
    bool Paid(ZoneContext& zone, const PlayerState& state, const std::string& command, std::int64_t reward);
    std::int64_t Now() const;
    std::int64_t LeftMillis() const;
    void DealCards(PlayerState& state);

    void WinnerProgress(ZoneContext& zone);
    void WinnerReward(ZoneContext& zone, const realtime::ParamObject& params);
    void LeaderBoard(ZoneContext& zone);
    void SpinCollectReward(ZoneContext& zone);
    // The caller's 0-based place and the number of players, best first.
    std::pair<std::int32_t, std::int32_t> Place(const std::string& id, std::vector<const PlayerState*>* board) const;
    std::int64_t PrizeOfPlace(std::int32_t rank) const;
    // Clears the hammers when their timer has run out, restarts it and pushes "eggHammerReset"; false when it runs.
    // The state is not stored here.
    bool HammersDue(ZoneContext& zone, PlayerState& state);
    void EggProgress(ZoneContext& zone);
    void EggHammerReset(ZoneContext& zone);
    void EggBreak(ZoneContext& zone);
    void CardChallenge(ZoneContext& zone);
    void OpenCard(ZoneContext& zone, const realtime::ParamObject& params);

    void WinnerSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet, std::int64_t win);
    void DiamondSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet);
    void EggSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet, std::int64_t win);
    void CardSpin(ZoneContext& zone, PlayerState& state, std::int64_t bet);

    Rules rules_;
    std::int64_t start_ = 0;
    bool begun_ = false;
    slotmaths::SpinRandom random_;
    std::uint64_t seen_ = 0;
    // By player id, looked up at each spin; the boards rank them by their own order (Place).
    std::unordered_map<std::string, PlayerState> players_;
};

}  // namespace gameserver
