#pragma once
// Fades and locks a whole UI subtree at once: the alpha multiplies the alpha of every widget under the group's
// object, and a group that is not interactable (or does not block raycasts) keeps its subtree from taking touches.
//
// The groups that count for an object are the enabled ones on the object and its ancestors, nearest first, up to
// and including the first one that ignores its parents' groups.
//
//   CanvasGroup::GroupAlpha(image->gameObject())      0.25 under groups of 0.5 and 0.5
//   CanvasGroup::GroupsAllowInteraction(object)       false under any non-interactable group
//   CanvasGroup::GroupsBlockRaycasts(object)          false under any group that lets touches through

#include <algorithm>

#include "platform/engine/objects/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    // A group that ignores its parents' groups starts the product of alphas afresh.
    bool ignoreParentGroups = false;

    // Always within 0..1.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

    // The product of the alphas of the groups that count for the object (1 without any).
    static float GroupAlpha(const GameObject* object);
    // False when a group that counts for the object is not interactable.
    static bool GroupsAllowInteraction(const GameObject* object);
    // False when a group that counts for the object does not block raycasts (its subtree lets touches through).
    static bool GroupsBlockRaycasts(const GameObject* object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
