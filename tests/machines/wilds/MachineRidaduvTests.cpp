// Ridaduv (machine 22) at 45 frames per second on scripted replies and its shipped definition: an award holds every
// symbol 1 and wild, each re-spin holds the ones that land on free cells and waits for their sticky animation
// before the next goes out, a re-spin that fills the grid ends the series with re-spins left, a player who comes
// back finds the room's held cells at once (the banner after 1 s, the animation after 2 s), and free spins won with
// the re-spins start only once they are over, their total opening with the series' coins; the first spin after the
// series takes the held cells away.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "machines/wilds/RidaduvReSpinEffect.h"
#include "machines/wilds/SlotMachineController_Ridaduv.h"
#include "platform/engine/time/Time.h"
#include "slotdef/wilds/Rules_Ridaduv.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/TestPaths.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Ridaduv;
using Rules = slotdef::Rules_Ridaduv;
using Cell = std::tuple<int, int, std::int32_t>;  // reel, row from the bottom, id

constexpr std::int32_t H = Rules::HeldSymbol, W = Rules::WildSymbol;

// A window of plain symbols (top row first) with ids put at (reel, row from the bottom).
std::vector<std::int32_t> WindowWith(const std::vector<Cell>& cells) {
    std::vector<std::int32_t> grid = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    for (const auto& [reel, row, id] : cells) grid[static_cast<std::size_t>(Rules::ListIndex(reel, row))] = id;
    return grid;
}

// Every cell but those listed holds symbol 1.
std::vector<Cell> AllBut(const std::vector<std::pair<int, int>>& free) {
    std::vector<Cell> cells;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        for (int row = 0; row < Rules::Rows; ++row) {
            if (std::find(free.begin(), free.end(), std::pair(reel, row)) == free.end()) cells.emplace_back(reel, row, H);
        }
    }
    return cells;
}

const std::vector<Cell> kAward = {{0, 0, H}, {1, 1, W}, {2, 2, H}, {3, 3, H}, {4, 0, W}, {2, 0, H}};

class RidaduvTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_22_SlotData.xml");
        std::ostringstream text;
        text << in.rdbuf();
        bundle.text = text.str();
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            engine::GameObject::Create(Machine::MaskName, object)->AddComponent<engine::RectTransform>();
            auto* banner = engine::GameObject::Create(Machine::BannerName, object);
            banner->AddComponent<engine::RectTransform>();
            for (const char* part : {"Cloud", "Title"})
                engine::GameObject::Create(part, banner)->AddComponent<engine::RectTransform>();
            banner->AddComponent<RidaduvReSpinEffect>();
            banner->SetActive(false);
            ridaduv = object->AddComponent<Machine>();
            machine = ridaduv;
            slottest::MachineFixture::Frames(8);
            return ridaduv;
        };
    }
    void Award(const std::vector<Cell>& cells, int freeSpins = 0) {
        script.push_back([cells, freeSpins](ProtoMessage::SpinResp& reply) {
            reply.element = WindowWith(cells);
            reply.re_spin_num = Rules::ReSpins;
            reply.free_spin_num = freeSpins;
        });
    }
    // A re-spin's reply; `bigWin` the class of its win (0 none, 2 mega), else `win` its coins.
    void ReSpin(const std::vector<Cell>& cells, std::int32_t bigWin = 0, std::int64_t win = 0) {
        script.push_back([cells, bigWin, win](ProtoMessage::SpinResp& reply) {
            reply.element = WindowWith(cells);
            reply.win_sum = win;
            if (bigWin > 0) {
                reply.big_win = bigWin;
                reply.win_sum = 5000;
            }
        });
    }

    bool Ended() { return Count("SpinReEndBackToGame") > 0; }
    bool StepToEnd(float seconds = 60.0f) { return StepUntil([&] { return Ended(); }, seconds); }

    // An award on `cells` and a re-spin that fills the grid: the series ends after `spinsAfterAward` re-spins.
    void EndsOnAFullGrid(const std::vector<Cell>& cells, int spinsAfterAward) {
        BuildAndBet();
        Award(cells);
        ReSpin(AllBut({}));
        Land();
        ASSERT_TRUE(StepToEnd());
        EXPECT_EQ(Count("SpinStart"), 1 + spinsAfterAward);
        EXPECT_EQ(ridaduv->HeldCount(), Rules::Cells);
        EXPECT_TRUE(ridaduv->IsStickySymbolEffectCompleted);
        EXPECT_FALSE(ridaduv->IsReSpinAheadOver) << "cleared with the series";
    }

    // Plays the scripted series to its end: the free spins it won start 2 s later, `count` of them, with a total
    // that opens with the series' coins, `seriesWin`, as the bottom bar counted them at its end.
    void ExpectFreeSpinsAfterTheSeries(std::int32_t count, std::int64_t seriesWin) {
        BuildAndBet();
        Land();
        std::int64_t counted = -1;
        ASSERT_TRUE(StepUntil([&] {
            if (machine->SpinRecord()->IsReSpin) counted = machine->SpinRecord()->ReSpinAmountSum;
            return Ended();
        }));
        EXPECT_EQ(counted, seriesWin) << "the series' coins as the bottom bar counts them";
        EXPECT_EQ(Count("SpinFreeStart"), 0) << "free spins wait for the re-spins";
        const auto ended = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 10.0f));
        EXPECT_GE(engine::Time::frameCount() - ended, static_cast<long long>(1.5f * 45.0f));
        EXPECT_EQ(Count("SpinStart"), 1 + Rules::ReSpins);
        Step();
        const SpinEventData& spin = *machine->SpinRecord();
        EXPECT_TRUE(spin.IsFreeSpin);
        EXPECT_EQ(spin.FreeSpinCountSum, count);
        EXPECT_EQ(spin.FreeSpinAmountSum, seriesWin) << "the bottom bar keeps the series' coins as free spins start";
    }

    Machine* ridaduv = nullptr;
    long long startTipAt = -1;
};

