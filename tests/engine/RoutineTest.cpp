/*
 * Steps the engine frame by frame and checks when coroutines start, resume, stop and end.
 * Components start routines that write into one shared trace, each entry carrying its frame
 * number, so comparing the trace checks order and timing together. The fixtures clear that trace
 * in SetUp, since it outlives a single test. A routine runs up to its first wait inside
 * StartCoroutine, and from there on it is the Frames calls that move it along.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/RoutineScheduler.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Routine;
using engine::Time;

namespace {

// Global so that routines on different components interleave in one list, which is what the order
// checks compare.
std::vector<std::string> trace;

// Appends the frame count at the moment of the call: a routine begun before the first frame gives
// "begin@0", one resumed in that frame "next@1".
void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }

// Its Update and LateUpdate marks enclose those of the routines, so a trace shows between which
// two stages a routine was resumed.
class Runner : public engine::Component {
public:
    int fixedSteps = 0;
    // -1 means not resumed yet; frame numbers start at 0, so the two cannot be confused.
    int resumedAtFrame = -1;
    bool flag = false;
    void FixedUpdate() override { fixedSteps += 1; }
    void Update() override { Mark("Update"); }
    void LateUpdate() override { Mark("LateUpdate"); }

    Routine RealSecond() {
        co_await engine::WaitForSecondsRealtime(1.0f);
        resumedAtFrame = static_cast<int>(Time::frameCount());
    }
    Routine GameSecond() {
        co_await engine::WaitForSeconds(1.0f);
        resumedAtFrame = static_cast<int>(Time::frameCount());
    }
    // Passes through three kinds of wait in one body, with a mark after each, so the trace shows
    // the stage in which each wait ends.
    Routine Stages() {
        Mark("begin");
        co_await engine::NextFrame();
        Mark("next");
        co_await engine::WaitForEndOfFrame();
        Mark("end");
        co_await engine::WaitUntil([this] { return flag; });
        Mark("until");
    }
    // With frames at 0 the loop would not wait at all and the mark would come at once.
    Routine Child(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        Mark("child done");
    }
    // Waits in two ways: on a Routine directly, which runs it as part of this one, and on the
    // Coroutine handle of a routine started separately.
    Routine Parent() {
        co_await Child(2);
        Mark("after child");
        Coroutine other = StartCoroutine(Child(1));
        co_await other;
        Mark("after handle");
    }
    // The name is taken by value because the coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary would dangle after the first wait.
    Routine Forever(std::string name) {
        while (true) {
            co_await engine::NextFrame();
            Mark(name);
        }
    }
    // Filled in by the test once StartCoroutine has returned. That is early enough, because
    // StopsItself waits a frame before it reads the handle.
    Coroutine selfHandle;
    Routine StopsItself() {
        co_await engine::NextFrame();
        // Stopping does not cut the body off here: it runs on to the next co_await and is not
        // resumed from there, so the mark below must not appear.
        StopCoroutine(selfHandle);
        co_await engine::NextFrame();
        Mark("went on after stopping itself");
    }
    // The wait comes first so that the exception leaves the body while the scheduler resumes it,
    // not inside the StartCoroutine call.
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("bad reply");
    }
};

class RoutineTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, before any object is created; the trace is emptied before
        // the Runner exists, so nothing from an earlier test remains in it.
        EngineFixture::SetUp();
        trace.clear();
        object = GameObject::Create("Runner");
        runner = object->AddComponent<Runner>();
    }
    GameObject* object = nullptr;
    Runner* runner = nullptr;

    // The trace without the Update/LateUpdate markers.
    static std::vector<std::string> RoutineMarks() {
        std::vector<std::string> out;
        for (const auto& t : trace) {
            // rfind with position 0 tests for a prefix. "LateUpdate" does not begin with "Update",
            // so both need a test; a routine named with either prefix would be dropped as well.
            if (t.rfind("Update", 0) != 0 && t.rfind("LateUpdate", 0) != 0) out.push_back(t);
        }
        return out;
    }
};

}  // namespace

TEST_F(RoutineTest, RealTimeWaitRunsAtTimeScaleZeroWhileGameTimeStands) {
    Time::SetTimeScale(0.0f);
    // A second Runner is needed because both routines write resumedAtFrame; on one object the
    // later write would hide the earlier.
    Runner* gameTimed = GameObject::Create("Game")->AddComponent<Runner>();
    runner->StartCoroutine(runner->RealSecond());
    gameTimed->StartCoroutine(gameTimed->GameSecond());

    // At 45 frames a second, 44 frames are just short of one real second and the 45th completes
    // it.
    Frames(44);
    EXPECT_EQ(runner->resumedAtFrame, -1);
    Frames(1);
    EXPECT_EQ(runner->resumedAtFrame, 45);
    Frames(100);
    EXPECT_EQ(gameTimed->resumedAtFrame, -1);
    EXPECT_EQ(runner->fixedSteps, 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // 44 + 1 + 100 frames have passed, and real time counts them although the game time stands at
    // 0.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 145.0f / 45.0f, 1e-4f);

    // Back at normal speed the game-time wait and the fixed step move again.
    Time::SetTimeScale(1.0f);
    Frames(45);
    // The game-time wait has its whole second still to go after frame 145, so it ends at 145 + 45
    // = 190.
    EXPECT_EQ(gameTimed->resumedAtFrame, 190);
    EXPECT_EQ(runner->fixedSteps, 50);  // 1 s of 0.02 s steps
}

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
    Time::SetTimeScale(2.0f);
    runner->StartCoroutine(runner->GameSecond());
    // 22 frames x 2/45 s is about 0.98 s, still short of the second.
    Frames(22);
    EXPECT_EQ(runner->resumedAtFrame, -1);
    Frames(1);
    EXPECT_EQ(runner->resumedAtFrame, 23);  // 23 frames x 2/45 s >= 1 s
}

TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    runner->StartCoroutine(runner->Stages());
    Frames(2);
    // Frame 1 shows the order of stages: Update, then the routines, then LateUpdate, then the end
    // of the frame. In frame 2 the WaitUntil is already waiting but flag is false, so only the
    // component's own marks appear.
    EXPECT_EQ(trace, (std::vector<std::string>{"begin@0", "Update@1", "next@1", "LateUpdate@1", "end@1", "Update@2",
                                               "LateUpdate@2"}));
    trace.clear();
    runner->flag = true;
    Frames(1);
    // The condition is tested in the routine stage, so "until" falls between Update and LateUpdate
    // like a next-frame wait.
    EXPECT_EQ(trace, (std::vector<std::string>{"Update@3", "until@3", "LateUpdate@3"}));
}

TEST_F(RoutineTest, ANextFrameWaitMadeInUpdateResumesInTheNextFrameOnly) {
    // Update comes before the frame's routine stage: a routine started there and waiting for the next frame must
    // not be resumed by this frame's stage.
    class Starter : public engine::Component {
    public:
        void Update() override {
            // Without the test of the frame number, each Update would start another Run and the
            // trace would fill with overlapping sequences.
            if (Time::frameCount() == 1) StartCoroutine(Run());
        }
        Routine Run() {
            Mark("started");
            co_await engine::NextFrame();
            Mark("next");
            co_await engine::NextFrame();
            Mark("after");
        }
    };
    GameObject::Create("Starter")->AddComponent<Starter>();
    Frames(3);
    EXPECT_EQ(RoutineMarks(), (std::vector<std::string>{"started@1", "next@2", "after@3"}));
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    runner->StartCoroutine(runner->Parent());
    // Three frames are enough for the whole sequence; the fourth shows that nothing more is marked
    // after it.
    Frames(4);
    // A waiter goes on in the frame its child ends: Child(2) ends in frame 2 and Parent marks
    // there too. Child(1), started in that same frame, ends in frame 3.
    EXPECT_EQ(RoutineMarks(),
              (std::vector<std::string>{"child done@2", "after child@2", "child done@3", "after handle@3"}));
}

TEST_F(RoutineTest, StoppedOneByOneAllAtOnceAndWithTheOwner) {
    Coroutine a = runner->StartCoroutine(runner->Forever("a"));
    Coroutine b = runner->StartCoroutine(runner->Forever("b"));
    Frames(1);
    runner->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    // The handle of a stopped routine also compares equal to nullptr, so callers may test it
    // either way.
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(b.IsRunning());
    Frames(1);
    runner->StopAllCoroutines();
    EXPECT_FALSE(b.IsRunning());
    Frames(1);
    // "a" was stopped after frame 1 and "b" after frame 2, so the third frame adds nothing.
    EXPECT_EQ(RoutineMarks(), (std::vector<std::string>{"a@1", "b@1", "b@2"}));

    // Disabling the component keeps its routines; deactivating the object stops them.
    trace.clear();
    Coroutine c = runner->StartCoroutine(runner->Forever("c"));
    runner->SetEnabled(false);
    Frames(1);
    // Compares the unfiltered trace: the disabled Runner leaves no Update mark, while its routine
    // still runs in the fourth frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"c@4"}));
    object->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    object->SetActive(true);
    Frames(1);
    // Activating the object again does not bring the stopped routine back, and the component is
    // still disabled, so the trace keeps its single entry.
    EXPECT_EQ(trace.size(), 1u);

    // Destroying the owner stops them at the frame's end.
    Coroutine d = runner->StartCoroutine(runner->Forever("d"));
    // Destroy takes effect at the end of the frame, so one frame has to pass before the handle and
    // the running count are checked.
    engine::Object::Destroy(runner);
    Frames(1);
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    class SelfStopper : public engine::Component {
    public:
        int steps = 0;
        Coroutine self;
        Routine Run() {
            while (true) {
                co_await engine::NextFrame();
                steps += 1;
                // After the stop the loop goes round once more and halts at its next wait, so
                // steps stays at 2 through the remaining frames.
                if (steps == 2) StopCoroutine(self);
            }
        }
    };
    auto* stopper = object->AddComponent<SelfStopper>();
    stopper->self = stopper->StartCoroutine(stopper->Run());
    Frames(5);
    EXPECT_EQ(stopper->steps, 2);
    EXPECT_FALSE(stopper->self.IsRunning());
}

TEST_F(RoutineTest, AStoppedRoutineReleasesItsWaiter) {
    class Waiter : public engine::Component {
    public:
        Coroutine inner;
        bool released = false;
        Routine Outer() {
            // Reads inner as soon as Outer starts, so the test has to store the handle of Inner
            // before it starts Outer.
            co_await inner;
            released = true;
        }
        Routine Inner() {
            while (true) co_await engine::NextFrame();
        }
    };
    auto* waiter = object->AddComponent<Waiter>();
    waiter->inner = waiter->StartCoroutine(waiter->Inner());
    waiter->StartCoroutine(waiter->Outer());
    Frames(2);
    EXPECT_FALSE(waiter->released);
    // Inner never ends by itself, so stopping it is the one thing that can release Outer.
    waiter->StopCoroutine(waiter->inner);
    Frames(1);
    EXPECT_TRUE(waiter->released);
}

TEST_F(RoutineTest, FailuresAreLoggedAndTheLoopGoesOn) {
    Coroutine failing = runner->StartCoroutine(runner->Throws());
    Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    // The exception ends the routine and is recorded as a single problem holding its message; it
    // does not escape from Frames.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("bad reply"), std::string::npos);

    object->SetActive(false);
    // Starting on an inactive object yields a handle that is not running, and adds the second
    // problem.
    Coroutine refused = runner->StartCoroutine(runner->Forever("x"));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(RoutineTest, AChildsDeactivationStopsOnlyTheRoutinesOnTheChild) {
    GameObject* child = GameObject::Create("Child", object);
    auto* childRunner = child->AddComponent<Runner>();
    Coroutine own = runner->StartCoroutine(runner->Forever("own"));
    Coroutine childs = childRunner->StartCoroutine(childRunner->Forever("child"));

    // The child's object goes inactive while its parent stays active, so the stop must reach
    // childs and leave own running.
    child->SetActive(false);
    EXPECT_TRUE(own.IsRunning()) << "the owner's object is still active";
    EXPECT_FALSE(childs.IsRunning());
    child->SetActive(true);
    Frames(1);
    // Activating the child again does not restart its routine, so the parent's is the only mark.
    EXPECT_EQ(RoutineMarks(), (std::vector<std::string>{"own@1"}));

    Coroutine again = childRunner->StartCoroutine(childRunner->Forever("child"));
    object->SetActive(false);
    EXPECT_FALSE(own.IsRunning());
    EXPECT_FALSE(again.IsRunning()) << "the parent's deactivation deactivates the child too";
}

TEST_F(RoutineTest, AWaitOnAnOperationGoesOnInTheFrameItIsDone) {
    class Loader : public engine::Component {
    public:
        long long loadedAt = -1;
        long long doneAt = -1;
        Routine Load() {
            auto load = engine::SceneManager::LoadSceneAsync("RoutineTestScene");
            // LoadSceneAsync returns null for a name that is not registered, and dereferencing
            // that below would be undefined.
            if (!load) co_return;
            co_await *load;
            loadedAt = Time::frameCount();
            co_await *load;  // done already: goes on at once
            doneAt = Time::frameCount();
        }
    };
    // The name has to be registered before Load starts, because Load asks for the scene before its
    // first wait.
    engine::SceneManager::Register("RoutineTestScene", [](GameObject&) {});
    auto* loader = object->AddComponent<Loader>();
    Coroutine load = loader->StartCoroutine(loader->Load());
    // Load has already run as far as its wait inside StartCoroutine, yet the scene is not ready
    // within that call.
    EXPECT_EQ(loader->loadedAt, -1);
    Frames(1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("RoutineTestScene"));
    EXPECT_EQ(loader->loadedAt, 1) << "the load is built and done at the start of the next frame";
    EXPECT_EQ(loader->doneAt, 1);
    EXPECT_FALSE(load.IsRunning());

    // Stopping the owner while it waits ends the wait without resuming it.
    loader->loadedAt = -1;
    // The second Load is left waiting on its operation when the object is deactivated, so loadedAt
    // must keep the -1 set above although two more frames pass.
    Coroutine stopped = loader->StartCoroutine(loader->Load());
    object->SetActive(false);
    Frames(2);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(loader->loadedAt, -1);
}

// StopAll of an owner reaches every routine it still has, whatever way its others ended before: on their own, by
// Stop (once or twice), by stopping themselves, or with another owner's StopAll.
TEST_F(RoutineTest, StopAllReachesWhatIsLeftAfterOthersEnded) {
    Runner* neighbour = GameObject::Create("Neighbour")->AddComponent<Runner>();
    Coroutine ended = runner->StartCoroutine(runner->GameSecond());
    Coroutine stopped = runner->StartCoroutine(runner->Forever("stopped"));
    Coroutine self = runner->StartCoroutine(runner->StopsItself());
    // Has to be set before the first frame, in which StopsItself reads it.
    runner->selfHandle = self;
    Coroutine theirs = neighbour->StartCoroutine(neighbour->Forever("theirs"));
    // GameSecond needs 45 frames at normal speed, so after 46 it has ended by itself, and
    // StopsItself stopped in frame 1.
    Frames(46);
    EXPECT_FALSE(ended.IsRunning());
    EXPECT_FALSE(self.IsRunning());
    runner->StopCoroutine(stopped);
    runner->StopCoroutine(stopped);
    neighbour->StopAllCoroutines();
    EXPECT_FALSE(theirs.IsRunning());
    runner->StopAllCoroutines();  // none left: nothing happens

    Coroutine left = runner->StartCoroutine(runner->Forever("left"));
    Coroutine alsoLeft = runner->StartCoroutine(runner->Forever("alsoLeft"));
    // Exactly two: none of the routines ended above may still be counted.
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 2);
    runner->StopAllCoroutines();
    EXPECT_FALSE(left.IsRunning());
    EXPECT_FALSE(alsoLeft.IsRunning());
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
    // Frame 2 is when the routine would have marked this, had it been resumed after stopping
    // itself.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "went on after stopping itself@2"), 0);
    trace.clear();
    Frames(1);
    EXPECT_EQ(RoutineMarks(), std::vector<std::string>{});
}

// The end-of-frame stage is skipped while no routine waits for it: however routines leave that wait (resumed,
// stopped, ending with their owner), a later end-of-frame wait still resumes at the end of its frame.
TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterOthersLeftThatWait) {
    // Loop goes back to the end-of-frame wait after each mark, while Once leaves it for good,
    // which gives the test both a standing waiter and one that runs out.
    class EndLooper : public engine::Component {
    public:
        Routine Loop(std::string name) {
            while (true) {
                co_await engine::WaitForEndOfFrame();
                Mark(name);
            }
        }
        Routine Once(std::string name) {
            co_await engine::WaitForEndOfFrame();
            Mark(name);
        }
    };
    auto* looper = object->AddComponent<EndLooper>();
    Coroutine a = looper->StartCoroutine(looper->Loop("a"));
    Coroutine b = looper->StartCoroutine(looper->Loop("b"));
    Frames(1);
    looper->StopCoroutine(a);
    Frames(1);
    looper->StopCoroutine(b);
    // Frame 3 passes with nobody waiting for its end; "once", started after it, must still resume
    // in frame 4.
    Frames(1);
    looper->StartCoroutine(looper->Once("once"));
    Frames(2);
    auto* doomed = GameObject::Create("Doomed")->AddComponent<EndLooper>();
    doomed->StartCoroutine(doomed->Loop("doomed"));
    engine::Object::Destroy(doomed);  // it goes at the frame's end, after that frame's end-of-frame stage
    Frames(1);
    looper->StartCoroutine(looper->Loop("c"));
    Frames(1);
    looper->StopAllCoroutines();
    // The object goes inactive when its routines are already stopped, so this second stop finds
    // none; "last" must still resume afterwards.
    object->SetActive(false);
    object->SetActive(true);
    looper->StartCoroutine(looper->Once("last"));
    Frames(1);
    // Frames 3 and 5 have no waiter and leave no mark. The others show one or two, with "a" gone
    // after frame 1 and "b" after frame 2.
    EXPECT_EQ(RoutineMarks(), (std::vector<std::string>{"a@1", "b@1", "b@2", "once@4", "doomed@6", "c@7", "last@8"}));
}

// Frames and book-keeping of ended routines are handed out again: routines alive together never share storage,
// whether their frames are small, middling or larger than what is recycled.
template <std::size_t Bytes>
struct Filler : engine::Component {
    // Counts the routines that found their buffer unchanged when they ended, so it also shows how
    // many ended.
    int intact = 0;
    Routine Hold(unsigned char mark, int frames) {
        // The array is used on both sides of a co_await, so it lives in the coroutine's frame, and
        // Bytes thereby sets how large that frame is.
        unsigned char buffer[Bytes];
        std::fill(std::begin(buffer), std::end(buffer), mark);
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        // A single byte written by another routine using the same storage makes the comparison
        // fail, since routines of one round have different marks.
        if (std::all_of(std::begin(buffer), std::end(buffer), [mark](unsigned char c) { return c == mark; })) {
            intact += 1;
        }
    }
};

// Three rounds of 40 routines, waiting 1, 2 or 3 frames, so those of earlier rounds are still
// alive when the next starts. All 3 x 40 = 120 must find their buffers intact.
template <std::size_t Bytes, class StepFrames>
void CheckRecycledFrames(GameObject* object, StepFrames frames) {
    auto* filler = object->AddComponent<Filler<Bytes>>();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) filler->StartCoroutine(filler->Hold(static_cast<unsigned char>(i), 1 + i % 3));
        frames(1);  // a third end here and their storage is taken by the next round's
    }
    // Lets the longest routines of the last round finish; they need three frames, and one has
    // already passed.
    frames(3);
    EXPECT_EQ(filler->intact, 120) << Bytes << " bytes of locals";
}

TEST_F(RoutineTest, RecycledStorageIsNeverShared) {
    // The helper is a free template outside the fixture, so it is given Frames as a callable.
    const auto frames = [](int count) { Frames(count); };
    CheckRecycledFrames<8>(object, frames);
    CheckRecycledFrames<900>(object, frames);
    CheckRecycledFrames<5000>(object, frames);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

namespace {

// The kinds of wait, for tables of routines: each of the short ones wakes in the frame after the one it was made in.
enum class Wait { Next, GameShort, GameSecond, RealShort, RealHalf, UntilLater, UntilFlag, EndOfFrame };

// Turns a value of Wait into a real wait, so the tests below can describe routines as tables.
class Waiter : public engine::Component {
public:
    bool flag = false;
    static engine::Routine Await(Waiter* self, Wait wait) {
        // Taken when the wait is made and captured by value: the UntilLater condition is false in
        // that frame and true from the next one on.
        const long long made = Time::frameCount();
        switch (wait) {
        case Wait::Next: co_await engine::NextFrame(); break;
        // 0.01 s is shorter than one frame of 1/45 s, so the next frame already completes it.
        case Wait::GameShort: co_await engine::WaitForSeconds(0.01f); break;
        case Wait::GameSecond: co_await engine::WaitForSeconds(1.0f); break;
        case Wait::RealShort: co_await engine::WaitForSecondsRealtime(0.01f); break;
        case Wait::RealHalf: co_await engine::WaitForSecondsRealtime(0.5f); break;
        case Wait::UntilLater: co_await engine::WaitUntil([made] { return Time::frameCount() > made; }); break;
        case Wait::UntilFlag: co_await engine::WaitUntil([self] { return self->flag; }); break;
        case Wait::EndOfFrame: co_await engine::WaitForEndOfFrame(); break;
        }
    }
    // Waits each of `waits` in turn, marking `name` after each.
    Routine Steps(std::string name, std::vector<Wait> waits) {
        // Both parameters are held by value in the coroutine's frame, so the list stays valid
        // across the waits even though callers pass temporaries.
        for (const Wait wait : waits) {
            co_await Await(this, wait);
            Mark(name);
        }
    }
};

// Uses no Runner, so the trace holds routine marks alone and can be compared without filtering.
class RoutineOrderTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        trace.clear();
        waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    }
    Waiter* waiter = nullptr;
};

}  // namespace

// Each wait wakes in its frame (45 frames a second), in the stage it belongs to.
TEST_F(RoutineOrderTest, EachWaitWakesInItsFrame) {
    struct Case {
        Wait wait;
        long long frame;
    };
    // For RealHalf, 22/45 s is about 0.49 and 23/45 s about 0.51, hence frame 23. UntilFlag gives
    // 3 because the flag is set after two frames.
    const std::vector<Case> cases = {
        {Wait::Next, 1},      {Wait::GameShort, 1},  {Wait::GameSecond, 45}, {Wait::RealShort, 1},
        {Wait::RealHalf, 23}, {Wait::UntilLater, 1}, {Wait::UntilFlag, 3},   {Wait::EndOfFrame, 1},
    };
    // The mark is the enumerator's number: UntilFlag is 6, so its expected entry is "6@3".
    const auto name = [](Wait wait) { return std::to_string(static_cast<int>(wait)); };
    for (const Case& c : cases) waiter->StartCoroutine(waiter->Steps(name(c.wait), {c.wait}));
    Frames(2);
    waiter->flag = true;
    Frames(50);
    for (const Case& c : cases) {
        const std::string mark = name(c.wait) + "@" + std::to_string(c.frame);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), mark), 1) << mark;
    }
    // Each expected mark occurs once and the total is the same, so no routine marked in a second
    // frame as well.
    EXPECT_EQ(trace.size(), cases.size());
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

// Routines due in the same stage run in the order they were started, whatever kind of wait each is in and however
// often they moved from one kind to another.
TEST_F(RoutineOrderTest, DueRoutinesRunInStartOrderAcrossKindsOfWait) {
    // Each row has five short waits, each taking one frame, so the five routines are due together
    // in frames 1 to 5 although their kinds of wait differ.
    const std::vector<std::vector<Wait>> plans = {
        {Wait::RealShort, Wait::Next, Wait::UntilLater, Wait::GameShort, Wait::Next},
        {Wait::Next, Wait::Next, Wait::RealShort, Wait::UntilLater, Wait::GameShort},
        {Wait::UntilLater, Wait::GameShort, Wait::Next, Wait::RealShort, Wait::UntilLater},
        {Wait::GameShort, Wait::UntilLater, Wait::GameShort, Wait::Next, Wait::RealShort},
        {Wait::Next, Wait::RealShort, Wait::RealShort, Wait::Next, Wait::Next},
    };
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    for (std::size_t i = 0; i < plans.size(); ++i) waiter->StartCoroutine(waiter->Steps(names[i], plans[i]));
    // The sixth frame shows that nothing runs on after the plans are used up.
    Frames(6);
    std::vector<std::string> expected;
    for (int frame = 1; frame <= 5; ++frame) {
        for (const std::string& name : names) expected.push_back(name + "@" + std::to_string(frame));
    }
    EXPECT_EQ(trace, expected);
}

// A routine that becomes due while the stage runs (released by a stopped routine, or waiting for a condition that
// holds by its turn) still runs in that stage when it comes later in start order, and in the next one when it comes
// earlier. Routines started during the stage wait for the next.
TEST_F(RoutineOrderTest, RoutinesMadeDueDuringTheStageKeepTheirPlace) {
    // The order in which the test starts these routines is the point: the target, its early
    // waiter, finishing, the setter, the waiter on finishing, the stopper and the late waiter.
    // Late is started last, from inside the stage.
    class Stage : public engine::Component {
    public:
        Coroutine target, finishing;
        bool set = false;
        bool lateSet = false;
        Routine Forever() {
            while (true) co_await engine::NextFrame();
        }
        Routine AwaitTarget(std::string name) {
            co_await target;
            Mark(name + " released");
            // Set in frame 1 by the late waiter, after Late has begun; Late still has to wait for
            // frame 2 to see it.
            lateSet = true;
        }
        Routine Finishing() {
            co_await engine::NextFrame();
            Mark("finishing ends");
        }
        Routine Setter() {
            co_await engine::NextFrame();
            set = true;
            Mark("setter");
        }
        Routine AwaitFinishing() {
            // Resumed straight from the end of Finishing, ahead of the setter, so set is still
            // false when the WaitUntil below is made.
            co_await finishing;
            Mark("resumed");
            // The setter runs next and this routine's own place comes after it, so the condition
            // holds in the same stage.
            co_await engine::WaitUntil([this] { return set; });
            Mark("past the condition");
        }
        Routine Stopper() {
            co_await engine::NextFrame();
            Mark("stopper");
            // Releases both waiters on the target. The early one's place in this stage has passed,
            // so it runs in frame 2; the late one still runs in frame 1.
            StopCoroutine(target);
            // Late runs at once up to its wait, which is why "late starts" appears directly after
            // "stopper".
            StartCoroutine(Late());
        }
        Routine Late() {
            Mark("late starts");
            co_await engine::WaitUntil([this] { return lateSet; });
            Mark("late past the condition");
        }
    };
    auto* stage = GameObject::Create("Stage")->AddComponent<Stage>();
    // The handles target and finishing must be stored before the routines that wait on them start,
    // as those read them immediately.
    stage->target = stage->StartCoroutine(stage->Forever());
    stage->StartCoroutine(stage->AwaitTarget("early"));
    stage->finishing = stage->StartCoroutine(stage->Finishing());
    stage->StartCoroutine(stage->Setter());
    stage->StartCoroutine(stage->AwaitFinishing());
    stage->StartCoroutine(stage->Stopper());
    stage->StartCoroutine(stage->AwaitTarget("late"));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"finishing ends@1", "resumed@1", "setter@1", "past the condition@1",
                                               "stopper@1", "late starts@1", "late released@1", "early released@2",
                                               "late past the condition@2"}));
}
