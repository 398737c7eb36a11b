// The server's jackpot pick game on a fixture: the sequences it draws, a game kept in the series' extension and
// played on from a stored copy, the picks answered in the sequence's order, the prize paid once from the pools at
// the bet it was won at, picks out of turn, extensions that do not read as a game, and the bonus reveal that
// doubles the prize when dealt Matches times.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/features/PickGame.h"

namespace {

using slotmaths::PickGame;
using slotmaths::SeriesState;
using slotmaths::SpinRandom;

// Pools of fixed coins per type, counting every payment with its bet.
class RecordingPools : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override {
        paid.emplace_back(type, bet);
        return 1000 * (type + 1) * bet;
    }
    std::vector<std::pair<std::int32_t, std::int64_t>> paid;
};

// A state holding a known game won at a bet of 200.
SeriesState WithGame(std::vector<std::int32_t> types, std::vector<std::int32_t> selected = {}) {
    SeriesState state;
    state.Extension = PickGame::Kept{200, std::move(types), std::move(selected)}.Saved();
    return state;
}

TEST(PickGameTest, DrawnSequencesEndOnTheirPrizeSeenMatchesTimesAndFollowThePrizeWeights) {
    const PickGame game({});
    SpinRandom random(7);
    std::array<int, PickGame::Tiers> prizes{};
    constexpr int Draws = 20000;
    for (int n = 0; n < Draws; ++n) {
        const auto types = game.DrawTypes(random);
        ASSERT_FALSE(types.empty());
        const std::int32_t prize = types.back();
        std::array<int, PickGame::Tiers> seen{};
        for (std::size_t k = 0; k < types.size(); ++k) {
            ASSERT_GE(types[k], 0);
            ASSERT_LT(types[k], PickGame::Tiers);
            ++seen[static_cast<std::size_t>(types[k])];
            // No tier reaches three before the last reveal.
            if (k + 1 < types.size()) {
                ASSERT_LT(seen[static_cast<std::size_t>(types[k])], 3);
            }
        }
        ASSERT_EQ(seen[static_cast<std::size_t>(prize)], 3);
        ASSERT_LE(static_cast<std::int32_t>(types.size()), game.Parameters().Items);
        ++prizes[static_cast<std::size_t>(prize)];
    }
    // Weights 1, 4, 20, 75 of 100.
    EXPECT_NEAR(prizes[0], Draws * 0.01, Draws * 0.004);
    EXPECT_NEAR(prizes[1], Draws * 0.04, Draws * 0.008);
    EXPECT_NEAR(prizes[2], Draws * 0.20, Draws * 0.015);
    EXPECT_NEAR(prizes[3], Draws * 0.75, Draws * 0.015);
}

TEST(PickGameTest, TheExpectedPayWeighsTheTiersOpenAtTheBetTheGameWasWonAt) {
    PickGame::Settings settings;
    settings.PrizeWeights = {{1, 4, 20, 75}};
    settings.MinBets = {{500, 300, 0, 0}};
    const PickGame game(settings);
    // The pools pay 1,000 x (type + 1) x bet; tiers run grand first, types the other way.
    RecordingPools pools;
    const struct {
        const char* sentence;
        std::int64_t bet;
        double expected;
    } cases[] = {
        {"every tier open", 500, (1 * 4000 + 4 * 3000 + 20 * 2000 + 75 * 1000) * 500.0 / 100},
        {"the grand closed: the others by their weights alone", 300, (4 * 3000 + 20 * 2000 + 75 * 1000) * 300.0 / 99},
        {"the lowest bet: mini and minor", 1, (20 * 2000 + 75 * 1000) * 1.0 / 95},
    };
    for (const auto& c : cases) {
        SeriesState state;
        state.Extension = PickGame::Kept{c.bet, {3, 3, 3}, {}}.Saved();
        const auto expected = game.ExpectedPay(state, pools);
        ASSERT_TRUE(expected) << c.sentence;
        EXPECT_DOUBLE_EQ(*expected, c.expected) << c.sentence;
        EXPECT_EQ(state.Extension, (PickGame::Kept{c.bet, {3, 3, 3}, {}}.Saved())) << "the game still waits";
    }
    EXPECT_FALSE(game.ExpectedPay(SeriesState{}, pools)) << "no game waits";
}

