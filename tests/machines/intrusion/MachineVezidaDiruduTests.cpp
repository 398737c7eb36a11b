// VezidaDirudu (machine 52) at 45 frames per second on scripted replies and its shipped definition, its strips made
// plain but for one run of three wilds on every reel: each reel draws its tall wild in its colour, the right-hand
// reel of each pair mirrored; in free spins every stack the window cuts rests the reel off its place by its
// pattern's rows and slides into the window as a full-reel wild; each reel stops only once the reel before it has
// finished its wild step, and a full reel 0 lays a mirrored copy over reel 4 while reel 4 still spins. The mystery
// symbol shows the theme the server sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/intrusion/SlotMachineController_VezidaDirudu.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_VezidaDirudu;
using Rules = slotdef::Rules_VezidaDirudu;

constexpr int Reels = 5;
constexpr int Rows = 3;
constexpr std::int32_t W = Rules::WildSymbol;
// Every reel's strip as written: the wild run at positions 10 to 12, a mystery symbol at 16.
constexpr const char* RunStrip = "1.2.3.4.5.6.7.8.9.10.12.12.12.1.2.3.14.5.6.7";
// Written stops (the window's top row) and the pattern each lays on a reel.
constexpr std::int32_t StopThree = 10, StopTwoLow = 9, StopTwoHigh = 11, StopOneBottom = 8, StopOneTop = 12;
constexpr std::int32_t StopPlain = 0, StopMystery = 14;

// A losing window of plain symbols (top row first) with the listed reels all wild.
std::vector<std::int32_t> WindowWithWildReels(const std::vector<int>& reels) {
    std::vector<std::int32_t> grid;
    for (int row = 0; row < Rows; ++row) {
        for (int reel = 0; reel < Reels; ++reel) grid.push_back(1 + (row * Reels + reel) % 7);
    }
    for (const int reel : reels) {
        for (int row = 0; row < Rows; ++row) grid[static_cast<std::size_t>(row * Reels + reel)] = W;
    }
    return grid;
}

// The cell's art turns about the vertical axis.
bool Mirrored(const SymbolController& cell) {
    if (!cell.Container) return false;
    return (cell.Container->transform()->localRotation() * engine::Vector3(1.0f, 0.0f, 0.0f)).x < 0.0f;
}

float ContainerY(const SymbolController& cell) {
    const auto* rect = cell.Container ? cell.Container->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->anchoredPosition.y : 0.0f;
}

class VezidaDiruduTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(52);
        for (auto at = bundle.text.find("<ReelData"); at != std::string::npos; at = bundle.text.find("<ReelData", at + 1)) {
            const std::string key = " Value=\"";
            const auto from = bundle.text.find(key, at) + key.size();
            bundle.text.replace(from, bundle.text.find('"', from) - from, RunStrip);
        }
        room->rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
        room->rudev_intrusion_result->first_theme = 5;
        machineOf = [this] {
            vezida = slottest::StickyMachineObject()->AddComponent<Machine>();
            machine = vezida;
            slottest::MachineFixture::Frames(8);
            return vezida;
        };
    }
    // Resumed free spins.
    void Resume(std::int32_t left) {
        room->left_free_spin_number = left;
        room->already_free_spin_number = 1;
        BuildAndBet();
        // A free spin that went out before the test listened is answered too.
        if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    }
    void Script(std::vector<std::int32_t> stops, std::vector<int> wildReels) {
        script.push_back([stops, wildReels](ProtoMessage::SpinResp& reply) {
            reply.element = WindowWithWildReels(wildReels);
            reply.strip_start_indexes = stops;
        });
    }
    SymbolController* Result(int reel, int row) {
        return machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)].get();
    }

    slottest::ShownLines reports;
    Machine* vezida = nullptr;
};

