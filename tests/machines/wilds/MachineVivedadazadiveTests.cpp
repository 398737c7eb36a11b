// Vivedadazadive (machine 25) played on scripted replies at 45 frames per second on its shipped definition: ways
// counted with the pairs alike, the scatter count with the wild reels and its tip times the cells per reel, the
// first-and-last-reel line; in re-spins the wilds held by sticky copies, a partly held reel released at the next
// re-spin start and a fully held one kept until the next spin outside re-spins; a re-spin wild drawn on the sticky
// layer while it spins and as it lands on a free row, until its copy holds the row; free spins won during re-spins open
// only after them, with every spin won; a re-spin that fills another reel adds its re-spins, and each re-spin waits
// for every cell's effect; a resumed series rebuilds the room's held reels.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "machines/wilds/SlotMachineController_Vivedadazadive.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/TestPaths.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Vivedadazadive;
using Rules = slotdef::Rules_Vivedadazadive;

constexpr std::int32_t S = Rules::ScatterSymbol;
constexpr std::int32_t W = Rules::WildSymbol;

// A losing window (top row first, reel by reel) with cells put at (reel, row from the top).
std::vector<std::int32_t> With(const std::vector<std::tuple<int, int, std::int32_t>>& cells) {
    std::vector<std::int32_t> grid = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3};
    for (const auto& [reel, row, id] : cells) grid[static_cast<std::size_t>(row * Rules::Reels + reel)] = id;
    return grid;
}
std::vector<std::tuple<int, int, std::int32_t>> FullReel(int reel) { return {{reel, 0, W}, {reel, 1, W}, {reel, 2, W}}; }
std::shared_ptr<ProtoMessage::LinePay> Pay(std::int32_t symbol, std::int32_t index) {
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->type = symbol;
    pay->value = 10;
    pay->index = index;
    return pay;
}

class VivedadazadiveTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_25_SlotData.xml");
        std::ostringstream text;
        text << in.rdbuf();
        bundle.text = text.str();
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            own = object->AddComponent<Machine>();
            machine = own;
            slottest::MachineFixture::Frames(8);
            return own;
        };
    }
    // Scripts a reply of this grid (with these edits).
    void Answer(std::vector<std::int32_t> grid, std::function<void(ProtoMessage::SpinResp&)> edit = {}) {
        script.push_back([grid, edit](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            if (edit) edit(reply);
        });
    }
    // Steps until the next spin has started; the reels fully held at that moment.
    std::vector<std::int32_t> HeldAtNextSpinStart() {
        const int before = Count("SpinStart");
        EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > before; }, 30.0f));
        return own->HeldReels();
    }
    int Copies(int reel) const {
        int n = 0;
        for (const auto& slot : own->Grid().CurReelSymbolResultStickyListDic->at(reel)) n += slot ? 1 : 0;
        return n;
    }

    Machine* own = nullptr;
};

