// Vivuve (machine 60) played on scripted replies at 45 frames per second: a re-spin series whose chips show their
// colour's face, a new chip setting the counter back, the collection visiting reel 0's top row first with each
// jackpot chip claiming the result of its own cell, the grand result's pop-up after the last chip and the
// balance after it; a series end after free spins were won in the visit showing the win it paid; a reply listing
// more chips than cells; the middle row's chips paid in free spins one a second and its frame; the counter's reset
// when a re-spin lands new chips; the guards on leaving for the lobby; the four pools shown at the bet over the
// first bet step, as the server pays them, and counted on the fixed step; and, against the local game server's real
// maths, a series left half-way that the client finds again on its return and plays to its end, the coins adding
// up on both sides.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "machines/hold/SlotMachineController_Vivuve.h"
#include "net/MachineServices.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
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
        // The counter's reset panel with its two skeletons, and the middle row's frame.
        resetPanel = engine::GameObject::Create(HoldCountReset::PanelName, object);
        resetPanel->AddComponent<engine::RectTransform>();
        for (auto [name, animations, skeleton] :
             {std::tuple{HoldCountReset::EffectName, "animation:0.8", &effect},
              std::tuple{HoldCountReset::Effect1Name, "animation3:0.6", &effect1}}) {
            *skeleton = engine::GameObject::Create(name, resetPanel)->AddComponent<skeleton::SkeletonGraphic>();
            (*skeleton)->animations = animations;
            (*skeleton)->unscaledTime = true;
        }
        middleFrame = engine::GameObject::Create(Vivuve::MiddleFrameName, object);
        middleFrame->AddComponent<engine::RectTransform>();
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
    engine::GameObject* resetPanel = nullptr;
    skeleton::SkeletonGraphic* effect = nullptr;
    skeleton::SkeletonGraphic* effect1 = nullptr;
    engine::GameObject* middleFrame = nullptr;
    std::vector<std::string> totals;
};

// The animation a skeleton plays, empty for none.
std::string Playing(skeleton::SkeletonGraphic* skeleton) {
    const auto track = skeleton->state().GetCurrent(0);
    return track && skeleton->gameObject()->activeInHierarchy() ? track->animationName() : std::string();
}

// Six chips (top row first): reel 0 top x2, reel 2 top mini, reel 1 middle x5, reel 4 middle mini, reel 0 bottom
// x10, reel 3 bottom x2.
const std::vector<std::int32_t> kSixChips = {13, 1,  26, 2,  3,   //
                                             4,  18, 5,  6,  26,  //
                                             23, 2,  3,  13, 7};
// The same with a major chip landed on reel 3's top row (cell 3).
const std::vector<std::int32_t> kSevenChips = {13, 1,  26, 28, 3,   //
                                               4,  18, 5,  6,  26,  //
                                               23, 2,  3,  13, 7};

