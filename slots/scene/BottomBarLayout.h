#pragma once
// The bottom bar's scene content, built in code: how the machine screen gets its bar. Attach puts a bar object
// named "BottomBar" under the bar container with every widget the bar drives (named as the bar's fields:
// "BtnBetSub", "BtnBetAdd", "BtnBetMax", "BtnSpin", "SpinTurboBtn", "WinContainer", "FreeSpinCountBar",
// "BonusVideoGo", ...), binds the buttons to the bar's operations and wakes the bar last, so that it finds its
// type and widgets when it registers. The auto-spin choices offer AutoSpinCounts.
//
//   BottomBar* bar = BottomBarLayout::Attach(*scene->BottomBarRect, "GamePlay");      // a landscape machine
//   BottomBar* bar = BottomBarLayout::Attach(*scene->BottomBarRect_V, "GamePlay_V");  // a portrait machine
//
// Positions are those of the 1280x720 reference. The art is placeholders. Main thread only.

#include <string>

namespace engine {
class GameObject;
}
class BottomBar;

class BottomBarLayout {
public:
    static constexpr int AutoSpinCounts[] = {10, 25, 50, 100, 500};

    // The new bar, awake.
    static BottomBar* Attach(engine::GameObject& container, const std::string& type);
};
