// DuzuRoza's tall wilds at 45 frames per second on scripted replies, its strips made plain but for one wild run of
// three on reels 1 to 3: a wild the window shows on those reels is drawn as one picture three cells high (its
// middle cell shows it, the run's other cells hide and point at it, cells outside the window made wild to complete
// it) wherever the window cuts the run, while reels 0 and 4 keep a one-cell wild. In free spins grid 0 keeps the
// wild reels: a reel the room lists gets its tall wild on entry, a reel that landed beside its run slides under it
// (up or down by the rows the window missed), every newly wild reel gets its tall wild before the spin ends, and a
// reel that holds one is not marked again. A super-spin layout lays its preset wilds on a grid (a tall one standing
// for its whole reel, a one-cell one on its row) until they are cleared. A win group's text on a grid names the
// group's count of lines with its total and, on a machine that pays chosen lines, the lines.
//
// With the shipped bundle's effects: a tall wild's icon sits off its cell's centre, the preset and kept wilds loop
// (again after a clearing of the wins), a reel's chips appear the frame after it lands, and a win lights each wild
// with its own win effect (the tall one behind the tall picture), taking the loop of a preset wild it lights until
// the next spin starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "machines/cell_respin/DuzuRozaEffects.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"

namespace {

using Machine = SlotMachineController_DuzuRoza;
using Grid = SlotMachineController_DuzuRoza_S;
using Rules = slotdef::Rules_DuzuRoza;

constexpr std::int32_t W = Rules::WildSymbol;
// The tall reels' strip as written: the run at positions 10 to 12; the window's row r (from the bottom) shows
// stop + 2 - r.
constexpr const char* RunStrip = "1.2.3.4.5.6.7.8.9.10.11.11.11.1.2.3.4.5.6.7.8.9";
constexpr const char* PlainStrip = "1.2.3.4.5.6.7.8.9.10.1.2.3.4.5.6.7.8.9.10";

// A losing window of plain symbols (top row first) with wilds on `rows` (from the bottom) of `reel`.
std::vector<std::int32_t> WindowWith(int reel, const std::vector<int>& rows) {
    std::vector<std::int32_t> cells;
    for (int row = 0; row < Rules::Rows; ++row) {
        for (int r = 0; r < Rules::Reels; ++r) cells.push_back(1 + (row * 2 + r * 3) % 10);
    }
    for (const int row : rows) cells[static_cast<std::size_t>(Rules::IndexOfCell({reel, row}))] = W;
    return cells;
}

bool ShowsWild(const SymbolController* cell) { return cell && cell->CurSymbolData && cell->CurSymbolData->Id == W; }

float IconX(const SymbolController* cell) { return cell->SymbolIconRect->anchoredPosition.x; }

float Alpha(const SymbolController* cell) {
    return cell->SymbolGroup ? cell->SymbolGroup->alpha() : cell->SymbolIcon->color.a;
}

bool IconShown(const SymbolController* cell) { return cell->SymbolIcon->gameObject()->activeSelf(); }

// The template name an effect slot's object was copied from.
std::string EffectOf(const engine::Ref<SymbolEffectController>& slot) {
    if (!slot) return "-";
    std::string name = slot->gameObject()->name();
    return name.substr(0, name.find('('));
}

class DuzuRozaWildsTest : public classictest::ClassicMachineTest {
protected:
    Machine* BuildWithRuns() {
        return BuildClassic<Machine>(82, [](std::string& text) {
            int reel = 0;
            for (auto at = text.find("<ReelData"); at != std::string::npos; at = text.find("<ReelData", at + 1), ++reel) {
                for (const std::string key : {" Value=\"", " ValueFreeSpin=\""}) {
                    const auto from = text.find(key, at) + key.size();
                    text.replace(from, text.find('"', from) - from, Rules::IsTallWildReel(reel) ? RunStrip : PlainStrip);
                }
            }
        });
    }
    Grid* Base(Machine* host) const { return dynamic_cast<Grid*>(host->GridAt(0)); }
    // The machine on those strips with the shipped bundle's effects, and its base grid (none on a failure).
    Grid* BuildWithEffects() {
        shipped.LoadWithEffects(82);
        return HasFatalFailure() ? nullptr : Base(BuildWithRuns());
    }
    // One spin on `edit`'s reply, to its end.
    void SpinOn(const std::function<void(ProtoMessage::SpinResp&)>& edit) {
        script.push_back(edit);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    slottest::ShownLines reports;
    slottest::ShippedManifest shipped;
};

TEST_F(DuzuRozaWildsTest, AWildOnReelsOneToThreeDrawsOneTallPictureWhereverTheWindowCutsItsRun) {
    Machine* host = BuildWithRuns();
    Grid* grid = Base(host);
    ASSERT_NE(grid, nullptr);
    struct Case {
        int reel;
        std::int32_t stop;      // the written strip position of the window's top row
        std::vector<int> rows;  // the wild rows it shows, from the bottom
        int pictureRow;         // where the picture's middle cell rests
    };
    const std::vector<Case> cases = {
        {1, 10, {0, 1, 2}, 1}, {2, 11, {1, 2}, 2}, {3, 12, {2}, 3}, {1, 8, {0}, -1}, {3, 9, {0, 1}, 0},
    };
    const float h = grid->Grid().SymbolHeight();
    for (const auto& c : cases) {
        const std::string what = "reel " + std::to_string(c.reel) + ", " + std::to_string(c.rows.size()) + " rows from " +
                                 std::to_string(c.rows.front());
        script.push_back([c](ProtoMessage::SpinResp& r) {
            r.element = WindowWith(c.reel, c.rows);
            r.strip_start_indexes = {0, 0, 0, 0, 0};
            r.strip_start_indexes[static_cast<std::size_t>(c.reel)] = c.stop;
        });
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f)) << what;
        const auto& result = grid->Grid().CurReelSymbolResultListDic[c.reel];
        ASSERT_EQ(result.size(), 3u) << what;
        SymbolController* picture = nullptr;
        for (const int row : c.rows) {
            SymbolController* cell = result[static_cast<std::size_t>(row)].get();
            ASSERT_TRUE(ShowsWild(cell)) << what;
            SymbolController* shown = cell->GetContainerActive() ? cell : cell->Link_SymbolManager.get();
            ASSERT_NE(shown, nullptr) << what << ": a hidden cell points at its picture";
            if (picture == nullptr) picture = shown;
            EXPECT_EQ(shown, picture) << what << ": one picture for the run";
            EXPECT_EQ(grid->Grid().ShownCell(c.reel, row), picture) << what;
        }
        EXPECT_TRUE(picture->GetContainerActive()) << what;
        EXPECT_NEAR(picture->transform()->localPosition().y,
                    grid->Grid().CurSlotReelPosList[c.reel].y + static_cast<float>(c.pictureRow) * h, 0.5f)
            << what;
        int linked = 0;
        for (const auto& cell : grid->Grid().CurReelSymbolListDic[c.reel]) {
            if (cell.get() == picture || cell->Link_SymbolManager.get() != picture) continue;
            ++linked;
            EXPECT_FALSE(cell->GetContainerActive()) << what;
            EXPECT_TRUE(ShowsWild(cell.get())) << what;
        }
        EXPECT_EQ(linked, 2) << what << ": the run's two other cells";
        EXPECT_TRUE(reports.Has("DuzuRozaWilds: reel " + std::to_string(c.reel + 1) + " shows a tall wild")) << what;
        reports.shown.clear();
    }
    // Reels 0 and 4 keep a wild to its cell.
    for (const int reel : {0, 4}) {
        script.push_back([reel](ProtoMessage::SpinResp& r) {
            r.element = WindowWith(reel, {1});
            r.strip_start_indexes = {0, 0, 0, 0, 0};
        });
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
        SymbolController* cell = grid->Grid().CurReelSymbolResultListDic[reel][1].get();
        EXPECT_TRUE(ShowsWild(cell)) << "reel " << reel;
        EXPECT_TRUE(cell->GetContainerActive()) << "reel " << reel;
        EXPECT_EQ(cell->Link_SymbolManager, nullptr) << "reel " << reel;
    }
    for (const auto& line : reports.shown) EXPECT_EQ(line.rfind(Grid::ShownWilds, 0), std::string::npos) << line;
}

