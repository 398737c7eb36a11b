// Dadivaruva (machine 38) played on scripted replies at 45 frames per second, on its own definition: a row of three
// chips opens the series holding that row's chips gathered onto neighbouring reels and linked inside one frame; a
// chip the server links joins the frame, resets the counter and raises the values; the collection pays the linked
// chips at their cell multipliers and a jackpot chip's pool as the reply paid it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/hold/SlotMachineController_Dadivaruva.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/resources/Resources.h"
#include "slotdef/LinkedChips.h"
#include "slots/engine/SymbolController.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Dadivaruva = SlotMachineController_Dadivaruva;
using Piece = Dadivaruva::FramePiece;
using Side = Piece::Side;

TEST(DadivaruvaRules, ARowsChipsGatherOntoTheNearestNeighbouringReels) {
    const struct {
        std::vector<int> from, to;
    } cases[] = {
        {{0, 1, 2}, {0, 1, 2}},
        {{2, 3, 4}, {2, 3, 4}},
        {{0, 1, 3}, {0, 1, 2}},
        {{0, 1, 4}, {0, 1, 2}},
        {{0, 2, 3}, {1, 2, 3}},
        {{0, 2, 4}, {1, 2, 3}},
        {{0, 3, 4}, {2, 3, 4}},
        {{1, 2, 4}, {1, 2, 3}},
        {{1, 3, 4}, {2, 3, 4}},
        {{0, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 1, 2, 4}, {0, 1, 2, 3}},
        {{0, 1, 3, 4}, {0, 1, 2, 3}},
        {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotdef::LinkedChips::Gathered(c.from, 5), c.to) << ::testing::PrintToString(c.from);
}

TEST(DadivaruvaRules, TheFrameOutlinesEachLinkedGroupOnce) {
    const auto frame = [](std::set<std::pair<int, int>> linked) {
        return Dadivaruva::FramePieces([&](int reel, int row) { return linked.count({reel, row}) > 0; }, 5, 3);
    };
    EXPECT_EQ(frame({{2, 1}}),
              (std::vector<Piece>{{2, 1, Side::Left}, {2, 1, Side::Right}, {2, 1, Side::Bottom}, {2, 1, Side::Top}}));
    EXPECT_EQ(Piece({2, 1, Side::Bottom}).Name(), "LineEffect_2_1_Bottom");
    const struct {
        std::set<std::pair<int, int>> linked;
        std::size_t pieces;
    } cases[] = {
        {{{1, 0}, {2, 0}, {3, 0}}, 8},          // a row of three on the grid's bottom edge
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 8},  // a 2x2 block: nothing between its chips
        {{{0, 2}, {4, 0}}, 8},                  // two groups apart
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(frame(c.linked).size(), c.pieces);
}

struct Heard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == SlotMachineController_Zoredi::ShownCollection && text.rfind("total ", 0) == 0)
            totals.emplace_back(text.substr(6));
        if (where == SlotMachineController_Zoredi::ShownCollection && text.rfind("collecting ", 0) == 0)
            collecting.emplace_back(text);
        if (where == Dadivaruva::ShownLinked) linked.emplace_back(text);
        if (where == SlotMachineController_Zoredi::ShownReSpins) reSpins.emplace_back(text);
    }
    std::vector<std::string> totals, collecting, linked, reSpins;
};

class DadivaruvaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_38_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            dadivaruva = object->AddComponent<Dadivaruva>();
            machine = dadivaruva;
            Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                        this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                            Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                            return nullptr;
                                                        }));
            slottest::MachineFixture::Frames(8);
            return dadivaruva;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    void Reply(std::vector<std::int32_t> grid, std::vector<std::int32_t> multipliers, int reSpinsLeft,
               std::vector<ProtoMessage::JackpotResult> jackpots = {}) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.chip_mutiplier = multipliers;
            reply.re_spin_num = reSpinsLeft;
            for (const auto& paid : jackpots) {
                reply.jackpot_result.push_back(std::make_shared<ProtoMessage::JackpotResult>(paid));
                reply.win_sum += paid.value;
            }
        });
    }
    // The value label of the held copy on a cell (rows from the bottom).
    std::int64_t Shows(int reel, int row) const {
        SymbolController* copy =
            (*machine->CurReelSymbolResultStickyListDic)[reel][static_cast<std::size_t>(row)].get();
        if (copy == nullptr || Dadivaruva::LabelOf(*copy) == nullptr) return -1;
        return Dadivaruva::LabelOf(*copy)->Num();
    }
    std::size_t FramePieces() const {
        return dadivaruva->CurSlotStickyReelsLineContainer
                   ? static_cast<std::size_t>(dadivaruva->CurSlotStickyReelsLineContainer->transform()->childCount())
                   : 0;
    }

    Dadivaruva* dadivaruva = nullptr;
    Heard heard;
};

// Middle row: 18 (x3) on reel 1, the minor chip 27 on reel 3, 20 (x5) on reel 5; a chip 16 on reel 2's top row.
const std::vector<std::int32_t> kTrigger = {1,  16, 2,  3, 4,   //
                                            18, 5,  27, 6, 20,  //
                                            7,  8,  9,  1, 2};
