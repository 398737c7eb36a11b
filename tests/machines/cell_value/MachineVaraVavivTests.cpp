// VaraVaviv at 45 frames per second with scripted replies on its own definition: the bingo card of the bet drawn
// from the room's cards with its near-miss frames, a spin's marks merged into it before "SpinEnd", a bingo
// collected cell by cell with the wheel at the centre's turn and the fresh card afterwards, a grand from the wheel
// shown by the jackpot-won pop-up before the spin ends, the last window of each bet, the added pop-up of a
// retrigger, the wheel pop-up stopping on the server's prize, the 25 cell reels' start and stop, and the centre
// wild's multiplier in the win texts.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/cell_value/SlotMachineController_VaraVaviv.h"
#include "machines/cell_value/TipBingoWheel_VaraVaviv.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/BottomBarLayout.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/effects/popup/TipEffect.h"

namespace {

using Machine = SlotMachineController_VaraVaviv;
using Rules = slotdef::Rules_VaraVaviv;
using Card = ProtoMessage::VuzadOredeInfoMsg;

std::shared_ptr<Card> CardOf(std::int32_t bet, std::vector<std::pair<int, std::int64_t>> values,
                             std::vector<std::pair<int, std::int32_t>> tiers = {}) {
    auto card = std::make_shared<Card>();
    card->bet = bet;
    card->chipsWin.assign(Rules::Cells, 0);
    card->jackPotIndex.assign(Rules::Cells, Rules::NoTier);
    for (const auto& [cell, value] : values) card->chipsWin[static_cast<std::size_t>(cell)] = value;
    for (const auto& [cell, tier] : tiers) card->jackPotIndex[static_cast<std::size_t>(cell)] = tier;
    return card;
}

// A window of plain symbols with the centre wild and a value chip on each of `chips`.
std::vector<std::int32_t> Grid(std::vector<int> chips) {
    std::vector<std::int32_t> grid(Rules::Cells, 9);
    grid[Rules::Centre] = Rules::WildId;
    for (const int cell : chips) grid[static_cast<std::size_t>(cell)] = 16;
    return grid;
}

class ShownTexts : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        lines.push_back(std::string(where) + ": " + std::string(text));
    }
    bool Has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

class MachineVaraVavivTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        engine::ScreenListener::Install(&shown);
    }
    void TearDown() override {
        ClassicMachineTest::TearDown();
        engine::ScreenListener::Uninstall(&shown);
    }
    Machine* Built() {
        auto* built = BuildClassic<Machine>(76);
        Listen({JackpotWonPopup::ClosedEvent});
        return built;
    }
    // Steps until `done`, the player closing the bingo end pop-up with its button whenever it shows.
    bool StepClosing(Machine* m, const std::function<bool()>& done, float seconds) {
        return StepUntil(
            [&] {
                if (m->BingoEndLayer && m->BingoEndLayer->gameObject()->activeSelf()) {
                    m->BingoEndButton->Press();
                    ++endClosed;
                }
                return done();
            },
            seconds);
    }
    void LandClosing(Machine* m) {
        const int before = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        EXPECT_TRUE(StepClosing(
            m, [&] { return m->Grid().IsReelStopEffectComplete && Count("SpinEnd") > before; }, 40.0f));
    }
    ShownTexts shown;
    int endClosed = 0;
};

TEST_F(MachineVaraVavivTest, TheFirstBetDrawsItsCardWithItsFramesAndABetWithoutACardShowsTheCentreOnly) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}, {11, 75}}, {{13, 3}, {1, 2}}), CardOf(100, {{0, 9}})};
    auto* machine = Built();
    EXPECT_EQ(machine->CardCells[Rules::Centre], "wheel");
    EXPECT_EQ(machine->CardCells[10], "50");
    EXPECT_EQ(machine->CardCells[13], "mini");
    EXPECT_EQ(machine->CardCells[1], "minor");
    EXPECT_EQ(machine->ChipFrameLoopList, std::vector<int>{14}) << "the centre row lacks one cell";

    // A bet of its own card, then one never played: only the centre, no frame, and a card made for it.
    auto fifty = std::make_shared<BetEventData>(*Bet25());
    fifty->BetIndex = 1;
    fifty->Bet = 50;
    Dispatcher::Dispatch("Bet", fifty);
    Step();
    for (int cell = 0; cell < Rules::Cells; ++cell) {
        EXPECT_EQ(machine->CardCells[static_cast<std::size_t>(cell)].empty(), cell != Rules::Centre) << cell;
    }
    EXPECT_TRUE(machine->ChipFrameLoopList.empty());
    EXPECT_EQ(room->vuzadOredeInfoMsg.size(), 3u);
    EXPECT_EQ(room->vuzadOredeInfoMsg.back()->bet, 50);
}