TEST_F(DuzuRozaWildsTest, TheSlideOfAReelLandedBesideItsRunGoesTheWayTheWindowMissedIt) {
    struct Case {
        std::array<bool, 3> wildRows;  // bottom first
        std::optional<int> rows;       // up positive
    };
    const std::vector<Case> cases = {
        {{true, true, false}, 1},   {{false, true, true}, -1}, {{false, false, true}, -2},
        {{true, false, false}, 2},  {{true, true, true}, std::nullopt}, {{false, false, false}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto move = Grid::MoveOf(c.wildRows);
        ASSERT_EQ(move.has_value(), c.rows.has_value()) << c.wildRows[0] << c.wildRows[1] << c.wildRows[2];
        if (move) {
            EXPECT_EQ(move->Rows(), *c.rows) << c.wildRows[0] << c.wildRows[1] << c.wildRows[2];
        }
    }
}

TEST_F(DuzuRozaWildsTest, FreeSpinsKeepTheRoomsWildReelSlideTheNewOnesUnderTheirRunsAndEndOnceTheyAreLaid) {
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 2;
    room->rand_element = {0, 2, 4};
    // Reels 1 and 3 land beside their runs (1 up by a row, 3 down by two), reel 2 holds its tall wild already.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(1, {0, 1, 2});
        for (const int reel : {2, 3}) {
            for (int row = 0; row < Rules::Rows; ++row) r.element[static_cast<std::size_t>(Rules::IndexOfCell({reel, row}))] = W;
        }
        r.strip_start_indexes = {0, 9, 10, 12, 0};
    });
    Machine* host = BuildWithRuns();
    Grid* grid = Base(host);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(host->SpinRecord()->IsFreeSpin);
    SymbolController* kept = grid->WildStickyList[2].get();
    ASSERT_NE(kept, nullptr) << "the room's wild reel gets its tall wild on entry";
    EXPECT_EQ(kept->SymbolSpriteNameSet, Grid::WID_ES);
    EXPECT_EQ(grid->WildStickyList[0], nullptr);
    EXPECT_EQ(grid->WildStickyList[4], nullptr) << "only reels 1 to 3 hold tall wilds";

    ASSERT_TRUE(StepUntil([&] { return host->SpinRecord()->IsSpinning && host->SpinRecord()->IsSpinResult; }, 10.0f));
    EXPECT_EQ(grid->IsWildStickyData, (Grid::Flags{false, true, false, true, false})) << "reel 2 holds one already";
    EXPECT_EQ(grid->IsWildMoveData, (Grid::Flags{false, true, false, true, false}));
    EXPECT_FLOAT_EQ(grid->Grid().LineEffectDelay, Grid::MoveLineEffectDelay);
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
    // The spin ends with both new tall wilds laid, the kept one untouched.
    ASSERT_NE(grid->WildStickyList[1], nullptr);
    ASSERT_NE(grid->WildStickyList[3], nullptr);
    EXPECT_EQ(grid->WildStickyList[2].get(), kept);
    EXPECT_TRUE(grid->IsAll_WildMoveCompleted());
    // After the slides the window of each moved reel is its run.
    const float h = grid->Grid().SymbolHeight();
    for (const int reel : {1, 3}) {
        const auto& result = grid->Grid().CurReelSymbolResultListDic[reel];
        ASSERT_EQ(result.size(), 3u);
        for (int row = 0; row < 3; ++row) {
            SymbolController* cell = result[static_cast<std::size_t>(row)].get();
            EXPECT_TRUE(ShowsWild(cell)) << "reel " << reel << " row " << row;
            EXPECT_NEAR(cell->transform()->localPosition().y,
                        grid->Grid().CurSlotReelPosList[reel].y + static_cast<float>(row) * h, 0.5f)
                << "reel " << reel << " row " << row;
        }
        EXPECT_EQ(grid->Grid().ShownCell(reel, 0), grid->WildStickyList[static_cast<std::size_t>(reel)].get());
    }
    EXPECT_TRUE(reports.Has("DuzuRozaWilds: reel 2 slides up 1 row under its tall wild"));
    EXPECT_TRUE(reports.Has("DuzuRozaWilds: reel 4 slides down 2 rows under its tall wild"));
    EXPECT_TRUE(reports.Has("DuzuRozaWilds: reel 2 is wild for the rest of the free spins"));
    EXPECT_TRUE(reports.Has("DuzuRozaWilds: reel 4 is wild for the rest of the free spins"));
    EXPECT_FALSE(reports.Has("DuzuRozaWilds: reel 3 slides up 1 row under its tall wild"));
}

