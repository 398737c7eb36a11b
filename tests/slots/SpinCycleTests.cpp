// One spin at 45 frames per second with a scripted reply: the checks before it, the local bet deduction, the
// first-stop delay, the reels placed and landed in order, "SpinEnd" then the server's coin update, the scatter
// anticipation hold with its faster reel, and the early stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/Bankrupt.h"
#include "app/payloads/BetEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using slottest::kFrame;
using slottest::MachineFixture;

// Frame numbers (from the "Spin") at which each reel had its result placed and had landed.
struct Timeline {
    // One entry per reel, counted from 1 and left at -1 while the event has not been seen, so a
    // test that reads an entry first asserts that the spin ended.
    std::vector<int> placed;
    std::vector<int> landed;
    // Stays -1 when the reels have not all landed within the 900 frames that Run steps, which is
    // why the tests assert a value above 0.
    int ended = -1;
    // The reel under anticipation at each frame (index 0: frame 1).
    std::vector<int> fast;
};

// Plays the machine without a server: the fixture raises the events a player and a server would
// raise and reads the progress straight from the grid. The reply is put in ClientBase and then
// dispatched, so both the stored reply and the event carry the same object.
class SpinCycleTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        // The fixture and ClientBase share this one object, so a test can change the player's
        // coins through `zone` at any moment, also after the machine is built or in the middle of
        // a spin.
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 100;
        ClientBase::JoinZoneResp_N = zone;
    }

    // The machine class is a parameter so that a test can run the same cycle on a subclass with
    // steps of its own.
    template <class Machine = SlotMachineController>
    void BuildAndBet(std::int32_t bet = 100) {
        Build<Machine>();
        Bet(bet);
    }

    // The reply the server would store: `grid` written top row first, reel by reel, and its coin update.
    void StoreReply(const std::vector<std::int32_t>& grid) {
        StoreReply(grid, [](ProtoMessage::SpinResp&) {});
    }
    // The edit runs on the reply before it is stored, so the machine cannot see a half-prepared
    // one. Tests also use the edit as a hook that runs at the moment of the reply.
    template <class Edit>
    void StoreReply(const std::vector<std::int32_t>& grid, Edit edit) {
        auto stored = StoredSpinReply(grid);
        edit(*stored->SpinResp_N);
        ClientBase::Svr_SpinEventData_N = stored;
    }

    // Spins, answers after `replyFrame` frames (and presses stop at `stopFrame` when not negative), and steps
    // until "SpinEnd" or 20 seconds.
    Timeline Run(const std::vector<std::int32_t>& grid, int replyFrame = 10, int stopFrame = -1) {
        return Run(
            grid, [](ProtoMessage::SpinResp&) {}, replyFrame, stopFrame);
    }
    // Each pass raises its events first and then steps one frame, so a reply at frame 10 is met by
    // the tenth step, after nine steps without it. Should the reply and the stop fall on the same
    // frame, the reply goes first. A stopFrame of -1 matches no frame, as the count starts at 1.
    template <class Edit>
    Timeline Run(const std::vector<std::int32_t>& grid, Edit edit, int replyFrame = 10, int stopFrame = -1) {
        Timeline t;
        t.placed.assign(5, -1);
        t.landed.assign(5, -1);
        Dispatcher::Dispatch("Spin");
        for (int frame = 1; frame <= 45 * 20 && t.ended < 0; ++frame) {
            if (frame == replyFrame) {
                StoreReply(grid, edit);
                Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
            }
            if (frame == stopFrame) Dispatcher::Dispatch("SpinStop");
            Frames(1);
            for (int r = 0; r < 5; ++r) {
                // The grid's index is that of the last reel done, so the test is "at least r":
                // when two reels finish within one step, both get that frame's number instead of
                // one being missed.
                if (t.placed[r] < 0 && machine->Grid().CurReelStopDataCompleteIndex >= r) t.placed[r] = frame;
                if (t.landed[r] < 0 && machine->Grid().CurReelStopEffectCompleteIndex >= r) t.landed[r] = frame;
            }
            // Pushed once per step, so frame n is found at index n - 1; the tests that read it
            // subtract 1 for this.
            t.fast.push_back(machine->Grid().FastReelIndex);
            // The end is taken from the grid's own flag and not from the "SpinEnd" event, so Run
            // also works in tests that listen to nothing.
            if (machine->Grid().IsReelStopEffectComplete) t.ended = frame;
        }
        Frames(1);  // delivers what the last frame raised
        return t;
    }

    // Five symbols a row, top row first: 1 to 5, then 6 7 1 2 3, then 4 5 6 7 1. It holds neither
    // the wild (9) nor the scatter (10), so neither sticky copies nor an anticipation hold come
    // into play.
    static std::vector<std::int32_t> Plain() { return {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}; }

    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
};

