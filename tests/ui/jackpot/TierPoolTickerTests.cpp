// A machine's four jackpot pools on a fixed-step driver: the first reply shown at once, later replies counted to
// their target, lower values dropped, a broadcast forcing a jump, bet changes rescaling the pools, the periodic
// request, the bet-option multiples with their floors; then the minimum-bet lock and its tip.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "net/NetEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "ui/jackpot/JackpotBetLock.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

constexpr float kFixed = 0.02f;
constexpr std::int32_t kPeriod = 10;

// A machine's pool texts and its request count around a ticker, stepped like the engine's fixed step.
struct PoolDriver {
    TierPoolTicker pools;
    // The dash marks a tier that was never shown, which keeps it distinct from one shown as $0.
    std::array<std::string, TierPoolTicker::MaxTiers> texts{"-", "-", "-", "-"};
    int asks = 0;
    int rewrites = 0;

    // The count step depends on the target frame rate, so it is fixed at 45 here; the expected
    // numbers in the tests rest on it. The callbacks capture this, so a driver must stay where it
    // was built.
    explicit PoolDriver(std::size_t tiers = TierPoolTicker::MaxTiers) : pools(tiers) {
        engine::Application::SetTargetFrameRate(45);
        pools.Ask = [this] { ++asks; };
        pools.Show = [this](std::size_t tier, double value) {
            texts[tier] = TierPoolTicker::Text(value);
            ++rewrites;
        };
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) pools.FixedStep(kFixed);
    }
    void Reply(std::vector<std::int64_t> values) { pools.OnReply(values); }
    // The first "Bet" starts the ticker and the first reply shows at once.
    void Started(std::vector<std::int64_t> first, std::int64_t bet = 1000) {
        // The bet must come first: it sends the first request and sets the period that later
        // replies are counted over.
        pools.OnBet(0, bet, kPeriod);
        Reply(std::move(first));
    }
};

using Texts = std::array<std::string, TierPoolTicker::MaxTiers>;

TEST(TierPoolTickerTest, TheFirstReplyIsShownAtOnceAndLaterOnesAreCounted) {
    PoolDriver d;
    d.Steps(3);
    EXPECT_EQ(d.asks, 0) << "nothing is asked before the first bet";
    d.Started({100, 200, 300, 400});
    EXPECT_EQ(d.asks, 1);
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$300", "$400"}));

    // 9,000 more on tier 0 at 10 s, 45 frames and 0.02 s steps: increment 20, 18 per step, 500 steps.
    // 100 more on tier 1: increment 1 (0.22 raised), 1 per step, 100 steps. Tier 2 drops at once.
    d.Reply({9100, 300, 250, 400});
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$250", "$400"}));
    EXPECT_DOUBLE_EQ(d.pools.Step(0), 20);
    EXPECT_DOUBLE_EQ(d.pools.Step(1), 1);
    d.Steps(1);
    EXPECT_EQ(d.texts, (Texts{"$118", "$201", "$250", "$400"}));
    // With these, 100 steps have run: tier 1 has gained its 100 and stopped, and tier 0 shows 100
    // + 100 x 18 = 1,900.
    d.Steps(99);
    EXPECT_EQ(d.texts[1], "$300");
    EXPECT_EQ(d.texts[0], "$1,900");
    // After 499 steps tier 0 is at 100 + 499 x 18 = 9,082, one step short of its target.
    d.Steps(399);
    EXPECT_EQ(d.texts[0], "$9,082");
    d.Steps(1);
    EXPECT_EQ(d.texts[0], "$9,100");
    EXPECT_DOUBLE_EQ(d.pools.Step(0), 0);

    // Tiers at rest cost no rewrites.
    const int rewrites = d.rewrites;
    d.Steps(5);
    EXPECT_EQ(d.rewrites, rewrites);
}