TEST_F(DuzuRozaWildsTest, ASuperSpinLayoutLaysItsTallAndOneCellWildsOnTheGridUntilCleared) {
    Machine* host = BuildWithRuns();
    auto* grid = dynamic_cast<Grid*>(host->GridAt(1));
    ASSERT_NE(grid, nullptr);
    const float h = grid->Grid().SymbolHeight();
    const auto count = [&] {
        int laid = 0;
        for (const auto& reel : grid->FeatureStickyWilds)
            for (const auto& slot : reel) laid += slot ? 1 : 0;
        return laid;
    };
    // Level 2: tall wilds on reels 1 and 3.
    grid->FeatureStickyInitial(Rules::StickyWildsOf(2));
    ASSERT_EQ(count(), 2);
    for (const int reel : {1, 3}) {
        SymbolController* tall = grid->FeatureStickyWilds[static_cast<std::size_t>(reel)][1].get();
        ASSERT_NE(tall, nullptr);
        EXPECT_EQ(tall->SymbolSpriteNameSet, Grid::WID_ES);
        EXPECT_TRUE(ShowsWild(tall));
        for (int row = 0; row < Rules::Rows; ++row)
            EXPECT_EQ(grid->Grid().ShownCell(reel, row), tall) << reel << "," << row;
    }
    EXPECT_TRUE(reports.Has("DuzuRozaWilds: grid 2 holds 2 tall and 0 one-cell wilds for its super spins"));
    const SymbolController* cleared = grid->FeatureStickyWilds[1][1].get();
    grid->FeatureStickyClear();
    EXPECT_EQ(count(), 0);
    EXPECT_NE(grid->Grid().ShownCell(1, 0), cleared) << "the reel's own cell stands for it again";
    // Level 5: one-cell wilds at the corners and on reel 2's middle row; reel 4's top one two rows above its base.
    grid->FeatureStickyInitial(Rules::StickyWildsOf(5));
    EXPECT_EQ(count(), 5);
    SymbolController* top = grid->FeatureStickyWilds[4][2].get();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->SymbolSpriteNameSet.empty());
    EXPECT_NEAR(top->transform()->localPosition().y, grid->Grid().CurSlotReelPosList[4].y + 2.0f * h, 0.01f);
    EXPECT_EQ(grid->Grid().ShownCell(4, 2), top);
    EXPECT_NE(grid->Grid().ShownCell(4, 1), top) << "a one-cell wild stands for its cell alone";
    grid->FeatureStickyClear();
    EXPECT_EQ(count(), 0);
}

