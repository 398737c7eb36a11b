#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

std::vector<std::string> calls;

class Probe : public engine::Component {
public:
    explicit Probe(std::string name = "p") : tag(std::move(name)) {}
    std::string tag;
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start@" + std::to_string(engine::Time::frameCount())); }
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetFixedDeltaTime(engine_test::kFrame);  // one fixed step per frame
        calls.clear();
    }
};

Probe* AddProbe(GameObject* object, const std::string& tag) { return object->AddComponent<Probe>(tag); }

}  // namespace

TEST_F(LifecycleTest, OrderFromAddToDestroy) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));

    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start@1", "p.FixedUpdate", "p.Update",
                                               "p.LateUpdate"}));
    calls.clear();
    engine::Object::Destroy(object);
    Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    calls.clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    parent->SetActive(false);
    AddProbe(child, "c");
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls[2], "c.Start@3");

    calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
    GameObject* object = GameObject::Create("A");
    Probe* probe = AddProbe(object, "p");
    probe->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    calls.clear();
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.OnEnable", "p.Start@3", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public engine::Component {
    public:
        void Update() override {
            if (engine::Time::frameCount() == 1) AddProbe(gameObject(), "late");
        }
    };
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start@2", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// The frame loop leaves out the calls a class does not declare, and must still make every call one declares:
// through a base that declares none (a machine's FixedUpdate calling its controller's), out of reach (private),
// inherited from a base that declares it, and on a copy.
TEST_F(LifecycleTest, EveryDeclaredFrameCallIsMadeHoweverItIsDeclared) {
    class Plain : public engine::Component {};
    class CallsItsBase : public Plain {
    public:
        void FixedUpdate() override {
            Plain::FixedUpdate();
            calls.push_back("base.FixedUpdate");
        }
    };
    class Private : public engine::Component {
        void LateUpdate() override { calls.push_back("private.LateUpdate"); }
    };
    class Inherits : public Probe {
    public:
        using Probe::Probe;
    };
    static_assert(engine::IdleStagesOf<Plain>() == 7);
    static_assert(engine::IdleStagesOf<CallsItsBase>() == 6);
    static_assert(engine::IdleStagesOf<Private>() == 3);
    static_assert(engine::IdleStagesOf<Inherits>() == 0);
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Plain>();
    object->AddComponent<CallsItsBase>();
    object->AddComponent<Private>();
    object->AddComponent<Inherits>("inherited");
    GameObject::Instantiate(object);
    Frames(1);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"base.FixedUpdate", "inherited.FixedUpdate", "base.FixedUpdate",
                                               "inherited.FixedUpdate", "inherited.Update", "inherited.Update",
                                               "private.LateUpdate", "inherited.LateUpdate", "private.LateUpdate",
                                               "inherited.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedHandlesReadNullFromTheFramesEnd) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Probe> probe = AddProbe(child, "c");
    Ref<engine::Component> asComponent = probe;
    EXPECT_TRUE(asComponent == probe);
    EXPECT_TRUE(parentRef == Ref<GameObject>(parent));
    EXPECT_FALSE(parentRef == childRef);
    Frames(1);

    class Destroyer : public engine::Component {
    public:
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (target == nullptr) return;
            engine::Object::Destroy(target);
            sawAliveAfterDestroy = target != nullptr;
        }
    };
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->target = parentRef;
    Frames(1);  // starts the destroyer; it destroys the parent in its first Update
    EXPECT_TRUE(destroyer->sawAliveAfterDestroy);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(probe == nullptr);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);

    // Destroyed between frames: gone at the end of the next frame.
    Ref<GameObject> other = GameObject::Create("Other");
    engine::Object::Destroy(other);
    EXPECT_TRUE(other != nullptr);
    Frames(1);
    EXPECT_TRUE(other == nullptr);

    // An object freed without going through Destroy (never attached) reads null as well: its destructor clears
    // the token its handles share.
    auto loose = std::make_unique<Probe>("loose");
    Ref<Probe> looseRef = loose.get();
    EXPECT_TRUE(looseRef != nullptr);
    loose.reset();
    EXPECT_TRUE(looseRef == nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("A");
    Ref<Probe> first = AddProbe(object, "a");
    AddProbe(object, "b");
    Frames(1);
    calls.clear();
    engine::Object::Destroy(first);
    EXPECT_EQ(object->GetComponent<Probe>(), first.get());  // still there until the frame's end
    Frames(1);
    EXPECT_TRUE(first == nullptr);
    ASSERT_NE(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object->GetComponent<Probe>()->tag, "b");
    EXPECT_EQ(calls.back(), "a.OnDestroy");

    engine::Object::Destroy(object->transform());
    Frames(1);
    EXPECT_TRUE(Ref<GameObject>(object) != nullptr);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    AddProbe(object, "p");
    engine::Object::Destroy(object);
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMore) {
    class Chain : public engine::Component {
    public:
        Ref<GameObject> next;
        void OnDestroy() override { engine::Object::Destroy(next); }
    };
    Ref<GameObject> a = GameObject::Create("A");
    Ref<GameObject> b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    engine::Object::Destroy(a);
    Frames(1);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(b == nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachLiveComponents) {
    class Listener : public engine::Component {
    public:
        std::vector<std::string> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    };
    auto* live = GameObject::Create("Live")->AddComponent<Listener>();
    GameObject* sleeping = GameObject::Create("Off");
    auto* off = sleeping->AddComponent<Listener>();
    sleeping->SetActive(false);
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::Application::SetFocused(true);
    EXPECT_EQ(live->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(off->heard.empty());
}

namespace {

// Records its Update in `calls` under its tag, then runs `onUpdate`.
class Hook : public engine::Component {
public:
    explicit Hook(std::string name) : tag(std::move(name)) {}
    std::string tag;
    std::function<void()> onUpdate;
    void Update() override {
        calls.push_back(tag);
        if (onUpdate) onUpdate();
    }
};

}  // namespace

// The update stage calls each component that is live when its turn comes, once, in creation order, however the
// calls before it change which components are live (itself included).
TEST_F(LifecycleTest, UpdatesFollowWhatEarlierUpdatesEnableAndDisable) {
    std::vector<Hook*> hooks;
    for (const char* tag : {"t", "a", "b", "c", "d"}) {
        hooks.push_back(GameObject::Create(tag)->AddComponent<Hook>(tag));
    }
    Hook *t = hooks[0], *a = hooks[1], *b = hooks[2], *c = hooks[3], *d = hooks[4];
    Frames(1);
    b->SetEnabled(false);
    calls.clear();

    t->onUpdate = [&] {
        t->SetEnabled(false);               // the one running now drops out: the next in line still gets its turn
        a->SetEnabled(false);               // a later one, disabled before its turn
        b->SetEnabled(true);                // a later one, enabled before its turn
        c->gameObject()->SetActive(false);  // off and on again before its turn
        c->gameObject()->SetActive(true);
    };
    c->onUpdate = [&] {
        t->SetEnabled(true);  // an earlier one: its turn is over for this frame
        d->SetEnabled(false);
        d->SetEnabled(true);
    };
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"t", "b", "c", "d"}));

    calls.clear();
    t->onUpdate = {};
    c->onUpdate = {};
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"t", "b", "c", "d"}));
}

