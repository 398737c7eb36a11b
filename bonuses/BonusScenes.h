#pragma once
// The bonuses as the app registers them: the pop-up scene "Guide" laid out in code, the video-bonus page class of
// its "Promote" bundle, the new-player guide on the machine screen's "NewUserGuide" panel, and the daily and hourly
// bonus pages with the after-login bonus chain on the lobby, the pop-up scenes "Inbox" and "BroadcastMessage", and
// the broadcast tickers on every top bar. The machine screen and the lobby keep their own
// builders; the bonuses add their parts after them. The program calls Register once at start, after the machine
// screen and the lobby are registered. Main thread only.

namespace engine {
class GameObject;
}

class BonusScenes {
public:
    static constexpr const char* GuideScene = "Guide";

    static void Register();
    // Declares the video-bonus page class (once); later calls do nothing.
    static void DeclarePageClasses();
    static void BuildGuide(engine::GameObject& root);
    // The new-player guide and its tips and pop-ups on the machine screen's "NewUserGuide" panel.
    static void AttachNewUserGuide(engine::GameObject& guidePanel);
    // The daily and hourly bonus pages and the bonus chain on the lobby.
    static void AttachLobbyBonuses(engine::GameObject& homeRoot);
};
