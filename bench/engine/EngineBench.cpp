// Cost of one frame of the engine's loop over a scene the size of a busy lobby: a tree of kObjects objects a few
// levels deep, each with one component, of which a given number are enabled and do a little work in Update (a
// counter and a nudge of their transform); the rest sit disabled in the update list, as idle widgets do. Frames
// are stepped with the fixed frame length of the client's 45 fps, and the time per frame is also shown as a share
// of that frame's budget ("budget_percent").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace {

// The client runs at 45 frames a second, so one frame has 1/45 s (22.2 ms) for everything it does.
constexpr float kFrameSeconds = 1.0f / 45.0f;
// Objects in the scene: about what the lobby holds with its machine tiles, panels and pop-ups loaded.
constexpr int kObjects = 2000;
// Children per object, filled breadth first: with kObjects that is a tree five levels deep.
constexpr int kChildrenPerObject = 7;
// Frames run before timing, so that every Start has run and the lists have their steady size.
constexpr int kWarmUpFrames = 3;

class Mover : public engine::Component {
public:
    std::int64_t updates = 0;
    void Update() override {
        ++updates;
        transform()->SetLocalPosition(transform()->localPosition() + engine::Vector3{0.001f, 0.0f, 0.0f});
    }
};

// Builds the tree breadth first and returns its objects in that order.
std::vector<engine::GameObject*> BuildScene() {
    std::vector<engine::GameObject*> objects;
    objects.reserve(kObjects);
    objects.push_back(engine::GameObject::Create("Root"));
    for (std::size_t parent = 0; objects.size() < static_cast<std::size_t>(kObjects); ++parent) {
        for (int child = 0; child < kChildrenPerObject && objects.size() < static_cast<std::size_t>(kObjects); ++child)
            objects.push_back(engine::GameObject::Create("Node" + std::to_string(objects.size()), objects[parent]));
    }
    return objects;
}

void BM_Frame(benchmark::State& state) {
    const int active = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    const std::vector<engine::GameObject*> objects = BuildScene();
    std::vector<Mover*> movers;
    // The enabled components are spread evenly over the tree, not bunched in one branch.
    const int stride = active > 0 ? kObjects / active : kObjects;
    for (int i = 0; i < kObjects; ++i) {
        auto* mover = objects[static_cast<std::size_t>(i)]->AddComponent<Mover>();
        const bool enabled = active > 0 && i % stride == 0 && static_cast<int>(movers.size()) < active;
        if (enabled) {
            movers.push_back(mover);
        } else {
            mover->SetEnabled(false);
        }
    }
    engine::Engine::StepFrames(kWarmUpFrames, kFrameSeconds);

    // Timed here as well (wall clock, as the frame budget is) for the share of the budget.
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Engine::Step(kFrameSeconds);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;

    std::int64_t updates = 0;
    for (const Mover* mover : movers) updates += mover->updates;
    benchmark::DoNotOptimize(updates);
    if (updates != static_cast<std::int64_t>(active) * (state.iterations() + kWarmUpFrames))
        state.SkipWithError("not every enabled component was updated once a frame");
    const double secondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["budget_percent"] = 100.0 * secondsPerFrame / kFrameSeconds;
    state.counters["updates/frame"] = static_cast<double>(active);
    engine::Engine::Reset();
}
// 200 enabled of 2,000 is the scene the goal is set for; none and all of them bracket it.
BENCHMARK(BM_Frame)->Arg(0)->Arg(200)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

// Turning a branch off and on again, as a reel symbol shows and hides its parts: a container some levels down the
// scene with the given number of children, each with a component that goes live and not. One iteration is one
// SetActive(false) and one SetActive(true) of the container.
void BM_ToggleBranch(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    const std::vector<engine::GameObject*> objects = BuildScene();
    engine::GameObject* container = engine::GameObject::Create("Container", objects.back());
    std::vector<Mover*> parts;
    for (int i = 0; i < children; ++i) {
        parts.push_back(engine::GameObject::Create("Part", container)->AddComponent<Mover>());
    }
    engine::Engine::StepFrames(kWarmUpFrames, kFrameSeconds);
    for (auto _ : state) {
        container->SetActive(false);
        container->SetActive(true);
    }
    for (const Mover* part : parts) {
        if (!part->isActiveAndEnabled()) state.SkipWithError("a part did not come back live");
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_ToggleBranch)->Arg(1)->Arg(14)->Arg(100)->Unit(benchmark::kMicrosecond);

// Looking up a component by its type on an object that holds five others first, as a button's press and release
// parts are looked up each time it is enabled: by a class with a subclass (0, answered by dynamic_cast) and by a
// final class (1, answered by comparing the exact type). One iteration is one hit and one miss.
class Part : public engine::Component {};
class OpenPart : public engine::Component {};
class OpenPartKind : public OpenPart {};
class ClosedPart final : public engine::Component {};
class AbsentPart final : public engine::Component {};
class AbsentOpenPart : public engine::Component {};

void BM_LookUp(benchmark::State& state) {
    const bool final = state.range(0) == 1;
    engine::Engine::Reset();
    engine::GameObject* object = engine::GameObject::Create("Button");
    for (int i = 0; i < 5; ++i) object->AddComponent<Part>();
    const engine::Component* target = final ? static_cast<engine::Component*>(object->AddComponent<ClosedPart>())
                                            : object->AddComponent<OpenPartKind>();
    for (auto _ : state) {
        const engine::Component* hit = final ? static_cast<const engine::Component*>(object->GetComponent<ClosedPart>())
                                             : object->GetComponent<OpenPart>();
        const engine::Component* miss = final
                                            ? static_cast<const engine::Component*>(object->GetComponent<AbsentPart>())
                                            : object->GetComponent<AbsentOpenPart>();
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(miss);
        if (hit != target || miss != nullptr) state.SkipWithError("a look-up found the wrong component");
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_LookUp)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
