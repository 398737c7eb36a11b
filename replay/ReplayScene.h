#pragma once
// The scene "BroadcastMessage_Detail" laid out in code: the pop-up root with its canvas and camera, the mask that
// takes every touch, the bet and win labels, the download's progress, the close button (as the back key), and the
// machine area (frame background, reel area, frame) under the container of the winner's machine. Positions are
// those of the 1280x720 reference; the art is placeholders. The program calls Register once at start. Main thread only.

namespace engine {
class GameObject;
}

class ReplayScene {
public:
    static void Register();
    static void Build(engine::GameObject& root);
};
