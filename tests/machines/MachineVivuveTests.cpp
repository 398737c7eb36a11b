// Vivuve (machine 44) played on scripted replies at 45 frames per second: a re-spin series whose chips show their
// colour's face, a new chip setting the counter back, the collection visiting reel 0's top row first with each
// jackpot chip claiming the result of its own cell, the grand result's pop-up after the last chip and the
// balance after it; a series end after free spins were won in the visit showing the win it paid; a reply listing
// more chips than cells; the middle row's chips paid in free spins one a second; the four pools shown at the bet's
// multiple and counted on the fixed step.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "machines/hold/SlotMachineController_Vivuve.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/TipJackpotGot.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Vivuve = SlotMachineController_Vivuve;

// The chip band on the fixture's definition: 12 the chip blank, 13 (x2, first colour), 18 (x5, second), 23 (x10,
// third), the jackpot chips 26-28.
constexpr const char* kChips = R"(
    <SymbolData Id="12" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="13" Name="Chip2" NName="Chip_2_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="18" Name="Chip5" NName="Chip_5_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="23" Name="Chip10" NName="Chip_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="26" Name="Mini" NName="Mini_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="Minor" NName="Minor_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="28" Name="Major" NName="Major_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

class VivuveTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        machineOf = [this] { return BuildVivuve(); };
    }

    Vivuve* BuildVivuve() {
        auto* object = slottest::StickyMachineObject();
        const auto scene = holdtest::LaySceneTexts(object);
        pools = scene.Pools;
        counter = scene.Counter;
        total = scene.Total;
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        vivuve = object->AddComponent<Vivuve>();
        machine = vivuve;
        holdtest::AnswerReSpinCountChanges(this);
        slottest::MachineFixture::Frames(8);
        return vivuve;
    }

    // Each step also notes the collection's total whenever its text changes.
    void Watch() {
        Step();
        if (total != nullptr && (totals.empty() || totals.back() != total->text) && vivuve->IsReSpinEndingCollectEffect)
            totals.push_back(total->text);
    }
    bool WatchUntil(const std::function<bool()>& done, float seconds = 60.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            if (done()) return true;
            Watch();
        }
        return done();
    }

    // One reply: the grid (top row first), the re-spins left, the win and the jackpot results (type, value, cell).
    void Reply(std::vector<std::int32_t> grid, int reSpinsLeft, std::int64_t win = 0,
               std::vector<std::array<std::int64_t, 3>> jackpots = {}) {
        script.push_back(holdtest::ReplyOf(std::move(grid), reSpinsLeft, win, std::move(jackpots)));
    }

    void Pools(std::vector<std::int64_t> values) {
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = std::move(values);
        Dispatcher::Dispatch("VivuveGetJackpot", data);
    }
    std::vector<std::string> PoolTexts() const {
        std::vector<std::string> texts;
        for (const auto* pool : pools) texts.push_back(pool->text);
        return texts;
    }

    Vivuve* vivuve = nullptr;
    std::vector<engine::Text*> pools;
    engine::Text* counter = nullptr;
    engine::Text* total = nullptr;
    TipJackpotGot* popup = nullptr;
    std::vector<std::string> totals;
};

// Six chips (top row first): reel 0 top x2, reel 2 top mini, reel 1 middle x5, reel 4 middle mini, reel 0 bottom
// x10, reel 3 bottom x2.
const std::vector<std::int32_t> kSixChips = {13, 1, 26, 2, 3,  //
                                             4, 18, 5, 6, 26,  //
                                             23, 2, 3, 13, 7};
// The same with a major chip landed on reel 3's top row (cell 3).
const std::vector<std::int32_t> kSevenChips = {13, 1, 26, 28, 3,  //
                                               4, 18, 5, 6, 26,   //
                                               23, 2, 3, 13, 7};

TEST(VivuveChipFaces, EachColourBandShowsItsSpriteAndEffect) {
    struct Case {
        std::int32_t Id;
        const char* Sprite;
        const char* Effect;
    };
    for (const Case& c : {Case{13, "12_0", "Effect12_0"}, Case{17, "12_0", "Effect12_0"},
                          Case{18, "12_1", "Effect12_1"}, Case{22, "12_1", "Effect12_1"},
                          Case{23, "12_2", "Effect12_2"}, Case{28, "12_2", "Effect12_2"},
                          Case{12, "12", "Effect12_0"}, Case{29, "12", "Effect12_0"}}) {
        EXPECT_EQ(Vivuve::ChipSpriteNameGet(c.Id), c.Sprite) << c.Id;
        EXPECT_EQ(Vivuve::ChipEffectNameGet(c.Id), c.Effect) << c.Id;
    }
}