TEST_F(SpinCycleTest, ASpinStopsNoSoonerThanTheFirstDelayAndLandsReelByReelOnTheResult) {
    BuildAndBet();
    Listen({"SpinStart", "Svr_ChipsUpdate", "SpinStopEnable", "SpinEnd"});
    const auto t = Run(Plain());
    ASSERT_GT(t.ended, 0) << "the spin ends";
    // At 45 frames per second 1.5 s is 67.5 frames; one frame of tolerance makes frame 67 the
    // earliest that passes.
    EXPECT_GE(t.placed[0] * kFrame, 1.5f - kFrame) << "the first reel waits 1.5 s";
    for (int r = 1; r < 5; ++r) {
        EXPECT_GT(t.placed[r], t.placed[r - 1]) << "placed in order, reel " << r;
        EXPECT_GT(t.landed[r], t.landed[r - 1]) << "landed in order, reel " << r;
        EXPECT_GT(t.placed[r], t.landed[r - 1] - 45) << "no reel waits long without a hold, reel " << r;
    }
    // The two coin updates share a name but differ in origin: the first is the client's own
    // deduction of the bet, the second the server's balance. Payloads are kept in step with the
    // events, so these are payloads 1 and 4.
    EXPECT_EQ(events, (std::vector<std::string>{"SpinStart", "Svr_ChipsUpdate", "SpinStopEnable", "SpinEnd",
                                                "Svr_ChipsUpdate"}));
    const auto local = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[1]);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->UpdateChipsResp_N->command, "Bet");
    EXPECT_EQ(local->UpdateChipsResp_N->changeChips, -100);
    EXPECT_EQ(local->UpdateChipsResp_N->finalChips, 0) << "coins equal to the bet still spin";
    // The deduction of 100 - 100 = 0 is only announced for display. Because the stored balance
    // stays as it was, a later test can run several spins on the same 100 coins.
    EXPECT_EQ(zone->chips, 100) << "the stored coins do not change";
    EXPECT_EQ(payloads[4], ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N);

    const auto grid = Plain();
    for (int reel = 0; reel < 5; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_FLOAT_EQ(cells[0]->transform()->localPosition().y, machine->Grid().CurReelDataList[reel]->Y) << reel;
        // The reply lists the top row first while the cells count from the bottom, hence 2 - row.
        // For reel 3 the bottom cell is element 2 * 5 + 3 = 13, a 7 in this grid, and the top cell
        // is element 3, a 4.
        for (int row = 0; row < 3; ++row) {
            // Row 0 is the bottom: element 10 + reel.
            EXPECT_EQ(cells[static_cast<std::size_t>(row)]->CurSymbolData->Id, grid[(2 - row) * 5 + reel]) << reel;
            // A symbol is 150 units high, so the three cells must rest at 0, 150 and 300.
            EXPECT_NEAR(cells[static_cast<std::size_t>(row)]->transform()->localPosition().y, 150.0f * row, 0.01f);
        }
    }
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastResultindex, (std::vector<std::int32_t>{27, 26, 25, 24, 23}));
}

