// DeraVozud (56) played through the real client against the local game server's real maths, stepped at 45 frames
// per second: two hundred spins whose coins add up on both sides with the pick games the seed wins played to their
// end ("Spin" ignored from the spin that won a pick until its won pop-up has closed) and its reel-high wilds joined
// and played with their wins, and the won pop-up opening 3 s of real time after an award with the sequence's last
// tier, and a wild copy holding its spin's end.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/pick/SlotMachineController_DeraVozud.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Mask.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_DeraVozud.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

constexpr int kCode = 56;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins a pick with the fourth spin.
constexpr std::uint64_t kSeed = 160;
constexpr double kFps = 45.0;

using Machine = SlotMachineController_DeraVozud;

// A cell's alpha as SymbolController sets it.
float AlphaOf(const SymbolController& cell) {
    if (cell.SymbolGroup) return cell.SymbolGroup->alpha();
    return cell.SymbolIcon ? cell.SymbolIcon->color.a : 1.0f;
}

class MachineDeraVozudTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, "daiji|"));
        ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
    }
};

TEST_F(MachineDeraVozudTest, TwoHundredSpinsWithTheirPicksAddUpAndSpinIsIgnoredThroughEachPick) {
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 40);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    slottest::ShownLines reports;
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, Machine::PickItems);
    EXPECT_GE(picks, 1);
    // The seed's free spins grow reel-high wilds beside a middle one that grows too, and show wins across them.
    EXPECT_TRUE(reports.Has("DeraVozudWilds: the wild grows over reel 3, joined on its right"));
    EXPECT_TRUE(reports.Has("DeraVozudWilds: the wild grows over reel 5, joined on its left"));
    EXPECT_TRUE(reports.Has("DeraVozudWilds: the reel-high wild on reel 4 plays with the win"));
    RecordProperty("picks", picks);
}

// A scripted award (the pick's coin update as the client router hands it on) while the pick pop-up is open.
TEST_F(MachineDeraVozudTest, AScriptedAwardOpensTheWonPopupThreeSecondsLaterWithTheLastListedTier) {
    Enter(kCode, kBet, 40);
    auto& flow = Pick().PickFlow;
    for (int spin = 0; spin < 100 && !flow.IsPending(); ++spin) ASSERT_TRUE(NextSpin()) << "spin " << spin;
    ASSERT_TRUE(flow.IsPending());
    auto* popup = flow.FlowParts.Pick.get();
    auto* won = flow.FlowParts.Won.get();
    ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf(); }, 60.0));
    const auto types = *machine->SpinRecord()->JackpotResultTypes;
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 4321;
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    int frames = 0;
    for (; frames < 10 * static_cast<int>(kFps) && !won->gameObject()->activeSelf(); ++frames) Frames(1);
    ASSERT_TRUE(won->gameObject()->activeSelf());
    EXPECT_NEAR(frames / kFps, Machine::AwardSeconds, 2.0 / kFps);
    EXPECT_EQ(won->Type, types.back());
    EXPECT_EQ(won->Value, 4321);
    won->JackpotValueToTar();
    EXPECT_TRUE(StepUntil([&] { return !flow.IsPending(); }, 10.0));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The first spins whose cell reels land a wild across from a plain cell of the other block: the copy plays on the
