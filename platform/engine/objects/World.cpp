#include "platform/engine/objects/World.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/RoutineScheduler.h"

namespace engine {
namespace {

// The components of one kind (World::LiveOfKind), live or not, in creation order.
struct Kind {
    bool (*is)(const Component&) = nullptr;
    std::vector<Component*> members;
};

struct State {
    std::vector<Transform*> roots;
    std::vector<Component*> behaviours;               // every component but transforms, in creation order
    std::unordered_map<std::type_index, Kind> kinds;  // each kept as `behaviours` changes
    // The kinds asked for by the address of their type's description: a look-up compares pointers instead of
    // hashing the type's name (`kinds` stays the answer for a description at another address).
    std::vector<std::pair<const std::type_info*, Kind*>> kindsSeen;
    // Per frame stage (fixed, update, late), the live components of `behaviours` whose class has that call (not
    // Component's empty one), in creation order: a frame costs the components it calls, not every one there is.
    std::vector<Component*> stages[3];
    std::uint64_t nextOrder = 1;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::unordered_set<Component*> destroyNotified;
    int objectCount = 0;
};

// Inline: every frame stage and lifecycle step asks for it.
[[gnu::always_inline]] inline State& S() {
    static State state;
    return state;
}

// Outside State, which an engine reset replaces: they only grow.
std::uint64_t treeVersion = 1;
// Grows whenever a component goes on or off an update list, so a walk over a list knows whether a call changed it.
std::uint64_t updateListEdits = 0;

// OnDisable and OnDestroy of one component that is about to go; its routines stop.
void NotifyGoing(Component* c) {
    if (!S().destroyNotified.insert(c).second) return;
    if (c->isActiveAndEnabled()) {
        World::RefreshComponent(c);  // the destroy flag makes it drop out of the live set
    }
    RoutineScheduler::StopAll(c);
}

}  // namespace

std::vector<Transform*>& World::Roots() { return S().roots; }

void World::AddRoot(Transform* transform) { S().roots.push_back(transform); }

void World::CountObject(int delta) {
    S().objectCount += delta;
    TreeChanged();
}

void World::OnComponentAttached(Component* component) {
    TreeChanged();
    if (!component->isTransform_) {
        State& s = S();
        component->order_ = s.nextOrder++;
        s.behaviours.push_back(component);
        for (auto& [type, kind] : s.kinds) {
            if (kind.is(*component)) kind.members.push_back(component);
        }
    }
    RefreshComponent(component);
}

// Inline in the walk over a tree, which calls it for every component it passes.
[[gnu::always_inline]] inline void World::RefreshOne(Component* c) {
    if (c->isTransform_ || !c->IsAlive()) return;
    GameObject* object = c->gameObject();
    const bool going = c->destroyRequested_ && S().destroyNotified.count(c) > 0;
    const bool active = object->activeInHierarchy() && !going;
    if (active) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->live_ && object->activeInHierarchy()) {
            SetLive(c, true);
            c->OnEnable();
            if (!c->started_) QueueStart(c);
        }
    } else {
        if (c->live_) {
            SetLive(c, false);
            c->OnDisable();
        }
        if (!object->activeInHierarchy() && c->routinesStarted_) RoutineScheduler::StopAll(c);
    }
}

void World::RefreshComponent(Component* c) { RefreshOne(c); }

void World::Refresh(GameObject* object) {
    // Indexes, not iterators: lifecycle calls may add components or children. The first component is the
    // object's transform (it cannot be removed), which has no lifecycle.
    const auto& components = object->components_;
    for (std::size_t i = 1; i < components.size(); ++i) RefreshOne(components[i].get());
    const std::vector<Transform*>& children = object->transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) Refresh(children[i]->gameObject_);
}

void World::QueueStart(Component* component) { S().startQueue.emplace_back(component); }

void World::QueueDestroy(Object* object) { S().destroyQueue.emplace_back(object); }

