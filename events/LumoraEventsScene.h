#pragma once
// The events scene's registration: the page classes that the "Promote" bundles' page objects name (with the
// fields those objects set), and the scene "LumoraEvents" itself: a pop-up root (layer "Pop") with its canvas,
// scaler and camera, the full-screen background mask (hidden until a page opens; a tap on it is
// LumoraEventsControllers::OnMaskClose) and the coin burst. The program calls Register once at start.

namespace engine {
class GameObject;
}

class LumoraEventsScene {
public:
    static constexpr const char* SceneName = "LumoraEvents";
    static constexpr int CoinFlyers = 12;

    // Declares the page classes (once) and registers the scene.
    static void Register();
    // Declares the page classes for bundle page objects; later calls do nothing.
    static void DeclarePageClasses();
    static void Build(engine::GameObject& root);
};
