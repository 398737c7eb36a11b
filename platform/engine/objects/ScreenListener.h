#pragma once
// The one listener that hears what the player would see change on the screen: the scene manager reports each scene
// (a screen or a pop-up of its own) opened and closed, UI code reports other pop-ups and the texts it shows, and
// the listener (the lumora program's transcript) records it. Headless nothing is drawn, so this is how a run tells
// what is shown without looking at the objects.
//
// Its owner implements IScreenListener and installs itself once, uninstalling itself when it goes; without one the
// reports go to a listener that does nothing. A later owner replaces an earlier one; an owner's Uninstall clears
// the slot only while it is the installed one. Main thread only.
//
//   engine::ScreenListener::Get().Opened("LoginLostTip");
//   engine::ScreenListener::Get().Shown("LoginLostTip/Tittle", title->text);

#include <string_view>

namespace engine {

class IScreenListener {
public:
    virtual ~IScreenListener() = default;
    // A screen or pop-up, by name, came up or went away.
    virtual void Opened(std::string_view /*name*/) {}
    virtual void Closed(std::string_view /*name*/) {}
    // A text was shown at a place of the screen (a path or a name the reporter chooses).
    virtual void Shown(std::string_view /*where*/, std::string_view /*text*/) {}
};

class ScreenListener {
public:
    // The installed listener, or the one that does nothing.
    static IScreenListener& Get();
    // Stops the program on a null listener (Uninstall is the way to clear).
    static void Install(IScreenListener* listener);
    static void Uninstall(const IScreenListener* listener);
};

}  // namespace engine
