#pragma once
// References that a component keeps to parts of its own object tree, carried over to a copy. Copying an object
// (engine::GameObject::Instantiate) copies its components field by field, so a copied reference would still
// name the original's part. A CopiedRef remembers, when the component is copied, where the part stood below the
// original's object (child indices), and Resolve finds the part at that place below the copy's object.
//
//   Effect(const Effect& other) : Component(other), rect_(other.rect_, other) {}
//   void Awake() override { rect_.Resolve(*this); }
//
// A part that was not below the original's object stays as it was (a shared part outside the tree).

#include <optional>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace copied_ref {

// Child indices from `top` down to `part`; empty when `part` is `top`; nothing when it is not below it.
std::optional<std::vector<int>> PathBelow(const engine::Transform* top, const engine::Transform* part);
// The transform at `path` below `top`, or null.
engine::Transform* Follow(engine::Transform* top, const std::vector<int>& path);

}  // namespace copied_ref

template <class T>
class CopiedRef {
public:
    CopiedRef() = default;
    // The original's reference, remembered for `owner`'s copy.
    CopiedRef(const engine::Ref<T>& original, const engine::Component& owner) {
        if (original == nullptr || owner.gameObject() == nullptr) return;
        path_ = copied_ref::PathBelow(owner.transform(), original->transform());
        if (!path_) kept_ = original;
    }
    // The part at the remembered place below `copy`'s object (or the shared part kept as it was).
    engine::Ref<T> Resolve(const engine::Component& copy) {
        if (!path_) return kept_;
        engine::Transform* place = copied_ref::Follow(copy.transform(), *path_);
        if (place == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return place->gameObject();
        } else {
            return place->gameObject()->template GetComponent<T>();
        }
    }

private:
    std::optional<std::vector<int>> path_;
    engine::Ref<T> kept_;
};

// A list of references carried over the same way; Resolve on a list that was not copied changes nothing.
template <class T>
class CopiedRefList {
public:
    CopiedRefList() = default;
    CopiedRefList(const std::vector<engine::Ref<T>>& original, const engine::Component& owner) {
        for (const auto& ref : original) refs_.emplace_back(ref, owner);
        copied_ = true;
    }
    void Resolve(const engine::Component& copy, std::vector<engine::Ref<T>>& out) {
        if (!copied_) return;
        out.clear();
        for (auto& ref : refs_) out.push_back(ref.Resolve(copy));
        copied_ = false;
    }
    bool pending() const { return copied_; }

private:
    std::vector<CopiedRef<T>> refs_;
    bool copied_ = false;
};