TEST_F(DuzuRozaWildsTest, AGroupsTextNamesItsLinesCountTheirTotalAndTheLinesOfAMachineThatPaysChosenLines) {
    Machine* host = BuildWithRuns();
    Grid* grid = Base(host);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->Grid().CurSlotData && grid->Grid().CurSlotData->RewardsData);
    // Three lines 0, 3 and 6 of 20 each at a bet multiplier of 2.
    std::vector<std::shared_ptr<LineRewardData>> group;
    for (const int index : {0, 3, 6}) {
        auto line = std::make_shared<LineRewardData>();
        line->RewardBonusAmount = 20;
        line->RewardSymbolCount = 3;
        line->PayIndex = index;
        group.push_back(line);
    }
    host->SpinRecord()->BetMultiplier = 2;
    struct Case {
        bool allLines;
        std::size_t lines;
        std::string text;
    };
    const std::vector<Case> cases = {
        {false, 3, "40 (x3) = 120 (line 1,4,7)"},
        {true, 3, "40 (x3) = 120"},
        {false, 1, "40 (line 1)"},
    };
    for (const auto& c : cases) {
        grid->Grid().CurSlotData->RewardsData->AllLine = c.allLines;
        const std::vector<std::shared_ptr<LineRewardData>> lines(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(c.lines));
        std::vector<std::int32_t> indexes;
        for (const auto& line : lines) indexes.push_back(line->PayIndex);
        EXPECT_EQ(grid->Grid().GroupLineText(lines, indexes, 1), c.text);
    }
}

