// Merging of the memory release requests and their timing.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bus/EventNames.h"
#include "app/payloads/UnloadAndGCData.h"
#include "platform/engine/time/Time.h"

namespace shelltest {
namespace {

// One dispatched message of a scenario. The requests of a case must be listed in ascending order
// of time, because the test walks through them with a single index.
struct Request {
    float at;  // seconds after the scenario starts
    enum class Kind { Delay, NoDelay, NoPayload } kind = Kind::Delay;
    float delay = 0.0f;
};

// One scenario with the release times it should lead to. An empty list of releases means that none
// may happen during the whole observed span.
struct MergeCase {
    const char* name;
    bool primed;  // a first release has happened (the pending delay rests at 10000)
    std::vector<Request> requests;
    std::vector<float> releases;  // seconds after the start, about
};

class UnloadAndGCTest : public ShellTest, public ::testing::WithParamInterface<MergeCase> {};

// Plays the requests at their times, one frame after another, and notes when the collect count
// changes. Comparing the list of times checks both how many releases there were and when they
// came.
TEST_P(UnloadAndGCTest, ReleasesWhenTheShortestDelayHasPassed) {
    const MergeCase& c = GetParam();
    Boot();
    // The first release sets the pending delay to its resting value, so that the delays of the
    // case are what gets merged. The counters are then reset to leave this release out of the
    // result. Without priming, the first request is served on the next frame, whatever its delay.
    if (c.primed) {
        UnloadAndGCManager::UnloadAndGC();
        engine::AssetRelease::ResetCounters();
    }
    const float start = engine::Time::unscaledTime();
    std::vector<float> releases;
    std::size_t next = 0;
    // 40 s is longer than any delay in the table, so a 30 s request that should have been replaced
    // but still fired would be counted.
    while (engine::Time::unscaledTime() - start < 40.0f) {
        const float now = engine::Time::unscaledTime() - start;
        // The small margin absorbs float error in the summed frame times; without it a request due
        // on a frame could slip to the next.
        while (next < c.requests.size() && c.requests[next].at <= now + 1e-4f) {
            const Request& r = c.requests[next++];
            if (r.kind == Request::Kind::NoPayload) {
                Dispatcher::Dispatch(EventName::UnloadAndGC);
                continue;
            }
            auto data = std::make_shared<UnloadAndGCData>();
            data->NoDelay = r.kind == Request::Kind::NoDelay;
            data->Delay = r.delay;
            Dispatcher::Dispatch(EventName::UnloadAndGC, data);
        }
        // The count is compared across one frame and the time is taken after it, so a release
        // served at once shows up at 1/45 s and not at 0.
        const int before = engine::AssetRelease::collectCount();
        Frames(1);
        if (engine::AssetRelease::collectCount() != before) releases.push_back(engine::Time::unscaledTime() - start);
    }
    ASSERT_EQ(releases.size(), c.releases.size()) << c.name;
    // 0.06 s is a little less than three frames of 1/45 s.
    for (std::size_t i = 0; i < releases.size(); ++i) EXPECT_NEAR(releases[i], c.releases[i], 0.06f) << c.name;
}

using K = Request::Kind;

// In the case with three requests the delays would end at 1.0, 30.4 and 1.8 s; the earliest wins
// and the others cause no release of their own. In the next case 25 s are still pending when a
// delay of 1 s arrives at 5 s, so the release comes shortly after 6 s.
INSTANTIATE_TEST_SUITE_P(
    Requests, UnloadAndGCTest,
    ::testing::Values(MergeCase{"FirstRequestIsServedOnTheNextFrame", false, {{0.0f, K::Delay, 1.0f}}, {1.0f / 45.0f}},
                      MergeCase{"ThreeRequestsWithinASecondGiveOneRelease",
                                true,
                                {{0.0f, K::Delay, 1.0f}, {0.4f, K::Delay, 30.0f}, {0.8f, K::Delay, 1.0f}},
                                {1.0f + 2.0f / 45.0f}},
                      MergeCase{"ALaterShorterRequestWins",
                                true,
                                {{0.0f, K::Delay, 30.0f}, {5.0f, K::Delay, 1.0f}},
                                {6.0f + 2.0f / 45.0f}},
                      MergeCase{"NoDelayReleasesAtOnceAndClearsThePending",
                                true,
                                {{0.0f, K::Delay, 30.0f}, {2.0f, K::NoDelay}},
                                {2.0f + 1.0f / 45.0f}},
                      MergeCase{"NegativeDelayChangesNothing", true, {{0.0f, K::Delay, -1.0f}}, {}},
                      MergeCase{"RequestWithoutPayloadChangesNothing", true, {{0.0f, K::NoPayload}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An exception from a releaser must not escape or leave the manager waiting. The failure is
// logged, the pending state goes back to rest, and a later call works again.
TEST_F(ShellTest, FailedReleaseIsLoggedAndTheManagerStaysReady) {
    Boot();
    const int releaser = engine::AssetRelease::AddReleaser([] { throw std::runtime_error("cache locked"); });
    UnloadAndGCManager::UnloadAndGC();
    // Removed before the second call, which would otherwise fail in the same way.
    engine::AssetRelease::RemoveReleaser(releaser);
    bool logged = false;
    for (const auto& line : logLines)
        logged = logged || line.find("UnloadAndGC failed: cache locked") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(UnloadAndGCManager::NeedUnloadAndGC);
    EXPECT_EQ(UnloadAndGCManager::Delay, UnloadAndGCManager::DelayIdle);

    UnloadAndGCManager::UnloadAndGC();
    // Two calls give a count of one: the failed release is not counted as a collection.
    EXPECT_EQ(engine::AssetRelease::collectCount(), 1);
}

TEST_F(ShellTest, ReleaseRunsWhileTheGameClockIsStopped) {
    Boot();
    // Primes the manager; otherwise the request below would be served on the next frame and its
    // delay would not be tested.
    UnloadAndGCManager::UnloadAndGC();
    MainController::SetGameSpeed(0.0f);
    auto data = std::make_shared<UnloadAndGCData>();
    data->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
    const int before = engine::AssetRelease::collectCount();
    // The delay has to run on unscaled time, because scaled time stands still at a game speed of
    // 0.
    Seconds(1.2f);
    EXPECT_EQ(engine::AssetRelease::collectCount(), before + 1);
}

}  // namespace
}  // namespace shelltest
