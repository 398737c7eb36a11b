#pragma once
// Keys as the app reads them. Headless the only key is the device back key (Escape), which the driver presses
// through Application::PressBackKey. ResetInputAxes drops every key and touch held for the rest of the frame, so a
// press that led to a screen change does not act on the new screen too.

namespace engine {

enum class KeyCode { Escape };

class Input {
public:
    // True during the frame the key went down, unless input was reset since in this frame.
    static bool GetKeyDown(KeyCode key);
    static void ResetInputAxes();
    // Number of resets so far (tests and the transcript read it).
    static int resetCount();
    static void Reset();
};

}  // namespace engine
