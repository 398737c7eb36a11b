/*
 * Builds, clones, searches and retires the objects of the scene tree. The tree is held in the
 * parent and child links of the Transforms, while each object owns its components and keeps its
 * flags; an object made without a parent is listed as a root with World. SetActive stores the new
 * activeInHierarchy values down the tree before it calls World::Refresh, so World finds them
 * settled. Cloning keeps the same order: CloneTree fills the copy while it counts as inactive,
 * then Instantiate lifts that and refreshes once. RequestDestroy only queues the object with
 * World.
 */
#include "platform/engine/objects/GameObject.h"

#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/World.h"

namespace engine {
namespace {

// Empty parts are dropped, so "/a//b" gives "a" and "b", and "" or "/" gives no parts. The views
// point into `path`, so they are valid only as long as the caller's text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The Transform goes straight into components_ and not through Attach, so
    // World::OnComponentAttached is never called for it; its awoken and started flags are
    // therefore set by hand. isTransform_ is what makes CloneTree skip it, as the copy already has
    // its own.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->isTransform_ = true;
    transform->awoken_ = true;
    transform->started_ = true;
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
    World::CountObject(1);
}

// Balances the count made in the constructor.
GameObject::~GameObject() { World::CountObject(-1); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    // A destroyed parent is treated like none, and the object becomes a root.
    if (parent != nullptr && parent->IsAlive()) {
        object->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(object->transform_);
        // A new object is active itself, so its value in the hierarchy is simply its parent's.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        World::AddRoot(object->transform_);
    }
    return object;
}

void GameObject::UpdateActiveTree() {
    const GameObject* parent = ParentObject();
    const bool active = ActiveItself() && (parent == nullptr || parent->activeInHierarchy_);
    // A child's value follows from its own flags and its parent's value, so below an object whose value stays
    // put nothing changes.
    if (active == activeInHierarchy_) return;
    // Stored before the recursion, because each child reads this value through its parent.
    activeInHierarchy_ = active;
    for (Transform* child : transform_->children_) child->gameObject()->UpdateActiveTree();
}

// Does not call World::Refresh: code that ends a build must do so afterwards, as Instantiate does.
void GameObject::SetBuilding(bool building) {
    building_ = building;
    UpdateActiveTree();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveTree();
    World::Refresh(this);
}

// World is told last, when the component is owned and knows its object. The cloner is kept with
// the component because CloneTree sees only the base class and could not copy the derived type
// itself.
void GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner, unsigned char idleStages) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->cloner_ = cloner;
    raw->idleStages_ = idleStages;
    components_.push_back(std::move(component));
    World::OnComponentAttached(raw);
}

Component* GameObject::AddComponent(std::string_view className) { return ComponentRegistry::Create(*this, className); }

// These helpers let the templates in the header walk the tree, where Transform is only declared at
// that point.
int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return transform_->parent() != nullptr ? transform_->parent()->gameObject() : nullptr;
}

