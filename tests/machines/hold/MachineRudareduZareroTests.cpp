// RudareduZarero (machine 67): the rules both sides count (falls, full rows, coins cut to whole coins), the reels'
// walk past a stack of 12 and the free spins' slide of a stack, and scripted series at 45 frames per second: a board
// whose chip falls into the bottom row clears it chip by chip, the series' total is the opening win and the cleared
// chips (once, in free spins too), a jackpot chip of each tier claims its tier's result at its cell (the replies list
// grand 0 to mini 3) and a major or grand holds the clearing until its pop-up has closed, the opening spin's big win
// waits for the series' end, the re-spins show no 12, wild or scatter, a reel's cell leaves at three cell heights
// below it, and a group of two lines shows its multiple and its lines. Dressed with the shipped bundle's effects and
// row-clear skeletons, the series' looks (the chips that win it flash, a cleared row plays its skeleton, the held
// chips loop their rest look) and a win through a stack of 12 lit once on the stack's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/SlotMachineController_RudareduZarero.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/TestPaths.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_RudareduZarero;
using Rules = slotdef::Rules_RudareduZarero;

// Columns of the board, rows from the bottom.
Rules::Board BoardOf(std::array<std::array<std::int32_t, 3>, 5> columns) { return columns; }

TEST(RudareduZareroRules, HeldChipsFallAndFullRowsClearUntilNoneIsFull) {
    struct Case {
        const char* Name;
        Rules::Board Board;
        std::vector<std::pair<int, int>> Cleared;  // reel, row, in paying order
        Rules::Board After;
    };
    const Case cases[] = {
        {"an empty board clears nothing", {}, {}, {}},
        {"reel 2's chip falls into the bottom row, which clears from reel 0",
         BoardOf({{{14, 0, 0}, {14, 0, 0}, {0, 15, 0}, {14, 0, 0}, {14, 0, 0}}}),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         {}},
        {"two full rows clear bottom first, then the top row's chip falls two rows",
         BoardOf({{{14, 15, 16}, {14, 15, 0}, {14, 15, 0}, {14, 15, 0}, {14, 15, 0}}}),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
         BoardOf({{{16, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}})},
        {"a board with a reel empty only settles",
         BoardOf({{{0, 0, 14}, {14, 0, 0}, {0, 0, 0}, {14, 14, 0}, {0, 14, 14}}}),
         {},
         BoardOf({{{14, 0, 0}, {14, 0, 0}, {0, 0, 0}, {14, 14, 0}, {14, 14, 0}}})},
        {"a full board clears whole", BoardOf({{{14, 14, 14}, {14, 14, 14}, {14, 14, 14}, {14, 14, 14}, {25, 26, 28}}}),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
          {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
         {}},
    };
    for (const Case& c : cases) {
        Rules::Board board = c.Board;
        std::vector<std::pair<int, int>> cleared;
        for (const auto& chip : Rules::SettleAndClear(board)) cleared.emplace_back(chip.Reel, chip.Row);
        EXPECT_EQ(cleared, c.Cleared) << c.Name;
        EXPECT_EQ(board, c.After) << c.Name;
    }
}

TEST(RudareduZareroRules, AChipPaysItsMultipleOfTheBetCutToWholeCoins) {
    EXPECT_EQ(Rules::Coins(0.5, 3), 1) << "one and a half coins pay one";
    EXPECT_EQ(Rules::Coins(2.5, 3), 7);
    EXPECT_EQ(Rules::Coins(2.0, 1000), 2000);
    EXPECT_EQ(Rules::Coins(0.0, 1000), 0) << "the blank chip";
    EXPECT_EQ(Rules::Coins(1e30, 1000), std::numeric_limits<std::int64_t>::max());
}

TEST(RudareduZareroReels, AGroupStartsBelowAStackOfTwelveAndAStripOfNothingButTwelveIsFedAsItComes) {
    const auto strip = [](std::vector<std::int32_t> ids) {
        SlotMachineController::SymbolList list;
        for (const auto id : ids) {
            auto symbol = std::make_shared<SymbolData>();
            symbol->Id = id;
            list.push_back(symbol);
        }
        return list;
    };
    const auto stacked = strip({3, 12, 12, 12, 4, 5});
    EXPECT_EQ(Machine::StackStart(stacked, 2).Position, 0) << "from the run's second 12 two steps down";
    EXPECT_EQ(Machine::StackStart(stacked, 2).Extra, 2);
    EXPECT_EQ(Machine::StackStart(stacked, 4).Extra, 0) << "a plain symbol starts where it is";
    const auto wrapped = strip({12, 12, 4, 5, 12});
    EXPECT_EQ(Machine::StackStart(wrapped, 0).Position, 3) << "the walk wraps to the strip's end";
    const auto only = strip({12, 12, 12});
    const auto bounded = Machine::StackStart(only, 1);
    EXPECT_EQ(bounded.Position, 1);
    EXPECT_EQ(bounded.Extra, 0) << "one lap at most";
}

TEST(RudareduZareroReels, AFreeSpinReelSlidesItsStackOfTwelveWhole) {
    struct Case {
        std::array<bool, 3> Rows;  // from the bottom
        std::int32_t Slide;
    };
    for (const Case& c : {Case{{true, false, false}, 2}, Case{{true, true, false}, 1}, Case{{false, true, true}, -1},
                          Case{{false, false, true}, -2}, Case{{true, true, true}, 0}, Case{{false, false, false}, 0}})
        EXPECT_EQ(Machine::NudgeRows(c.Rows), c.Slide) << c.Rows[0] << c.Rows[1] << c.Rows[2];
}

// The chips on the fixture's definition: 11 the placeholder, 12 the stacked wild, 13 the blank chip, 14 (x0.5), 15
// (x3), 16 (x5), the jackpot chips 25 mini to 28 grand.
constexpr const char* kChips = R"(
    <SymbolData Id="11" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="12" Name="Stack" NName="Stack" Type="1" Effect="Wild12" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="13" Name="Blank" NName="x_0_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="14" Name="Half" NName="x_0.5_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="15" Name="Three" NName="x_3_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="16" Name="Five" NName="x_5_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="25" Name="MINI" NName="j_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="26" Name="MINOR" NName="j_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="MAJOR" NName="j_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="28" Name="GRAND" NName="j_0_1_1" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

// What the machine tells the screen of its board, with the frame each came at.
struct RowsHeard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where != Machine::ShownRows && where != Machine::ShownStack && where != Machine::ShownChips) return;
        lines.emplace_back(text);
        frames.push_back(engine::Time::frameCount());
        places.emplace_back(where);
    }
    // The lines of one place, with their frames.
    RowsHeard Of(std::string_view where) const {
        RowsHeard of;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (places[i] != where) continue;
            of.lines.push_back(lines[i]);
            of.frames.push_back(frames[i]);
            of.places.push_back(places[i]);
        }
        return of;
    }
    std::vector<std::string> lines;
    std::vector<long long> frames;
    std::vector<std::string> places;
};

class RudareduZareroTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        shipped = slottest::ShippedManifest{};
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Rules::Code));
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            shipped.Dress(object);
            holdtest::LaySceneTexts(object);
            popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
            popup->gameObject()->SetActive(false);
            rudareduZarero = object->AddComponent<Machine>();
            machine = rudareduZarero;
            holdtest::AnswerReSpinCountChanges(this);
            slottest::MachineFixture::Frames(8);
            return rudareduZarero;
        };
        heard = RowsHeard{};
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    // One reply: the grid (top row first), the re-spins left, the win and the jackpot results (type, value, cell).
    void Reply(std::vector<std::int32_t> grid, int reSpinsLeft, std::int64_t win = 0,
               std::vector<std::array<std::int64_t, 3>> jackpots = {}) {
        script.push_back(holdtest::ReplyOf(std::move(grid), reSpinsLeft, win, std::move(jackpots)));
    }

    // The board (0, 0, 1, 0, 0): chips in the bottom row of reels 0, 1, 3 and 4 and in the middle row of reel 2; the
    // x3 chip on reel 1 and the x5 on reel 3, blank chips elsewhere.
    static std::vector<std::int32_t> FallingBoard(std::int32_t reel4Chip = 13) {
        return {1, 2, 3, 4, 5,  //
                6, 7, 13, 1, 2,  //
                13, 15, 3, 16, reel4Chip};
    }

    // A series opened at a win of 200 by the bottom row's chips but reel 2's; its first re-spin lands reel 2's chip in
    // the middle row (worth 800 as the row clears), the next three land nothing. With `bigWins` the opening spin and
    // the paying re-spin each come as a big win.
    void PlaySeries(bool bigWins = false) {
        Reply({1, 2, 3, 4, 5,  //
               6, 7, 1, 1, 2,  //
               13, 15, 3, 16, 13},
              3, 200);
        Reply(FallingBoard(), 3, 800);
        for (const int left : {2, 1, 0}) Reply({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}, left);
        if (bigWins) {
            for (std::size_t at : {0u, 1u}) {
                script[at] = [edit = script[at]](ProtoMessage::SpinResp& reply) {
                    edit(reply);
                    reply.big_win = 1;
                };
            }
        }
        Land();
    }

    // Runs `body` on a built machine outside free spins, then on a fresh one in free spins (5 left, 4,000 won).
    void OutsideAndInFreeSpins(const std::function<void(bool free)>& body) {
        for (const bool free : {false, true}) {
            SCOPED_TRACE(free ? "in free spins" : "outside free spins");
            if (free) {
                TearDown();
                SetUp();
            }
            BuildAndBet();
            SpinEventData& spin = *machine->SpinRecord();
            if (free) {
                spin.IsFreeSpin = true;
                spin.FreeSpinCount = spin.FreeSpinCountSum = 5;
                spin.FreeSpinAmountSum = 4000;
            }
            body(free);
        }
    }
    // The skeleton over a row as it clears.
    skeleton::SkeletonGraphic* RowEffect(int row) const {
        const auto* found = machine->transform()->Find(std::string(Machine::RowEffects) + "/Row" + std::to_string(row));
        return found ? found->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    }
    static std::string Playing(skeleton::SkeletonGraphic* effect) {
        const auto track =
            effect && effect->gameObject()->activeInHierarchy() ? effect->state().GetCurrent(0) : nullptr;
        return track ? track->animationName() : "";
    }
    static std::string EffectOf(const engine::Ref<SymbolEffectController>& effect) {
        return effect ? effect->gameObject()->name() : "";
    }
    bool Heard(std::string_view line) const {
        return std::find(heard.lines.begin(), heard.lines.end(), line) != heard.lines.end();
    }

    Machine* rudareduZarero = nullptr;
    TipJackpotGot* popup = nullptr;
    RowsHeard heard;
    slottest::ShippedManifest shipped;
};

