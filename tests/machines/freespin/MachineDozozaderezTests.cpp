// Dozozaderez (machine 24) on its shipped definition and scripted replies at 45 frames per second: a trigger's
// choice of type 2 giving that type's spins on its strip set, with its factor and a wild's in the win texts;
// retriggers in the run giving a free-spin and a coin-bonus token, each opening the choice after the run in turn
// (the coin-bonus one with its coins first); a token won on the run's last spin opening its choice before the end;
// a bonus without a retrigger giving none; and the room reply's tokens and runs resumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/freespin/SlotMachineController_Dozozaderez.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Dozozaderez;
using slottest::Pay;

// The grid rows top first, reel by reel in each: three scatters on the top row; a wild on the middle pay line
// between two deer; three acorns on the bottom row.
const std::vector<std::int32_t> kTrigger = {2, 2, 2, 6, 7, 3, 4, 6, 7, 8, 9, 10, 3, 4, 6};
const std::vector<std::int32_t> kWildLine = {3, 4, 6, 7, 8, 5, 1, 5, 8, 9, 9, 10, 3, 4, 6};
const std::vector<std::int32_t> kTriggerAndBonus = {2, 2, 2, 6, 7, 3, 4, 6, 7, 8, 11, 11, 11, 4, 6};
const std::vector<std::int32_t> kBonus = {3, 4, 6, 7, 8, 3, 4, 6, 7, 8, 11, 11, 11, 4, 6};

using slottest::DialogStage;

class DozozaderezTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&dialogs);
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_24_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        // Five strip sets, each of its own: set k's strips start with symbol k + 3.
        for (int set = 0; set < 5; ++set) {
            auto info = std::make_shared<ProtoMessage::StripInfo>();
            for (int reel = 0; reel < 5; ++reel) info->strip.push_back("4.5.6.7.8.9.10." + std::to_string(set + 3));
            room->strip_info.push_back(info);
        }
        machineOf = [this] { return Build<Machine>(); };
    }

    Machine& Forest() { return *dynamic_cast<Machine*>(machine); }
    SpinEventData& Record() { return *machine->SpinRecord(); }
    TipFreeSpinStartStart* Start() {
        return machine->FreeSpinStartStartTip ? machine->FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart>()
                                              : nullptr;
    }
    bool StartShown() { return Start() != nullptr && Start()->gameObject()->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::GameObject>& counter) { return counter && counter->activeSelf(); }

    // A reply of that grid; free spins won and coin bonus as given.
    static slottest::ReplyEdit Reply(std::vector<std::int32_t> grid, std::int32_t freeSpins = 0, std::int64_t bonus = 0,
                                     std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays = {}) {
        return [=](ProtoMessage::SpinResp& r) {
            r.element = grid;
            r.free_spin_num = freeSpins;
            r.bonus = bonus;
            r.line_pay = pays;
        };
    }

    // Steps until the start pop-up offers the type buttons, then presses the one of `type`.
    void Choose(std::int32_t type) {
        ASSERT_TRUE(StepUntil([&] { return StartShown() && Start()->IsEnableSelect && Start()->state == 2; }));
        Start()->TypeSelectBtns[static_cast<std::size_t>(type - 1)]->Press();
        Step();
    }

    // The win-line tip texts shown so far, without their count.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& entry : dialogs.log) {
            if (entry.rfind("line:", 0) != 0) continue;
            texts.push_back(entry.substr(entry.find(':', 5) + 1));
        }
        return texts;
    }
    bool TextShown(const std::string& text) const {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    DialogStage dialogs;
};

TEST_F(DozozaderezTest, AChoiceOfType2PlaysItsSpinsOnItsSetWithItsFactorAndAWildsInTheTexts) {
    script = {Reply(kWildLine, 0, 0, {Pay(0, 5, 400)}), Reply(kTrigger, 8)};
    BuildAndBet();
    Land();
    ASSERT_TRUE(StepUntil([&] { return !Texts().empty(); }));
    EXPECT_TRUE(TextShown("800 (x2) = 1600 (line 1)")) << "the pay halved with the wild's factor";
    Land();
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }));
    EXPECT_EQ(Record().FreeSpinCount, 0) << "the count comes with the choice";
    script = {Reply(kWildLine, 0, 0, {Pay(0, 5, 400)}), Reply(kTrigger, 0)};
    ASSERT_NO_FATAL_FAILURE(Choose(2));
    EXPECT_EQ(Record().FreeSpinCount, 10);
    EXPECT_EQ(Forest().FeatureMode, 2);
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Forest().AllSymbolData.at(2));
    EXPECT_NE(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Forest().AllSymbolData.at(1));
    ASSERT_TRUE(StepUntil([&] { return TextShown("800 (x2) (x2) = 3200 (line 1)"); })) << "type 2's factor first";
    ASSERT_TRUE(StepUntil([&] { return Record().FreeSpinCount == 8 && TextShown("100 (x2) = 200"); }))
        << "the scatters' pay with the factor";
}

