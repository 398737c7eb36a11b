// ReDedUv (machine 77) on its shipped definition, played on scripted replies at 45 frames per second: the rows the
// big symbol of reel 3 stands out of place for each strip window under a full big symbol; a stop with the big
// symbol two rows too high that marks its shown row, glides down and only then ends the spin; a closed symbol that
// shows on its stop and opens into the server grid's symbol a second before "SpinEnd". Then played against the local
// game server's real maths: two hundred spins whose coins add up on both sides with the picks the seed wins.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machines/pick/SlotMachineController_ReDedUv.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_ReDedUv;
using Rules = slotdef::Rules_ReDedUv;
using SymbolList = Machine::SymbolList;

// Every reel's strip as written (its window's top row at the strip position, the rows below after it): the big
// symbol at 3 to 5, the closed symbol at 7.
constexpr const char* kStrip = "2.3.4.11.11.11.5.15.7.8.9.10";

// A window of plain symbols, top row first, with reel 3 (index 2) the full big symbol.
std::vector<std::int32_t> Window(bool bigReel) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 15; ++cell)
        ids.push_back(bigReel && cell % 5 == Rules::BigReel ? Rules::BigSymbol : 1 + (cell * 3) % 10);
    return ids;
}

class ReDedUvTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_77_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        auto set = std::make_shared<ProtoMessage::StripInfo>();
        set->strip.assign(5, kStrip);
        room->strip_info.push_back(set);
        machineOf = [this] {
            auto* screen = engine::GameObject::Create("Screen");
            auto* holder = engine::GameObject::Create("Machine", screen);
            auto* object = engine::GameObject::Create("Controller", holder);
            engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
            rededuv = object->AddComponent<Machine>();
            machine = rededuv;
            slottest::MachineFixture::Frames(8);
            return rededuv;
        };
        BuildAndBet();
    }

    // Spins on `element` with the strip positions `starts` and steps until the reels have landed (before the end).
    void SpinTo(std::vector<std::int32_t> element, std::vector<std::int32_t> starts) {
        script.push_back([element, starts](ProtoMessage::SpinResp& reply) {
            reply.element = element;
            reply.strip_start_indexes = starts;
        });
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return machine->Grid().IsReelStopEffectComplete; }, 20.0f));
    }

    // The height of a cell over reel 3's base, in rows.
    float RowOf(const SymbolController* cell) const {
        return (cell->transform()->localPosition().y - machine->Grid().CurSlotReelPosList.at(Rules::BigReel).y) /
               machine->Grid().SymbolHeight();
    }

    Machine* rededuv = nullptr;
};

TEST(ReDedUvShift, TheStripWindowUnderAFullBigSymbolGivesItsRowsOutOfPlace) {
    const auto big = std::make_shared<SymbolData>();
    big->Id = Rules::BigSymbol;
    const auto plain = std::make_shared<SymbolData>();
    plain->Id = 4;
    const SymbolList full = {big, big, big};
    struct Case {
        SymbolList window;
        int shift;
    };
    const Case cases[] = {
        {{big, plain, plain}, -2}, {{big, big, plain}, -1}, {{big, big, big}, 0},
        {{plain, big, big}, 1},    {{plain, plain, big}, 2},
        // Not a part of one big symbol: nothing slides.
        {{big, plain, big}, Rules::NoShift}, {{plain, big, plain}, Rules::NoShift},
        {{plain, plain, plain}, Rules::NoShift},
    };
    for (const Case& c : cases) EXPECT_EQ(Machine::ShiftOf(full, c.window), c.shift);
    // A grid whose reel is not the full big symbol slides nothing, whatever the window; a short window neither.
    EXPECT_EQ(Machine::ShiftOf({big, plain, big}, {plain, plain, big}), Rules::NoShift);
    EXPECT_EQ(Machine::ShiftOf(full, {big, big}), Rules::NoShift);
}

