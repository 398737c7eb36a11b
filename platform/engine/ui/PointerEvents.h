#pragma once
// What the event system tells the components of a touched object, and the handler interfaces through which it
// tells them. A component takes a kind of pointer event by implementing its interface; the event system calls it
// while the component is live.
//
//   class Button_Drag : public engine::Component, public engine::IDragHandler {
//       void OnDrag(engine::PointerEventData& eventData) override { if (eventData.delta.y > 4) ... }
//   };

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"

namespace engine {

class GameObject;

// One touch, from press to release. Positions are screen pixels from the lower-left corner.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // The movement of the last move (zero at press and release).
    Vector2 delta;
    // True from the press until the touch turns into a drag.
    bool eligibleForClick = false;
    bool dragging = false;
    // The object the pointer is over, the one that took the press, and the one that takes the drag.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
