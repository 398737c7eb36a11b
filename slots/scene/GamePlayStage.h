#pragma once
// The game scene as the machine controller's stage (ISlotMachineStage): one-shot sounds through AudioManager, the
// machine's music through MusicManager's ChangeMusic, and the way back to the lobby (the transition to "Home"
// after 0.2 s through the loading scene "LoadingBackHome"). The tips and pop-ups come with the bottom bar and the
// pop-ups; until then they keep the engine's defaults. Installed by the game scene while it lives. Main thread
// only.

#include <memory>

#include "slots/engine/ISlotMachineStage.h"

class GamePlayStage : public ISlotMachineStage {
public:
    static constexpr float HomeTransitionDelay = 0.2f;

    void PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) override;
    void NavigateHome() override;
};
