// RivaveRize (machine 63) played on scripted replies at 45 frames per second: a bought game whose collector wilds
// ask for their chips one request at a time in visiting order, an answer for another wild dropped, a second
// collection refused, the chips counted (value chips at their whole multiplier times the bet, jackpot chips by the
// last answer's amounts in order) and the server's coin update handed on; a bought chip that never comes ends the
// collection unpaid within its bound; and the free-spin type pop-up: the spins each type gives, a refused answer
// that lets the player choose again, a second press ignored, and a resumed series that goes on without a request.
// Against the local game server's real maths: a game left half-collected is shown and collected on the player's
// return, from the wild the server is at, with every coin paid once on both sides. On the shipped manifest's effects:
// the chips and collector wilds that light up as their reels land, until a reel without them breaks the chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/SlotChipController_63.h"
#include "machines/hold/SlotMachineController_RivaveRize.h"
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"
#include "machines/kit/reels/LinkedReels.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/maths/hold/MachineRules_RivaveRize.h"

namespace {

using RivaveRize = SlotMachineController_RivaveRize;
using Popup = TipFreeSpinStartStart_RivaveRize;
using Shared = slotdef::Rules_RivaveRize;
using Rules = slotmaths::MachineRules_RivaveRize;

class RivaveRizeTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(RivaveRize::Code);
        machineOf = [this] {
            rivave = Build<RivaveRize>();
            // The requests go to the test.
            rivave->AskBoughtChip = [this] {
                ++sent["starBoughtGame"];
                return true;
            };
            return rivave;
        };
    }

    // The commands sent so far, by name.
    int Sent(const std::string& command) const {
        const auto at = sent.find(command);
        return at == sent.end() ? 0 : at->second;
    }
    void Answer(std::int32_t index, std::int32_t chip, std::vector<std::int64_t> jackpots = {}) {
        auto data = std::make_shared<Svr_RivaveRizeBoughtGameEventData>();
        data->Svr_StarBoughtGameResp_N = std::make_shared<ProtoMessage::StarBoughtGameResp>();
        data->Svr_StarBoughtGameResp_N->index = index;
        data->Svr_StarBoughtGameResp_N->chip = chip;
        data->Svr_StarBoughtGameResp_N->jackpot_value = std::move(jackpots);
        Dispatcher::Dispatch(RivaveRize::BoughtGameEvent, data);
    }
    // A bought game on the grid (top row first): wilds at reel 0 top, reel 0 bottom (13) and reel 3 middle, a
    // value chip of multiplier 5 (18) on reel 1 and a landed mini chip (23) on reel 2.
    void BoughtGameSpin() {
        script.push_back([](ProtoMessage::SpinResp& reply) {
            reply.element = {11, 1, 2, 3, 4, 5, 18, 6, 11, 7, 13, 2, 23, 3, 4};
            reply.bought_game = true;
        });
        BuildAndBet();
        Land();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    void PlayTwoFreeSpinsOfType(std::int32_t type);
    void ReSpinWinsFreeSpinsWithABigWin(bool inFreeSpins);
    double ReSpinSecondsAfterLanding(std::int64_t win);

    RivaveRize* rivave = nullptr;
    std::map<std::string, int> sent;
};

TEST_F(RivaveRizeTest, CollectorWildsBuyOneAtATimeInVisitingOrderAndEveryChipIsCounted) {
    BoughtGameSpin();
    ASSERT_TRUE(rivave->IsChipCollectData);
    EXPECT_FALSE(rivave->StartCollection()) << "a second collection while one is due is refused";
    Dispatcher::Dispatch("BackToHome");
    Steps(2);
    EXPECT_EQ(scene.homes, 0) << "no leaving while the game is collected";
    ASSERT_TRUE(StepUntil([&] { return Sent("starBoughtGame") == 1; }, 10.0f));
    // Nothing more goes out until the first wild has its chip; an answer for another wild is dropped.
    Answer(1, 25);
    StepUntil([] { return false; }, 2.0f);
    EXPECT_EQ(Sent("starBoughtGame"), 1);
    const std::int64_t bet = rivave->SpinRecord()->Bet;
    // Reel 0 top buys a value chip of 1, reel 0 bottom (13) a major chip, reel 3 a value chip of 2.
    Answer(0, 14);
    ASSERT_TRUE(StepUntil([&] { return Sent("starBoughtGame") == 2; }, 5.0f));
    Answer(1, 25);
    ASSERT_TRUE(StepUntil([&] { return Sent("starBoughtGame") == 3; }, 5.0f));
    auto bonus = std::make_shared<Svr_RivaveRizeBoughtGameBonusEventData>();
    bonus->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = (1 + 5 + 2) * bet + 70'000 + 3'000;
    Dispatcher::Dispatch(RivaveRize::BoughtGameBonusEvent, bonus);
    Steps(1);
    EXPECT_EQ(rivave->svr_RivaveRizeBoughtGameBonusEventData, bonus) << "the coin update is kept for the end";
    // The amounts go to the jackpot chips in visiting order: the bought major on reel 0, then the landed mini.
    Answer(2, 15, {70'000, 3'000});
    const int updates = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return !rivave->IsChipCollectData; }, 30.0f));
    Steps(2);
    EXPECT_EQ(rivave->BoughtGameRewardAmount, (1 + 5 + 2) * bet + 70'000 + 3'000);
    EXPECT_EQ(rivave->Recorded.CreditedAfterSpin, rivave->BoughtGameRewardAmount) << "the win shown grows by the game";
    EXPECT_EQ(Sent("starBoughtGame"), 3);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates + 1) << "the server's coin update of the game, once";
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), bonus->Svr_ChipsUpdateEventData_N);
    EXPECT_EQ(rivave->Grid().CurReelSymbolResultListDic.at(3).at(1)->CurSymbolData->Id, 15)
        << "the wild turned into its chip";
    StepUntil([] { return false; }, 3.0f);
    Dispatcher::Dispatch("BackToHome");
    Steps(3);
    EXPECT_EQ(scene.homes, 1) << "once collected, the machine may be left";
}

