#pragma once
// The scenes of the profile ("Profile"), rate ("Rate") and quit ("QuitNativeAd") pop-ups, laid out in code: a dark
// mask, the panel that scales in and its texts and buttons. Register() adds the three builders.

namespace engine {
class GameObject;
}

class LobbyPages {
public:
    static void Register();
    static void BuildProfile(engine::GameObject& root);
    static void BuildRate(engine::GameObject& root);
    static void BuildQuit(engine::GameObject& root);
};