TEST(TierPoolTickerTest, AListeningTickerTakesItsMachinesAnswersAndBroadcastsFromTheBusUntilItStops) {
    engine::Engine::Reset();
    engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
    PoolDriver d;
    d.pools.Listen("TestGetJackPot", "Test", true);
    d.pools.OnBet(0, 1000, kPeriod);
    // The bus delivers once per frame.
    const auto deliver = [](const char* name, std::shared_ptr<IEventData> data = nullptr) {
        Dispatcher::Dispatch(name, std::move(data));
        // Dispatching alone delivers nothing; the frame does. The pools advance only through
        // FixedStep, which this test never calls, so a text that changes here was set by the
        // answer itself.
        engine::Engine::Step(kFixed);
    };
    const auto answer = [&](std::optional<std::vector<std::int64_t>> values) {
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = std::move(values);
        deliver("TestGetJackPot", data);
    };
    answer(std::vector<std::int64_t>{100, 200, 300, 400});
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$300", "$400"}));
    // Two kinds of empty answer are tried: data without a list, and then an event with no data at
    // all.
    answer(std::nullopt);
    deliver("TestGetJackPot");
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$300", "$400"})) << "answers without values are skipped";

    const int asks = d.asks;
    // The broadcast carries no data here and still leads to a request.
    deliver(NetEvents::JackpotBroadcastMessage);
    EXPECT_EQ(d.asks, asks + 1) << "a broadcast asks again";
    answer(std::vector<std::int64_t>{5000, 6000, 7000, 8000});
    EXPECT_EQ(d.texts, (Texts{"$5,000", "$6,000", "$7,000", "$8,000"})) << "and its answer jumps";

    // Passing false ends the listening, so neither the answer nor the broadcast sent next may
    // touch the texts or the request count.
    d.pools.Listen("TestGetJackPot", "Test", false);
    answer(std::vector<std::int64_t>{1, 1, 1, 1});
    deliver(NetEvents::JackpotBroadcastMessage);
    EXPECT_EQ(d.texts, (Texts{"$5,000", "$6,000", "$7,000", "$8,000"}));
    EXPECT_EQ(d.asks, asks + 1);
    EXPECT_FALSE(Dispatcher::IsEventRegistered("TestGetJackPot"));
    engine::Engine::Reset();
}

TEST(TierPoolTickerTest, AskEveryPeriodOfFixedTimeOnceRepliesArrive) {
    PoolDriver d;
    d.Started({1, 2, 3, 4});
    // 10 s of 0.02 s steps, give or take the last step's rounding, counted from the last request.
    d.Steps(499);
    EXPECT_EQ(d.asks, 1);
    d.Steps(2);
    EXPECT_EQ(d.asks, 2);
    // This makes 998 steps. The second request went out at step 500 or 501, so the third is due at
    // about 1,000 or 1,001, and the 4 steps that follow cover both.
    d.Steps(497);
    EXPECT_EQ(d.asks, 2);
    d.Steps(4);
    EXPECT_EQ(d.asks, 3);
}

TEST(TierPoolTickerTest, ABroadcastMakesTheNextReplyJumpAndShortRepliesKeepTheOtherTiers) {
    PoolDriver d;
    d.Started({100, 200});
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$0", "$0"})) << "tiers never received show $0";
    d.pools.OnBroadcast(kPeriod);
    EXPECT_EQ(d.asks, 2);
    // The fifth value has no tier and is dropped.
    d.Reply({5000, 6000, 7000, 8000, 9000});
    EXPECT_EQ(d.texts, (Texts{"$5,000", "$6,000", "$7,000", "$8,000"}));
    // The jump was used up by the reply before, so this one counts: 1,000 / 450 is 2.2, rounded to
    // 2, and ceil(0.9 x 2) = 2 a step, which takes exactly the 500 steps given.
    d.Reply({6000});
    d.Steps(500);
    EXPECT_EQ(d.texts, (Texts{"$6,000", "$6,000", "$7,000", "$8,000"}));
}

