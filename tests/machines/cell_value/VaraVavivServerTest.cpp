// Machine 76, VaraVaviv, as the server plays it from its shipped definition: the chips that land mark the bingo
// card of the bet, a completed card line pays the marks of its cells (and the pools of their tiers), a completed
// line through the centre spins the wheel, and the card starts afresh; the cards live in the stored series and the
// room reply lists them with the wheel's prizes as its third strip set. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/cell_value/MachineRules_VaraVaviv.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

using Shared = slotdef::Rules_VaraVaviv;
using Rules = slotmaths::MachineRules_VaraVaviv;

constexpr int MachineId = 76;
constexpr std::int64_t Bet = 1000;

const Rules& RulesOf(const slotmaths::SlotMachine& machine) {
    const auto* rules = dynamic_cast<const Rules*>(machine.Rules());
    EXPECT_NE(rules, nullptr);
    return *rules;
}

// A window of plain symbols with `chips` (card index, chip id) on it.
slotmaths::Grid Window(std::initializer_list<std::pair<int, std::int32_t>> chips) {
    slotmaths::Grid window;
    window.Resize(Shared::Reels, Shared::Rows);
    std::fill(window.Cells.begin(), window.Cells.end(), 9);
    window.Cells[Shared::Centre] = Shared::WildId;
    for (const auto& [cell, id] : chips) window.Cells[static_cast<std::size_t>(cell)] = id;
    return window;
}

// Plays the rules' part of one spin on a scripted window.
slotmaths::SpinOutcome After(const slotmaths::SlotMachine& machine, slotmaths::SeriesState& state,
                             slotmaths::Grid window, slotmaths::SpinRandom& random, std::int64_t bet = Bet) {
    slotmaths::SpinOutcome out;
    out.Bet = bet;
    out.Window = std::move(window);
    slotmaths::BasePools pools(Shared::Tiers);
    RulesOf(machine).AfterSpin(machine.Definition(), state, random, pools, out);
    return out;
}

Shared::Card CardWith(std::initializer_list<int> marked) {
    Shared::Card card;
    for (const int cell : marked) card.Values[static_cast<std::size_t>(cell)] = 1;
    return card;
}

TEST(VaraVavivRulesTest, CardLinesNearMissesAndCompletedLines) {
    using Cells = std::vector<int>;
    // The lines in their order: reel 0 from the bottom row up, row 0 from the left, the two diagonals.
    const auto& lines = Shared::Lines();
    EXPECT_EQ(Cells(lines[0].begin(), lines[0].end()), (Cells{20, 15, 10, 5, 0}));
    EXPECT_EQ(Cells(lines[5].begin(), lines[5].end()), (Cells{20, 21, 22, 23, 24}));
    EXPECT_EQ(Cells(lines[10].begin(), lines[10].end()), (Cells{0, 6, 12, 18, 24}));
    EXPECT_EQ(Cells(lines[11].begin(), lines[11].end()), (Cells{4, 8, 12, 16, 20}));

    const struct {
        const char* name;
        Shared::Card card;
        Cells nearMisses, completed;
    } cases[] = {
        {"an empty card: only the centre is marked", CardWith({}), {}, {}},
        {"four of the centre row, the centre counting", CardWith({10, 11, 13}), {14}, {}},
        {"two lines missing the same cell show it once", CardWith({10, 11, 13, 2, 7, 22}), {17, 14}, {}},
        {"the centre row complete", CardWith({10, 11, 13, 14}), {}, {10, 11, 12, 13, 14}},
        {"a reel and a row sharing a cell",
         CardWith({20, 15, 10, 5, 0, 21, 22, 23, 24}),
         {},
         {20, 15, 10, 5, 0, 21, 22, 23, 24}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shared::NearMisses(c.card), c.nearMisses) << c.name;
        EXPECT_EQ(Shared::Completed(c.card), c.completed) << c.name;
    }
}

TEST(VaraVavivRulesTest, AMarkIsNewerForAHigherValueOrABetterTier) {
    const struct {
        std::int64_t held, mark;
        bool newer;
    } values[] = {{0, 100, true}, {200, 100, false}, {100, 100, false}, {100, 300, true}};
    for (const auto& v : values) EXPECT_EQ(Shared::ValueNewer(v.held, v.mark), v.newer) << v.held << " " << v.mark;
    const struct {
        std::int32_t held, mark;
        bool newer;
    } tiers[] = {{-1, 3, true}, {-1, 0, true}, {-1, -1, false}, {1, 3, false}, {3, 2, true}, {2, -1, false}};
    for (const auto& t : tiers) EXPECT_EQ(Shared::TierNewer(t.held, t.mark), t.newer) << t.held << " " << t.mark;
}

