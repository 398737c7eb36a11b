// Zeduza (machine 53) played on scripted replies at 45 frames per second: a series whose held chips merge into
// blocks after each new chip (a block that grows breaks up and regroups), the loop waiting for each merge, the
// collection taking the single chips first with a tier block paid by the result of its own anchor's cell; a grand
// block shown in the jackpot-won pop-up after the last block, the series ending once it closes; a full
// grid on an ordinary spin collected as one 5 x 3 block even when its multiplier reads as nothing; a series resumed
// from the room's held chips; and the collection's tally of the blocks' multipliers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machines/hold/SlotMachineController_Zeduza.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Zeduza = SlotMachineController_Zeduza;
using Block = Zeduza::Block;
using Listed = std::vector<std::shared_ptr<ProtoMessage::ZeduzaMultiplier>>;

// The text closes the list itself because SetUp puts it in place of the closing tag. Without that
// last line the patched symbol data would have no end tag.
constexpr const char* kChip = R"(
    <SymbolData Id="12" Name="Chip" NName="x_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

// Builds the multiplier list a reply carries, keeping the order given. The index is the cell,
// counted from the top left along the rows, so cell 4 is the top of reel 4 and cell 5 starts the
// middle row. The text goes in unparsed, which lets a test pass "GRAND", "minor" or something
// unreadable such as "x5".
Listed Multipliers(std::vector<std::pair<int, std::string>> entries) {
    Listed listed;
    for (auto& [index, text] : entries) {
        auto entry = std::make_shared<ProtoMessage::ZeduzaMultiplier>();
        entry->index = index;
        entry->multiplier = text;
        listed.push_back(entry);
    }
    return listed;
}

// What the blocks and their pays tell the screen.
struct BlocksHeard : engine::IScreenListener {
    // Sorts what is shown by place and drops the rest. Both lists grow in the order of the calls,
    // so comparing pays as a whole also checks the order in which the blocks are collected.
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Zeduza::ShownBlocks) merges.emplace_back(text);
        if (where == Zeduza::ShownBlockPays) pays.emplace_back(text);
    }
    std::vector<std::string> merges, pays;
};

class ZeduzaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The chip's row has to be in the symbol data before a machine is built from it. If the
        // closing tag is not found, the assertion leaves SetUp before replace can throw on a bad
        // position.
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChip);
        // Stores the builder without running it. A test can therefore still script replies or
        // change the room before it calls BuildAndBet.
        machineOf = [this] { return BuildZeduza(); };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        // Taken off before the base class tears the scene down, so nothing shown during that
        // teardown reaches the lists, and no pointer to heard is left behind when the fixture
        // goes.
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    // Lays the scene out first and adds the controller last, so the count, total and pop-up
    // objects already stand under the machine object when the controller arrives. The pop-up
    // starts inactive, and a test sees it showing once a grand opens it. The eight frames at the
    // end, about 0.18 s at 45 per second, run before the machine is handed back.
    Zeduza* BuildZeduza() {
        auto* object = slottest::StickyMachineObject();
        const auto scene = holdtest::LaySceneTexts(object);
        counter = scene.Counter;
        total = scene.Total;
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        zeduza = object->AddComponent<Zeduza>();
        machine = zeduza;
        holdtest::AnswerReSpinCountChanges(this);
        slottest::MachineFixture::Frames(8);
        return zeduza;
    }

    // One reply: the grid (top row first), the re-spins left, the win, the multipliers by cell and the jackpot
    // results (type as listed, grand 0 to mini 3; value; cell).
    void Reply(std::vector<std::int32_t> grid, int reSpinsLeft, std::int64_t win = 0,
               std::vector<std::pair<int, std::string>> multipliers = {},
               std::vector<std::array<std::int64_t, 3>> jackpots = {}) {
        // Captures by copy because the reply is filled in later, when the arguments of this call
        // are gone. Replies are used in the order queued, so a test lists its landing spin first
        // and then one reply for each re-spin.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.re_spin_num = reSpinsLeft;
            reply.win_sum = win;
            reply.zeduza_multiplier = Multipliers(multipliers);
            for (const auto& [type, value, index] : jackpots) {
                auto result = std::make_shared<ProtoMessage::JackpotResult>();
                result->type = static_cast<std::int32_t>(type);
                result->value = value;
                result->index = static_cast<std::int32_t>(index);
                reply.jackpot_result.push_back(result);
            }
        });
    }

    // Gives the held copy of a cell, or null where no chip is held. Rows count from the bottom
    // here, so row 2 is the top one, while the reply's grid starts at the top: cell c is reel c %
    // 5, row 2 - c / 5.
    SymbolController* Copy(int reel, int row) const {
        return (*machine->Grid().CurReelSymbolResultStickyListDic)[reel][static_cast<std::size_t>(row)].get();
    }

    Zeduza* zeduza = nullptr;
    engine::Text* counter = nullptr;
    engine::Text* total = nullptr;
    TipJackpotGot* popup = nullptr;
    // A member, so each test starts with empty lists: the framework makes a new fixture for every
    // test.
    BlocksHeard heard;
};

