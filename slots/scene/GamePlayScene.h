#pragma once
// The "GamePlay" scene's layout: the root (canvas, scaler, camera and the scene controller GamePlayControllers)
// with its containers Bg, Middle, Bottom, Top and Front (with Front/FrontEffect), the landscape and portrait bar
// containers with their top and bottom bars, the new-player guide's place (inactive), and the win line tip, top
// tip, big-win pop-up and coin flights (GamePlayTipsLayout). Register makes the scene known to the scene manager
// and lets machine templates name the machine controller ("SlotMachineController"). Run once at start.

namespace engine {
class GameObject;
}  // namespace engine

class GamePlayScene {
public:
    static void Register();
    // Lays the scene out under `root` (the scene manager's builder).
    static void Build(engine::GameObject& root);
};