TEST_F(MachineVaraVavivTest, ASpinsMarksReachTheCardBeforeTheSpinEndsAndALowerMarkChangesNothing) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}}, {{11, 1}})};
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({3, 11, 13});
        // Cell 11 keeps its major: a combined mark; 13 a plain value; 3 both a value and a tier.
        reply.vuzadOredeInfoMsg = CardOf(25, {{10, 50}, {11, 25}, {13, 50}, {3, 25}}, {{11, 1}, {3, 3}});
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsBingoGetEffect; }, 20.0f));
    EXPECT_EQ(Count("SpinEnd"), 0) << "the card holds the spin's end";
    const long long merged = engine::Time::frameCount();
    // The three marks fly at once, 0.2 s after the merge, from their chips along a curve to the card; they arrive
    // 0.5 s later, and their effects are gone 1.5 s after that.
    ASSERT_TRUE(StepUntil([&] { return !machine->ChipEffectFlyPSList.empty(); }, 1.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - merged), 0.2 * 45.0, 2.0);
    ASSERT_EQ(machine->ChipEffectFlyPSList.size(), 3u);
    engine::Transform* flight = machine->ChipEffectFlyPSList.front()->transform();
    EXPECT_EQ(flight->parent(), machine->ReelsEffect.get());
    const engine::Vector3 start = flight->position();
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_NE(flight->position().y, start.y) << "the flight moves";
    ASSERT_TRUE(machine->BingoSymbols[13] == nullptr) << "the card's cell waits for its flight";
    ASSERT_TRUE(StepUntil([&] { return machine->ChipEffectRespPSList.size() == 3; }, 1.0f));
    EXPECT_EQ(machine->ChipEffectRespPSList.front()->name(), "chipEffectResp");
    ASSERT_TRUE(StepUntil([&] { return machine->BingoSymbols[13] != nullptr; }, 1.0f));
    EXPECT_TRUE(machine->BingoSymbols[13]->gameObject()->activeSelf());
    EXPECT_EQ(machine->BingoSymbols[13]->transform()->parent(), machine->ReelsBingoMasks[2].get())
        << "under the card's row mask";
    ASSERT_TRUE(StepUntil([&] { return machine->ChipEffectFlyPSList.empty(); }, 3.0f));
    EXPECT_TRUE(machine->ChipEffectRespPSList.empty());
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > 0; }, 10.0f));
    EXPECT_GE(static_cast<double>(engine::Time::frameCount() - merged) / 45.0, 2.2) << "flights, then the frame";
    EXPECT_EQ(machine->CardCells[11], "25 major");
    EXPECT_EQ(machine->CardCells[13], "50");
    EXPECT_EQ(machine->CardCells[3], "25 mini");
    EXPECT_EQ(room->vuzadOredeInfoMsg[0]->chipsWin[13], 50) << "the stored card took the marks";
    EXPECT_EQ(machine->ChipFrameLoopList, std::vector<int>{14});
    // The frame of the cell a line lacks, on the card and on the reels.
    ASSERT_EQ(machine->ChipFrameLoops.size(), 1u);
    ASSERT_EQ(machine->SymbolFrameLoopList.size(), 1u);
    EXPECT_EQ(machine->ChipFrameLoops[0]->name(), "FrameLoop_4_2");
    EXPECT_EQ(machine->SymbolFrameLoopList[0]->name(), "FrameLoop_4_2");
    EXPECT_EQ(machine->ChipFrameLoops[0]->transform()->localPosition().y, 0.0f) << "row 2 is the card's middle";
    EXPECT_TRUE(shown.Has("3 marks fly to the card"));

    // Only a worse tier on a marked cell: nothing is newer, the spin ends at once.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({11});
        reply.vuzadOredeInfoMsg = CardOf(25, {{10, 50}, {11, 25}, {13, 50}, {3, 25}}, {{11, 3}, {3, 3}});
    });
    Land();
    EXPECT_FALSE(machine->IsBingoGetData);
    EXPECT_EQ(machine->CardCells[11], "25 major");
}