TEST_F(VivuveTest, ASeriesHoldsColouredChipsCollectsFromReel0sTopWithEachJackpotAtItsCellAndTheGrandLast) {
    BuildAndBet();
    Reply(kSixChips, 3);
    Reply(kSixChips, 2);
    Reply(kSevenChips, 3);
    Reply(kSevenChips, 2);
    Reply(kSevenChips, 1);
    // The results listed out of the collection's order: the mini of cell 9 (reel 4) before that of cell 2.
    Reply(kSevenChips, 0, 554900, {{0, 2000, 9}, {2, 50000, 3}, {0, 1000, 2}, {3, 500000, -1}});
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinEventDataN->IsReSpinning; }));

    const auto& copies = vivuve->StickyLayer.Copies();
    ASSERT_EQ(copies.size(), 6u);
    for (const auto& cell : copies) {
        SymbolController* copy = (*machine->CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
        ASSERT_NE(copy, nullptr) << "reel " << cell.Reel << " row " << cell.Row;
        EXPECT_EQ(copy->SymbolSpriteNameSet, Vivuve::ChipSpriteNameGet(cell.SymbolId)) << "its colour's face";
    }
    EXPECT_EQ(counter->text, "3");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 2 && !machine->SpinEventDataN->IsSpinning; }));
    EXPECT_EQ(counter->text, "2") << "no new chip: one used";
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 3; }));
    ASSERT_EQ(copies.size(), 7u);
    EXPECT_EQ(copies.back().SymbolId, 28);
    EXPECT_EQ(counter->text, "3") << "the new chip sets the counter back";

    bool popupBeforeLastChip = false;
    int updatesAtPopup = -1;
    ASSERT_TRUE(WatchUntil(
        [&] {
            if (popup->IsShowing() && updatesAtPopup < 0) {
                popupBeforeLastChip = totals.empty() || totals.back() != "54,900";
                updatesAtPopup = Count("Svr_ChipsUpdate");
                EXPECT_EQ(popup->Value, 500000);
                popup->HideMe();
            }
            return Count("SpinReEndBackToGame") == 1;
        },
        60.0f));
    // Reel 0 top x2, reel 0 bottom x10, reel 1 x5, reel 2's mini (cell 2), reel 3's major, reel 3 bottom x2,
    // reel 4's mini (cell 9).
    const std::vector<std::string> expected = {"200", "1,200", "1,700", "2,700", "52,700", "52,900", "54,900"};
    EXPECT_EQ(totals, expected);
    ASSERT_GE(updatesAtPopup, 0) << "the grand result opened the pop-up";
    EXPECT_FALSE(popupBeforeLastChip) << "the pop-up comes after the last chip";
    EXPECT_GT(Count("Svr_ChipsUpdate"), updatesAtPopup) << "the balance follows the pop-up";
    EXPECT_TRUE(machine->SpinEventDataN->JackpotResultList->empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(VivuveTest, ASeriesEndAfterFreeSpinsWereWonInTheVisitShowsTheWinItPaid) {
    BuildAndBet();
    // Free spins were awarded earlier in this visit: the last award is still on the spin record.
    machine->SpinEventDataN->FreeSpinCountAdd = 8;
    Reply(kSixChips, 1);
    Reply(kSixChips, 0, 1900);
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    EXPECT_EQ(totals.back(), "1,900") << "x2, x10, x5, x2 and two minis without results";
    EXPECT_EQ(machine->SpinEventDataN->SpinResultWin, 1900) << "the win shown is the win paid, not 0";
}

TEST_F(VivuveTest, AReplyListingMoreChipsThanCellsCollectsTheFifteenOnceAndEndsTheSpin) {
    BuildAndBet();
    Reply(std::vector<std::int32_t>(20, 13), 0, 3000);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    EXPECT_EQ(vivuve->ChipDataCount, 15) << "the dealing stops at the grid";
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.size(), 15u);
    EXPECT_EQ(totals.back(), "3,000");
    WatchUntil([] { return false; }, 5.0f);
    EXPECT_EQ(Count("SpinStart"), 1) << "no series and no further spin";
    EXPECT_EQ(Count("SpinReStartStartTip"), 0);
}

// What the middle row's pays tell the screen, with the frame each came at.
struct MiddleRowHeard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where != Vivuve::ShownMiddleRow) return;
        lines.emplace_back(text);
        frames.push_back(engine::Time::frameCount());
    }
    std::vector<std::string> lines;
    std::vector<long long> frames;
};