TEST_F(RudareduZareroTest, ReelTwosChipFallsAndTheBottomRowClearsChipByChipOneASecond) {
    BuildAndBet();
    PlaySeries();
    // Each chip leaves the board in turn.
    std::vector<long long> left;
    std::size_t held = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::size_t now = rudareduZarero->StickyLayer.Copies().size();
            if (now < held) left.push_back(engine::Time::frameCount());
            held = now;
            return Count("SpinStart") == 2 && Count("SpinEnd") == 2;
        },
        30.0f));
    const std::vector<std::string> expected = {"1 chip falls",
                                               "row 1 is full and clears",
                                               "reel 1 pays nothing, 200 so far",
                                               "reel 2 pays 300, 500 so far",
                                               "reel 3 pays nothing, 500 so far",
                                               "reel 4 pays 500, 1,000 so far",
                                               "reel 5 pays nothing, 1,000 so far"};
    const RowsHeard clearing = heard.Of(Machine::ShownRows);
    EXPECT_EQ(clearing.lines, expected) << "the blank chips pay nothing";
    ASSERT_EQ(clearing.frames.size(), expected.size());
    for (std::size_t i = 3; i < clearing.frames.size(); ++i)
        EXPECT_NEAR(static_cast<double>(clearing.frames[i] - clearing.frames[i - 1]) / 45.0, 1.0, 0.05)
            << "chip " << i - 1;
    EXPECT_EQ(left.size(), 5u) << "five chips left the board";
    EXPECT_EQ(rudareduZarero->Board(), Rules::Board{}) << "afterwards the board is empty";
    EXPECT_EQ(machine->SpinRecord()->ReSpinAmountSum, 1000) << "the opening 200 and the row's 800";
}

