// DuzuRoza at 45 frames per second with scripted replies on its own definition: a spin of six chips opens the
// re-spins, whose trigger is paid as they start; the cell grid takes the base grid's place holding the chips, the
// reply's count of re-spins left is the count that holds (a chip landing sets it back to 3, not 3 more), and at the
// series' end the chips are collected one by one to the total paid (a pool's chip with its pool), the base grid
// comes back and the total is paid. The host follows the collection ladder from the room and each spin reply, and
// offers a level a reply's symbols reach once the spin is over: going on sends one choice, playing one start, whose
// answer plays the level's super spins on its grids at the answer's bet. The chips that open the re-spins flash
// before the cell grid takes over.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"
#include "app/payloads/FeatureGameEventData.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "app/payloads/JackpotResultEventData.h"
#include "net/NetEvents.h"
#include "machines/cell_respin/DuzuRozaEffects.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"

namespace {

using Machine = SlotMachineController_DuzuRoza;
using Rules = slotdef::Rules_DuzuRoza;

// A window (cells top row first) of plain symbols with a value chip 15 at each of `chips` (cell numbers).
std::vector<std::int32_t> Window(const std::vector<int>& chips) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    for (const int cell : chips) cells[static_cast<std::size_t>(cell)] = Rules::FirstChip;
    return cells;
}

class MachineDuzuRozaTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        // The bottom bar shows the re-spins added and answers, as the game's does.
        Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                    this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                        Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                        return nullptr;
                                                    }));
    }
    slottest::ShownLines lines;
};

TEST_F(MachineDuzuRozaTest, ASeriesPlaysOnTheCellGridWithTheTriggerPaidFirstTheCountLeftHoldingAndTheTotalPaidLast) {
    auto* host = BuildClassic<Machine>(82);
    ASSERT_EQ(host->Grids.size(), static_cast<std::size_t>(Rules::Grids));
    SlotMachineController_DuzuRoza_Cells* cells = host->CellGrid();
    ASSERT_NE(cells, nullptr);
    const std::vector<int> six = {0, 1, 2, 7, 10, 14};
    std::vector<int> seven = six;
    seven.push_back(3);
    const auto reply = [this](std::vector<int> chips, int left, std::int64_t win) {
        script.push_back([=](ProtoMessage::SpinResp& r) {
            r.element = Window(chips);
            // The chip that lands in the first re-spin is the major's.
            if (chips.size() > 6) r.element[3] = Rules::FirstJackpotChip + 1;
            r.re_spin_num = left;
            r.win_sum = win;
        });
    };
    reply(six, 3, 40);    // the trigger, with a win of its own
    reply(seven, 3, 0);   // a new chip: back to 3 left
    reply(seven, 2, 0);
    reply(seven, 1, 0);
    // The last: the series' total, six chips of one bet and the major's chip with its pool.
    reply(seven, 0, 6 * 25 + 5000);
    script.back() = [edit = script.back()](ProtoMessage::SpinResp& r) {
        edit(r);
        auto major = std::make_shared<ProtoMessage::JackpotResult>();
        major->type = 1;
        major->value = 5000;
        major->index = 3;
        r.jackpot_result = {major};
    };
    Land();

    // The re-spins start on the cell grid with the base grid's six chips held, the trigger paid first.
    const int paidBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Rules::CellGrid; }, 20.0f));
    EXPECT_EQ(cells->HeldCount(), 6);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 1) << "the trigger's win is paid as the re-spins start";

    // The first re-spin lands a chip: three left, as the reply says, and then one fewer each.
    std::vector<int> counts;
    int spins = Count("SpinEnd");
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Count("SpinEnd") > spins) {
                spins = Count("SpinEnd");
                counts.push_back(host->SpinRecord()->ReSpinCount + host->SpinRecord()->ReSpinCountAdd);
            }
            return host->CurrentGrid() == 0;
        },
        60.0f))
        << Count("SpinStart") << " spins, " << counts.size() << " ended, re-spins " << host->SpinRecord()->ReSpinCount
        << " spinning " << host->SpinRecord()->IsSpinning << " is " << host->SpinRecord()->IsReSpin;
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0})) << "the count left after each re-spin";
    EXPECT_EQ(Count("SpinStart"), 5) << "one trigger and four re-spins";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 2) << "the series' total is paid at its end";
    // The chips are collected one by one into the amount panel before the base grid comes back.
    std::vector<std::string> totals;
    for (const auto& line : lines.shown)
        if (line.rfind("DuzuRozaCollection: ", 0) == 0) totals.push_back(line);
    ASSERT_EQ(totals.size(), 7u);
    EXPECT_EQ(totals.front(), "DuzuRozaCollection: total 25");
    EXPECT_EQ(totals.back(), "DuzuRozaCollection: total 5,150") << "the total shown is the total paid";
    EXPECT_FALSE(host->SpinRecord()->IsGotJackpotResult) << "no pool's flag holds the next spin";
    EXPECT_EQ(cells->HeldCount(), 0);
    EXPECT_FALSE(host->SpinRecord()->IsReSpin);
}