TEST_F(VivuveTest, InFreeSpinsTheMiddleRowsChipsPayOneASecondFromTheLeftBeforeTheSpinEnds) {
    BuildAndBet();
    machine->SpinEventDataN->IsFreeSpin = true;
    // Chips worth 2, 5 and 10 bets in the middle row on reels 1, 3 and 4, a mini on reel 5 whose result is that
    // of its own cell (9), not the first mini listed (cell 0, on the top row); a chip on the top row pays nothing
    // now.
    Reply({26, 1, 2, 3, 4,  //
           13, 5, 18, 23, 26,  //
           1, 2, 3, 4, 5},
          0, 2700, {{0, 7000, 0}, {0, 1000, 9}});
    MiddleRowHeard heard;
    engine::ScreenListener::Install(&heard);
    Dispatcher::Dispatch("Spin");
    const bool ended = WatchUntil([&] { return Count("SpinEnd") == 1; }, 20.0f);
    engine::ScreenListener::Uninstall(&heard);
    ASSERT_TRUE(ended);
    const std::vector<std::string> expected = {"reel 1 pays 200, 200 so far", "reel 3 pays 500, 700 so far",
                                               "reel 4 pays 1,000, 1,700 so far", "reel 5 pays 1,000, 2,700 so far"};
    EXPECT_EQ(heard.lines, expected) << "17 bets from the value chips, then the mini of its own cell";
    ASSERT_EQ(heard.frames.size(), 4u);
    for (std::size_t i = 1; i < heard.frames.size(); ++i)
        EXPECT_NEAR(static_cast<double>(heard.frames[i] - heard.frames[i - 1]) / 45.0, 1.0, 0.05);
    ASSERT_TRUE(machine->SpinEventDataN->JackpotResultList.has_value());
    ASSERT_EQ(machine->SpinEventDataN->JackpotResultList->size(), 1u);
    EXPECT_EQ(machine->SpinEventDataN->JackpotResultList->front()->index, 0) << "the top row's result is left";
}

TEST_F(VivuveTest, APoolReplyShowsAtTheBetsMultipleAndALaterOneClimbsByItsStepEachFixedStep) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    for (const auto& [stake, multiple] : std::vector<std::pair<int, double>>{{100, 1.0}, {1000, 5.0}}) {
        auto option = std::make_shared<ProtoMessage::BetInfo>();
        option->bet = stake;
        option->multiplier = multiple;
        info->bet_options.push_back(option);
    }
    room->zoredi_jackpot_info.push_back(info);
    BuildAndBet();
    // The room's third bet step, at which the room's pool record gives 5 times the first step's pools.
    bet->BetIndex = 2;
    bet->UserBetType = 1;
    Dispatcher::Dispatch("Bet", bet);
    Step();
    Pools({100000, 200000, 500000, 1000000});
    Step();
    const std::vector<std::string> first = {"$500,000", "$1,000,000", "$2,500,000", "$5,000,000"};
    EXPECT_EQ(PoolTexts(), first);

    // 45,000 more on the mini at 5x: over the period the step is gap / period / 45 rounded (halves to even), and
    // each fixed step adds ceil(step x fixed length x 45).
    const double period = vivuve->JackpotPools.timeRefreshJackPot;
    ASSERT_GT(period, 0.0);
    const double step = JackpotPoolTicker::CountStep(45000.0, period, 45.0);
    const auto climb = static_cast<std::int64_t>(std::ceil(step * static_cast<double>(engine::Time::fixedDeltaTime() * 45.0f)));
    Pools({109000, 200000, 500000, 1000000});
    std::vector<std::int64_t> seen;
    ASSERT_TRUE(StepUntil(
        [&] {
            const double shown = vivuve->JackpotPools.Shown(0);
            if (seen.empty() || seen.back() != static_cast<std::int64_t>(shown))
                seen.push_back(static_cast<std::int64_t>(shown));
            return pools[0]->text == "$545,000";
        },
        period + 5.0));
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_EQ((seen[i] - seen.front()) % climb, 0) << "the climb goes by whole steps of " << climb;
    EXPECT_EQ(pools[1]->text, "$1,000,000") << "the tiers that did not move keep their text";

    // A lower value shows at once.
    Pools({90000, 200000, 500000, 1000000});
    Step();
    EXPECT_EQ(pools[0]->text, "$450,000");
}

}  // namespace
