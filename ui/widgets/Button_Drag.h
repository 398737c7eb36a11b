#pragma once
// Drag reports of the two reporting controls, while enabled: the reel area ("bg") raises "BgDrag" for a drag
// event whose vertical movement is more than DragThreshold pixels either way; the spin button ("Spin") raises
// "SpinAutoHold" with the phase "Drag" on every drag event. Main thread only.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/PointerEvents.h"

class Button_Drag : public engine::Component, public engine::IDragHandler {
public:
    // A smaller vertical movement is a finger's tremble, not a drag of the reels.
    static constexpr float DragThreshold = 4.0f;

    std::string Type;
    bool IsEnable = true;

    void OnDrag(engine::PointerEventData& pointerEventData) override;
};
