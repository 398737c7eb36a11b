// Machine 81, ZirudarAvidozaru, as the server plays it from its shipped definition: wilds anywhere start free spins,
// the wilds of reels 1 to 4 fill the bowl the series' extension keeps, the spin that fills it opens the jackpot wheel
// (its pool paid) and a multiplier wheel and empties it, and a multiplier wheel's value multiplies the way wins; on
// the wire the jackpot wheel's pool comes in a coin update of its own, "wheelJackpot", after the spin's.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "protocol/ProtoLoader.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/wheel/MachineRules_ZirudarAvidozaru.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using Shared = slotdef::Rules_ZirudarAvidozaru;
using Rules = slotmaths::MachineRules_ZirudarAvidozaru;

constexpr int MachineId = 81;
constexpr std::int64_t Bet = 1000;
constexpr std::int32_t W = Shared::Wild;

struct Fixture {
    std::shared_ptr<const slotmaths::SlotMachine> machine = gameservertest::ShippedMachine(MachineId);
    slotmaths::BasePools pools{Shared::Tiers};

    // Evaluates the window given by rows from the top and plays the rules' part of the spin on `state`.
    slotmaths::SpinOutcome Play(const std::vector<std::int32_t>& cells, slotmaths::SeriesState& state,
                                std::uint64_t seed = 1) {
        const auto& d = machine->Definition();
        const bool inFree = state.FreeLeft > 0;
        slotmaths::SpinOutcome out;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        out.Window.Cells = cells;
        state.Bet = Bet;
        out.Bet = Bet;
        out.Played = inFree ? slotmaths::SpinOutcome::Kind::Free : slotmaths::SpinOutcome::Kind::Base;
        out.Multiplier = d.BetMultiplier(Bet);
        machine->Evaluator().Evaluate(out.Window, inFree, out.Pays);
        out.Win = out.Pays.Total * out.Multiplier;
        slotmaths::SpinRandom random(seed);
        machine->Rules()->AfterSpin(d, state, random, pools, out);
        return out;
    }
};

// No way pays and no wild: reels 1, 2 show symbols reels 3 onward lack.
const std::vector<std::int32_t> Plain = {1, 2, 6, 7, 8, 3, 4, 9, 10, 6, 5, 1, 7, 8, 9};

std::vector<std::int32_t> WithWilds(std::vector<std::int32_t> cells, std::initializer_list<int> at) {
    for (const int cell : at) cells[static_cast<std::size_t>(cell)] = W;
    return cells;
}

TEST(ZirudarAvidozaruServerTest, WildsAnywhereStartFreeSpinsAndTheFirstFourReelsFillTheBowl) {
    Fixture f;
    ASSERT_NE(f.machine->Rules(), nullptr);
    struct Case {
        std::vector<std::int32_t> cells;
        int freeSpins;
        int bowl;
    };
    // Cells run row by row from the top; cell 4, 9 and 14 are the last reel's.
    const Case cases[] = {
        {Plain, 0, 0},
        {WithWilds(Plain, {0, 5}), 0, 2},
        {WithWilds(Plain, {4, 9, 14}), 8, 0},
        {WithWilds(Plain, {0, 5, 10, 4}), 10, 3},
        {WithWilds(Plain, {0, 1, 2, 3, 4}), 15, 4},
    };
    for (const auto& c : cases) {
        slotmaths::SeriesState state;
        const auto out = f.Play(c.cells, state);
        EXPECT_EQ(out.Pays.FreeSpins, c.freeSpins);
        EXPECT_EQ(Rules::BowlOf(state), c.bowl);
    }
}