TEST_F(SpinCycleTest, TooFewCoinsGoToTheBankruptStepAndASecondSpinWaitsForTheEnd) {
    // One coin short of the bet of 100, the closest balance that must be refused; the exact amount
    // is tried further down.
    zone->chips = 99;
    BuildAndBet();
    Listen({"SpinStart", "Svr_ChipsUpdate"});
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{}) << "no spin, no coin change";
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning);

    zone->chips = 100;  // exactly the bet
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(Count("SpinStart"), 1) << "coins exactly equal to the bet pay for a spin";
    // No reply was sent for the spin above, so it is still running when this press arrives.
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(Count("SpinStart"), 1) << "a spin while one runs is ignored";
}

TEST_F(SpinCycleTest, AutoSpinWithOneLeftRunsItAndEnds) {
    BuildAndBet();
    // The record is set by hand in place of a "SpinAuto" event, so that the test starts right at
    // the last automatic spin.
    machine->SpinRecord()->IsAutoSpin = true;
    machine->SpinRecord()->AutoSpinCount = 1;
    Listen({"SpinStart"});
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(Count("SpinStart"), 1);
    // The count falls from 1 to 0 and the mode ends as the spin starts: two frames have run and no
    // reply has come.
    EXPECT_FALSE(machine->SpinRecord()->IsAutoSpin);
    EXPECT_EQ(machine->SpinRecord()->AutoSpinCount, 0);
}

TEST_F(SpinCycleTest, TwoScattersHoldTheNextReelWhileItScrollsFaster) {
    BuildAndBet();
    auto* effect = engine::GameObject::Create("Anticipation");
    auto* holders = engine::GameObject::Create("Holders");
    machine->Grid().ScaterReelEffect = effect;
    for (int r = 0; r < 5; ++r)
        machine->Grid().ScaterReelEffectPlaceHolder.push_back(engine::GameObject::Create("Holder", holders));
    // Scatters (10) on reels 0 and 1.
    const auto t = Run({10, 10, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1});
    ASSERT_GT(t.ended, 0);
    EXPECT_EQ(machine->Grid().ScaterCount, 2);
    EXPECT_TRUE(machine->Grid().IsScaterReelEffectEver);
    // 2 s is 90 frames, counted from the frame in which the second scatter's reel had its result
    // placed.
    EXPECT_GE((t.placed[2] - t.placed[1]) * kFrame, 2.0f) << "the third reel is held 2 s";
    const int held = t.placed[1];
    // 0.6 s is 27 frames, so the two samples lie on either side of it: 20 frames (about 0.44 s)
    // after the second reel was placed no reel is fast, and 35 frames (about 0.78 s) after it reel
    // 2 is.
    EXPECT_EQ(t.fast[held + 20 - 1], -1) << "not before 0.6 s";
    EXPECT_EQ(t.fast[held + 35 - 1], 2) << "then the held reel scrolls faster";
    EXPECT_FALSE(effect->activeSelf()) << "the effect is put away after 1.9 s";
    // The effect was created without a parent, so finding it under the holders' common parent
    // shows that the grid moved it there and did not leave it on the holder of one reel.
    EXPECT_EQ(effect->transform()->parent(), holders->transform());

    // The same hold with the player's early stop.
    events.clear();
    // The stop is pressed at frame 5, before the reply at frame 10. It may shorten the ordinary
    // waits but must leave the anticipation at its full length.
    const auto early = Run({10, 10, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}, 10, 5);
    ASSERT_GT(early.ended, 0);
    EXPECT_GE((early.placed[2] - early.placed[1]) * kFrame, 2.0f) << "the hold still applies";
}