TEST_F(RidaduvTest, ReSpinsHoldTheirCellsAndEachWaitsForTheNewCellsAnimation) {
    BuildAndBet();
    std::vector<Cell> first = kAward;
    first.emplace_back(4, 3, H);  // a new held cell
    first.emplace_back(0, 3, 11);  // a scatter: not held
    Award(kAward);
    std::vector<Cell> last = first;
    last.emplace_back(3, 0, W);  // held in the last re-spin: no animation of its own
    ReSpin(first);
    ReSpin(first, 2);  // a mega win that is not the last re-spin's shows nowhere
    ReSpin(last);
    Land();
    EXPECT_EQ(ridaduv->HeldCount(), 6) << "every 1 and wild of the award is held as it lands";
    EXPECT_TRUE(ridaduv->StickyRows.empty()) << "the award's cells animate together, not as added ones";
    ASSERT_NE(ridaduv->HeldAt(1, 1), nullptr);
    EXPECT_EQ(ridaduv->HeldAt(1, 1)->CurSymbolData->Id, W);
    EXPECT_EQ(ridaduv->HeldAt(0, 0)->CurSymbolData->Id, H);
    ASSERT_TRUE(ridaduv->Go_StickMask);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }));
    EXPECT_TRUE(ridaduv->Go_StickMask->gameObject()->activeSelf()) << "the mask shows while re-spins run";
    // A 1 or wild fed to a turning reel draws above the mask; no other cell does.
    const auto aboveMask = [&] {
        int above = 0;
        for (const auto& [reel, cells] : ridaduv->Grid().CurReelSymbolListDic) {
            for (const auto& cell : cells) {
                if (cell == nullptr || !cell->CurSymbolData) continue;
                const bool held = cell->CurSymbolData->Id == H || cell->CurSymbolData->Id == W;
                const bool inLayer =
                    ridaduv->Grid().CurSlotStickyReelsContainer &&
                    cell->transform()->parent() == ridaduv->Grid().CurSlotStickyReelsContainer->transform();
                EXPECT_TRUE(held || !inLayer) << "reel " << reel << ", symbol " << cell->CurSymbolData->Id;
                above += inLayer ? 1 : 0;
            }
        }
        return above > 0;
    };
    EXPECT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning || aboveMask(); }, 20.0f) &&
                machine->SpinRecord()->IsSpinning);
    ASSERT_TRUE(StepUntil([&] { return ridaduv->Grid().IsReelStopEffectComplete; }, 20.0f));
    EXPECT_EQ(ridaduv->HeldCount(), 7);
    EXPECT_EQ(ridaduv->HeldAt(0, 3), nullptr) << "a scatter is not held";
    EXPECT_EQ(ridaduv->StickyRows, std::vector<std::int32_t>({4}));
    EXPECT_EQ(ridaduv->StickyCols, std::vector<std::int32_t>({3}));
    // The next re-spin waits for the two phases of the new cell's animation.
    ASSERT_TRUE(StepUntil([&] { return !ridaduv->IsStickySymbolEffectCompleted; }, 10.0f));
    const auto animating = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }));
    EXPECT_GE(engine::Time::frameCount() - animating,
              static_cast<long long>((Machine::FirstPhaseSeconds + Machine::SecondPhaseSeconds) * 45.0f));

    ASSERT_TRUE(StepToEnd());
    EXPECT_EQ(Count("SpinStart"), 4) << "three re-spins after the award";
    EXPECT_EQ(scene.FrameOf("bigwin"), -1) << "the mega win of the second re-spin is not the last spin's";
    EXPECT_EQ(ridaduv->HeldCount(), 8) << "the held cells stay after the series";
    EXPECT_TRUE(ridaduv->StickyRows.empty()) << "the last re-spin's new cell gets only the end animation";
    EXPECT_FALSE(ridaduv->Go_StickMask->gameObject()->activeSelf());
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 0);

    Land();
    EXPECT_EQ(ridaduv->HeldCount(), 0) << "the next spin takes them away";
    // The reel cells that scrolled above the mask are back on the reel layer, none lost with the held cells.
    for (const auto* dic : {&ridaduv->Grid().CurReelSymbolListDic, &ridaduv->Grid().CurReelSymbolListDic_Free}) {
        for (const auto& [reel, cells] : *dic) {
            for (const auto& cell : cells) {
                ASSERT_NE(cell, nullptr) << "reel " << reel;
                EXPECT_EQ(cell->transform()->parent(), ridaduv->Grid().CurSlotReels->transform()) << "reel " << reel;
            }
        }
    }
}

