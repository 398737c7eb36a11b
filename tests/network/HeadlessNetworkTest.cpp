// The headless network: reachability and pings that answer after their reply time of real time.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/network/HeadlessNetwork.h"
#include "platform/network/Network.h"

namespace {

using network::HeadlessNetwork;
using network::NetworkReachability;

// The engine is reached through static calls and outlives a test, so a reset on both sides keeps
// the frames of one test out of the next.
class HeadlessNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    // A step of 1/32 s is exact in binary, so the times carry no rounding: 3 frames are 0.09375 s,
    // 4 are 0.125 s.
    static void Frames(int n) { engine::Engine::StepFrames(n, 1.0f / 32.0f); }
    HeadlessNetwork net;
};

TEST_F(HeadlessNetworkTest, APingAnswersOnceItsReplyTimeHasPassed) {
    net.SetPingOutcome("203.0.113.7", {true, 0.1});
    // One frame goes by first, so the reply time has to count from StartPing and not from the
    // engine's start.
    Frames(1);
    const auto ping = net.StartPing("203.0.113.7");
    EXPECT_EQ(ping->ip(), "203.0.113.7");
    Frames(3);
    EXPECT_FALSE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
    Frames(1);
    EXPECT_TRUE(ping->isDone());
    // The ping reports the configured 0.1 s as 100 ms, not the 125 ms that the frames took.
    EXPECT_EQ(ping->time(), 100);
    // Other addresses follow the default outcome.
    const auto other = net.StartPing("198.51.100.1");
    Frames(1);
    EXPECT_TRUE(other->isDone());
    EXPECT_EQ(other->time(), 30);
    EXPECT_EQ(net.pingedAddresses(), (std::vector<std::string>{"203.0.113.7", "198.51.100.1"}));
}

TEST_F(HeadlessNetworkTest, PingsThatDoNotAnswerOrHaveNoNetworkNeverComplete) {
    net.SetPingOutcome("203.0.113.9", {false, 0.01});
    const auto silent = net.StartPing("203.0.113.9");
    net.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(net.internetReachability(), NetworkReachability::NotReachable);
    const auto offline = net.StartPing("198.51.100.1");
    // 100 frames are 3.125 s, far beyond either reply time. The second address has no outcome of
    // its own and would answer after the default 30 ms, so the missing network is what holds it
    // back.
    Frames(100);
    EXPECT_FALSE(silent->isDone());
    EXPECT_FALSE(offline->isDone());
    EXPECT_EQ(offline->time(), -1);
}

TEST(NetworkTest, ReachabilityWordsAndTheDefaultImplementation) {
    EXPECT_EQ(network::ToString(NetworkReachability::NotReachable), "NotReachable");
    EXPECT_EQ(network::ToString(NetworkReachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(network::ToString(NetworkReachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
    // Installing null leaves a usable implementation in place, which reports the local network.
    network::Network::Install(nullptr);
    EXPECT_EQ(network::Network::Current().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
