// 5dedivev at 45 frames per second with scripted replies and its own start dialog: a fixed type takes the
// definition's count whatever the award, the random type's round trip through "dragonRandomFeature" with its two
// waits of 2 s, resumed free spins replaying their type, the first wild's multiplier in the texts and on the
// badge (only in free spins, gone at the next spin), and the scatter pay skipped for an award with too few
// scatters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/classic/SlotMachineController_5dedivev.h"
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "net/IMachineScreen.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_5dedivev;
using Dialog = TipFreeSpinStartStart_5Dedivev;
using slottest::Pay;
using slottest::ReplyEdit;

using slottest::DialogStage;

std::shared_ptr<ProtoMessage::LinePay> WildPay(int index, int symbol, int value, std::vector<int> multipliers) {
    auto pay = Pay(index, symbol, value);
    pay->multipliers = std::move(multipliers);
    return pay;
}

// Three scatters on the first three reels, `award` free spins.
ReplyEdit ScatterAward(int award) {
    return [award](ProtoMessage::SpinResp& r) {
        r.element = {2, 2, 2, 5, 6, 6, 7, 8, 9, 10, 8, 9, 7, 9, 8};
        r.free_spin_num = award;
    };
}

// Line 4 (rows 1.2.3.2.1 from the top) of symbol 7 with wilds on reels 1 and 3 paying 50 with their multipliers.
ReplyEdit WildLine(std::vector<int> multipliers, int awarded = 0) {
    return [=](ProtoMessage::SpinResp& r) {
        r.element = {7, 3, 4, 5, 7, 6, 1, 6, 1, 6, 8, 9, 7, 9, 8};
        r.line_pay = {WildPay(3, 7, 50, multipliers)};
        r.win_sum = 50;
        r.free_spin_num = awarded;
    };
}

class Machine5dedivevTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&dialogScene);
    }

    // The machine with its dialog of seven type buttons, seven fire animations and the three random panels.
    Machine* BuildWithDialog() {
        auto* machine = BuildClassic<Machine>(4);
        auto* object = engine::GameObject::Create("TipFreeSpinStartStart", machine->gameObject());
        object->AddComponent<engine::RectTransform>();
        dialog = object->AddComponent<Dialog>();
        for (int i = 0; i < 7; ++i) {
            auto* type = engine::GameObject::Create("Type" + std::to_string(i + 1), object);
            dialog->TypeSelectBtns.emplace_back(type->AddComponent<engine::Button>());
            dialog->TypeDrags.emplace_back(engine::GameObject::Create("Drag", type)->AddComponent<engine::Image>());
            dialog->TypeEffects.emplace_back(
                engine::GameObject::Create("Fire", type)->AddComponent<skeleton::SkeletonGraphic>());
        }
        for (const char* panel : {"Start", "Middle", "End"}) {
            auto* rect =
                engine::GameObject::Create(std::string("Type7") + panel, object)->AddComponent<engine::RectTransform>();
            (std::string(panel) == "Start"    ? dialog->Type7Rect_Start
             : std::string(panel) == "Middle" ? dialog->Type7Rect_Middle
                                              : dialog->Type7Rect_End) = rect;
        }
        machine->FreeSpinStartStartTip = object;
        return machine;
    }
    void Seconds(float s) {
        for (int f = 0; f < static_cast<int>(s * 45.0f + 0.5f); ++f) Step();
    }

    // What the win-line tip showed, in order.
    std::vector<std::string> Tips() const {
        std::vector<std::string> tips;
        for (const auto& entry : dialogScene.log) {
            if (entry.rfind("line:", 0) == 0 && entry != "line:over") tips.push_back(entry);
        }
        return tips;
    }

    DialogStage dialogScene;
    Dialog* dialog = nullptr;
};

TEST_F(Machine5dedivevTest, AFixedTypeTakesTheDefinitionsCountAndGoesOutWithTheFirstFreeSpin) {
    auto* machine = BuildWithDialog();
    script.push_back(ScatterAward(8));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return dialogScene.CountOf("free:start") == 1; }));
    const auto& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.FreeSpinCount, 8);
    dialog->OnTypeSelect(4);
    dialog->OnTypeSelect(2);  // a second choice is ignored
    Seconds(1.9f);
    EXPECT_FALSE(spin.IsFreeSpinning) << "the fire animation plays for 2 s first";
    Seconds(0.2f);
    ASSERT_TRUE(spin.IsFreeSpinning);
    EXPECT_EQ(spin.FreeSpinCountSum, 10) << "type 4's count of the definition";
    EXPECT_EQ(spin.InFreeSpinType, 4);
}

