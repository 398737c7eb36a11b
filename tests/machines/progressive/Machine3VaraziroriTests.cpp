// 3Varazirori (machine 50) played on scripted replies at 45 frames per second: its start-up routine registers its
// five handlers before the base start-up runs, and the jackpot award sequence of a scripted jackpot: the bottom bar
// off at the spin's end, the pop-up 1.2 s (no other win) or 2.2 s (a win) after the reels stop with the game clock
// stopped while it shows, each close handing its award's coin change on, a second jackpot 0.5 s after the first
// closes, and the clock, the flag and the bottom bar back only after the last.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/progressive/SlotMachineController_3Varazirori.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Varazirori = SlotMachineController_3Varazirori;
constexpr float Fps = 45.0f;

class VaraziroriTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        machineOf = [this] { return BuildVarazirori(8); };
    }

    // The machine with its pool texts and pop-up; the build runs `frames` frames.
    Varazirori* BuildVarazirori(int frames) {
        pools.clear();
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        for (const char* name : {"MiniValue", "MinorValue", "MajorValue"})
            pools.push_back(engine::GameObject::Create(name, object)->AddComponent<engine::Text>());
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        varazirori = object->AddComponent<Varazirori>();
        machine = varazirori;
        slottest::MachineFixture::Frames(frames);
        return varazirori;
    }

    static std::shared_ptr<Svr_JackpotBonusEventData> Award(std::int64_t change, std::int64_t final) {
        auto award = std::make_shared<Svr_JackpotBonusEventData>();
        award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        auto update = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->command = "bullJackpot";
        update->changeChips = change;
        update->finalChips = final;
        award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = update;
        return award;
    }

    static std::shared_ptr<ProtoMessage::JackpotResult> Result(std::int32_t type, std::int64_t value) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = type;
        result->value = value;
        result->index = -1;
        return result;
    }

    // The coin changes of the prizes handed to the coin display so far.
    std::vector<std::int64_t> PrizeCoins() const {
        std::vector<std::int64_t> coins;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto change = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
            if (events[i] == "Svr_ChipsUpdate" && change && change->UpdateChipsResp_N &&
                change->UpdateChipsResp_N->command == "bullJackpot")
                coins.push_back(change->UpdateChipsResp_N->changeChips);
        }
        return coins;
    }

    std::vector<engine::Text*> pools;
    TipJackpotGot* popup = nullptr;
    Varazirori* varazirori = nullptr;
};

TEST_F(VaraziroriTest, TheStartUpRegistersItsFiveHandlersBeforeTheBaseStartUpRuns) {
    machineOf = nullptr;
    BuildVarazirori(1);
    // The first frame ran the routine's first step: the machine's handlers are on the bus, the base's not yet.
    for (const char* event :
         {"VaraziroriGetJackPot", "JackpotBroadcastMessage", "TipJackpotClosed", "Svr_JackpotBonusCollect", "SpinEnd"})
        EXPECT_TRUE(Dispatcher::IsEventRegistered(event)) << event;
    EXPECT_FALSE(Dispatcher::IsEventRegistered("Svr_SpinResult"));
    EXPECT_FALSE(varazirori->Grid().CurSlotData);
    // A pool answer before the build is shown already, and the build then finishes.
    auto answer = std::make_shared<JackpotResultEventData>();
    answer->JackpotList = std::vector<std::int64_t>{1'000, 20'000, 300'000};
    Dispatcher::Dispatch("VaraziroriGetJackPot", answer);
    slottest::MachineFixture::Frames(8);
    EXPECT_TRUE(Dispatcher::IsEventRegistered("Svr_SpinResult"));
    ASSERT_TRUE(varazirori->Grid().CurSlotData);
    EXPECT_EQ(pools[0]->text, "$1,000");
    EXPECT_EQ(pools[2]->text, "$300,000");

    // Destruction takes the five away with the base's.
    engine::Object::Destroy(varazirori->transform()->parent()->parent()->gameObject());
    machine = nullptr;
    slottest::MachineFixture::Frames(2);
    for (const char* event : {"VaraziroriGetJackPot", "Svr_JackpotBonusCollect", "SpinEnd"})
        EXPECT_FALSE(Dispatcher::IsEventRegistered(event)) << event;
}

TEST_F(VaraziroriTest, AMixedBarLinePaidAsTheAnyBarHighlightsItsRunAndShowsTheThreeBars) {
    bundle.text = slottest::ShippedDefinition(50);
    BuildAndBet();
    // The middle row (pay line 1) shows 1, 2, 1, 3 and a bell; a wild on reel 2 in the second case.
    for (const bool wild : {false, true}) {
        SCOPED_TRACE(wild ? "with a wild" : "bars only");
        script.push_back([wild](ProtoMessage::SpinResp& reply) {
            reply.element = {4, 6, 8, 4, 6, 1, wild ? 11 : 2, 1, 3, 5, 7, 9, 7, 9, 7};
            reply.line_pay = {slottest::Pay(0, Varazirori::AnyBarId, 6)};
            reply.win_sum = 6 * 4;
        });
        const std::size_t before = scene.log.size();
        Land();
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(scene.log.begin() + static_cast<std::ptrdiff_t>(before), scene.log.end(),
                               [](const std::string& entry) { return entry.rfind("line3:", 0) == 0; });
        }, 10.0f));
        const auto tip = std::find_if(scene.log.begin() + static_cast<std::ptrdiff_t>(before), scene.log.end(),
                                      [](const std::string& entry) { return entry.rfind("line3:", 0) == 0; });
        EXPECT_EQ(tip->rfind("line3:ANY 4:", 0), 0u) << *tip;
        for (int reel = 0; reel < 5; ++reel) {
            const SymbolController* cell = machine->Grid().ShownCell(reel, 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->IsLineRewardEffect, reel < 4) << "reel " << reel;
        }
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning && Count("SpinEnd") > 0; }, 10.0f));
        for (int frame = 0; frame < 90; ++frame) Step();
    }
}