void World::RunStarts() {
    // Components added by a Start start in the same stage.
    while (!S().startQueue.empty()) {
        std::vector<Ref<Component>> batch = std::move(S().startQueue);
        S().startQueue.clear();
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (c == nullptr || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::SetLive(Component* c, bool live) {
    if (c->live_ == live) return;
    c->live_ = live;
    if (c->idleStages_ != 7) MoveOnUpdateLists(c, live);  // most components are on no update list
}

void World::MoveOnUpdateLists(Component* c, bool live) {
    State& s = S();
    for (int stage = 0; stage < 3; ++stage) {
        if ((c->idleStages_ & (1 << stage)) != 0) continue;
        auto& list = s.stages[stage];
        const auto at = std::lower_bound(list.begin(), list.end(), c->order_,
                                         [](const Component* a, std::uint64_t order) { return a->order_ < order; });
        if (live) {
            list.insert(at, c);
            ++updateListEdits;
        } else if (at != list.end() && *at == c) {
            list.erase(at);
            ++updateListEdits;
        }
    }
}

template <class Call>
void World::RunUpdates(int stage, Call call) {
    // Each component live when its turn comes, made before the stage began, is called once, in creation order.
    // Calls may make components live or not, which the list follows at once: after a call that changed the lists
    // the walk goes on from the place (in creation order) of the component called rather than from an index.
    // Those made during the stage come last in creation order, so the walk ends at the first of them.
    State& s = S();
    auto& list = s.stages[stage];
    const std::uint64_t end = s.nextOrder;
    const auto firstAfter = [&list](std::uint64_t order) {
        return static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), order,
                             [](std::uint64_t o, const Component* a) { return o < a->order_; }) -
            list.begin());
    };
    std::size_t count = list.size();
    Component* const* items = list.data();
    std::size_t i = 0;
    while (i < count) {
        Component* c = items[i];
        if (!c->started_) {
            ++i;
            continue;
        }
        const std::uint64_t order = c->order_;
        const std::uint64_t edits = updateListEdits;
        call(c);
        if (updateListEdits == edits) {
            ++i;
            continue;
        }
        i = firstAfter(order);
        count = firstAfter(end - 1);
        items = list.data();
    }
}

void World::RunFixedUpdate() {
    RunUpdates(0, [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
    RunUpdates(1, [](Component* c) { c->Update(); });
}
void World::RunLateUpdate() {
    RunUpdates(2, [](Component* c) { c->LateUpdate(); });
}

void World::ForEachLive(const std::function<void(Component&)>& visit) {
    auto& list = S().behaviours;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        if (list[i]->live_) visit(*list[i]);
    }
}

std::vector<Component*> World::LiveOfKind(const std::type_info& type, bool (*is)(const Component&)) {
    State& s = S();
    Kind* found = nullptr;
    for (const auto& [info, seen] : s.kindsSeen) {
        if (info == &type) {
            found = seen;
            break;
        }
    }
    if (found == nullptr) {
        auto [at, added] = s.kinds.try_emplace(std::type_index(type));
        found = &at->second;  // a map's elements keep their address as it grows
        if (added) {
            found->is = is;
            for (Component* c : s.behaviours) {
                if (is(*c)) found->members.push_back(c);
            }
        }
        s.kindsSeen.emplace_back(&type, found);
    }
    std::vector<Component*> live;
    for (Component* c : found->members) {
        if (c->live_) live.push_back(c);
    }
    return live;
}

namespace {

void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i)->gameObject(), out);
}

}  // namespace

void World::Detach(Transform* t) {
    std::vector<Transform*>& siblings = t->parent() != nullptr ? t->parent()->children_ : S().roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
    TreeChanged();
    t->gameObject()->UpdateActiveTree();
}