TEST(VivuveChipFaces, EachColourBandShowsItsSpriteAndEffect) {
    struct Case {
        std::int32_t Id;
        const char* Sprite;
        const char* Effect;
    };
    for (const Case& c :
         {Case{13, "12_0", "Effect12_0"}, Case{17, "12_0", "Effect12_0"}, Case{18, "12_1", "Effect12_1"},
          Case{22, "12_1", "Effect12_1"}, Case{23, "12_2", "Effect12_2"}, Case{28, "12_2", "Effect12_2"},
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
    // The results listed out of the collection's order (types grand 0, major 1, mini 3): the mini of cell 9
    // (reel 4) before that of cell 2.
    Reply(kSevenChips, 0, 554900, {{3, 2000, 9}, {1, 50000, 3}, {3, 1000, 2}, {0, 500000, -1}});
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinRecord()->IsReSpinning; }));

    const auto& copies = vivuve->StickyLayer.Copies();
    ASSERT_EQ(copies.size(), 6u);
    for (const auto& cell : copies) {
        SymbolController* copy = (*machine->Grid().CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
        ASSERT_NE(copy, nullptr) << "reel " << cell.Reel << " row " << cell.Row;
        EXPECT_EQ(copy->SymbolSpriteNameSet, Vivuve::ChipSpriteNameGet(cell.SymbolId)) << "its colour's face";
    }
    EXPECT_EQ(counter->text, "3");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 2 && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_EQ(counter->text, "2") << "no new chip: one used";
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 3; }));
    ASSERT_EQ(copies.size(), 7u);
    EXPECT_EQ(copies.back().SymbolId, 28);
    EXPECT_TRUE(vivuve->CountReset.Running()) << "the new chip sets the counter back";

    bool popupBeforeLastChip = false;
    int updatesAtPopup = -1;
    ASSERT_TRUE(WatchUntil(
        [&] {
            if (popup->IsShowing() && updatesAtPopup < 0) {
                popupBeforeLastChip = totals.empty() || totals.back() != "54,900";
                updatesAtPopup = Count("Svr_ChipsUpdate");
                EXPECT_EQ(popup->Value, 500000);
                EXPECT_EQ(popup->Type, 0) << "the grand's picture";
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
    EXPECT_TRUE(machine->SpinRecord()->JackpotResultList->empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// With the shipped bundle's chip effects.
class VivuveEffectsTest : public VivuveTest {
protected:
    void SetUp() override {
        VivuveTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(60));
    }
    // The chip effect playing on `cell` and its animation, "-" for none.
    static std::string EffectOn(const SymbolController* cell) {
        if (cell == nullptr) return "-";
        for (const auto* effect : cell->gameObject()->GetComponentsInChildren<SymbolEffectController>(false)) {
            if (!effect->gameObject()->name().starts_with("Effect12") || effect->EffectList.empty()) continue;
            const auto track = effect->EffectList.front()->state().GetCurrent(0);
            std::string name = effect->gameObject()->name();
            name = name.substr(0, name.find('('));
            return name + " " + (track ? track->animationName() : std::string("-"));
        }
        return "-";
    }
    slottest::ShippedManifest shipped;
};

// The series opens with the count panel growing in: vertical scale 0 for 0.4 s, then up to 1 by 0.8 s. A chip
// newly held plays its colour's effect with "animation2" on the frame it lands and the line presentation waits
// 0.6 x its delay; the total flashes 0.6 s on each collected chip, so the chips come 1.11 s apart.
TEST_F(VivuveEffectsTest, TheCountPanelGrowsInANewChipPlaysItsEffectAndEachChipTakesItsFlash) {
    BuildAndBet();
    Reply(kSixChips, 3);
    Reply(kSevenChips, 3);
    Reply(kSevenChips, 2);
    Reply(kSevenChips, 1);
    Reply(kSevenChips, 0, 54900, {{3, 1000, 2}, {1, 50000, 3}, {3, 2000, 9}});
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReStartStartTip") == 1; }));
    Watch();
    ASSERT_TRUE(vivuve->RespinCountTipRect);
    engine::Transform* panel = vivuve->RespinCountTipRect->transform();
    std::vector<float> scales;
    for (int frame = 0; frame < 45; ++frame) {
        scales.push_back(panel->localScale().y);
        Watch();
    }
    struct Sample {
        int Frame;
        float Low, High;
    };
    // Frames after the start tip: still flat before 0.4 s, growing, full from 0.8 s.
    for (const Sample& s : {Sample{0, 0.0f, 0.0f}, Sample{10, 0.0f, 0.0f}, Sample{16, 0.0f, 0.0f},
                            Sample{26, 0.05f, 0.95f}, Sample{36, 1.0f, 1.0f}, Sample{44, 1.0f, 1.0f}}) {
        EXPECT_GE(scales[static_cast<std::size_t>(s.Frame)], s.Low - 0.001f) << "frame " << s.Frame;
        EXPECT_LE(scales[static_cast<std::size_t>(s.Frame)], s.High + 0.001f) << "frame " << s.Frame;
    }
    // The re-spin that lands the major on reel 3's top row.
    const auto& copies = vivuve->StickyLayer.Copies();
    ASSERT_TRUE(WatchUntil([&] { return copies.size() == 7u; }));
    const SymbolController* major = (*machine->Grid().CurReelSymbolResultStickyListDic)[3][2].get();
    EXPECT_EQ(EffectOn(major), "Effect12_2 animation2");
    EXPECT_NEAR(machine->Grid().LineEffectDelay, machine->LineEffectDelaySet * 0.6f, 1.01f / 45)
        << "counted down a frame";
    EXPECT_EQ(EffectOn((*machine->Grid().CurReelSymbolResultStickyListDic)[0][2].get()), "-") << "a chip held before";
    // The collection: each total 1.11 s after the one before.
    std::vector<long long> changed;
    std::size_t seen = 0;
    ASSERT_TRUE(WatchUntil(
        [&] {
            if (totals.size() > seen) {
                seen = totals.size();
                changed.push_back(engine::Time::frameCount());
            }
            return Count("SpinReEndBackToGame") == 1;
        },
        60.0f));
    EXPECT_EQ(totals, (std::vector<std::string>{"200", "1,200", "1,700", "2,700", "52,700", "52,900", "54,900"}));
    ASSERT_EQ(changed.size(), 7u);
    for (std::size_t i = 1; i < changed.size(); ++i)
        EXPECT_NEAR(static_cast<double>(changed[i] - changed[i - 1]) / 45.0, 1.11, 1.5 / 45.0) << i;
}

TEST_F(VivuveTest, ASeriesEndAfterFreeSpinsWereWonInTheVisitShowsTheWinItPaid) {
    BuildAndBet();
    // Free spins were awarded earlier in this visit: the last award is still on the spin record.
    machine->SpinRecord()->FreeSpinCountAdd = 8;
    Reply(kSixChips, 1);
    Reply(kSixChips, 0, 1900);
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    EXPECT_EQ(totals.back(), "1,900") << "x2, x10, x5, x2 and two minis without results";
    EXPECT_EQ(machine->SpinRecord()->SpinResultWin, 1900) << "the win shown is the win paid, not 0";
}

// A spin that wins 8 free spins and re-spins plays the re-spins first; the free spins then open with 8 spins and
// a total of 0, the series having shown the spin's win as its own.
TEST_F(VivuveTest, FreeSpinsWonWithReSpinsOpenAfterThemWithATotalOfZero) {
    BuildAndBet();
    auto trigger = holdtest::ReplyOf(kSixChips, 1, 200);
    script.push_back([trigger](ProtoMessage::SpinResp& reply) {
        trigger(reply);
        reply.free_spin_num = 8;
    });
    Reply(kSixChips, 0, 1900);
    Land();
    SpinEventData& spin = *machine->SpinRecord();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1 || spin.IsFreeSpin; }, 30.0f));
    EXPECT_EQ(Count("SpinReEndBackToGame"), 1) << "the re-spins play first";
    ASSERT_TRUE(WatchUntil([&] { return spin.IsFreeSpin; }, 30.0f));
    EXPECT_EQ(spin.FreeSpinCount, 8);
    EXPECT_EQ(spin.FreeSpinAmountSum, 0);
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

TEST_F(VivuveTest, ANewChipPlaysTheCounterResetOnceAndItEndsOnThree) {
    BuildAndBet();
    // The re-spin after the trigger lands no chip; the next one lands two, on reels 3 and 4.
    auto nineChips = kSevenChips;
    nineChips[14] = 13;
    Reply(kSixChips, 3);
    Reply(kSixChips, 2);
    Reply(nineChips, 3);
    Reply(nineChips, 2);
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 2 && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_FALSE(resetPanel->activeSelf()) << "no new chip, no reset";
    EXPECT_EQ(counter->text, "2");

    int shown = 0;
    bool wasShown = false;
    long long start = -1, second = -1, three = -1, end = -1;
    ASSERT_TRUE(WatchUntil(
        [&] {
            const long long frame = engine::Time::frameCount();
            if (resetPanel->activeSelf() && !wasShown) {
                ++shown;
                if (start < 0) {
                    start = frame;
                    EXPECT_EQ(Playing(effect), HoldCountReset::EffectAnimation);
                    EXPECT_EQ(Playing(effect1), "");
                    EXPECT_NE(counter->text, "3") << "the counter waits for the effect";
                }
            }
            wasShown = resetPanel->activeSelf();
            if (second < 0 && Playing(effect1) == HoldCountReset::Effect1Animation) second = frame;
            if (start >= 0 && three < 0 && counter->text == "3") three = frame;
            if (start >= 0 && end < 0 && !resetPanel->activeSelf()) end = frame;
            return end >= 0;
        },
        10.0f));
    EXPECT_EQ(shown, 1) << "two new chips, one reset";
    const auto seconds = [](long long from, long long to) { return static_cast<double>(to - from) / 45.0; };
    const double frame = 1.0 / 45.0;
    EXPECT_NEAR(seconds(start, second), HoldCountReset::FirstSeconds, frame);
    EXPECT_NEAR(seconds(second, three), HoldCountReset::SecondSeconds, frame);
    EXPECT_NEAR(seconds(three, end), HoldCountReset::CountSeconds, frame);
    EXPECT_EQ(Playing(effect), "");
    EXPECT_EQ(Playing(effect1), "");
}

TEST_F(VivuveTest, LeavingForTheLobbyWaitsForTheCollectionAfterThePayTableAndALevelUpAndStopsAutoSpinOnly) {
    BuildAndBet();
    Listen({"PayTableEnd"});
    struct Case {
        const char* What;
        bool Collecting, PayTable, LevelUp, AutoSpin, ReSpin;
        bool Leaves;
        const char* Answer;  // the event it answers with instead, if any
    };
    for (const Case& c :
         {Case{"a collection", true, false, false, false, false, false, nullptr},
          Case{"the pay table during a collection", true, true, false, false, false, false, "PayTableEnd"},
          Case{"a level-up during a collection", true, false, true, false, false, true, nullptr},
          Case{"a running series", false, false, false, false, true, false, nullptr},
          Case{"auto-spin", false, false, false, true, false, false, "SpinAutoStop"},
          Case{"nothing", false, false, false, false, false, true, nullptr}}) {
        SpinEventData& spin = *machine->SpinRecord();
        vivuve->IsReSpinEndingCollectData = c.Collecting;
        vivuve->IsReSpinEndingCollectEffectComplete = false;
        machine->IsPayTableTip = c.PayTable;
        spin.IsLevelUpEffect = c.LevelUp;
        spin.IsLevelUpEffectComplete = false;
        spin.IsAutoSpin = c.AutoSpin;
        spin.IsReSpin = c.ReSpin;
        const int homes = scene.homes;
        const int answers = c.Answer ? Count(c.Answer) : 0;
        Dispatcher::Dispatch("BackToHome");
        Step();
        Step();
        EXPECT_EQ(scene.homes - homes, c.Leaves ? 1 : 0) << c.What;
        if (c.Answer) {
            EXPECT_EQ(Count(c.Answer) - answers, 1) << c.What;
        }
    }
}

TEST_F(VivuveTest, TheMiddleRowIsFramedThroughTheFreeSpinsOnly) {
    BuildAndBet();
    EXPECT_FALSE(middleFrame->activeSelf());
    slottest::ShownLines lines;
    machine->SpinRecord()->IsFreeSpin = true;
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    Step();
    EXPECT_TRUE(middleFrame->activeSelf());
    Dispatcher::Dispatch("SpinFreeEndEndTip", machine->SpinRecord());
    Step();
    EXPECT_FALSE(middleFrame->activeSelf());
    const std::vector<std::string> expected = {std::string(Vivuve::ShownMiddleFrame) + ": framed",
                                               std::string(Vivuve::ShownMiddleFrame) + ": no longer framed"};
    std::vector<std::string> framed;
    for (const auto& line : lines.shown) {
        if (line.starts_with(Vivuve::ShownMiddleFrame)) framed.push_back(line);
    }
    EXPECT_EQ(framed, expected);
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
    machine->SpinRecord()->IsFreeSpin = true;
    // Chips worth 2, 5 and 10 bets in the middle row on reels 1, 3 and 4, a mini on reel 5 whose result is that
    // of its own cell (9), not the first mini listed (cell 0, on the top row); a chip on the top row pays nothing
    // now.
    Reply({26, 1, 2, 3, 4,     //
           13, 5, 18, 23, 26,  //
           1, 2, 3, 4, 5},
          0, 2700, {{3, 7000, 0}, {3, 1000, 9}});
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
    ASSERT_TRUE(machine->SpinRecord()->JackpotResultList.has_value());
    ASSERT_EQ(machine->SpinRecord()->JackpotResultList->size(), 1u);
    EXPECT_EQ(machine->SpinRecord()->JackpotResultList->front()->index, 0) << "the top row's result is left";
}

TEST_F(VivuveTest, EachFreeSpinsReplyPaysItsOwnMiddleRowChipsWhenTheClientKeepsOneSpinRecord) {
    storesAsClient = true;
    BuildAndBet();
    machine->SpinRecord()->IsFreeSpin = true;
    // Two free spins, each with a x2 chip on reel 1 and a mini of its own cell (9) in the middle row.
    const std::vector<std::int32_t> grid = {1,  2, 3, 4, 5,   //
                                            13, 5, 6, 7, 26,  //
                                            1,  2, 3, 4, 5};
    Reply(grid, 0, 1200, {{3, 1000, 9}});
    Reply(grid, 0, 1700, {{3, 1500, 9}});
    MiddleRowHeard heard;
    engine::ScreenListener::Install(&heard);
    std::vector<std::int64_t> won;
    for (int spin = 1; spin <= 2; ++spin) {
        Dispatcher::Dispatch("Spin");
        if (!WatchUntil([&] { return Count("SpinEnd") == spin; }, 20.0f)) break;
        won.push_back(machine->SpinRecord()->SpinResultWin);
    }
    engine::ScreenListener::Uninstall(&heard);
    const std::vector<std::string> expected = {"reel 1 pays 200, 200 so far", "reel 5 pays 1,000, 1,200 so far",
                                               "reel 1 pays 200, 200 so far", "reel 5 pays 1,500, 1,700 so far"};
    EXPECT_EQ(heard.lines, expected) << "the second reply is read into the record the first left";
    EXPECT_EQ(won, (std::vector<std::int64_t>{1200, 1700}));
}

// The room's bet steps as the server gives them.
void ServerBetSteps(ProtoMessage::JoinRoomResp& room) {
    room.bet_config->bet_option.clear();
    for (const auto& [stake, level] : gameserver::SlotsGameMachines::BetSteps) {
        auto option = std::make_shared<ProtoMessage::BetOption>();
        option->bet = stake;
        option->level = level;
        room.bet_config->bet_option.push_back(option);
    }
}

TEST_F(VivuveTest, APoolReplyShowsAtTheBetOverTheFirstStepAndALaterOneClimbsByItsStepEachFixedStep) {
    ServerBetSteps(*room);
    // A pool record that says otherwise is not read.
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    auto option = std::make_shared<ProtoMessage::BetInfo>();
    option->bet = 500;
    option->multiplier = 2.0;
    info->bet_options.push_back(option);
    room->zoredi_jackpot_info.push_back(info);
    BuildAndBet();
    // The third bet step, 500: 5 times the first step's pools.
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
    const auto climb =
        static_cast<std::int64_t>(std::ceil(step * static_cast<double>(engine::Time::fixedDeltaTime() * 45.0f)));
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

TEST_F(VivuveTest, ThePoolsShownAtTheLowestAndTheHighestBetStepAreWhatTheServerPaysThere) {
    ServerBetSteps(*room);
    BuildAndBet();
    using slotmaths::ChipJackpots;
    // The server's pools as it keeps them; its reply reports them at the first bet step.
    const std::vector<std::int64_t> kept = {5'000'000, 20'000'000, 100'000'000, 500'000'000};
    std::vector<std::int64_t> reported;
    for (const auto pool : kept) reported.push_back(ChipJackpots::Reported(pool));
    const auto& steps = gameserver::SlotsGameMachines::BetSteps;
    for (const std::int32_t index : {0, static_cast<std::int32_t>(steps.size()) - 1}) {
        bet->BetIndex = index;
        bet->UserBetType = 1;
        Dispatcher::Dispatch("Bet", bet);
        Step();
        Pools(reported);
        Step();
        const std::int64_t stake = steps[static_cast<std::size_t>(index)].first;
        std::vector<std::string> paid;
        for (const auto pool : kept)
            paid.push_back(TierPoolTicker::Text(static_cast<double>(ChipJackpots::Shown(pool, stake))));
        EXPECT_EQ(PoolTexts(), paid) << "bet step " << index;
    }
}

// Machine 60 through the real client against the local game server, which takes forced stops.
class VivuveAgainstServerTest : public holdtest::HoldServerTest {
protected:
    static constexpr std::int32_t kBet = 100;

    // The chip blank 12 and the chips 13 to 28 on the three rows: a window of at least six chips opens a series.
    std::vector<std::int32_t> MostChipsStops() const {
        return HoldServerTest::MostChipsStops(
            60, 3, [](std::int32_t id) { return id >= 12 && id <= 28; }, 6);
    }
};

TEST_F(VivuveAgainstServerTest, ASeriesLeftHalfWayResumesWithItsHeldChipsAndPlaysToItsEndWithTheCoinsAddingUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(60));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(60)->Definition().BaseBet;
    Enter(60, kBet, lines);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    const auto trigger = Spin(MostChipsStops());
    ASSERT_TRUE(trigger && trigger->Spin && trigger->Coins);
    ASSERT_EQ(trigger->Spin->re_spin_num, 3) << "the window opens a series";
    bet->TestData.reset();
    std::int64_t won = trigger->Spin->win_sum;
    const auto first = NextSpin();
    ASSERT_TRUE(first && first->Spin);
    won += first->Spin->win_sum;
    const auto stored = server->Players().FindSeries(PlayerId(), 60);
    ASSERT_TRUE(stored && stored->ReSpinLeft > 0) << "the series is half-way";
    const std::size_t held = Hold().ReSpinLoop.Held().size();
    ASSERT_GE(held, 6u);

    Leave();
    Enter(60, kBet, lines);
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_TRUE(spin.IsReSpin);
    EXPECT_EQ(spin.ReSpinCount, stored->ReSpinLeft) << "back in the machine";
    EXPECT_EQ(spin.ReSpinCountSum, stored->ReSpinLeft + stored->ReSpinDone);
    ASSERT_TRUE(StepUntil([&] { return spin.IsReSpinning; }));
    EXPECT_EQ(Hold().ReSpinLoop.Held().size(), held) << "the held chips are the room's";

    PlaysToTheSeriesEndWithTheCoinsAddingUp(60, kBet, start, won, 60);
}

}  // namespace