// Find walks down from the roots through active objects only, so an object reached is active in the hierarchy
// exactly when it is active itself: each object's own flag is read once, not its ancestors' again.
struct GameObject::Search {
    // Depth first, the object before its children; an inactive object ends the search of its whole
    // branch.
    static GameObject* ActiveByName(GameObject* object, std::string_view name) {
        if (!object->ActiveItself()) return nullptr;
        if (object->name() == name) return object;
        Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            if (GameObject* hit = ActiveByName(t->GetChild(i)->gameObject(), name)) return hit;
        }
        return nullptr;
    }

    // Follows `parts` from `object` (active, its own name matched parts[0]) down through active children.
    static GameObject* FollowActive(GameObject* object, const std::vector<std::string_view>& parts) {
        GameObject* current = object;
        for (std::size_t i = 1; i < parts.size() && current != nullptr; ++i) {
            GameObject* next = nullptr;
            Transform* t = current->transform();
            for (int c = 0; c < t->childCount() && next == nullptr; ++c) {
                GameObject* child = t->GetChild(c)->gameObject();
                // The first active child with the right name is taken; the loop then stops through
                // `next`.
                if (child->name() == parts[i] && child->ActiveItself()) next = child;
            }
            current = next;
        }
        return current;
    }

    // Tries the path at this object, then at each descendant. With "a/b", an "a" that has no
    // active child "b" does not end the search: an "a" further down is still tried.
    static GameObject* PathAnywhere(GameObject* object, const std::vector<std::string_view>& parts) {
        if (!object->ActiveItself()) return nullptr;
        if (object->name() == parts[0]) {
            if (GameObject* hit = FollowActive(object, parts)) return hit;
        }
        Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            if (GameObject* hit = PathAnywhere(t->GetChild(i)->gameObject(), parts)) return hit;
        }
        return nullptr;
    }
};

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // Noted before the split, which drops the leading slash. "/Panel" matches only a root object,
    // "Panel" an object at any depth, and "a/b" may start at any depth.
    const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (Transform* root : World::Roots()) {
        GameObject* object = root->gameObject();
        GameObject* hit = nullptr;
        if (parts.size() == 1 && !anchored) {
            hit = Search::ActiveByName(object, parts[0]);
        } else if (anchored) {
            // The first part must be the root's own name; its descendants are not tried as a
            // starting point.
            if (object->activeInHierarchy() && object->name() == parts[0]) hit = Search::FollowActive(object, parts);
        } else {
            hit = Search::PathAnywhere(object, parts);
        }
        if (hit != nullptr) return hit;
    }
    return nullptr;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    if (original == nullptr || !original->IsAlive()) {
        Debug::LogError("Instantiate: the original is missing or destroyed");
        return nullptr;
    }
    if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
    GameObject* clone =
        CloneTree(original, parent != nullptr ? parent->gameObject() : nullptr, original->name_ + "(Clone)", true);
    const Transform* from = original->transform_;
    // CloneTree has copied the local values, which is all a clone under a parent needs by default.
    // Without a parent, or on request, position and rotation are set again from the original's
    // world values.
    if (parent == nullptr || instantiateInWorldSpace) {
        clone->transform_->SetPosition(from->position());
        clone->transform_->SetRotation(from->rotation());
        if (parent != nullptr) {
            const Vector3 lossy = from->lossyScale();
            const Vector3 parentScale = parent->lossyScale();
            // The local scale is the wanted world scale divided by the parent's: 6 under a parent
            // scaled by 2 gives 3. An axis where the parent's scale is 0 keeps the copied local
            // value.
            auto divide = [](float a, float b, float keep) { return b != 0.0f ? a / b : keep; };
            const Vector3 local = clone->transform_->localScale();
            clone->transform_->SetLocalScale({divide(lossy.x, parentScale.x, local.x),
                                              divide(lossy.y, parentScale.y, local.y),
                                              divide(lossy.z, parentScale.z, local.z)});
        }
    }
    // Done only after the placement, so the clone becomes active at its final position. The active
    // flags must be current before World::Refresh looks at the clone.
    clone->SetBuilding(false);
    World::Refresh(clone);
    return clone;
}

// Copies one object and then calls itself for the children. `top` is true only for the outermost
// copy: the ones below are inactive through their parent, so clearing that single flag later
// releases the whole clone.
GameObject* GameObject::CloneTree(const GameObject* source, GameObject* parent, std::string name, bool top) {
    auto* copy = new GameObject(std::move(name));
    // The whole clone counts as inactive until it is complete, so Awake sees every component and child.
    copy->building_ = top;
    if (parent != nullptr) {
        copy->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(copy->transform_);
    } else {
        World::AddRoot(copy->transform_);
    }
    copy->layer_ = source->layer_;
    copy->activeSelf_ = source->activeSelf_;
    // Comes after the parent link and both flags, which it reads, and before Attach, so World
    // hears of the components while the object is still inactive.
    copy->UpdateActiveTree();
    copy->transform_->localPosition_ = source->transform_->localPosition_;
    copy->transform_->localRotation_ = source->transform_->localRotation_;
    copy->transform_->localScale_ = source->transform_->localScale_;
    for (std::size_t i = 0; i < source->components_.size(); ++i) {
        const Component* c = source->components_[i].get();
        // Components already destroyed are not carried over.
        if (c->isTransform_ || !c->IsAlive()) continue;
        std::unique_ptr<Component> fresh = c->cloner_ != nullptr ? c->cloner_(*c) : nullptr;
        if (fresh == nullptr) {
            Debug::LogWarning("Instantiate: a component of '" + source->name_ + "' cannot be copied; it is left out");
            continue;
        }
        // The cloner is passed on, so the clone can itself be cloned.
        copy->Attach(std::move(fresh), c->cloner_, c->idleStages_);
    }
    const Transform* t = source->transform_;
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        CloneTree(child, copy, child->name_, false);
    }
    return copy;
}

// The flag is set on the topmost ancestor at the time of the call, and keepAcrossSceneLoads looks
// it up the same way, so one flag answers for the whole tree.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    GameObject* top = object;
    while (top->ParentObject() != nullptr) top = top->ParentObject();
    top->keepAcrossLoads_ = true;
}

bool GameObject::keepAcrossSceneLoads() const {
    const GameObject* top = this;
    while (top->ParentObject() != nullptr) top = top->ParentObject();
    return top->keepAcrossLoads_;
}

void GameObject::RequestDestroy() {
    // The object stays alive until the queue is handled, so Destroy can reach this point again;
    // the flag keeps it from being queued twice.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    World::QueueDestroy(this);
}

}  // namespace engine