// plain cell, which the reply shows wild and which turns into the wild over its landed symbol, and the spin ends
// only once the copy is over. Every cell landed on the strip place the reply gave it.
TEST_F(MachineDeraVozudTest, AWildCopyIntoTheOtherBlockHoldsTheSpinsEndUntilItIsOver) {
    using Rules = slotdef::Rules_DeraVozud;
    Listen({"SpinEnd"});
    Enter(kCode, kBet, 40);
    auto& m = dynamic_cast<Machine&>(Pick());
    ASSERT_TRUE(NextSpin());
    bool copied = false;
    for (int spin = 0; spin < 60 && !copied; ++spin) {
        // A won pick and a series are played through first.
        if (m.PickFlow.IsPending()) {
            PlaysThePick(Machine::PickItems);
            continue;
        }
        if (InSeries()) {
            ASSERT_TRUE(NextSpin());
            continue;
        }
        const auto before = ClientBase::Svr_SpinEventData_N->SpinResp_N;
        const auto ends = Count("SpinEnd");
        // Tapped until the machine takes it (a closing pop-up may still hold it).
        for (int tap = 0; tap < 100 && ClientBase::Svr_SpinEventData_N->SpinResp_N == before; ++tap) {
            Dispatcher::Dispatch("Spin");
            Frames(5);
        }
        ASSERT_NE(ClientBase::Svr_SpinEventData_N->SpinResp_N, before) << "spin " << spin;
        Dispatcher::Dispatch("SpinStop");
        int frame = 0, endAt = -1;
        std::array<int, 2> copyFrom{-1, -1};
        for (; frame < 20 * static_cast<int>(kFps) && endAt < 0; ++frame) {
            Frames(1);
            for (std::size_t reel = 0; reel < copyFrom.size(); ++reel)
                if (copyFrom[reel] < 0 && m.ReelEffectFlags[reel]) copyFrom[reel] = frame;
            if (Count("SpinEnd") > ends && !m.SpinRecord()->IsSpinning && !m.SpinEndHeld()) endAt = frame;
        }
        ASSERT_GE(endAt, 0) << "spin " << spin;
        ASSERT_EQ(m.CellStops.size(), static_cast<std::size_t>(Rules::Stops));
        EXPECT_FALSE(m.HoldsSpinEnd());
        for (std::int32_t reel = 0; reel < Rules::BlockReels; ++reel) {
            const auto& landed = m.Grid().CurReelSymbolResultDataExtraDic[reel];
            const auto& shown = m.Grid().CurReelSymbolResultDataListDic[reel];
            const auto& cells = m.Grid().CurReelSymbolResultListDic[reel];
            ASSERT_EQ(landed.size(), 4u);
            ASSERT_EQ(shown.size(), 4u);
            ASSERT_EQ(cells.size(), 4u);
            for (std::size_t row = 0; row < 4; ++row) {
                // The same place of the other block: two rows away.
                const std::size_t other = (row + 2) % 4;
                if (landed[row]->Id == Rules::WildSymbol || landed[other]->Id != Rules::WildSymbol) continue;
                copied = true;
                ASSERT_GE(copyFrom[static_cast<std::size_t>(reel)], 0) << "a copy ran on reel " << reel + 1;
                EXPECT_GE((endAt - copyFrom[static_cast<std::size_t>(reel)]) / kFps, Machine::CopySeconds - 1.0 / kFps);
                EXPECT_EQ(shown[row]->Id, Rules::WildSymbol);
                EXPECT_EQ(cells[row]->CurSymbolData->Id, Rules::WildSymbol);
                EXPECT_EQ(cells[row]->CurSymbolStickyData, landed[row]);
            }
            // Each cell landed on its place: the top row's first of the reel's pair, the bottom row's last.
            const auto* strip = m.Grid().StripInUse(reel);
            ASSERT_NE(strip, nullptr);
            const auto length = static_cast<std::int32_t>(strip->size());
            EXPECT_EQ(landed[3], (*strip)[static_cast<std::size_t>(length - 1 - m.CellStops[static_cast<std::size_t>(reel)])]);
            EXPECT_EQ(landed[0], (*strip)[static_cast<std::size_t>(length - 1 - m.CellStops[static_cast<std::size_t>(6 + reel)])]);
        }
    }
    EXPECT_TRUE(copied);
}