TEST_F(SpinCycleTest, AReelNamedWithoutAnticipationCancelsTheHold) {
    const auto at = bundle.text.find("NoScaterReel=\"\"");
    ASSERT_NE(at, std::string::npos);
    // The text has to change before BuildAndBet for the machine to be built with it. Reels are
    // numbered from 0, so "2" names the third reel, the one that two scatters on reels 0 and 1
    // would otherwise hold.
    bundle.text.replace(at, 15, "NoScaterReel=\"2\"");
    BuildAndBet();
    auto* effect = engine::GameObject::Create("Anticipation");
    machine->Grid().ScaterReelEffect = effect;
    for (int r = 0; r < 5; ++r)
        machine->Grid().ScaterReelEffectPlaceHolder.push_back(engine::GameObject::Create("Holder"));
    const auto t = Run({10, 10, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1});
    ASSERT_GT(t.ended, 0);
    EXPECT_LT((t.placed[2] - t.placed[1]) * kFrame, 1.0f) << "no 2 s hold before reel 2";
    // Covers each frame from the placing of reel 1 up to, but not including, that of reel 2, which
    // is the stretch where a held reel would speed up.
    for (int frame = t.placed[1]; frame < t.placed[2]; ++frame)
        EXPECT_EQ(t.fast[static_cast<std::size_t>(frame - 1)], -1) << "no faster reel";
}

TEST_F(SpinCycleTest, AnEarlyStopWaitsForTheResultThenStopsOneReelAFrame) {
    BuildAndBet();
    const auto t = Run(Plain(), 20, 2);
    ASSERT_GT(t.ended, 0);
    // The stop is pressed at frame 2, but the reply is raised just before step 20, which makes 20
    // the earliest frame in which a result can be placed.
    EXPECT_GE(t.placed[0], 20) << "nothing stops before the result";
    EXPECT_LT(t.placed[0], 67) << "the first-stop delay is cut";
    // Reels 0-2 a frame apart; from the third on too few reels are left for a trigger, so 0.002 s holds.
    EXPECT_EQ(t.placed[1] - t.placed[0], 1);
    EXPECT_EQ(t.placed[2] - t.placed[1], 1);
    // 0.002 s is far shorter than a frame of about 0.022 s, yet a wait still costs one whole extra
    // step, so the gap is 2 frames and not 1.
    EXPECT_EQ(t.placed[3] - t.placed[2], 2);
    EXPECT_EQ(t.placed[4] - t.placed[3], 2);
    EXPECT_TRUE(machine->Grid().IsScaterNotEnough);
}

TEST_F(SpinCycleTest, SpinningReelsRefillByGroupsAndMakeCellsOnlyWhenThePoolRunsDry) {
    const auto at = bundle.text.find("ReelSymbolCount=\"8\"");
    ASSERT_NE(at, std::string::npos);
    // Lowers the number of cells below which a reel refills from 8 to 6, so that the 4 cells of
    // the build call for exactly one more group.
    bundle.text.replace(at, 19, "ReelSymbolCount=\"6\"");
    BuildAndBet();
    EXPECT_EQ(machine->Grid().CurReelSymbolListDic[0].size(), 4u) << "one group at the build";
    EXPECT_EQ(machine->Grid().CurReelSymbolListDic_Free[0].size(), 2u);
    Dispatcher::Dispatch("Spin");
    Frames(2);
    // The group of 4 takes the 2 free cells and needs 2 new ones, so the reel goes from 4 active
    // and 2 free to 8 active and none free.
    EXPECT_EQ(machine->Grid().CurReelSymbolListDic[0].size(), 8u) << "4 below 6: one more group, 2 cells made for it";
    EXPECT_EQ(machine->Grid().CurReelSymbolListDic_Free[0].size(), 0u);
    std::size_t most = 0;
    // Without a reply the reels keep scrolling, so these 60 frames (about 1.3 s) exercise the
    // refill over and over.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const std::size_t cells =
            machine->Grid().CurReelSymbolListDic[0].size() + machine->Grid().CurReelSymbolListDic_Free[0].size();
        // Active and free cells are counted together because recycling moves a cell from one list
        // to the other and leaves the sum alone; only newly made cells raise it.
        most = std::max(most, cells);
        EXPECT_GE(machine->Grid().CurReelSymbolListDic[0].size(), 6u) << frame;
        // Cells of one reel sit one symbol height apart.
        const auto& active = machine->Grid().CurReelSymbolListDic[0];
        for (std::size_t i = 1; i < active.size(); ++i)
            EXPECT_NEAR(active[i]->transform()->localPosition().y - active[i - 1]->transform()->localPosition().y,
                        150.0f, 0.01f);
    }
    EXPECT_LE(most, 10u) << "recycled, not made anew";
}