TEST_F(RivaveRizeTest, TheCollectionShowsItsBannerTurnsAWheelOnEachWildAndCarriesEachChipIntoTheTotal) {
    BoughtGameSpin();
    ASSERT_TRUE(StepUntil([&] { return Sent("starBoughtGame") == 1; }, 10.0f));
    ASSERT_TRUE(rivave->BoughtGameTipRect);
    EXPECT_TRUE(rivave->BoughtGameTipRect->gameObject()->activeSelf()) << "the banner shows while the wilds buy";
    // A wheel on the wild at reel 0 top (row 2 from the bottom) and on the 13 at reel 0 bottom.
    const auto wheelOn = [&](int reel, int row) -> SlotChipController_63* {
        const auto& cell = rivave->Grid().CurReelSymbolResultListDic.at(reel).at(row);
        const engine::Transform* found =
            cell->Container->transform()->Find("SlotChip_" + std::to_string(reel) + "_" + std::to_string(row));
        return found != nullptr ? found->gameObject()->GetComponent<SlotChipController_63>() : nullptr;
    };
    struct Case {
        int row;
        std::int32_t index, chip;
        int type;
    };
    for (const Case c : {Case{2, 0, 14, 1}, Case{0, 1, 25, 2}}) {
        SCOPED_TRACE(c.row);
        Answer(c.index, c.chip);
        ASSERT_TRUE(StepUntil([&] { return wheelOn(0, c.row) != nullptr; }, 1.0f));
        SlotChipController_63* wheel = wheelOn(0, c.row);
        EXPECT_EQ(wheel->Type, c.type);
        EXPECT_EQ(wheel->Id, c.chip);
        // A 13's wheel shows jackpot chips alone, an 11's mostly value chips.
        const auto jackpots = std::count_if(wheel->Shown.begin(), wheel->Shown.end(), Shared::IsJackpotChip);
        if (c.type == 2) {
            EXPECT_EQ(jackpots, static_cast<std::ptrdiff_t>(wheel->Shown.size()));
        } else {
            EXPECT_LT(2 * jackpots, static_cast<std::ptrdiff_t>(wheel->Shown.size()));
        }
        EXPECT_FLOAT_EQ(wheel->SpinContainerRect->anchoredPosition.y, wheel->StartEndPosYs[0]);
        StepUntil([] { return false; }, SlotChipController_63::IntroSeconds + SlotChipController_63::RollSeconds +
                                            SlotChipController_63::SettleSeconds + 0.2f);
        ASSERT_EQ(wheelOn(0, c.row), wheel) << "still turning";
        EXPECT_NEAR(wheel->SpinContainerRect->anchoredPosition.y, wheel->StartEndPosYs[1], 0.01f)
            << "the strip stops on the chip bought";
        ASSERT_TRUE(StepUntil([&] { return wheelOn(0, c.row) == nullptr; }, 2.0f)) << "the wheel goes once it has stopped";
    }
    Answer(2, 15, {70'000, 3'000});
    // The first chip carried is reel 0's top cell.
    ASSERT_TRUE(StepUntil([&] { return rivave->BoughtGameRewardAmountEffect->gameObject()->activeSelf(); }, 10.0f));
    const auto carried = rivave->BoughtGameRewardAmountEffect->state().GetCurrent(0);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->animationName(), "animation1_1");
    EXPECT_EQ(RivaveRize::CarrierAnimation(4, 0), "animation3_5");
    ASSERT_TRUE(StepUntil([&] { return !rivave->IsChipCollectData; }, 30.0f));
    const std::int64_t bet = rivave->SpinRecord()->Bet;
    EXPECT_EQ(rivave->RespinRewardAmountTex->text, NumberFormatter::Format((1 + 5 + 2) * bet + 73'000, "N0"));
    EXPECT_FALSE(rivave->BoughtGameTipRect->gameObject()->activeSelf());
}

// The seconds from the landing of a spin that wins `win` and a re-spin to the re-spin's request.
double RivaveRizeTest::ReSpinSecondsAfterLanding(std::int64_t win) {
    script.push_back([win](ProtoMessage::SpinResp& reply) {
        reply.re_spin_num = 1;
        reply.win_sum = win;
    });
    BuildAndBet();
    Listen({"SpinReStart"});
    const long long landed = Land();
    EXPECT_TRUE(StepUntil([&] { return Count("SpinReStart") == 1; }, 10.0f));
    return static_cast<double>(engine::Time::frameCount() - landed) / 45.0;
}

// Each reel's landing effects on the shipped manifest's effects, played on a reply (rows from the top): per cell the
// effect and animation seen, and how many frames after its reel landed it first showed.
struct LandingLit {
    std::map<std::pair<int, int>, std::string> Lit;  // (reel, row from the top) -> "effect animation"
    int LatestFrames = 0;
};

class RivaveRizeLandingTest : public RivaveRizeTest {
protected:
    void SetUp() override {
        RivaveRizeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(RivaveRize::Code));
    }
    // Plays the next spin to its end, noting every landing effect on the result cells.
    LandingLit PlayNoting() {
        LandingLit noted;
        std::map<int, int> landedAt;
        const int before = Count("SpinEnd");
        for (int frame = 0; frame < 45 * 20 && Count("SpinEnd") == before; ++frame) {
            Step();
            for (int reel = 0; reel < Shared::Reels; ++reel) {
                if (rivave->Grid().CurReelStopEffectCompleteIndex >= reel && !landedAt.contains(reel))
                    landedAt[reel] = frame;
                const auto at = rivave->Grid().CurReelSymbolResultListDic.find(reel);
                if (at == rivave->Grid().CurReelSymbolResultListDic.end()) continue;
                for (std::size_t row = 0; row < at->second.size(); ++row) {
                    const SymbolController* cell = at->second[row];
                    if (cell == nullptr) continue;
                    const std::string effect = slottest::EffectPlayingOn(cell->gameObject());
                    const std::pair key{reel, Shared::Rows - 1 - static_cast<int>(row)};
                    if (effect.empty() || noted.Lit.contains(key)) continue;
                    noted.Lit[key] = effect;
                    noted.LatestFrames = std::max(noted.LatestFrames, frame - landedAt[reel]);
                }
            }
        }
        EXPECT_GT(Count("SpinEnd"), before) << "the spin ended";
        return noted;
    }
    slottest::ShippedManifest shipped;
};

