// Aztec (machine 28) on its shipped definition, played on scripted replies at 45 frames per second: the free spins'
// two scatter counters falling with each free spin's scatters and unlocking the fourth and fifth rows (with their
// pauses, badges and the second free-spin strip set), the counters a room reply resumes, and the element lists and
// way numbers dealt onto each row count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_Aztec.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Text.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Aztec = SlotMachineController_Aztec;

constexpr std::int32_t kScatter = 12;

// A window of `rows` rows, top row first, whose first `scatters` cells hold the scatter and the others plain
// symbols that pay nothing listed.
std::vector<std::int32_t> Window(int rows, int scatters) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 5 * rows; ++cell) ids.push_back(cell < scatters ? kScatter : 1 + cell % 10);
    return ids;
}

class AztecTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_28_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] { return BuildAztec(); };
    }

    // The machine object as its bundle lays it out: the reels and the counters panel.
    Aztec* BuildAztec() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        panel = engine::GameObject::Create("LinePanel", object);
        for (const char* name : {"Line4", "Line3"}) {
            auto* widget = engine::GameObject::Create(name, panel);
            engine::GameObject::Create("Count", widget)->AddComponent<engine::Text>();
        }
        for (const char* name : {"Line4_Cpld", "Line3_Cpld"}) engine::GameObject::Create(name, panel);
        aztec = object->AddComponent<Aztec>();
        machine = aztec;
        slottest::MachineFixture::Frames(8);
        return aztec;
    }

    // A reply of the rows the machine shows now, with that many scatters.
    static slottest::ReplyEdit Scatters(Aztec*& machine, int scatters, int freeSpins = 0) {
        return [&machine, scatters, freeSpins](ProtoMessage::SpinResp& reply) {
            reply.element = Window(machine->Counts.empty() ? 3 : machine->Counts[0], scatters);
            reply.free_spin_num = freeSpins;
        };
    }

    // Steps until the free spins have started (the start pop-up closed at once).
    void StartFreeSpins() {
        ASSERT_TRUE(StepUntil([&] { return aztec->IsFreeSpining; }, 10.0f));
    }
    // Builds the machine on a room reply of unfinished free spins and closes their start pop-up once the test
    // listens to the spins.
    void Resume() {
        scene.startShows = true;
        BuildAndBet();
        ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("free:start") >= 0; }, 5.0f));
        EXPECT_FALSE(panel->activeSelf() && aztec->IsFreeSpining) << "the rows wait for the pop-up's close";
        Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
        StartFreeSpins();
    }

    bool Active(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }

    engine::GameObject* panel = nullptr;
    Aztec* aztec = nullptr;
};