TEST_F(MachineDuzuRozaTest, TheChipsThatOpenTheReSpinsFlashPartWayThroughAStepAndTheReSpinsStartLaterInIt) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(82));
    auto* host = BuildClassic<Machine>(82);
    Listen({"SpinReStart"});
    auto* base = dynamic_cast<SlotMachineController_DuzuRoza_S*>(host->GridAt(0));
    ASSERT_NE(base, nullptr);
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Window({0, 1, 2, 7, 10, 14});
        r.re_spin_num = 3;
    });
    Land();
    std::vector<SymbolController*> chips;
    for (auto& [reel, cells] : base->Grid().CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == Rules::FirstChip) chips.push_back(cell.get());
        }
    }
    ASSERT_EQ(chips.size(), 6u);
    const auto flashing = [&] {
        return std::all_of(chips.begin(), chips.end(), [](const SymbolController* chip) {
            return chip->SymbolEffectOnce &&
                   chip->SymbolEffectOnce->gameObject()->name().rfind(DuzuRozaEffects::ChipCollect, 0) == 0;
        });
    };
    int flashed = -1, restarted = -1;
    for (int frame = 1; frame <= 45 * 10 && restarted < 0; ++frame) {
        Step();
        if (flashed < 0 && flashing()) flashed = frame;
        if (Count("SpinReStart") > 0) restarted = frame;
    }
    ASSERT_GT(flashed, 0);
    ASSERT_GT(restarted, flashed);
    const float step = base->LineEffectDelaySet;
    const float frame = 1.0f / 45.0f;
    EXPECT_NEAR(static_cast<float>(flashed) * frame, SlotMachineController_DuzuRoza_S::ReSpinLeadShare * step,
                3.0f * frame);
    EXPECT_NEAR(static_cast<float>(restarted - flashed) * frame,
                SlotMachineController_DuzuRoza_S::ReSpinTailShare * step, 2.0f * frame);
    EXPECT_TRUE(lines.Has("DuzuRozaEffects: the 6 chips that open the re-spins flash"));
}

