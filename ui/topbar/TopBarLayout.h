#pragma once
// The top bar's scene content, built in code: how a screen gets its bar. Attach puts a bar object named "TopBar"
// under the screen's root with every widget the bar drives (named as the bar's fields: "BtnProfile",
// "BtnHome", "CurBuyBtnRect", "BtnSetting", "SettingRect", "MusicBtn", ...), binds the buttons to the bar's
// operations and wakes the bar last, so that it finds its type and widgets when it registers.
//
//   TopBar* bar = TopBarLayout::Attach(*sceneRoot, "Home");        // the lobby
//   TopBar* bar = TopBarLayout::Attach(*sceneRoot, "GamePlay");    // a landscape machine
//
// Positions are those of the 1280x720 reference. The art is placeholders. Main thread only.

#include <string>

namespace engine {
class GameObject;
}
class TopBar;

class TopBarLayout {
public:
    // The new bar, awake (its start routine runs at the next frame's start step).
    static TopBar* Attach(engine::GameObject& screenRoot, const std::string& type);
};