// The cell just above the window, showing the strip's next symbol, draws above the mask for a 1 or wild only while
// the top row of its reel is free; on a reel whose top row is held it stays under the held cell.
TEST_F(RidaduvTest, TheCellAboveTheWindowFollowsTheTopRowsHeldState) {
    BuildAndBet();
    Award(kAward);  // reel 3 holds its top row, reel 0 does not
    ReSpin(kAward);
    Land();
    ASSERT_NE(ridaduv->HeldAt(3, 3), nullptr);
    ASSERT_EQ(ridaduv->HeldAt(0, 3), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2 && machine->SpinRecord()->IsSpinResult; }));
    // The strip window the reply's stops read: plain rows and a 1 above them, on every reel.
    const auto plain = machine->Grid().CurSlotData->SymbolDataGet_Id(2);
    for (std::int32_t reel = 0; reel < Rules::Reels; ++reel)
        machine->Grid().CurReelSymbolResultDataExtraDic[reel] = {plain, plain, plain, plain, ridaduv->SymbolData1};
    ASSERT_TRUE(StepUntil([&] { return ridaduv->Grid().IsReelStopEffectComplete; }, 20.0f));

    const auto above = [&](std::int32_t reel) -> SymbolController* {
        const auto& cells = machine->Grid().CurReelSymbolListDic[reel];
        const auto top = std::find(cells.begin(), cells.end(), machine->Grid().CurReelSymbolResultListDic[reel].back());
        return top == cells.end() || top + 1 == cells.end() ? nullptr : (top + 1)->get();
    };
    ASSERT_TRUE(ridaduv->Grid().CurSlotStickyReelsContainer);
    const engine::Transform* layer = ridaduv->Grid().CurSlotStickyReelsContainer->transform();
    for (std::int32_t reel = 0; reel < Rules::Reels; ++reel) {
        SymbolController* cell = above(reel);
        ASSERT_NE(cell, nullptr) << "reel " << reel;
        ASSERT_TRUE(cell->CurSymbolData);
        EXPECT_EQ(cell->CurSymbolData->Id, H) << "reel " << reel;
        const bool topHeld = ridaduv->HeldAt(reel, Rules::Rows - 1) != nullptr;
        EXPECT_EQ(topHeld, reel == 3);
        if (topHeld) {
            EXPECT_EQ(cell->transform()->parent(), machine->Grid().CurSlotReels->transform()) << "reel " << reel;
            continue;
        }
        ASSERT_EQ(cell->transform()->parent(), layer) << "reel " << reel;
        for (std::int32_t r = 0; r < Rules::Reels; ++r) {
            for (std::int32_t row = 0; row < Rules::Rows; ++row) {
                if (const SymbolController* held = ridaduv->HeldAt(r, row)) {
                    EXPECT_LT(cell->transform()->GetSiblingIndex(), held->transform()->GetSiblingIndex())
                        << "reel " << reel << " draws under the held cell of reel " << r << ", row " << row;
                }
            }
        }
    }
}

