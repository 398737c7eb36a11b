#pragma once
// What the special-offer pages share: the pop-in of a panel (shown, its tweens stopped, scaled from 0 to full
// over 0.45 s with an out-back ease on real time), one frame of a ring of running lights, and the page widgets
// that a bundle's page names by their field names. Main thread only.

#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

class OfferPanel {
public:
    static constexpr float OpenSeconds = 0.45f;

    // Shows `panel` and pops it in to the scale `full`; nothing without a panel.
    static void PopIn(engine::Transform* panel, float full = 1.0f);

    // One frame of a running light: while `delay` is above 0 it runs down by the real frame time; otherwise it
    // starts again at `delaySet`, `index` moves on by one (back to 0 past the last light) and every light shows
    // except the one at `index`.
    static void RunLight(const std::vector<engine::Ref<engine::GameObject>>& lights, int& index, float& delay,
                         float delaySet);

    // The children of `ring`, in order (none without a ring).
    static std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::GameObject* ring);

    // The first descendant of `root` named `name`, at any depth (depth first, in child order), or null.
    static engine::Transform* FindNamed(const engine::Transform* root, std::string_view name);

    // The component T of the descendant of `page` named `name`, or null.
    template <class T>
    static T* Named(const engine::Component& page, std::string_view name) {
        engine::Transform* found = FindNamed(page.transform(), name);
        return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
    }
};