TEST_F(AztecTest, TheCountersFallWithEachFreeSpinsScattersAndUnlockTheFourthAndFifthRows) {
    BuildAndBet();
    ASSERT_FALSE(panel->activeSelf()) << "the counters show only in free spins";
    // The base-game spin's three scatters win the free spins and never count.
    script.push_back(Scatters(aztec, 3, 8));
    Land();
    StartFreeSpins();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(aztec->FreeSpinGeometry());
    EXPECT_EQ(aztec->Line3_Value, 5);
    EXPECT_EQ(aztec->Line4_Value, 10);
    EXPECT_EQ(aztec->Line3_Count->text, "5");
    EXPECT_EQ(aztec->Counts, (std::vector<std::int32_t>(5, 3)));

    struct Case {
        int scatters;
        std::int32_t line3, line4, stage;
        // The pause before the next free spin when the counters counted, else none of the machine's.
        float pause;
        bool badge3, badge4;
    };
    const Case cases[] = {
        {2, 3, 8, 0, 2.5f, false, false},
        {0, 3, 8, 0, 0.0f, false, false},   // no scatter: nothing changes, the engine's delay
        {3, 0, 5, 1, 4.0f, true, false},    // the first counter runs out: four rows
        {5, 0, 0, 2, 4.0f, false, true},    // the second: five rows on strips 2
        {2, 0, 0, 2, 0.0f, false, false},   // both run out: scatters change nothing any more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a free spin with " + std::to_string(c.scatters) + " scatters");
        const int rows = aztec->Counts[0];
        script.push_back(Scatters(aztec, c.scatters));
        LandQueued();
        ASSERT_EQ(static_cast<int>(machine->Grid().CurReelSymbolResultDataListDic[0].size()), rows);
        if (c.pause > 0.0f) {
            ASSERT_TRUE(StepUntil([&] { return aztec->ischeckScatter; }, 5.0f));
            EXPECT_NEAR(aztec->FreeSpinDelay, c.pause, 0.05f);
        } else {
            StepUntil([&] { return aztec->ischeckScatter; }, 3.0f);
            EXPECT_FALSE(aztec->ischeckScatter) << "the spin's free-spin step is not raised";
            EXPECT_LT(aztec->FreeSpinDelay, 2.5f);
        }
        EXPECT_EQ(aztec->Line3_Value, c.line3);
        EXPECT_EQ(aztec->Line4_Value, c.line4);
        EXPECT_EQ(aztec->RowStage(), c.stage);
        EXPECT_EQ(Active(aztec->Line3_Cpld), c.badge3);
        EXPECT_EQ(Active(aztec->Line4_Cpld), c.badge4);
    }
    EXPECT_EQ(aztec->Counts, (std::vector<std::int32_t>(5, 5)));
    EXPECT_FALSE(Active(aztec->Line3));
    EXPECT_FALSE(Active(aztec->Line4));
    EXPECT_EQ(aztec->Grid().CurReelSymbolDataListDic_FreeSpin, aztec->CurReelSymbolDataListDic_FreeSpin_2);
    EXPECT_NE(aztec->CurReelSymbolDataListDic_FreeSpin_2, aztec->CurReelSymbolDataListDic_FreeSpin_1);

    // The last free spins play out; the end pop-up's close brings the base layout back.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 60.0f));
    EXPECT_FALSE(aztec->FreeSpinGeometry());
    EXPECT_EQ(aztec->RowStage(), 0);
    EXPECT_EQ(aztec->Counts, (std::vector<std::int32_t>(5, 3)));
    EXPECT_FALSE(panel->activeSelf());
    // The next base spin deals three rows again and leaves the machine's free-spin mode.
    script.push_back(Scatters(aztec, 1));
    Land();
    EXPECT_FALSE(aztec->IsFreeSpining);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic[4].size(), 3u);
}

TEST_F(AztecTest, OneFreeSpinThatEmptiesBothCountersOpensFiveRowsWithOnePause) {
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 3;
    room->aztec_scatter = {1, 6};
    Resume();
    EXPECT_EQ(aztec->RowStage(), 0);
    script.push_back(Scatters(aztec, 6));
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return aztec->ischeckScatter; }, 5.0f));
    EXPECT_NEAR(aztec->FreeSpinDelay, 4.0f, 0.05f);
    EXPECT_EQ(aztec->RowStage(), 2);
    EXPECT_LE(aztec->Line3_Value, 0);
    EXPECT_EQ(aztec->Line4_Value, 0);
    EXPECT_TRUE(Active(aztec->Line3_Cpld));
    EXPECT_TRUE(Active(aztec->Line4_Cpld));
}

struct ResumeCase {
    std::vector<std::int32_t> counters;
    std::int32_t stage, line3, line4;
};

class AztecResumeTest : public AztecTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(AztecResumeTest, AResumedRunTakesItsRowsFromTheRoomsTwoCountersAndIgnoresAnyOtherList) {
    const ResumeCase& c = GetParam();
    room->left_free_spin_number = 4;
    room->already_free_spin_number = 4;
    room->aztec_scatter = c.counters;
    Resume();
    EXPECT_EQ(aztec->RowStage(), c.stage);
    EXPECT_EQ(aztec->Line3_Value, c.line3);
    EXPECT_EQ(aztec->Line4_Value, c.line4);
    EXPECT_EQ(Active(aztec->Line3), c.line3 > 0);
    EXPECT_EQ(Active(aztec->Line4), c.line4 > 0);
    // The first resumed free spin deals the rows the counters give.
    const int rows = aztec->Counts[0];
    script.push_back(Scatters(aztec, 0));
    LandQueued();
    EXPECT_EQ(static_cast<int>(machine->Grid().CurReelSymbolResultDataListDic[2].size()), rows);
}

