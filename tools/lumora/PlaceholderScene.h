#pragma once
// A stand-in for a screen this client does not have yet: an empty full scene, so that navigation to it works.

#include <string>

#include "app/scenes/BaseSceneController.h"

namespace engine {
class GameObject;
}

class PlaceholderScene : public BaseSceneController {
public:
    // Registers a scene of that name whose root holds only this controller.
    static void Register(const std::string& sceneName);
};