TEST_F(VivedadazadiveTest, WaysCountThePairsAlikeAndGroupBySymbol) {
    BuildAndBet();
    struct Case {
        const char* What;
        std::vector<std::int32_t> Grid;
        std::vector<std::shared_ptr<ProtoMessage::LinePay>> Pays;
        // index -> symbol, count of the records kept
        std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> Records;
    };
    const std::vector<Case> cases = {
        {"5, 6, 5, a wild and 9 count 4 on a way of 5s",
         With({{0, 0, 5}, {1, 0, 6}, {2, 0, 5}, {3, 0, W}, {4, 0, 9}}), {Pay(5, 0)}, {{0, 5, 4}}},
        {"a 5 counts on a way of 6s",
         With({{0, 0, 6}, {1, 0, 5}, {2, 0, 6}}), {Pay(6, 0)}, {{0, 6, 3}}},
        {"a scatter ends the run",
         With({{0, 0, 5}, {1, 0, S}, {2, 0, 5}, {3, 0, W}, {4, 0, 9}}), {Pay(5, 0)}, {{0, 5, 1}}},
        {"an index beyond the grid's ways is dropped", With({}), {Pay(5, 243)}, {}},
        {"two pays of one index are both kept", With({{0, 0, 7}, {1, 0, 8}, {2, 0, 7}}), {Pay(5, 0), Pay(7, 0)},
         {{0, 5, 0}, {0, 7, 3}}},
    };
    for (const auto& c : cases) {
        Answer(c.Grid, [pays = c.Pays](ProtoMessage::SpinResp& reply) { reply.line_pay = pays; });
        Land();
        std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> records;
        for (const auto& [at, win] : machine->Grid().CurLineRewardDataDic)
            records.emplace_back(win->PayIndex, win->RewardSymbolId, win->RewardSymbolCount);
        EXPECT_EQ(records, c.Records) << c.What;
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }));
    }
    // Ways of one symbol on other rows show as one group.
    Answer(With({{0, 0, 5}, {0, 1, 6}, {1, 0, 5}, {2, 0, 5}}),
           [](ProtoMessage::SpinResp& reply) { reply.line_pay = {Pay(5, 0), Pay(5, 1)}; });
    Land();
    ASSERT_EQ(machine->Grid().CurLineRewardGroupKeyListDic.Count(), 1u);
}

TEST_F(VivedadazadiveTest, ScattersCountTheWildReelsAndTheTipShowsTheCellsPerReel) {
    BuildAndBet();
    struct Case {
        const char* What;
        std::vector<std::int32_t> Grid;
        std::int32_t Count;
        std::vector<std::string> Tips;  // line tips of the scatter step, in order
    };
    const std::vector<Case> cases = {
        {"two scatters and wilds on reels 2 and 4", With({{0, 0, S}, {4, 1, S}, {1, 2, W}, {3, 0, W}}), 4,
         {"line:4:300"}},
        {"wilds without a scatter", With({{1, 2, W}, {3, 0, W}}), 0, {}},
        // Reel 1: a scatter and a wild; reel 4: two scatters and a wild; count 3 + 2 wild reels.
        {"two cells on reel 1 and three on reel 4: times 6",
         With({{0, 0, S}, {0, 1, W}, {3, 0, S}, {3, 1, W}, {3, 2, S}}), 5, {"line:5:1000 (x6) = 6000"}},
        {"gold members on reels 1 and 5 with a scatter pay show the line worth twice the bet",
         With({{0, 0, 6}, {4, 2, 12}, {1, 0, S}, {2, 1, S}, {3, 2, S}}), 3, {"line:2:200", "line:3:100"}},
    };
    for (const auto& c : cases) {
        scene.log.clear();
        Answer(c.Grid);
        Land();
        EXPECT_EQ(machine->Grid().RewardScaterDataCount, c.Count) << c.What;
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }));
        Step();
        Step();
        std::vector<std::string> tips;
        for (const auto& tip : LineTips())
            if (tip != "line:over") tips.push_back(tip);
        tips.resize(std::min(tips.size(), c.Tips.size()));
        EXPECT_EQ(tips, c.Tips) << c.What;
    }
}

TEST_F(VivedadazadiveTest, APartlyHeldReelIsReleasedAtTheNextReSpinAndAFullOneStaysUntilTheSeriesEnds) {
    BuildAndBet();
    auto opening = FullReel(1);
    opening.push_back({3, 0, W});
    Answer(With(opening), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 2; });
    Land();
    EXPECT_EQ(Copies(1), 3);
    EXPECT_EQ(Copies(3), 1) << "the opening spin's wilds are re-spin wilds";
    // A win through a held wild lights its copy, which plays the ordinary win animation.
    SymbolController* copy = machine->Grid().CurReelSymbolResultStickyListDic->at(1).front().get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(machine->Grid().ShownCell(1, 0), copy);
    EXPECT_FALSE(copy->IsSticky);
    auto first = FullReel(1);
    first.push_back({2, 1, W});
    Answer(With(first));
    EXPECT_EQ(HeldAtNextSpinStart(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Copies(3), 0) << "reel 4 was held on one row only";
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }));
    Answer(With(FullReel(1)));
    EXPECT_EQ(HeldAtNextSpinStart(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Copies(2), 0);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    EXPECT_EQ(Copies(1), 3) << "the copies stay on screen until the next spin";
    Land();
    EXPECT_EQ(Copies(1), 0);
    EXPECT_FALSE(machine->Grid().CurSlotStickyReelsContainer);
}

