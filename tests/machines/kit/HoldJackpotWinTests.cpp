// The jackpot-won flow: the bottom bar and "Svr_JackpotBonusCollect" at spin end, the pop-up opening 0.4 s after
// the reels are found stopped with the game clock at 0 only while it is open, the coin update carrying the
// player's balance on close, and the re-spin and free-spin cases; stepped with a fixed frame length.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/kit/hold/HoldJackpotWin.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/MachineSession.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using holdtest::Results;
class HoldJackpotWinTest : public slottest::MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        Listen({"BottomOpEnable", "Svr_JackpotBonusCollect", "Svr_ChipsUpdate"});
        ClientBase::Svr_SpinEventData_N = StoredSpinReply(std::vector<std::int32_t>(15, 1));
        // The machine's seat, handed the reply as "Svr_SpinResult" hands it.
        seat.OnSpinReply(ClientBase::Svr_SpinEventData_N);
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        ClientBase::JoinZoneResp_N->chips = 1'500'000;
        seat.Hand(MachineSession::Records::OfNet());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        MachineFixture::TearDown();
    }
    // Steps until the pop-up opens (at most `limit` frames); the frames taken, or -1.
    int StepsToOpen(HoldJackpotWin& win, const std::vector<bool>& stoppedByFrame, int limit = 200) {
        for (int frame = 0; frame < limit; ++frame) {
            const bool stopped = stoppedByFrame.empty() ? true
                                 : frame < static_cast<int>(stoppedByFrame.size()) ? stoppedByFrame[frame]
                                                                                    : stoppedByFrame.back();
            if (win.Advance(slottest::kFrame, stopped)) return frame + 1;
        }
        return -1;
    }
    std::shared_ptr<BottomOpEventData> Bar() const { return Last<BottomOpEventData>("BottomOpEnable"); }

    MachineSession seat;
};

TEST_F(HoldJackpotWinTest, ABaseSpinsJackpotOpensThePopupWithTheClockStoppedAndUpdatesTheCoinsOnClose) {
    HoldJackpotWin win;
    win.SpinEnd(Results({{2, 500'000}}), false);
    Frames(1);
    EXPECT_TRUE(win.IsDue());
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FALSE(Bar()->IsEnable);
    EXPECT_EQ(Count("Svr_JackpotBonusCollect"), 1);
    EXPECT_EQ(Last<IEventData>("Svr_JackpotBonusCollect"), nullptr) << "sent without a payload";

    // 0.4 s at 45 frames a second: the eighteenth frame opens it.
    EXPECT_EQ(StepsToOpen(win, {}), 18);
    EXPECT_TRUE(win.IsOpen());
    EXPECT_EQ(win.Popup().Type, 2);
    EXPECT_EQ(win.Popup().Value, 500'000);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0) << "the coin update waits for the close";

    win.Closed(seat, false);

    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(win.IsDue());
    const auto update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_NE(update, nullptr);
    ASSERT_NE(update->UpdateChipsResp_N, nullptr);
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, 1'500'000) << "the coin display rolls to the balance";
    EXPECT_TRUE(Bar()->IsEnable);
}

TEST_F(HoldJackpotWinTest, ThePopupWaitsForTheReelsCheckedEveryFourTenths) {
    HoldJackpotWin win;
    win.SpinEnd(Results({{0, 1'000}, {1, 2'000}}), false);
    Frames(1);
    // The reels stop in frame 5: the check at 0.4 s finds them stopped, the pop-up opens 0.4 s later.
    std::vector<bool> stopped(5, false);
    stopped.push_back(true);
    EXPECT_EQ(StepsToOpen(win, stopped), 36);
    EXPECT_EQ(win.Popup().Type, 0) << "only the first result is shown";
    win.Closed(seat, true);
    Frames(1);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FALSE(Bar()->IsEnable) << "in free spins the bottom bar stays off";
}

TEST_F(HoldJackpotWinTest, InTheRespinsTheResultsWaitForTheCollection) {
    HoldJackpotWin win;
    win.SpinEnd(Results({{3, 9'000}}), true);
    Frames(1);
    EXPECT_FALSE(win.IsDue());
    EXPECT_EQ(Count("BottomOpEnable") + Count("Svr_JackpotBonusCollect"), 0) << "nothing at a re-spin's end";
    EXPECT_EQ(StepsToOpen(win, {}, 60), -1);

    auto result = Results({{3, 9'000}}).front();
    win.FromCollection(result);
    Frames(1);
    EXPECT_TRUE(win.IsDue());
    EXPECT_EQ(StepsToOpen(win, {}), 18);
    EXPECT_EQ(win.Popup().Value, 9'000);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    win.Closed(seat, false);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HoldJackpotWinTest, WithoutAStoredCoinUpdateNothingIsSentAndAStrayCloseMovesNoCoins) {
    HoldJackpotWin win;
    win.Closed(seat, false);
    Frames(1);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0) << "no pop-up was open";
    ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N = nullptr;
    win.SpinEnd(Results({{1, 50}}), false);
    Frames(1);
    ASSERT_EQ(StepsToOpen(win, {}), 18);
    win.Closed(seat, false);
    Frames(1);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->IsEnable);
}

}  // namespace