TEST_F(MachineVaraVavivTest, ABingoCollectsItsCellsSpinsTheWheelAtTheCentreAndEndsWithTheFreshCard) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}, {11, 75}, {13, 25}})};
    auto* machine = Built();
    ASSERT_TRUE(machine->BingoWheelLayer);
    // The scene's front container; the wheel waits among the tips.
    auto* front = engine::GameObject::Create("FrontContainer", machine->gameObject());
    machine->FrontContainer = front;
    machine->TipContainer = machine->BingoWheelLayer->transform()->parent()->gameObject();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({14});
        auto done = CardOf(25, {{10, 50}, {11, 75}, {13, 25}, {14, 100}});
        done->index_list = {10, 11, 12, 13, 14};
        done->wheel_win = 200;
        done->total_win = 450;
        reply.vuzadOredeInfoMsg = done;
        reply.newVuzadOredeInfoMsg = CardOf(25, {{0, 25}});
        reply.win_sum = 450;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsBingoAchieveEffect; }, 20.0f));
    // The banner over the dimmed reels, the frames gone.
    EXPECT_TRUE(machine->ReelsBingoAchieve->activeSelf());
    EXPECT_TRUE(machine->ReelsBingoFrameEffect->gameObject()->activeSelf());
    EXPECT_TRUE(machine->ChipFrameLoops.empty());
    for (int frame = 0; frame < 12; ++frame) Step();
    EXPECT_NEAR(machine->ReelsBingoStickyMask->color.a, 0.8f, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return machine->BingoWheelLayer->gameObject()->activeSelf(); }, 20.0f));
    EXPECT_EQ(machine->BingoWheelLayer->transform()->parent(), front->transform()) << "the wheel turns above all";
    EXPECT_TRUE(shown.Has("collects 75 at reel 2 row 3: 75"));
    EXPECT_FALSE(shown.Has("reel 4 row 3")) << "the cells after the centre wait for the wheel";
    EXPECT_EQ(Count("SpinEnd"), 0);
    // A collected cell's label swells and shrinks away, its collect particles go once its amount is added.
    ASSERT_TRUE(machine->BingoSymbols[10]);
    EXPECT_NEAR(Machine::LabelOf(*machine->BingoSymbols[10])->transform()->localScale().x, 0.0f, 0.01f);
    EXPECT_EQ(machine->BingoSymbols[10]->transform()->parent(), machine->ReelsBingoSticky.get()) << "above the dimming";
    ASSERT_FALSE(machine->ChipEffectCollectPSList.empty()) << "the centre's particles wait for the wheel";
    EXPECT_EQ(machine->ChipEffectCollectPSList.back()->name(), "CollectEffect_2_2");
    // The end pop-up shows the card's total and waits for the player.
    ASSERT_TRUE(StepUntil([&] { return machine->BingoEndLayer->gameObject()->activeSelf(); }, 40.0f));
    ASSERT_NE(machine->BingoWheelLayer->Result(), nullptr);
    EXPECT_EQ(machine->BingoWheelLayer->Result()->FinalAmount, 200) << "the wheel stopped on the server's prize";
    EXPECT_EQ(machine->BingoWheelLayer->transform()->parent(), machine->TipContainer->transform())
        << "back among the tips once closed";
    EXPECT_TRUE(shown.Has("the wheel adds 200"));
    EXPECT_TRUE(shown.Has("card total 450"));
    EXPECT_EQ(machine->BingoEndNumSprite->Num_N(), 450);
    for (int frame = 0; frame < 10 * 45; ++frame) Step();
    EXPECT_EQ(Count("SpinEnd"), 0) << "the pop-up waits for its close";
    machine->BingoEndButton->Press();
    Step();
    EXPECT_FALSE(machine->BingoEndLayer->gameObject()->activeSelf());
    // After the end pop-up the reset layer plays its two animators' reset states and its skeleton.
    ASSERT_TRUE(StepUntil([&] { return machine->BingoResetLayer->activeSelf(); }, 2.0f));
    Step();
    EXPECT_EQ(machine->BingoResetAni1->CurrentStateName(), Machine::BingoResetAni1Name);
    EXPECT_EQ(machine->BingoResetAni2->CurrentStateName(), Machine::BingoResetAni2Name);
    ASSERT_TRUE(machine->BingoResetEffect->state().GetCurrent(0));
    EXPECT_EQ(machine->BingoResetEffect->state().GetCurrent(0)->animationName(), "all");
    EXPECT_TRUE(shown.Has("the card resets"));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > 0; }, 10.0f));
    EXPECT_FALSE(machine->BingoResetLayer->activeSelf()) << "hidden once the fresh card is drawn";
    EXPECT_FALSE(machine->ReelsBingoAchieve->activeSelf());
    EXPECT_NEAR(machine->ReelsBingoStickyMask->color.a, 0.0f, 0.01f) << "the dimming fades with the fresh card";
    // The card shows exactly the fresh card's marks.
    for (int cell = 0; cell < Rules::Cells; ++cell) {
        const bool expected = cell == 0 || cell == Rules::Centre;
        EXPECT_EQ(machine->CardCells[static_cast<std::size_t>(cell)].empty(), !expected) << cell;
        EXPECT_EQ(machine->BingoSymbols[static_cast<std::size_t>(cell)] != nullptr, expected) << cell;
    }
    EXPECT_TRUE(machine->ChipEffectCollectPSList.empty());
    EXPECT_EQ(room->vuzadOredeInfoMsg[0]->chipsWin[10], 0);
    EXPECT_EQ(room->vuzadOredeInfoMsg[0]->chipsWin[0], 25);
}

