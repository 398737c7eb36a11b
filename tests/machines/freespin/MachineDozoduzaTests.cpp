// Dozoduza (27) played through the real client against the local game server's real maths, at 45 frames per
// second: a trigger's box pick, whose three taps send three "dozoduzaMiniGame" commands (a tap within the lock and
// a fourth tap send none), whose boxes show the server's counts and whose total replaces the trigger's count and
// plays out as free spins with the coins matching; a pick left open found again on re-entering, its opened box
// shown and counted; and, on scripted answers, a box listed again counted once, a trigger during free spins adding
// its pick's total, the doubled win texts and the multiplier wild's coin label; and a pick in free spins holding
// the series while the bottom bar's "+N" of the pick before it ends only once the next spin has its answer.

#include <gtest/gtest.h>

#include <numeric>

#include "app/payloads/MiniGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/freespin/SlotMachineController_Dozoduza.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoLoader.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/maths/freespin/MachineRules_Dozoduza.h"

namespace {

constexpr int kCode = 27;
constexpr std::int32_t kBet = 100;
constexpr int kFramesPerSecond = 45;
using Machine = SlotMachineController_Dozoduza;
using Pick = TipFreeSpinStartMid_Dozoduza;
using Box = DozoduzaFreeSpinSelectItem;

// The pick as the bundle lays it out under the machine: the mask, the panel with its two counts, six boxes.
Pick* AddPick(engine::GameObject* machine) {
    auto* object = engine::GameObject::Create("FreeSpinStartMinTip", machine);
    object->AddComponent<engine::RectTransform>();
    const auto part = [](engine::GameObject* under, const char* name) {
        auto* child = engine::GameObject::Create(name, under);
        child->AddComponent<engine::RectTransform>();
        return child;
    };
    part(object, "Mask");
    auto* panel = part(object, "Panel");
    part(panel, "FreeSpinCount")->AddComponent<engine::Text>();
    part(panel, "RemainingCount")->AddComponent<engine::Text>();
    for (int i = 0; i < 6; ++i) {
        auto* box = part(object, ("Box" + std::to_string(i)).c_str());
        part(box, "Btn")->AddComponent<engine::Button>();
        part(box, "Added")->AddComponent<engine::Text>();
        box->AddComponent<Box>()->Index = i;
    }
    // Inactive until shown, as the bundle holds it: it wakes under its machine and takes its answer into its seat.
    object->SetActive(false);
    auto* pick = object->AddComponent<Pick>();
    return pick;
}

Machine* AddMachine(engine::GameObject* screen) {
    auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
    engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
    auto* label = engine::GameObject::Create("GiftBonus", object);
    label->AddComponent<engine::RectTransform>();
    engine::GameObject::Create("Text", label)->AddComponent<engine::Text>();
    AddPick(object);
    return object->AddComponent<Machine>();
}

class MachineDozoduzaTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        game->Game().MachineSide().Seed(4);
    }

    // Enters the machine with its pick, as Enter does.
    void EnterMachine() {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
        ClientBase::JoinRoomResp_N = nullptr;
        client->RoomEnter_SlotId(kCode);
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        screen = engine::GameObject::Create("Screen");
        machine = AddMachine(screen);
        Frames(8);
        bet = std::make_shared<BetEventData>();
        bet->BetIndex = 0;
        bet->Bet = kBet;
        bet->Line = 50;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
    }
    Machine& Reef() { return *dynamic_cast<Machine*>(machine); }
    Pick& ThePick() { return *Reef().Pick(); }
    bool PickOpen() { return Reef().PickShown(); }
    void Tap(std::size_t box) { ThePick().DozoduzaFreeSpinSelectItems[box]->SelectBtn->Press(); }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond)); }
    std::vector<std::int32_t> BoxesSent() const {
        std::vector<std::int32_t> sent;
        for (const auto& command : game->Named("dozoduzaMiniGame"))
            sent.push_back(ProtoLoader::DeserializeObject<ProtoMessage::DozoduzaMiniGameReq>(command.B)->select);
        return sent;
    }
    slotmaths::SeriesState Stored() {
        return server->Players().FindSeries(PlayerId(), kCode).value_or(slotmaths::SeriesState{});
    }
};