// A copy asked once in practice: the period is the configuration's many times over, a broadcast asks nothing and
// the next reply, whenever it comes, jumps.
TEST(TierPoolTickerTest, AScaledPeriodCopyAsksAtTheFirstBetAndABroadcastOnlyMakesTheNextReplyJump) {
    PoolDriver d;
    // Both settings go in before the first bet, since that bet already works out the scaled
    // period: 10 x 100,000 = 1,000,000 s.
    d.pools.RefreshScale = 100000;
    d.pools.BroadcastAsks = false;
    d.Started({100, 200, 300, 400});
    EXPECT_EQ(d.pools.timeRefreshJackPot, kPeriod * 100000);
    // A fixed second has 50 steps, so this is 30 s, three of the unscaled periods.
    d.Steps(kPeriod * 50 * 3);
    EXPECT_EQ(d.asks, 1) << "no second request while the machine stays open";
    d.pools.OnBroadcast(kPeriod);
    EXPECT_EQ(d.asks, 1);
    EXPECT_EQ(d.texts, (Texts{"$100", "$200", "$300", "$400"}));
    d.Reply({5000, 6000, 7000, 8000});
    EXPECT_EQ(d.texts, (Texts{"$5,000", "$6,000", "$7,000", "$8,000"}));
    // A period that would not fit is the largest one.
    d.pools.RefreshScale = 1000000000;
    d.pools.OnBroadcast(kPeriod);
    EXPECT_EQ(d.pools.timeRefreshJackPot, std::numeric_limits<std::int32_t>::max());
}

// A machine of three pools (minor, major, grand) keeps three: a longer reply leaves its fourth value out, and
// only the three tiers are ever shown.
TEST(TierPoolTickerTest, AThreeTierTickerKeepsThreePoolsWhateverTheReplyCarries) {
    PoolDriver d(3);
    d.Started({300, 2000, 50000, 7});
    EXPECT_EQ(d.pools.Count(), 3u);
    // The fourth text is still the dash, which shows that Show was never called for a tier the
    // ticker does not have.
    EXPECT_EQ(d.texts, (Texts{"$300", "$2,000", "$50,000", "-"}));
    d.pools.OnBet(1, 3000, kPeriod);
    EXPECT_EQ(d.pools.JackPotBetMultipleList.size(), 3u);
    // Tier 0 has 300 to gain at 1 a step, so 1,000 steps are plenty; the two tiers missing from
    // the reply keep their values.
    d.Reply({600});
    d.Steps(1000);
    EXPECT_EQ(d.texts, (Texts{"$600", "$2,000", "$50,000", "-"}));
    // A count of 0 is taken as the maximum number of tiers.
    EXPECT_EQ(TierPoolTicker(0).TierCount(), TierPoolTicker::MaxTiers) << "no ticker of no tiers";
}

TEST(TierPoolTickerTest, ABetChangeRescalesThePoolsAtRestAtOnceAndCountingOnesAsTheyGo) {
    PoolDriver d;
    d.pools.JackpotInfo = TierPoolTicker::Info{{{1000, 1.0}, {5000, 2.0}}, {}};
    d.Started({1000, 2000, 3000, 4000});
    // The multiple goes from 1 to 2, so resting pools double without a new reply.
    d.pools.OnBet(1, 5000, kPeriod);
    EXPECT_EQ(d.texts, (Texts{"$2,000", "$4,000", "$6,000", "$8,000"}));

    // The increment is 18,000 / 450 = 40, or 36 a step, so ten steps bring the shown value to
    // 2,360.
    d.Reply({10000, 2000, 3000, 4000});  // tier 0 counts from 2,000 toward 20,000
    d.Steps(10);
    const double shown = d.pools.Shown(0);
    const double step = d.pools.Step(0);
    // Going back to multiple 1 halves everything: 1,180 shown, 10,000 as target and an increment
    // of 20. The 8,820 left at 18 a step need 490 steps, within the 500 run below.
    d.pools.OnBet(0, 1000, kPeriod);
    EXPECT_DOUBLE_EQ(d.pools.Shown(0), shown / 2);
    EXPECT_DOUBLE_EQ(d.pools.Target(0), 10000);
    EXPECT_DOUBLE_EQ(d.pools.Step(0), step / 2);
    EXPECT_EQ(d.texts[1], "$2,000");
    d.Steps(500);
    EXPECT_EQ(d.texts[0], "$10,000");

    // The same bet step again changes nothing.
    const int asks = d.asks;
    d.pools.OnBet(0, 1000, kPeriod);
    EXPECT_EQ(d.asks, asks);
    EXPECT_EQ(d.texts[0], "$10,000");
}