TEST_F(RidaduvTest, AReSpinThatFillsTheLastFreeCellsEndsTheSeriesWithReSpinsLeft) {
    EndsOnAFullGrid(AllBut({{2, 1}, {3, 2}}), 1);
}

TEST_F(RidaduvTest, AnAwardOnAFullGridSpinsNoReSpin) { EndsOnAFullGrid(AllBut({}), 0); }

TEST_F(RidaduvTest, AResumedSeriesHoldsTheRoomsCellsAtOnceAndPlaysOnFromThere) {
    std::vector<std::int32_t> list(Rules::Cells, 0);
    list[static_cast<std::size_t>(Rules::ListIndex(0, 3))] = H;
    list[static_cast<std::size_t>(Rules::ListIndex(4, 0))] = W;
    list[static_cast<std::size_t>(Rules::ListIndex(2, 1))] = H;
    room->respin_left_count = 1;
    room->already_respin_count = 2;
    room->sticky_list = list;
    ReSpin({{0, 3, H}, {4, 0, W}, {2, 1, H}, {1, 1, H}});
    Dispatcher::Register("SpinReStartStartTip", Dispatcher::DispatchEventHandler(
                                                     this, "test:SpinReStartStartTip", [this](std::shared_ptr<IEventData>) {
                                                         if (startTipAt < 0) startTipAt = engine::Time::frameCount();
                                                         return nullptr;
                                                     }));
    BuildAndBet();
    const long long opened = startTipAt;
    EXPECT_EQ(ridaduv->HeldCount(), 3);
    ASSERT_NE(ridaduv->HeldAt(4, 0), nullptr);
    EXPECT_EQ(ridaduv->HeldAt(4, 0)->CurSymbolData->Id, W);
    EXPECT_EQ(ridaduv->HeldAt(0, 3)->CurSymbolData->Id, H);
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 1);
    // The cells animate 2 s after the start tip; the banner, in after 1 s, stays 1 s, leaves in 0.65 s and lets
    // the re-spins go 2 s later.
    ASSERT_GE(opened, 0);
    ASSERT_TRUE(StepUntil([&] { return ridaduv->HeldAt(4, 0)->IsSticky; }, 5.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - opened), 2.0 * 45, 3.0);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 10.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - opened),
                (1.0 + RidaduvReSpinEffect::ShowSeconds + RidaduvReSpinEffect::MoveSeconds +
                 RidaduvReSpinEffect::HideSeconds) * 45,
                3.0);
    EXPECT_EQ(Count("SpinStart"), 0);
    ASSERT_TRUE(StepToEnd());
    EXPECT_EQ(Count("SpinStart"), 1) << "the one re-spin left";
    EXPECT_EQ(ridaduv->HeldCount(), 4);
}