// Six chips open three re-spins that land nothing; the last one's reply pays the series with a big win. Its chips
// are collected once it has landed, before it ends: the big win follows the collection's last total with that
// total as its amount, and the last re-spin ends (its coins shown) once the chips are collected.
TEST_F(MachineDuzuRozaTest, TheBigWinOfTheLastReSpinShowsAfterTheCollectionWithTheTotalPaid) {
    auto* host = BuildClassic<Machine>(82);
    const std::vector<int> six = {0, 1, 2, 7, 10, 14};
    for (const int left : {3, 2, 1, 0}) {
        script.push_back([=](ProtoMessage::SpinResp& r) {
            r.element = Window(six);
            r.re_spin_num = left;
            if (left > 0) return;
            r.win_sum = 6 * 25;
            r.big_win = 1;
        });
    }
    std::vector<std::string> shownAtBigWin, shownAtEnd;
    Dispatcher::Register("SpinEnd", Dispatcher::DispatchEventHandler(this, "watch:SpinEnd", [&](std::shared_ptr<IEventData>) {
                             shownAtEnd = lines.shown;
                             return nullptr;
                         }));
    std::int64_t bigWinAmount = -1;
    Dispatcher::Register("BigWinEffect", Dispatcher::DispatchEventHandler(
                                             this, "watch:BigWinEffect", [&](std::shared_ptr<IEventData>) {
                                                 shownAtBigWin = lines.shown;
                                                 bigWinAmount = host->SpinRecord()->BigWinAmount;
                                                 return nullptr;
                                             }));
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Rules::CellGrid; }, 20.0f));
    const int paidBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == 0 && !host->SpinRecord()->IsReSpin; }, 90.0f))
        << Count("SpinStart") << " spins, big win shown " << Count("BigWinEffect");
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and three re-spins";
    const std::string paid = "DuzuRozaCollection: total 150";
    ASSERT_EQ(std::count(lines.shown.begin(), lines.shown.end(), paid), 1);
    ASSERT_EQ(Count("BigWinEffect"), 1);
    EXPECT_EQ(std::count(shownAtBigWin.begin(), shownAtBigWin.end(), paid), 1) << "the big win follows the collection";
    EXPECT_EQ(bigWinAmount, 150) << "its amount is the total paid";
    EXPECT_EQ(std::count(shownAtEnd.begin(), shownAtEnd.end(), paid), 1)
        << "the last re-spin ends once its chips are collected";
    EXPECT_GE(scene.FrameOf("bigwin"), 0) << "the pop-up shows";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 1) << "the series' total is paid at its end";
    EXPECT_EQ(host->CellGrid()->HeldCount(), 0);
}

TEST_F(MachineDuzuRozaTest, TheMinorsChipAndTheMiniLeftOverOpenTheirPopUpsInTurnAndTheSeriesWaitsForEachToClose) {
    auto* host = BuildClassic<Machine>(82);
    auto* object = engine::GameObject::Create("TipJackpotGot", host->gameObject());
    host->TipJackpotGot_N = object->AddComponent<TipJackpotGot>();
    object->SetActive(false);
    TipJackpotGot& popup = *host->TipJackpotGot_N;
    const std::vector<int> six = {0, 1, 2, 7, 10, 14};
    // The trigger with the minor's chip on the last cell, then the last re-spin paying it and the mini.
    const auto window = [&] {
        auto cells = Window(six);
        cells[14] = Rules::LastChip;
        return cells;
    };
    script.push_back([&](ProtoMessage::SpinResp& r) {
        r.element = window();
        r.re_spin_num = 1;
    });
    script.push_back([&](ProtoMessage::SpinResp& r) {
        r.element = window();
        const auto result = [](std::int32_t type, std::int64_t value, std::int32_t index) {
            auto won = std::make_shared<ProtoMessage::JackpotResult>();
            won->type = type;
            won->value = value;
            won->index = index;
            return won;
        };
        r.jackpot_result = {result(Rules::TypeOfChip(Rules::LastChip), 2000, 14),
                            result(slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::MiniTier), 500, -1)};
        r.win_sum = 5 * 25 + 2000 + 500;
    });
    Land();
    std::vector<std::pair<int, std::int64_t>> opened;
    bool backWhileOpen = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (popup.IsShowing()) {
                if (opened.empty() || opened.back() != std::pair<int, std::int64_t>{popup.Type, popup.Value})
                    opened.push_back({popup.Type, popup.Value});
                backWhileOpen = backWhileOpen || host->CurrentGrid() == 0;
                // The player closes it after a look.
                if (popup.gameObject()->activeSelf() && Count("SpinStart") > 0) popup.OnClose();
            }
            return host->CurrentGrid() == 0 && Count("SpinStart") == 2;
        },
        60.0f));
    EXPECT_EQ(opened, (std::vector<std::pair<int, std::int64_t>>{{2, 2000}, {3, 500}})) << "the minor's, then the mini's";
    EXPECT_FALSE(backWhileOpen) << "the series waits for each pop-up";
    EXPECT_TRUE(lines.Has("DuzuRozaCollection: total 2,625")) << "the total shown is the total paid";
}