// A player who comes back to free spins whose trigger held the upper block (7, wild, 7, 7) and a lower block the
// room does not hold (one 0): once the start pop-up closes, four sticky-layer cells show the upper block over its
// cells, which run unseen in the free spin, while the lower block's cells show.
TEST_F(MachineDeraVozudTest, ResumedFreeSpinsHoldTheListedUpperBlockOnly) {
    using Rules = slotdef::Rules_DeraVozud;
    constexpr std::int32_t W = Rules::WildSymbol;
    slotmaths::SeriesState waiting;
    waiting.Bet = kBet;
    waiting.Line = 40;
    waiting.FeatureMode = 1;
    waiting.FreeLeft = 3;
    waiting.FreeDone = 5;
    waiting.Extension = {7, W, 7, 7, 9, 0, 9, 9};
    ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), kCode, waiting));
    Enter(kCode, kBet, 40);
    auto& m = dynamic_cast<Machine&>(Pick());
    EXPECT_TRUE(m.IsSticky_Up());
    EXPECT_FALSE(m.IsSticky_Down());
    const auto layer = [&] {
        std::vector<std::string> made;
        for (const auto& cell : m.StickyCells)
            made.push_back(cell ? cell->gameObject()->name() + "=" + std::to_string(cell->CurSymbolData->Id) : "-");
        return made;
    };
    ASSERT_TRUE(StepUntil([&] { return m.SpinRecord()->IsSpinning; }, 30.0));
    EXPECT_EQ(layer(), (std::vector<std::string>{"Symbol_Sticky_0_5=7", "Symbol_Sticky_1_5=13", "Symbol_Sticky_0_4=7",
                                                 "Symbol_Sticky_1_4=7", "-", "-", "-", "-"}));
    for (const auto& cell : m.StickyCells) EXPECT_TRUE(!cell || cell->IsStickyEx);
    // The win display lights the layer's cell over a held place, the reel's own cell elsewhere.
    EXPECT_EQ(m.Grid().ShownCell(0, 3), m.StickyCellAt(0, 3));
    EXPECT_EQ(m.Grid().ShownCell(1, 2), m.StickyCellAt(1, 2));
    Frames(10);
    // Rows from the bottom: 3 and 2 under the layer, 1 and 0 the lower block.
    for (std::size_t reel = 0; reel < 2; ++reel) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (const auto& running : m.Cells.CellReelSymbolController[reel][row]) {
                EXPECT_EQ(AlphaOf(*running), row >= 2 ? 0.0f : 1.0f) << "reel " << reel << " row " << row;
            }
        }
    }
}

// A player who leaves after a spin finds every reel where it stopped: the cells and reels 3 to 5 alike; each row
// of cells clips to one cell.
TEST_F(MachineDeraVozudTest, TheReelsReopenWhereThePlayerLeftThem) {
    Enter(kCode, kBet, 40);
    auto* m = dynamic_cast<Machine*>(machine);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(NextSpin());
    // Per reel the symbols of its window, bottom row first: the landed result cells, or at the build the lowest
    // cells of reels 3 to 5, which a build lays from the reel's bottom row up.
    const auto shown = [&](const Machine& at, bool built) {
        using Rules = slotdef::Rules_DeraVozud;
        std::vector<std::vector<std::int32_t>> ids;
        for (std::int32_t reel = 0; reel < Rules::Reels; ++reel) {
            ids.emplace_back();
            const auto& cells = built && reel >= Rules::BlockReels ? at.Grid().CurReelSymbolListDic.at(reel)
                                                                   : at.Grid().CurReelSymbolResultListDic.at(reel);
            for (std::size_t row = 0; row < cells.size() && row < static_cast<std::size_t>(Rules::Rows); ++row)
                ids.back().push_back(cells[row] && cells[row]->CurSymbolData ? cells[row]->CurSymbolData->Id : -1);
        }
        return ids;
    };
    const auto left = shown(*m, false);
    Leave();
    Enter(kCode, kBet, 40);
    m = dynamic_cast<Machine*>(machine);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(shown(*m, true), left);
    ASSERT_EQ(m->Cells.ReelsMasks.size(), static_cast<std::size_t>(slotdef::Rules_DeraVozud::Rows));
    for (const auto& row : m->Cells.ReelsMasks) {
        ASSERT_TRUE(row);
        const auto* rect = row->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->sizeDelta.y, m->Grid().SymbolHeight());
        EXPECT_GT(rect->sizeDelta.x, 0.0f);
        EXPECT_NE(row->gameObject()->GetComponent<engine::Mask>(), nullptr);
    }
}

using slottest::PlayingAt;

