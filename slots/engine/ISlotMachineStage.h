#pragma once
// What the machine controller asks of the game scene around it: the sound and music players, the shared feature
// and win tips, the pop-ups it opens or closes, and the way back to the lobby. Installed by the game scene when it
// wakes (ServiceSlot<ISlotMachineStage>) and uninstalled when it is destroyed. Main thread only. The default is a
// machine without scene: silent, no tips, no pop-up showing, and leaving does nothing beyond leaving the room.

#include <memory>

namespace audio {
class AudioClip;
}  // namespace audio

namespace engine {
class GameObject;
}  // namespace engine

class ISlotMachineStage {
public:
    virtual ~ISlotMachineStage() = default;

    // One-shot sound at `volume`, and the background music; a null clip plays nothing.
    virtual void PlayOnShoot(const std::shared_ptr<audio::AudioClip>& /*clip*/, float /*volume*/) {}
    virtual void PlayMusic(const std::shared_ptr<audio::AudioClip>& /*clip*/) {}

    // The feature tip and the win tip back to their start state (StartIntial), and their spin-start effects
    // (PlayEffect_FeatureStart, PlayEffect_GoodLuck).
    virtual void TipsStartIntial() {}
    virtual void TipsSpinStart() {}

    // The pay-table pop-up opened on its first page.
    virtual void PayTableShow(engine::GameObject* /*payTableTip*/) {}
    // The big-win pop-up: showing, and closed without its end effect.
    virtual bool IsBigWinShowing() const { return false; }
    virtual void CloseBigWin() {}
    // The free-spin end pop-up: showing, and asked to go back to the game.
    virtual bool IsFreeSpinEndShowing() const { return false; }
    virtual void FreeSpinEndBackToGame() {}

    // The transition to the lobby ("Home", 0.2 s) and its loading scene ("LoadingBackHome").
    virtual void NavigateHome() {}
};