TEST_F(DuzuRozaWildsTest, TallWildsSitTheirIconOffCentreAndStandingWildsLoopFromTheStartAndAfterEachClearing) {
    Grid* grid = BuildWithEffects();
    ASSERT_NE(grid, nullptr);
    // Reel 2's whole run and a one-cell wild on reel 0.
    ASSERT_NO_FATAL_FAILURE(SpinOn([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(2, {0, 1, 2});
        r.element[static_cast<std::size_t>(Rules::IndexOfCell({0, 1}))] = W;
        r.strip_start_indexes = {0, 0, 10, 0, 0};
    }));
    int wilds = 0;
    for (const auto& cell : grid->Grid().CurReelSymbolListDic[2]) {
        if (!ShowsWild(cell.get())) continue;
        ++wilds;
        EXPECT_FLOAT_EQ(IconX(cell.get()), Grid::WAP.X);
        EXPECT_FLOAT_EQ(cell->SymbolIconRect->anchoredPosition.y, Grid::WAP.Y);
    }
    EXPECT_EQ(wilds, 3);
    const SymbolController* single = grid->Grid().CurReelSymbolResultListDic[0][1].get();
    ASSERT_TRUE(ShowsWild(single));
    EXPECT_FLOAT_EQ(IconX(single), static_cast<float>(single->CurSymbolData->X)) << "reel 0 keeps its wild centred";

    // A preset tall wild on reel 1 and a one-cell one on reel 4's top row loop from the start; the room's kept tall
    // wild on reel 3 loops once the wins are cleared, and the presets go on with the loops they have.
    Rules::StickyLayout layout{};
    layout[1][1] = Rules::ReelWild;
    layout[4][2] = Rules::CellWild;
    grid->FeatureStickyInitial(layout);
    grid->WildStickyListContinue({3});
    SymbolController* tall = grid->FeatureStickyWilds[1][1].get();
    SymbolController* small = grid->FeatureStickyWilds[4][2].get();
    SymbolController* kept = grid->WildStickyList[3].get();
    ASSERT_TRUE(tall && small && kept);
    EXPECT_FLOAT_EQ(IconX(tall), Grid::WAP.X);
    EXPECT_FLOAT_EQ(IconX(kept), Grid::WAP.X);
    EXPECT_FLOAT_EQ(IconX(small), static_cast<float>(small->CurSymbolData->X));
    EXPECT_EQ(EffectOf(tall->SymbolEffectLoop), DuzuRozaEffects::WildBigLoop);
    EXPECT_EQ(EffectOf(small->SymbolEffectLoop), DuzuRozaEffects::WildLoop);
    EXPECT_EQ(tall->SymbolEffectLoop->transform()->GetSiblingIndex(), 0) << "drawn first under the wild";
    EXPECT_FALSE(IconShown(tall)) << "the loop shows the wild";
    EXPECT_EQ(kept->SymbolEffectLoop, nullptr) << "a kept wild has no loop until the wins are cleared";
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: grid 1's preset wilds play their loops"));
    const SymbolEffectController* tallLoop = tall->SymbolEffectLoop.get();
    grid->Grid().ResultEffectClear(false);
    EXPECT_EQ(EffectOf(kept->SymbolEffectLoop), DuzuRozaEffects::WildBigLoop);
    EXPECT_EQ(tall->SymbolEffectLoop.get(), tallLoop) << "a loop still there plays on";
    EXPECT_FLOAT_EQ(Alpha(tall), 0.0f);
    grid->FeatureStickyClear();
    grid->WildStickyListClear();
}

TEST_F(DuzuRozaWildsTest, AReelsChipsAppearTheFrameAfterItLandsForTwoThirdsOfASecondAndTheSpinsLandingsAreTold) {
    Grid* grid = BuildWithEffects();
    ASSERT_NE(grid, nullptr);
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(2, {});
        r.element[static_cast<std::size_t>(Rules::IndexOfCell({0, 0}))] = Rules::FirstChip;
        r.element[static_cast<std::size_t>(Rules::IndexOfCell({0, 1}))] = W;
        r.element[static_cast<std::size_t>(Rules::IndexOfCell({4, 2}))] = Rules::FirstChip;
        r.strip_start_indexes = {0, 0, 0, 0, 0};
    });
    const int ends = Count("SpinEnd");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return grid->Grid().CurReelStopEffectCompleteIndex >= 0; }, 20.0f));
    SymbolController* chip = grid->Grid().CurReelSymbolResultListDic[0][0].get();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->SymbolEffectOnce, nullptr) << "the frame the reel lands";
    Step();
    EXPECT_EQ(EffectOf(chip->SymbolEffectOnce), DuzuRozaEffects::ChipAppear) << "the frame after";
    EXPECT_FLOAT_EQ(Alpha(chip), 0.0f);
    const SymbolEffectController* appear = chip->SymbolEffectOnce.get();
    Steps(26);  // 0.6 s in
    EXPECT_EQ(chip->SymbolEffectOnce.get(), appear);
    Steps(4);   // 0.69 s in
    EXPECT_EQ(chip->SymbolEffectOnce, nullptr);
    EXPECT_FLOAT_EQ(Alpha(chip), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: wilds land on reel 1, chips appear on reels 1 and 5"))
        << ::testing::PrintToString(reports.shown);
}