// Reel 1 holds a chip and collector wild 13, reel 2 a chip and collector wild 11: each lights up as it lands
// (EffectWild2Get and EffectWildGet with "animation", Effect10Get with "animation3"). Reel 3 holds neither, so the
// chips of reel 4 stay unlit; those of reel 5, the last, never light up. A spin whose first reel holds neither
// lights nothing.
TEST_F(RivaveRizeLandingTest, ChipsAndCollectorWildsLightUpAsTheyLandUntilAReelWithoutThemBreaksTheChain) {
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Element;
        std::map<std::pair<int, int>, std::string> Lit;
    };
    const Case cases[] = {
        {"a break on reel 3",
         {18, 18, 1, 18, 18,  //
          13, 2, 3, 4, 5,     //
          1, 11, 4, 5, 6},
         {{{0, 0}, "Effect10Get animation3"},
          {{0, 1}, "EffectWild2Get animation"},
          {{1, 0}, "Effect10Get animation3"},
          {{1, 2}, "EffectWildGet animation"}}},
        {"a first reel without either",
         {1, 18, 18, 18, 18,  //
          2, 3, 4, 5, 6,      //
          3, 13, 5, 6, 7},
         {}},
    };
    BuildAndBet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        script.push_back([&c](ProtoMessage::SpinResp& reply) { reply.element = c.Element; });
        Dispatcher::Dispatch("Spin");
        const LandingLit noted = PlayNoting();
        EXPECT_EQ(noted.Lit, c.Lit);
        EXPECT_LE(noted.LatestFrames, 1) << "each on the frame after its reel landed";
        EXPECT_EQ(rivave->IsChipWildBreak, true);
        StepUntil([] { return false; }, 3.0f);
    }
}