TEST_F(MachineDuzuRozaTest, ThePoolsShowTheReplyAtTheBetStepsMultipleAndAShortListReads0ForTheTiersItLacks) {
    auto* host = BuildClassic<Machine>(82);
    const auto reply = [](std::vector<std::int64_t> values) {
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = std::move(values);
        Dispatcher::Dispatch("DuzuRoza_GetJackPot", data);
    };
    reply({1000, 5000, 20000, 100000});
    Step();
    EXPECT_EQ(host->PoolTexts[0]->text, "$1,000");
    EXPECT_EQ(host->PoolTexts[3]->text, "$100,000");
    EXPECT_TRUE(lines.Has("DuzuRozaPools: mini $1,000, minor $5,000, major $20,000, grand $100,000"));
    // A bet of twice the first step's shows every pool at twice the reply.
    auto doubled = std::make_shared<BetEventData>(*Bet25());
    doubled->BetIndex = 1;
    doubled->Bet = 50;
    Dispatcher::Dispatch("Bet", doubled);
    Step();
    EXPECT_EQ(host->PoolTexts[3]->text, "$200,000");
    reply({1000, 5000});
    StepUntil([] { return false; }, 1.0f);
    EXPECT_EQ(host->PoolTexts[2]->text, "$0") << "a tier the list lacks reads 0";
    EXPECT_EQ(host->PoolTexts[3]->text, "$0");
}

TEST_F(MachineDuzuRozaTest, ASeriesLeftUnfinishedGoesOnOnTheCellGridWithTheRoomsChipsAndNoTriggerPaid) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    room->sticky_list = Window({0, 1, 2, 7, 10, 14});
    for (auto& cell : room->sticky_list)
        if (!Rules::IsChip(cell)) cell = 0;
    auto* host = BuildClassic<Machine>(82);
    EXPECT_EQ(host->CurrentGrid(), Rules::CellGrid);
    ASSERT_NE(host->CellGrid(), nullptr);
    EXPECT_EQ(host->CellGrid()->HeldCount(), 6);
    EXPECT_TRUE(host->CellGrid()->IsHeld(0, 2)) << "cell 0 is the top left";
    const int paid = Count("Svr_ChipsUpdate");
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Window({0, 1, 2, 7, 10, 14});
        r.re_spin_num = 1;
    });
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Window({0, 1, 2, 7, 10, 14});
        r.win_sum = 6 * 25;
    });
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2 && host->CurrentGrid() == 0; }, 60.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paid + 1) << "only the series' total is paid";
    EXPECT_TRUE(lines.Has("DuzuRozaCollection: total 150"));
}

// The room's ladder constants (the machine's own) and a message of `elements` collected at `filling`.
void LadderRoom(ProtoMessage::JoinRoomResp& room, std::int32_t filling, std::int32_t elements) {
    room.zivudirInfoConst = std::make_shared<ProtoMessage::ZivudirInfoConst>();
    room.zivudirInfoConst->need_elements.assign(Rules::NeedElements.begin(), Rules::NeedElements.end());
    room.zivudirInfoConst->sfs_count.assign(Rules::SuperSpins.begin(), Rules::SuperSpins.end());
    room.zivudirInfoConst->games.assign(Rules::LevelGrids.begin(), Rules::LevelGrids.end());
    room.zivudirInfoMsg = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
    room.zivudirInfoMsg->mode = filling;
    room.zivudirInfoMsg->elements = elements;
}

