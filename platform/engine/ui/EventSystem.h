#pragma once
// The UI's touch input, headless. Nobody touches a screen: the driver (a test, the lumora player) presses on an
// object by path or by object, drags by a delta, and releases; the event system turns that into pointer events for
// the components of the objects concerned, and keeps the UI's selected object.
//
// Contract:
// - Only a raycast target can be pressed: an active object with a live Graphic whose raycastTarget is set, with no
//   canvas group counting for it that lets touches through (CanvasGroup::GroupsBlockRaycasts). A press on anything
//   else, or while a touch is held, does nothing and returns false.
// - An event goes to the nearest object, from the pressed one up through its ancestors, with a live component that
//   takes that kind of event, and there to every live component of it that does (IPointerDownHandler etc.).
// - Press: pointer-down (the touch is eligible for a click). The selected object becomes the pressed selectable
//   (a Button selects itself on pointer-down while interactable); a press elsewhere clears it.
// - Move: once the touch has moved pixelDragThreshold pixels or more from where it was pressed it turns into a
//   drag: it is no longer eligible for a click, the drag handler gets begin-drag and then, on that move and every
//   later one, drag with the move's delta.
// - Release: pointer-up to the object that took pointer-down; then a click when the touch is still eligible and is
//   released over the object that took pointer-down (the nearest click handler from the object released over);
//   then end-drag when it was dragging.
// - Objects destroyed or deactivated in between get nothing. Events are delivered at once, on the main thread.
//
//   engine::EventSystem::PointerDown("Game/BottomBar/SpinBtn");
//   engine::EventSystem::DragBy({0.0f, 12.0f});
//   engine::EventSystem::PointerUp();
//   engine::EventSystem::Tap("Loading/LoginLostTip/ReConnectBtn");

#include <string_view>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // The selected object, or null (also once it is destroyed).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* selected);

    // Movement, in pixels, that turns a touch into a drag (10 unless set).
    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    // Whether the object can be pressed (see the contract).
    static bool IsRaycastTarget(const GameObject* object);
    // True while the driver holds a touch.
    static bool isPointerHeld();
    // The touch held, or the last one released.
    static const PointerEventData& pointer();

    // ---- driver side
    // Presses on the active object found by name or path (GameObject::Find), or on the object itself; false when
    // there is no such object, it cannot be pressed, or a touch is held already.
    static bool PointerDown(std::string_view nameOrPath, Vector2 position = {});
    static bool PointerDown(GameObject* object, Vector2 position = {});
    // Moves the held touch; false when none is held.
    static bool DragBy(Vector2 delta);
    // Releases the held touch over the object it is over (the pressed one), or over `over` (null: over nothing).
    // False when none is held.
    static bool PointerUp();
    static bool PointerUp(GameObject* over);
    // Press and release on the same object; false when the press does nothing.
    static bool Tap(std::string_view nameOrPath);

    // Drops the touch, the selection and the threshold (engine reset).
    static void Reset();
};

}  // namespace engine