TEST_F(SpinCycleTest, StickyWildsStayAsOneCopyDuringFreeSpinsAndGoAtTheNextPaidSpin) {
    const auto at = bundle.text.find("Sticky=\"false\"");
    ASSERT_NE(at, std::string::npos);
    bundle.text.replace(at, 14, "Sticky=\"true\"");
    // Built by hand because this test needs a second reels object and a container template. The
    // children are in place before the machine controller is added, and the container is handed
    // over before the first frame runs.
    auto* controller = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine"));
    engine::GameObject::Create("Reels", controller)->AddComponent<SlotReelsController>();
    auto* stickyArea = engine::GameObject::Create("ReelsSticky", controller);
    stickyArea->AddComponent<SlotReelsController>();
    auto* containerTemplate = engine::GameObject::Create("StickyContainer", controller);
    machine = controller->AddComponent<SlotMachineController>();
    machine->Grid().CurSlotStickyReelsContainerSet = containerTemplate->AddComponent<engine::RectTransform>();
    Frames(8);
    ASSERT_NE(machine->Grid().CurSlotStickyReels, nullptr);
    auto bet = std::make_shared<BetEventData>();
    bet->Bet = 100;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);

    machine->SpinRecord()->IsFreeSpin = true;
    // A wild (9) on the bottom row of the first reel.
    const std::vector<std::int32_t> grid{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 9, 5, 6, 7, 1};
    ASSERT_GT(Run(grid).ended, 0);
    // A reference into the grid's own table, so the later checks on slots[0] see what the next
    // spins do to it. Slots count from the bottom, and element 10 of the reply is the bottom cell
    // of reel 0.
    auto& slots = (*machine->Grid().CurReelSymbolResultStickyListDic)[0];
    ASSERT_NE(slots[0], nullptr) << "the landed wild left a sticky copy";
    // The engine's Ref compares equal to null once its object is destroyed, which the last check
    // relies on; a plain pointer would be left dangling there.
    const engine::Ref<SymbolController> copy = slots[0];
    EXPECT_TRUE(copy->IsSticky);
    EXPECT_EQ(copy->CurSymbolData->Id, 9);
    ASSERT_NE(machine->Grid().CurSlotStickyReelsContainer, nullptr);
    EXPECT_EQ(machine->Grid().CurSlotStickyReelsContainer->transform()->parent(), stickyArea->transform());
    const int cells = machine->Grid().CurSlotStickyReelsContainer->transform()->childCount();

    // The same grid lands the same wild on the occupied slot. The copy must stay the same object
    // and the container must keep its number of children.
    ASSERT_GT(Run(grid).ended, 0);
    EXPECT_EQ(slots[0].get(), copy.get()) << "a wild landing on a copy makes no second one";
    EXPECT_EQ(machine->Grid().CurSlotStickyReelsContainer->transform()->childCount(), cells);

    machine->SpinRecord()->IsFreeSpin = false;
    // Two frames and no reply: the copies go as the paid spin starts, not when it lands.
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(machine->Grid().CurSlotStickyReelsContainer, nullptr) << "the first paid spin clears the copies";
    EXPECT_TRUE(slots[0] == nullptr);
    EXPECT_TRUE(copy == nullptr) << "and destroys them";
}