TEST_F(RudareduZareroTest, TheReSpinsShowTwelvesWildsAndScattersAsPlainSymbols) {
    BuildAndBet();
    // The top row shows the stacked 12, the wild 9 and the scatter 10 on reels 0 to 2, in the opening spin and in
    // the first re-spin (whose middle row shows them too).
    const std::vector<std::int32_t> bottom = {13, 15, 3, 16, 13};
    std::vector<std::int32_t> opening = {12, 9, 10, 4, 5, 6, 7, 1, 1, 2};
    std::vector<std::int32_t> reSpin = {12, 9, 10, 4, 5, 12, 9, 10, 1, 2};
    opening.insert(opening.end(), bottom.begin(), bottom.end());
    reSpin.insert(reSpin.end(), bottom.begin(), bottom.end());
    Reply(opening, 3, 200);
    Reply(reSpin, 3);
    Land();
    const auto shown = [&](std::int32_t reel, std::int32_t row) {
        const auto& cell = machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)];
        return cell && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
    };
    // The transcript names a cell by the name the machine's entry gives it (empty: the reply's symbol's own).
    const auto* entry = MachineRegistry::Find(slotdef::Rules_RudareduZarero::Code);
    ASSERT_TRUE(entry != nullptr && entry->Transcript.Name);
    const auto named = [&](std::int32_t reel, std::int32_t row) {
        const auto& data = machine->Grid().CurReelSymbolResultDataListDic[reel][static_cast<std::size_t>(row)];
        return entry->Transcript.Name(*machine, reel, row, *data);
    };
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
    EXPECT_EQ((std::vector<std::int32_t>{shown(0, 2), shown(1, 2), shown(2, 2)}),
              (std::vector<std::int32_t>{12, 9, 10}))
        << "the opening spin shows them as they came";
    for (std::int32_t reel = 0; reel < 3; ++reel) EXPECT_EQ(named(reel, 2), "") << "reel " << reel;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 30.0f));
    for (std::int32_t reel = 0; reel < 3; ++reel) {
        for (const std::int32_t row : {1, 2}) {
            const std::int32_t id = shown(reel, row);
            EXPECT_TRUE(id >= 1 && id <= 8) << "reel " << reel << ", row " << row << " shows " << id;
            const auto& data = machine->Grid().CurReelSymbolResultDataListDic[reel];
            EXPECT_EQ(data[static_cast<std::size_t>(row)]->Id, reSpin[static_cast<std::size_t>(reel + 5 * (2 - row))])
                << "the result stays what the server played";
            const auto& cell = machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)];
            EXPECT_EQ(named(reel, row), cell->CurSymbolData->Name) << "reel " << reel << ", row " << row;
        }
    }
    EXPECT_EQ(named(3, 2), "") << "a plain symbol of the reply keeps its name";
}

