#pragma once
// The scene "BroadcastMessage" laid out in code: the pop-up root with its canvas and camera, the panel that pops
// in, the close button and the list with its content and its hidden row template (picture, text, detail button).
// Positions are those of the 1280x720 reference; the art is placeholders. Main thread only.

namespace engine {
class GameObject;
}

class BroadcastScene {
public:
    static void Build(engine::GameObject& root);
};