// The first free spin of the seed that grows a reel-high wild, stepped frame by frame from its reels' stop: its
// column light shows over the reel ("Mask/Effect" playing once) and goes, and then one lasting object stands over
// the reel ("Effect" playing once) with the reel's cells wild at alpha 0 under it; the spin ends only once the
// growth is over. The next spin removes the object and shows the cells again.
TEST_F(MachineDeraVozudTest, AGrowingWildLightsItsColumnThenStandsAsOneObjectOverItsFadedCells) {
    using Rules = slotdef::Rules_DeraVozud;
    // The bundle's effects, held as the machine scene holds them.
    ASSERT_NO_FATAL_FAILURE(shipped.HoldEffects(*engine::GameObject::Create("Effects")->AddComponent<ABSlotEffectPrefab>()));
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 40);
    auto& m = dynamic_cast<Machine&>(Pick());
    const auto growing = [&]() -> std::int32_t {
        for (std::int32_t reel = Rules::FirstBigWildReel; reel < Rules::Reels; ++reel)
            if (m.ReelEffectFlags[static_cast<std::size_t>(reel)]) return reel;
        return -1;
    };
    std::int32_t reel = -1;
    for (int spin = 0; spin < 300 && reel < 0; ++spin) {
        if (m.PickFlow.IsPending()) {
            PlaysThePick(Machine::PickItems);
            continue;
        }
        ASSERT_TRUE(NextSpin()) << "spin " << spin;
        for (int frame = 0; frame < 10 * static_cast<int>(kFps) && reel < 0; ++frame) {
            if (!m.SpinRecord()->IsSpinning && !m.SpinEndHeld()) break;
            Frames(1);
            reel = growing();
        }
    }
    ASSERT_GE(reel, 0) << "no wild grew";
    const auto at = static_cast<std::size_t>(reel - Rules::FirstBigWildReel);
    const std::string lightForm = m.ColumnLightForm(reel);
    bool lightShown = false, lightGoneBeforeEnd = false;
    engine::Ref<engine::GameObject> big;
    std::vector<engine::Ref<SymbolController>> under;
    std::string bigPlays;
    int frame = 0;
    for (; frame < 10 * static_cast<int>(kFps) && m.ReelEffectFlags[static_cast<std::size_t>(reel)]; ++frame) {
        Frames(1);
        if (m.ColumnLights[at]) {
            lightShown = true;
            EXPECT_EQ(m.ColumnLights[at]->name(), lightForm);
            EXPECT_EQ(PlayingAt(m.ColumnLights[at].get(), "Mask/Effect"), "animation");
        }
        if (m.BigWilds[at]) {
            EXPECT_TRUE(lightShown) << "the light runs before the reel-high wild shows";
        }
        if (m.BigWilds[at] && under.empty() && m.Grid().CurReelSymbolResultListDic[reel].front() &&
            AlphaOf(*m.Grid().CurReelSymbolResultListDic[reel].front()) == 0.0f) {
            big = m.BigWilds[at];
            bigPlays = PlayingAt(big.get(), "Effect");
            for (const auto& cell : m.Grid().CurReelSymbolResultListDic[reel]) under.push_back(cell);
        }
        lightGoneBeforeEnd = lightShown && !m.ColumnLights[at];
    }
    EXPECT_NEAR(frame / kFps, Machine::BigWildSeconds, 4.0 / kFps) << "reel " << reel;
    EXPECT_TRUE(lightShown);
    EXPECT_TRUE(lightGoneBeforeEnd);
    ASSERT_TRUE(big) << "the reel-high wild covered its cells";
    EXPECT_EQ(big->name(), m.BigWildForms[at]);
    EXPECT_EQ(bigPlays, "animation");
    ASSERT_EQ(under.size(), static_cast<std::size_t>(Rules::Rows));
    // It lasts through the spin's end and the win display over its faded wild cells, and goes with the next spin.
    const auto covered = [&] {
        for (const auto& cell : under) {
            EXPECT_EQ(AlphaOf(*cell), 0.0f);
            EXPECT_EQ(cell->CurSymbolData->Id, Rules::WildSymbol);
        }
    };
    covered();
    ASSERT_TRUE(StepUntil([&] { return !m.SpinRecord()->IsSpinning && !m.SpinEndHeld(); }, 10.0));
    Frames(static_cast<int>(kFps));
    EXPECT_TRUE(big);
    covered();
    if (m.PickFlow.IsPending()) PlaysThePick(Machine::PickItems);
    ASSERT_TRUE(NextSpin());
    EXPECT_FALSE(big);
    EXPECT_EQ(m.BigWildForms[at], nullptr);
    for (const auto& cell : under) {
        if (!cell) continue;
        EXPECT_EQ(AlphaOf(*cell), 1.0f);
    }
}

TEST(MachineDeraVozudForms, AReelHighWildJoinsAMiddleOneThatGrowsToo) {
    struct Case {
        std::int32_t reel;
        bool middleGrows;
        const char* form;
    };
    for (const Case c : {Case{2, false, "EffectWild_Big_Middle"}, Case{4, false, "EffectWild_Big_Middle"},
                         Case{2, true, "EffectWild_Big_Left"}, Case{3, true, "EffectWild_Big_Middle"},
                         Case{4, true, "EffectWild_Big_Right"}}) {
        SCOPED_TRACE(c.reel);
        EXPECT_STREQ(Machine::BigWildForm(c.reel, c.middleGrows), c.form);
    }
}

}  // namespace