TEST_F(RudareduZareroTest, AReelsCellLeavesOnlyOnceItSinksThreeCellHeightsBelowTheReel) {
    BuildAndBet();
    auto& cells = machine->Grid().CurReelSymbolListDic[0];
    ASSERT_GE(cells.size(), 2u);
    const float bottom = machine->Grid().CurSlotReelPosList[0].y, h = machine->Grid().SymbolHeight();
    SymbolController* lowest = cells.front().get();
    lowest->Link_SymbolManager = cells[1];
    const auto at = [&](float heights) {
        lowest->transform()->SetLocalPosition(
            engine::Vector3(lowest->transform()->localPosition().x, bottom - heights * h, 0.0f));
        machine->Grid().SymbolRemove(0);
        return std::any_of(cells.begin(), cells.end(), [&](const auto& cell) { return cell.get() == lowest; });
    };
    EXPECT_TRUE(at(2.5f)) << "2.5 cell heights below: it stays";
    EXPECT_TRUE(at(2.99f));
    EXPECT_FALSE(at(3.01f)) << "3.01 below: it leaves";
    EXPECT_EQ(lowest->Link_SymbolManager.get(), nullptr) << "and forgets the stack it belonged to";
    EXPECT_EQ(machine->Grid().CurSlotReelPosList[0].y, bottom) << "the reel's bottom position stays";
}

TEST_F(RudareduZareroTest, TheChipsThatWinTheReSpinsFlashAClearedRowPlaysItsSkeletonAndHeldChipsRest) {
    BuildAndBet();
    PlaySeries();
    // The opening spin's chips: the blank chips of reels 0 and 4 and the x3 and x5 of reels 1 and 3, bottom row.
    long long flashedAt = -1, openedAt = -1;
    std::string flashLook, rowLook, restLook;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (flashedAt < 0 && Heard("4 chips flash: the re-spins are won")) {
                flashedAt = engine::Time::frameCount();
                flashLook = EffectOf(machine->Grid().CurReelSymbolResultListDic[1].front()->SymbolEffectOnce);
            }
            if (openedAt < 0 && Count("SpinReStartStartTip") == 1) openedAt = engine::Time::frameCount();
            if (restLook.empty() && Heard("4 held chips glow at rest")) {
                if (auto* copy = (*machine->Grid().CurReelSymbolResultStickyListDic)[3][0].get())
                    restLook = EffectOf(copy->SymbolEffectLoop);
            }
            if (rowLook.empty() && Heard("row 1 is full and clears")) rowLook = Playing(RowEffect(0));
            return Count("SpinStart") == 2 && Count("SpinEnd") == 2;
        },
        30.0f));
    ASSERT_GT(flashedAt, 0);
    EXPECT_NE(flashLook.find("ChipEffect"), std::string::npos) << "a landed chip flashes: " << flashLook;
    EXPECT_GE(static_cast<double>(openedAt - flashedAt) / 45.0, 2.0) << "the series opens 2 s after the flash";
    EXPECT_NE(restLook.find("ChipIdleEffect"), std::string::npos) << "the opening board's chips rest: " << restLook;
    EXPECT_EQ(rowLook, Machine::RowClearAnimation) << "the bottom row's skeleton plays as it clears";
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Playing(RowEffect(row)), "") << "row " << row << " hidden after";
}

TEST_F(RudareduZareroTest, AWinThroughAStacksHiddenCellLightsTheStacksPictureOnceWithItsTallEffect) {
    BuildAndBet();
    // Reel 1 shows 12 in every row: its middle cell carries the picture, its bottom cell is hidden. Line 3 (the
    // bottom row) pays the 1s of reels 0 and 2 through it.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {3, 12, 4, 5, 6,  //
                         7, 12, 8, 2, 3,  //
                         1, 12, 1, 4, 5};
        reply.win_sum = 50;
        reply.line_pay = {slottest::Pay(2, 1, 50)};
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty() && Heard("the stack on reel 2 lights whole"); }, 10.0f));
    const auto& rows = machine->Grid().CurReelSymbolResultListDic[1];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1]->IsLineRewardEffect) << "the picture lights";
    EXPECT_NE(EffectOf(rows[1]->SymbolEffect).find(Machine::WildEffectEx), std::string::npos)
        << "with the tall effect: " << EffectOf(rows[1]->SymbolEffect);
    EXPECT_FALSE(rows[0]->IsLineRewardEffect) << "the hidden cell the line runs through plays nothing";
    EXPECT_EQ(rows[0]->SymbolEffect, nullptr);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "the stack on reel 2 lights whole"), 1);
}

