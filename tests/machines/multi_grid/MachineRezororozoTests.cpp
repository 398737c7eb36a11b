// Rezororozo at 45 frames per second with scripted replies on its own definition: the base grid and the free-spin
// grid swap when the free-spin pop-ups close, a free spin's line N is the definition's line N + 192 on the
// free-spin grid's rows, the previous reply's mystery face shows on the strips (whole reels in free spins), a win
// text lists at most four lines, a reply's re-spins hold no free-spin start, and a reply without a window leaves
// the grid on the one it showed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/multi_grid/SlotMachineController_Rezororozo.h"
#include "machines/multi_grid/SlotMachineController_Rezororozo_S.h"
#include "slotdef/Definition.h"
#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Rezororozo;
using Grid = SlotMachineController_Rezororozo_S;
using SymbolList = SlotMachineController::SymbolList;
using Rules = slotdef::Rules_Rezororozo;
constexpr int Tallest = 7;
constexpr std::int32_t Scatter = 13;

// A reply window (row by row from the top, the tallest reel's height) of `fill`, with `symbol` at each (reel, row
// from the top) of `cells`.
std::vector<std::int32_t> Window(std::int32_t fill, const std::vector<std::pair<int, int>>& cells = {},
                                 std::int32_t symbol = 0) {
    std::vector<std::int32_t> window(static_cast<std::size_t>(Rules::Reels * Tallest), fill);
    for (const auto& [reel, row] : cells) window[static_cast<std::size_t>(reel + Rules::Reels * row)] = symbol;
    return window;
}

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Record(std::int32_t face, std::vector<std::int32_t> reels = {}) {
    auto record = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    record->first_theme = face;
    record->first_theme_reels = std::move(reels);
    return record;
}

bool Shows(const SymbolList& strip, std::int32_t id) {
    return std::any_of(strip.begin(), strip.end(), [id](const auto& symbol) { return symbol && symbol->Id == id; });
}
bool ShowsOnly(const SymbolList& strip, std::int32_t id) {
    return std::all_of(strip.begin(), strip.end(), [id](const auto& symbol) { return symbol && symbol->Id == id; });
}

class MachineRezororozoTest : public classictest::ClassicMachineTest {
protected:
    // The machine at a bet multiplier of 1 (its base bet set to the fixture's bet of 25).
    Machine* BuildMachine(const std::function<void(std::string&)>& edit = {}) {
        auto* host = BuildClassic<Machine>(Rules::Code, [&edit](std::string& text) {
            const std::string base = "BaseBet=\"50\"";
            text.replace(text.find(base), base.size(), "BaseBet=\"25\"");
            if (edit) edit(text);
        });
        EXPECT_EQ(host->Grids.size(), 2u);
        return host;
    }
    static Grid& GridOf(Machine& host, std::int32_t index) { return *static_cast<Grid*>(host.GridAt(index)); }
    static engine::Vector3 At(Machine& host, std::int32_t index) {
        return host.GridAt(index)->transform()->localPosition();
    }
    // A reply edit: the window, the strip starts, and what `more` adds.
    static slottest::ReplyEdit Reply(std::vector<std::int32_t> window,
                                     std::function<void(ProtoMessage::SpinResp&)> more = {}) {
        return [window = std::move(window), more](ProtoMessage::SpinResp& reply) {
            reply.element = window;
            reply.strip_start_indexes = {0, 1, 2, 3, 4, 5};
            if (more) more(reply);
        };
    }
    // Steps until the free-spin start pop-up opens, then closes it.
    void CloseStartPopUp() {
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 20.0f));
        Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
        Step();
    }
};

