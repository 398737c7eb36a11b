// ZuvurIdadodiv at 45 frames per second with scripted replies on its own definition: the board of lanterns from
// the room reply, its rise with each reply (the top row leaving, a new bet dropping the old lanterns), the lanterns
// collected over the collect symbol, and the free spins' own board swapped in and out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/cell_value/SlotMachineController_ZuvurIdadodiv.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Machine = SlotMachineController_ZuvurIdadodiv;
using Rules = slotdef::Rules_ZuvurIdadodiv;
using Lanterns = ZuvurIdadodivLanterns;

// 20 texts, "0" but at the cells given.
std::vector<std::string> Board(std::initializer_list<std::pair<int, const char*>> lanterns) {
    std::vector<std::string> texts(Rules::Cells, "0");
    for (const auto& [cell, text] : lanterns) texts[static_cast<std::size_t>(cell)] = text;
    return texts;
}

TEST(ZuvurIdadodivLanternsTest, TextsRiseAndCollectOnTheServersCellOrder) {
    const struct {
        const char* text;
        std::optional<std::int64_t> lantern;
    } texts[] = {{"0", Rules::None}, {"Grand", Rules::Grand}, {"mini", Rules::Mini}, {"BONUS", Rules::Bonus},
                 {"25", 25},         {"-3", std::nullopt},    {"", std::nullopt},    {"lamp", std::nullopt}};
    for (const auto& t : texts) EXPECT_EQ(Rules::Parse(t.text), t.lantern) << t.text;

    Lanterns board;
    EXPECT_FALSE(board.Build(std::vector<std::string>(19, "5"))) << "only the 20 cells make a board";
    EXPECT_EQ(board.Count(), 0);
    // Cell 15 + x is reel x's bottom row, cell x its top row.
    ASSERT_TRUE(board.Build(Board({{15, "5"}, {1, "grand"}, {8, "bonus"}})));
    EXPECT_EQ(board.At(0, 0), 5);
    EXPECT_EQ(board.At(1, 3), Rules::Grand);
    EXPECT_EQ(board.At(3, 2), Rules::Bonus);

    const auto left = board.Rise(Board({{10, "x"}, {19, "mini"}}), false);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Lantern, Rules::Grand);
    EXPECT_EQ(board.At(0, 1), 5);
    EXPECT_EQ(board.At(3, 3), Rules::Bonus);
    EXPECT_EQ(board.At(4, 0), Rules::Mini) << "the reply's bottom row enters";
    EXPECT_EQ(board.Count(), 3) << "a text above the bottom row does not enter";

    // Collected over a collect symbol only, reels from the left, rows from the top.
    const auto collected = board.Collected([](int reel, int row) { return reel == 3 || row == 1 ? 12 : 4; });
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[0].Reel, 0);
    EXPECT_EQ(collected[1].Lantern, Rules::Bonus);
    EXPECT_EQ(Lanterns::Describe(collected[0], 100), "500 coins at reel 1 row 2");

    board.Rise(Board({{15, "2"}}), true);
    EXPECT_EQ(board.Count(), 1) << "a new bet drops the old lanterns";
}

class MachineZuvurIdadodivTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built() { return BuildClassic<Machine>(57, {}, true); }
    static SymbolController* At(Machine* machine, int reel, int row) {
        return machine->LanternCells[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)].get();
    }
    static bool Shows(const SymbolController* lantern, Machine::Slot slot) {
        const auto& slots = *lantern->GameObject_Extend;
        return slots[static_cast<std::size_t>(slot)] && slots[static_cast<std::size_t>(slot)]->activeSelf();
    }
};