TEST_F(SpinCycleTest, ALandedWildStartsItsLandingEffectFromTheMachinesEffects) {
    auto effects = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Effects");
    ASSERT_TRUE(effects.has_value());
    ASSERT_NE(effects->Instantiate(), nullptr);
    // The wild keeps its landing effect once played, so it is still there when the spin has ended.
    const auto at = bundle.text.find("EffectWildGet=\"WildGet\"");
    ASSERT_NE(at, std::string::npos);
    // Inserted right before an attribute that is already there, so the new one ends up on the same
    // element, the wild's.
    bundle.text.insert(at, "EffectGetKeep=\"true\" ");
    BuildAndBet();
    // Without the presentation, whose first step takes every landing effect off again in the landing frame.
    std::erase_if(machine->GameProcessSteps, [](const auto& step) { return step.Name == "ResultEffect"; });
    // A wild (9) on the bottom row of the first reel, the rest plain.
    ASSERT_GT(Run({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 9, 5, 6, 7, 1}).ended, 0);
    const auto& cells = machine->Grid().CurReelSymbolResultListDic[0];
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_EQ(cells[0]->CurSymbolData->Id, 9);
    EXPECT_NE(cells[0]->SymbolWildGetEffect, nullptr) << "the wild's landing effect was made";
    EXPECT_EQ(cells[1]->SymbolWildGetEffect, nullptr) << "a plain cell has none";
}

TEST_F(SpinCycleTest, ASmallWinPlaysItsClipAtTheEndUnlessItAwardsFreeSpins) {
    BuildAndBet();
    const auto low = audio::MakeClip("small-low", 1.0f);
    const auto high = audio::MakeClip("small-high", 1.0f);
    // Order matters: the first clip is for the smaller wins and the second for the larger. With a
    // bet of 100, a win of 400 is 4 times the bet and picks the first, 500 is 5 times and picks
    // the second.
    machine->BigWinSmallAus = {low, high};
    struct Case {
        const char* sentence;
        std::int64_t win;
        int freeSpins;
        std::shared_ptr<audio::AudioClip> played;
    };
    const Case cases[] = {
        {"4 times the bet: the first clip", 400, 0, low},
        {"5 times the bet: the second clip", 500, 0, high},
        {"a small win that awards free spins: silent", 400, 8, nullptr},
    };
    for (const auto& c : cases) {
        stage.played.clear();
        zone->chips = 1000;
        ASSERT_GT(Run(Plain(),
                      [&](ProtoMessage::SpinResp& r) {
                          r.win_sum = c.win;
                          r.free_spin_num = c.freeSpins;
                      })
                      .ended,
                  0)
            << c.sentence;
        // The win counts as small in the silent case too; the free-spin award withholds the clip,
        // not the classification.
        EXPECT_TRUE(machine->SpinRecord()->IsBigWinSmall) << c.sentence;
        std::vector<std::shared_ptr<audio::AudioClip>> small;
        // Other clips may play during a spin, so just the two under test are kept, in the order
        // they were played.
        for (const auto& clip : stage.played)
            if (clip == low || clip == high) small.push_back(clip);
        EXPECT_EQ(small, c.played ? std::vector{c.played} : std::vector<std::shared_ptr<audio::AudioClip>>{})
            << c.sentence;
        machine->SpinRecord()->IsFreeSpinData = false;
    }
}

// The spin that wins free spins is paid like any other: the balance after its win goes to the bar at its end, so
// that the bar holds what the player has while the free spins leave their own updates to the series' end.
TEST_F(SpinCycleTest, TheSpinThatWinsFreeSpinsShowsItsCoinsAndAFreeSpinLeavesThemToTheEnd) {
    BuildAndBet();
    struct Case {
        const char* sentence;
        int freeSpins;
        bool inFree;
        bool shown;
    };
    const Case cases[] = {
        {"a paid spin", 0, false, true},
        {"a paid spin that wins free spins", 8, false, true},
        {"a free spin", 0, true, false},
        {"a free spin that wins more free spins", 8, true, false},
    };
    Listen({"SpinEnd", "Svr_ChipsUpdate"});
    for (const auto& c : cases) {
        events.clear();
        payloads.clear();
        zone->chips = 1000;
        // Set before the spin starts, since the machine decides by this mode whether the spin's
        // coins are shown at its end.
        machine->SpinRecord()->IsFreeSpin = c.inFree;
        ASSERT_GT(Run(Plain(),
                      [&](ProtoMessage::SpinResp& r) {
                          r.win_sum = 200;
                          r.free_spin_num = c.freeSpins;
                      })
                      .ended,
                  0)
            << c.sentence;
        const auto end = std::find(events.begin(), events.end(), "SpinEnd");
        ASSERT_NE(end, events.end()) << c.sentence;
        const auto& update = ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N;
        // Searches from "SpinEnd" onwards and compares the payload object itself, so the client's
        // own bet deduction, which has the same event name, cannot pass for the server's update.
        const bool shown = std::find(payloads.begin() + (end - events.begin()), payloads.end(), update) != payloads.end();
        EXPECT_EQ(shown, c.shown) << c.sentence;
        // Cleared by hand because no series is played here; otherwise the award of one case would
        // still be pending when the next one spins.
        machine->SpinRecord()->IsFreeSpinData = false;
    }
    machine->SpinRecord()->IsFreeSpin = false;
}

