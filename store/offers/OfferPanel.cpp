/*
 * Stateless helpers that the offer pages call to animate panels and lights and to look up widgets
 * by name. A running light keeps its position and timer in the caller's variables, so each ring
 * advances on its own.
 */
#include "store/offers/OfferPanel.h"

#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void OfferPanel::PopIn(engine::Transform* panel, float full) {
    if (panel == nullptr) return;
    panel->gameObject()->SetActive(true);
    // Stopped before the scale is set, or an older tween could go on writing it.
    tween::TweenManager::Kill(panel);
    panel->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(panel, full, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void OfferPanel::RunLight(const std::vector<engine::Ref<engine::GameObject>>& lights, int& index, float& delay,
                          float delaySet) {
    if (delay > 0.0f) {
        delay -= engine::Time::unscaledDeltaTime();
        return;
    }
    delay = delaySet;
    const int count = static_cast<int>(lights.size());
    if (count == 0) return;
    // With three lights, index 1 becomes 2 and index 2 becomes 0; an index beyond a shortened list
    // also returns to 0.
    index = index + 1 >= count ? 0 : index + 1;
    for (int i = 0; i < count; ++i)
        if (lights[static_cast<std::size_t>(i)] != nullptr) lights[static_cast<std::size_t>(i)]->SetActive(i != index);
}

std::vector<engine::Ref<engine::GameObject>> OfferPanel::ChildrenOf(const engine::GameObject* ring) {
    std::vector<engine::Ref<engine::GameObject>> children;
    if (ring == nullptr) return children;
    engine::Transform* parent = ring->transform();
    for (int i = 0; i < parent->childCount(); ++i) children.emplace_back(parent->GetChild(i)->gameObject());
    return children;
}

engine::Transform* OfferPanel::FindNamed(const engine::Transform* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        // A child is tested before its descendants, and those before the next sibling; root itself
        // is not tested.
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}