TEST_F(MachineRezororozoTest, FreeSpinsPlayOnTheirOwnGridFromTheStartPopUpsCloseToTheEndPopUpsClose) {
    auto* host = BuildMachine();
    EXPECT_EQ(host->CurrentGrid(), Machine::BaseGrid);
    EXPECT_EQ(At(*host, 0), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(At(*host, 1), engine::Vector3(1280.0f, 0.0f, 0.0f));

    // The trigger: three scatters and one free spin, on the base grid.
    script.push_back(Reply(Window(2, {{0, 0}, {2, 1}, {4, 2}}, Scatter), [](ProtoMessage::SpinResp& reply) {
        reply.free_spin_num = 1;
        reply.rudev_intrusion_result = Record(4, {0, 5});
    }));
    Land();
    const SymbolList baseShown = GridOf(*host, 0).Grid().CurReelSymbolResultDataListDic[5];
    ASSERT_EQ(baseShown.size(), 7u) << "the base grid's last reel has seven rows";
    EXPECT_EQ(host->CurrentGrid(), Machine::BaseGrid) << "no swap before the pop-up closes";
    CloseStartPopUp();
    EXPECT_EQ(host->CurrentGrid(), Machine::FreeSpinGrid);
    EXPECT_EQ(At(*host, 0), engine::Vector3(1280.0f, 0.0f, 0.0f));
    EXPECT_EQ(At(*host, 1), engine::Vector3(0.0f, 0.0f, 0.0f));

    // The free spin pays line index 3 of the free-spin lines: the definition's line 195, on the free-spin rows.
    script.push_back(Reply(Window(3), [](ProtoMessage::SpinResp& reply) {
        reply.line_pay = {slottest::Pay(3, 3, 40)};
        reply.win_sum = 40;
    }));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 2; }, 20.0f));
    Grid& free = GridOf(*host, 1);
    const auto* win = free.Grid().CurLineRewardDataDic.FindNumber(3);
    ASSERT_NE(win, nullptr);
    const auto& line = free.Grid().CurSlotData->Definition->Lines[static_cast<std::size_t>(Rules::FreeLineOffset + 3)];
    std::vector<std::int32_t> rows;
    for (int r = 0; r < Rules::Reels; ++r) rows.push_back(Rules::FreeRows[static_cast<std::size_t>(r)] - 1 - line[static_cast<std::size_t>(r)]);
    ASSERT_TRUE((*win)->IndexList.has_value());
    EXPECT_EQ(*(*win)->IndexList, rows);
    EXPECT_EQ(free.Grid().CurReelSymbolResultDataListDic[0].size(), 7u)
        << "the free-spin grid's first reel has seven rows";
    EXPECT_EQ(free.Grid().CurReelSymbolResultDataListDic[5].size(), 2u);
    // The trigger's record covers reels 1 and 6 whole in the free spin; other reels show the face for the mystery.
    EXPECT_TRUE(ShowsOnly(free.Grid().CurReelSymbolDataListDic_FreeSpin[0], 4));
    EXPECT_TRUE(ShowsOnly(free.Grid().CurReelSymbolDataListDic_FreeSpin[5], 4));
    EXPECT_FALSE(Shows(free.Grid().CurReelSymbolDataListDic_FreeSpin[2], Rules::MysterySymbol));
    EXPECT_FALSE(ShowsOnly(free.Grid().CurReelSymbolDataListDic_FreeSpin[2], 4));
    // The waiting base grid kept its last window.
    EXPECT_EQ(GridOf(*host, 0).Grid().CurReelSymbolResultDataListDic[5], baseShown);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") > 0; }, 30.0f));
    EXPECT_EQ(host->CurrentGrid(), Machine::FreeSpinGrid) << "no swap before the end pop-up closes";
    Dispatcher::Dispatch("SpinFreeEndEndTip", machine->SpinRecord());
    Step();
    EXPECT_EQ(host->CurrentGrid(), Machine::BaseGrid);
    EXPECT_EQ(At(*host, 0), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(At(*host, 1), engine::Vector3(1280.0f, 0.0f, 0.0f));
    EXPECT_EQ(Count("SpinFreeEndBackToGame"), 1);
}

TEST_F(MachineRezororozoTest, TheRecordBeforeASpinNamesItsMysteryFaceAndItsResultKeepsIt) {
    struct Case {
        const char* says;
        std::shared_ptr<ProtoMessage::RudevIntusionResultResp> room;
        std::int32_t face;
    };
    for (const Case& c : {Case{"the room names 7", Record(7, {0, 5}), 7}, Case{"no record", nullptr, 1},
                          Case{"a face outside 1 to 11", Record(12), 1}}) {
        SCOPED_TRACE(c.says);
        room->rudev_intrusion_result = c.room;
        auto* host = BuildMachine();
        Dispatcher::Dispatch("Spin");
        Step();
        const Grid& base = GridOf(*host, 0);
        for (std::int32_t r = 0; r < Rules::Reels; ++r) {
            const auto& strip = base.Grid().CurReelSymbolDataListDic.at(r);
            EXPECT_FALSE(Shows(strip, Rules::MysterySymbol)) << "reel " << r;
            // The base game lays the face on the mystery entries only, whatever reels the record names.
            EXPECT_FALSE(ShowsOnly(strip, c.face)) << "reel " << r;
        }
        EXPECT_TRUE(Shows(base.Grid().CurReelSymbolDataListDic.at(0), c.face));
        LandQueued();
        const auto& kept = ClientBase::SlotMachineData_N->LastResult_ServerData;
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, std::vector<std::int32_t>{c.face});
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        slottest::MachineFixture::Frames(3);
    }
}

TEST_F(MachineRezororozoTest, ASpinsFaceRedrawsTheCellsAboveTheWindowAndTheOnesInViewStay) {
    // Reel 1's strips hold the mystery symbol only: at the build (no face kept) every cell shows symbol 1.
    room->rudev_intrusion_result = Record(7);
    auto* host = BuildMachine([](std::string& text) {
        const auto at = text.find("Value=\"", text.find("<ReelData "));
        const auto end = text.find("ValueFreeSpinExtra", at);
        std::string strips = "Value=\"12";
        for (int i = 1; i < 40; ++i) strips += ".12";
        text.replace(at, end - at, strips + "\" ValueFreeSpin=\"" + strips.substr(7) + "\" ");
    });
    const Grid& base = GridOf(*host, 0);
    const auto ids = [&base] {
        std::vector<std::int32_t> shown;
        for (const auto& cell : base.Grid().CurReelSymbolListDic.at(0)) shown.push_back(cell->CurSymbolData->Id);
        return shown;
    };
    const auto before = ids();
    const std::size_t kept = static_cast<std::size_t>(base.Grid().RowCount(0)) + 1;
    ASSERT_GT(before.size(), kept);
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](std::int32_t id) { return id == 1; }));
    Dispatcher::Dispatch("Spin");
    Step();
    const auto after = ids();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t at = 0; at < after.size(); ++at) EXPECT_EQ(after[at], at < kept ? 1 : 7) << "cell " << at;
}