TEST_F(RudareduZareroTest, ASpinningReelOfTheShippedCellCountsKeepsItsTopRowCovered) {
    // The shipped definition's cells per reel and per refill, in place of the fixture's.
    std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_67_SlotData.xml");
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto config = [](const std::string& text) {
        const auto from = text.find("<Config ");
        return from == std::string::npos ? std::string() : text.substr(from, text.find("/>", from) - from);
    };
    ASSERT_FALSE(config(shipped).empty());
    bundle.text.replace(bundle.text.find(config(bundle.text)), config(bundle.text).size(), config(shipped));
    BuildAndBet();
    Dispatcher::Dispatch("Spin");
    const float h = machine->Grid().SymbolHeight(), bottom = machine->Grid().CurSlotReelPosList[0].y;
    float lowestTop = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (!machine->SpinRecord()->IsSpinning) continue;
        float top = -1e9f;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic[0])
            if (cell) top = std::max(top, cell->transform()->localPosition().y);
        lowestTop = std::min(lowestTop, top);
    }
    ASSERT_LT(lowestTop, 1e9f) << "the reel spun";
    // Cells leave three cell heights below the reel: a reel of too few cells would leave its top row bare.
    EXPECT_GE((lowestTop - bottom) / h, 2.0f) << "the top cell of a spinning reel sank below the window's top row";
}

TEST_F(RudareduZareroTest, ABlankChipShowsItsFaceAloneAndANumberedChipItsValue) {
    BuildAndBet();
    Reply(FallingBoard(), 0);
    Land();
    // Reel 0's bottom row holds the blank chip, reel 1's the x3.
    const auto* blank = machine->Grid().CurReelSymbolResultListDic[0].front().get();
    const auto* three = machine->Grid().CurReelSymbolResultListDic[1].front().get();
    EXPECT_EQ(blank->SymbolSpriteNameSet, Machine::CID_S);
    EXPECT_EQ(Machine::LabelOf(*blank), nullptr) << "no number on the blank chip";
    EXPECT_EQ(three->SymbolSpriteNameSet, Machine::CID_N);
    ASSERT_NE(Machine::LabelOf(*three), nullptr);
}

TEST_F(RudareduZareroTest, ASettledBoardRestsInViewBeforeTheNextReSpin) {
    BuildAndBet();
    PlaySeries();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2 && Count("SpinEnd") == 2; }, 30.0f));
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->ReSpinHolds, Machine::BoardRestHold, 0.3f));
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }, 5.0f)) << "then the series goes on";
}

TEST_F(RudareduZareroTest, TheSeriesPaysItsOpeningWinAndItsClearedChipsOnce) {
    OutsideAndInFreeSpins([&](bool free) {
        SpinEventData& spin = *machine->SpinRecord();
        PlaySeries();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
        if (free) {
            EXPECT_EQ(spin.FreeSpinAmountSum, 5000) << "the opening 200 and the re-spin's 800 once";
        } else {
            EXPECT_EQ(spin.SpinResultWin, 1000) << "200 + 300 + 500";
        }
        EXPECT_EQ(Count("SpinStart"), 5) << "the opening spin and four re-spins";
    });
}