TEST_F(VezidaDiruduTest, EachReelDrawsItsTallWildInItsColourTheRightHandReelOfAPairMirrored) {
    BuildAndBet();
    struct Reel {
        const char* sprite3;
        bool mirrored;
    };
    const std::vector<Reel> reels = {{"12_r_3", false}, {"12_b_3", false}, {"", false}, {"12_b_3", true}, {"12_r_3", true}};
    const float h = machine->Grid().SymbolHeight();
    Script({StopThree, StopThree, StopThree, StopThree, StopThree}, {0, 1, 2, 3, 4});
    Land();
    for (int r = 0; r < Reels; ++r) {
        const auto& expected = reels[static_cast<std::size_t>(r)];
        const std::string what = "reel " + std::to_string(r);
        // Rows 0 and 1 covered, row 2 the anchor hanging down over them.
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(Result(r, row)->Link_Type, "0") << what << " row " << row;
            EXPECT_FALSE(Result(r, row)->GetContainerActive()) << what << " row " << row;
        }
        SymbolController* anchor = Result(r, 2);
        EXPECT_EQ(anchor->Link_Type, "1") << what;
        EXPECT_EQ(anchor->SymbolSpriteNameSet, expected.sprite3) << what;
        EXPECT_EQ(Mirrored(*anchor), expected.mirrored) << what;
        EXPECT_NEAR(ContainerY(*anchor), *expected.sprite3 ? -h : 0.0f, 0.01f) << what;
        // The full-reel wild over the reel, drawn the same way, takes the reel's win highlight.
        SymbolController* sticky = vezida->StickyWild(r);
        ASSERT_NE(sticky, nullptr) << what;
        EXPECT_EQ(sticky->SymbolSpriteNameSet, expected.sprite3) << what;
        EXPECT_EQ(Mirrored(*sticky), expected.mirrored) << what;
        EXPECT_EQ(machine->Grid().ShownCell(r, 0), sticky) << what;
    }
    // Two-cell wilds: on reel 0 over its two lower rows, on reel 3 over its two upper rows, mirrored.
    Script({StopTwoLow, StopPlain, StopPlain, StopTwoHigh, StopPlain}, {});
    Land();
    EXPECT_EQ(Result(0, 0)->Link_Type, "0");
    EXPECT_EQ(Result(0, 1)->SymbolSpriteNameSet, "12_r_2");
    EXPECT_NEAR(ContainerY(*Result(0, 1)), -0.5f * h, 0.01f);
    EXPECT_FALSE(Mirrored(*Result(0, 1)));
    EXPECT_EQ(machine->Grid().ShownCell(0, 0), Result(0, 1));
    EXPECT_EQ(Result(3, 1)->Link_Type, "0");
    EXPECT_EQ(Result(3, 2)->SymbolSpriteNameSet, "12_b_2");
    EXPECT_TRUE(Mirrored(*Result(3, 2)));
    EXPECT_EQ(machine->Grid().ShownCell(3, 1), Result(3, 2));
    EXPECT_EQ(machine->Grid().ShownCell(3, 0), Result(3, 0)) << "the plain row under the wild shows itself";
    EXPECT_EQ(vezida->StickyWild(0), nullptr) << "the full-reel wilds go at the next spin start";
}