TEST(TierPoolTickerTest, ASeedPartJoinsEachTierTheSeedsReachAndABetChangeRebuildsIt) {
    PoolDriver d;
    std::int64_t per = 1;
    d.pools.RetargetFromReply = true;
    // The function reads per by reference, so changing per later alters the seed part the next
    // time the ticker asks for it.
    d.pools.SeedPart = [&](std::int64_t seed) { return seed * per; };
    d.pools.OnBet(0, 1000, kPeriod);
    const std::vector<std::int64_t> growth = {10, 20, 30, 40};
    // Each tier shows its growth plus its seed part, such as 10 + 100 x 1 = 110. The grand pool
    // has no seed and shows its growth of 40 alone.
    d.pools.OnReply(growth, std::vector<std::int64_t>{100, 200, 300});  // no seed for the grand pool
    EXPECT_EQ(d.texts, (Texts{"$110", "$220", "$330", "$40"}));
    per = 3;
    // The target is rebuilt from the last reply and not scaled from the shown value: 10 + 100 x 3
    // = 310, where scaling would have given 330.
    d.pools.OnBet(1, 3000, kPeriod);
    EXPECT_EQ(d.texts, (Texts{"$310", "$620", "$930", "$40"})) << "resting pools show the rebuilt targets at once";
}

TEST(TierPoolTickerTest, AMultipleOf0CannotBeRescaledFromSoTheTickerAsksAndJumps) {
    PoolDriver d;
    // The bet of 1,000 reaches only the option at 0, whose multiple is 0, so every pool shows $0
    // whatever the reply says.
    d.pools.JackpotInfo = TierPoolTicker::Info{{{0, 0.0}, {5000, 2.0}}, {}};
    d.Started({1000, 2000, 3000, 4000});
    EXPECT_EQ(d.texts[0], "$0");
    // No factor leads from 0 to 2, so the ticker sends a new request, and the reply to it is shown
    // at once, without a single step.
    d.pools.OnBet(1, 5000, kPeriod);
    EXPECT_EQ(d.asks, 2);
    d.Reply({1000, 2000, 3000, 4000});
    EXPECT_EQ(d.texts, (Texts{"$2,000", "$4,000", "$6,000", "$8,000"}));
}

