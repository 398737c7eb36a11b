// VurivuzOdarazed (16) played through the real client against the local game server's real maths, stepped at 45
// frames per second: two hundred spins whose coins add up on both sides with the pick games the seed wins played
// to their end, and each pick's timeline from its spin: the bowl opens, the pop-up shows, every pick is answered
// in turn, the won pop-up shows the sequence's last tier and the award, and the coins reach the displays when it
// closes; "Spin" is ignored from the spin that won the pick until the won pop-up has closed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SymbolController.h"
#include "net/MachineServices.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

constexpr int kCode = 16;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins a pick with the twelfth spin, and more later.
constexpr std::uint64_t kSeed = 154;

using Machine = SlotMachineController_VurivuzOdarazed;

class MachineVurivuzOdarazedTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        RestartServer(slots);
    }

    Machine& Pick() { return *dynamic_cast<Machine*>(machine); }

    std::int64_t ServerChips() { return server->Players().Find(PlayerId())->Chips; }

    // A "Spin" now starts nothing and takes no coins: the server plays no round (a pick's answer, which the
    // server may be paying meanwhile on its own thread, adds coins and plays none).
    void SpinIgnored(const char* when) {
        const auto before = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        const std::int64_t chips = ServerChips();
        const std::size_t rounds = server->Rounds().Count();
        Dispatcher::Dispatch("Spin");
        Frames(3);
        EXPECT_FALSE(machine->SpinEventDataN->IsSpinning) << when;
        const auto after = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        EXPECT_EQ(after, before) << when;
        EXPECT_EQ(server->Rounds().Count(), rounds) << when;
        EXPECT_GE(ServerChips(), chips) << when;
    }

    // Plays the pending pick to its end as a player does, checking its timeline; the coins it paid.
    std::int64_t PlaysThePick() {
        auto& m = Pick();
        auto* popup = m.PickPopup.get();
        auto* won = m.WonPopup.get();
        const auto& record = *m.SpinEventDataN;
        EXPECT_TRUE(record.JackpotResultTypes && !record.JackpotResultTypes->empty());
        if (!popup || !won || !record.JackpotResultTypes) return 0;
        const auto types = *record.JackpotResultTypes;
        SpinIgnored("a pick won, its pop-up not yet open");
        // The bowl closes and opens, then the pop-up takes the picks.
        EXPECT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0));
        EXPECT_EQ(popup->transform()->parent(), m.PickFlow.FlowParts.FrontContainer->transform());
        std::int32_t item = 0;
        while (popup->HasPicksLeft() && item < Machine::PickItems) {
            if (!StepUntil([&] { return popup->IsSelectEnable || !popup->HasPicksLeft(); }, 60.0)) break;
            if (!popup->HasPicksLeft()) break;
            popup->SelectItem(item++);
            SpinIgnored("a pick under way");
        }
        EXPECT_EQ(item, static_cast<std::int32_t>(types.size())) << "one pick an item, each answered ok";
        // The award arrives, and the won pop-up shows the last tier and its coins.
        EXPECT_TRUE(StepUntil([&] { return won->gameObject()->activeSelf(); }, 60.0));
        EXPECT_EQ(won->Type, types.back());
        const std::int64_t prize = won->Value;
        EXPECT_GT(prize, 0);
        const std::int64_t shownBefore = Shown();
        SpinIgnored("the won pop-up open");
        EXPECT_EQ(Shown(), shownBefore) << "the award waits for the pop-up to close";
        EXPECT_TRUE(StepUntil([&] { return !m.PickFlow.IsPending(); }, 60.0));
        EXPECT_FALSE(won->gameObject()->activeSelf());
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(Shown(), ServerChips()) << "the award shown once the pop-up closed";
        return prize;
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
};

TEST_F(MachineVurivuzOdarazedTest, TwoHundredSpinsWithTheirPicksAddUpAndSpinIsIgnoredThroughEachPick) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 25);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    ASSERT_EQ(start, ServerChips());
    std::int64_t paid = 0, won = 0, prizes = 0;
    int picks = 0;
    for (int spin = 0; spin < 200 || InSeries() || Pick().PickFlow.IsPending(); ++spin) {
        if (Pick().PickFlow.IsPending()) {
            ++picks;
            prizes += PlaysThePick();
            ASSERT_FALSE(Pick().PickFlow.IsPending());
            continue;
        }
        const bool series = InSeries();
        const auto last = NextSpin();
        const bool free = series && !seriesEndShown.has_value();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
        const std::int64_t cost = free ? 0 : kBet;
        EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "spin " << spin;
        paid += cost;
        won += last->Spin->win_sum;
    }
    Frames(2);
    EXPECT_GE(picks, 1);
    EXPECT_EQ(ServerChips(), start - paid + won + prizes);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, ServerChips());
    RecordProperty("picks", picks);
}

TEST_F(MachineVurivuzOdarazedTest, ThePoolsFollowTheServerAndTheBetAndSymbols16And17DrawOnTop) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(kCode, kBet, 25);
    auto& m = Pick();
    // Every cell of 16 or 17 is followed among its siblings only by cells of 16 or 17.
    const auto onTop = [](const std::string& name) { return name == "16" || name == "17"; };
    for (const auto& [reel, cells] : m.CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (!cell || !onTop(cell->SymbolSpriteName)) continue;
            engine::Transform* parent = cell->transform()->parent();
            bool after = false;
            for (int i = 0; i < parent->childCount(); ++i) {
                engine::Transform* child = parent->GetChild(i);
                if (child == cell->transform()) after = true;
                else if (after) {
                    const auto* other = child->gameObject()->GetComponent<SymbolController>();
                    EXPECT_TRUE(other == nullptr || onTop(other->SymbolSpriteName)) << "reel " << reel;
                }
            }
        }
    }
    // The first bet starts the ticker; the server's first answer shows at once.
    auto& pools = m.JackpotPools;
    ASSERT_TRUE(StepUntil([&] { return pools.HasLists(); }, 10.0));
    ASSERT_EQ(pools.Count(), 4u);
    const std::vector<double> first = *pools.LastJackpotList;
    EXPECT_EQ(first, *pools.CurrentJackpotList);
    EXPECT_GT(first[3], first[0]);
    // A bet of ten times the first option's shows the pools at rest ten times as large, at once.
    const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
    ASSERT_GT(options.size(), 1u);
    const double ratio = static_cast<double>(options[1]->bet) / static_cast<double>(options[0]->bet);
    bet->BetIndex = 1;
    bet->Bet = options[1]->bet;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    EXPECT_FLOAT_EQ(pools.JackPotBetMultiple, ratio);
    for (std::size_t tier = 0; tier < 4; ++tier)
        EXPECT_NEAR((*pools.LastJackpotList)[tier], first[tier] * ratio, 1e-6 * first[tier] * ratio) << tier;
    // The same step again leaves the running ticker alone; a broadcast asks at once and its answer jumps.
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    EXPECT_FALSE(pools.isJackPotRefreshNeed);
    Dispatcher::Dispatch("JackpotBroadcastMessage");
    ASSERT_TRUE(StepUntil([&] { return !pools.isJackPotRefreshNeed; }, 10.0));
    EXPECT_EQ(*pools.LastJackpotList, *pools.CurrentJackpotList);
    EXPECT_GE((*pools.LastJackpotList)[3], first[3] * ratio * 0.999);
}

}  // namespace