// Reels 0 and 1 on the top two rows (a 2 x 2) and reel 4 on them (a 1 x 2).
const std::vector<std::int32_t> kSixChips = {12, 12, 1, 2, 12,  //
                                             12, 12, 3, 4, 12,  //
                                             5, 6, 7, 8, 1};
// Reels 0 to 3 full and reel 4 on its top two rows.
const std::vector<std::int32_t> kFourteenChips = {12, 12, 12, 12, 12,  //
                                                  12, 12, 12, 12, 12,  //
                                                  12, 12, 12, 12, 1};

TEST_F(ZeduzaTest, HeldChipsMergeAfterEachNewChipTheLoopWaitsAndTheCollectionTakesSinglesFirstAtTheirOwnCells) {
    BuildAndBet();
    Reply(kSixChips, 3);
    Reply(kFourteenChips, 3);
    Reply(kFourteenChips, 2);
    // The count stays at 3 on the reply that brings new chips, then runs 2, 1, 0 as the same
    // fourteen come back. The win of 3,500 is the minor's 3,000 plus 5 times the bet of 100.
    Reply(kFourteenChips, 1);
    // The 1 x 2's anchor (cell 4) is a minor; the first minor listed is another cell's and is not its own.
    Reply(kFourteenChips, 0, 3500, {{0, "5"}, {4, "minor"}}, {{2, 7000, 9}, {2, 3000, 4}});
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1; }, 20.0f));
    engine::Transform* panel = counter->transform()->parent();
    EXPECT_FLOAT_EQ(panel->localScale().y, 0.0f) << "the count panel grows in";
    // The condition is never true, so this runs the whole second and its result is ignored. The
    // panel needs 0.8 s, so it has finished growing by then.
    StepUntil([] { return false; }, 1.0f);
    EXPECT_FLOAT_EQ(panel->localScale().y, 1.0f) << "0.4 s after 0.4 s";
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 20.0f));
    // A block is its shape number, then the reel and row of its anchor, the top left cell. Shape 7
    // is the 2 x 2, 9 the 1 x 2, 1 the 4 x 3 and 0 the full 5 x 3.
    const std::vector<Block> opening = {{7, 0, 2}, {9, 4, 2}};
    EXPECT_EQ(zeduza->DrawnBlocks(), opening) << "a 2 x 2 and a 1 x 2 before the first re-spin";
    // The anchor's copy carries the picture of the whole block: the symbol id, then b and the
    // block's width and height. After collection the b becomes a c.
    EXPECT_EQ(Copy(0, 2)->SymbolSpriteNameSet, "12_b22");
    EXPECT_EQ(Copy(4, 2)->SymbolSpriteNameSet, "12_b12");

    // Keeps the highest number of spins started in any frame that was still merging. The landing
    // spin and the first re-spin make 2; a re-spin that did not wait for the merge would make it
    // 3.
    int spinsWhileMerging = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const int started = Count("SpinStart");
            if (zeduza->Merging()) spinsWhileMerging = std::max(spinsWhileMerging, started);
            return Count("SpinEnd") == 2 && !zeduza->Merging();
        },
        30.0f));
    const std::vector<Block> grown = {{1, 0, 2}, {9, 4, 2}};
    EXPECT_EQ(zeduza->DrawnBlocks(), grown) << "the 2 x 2 broke up into a 4 x 3; the 1 x 2 stayed";
    EXPECT_EQ(Copy(0, 2)->SymbolSpriteNameSet, "12_b43");
    EXPECT_TRUE(Copy(1, 0)->SymbolSpriteNameSet.empty()) << "a member shows no picture of its own";
    EXPECT_EQ(Count("SpinStart"), 2) << "the next re-spin waits for the merge";

    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
    EXPECT_LE(spinsWhileMerging, 2);
    // The smaller block pays first although its anchor has the higher cell number. Reels are
    // counted from 1 in these texts, so reel 5 is reel 4 of the grid.
    const std::vector<std::string> pays = {"1x2 at reel 5: MINOR 3,000, 3,000 so far",
                                           "4x3 at reel 1: 5 x bet = 500, 3,500 so far"};
    EXPECT_EQ(heard.pays, pays);
    EXPECT_EQ(total->text, "3,500");
    EXPECT_EQ(Copy(0, 2)->SymbolSpriteNameSet, "12_c43") << "the collected block shows its collected picture";
    ASSERT_TRUE(machine->SpinRecord()->JackpotResultList.has_value());
    // The minor of cell 4 was removed from the list when its block was paid. Matching by tier
    // alone would have taken the 7,000 of cell 9, which stands first.
    ASSERT_EQ(machine->SpinRecord()->JackpotResultList->size(), 1u);
    EXPECT_EQ(machine->SpinRecord()->JackpotResultList->front()->index, 9) << "the other cell's minor is left";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ZeduzaTest, AGrandBlockOpensThePopUpAfterTheLastBlockAndTheSeriesEndsWhenItCloses) {
    BuildAndBet();
    Reply(kSixChips, 1);
    // The win of 50,200 is the grand's 50,000 plus 2 times the bet of 100. The running total stops
    // at 200, since the grand is left to the pop-up.
    Reply(kSixChips, 0, 50200, {{0, "GRAND"}, {4, "2"}}, {{0, 50000, 0}});
    Land();
    int paysAtPopup = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The test on paysAtPopup lets this run once, on the first frame the pop-up shows.
            // Closing it here is what lets the series end; otherwise the wait would run out after
            // 60 s. The checks are EXPECT because ASSERT cannot be used in a lambda that returns a
            // value.
            if (popup->IsShowing() && paysAtPopup < 0) {
                paysAtPopup = static_cast<int>(heard.pays.size());
                EXPECT_EQ(popup->Value, 50000);
                EXPECT_EQ(Count("SpinReEndBackToGame"), 0) << "the series waits for the pop-up";
                popup->HideMe();
            }
            return Count("SpinReEndBackToGame") == 1;
        },
        60.0f));
    EXPECT_EQ(paysAtPopup, 2) << "the pop-up opens after both blocks";
    const std::vector<std::string> pays = {"1x2 at reel 5: 2 x bet = 200, 200 so far",
                                           "2x2 at reel 1: GRAND, shown after the blocks, 200 so far"};
    EXPECT_EQ(heard.pays, pays);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ZeduzaTest, AFullGridOnAnOrdinarySpinIsOneBlockWhoseUnreadMultiplierStillPaysOneBetAndEndsTheSpin) {
    BuildAndBet();
    Reply(std::vector<std::int32_t>(15, 12), 0, 100, {{0, "x5"}});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    const std::vector<Block> one = {{0, 0, 2}};
    EXPECT_EQ(zeduza->DrawnBlocks(), one);
    // An ordinary spin has no held copies to draw on, so the anchor is taken from the landed
    // symbols: reel 0, row 2, the top left cell.
    SymbolController* anchor = machine->Grid().CurReelSymbolResultListDic[0][2].get();
    ASSERT_NE(anchor, nullptr);
    ASSERT_TRUE(anchor->Container);
    // The middle of a 5 x 3 block lies two reels right of its top left anchor and one row down,
    // hence a positive x and a negative y.
    const auto centre = anchor->Container->transform()->localPosition();
    EXPECT_FLOAT_EQ(centre.x, 356.0f);
    EXPECT_FLOAT_EQ(centre.y, -150.0f);
    const std::vector<std::string> pays = {"5x3 at reel 1: unread \"x5\", 1 x bet = 100, 100 so far"};
    EXPECT_EQ(heard.pays, pays);
    EXPECT_EQ(total->text, "100");
}