// Each collected cell adds its amount to the bottom bar's win counter as it is collected, the wheel its win at the
// centre's turn: the counter reaches the card's total before the spin ends.
TEST_F(MachineVaraVavivTest, TheBingoCollectionCountsEachCellAndTheWheelIntoTheBottomBar) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}, {11, 75}, {13, 25}})};
    auto* machine = Built();
    auto* container = engine::GameObject::Create("BottomBarRect");
    ::BottomBar* bar = BottomBarLayout::Attach(*container, "GamePlay");
    Step();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->WinNumberStep);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({14});
        auto done = CardOf(25, {{10, 50}, {11, 75}, {13, 25}, {14, 100}}, {{13, 3}});
        done->index_list = {10, 11, 12, 13, 14};
        done->wheel_win = 200;
        auto mini = std::make_shared<ProtoMessage::JackpotResult>();
        mini->type = 3;
        mini->value = 40;
        mini->index = 13;
        done->jackpot_result = {mini};
        done->total_win = 490;
        reply.vuzadOredeInfoMsg = done;
        reply.newVuzadOredeInfoMsg = CardOf(25, {});
    });
    Dispatcher::Dispatch("Spin");
    std::vector<std::int64_t> counted;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::int64_t now = bar->WinNumberStep->TarNumber;
            if (machine->IsBingoAchieveEffect && (counted.empty() || counted.back() != now)) counted.push_back(now);
            return machine->BingoEndLayer->gameObject()->activeSelf();
        },
        40.0f));
    // The mini's amount comes with its cell's value; the wheel's win between the centre's neighbours.
    EXPECT_EQ(counted, (std::vector<std::int64_t>{0, 50, 125, 325, 390, 490}));
    EXPECT_TRUE(bar->WinContainer->activeSelf()) << "the win display shows while it counts";
}

TEST_F(MachineVaraVavivTest, ABingoWithoutItsFreshCardOrItsValuesStillEndsTheSpin) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}, {11, 75}, {13, 25}})};
    auto* machine = Built();
    // The fresh card missing, then the card's values missing (a new tier marks it changed).
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({14});
        auto done = CardOf(25, {{10, 50}, {11, 75}, {13, 25}, {14, 100}});
        done->index_list = {10, 11, 13, 14};
        reply.vuzadOredeInfoMsg = done;
    });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({0});
        auto done = CardOf(25, {}, {{0, 3}});
        done->index_list = {0, 5};
        done->chipsWin.clear();
        reply.vuzadOredeInfoMsg = done;
    });
    LandClosing(machine);
    EXPECT_TRUE(machine->IsBingoAchieveEffectCompleted);
    EXPECT_EQ(machine->CardCells[14], "100") << "the card stays as it was";
    EXPECT_EQ(endClosed, 1);
    LandClosing(machine);
    EXPECT_TRUE(machine->IsBingoAchieveEffectCompleted);
    EXPECT_EQ(endClosed, 1) << "a card without values shows no total";
}