TEST_F(DuzuRozaWildsTest, AWinLightsEachWildWithItsOwnEffectAndThePresetsItOrATallWildCoversLoopAgainWithTheNextSpin) {
    Grid* grid = BuildWithEffects();
    ASSERT_NE(grid, nullptr);
    grid->LineEffectDelaySet = 5.0f;
    // A one-cell preset wild on reel 0's middle row, and one on reel 2's bottom row, where a tall wild lands.
    Rules::StickyLayout layout{};
    layout[0][1] = Rules::CellWild;
    layout[2][0] = Rules::CellWild;
    grid->FeatureStickyInitial(layout);
    SymbolController* preset = grid->FeatureStickyWilds[0][1].get();
    SymbolController* under = grid->FeatureStickyWilds[2][0].get();
    ASSERT_TRUE(preset && under);
    ASSERT_NE(preset->SymbolEffectLoop, nullptr);
    ASSERT_NE(under->SymbolEffectLoop, nullptr);
    // The middle row wins with symbol 5 over reels 0 to 3: the preset wild, a 5, reel 2's tall wild, a 5.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(2, {0, 1, 2});
        for (const auto& [reel, id] : std::vector<std::pair<int, std::int32_t>>{{0, W}, {1, 5}, {3, 5}, {4, 6}})
            r.element[static_cast<std::size_t>(Rules::IndexOfCell({reel, 1}))] = id;
        r.strip_start_indexes = {0, 0, 10, 0, 0};
        r.line_pay = {slottest::Pay(121, 5, 100)};  // the way through row 1 of every reel
        r.win_sum = 100;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return preset->SymbolEffectOnce != nullptr; }, 20.0f));
    SymbolController* picture = grid->Grid().ShownCell(2, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(grid->Grid().ShownCell(2, 0), picture) << "the one-cell preset gives way to the tall wild that landed";
    EXPECT_EQ(under->SymbolEffectLoop, nullptr) << "its loop went as the tall wild landed";
    EXPECT_EQ(EffectOf(preset->SymbolEffectOnce), DuzuRozaEffects::WildWin);
    EXPECT_EQ(EffectOf(picture->SymbolEffectOnce), DuzuRozaEffects::WildBigWin);
    EXPECT_EQ(picture->SymbolEffectOnce->transform()->GetSiblingIndex(), 0) << "behind the tall picture";
    EXPECT_EQ(preset->SymbolEffectLoop, nullptr) << "the win takes the preset's loop";
    EXPECT_TRUE(IconShown(picture)) << "the icon goes 0.01 s in";
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: the wilds of reels 1 and 3 play their win, the tall ones on reel 3"));
    Step();
    EXPECT_FALSE(IconShown(picture));
    EXPECT_FALSE(IconShown(preset));
    Steps(86);  // 1.95 s in
    EXPECT_NE(picture->SymbolEffectOnce, nullptr);
    Steps(4);   // 2.04 s in
    EXPECT_EQ(picture->SymbolEffectOnce, nullptr);
    EXPECT_EQ(preset->SymbolEffectOnce, nullptr);
    EXPECT_TRUE(IconShown(picture));
    EXPECT_FALSE(reports.Has("DuzuRozaEffects: the standing wilds of reels 1 and 3 loop again"));

    const int starts = Count("SpinStart");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > starts; }, 20.0f));
    EXPECT_EQ(EffectOf(preset->SymbolEffectLoop), DuzuRozaEffects::WildLoop);
    EXPECT_EQ(EffectOf(under->SymbolEffectLoop), DuzuRozaEffects::WildLoop);
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: the standing wilds of reels 1 and 3 loop again"));
    grid->FeatureStickyClear();
}