// In type-1 free spins only reels 1 to 3 light up: reels 4 and 5 land as a twin pair, like the last reel.
TEST_F(RivaveRizeLandingTest, TypeOneFreeSpinsLightNothingOnTheirTwinPairOfReelsFourAndFive) {
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {18, 18, 18, 18, 18, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
    });
    BuildAndBet();
    SpinEventData& spin = *rivave->SpinRecord();
    spin.IsFreeSpin = true;
    spin.FreeSpinType = Shared::TwinReelsType;
    spin.FreeSpinCount = spin.FreeSpinCountSum = Shared::SpinsOfType(Shared::TwinReelsType);
    Dispatcher::Dispatch("SpinFreeStartEndTip", rivave->SpinRecord());
    ASSERT_TRUE(StepUntil([&] { return spin.IsSpinning; }, 20.0f));
    const LandingLit noted = PlayNoting();
    const std::map<std::pair<int, int>, std::string> lit = {{{0, 0}, "Effect10Get animation3"},
                                                            {{1, 0}, "Effect10Get animation3"},
                                                            {{2, 0}, "Effect10Get animation3"}};
    EXPECT_EQ(noted.Lit, lit);
    EXPECT_FALSE(rivave->IsChipWildBreak);
}

TEST_F(RivaveRizeTest, AReSpinAfterALosingSpinGoesOutAtOnce) {
    EXPECT_LT(ReSpinSecondsAfterLanding(0), 0.4) << "sooner than a plain re-spin's 0.4 s";
}

TEST_F(RivaveRizeTest, AReSpinAfterAWinningSpinWaitsForItsLineWins) {
    const double seconds = ReSpinSecondsAfterLanding(300);
    EXPECT_GE(seconds, RivaveRize::ReSpinFirstSeconds + rivave->LineEffectDelaySet - 0.05);
}

// The paid spin that wins a re-spin shows its own coins at its end (the bar holds the balance the re-spin starts
// from); the re-spin leaves its coins to the series' end.
TEST_F(RivaveRizeTest, APaidSpinWinningAReSpinShowsItsCoinsAtItsEndAndTheReSpinLeavesItsToTheSeriesEnd) {
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.re_spin_num = 1;
        reply.win_sum = 300;
    });
    BuildAndBet();
    const auto spinEnds = [&](std::int64_t balance) {
        EXPECT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }, 10.0f));
        const auto coins = classictest::StoredSpinCoins(balance);
        const int updates = Count("Svr_ChipsUpdate");
        const int ends = Count("SpinEnd");
        EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 20.0f));
        return Count("Svr_ChipsUpdate") > updates && Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate") == coins;
    };
    Dispatcher::Dispatch("Spin");
    EXPECT_TRUE(spinEnds(1'000'200)) << "the paid spin's coin update at its end";
    EXPECT_FALSE(spinEnds(1'000'200)) << "the re-spin's coins wait for the series' end";
}

TEST_F(RivaveRizeTest, ABigWinWithAReSpinPlaysFirstAndTheReSpinFollowsIt) {
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.re_spin_num = 1;
        reply.win_sum = 100'000;
        reply.big_win = 1;
    });
    BuildAndBet();
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStart") == 1; }, 20.0f))
        << "the re-spin goes out after the big win";
    EXPECT_EQ(Count("BigWinEffect"), 1);
    EXPECT_EQ(scene.CountOf("bigwin"), 1);
}

// A re-spin that wins free spins with a big win, after a paid spin and inside free spins: the big win shows while
// the free spins won wait for the series' end, and the free spins start after it (the big win no longer waits for
// a trigger that waits for the re-spins to be over).
void RivaveRizeTest::ReSpinWinsFreeSpinsWithABigWin(bool inFreeSpins) {
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 1; });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.free_spin_num = 8;
        reply.win_sum = 1'400;
        reply.big_win = 1;
    });
    BuildAndBet();
    if (inFreeSpins) {
        SpinEventData& spin = *rivave->SpinRecord();
        spin.IsFreeSpin = true;
        spin.FreeSpinType = Shared::TwinReelsType;
        spin.FreeSpinCount = spin.FreeSpinCountSum = 6;
        Dispatcher::Dispatch("SpinFreeStartEndTip", rivave->SpinRecord());
    } else {
        Dispatcher::Dispatch("Spin");
    }
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStart") == 1; }, 20.0f)) << "the re-spin goes out";
    const auto started = [&] { return Count(inFreeSpins ? "SpinFreeAddEffect" : "SpinFreeStartStartTip") == 1; };
    EXPECT_TRUE(StepUntil(started, 30.0f)) << "the free spins won start";
    EXPECT_EQ(Count("BigWinEffect"), 1);
    if (inFreeSpins) {
        EXPECT_EQ(rivave->SpinRecord()->FreeSpinCount, 6 - 1 + 8) << "the free spins won join the count";
    }
}

