// Machine 41, Virada, as the server plays it from its shipped definition: the wild columns kept for the next spin
// cover their reels before the window is evaluated, and each reply (and the room reply) names the next spin's; an
// extra row's scatters count with the window's for the scatter pay (listed at index -1) and the trigger; a trigger
// opens the step wheel, whose every sector kind moves the series as its item says, paying the feature's win once
// with the wheel's last spin, and its mean pay is that of its plays; a free spin asked for with the wheel open
// settles it with the trigger's spins. Every spin replays as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/gameserver/DrawnNumber.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Virada.h"

namespace {

using slotmaths::SeriesState;
using Virada = slotmaths::MachineRules_Virada;
using Rules = slotdef::Rules_Virada;
using gameservertest::ServeSpin;
using gameservertest::ShippedMachine;

constexpr int MachineId = 41;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 41;
constexpr int Reels = 5;

slotmaths::MachineRules::FeatureAnswer Command(const slotmaths::SlotMachine& machine, SeriesState& state,
                                               const std::string& command, slotmaths::SpinRandom& random) {
    const std::vector<std::uint8_t> none;
    return machine.Rules()->Feature({command, none, random, random}, machine.Definition(), state);
}

// `opened` with its wheel at `step` and `win` won.
SeriesState At(SeriesState opened, std::int32_t step, std::int64_t win) {
    opened.Extension[opened.Extension.size() - 2] = step;
    opened.Extension[opened.Extension.size() - 1] = win;
    return opened;
}

// A base spin's trigger of 10 free spins, its wheel open at `step` with `win` won.
SeriesState OpenAt(const slotmaths::SlotMachine& machine, std::int32_t step, std::int64_t win,
                   slotmaths::SpinRandom& random) {
    SeriesState state;
    for (int spin = 0; spin < 20000 && !Virada::OpenWheel(state); ++spin) {
        state = SeriesState{};
        ServeSpin(machine, random, state, Bet, Seed);
    }
    EXPECT_TRUE(Virada::OpenWheel(state)) << "a trigger opened the wheel";
    return At(std::move(state), step, win);
}

TEST(ViradaServerTest, TheKeptColumnsCoverTheirReelsAndEachReplyNamesTheNext) {
    const auto machine = ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Virada*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(Seed);
    SeriesState state;
    int covered = 0, rows = 0;
    for (int spin = 0; spin < 1500; ++spin) {
        const auto columns = Virada::NextColumns(state);
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        ASSERT_EQ(reply.rudev_intrusion_result_list.size(), 1u) << "spin " << spin;
        EXPECT_EQ(reply.rudev_intrusion_result_list.front()->first_theme_reels, Virada::NextColumns(state));
        EXPECT_EQ(reply.extra_row, Virada::ExtraRow(state));
        EXPECT_LE(reply.extra_row.size(), static_cast<std::size_t>(Rules::MaxExtraRow));
        rows += !reply.extra_row.empty();
        for (const auto reel : columns) {
            ++covered;
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(reply.element[static_cast<std::size_t>(reel + Reels * row)], Rules::WildId)
                    << "spin " << spin << " reel " << reel;
        }
        if (state.InSeries()) {
            // Base spins only: the series is left, its next columns kept.
            auto kept = state.Extension;
            state = SeriesState{};
            state.Extension = std::move(kept);
        }
    }
    EXPECT_GT(covered, 50) << "columns were drawn and laid";
    EXPECT_GT(rows, 50) << "extra rows were drawn";

    ProtoMessage::JoinRoomResp room;
    machine->Rules()->WriteRoom(state, room);
    ASSERT_EQ(room.rudev_intrusion_result_list.size(), 1u);
    EXPECT_EQ(room.rudev_intrusion_result_list.front()->first_theme_reels, Virada::NextColumns(state));
}

TEST(ViradaServerTest, AnExtraRowsScattersCountForTheScatterPayAndTheTrigger) {
    const auto machine = ShippedMachine(MachineId);
    const auto* scatter = machine->Definition().SymbolOf(Rules::ScatterId);
    ASSERT_NE(scatter, nullptr);
    slotmaths::SpinRandom random(Seed);
    int counted = 0;
    for (int spin = 0; spin < 60000 && counted < 5; ++spin) {
        SeriesState state;
        const auto reply = ServeSpin(*machine, random, state, Bet, Seed);
        const auto extra = std::count(reply.extra_row.begin(), reply.extra_row.end(), Rules::ScatterId);
        const auto shown = std::count(reply.element.begin(), reply.element.end(), Rules::ScatterId);
        if (extra == 0 || shown + extra < 3) continue;
        ++counted;
        const auto pay =
            std::find_if(reply.line_pay.begin(), reply.line_pay.end(), [](const auto& p) { return p->index == -1; });
        ASSERT_NE(pay, reply.line_pay.end()) << "spin " << spin;
        // The pay row of the whole count, read as the trigger's tip reads it.
        const std::int32_t expected = scatter->RowPayFor(static_cast<int>(shown + extra));
        EXPECT_EQ((*pay)->type, Rules::ScatterId);
        EXPECT_EQ((*pay)->value, expected);
        EXPECT_EQ(reply.scatter_win, expected * Bet);
        EXPECT_EQ(reply.free_spin_num, 10) << "three scatters with the extra row's";
        EXPECT_TRUE(Virada::OpenWheel(state));
    }
    EXPECT_GT(counted, 0);
}

TEST(ViradaServerTest, TheWheelMovesTheSeriesAsItsSectorSays) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    int seen[4] = {};  // multiplier, free spins, jackpot, last-step multiplier
    // One trigger's open wheel, set to each step in turn: each round draws its sector afresh.
    const SeriesState opened = OpenAt(*machine, 0, 0, random);
    for (int round = 0; round < 400; ++round) {
        const std::int32_t step = round % Rules::Steps;
        const std::int64_t before = 300;
        SeriesState state = At(opened, step, before);
        const auto trigger = state.FreeLeft;
        state.Bet = Bet;
        const auto config = Command(*machine, state, Virada::ConfigCommand, random);
        const auto& map = *std::dynamic_pointer_cast<ProtoMessage::ViradaFeatureConfig>(config.Reply);
        ASSERT_EQ(map.spin_map.size(), static_cast<std::size_t>(Rules::Steps));
        EXPECT_EQ(map.step, step);
        EXPECT_EQ(map.win, before);
        const auto answer = Command(*machine, state, Virada::WheelCommand, random);
        const auto& spin = *std::dynamic_pointer_cast<ProtoMessage::ViradaFeatureResp>(answer.Reply);
        EXPECT_EQ(spin.step, step);
        const auto item = Rules::ItemAt(step, spin.index);
        SCOPED_TRACE("step " + std::to_string(step) + " sector " + std::to_string(spin.index));
        switch (item.What) {
        case Rules::Kind::Multiplier:
            EXPECT_EQ(spin.win, before + item.Value * Bet);
            if (step + 1 < Rules::Steps) {
                ++seen[0];
                ASSERT_TRUE(Virada::OpenWheel(state));
                EXPECT_EQ(Virada::OpenWheel(state)->Step, step + 1);
                EXPECT_FALSE(answer.Credit) << "the win waits for the wheel's end";
            } else {
                ++seen[3];
                EXPECT_FALSE(Virada::OpenWheel(state));
                EXPECT_EQ(state.FreeLeft, trigger) << "the trigger's free spins";
                EXPECT_EQ(state.FeatureMode, Rules::WheelSettledType);
                EXPECT_EQ(answer.Credit, spin.win);
            }
            break;
        case Rules::Kind::FreeSpins:
            ++seen[1];
            EXPECT_EQ(spin.win, before);
            EXPECT_FALSE(Virada::OpenWheel(state));
            EXPECT_EQ(state.FreeLeft, item.Value);
            EXPECT_EQ(state.FeatureMode, Rules::WheelSettledType);
            EXPECT_EQ(answer.Credit, before);
            EXPECT_TRUE(answer.Cause.empty());
            break;
        case Rules::Kind::Jackpot:
            ++seen[2];
            EXPECT_EQ(spin.win, before + slotmaths::BasePools(Rules::Tiers).Pay(item.Value, Bet))
                << "the tier's pool, at its base without the server's";
            EXPECT_EQ(answer.Credit, spin.win);
            EXPECT_EQ(answer.Cause, Virada::JackpotCause);
            EXPECT_EQ(state.FreeLeft, 0) << "no free spin after a jackpot";
            EXPECT_FALSE(Virada::OpenWheel(state));
            break;
        }
        if (!Virada::OpenWheel(state)) {
            EXPECT_THROW(Command(*machine, state, Virada::WheelCommand, random), slotmaths::FeatureRefused)
                << "asked again once settled";
        }
    }
    for (const int kind : seen) EXPECT_GT(kind, 0);
}