TEST_F(RidaduvTest, AnAwardDuringTheReSpinsSetsTheCountAfreshAndItsWinOpensTheTotal) {
    BuildAndBet();
    Award(kAward);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith(kAward);
        reply.re_spin_num = Rules::ReSpins;
        reply.win_sum = 700;
    });
    for (int i = 0; i < Rules::ReSpins; ++i) ReSpin(kAward);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }));
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, Rules::ReSpins - 1) << "three again, not two plus three";
    EXPECT_EQ(machine->SpinRecord()->ReSpinAmountSum, 700);
    ASSERT_TRUE(StepToEnd());
    EXPECT_EQ(Count("SpinStart"), 2 + Rules::ReSpins);
}

TEST_F(RidaduvTest, TheLastReSpinsWinLightsTheHeldCellsOnItsLine) {
    BuildAndBet();
    // Pay line 1 runs along the second row from the top (row 2 from the bottom).
    std::vector<Cell> row;
    for (int reel = 0; reel < Rules::Reels; ++reel) row.emplace_back(reel, 2, H);
    Award(row);
    ReSpin(row);
    ReSpin(row);
    script.push_back([row](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith(row);
        reply.line_pay = {slottest::Pay(0, H, 400)};
        reply.win_sum = 400;
    });
    Land();
    ASSERT_TRUE(StepToEnd());
    ASSERT_TRUE(StepUntil([&] { return ridaduv->HeldAt(0, 2)->IsLineRewardEffect; }, 10.0f));
    EXPECT_FALSE(ridaduv->HeldAt(0, 2)->IsSticky) << "a held cell plays the normal win animation";
}

TEST_F(RidaduvTest, ARoomListThatDoesNotReadHoldsNothing) {
    room->respin_left_count = 1;
    room->sticky_list = {1, 10, 1};
    BuildAndBet();
    EXPECT_EQ(ridaduv->HeldCount(), 0);
}

TEST_F(RidaduvTest, FreeSpinsWonWithTheAwardStartTwoSecondsAfterTheReSpins) {
    std::vector<Cell> trigger = kAward;
    for (int reel : {1, 2, 3}) trigger.emplace_back(reel, 3, 11);
    Award(trigger, 10);
    script.back() = [award = script.back()](ProtoMessage::SpinResp& reply) {
        award(reply);
        reply.win_sum = 300;
    };
    ReSpin(kAward, 0, 40);
    ReSpin(kAward);
    ReSpin(kAward, 0, 60);
    ExpectFreeSpinsAfterTheSeries(10, 300 + 40 + 60);
}

TEST_F(RidaduvTest, FreeSpinsWonInAReSpinKeepTheirCountUntilTheSeriesEnds) {
    std::vector<Cell> trigger = kAward;
    for (int reel : {1, 2, 3}) trigger.emplace_back(reel, 3, 11);
    Award(kAward);
    script.back() = [award = script.back()](ProtoMessage::SpinResp& reply) {
        award(reply);
        reply.win_sum = 120;
    };
    ReSpin(kAward, 0, 16);
    script.push_back([trigger](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith(trigger);
        reply.free_spin_num = 8;
        reply.win_sum = 300;
    });
    ReSpin(kAward, 0, 24);
    // The total opens with every coin of the series, not with the win of the re-spin that won the free spins.
    ExpectFreeSpinsAfterTheSeries(8, 120 + 16 + 300 + 24);
}

TEST_F(RidaduvTest, FreeSpinsWonOnTheLastReSpinWithABigWinStartAfterItsBigWin) {
    std::vector<Cell> trigger = kAward;
    for (int reel : {1, 2, 3}) trigger.emplace_back(reel, 3, 11);
    Award(kAward);
    script.back() = [award = script.back()](ProtoMessage::SpinResp& reply) {
        award(reply);
        reply.win_sum = 120;
    };
    ReSpin(kAward, 0, 16);
    ReSpin(kAward, 0, 24);
    ReSpin(trigger, 2);
    script.back() = [last = script.back()](ProtoMessage::SpinResp& reply) {
        last(reply);
        reply.free_spin_num = 8;
    };
    // The last re-spin's big win shows before the series ends, though its free spins start only after it.
    ExpectFreeSpinsAfterTheSeries(8, 120 + 16 + 24 + 5000);
    EXPECT_NE(scene.FrameOf("bigwin"), -1);
}

}  // namespace
