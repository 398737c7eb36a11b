/*
 * Keeps one process-wide record of the screen and hands it out through static getters and setters.
 * SetOrientation only records a pending turn, and BeginFrame, called once per frame, counts it
 * down and then applies it. SetDeviceOrientation drops a pending turn and applies its own at once.
 * Both routes end in Apply, which keeps size, safe area and orientation in step.
 */
#include "platform/engine/device/Screen.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct State {
    int width = 1920;
    int height = 1080;
    float dpi = 160.0f;
    Rect safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool turning = false;
    ScreenOrientation target = ScreenOrientation::LandscapeLeft;
    int framesLeft = 0;
    int delayFrames = 3;
    int sleepTimeout = Screen::SystemSetting;
};

State& S() {
    static State state;
    return state;
}

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

void Apply(ScreenOrientation orientation) {
    State& s = S();
    if (IsPortrait(orientation) != IsPortrait(s.orientation)) {
        std::swap(s.width, s.height);
        // The same axis swap moves the insets along: {100, 0, 1820, 1080} on a 1920x1080 screen
        // becomes {0, 100, 1080, 1820} on 1080x1920. Turns within portrait or within landscape
        // leave the area alone.
        s.safeArea = {s.safeArea.y, s.safeArea.x, s.safeArea.height, s.safeArea.width};
    }
    s.orientation = orientation;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() { return S().safeArea; }
ScreenOrientation Screen::orientation() { return S().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    State& s = S();
    // During a turn even the current orientation is accepted, since it has to replace the pending
    // target. Each accepted request restarts the countdown.
    if (!s.turning && orientation == s.orientation) return;
    s.turning = true;
    s.target = orientation;
    s.framesLeft = s.delayFrames;
    if (s.framesLeft <= 0) {
        Apply(orientation);
        s.turning = false;
    }
}

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }

void Screen::SetResolution(int width, int height) {
    State& s = S();
    s.width = std::max(0, width);
    s.height = std::max(0, height);
    s.safeArea = {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetDpi(float dpi) { S().dpi = std::max(0.0f, dpi); }
void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }

void Screen::SetDeviceOrientation(ScreenOrientation orientation) {
    S().turning = false;
    Apply(orientation);
}

void Screen::SetOrientationDelayFrames(int frames) { S().delayFrames = std::max(0, frames); }

void Screen::BeginFrame() {
    State& s = S();
    if (!s.turning) return;
    // With a delay of 3 the count goes 2, 1, 0, so the third BeginFrame after the request applies
    // it.
    if (--s.framesLeft <= 0) {
        s.turning = false;
        Apply(s.target);
    }
}

void Screen::Reset() { S() = State{}; }

}  // namespace engine