TEST_F(MachineVaraVavivTest, AGrandFromTheWheelShowsThePopupBeforeTheSpinEnds) {
    room->vuzadOredeInfoMsg = {CardOf(25, {{10, 50}, {11, 75}, {13, 25}})};
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({14});
        auto done = CardOf(25, {{10, 50}, {11, 75}, {13, 25}, {14, 100}});
        done->index_list = {10, 11, 12, 13, 14};
        auto grand = std::make_shared<ProtoMessage::JackpotResult>();
        grand->type = 0;
        grand->value = 9000;
        grand->index = -1;
        done->jackpot_result = {grand};
        done->wheel_win = 9000;
        done->total_win = 9250;
        reply.vuzadOredeInfoMsg = done;
        reply.newVuzadOredeInfoMsg = CardOf(25, {});
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsGotJackpotResult; }, 40.0f));
    ASSERT_NE(machine->BingoWheelLayer->Result(), nullptr);
    EXPECT_EQ(machine->BingoWheelLayer->Result()->JackpotType, "GRAND");
    EXPECT_FALSE(machine->BingoWheelLayer->gameObject()->activeSelf()) << "the award follows the wheel's close";
    ASSERT_TRUE(StepUntil([&] { return machine->JackpotLayer_Get_N->gameObject()->activeSelf(); }, 5.0f));
    EXPECT_EQ(machine->JackpotLayer_Get_N->Value, 9000);
    EXPECT_EQ(Count("SpinEnd"), 0);
    ASSERT_TRUE(StepClosing(
        machine, [&] { return Count("SpinEnd") > 0; }, 40.0f));
    EXPECT_EQ(Count(JackpotWonPopup::ClosedEvent), 1);
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
}

TEST_F(MachineVaraVavivTest, ABetComesBackToItsLastWindowAndTheCentreStaysTheWild) {
    auto* machine = Built();
    const auto shownId = [machine](int index) {
        const auto& cell =
            machine->Grid()
                .CurReelSymbolResultListDic[Rules::ReelOf(index)][static_cast<std::size_t>(Rules::RowOf(index))];
        return cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1;
    };
    EXPECT_EQ(shownId(Rules::Centre), Rules::WildId) << "at entry";
    std::vector<std::int32_t> window(Rules::Cells, 3);
    window[0] = 0;  // an unknown cell shows a random symbol, which the window keeps
    window[4] = 17;
    window[Rules::Centre] = 5;
    script.push_back([window](ProtoMessage::SpinResp& reply) { reply.element = window; });
    Land();
    const auto& datas = *ClientBase::SlotMachineData_N->GameDatas;
    ASSERT_EQ(datas.size(), 1u);
    EXPECT_TRUE(datas[0].starts_with("25;"));
    const std::int32_t drawn = shownId(0);
    EXPECT_GE(drawn, 1);
    EXPECT_LT(drawn, Rules::ChipPlaceholder) << "a plain symbol: the placeholder would draw another chip each time";

    // A bet never played keeps what the reels show; the bet played comes back to its window, the centre wild.
    const auto betOf = [this](std::int32_t index, std::int32_t coins) {
        auto data = std::make_shared<BetEventData>(*Bet25());
        data->BetIndex = index;
        data->Bet = coins;
        Dispatcher::Dispatch("Bet", data);
        Step();
    };
    betOf(1, 50);
    EXPECT_EQ(shownId(4), 17);
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = std::vector<std::int32_t>(Rules::Cells, 8); });
    Land();
    EXPECT_EQ(shownId(4), 8);
    betOf(0, 25);
    EXPECT_EQ(shownId(4), 17);
    EXPECT_EQ(shownId(0), drawn);
    EXPECT_EQ(shownId(7), 3);
    EXPECT_EQ(shownId(Rules::Centre), Rules::WildId);
}

TEST_F(MachineVaraVavivTest, ARetriggerInFreeSpinsShowsTheAddedPopupBeforeTheBarCountsTheSpins) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 5;
    room->feature_mode = 1;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({});
        reply.element[0] = reply.element[1] = reply.element[2] = Rules::ScatterId;
        reply.free_spin_num = 8;
    });
    auto* machine = Built();
    Listen({FreeSpinsAddedTip::StartTip, FreeSpinsAddedTip::EndTip, "SpinFreeAddEffect"});
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count(FreeSpinsAddedTip::StartTip) == 1; }, 60.0f));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 16) << "8 won before and 8 more";
    const long long at = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 10.0f));
    // 1 s, 3 s shown, 0.4 s closing and two frames.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - at), 4.4 * 45.0 + 2.0, 3.0);
    EXPECT_EQ(Count(FreeSpinsAddedTip::EndTip), 1);
    EXPECT_FALSE(machine->FreeSpinLayer_Add_N->gameObject()->activeSelf());
}