TEST_F(RivaveRizeTest, AReSpinWinningFreeSpinsWithABigWinShowsItAndTheFreeSpinsStart) {
    ReSpinWinsFreeSpinsWithABigWin(false);
}

TEST_F(RivaveRizeTest, AReSpinInsideFreeSpinsWinningMoreWithABigWinShowsItAndTheyJoinTheCount) {
    ReSpinWinsFreeSpinsWithABigWin(true);
}

TEST_F(RivaveRizeTest, AValueChipCountsItsWholeMultiplierTimesTheBetAndJackpotChipsTheAmountsInOrder) {
    BuildAndBet();
    std::vector<std::int64_t> amounts = {500, 700};
    EXPECT_EQ(rivave->ChipCoins(18, 2'000, amounts), 10'000);
    EXPECT_EQ(rivave->ChipCoins(Shared::FirstJackpotChip, 2'000, amounts), 500);
    EXPECT_EQ(rivave->ChipCoins(Shared::LastChip, 2'000, amounts), 700);
    EXPECT_EQ(rivave->ChipCoins(Shared::LastChip, 2'000, amounts), 0) << "no amount left: 0";
    EXPECT_EQ(rivave->ChipCoins(Shared::CollectorWild, 2'000, amounts), 0);
}

TEST_F(RivaveRizeTest, ABoughtChipThatNeverComesEndsTheCollectionUnpaidWithinItsBound) {
    BoughtGameSpin();
    ASSERT_TRUE(StepUntil([&] { return Sent("starBoughtGame") == 1; }, 10.0f));
    const int updates = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return !rivave->IsChipCollectData; }, RivaveRize::ReplyWaitSeconds + 2.0f));
    EXPECT_EQ(Sent("starBoughtGame"), 1);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates);
    // A late answer is dropped and the machine spins again.
    Answer(0, 14);
    Step();
    EXPECT_FALSE(rivave->IsChipCollectData);
    const int spins = Count("SpinStart");
    Land();
    EXPECT_EQ(Count("SpinStart"), spins + 1);
}

// The symbol ids of a reel's live cells above the window's bottom row (the result shown before the free spins
// keeps its place until it scrolls away), bottom first.
std::vector<std::int32_t> Ids(SlotMachineController& machine, int reel) {
    std::vector<std::int32_t> ids;
    for (const auto* cell : LinkedReelSteps::CellsAbove(machine, reel, Shared::Rows - 0.5f))
        ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
    return ids;
}

// Every live cell of the reels in turn: no chip face shows bare, each chip carries its label at the bet, and the
// cells back in the pool carry none.
void ExpectChipsLabelled(const RivaveRize& machine, std::int64_t bet) {
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        for (const auto& cell : machine.Grid().CurReelSymbolListDic.at(reel)) {
            ASSERT_TRUE(cell && cell->CurSymbolData);
            const std::int32_t id = cell->CurSymbolData->Id;
            EXPECT_NE(id, Shared::ChipFace) << "reel " << reel;
            if (!Shared::IsChip(id)) continue;
            const auto* label = HoldAndSpinMachine::LabelOf(*cell);
            ASSERT_NE(label, nullptr) << "chip " << id << " on reel " << reel;
            const auto chip = machine.Chips.ChipSymbolData_Id(id);
            ASSERT_TRUE(chip);
            if (!Shared::IsJackpotChip(id)) {
                EXPECT_EQ(label->Num(), chip->Multiplier * bet) << "chip " << id;
            }
        }
        for (const auto& cell : machine.Grid().CurReelSymbolListDic_Free.at(reel)) {
            if (cell) {
                EXPECT_EQ(HoldAndSpinMachine::LabelOf(*cell), nullptr) << "a pooled cell of reel " << reel;
            }
        }
    }
}

TEST_F(RivaveRizeTest, TurningAndLandedChipsShowTheirLabelsAndRecycledCellsNone) {
    // A value chip of 5 on reel 1 and a mini chip on reel 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 3, 4, 5, 6, 18, 7, 1, 2, 3, 4, 23, 5, 6};
    });
    BuildAndBet();
    Dispatcher::Dispatch("Spin");
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        ASSERT_NO_FATAL_FAILURE(ExpectChipsLabelled(*rivave, bet->Bet)) << "frame " << frame;
    }
    LandQueued();
    const auto* chip = HoldAndSpinMachine::LabelOf(*rivave->Grid().CurReelSymbolResultListDic.at(1).at(1));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->Num(), 5 * bet->Bet);
    EXPECT_NE(HoldAndSpinMachine::LabelOf(*rivave->Grid().CurReelSymbolResultListDic.at(2).at(0)), nullptr);
    EXPECT_EQ(HoldAndSpinMachine::LabelOf(*rivave->Grid().CurReelSymbolResultListDic.at(0).at(0)), nullptr);
}