// Free spins won during free spins are announced before they count: a "+1" mark on each listed fifth-reel cell
// from the top row down, 0.3 s apart; 0.6 s later they end; then the count pop-up's three animations of the count,
// 0.5 s each; only then the spins are added, the counters written and "SpinFreeAddEffect" sent. The win display
// waits meanwhile. One added spin uses the "_1" forms, two "_2", more "_3".
TEST_F(ReDedUvTest, AddedFreeSpinsAreMarkedOnTheFifthReelAndCountedOnlyAfterTheirPopup) {
    EXPECT_EQ(Machine::AddCountAnimation(1, 1), "animation_1");
    EXPECT_EQ(Machine::AddCountAnimation(2, 2), "animation2_2");
    EXPECT_EQ(Machine::AddCountAnimation(3, 5), "animation3_3");
    const int ends = Count("SpinEnd");
    SpinTo(Window(false), {0, 0, 0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 5.0f));
    auto& spin = *machine->SpinRecord();
    spin.IsFreeSpin = spin.IsFreeSpinEver = true;
    spin.FreeSpinCount = 3;
    spin.FreeSpinCountSum = 5;
    spin.FreeSpinCountAdd = 1;
    auto& listed = machine->Grid().CurReelSymbolResultScaterListDic[Rules::AddedSpinsReel];
    const auto& cells = machine->Grid().CurReelSymbolResultListDic.at(Rules::AddedSpinsReel);
    ASSERT_EQ(cells.size(), 3u);
    listed.assign(3, nullptr);
    listed[2] = cells[2];
    listed[0] = cells[0];
    const int added = Count("SpinFreeAddEffect");
    Dispatcher::Dispatch("SpinFreeStart");
    Step();
    EXPECT_TRUE(rededuv->IsSpinFreeAddProcess);
    ASSERT_EQ(rededuv->SpinFreeAddMarks.size(), 1u);
    EXPECT_EQ(rededuv->SpinFreeAddMarks[0]->name(), "SpinFreeAdd1Go");
    EXPECT_EQ(rededuv->SpinFreeAddMarks[0]->transform()->position(), cells[2]->transform()->position());
    for (int frame = 0; frame < static_cast<int>(Machine::AddMarkSeconds * 45.0f) + 1; ++frame) Step();
    ASSERT_EQ(rededuv->SpinFreeAddMarks.size(), 2u);
    EXPECT_EQ(rededuv->SpinFreeAddMarks[1]->transform()->position(), cells[0]->transform()->position());
    // Nothing is added before the pop-up is over.
    for (int frame = 0; frame < static_cast<int>(2.5f * 45.0f) - 10; ++frame) Step();
    EXPECT_EQ(spin.FreeSpinCount, 3);
    EXPECT_EQ(Count("SpinFreeAddEffect"), added);
    EXPECT_TRUE(rededuv->SpinFreeAddMarks.empty());
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") > added; }, 2.0f));
    EXPECT_FALSE(rededuv->IsSpinFreeAddProcess);
    EXPECT_EQ(rededuv->SpinFreeAddCountPlayed,
              (std::vector<std::string>{"animation_1", "animation2_1", "animation3_1"}));
    EXPECT_EQ(spin.FreeSpinCount, 4);
    EXPECT_EQ(rededuv->FreeSpinCountLeftTex->text, "4");
    EXPECT_EQ(rededuv->FreeSpinCountPlayedTex->text, "2");
}

// A way through wilds on reels 1 and 2 whose reply gives them the multipliers 2 and 3: the group's amount carries
// reel 2's multiplier only.
TEST_F(ReDedUvTest, AWinGroupIsMultipliedByTheWildOfReel2Only) {
    std::vector<std::int32_t> element = Window(false);
    // Top row: 1, wild, wild, 1, then a symbol that ends the way.
    element[0] = 1;
    element[1] = Rules::WildSymbol;
    element[2] = Rules::WildSymbol;
    element[3] = 1;
    element[4] = 2;
    script.push_back([element](ProtoMessage::SpinResp& reply) {
        reply.element = element;
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        auto pay = std::make_shared<ProtoMessage::LinePay>();
        pay->index = 0;  // the top row of every reel
        pay->type = 1;
        pay->value = 10;
        pay->multipliers = {2, 3};
        reply.line_pay.push_back(pay);
        reply.win_sum = 60;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 20.0f));
    const std::string tip = LineTips().front();
    EXPECT_NE(tip.find("(x3)"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("(x6)"), std::string::npos) << tip;
}

// A pick won with a spin waits for the win display's jackpot tick, which comes only once the reels have landed and
// the spin has ended; the pick starts 0.2 x LineEffectDelaySet after it.
TEST_F(ReDedUvTest, AWonPickStartsAFifthOfTheTickAfterTheWinDisplaysJackpotTick) {
    Listen({Machine::SelectStartEvent});
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window(false);
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.deduzeze_jackpot_result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
        reply.deduzeze_jackpot_result->types = {3, 3, 3};
    });
    Dispatcher::Dispatch("Spin");
    const auto& spin = *machine->SpinRecord();
    int scheduledAt = -1, endedAt = -1, startedAt = -1;
    for (int frame = 0; frame < 20 * 45 && startedAt < 0; ++frame) {
        Step();
        if (endedAt < 0 && spin.IsSpinningEnd && !spin.IsSpinning) endedAt = frame;
        if (scheduledAt < 0 && spin.IsShownJackpotResult) scheduledAt = frame;
        if (Count(Machine::SelectStartEvent) > 0) startedAt = frame;
    }
    ASSERT_GE(startedAt, 0);
    ASSERT_GE(endedAt, 0);
    EXPECT_GE(scheduledAt, endedAt) << "the tick comes after the spin's end";
    EXPECT_NEAR((startedAt - scheduledAt) / 45.0, Machine::PickStartScale * machine->LineEffectDelaySet, 2.0 / 45.0);
}

