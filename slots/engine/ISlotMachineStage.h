#pragma once
// What the machine controller asks of the game scene around it: the sound and music players, the shared feature
// and win tips, the pop-ups it opens or closes, and the way back to the lobby. Installed by the game scene when it
// wakes (ServiceSlot<ISlotMachineStage>) and uninstalled when it is destroyed. Main thread only. The default is a
// machine without scene: silent, no tips, no pop-up showing, and leaving does nothing beyond leaving the room.

#include <memory>
#include <string>

namespace audio {
class AudioClip;
}  // namespace audio

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class BetEventData;
class SpinEventData;

class ISlotMachineStage {
public:
    virtual ~ISlotMachineStage() = default;

    // One-shot sound at `volume`, and the background music; a null clip plays nothing.
    virtual void PlayOnShoot(const std::shared_ptr<audio::AudioClip>& /*clip*/, float /*volume*/) {}
    virtual void PlayMusic(const std::shared_ptr<audio::AudioClip>& /*clip*/) {}

    // The feature tip and the win tip back to their start state (StartIntial), and their spin-start effects
    // (PlayEffect_FeatureStart, PlayEffect_GoodLuck).
    virtual void TipsStartInit() {}
    virtual void TipsSpinStart() {}

    // The pay-table pop-up opened on its first page.
    virtual void PayTableShow(engine::GameObject* /*payTableTip*/) {}
    // The big-win pop-up: showing, and closed without its end effect.
    virtual bool IsBigWinShowing() const { return false; }
    virtual void CloseBigWin() {}
    // The free-spin end pop-up: showing, and asked to go back to the game.
    virtual bool IsFreeSpinEndShowing() const { return false; }
    virtual void FreeSpinEndBackToGame() {}

    // The win tips. `own` is the machine's own tip object (TopTip_N, LineRewardTip_N), or null for the scene's
    // shared tip. The top tip told that the spin is over (TopTip::PlayEffect_GameOver); the win-line tip's
    // spin-over state (LineRewardTip::PlayEffect_GameOver) and one presentation step with its count, symbol icon,
    // text and icon scale (LineRewardTip::PlayEffect_GroupLine). Without a scene: nothing shows.
    virtual void TopTipGameOver(engine::GameObject* /*own*/, const std::shared_ptr<SpinEventData>& /*spin*/) {}
    virtual void LineTipGameOver(engine::GameObject* /*own*/) {}
    virtual void LineTipGroupLine(engine::GameObject* /*own*/, const std::string& /*count*/,
                                  const std::shared_ptr<engine::Sprite>& /*symbolSprite*/, const std::string& /*text*/,
                                  float /*iconScale*/) {}
    // The same step on the shared tip with up to three icons (a null sprite hides its icon).
    virtual void LineTipGroupLine(const std::string& /*count*/, const std::shared_ptr<engine::Sprite>& /*symbolSprite*/,
                                  const std::shared_ptr<engine::Sprite>& /*symbolSprite_2*/,
                                  const std::shared_ptr<engine::Sprite>& /*symbolSprite_3*/,
                                  const std::string& /*text*/) {}

    // The bottom bar's win counter has reached its target (BottomBar::IsWinEffectComplete); true without a
    // bottom bar, so that nothing waits for one.
    virtual bool IsWinEffectComplete() const { return true; }
    // A bottom bar shows the free spins and re-spins added during a series and answers "SpinFreeAddEffect" and
    // "SpinReAddEffect" with "SpinFreeAddEffectEnd" and "SpinReAddEffectEnd". Without one the controller ends the
    // addition itself at once.
    virtual bool HasBottomBar() const { return false; }

    // The pop-ups the controller opens while it holds the game clock. Each returns true when a pop-up now shows
    // and will dispatch its closing event ("SpinFreeStartEndTip", "SpinFreeEndEndTip", "BigWinEffectEnd"); false,
    // the default, when nothing shows: the controller then closes the step itself at once.
    virtual bool FreeSpinStartShow(engine::GameObject* /*tip*/, const std::shared_ptr<SpinEventData>& /*spin*/) {
        return false;
    }
    virtual bool FreeSpinEndShow(engine::GameObject* /*tip*/, const std::shared_ptr<SpinEventData>& /*spin*/) {
        return false;
    }
    virtual bool BigWinShow(engine::GameObject* /*tip*/, const std::shared_ptr<BetEventData>& /*bet*/,
                            const std::shared_ptr<SpinEventData>& /*spin*/) {
        return false;
    }
    // Whether the player's own tap closed the big-win pop-up (TipBigWin.WinBigEffectEnd_IsUserClick); the call
    // clears it.
    virtual bool TakeBigWinUserClick() { return false; }

    // The transition to the lobby ("Home", 0.2 s) and its loading scene ("LoadingBackHome").
    virtual void NavigateHome() {}
};