TEST(PickGameTest, PicksRevealTheKeptOrderAndTheLastPaysOnceAtTheBetItWasWonAt) {
    const PickGame game({});
    SeriesState state;
    SpinRandom random(3);
    ASSERT_TRUE(game.Open(state, 500, random));
    const auto opened = game.Pending(state);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Bet, 500);
    EXPECT_TRUE(opened->Selected.empty());
    EXPECT_FALSE(game.Open(state, 900, random)) << "a pending game stays";
    EXPECT_EQ(game.Pending(state), opened);

    RecordingPools pools;
    const auto& types = opened->Types;
    for (std::size_t k = 0; k < types.size(); ++k) {
        // The player picks items from the far end; the tiers still come in the kept order.
        const auto index = static_cast<std::int32_t>(11 - k);
        // Each pick works on the state as a store would give it back.
        SeriesState stored = state;
        const auto answer = game.Pick(stored, index, pools);
        EXPECT_EQ(answer.Text, PickGame::Ok);
        EXPECT_EQ(answer.Revealed, types[k]);
        EXPECT_EQ(answer.Credit.has_value(), k + 1 == types.size());
        state = stored;
    }
    ASSERT_EQ(pools.paid.size(), 1u);
    EXPECT_EQ(pools.paid[0], std::make_pair(PickGame::PoolType(types.back()), std::int64_t{500}));
    EXPECT_TRUE(state.Extension.empty());
    EXPECT_FALSE(game.Pending(state));

    // Paid once: a pick after the last is out of turn.
    const auto again = game.Pick(state, 0, pools);
    EXPECT_EQ(again.Text, PickGame::Error);
    EXPECT_EQ(pools.paid.size(), 1u);
}

TEST(PickGameTest, AResumedGameReportsItsOrderAndItsPicksAndGoesOnFromThem) {
    const PickGame game({});
    SeriesState state = WithGame({3, 1, 3, 0, 1, 3}, {5, 2});
    const auto result = game.Result(state);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->types, (std::vector<std::int32_t>{3, 1, 3, 0, 1, 3}));
    EXPECT_EQ(result->selected, (std::vector<std::int32_t>{5, 2}));

    RecordingPools pools;
    EXPECT_EQ(game.Pick(state, 0, pools).Revealed, 3);
    EXPECT_EQ(game.Pick(state, 1, pools).Revealed, 0);
    EXPECT_EQ(game.Result(state)->selected, (std::vector<std::int32_t>{5, 2, 0, 1}));
    game.Pick(state, 3, pools);
    const auto last = game.Pick(state, 4, pools);
    EXPECT_EQ(last.Credit, 1000 * 1 * 200) << "mini is the pools' type 0";
    EXPECT_FALSE(game.Result(state));
}

TEST(PickGameTest, PicksOutOfTurnAreAnsweredErrorAndChangeNothing) {
    const PickGame game({});
    RecordingPools pools;
    SeriesState none;
    EXPECT_EQ(game.Pick(none, 0, pools).Text, PickGame::Error);

    SeriesState state = WithGame({2, 2, 2}, {4});
    const SeriesState before = state;
    for (const std::int32_t index : {4, -1, 12, 1000}) {
        SCOPED_TRACE(index);
        const auto answer = game.Pick(state, index, pools);
        EXPECT_EQ(answer.Text, PickGame::Error);
        EXPECT_FALSE(answer.Warning.empty());
        EXPECT_FALSE(answer.Revealed);
        EXPECT_EQ(state, before);
    }
    EXPECT_TRUE(pools.paid.empty());
}

