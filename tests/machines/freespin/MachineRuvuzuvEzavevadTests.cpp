// RuvuzuvEzavevad (machine 47) at 45 frames per second on scripted replies and its shipped definition: resumed free
// spins rebuild the room's sticky reels, and at the next free spin each inner reel's sticky wild bounces, turns at
// an end twice once every reel has landed and settles on the row of the server's result (as the wild-scatter over
// a scatter, whose transition the spin waits for), "SpinEnd" following only once the gate opens; the centre wild's
// multiplier is revealed before the spin ends; a first trigger opens the start pop-up 2 s after "SpinFreeStart";
// the server's multipliers become one per reel and the win tip shows the listed pay split into the pay before them
// and their product. With the shipped bundle's effects, the wild-on-scatter transition plays its effect on the
// sticky wild for its 2 s, and a retrigger's scatter under a sticky wild lights the sticky wild in its place with
// its reel's multiplier.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_RuvuzuvEzavevad.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slotdef/freespin/Rules_RuvuzuvEzavevad.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_RuvuzuvEzavevad;
using Rules = slotdef::Rules_RuvuzuvEzavevad;

constexpr int Reels = 5;
constexpr int Rows = 4;

// A losing window of plain symbols (top row first) with ids put at (reel, row from the bottom).
std::vector<std::int32_t> WindowWith(const std::vector<std::tuple<int, int, std::int32_t>>& cells) {
    std::vector<std::int32_t> grid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const auto& [reel, row, id] : cells) grid[static_cast<std::size_t>((Rows - 1 - row) * Reels + reel)] = id;
    return grid;
}

TEST(RuvuzuvEzavevadRulesTest, TheRepliesMultipliersBecomeOnePerReel) {
    struct Case {
        std::vector<std::int32_t> listed;
        std::vector<bool> wilds;
        std::vector<std::int32_t> perReel;
    };
    const std::vector<Case> cases = {
        {{3}, {false, false, true, false, false}, {1, 1, 3, 1, 1}},
        {{2, 5}, {false, true, true, false, false}, {1, 2, 5, 1, 1}},
        {{}, {false, false, true, false, false}, {1, 1, 1, 1, 1}},
        {{1, 3, 1}, {true, false, true, false, true}, {1, 1, 3, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::PerReel(c.listed, c.wilds), c.perReel);
    EXPECT_EQ(Rules::BadgeOf(2), 1);
    EXPECT_EQ(Rules::BadgeOf(3), 2);
    EXPECT_EQ(Rules::BadgeOf(5), 3);
}

class RuvuzuvEzavevadTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(47);
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            ruvu = object->AddComponent<Machine>();
            machine = ruvu;
            Dispatcher::Register("SpinFreeAddEffect", Dispatcher::DispatchEventHandler(
                                                          this, "bar:SpinFreeAddEffect", [](std::shared_ptr<IEventData>) {
                                                              Dispatcher::Dispatch("SpinFreeAddEffectEnd");
                                                              return nullptr;
                                                          }));
            slottest::MachineFixture::Frames(8);
            return ruvu;
        };
    }

    // Free-spin strips of plain symbols only, reel 3's of scatters only.
    void FreeStrips() {
        std::string& text = bundle.text;
        int reel = 0;
        for (auto at = text.find("ValueFreeSpin=\""); at != std::string::npos;
             at = text.find("ValueFreeSpin=\"", at + 1), ++reel) {
            const auto from = at + 15;
            const auto to = text.find('"', from);
            text.replace(from, to - from, reel == 3 ? "12.12.12.12.12.12" : "1.2.3.4.5.6.7.8.9.10");
        }
    }

    // Resumed free spins whose sticky wilds stand on these reels.
    void Resume(std::vector<std::int32_t> reels) {
        room->left_free_spin_number = 5;
        room->already_free_spin_number = 2;
        room->sticky_list = std::move(reels);
        BuildAndBet();
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning && ruvu->IsFreeSpining; }, 10.0f));
    }

    int StickyRowOf(int reel) const {
        int found = -1;
        for (int row = 0; row < Rows; ++row) {
            if (ruvu->StickyAt(reel, row) != nullptr) {
                EXPECT_EQ(found, -1) << "one sticky wild on reel " << reel;
                found = row;
            }
        }
        return found;
    }

    bool Reported(const std::string& line) const { return reports.Has(line); }

    slottest::ShownLines reports;
    Machine* ruvu = nullptr;
};