TEST_F(Machine5dedivevTest, TheRandomTypeWaitsForItsDrawThenShowsItFor2SecondsAndStartsAfter2More) {
    auto* machine = BuildWithDialog();
    Listen({"SpinFreeStartEndTip"});
    script.push_back(ScatterAward(8));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return dialogScene.CountOf("free:start") == 1; }));
    dialog->OnTypeSelect(7);
    EXPECT_FALSE(dialog->Type7Rect_Start->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->Type7Rect_Middle->gameObject()->activeSelf());
    Seconds(3.0f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0) << "no reply, no end";

    auto reply = std::make_shared<ProtoMessage::DragonRandomFeatureResp>();
    reply->free_spin_num = 12;
    reply->feature_mode = 5;
    Dialog::DragonRandomFeatureResp_N = reply;
    ServiceSlot<IMachineScreen>::Get().OnFeatureAnswer(Dialog::FeatureCommand);
    const auto& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.FreeSpinCount, 12);
    EXPECT_EQ(dialog->Type7_UpType, 3) << "the type whose count is 12";
    EXPECT_EQ(dialog->Type7_DownType, 5);
    Seconds(1.9f);
    EXPECT_FALSE(dialog->Type7Rect_End->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(dialog->Type7Rect_End->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->Type7Rect_Middle->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->TypeEffects[6]->gameObject()->activeSelf()) << "type 7's fire plays";
    Seconds(1.8f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0) << "the fire plays for 2 s";
    Seconds(0.2f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 1);
    EXPECT_EQ(spin.InFreeSpinType, 7) << "no definition entry for type 7";
    EXPECT_EQ(spin.FreeSpinCountSum, 12);
}

TEST_F(Machine5dedivevTest, ResumedFreeSpinsReplayTheirTypeWithoutAChoice) {
    room->left_free_spin_number = 5;
    room->feature_mode = 2;
    auto* machine = Machine5dedivevTest::BuildClassic<Machine>(4);
    (void)machine;
    // Without the dialog the resumed series starts at once and keeps the room's count and type.
    EXPECT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }));
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 2);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 5);
}

TEST_F(Machine5dedivevTest, OnlyTheFirstWildsMultiplierCountsAndTheBadgeShowsOnlyInFreeSpins) {
    auto* machine = BuildWithDialog();
    auto* badge = engine::GameObject::Create("Badge", machine->gameObject());
    machine->FreeSpinWildMultipliersAllGo = badge;
    machine->FreeSpinWildMultipliersAllRect = badge->AddComponent<engine::RectTransform>();
    machine->FreeSpinWildMultipliersAllTex = engine::GameObject::Create("X", badge)->AddComponent<engine::Text>();
    badge->SetActive(false);

    script.push_back(WildLine({2, 3}));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !Tips().empty(); }));
    EXPECT_EQ(Tips().front(), "line:5:50 (x2) = 100 (line 4)") << "the first wild's 2 alone";
    EXPECT_FALSE(badge->activeSelf()) << "no badge outside free spins";
    EXPECT_EQ(machine->FreeSpinWildMultipliersAll, 1);

    // Into free spins of type 1, whose first spin wins with a wild of 3.
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }));
    script.push_back(ScatterAward(8));
    Step();
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return dialogScene.CountOf("free:start") == 1; }));
    script.push_back(WildLine({3, 2}));
    dialog->OnTypeSelect(1);
    const std::size_t before = Tips().size();
    ASSERT_TRUE(StepUntil([&] { return Tips().size() > before; }));
    EXPECT_EQ(Tips()[before], "line:5:50 (x3) = 150 (line 4)");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(machine->FreeSpinWildMultipliersAll, 3);
    EXPECT_EQ(machine->FreeSpinWildMultipliersAllTex->text, "x3");
    // The next spin takes it away.
    const int started = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > started; }));
    EXPECT_EQ(machine->FreeSpinWildMultipliersAll, 1);
}

TEST_F(Machine5dedivevTest, AnAwardWithTooFewScattersSkipsTheScatterPayButStillStartsTheFreeSpins) {
    auto* machine = BuildWithDialog();
    // Two scatters: below the definition's minimum of 3.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {2, 2, 3, 5, 6, 6, 7, 8, 9, 10, 8, 9, 7, 9, 8};
        r.free_spin_num = 8;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return dialogScene.CountOf("free:start") == 1; }));
    EXPECT_TRUE(Tips().empty()) << "no scatter pay shown";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinEffect) << "the trigger still ran";
}

}  // namespace