TEST(TierPoolTickerTest, TheMajorAndGrandPoolsAreShownAtLeastAtTheirMinimumBetsMultiple) {
    struct Case {
        const char* sentence;
        bool info;
        std::int64_t bet;
        std::array<double, 4> multiples;
    };
    const Case cases[] = {
        {"a bet of 5,000: mini and minor 2, major and grand at their floors", true, 5000, {2, 2, 4, 4}},
        {"a bet below every option: 1, the floors still 4", true, 500, {1, 1, 4, 4}},
        {"a bet above the floors: its own multiple everywhere", true, 60000, {4, 4, 4, 4}},
        {"no jackpot information: all 1", false, 60000, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        TierPoolTicker pools;
        if (c.info) {
            TierPoolTicker::Info info;
            info.BetOptions = {{1000, 1.0}, {5000, 2.0}, {20000, 4.0}};
            // Only major and grand get a floor. 20,000 and 50,000 both reach the 20,000 option, so
            // each floor is a multiple of 4.
            info.FloorBets[2] = 20000;
            info.FloorBets[3] = 50000;
            pools.JackpotInfo = info;
        }
        // Before a bet is known the multiples stay at 1, even where floors are set.
        pools.RefreshMultiples();
        EXPECT_EQ(pools.JackPotBetMultipleList, (std::vector<double>{1, 1, 1, 1})) << "no bet yet: " << c.sentence;
        pools.OnBet(1, c.bet, kPeriod);
        EXPECT_EQ(pools.JackPotBetMultipleList, std::vector<double>(c.multiples.begin(), c.multiples.end()))
            << c.sentence;
    }
}

TEST(TierPoolTickerTest, APeriodNotAbove0IsTakenAsTheDefault) {
    PoolDriver d;
    d.pools.OnBet(0, 1000, 0);
    EXPECT_EQ(d.pools.timeRefreshJackPot, TierPoolTicker::DefaultRefreshSeconds);
    d.Reply({1, 2, 3, 4});
    // 0.2 s is far below the default period. With the 0 taken literally, a request would be due at
    // every step.
    d.Steps(10);
    EXPECT_EQ(d.asks, 1);
}

// The copies' differences, each on the plain driver.
TEST(TierPoolTickerTest, ASinglePrecisionCopyRoundsLargePoolsAsASingleIs) {
    for (const bool single : {false, true}) {
        PoolDriver d;
        d.pools.SinglePrecisionPools = single;
        // A single holds whole numbers exactly up to 2^24 = 16,777,216. Above that it steps by 2,
        // so 16,777,217 and 20,000,001 each lose their last 1, while the other two values come
        // through unchanged.
        d.Started({20000001, 16777217, 123, 16777216});
        EXPECT_EQ(d.texts, single ? (Texts{"$20,000,000", "$16,777,216", "$123", "$16,777,216"})
                                  : (Texts{"$20,000,001", "$16,777,217", "$123", "$16,777,216"}));
    }
}

TEST(TierPoolTickerTest, ACopyThatRetargetsFromTheReplyTakesTheNewMultipleOfTheLastValues) {
    PoolDriver d;
    d.pools.RetargetFromReply = true;
    d.pools.JackpotInfo = TierPoolTicker::Info{{{1000, 1.0}, {3000, 3.0}, {7000, 7.0}}, {}};
    d.Started({1000, 2000, 3000, 4000});
    d.Reply({10001, 2000});  // tier 0 counts toward 10,001; a short reply keeps the rest
    d.Steps(10);
    const double shown = d.pools.Shown(0);
    const double step = d.pools.Step(0);
    d.pools.OnBet(1, 3000, kPeriod);
    // Two changes in a row, from 1 to 3 and then to 7, would let rounding pile up if the target
    // were scaled each time.
    d.pools.OnBet(2, 7000, kPeriod);
    // Compared exactly, because the target is the reply's 10,001 times the new multiple. The shown
    // value and the step are scaled along the way and get a comparison that allows for rounding.
    EXPECT_EQ(d.pools.Target(0), 7.0 * 10001);
    EXPECT_DOUBLE_EQ(d.pools.Shown(0), shown * 7);
    EXPECT_DOUBLE_EQ(d.pools.Step(0), step * 7);
    EXPECT_EQ(d.texts[3], "$28,000") << "a tier at rest shows its new target at once";
}

TEST(TierPoolTickerTest, AHeldRefreshWaitsAndGoesOutAtTheFirstStepAfter) {
    PoolDriver d;
    bool held = true;
    d.pools.RefreshHeld = [&] { return held; };
    d.Started({1, 2, 3, 4});
    // 16 s pass, more than the 10 s period, so a request is overdue when the hold ends.
    d.Steps(800);
    EXPECT_EQ(d.asks, 1);
    held = false;
    d.Steps(1);
    EXPECT_EQ(d.asks, 2);
    // 498 steps after the late request the next one is still short of its 500. Had the clock kept
    // its old rhythm, it would have come at step 1,000, only 199 steps after the release.
    d.Steps(498);
    EXPECT_EQ(d.asks, 2) << "and the period counts again from there";
}

TEST(TierPoolTickerTest, AHeldBroadcastIsHeardButRefreshesNothing) {
    engine::Engine::Reset();
    engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
    PoolDriver d;
    bool held = true;
    std::vector<std::int64_t> winners;
    // The hold stops only the request. The Broadcast callback still receives the event, so winner
    // 7 is recorded while the request count stays at 1.
    d.pools.BroadcastHeld = [&] { return held; };
    d.pools.Broadcast = [&](const JackpotBroadcastEventData& won) { winners.push_back(won.UserID); };
    d.pools.Listen("TestGetJackPot", "Test", true);
    d.Started({1, 2, 3, 4});
    const auto broadcast = [](std::int64_t winner) {
        auto won = std::make_shared<JackpotBroadcastEventData>();
        won->UserID = winner;
        Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, won);
        engine::Engine::Step(kFixed);
    };
    broadcast(7);
    EXPECT_EQ(d.asks, 1);
    held = false;
    broadcast(8);
    EXPECT_EQ(d.asks, 2);
    EXPECT_EQ(winners, (std::vector<std::int64_t>{7, 8}));
    // Listening ends while the locals that the callbacks refer to are still alive.
    d.pools.Listen("TestGetJackPot", "Test", false);
    engine::Engine::Reset();
}