TEST_F(DuzuRozaWildsTest, TwoScattersStartTheSuspenseOnTheNextReelAfterItsLeadUntilShortOfItsStopDelayButNotInFreeSpins) {
    Grid* grid = BuildWithEffects();
    ASSERT_NE(grid, nullptr);
    engine::GameObject* effect = grid->ScatterEffect();
    ASSERT_NE(effect, nullptr);
    const float frame = 1.0f / 45.0f;
    for (const bool freeSpin : {false, true}) {
        SCOPED_TRACE(freeSpin ? "in free spins" : "in the base game");
        reports.shown.clear();
        script.push_back([](ProtoMessage::SpinResp& r) {
            r.element = WindowWith(2, {});
            for (const int reel : {0, 1})
                r.element[static_cast<std::size_t>(Rules::IndexOfCell({reel, 1}))] = Rules::ScatterSymbol;
            r.strip_start_indexes = {0, 0, 0, 0, 0};
        });
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        Step();
        grid->SpinRecord()->IsFreeSpin = freeSpin;
        int stopped = -1, next = -1, shown = -1, hidden = -1;
        for (int f = 2; f <= 45 * 20 && Count("SpinEnd") == ends; ++f) {
            Step();
            if (stopped < 0 && grid->Grid().CurReelStopDataCompleteIndex >= 1) stopped = f;
            if (next < 0 && grid->Grid().CurReelStopDataCompleteIndex >= 2) next = f;
            if (shown < 0 && effect->activeSelf()) {
                shown = f;
                EXPECT_FLOAT_EQ(effect->transform()->localPosition().x, grid->Grid().CurSlotReelPosList[2].x);
                auto* skeleton = effect->GetComponentInChildren<skeleton::SkeletonGraphic>(true);
                const auto track = skeleton != nullptr ? skeleton->state().GetCurrent(0) : nullptr;
                ASSERT_NE(track, nullptr);
                EXPECT_EQ(track->animationName(), Grid::SuspenseAnimation);
                EXPECT_TRUE(track->loop());
                EXPECT_EQ(grid->Grid().FastReelIndex, 2) << "the next reel spins faster";
            }
            if (shown >= 0 && hidden < 0 && !effect->activeSelf()) hidden = f;
        }
        grid->SpinRecord()->IsFreeSpin = false;
        ASSERT_GT(stopped, 0);
        ASSERT_GT(next, stopped);
        if (freeSpin) {
            EXPECT_EQ(shown, -1);
            EXPECT_LT(static_cast<float>(next - stopped) * frame, grid->Grid().ReelStopFastDelaySet)
                << "no hold for it";
            EXPECT_FALSE(reports.Has("DuzuRozaEffects: reel 3 spins faster in the scatter suspense"));
            continue;
        }
        ASSERT_GT(shown, stopped) << "reel 2's scatter starts it";
        ASSERT_GT(hidden, shown);
        EXPECT_NEAR(static_cast<float>(shown - stopped) * frame, Grid::SuspenseLead, 2.0f * frame);
        EXPECT_NEAR(static_cast<float>(hidden - shown) * frame, grid->Grid().ReelStopFastDelaySet - Grid::SuspenseEarly,
                    2.0f * frame);
        EXPECT_GE(static_cast<float>(next - stopped) * frame, grid->Grid().ReelStopFastDelaySet)
            << "the next reel holds";
        EXPECT_TRUE(reports.Has("DuzuRozaEffects: reel 3 spins faster in the scatter suspense"));
    }
}

TEST_F(DuzuRozaWildsTest, ScattersThatWinFreeSpinsAgainShowAPlusOneThatPlaysItsWinAndGoesAStepLater) {
    Grid* grid = BuildWithEffects();
    ASSERT_NE(grid, nullptr);
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(2, {});
        for (const int reel : {0, 1, 3})
            r.element[static_cast<std::size_t>(Rules::IndexOfCell({reel, 1}))] = Rules::ScatterSymbol;
        r.strip_start_indexes = {0, 0, 0, 0, 0};
    });
    Dispatcher::Dispatch("Spin");
    Step();
    grid->SpinRecord()->IsFreeSpin = true;
    ASSERT_TRUE(StepUntil([&] { return !grid->ScatterAdds().empty(); }, 20.0f));
    ASSERT_EQ(grid->ScatterAdds().size(), 3u);
    const auto playing = [&](const char* animation) {
        return std::all_of(grid->ScatterAdds().begin(), grid->ScatterAdds().end(), [&](const auto& add) {
            auto* skeleton = add ? add->template GetComponentInChildren<skeleton::SkeletonGraphic>(true) : nullptr;
            const auto track = skeleton != nullptr ? skeleton->state().GetCurrent(0) : nullptr;
            return track && track->animationName() == animation && !track->loop();
        });
    };
    EXPECT_TRUE(playing(Grid::ScatterAddAppear));
    std::vector<SymbolController*> scatters;
    for (const int reel : {0, 1, 3}) scatters.push_back(grid->Grid().CurReelSymbolResultListDic[reel][1].get());
    for (const SymbolController* scatter : scatters) EXPECT_FLOAT_EQ(Alpha(scatter), 0.0f);
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: +1 over each of the 3 scatters"));
    Steps(34);  // 0.76 s
    EXPECT_TRUE(playing(Grid::ScatterAddAppear));
    Steps(3);  // 0.82 s
    EXPECT_TRUE(playing(Grid::ScatterAddWin));
    Steps(51);  // 1.96 s
    EXPECT_EQ(grid->ScatterAdds().size(), 3u);
    Steps(3);  // 2.02 s
    EXPECT_TRUE(grid->ScatterAdds().empty());
    for (const SymbolController* scatter : scatters) EXPECT_FLOAT_EQ(Alpha(scatter), 1.0f);
    grid->SpinRecord()->IsFreeSpin = false;
}

}  // namespace