TEST(VaraVavivServerTest, AChipLandedBecomesADrawnChipAndTheCentreIsTheWild) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::SpinRandom random(7);
    slotmaths::Grid window = Window({});
    std::fill(window.Cells.begin(), window.Cells.end(), Shared::ChipPlaceholder);
    RulesOf(*machine).ResolveWindow(machine->Definition(), window, random);
    EXPECT_EQ(window.Cells[Shared::Centre], Shared::WildId);
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        if (cell == Shared::Centre) continue;
        EXPECT_TRUE(Shared::IsChip(window.Cells[static_cast<std::size_t>(cell)])) << cell;
    }
}

TEST(VaraVavivServerTest, ACardFilledSpinBySpinPaysItsLineAndStartsAfresh) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    const std::int64_t one = rules.Chips().Of(15)->Multiplier * Bet;
    const std::int64_t three = rules.Chips().Of(17)->Multiplier * Bet;
    slotmaths::SpinRandom random(3);
    slotmaths::SeriesState state;
    state.Bet = Bet;

    // Two chips of the centre row and a mini on the first reel; then a lower chip on a marked cell changes nothing.
    auto out = After(*machine, state, Window({{10, 17}, {11, 15}, {0, 27}}), random);
    EXPECT_EQ(out.Win, 0);
    const auto first = Rules::CardsOf(state);
    const auto* card = first.Find(Bet);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Values[10], three);
    EXPECT_EQ(card->TierMarks[0], 3);
    After(*machine, state, Window({{10, 15}}), random);
    EXPECT_EQ(Rules::CardsOf(state).Find(Bet)->Values[10], three);

    // Another bet keeps a card of its own.
    After(*machine, state, Window({{13, 15}}), random, 2 * Bet);
    EXPECT_EQ(Rules::CardsOf(state).Find(Bet)->Values[13], 0);

    // The card survives the store, as a restart finds it.
    const auto stored = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state));
    ASSERT_TRUE(stored.has_value());
    state = *stored;

    // The fourth mark of the centre row completes it: its cells pay, and the wheel at the centre.
    out = After(*machine, state, Window({{13, 15}, {14, 15}}), random);
    const auto kept = Rules::CardsOf(state);
    ASSERT_TRUE(kept.Last.has_value());
    const auto& bingo = *kept.Last;
    EXPECT_EQ(bingo.Cells, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(bingo.Total, three + 3 * one + bingo.WheelWin);
    EXPECT_GT(bingo.WheelWin, 0);
    EXPECT_EQ(out.Win, bingo.Total);
    // The card starts afresh: the mini of the first reel was not on the line and goes with it.
    const auto* fresh = kept.Find(Bet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::accumulate(fresh->Values.begin(), fresh->Values.end(), std::int64_t{0}), 0);
    EXPECT_EQ(fresh->TierMarks[0], Shared::NoTier);

    // The reply shows the completed card with its bingo, and the fresh one.
    ProtoMessage::SpinResp reply;
    rules.WriteSpinState(state, reply);
    ASSERT_TRUE(reply.vuzadOredeInfoMsg && reply.newVuzadOredeInfoMsg);
    EXPECT_EQ(reply.vuzadOredeInfoMsg->index_list, (std::vector<std::int32_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(reply.vuzadOredeInfoMsg->chipsWin[10], three);
    EXPECT_EQ(reply.vuzadOredeInfoMsg->jackPotIndex[0], 3);
    EXPECT_EQ(reply.vuzadOredeInfoMsg->total_win, bingo.Total);
    EXPECT_EQ(reply.vuzadOredeInfoMsg->wheel_win, bingo.WheelWin);
    EXPECT_EQ(reply.newVuzadOredeInfoMsg->chipsWin, std::vector<std::int64_t>(Shared::Cells, 0));

    // The next spin shows no bingo any more.
    After(*machine, state, Window({}), random);
    ProtoMessage::SpinResp next;
    rules.WriteSpinState(state, next);
    ASSERT_TRUE(next.vuzadOredeInfoMsg);
    EXPECT_TRUE(next.vuzadOredeInfoMsg->index_list.empty());
    EXPECT_FALSE(next.newVuzadOredeInfoMsg);
}

TEST(VaraVavivServerTest, AMarkedTierPaysItsPoolAndTheWheelPaysCoinsOrAPool) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    Shared::Card card;
    card.Bet = Bet;
    card.TierMarks[10] = 2;
    card.Values[11] = 3 * Bet;
    card.TierMarks[11] = 3;
    slotmaths::BasePools pools(Shared::Tiers);
    const auto pool = [](std::int32_t tier) {
        return slotmaths::ChipJackpots::AtBet(
            slotmaths::ChipJackpots::PoolBases[static_cast<std::size_t>(1 + Shared::PoolOfTier(tier))], Bet);
    };
    bool coins = false, jackpot = false;
    for (std::uint64_t seed = 0; seed < 400 && !(coins && jackpot); ++seed) {
        slotmaths::SpinRandom random(seed);
        const auto bingo = rules.Pay(card, {10, 11, 12, 13, 14}, Bet, random, pools);
        ASSERT_GE(bingo.Jackpots.size(), 2u);
        EXPECT_EQ(bingo.Jackpots[0].index, 10);
        EXPECT_EQ(bingo.Jackpots[0].value, pool(2));
        EXPECT_EQ(bingo.Jackpots[1].index, 11);
        EXPECT_EQ(bingo.Jackpots[1].value, pool(3));
        const std::int64_t cells = pool(2) + 3 * Bet + pool(3);
        EXPECT_EQ(bingo.Total, cells + bingo.WheelWin);
        if (bingo.Jackpots.size() == 3) {
            // The wheel's jackpot is listed last, at no cell, and is its win.
            const auto& wheel = bingo.Jackpots.back();
            EXPECT_EQ(wheel.index, -1);
            EXPECT_EQ(wheel.value, pool(wheel.type));
            EXPECT_EQ(bingo.WheelWin, wheel.value);
            jackpot = true;
        } else {
            EXPECT_EQ(bingo.WheelWin % Bet, 0);
            coins = true;
        }
    }
    EXPECT_TRUE(coins && jackpot);
    // A line away from the centre spins no wheel.
    slotmaths::SpinRandom random(1);
    const auto side = rules.Pay(card, {0, 1, 2, 3, 4}, Bet, random, pools);
    EXPECT_EQ(side.WheelWin, 0);
    EXPECT_EQ(side.Total, 0);
}

// Pools at their bases that expect their draws' means, hearing what those add.
class ExpectingPools final : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override { return bases.Pay(type, bet); }
    bool ExpectsChips() const override { return true; }
    void Reckon(double coins, double jackpotCoins) override { heard.emplace_back(coins, jackpotCoins); }
    slotmaths::BasePools bases{Shared::Tiers};
    std::vector<std::pair<double, double>> heard;
};

