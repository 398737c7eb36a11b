/*
 * Steps the engine's frame loop by hand and checks what the clocks, the stage order, the back key
 * and the screen report afterwards. The tests share a fixture whose Frames call runs whole frames,
 * and most of the state is set and read through static calls, so no test holds an engine object of
 * its own for it. The network clock tests install a source that reads a variable in this file and
 * move that variable themselves. Results depend on how many frames have run, so the order of
 * setters, Frames calls and checks matters throughout.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/FrameServices.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using engine::Application;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Time;

namespace {

class TimeAndScreenTest : public engine_test::EngineFixture {};

}  // namespace

TEST_F(TimeAndScreenTest, ClockAdvancesByTheFrameLength) {
    EXPECT_EQ(Application::targetFrameRate(), 45);
    EXPECT_EQ(Time::frameCount(), 0);
    // Half speed makes the two clocks differ: nine frames of 1/45 s come to 0.2 s unscaled and 0.1
    // s scaled.
    Time::SetTimeScale(0.5f);
    Frames(9);
    EXPECT_EQ(Time::frameCount(), 9);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), engine_test::kFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), engine_test::kFrame * 0.5f);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-6f);
    EXPECT_NEAR(Time::fixedTime(), 0.1f, 1e-6f);  // five fixed steps of 0.02 s
    // A negative scale reads back as zero, so game time can stand still but this setter cannot
    // turn it backwards.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

namespace {
// At file level so that TestNetworkClock, a function without captures, can read it. It keeps its
// value from one test to the next, so a test assigns it before installing the source.
double networkSeconds = 0;
double TestNetworkClock() { return networkSeconds; }
}  // namespace

TEST_F(TimeAndScreenTest, TheNetworkClockFollowsTheFramesUntilASourceIsInstalled) {
    using engine::NetworkClock;
    Frames(2);
    EXPECT_FLOAT_EQ(NetworkClock::DeltaTime(), engine_test::kFrame);
    EXPECT_DOUBLE_EQ(NetworkClock::Now(), Time::realtimeSinceStartupAsDouble());

    // Far from the engine's own time after two frames, so a delta measured across the switch would
    // show up as a huge jump.
    networkSeconds = 100.0;
    NetworkClock::SetSource(&TestNetworkClock);
    Frames(1);
    EXPECT_EQ(NetworkClock::DeltaTime(), 0.0f);  // the first frame on a source measures from itself
    networkSeconds += 3.0;
    Frames(1);
    EXPECT_FLOAT_EQ(NetworkClock::DeltaTime(), 3.0f);
    Frames(5);  // frames run, the source stands still
    EXPECT_EQ(NetworkClock::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(NetworkClock::Now(), 103.0);

    // Resetting the engine also drops the installed source: Now returns to the engine's own time
    // instead of staying at 103.
    engine::Engine::Reset();
    EXPECT_DOUBLE_EQ(NetworkClock::Now(), Time::realtimeSinceStartupAsDouble());
}

// A frame loop that runs free while it waits on a peer: each frame is far shorter than a float countdown of 15 s
// can resolve (its step at 15 is about 1e-6 s). The countdown must still run down with the source's time.
TEST_F(TimeAndScreenTest, TheNetworkClockRunsACountdownDownWhateverTheFrameRate) {
    using engine::NetworkClock;
    struct Case {
        double frameSeconds;
        long frames;
        float left;  // of a 15 s countdown
    };
    // Frames times length gives the time used up: 10,000,000 x 2e-7 = 2 s, 2,000 x 0.0009 = 1.8 s
    // and 125 x 0.016 = 2 s. In the first case one frame is less than half a float step at 15, so
    // subtracting the raw difference each time would leave the countdown at 15.
    for (const Case c : {Case{2e-7, 10'000'000, 13.0f}, Case{0.0009, 2'000, 13.2f}, Case{0.016, 125, 13.0f}}) {
        networkSeconds = 50.0;
        NetworkClock::SetSource(&TestNetworkClock);
        // Takes 50 s as the baseline. Without this call the first frame in the loop would only set
        // the baseline and its time would be lost: 0.016 s in the last case, more than the
        // tolerance of 0.002.
        NetworkClock::BeginFrame();
        float countdown = 15.0f;
        for (long frame = 0; frame < c.frames; ++frame) {
            networkSeconds += c.frameSeconds;
            NetworkClock::BeginFrame();
            countdown -= NetworkClock::DeltaTime();
        }
        EXPECT_NEAR(countdown, c.left, 0.002f) << "frames of " << c.frameSeconds << " s";
    }
    NetworkClock::SetSource(nullptr);
}

TEST_F(TimeAndScreenTest, FrameStagesRunInOrder) {
    std::vector<std::string> order;
    class Stage : public engine::Component {
    public:
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
    };
    engine::GameObject::Create("P")->AddComponent<Stage>()->order = &order;
    const int service = engine::FrameServices::Add([&order] { order.push_back("services"); });
    // The three steps are added in the reverse of the order they should run in, so the expected
    // list cannot come about through the order of registration.
    const int late =
        engine::Engine::AddStep(engine::FramePhase::PostLateUpdate, [&order] { order.push_back("post-late"); });
    const int post = engine::Engine::AddStep(engine::FramePhase::PostUpdate, [&order] { order.push_back("post"); });
    const int pre = engine::Engine::AddStep(engine::FramePhase::PreUpdate, [&order] { order.push_back("pre"); });
    Frames(1);
    engine::FrameServices::Remove(service);
    for (int id : {late, post, pre}) engine::Engine::RemoveStep(id);
    // With the service and the steps removed, this frame adds only the component's own two calls,
    // the last two entries of the list.
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"services", "pre", "Update", "post", "LateUpdate", "post-late", "Update",
                                               "LateUpdate"}));
}

TEST_F(TimeAndScreenTest, BackKeyIsDownForOneFrameAndQuitIsRequested) {
    EXPECT_FALSE(Application::GetBackKeyDown());
    // Pressed between frames: the next frame reports the key as down and the following ones do
    // not, so three updates count exactly one.
    Application::PressBackKey();
    class Reader : public engine::Component {
    public:
        int seen = 0;
        void Update() override { seen += Application::GetBackKeyDown() ? 1 : 0; }
    };
    auto* reader = engine::GameObject::Create("R")->AddComponent<Reader>();
    Frames(3);
    EXPECT_EQ(reader->seen, 1);
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(TimeAndScreenTest, OrientationChangeCompletesFramesLater) {
    Screen::SetResolution(2340, 1080);
    // Leaves 80 pixels free on the left and 2340 - 80 - 2200 = 60 on the right, so a mix-up of the
    // sides would show after turning.
    Screen::SetSafeArea({80, 0, 2200, 1080});
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    Screen::SetOrientation(ScreenOrientation::Portrait);
    // The request is still pending after two frames, and size and orientation keep their old
    // values together; the third frame changes both.
    Frames(2);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 2340);
    Frames(1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(Screen::safeArea(), (engine::Rect{0, 80, 1080, 2200}));

    // Landscape to landscape keeps the size; a device held in portrait is set at once.
    Screen::SetDeviceOrientation(ScreenOrientation::LandscapeRight);
    // Read without a frame in between, unlike the request above, which needed three.
    EXPECT_EQ(Screen::width(), 2340);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Frames(3);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 2340);
}

// Steps and frame services added or removed while they run, by themselves or each other: a removed one runs no
// more (not even later in the same run), one added waits for the next run, and one that removes itself finishes.
TEST_F(TimeAndScreenTest, StepsAddedOrRemovedWhileRunningTakeEffectAtOnceOrNextRun) {
    // Wraps both registries in the same two calls, so one scenario runs against each; the phase a
    // frame step needs is fixed inside its add.
    struct Kind {
        const char* name;
        std::function<int(std::function<void()>)> add;
        std::function<void(int)> remove;
    };
    const Kind kinds[] = {
        {"frame step",
         [](std::function<void()> f) { return engine::Engine::AddStep(engine::FramePhase::PreUpdate, std::move(f)); },
         [](int id) { engine::Engine::RemoveStep(id); }},
        {"frame service", [](std::function<void()> f) { return engine::FrameServices::Add(std::move(f)); },
         [](int id) { engine::FrameServices::Remove(id); }},
    };
    for (const Kind& kind : kinds) {
        std::vector<std::string> order;
        // Declared ahead of the callbacks because the first one captures them by reference and
        // reads ids that are assigned only after it has been built.
        int self = 0, later = 0, added = 0;
        self = kind.add([&, text = std::string("self ran to its end")] {
            kind.remove(self);
            kind.remove(later);
            added = kind.add([&order] { order.push_back("added"); });
            order.push_back(text);  // its own captures still there after removing itself
        });
        later = kind.add([&order] { order.push_back("later"); });
        // In the first frame self runs, removes itself and later, and adds a callback that has to
        // wait. In the second only that callback runs. After its removal the third frame adds
        // nothing, which leaves two entries.
        Frames(2);
        kind.remove(added);
        Frames(1);
        EXPECT_EQ(order, (std::vector<std::string>{"self ran to its end", "added"})) << kind.name;
    }
}