TEST_F(VivedadazadiveTest, AReSpinWildDrawsOnTheStickyLayerWhileItSpinsAndLandsUnderTheCopiesUntilItsOwnHoldsIt) {
    BuildAndBet();
    Answer(With(FullReel(1)), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 2; });
    Land();
    ASSERT_EQ(Copies(1), 3);
    // The re-spin: reel 2 still held, a wild landing on reel 4's middle row.
    auto next = FullReel(1);
    next.push_back({3, 1, W});
    Answer(With(next));
    const auto isWild = [](const SymbolController& cell) {
        return cell.CurSymbolData && (cell.CurSymbolData->Type == SymbolData::kTypeWild ||
                                      cell.CurSymbolData->Type == SymbolData::kTypeWildScatter);
    };
    const auto onLayer = [&](const SymbolController& cell) {
        return machine->Grid().CurSlotStickyReelsContainer &&
               cell.transform()->parent() == machine->Grid().CurSlotStickyReelsContainer->transform();
    };
    // The cells on the reels before the re-spin scroll on as they were; the cells fed in during it are checked.
    std::vector<const SymbolController*> before;
    for (const auto& [reel, cells] : machine->Grid().CurReelSymbolListDic)
        for (const auto& cell : cells) before.push_back(cell.get());
    int spinningChecked = 0, wildsFed = 0, landedOnLayer = 0;
    SymbolController* landed = nullptr;
    auto* watch = engine::GameObject::Create("Watch");
    watch->AddComponent<slottest::EachFrame>()->Run = [&] {
        if (!machine->SpinRecord()->IsReSpin || !own->PlayedAsReSpin) return;
        for (std::int32_t reel = 0; reel < Rules::Reels; ++reel) {
            const auto& result = machine->Grid().CurReelSymbolResultListDic[reel];
            if (!result.empty()) continue;
            // A reel still spinning: the wilds fed in on the layer, the other cells under the reels.
            for (const auto& cell : machine->Grid().CurReelSymbolListDic[reel]) {
                if (!cell || std::find(before.begin(), before.end(), cell.get()) != before.end()) continue;
                EXPECT_EQ(onLayer(*cell), isWild(*cell)) << "reel " << reel + 1;
                ++spinningChecked;
                wildsFed += isWild(*cell) ? 1 : 0;
            }
        }
        const auto& result = machine->Grid().CurReelSymbolResultListDic[3];
        if (result.size() < 2 || !result[1] || !isWild(*result[1])) return;
        SymbolController* cell = result[1].get();
        if (machine->Grid().CurReelSymbolResultStickyListDic->at(3)[1] == nullptr) {
            // Landed on a free row: on the layer, under the copies there, until its copy holds the row.
            EXPECT_TRUE(onLayer(*cell));
            EXPECT_EQ(cell->transform()->GetSiblingIndex(), 0);
            landed = cell;
            ++landedOnLayer;
        } else {
            EXPECT_FALSE(onLayer(*cell)) << "held by its copy, it draws under the reels again";
        }
        for (const auto& held : machine->Grid().CurReelSymbolResultListDic[1]) {
            if (held) {
                EXPECT_FALSE(onLayer(*held)) << "a wild under a copy stays under the reels";
            }
        }
    };
    LandQueued();
    watch->GetComponent<slottest::EachFrame>()->Run = nullptr;
    engine::Object::Destroy(watch);
    EXPECT_GT(spinningChecked, 0);
    EXPECT_GT(wildsFed, 0) << "the strips fed no wild while the reels spun";
    EXPECT_GT(landedOnLayer, 0) << "the landing wild was seen on the layer before its copy";
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(Copies(3), 1);
    EXPECT_FALSE(onLayer(*landed));
    // The next spin outside re-spins takes every cell back under the reels before the layer goes.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    Answer(With({}));
    Land();
    EXPECT_FALSE(machine->Grid().CurSlotStickyReelsContainer);
    for (const auto& [reel, cells] : machine->Grid().CurReelSymbolListDic)
        for (const auto& cell : cells) ASSERT_NE(cell, nullptr) << "no reel cell went with the layer";
}