TEST(VaraVavivServerTest, PoolsThatExpectTheWheelsMeanHearItInPlaceOfThePrizeDrawn) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const Rules& rules = RulesOf(*machine);
    Shared::Card card;
    card.Bet = Bet;
    ExpectingPools pools;
    const auto pool = [&](std::int32_t tier) {
        return static_cast<double>(pools.bases.Pay(Shared::PoolOfTier(tier), Bet));
    };
    // The prizes' weights: 6,220 bets of coins, the mini 20, the minor 4, the major and the grand 1, of 1,356.
    const double poolPrizes = 20 * pool(3) + 4 * pool(2) + pool(1) + pool(0);
    const double mean = (6'220.0 * Bet + poolPrizes) / 1'356;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        slotmaths::SpinRandom random(seed);
        pools.heard.clear();
        const auto bingo = rules.Pay(card, {10, 11, 12, 13, 14}, Bet, random, pools);
        ASSERT_EQ(pools.heard.size(), 1u);
        EXPECT_NEAR(pools.heard[0].first + static_cast<double>(bingo.WheelWin), mean, 1e-6);
        const double drawnPool = bingo.Jackpots.empty() ? 0.0 : static_cast<double>(bingo.WheelWin);
        EXPECT_NEAR(pools.heard[0].second + drawnPool, poolPrizes / 1'356, 1e-6);
        EXPECT_EQ(bingo.Total, bingo.WheelWin) << "the prize drawn is what the bingo pays";
    }
    pools.heard.clear();
    slotmaths::SpinRandom random(1);
    rules.Pay(card, {0, 1, 2, 3, 4}, Bet, random, pools);
    EXPECT_TRUE(pools.heard.empty()) << "no wheel away from the centre";
}

