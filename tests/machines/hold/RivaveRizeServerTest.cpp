// Machine 63, RivaveRize, as the server plays it from its shipped definition: the free-spin type a choice sets and
// the spins it gives, the twin and wild reels of each type, and a bought game answered one collector wild at a
// time in visiting order and paid with the last answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/hold/MachineRules_RivaveRize.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace {

using Shared = slotdef::Rules_RivaveRize;
using Rules = slotmaths::MachineRules_RivaveRize;
using slotmaths::SeriesState;

constexpr std::int64_t Bet = 2000;

struct Fixture {
    std::shared_ptr<const slotmaths::SlotMachine> machine = gameservertest::ShippedMachine(Rules::Code);
    const slotmaths::MachineRules& rules = *machine->Rules();
    slotmaths::SpinRandom random{11}, deals{12};
    slotmaths::BasePools pools{Shared::Tiers};

    slotmaths::MachineRules::FeatureAnswer Choose(std::int32_t type, SeriesState& state) {
        ProtoMessage::StarFeatureReq request;
        request.feature_mode = type;
        const auto bytes = ProtoLoader::SerializeObject(request);
        return rules.Feature({Rules::FeatureCommand, bytes, random, deals, &pools}, machine->Definition(), state);
    }
    slotmaths::MachineRules::FeatureAnswer Buy(SeriesState& state) {
        const std::vector<std::uint8_t> none;
        return rules.Feature({Rules::BoughtGameCommand, none, random, deals, &pools}, machine->Definition(), state);
    }
    // A window of plain symbols (1) with `cells` set: {reel, row from the top, id}.
    slotmaths::Grid Window(std::initializer_list<std::array<int, 3>> cells) const {
        slotmaths::Grid window;
        window.Resize(Shared::Reels, Shared::Rows);
        for (auto& cell : window.Cells) cell = 1;
        for (const auto& [reel, row, id] : cells) window.At(reel, row) = id;
        return window;
    }
};

// The shipped definition's value chips 14 to 22 and their multipliers.
std::int64_t ValueMultiplier(std::int32_t id) {
    static const std::int64_t multipliers[] = {1, 2, 3, 4, 5, 8, 10, 15, 25};
    return id >= Shared::FirstChip && id <= Shared::LastValueChip ? multipliers[id - Shared::FirstChip] : 0;
}

SeriesState AwaitingType() {
    SeriesState state;
    state.Bet = Bet;
    state.FreeLeft = 8;
    return state;
}

TEST(RivaveRizeServerTest, AChoiceSetsItsTypesSpinsAndIsRefusedWithNoSeriesAwaitingIt) {
    Fixture f;
    struct Case {
        std::int32_t asked, type, spins;
    };
    for (const Case c : {Case{1, 1, 8}, Case{2, 2, 5}, Case{0, 1, 8}, Case{3, 1, 8}}) {
        SCOPED_TRACE(c.asked);
        SeriesState state = AwaitingType();
        state.Extension = {1 << 2};
        const auto answer = f.Choose(c.asked, state);
        EXPECT_EQ(answer.Text, std::optional<std::string>("ok"));
        EXPECT_EQ(state.FeatureMode, c.type);
        EXPECT_EQ(state.FreeLeft, c.spins);
        EXPECT_EQ(state.Extension.at(0), 0) << "a new series starts with no held wild reel";
    }
    // Chosen already, under way, or no series at all.
    SeriesState chosen = AwaitingType();
    f.Choose(2, chosen);
    EXPECT_THROW(f.Choose(1, chosen), slotmaths::FeatureRefused);
    EXPECT_EQ(chosen.FeatureMode, 2);
    SeriesState none;
    EXPECT_THROW(f.Choose(1, none), slotmaths::FeatureRefused);
}

TEST(RivaveRizeServerTest, TypeOneShowsTwinReelsAndTypeTwoKeepsAFullWildReel) {
    Fixture f;
    SeriesState twin;
    twin.FeatureMode = Shared::TwinReelsType;
    auto window = f.Window({{0, 0, 5}, {0, 2, 14}, {3, 1, 11}});
    f.rules.ShapeWindow(f.machine->Definition(), window, twin, true);
    for (int row = 0; row < Shared::Rows; ++row) {
        EXPECT_EQ(window.At(1, row), window.At(0, row));
        EXPECT_EQ(window.At(4, row), window.At(3, row));
    }
    // Outside free spins nothing is copied.
    auto base = f.Window({{0, 0, 5}});
    f.rules.ShapeWindow(f.machine->Definition(), base, twin, false);
    EXPECT_EQ(base.At(1, 0), 1);

    SeriesState wild;
    wild.FeatureMode = Shared::WildReelsType;
    auto full = f.Window({{2, 0, 11}, {2, 1, 13}, {2, 2, 11}});
    f.rules.ShapeWindow(f.machine->Definition(), full, wild, true);
    for (int row = 0; row < Shared::Rows; ++row) EXPECT_EQ(full.At(Shared::WildReel, row), Shared::CollectorWild);
    // Reel 2 landed full of wilds: the next spin shows it wild whatever it drew; reel 3 did not.
    auto next = f.Window({});
    f.rules.ShapeWindow(f.machine->Definition(), next, wild, true);
    for (int row = 0; row < Shared::Rows; ++row) {
        EXPECT_EQ(next.At(2, row), Shared::CollectorWild);
        EXPECT_EQ(next.At(3, row), 1);
    }
}