// A machine that overrides two steps: the bus reaches the overrides.
class CountingMachine : public SlotMachineController {
public:
    void OnSpinBankrupt() override { ++bankrupt; }
    // The co_return makes this a coroutine, as the caller expects a routine to run. It counts the
    // call and finishes at once, in place of the base class's step.
    engine::Routine OnBankruptDetect() override {
        ++detected;
        co_return;
    }
    int bankrupt = 0;
    int detected = 0;
};

TEST_F(SpinCycleTest, TheBankruptStepsOfTheActualMachineRun) {
    zone->chips = 150;
    zone->bankrupt_bonus_left_count = 1;
    zone->bankrupt_bonus = 5000;
    BuildAndBet<CountingMachine>();
    auto* counting = static_cast<CountingMachine*>(machine);
    ConfigSettingModel::Instance()->Bankrupt = std::make_shared<::Bankrupt>();
    ConfigSettingModel::Instance()->Bankrupt->MinChip = 10;
    // The 150 coins pay for the spin, and the edit drops them to 50 as the reply arrives, so the
    // check at the spin's end meets a balance below the bet of 100. As 50 is still above the
    // minimum of 10, the step must not run.
    ASSERT_GT(Run(Plain(), [this](ProtoMessage::SpinResp&) { zone->chips = 50; }).ended, 0);
    EXPECT_EQ(counting->detected, 0) << "above the configuration's minimum";

    ConfigSettingModel::Instance()->Bankrupt->MinChip = 1000;
    zone->chips = 150;
    // The same spin again with the minimum raised to 1000: now 50 is below both the bet and the
    // minimum, and one bonus is left, so the step runs once.
    ASSERT_GT(Run(Plain(), [this](ProtoMessage::SpinResp&) { zone->chips = 50; }).ended, 0);
    EXPECT_EQ(counting->detected, 1) << "coins below the bet and the minimum, a bonus left";
    Dispatcher::Dispatch("Spin");
    Frames(2);
    EXPECT_EQ(counting->bankrupt, 1) << "50 coins cannot pay a bet of 100";
}

TEST_F(SpinCycleTest, AMachineCanEndASpinAtOnceBySnappingEveryReel) {
    BuildAndBet();
    Listen({"SpinEnd"});
    Dispatcher::Dispatch("Spin");
    Frames(3);
    StoreReply(Plain());
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Frames(1);
    ASSERT_TRUE(machine->SpinRecord()->IsSpinResult);
    // The reply has to be in before this, as the assertion above makes sure, because the reels are
    // placed on its result. All five are stopped first, and then a single call lands them
    // together.
    for (int r = 0; r < 5; ++r) machine->Grid().SpinStop(r, true, 1.0f);
    machine->Grid().LandAtOnce();
    Frames(2);
    EXPECT_EQ(Count("SpinEnd"), 1);
    for (int r = 0; r < 5; ++r) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic[r];
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_NEAR(cells[0]->transform()->localPosition().y, 0.0f, 0.01f) << r;
        EXPECT_EQ(cells[0]->CurSymbolData->Id, Plain()[static_cast<std::size_t>(10 + r)]) << r;
    }
}