// The lanterns on screen: the room's board in place, the rise with its sway (the top row leaving, the bottom
// row entering from below), the collected coin lantern pulsing as its reel lands and glowing first in the
// presentation, and a new bet dropping the old lanterns at once.
TEST_F(MachineZuvurIdadodivTest, LanternsAreObjectsThatRiseWithTheBoardAndAreCollected) {
    room->lantern_list = Board({{16, "3"}, {2, "Grand"}, {13, "bonus"}});
    auto* machine = Built();
    SymbolController* coins = At(machine, 1, 0);
    SymbolController* grand = At(machine, 2, 3);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(grand, nullptr);
    ASSERT_NE(At(machine, 3, 1), nullptr);
    EXPECT_EQ(coins->Link_Type, "coins");
    EXPECT_EQ(coins->Link_Type_Ex, "3");
    EXPECT_EQ(grand->Link_Type, "grand");
    EXPECT_EQ(At(machine, 3, 1)->Link_Type, "bonus");
    ASSERT_EQ(coins->GameObject_Extend->size(), static_cast<std::size_t>(Machine::Slots));
    const auto* number = (*coins->GameObject_Extend)[Machine::SlotNumber]->GetComponent<IconNumberAuto>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Num(), 75) << "3 x the bet of 25";
    EXPECT_FALSE((*grand->GameObject_Extend)[Machine::SlotNumber]) << "only coin lanterns carry a number";
    EXPECT_EQ(coins->transform()->localPosition(), machine->LanternPlace(1, 0.0f)) << "in place, no rise";
    EXPECT_EQ(grand->transform()->localPosition(), machine->LanternPlace(2, 3.0f));
    EXPECT_TRUE(machine->SpinBetTipShowCheck());

    // The coin lantern rises over a collect symbol; the grand leaves the top, a mini enters reel 5.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, Rules::CollectId, 6, 7, 8, 1, 2, 3, 4, 5};
        reply.lantern_list = Board({{11, "3"}, {8, "bonus"}, {19, "mini"}});
        reply.win_sum = 75;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsBalloonUpEffect; }, 2.0f));
    engine::Ref<SymbolController> leaving = grand;
    SymbolController* mini = At(machine, 4, 0);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(At(machine, 1, 1), coins) << "the same lantern moves up a row";
    EXPECT_EQ(At(machine, 1, 0), nullptr);
    const float from = machine->LanternPlace(1, 0.0f).y, to = machine->LanternPlace(1, 1.0f).y;
    for (int frame = 0; frame < 13; ++frame) Step();  // 0.3 s: the sway's far right
    EXPECT_GT(coins->transform()->localPosition().y, from);
    EXPECT_LT(coins->transform()->localPosition().y, to);
    EXPECT_GT(coins->transform()->localPosition().x, machine->LanternPlace(1, 0.0f).x + 15.0f);
    EXPECT_TRUE(Shows(coins, Machine::SlotUp)) << "the rise animation plays in place of the icon";
    EXPECT_LT(mini->transform()->localPosition().y, machine->LanternPlace(4, 0.0f).y) << "from below the reels";
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    ASSERT_TRUE(StepUntil([&] { return machine->IsBalloonUpEffectComplete; }, 5.0f));
    EXPECT_FALSE(leaving) << "the top row's lantern rose out and is gone";
    EXPECT_EQ(At(machine, 2, 3), nullptr);
    EXPECT_EQ(coins->transform()->localPosition(), machine->LanternPlace(1, 1.0f));
    EXPECT_EQ(mini->transform()->localPosition(), machine->LanternPlace(4, 0.0f));
    EXPECT_EQ(At(machine, 3, 2)->Link_Type, "bonus");
    EXPECT_FALSE(Shows(coins, Machine::SlotUp));
    EXPECT_EQ(machine->GiftCells[1][1].get(), coins) << "collected over the collect symbol";
    EXPECT_FALSE(machine->IsResultLineBalloonGetEffect[1]) << "its reel pulsed it";

    // The coin glow is the presentation's first step: the lantern's type effect breathes its number.
    ASSERT_TRUE(StepUntil([&] { return !machine->IsResultLineBalloonChipEffect; }, 10.0f));
    ASSERT_TRUE(Shows(coins, Machine::SlotType));
    const auto* glow = (*coins->GameObject_Extend)[Machine::SlotType]->GetComponent<ZuvurIdadodivBalloonEffect>();
    EXPECT_TRUE(glow->IsCoinScaleEnable);
    for (int frame = 0; frame < 23; ++frame) Step();
    EXPECT_GT(glow->CoinCurScale, 1.05f) << "the number grows toward 1.2";
    EXPECT_EQ(Count("SpinEnd"), 1);

    // A spin at another bet: the old lanterns vanish without moving, only the new bottom row rises in.
    auto other = std::make_shared<BetEventData>();
    other->BetIndex = 1;
    other->Bet = 50;
    other->Line = 25;
    Dispatcher::Dispatch("Bet", other);
    Step();
    EXPECT_TRUE(machine->IsSpinBetChangeTipShowProcess) << "the lanterns belong to the last spin's bet";
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = std::vector<std::int32_t>(Rules::Cells, 1);
        reply.lantern_list = Board({{15, "2"}});
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsBalloonUpEffect; }, 2.0f));
    Step();
    EXPECT_EQ(At(machine, 1, 2), nullptr) << "gone at once";
    EXPECT_EQ(At(machine, 3, 3), nullptr);
    ASSERT_TRUE(StepUntil([&] { return machine->IsBalloonUpEffectComplete; }, 5.0f));
    ASSERT_NE(At(machine, 0, 0), nullptr);
    EXPECT_EQ(At(machine, 0, 0)->Link_Type_Ex, "2");
    EXPECT_EQ(machine->LanternContainer->transform()->childCount(), 1);
}

