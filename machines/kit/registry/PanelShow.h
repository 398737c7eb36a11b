#pragma once
// Showing a machine's own panels: a rect's object on or off, and an effect panel with its state-machine animation
// (shown, the animator is switched on and plays its state from the start; hidden, it is switched off). A missing
// rect or animator is passed over. Main thread only.

#include "platform/animator/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"

namespace PanelShow {

inline void ShowRect(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

inline void ShowAnimated(const engine::Ref<engine::RectTransform>& rect,
                         const engine::Ref<animator::Animator>& animation, const char* state, bool shown) {
    ShowRect(rect, shown);
    if (!animation) return;
    animation->SetEnabled(shown);
    if (shown) animation->Play(state);
}

}  // namespace PanelShow