// Two free spins of `type` from its start, whose first lands reel 3 full of wilds, checked while they turn:
// type 1 shows reels 2 and 5 as twins of reels 1 and 4, type 2 reel 5 wild and reel 3 from the second spin on.
void RivaveRizeTest::PlayTwoFreeSpinsOfType(std::int32_t type) {
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 2, 11, 4, 11, 6, 7, 11, 1, 11, 3, 4, 13, 5, 11};
    });
    BuildAndBet();
    SpinEventData& spin = *rivave->SpinRecord();
    spin.IsFreeSpin = true;
    spin.FreeSpinType = type;
    spin.FreeSpinCount = spin.FreeSpinCountSum = Shared::SpinsOfType(type);
    Dispatcher::Dispatch("SpinFreeStartEndTip", rivave->SpinRecord());
    for (int spins = 0; spins < 2; ++spins) {
        ASSERT_TRUE(StepUntil([&] { return spin.IsSpinning; }, 20.0f));
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            if (type == Shared::TwinReelsType) {
                EXPECT_EQ(Ids(*rivave, 1), Ids(*rivave, 0)) << "frame " << frame;
                EXPECT_EQ(Ids(*rivave, 4), Ids(*rivave, 3)) << "frame " << frame;
            } else {
                // The cells that scroll in above the window: reel 5's always, reel 3's once it has landed wild.
                for (const int reel : spins == 0 ? std::vector<int>{4} : std::vector<int>{2, 4}) {
                    for (const auto* cell : LinkedReelSteps::CellsAbove(*rivave, reel, RivaveRize::WildAboveRows)) {
                        EXPECT_TRUE(Shared::IsCollectorWild(cell->CurSymbolData->Id))
                            << "reel " << reel << " frame " << frame;
                    }
                }
            }
            ASSERT_NO_FATAL_FAILURE(ExpectChipsLabelled(*rivave, bet->Bet));
        }
        LandQueued();
    }
    EXPECT_EQ(rivave->WildChangeFlag_2, type == Shared::WildReelsType);
    EXPECT_FALSE(rivave->WildChangeFlag_3);
}

TEST_F(RivaveRizeTest, TypeOneFreeSpinsTurnReelsTwoAndFiveAsTwins) { PlayTwoFreeSpinsOfType(Shared::TwinReelsType); }

TEST_F(RivaveRizeTest, TypeTwoFreeSpinsTurnReelFiveWildAndAReelThatLandedFullOfWilds) {
    PlayTwoFreeSpinsOfType(Shared::WildReelsType);
}