TEST_F(VaraziroriTest, ANewFreeSpinSeriesOpensItsStartPopUpTwoSecondsAfterItsTrigger) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 10; });
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 20.0f));
    const long long trigger = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 10.0f));
    const long long shown = engine::Time::frameCount() - trigger;
    EXPECT_GE(shown, static_cast<long long>(Varazirori::FreeSpinStartDelay * Fps));
    EXPECT_LE(shown, static_cast<long long>(Varazirori::FreeSpinStartDelay * Fps) + 3);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 10);
}

TEST_F(VaraziroriTest, ThePoolsCountTowardTheAnswersAtTheBetOverTheRoomsFirstBet) {
    BuildAndBet();
    const auto answer = [](std::vector<std::int64_t> values) {
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = std::move(values);
        Dispatcher::Dispatch("VaraziroriGetJackPot", data);
    };
    // The server's order is mini, minor, major.
    answer({1'000, 20'000, 300'000});
    Step();
    EXPECT_EQ(pools[0]->text, "$1,000");
    EXPECT_EQ(pools[1]->text, "$20,000");
    EXPECT_EQ(pools[2]->text, "$300,000");
    answer({1'450, 20'000, 250'000});
    Step();
    EXPECT_EQ(pools[0]->text, "$1,000") << "a higher answer is counted toward";
    EXPECT_EQ(pools[2]->text, "$250,000") << "a lower one shows at once";
    ASSERT_TRUE(StepUntil([&] { return pools[0]->text == "$1,450"; }, 60.0f));
    // The room's bets are 100, 200 and 1,000: the third step shows ten times the pools at once.
    bet->BetIndex = 2;
    bet->Bet = 1'000;
    bet->UserBetType = 1;
    Dispatcher::Dispatch("Bet", bet);
    Step();
    EXPECT_EQ(pools[0]->text, "$14,500");
    EXPECT_EQ(pools[2]->text, "$2,500,000");
    // After a broadcast the next answer shows at once, also when it is higher.
    Dispatcher::Dispatch("JackpotBroadcastMessage");
    Step();
    answer({2'000, 20'000, 100'000});
    Step();
    EXPECT_EQ(pools[0]->text, "$20,000");
    EXPECT_EQ(pools[2]->text, "$1,000,000");
}

struct AwardCase {
    std::string name;
    std::int64_t lineWin;
    std::vector<std::int64_t> jackpots;  // mini, minor, ... in award order
    float delay;
};

TEST_F(VaraziroriTest, AScriptedJackpotShowsItsPopUpsCoinsAndBottomBarInOrder) {
    const std::vector<AwardCase> cases = {
        {"a jackpot alone", 0, {5'000}, 1.2f},
        {"two jackpots with a line win", 300, {5'000, 20'000}, 2.2f},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAndBet();
        Listen({"BottomOpEnable", "TipJackpotClosed"});
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            if (c.lineWin > 0) {
                reply.line_pay.push_back(slottest::Pay(1, 1, 3));
                reply.win_sum = c.lineWin;
            }
            for (std::size_t k = 0; k < c.jackpots.size(); ++k)
                reply.jackpot_result.push_back(Result(static_cast<std::int32_t>(k), c.jackpots[k]));
        });
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }, 10.0f));
        // The server's coin updates of the prizes follow its reply, while the reels still turn.
        std::int64_t balance = zone->chips;
        for (const std::int64_t prize : c.jackpots) {
            balance += prize;
            Dispatcher::Dispatch("Svr_JackpotBonusCollect", Award(prize, balance));
        }
        const SpinEventData& spin = *machine->SpinRecord();
        ASSERT_TRUE(StepUntil([&] { return spin.IsSpinningEnd; }, 10.0f));
        const long long landed = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > 0; }, 10.0f));
        Step();
        EXPECT_TRUE(spin.IsGotJackpotResult);
        ASSERT_GE(Count("BottomOpEnable"), 1);
        EXPECT_FALSE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable) << "the bar is off from the spin's end";

        std::vector<long long> shownAt, closedAt;
        for (std::size_t k = 0; k < c.jackpots.size(); ++k) {
            ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 10.0f)) << "pop-up " << k;
            shownAt.push_back(engine::Time::frameCount());
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_EQ(popup->Value, c.jackpots[k]);
            EXPECT_EQ(popup->Type, 3 - static_cast<std::int32_t>(k)) << "the mini's picture first, then the minor's";
            EXPECT_TRUE(spin.IsGotJackpotResult);
            EXPECT_EQ(PrizeCoins().size(), k) << "no coins before the pop-up closes";
            const int closes = Count("TipJackpotClosed");
            popup->OnClose();
            ASSERT_TRUE(StepUntil([&] { return Count("TipJackpotClosed") > closes; }, 5.0f));
            closedAt.push_back(engine::Time::frameCount());
            if (k + 1 < c.jackpots.size()) {
                Step();
                EXPECT_FALSE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable) << "the bar waits for the last";
                EXPECT_TRUE(spin.IsGotJackpotResult);
                EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stays stopped between the pop-ups";
            }
        }
        // The first shows the delay after the reels stopped (the stop is looked for every 0.4 s), the next 0.5 s after
        // its predecessor closed.
        const long long first = shownAt.front() - landed;
        EXPECT_GE(first, static_cast<long long>(c.delay * Fps));
        EXPECT_LE(first, static_cast<long long>((c.delay + 0.4f) * Fps) + 2);
        for (std::size_t k = 1; k < shownAt.size(); ++k) {
            EXPECT_GE(shownAt[k] - closedAt[k - 1], static_cast<long long>(0.5f * Fps) - 1);
            EXPECT_LE(shownAt[k] - closedAt[k - 1], static_cast<long long>(0.5f * Fps) + 3);
        }
        ASSERT_TRUE(StepUntil([&] { return !spin.IsGotJackpotResult; }, 5.0f));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Step();
        EXPECT_EQ(PrizeCoins(), c.jackpots) << "each close handed its own award on";
        EXPECT_TRUE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable);
        EXPECT_EQ(ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips,
                  zone->chips)
            << "the spin's coin update ends on the current coins";
        TearDown();
        SetUp();
    }
}

TEST(VaraziroriPopupTypeTest, EachReplyTypeShowsItsOwnTierPicture) {
    struct Case {
        std::int32_t replyType, picture;
    };
    // The reply counts from the mini up, the pictures from the grand down; other values pass as they are.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {-1, -1}, {4, 4}};
    for (const Case& c : cases) EXPECT_EQ(Varazirori::PopupType(c.replyType), c.picture) << "type " << c.replyType;
}

}  // namespace
