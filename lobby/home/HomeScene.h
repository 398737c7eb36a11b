#pragma once
// The lobby's scenes as the app registers them: "Home" (the lobby with the top bar, the machine strip, the
// favourites strip, the bottom bar and the client-update panel) and the pop-up "FavoMachinesEdit" (the favourites
// editor), laid out in code, and the component classes of the tile bundles' holders. Main thread only.

namespace engine {
class GameObject;
}

class HomeScene {
public:
    static void Register();
    static void Build(engine::GameObject& root);
    static void BuildFavoMachinesEdit(engine::GameObject& root);
};
