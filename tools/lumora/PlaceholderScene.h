#pragma once
// A stand-in for a screen this client does not have yet: an empty full scene, so that navigation to it works. A
// stand-in for the lobby or a machine screen carries the top bar those screens show.

#include <string>

#include "app/scenes/BaseSceneController.h"

namespace engine {
class GameObject;
}

class PlaceholderScene : public BaseSceneController {
public:
    // Registers a scene of that name whose root holds only this controller, and a top bar of topBarType
    // ("Home", "GamePlay") when one is given.
    static void Register(const std::string& sceneName, const std::string& topBarType = {});
};