TEST_F(RudareduZareroTest, TheOpeningSpinsBigWinWaitsForTheSeriesAndShowsItsLastCoinUpdate) {
    OutsideAndInFreeSpins([&](bool free) {
        PlaySeries(true);
        // The server's coin updates each move 300 coins.
        ASSERT_TRUE(StepUntil(
            [&] {
                const auto& stored = ClientBase::Svr_SpinEventData_N;
                if (stored && stored->Svr_ChipsUpdateEventData_N &&
                    stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
                    stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 300;
                return Count("SpinReEndBackToGame") == 1;
            },
            60.0f));
        EXPECT_EQ(Count("BigWinEffect"), 0) << "neither the opening spin nor a re-spin shows its big win meanwhile";
        for (int frame = 0; frame < 90; ++frame) Step();
        const SpinEventData& spin = *machine->SpinRecord();
        if (free) {
            EXPECT_EQ(Count("BigWinEffect"), 0) << "no big win follows a series in free spins";
        } else {
            EXPECT_EQ(Count("BigWinEffect"), 1);
            EXPECT_EQ(spin.BigWinType, 1);
            EXPECT_EQ(spin.BigWinAmount, 300) << "the coins of the series' last coin update";
        }
    });
}

TEST_F(RudareduZareroTest, TheOpeningBoardsJackpotChipClaimsItsTiersResultAndAMajorOrGrandHoldsTheClearingForItsPopup) {
    // The opening board clears its bottom row with a jackpot chip on reel 4 (cell 14): the opening spin pays the row.
    // The reply lists a result of every type at that cell, grand 0 to mini 3, each worth 100,000 x (type + 1).
    struct Case {
        std::int32_t Chip;
        std::int64_t Value;  // of its tier's result
        bool Popup;
    };
    const std::vector<Case> cases = {{25, 400000, false}, {26, 300000, false}, {27, 200000, true}, {28, 100000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chip " + std::to_string(c.Chip));
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        BuildAndBet();
        Reply(FallingBoard(c.Chip), 3, 800 + c.Value,
              {{0, 100000, 14}, {1, 200000, 14}, {2, 300000, 14}, {3, 400000, 14}});
        Land();
        bool shown = false;
        if (c.Popup) {
            ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 30.0f));
            shown = true;
            EXPECT_EQ(popup->Value, c.Value);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game clock stops while it is open";
            const std::size_t heldAtPopup = rudareduZarero->StickyLayer.Copies().size();
            EXPECT_GE(heldAtPopup, 1u);
            for (int frame = 0; frame < 90; ++frame) Step();
            EXPECT_EQ(Count("SpinReStartEndTip"), 0) << "the clearing waits";
            popup->HideMe();
        }
        ASSERT_TRUE(StepUntil(
            [&] {
                shown = shown || popup->IsShowing();
                return machine->SpinRecord()->IsReSpinning;
            },
            30.0f));
        EXPECT_EQ(shown, c.Popup) << "only a major or a grand opens the pop-up";
        EXPECT_EQ(rudareduZarero->StickyLayer.Copies().size(), 0u);
        const RowsHeard clearing = heard.Of(Machine::ShownRows);
        ASSERT_FALSE(clearing.lines.empty());
        EXPECT_EQ(clearing.lines.back(), "reel 5 pays " + NumberFormatter::Format(c.Value, "N0") + ", " +
                                             NumberFormatter::Format(800 + c.Value, "N0") + " so far")
            << "its tier's result at its cell";
        EXPECT_EQ(machine->SpinRecord()->ReSpinAmountSum, 800 + c.Value)
            << "paid with the opening spin, counted once";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(RudareduZareroTest, InFreeSpinsAReelShowingTwoOfAStackSlidesItDownOneRow) {
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free ? "in free spins" : "outside free spins");
        if (!free) {
            TearDown();
            SetUp();
        }
        BuildAndBet();
        if (free) machine->SpinRecord()->IsFreeSpin = true, machine->SpinRecord()->FreeSpinCount = 3;
        // Reel 2 shows 12 in its top and middle rows.
        Reply({1, 2, 12, 4, 5,  //
               6, 7, 12, 1, 2,  //
               3, 4, 5, 6, 7},
              0);
        Land();
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 10.0f));
        for (int frame = 0; frame < 45; ++frame) Step();
        // Row 0 of the reel: where its cell stands and what it shows.
        const auto& rows = machine->Grid().CurReelSymbolResultListDic[2];
        ASSERT_EQ(rows.size(), 3u);
        const auto shown = [&](std::size_t row) { return rows[row]->CurSymbolData ? rows[row]->CurSymbolData->Id : 0; };
        EXPECT_NEAR(rows[0]->transform()->localPosition().y, machine->Grid().CurSlotReelPosList[2].y, 0.5f);
        if (free) {
            ASSERT_FALSE(heard.lines.empty());
            EXPECT_EQ(heard.lines.back(), "reel 3 slides its wild stack down 1 row");
            EXPECT_EQ(shown(0), 12) << "the stack slid down into rows 0 and 1";
            EXPECT_EQ(shown(1), 12);
        } else {
            EXPECT_TRUE(heard.lines.empty());
            EXPECT_EQ(shown(0), 5) << "outside free spins the reel stays as it landed";
            EXPECT_EQ(shown(2), 12);
        }
    }
}