float CellY(const SymbolController* cell) { return cell ? cell->transform()->localPosition().y : -1.0e9f; }

// When each reel's stop began and, per row, when each reel's cell overshot and settled (frame numbers, -1 never).
struct StopFrames {
    std::array<long long, Rules::Reels> Began, Landed;
    static constexpr int Rows = Rules::Rows;
    std::array<std::array<long long, Rules::Reels>, Rows> Overshot, Settled;
    StopFrames() {
        Began.fill(-1);
        Landed.fill(-1);
        for (auto& row : Overshot) row.fill(-1);
        for (auto& row : Settled) row.fill(-1);
    }
    void Note(const Machine& machine, long long frame) {
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            const auto r = static_cast<std::size_t>(reel);
            if (Began[r] < 0 && machine.Grid().CurReelStopDataCompleteIndex >= reel) Began[r] = frame;
            if (Landed[r] < 0 && machine.Grid().CurReelStopEffectCompleteIndex >= reel) Landed[r] = frame;
            for (int row = 0; row < Rows; ++row) {
                const auto w = static_cast<std::size_t>(row);
                if (Overshot[w][r] < 0 && machine.Cells.CellReelStopRollbackIndex[w] >= reel) Overshot[w][r] = frame;
                if (Settled[w][r] < 0 && machine.Cells.CellReelStopCompletedIndex[w] >= reel) Settled[w][r] = frame;
            }
        }
    }
};

// Every cell is a reel of its own: all 25 scroll while the spin waits for its result; each reel's stop begins once
// the reel to its left has stopped (its five cells overshot), or one after another after the player's Stop;
// within a row a cell settles only after the cell to its left has overshot; a reel lands once its five cells have
// settled, and the spin ends on the server's window with every result cell at rest.
TEST_F(MachineVaraVavivTest, TheCellReelsStopReelByReelAndSettleRowByRow) {
    auto* machine = Built();
    ASSERT_TRUE(machine->Cells.Built());
    std::vector<std::int32_t> window = Grid({3, 21});
    for (int i = 0; i < Rules::Cells; ++i) {
        if (i != Rules::Centre && i != 3 && i != 21) window[static_cast<std::size_t>(i)] = 1 + i % 10;
    }
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "the player's Stop" : "no Stop");
        script.push_back([window](ProtoMessage::SpinResp& reply) { reply.element = window; });
        std::array<std::array<float, Rules::Rows>, Rules::Reels> before{};
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            for (int row = 0; row < Rules::Rows; ++row)
                before[reel][row] = CellY(machine->Cells.CellReelSymbolController[reel][row].front().get());
        }
        Dispatcher::Dispatch("Spin");
        for (int frame = 0; frame < 3; ++frame) Step();
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            for (int row = 0; row < Rules::Rows; ++row) {
                EXPECT_LT(CellY(machine->Cells.CellReelSymbolController[reel][row].front().get()), before[reel][row])
                    << "cell " << reel << "," << row << " scrolls";
            }
        }
        StopFrames frames;
        bool stopPressed = false;
        const int ends = Count("SpinEnd");
        for (int frame = 0; frame < 20 * 45 && Count("SpinEnd") == ends; ++frame) {
            if (stop && !stopPressed && machine->SpinRecord()->IsSpinResult) {
                Dispatcher::Dispatch("SpinStop");
                stopPressed = true;
            }
            Step();
            frames.Note(*machine, engine::Time::frameCount());
        }
        ASSERT_GT(Count("SpinEnd"), ends);
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            const auto r = static_cast<std::size_t>(reel);
            ASSERT_GE(frames.Began[r], 0) << reel;
            long long stopped = -1, settled = -1;
            for (int row = 0; row < Rules::Rows; ++row) {
                const auto w = static_cast<std::size_t>(row);
                stopped = std::max(stopped, frames.Overshot[w][r]);
                settled = std::max(settled, frames.Settled[w][r]);
                EXPECT_GE(frames.Settled[w][r], frames.Overshot[w][r]) << reel << "," << row;
                if (reel > 0) {
                    EXPECT_GE(frames.Settled[w][r], frames.Overshot[w][r - 1])
                        << "cell " << reel << "," << row << " settles after the cell to its left overshot";
                }
            }
            EXPECT_GE(frames.Landed[r], settled) << "reel " << reel << " lands once its cells have settled";
            if (reel == 0) continue;
            long long leftStopped = -1;
            for (int row = 0; row < Rules::Rows; ++row)
                leftStopped = std::max(leftStopped, frames.Overshot[static_cast<std::size_t>(row)][r - 1]);
            if (stop) {
                EXPECT_LE(frames.Began[r] - frames.Began[r - 1], 2) << "reel " << reel << " follows at once";
                EXPECT_LT(frames.Began[r], leftStopped) << "reel " << reel << " does not wait for the one left of it";
            } else {
                EXPECT_GE(frames.Began[r], leftStopped) << "reel " << reel << " waits for the one left of it";
            }
        }
        for (int i = 0; i < Rules::Cells; ++i) {
            const auto& cell =
                machine->Grid().CurReelSymbolResultListDic[Rules::ReelOf(i)][static_cast<std::size_t>(Rules::RowOf(i))];
            ASSERT_TRUE(cell);
            EXPECT_FLOAT_EQ(CellY(cell.get()), 0.0f) << i;
            EXPECT_EQ(cell->CurSymbolData->Id, window[static_cast<std::size_t>(i)]) << i;
            const auto& inPlay = machine->Cells.CellReelSymbolController[Rules::ReelOf(i)][Rules::RowOf(i)];
            EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), cell), inPlay.end()) << "the result is its cell's own";
        }
        EXPECT_EQ(machine->Grid()
                      .CurReelSymbolResultListDic[Rules::ReelOf(21)][static_cast<std::size_t>(Rules::RowOf(21))]
                      ->SymbolSpriteNameSet,
                  "11")
            << "a landed chip shows the chip face";
    }
}