TEST_F(RivaveRizeTest, InWildReelFreeSpinsReelThreeOrFourLandedFullOfWildsStaysWildAndTheOtherDoesNot) {
    struct Case {
        int reel;  // from 0
        std::vector<std::int32_t> window;
    };
    // Top row first; reel 5 (4) is wild in these free spins whatever lands.
    const Case cases[] = {
        {2, {1, 2, 11, 4, 5, 6, 7, 11, 1, 9, 3, 4, 13, 5, 6}},
        {3, {1, 2, 3, 11, 5, 6, 7, 4, 13, 9, 3, 4, 5, 11, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reel " + std::to_string(c.reel + 1));
        script.push_back([&c](ProtoMessage::SpinResp& reply) { reply.element = c.window; });
        BuildAndBet();
        SpinEventData& spin = *rivave->SpinRecord();
        spin.IsFreeSpin = true;
        spin.FreeSpinType = Shared::WildReelsType;
        spin.FreeSpinCount = spin.FreeSpinCountSum = Shared::SpinsOfType(Shared::WildReelsType);
        Dispatcher::Dispatch("SpinFreeStartEndTip", rivave->SpinRecord());
        ASSERT_TRUE(StepUntil([&] { return spin.IsSpinning; }, 20.0f));
        LandQueued();
        ASSERT_TRUE(StepUntil([&] { return spin.IsSpinning; }, 20.0f)) << "the second free spin";
        EXPECT_EQ(rivave->WildChangeFlag_2, c.reel == 2);
        EXPECT_EQ(rivave->WildChangeFlag_3, c.reel == 3);
        const int other = c.reel == 2 ? 3 : 2;
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            for (const auto* cell : LinkedReelSteps::CellsAbove(*rivave, c.reel, RivaveRize::WildAboveRows))
                EXPECT_TRUE(Shared::IsCollectorWild(cell->CurSymbolData->Id)) << "frame " << frame;
        }
        bool otherAllWild = true;
        for (const auto* cell : LinkedReelSteps::CellsAbove(*rivave, other, RivaveRize::WildAboveRows))
            otherAllWild = otherAllWild && Shared::IsCollectorWild(cell->CurSymbolData->Id);
        EXPECT_FALSE(otherAllWild) << "reel " << other + 1 << " turns its own strip";
        LandQueued();
        TearDown();
        SetUp();
    }
}

class RivaveRizePopupTest : public RivaveRizeTest {
protected:
    // The machine runs the frames; the pop-up is shown by the test.
    Popup* MakePopup() {
        if (machine == nullptr) BuildAndBet();
        auto* object = engine::GameObject::Create("TipFreeSpinStartStart_RivaveRize", machine->gameObject());
        object->AddComponent<engine::RectTransform>();
        for (const char* name : {"Type1", "Type2"}) {
            auto* button = engine::GameObject::Create(name, object);
            button->AddComponent<engine::RectTransform>();
            button->AddComponent<engine::Button>();
        }
        popupObject = object;
        auto* popup = object->AddComponent<Popup>();
        popup->SendChoice = [this](std::int32_t) {
            ++sent["starFeature"];
            return true;
        };
        return popup;
    }
    void TearDown() override {
        if (popupObject) engine::Object::Destroy(popupObject);
        popupObject = nullptr;
        RivaveRizeTest::TearDown();
    }
    void Reply(const char* text) {
        auto answer = std::make_shared<CommonEventData>();
        answer->Name = std::string(text);
        Dispatcher::Dispatch(Popup::AnswerEvent, answer);
    }
    engine::GameObject* popupObject = nullptr;
};

TEST_F(RivaveRizePopupTest, EachTypeGivesItsSpinsOnceTheServerSaysOk) {
    struct Case {
        int pressed;
        std::int32_t type, spins;
    };
    for (const Case c : {Case{1, 1, 8}, Case{2, 2, 5}, Case{0, 1, 8}, Case{3, 1, 8}}) {
        SCOPED_TRACE(c.pressed);
        events.clear();
        payloads.clear();
        sent.clear();
        Listen({"SpinFreeStartEndTip"});
        auto* popup = MakePopup();
        Steps(1);
        auto spin = std::make_shared<SpinEventData>();
        spin->FreeSpinCount = spin->FreeSpinCountSum = 12;
        popup->Show(spin);
        popup->OnTypeSelect(c.pressed);
        popup->OnTypeSelect(2);
        Steps(2);
        EXPECT_EQ(Sent("starFeature"), 1) << "a second press while the first is answered is ignored";
        Reply("OK");
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") == 1; }, 5.0f));
        EXPECT_EQ(spin->FreeSpinType, c.type);
        EXPECT_EQ(spin->FreeSpinCount, c.spins);
        EXPECT_EQ(spin->FreeSpinCountSum, c.spins);
        engine::Object::Destroy(popupObject);
        popupObject = nullptr;
        Steps(1);
    }
}

TEST_F(RivaveRizePopupTest, ARefusedChoiceCanBeChosenAgain) {
    Listen({"SpinFreeStartEndTip"});
    auto* popup = MakePopup();
    Steps(1);
    auto spin = std::make_shared<SpinEventData>();
    popup->Show(spin);
    popup->OnTypeSelect(2);
    Steps(2);
    Reply("error");
    Steps(2);
    EXPECT_FALSE(popup->TypeSelecting());
    StepUntil([] { return false; }, 2.0f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0) << "nothing starts on a refused choice";
    popup->OnTypeSelect(1);
    Steps(2);
    EXPECT_EQ(Sent("starFeature"), 2);
    Reply("ok");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") == 1; }, 5.0f));
    EXPECT_EQ(spin->FreeSpinType, 1);
}

TEST_F(RivaveRizePopupTest, AResumedSeriesGoesOnByItselfWithNoRequestAndItsCountsKept) {
    Listen({"SpinFreeStartEndTip"});
    auto* popup = MakePopup();
    Steps(1);
    auto spin = std::make_shared<SpinEventData>();
    spin->IsFreeSpinContinue = true;
    spin->InFreeSpinType = spin->FreeSpinType = 2;
    spin->FreeSpinCount = 3;
    spin->FreeSpinCountSum = 5;
    popup->Show(spin);
    EXPECT_FALSE(popup->TypeSelectBtns[0]->gameObject()->activeSelf()) << "only the resumed type is offered";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") == 1; }, 5.0f));
    EXPECT_EQ(Sent("starFeature"), 0);
    EXPECT_EQ(spin->FreeSpinCount, 3);
    EXPECT_EQ(spin->FreeSpinCountSum, 5);
    EXPECT_EQ(spin->FreeSpinType, 2);
}

}  // namespace

namespace {

class RivaveRizeAgainstServerTest : public holdtest::HoldServerTest {
protected:
    static constexpr std::int32_t kBet = 100;

