// Ruzedev (machine 72) at 45 frames per second on scripted replies and its shipped definition, its strips made
// plain but for one five-high wild run on reels 1 and 2: every window pattern the run can land in draws the picture
// whole (its middle cell on the row of the pattern, the other cells hidden and linked to it) and, with the reel in the
// reply's sticky list, slides the reel by the rows that centre the picture, then lays the sticky wild; in free
// spins a listed reel that holds a sticky wild already keeps it and only the other slides, the stop request is
// ignored and "SpinEnd" comes one real second after the last reel began to land; the next base spin lets the
// sticky wilds go. A win lights the picture's middle cell for its hidden cells and the sticky wild over its reel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/wilds/SlotMachineController_Ruzedev.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Ruzedev;

constexpr int Reels = 5;
constexpr int Rows = 5;
constexpr std::int32_t W = Machine::EID;
// Reel 2's strip as written: the wild run at positions 10 to 14.
constexpr const char* RunStrip = "1.2.3.4.5.6.7.8.9.10.11.11.11.11.11.1.2.3.4.5.6.7.8.9.10";
constexpr const char* PlainStrip = "1.2.3.4.5.6.7.8.9.10.1.2.3.4.5.6.7.8.9.10";

// A losing window of plain symbols (top row first) with the listed reels all wild.
std::vector<std::int32_t> WindowWithWildReels(const std::vector<int>& reels) {
    std::vector<std::int32_t> grid;
    for (int row = 0; row < Rows; ++row) {
        for (int reel = 0; reel < Reels; ++reel) grid.push_back(1 + (row * Reels + reel) % 7);
    }
    for (const int reel : reels) {
        for (int row = 0; row < Rows; ++row) grid[static_cast<std::size_t>(row * Reels + reel)] = W;
    }
    return grid;
}

class RuzedevTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(72);
        // Plain strips, reels 1 and 2 with one wild run each.
        int reel = 0;
        for (auto at = bundle.text.find("<ReelData"); at != std::string::npos; at = bundle.text.find("<ReelData", at + 1), ++reel) {
            for (const std::string key : {" Value=\"", " ValueFreeSpin=\""}) {
                const auto from = bundle.text.find(key, at) + key.size();
                bundle.text.replace(from, bundle.text.find('"', from) - from, reel == 1 || reel == 2 ? RunStrip : PlainStrip);
            }
        }
        machineOf = [this] {
            ruzedev = slottest::StickyMachineObject()->AddComponent<Machine>();
            machine = ruzedev;
            slottest::MachineFixture::Frames(8);
            return ruzedev;
        };
    }
    // Resumed free spins whose sticky wilds stand on these reels.
    void Resume(std::vector<std::int32_t> reels) {
        room->left_free_spin_number = 5;
        room->already_free_spin_number = 2;
        room->sticky_list = std::move(reels);
        BuildAndBet();
        if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    }

    bool Reported(const std::string& line) const { return reports.Has(line); }

    // Steps until a spin after the `spins` started so far (-1: the spin in flight) has begun to land `reel` (the
    // last by default); that frame.
    long long UntilLastLanding(int spins, int reel = Reels - 1) {
        if (spins >= 0) {
            EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > spins; }, 10.0f));
            EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex < reel; }, 10.0f));
        }
        EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= reel; }, 20.0f));
        return engine::Time::frameCount();
    }

    slottest::ShownLines reports;
    Machine* ruzedev = nullptr;
};

