#pragma once
// Fades and locks a whole UI subtree at once: the alpha multiplies the alpha of every widget under the group's
// object, and a group that is not interactable (or does not block raycasts) keeps its subtree from taking touches.

#include <algorithm>

#include "platform/engine/objects/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    // A group that ignores its parents' groups starts the product of alphas afresh.
    bool ignoreParentGroups = false;

    // Always within 0..1.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