TEST_F(DozozaderezTest, RetriggersGiveTokensThatEachOpenTheChoiceAfterTheRun) {
    script = {Reply(kTrigger, 8)};
    BuildAndBet();
    Land();
    script = {Reply(kTrigger, 8), Reply(kBonus, 0, 50'000), Reply(kTriggerAndBonus, 8, 50'000)};
    ASSERT_NO_FATAL_FAILURE(Choose(4));
    // The fourth spin of the run starts once the third's retrigger has been taken.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 5; }));
    EXPECT_EQ(Record().FreeSpinCount, 2) << "no spins added: the fourth of six under way";
    EXPECT_EQ(*Record().FreeGameTypes, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(*Record().BonusValue, (std::vector<std::int64_t>{0, 50'000})) << "the bonus alone gave no token";
    EXPECT_TRUE(Shown(Forest().GoFreeSpin) && Shown(Forest().GoBonus));
    EXPECT_EQ(Forest().TxtBonus->text, "1");
    EXPECT_EQ(Forest().TxtFreeSpin->text, "1");
    EXPECT_EQ(room->forest_free_game_types, (std::vector<std::int32_t>{0, 1})) << "kept in the room reply";

    // The free-spin token first: the types open at once.
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }));
    EXPECT_EQ(Start()->state, 2);
    ASSERT_NO_FATAL_FAILURE(Choose(4));
    EXPECT_EQ(Record().FreeSpinCount, 6);
    EXPECT_EQ(*Record().FreeGameTypes, std::vector<std::int32_t>{1});
    EXPECT_FALSE(Shown(Forest().GoFreeSpin));
    EXPECT_TRUE(Shown(Forest().GoBonus));

    // Then the coin-bonus token: its coins before the types.
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }));
    EXPECT_EQ(Start()->state, 1);
    EXPECT_TRUE(Start()->BonusBtn->IsInteractable());
    Start()->BonusBtn->Press();
    // The reveal plays on real time before the coins show.
    ASSERT_TRUE(Start()->BonusAnim && Start()->BonusAnim->activeSelf());
    auto* reveal = Start()->BonusAnim->GetComponent<skeleton::SkeletonGraphic>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(reveal->state().GetCurrent(0));
    EXPECT_EQ(reveal->state().GetCurrent(0)->animationName(), TipFreeSpinStartStart::BonusAnimation);
    EXPECT_NE(Start()->BonusTxt->text, "50,000");
    const auto pressed = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Start()->BonusTxt->text == "50,000"; }));
    EXPECT_GE(engine::Time::frameCount() - pressed,
              static_cast<long long>(SlotMachineController_Dozozaderez::BonusRevealSeconds * 45.0f) - 2);
    ASSERT_NO_FATAL_FAILURE(Choose(1));
    EXPECT_EQ(Record().FreeSpinCount, 15);
    EXPECT_TRUE(Record().FreeGameTypes->empty());
    EXPECT_FALSE(Shown(Forest().GoBonus));

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 120.0f)) << "the end after the last";
}

TEST_F(DozozaderezTest, ATokenWonOnTheRunsLastSpinOpensItsChoiceBeforeTheEnd) {
    script = {Reply(kTrigger, 8)};
    BuildAndBet();
    Land();
    script.assign(5, Reply(kWildLine));
    script.push_back(Reply(kTrigger, 8));
    ASSERT_NO_FATAL_FAILURE(Choose(4));  // six spins, the sixth retriggering
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 7 && StartShown(); }));
    EXPECT_EQ(Count("SpinFreeEndStartTip"), 0) << "the run's spins are used up, its token is not";
    EXPECT_EQ(*Record().FreeGameTypes, std::vector<std::int32_t>{0});
    EXPECT_EQ(Start()->state, 2);
    ASSERT_NO_FATAL_FAILURE(Choose(3));
    EXPECT_EQ(Record().FreeSpinCount, 8);
    EXPECT_EQ(Record().FreeSpinCountSum, 6 + 8);
    EXPECT_TRUE(Record().FreeGameTypes->empty());
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 120.0f));
    EXPECT_EQ(Count("SpinStart"), 1 + 6 + 8) << "the token's run played out before the end";
}

TEST_F(DozozaderezTest, TheRoomReplyResumesPendingTokensAndARunInProgress) {
    struct Case {
        const char* says;
        std::int32_t left, mode;
        std::vector<std::int32_t> types;
        std::vector<std::int64_t> coins;
        std::vector<std::int64_t> lined;
        bool countersShown;
        int popUpState;
    };
    const Case cases[] = {
        {"tokens [1, 0]: the coin-bonus choice at once", 0, 0, {1, 0}, {20'000}, {20'000, 0}, true, 1},
        {"a single token: the counters wait for its choice", 0, 0, {0}, {}, {0}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        room->left_free_spin_number = c.left;
        room->feature_mode = c.mode;
        room->forest_free_game_types = c.types;
        room->forest_bonus_list = c.coins;
        BuildAndBet();
        EXPECT_EQ(*Record().BonusValue, c.lined);
        EXPECT_EQ(Shown(Forest().GoBonus) && Shown(Forest().GoFreeSpin), c.countersShown);
        if (c.countersShown) {
            EXPECT_EQ(Forest().TxtBonus->text, "1");
        }
        ASSERT_TRUE(StartShown()) << "the pop-up opens at once";
        EXPECT_EQ(Start()->state, c.popUpState);
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        MachineFixture::Frames(2);
    }

    // A run of type 3 in progress: its type is taken without a choice, its spins and tokens kept, its strips and
    // factor its own.
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 3;
    room->feature_mode = 3;
    room->forest_free_game_types = {0};
    room->forest_bonus_list = {};
    script = {Reply(kWildLine, 0, 0, {Pay(0, 5, 400)})};
    BuildAndBet();
    ASSERT_TRUE(StartShown());
    EXPECT_FALSE(Start()->IsEnableSelect);
    ASSERT_TRUE(StepUntil([&] { return Forest().FeatureMode == 3; }, 3.0f)) << "taken after the pop-up's own pause";
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(*Record().FreeGameTypes, std::vector<std::int32_t>{0}) << "no token taken";
    EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, Forest().AllSymbolData.at(3));
    ASSERT_TRUE(StepUntil([&] { return TextShown("800 (x3) (x2) = 4800 (line 1)"); }));
    EXPECT_EQ(Record().FreeSpinCount, 4) << "no spins added";
}

}  // namespace