// The bet-change tip shows once per change away from the last spin's bet while lanterns show; coming back arms
// it again.
TEST_F(MachineZuvurIdadodivTest, TheBetChangeTipShowsOnceAwayFromTheLastSpinsBet) {
    room->lantern_list = Board({{16, "3"}});
    auto* machine = Built();
    auto betAt = [](int index) {
        auto bet = std::make_shared<BetEventData>();
        bet->BetIndex = index;
        bet->Bet = 25 * (index + 1);
        bet->Line = 25;
        return bet;
    };
    engine::RectTransform* tip = machine->SpinBetChangeTipRect.get();
    ASSERT_NE(tip, nullptr);
    int shown = 0;
    const auto change = [&](int index) {
        const bool before = machine->IsSpinBetChangeTipShowProcess;
        Dispatcher::Dispatch("Bet", betAt(index));
        Step();
        Step();
        if (!before && machine->IsSpinBetChangeTipShowProcess) ++shown;
    };
    change(1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !machine->IsSpinBetChangeTipShowProcess; }, 5.0f));
    EXPECT_FALSE(tip->gameObject()->activeSelf()) << "down and hidden after 3.2 s";
    change(2);
    EXPECT_EQ(shown, 1) << "changing again without a spin raises nothing";
    change(0);
    change(1);
    EXPECT_EQ(shown, 2) << "back at the last spin's bet, the next change raises it again";
}

TEST_F(MachineZuvurIdadodivTest, TheBoardRisesWithEachReplyAndCollectsOverTheCollectSymbol) {
    room->lantern_list = Board({{16, "3"}, {2, "grand"}});
    auto* machine = Built();
    EXPECT_EQ(machine->Lanterns.At(1, 0), 3);
    EXPECT_EQ(machine->Lanterns.At(2, 3), Rules::Grand);

    // The coin lantern rises to reel 2's second row, over a collect symbol; the grand leaves the top.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, Rules::CollectId, 6, 7, 8, 1, 2, 3, 4, 5};
        reply.lantern_list = Board({{11, "3"}, {19, "bonus"}});
        reply.lantern_list1 = Board({{0, "mini"}});
        reply.win_sum = 75;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    EXPECT_EQ(machine->Lanterns.At(1, 1), 3);
    EXPECT_EQ(machine->Lanterns.At(2, 3), Rules::None);
    EXPECT_EQ(machine->Lanterns.At(4, 0), Rules::Bonus);
    ASSERT_EQ(machine->Collected.size(), 1u);
    EXPECT_EQ(machine->Collected[0].Reel, 1);
    EXPECT_EQ(machine->Collected[0].Row, 1);
    EXPECT_EQ(machine->FreeLanternTexts, Board({{0, "mini"}}));
    // The coin lantern glows as the presentation's first step, which lights the cell under it.
    ASSERT_TRUE(StepUntil([&] { return !machine->IsResultLineBalloonChipEffect; }, 10.0f));
    EXPECT_TRUE(machine->Grid().CurReelSymbolResultListDic[1][1]->IsLineRewardEffect);
    LandQueued();
    // While a glow is pending a "Spin" is ignored.
    machine->IsResultLineBalloonChipEffect = true;
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning);
    machine->IsResultLineBalloonChipEffect = false;

    // A board that is not the rise of the last one is the server's: the reply's shows.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = std::vector<std::int32_t>(Rules::Cells, 1);
        reply.lantern_list = Board({{3, "major"}});
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 1.0f));
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    EXPECT_EQ(machine->Lanterns.Count(), 1);
    EXPECT_EQ(machine->Lanterns.At(3, 3), Rules::Major);
    EXPECT_TRUE(machine->Collected.empty());
}