INSTANTIATE_TEST_SUITE_P(Counters, AztecResumeTest,
                         ::testing::Values(ResumeCase{{0, 4}, 1, 0, 4}, ResumeCase{{-1, 0}, 2, -1, 0},
                                           ResumeCase{{3, -2}, 2, 3, -2},
                                           // Not two values: the machine's own counters stay.
                                           ResumeCase{{3}, 0, Aztec::LINE3_VALUE, Aztec::LINE4_VALUE},
                                           ResumeCase{{1, 2, 3}, 0, Aztec::LINE3_VALUE, Aztec::LINE4_VALUE}));

TEST_F(AztecTest, ElementListsAndWayNumbersAreDealtOntoEachRowCount) {
    BuildAndBet();
    struct Case {
        bool free;
        std::int32_t stage, rows;
        std::int32_t wayIndex;
        // The way's row on each reel from the bottom; empty: the number is beyond the ways and shows nothing.
        std::vector<std::int32_t> wayRows;
    };
    const Case cases[] = {
        {false, 0, 3, 0, {2, 2, 2, 2, 2}},
        {false, 0, 3, 242, {0, 0, 0, 0, 0}},
        {false, 0, 3, 1, {1, 2, 2, 2, 2}},
        {false, 0, 3, 243, {}},
        {true, 1, 4, 255, {0, 0, 0, 0, 3}},
        {true, 2, 5, 3124, {0, 0, 0, 0, 0}},
        {true, 2, 5, 3125, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " way " + std::to_string(c.wayIndex));
        aztec->ChangeReelsFeature(c.free);
        aztec->ChangeReelsValue(c.stage);
        ProtoMessage::SpinResp reply;
        for (int id = 0; id < 5 * c.rows; ++id) reply.element.push_back(1 + id % 10);
        reply.line_pay.push_back(slottest::Pay(c.wayIndex, 1, 5));
        SpinResultDecoding::Decoded decoded;
        aztec->Grid().DecodeSpinReply(reply, decoded);
        ASSERT_EQ(decoded.Result.size(), 5u);
        for (int reel = 0; reel < 5; ++reel) {
            const auto& cells = decoded.Result[static_cast<std::size_t>(reel)];
            ASSERT_EQ(static_cast<int>(cells.size()), c.rows);
            // Entry `reel` is the top row, the last five the bottom row.
            EXPECT_EQ(cells.back()->Id, 1 + reel % 10);
            EXPECT_EQ(cells.front()->Id, 1 + (5 * (c.rows - 1) + reel) % 10);
        }
        const auto* way = decoded.Records.FindNumber(c.wayIndex);
        if (c.wayRows.empty()) {
            EXPECT_EQ(way, nullptr);
        } else {
            ASSERT_NE(way, nullptr);
            EXPECT_EQ(*(*way)->IndexList, c.wayRows);
        }
    }
}

TEST_F(AztecTest, AStoppedReelShowsTheStripAboveItsRowsUpToTheFiveRowTop) {
    BuildAndBet();
    for (const std::int32_t stage : {0, 1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        aztec->ChangeReelsValue(stage);
        const int rows = aztec->Counts[0];
        script.push_back([rows](ProtoMessage::SpinResp& reply) {
            reply.element = Window(rows, 0);
            reply.strip_start_indexes = {3, 7, 11, 2, 5};
        });
        Land();
        for (int reel = 0; reel < 5; ++reel) {
            const auto& active = machine->Grid().CurReelSymbolListDic.at(reel);
            const auto& extra = machine->Grid().CurReelSymbolResultDataExtraDic.at(reel);
            ASSERT_EQ(extra.size(), 6u) << "the window and the rows above it up to row 5";
            const auto bottom =
                std::find(active.begin(), active.end(), machine->Grid().CurReelSymbolResultListDic.at(reel).front());
            ASSERT_NE(bottom, active.end());
            ASSERT_GE(active.end() - bottom, 6) << "six cells from the bottom row up on every stage";
            for (int row = rows; row <= 5; ++row) {
                const auto& cell = *(bottom + row);
                EXPECT_EQ(cell->CurSymbolData->Id, extra[static_cast<std::size_t>(row)]->Id) << "row " << row;
            }
        }
    }
}

}  // namespace