TEST_F(VivedadazadiveTest, FreeSpinsWonInReSpinsOpenAfterThemWithEverySpinWon) {
    BuildAndBet();
    // The free spins the opening spin and its two re-spins award.
    const std::vector<std::vector<std::int32_t>> awards = {{8, 0, 8}, {0, 8, 8}, {0, 0, 10}};
    for (const auto& award : awards) {
        SCOPED_TRACE(std::to_string(award[0]) + ", " + std::to_string(award[1]) + ", " + std::to_string(award[2]));
        const auto grid = With(FullReel(2));
        for (std::size_t spin = 0; spin < award.size(); ++spin) {
            Answer(grid, [spin, n = award[spin]](ProtoMessage::SpinResp& reply) {
                if (spin == 0) reply.re_spin_num = 2;
                reply.free_spin_num = n;
            });
        }
        const int starts = Count("SpinStart"), ends = Count("SpinReEndBackToGame"), opened = Count("SpinFreeStart"),
                  freeEnds = Count("SpinFreeEndBackToGame");
        Land();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") > ends; }, 60.0f));
        EXPECT_EQ(Count("SpinFreeStart"), opened) << "not before the re-spins end";
        EXPECT_EQ(Count("SpinStart"), starts + 3);
        const long long ended = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > opened; }, 10.0f));
        const double seconds = static_cast<double>(engine::Time::frameCount() - ended) / 45.0;
        EXPECT_GE(seconds, Machine::FreeSpinOpenDelay - 0.05);
        EXPECT_LE(seconds, Machine::FreeSpinOpenDelay + Machine::LookAgain + 0.1);
        EXPECT_EQ(Count("SpinStart"), starts + 3) << "no spin in between";
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, award[0] + award[1] + award[2]);
        // The free spins play out (losing spins) before the next pattern.
        ASSERT_TRUE(StepUntil(
            [&] { return Count("SpinFreeEndBackToGame") > freeEnds && !machine->SpinRecord()->IsFreeSpin; }, 120.0f));
    }
}

TEST_F(VivedadazadiveTest, EveryReSpinAndTheOpeningSpinShowTheServersCoins) {
    BuildAndBet();
    Answer(With(FullReel(1)), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 1; });
    Answer(With(FullReel(1)));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }));
    const int pressed = Count("Svr_ChipsUpdate");
    // The update raised when a spin's reels have landed is delivered in the next frame.
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }));
    Step();
    EXPECT_EQ(Count("Svr_ChipsUpdate"), pressed + 1) << "the opening spin";
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 30.0f));
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 30.0f));
    Step();
    EXPECT_GE(Count("Svr_ChipsUpdate"), pressed + 2) << "the re-spin, at its end";
}

TEST_F(VivedadazadiveTest, TheOpeningSpinsBigWinShowsOnceTheReSpinsRun) {
    BuildAndBet();
    Answer(With(FullReel(1)), [](ProtoMessage::SpinResp& reply) {
        reply.re_spin_num = 1;
        reply.win_sum = 5000;
        reply.big_win = 2;
    });
    Answer(With(FullReel(1)));
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
    EXPECT_EQ(Count("BigWinEffect"), 1);
}