void World::RunDestroyStage() {
    State& s = S();
    while (!s.destroyQueue.empty()) {
        std::vector<Ref<Object>> batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();

        // OnDisable and OnDestroy of everything going, while the whole batch is still reachable.
        for (const Ref<Object>& ref : batch) {
            Object* item = ref.get();
            if (item == nullptr) continue;
            if (auto* object = dynamic_cast<GameObject*>(item)) {
                std::vector<GameObject*> tree;
                CollectTree(object, tree);
                for (GameObject* o : tree) {
                    for (std::size_t i = 0; i < o->components_.size(); ++i) {
                        Component* c = o->components_[i].get();
                        c->destroyRequested_ = true;
                        if (c->isTransform_ || s.destroyNotified.count(c) > 0) continue;
                        const bool awoken = c->awoken_;
                        NotifyGoing(c);
                        if (awoken) c->OnDestroy();
                    }
                }
            } else if (auto* c = dynamic_cast<Component*>(item)) {
                if (s.destroyNotified.count(c) > 0) continue;
                const bool awoken = c->awoken_;
                NotifyGoing(c);
                if (awoken) c->OnDestroy();
            }
        }

        // Removal: handles read null from here on. A component is marked dead only here, in the batch that
        // removes it, so the lists below drop exactly those marked dead; `gone` (duplicates allowed) only
        // clears their notified marks.
        std::vector<Component*> gone;
        std::vector<std::unique_ptr<Component>> graveyard;
        std::vector<GameObject*> goneObjects;
        for (const Ref<Object>& ref : batch) {
            Object* item = ref.get();
            if (item == nullptr) continue;
            if (auto* object = dynamic_cast<GameObject*>(item)) {
                std::vector<GameObject*> tree;
                CollectTree(object, tree);
                Detach(object->transform());
                for (GameObject* o : tree) {
                    o->MarkDead();
                    for (auto& c : o->components_) {
                        c->MarkDead();
                        gone.push_back(c.get());
                    }
                }
                goneObjects.push_back(object);
            } else if (auto* c = dynamic_cast<Component*>(item)) {
                c->MarkDead();
                gone.push_back(c);
                TreeChanged();
                auto& list = c->gameObject()->components_;
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->get() == c) {
                        graveyard.push_back(std::move(*it));
                        list.erase(it);
                        break;
                    }
                }
            }
        }
        const auto isGone = [](const Component* c) { return !c->IsAlive(); };
        std::erase_if(s.behaviours, isGone);
        for (auto& [type, kind] : s.kinds) std::erase_if(kind.members, isGone);
        for (auto& stage : s.stages) {
            if (std::erase_if(stage, isGone) > 0) ++updateListEdits;
        }
        for (Component* c : gone) s.destroyNotified.erase(c);
        graveyard.clear();
        for (GameObject* object : goneObjects) {
            std::vector<GameObject*> tree;
            CollectTree(object, tree);
            // Children first, so no object outlives its parent's memory.
            for (auto it = tree.rbegin(); it != tree.rend(); ++it) delete *it;
        }
    }
}

void World::DestroyAllNow() {
    // Twice: OnDestroy of the first round may create or destroy objects.
    for (int round = 0; round < 2; ++round) {
        for (Transform* root : std::vector<Transform*>(S().roots)) {
            Object::Destroy(root->gameObject());
        }
        RunDestroyStage();
    }
    State& s = S();
    // Whatever is left after that (objects made by OnDestroy of the last round) goes without notifications.
    for (Transform* root : std::vector<Transform*>(s.roots)) {
        std::vector<GameObject*> tree;
        CollectTree(root->gameObject(), tree);
        for (GameObject* o : tree) {
            o->MarkDead();
            for (auto& c : o->components_) c->MarkDead();
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) delete *it;
    }
    s = State{};
    ++updateListEdits;
}

int World::ObjectCount() { return S().objectCount; }

std::uint64_t World::TreeVersion() { return treeVersion; }

void World::TreeChanged() { ++treeVersion; }

}  // namespace engine