TEST(ZirudarAvidozaruServerTest, TheSpinThatFillsTheBowlPaysAJackpotWheelAndAMultiplierWheelAndEmptiesIt) {
    Fixture f;
    const auto wilds = WithWilds(Plain, {0, 5});
    bool sawMultiplied = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        slotmaths::SeriesState state;
        state.Extension = {Shared::OpenAt - 3};
        // Two wilds leave it one short: it keeps counting, no wheel without a win.
        auto out = f.Play(wilds, state, seed);
        ASSERT_EQ(Rules::BowlOf(state), Shared::OpenAt - 1);
        ASSERT_TRUE(out.WheelStops.empty());
        out = f.Play(wilds, state, seed);
        ASSERT_EQ(Rules::BowlOf(state), 0) << "opened and emptied";
        ASSERT_EQ(out.WheelStops.size(), 2u);
        ASSERT_EQ(out.ShownMode.value_or(-1), Shared::BowlBase);
        const std::int32_t tier = out.WheelStops[0];
        ASSERT_GE(tier, 0);
        ASSERT_LT(tier, Shared::Tiers);
        EXPECT_NE(std::find(Shared::NormalBets.begin(), Shared::NormalBets.end(), out.WheelStops[1]),
                  Shared::NormalBets.end());
        ASSERT_EQ(out.Jackpots.size(), 1u);
        EXPECT_EQ(out.Jackpots[0].type, tier);
        EXPECT_GT(out.Jackpots[0].value, 0);
        EXPECT_EQ(out.Win, out.Jackpots[0].value) << "no way win to multiply";
        sawMultiplied |= out.WheelStops[1] > 0;
    }
    EXPECT_TRUE(sawMultiplied);

    // In free spins the bowl opens as mode 3, and the second wheel is the free-spin wheel's.
    slotmaths::SeriesState free;
    free.FreeLeft = 5;
    free.Extension = {Shared::OpenAt - 1};
    const auto out = f.Play(wilds, free, 7);
    EXPECT_EQ(out.ShownMode.value_or(-1), Shared::BowlFree);
    ASSERT_EQ(out.WheelStops.size(), 2u);
    EXPECT_NE(std::find(Shared::FreeSpinBets.begin(), Shared::FreeSpinBets.end(), out.WheelStops[1]),
              Shared::FreeSpinBets.end());
}

TEST(ZirudarAvidozaruServerTest, AMultiplierWheelMultipliesTheWayWinsAndTheReplyListsIt) {
    Fixture f;
    // A way of 1 over three reels.
    const std::vector<std::int32_t> win = {1, 2, 1, 7, 8, 3, 1, 9, 10, 6, 5, 4, 7, 8, 9};
    int wheels = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        slotmaths::SeriesState state;
        const auto out = f.Play(win, state, seed);
        const std::int64_t plain = out.Pays.Total * out.Multiplier;
        ASSERT_GT(plain, 0);
        if (out.WheelStops.empty()) {
            ASSERT_EQ(out.Win, plain);
            continue;
        }
        ++wheels;
        ASSERT_EQ(out.WheelStops.size(), 1u);
        EXPECT_EQ(out.ShownMode.value_or(-1), Shared::BaseWheel);
        const std::int32_t m = out.WheelStops[0];
        EXPECT_EQ(out.Win, plain * (m > 0 ? m : 1)) << "a 0 leaves the win as it is";
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(*f.machine, out, reply);
        EXPECT_EQ(reply.rand_element, out.WheelStops);
        EXPECT_EQ(reply.feature_mode, Shared::BaseWheel);
    }
    EXPECT_GT(wheels, 0);
}