class DuzuRozaLadderFlowTest : public MachineDuzuRozaTest {
protected:
    // Builds the machine collecting at `filling`, its choices kept in `sent`.
    Machine* BuildAt(std::int32_t filling, std::int32_t elements) {
        LadderRoom(*room, filling, elements);
        auto* host = BuildClassic<Machine>(82);
        Listen({"SpinSuperStart", "SpinSuperEnd", "SpinFreeStartEndTip", "BottomOpEnable", "BetSet"});
        host->SendChoice = [this](bool start, std::int32_t mode) {
            sent.push_back({start, mode});
            return true;
        };
        return host;
    }
    // A spin whose reply brings the ladder to `elements` at `filling`.
    void Reach(std::int32_t filling, std::int32_t elements) {
        script.push_back([=](ProtoMessage::SpinResp& r) {
            r.element = Window({});
            r.zivudirInfoMsg = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
            r.zivudirInfoMsg->mode = filling;
            r.zivudirInfoMsg->elements = elements;
            r.zivudirInfoMsg->average_bet = 40;
        });
        Land();
    }
    void Answer(std::int32_t bet, std::int32_t spins, std::int32_t mode) {
        auto data = std::make_shared<FeatureGameEventData>();
        data->Amount1 = bet;
        data->Amount2 = spins;
        data->Amount3 = mode;
        Dispatcher::Dispatch("DuzuRoza_GetFeature", data);
        Step();
    }
    std::vector<DuzuRozaLadder::Request> sent;
};

TEST_F(DuzuRozaLadderFlowTest, AReachedLevelIsOfferedOnceAfterItsSpinAndGoingOnSendsOneChoice) {
    auto* host = BuildAt(0, 3);
    const std::int32_t need = Rules::NeedElements[0];
    Reach(0, need - 1);
    EXPECT_FALSE(lines.Has("DuzuRozaLadder: level 1 reached")) << "one short of the need";
    Reach(0, need);
    EXPECT_TRUE(lines.Has("DuzuRozaLadder: level 1 reached"));
    EXPECT_FALSE(BottomBar().back()) << "the spin button waits for the offer";
    TipFeatureChoose_DuzuRoza* choose = host->FeatureChoose();
    ASSERT_TRUE(StepUntil([&] { return choose->IsActive(); }, 5.0f));
    Step();
    EXPECT_EQ(Count("SpinSuperStart"), 1);
    EXPECT_TRUE(lines.Has("DuzuRozaLadder: level 1: play its 5 super spins now, or go on collecting?"));
    EXPECT_TRUE(host->AutoSpinHolds.Holds());
    // The box pops on unscaled time.
    EXPECT_LT(choose->Container->transform()->localScale().x, 0.5f);
    StepUntil([] { return false; }, TipFeatureChoose_DuzuRoza::PopSeconds + 0.1f);
    EXPECT_FLOAT_EQ(choose->Container->transform()->localScale().x, 1.0f);

    choose->OnContinue();
    choose->OnContinue();
    choose->OnNow();
    Step();
    EXPECT_EQ(sent, (std::vector<DuzuRozaLadder::Request>{{false, 1}})) << "one choice per offer";
    EXPECT_FALSE(choose->IsActive());
    EXPECT_EQ(Count("SpinSuperEnd"), 1);
    EXPECT_TRUE(BottomBar().back());
    EXPECT_EQ(host->Ladder().Now(), DuzuRozaLadder::Stage::Collecting);
    // The server's plain answer to going on changes nothing; the next level fills from 0.
    Answer(0, 0, 0);
    EXPECT_EQ(host->Ladder().Now(), DuzuRozaLadder::Stage::Collecting);
    Reach(1, 10);
    EXPECT_EQ(host->Ladder().Filling(), 1);
    EXPECT_FALSE(host->FeatureFinal()->IsActive());
    EXPECT_FLOAT_EQ(host->FeatureTip()->Height(), TipFeatureTip_DuzuRoza::HeightOf(1, 10.0 / Rules::NeedElements[1]));
}