TEST_F(MachineDozoduzaTest, ThreeTapsSendThreePicksWhoseTotalReplacesTheTriggersCountAndPlaysOutWithTheServer) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    Listen({"Svr_ChipsUpdate", "SpinFreeAddEffect"});
    const auto& record = *machine->SpinRecord();
    std::optional<Played> trigger;
    for (int spin = 0; spin < 400 && !PickOpen(); ++spin) {
        trigger = Spin();
        ASSERT_TRUE(trigger && trigger->Spin);
        Wait(4.0f);
    }
    ASSERT_TRUE(PickOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stands while the pick is open";
    EXPECT_TRUE(record.IsFreeSpinNew);
    const std::int32_t awarded = trigger->Spin->free_spin_num;
    ASSERT_GT(awarded, 0);

    Wait(1.5f);  // the boxes rise
    Tap(1);
    Tap(3);  // within the lock: no pick
    Wait(0.7f);
    Tap(3);
    Wait(0.7f);
    Tap(4);
    Wait(0.7f);
    Tap(0);  // no pick left
    EXPECT_EQ(ThePick().RemainingCount, 0);
    const auto& boxes = ThePick().DozoduzaFreeSpinSelectItems;
    // The answers come over the network: the pick closes 3 s of frames after the last of them.
    ASSERT_TRUE(StepUntil([&] { return boxes[1]->IsOpen() && boxes[3]->IsOpen() && boxes[4]->IsOpen(); }));
    EXPECT_EQ(BoxesSent(), std::vector<std::int32_t>({1, 3, 4}));
    std::int32_t shown = 0;
    for (const std::size_t box : {1u, 3u, 4u}) shown += boxes[box]->AddedCount;
    EXPECT_FALSE(boxes[0]->IsOpen());
    EXPECT_EQ(shown, awarded) << "the boxes hold the server's free spins";
    EXPECT_TRUE(Stored().Extension.empty()) << "the server's pick ended with its third box";

    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 10.0f));
    EXPECT_FALSE(PickOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(record.FreeSpinCount, awarded);
    EXPECT_EQ(record.FreeSpinCountSum, awarded);
    // The series plays its own spins; each round's coins are the server's.
    for (int round = 0; round < 200 && InSeries(); ++round) {
        // A trigger in free spins opens the pick again: the first closed boxes are taken.
        for (int frame = 0; frame < kFramesPerSecond * 20 && PickOpen(); ++frame) {
            Frames(1);
            auto& pick = ThePick();
            if (!pick.IsEnableSelect || pick.RemainingCount < 1) continue;
            for (const auto& box : pick.DozoduzaFreeSpinSelectItems) {
                if (box->IsCanSelect) {
                    box->SelectBtn->Press();
                    break;
                }
            }
        }
        const auto played = NextSpin();
        if (!played) break;
        ASSERT_TRUE(played->Spin && played->Coins);
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, played->Coins->finalChips) << "round " << round;
    }
    EXPECT_FALSE(InSeries());
    EXPECT_EQ(Stored().FreeLeft, 0);
}