TEST(PickGameTest, AnExtensionThatDoesNotReadAsAGameHoldsNone) {
    const PickGame::Settings settings;
    const auto tag = PickGame::KeptTag;
    for (const auto& numbers : std::vector<std::vector<std::int64_t>>{
             {},
             {tag, 100},
             {tag + 1, 100, 1, 3},
             {tag, 0, 1, 3},
             {tag, 100, 0},
             {tag, 100, 3, 1, 1},
             {tag, 100, 2, 1, 4},
             {tag, 100, 2, 1, 1, 12},
             {tag, 100, 3, 1, 1, 1, 5, 5},
             {tag, 100, 2, 1, 1, 5, 6},
         }) {
        EXPECT_FALSE(PickGame::Kept::Of(numbers, settings)) << ::testing::PrintToString(numbers);
    }
    EXPECT_TRUE(PickGame::Kept::Of({tag, 100, 2, 1, 1, 5}, settings));
}

TEST(PickGameTest, TheBonusRevealIsDealtByItsWeightsAndThreeOfItDoubleThePrize) {
    constexpr std::int32_t Bonus = 10;
    struct Case {
        std::vector<std::uint32_t> weights;
        int bonuses;
        std::int64_t times;
    };
    for (const auto& c : std::vector<Case>{{{1}, 0, 1}, {{0, 1}, 1, 1}, {{0, 0, 1}, 2, 1}, {{0, 0, 0, 1}, 3, 2}}) {
        const PickGame game({.Items = 12, .Matches = 3, .Bonus = Bonus, .BonusWeights = c.weights});
        SpinRandom random(5);
        SeriesState state;
        ASSERT_TRUE(game.Open(state, 200, random));
        const auto kept = game.Pending(state);
        ASSERT_TRUE(kept) << "a game with bonus reveals reads back";
        const auto& types = kept->Types;
        EXPECT_EQ(std::count(types.begin(), types.end(), Bonus), c.bonuses);
        EXPECT_NE(types.back(), Bonus) << "the last reveal is the prize";
        EXPECT_LE(static_cast<std::int32_t>(types.size()), game.Parameters().Items);
        RecordingPools pools;
        const std::int64_t pool = 1000 * (PickGame::PoolType(types.back()) + 1) * 200;
        ASSERT_TRUE(game.ExpectedPay(state, pools));
        EXPECT_EQ(game.PlayOut(state, pools), c.times * pool) << c.bonuses << " bonus reveals";
        EXPECT_EQ(pools.paid.size(), 1u + 4u) << "the expected pay asks each tier once, the game pays once";
    }
    // A stored game may hold the bonus value only where the game deals it.
    const auto stored = PickGame::Kept{200, {Bonus, 3, 3, 3}, {}}.Saved();
    EXPECT_TRUE(PickGame::Kept::Of(stored, {.Bonus = Bonus}));
    EXPECT_FALSE(PickGame::Kept::Of(stored, {}));
}

TEST(PickGameTest, SettingsThatMakeNoGameAreRefused) {
    EXPECT_THROW(PickGame({.Items = 8, .Matches = 3}), std::invalid_argument);
    EXPECT_THROW(PickGame({.Items = 12, .Matches = 0}), std::invalid_argument);
    EXPECT_THROW(PickGame({.Items = 12, .Matches = 3, .PrizeWeights = {{0, 0, 0, 0}}}), std::invalid_argument);
    EXPECT_NO_THROW(PickGame({.Items = 9, .Matches = 3}));
    // Three bonus reveals need three items more; the bonus is a value beside the tiers, drawn by some weight.
    EXPECT_THROW(PickGame({.Items = 11, .Matches = 3, .Bonus = 10, .BonusWeights = {1, 1, 1, 1}}), std::invalid_argument);
    EXPECT_THROW(PickGame({.Items = 12, .Matches = 3, .Bonus = 2, .BonusWeights = {1, 1}}), std::invalid_argument);
    EXPECT_THROW(PickGame({.Items = 12, .Matches = 3, .Bonus = 10, .BonusWeights = {0, 0}}), std::invalid_argument);
    EXPECT_NO_THROW(PickGame({.Items = 12, .Matches = 3, .Bonus = 10, .BonusWeights = {1, 1, 1, 1}}));
}

}  // namespace