TEST_F(VezidaDiruduTest, FreeSpinStacksRestTheReelOffItsPlaceAndSlideIntoAFullReelWild) {
    struct Case {
        std::int32_t stop;
        std::int32_t shift;
        const char* report;  // empty: no slide
    };
    const std::vector<Case> cases = {
        {StopOneBottom, -2, "reel 2 shifts up 2 rows under its blue wild stack"},
        {StopTwoLow, -1, "reel 2 shifts up 1 row under its blue wild stack"},
        {StopThree, 0, ""},
        {StopTwoHigh, 1, "reel 2 shifts down 1 row under its blue wild stack"},
        {StopOneTop, 2, "reel 2 shifts down 2 rows under its blue wild stack"},
    };
    for (const auto& c : cases) Script({StopPlain, c.stop, StopPlain, StopPlain, StopPlain}, {1, 3});
    ASSERT_NO_FATAL_FAILURE(Resume(static_cast<std::int32_t>(cases.size()) + 1));
    const float h = machine->Grid().SymbolHeight();
    const float baseY = machine->Grid().CurSlotReelPosList[1].y;
    for (const auto& c : cases) {
        const std::string what = "stop " + std::to_string(c.stop);
        // The first free spin may have gone out as the machine was built.
        const int spins = Count("SpinStart") - (&c == &cases.front() && machine->SpinRecord()->IsSpinning ? 1 : 0);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > spins; }, 15.0f)) << what;
        ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= 1; }, 10.0f)) << what;
        // Landed off its place by the pattern's rows, all three result cells one blue tall wild.
        EXPECT_EQ(vezida->SpinStopReelShiftCount[1], c.shift) << what;
        EXPECT_NEAR(Result(1, 0)->transform()->localPosition().y, baseY + static_cast<float>(c.shift) * h, 1.0f) << what;
        for (int row = 0; row < Rows; ++row) EXPECT_EQ(Result(1, row)->CurSymbolData->Id, W) << what << " row " << row;
        EXPECT_EQ(Result(1, 2)->SymbolSpriteNameSet, "12_b_3") << what;
        // The slide, the full-reel wild and its copy over reel 3, then reel 2 is done.
        ASSERT_TRUE(StepUntil([&] { return vezida->SpinStopReelComplete[1]; }, 8.0f)) << what;
        EXPECT_EQ(vezida->SpinStopReelShiftCount[1], 0) << what;
        EXPECT_NEAR(Result(1, 0)->transform()->localPosition().y, baseY, 1.0f) << what;
        ASSERT_NE(vezida->StickyWild(1), nullptr) << what;
        ASSERT_NE(vezida->StickyWild(3), nullptr) << what;
        EXPECT_TRUE(Mirrored(*vezida->StickyWild(3))) << what;
        if (*c.report) {
            EXPECT_TRUE(reports.Has(std::string(Machine::ShownWilds) + ": " + c.report)) << what;
        }
        EXPECT_TRUE(reports.Has(std::string(Machine::ShownWilds) + ": reel 2 is a full blue wild, copied onto reel 4"))
            << what;
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 10.0f)) << what;
        reports.shown.clear();
    }
}

TEST_F(VezidaDiruduTest, AFullReelZeroHoldsTheNextReelsAndLaysItsMirroredCopyOverReelFourWhileItSpins) {
    BuildAndBet();
    Script({StopThree, StopPlain, StopPlain, StopPlain, StopPlain}, {0, 4});
    Dispatcher::Dispatch("Spin");
    bool copiedWhileSpinning = false;
    int reelOneStoppedEarly = 0;
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil(
        [&] {
            if (machine->Grid().CurReelStopDataCompleteIndex >= 1 && !vezida->SpinStopReelComplete[0])
                ++reelOneStoppedEarly;
            if (vezida->StickyWild(4) != nullptr && machine->Grid().CurReelStopDataCompleteIndex < 4)
                copiedWhileSpinning = true;
            return Count("SpinEnd") > ends;
        },
        20.0f));
    EXPECT_EQ(reelOneStoppedEarly, 0) << "reel 1 stops only after reel 0's wild step";
    EXPECT_TRUE(copiedWhileSpinning);
    EXPECT_EQ(vezida->stickyCopyReel, 4);
    EXPECT_EQ(vezida->stickyCopyType, "0_4");
    SymbolController* copy = vezida->StickyWild(4);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SymbolSpriteNameSet, "12_r_3");
    EXPECT_TRUE(Mirrored(*copy));
    EXPECT_FALSE(Mirrored(*vezida->StickyWild(0)));
    // Reel 4 keeps the strip's symbols under its copy.
    EXPECT_NE(Result(4, 0)->CurSymbolData->Id, W);
    EXPECT_TRUE(reports.Has(std::string(Machine::ShownWilds) + ": reel 1 is a full red wild, copied onto reel 5"));
    for (int r = 1; r < 4; ++r) EXPECT_EQ(vezida->StickyWild(r), nullptr) << "reel " << r;
}

