// Davizivu (machine 61): the chip rule and the run of chip reels as both sides count them, and the machine played
// on scripted replies at 45 frames per second on its shipped definition: a matching spin whose chips are collected
// before its end, a jackpot chip's collection waiting for its pop-up, a spin without a match collecting nothing,
// free spins whose reels 0 and 1 show one column, and a re-spin resumed from the room that plays to its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/hold/SlotMachineController_Davizivu.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "slotdef/Definition.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Davizivu = SlotMachineController_Davizivu;
using Rules = slotdef::Rules_Davizivu;
using Column = std::array<std::int32_t, 3>;

TEST(DavizivuChipRule, TheLowestSymbolOneToFourOnBothFirstReelsMatchesInAnyRows) {
    struct Case {
        Column First, Second;
        std::int32_t Match;
    };
    for (const Case& c : {Case{{2, 7, 3}, {3, 9, 2}, 2},    // both 2 and 3: the lowest
                          Case{{1, 1, 5}, {6, 8, 9}, 0},    // nothing on reel 1
                          Case{{4, 5, 6}, {11, 5, 6}, 0},   // a wild next to a 4, and 5 is no match symbol
                          Case{{3, 8, 8}, {9, 9, 3}, 3},    // top row and bottom row
                          Case{{4, 4, 4}, {4, 10, 10}, 4},  // the highest match symbol
                          Case{{1, 6, 7}, {8, 9, 1}, 1}}) {
        EXPECT_EQ(Rules::MatchOf(c.First, c.Second), c.Match) << c.First[0] << c.First[1] << c.First[2];
    }
    EXPECT_EQ(Rules::MatchOf(std::array<std::int32_t, 2>{2, 2}, Column{2, 2, 2}), 0) << "a reel that is not full";
}

TEST(DavizivuChipRule, TheRunEndsAtTheFirstReelFromReel2WithoutAChip) {
    constexpr std::int32_t c = Rules::FirstChip;
    struct Case {
        const char* Name;
        // Columns top row first.
        std::array<Column, 5> Reels;
        int Break;
        bool Due;
    };
    const std::array<Column, 2> match = {{{2, 5, 6}, {7, 2, 8}}};
    const std::array<Column, 2> none = {{{1, 1, 5}, {6, 8, 9}}};
    const auto of = [](const std::array<Column, 2>& first, Column r2, Column r3, Column r4) {
        return std::array<Column, 5>{first[0], first[1], r2, r3, r4};
    };
    for (const Case& k : {Case{"chips on reels 2 and 3", of(match, {c, 5, 6}, {7, c, 8}, {5, 6, 7}), 4, true},
                          Case{"a chip on reel 2 alone", of(match, {5, 6, c}, {5, 6, 7}, {c, 6, 7}), 3, true},
                          Case{"no chip on reel 2", of(match, {5, 6, 7}, {c, c, c}, {c, 6, 7}), 2, false},
                          Case{"chips on reels 2 to 4", of(match, {c, 5, 6}, {c, 5, 6}, {5, 27, 6}), 5, true},
                          Case{"no match", of(none, {c, 5, 6}, {c, 5, 6}, {c, 6, 7}), 5, false}}) {
        const auto run = Rules::RunOf([&](int reel, int row) { return k.Reels[reel][row]; });
        EXPECT_EQ(run.BreakReel, k.Break) << k.Name;
        EXPECT_EQ(run.Due, k.Due) << k.Name;
        EXPECT_EQ(run.Collects(0), k.Due) << k.Name << ": the first reels' chips go with the run";
        EXPECT_FALSE(run.Collects(k.Break)) << k.Name;
    }
}

// What the machine tells the screen, with the frame each line came at.
struct Heard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where != Davizivu::ShownCollection && where != Davizivu::ShownChipRule) return;
        lines.emplace_back(text);
        frames.push_back(engine::Time::frameCount());
    }
    std::vector<std::string> lines;
    std::vector<long long> frames;
};

class DavizivuTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(Rules::Code);
        ASSERT_FALSE(bundle.text.empty());
        machineOf = [this] { return Build61(); };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    Davizivu* Build61() {
        auto* object = slottest::StickyMachineObject();
        holdtest::LaySceneTexts(object);
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        davizivu = object->AddComponent<Davizivu>();
        machine = davizivu;
        holdtest::AnswerReSpinCountChanges(this);
        slottest::MachineFixture::Frames(8);
        return davizivu;
    }

    // One reply: the grid (top row first), the win, the jackpot results (type as listed, grand 0 to mini 3; value;
    // cell), the free spins won and the re-spins left.
    void Reply(std::vector<std::int32_t> grid, std::int64_t win = 0, std::vector<std::array<std::int64_t, 3>> jackpots = {},
               int freeSpins = 0, int reSpinsLeft = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            holdtest::FillReply(reply, grid, reSpinsLeft, win, jackpots);
            reply.free_spin_num = freeSpins;
        });
    }

    Davizivu* davizivu = nullptr;
    TipJackpotGot* popup = nullptr;
    Heard heard;
};

// Reels 0 and 1 show {3, 7, 2} and {9, 2, 3} (a match of 2); reel 2 a x2 chip (17) on top and a x0.5 chip (14) at
// the bottom, reel 3 a mini chip (24) in the middle row (cell 8), reel 4 no chip: the run breaks at reel 4.
const std::vector<std::int32_t> kMatchWithMini = {3, 9, 17, 1, 5,   //
                                                  7, 2, 5, 24, 6,   //
                                                  2, 3, 14, 6, 8};

TEST_F(DavizivuTest, AMiniChipsCollectionWaitsForItsPopupAndTheSpinEndsAfterIt) {
    BuildAndBet();
    Reply(kMatchWithMini, 5250, {{3, 5000, 8}});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 30.0f));
    EXPECT_EQ(davizivu->ChipEffectiveDataType, 2);
    EXPECT_EQ(davizivu->ChipRun.BreakReel, 4);
    EXPECT_EQ(popup->Value, 5000);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pop-up stops the game clock";
    const int updates = Count("Svr_ChipsUpdate");
    const std::vector<std::string> collected(heard.lines.end() - 4, heard.lines.end());
    const std::vector<std::string> expected = {"collecting 3 chips of reels 1 to 4", "reel 3 row 1 pays 200, 200 so far",
                                               "reel 3 row 3 pays 50, 250 so far",
                                               "reel 4 row 2 MINI pays 5,000, 5,250 so far"};
    EXPECT_EQ(collected, expected) << "top row first, the mini by the result of its own cell";
    // One chip a second.
    ASSERT_GE(heard.frames.size(), 3u);
    EXPECT_NEAR(static_cast<double>(heard.frames[heard.frames.size() - 2] - heard.frames[heard.frames.size() - 3]) / 45.0,
                1.0, 0.05);

    // The collection waits as long as the pop-up stays open, and the player cannot leave meanwhile.
    Dispatcher::Dispatch("BackToHome");
    for (int frame = 0; frame < 10 * 45; ++frame) Step();
    EXPECT_EQ(Count("SpinEnd"), 0);
    EXPECT_TRUE(davizivu->CollectionPending());
    EXPECT_EQ(scene.homes, 0);
    popup->HideMe();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 5.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(davizivu->SpinRewardAmount, 5250);
    EXPECT_TRUE(machine->SpinRecord()->JackpotResultList->empty());
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates + 1) << "the coin update comes with the spin's end";
}

TEST_F(DavizivuTest, AGrandChipOnReel0ShowsTheGrandInThePopupAndTheCollectionGoesOnAfterIt) {
    BuildAndBet();
    // A match of 1; the grand chip (27) on reel 0's top row (cell 0) and a x1 chip (15) on reel 2's middle row.
    Reply({27, 1, 5, 6, 7,  //
           1, 8, 15, 7, 8,  //
           9, 9, 6, 8, 9},
          500100, {{0, 500000, 0}});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 30.0f));
    EXPECT_EQ(popup->Type, 0) << "the pop-up's pictures run from the grand down";
    EXPECT_EQ(popup->Value, 500000);
    EXPECT_EQ(heard.lines.back(), "reel 1 row 1 GRAND pays 500,000, 500,000 so far");
    popup->HideMe();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 5.0f));
    EXPECT_EQ(heard.lines.back(), "reel 3 row 2 pays 100, 500,100 so far") << "the chip after the grand";
}