TEST_F(MachineDozoduzaTest, APickLeftOpenShowsItsOpenedBoxCountedOnReEnteringAndItsTotalStartsTheFreeSpins) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    slotmaths::SeriesState waiting;
    waiting.Bet = kBet;
    waiting.Line = 50;
    waiting.FeatureMode = 1;
    waiting.FreeLeft = 10;
    waiting.Extension = {2, 3, 5, 4};  // box 4 opened, holding 2
    ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), kCode, waiting));
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    ASSERT_TRUE(StepUntil([&] { return PickOpen(); }, 5.0f));
    const auto& record = *machine->SpinRecord();
    EXPECT_TRUE(record.IsFreeSpinNew) << "no free spins beside the pick: it opens the run";
    const Box& opened = *ThePick().DozoduzaFreeSpinSelectItems[4];
    EXPECT_TRUE(opened.IsOpen());
    EXPECT_EQ(opened.AddedCount, 2);
    EXPECT_EQ(opened.AddedText->text, Box::CountText(2));
    EXPECT_EQ(ThePick().RemainingCount, 2);
    EXPECT_EQ(ThePick().FreeSpinCount, 2);
    EXPECT_EQ(ThePick().FreeSpinCountText->text, "2");

    Wait(1.5f);
    Tap(4);  // open already: nothing sent
    Wait(0.7f);
    Tap(0);
    Wait(0.7f);
    Tap(5);
    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 10.0f));
    EXPECT_EQ(BoxesSent(), std::vector<std::int32_t>({0, 5}));
    EXPECT_EQ(record.FreeSpinCount, 10);
    EXPECT_EQ(ThePick().DozoduzaFreeSpinSelectItems[0]->AddedCount, 3);
    EXPECT_EQ(ThePick().DozoduzaFreeSpinSelectItems[5]->AddedCount, 5);
    const auto first = NextSpin();
    ASSERT_TRUE(first && first->Spin);
    if (first->Spin->free_spin_num == 0) {
        EXPECT_EQ(record.FreeSpinCount, 9) << "one of the ten played";
    }
}

// ---- scripted answers

class DozoduzaScriptedTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_27_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] {
            auto* screen = engine::GameObject::Create("Screen");
            machine = reef = AddMachine(screen);
            slottest::MachineFixture::Frames(8);
            return reef;
        };
    }
    Pick& ThePick() { return *reef->Pick(); }
    void Answer(std::vector<std::int32_t> boxes, std::vector<std::int32_t> selected) {
        auto answer = std::make_shared<MiniGameEventData>();
        answer->Boxes = std::move(boxes);
        answer->Selected = std::move(selected);
        Dispatcher::Dispatch(Pick::ReplyEvent, answer);
        Step();  // the bus delivers it with the frame
    }
    void Pass(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) Step();
    }
    void TapWaiting(std::size_t box) {
        ThePick().OnClickSelect(box);
        Pass(0.7f);
    }
    // Opens boxes 0, 2 and 5 of the pick shown and answers them with these counts.
    void PickAll(std::int32_t first, std::int32_t second, std::int32_t third) {
        Pass(1.5f);
        for (const std::size_t box : {0u, 2u, 5u}) TapWaiting(box);
        Answer({first, 0, second, 0, 0, third}, {0, 2, 5});
    }
    // A base spin's trigger of 8, whose pick gives 4, 3 and 2: the free spins run.
    void IntoFreeSpins() {
        BuildAndBet();
        script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 8; });
        Land();
        ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 10.0f));
        PickAll(4, 3, 2);
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 5.0f));
    }

    Machine* reef = nullptr;
};

