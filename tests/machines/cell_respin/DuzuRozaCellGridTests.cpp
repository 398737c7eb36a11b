// DuzuRoza's cell grid: the collection pays value chips at the bet and each jackpot chip with its own cell's result
// (the minor's opening its pop-up), then the mini left over, all in the total shown; a reply's wild, scatter or strip
// chip lands as a plain symbol; a chip held in re-spins tells the host, and on the last two reels holds the first
// presentation step half a second.
//
// With the shipped bundle's effects: the chips held as a series opens loop, a chip held as it lands plays its appear
// effect for 0.4 s and gets its loop at the next presentation step, and the collection loops every chip still
// without one, then each chip visited plays its collect effect for 1 s, its number fading out, with no loop
// started again until the series ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/cell_respin/DuzuRozaEffects.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/MultiGridTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Grid = SlotMachineController_DuzuRoza_Cells;

// The grid, noting its presentation delay when it holds a chip.
class WatchedGrid : public Grid {
public:
    float delayAtHold = -1.0f;

protected:
    void ChipHeld(std::int32_t reel, std::int32_t row) override {
        Grid::ChipHeld(reel, row);
        delayAtHold = Grid().LineEffectDelay;
    }
};
using R = slotdef::Rules_DuzuRoza;
using Cue = CellRespinGrid::Collection::Cue;

// The fixture's definition with DuzuRoza's symbols 11 to 25: the chips 15 to 22 worth 1 to 8 bets, the pools'
// chips 23 (grand), 24 (major) and 25 (minor).
std::string WithChips(std::string text) {
    std::string added;
    for (int id = 11; id <= 25; ++id) {
        std::string name = "S" + std::to_string(id), nname = name;
        if (id >= 15 && id <= 22) nname = "Chip_" + std::to_string(id - 14) + "_10";
        if (id >= 23) {
            name = id == 23 ? "GRAND" : id == 24 ? "MAJOR" : "MINOR";
            nname = name + "_0_2";
        }
        added += "<SymbolData Id=\"" + std::to_string(id) + "\" Name=\"" + name + "\" NName=\"" + nname +
                 "\" Type=\"0\" Width=\"0\" Height=\"0\" X=\"0\" Y=\"0\" />\n";
    }
    text.insert(text.find("</SymbolsData>"), added);
    return text;
}

class DuzuRozaCellGridTest : public slottest::MultiGridFixture {
protected:
    void SetUp() override {
        MultiGridFixture::SetUp();
        bundle.text = WithChips(bundle.text);
        BuildHost<WatchedGrid>(1);
        grid = static_cast<WatchedGrid*>(grids[0]);
        ASSERT_TRUE(grid->Cells.Built());
        Listen({"SpinEnd", "DuzuRoza_GetChip"});
    }
    std::shared_ptr<SymbolData> Symbol(std::int32_t id) const { return grid->Grid().CurSlotData->SymbolDataGet_Id(id); }
    // A re-spin answered with `window` (cells top row first), its reply in.
    void ReSpinAnswered(const std::vector<std::int32_t>& window) {
        host->SpinRecord()->IsReSpinStart = true;
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(10);
        ClientBase::Svr_SpinEventData_N = StoredSpinReply(window);
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    }
    static std::shared_ptr<ProtoMessage::JackpotResult> Result(std::int32_t type, std::int32_t index,
                                                               std::int64_t value) {
        auto r = std::make_shared<ProtoMessage::JackpotResult>();
        r->type = type;
        r->index = index;
        r->value = value;
        return r;
    }
    WatchedGrid* grid = nullptr;
};

TEST_F(DuzuRozaCellGridTest, TheCollectionPaysEachChipWithItsOwnCellsJackpotAndTheMiniLeftOverInTheTotalShown) {
    ASSERT_TRUE(grid->Hold(0, 2, Symbol(15)));  // one bet
    ASSERT_TRUE(grid->Hold(1, 0, Symbol(25)));  // the minor's chip
    ASSERT_TRUE(grid->Hold(2, 1, Symbol(23)));  // the grand's chip
    ASSERT_TRUE(grid->Hold(4, 0, Symbol(24)));  // the major's chip, without a result
    HoldCollection::Results results = {
        Result(2, 0, 111),                                      // a minor of another cell
        Result(2, R::IndexOfCell({1, 0}), 500),                 // the minor at the chip's own cell
        Result(0, R::IndexOfCell({2, 1}), 9000),                // the grand
        Result(3, -1, 300),                                     // the mini, won without a chip
    };
    auto run = grid->Collect(100, results);
    std::vector<std::pair<Cue, std::int64_t>> cues;
    for (int f = 0; f < 45 * 60 && !run.Finished(); ++f) {
        for (const auto& e : run.Advance(1.0 / 45.0)) {
            cues.emplace_back(e.What, e.Total);
            if (e.What == Cue::Added && e.Total == 600) {
                EXPECT_TRUE(run.PopupOpen()) << "the minor's pop-up";
            }
            if (e.What == Cue::Added && e.Total == 9600) {
                EXPECT_FALSE(run.PopupOpen()) << "the grand's is silent";
            }
        }
        if (run.PopupOpen()) run.PopupClosed();
    }
    const std::vector<std::pair<Cue, std::int64_t>> expected = {
        {Cue::Visit, 0},    {Cue::Added, 100},  {Cue::Visit, 100},       {Cue::Added, 600},
        {Cue::Visit, 600},  {Cue::Added, 9600}, {Cue::Visit, 9600},      {Cue::PopupOpen, 9900},
        {Cue::End, 9900},
    };
    EXPECT_EQ(cues, expected) << "the major's chip without a result plays its collect effect and adds nothing";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->value, 111) << "another cell's minor stays unclaimed";
}