TEST_F(DavizivuTest, TheLargestCollectionVisitsAllThirteenChipsReelByReelFromTheTop) {
    BuildAndBet();
    // Reels 0 and 1 each keep one cell for the matching 3; the other 13 cells show x1 chips.
    Reply({3, 15, 15, 15, 15,  //
           15, 3, 15, 15, 15,  //
           15, 15, 15, 15, 15},
          1300);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 40.0f));
    const auto first = std::find(heard.lines.begin(), heard.lines.end(), "collecting 13 chips of reels 1 to 5");
    ASSERT_NE(first, heard.lines.end());
    ASSERT_EQ(heard.lines.end() - first, 14);
    EXPECT_EQ(*(first + 1), "reel 1 row 2 pays 100, 100 so far") << "reel 1's top row holds the 3";
    EXPECT_EQ(*(first + 3), "reel 2 row 1 pays 100, 300 so far");
    EXPECT_EQ(heard.lines.back(), "reel 5 row 3 pays 100, 1,300 so far");
}

TEST_F(DavizivuTest, AMatchingSpinReadsReel2sStopOnItsBreakStripAndAnotherOnItsOwn) {
    const auto definition = slotdef::Definition::Parse(bundle.text);
    const auto& breakStrip = definition.Reels[2].ExtraStrip;
    const auto& ownStrip = definition.Reels[2].Strip;
    ASSERT_GE(breakStrip.size(), 8u);
    constexpr std::size_t stop = 5;
    // The window bottom row first, then the cell above it, as the strip writes them from the top at the stop.
    const auto windowOf = [&](const std::vector<std::int32_t>& strip) {
        return std::vector<std::int32_t>{strip[stop + 2], strip[stop + 1], strip[stop], strip[stop - 1]};
    };
    ASSERT_NE(windowOf(breakStrip), windowOf(ownStrip)) << "the test needs strips that differ there";
    BuildAndBet();
    const auto stops = [&](ProtoMessage::SpinResp& reply) {
        reply.strip_start_indexes = {0, 0, static_cast<std::int32_t>(stop), 0, 0};
    };
    for (const bool match : {true, false}) {
        SCOPED_TRACE(match ? "a match" : "no match");
        Reply({match ? 2 : 6, 2, 17, 5, 6,  //
               7, 9, 5, 6, 7,               //
               8, 10, 6, 7, 8});
        const auto edit = script.back();
        script.back() = [=](ProtoMessage::SpinResp& reply) {
            edit(reply);
            stops(reply);
        };
        Land();
        std::vector<std::int32_t> window;
        for (const auto& symbol : machine->Grid().CurReelSymbolResultDataExtraDic[2])
            window.push_back(symbol ? symbol->Id : -1);
        EXPECT_EQ(window, windowOf(match ? breakStrip : ownStrip));
        StepUntil([&] { return !davizivu->CollectionPending(); }, 10.0f);
        for (int frame = 0; frame < 3 * 45; ++frame) Step();
    }
}

TEST_F(DavizivuTest, TheChipAnticipationHoldsEachReelOfTheRunAndLetsTheReelAfterItsBreakFollowAtOnce) {
    constexpr std::int32_t c = 15;
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Grid;
        // Whether the stop of reel 3 and of reel 4 waited for the anticipation.
        bool ThreeHeld, FourHeld;
    };
    const std::vector<Case> cases = {
        {"chips on reels 2 and 3", {2, 2, c, c, 5, 6, 7, 5, 6, 7, 8, 9, 6, 7, 8}, true, true},
        {"a chip on reel 2 alone", {2, 2, c, 5, 5, 6, 7, 5, 6, 7, 8, 9, 6, 7, 8}, true, false},
        {"no match", {2, 6, c, c, 5, 6, 7, 5, 6, 7, 8, 9, 6, 7, 8}, false, false},
    };
    BuildAndBet();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Reply(k.Grid);
        std::array<long long, 5> placed{};
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        std::int32_t seen = -1;
        bool started = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // The stops of this spin, from its reset on.
                started = started || machine->Grid().CurReelStopDataCompleteIndex < 0;
                while (started && seen < machine->Grid().CurReelStopDataCompleteIndex && seen < 4)
                    placed[++seen] = engine::Time::frameCount();
                return Count("SpinEnd") > ends;
            },
            30.0f));
        const double held = machine->Grid().ReelStopFastDelaySet;
        const double gap3 = static_cast<double>(placed[3] - placed[2]) / 45.0;
        const double gap4 = static_cast<double>(placed[4] - placed[3]) / 45.0;
        EXPECT_EQ(gap3 >= held, k.ThreeHeld) << gap3 << " s";
        EXPECT_EQ(gap4 >= held, k.FourHeld) << gap4 << " s";
        for (int frame = 0; frame < 4 * 45; ++frame) Step();
    }
}