TEST(RivaveRizeServerTest, ABoughtGameAnswersEachWildInVisitingOrderAndPaysWithTheLast) {
    Fixture f;
    SeriesState state;
    state.Bet = Bet;
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    // Wilds at reel 0 top, reel 0 bottom and reel 3 middle; a value chip of multiplier 5 (18) on reel 1 and a
    // landed mini chip (23) on reel 2.
    out.Window = f.Window({{0, 0, 11}, {0, 2, 13}, {3, 1, 11}, {1, 1, 18}, {2, 0, 23}});
    f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
    ASSERT_TRUE(Rules::GameBought(state));
    ProtoMessage::SpinResp reply;
    f.rules.WriteSpinState(state, reply);
    EXPECT_TRUE(reply.bought_game);

    std::vector<std::int32_t> bought;
    for (int wild = 0; wild < 3; ++wild) {
        const auto answer = f.Buy(state);
        const auto* chip = dynamic_cast<const ProtoMessage::StarBoughtGameResp*>(answer.Reply.get());
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->index, wild);
        bought.push_back(chip->chip);
        EXPECT_EQ(answer.Credit.has_value(), wild == 2) << "only the last answer pays";
        if (wild < 2) {
            EXPECT_TRUE(chip->jackpot_value.empty());
            continue;
        }
        // The 13 (second in the visiting order) bought a jackpot chip; the 11s value or small jackpot chips.
        EXPECT_TRUE(Shared::IsJackpotChip(bought[1]));
        std::int64_t expected = 5 * Bet;  // the landed chip of multiplier 5
        std::vector<std::int64_t> jackpots;
        // Visiting order: reel 0 (top wild, bottom wild), reel 1's chip, reel 2's mini, reel 3's wild.
        for (const std::int32_t id : {bought[0], bought[1], 18, 23, bought[2]}) {
            if (Shared::IsJackpotChip(id)) {
                jackpots.push_back(f.pools.Pay(Shared::TierOfChip(id), Bet));
                expected += jackpots.back();
            } else if (id != 18) {
                expected += ValueMultiplier(id) * Bet;
            }
        }
        EXPECT_EQ(chip->jackpot_value, jackpots);
        EXPECT_EQ(*answer.Credit, expected);
    }
    EXPECT_FALSE(Rules::GameBought(state));
    EXPECT_THROW(f.Buy(state), slotmaths::FeatureRefused) << "no game is left to buy from";
}

TEST(RivaveRizeServerTest, TheRoomListsAnUnpaidGamesWindowWithTheWildsAnsweredShownAsTheirChips) {
    Fixture f;
    SeriesState state;
    state.Bet = Bet;
    // Bought during free spins, so that the series' total takes the game.
    state.FreeLeft = 3;
    state.FeatureMode = Shared::TwinReelsType;
    state.FreeWon = 700;
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window = f.Window({{0, 0, 11}, {4, 2, 13}, {1, 1, 18}});
    f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
    ASSERT_TRUE(Rules::GameBought(state));
    const auto room = [&] {
        ProtoMessage::JoinRoomResp reply;
        f.rules.WriteRoom(state, reply);
        return reply.chip_mutiplier;
    };
    // Rows from the top: reel 0 top is cell 0, reel 1 middle cell 6, reel 4 bottom cell 14.
    std::vector<std::int32_t> expected(Shared::Reels * Shared::Rows, 0);
    expected[0] = 11;
    expected[6] = 18;
    expected[14] = 13;
    EXPECT_EQ(room(), expected);
    const auto first = f.Buy(state);
    const auto* chip = dynamic_cast<const ProtoMessage::StarBoughtGameResp*>(first.Reply.get());
    ASSERT_NE(chip, nullptr);
    expected[0] = chip->chip;
    EXPECT_EQ(room(), expected) << "the wild answered shows the chip it bought";
    const auto last = f.Buy(state);
    ASSERT_TRUE(last.Credit.has_value());
    EXPECT_TRUE(room().empty()) << "a paid game is listed no more";
    EXPECT_EQ(state.FreeWon, 700 + *last.Credit);
}