// The strips' placeholder 14 shows the first of the server's random symbols: the room's at the build, the last
// reply's from the next spin on.
TEST_F(MachineVaraVavivTest, ThePlaceholderShowsTheServersRandomSymbol) {
    room->rand_element = {7};
    auto* machine = BuildClassic<Machine>(76, [](std::string& text) {
        const std::string head = "<ReelData X=\"-300\" Y=\"-240\" Count=\"5\" Value=\"";
        const auto at = text.find(head);
        ASSERT_NE(at, std::string::npos);
        const auto from = at + head.size();
        std::string strip = "14";
        for (int i = 0; i < 29; ++i) strip += ".14";
        text.replace(from, text.find('"', from) - from, strip);
    });
    const auto shown = [machine] {
        std::vector<std::int32_t> ids;
        for (const auto& cells : machine->Cells.CellReelSymbolController[0]) {
            for (const auto& cell : cells) ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        }
        return ids;
    };
    for (const auto id : shown()) EXPECT_EQ(id, 7);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({});
        reply.rand_element = {4};
    });
    Land();
    Dispatcher::Dispatch("Spin");
    for (int frame = 0; frame < 45; ++frame) Step();
    EXPECT_EQ(machine->RandIds, std::vector<std::int32_t>{4});
    int fed = 0;
    for (const auto id : shown()) fed += id == 4 ? 1 : 0;
    EXPECT_GT(fed, 0) << "cells fed since the spin started show the reply's";
}

// A win through the centre wild pays the spin's centre multiplier (the reply's feature_mode) and says so; a win
// beside the centre, or a spin without a multiplier, shows none.
TEST_F(MachineVaraVavivTest, AWinThroughTheCentreShowsTheCentreMultiplier) {
    auto* machine = Built();
    ASSERT_TRUE(machine->WildOverlay);
    EXPECT_EQ(machine->WildOverlay->gameObject()->name(), "Wild_Sticky");
    EXPECT_EQ(machine->WildOverlayAnimations, &machine->WildIdleEffectName);
    const struct {
        std::int32_t mode;
        const char* centreTip;
        const std::vector<std::string>* reward;
    } cases[] = {{3, "40 (x3) = 120 (line 3)", &machine->WildRewardEffectName3},
                 {5, "40 (x5) = 200 (line 3)", &machine->WildRewardEffectName5},
                 {1, "40 (line 3)", &machine->WildRewardEffectName},
                 {0, "40 (line 3)", &machine->WildRewardEffectName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        scene.log.clear();
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.element = Grid({});
            reply.feature_mode = c.mode;
            reply.line_pay = {slottest::Pay(2, 9, 40), slottest::Pay(0, 9, 40)};
            reply.win_sum = 40 * std::max(1, c.mode) + 40;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 2; }, 10.0f));
        EXPECT_TRUE(StepUntil([&] { return machine->WildOverlayAnimations == c.reward; }, 6.0f))
            << "the overlay plays the multiplier's reward";
        bool centre = false, beside = false;
        for (const auto& tip : LineTips()) {
            centre = centre || tip.ends_with(":" + std::string(c.centreTip));
            beside = beside || tip.ends_with(":40 (line 1)");
        }
        EXPECT_TRUE(centre) << c.centreTip;
        EXPECT_TRUE(beside);
        EXPECT_EQ(shown.Has("the centre wild multiplies the win by"), c.mode > 1);
        shown.lines.clear();
    }
}

