#pragma once
// The device screen. Headless, its size, density, safe area and orientation are test controls; an orientation
// asked for by the app takes effect a few frames later, as on a device that turns.

#include "platform/engine/core/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // Pixels of the current orientation.
    static int width();
    static int height();
    // Dots per inch; 0 when the device does not say.
    static float dpi();
    // The part of the screen clear of notches and rounded corners, in pixels.
    static Rect safeArea();

    static ScreenOrientation orientation();
    // Asks for an orientation: it takes effect (width and height swap between portrait and landscape) after the
    // orientation delay, counted in frames.
    static void SetOrientation(ScreenOrientation orientation);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // ---- test controls
    // Sets the size in the current orientation; the safe area becomes the whole screen.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // The device is now held in this orientation (at once, no delay).
    static void SetDeviceOrientation(ScreenOrientation orientation);
    static void SetOrientationDelayFrames(int frames);

    // Frame loop internals.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
