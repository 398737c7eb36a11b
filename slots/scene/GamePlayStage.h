#pragma once
// The game scene as the machine controller's stage (ISlotMachineStage): one-shot sounds through AudioManager, the
// machine's music through MusicManager's ChangeMusic, the scene's win line tip and top tip (their Instance), the
// scene's big-win pop-up (GamePlayControllers::TipBigWin_N; the back key closes it as a close that is not the
// player's), and the way back to the lobby (the transition to "Home" after 0.2 s through the loading scene
// "LoadingBackHome"). The free-spin start and end pop-ups are the machine's own when its tip object carries one,
// else the scene's (shown in the scene's front layer); the pay table is the machine's own. Installed by the game
// scene while it lives. Main thread only.

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"

#include "slots/engine/ISlotMachineStage.h"

class GamePlayStage : public ISlotMachineStage {
public:
    static constexpr float HomeTransitionDelay = 0.2f;

    void PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) override;
    void TipsStartInit() override;
    void TipsSpinStart() override;
    bool IsBigWinShowing() const override;
    void CloseBigWin() override;
    void TopTipGameOver(engine::GameObject* own, const std::shared_ptr<SpinEventData>& spin) override;
    void LineTipGameOver(engine::GameObject* own) override;
    void LineTipGroupLine(engine::GameObject* own, const std::string& count,
                          const std::shared_ptr<engine::Sprite>& symbolSprite, const std::string& text,
                          float iconScale) override;
    void LineTipGroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                          const std::shared_ptr<engine::Sprite>& symbolSprite_2,
                          const std::shared_ptr<engine::Sprite>& symbolSprite_3, const std::string& text) override;
    bool BigWinShow(engine::GameObject* tip, const std::shared_ptr<BetEventData>& bet,
                    const std::shared_ptr<SpinEventData>& spin) override;
    bool TakeBigWinUserClick() override;
    void PayTableShow(engine::GameObject* payTableTip) override;
    bool IsFreeSpinEndShowing() const override;
    void FreeSpinEndBackToGame() override;
    bool FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override;
    bool FreeSpinEndShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override;
    bool IsWinEffectComplete() const override;
    bool HasBottomBar() const override;
    void NavigateHome() override;

private:
    // The machine's tip object handed to the last end pop-up shown.
    engine::Ref<engine::GameObject> endTip_;
};
