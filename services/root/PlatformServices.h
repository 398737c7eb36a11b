#pragma once
// The platform services of the app's first scene: the user-log keeper, the attribution and ad wrappers and the
// notification scheduler, each of which installs its own service slot when it wakes. BuildRoot adds them to the
// scene's root, the user log first so that it hears the others' first lines; Register makes their class names
// (and the inert components') known to scene descriptions. Main thread only.

namespace engine {
class GameObject;
}

class PlatformServices {
public:
    static void Register();
    static void BuildRoot(engine::GameObject& root);
};