TEST_F(MachineZuvurIdadodivTest, FreeSpinsPlayTheirOwnBoardAndGiveTheBaseBoardBack) {
    room->lantern_list = Board({{16, "3"}});
    auto* machine = Built();
    machine->FreeLanternTexts = Board({{5, "minor"}});
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    Step();
    EXPECT_EQ(machine->Lanterns.At(0, 2), Rules::Minor);
    EXPECT_EQ(machine->Lanterns.Count(), 1);
    EXPECT_NE(At(machine, 0, 2), nullptr);
    // The spin that won the series left its symbols; its end shows them again, with the base board.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = std::vector<std::int32_t>(Rules::Cells, 1);
        reply.lantern_list = Board({{16, "3"}});
        reply.lantern_list1 = Board({{5, "minor"}});
    });
    machine->SpinRecord()->IsFreeSpin = true;
    Land();
    ASSERT_EQ(machine->Grid().CurReelSymbolResultListDic[0].size(), 4u);
    const auto& strip = machine->Grid().CurReelSymbolDataListDic.at(0);
    std::shared_ptr<SymbolData> kept;
    for (const auto& symbol : strip) {
        if (symbol && symbol != machine->Grid().CurReelSymbolResultListDic[0][0]->CurSymbolData) kept = symbol;
    }
    ASSERT_TRUE(kept);
    machine->CurReelSymbolResultDataExListDic[0] = {kept, kept, kept, kept};
    Dispatcher::Dispatch("SpinFreeEndEndTip", machine->SpinRecord());
    Step();
    EXPECT_EQ(machine->Lanterns.At(1, 0), 3);
    EXPECT_EQ(machine->Lanterns.Count(), 1);
    EXPECT_EQ(At(machine, 0, 2), nullptr);
    ASSERT_NE(At(machine, 1, 0), nullptr);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0][0]->CurSymbolData, kept);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0][3]->CurSymbolData, kept);
    EXPECT_TRUE(machine->CurReelSymbolResultDataExListDic.empty());
}

TEST_F(MachineZuvurIdadodivTest, ACollectedJackpotLanternShowsItsTierAndPaysWhenThePopUpCloses) {
    room->lantern_list = Board({{17, "grand"}});
    auto* machine = Built();
    auto* popup = engine::GameObject::Create("TipJackpotGot", machine->gameObject())->AddComponent<TipJackpotGot>();
    popup->gameObject()->SetActive(false);
    machine->TipJackpotGot_N = popup;
    Listen({"TipJackpotClosed"});
    // The grand rises to reel 3's second row, over a collect symbol.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = std::vector<std::int32_t>(Rules::Cells, 1);
        reply.element[12] = Rules::CollectId;
        reply.lantern_list = Board({{12, "grand"}});
        auto won = std::make_shared<ProtoMessage::JackpotResult>();
        won->type = 0;
        won->value = 40'000;
        won->index = 12;
        reply.jackpot_result = {won};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }, 10.0f));
    ASSERT_EQ(machine->Collected.size(), 1u);
    EXPECT_EQ(machine->Collected[0].Lantern, Rules::Grand);
    // The pool command's coin update follows the reply.
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    auto update = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->command = Machine::PoolCommand;
    update->changeChips = 40'000;
    update->finalChips = ClientBase::JoinZoneResp_N->chips + 40'000;
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = update;
    Dispatcher::Dispatch("Svr_JackpotBonusCollect", award);

    ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 20.0f));
    EXPECT_EQ(popup->Type, 0) << "the grand";
    ASSERT_TRUE(machine->GiftCells[2][1]);
    EXPECT_EQ(machine->GiftCells[2][1]->Link_Type, "grand") << "the lantern object was collected";
    EXPECT_EQ(popup->Value, 40'000);
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    const auto paid = [&] {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto change = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
            if (events[i] == "Svr_ChipsUpdate" && change && change->UpdateChipsResp_N &&
                change->UpdateChipsResp_N->command == Machine::PoolCommand)
                return change->UpdateChipsResp_N->changeChips;
        }
        return std::int64_t{0};
    };
    EXPECT_EQ(paid(), 0) << "no coins before the pop-up closes";
    popup->OnClose();
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsGotJackpotResult; }, 5.0f));
    EXPECT_EQ(paid(), 40'000);
    EXPECT_EQ(At(machine, 2, 1), machine->GiftCells[2][1].get()) << "a collected lantern stays on the board";
}

// In free spins the glow of a collected coin lantern, while still due after the landing, holds the free-spin loop
// (whose delay runs out first); the series plays on once the presentation has shown it.
TEST_F(MachineZuvurIdadodivTest, ACoinGlowStillDueHoldsTheFreeSpinLoop) {
    room->left_free_spin_number = 3;
    auto* machine = Built();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpinning);
    machine->IsResultLineBalloonChipEffect = true;
    Listen({"Spin"});
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "CoinGlow", 1.5f));
    ASSERT_TRUE(StepUntil([&] { return !machine->IsResultLineBalloonChipEffect; }, 2.0f)) << "the glow shows";
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the series plays on";
}

}  // namespace