TEST_F(MachineRezororozoTest, FreeSpinsGiveUpTheScatterSlowDownOneReelSooner) {
    auto* host = BuildMachine();
    struct Case {
        bool inFree;
        std::int32_t reel;
        bool notEnough;
    };
    // Three scatters are needed in both; no scatter has landed yet.
    for (const Case& c : {Case{true, 2, true}, Case{false, 2, false}, Case{true, 1, false}, Case{false, 3, true}}) {
        SCOPED_TRACE(std::string(c.inFree ? "free spin" : "base game") + ", reel " + std::to_string(c.reel));
        Grid& grid = GridOf(*host, c.inFree ? 1 : 0);
        grid.SpinRecord()->IsFreeSpin = c.inFree;
        grid.Grid().ScaterCount = 0;
        grid.Grid().IsScaterBreak = grid.Grid().IsScaterNotEnough = false;
        grid.Grid().AfterReelStop(c.reel, false);
        EXPECT_EQ(grid.Grid().IsScaterNotEnough, c.notEnough);
    }
    host->SpinRecord()->IsFreeSpin = false;
}

TEST_F(MachineRezororozoTest, AWinTextListsAtMostFourLinesAndSymbolTensIconIsSmaller) {
    auto* host = BuildMachine();
    // Base lines that cross the same cells on the first three reels: paying three cells there, they are one group.
    const auto& lines = GridOf(*host, 0).Grid().CurSlotData->Definition->Lines;
    std::map<std::vector<std::int8_t>, std::vector<int>> byCells;
    for (int l = 0; l < Rules::FreeLineOffset; ++l)
        byCells[{lines[static_cast<std::size_t>(l)].begin(), lines[static_cast<std::size_t>(l)].begin() + 3}].push_back(l);
    const auto widest = std::max_element(byCells.begin(), byCells.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    ASSERT_GE(widest->second.size(), 6u);
    const std::vector<int>& group = widest->second;
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < 3; ++r) cells.emplace_back(r, widest->first[static_cast<std::size_t>(r)]);
    const auto number = [&group](std::size_t i) { return std::to_string(group[i] + 1); };

    struct Case {
        std::int32_t symbol;
        std::size_t lines;
        std::string text;
        float scale;
    };
    const std::string four = number(0) + "," + number(1) + "," + number(2) + "," + number(3);
    for (const Case& c : {Case{3, 6, "3:1 (x6) = 6 (line " + four + "...)", 0.2f},
                          Case{10, 4, "3:1 (x4) = 4 (line " + four + ")", 0.14f},
                          Case{10, 1, "3:1 (line " + number(0) + ")", 0.14f}}) {
        SCOPED_TRACE(c.text);
        scene.log.clear();
        const std::int32_t symbol = c.symbol;
        const std::vector<int> paid(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(c.lines));
        script.push_back(Reply(Window(5, cells, symbol), [paid, symbol](ProtoMessage::SpinResp& reply) {
            for (const int l : paid) reply.line_pay.push_back(slottest::Pay(l, symbol, 1));
            reply.win_sum = static_cast<std::int64_t>(paid.size());
        }));
        Land();
        ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f));
        EXPECT_EQ(LineTips().front(), "line:" + c.text);
        EXPECT_FLOAT_EQ(scene.iconScale, c.scale);
        StepUntil([] { return false; }, 3.0f);
    }
}

TEST_F(MachineRezororozoTest, ReSpinsAReplyCountsHoldNoFreeSpinStart) {
    auto* host = BuildMachine();
    script.push_back(Reply(Window(2, {{0, 0}, {2, 1}, {4, 2}}, Scatter), [](ProtoMessage::SpinResp& reply) {
        reply.free_spin_num = 1;
        reply.re_spin_num = 2;
    }));
    Land();
    EXPECT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 20.0f));
    EXPECT_FALSE(host->SpinRecord()->IsReSpin);
    EXPECT_EQ(Count("SpinReStart"), 0);
}

TEST_F(MachineRezororozoTest, AReplyWithoutAWindowLeavesTheGridOnTheOneItShowed) {
    auto* host = BuildMachine();
    script.push_back(Reply(Window(6)));
    Land();
    const SymbolList shown = GridOf(*host, 0).Grid().CurReelSymbolResultDataListDic[3];
    script.push_back(Reply({}));
    Land();
    EXPECT_EQ(Count("SpinEnd"), 2) << "the spin still ends, once";
    EXPECT_EQ(GridOf(*host, 0).Grid().CurReelSymbolResultDataListDic[3], shown);
    EXPECT_FALSE(GridOf(*host, 0).Grid().CurLineRewardDataDic.FindNumber(0));
}

}  // namespace