TEST_F(RuvuzuvEzavevadTest, StickyWildsBounceForTwoCountedTurnsAndSettleOnTheServersRowBeforeTheSpinEnds) {
    FreeStrips();
    // The server moves reel 1's wild to row 2, reel 2's to row 1 (x5) and reel 3's to row 0, over its scatter.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith({{1, 2, Rules::WildSymbol}, {2, 1, Rules::WildSymbol}, {3, 0, Rules::WildScatterSymbol}});
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        for (int m : {1, 5, 1}) {
            auto entry = std::make_shared<ProtoMessage::WildMultiplier>();
            entry->multiplier = m;
            reply.wild_multipliers.push_back(entry);
        }
    });
    ASSERT_NO_FATAL_FAILURE(Resume({1, 2, 3}));
    for (int reel : {1, 2, 3}) EXPECT_GE(StickyRowOf(reel), 0) << "the resumed sticky wild of reel " << reel;
    EXPECT_EQ(StickyRowOf(0), -1);
    EXPECT_EQ(StickyRowOf(4), -1);
    const int ends = Count("SpinEnd");
    // The first resumed free spin goes out by itself.
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 10.0f));
    EXPECT_TRUE(ruvu->IsMoveDstNeedAll);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    const long long landed = engine::Time::frameCount();
    for (int reel : {1, 2, 3}) EXPECT_EQ(ruvu->MoveDelayConting[static_cast<std::size_t>(reel)], 0) << "turns count once all reels landed";
    long long gateOpen = -1;
    while (Count("SpinEnd") == ends && engine::Time::frameCount() - landed < 45 * 40) {
        Step();
        if (gateOpen < 0 && !ruvu->GateHolds()) gateOpen = engine::Time::frameCount();
        if (gateOpen < 0) {
            EXPECT_EQ(Count("SpinEnd"), ends) << "no spin end while the gate holds";
        }
    }
    ASSERT_GT(Count("SpinEnd"), ends);
    ASSERT_GT(gateOpen, landed) << "the gate held the landed spin";
    for (int reel : {1, 2, 3}) EXPECT_EQ(ruvu->MoveDelayConting[static_cast<std::size_t>(reel)], 2) << "reel " << reel;
    // Each sticky wild on the server's row, at that row's height, the one over the scatter as 13.
    const std::vector<std::pair<int, int>> settled = {{1, 2}, {2, 1}, {3, 0}};
    for (const auto& [reel, row] : settled) {
        ASSERT_EQ(StickyRowOf(reel), row) << "reel " << reel;
        const auto* cell = ruvu->StickyAt(reel, row);
        EXPECT_NEAR(
            cell->transform()->localPosition().y,
            machine->Grid().CurSlotReelPosList[reel].y + static_cast<float>(row) * machine->Grid().SymbolHeight(),
            0.01f);
    }
    EXPECT_EQ(ruvu->StickyAt(3, 0)->CurSymbolData->Id, Rules::WildScatterSymbol);
    EXPECT_EQ(ruvu->StickyAt(1, 2)->CurSymbolData->Id, Rules::WildSymbol);
    // The transition (2 s) and the reveal (2.3 s) both ran before the end.
    EXPECT_GE(static_cast<double>(gateOpen - landed) / 45.0, Machine::TransitionSeconds);
    EXPECT_TRUE(Reported("RuvuzuvEzavevadMultipliers: the centre wild reveals x5"));
    EXPECT_TRUE(Reported("RuvuzuvEzavevadSticky: the sticky wild of reel 4 settles on row 1 from the bottom after 2 counted "
                         "turns, over a scatter"));

    // At the next free spin's start the wild-scatter is the wild again.
    const int next = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > next; }, 20.0f));
    EXPECT_EQ(ruvu->StickyAt(3, 0)->CurSymbolData->Id, Rules::WildSymbol);
}

TEST_F(RuvuzuvEzavevadTest, AFreeSpinWithoutStickyWildsEndsAsTheBaseDoes) {
    FreeStrips();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith({});
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
    });
    ASSERT_NO_FATAL_FAILURE(Resume({}));
    const int ends = Count("SpinEnd");
    // The resumed series' first spin goes out from the frame loop, after the machine shows the series.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    EXPECT_FALSE(ruvu->IsMoveDstNeedAll);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 1.0f)) << "the gate never closed";
}

TEST_F(RuvuzuvEzavevadTest, AFirstTriggerOpensTheStartPopUpTwoSecondsAfterItsStart) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith({{0, 0, 12}, {2, 1, 12}, {4, 2, 12}});
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.free_spin_num = 10;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 20.0f));
    const long long started = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 5.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - started) / 45.0, Machine::StartTipDelaySeconds, 0.05);
    ASSERT_TRUE(StepUntil([&] { return ruvu->IsFreeSpining; }, 5.0f));
}

