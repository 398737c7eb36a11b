/*
 * Moves panels through three basic steps, Stop, Place and SlideTo, from which Enter and Dismiss
 * are built. Both call Stop first, because a slide still running would overwrite the new position.
 * No state is kept here: a panel's own local y tells where it is.
 */
#include "slots/scene/tips/TipPanels.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

void TipPanels::Stop(engine::GameObject* panel) {
    if (panel != nullptr) tween::TweenManager::Kill(panel->transform());
}

void TipPanels::Place(engine::GameObject* panel, float y) {
    if (panel != nullptr) panel->transform()->SetLocalPosition({0.0f, y, 0.0f});
}

void TipPanels::SlideTo(engine::GameObject* panel, float y, bool gameTime) {
    if (panel == nullptr) return;
    // SetUpdate takes true for real time, hence the negated flag.
    tween::LocalMoveYTo(panel->transform(), y, SlideSeconds)->SetUpdate(!gameTime);
}

bool TipPanels::IsAbove(const engine::GameObject* panel, float threshold) {
    return panel != nullptr && panel->transform()->localPosition().y > threshold;
}

void TipPanels::Dismiss(engine::GameObject* panel, float threshold, bool snapOtherwise) {
    if (panel == nullptr) return;
    Stop(panel);
    // With a threshold of -20, a panel at y 0 slides up to 40, while one waiting at -40 stays or
    // is snapped there.
    if (IsAbove(panel, threshold)) {
        SlideTo(panel, ShiftY);
    } else if (snapOtherwise) {
        Place(panel, -ShiftY);
    }
}

void TipPanels::Enter(engine::GameObject* panel, bool gameTime) {
    if (panel == nullptr) return;
    Stop(panel);
    Place(panel, -ShiftY);
    SlideTo(panel, 0.0f, gameTime);
}

std::string TipPanels::TextOf(const engine::GameObject* panel) {
    if (panel == nullptr) return {};
    const engine::Text* text = panel->GetComponentInChildren<engine::Text>(true);
    return text != nullptr ? text->text : panel->name();
}