// The gathered row on reels 2 to 4, linked at x1.
const std::vector<std::int32_t> kRowLinked = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
// A re-spin landing 19 (x4) under reel 2's chip, linked, and 16 on reel 1's top row, apart: the group grows and
// the chips linked before rise to x2.
const std::vector<std::int32_t> kGrown = {16, 1,  2,  3,  4,  //
                                          5,  18, 27, 20, 6,  //
                                          7,  19, 8,  9,  1};
const std::vector<std::int32_t> kGrownLinked = {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 1, 0, 0, 0};

TEST_F(DadivaruvaTest, ALinkedSeriesFramesItsChipsResetsTheCounterAsItGrowsAndCollectsAtTheCellMultipliers) {
    BuildAndBet();
    Reply(kTrigger, kRowLinked, 3);
    Reply(kGrown, kGrownLinked, 3);
    Reply(kGrown, kGrownLinked, 2);
    Reply(kGrown, kGrownLinked, 1);
    ProtoMessage::JackpotResult minor;
    minor.type = 1;
    minor.value = 40'000;
    minor.index = 7;
    Reply(kGrown, kGrownLinked, 0, {minor});
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinEventDataN->IsReSpinning; }));

    // Only the middle row is held, gathered onto reels 2 to 4; the cells the outer chips left show ordinary symbols.
    const auto& held = dadivaruva->ReSpinLoop.Held();
    ASSERT_EQ(held.size(), 3u);
    for (int reel : {1, 2, 3}) EXPECT_TRUE(dadivaruva->StickyLayer.Covers(reel, 1)) << reel;
    for (int reel : {0, 4}) {
        EXPECT_FALSE(dadivaruva->StickyLayer.Covers(reel, 1));
        const auto id = dadivaruva->CurReelSymbolResultListDic[reel][1]->CurSymbolData->Id;
        EXPECT_TRUE(id >= 1 && id <= 9) << "reel " << reel << " shows " << id;
    }
    EXPECT_FALSE(dadivaruva->StickyLayer.Covers(1, 2)) << "a chip of another row is not held";
    EXPECT_EQ(dadivaruva->ChipValidCount, 3);
    EXPECT_EQ(FramePieces(), 8u) << "three in a row: three tops, three bottoms and the two ends";
    EXPECT_EQ(Shows(1, 1), 300);
    EXPECT_EQ(Shows(2, 1), 100) << "a linked jackpot chip shows the bet x its multiplier";
    EXPECT_EQ(Shows(3, 1), 500);

    // The first re-spin: the linked chip joins the frame and the counter goes back to 3; the other one is held
    // without a value; every linked chip shows its raised value.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }));
    EXPECT_EQ(dadivaruva->ChipValidCount, 4);
    EXPECT_EQ(FramePieces(), 10u);
    EXPECT_NE(heard.reSpins.back().find("counter back to 3"), std::string::npos) << heard.reSpins.back();
    EXPECT_TRUE(dadivaruva->StickyLayer.Covers(0, 2));
    EXPECT_FALSE(dadivaruva->IsLinked(0, 2));
    EXPECT_EQ(Shows(0, 2), 0);
    EXPECT_EQ(Shows(1, 1), 400);
    EXPECT_EQ(Shows(2, 1), 200);
    EXPECT_EQ(Shows(3, 1), 600);
    EXPECT_EQ(Shows(1, 0), 400);

    // A re-spin that links nothing keeps the frame and the counter counts down.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 3; }));
    EXPECT_EQ(FramePieces(), 10u);
    EXPECT_EQ(heard.reSpins.back().find("counter back"), std::string::npos) << heard.reSpins.back();

    // The collection: the middle row from the left, then the bottom row; the minor chip adds its value, then its
    // pool; the chip outside the group adds nothing.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(heard.collecting, (std::vector<std::string>{"collecting 4 chips"}));
    EXPECT_EQ(heard.totals, (std::vector<std::string>{"400", "600", "40,600", "41,200", "41,600"}));
    EXPECT_FALSE(machine->SpinEventDataN->IsReSpin);
    EXPECT_EQ(Count("SpinStart"), 5);
}

TEST_F(DadivaruvaTest, ARoomWithASeriesLeftResumesItsHeldChipsAtTheRoomsMultipliers) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    room->sticky_list = {17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 27};
    room->chip_mutiplier = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinEventDataN->IsReSpinning; }, 10.0f));
    EXPECT_EQ(machine->SpinEventDataN->ReSpinCount, 2);
    EXPECT_EQ(Shows(0, 2), 100 * (2 + 3 - 1)) << "17 (x2) linked at x3";
    EXPECT_EQ(Shows(4, 0), 0) << "the jackpot chip outside the group shows its name, no value";
    EXPECT_EQ(dadivaruva->ChipValidCount, 1);
    EXPECT_EQ(FramePieces(), 4u);
}

}  // namespace