namespace {

// A probe that runs `onDisable` after recording its OnDisable.
class DisableHook : public Probe {
public:
    using Probe::Probe;
    std::function<void()> onDisable;
    void OnDisable() override {
        Probe::OnDisable();
        if (onDisable) onDisable();
    }
};

}  // namespace

// Switching an object reaches its tree in tree order; a child inactive by its own flag keeps its tree asleep. A
// switch made by a lifecycle call of another switch reaches what the first has not reached yet, at once.
TEST_F(LifecycleTest, SwitchingATreeReachesItsObjectsInOrderAndASwitchInsideAnotherReachesTheRest) {
    GameObject* top = GameObject::Create("Top");
    GameObject* asleep = GameObject::Create("Asleep", top);
    GameObject* under = GameObject::Create("Under", asleep);
    GameObject* awake = GameObject::Create("Awake", top);
    asleep->SetActive(false);
    AddProbe(under, "u");
    AddProbe(awake, "a");
    top->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
    calls.clear();
    asleep->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"u.Awake", "u.OnEnable"}));

    // `asleep` goes off; its first component's OnDisable switches `top` off before the second was reached.
    auto* first = asleep->AddComponent<DisableHook>("s1");
    AddProbe(asleep, "s2");
    first->onDisable = [&] {
        first->onDisable = {};
        top->SetActive(false);
    };
    calls.clear();
    asleep->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"s1.OnDisable", "s2.OnDisable", "u.OnDisable", "a.OnDisable"}));
    EXPECT_FALSE(awake->activeInHierarchy());
}

// A switch reaches each object's components before its children, its children in order, and whatever a
// lifecycle call moves under an object not yet left behind: here a childless object's OnDisable takes in a
// child from its next sibling, which then goes off under its new parent, before that sibling.
TEST_F(LifecycleTest, SwitchingATreeReachesAChildMovedUnderAnObjectItIsAt) {
    GameObject* top = GameObject::Create("Top");
    GameObject* leaf = GameObject::Create("Leaf", top);
    GameObject* mid = GameObject::Create("Mid", top);
    GameObject* deep = GameObject::Create("Deep", mid);
    GameObject* last = GameObject::Create("Last", top);
    auto* hook = leaf->AddComponent<DisableHook>("l");
    AddProbe(mid, "m");
    AddProbe(deep, "d");
    AddProbe(last, "z");
    top->SetActive(false);
    top->SetActive(true);
    calls.clear();
    hook->onDisable = [&] { deep->transform()->SetParent(leaf->transform()); };
    top->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"l.OnDisable", "d.OnDisable", "m.OnDisable", "z.OnDisable"}));
    hook->onDisable = {};
    calls.clear();
    top->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"l.OnEnable", "d.OnEnable", "m.OnEnable", "z.OnEnable"}));
}