TEST_F(VivedadazadiveTest, AReSpinThatFillsAnotherReelAddsItsReSpinsToTheSeries) {
    BuildAndBet();
    // The bottom bar ends each re-spin count change at once.
    int added = 0;
    Dispatcher::Register("SpinReAddEffect",
                         Dispatcher::DispatchEventHandler(this, "bar:SpinReAddEffect", [&](std::shared_ptr<IEventData>) {
                             ++added;
                             Dispatcher::Dispatch("SpinReAddEffectEnd");
                             return nullptr;
                         }));
    Answer(With(FullReel(1)), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 1; });
    auto both = FullReel(1);
    for (const auto& cell : FullReel(3)) both.push_back(cell);
    Answer(With(both), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 1; });
    Answer(With(both));
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Count("SpinStart"), 3) << "the award's re-spin and the one it won";
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 0);
    EXPECT_EQ(own->HeldReels(), (std::vector<std::int32_t>{1, 3})) << "both reels stay until the next spin";
}

// A cell effect that has not ended holds the next re-spin past its delay; it goes out as soon as the effect ends,
// and an effect that never ends holds it no longer than CellEffectsWaitMost.
TEST_F(VivedadazadiveTest, TheNextReSpinWaitsForEveryCellsEffect) {
    BuildAndBet();
    Answer(With(FullReel(1)), [](ProtoMessage::SpinResp& reply) { reply.re_spin_num = 3; });
    for (int i = 0; i < 3; ++i) Answer(With(FullReel(1)));
    Land();
    // The held copy on reel 2's bottom row plays an effect that has not ended.
    const auto unfinished = [&] {
        SymbolController* copy = machine->Grid().CurReelSymbolResultStickyListDic->at(1).front().get();
        EXPECT_NE(copy, nullptr);
        auto* effect = copy->gameObject()->AddComponent<SymbolEffectController>();
        effect->EffectList.emplace_back();
        effect->isEffectListCompleted = {false};
        copy->SymbolEffect = copy->SymbolStickyEffect = effect;
        return effect;
    };
    for (int started : {2, 3}) {
        ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == started; }, 30.0f));
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 30.0f));
        SymbolEffectController* effect = unfinished();
        const long long from = engine::Time::frameCount();
        if (started == 2) {
            for (int frame = 0; frame < 5 * 45; ++frame) Step();
            EXPECT_EQ(Count("SpinStart"), started) << "held while the copy's effect runs";
            effect->isEffectListCompleted = {true};
            ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == started + 1; }, 1.0f));
            EXPECT_LE(engine::Time::frameCount() - from, 5 * 45 + 3) << "the delay ran out while it waited";
        } else {
            ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == started + 1; }, Machine::CellEffectsWaitMost + 5));
            EXPECT_GE(engine::Time::frameCount() - from, static_cast<long long>(Machine::CellEffectsWaitMost * 45) - 2);
        }
    }
}

TEST_F(VivedadazadiveTest, AResumedSeriesRebuildsTheRoomsHeldReelsWhichStay) {
    room->respin_left_count = 2;
    room->already_respin_count = 0;
    room->sticky_list = {1, 3, 9};
    BuildAndBet();
    EXPECT_EQ(own->HeldReels(), (std::vector<std::int32_t>{1, 3}));
    auto held = FullReel(1);
    for (const auto& cell : FullReel(3)) held.push_back(cell);
    Answer(With(held));
    Answer(With(held));
    EXPECT_EQ(HeldAtNextSpinStart(), (std::vector<std::int32_t>{1, 3}));
}

}  // namespace

namespace {

// An award that waits for its start pop-up holds the free-spin loop, past its delay, until "SpinFreeStart".
TEST_F(VivedadazadiveTest, WhileAnAwardWaitsNoFreeSpinGoesOutUntilSpinFreeStart) {
    room->left_free_spin_number = 2;
    room->already_free_spin_number = 1;
    scene.startShows = true;
    BuildAndBet();
    own->isWaitingFreeSpin = true;
    Dispatcher::Dispatch("SpinFreeStartEndTip", own->SpinRecord());
    EXPECT_TRUE(NoSpinWhileHeldBy(own->FreeSpinHolds, "WaitingFreeSpin"));
    Dispatcher::Dispatch("SpinFreeStart", own->SpinRecord());
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }, 5.0f));
    EXPECT_FALSE(own->isWaitingFreeSpin);
}

}  // namespace
