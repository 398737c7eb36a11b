#pragma once
// The player's answers to the bonuses in a `lumora play` session. In the lobby a returning player spins the daily
// bonus wheel when its page opens and collects it once the Collect button is usable, collects the hourly bonus
// when the bottom bar shows it ready (and spins the hourly wheel on its fifth step), and watches the video the
// video-bonus page offers after a collect; a new player in the first
// machine follows the new-player guide, whose tips the transcript shows as they come and go. Each answer comes
// after a person's pause. While a bonus is still to be answered in the lobby, Busy holds the player's tile tap
// back. Observe runs once a frame on the main thread, after the engine's step.

#include <string>

#include "platform/engine/core/Ref.h"

class Transcript;
class BonusWheelPage;
class NewUserGuide;
namespace engine {
class GameObject;
}

class BonusPlayer {
public:
    static constexpr int PauseFrames = 23;

    explicit BonusPlayer(Transcript& transcript) : transcript_(transcript) {}

    void Observe();
    // A lobby bonus is open or waiting for the player.
    bool Busy() const { return busy_; }

private:
    void Daily();
    void Hourly();
    void VideoPage();
    void Guide();
    // Spins a wheel page once it has waited a pause; reports its stop once. True while the page is open.
    bool WheelPage(BonusWheelPage* page, const std::string& name, bool& spun, bool& stopped);

    Transcript& transcript_;
    bool busy_ = false;
    int frames_ = 0;
    bool dailySpun_ = false, dailyStopped_ = false, dailyCollected_ = false, dailyShown_ = false;
    bool hourlyTapped_ = false, hourlySpun_ = false, hourlyStopped_ = false;
    bool videoShown_ = false, videoTapped_ = false;
    bool guideStep1_ = false;
    int guideTip_ = 0;
    // The guide component of the machine screen's guide panel, looked up once for each panel.
    engine::Ref<engine::GameObject> guidePanel_;
    engine::Ref<NewUserGuide> guide_;
};