TEST_F(DozoduzaScriptedTest, TheAnswersCountEachBoxOnceAndTheTotalReplacesOrAddsToTheFreeSpins) {
    BuildAndBet();
    Listen({"SpinFreeAddEffect", "SpinFreeStartEndTip"});
    const auto& record = *machine->SpinRecord();
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 8; });
    ASSERT_FALSE(reef->PickShown());
    Land();
    ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 10.0f));

    for (const std::size_t box : {0u, 2u, 5u}) TapWaiting(box);
    // Box 0's answer, then one listing box 0 again with box 2, then all three: each box is counted once.
    Answer({4, 0, 0, 0, 0, 0}, {0});
    Answer({4, 0, 3, 0, 0, 0}, {0, 2});
    EXPECT_EQ(ThePick().FreeSpinCount, 7);
    EXPECT_EQ(ThePick().ClaimingCount, 2);
    Pass(0.5f);  // the second answer's total shows after the third answer
    Answer({4, 0, 3, 0, 0, 2}, {0, 2, 5});
    EXPECT_EQ(ThePick().FreeSpinCount, 9);
    Pass(2.9f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0) << "the pick closes 3 s after the last counted answer";
    ASSERT_TRUE(StepUntil([&] { return record.IsFreeSpinning; }, 1.0f));
    EXPECT_EQ(record.FreeSpinCount, 9) << "the boxes' total, not the trigger's 8";
    EXPECT_EQ(record.FreeSpinCountSum, 9);

    // The first free spin wins 60 on a way, carries a x3 wild on reel 1's top cell and triggers again.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 13, 2, 3, 4, 1, 5, 6, 7, 8, 1, 9, 10, 11, 12};
        reply.line_pay = {slottest::Pay(0, 1, 60)};
        reply.win_sum = 3 * 100 + 2 * 60;
        auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
        mark->multiplier = 3;
        mark->index = 1;
        reply.wild_multipliers = {mark};
        reply.free_spin_num = 6;
    });
    ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 30.0f));
    EXPECT_EQ(reef->FreeSpinMul, 2);
    ASSERT_EQ(reef->go_giftbonus.size(), 1u);
    EXPECT_EQ(reef->go_giftbonus.front()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text,
              "300") << "the bet step's bet times the multiplier";
    EXPECT_FALSE(record.IsFreeSpinNew);
    Pass(1.5f);
    for (const std::size_t box : {1u, 3u, 4u}) TapWaiting(box);
    Answer({0, 1, 0, 2, 3, 0}, {1, 3, 4});
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 5.0f));
    EXPECT_EQ(record.FreeSpinCount, 8 + 6) << "the eight left and the pick's six";
    EXPECT_EQ(record.FreeSpinCountSum, 9 + 6);
    // The next spin takes the label away; its win shows the doubling.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 1, 1, 3, 4, 5, 5, 6, 7, 8, 9, 9, 10, 11, 12};
        reply.line_pay = {slottest::Pay(0, 1, 60)};
        reply.win_sum = 2 * 2 * 60;
    });
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }, 20.0f));
    EXPECT_TRUE(reef->go_giftbonus.empty());
    const auto tips = LineTips().size();
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() > tips + 1; }, 20.0f));
    bool doubled = false;
    for (const auto& tip : LineTips()) doubled = doubled || tip.find("120 (x2) = 240") != std::string::npos;
    EXPECT_TRUE(doubled) << "a free-spin win shows its doubling";
}

TEST_F(DozoduzaScriptedTest, APickInFreeSpinsHoldsTheSeriesAndTheLastPicksLateAddedEffectLeavesTheNextSpinAlone) {
    ASSERT_NO_FATAL_FAILURE(IntoFreeSpins());
    const auto& record = *machine->SpinRecord();
    // The first free spin and the second retrigger.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 6; });
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 5; });
    ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 30.0f));
    PickAll(1, 2, 3);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 5.0f));
    EXPECT_EQ(record.FreeSpinCount, 8 + 6);

    // The bottom bar's "+6" is still playing when the next free spin's answer comes: its end arrives then.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3 && record.IsSpinResult; }, 20.0f));
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 3; }, 10.0f));
    EXPECT_EQ(record.FreeSpinCountAdd, 5) << "the spin lands with its own award";
    ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 10.0f));
    Listen({"Spin"});
    Pass(10.0f);
    EXPECT_EQ(Count("SpinStart"), 3) << "no free spin goes out while the pick is open";
    EXPECT_EQ(Count("Spin"), 0) << "nor is one asked for";
    EXPECT_EQ(record.FreeSpinCount, 8 + 6 - 1);
    PickAll(2, 2, 2);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 2; }, 5.0f));
    EXPECT_EQ(record.FreeSpinCount, 13 + 6);
    EXPECT_EQ(record.FreeSpinCountSum, 9 + 6 + 6);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 4; }, 10.0f)) << "the series goes on once it closes";
    EXPECT_EQ(record.FreeSpinCount, 13 + 6 - 1);
}

// A pick won in free spins holds the free-spin loop by its own hold, not by another that happens to hold with it:
// no free spin is asked for while it is open, and the series plays on once it has closed.
TEST_F(DozoduzaScriptedTest, APickWonInFreeSpinsIsWhatHoldsTheFreeSpinLoop) {
    ASSERT_NO_FATAL_FAILURE(IntoFreeSpins());
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 6; });
    ASSERT_TRUE(StepUntil([&] { return reef->PickShown(); }, 30.0f));
    Listen({"Spin"});
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "BoxPick"));
    PickAll(1, 2, 3);
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }, 15.0f)) << "the series goes on once it closes";
}

}  // namespace