TEST_F(DavizivuTest, ASpinWithoutAMatchCollectsNothingAndEndsAtOnce) {
    BuildAndBet();
    // Reels 0 and 1 show {1, 1, 5} and {6, 8, 9}; chips on reels 2 to 4 land but do not count.
    Reply({1, 6, 17, 17, 17,  //
           1, 8, 5, 6, 7,     //
           5, 9, 6, 7, 8});
    const long long landed = Land();
    EXPECT_FALSE(davizivu->IsChipEffective);
    EXPECT_FALSE(davizivu->IsSpinEndingCollectData);
    EXPECT_LE(engine::Time::frameCount() - landed, 3) << "no collection holds the end";
    ASSERT_FALSE(heard.lines.empty());
    EXPECT_EQ(heard.lines.back(), "no match on reels 1 and 2, the chips do not count");
}

TEST_F(DavizivuTest, AMatchWithoutAChipOnReel2CollectsNothing) {
    BuildAndBet();
    Reply({3, 3, 5, 17, 17,  //
           7, 9, 6, 6, 7,    //
           2, 8, 7, 7, 8});
    Land();
    EXPECT_TRUE(davizivu->IsChipEffective);
    EXPECT_EQ(davizivu->ChipRun.BreakReel, 2);
    EXPECT_FALSE(davizivu->IsSpinEndingCollectData);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 2) << "the bet's, then the spin's at its end";
}

TEST_F(DavizivuTest, FreeSpinsLineReel1UpWithReel0FeedBothTheSameSymbolsAndChipsAndTheirEndUnlinksThem) {
    BuildAndBet();
    // Three scatters (12) win eight free spins.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 5, 12, 6, 12,  //
                         7, 8, 9, 10, 5,    //
                         6, 7, 8, 9, 10};
        reply.free_spin_num = 8;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 15.0f));
    const float above =
        machine->Grid().CurSlotReelPosList.at(0).y + Davizivu::AboveWindowRows * machine->Grid().SymbolHeight();
    const auto y = [](const auto& cell) { return cell->transform()->localPosition().y; };
    // Each cell of reel 1 above the window shows what reel 0's cell at its place shows, a chip with its label.
    const auto sameAbove = [&](const char* when) {
        const auto& lead = machine->Grid().CurReelSymbolListDic.at(0);
        const auto& follower = machine->Grid().CurReelSymbolListDic.at(1);
        ASSERT_EQ(follower.size(), lead.size()) << when;
        int compared = 0;
        for (std::size_t i = 0; i < lead.size(); ++i) {
            if (y(lead[i]) <= above) continue;
            ++compared;
            EXPECT_EQ(follower[i]->CurSymbolData->Id, lead[i]->CurSymbolData->Id) << when << ", cell " << i;
            EXPECT_NEAR(y(follower[i]), y(lead[i]), 0.01f) << when << ", cell " << i;
            const IconNumberAuto* label = Davizivu::LabelOf(*lead[i]);
            EXPECT_EQ(Davizivu::LabelOf(*follower[i]) != nullptr, label != nullptr) << when << ", cell " << i;
        }
        EXPECT_GT(compared, 0) << when;
    };
    sameAbove("after the start");
    Reply({5, 5, 6, 7, 8,  //
           6, 6, 7, 8, 9,  //
           7, 7, 8, 9, 10});
    Dispatcher::Dispatch("Spin");
    for (int frame = 0; frame < 20 && machine->Grid().CurReelStopDataCompleteIndex < 0; ++frame) {
        Step();
        sameAbove("while the reels scroll");
    }
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 20.0f));

    // The free spins' end gives every reel one symbol of its own strip above the window (a chip blank shows
    // drawn chips).
    Dispatcher::Dispatch("SpinFreeEndEndTip");
    Step();
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        std::vector<std::int32_t> ids;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(reel)) {
            if (y(cell) > above && !Rules::IsChip(cell->CurSymbolData->Id)) ids.push_back(cell->CurSymbolData->Id);
        }
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        EXPECT_LE(ids.size(), 1u) << "reel " << reel;
    }
}