TEST_F(VezidaDiruduTest, TheMysterySymbolShowsTheThemeOfTheSpinAndEachReplyBringsTheNext) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = WindowWithWildReels({});
        reply.strip_start_indexes = {StopMystery, StopPlain, StopPlain, StopPlain, StopPlain};
        reply.rudev_intrusion_result = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
        reply.rudev_intrusion_result->first_theme = 8;
    });
    Script({StopMystery, StopPlain, StopPlain, StopPlain, StopPlain}, {});
    Land();
    // Written 14 to 16 from the top: 2, 3, then the mystery symbol on the bottom row, themed by the room's 5.
    EXPECT_EQ(Result(0, 0)->CurSymbolData->Id, 5);
    EXPECT_EQ(vezida->CurrentTheme(), 5);
    EXPECT_TRUE(reports.Has(std::string(Machine::ShownTheme) + ": KING on reel 1"));
    Land();
    EXPECT_EQ(Result(0, 0)->CurSymbolData->Id, 8) << "the first reply's theme plays in the second spin";
    // Cells still to come show a plain symbol for a mystery symbol dealt without a theme, and a feed never ends
    // inside a run of wilds.
    for (const auto& [reel, cells] : machine->Grid().CurReelSymbolListDic) {
        ASSERT_FALSE(cells.empty());
        EXPECT_NE(cells.back()->CurSymbolData->Id, W) << "reel " << reel;
        for (const auto& cell : cells) {
            if (cell && cell->CurSymbolData) {
                EXPECT_NE(cell->CurSymbolData->Id, Rules::MysterySymbol) << "reel " << reel;
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(VezidaDiruduTest, AWinThroughATallWildPlaysItsEffectOnTheCellThatDrawsItInPlaceOfTheHighlight) {
    BuildAndBet();
    auto* template2 = engine::GameObject::Create("WildWin2");
    template2->AddComponent<SymbolEffectController>();
    vezida->WildEffect_R_2 = template2;
    // Reel 0 lands wild on its two lower rows; the bottom line pays 1s through it.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {10, 6, 7, 8, 9, W, 2, 3, 4, 5, W, 1, 1, 4, 5};
        reply.strip_start_indexes = {StopTwoLow, StopPlain, StopPlain, StopPlain, StopPlain};
        reply.line_pay = {slottest::Pay(2, 1, 5)};
        reply.win_sum = 500;
    });
    Land();
    SymbolController* anchor = Result(0, 1);
    ASSERT_EQ(anchor->SymbolSpriteNameSet, "12_r_2");
    ASSERT_TRUE(StepUntil([&] { return anchor->SymbolEffectOnce != nullptr; }, 5.0f));
    EXPECT_FALSE(anchor->IsLineRewardEffect) << "the wild shows its effect, not the highlight";
    EXPECT_FALSE(Result(0, 0)->IsLineRewardEffect);
    EXPECT_TRUE(Result(1, 0)->IsLineRewardEffect);
    // Each win step stands 0.06 s longer than the base's.
    EXPECT_NEAR(machine->Grid().LineEffectDelay, machine->LineEffectDelaySet + Machine::LineEffectExtraSeconds, 0.05f);
}

TEST_F(VezidaDiruduTest, AWildGroupsTipShowsTheRedAndTheBlueWildAndAnyOtherGroupItsOwnIcon) {
    sprites.Add("12_r_1");
    sprites.Add("12_b_1");
    BuildAndBet();
    // The top row pays wilds on reels 0 to 2, the middle row 1s on reels 0 to 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {W, W, W, 4, 5, 1, 1, 1, 2, 3, 2, 2, 2, 5, 6};
        reply.strip_start_indexes = {StopOneTop, StopOneTop, StopOneTop, StopPlain, StopPlain};
        reply.line_pay = {slottest::Pay(1, W, 30), slottest::Pay(0, 1, 3)};
        reply.win_sum = 33;
    });
    Land();
    const auto shown = [this](const std::string& prefix) {
        return std::any_of(scene.log.begin(), scene.log.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    ASSERT_TRUE(StepUntil([&] { return shown("line3:3:") && shown("line:3:"); }, 10.0f));
    EXPECT_EQ(scene.icons, std::make_pair(true, false)) << "the blue wild beside the red one, no third icon";
    EXPECT_EQ(scene.iconScale, ReelGrid::SymbolIconScaleSet);
    EXPECT_TRUE(reports.Has(std::string(Machine::ShownWilds) + ": the win tip shows the red and the blue wild"));
}

TEST_F(VezidaDiruduTest, AScatterUnderAFullReelWildPlaysItsEffectInTheStickyLayerForTwoSeconds) {
    // Every strip starts with a scatter: the plain stop lays one in the top row.
    for (auto at = bundle.text.find(RunStrip); at != std::string::npos; at = bundle.text.find(RunStrip, at + 1))
        bundle.text.replace(at, 1, "13");
    BuildAndBet();
    auto* effect = engine::GameObject::Create("ScatterEffect");
    effect->AddComponent<SymbolEffectController>();
    vezida->ScatterEffectGo = effect;
    // Reel 0 lands all wild and its copy covers reel 4, whose top row holds the fourth scatter.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        auto grid = WindowWithWildReels({0});
        for (int reel = 1; reel < Reels; ++reel) grid[static_cast<std::size_t>(reel)] = 13;
        reply.element = grid;
        reply.strip_start_indexes = {StopThree, StopPlain, StopPlain, StopPlain, StopPlain};
        reply.free_spin_num = 10;
    });
    Land();
    ASSERT_NE(vezida->StickyWild(4), nullptr);
    engine::Transform* layer = machine->Grid().CurSlotStickyReelsContainer
                                   ? machine->Grid().CurSlotStickyReelsContainer->transform()
                                   : machine->Grid().CurSlotStickyReels->transform();
    const auto played = [layer]() -> engine::Transform* {
        for (int i = 0; i < layer->childCount(); ++i) {
            engine::Transform* child = layer->GetChild(i);
            if (child->gameObject()->activeSelf() &&
                child->gameObject()->GetComponent<SymbolEffectController>() != nullptr &&
                child->gameObject()->GetComponent<SymbolController>() == nullptr)
                return child;
        }
        return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return played() != nullptr; }, 10.0f));
    const engine::Vector2 base = machine->Grid().CurSlotReelPosList[4];
    EXPECT_NEAR(played()->localPosition().x, base.x, 0.01f);
    EXPECT_NEAR(played()->localPosition().y, base.y + 2.0f * machine->Grid().SymbolHeight(), 0.01f) << "the top row";
    EXPECT_TRUE(reports.Has(std::string(Machine::ShownWilds) +
                            ": the scatter on reel 5, row 1 from the top, glows through its full-reel wild"));
    // Two real seconds, then it is gone.
    const engine::Ref<engine::GameObject> first = played()->gameObject();
    for (int i = 0; i < 2 * 45 - 5; ++i) Step();
    EXPECT_TRUE(first && first->activeSelf());
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_FALSE(first && first->activeSelf());
}

}  // namespace