TEST_F(DuzuRozaCellGridTest, CellsLandOnlyPlainSymbolsAndChipsAndAChipHeldInReSpinsTellsTheHost) {
    // Row by row from the top: a wild, a scatter and the strip's chip on the top row, a chip on reel 4's bottom.
    ReSpinAnswered({11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 16});
    Land();
    for (std::int32_t reel = 0; reel < 3; ++reel) {
        const auto& top = grid->Grid().CurReelSymbolResultListDic.at(reel)[2];
        ASSERT_TRUE(top && top->CurSymbolData);
        EXPECT_GE(top->CurSymbolData->Id, 1);
        EXPECT_LE(top->CurSymbolData->Id, R::LastPlain) << "reel " << reel << " lands a plain symbol";
    }
    EXPECT_TRUE(grid->IsHeld(4, 0));
    EXPECT_EQ(Count("DuzuRoza_GetChip"), 1);
    EXPECT_FLOAT_EQ(grid->delayAtHold, Grid::LateChipDelay) << "a chip held on the last reel";
    EXPECT_EQ(grid->HeldCopy(4, 0)->SymbolSpriteName, "13");
    host->SpinRecord()->IsReSpinStart = false;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(DuzuRozaCellGridTypes, ThePlacesOfTheJackpotChipsNameTheListedTypesAndThePopupIsTheMini) {
    EXPECT_EQ(Grid::TypeOfPlace(0), 2) << "the minor's chip";
    EXPECT_EQ(Grid::TypeOfPlace(2), 0) << "the grand's chip";
    EXPECT_EQ(Grid::TypeOfPlace(HoldCollection::PopupType), 3) << "the mini";
    EXPECT_EQ(Grid::TypeOfPlace(7), -1);
}

// The template name an effect slot's object was copied from.
std::string EffectOf(const engine::Ref<SymbolEffectController>& slot) {
    if (!slot) return "-";
    const std::string& name = slot->gameObject()->name();
    return name.substr(0, name.find('('));
}

float Alpha(const SymbolController* cell) {
    return cell->SymbolGroup ? cell->SymbolGroup->alpha() : cell->SymbolIcon->color.a;
}

TEST_F(DuzuRozaCellGridTest, HeldChipsLoopALandingChipAppearsAndEachCollectedChipPlaysItsEffectWithItsNumberFading) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(82));
    slottest::ShownLines reports;
    // The series opens on one chip: its loop, the chip giving way 0.01 s in.
    ASSERT_TRUE(grid->Hold(0, 2, Symbol(15)));
    grid->LoopHeldChips();
    SymbolController* first = grid->HeldCopy(0, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EffectOf(first->SymbolEffectLoop), DuzuRozaEffects::ChipLoop);
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(first), 0.0f);
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: 1 held chip plays its loop"));

    // A re-spin lands a chip on reel 4's bottom row: held at once, it plays its appear effect for 0.4 s.
    ReSpinAnswered({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 16});
    for (int f = 0; f < 45 * 20 && !grid->IsHeld(4, 0); ++f) Frames(1);
    SymbolController* landed = grid->HeldCopy(4, 0);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(EffectOf(landed->SymbolEffectOnce), DuzuRozaEffects::ChipAppear);
    EXPECT_FLOAT_EQ(Alpha(landed), 0.0f);
    const SymbolEffectController* appear = landed->SymbolEffectOnce.get();
    Frames(16);  // 0.36 s
    EXPECT_EQ(landed->SymbolEffectOnce.get(), appear);
    Frames(3);  // 0.42 s
    EXPECT_EQ(landed->SymbolEffectOnce, nullptr);
    EXPECT_FLOAT_EQ(Alpha(landed), 1.0f);
    Land();
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: a chip lands and appears at reel 5, row 3"));
    host->SpinRecord()->IsReSpinStart = false;
    // A presentation step shows the first chip's loop again and starts the landed chip's.
    const SymbolEffectController* firstLoop = first->SymbolEffectLoop.get();
    grid->Grid().ResultLineEffectIntial();
    EXPECT_EQ(first->SymbolEffectLoop.get(), firstLoop);
    EXPECT_EQ(EffectOf(landed->SymbolEffectLoop), DuzuRozaEffects::ChipLoop);

    // The collection: the first chip visited loses its loop to its collect effect, its number pulses and fades.
    HoldCollection::Results results;
    auto run = grid->Collect(100, results);
    grid->ChipCollected(0);
    EXPECT_EQ(first->SymbolEffectLoop, nullptr);
    EXPECT_EQ(EffectOf(first->SymbolEffectOnce), DuzuRozaEffects::ChipCollect);
    EXPECT_TRUE(reports.Has("DuzuRozaEffects: the chip at reel 1, row 1 is collected"));
    auto* number = first->gameObject()->GetComponentInChildren<IconNumberAuto>(true);
    ASSERT_NE(number, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(first), 0.0f);
    Frames(31);  // 0.71 s: the fade has run from 0.15 s to 0.65 s
    ASSERT_NE(number->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NEAR(number->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f, 0.01f);
    EXPECT_NE(first->SymbolEffectOnce, nullptr);
    Frames(14);  // 1.02 s
    EXPECT_EQ(first->SymbolEffectOnce, nullptr);
    grid->Grid().ResultLineEffectIntial();
    EXPECT_EQ(first->SymbolEffectLoop, nullptr) << "no loop starts again once the collection has begun";
}

}  // namespace