TEST_F(RuzedevTest, EveryWindowPatternDrawsThePictureWholeAndSlidesItOverTheReel) {
    BuildAndBet();
    struct Case {
        std::int32_t stop;  // the written strip position of the window's top row
        std::int32_t middleRow;
        std::int32_t shift;  // rows, up positive
    };
    // The run lies at written 10 to 14, its middle at 12; the window's row r (from the bottom) shows stop + 4 - r.
    const std::vector<Case> cases = {
        {10, 2, 0}, {9, 1, 1}, {8, 0, 2}, {7, -1, 3}, {6, -2, 4}, {11, 3, -1}, {12, 4, -2}, {13, 5, -3}, {14, 6, -4},
    };
    const float h = machine->Grid().SymbolHeight();
    const float baseY = machine->Grid().CurSlotReelPosList[2].y;
    for (const auto& c : cases) {
        const std::string what = "window top at " + std::to_string(c.stop);
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.element = WindowWithWildReels({2});
            reply.strip_start_indexes = {0, 0, c.stop, 0, 0};
            reply.sticky_list = {2};
        });
        const int spins = Count("SpinStart");
        Dispatcher::Dispatch("Spin");
        // As reel 2 lands, before its slide.
        UntilLastLanding(spins, 2);
        ASSERT_EQ(ruzedev->PictureRow(2), c.middleRow) << what;
        // The picture: its middle cell shows "11-2" on the row of the pattern, the run's four other cells hide and
        // point at it.
        const SymbolController* middle = nullptr;
        for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[2]) {
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == W)
                middle = cell->GetContainerActive() ? cell.get() : cell->Link_SymbolManager.get();
        }
        ASSERT_NE(middle, nullptr) << what;
        EXPECT_TRUE(middle->GetContainerActive()) << what;
        int linked = 0;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic[2]) {
            if (cell.get() != middle && cell->Link_SymbolManager.get() == middle) {
                ++linked;
                EXPECT_FALSE(cell->GetContainerActive()) << what;
                EXPECT_EQ(cell->CurSymbolData->Id, W) << what;
            }
        }
        EXPECT_EQ(linked, 4) << what;
        // A win lights the picture for a hidden cell of it, and the sticky wild once it covers the reel.
        for (int row = 0; row < Rows; ++row) {
            SymbolController* cell = machine->Grid().CurReelSymbolResultListDic[2][static_cast<std::size_t>(row)].get();
            EXPECT_EQ(machine->Grid().ShownCell(2, row), cell->GetContainerActive() ? cell : middle)
                << what << ", row " << row;
        }
        const float before = middle->transform()->localPosition().y;
        EXPECT_NEAR(before, baseY + static_cast<float>(c.middleRow) * h, 0.5f) << what;
        // The slide, then the sticky wild over the reel's middle row.
        ASSERT_TRUE(StepUntil([&] { return ruzedev->StickyWild(2) != nullptr; }, 3.0f)) << what;
        EXPECT_NEAR(middle->transform()->localPosition().y, baseY + 2.0f * h, 0.5f) << what;
        EXPECT_NEAR(ruzedev->StickyWild(2)->transform()->localPosition().y, baseY + 2.0f * h, 0.01f) << what;
        EXPECT_EQ(ruzedev->StickyWild(2)->SymbolSpriteNameSet, "11-2");
        EXPECT_EQ(machine->Grid().ShownCell(2, 0), ruzedev->StickyWild(2)) << what;
        if (c.shift != 0) {
            EXPECT_TRUE(Reported(std::string("RuzedevWilds: reel 3 slides ") + (c.shift > 0 ? "up " : "down ") +
                                 std::to_string(std::abs(c.shift)) + (std::abs(c.shift) == 1 ? " row" : " rows") +
                                 " under its tall wild"))
                << what;
        }
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 5.0f)) << what;
        reports.shown.clear();
    }
}

TEST_F(RuzedevTest, AHeldReelKeepsItsStickyWildWhileTheOtherSlidesAndTheSpinEndsASecondAfterTheLastLanding) {
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWithWildReels({1, 2});
        reply.strip_start_indexes = {0, 8, 0, 0, 0};
        reply.sticky_list = {1, 2};
    });
    ASSERT_NO_FATAL_FAILURE(Resume({2}));
    SymbolController* held = ruzedev->StickyWild(2);
    ASSERT_NE(held, nullptr) << "the room's sticky reel is laid on entry";
    EXPECT_NEAR(held->transform()->localPosition().y,
                machine->Grid().CurSlotReelPosList[2].y + 2.0f * machine->Grid().SymbolHeight(), 0.01f);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning && ruzedev->isWildMoveData; }, 10.0f));
    EXPECT_EQ(ruzedev->wildMoveData, (std::vector<std::int32_t>{1}));
    EXPECT_FLOAT_EQ(machine->Grid().LineEffectDelay, Machine::SlideLineEffectDelay);
    // The player's stop is ignored while a slide is due.
    Dispatcher::Dispatch("SpinStop");
    Step();
    EXPECT_FALSE(machine->Grid().IsSpinStop);
    const int ends = Count("SpinEnd");
    const long long last = UntilLastLanding(-1);
    while (Count("SpinEnd") == ends && engine::Time::frameCount() - last < 45 * 3) Step();
    ASSERT_GT(Count("SpinEnd"), ends);
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - last) / 45.0, Machine::SlideEndSeconds, 2.0 / 45.0);
    EXPECT_EQ(ruzedev->StickyWild(2), held) << "the held reel keeps its sticky wild";
    ASSERT_NE(ruzedev->StickyWild(1), nullptr) << "the other reel slid and got one";
    EXPECT_TRUE(Reported("RuzedevWilds: reel 2 slides up 2 rows under its tall wild"));
    EXPECT_TRUE(Reported("RuzedevWilds: reel 2 is wild for the rest of the free spins"));
}

TEST_F(RuzedevTest, ABaseSpinWithoutSlideEndsAtOnceAndTheNextSpinLetsTheStickyWildGo) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWithWildReels({2});
        reply.strip_start_indexes = {0, 0, 10, 0, 0};
        reply.sticky_list = {2};
    });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWithWildReels({});
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return ruzedev->StickyWild(2) != nullptr; }, 2.0f));
    EXPECT_TRUE(Reported("RuzedevWilds: reel 3 is wild"));
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 5.0f));
    // The next spin: no sticky list, no slide, the end as soon as the reels have landed.
    const int ends = Count("SpinEnd");
    const int spins = Count("SpinStart");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > spins; }, 1.0f));
    EXPECT_EQ(ruzedev->StickyWild(2), nullptr) << "a base spin lets the sticky wild go at its start";
    const long long last = UntilLastLanding(spins);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 0.2f));
    EXPECT_LE(engine::Time::frameCount() - last, 2);
    EXPECT_FALSE(ruzedev->isWildMoveData);
}

}  // namespace