TEST_F(ReDedUvTest, ABigSymbolTwoRowsTooHighIsMarkedThenGlidesDownBeforeTheSpinEnds) {
    // Reel 3 at position 5: the window shows the big symbol's lowest row on top, two plain rows below it.
    const int ends = Count("SpinEnd");
    SpinTo(Window(true), {0, 0, 5, 0, 0});
    EXPECT_EQ(rededuv->SpinStopReel3ShiftCount, 2);
    const auto result = machine->Grid().CurReelSymbolResultListDic.at(Rules::BigReel);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_NEAR(RowOf(result[0].get()), 2.0f, 0.05f);
    // The two rows below the big symbol show no part of another.
    for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(Rules::BigReel)) {
        const float row = RowOf(cell.get());
        if (row > -0.5f && row < 1.5f) {
            EXPECT_NE(cell->CurSymbolData->Id, Rules::BigSymbol) << "row " << row;
        }
    }
    // The marks hold it in place for their time, then it glides down two rows, and only then the spin ends.
    for (int frame = 0; frame < static_cast<int>(Machine::MarkSeconds * 45.0f) - 2; ++frame) Step();
    EXPECT_NEAR(RowOf(result[0].get()), 2.0f, 0.05f);
    EXPECT_EQ(Count("SpinEnd"), ends);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 4.0f));
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(RowOf(result[static_cast<std::size_t>(row)].get()), row, 0.05f);
    EXPECT_EQ(rededuv->SpinStopReel3ShiftCount, 0);
    // The next spin stops reel 3 in its place.
    SpinTo(Window(false), {0, 0, 0, 0, 0});
    EXPECT_EQ(rededuv->SpinStopReel3ShiftCount, 0);
    EXPECT_NEAR(RowOf(machine->Grid().CurReelSymbolResultListDic.at(Rules::BigReel)[0].get()), 0.0f, 0.05f);
}

TEST_F(ReDedUvTest, AClosedSymbolShowsOnItsStopAndOpensIntoTheGridsSymbolASecondBeforeTheEnd) {
    // Reel 1 at position 7: its top row's strip symbol is the closed one, over the grid's symbol.
    const int ends = Count("SpinEnd");
    const auto element = Window(false);
    const std::vector<std::int32_t> starts = {7, 0, 0, 0, 0};
    script.push_back([element, starts](ProtoMessage::SpinResp& reply) {
        reply.element = element;
        reply.strip_start_indexes = starts;
    });
    Dispatcher::Dispatch("Spin");
    const auto top = [&]() -> SymbolController* {
        const auto& result = machine->Grid().CurReelSymbolResultListDic.at(0);
        return result.size() == 3 && machine->Grid().CurReelStopCompleteIndex >= 0 ? result[2].get() : nullptr;
    };
    // Reel 1 stops showing it, and it stays closed while the other reels stop.
    ASSERT_TRUE(StepUntil([&] { return top() != nullptr; }, 20.0f));
    ASSERT_EQ(rededuv->ClosedCells().size(), 1u);
    EXPECT_EQ(top()->CurSymbolData->Id, Rules::ClosedSymbol);
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= 1; }, 20.0f));
    EXPECT_EQ(top()->CurSymbolData->Id, Rules::ClosedSymbol);
    // Once every reel has landed it opens, and the spin ends a second later.
    ASSERT_TRUE(StepUntil([&] { return top()->CurSymbolData->Id != Rules::ClosedSymbol; }, 10.0f));
    EXPECT_EQ(top()->CurSymbolData->Id, element[0]);
    const auto opened = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 3.0f));
    EXPECT_NEAR(static_cast<float>(engine::Time::frameCount() - opened) / 45.0f, Machine::OpenWait, 0.1f);
}

class ReDedUvServerTest : public picktest::PickMachineServerTest {
protected:
    static constexpr int kCode = 77;
    static constexpr std::int64_t kBet = 100;
    // The seed wins a pick within the two hundred spins.
    static constexpr std::uint64_t kSeed = 1;
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, "daiji|"));
    }
};

TEST_F(ReDedUvServerTest, TwoHundredSpinsWithTheirSlidesOpeningsAndPicksAddUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 25);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    int slides = 0;
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, Pick().PickFlow, Machine::PickItems,
                                               [&](const Played&, bool) {
                                                   slides += dynamic_cast<Machine*>(machine)->IsSlideDue ? 1 : 0;
                                               });
    EXPECT_GE(picks, 1);
    EXPECT_GT(slides, 0) << "a big symbol slid into place";
}

}  // namespace