TEST(RivaveRizeServerTest, AGameAnEarlierBuildStoredIsStillAnsweredAndPaid) {
    Fixture f;
    SeriesState state;
    state.Bet = Bet;
    // The earlier form: held reels, bet, wilds answered (one of two), cells; then one number a cell: a value chip
    // of multiplier 5 (18), and two collector wilds that buy a chip of multiplier 2 (15) and 3 (16), negated.
    state.Extension = {0, Bet, 1, 3, 18, -15, -16};
    ASSERT_TRUE(Rules::GameBought(state));
    ProtoMessage::JoinRoomResp room;
    f.rules.WriteRoom(state, room);
    EXPECT_TRUE(room.chip_mutiplier.empty()) << "its places are unknown: the room shows no window";
    const auto last = f.Buy(state);
    const auto* chip = dynamic_cast<const ProtoMessage::StarBoughtGameResp*>(last.Reply.get());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->index, 1);
    EXPECT_EQ(chip->chip, 16) << "the second wild's chip as stored";
    ASSERT_TRUE(last.Credit.has_value());
    EXPECT_EQ(*last.Credit, (5 + 2 + 3) * Bet);
    EXPECT_FALSE(Rules::GameBought(state));

    // Left unpaid, the next spin pays it.
    state.Extension = {0, Bet, 0, 2, 18, -15};
    slotmaths::SpinOutcome out;
    out.Bet = Bet;
    out.Window = f.Window({});
    f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
    EXPECT_EQ(out.Win, (5 + 2) * Bet);
    EXPECT_FALSE(Rules::GameBought(state));
}

// A stored game at a bet of 0 or below (a damaged store) is no game, in either form: a spin pays nothing of it, and
// nothing below 0.
TEST(RivaveRizeServerTest, AStoredGameAtNoBetIsNoGame) {
    Fixture f;
    struct Case {
        std::vector<std::int64_t> extension;
        bool bought;
        std::int64_t paid;
    };
    const Case cases[] = {
        {{0, -247, 0, 2, 18, -15}, false, 0},  {{0, 0, 0, 2, 18, -15}, false, 0},  {{0, 1, 0, 2, 18, -15}, true, 5 + 2},
        {{0, -247, 0, 1, 0, 18, 0}, false, 0}, {{0, 0, 0, 1, 0, 18, 0}, false, 0}, {{0, 1, 0, 1, 0, 18, 0}, true, 5},
    };
    for (const auto& c : cases) {
        SeriesState state;
        state.Bet = Bet;
        state.Extension = c.extension;
        EXPECT_EQ(Rules::GameBought(state), c.bought) << testing::PrintToString(c.extension);
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Window = f.Window({});
        f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
        EXPECT_EQ(out.Win, c.paid) << testing::PrintToString(c.extension);
    }
}

TEST(RivaveRizeServerTest, TwoScattersWithNoGameBoughtWinOneReSpin) {
    Fixture f;
    struct Case {
        const char* what;
        slotmaths::Grid window;
        std::int32_t freeSpins, reSpins;
    };
    const Case cases[] = {
        {"two scatters", f.Window({{0, 0, 12}, {3, 2, 12}}), 0, Shared::ReSpinsWon},
        {"one scatter", f.Window({{0, 0, 12}}), 0, 0},
        {"three scatters win free spins instead", f.Window({{0, 0, 12}, {2, 1, 12}, {4, 2, 12}}), 8, 0},
        {"two scatters and a bought game", f.Window({{0, 0, 12}, {3, 2, 12}, {1, 1, 11}, {2, 1, 14}}), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeriesState state;
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Window = c.window;
        out.Pays.FreeSpins = c.freeSpins;
        f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
        EXPECT_EQ(out.Pays.ReSpins, c.reSpins);
    }
    // The re-spin plays the whole window again and wins no further re-spin.
    SeriesState state;
    state.Bet = Bet;
    state.ReSpinLeft = Shared::ReSpinsWon;
    slotmaths::SpinOutcome out;
    f.machine->Play(state, Bet, f.random, out);
    EXPECT_EQ(out.Played, slotmaths::SpinOutcome::Kind::ReSpin);
    EXPECT_EQ(state.ReSpinLeft, 0);
    EXPECT_FALSE(state.InSeries());
}

TEST(RivaveRizeServerTest, NoGameIsBoughtWithoutBothAWildAndAChip) {
    Fixture f;
    for (const auto& window : {f.Window({{1, 1, 11}}), f.Window({{1, 1, 14}}), f.Window({})}) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Window = window;
        f.rules.AfterSpin(f.machine->Definition(), state, f.random, f.pools, out);
        EXPECT_FALSE(Rules::GameBought(state));
    }
}

}  // namespace
