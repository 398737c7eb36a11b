// The line-jackpot queue on its own, set up as a machine whose jackpots name their line by LinePay::index and whose
// mini is paid inside its line's sum (not presented): which groups queue, in which order, which jackpot a line
// gives, and the balance the coin update starts from.

#include <gtest/gtest.h>

#include <memory>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/LineJackpotQueue.h"
#include "net/ClientBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/machines/LineJackpotTestSupport.h"

namespace {

using linejackpottest::Jackpot;

class LineJackpotQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ClientBase::JoinZoneResp_N;
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        ClientBase::JoinZoneResp_N->chips = 10'000;
        queue.Spin = [this] { return &spin; };
        // The player's machine hosts the queue, as a line machine does; its seat hands the coins.
        queue.Host = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        ClientBase::JoinZoneResp_N = saved_;
    }

    SpinEventData spin;
    LineJackpotQueue queue{{.Machine = "Test",
                            .LineNumberOffset = 0,
                            .Presented = [](const ProtoMessage::JackpotResult& r) { return r.type != 3; },
                            .CoinCommand = {}}};

private:
    std::shared_ptr<ProtoMessage::JoinZoneResp> saved_;
};

TEST_F(LineJackpotQueueTest, GroupsQueueOnceInLineOrderAndTheMiniStaysOut) {
    // Lines 4 and 6 share a group; line 7 wins a grand, line 9 nothing.
    queue.Decode({Jackpot(0, 5'000, 7), Jackpot(3, 100, 4), Jackpot(1, 900, 4), Jackpot(2, 300, 6)},
                 {{4, "a"}, {6, "a"}, {7, "b"}, {9, "c"}});
    ASSERT_EQ(queue.Queued().size(), 2u);
    EXPECT_EQ(queue.Queued()[0], (LineJackpotQueue::WinLine{4, "a"}));
    EXPECT_EQ(queue.Queued()[1], (LineJackpotQueue::WinLine{7, "b"}));
    EXPECT_TRUE(spin.IsGotJackpotResult);
    // The mini is not reckoned: the others are the coins presented (the update starts at the balance without them).
    EXPECT_EQ(queue.PresentedCoins(), 5'000 + 900 + 300);
    const auto first = queue.Pop(4);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, 1) << "the line's presented jackpot, not its mini";
    EXPECT_FALSE(queue.Exists(4));
    EXPECT_EQ(spin.JackpotResultList->size(), 3u);
}

TEST_F(LineJackpotQueueTest, ASpinWithOnlyAMiniOrJackpotsOnNoWinLineHoldsNothing) {
    queue.Decode({Jackpot(3, 100, 4)}, {{4, "a"}});
    EXPECT_TRUE(queue.Queued().empty());
    EXPECT_FALSE(spin.IsGotJackpotResult);
    queue.SpinStart();
    queue.Decode({Jackpot(1, 900, 8)}, {{4, "a"}});
    EXPECT_TRUE(queue.Queued().empty());
    EXPECT_FALSE(spin.IsGotJackpotResult) << "nothing would end its presentation";
    EXPECT_FALSE(queue.Pending());
}

}  // namespace