// Pools that pay `grand` for the grand and nothing for the other tiers.
class GrandOnly final : public slotmaths::ChipJackpots {
public:
    explicit GrandOnly(std::int64_t grand) : grand_(grand) {}
    std::int64_t Pay(std::int32_t type, std::int64_t) override {
        return type == static_cast<std::int32_t>(Rules::Tier::Grand) ? grand_ : 0;
    }

private:
    std::int64_t grand_;
};

// The wheel's mean pay: the last step's by hand (its multipliers, 145 bets in all, and the grand over 20 sectors),
// a step's as the mean of the wheel played out many times from it, and none without an open wheel.
TEST(ViradaServerTest, TheWheelsMeanPayIsThatOfItsPlaysToTheEnd) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    SeriesState opened = OpenAt(*machine, 0, 0, random);
    opened.Bet = Bet;
    GrandOnly grand(1'000'000);
    const auto last = Virada::ExpectedWheelPay(At(opened, Rules::Steps - 1, 300), grand);
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(*last, 300 + (145.0 * Bet + 1'000'000) / Rules::Sectors);

    // Without pools every play's pay is a few whole bets: a sampled mean close to the reckoned one.
    GrandOnly none(0);
    for (const std::int32_t step : {0, 2}) {
        const SeriesState from = At(opened, step, 0);
        constexpr int kPlays = 40'000;
        double sum = 0.0;
        for (int play = 0; play < kPlays; ++play) {
            SeriesState state = from;
            sum += static_cast<double>(
                machine->Rules()->SimulateFeatureGame(machine->Definition(), state, random, none));
        }
        const auto expected = Virada::ExpectedWheelPay(from, none);
        ASSERT_TRUE(expected) << "step " << step;
        EXPECT_NEAR(sum / kPlays / Bet, *expected / Bet, 0.15) << "step " << step;
    }

    EXPECT_FALSE(Virada::ExpectedWheelPay(SeriesState{}, grand)) << "no wheel";
    SeriesState spent = opened;
    spent.FreeLeft = 0;
    EXPECT_FALSE(Virada::ExpectedWheelPay(spent, grand)) << "no free spins behind the wheel: nothing is played";
}