TEST_F(DavizivuTest, InFreeSpinsReel1ShowsReel0sColumnAndTheMatchIsRevealedWithBoth) {
    BuildAndBet();
    machine->SpinRecord()->IsFreeSpin = true;
    Reply({4, 4, 17, 6, 7,  //
           8, 8, 6, 7, 8,   //
           9, 9, 7, 8, 9},
          200);
    Land();
    for (std::int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[1][row]->CurSymbolData->Id,
                  machine->Grid().CurReelSymbolResultListDic[0][row]->CurSymbolData->Id)
            << row;
        EXPECT_FLOAT_EQ(machine->Grid().CurReelSymbolResultListDic[1][row]->transform()->localPosition().y,
                        machine->Grid().CurReelSymbolResultListDic[0][row]->transform()->localPosition().y)
            << "the linked reels stop together";
    }
    EXPECT_EQ(davizivu->ChipEffectiveDataType, 4);
    EXPECT_EQ(davizivu->ChipRun.BreakReel, 3);
    EXPECT_EQ(davizivu->SpinRewardAmount, 200);
}

TEST_F(DavizivuTest, TheRoomsHeldListKeepsItsChipsAndTurnsOtherChipCellsIntoOrdinarySymbols) {
    auto record = std::make_shared<SlotMachineData>();
    // The last spin showed chips on cells 0 (reel 0 top) and 7 (reel 2 middle).
    record->LastResult_ServerData = std::vector<std::int32_t>{17, 1, 2, 3, 4, 5, 6, 20, 8, 9, 1, 2, 3, 4, 5};
    ClientBase::SlotMachineData_N = record;
    // The room holds a chip on cell 7 alone, and one more on cell 12 (reel 2 bottom); entries past 15 are not read.
    room->sticky_list = std::vector<std::int32_t>(16, 0);
    room->sticky_list[7] = 20;
    room->sticky_list[12] = 24;
    room->sticky_list[15] = 27;
    BuildAndBet();
    const auto shown = [&](int reel, int row) {
        return machine->Grid().CurReelSymbolResultListDic[reel][row]->CurSymbolData->Id;
    };
    EXPECT_GE(shown(0, 2), 1);
    EXPECT_LE(shown(0, 2), 10) << "the chip the room does not hold gives way";
    EXPECT_EQ(shown(2, 1), 20);
    EXPECT_EQ(shown(2, 0), 24);
    EXPECT_EQ(shown(1, 2), 1) << "an ordinary symbol stays";
    EXPECT_NE(Davizivu::LabelOf(*machine->Grid().CurReelSymbolResultListDic[2][0]), nullptr)
        << "the mini chip is labelled";
    ClientBase::SlotMachineData_N = nullptr;
}

TEST_F(DavizivuTest, AReSpinResumedFromTheRoomPlaysToItsEndWithTheClockRunning) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    room->sticky_list = std::vector<std::int32_t>(15, 0);
    room->sticky_list[2] = 17;
    Reply({1, 6, 17, 5, 6,  //
           2, 8, 5, 6, 7,   //
           5, 9, 6, 7, 8},
          0, {}, 0, 1);
    Reply({1, 6, 17, 5, 6,  //
           2, 8, 5, 6, 7,   //
           5, 9, 6, 7, 8},
          200);
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
    EXPECT_EQ(Count("SpinStart"), 2) << "both re-spins left were played";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(machine->SpinRecord()->IsReSpin);
}

}  // namespace