// The lock and tip with minimum bets 20,000 (major) and 50,000 (grand).
struct LockCase {
    const char* sentence;
    std::int64_t bet;
    std::int32_t type;
    bool major;
    bool grand;
    JackpotBetLock::TipText tip;
    std::int32_t sweep;
};

TEST(JackpotBetLockTest, LocksTipsAndSweepsFollowTheBets) {
    using T = JackpotBetLock::TipText;
    // The bets of a run go to one lock in order, since the answer depends on what came before:
    // 30,000 opens the grand tip when reached by raising or lowering, but not when sent again. A
    // new run starts with a new lock.
    const std::vector<std::vector<LockCase>> runs = {
        {{"first bet 10,000: both locks, the full tip, swept as lowered", 10000, 0, true, true, T::MajorAndGrand, -1},
         {"raised to 30,000: grand only tip, swept the other way", 30000, 1, false, true, T::GrandOnly, 1},
         {"raised to 50,000: the sweep alone", 50000, 1, false, false, T::None, 1},
         {"lowered to 30,000: the tip again", 30000, -1, false, true, T::GrandOnly, -1},
         {"re-sent at 30,000: no tip", 30000, 0, false, true, T::None, 0},
         {"restored to 60,000: unlocked, no sweep", 60000, 0, false, false, T::None, 0}},
        {{"first bet 60,000: nothing locked, no tip", 60000, 0, false, false, T::None, 0},
         {"re-sent: still nothing owed", 60000, 0, false, false, T::None, 0}},
    };
    for (const auto& run : runs) {
        JackpotBetLock lock;
        lock.SetMinBets(20000, 50000);
        for (const auto& c : run) {
            // OnBet takes the type by reference and may change it, so it gets a copy and the table
            // stays as written.
            std::int32_t type = c.type;
            const auto shown = lock.OnBet(c.bet, type);
            EXPECT_TRUE(shown.Applies) << c.sentence;
            EXPECT_EQ(shown.MajorLocked, c.major) << c.sentence;
            EXPECT_EQ(shown.GrandLocked, c.grand) << c.sentence;
            EXPECT_EQ(shown.Tip, c.tip) << c.sentence;
            EXPECT_EQ(shown.Sweep, c.sweep) << c.sentence;
        }
    }
}

TEST(JackpotBetLockTest, TheTipTellsTheMinimumBetsAndNothingShowsWithoutThem) {
    JackpotBetLock lock;
    lock.SetMinBets(20000, 50000);
    std::int32_t type = 0;
    EXPECT_EQ(lock.OnBet(10000, type).Text,
              "Minimum bet of <color=#FFFF00FF>20,000</color>, <color=#FFFF00FF>50,000</color> to qualify for the "
              "Major and Grand Jackpot!");
    EXPECT_EQ(type, -1) << "the first tip sweeps as for a lowered bet";
    // The grand-only text is ready as well, although this bet called for the one that names both
    // minimums.
    EXPECT_EQ(lock.grandJackpotTip, "Minimum bet of <color=#FFFF00FF>50,000</color> to qualify for the Grand Jackpot!");

    JackpotBetLock none;
    // Set back to 0, because the first lock changed it to -1; the last check can then show that a
    // lock without minimum bets leaves it alone.
    type = 0;
    const auto shown = none.OnBet(10, type);
    EXPECT_FALSE(shown.Applies);
    EXPECT_EQ(shown.Tip, JackpotBetLock::TipText::None);
    EXPECT_EQ(type, 0);
}

}  // namespace