TEST_F(RudareduZareroTest, ARoomWithASeriesLeftHoldsItsChipsInTheBottomRowAndWaitsBeforeItGoesOn) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    // Entries 10 and 14: reel 0 and reel 4 of the bottom row.
    room->sticky_list = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 16};
    const long long start = engine::Time::frameCount();
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 10.0f));
    EXPECT_GE(static_cast<double>(engine::Time::frameCount() - start) / 45.0, 2.0) << "the resumed board waits 2 s";
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 2);
    EXPECT_EQ(machine->SpinRecord()->ReSpinCountSum, 3);
    Rules::Board expected{};
    expected[0][0] = 15;
    expected[4][0] = 16;
    EXPECT_EQ(rudareduZarero->Board(), expected);
    EXPECT_NE((*machine->Grid().CurReelSymbolResultStickyListDic)[0][0], nullptr);
    EXPECT_NE((*machine->Grid().CurReelSymbolResultStickyListDic)[4][0], nullptr);
}

TEST_F(RudareduZareroTest, AStackCutByTheWindowsEdgeIsDrawnWholeOnItsMiddleCell) {
    BuildAndBet();
    // Reel 2 shows 12 in its bottom and middle rows: the stack's third cell lies below the window.
    Reply({1, 2, 3, 4, 5,  //
           6, 7, 12, 1, 2,  //
           3, 4, 12, 6, 7},
          0);
    Land();
    const auto& cells = machine->Grid().CurReelSymbolListDic[2];
    const auto& rows = machine->Grid().CurReelSymbolResultListDic[2];
    const auto s0 = std::find(cells.begin(), cells.end(), rows.front()) - cells.begin();
    ASSERT_GE(s0, 1);
    const auto* below = cells[static_cast<std::size_t>(s0 - 1)].get();
    const auto* middle = cells[static_cast<std::size_t>(s0)].get();
    const auto* top = cells[static_cast<std::size_t>(s0 + 1)].get();
    ASSERT_TRUE(below->CurSymbolData);
    EXPECT_EQ(below->CurSymbolData->Id, 12) << "the cell below the window completes the stack";
    EXPECT_TRUE(middle->GetContainerActive()) << "row 0 carries the tall picture";
    EXPECT_FALSE(below->GetContainerActive());
    EXPECT_FALSE(top->GetContainerActive());
    EXPECT_EQ(below->Link_SymbolManager.get(), middle);
    EXPECT_EQ(top->Link_SymbolManager.get(), middle);
}

TEST_F(RudareduZareroTest, AGroupOfTwoLinesShowsItsMultipleAndItsLines) {
    BuildAndBet();
    // A bet multiplier of 10, two lines (indexes 2 and 6) of amount 50.
    machine->BetMultiplier = 10;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Lines 3 (the bottom row) and 7 (bottom, bottom, middle, top, top) both count reels 0 and 1.
        reply.element = {4, 5, 6, 7, 2,  //
                         3, 4, 5, 6, 7,  //
                         1, 1, 3, 4, 5};
        reply.win_sum = 1000;
        reply.line_pay = {slottest::Pay(2, 1, 50), slottest::Pay(6, 1, 50)};
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty() && LineTips().back().find("(x2)") != std::string::npos; },
                          10.0f));
    EXPECT_NE(LineTips().back().find("500 (x2) = 1000 (line 3,7)"), std::string::npos) << LineTips().back();
}

}  // namespace