// The wheel on its own: it starts at any entry and at any frame rate stops with the server's prize in the middle.
TEST_F(MachineVaraVavivTest, TheWheelStopsOnTheServersPrizeWhereverItStarts) {
    auto* machine = Built();
    TipBingoWheel_VaraVaviv& wheel = *machine->BingoWheelLayer;
    const std::string strip = Rules::WheelStrip();
    ProtoMessage::JackpotResult major;
    major.type = 1;
    const struct {
        std::int32_t start;
        float frame;
        std::optional<ProtoMessage::JackpotResult> jackpot;
        std::int64_t wheelWin;
    } cases[] = {{0, 1 / 45.0f, std::nullopt, 700},
                 {5, 1 / 45.0f, std::nullopt, 700},
                 {11, 1 / 20.0f, std::nullopt, 1400},
                 {3, 1 / 45.0f, major, 0},
                 {8, 1 / 30.0f, major, 0}};
    for (const auto& c : cases) {
        wheel.Show(strip, 100, c.wheelWin, c.jackpot, c.start, false);
        // The motion itself, frame by frame.
        wheel.SpiningState = 1;
        wheel.ReelSpeedY = TipBingoWheel_VaraVaviv::ReelStartRollBack;
        wheel.BlankSpiningTime = TipBingoWheel_VaraVaviv::FullSpeedSeconds;
        int frames = 0;
        while (!wheel.IsSpinEnd && frames++ < 5000) {
            wheel.SymbolMoveUpdate(c.frame);
            wheel.SymbolCombineUpdate();
        }
        ASSERT_TRUE(wheel.IsSpinEnd) << c.start;
        const auto* result = wheel.Result();
        ASSERT_NE(result, nullptr);
        const auto& place = wheel.numSpriteAdaptives[*wheel.numSpriteAdaptive_Reward];
        EXPECT_FLOAT_EQ(place.Y, 0.0f) << c.start;
        if (c.jackpot) {
            EXPECT_EQ(result->JackpotType, "MAJOR");
            // Its neighbours show coins.
            const std::size_t at = *wheel.numSpriteAdaptive_Reward;
            EXPECT_FALSE(wheel.numSpriteAdaptives[at - 1].Shown.IsJackpot);
            EXPECT_FALSE(wheel.numSpriteAdaptives[at + 1].Shown.IsJackpot);
        } else {
            EXPECT_EQ(result->FinalAmount, c.wheelWin);
        }
        wheel.Close();
    }
}

}  // namespace

namespace {

// Between free spins, a card's marks still being collected or its bingo still playing holds the next spin.
TEST_F(MachineVaraVavivTest, NoFreeSpinGoesOutWhileTheCardsCollectOrItsBingoPlays) {
    struct Case {
        const char* what;
        bool Machine::*data;
        bool Machine::*completed;
    };
    const Case cases[] = {
        {"collect", &Machine::IsBingoGetData, &Machine::IsBingoGetEffectCompleted},
        {"bingo", &Machine::IsBingoAchieveData, &Machine::IsBingoAchieveEffectCompleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        room->left_free_spin_number = 3;
        room->already_free_spin_number = 5;
        room->feature_mode = 1;
        for (int spin = 0; spin < 2; ++spin)
            script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Grid({}); });
        auto* machine = Built();
        if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
        machine->*c.data = true;
        machine->*c.completed = false;
        EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "Bingo"));
        machine->*c.completed = true;
        EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "its end lets the series spin";
    }
}

}  // namespace