TEST_F(DuzuRozaLadderFlowTest, PlayingLevel3StartsItsSuperSpinsOnTwoGridsAtTheAnswersBetAfterOneRequest) {
    auto* host = BuildAt(2, 0);
    Reach(2, Rules::NeedElements[2] + 4);
    ASSERT_TRUE(StepUntil([&] { return host->FeatureChoose()->IsActive(); }, 5.0f));
    host->FeatureChoose()->OnNow();
    EXPECT_TRUE(sent.empty()) << "playing now asks nothing until the start";
    TipFeatureFinal_DuzuRoza* final = host->FeatureFinal();
    ASSERT_TRUE(StepUntil([&] { return final->IsActive(); }, 1.0f));
    EXPECT_EQ(final->NSB->text, "6");
    // The picture turns in from five times its size.
    EXPECT_GT(final->With->transform()->localScale().x, 4.0f);
    StepUntil([] { return false; }, TipFeatureFinal_DuzuRoza::IntroSeconds + 0.1f);
    EXPECT_FLOAT_EQ(final->With->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(final->With->color.a, 1.0f);

    final->OnStart();
    final->OnStart();
    EXPECT_EQ(sent, (std::vector<DuzuRozaLadder::Request>{{true, 3}})) << "a second tap before the answer sends nothing";
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0);
    Answer(40, 6, Rules::SuperSpinType);
    Step();
    const SpinEventData& spin = *host->SpinRecord();
    EXPECT_EQ(spin.FeatureType, Rules::SuperSpinType);
    EXPECT_EQ(spin.GameCount, 2);
    EXPECT_EQ(spin.FreeSpinCountSum, 6);
    EXPECT_EQ(Count("BetSet"), 1) << "the answer's bet";
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 1);
    EXPECT_FALSE(host->FeatureTip()->gameObject()->activeSelf()) << "the bar leaves while they run";
    // The two grids move side by side at 0.6.
    StepUntil([] { return false; }, Machine::LayoutSeconds + 0.1f);
    const auto layout = Rules::LayoutOf(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const engine::Transform* at = host->GridAt(i)->transform();
        EXPECT_FLOAT_EQ(at->localScale().x, layout.Scale);
        EXPECT_FLOAT_EQ(at->localPosition().x, layout.Places[static_cast<std::size_t>(i)].X);
    }
    // Each playing grid holds level 3's sticky wilds from the start; a grid that waits holds none.
    const auto wilds = Rules::WildCells(Rules::StickyWildsOf(3));
    ASSERT_FALSE(wilds.empty());
    for (std::int32_t i = 0; i < 3; ++i) {
        auto* grid = dynamic_cast<SlotMachineController_DuzuRoza_S*>(host->GridAt(i));
        ASSERT_NE(grid, nullptr);
        std::size_t laid = 0;
        for (const auto& reel : grid->FeatureStickyWilds)
            for (const auto& slot : reel) laid += slot ? 1 : 0;
        EXPECT_EQ(laid > 0, i < 2) << "grid " << i;
    }
}

TEST_F(DuzuRozaLadderFlowTest, TheLastLevelOffersOnlyItsStartAndARefusedStartClosesTheOffer) {
    auto* host = BuildAt(8, Rules::NeedElements[8] - 1);
    Reach(8, Rules::NeedElements[8]);
    ASSERT_TRUE(StepUntil([&] { return host->FeatureFinal()->IsActive(); }, 5.0f));
    EXPECT_FALSE(host->FeatureChoose()->IsActive()) << "no choice at the last level";
    host->FeatureFinal()->OnStart();
    EXPECT_EQ(sent, (std::vector<DuzuRozaLadder::Request>{{true, 9}}));
    Answer(0, 0, 0);
    Step();
    EXPECT_EQ(host->Ladder().Now(), DuzuRozaLadder::Stage::Collecting);
    EXPECT_FALSE(host->SpinRecord()->IsSuperSpinWaiting);
    EXPECT_TRUE(BottomBar().back()) << "the spin button is free again";
    EXPECT_FALSE(host->AutoSpinHolds.Holds());
}

TEST_F(DuzuRozaLadderFlowTest, SuperSpinsLeftUnfinishedGoOnAsTheRoomsFreeSpinsOnTheLevelsGridsWithoutAsking) {
    room->feature_mode = Rules::SuperSpinType;
    room->left_free_spin_number = 4;
    room->already_free_spin_number = 2;
    auto* host = BuildAt(3, 0);
    StepUntil([] { return false; }, 3.0f);
    const SpinEventData& spin = *host->SpinRecord();
    EXPECT_EQ(spin.FeatureType, Rules::SuperSpinType);
    EXPECT_EQ(spin.GameCount, 2) << "level 3's grids";
    EXPECT_TRUE(spin.IsFreeSpin || spin.IsFreeSpinContinue);
    EXPECT_EQ(host->Ladder().Now(), DuzuRozaLadder::Stage::Running);
    EXPECT_FALSE(host->FeatureChoose()->IsActive());
    EXPECT_TRUE(sent.empty()) << "nothing is asked of the server";
}