TEST(ZirudarAvidozaruServerTest, TheJackpotWheelsPoolComesInAWheelJackpotUpdateAfterTheSpinsOwnCoins) {
    auto machines = gameservertest::Started(81);
    machines->AllowTestStops(true);
    gameservertest::RecordingZone zone;
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    // Stops that show as few wilds as each reel allows but one on the first reel whose strip has one; the bowl takes
    // the wilds of the first four reels.
    const auto shipped = gameservertest::ShippedMachine(MachineId);
    ASSERT_TRUE(shipped);
    const auto& reels = shipped->Definition().Reels;
    ProtoMessage::SpinReq request;
    request.bet = Bet;
    std::int32_t bowlWilds = 0;
    bool shown = false;
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto& strip = reels[static_cast<std::size_t>(reel)].Strip;
        const auto wilds = [&](std::size_t s) {
            std::int32_t count = 0;
            for (std::size_t row = 0; row < static_cast<std::size_t>(Shared::Rows); ++row)
                count += strip[(s + row) % strip.size()] == W;
            return count;
        };
        std::optional<std::size_t> best;
        for (std::size_t s = 0; s < strip.size(); ++s) {
            const bool wanted = !shown && reel < Shared::Reels - 1 &&
                                std::find(strip.begin(), strip.end(), W) != strip.end();
            if (wanted && strip[s] != W) continue;
            if (!best || wilds(s) < wilds(*best)) best = s;
        }
        ASSERT_TRUE(best) << "reel " << reel;
        shown |= wilds(*best) > 0;
        request.test_data.push_back(static_cast<std::int32_t>(*best));
        if (reel < Shared::Reels - 1) bowlWilds += wilds(*best);
    }
    ASSERT_GT(bowlWilds, 0);

    struct Sent {
        std::vector<std::string> order;
        std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
        std::shared_ptr<ProtoMessage::SpinResp> spin;
    };
    const auto play = [&](std::int32_t bowl) {
        slotmaths::SeriesState state;
        state.Extension = {bowl};
        EXPECT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, state, 0));
        zone.sent.clear();
        machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        zone.DropExperience();
        Sent sent;
        for (const auto& [command, params] : zone.sent) {
            sent.order.push_back(command);
            if (command == "updatechips")
                sent.updates.push_back(
                    ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
        }
        sent.spin = zone.Last<ProtoMessage::SpinResp>("spin");
        return sent;
    };

    // One wild short of the opening: the spin's own coins alone.
    std::int64_t before = zone.Player().Chips;
    const Sent short_ = play(Shared::OpenAt - bowlWilds - 1);
    ASSERT_TRUE(short_.spin);
    ASSERT_TRUE(short_.spin->jackpot_result.empty());
    EXPECT_EQ(short_.order, (std::vector<std::string>{"updatechips", "spin"}));
    ASSERT_EQ(short_.updates.size(), 1u);
    EXPECT_EQ(short_.updates[0]->command, "spin");
    EXPECT_EQ(short_.updates[0]->finalChips, zone.Player().Chips);
    EXPECT_EQ(zone.Player().Chips, before - Bet + short_.spin->win_sum);

    // The wild that opens the bowl: the jackpot wheel's pool, in the spin's win, is sent apart after the spin's coins.
    before = zone.Player().Chips;
    const Sent opened = play(Shared::OpenAt - bowlWilds);
    ASSERT_TRUE(opened.spin);
    ASSERT_EQ(opened.spin->jackpot_result.size(), 1u);
    const std::int64_t pool = opened.spin->jackpot_result[0]->value;
    EXPECT_GT(pool, 0);
    EXPECT_EQ(opened.spin->feature_mode, Shared::BowlBase);
    EXPECT_GE(opened.spin->win_sum, pool) << "the pool is in the spin's win";
    EXPECT_EQ(opened.order, (std::vector<std::string>{"updatechips", "updatechips", "spin"}));
    ASSERT_EQ(opened.updates.size(), 2u);
    EXPECT_EQ(opened.updates[0]->command, "spin");
    EXPECT_EQ(opened.updates[0]->changeChips, opened.spin->win_sum - pool - Bet);
    EXPECT_EQ(opened.updates[0]->finalChips, before - Bet + opened.spin->win_sum - pool) << "without the pool";
    EXPECT_EQ(opened.updates[1]->command, "wheelJackpot");
    EXPECT_EQ(opened.updates[1]->changeChips, pool);
    EXPECT_EQ(opened.updates[1]->finalChips, zone.Player().Chips) << "the balance stored with the spin";
    EXPECT_EQ(zone.Player().Chips, before - Bet + opened.spin->win_sum);
    EXPECT_EQ(Rules::BowlOf(*zone.Players().FindSeries(zone.Player().Id, MachineId)), 0);
}

}  // namespace