    // Per reel the first stop whose window shows `id`; the reels in `with` take it, the others stop 0.
    std::vector<std::int32_t> StopsShowing(std::int32_t id, std::initializer_list<int> with,
                                           std::int32_t other, std::initializer_list<int> withOther) const {
        const auto& reels = slots->MachineSide().MachineOf(RivaveRize::Code)->Definition().Reels;
        std::vector<std::int32_t> stops(reels.size(), 0);
        const auto find = [&](int reel, std::int32_t shown) {
            const auto& strip = reels[static_cast<std::size_t>(reel)].Strip;
            for (std::size_t stop = 0; stop < strip.size(); ++stop) {
                for (std::size_t row = 0; row < Shared::Rows; ++row) {
                    if (strip[(stop + row) % strip.size()] == shown) return static_cast<std::int32_t>(stop);
                }
            }
            ADD_FAILURE() << "reel " << reel << " never shows " << shown;
            return 0;
        };
        for (const int reel : with) stops[static_cast<std::size_t>(reel)] = find(reel, id);
        for (const int reel : withOther) stops[static_cast<std::size_t>(reel)] = find(reel, other);
        return stops;
    }
    std::vector<std::int64_t> Kept() const {
        return server->Players().FindSeries(PlayerId(), RivaveRize::Code).value_or(slotmaths::SeriesState{}).Extension;
    }
    RivaveRize& Rivave() const { return *dynamic_cast<RivaveRize*>(machine); }
    // Logs a guest in and enters the machine at kBet, listening for the coin updates.
    void EnterAtTheBet() {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(RivaveRize::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        lines = slots->MachineSide().MachineOf(RivaveRize::Code)->Definition().BaseBet;
        Enter(RivaveRize::Code, kBet, lines);
        Listen({"Svr_ChipsUpdate"});
    }
    std::int32_t lines = 0;
};

TEST_F(RivaveRizeAgainstServerTest, AGameLeftHalfCollectedIsCollectedOnTheReturnWithEveryCoinPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBet());
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    // Collector wilds on reels 1 and 2, chip faces on reels 0 and 4.
    const auto played = Spin(StopsShowing(Shared::CollectorWild, {1, 2}, Shared::ChipFace, {0, 4}));
    ASSERT_TRUE(played && played->Spin && played->Coins);
    ASSERT_TRUE(played->Spin->bought_game) << "the window buys a game";
    bet->TestData.reset();
    const std::int64_t afterSpin = start - kBet + played->Spin->win_sum;
    EXPECT_EQ(played->Coins->finalChips, afterSpin);
    // The first wild is answered; the player is gone before the second.
    ASSERT_TRUE(StepUntil([&] {
        const auto kept = Kept();
        return kept.size() > 2 && kept[2] == 1;
    }));
    ASSERT_TRUE(Rules::GameBought(server->Players().FindSeries(PlayerId(), RivaveRize::Code).value()));
    Leave();

    Enter(RivaveRize::Code, kBet, lines);
    ASSERT_FALSE(ClientBase::JoinRoomResp_N->chip_mutiplier.empty()) << "the room lists the game left unpaid";
    EXPECT_TRUE(Rivave().IsChipCollectData) << "collected at once";
    ASSERT_TRUE(StepUntil([&] { return !Rivave().IsChipCollectData; }, 60.0));
    Frames(2);
    const std::int64_t paid = server->Players().Find(PlayerId())->Chips;
    EXPECT_FALSE(Rules::GameBought(server->Players().FindSeries(PlayerId(), RivaveRize::Code).value_or(slotmaths::SeriesState{})));
    EXPECT_GT(paid, afterSpin);
    EXPECT_EQ(Rivave().BoughtGameRewardAmount, paid - afterSpin) << "the total shown is the one paid";
    EXPECT_EQ(Shown(), paid);
    // Nothing is left to pay with the next spin.
    const auto next = Spin();
    ASSERT_TRUE(next && next->Spin && next->Coins);
    EXPECT_EQ(next->Coins->finalChips, paid - kBet + next->Spin->win_sum);
}

TEST_F(RivaveRizeAgainstServerTest, TwoScattersWinAReSpinThatPlaysToItsEndWithTheCoinsAddingUp) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBet());
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    const auto played = Spin(StopsShowing(Shared::Scatter, {0, 2}, Shared::Scatter, {}));
    ASSERT_TRUE(played && played->Spin);
    ASSERT_EQ(played->Spin->re_spin_num, Shared::ReSpinsWon);
    EXPECT_FALSE(played->Spin->bought_game);
    bet->TestData.reset();
    PlaysToTheSeriesEndWithTheCoinsAddingUp(RivaveRize::Code, kBet, start, played->Spin->win_sum, 4);
}

}  // namespace
