/*
 * Plays a single pointer that presses, drags and releases on UI objects, and hands each event to
 * the live components that implement its handler interface. PointerDown picks the objects that get
 * the press and the drag for the whole gesture and stores them in the shared PointerEventData,
 * where DragBy and PointerUp find them. Those two return false unless a press is held, so a
 * gesture runs down, then any drags, then up.
 */
#include "platform/engine/ui/EventSystem.h"

#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr int kDefaultDragThreshold = 10;

struct State {
    Ref<GameObject> selected;
    int dragThreshold = kDefaultDragThreshold;
    bool held = false;
    PointerEventData pointer;
};

State& S() {
    static State state;
    return state;
}

// The live components of the object that take events of the kind.
template <class Handler>
std::vector<Handler*> LiveHandlers(const GameObject* object) {
    std::vector<Handler*> live;
    if (object == nullptr) return live;
    for (Handler* handler : object->GetComponents<Handler>()) {
        // Handler interfaces know nothing of being enabled, so this casts across to the Component
        // side of the same object; a handler that is no Component is left out.
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component != nullptr && component->isActiveAndEnabled()) live.push_back(handler);
    }
    return live;
}

// The nearest object from `object` up through its ancestors with a live handler of the kind, or null.
template <class Handler>
GameObject* HandlerObject(GameObject* object) {
    for (Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (!LiveHandlers<Handler>(t->gameObject()).empty()) return t->gameObject();
    }
    return nullptr;
}

// A null object yields an empty list, so callers need not check that a press or drag target was
// found.
template <class Handler, class Call>
void Deliver(GameObject* object, Call call) {
    for (Handler* handler : LiveHandlers<Handler>(object)) {
        // An earlier handler may have deactivated the object or disabled this one.
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component->isActiveAndEnabled()) call(*handler);
    }
}

}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) { S().selected = selected; }

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }

// At 0 the first DragBy starts a drag, even one with a zero delta.
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = pixels > 0 ? pixels : 0; }

bool EventSystem::IsRaycastTarget(const GameObject* object) {
    if (object == nullptr || !object->IsAlive() || !object->activeInHierarchy()) return false;
    bool hit = false;
    for (const Graphic* graphic : object->GetComponents<Graphic>()) {
        hit = hit || (graphic->raycastTarget && graphic->isActiveAndEnabled());
    }
    // One live graphic that takes raycasts is enough, but every group that counts must block them.
    return hit && CanvasGroup::GroupsBlockRaycasts(object);
}

bool EventSystem::isPointerHeld() { return S().held; }

const PointerEventData& EventSystem::pointer() { return S().pointer; }

bool EventSystem::PointerDown(std::string_view nameOrPath, Vector2 position) {
    return PointerDown(GameObject::Find(nameOrPath), position);
}

bool EventSystem::PointerDown(GameObject* object, Vector2 position) {
    State& s = S();
    if (s.held || !IsRaycastTarget(object)) return false;
    s.held = true;
    PointerEventData& p = s.pointer;
    // A fresh record keeps the last gesture's targets and flags out of this one.
    p = PointerEventData{};
    p.position = position;
    p.pressPosition = position;
    p.eligibleForClick = true;
    p.pointerEnter = object;

    GameObject* pressed = HandlerObject<IPointerDownHandler>(object);
    // An object that handles only clicks still becomes the pressed one, so that PointerUp can
    // match it; the delivery below then finds no down handler on it.
    if (pressed == nullptr) pressed = HandlerObject<IPointerClickHandler>(object);
    p.pointerPress = pressed;
    p.pointerDrag = HandlerObject<IDragHandler>(object);
    // A press that is not on the selected object clears the selection; a selectable selects itself below.
    if (s.selected.get() != pressed) s.selected = nullptr;
    Deliver<IPointerDownHandler>(pressed, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    return true;
}

bool EventSystem::DragBy(Vector2 delta) {
    State& s = S();
    if (!s.held) return false;
    PointerEventData& p = s.pointer;
    p.position = p.position + delta;
    p.delta = delta;
    if (!p.dragging) {
        const Vector2 moved = p.position - p.pressPosition;
        const float threshold = static_cast<float>(s.dragThreshold);
        // Squares are compared, which saves a root: at threshold 10 a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not. The distance runs from the press
        // position, so small moves add up.
        if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            p.dragging = true;
            // The click is lost even when no object handles the drag.
            p.eligibleForClick = false;
            Deliver<IBeginDragHandler>(p.pointerDrag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        }
    }
    if (p.dragging) Deliver<IDragHandler>(p.pointerDrag, [&p](IDragHandler& h) { h.OnDrag(p); });
    p.delta = {};
    return true;
}

// DragBy moves the position but not pointerEnter, so this releases over the object that was
// pressed, however far the pointer went.
bool EventSystem::PointerUp() { return PointerUp(S().pointer.pointerEnter.get()); }

bool EventSystem::PointerUp(GameObject* over) {
    State& s = S();
    if (!s.held) return false;
    // Cleared before the handlers run, so they already see isPointerHeld() as false.
    s.held = false;
    PointerEventData& p = s.pointer;
    p.delta = {};
    // An object that can no longer be hit counts as nothing under the pointer, which also rules
    // out the click.
    if (!IsRaycastTarget(over)) over = nullptr;
    p.pointerEnter = over;

    GameObject* pressed = p.pointerPress.get();
    Deliver<IPointerUpHandler>(pressed, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The search climbs from the release object, so letting go over a different child of the
    // pressed object still clicks it.
    if (p.eligibleForClick && pressed != nullptr && HandlerObject<IPointerClickHandler>(over) == pressed) {
        Deliver<IPointerClickHandler>(pressed, [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging) Deliver<IEndDragHandler>(p.pointerDrag, [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.eligibleForClick = false;
    p.dragging = false;
    return true;
}

// True means that the press landed and was released, not that a click handler ran.
bool EventSystem::Tap(std::string_view nameOrPath) { return PointerDown(nameOrPath) && PointerUp(); }

void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
