#pragma once
// Keys, the pointer and the accelerometer as the app reads them. Headless the only key is the device back key
// (Escape), which the driver presses through Application::PressBackKey; the pointer is the EventSystem's touch;
// the acceleration is whatever the driver last set. ResetInputAxes drops every key and touch held for the rest of
// the frame, so a press that led to a screen change does not act on the new screen too.

#include "platform/engine/core/Vector3.h"

namespace engine {

enum class KeyCode { Escape };

class Input {
public:
    // True during the frame the key went down, unless input was reset since in this frame.
    static bool GetKeyDown(KeyCode key);
    // True while the driver holds a touch (button 0, the primary pointer), unless input was reset in this frame.
    static bool GetMouseButton(int button);
    // The device's acceleration in g along its axes ((0, 0, 0) unless the driver set one).
    static Vector3 acceleration();
    static void ResetInputAxes();
    // Number of resets so far (tests and the transcript read it).
    static int resetCount();

    // ---- driver side
    static void SetAcceleration(const Vector3& acceleration);

    // Drops the keys, the acceleration and the EventSystem's touch and selection (engine reset).
    static void Reset();
};

}  // namespace engine