TEST_F(ZeduzaTest, ASeriesResumesOnTheRoomsHeldChipsWithItsCountAndTotalOfReSpins) {
    // Three re-spins left and two already played give the sum of 5 checked below. The room is
    // filled in before the build, since the series resumes from it with no reply scripted.
    room->respin_left_count = 3;
    room->already_respin_count = 2;
    // Cells 0, 7 and 14: reel 0 top, reel 2 middle, reel 4 bottom.
    room->sticky_list = {12, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 12};
    BuildAndBet();
    // The start tip went out with the build; the series opens on its layer.
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 10.0f));
    EXPECT_TRUE(zeduza->StickyLayer.IsShown());
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.ReSpinCount, 3);
    EXPECT_EQ(spin.ReSpinCountSum, 5);
    EXPECT_EQ(zeduza->ChipDataCount, 3);
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
            const bool held = (reel == 0 && row == 2) || (reel == 2 && row == 1) || (reel == 4 && row == 0);
            EXPECT_EQ(Copy(reel, row) != nullptr, held) << "reel " << reel << " row " << row;
        }
    }
    EXPECT_EQ(counter->text, "3");
}

TEST(ZeduzaBlockPlan, EachBlockPaysItsAnchorsMultiplierOrItsOwnCellsResult) {
    using Cell = HoldCollection::Cell;
    // Makes held chips of symbol 12 from reel and row pairs. Reel 1, row 1 is cell 6, so an entry
    // for cell 7 in the cases belongs to a neighbour and must not be paid.
    const auto cells = [](std::vector<std::pair<int, int>> at) {
        std::vector<Cell> out;
        for (const auto& [reel, row] : at) out.push_back({reel, row, 12});
        return out;
    };
    const std::vector<Cell> single = cells({{1, 1}});
    struct Case {
        const char* name;
        std::vector<Cell> held;
        Listed listed;
        std::vector<std::array<std::int64_t, 3>> results;  // type (grand 0 to mini 3), value, cell
        std::vector<std::int64_t> added;
        bool popup;
    };
    // In the last case the three chips of reel 0 form a 1 x 3 anchored at cell 0, paying 3 x 2,000
    // = 6,000. The lone chip at cell 2 pays 1 x 2,000 and comes first, though it was listed last.
    const Case cases[] = {
        {"5 at bet 2,000", single, Multipliers({{6, "5"}}), {}, {10000}, false},
        {"no entry: 1 bet", single, Multipliers({{7, "5"}}), {}, {2000}, false},
        {"unread: 1 bet", single, Multipliers({{6, "2.5"}}), {}, {2000}, false},
        {"mini of its own cell", single, Multipliers({{6, "Mini"}}), {{3, 900, 0}, {3, 400, 6}}, {400}, false},
        {"a tier without its result adds nothing", single, Multipliers({{6, "MAJOR"}}), {{1, 900, 0}}, {0}, false},
        {"grand shows after the blocks", single, Multipliers({{6, "GRAND"}}), {{0, 50000, 6}}, {0}, true},
        {"no chip: no block", {}, {}, {}, {}, false},
        {"singles first, the 1 x 3 last", cells({{0, 2}, {0, 1}, {0, 0}, {2, 2}}),
         Multipliers({{0, "3"}, {2, "1"}}), {}, {2000, 6000}, false},
    };
    for (const Case& c : cases) {
        HoldCollection::Results results;
        for (const auto& [type, value, index] : c.results) {
            auto result = std::make_shared<ProtoMessage::JackpotResult>();
            result->type = static_cast<std::int32_t>(type);
            result->value = value;
            result->index = static_cast<std::int32_t>(index);
            results.push_back(result);
        }
        const auto tally = Zeduza::BlockPlan(c.held, c.listed, 2000, results);
        std::vector<std::int64_t> added;
        // Visits without a record are left out. A tier that adds nothing still has one, which is
        // why those cases expect a single 0 and the case without chips expects an empty list.
        for (const auto& visit : tally.Visits)
            if (visit.HasRecord) added.push_back(visit.Added);
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(tally.Popup != nullptr, c.popup) << c.name;
    }
}

TEST(ZeduzaLabels, AValueLabelScalesWithItsBlock) {
    struct Case {
        int width, height;
        bool mini;
        float scale;
    };
    // Width alone does not settle the scale. At 4 x 2 it is 3.4 plain but 2.8 with mini set, and
    // at width 5 it goes from 4.4 for two rows to 5.0 for three.
    for (const Case& c : {Case{1, 1, false, 1.0f}, Case{2, 2, false, 2.0f}, Case{2, 3, true, 1.6f},
                          Case{4, 2, true, 2.8f}, Case{4, 3, true, 4.0f}, Case{4, 2, false, 3.4f},
                          Case{5, 2, false, 4.4f}, Case{5, 3, false, 5.0f}}) {
        EXPECT_FLOAT_EQ(Zeduza::LabelScale(c.width, c.height, c.mini), c.scale)
            << c.width << "x" << c.height << (c.mini ? " mini" : "");
    }
}

}  // namespace