TEST_F(RuvuzuvEzavevadTest, TheWinTipShowsTheListedPayBeforeItsMultipliersAndTheirProduct) {
    BuildAndBet();
    struct Case {
        std::vector<std::tuple<int, int, std::int32_t>> cells;
        std::vector<std::int32_t> multipliers;
        std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays;
        std::string tip;
    };
    // Line 3 is the top row (row 3 from the bottom), line 5 rows 1.2.3.2.1 from the top; the bet of 100 pays four
    // coins a unit.
    const std::vector<Case> cases = {
        {{{0, 3, 6}, {1, 3, 6}, {2, 3, 11}}, {3}, {slottest::Pay(2, 6, 150)}, "200 (x3) = 600 (line 3)"},
        {{{0, 3, 6}, {1, 3, 11}, {2, 3, 11}}, {2, 3}, {slottest::Pay(2, 6, 300)}, "200 (x6) = 1200 (line 3)"},
        {{{0, 3, 6}, {1, 2, 6}, {2, 1, 6}}, {}, {slottest::Pay(4, 6, 10)}, "40 (line 5)"},
    };
    for (const auto& c : cases) {
        scene.log.clear();
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.element = WindowWith(c.cells);
            reply.strip_start_indexes = {0, 0, 0, 0, 0};
            reply.line_pay = c.pays;
            std::int64_t win = 0;
            for (const auto& pay : c.pays) win += pay->value;
            reply.win_sum = win;
            for (int m : c.multipliers) {
                auto entry = std::make_shared<ProtoMessage::WildMultiplier>();
                entry->multiplier = m;
                reply.wild_multipliers.push_back(entry);
            }
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f)) << c.tip;
        EXPECT_NE(LineTips().front().find(c.tip), std::string::npos) << LineTips().front();
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 5.0f));
    }
}

}  // namespace

namespace {

class RuvuzuvEzavevadEffectsTest : public RuvuzuvEzavevadTest {
protected:
    void SetUp() override {
        RuvuzuvEzavevadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(47));
    }
    // The effect of that name playing under the cell, if any.
    static const SymbolEffectController* PlayingUnder(const SymbolController* cell, std::string_view name) {
        if (cell == nullptr) return nullptr;
        for (const auto* effect : cell->gameObject()->GetComponentsInChildren<SymbolEffectController>(false)) {
            if (effect->gameObject()->name().starts_with(name)) return effect;
        }
        return nullptr;
    }
    slottest::ShippedManifest shipped;
};

TEST_F(RuvuzuvEzavevadEffectsTest, ARetriggerOverAStickyWildPlaysTheTransitionAndLightsTheStickyWildForTheScatter) {
    FreeStrips();
    // Reel 4's sticky wild settles on its bottom row over a scatter, the spin retriggering 5 free spins; reel 4's
    // multiplier is 3.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWith({{3, 0, Rules::WildScatterSymbol}});
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        auto entry = std::make_shared<ProtoMessage::WildMultiplier>();
        entry->multiplier = 3;
        reply.wild_multipliers.push_back(entry);
        reply.free_spin_num = 5;
    });
    ASSERT_NO_FATAL_FAILURE(Resume({3}));
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    ASSERT_TRUE(StepUntil([&] { return ruvu->StickyAt(3, 0) != nullptr && !ruvu->IsWildScatterOverlap.empty() &&
                                       ruvu->IsWildScatterOverlap[3]; },
                          20.0f));
    const SymbolController* sticky = ruvu->StickyAt(3, 0);
    const auto* transition = PlayingUnder(sticky, "EffectTransition");
    ASSERT_NE(transition, nullptr) << "the bundle's transition plays on the sticky wild";
    ASSERT_FALSE(transition->EffectList.empty());
    const auto track = transition->EffectList.front()->state().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animationName(), "animation");
    const long long started = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return PlayingUnder(ruvu->StickyAt(3, 0), "EffectTransition") == nullptr; }, 5.0f));
    const double lasted = static_cast<double>(engine::Time::frameCount() - started) / 45.0;
    EXPECT_NEAR(lasted, Machine::TransitionSeconds, 0.1);
    // The retrigger's scatters: the one under the sticky wild lights the sticky wild (x3, group 2), the others
    // light as scatters.
    ASSERT_TRUE(StepUntil([&] { return ruvu->StickyAt(3, 0)->IsLineRewardEffect; }, 10.0f));
    EXPECT_TRUE(Reported("RuvuzuvEzavevadSticky: the sticky wild of reel 4 lights over the scatter on row 1 from the "
                         "bottom (x3)"));
    EXPECT_FALSE(machine->Grid().CurReelSymbolResultScaterListDic[3][0]->IsLineRewardEffect)
        << "the covered scatter stays dark";
    EXPECT_TRUE(machine->Grid().CurReelSymbolResultScaterListDic[3][1]->IsLineRewardEffect);
}

}  // namespace

namespace {

// Between free spins, a wild's scatter overlap still playing holds the next spin until it has ended.
TEST_F(RuvuzuvEzavevadTest, NoFreeSpinGoesOutWhileAWildsScatterOverlapPlays) {
    ASSERT_NO_FATAL_FAILURE(Resume({}));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    ruvu->IsWildScatterOverlap[1] = true;
    ruvu->IsWildScatterOverlapEndAll = false;
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "StickyWildsGate"));
    ruvu->IsWildScatterOverlap[1] = false;
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the overlap's end lets the series spin";
}

}  // namespace