TEST_F(SpinCycleTest, AReplyWithoutElementsKeepsTheReelsScrolling) {
    BuildAndBet();
    // The reply arrives but carries no grid, so it is not taken as a result. Run therefore steps
    // its full 900 frames and returns with the end still at -1.
    const auto t = Run({}, 10);
    EXPECT_LT(t.ended, 0);
    EXPECT_EQ(t.placed[0], -1);
    EXPECT_TRUE(machine->SpinRecord()->IsSpinning);
    EXPECT_FALSE(machine->SpinRecord()->IsSpinResult);
}

// The scatter count from which a stopped reel holds the next one: the minimum that wins free spins less the margin,
// each of free spins its own in free spins (a minimum of 4 and a margin of 2 there, 3 and the default 1 in the base
// game); a margin of 0 holds only at the minimum itself.
TEST_F(SpinCycleTest, TheScatterCountThatStartsTheHoldIsTheFreeSpinsOwnInFreeSpins) {
    BuildAndBet();
    machine->Grid().ScaterReelEffect = engine::GameObject::Create("Anticipation");
    for (int r = 0; r < 5; ++r)
        machine->Grid().ScaterReelEffectPlaceHolder.push_back(engine::GameObject::Create("Holder"));
    // A reference to the machine's live data, so the minimums set here are the ones the grid reads
    // in the cases below.
    auto& scatters = *machine->Grid().CurSlotData->ScatersData;
    scatters.IsLeftToRight = false;
    scatters.MinCount = 3;
    scatters.FreeSpinMinCount = 4;
    struct Case {
        const char* sentence;
        bool inFree;
        // A margin of -1 means that none is set and the default of 1 applies. In free spins a
        // minimum of 4 gives a threshold of 4 - 2 = 2 with a margin of 2, 4 - 1 = 3 with the
        // default and 4 with a margin of 0.
        std::int32_t margin, freeMargin, count;
        bool holds;
    };
    // The margin of the other mode is often chosen to expose a mix-up: in "base, 1 of 3", using
    // the free-spin margin of 2 would give 3 - 2 = 1 and start a hold.
    const Case cases[] = {
        {"base, 2 of 3 with the default margin", false, -1, 2, 2, true},
        {"base, 1 of 3", false, -1, 2, 1, false},
        {"base, a margin of 0: 2 of 3 is short", false, 0, 2, 2, false},
        {"base, a margin of 0: 3 of 3", false, 0, 2, 3, true},
        {"free spins, 2 of 4 with their margin of 2", true, -1, 2, 2, true},
        {"free spins, 1 of 4 with their margin of 2", true, -1, 2, 1, false},
        {"free spins, 2 of 4 with the default margin", true, 0, -1, 2, false},
        {"free spins, 3 of 4 with the default margin", true, 0, -1, 3, true},
        {"free spins, a margin of 0: 3 of 4 is short", true, -1, 0, 3, false},
    };
    for (const auto& c : cases) {
        machine->SpinRecord()->IsFreeSpin = c.inFree;
        machine->Grid().ScatterAnticipationMarginSet = c.margin;
        machine->Grid().ScatterAnticipationMarginSet_FreeSpin = c.freeMargin;
        // These flags outlast a single reel stop, so they are reset to keep one case's hold out of
        // the next.
        machine->Grid().IsScaterBreak = machine->Grid().IsScaterNotEnough = machine->Grid().IsScaterReelEffectEver =
            false;
        machine->Grid().ScaterCount = c.count;
        // Called directly, without a spin, as if reel 1 had just stopped with the given number of
        // scatters counted so far.
        machine->Grid().AfterReelStop(1, c.count > 0);
        EXPECT_EQ(machine->Grid().IsScaterReelEffectEver, c.holds) << c.sentence;
    }
    machine->SpinRecord()->IsFreeSpin = false;
}

}  // namespace
