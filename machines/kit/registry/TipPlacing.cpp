/*
 * Moves a pop-up between parents and switches it on or off with the move.
 */
#include "machines/kit/registry/TipPlacing.h"

#include "platform/engine/objects/Transform.h"

namespace TipPlacing {

void Front(engine::GameObject* tip, engine::GameObject* layer) {
    if (tip == nullptr) return;
    engine::Transform* t = tip->transform();
    t->SetParent(layer != nullptr ? layer->transform() : nullptr, true);
    // Set after the re-parenting, since both are local to the new parent and keeping the screen
    // place leaves other values in them.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip->SetActive(true);
}

void Park(engine::GameObject* tip, engine::GameObject* layer) {
    if (tip == nullptr) return;
    tip->transform()->SetParent(layer != nullptr ? layer->transform() : nullptr, true);
    tip->SetActive(false);
}

}  // namespace TipPlacing