// Every spin draws the centre wild's multiplier: the line wins whose run counts the centre (three cells or more
// on a line through it) pay it once more per step above 1, the others not; a multiplier above 1 is the reply's
// feature_mode.
TEST(VaraVavivServerTest, TheCentreMultiplierPaysTheWinsThroughTheCentre) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    const auto& lines = machine->Definition().Lines;
    ASSERT_GE(lines.size(), 3u);
    ASSERT_EQ(lines[2][2], Shared::Rows / 2) << "the third line runs along the centre row";
    ASSERT_NE(lines[0][2], Shared::Rows / 2);
    slotmaths::Evaluation pays;
    pays.Lines = {{9, 5, 40, 2}, {9, 2, 7, 2}, {8, 3, 10, 0}};
    EXPECT_EQ(Rules::CentreUnits(machine->Definition(), pays), 40) << "a run of two stops before the centre";

    std::vector<int> seen(6, 0);
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        slotmaths::SpinRandom random(seed);
        slotmaths::SeriesState state;
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Multiplier = 50;
        out.Window = Window({});
        out.Pays = pays;
        out.Win = 57 * out.Multiplier;
        slotmaths::BasePools pools(Shared::Tiers);
        RulesOf(*machine).AfterSpin(machine->Definition(), state, random, pools, out);
        const std::int32_t times = out.ShownMode.value_or(1);
        ASSERT_TRUE(times == 1 || times == 2 || times == 3 || times == 5) << times;
        EXPECT_NE(out.ShownMode, std::optional<std::int32_t>(1)) << "no multiplier names no mode";
        EXPECT_EQ(out.Win, (57 + (times - 1) * 40) * out.Multiplier) << seed;
        ++seen[static_cast<std::size_t>(times)];
    }
    EXPECT_GT(seen[1], seen[2]);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[5], 0);
}

TEST(VaraVavivServerTest, ServedSpinsReplayAndTheirRepliesCarryTheCardOfTheBet) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::SpinRandom random(11);
    slotmaths::SeriesState state;
    int bingos = 0;
    for (int spin = 0; spin < 600; ++spin) {
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, 11);
        ASSERT_TRUE(reply.vuzadOredeInfoMsg) << "spin " << spin;
        EXPECT_EQ(reply.vuzadOredeInfoMsg->bet, Bet);
        EXPECT_EQ(reply.element[Shared::Centre], Shared::WildId);
        if (reply.vuzadOredeInfoMsg->index_list.empty()) continue;
        ++bingos;
        EXPECT_GE(reply.win_sum, reply.vuzadOredeInfoMsg->total_win) << "spin " << spin;
    }
    EXPECT_GT(bingos, 0);
}

TEST(VaraVavivServerTest, AnExtensionThatDoesNotReadStartsTheCardsAfresh) {
    const std::vector<std::vector<std::int64_t>> bad = {{2, 0, 0}, {1, 1, 5}, {1, 99}, {1, 0}};
    for (const auto& extension : bad) EXPECT_FALSE(Rules::Kept::Of(extension).has_value());
    slotmaths::SeriesState state;
    state.Extension = {1, 1, 5};
    EXPECT_TRUE(Rules::CardsOf(state).Cards.empty());
}

TEST(VaraVavivServerTest, TheRoomListsTheCardsAndTheWheelAndABingoComesWithItsFreshCard) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(76);
    machines.LoadDefinitions(gameservertest::Definitions());
    gameservertest::RecordingZone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    ASSERT_EQ(room.strip_info.size(), 3u);
    ASSERT_EQ(room.strip_info[2]->strip.size(), 1u);
    EXPECT_EQ(room.strip_info[2]->strip[0], Shared::WheelStrip());

    std::shared_ptr<ProtoMessage::SpinResp> bingo;
    int spins = 0;
    for (; spins < 2'000 && !bingo; ++spins) {
        ProtoMessage::SpinReq request;
        request.bet = static_cast<std::int32_t>(Bet);
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply && reply->vuzadOredeInfoMsg) << "spin " << spins;
        if (!reply->vuzadOredeInfoMsg->index_list.empty()) bingo = reply;
    }
    ASSERT_TRUE(bingo) << "the seed completes a card";
    EXPECT_GE(bingo->win_sum, bingo->vuzadOredeInfoMsg->total_win);
    ASSERT_TRUE(bingo->newVuzadOredeInfoMsg);

    // A player who comes back finds the card of the bet.
    ProtoMessage::JoinRoomResp again;
    machines.EnterRoom(zone, MachineId, again);
    ASSERT_EQ(again.vuzadOredeInfoMsg.size(), 1u);
    EXPECT_EQ(again.vuzadOredeInfoMsg[0]->bet, Bet);
    EXPECT_EQ(again.vuzadOredeInfoMsg[0]->chipsWin, bingo->newVuzadOredeInfoMsg->chipsWin);
}

}  // namespace