// The information pop-up's arrows move the content a page at a time to its ends, one move at a time, and show
// only towards the side there is more to see.
TEST_F(DuzuRozaLadderFlowTest, TheInformationArrowsScrollAPageToTheEndsAndShowOnlyWhereThereIsMore) {
    auto* host = BuildAt(4, 10);
    TipFeatureInfo_DuzuRoza* info = host->FeatureInfo();
    ASSERT_NE(info, nullptr);
    info->Content->sizeDelta.x = 2700.0f;
    info->Viewport->sizeDelta.x = 1000.0f;
    const float rightEnd = info->ScrollMaxRightLPos();
    ASSERT_FLOAT_EQ(rightEnd, -1700.0f);
    info->Show(host->Ladder().Constants(), 4, 10, nullptr);
    StepUntil([] { return false; }, 1.0f);
    const auto settle = [&] { EXPECT_TRUE(StepUntil([&] { return !info->IsScrolling(); }, 1.0f)); Step(); };
    const auto x = [&] { return info->Content->anchoredPosition.x; };
    const auto arrowX = [](const engine::Ref<engine::Button>& arrow) { return arrow->transform()->localPosition().x; };
    struct Case {
        float from;
        bool right;
        float to;
    };
    for (const Case& c : {Case{0.0f, true, -304.0f}, Case{-200.0f, false, 0.0f}, Case{-1000.0f, false, -696.0f},
                          Case{-1500.0f, true, rightEnd}, Case{rightEnd, true, rightEnd}}) {
        info->Content->anchoredPosition.x = c.from;
        c.right ? info->OnRight() : info->OnLeft();
        settle();
        EXPECT_FLOAT_EQ(x(), c.to) << c.from << (c.right ? " right" : " left");
    }
    // A second press while the content moves does nothing.
    info->Content->anchoredPosition.x = 0.0f;
    info->OnRight();
    info->OnRight();
    settle();
    EXPECT_FLOAT_EQ(x(), -304.0f);
    // At the left end only the right arrow shows; at the right end only the left one.
    info->Content->anchoredPosition.x = -200.0f;
    info->OnLeft();
    settle();
    StepUntil([] { return false; }, 0.3f);
    EXPECT_FLOAT_EQ(arrowX(info->Btn_Left), TipFeatureInfo_DuzuRoza::LeftHidden);
    EXPECT_FLOAT_EQ(arrowX(info->Btn_Right), TipFeatureInfo_DuzuRoza::RightShown);
    info->Content->anchoredPosition.x = -1500.0f;
    info->OnRight();
    settle();
    StepUntil([] { return false; }, 0.3f);
    EXPECT_FLOAT_EQ(arrowX(info->Btn_Left), TipFeatureInfo_DuzuRoza::LeftShown);
    EXPECT_FLOAT_EQ(arrowX(info->Btn_Right), TipFeatureInfo_DuzuRoza::RightHidden);
}

TEST(DuzuRozaLadderBar, ItsHeightClimbsTheStepsAndANeedOf0OrAFullLadderShowsFull) {
    struct Case {
        std::int32_t filling;
        double fill;
        float height;
    };
    for (const Case& c : {Case{0, 0.0, 60.0f}, Case{0, 0.5, 105.0f}, Case{3, 1.0, 570.0f}, Case{8, 0.25, 1165.0f},
                          Case{8, 1.0, 1270.0f}, Case{9, 0.0, 1352.0f}, Case{12, 0.0, 1352.0f}}) {
        EXPECT_FLOAT_EQ(TipFeatureTip_DuzuRoza::HeightOf(c.filling, c.fill), c.height) << c.filling << " at " << c.fill;
    }
    EXPECT_DOUBLE_EQ(Rules::StepFill(0, 0), 1.0) << "a need of 0 shows full";
}

}  // namespace