namespace {

TEST_F(VezidaDiruduTest, EnteringAgainRedrawsTheLastWindowWithItsTallWildsAndNoMysterySymbol) {
    // The last reply's window, the top row first: reel 2 (from 0) wild on its two upper rows, reel 0 a mystery
    // symbol on its top row, and 16 entries of which the last is ignored.
    std::vector<std::int32_t> last = {Rules::MysterySymbol, 2, W, 4, 5, 6, 7, W, 8, 9, 1, 2, 3, 4, 5, W};
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    ClientBase::SlotMachineData_N->LastResult_ServerData = last;
    BuildAndBet();
    EXPECT_EQ(Result(2, 1)->Link_Type, "0");
    EXPECT_FALSE(Result(2, 1)->GetContainerActive());
    EXPECT_EQ(Result(2, 2)->Link_Type, "1");
    EXPECT_EQ(Result(2, 2)->SymbolSpriteNameSet, "") << "the middle reel's wild keeps its own sprite";
    EXPECT_EQ(Result(2, 0)->CurSymbolData->Id, 3);
    const std::int32_t shown = Result(0, 2)->CurSymbolData->Id;
    EXPECT_TRUE(shown >= Rules::FirstPlain && shown <= Rules::LastPlain) << shown;
    EXPECT_EQ(Result(0, 0)->CurSymbolData->Id, 1);
    // Nothing above the window hangs into it.
    for (int reel = 0; reel < Reels; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolListDic[reel];
        for (std::size_t i = Rows; i < Rows + 2 && i < cells.size(); ++i)
            EXPECT_FALSE(cells[i]->CurSymbolData->Id == W && cells[i]->Link_Type == "1") << "reel " << reel << " cell " << i;
    }
}

}  // namespace