TEST(ViradaServerTest, AFreeSpinWithTheWheelOpenSettlesItWithTheTriggersSpins) {
    const auto machine = ShippedMachine(MachineId);
    slotmaths::SpinRandom random(Seed);
    SeriesState state = OpenAt(*machine, 2, 500, random);
    const auto trigger = state.FreeLeft;
    ServeSpin(*machine, random, state, Bet, Seed);
    EXPECT_FALSE(Virada::OpenWheel(state));
    EXPECT_EQ(state.FreeDone, 1);
    EXPECT_GE(state.FreeLeft, trigger - 1) << "the trigger's spins, one played";
    EXPECT_EQ(state.FeatureMode, Rules::WheelSettledType);
    EXPECT_THROW(Command(*machine, state, Virada::ConfigCommand, random), slotmaths::FeatureRefused);
}

TEST(ViradaServerTest, TheSectorTextsReadAsTheirItems) {
    struct Case {
        const char* text;
        Rules::Kind what;
        std::int32_t value;
    } const cases[] = {
        {"10FS", Rules::Kind::FreeSpins, 10}, {"25FS", Rules::Kind::FreeSpins, 25}, {"MINOR", Rules::Kind::Jackpot, 0},
        {"GRAND", Rules::Kind::Jackpot, 2},   {"8", Rules::Kind::Multiplier, 8},    {"x7", Rules::Kind::Multiplier, 1},
        {"FS", Rules::Kind::Multiplier, 1},   {"", Rules::Kind::Multiplier, 1},
    };
    for (const auto& c : cases) {
        const auto item = Rules::ItemOf(c.text);
        EXPECT_EQ(item.What, c.what) << c.text;
        EXPECT_EQ(item.Value, c.value) << c.text;
    }
    EXPECT_EQ(Rules::ItemAt(0, 0).What, Rules::Kind::FreeSpins);
    EXPECT_EQ(Rules::ItemAt(Rules::Steps, 0).What, Rules::Kind::Multiplier) << "outside the map";
    EXPECT_EQ(Rules::ItemAt(0, Rules::Sectors).What, Rules::Kind::Multiplier) << "outside the sectors";
}

}  // namespace

namespace {

// A spin shows an extra row when its first number below 1000 is under 100; the row's length is drawn from 17
// numbers, 1 to 7 symbols taking 1, 2, 4, 4, 3, 2 and 1 of them: the first and the last number of every box
// written out.
TEST(ViradaServerTest, TheExtraRowAndItsLengthFollowTheirDrawsAtEveryBoxsEdges) {
    const auto machine = ShippedMachine(MachineId);
    const auto* rules = machine->Rules();
    ASSERT_NE(dynamic_cast<const Virada*>(rules), nullptr);
    struct Case {
        std::uint32_t shown, drawn;
        std::size_t length;
    };
    const Case cases[] = {{0, 0, 1},   {99, 0, 1},   {99, 1, 2},   {99, 2, 2},  {99, 3, 3},
                          {99, 6, 3},  {99, 7, 4},   {99, 10, 4},  {99, 11, 5}, {99, 13, 5},
                          {99, 14, 6}, {99, 15, 6},  {99, 16, 7},  {100, 16, 0}, {999, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("numbers " + std::to_string(c.shown) + " and " + std::to_string(c.drawn));
        auto random = gameservertest::DrawingFirst({{1000, c.shown}, {17, c.drawn}});
        SeriesState state;
        slotmaths::SpinOutcome out;
        out.Bet = Bet;
        out.Window.Resize(Reels, 3);
        std::fill(out.Window.Cells.begin(), out.Window.Cells.end(), 1);
        slotmaths::BasePools pools{4};
        rules->AfterSpin(machine->Definition(), state, random, pools, out);
        EXPECT_EQ(Virada::ExtraRow(state).size(), c.length);
    }
}

}  // namespace