namespace {

// The free spins' start after a trigger, frame by frame: a step for its presentation, then the wait while a jackpot
// pop-up is pending or re-spins run (in 0.2 s steps), then a retrigger 1.2 s later, a first trigger once the win
// counter has finished.
struct HandOver {
    const char* name;
    bool retrigger;         // in free spins already
    float jackpotUntil;     // seconds after the trigger the jackpot result stays pending (0: none)
    float reSpinUntil;      // and re-spins run
    float counterUntil;     // and the bottom bar's win counter counts
    float startsAfterStep;  // "SpinFreeStart" this many seconds after the presentation's step
};

void PrintTo(const HandOver& c, std::ostream* os) { *os << c.name; }

class CounterStage : public slottest::RecordingStage {
public:
    bool IsWinEffectComplete() const override { return done; }
    bool done = true;
};

class DuzuRozaHandOverTest : public DuzuRozaWildsTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(DuzuRozaHandOverTest, FreeSpinsStartAfterTheStepTheWaitsAndTheirHandOver) {
    const HandOver& c = GetParam();
    if (c.retrigger) room->left_free_spin_number = 5;
    Machine* host = BuildWithRuns();
    Grid* grid = Base(host);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(host->SpinRecord()->IsFreeSpin, c.retrigger);
    CounterStage counter;
    ServiceSlot<ISlotMachineStage>::Install(&counter);
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = WindowWith(2, {});
        for (const int reel : {0, 1, 3})
            r.element[static_cast<std::size_t>(Rules::IndexOfCell({reel, 1}))] = Rules::ScatterSymbol;
        r.strip_start_indexes = {0, 0, 0, 0, 0};
        r.free_spin_num = 8;
    });
    const int starts = Count("SpinFreeStart");
    Dispatcher::Dispatch("Spin");
    SpinEventData& spin = *host->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinEffect; }, 20.0f));
    const float frame = 1.0f / 45.0f;
    float at = 0.0f, startedAt = -1.0f;
    for (int f = 0; f < 45 * 10 && startedAt < 0.0f; ++f) {
        spin.IsGotJackpotResult = at < c.jackpotUntil;
        spin.IsReSpin = at < c.reSpinUntil;
        counter.done = at >= c.counterUntil;
        Step();
        at += frame;
        if (Count("SpinFreeStart") > starts) startedAt = at;
    }
    spin.IsGotJackpotResult = spin.IsReSpin = false;
    ServiceSlot<ISlotMachineStage>::Install(&stage);
    ASSERT_GT(startedAt, 0.0f) << c.name;
    EXPECT_NEAR(startedAt, grid->LineEffectDelaySet + c.startsAfterStep, 3.0f * frame) << c.name;
}

// LineEffectDelaySet is 2 s: the waits' polls fall on its 0.2 s steps after it.
INSTANTIATE_TEST_SUITE_P(
    Waits, DuzuRozaHandOverTest,
    ::testing::Values(HandOver{"retrigger", true, 0.0f, 0.0f, 0.0f, Grid::RetriggerHandOver},
                      HandOver{"retrigger behind a jackpot", true, 2.9f, 0.0f, 0.0f, 1.0f + Grid::RetriggerHandOver},
                      HandOver{"retrigger, the counter counting", true, 0.0f, 0.0f, 9.0f, Grid::RetriggerHandOver},
                      HandOver{"first, at once", false, 0.0f, 0.0f, 0.0f, 0.0f},
                      HandOver{"first behind re-spins", false, 0.0f, 2.5f, 0.0f, 0.6f},
                      HandOver{"first behind the counter", false, 0.0f, 0.0f, 4.9f, 3.0f}));

}  // namespace
