#pragma once
// The pop-up that celebrates a spin the server classed as a big, mega or epic win: the tier's title, amount frame,
// particle effect and start jingle, the amount rolled up in a counter, the background music ducked, and after
// the tier's EndMusicDelay the tier's end music looping. It closes on the collect button (a user close), on the
// back key and by itself in free spins, re-spins and auto-spin (AutoCloseSeconds after the count is done); only
// the first close of a showing is acted on, and the routines of a showing never act on a later one. A close that cuts
// the count short jumps it to the amount and raises "BigWinEffectNumberEnd"; the end of every close raises
// "BigWinEffectEnd". Every tween, wait and particle step runs on real time, so the pop-up plays on while the game clock
// is stopped.
//
// The component's object stays active; BigWinRect is the part shown and hidden. The controller sets
// BetEventData_N and SpinEventData_N before Show. The tier and amount shown are reported to the screen listener
// at ShownAt, and the close as ShownAt closed. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "slots/engine/SlotEvents.h"
#include "ui/effects/numbers/NumberStepBigWin.h"

class BetEventData;
class SpinEventData;

class TipBigWin : public engine::Component {
public:
    static constexpr const char* ShownAt = "TipBigWin";
    static constexpr const char* NumberEndEvent = "BigWinEffectNumberEnd";
    static constexpr const char* EndEvent = SlotEvents::BigWinEffectEnd;
    static constexpr float PortraitScale = 0.88f;
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float CloseSeconds = 0.3f;
    static constexpr float CounterDelay = 0.4f;
    static constexpr float StepWait = 0.01f;
    static constexpr float AutoClosePoll = 0.2f;
    static constexpr float AutoCloseSeconds = 5.0f;
    // The first wait of a close that cut the count short.
    static constexpr float CutShortWait = 1.0f;

    // The tiers: 0 big, 1 mega, 2 epic (the sprite index).
    enum Tier { Big = 0, Mega = 1, Epic = 2 };
    static Tier TierOf(std::int32_t bigWinType);
    // Seconds from the opening's first wait to the end music.
    static float EndMusicDelay(Tier tier);
    static const char* TierName(Tier tier);

    std::shared_ptr<BetEventData> BetEventData_N;
    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> BigWinRect;
    engine::Ref<engine::RectTransform> BigWinContainerRect;
    std::vector<std::shared_ptr<engine::Sprite>> BigWinTittleSprs;
    engine::Ref<engine::Image> BigWinTittleIma;
    engine::Ref<engine::RectTransform> BigWinAmountRect;
    std::vector<std::shared_ptr<engine::Sprite>> BigWinAmountContainerSprs;
    engine::Ref<engine::Image> BigWinAmountContainerIma;
    engine::Ref<NumberStepBigWin> BigWinNumberStep;
    engine::Ref<engine::Button> BigWinCollectBtn;
    engine::Ref<engine::GameObject> BigWin_1_Effect, BigWin_2_Effect, BigWin_3_Effect;
    engine::Ref<particles::ParticleSystem> BigWin_1_Par, BigWin_2_Par, BigWin_3_Par;
    engine::Ref<engine::GameObject> BigWin_1_Effect_V, BigWin_2_Effect_V, BigWin_3_Effect_V;
    engine::Ref<particles::ParticleSystem> BigWin_1_Par_V, BigWin_2_Par_V, BigWin_3_Par_V;
    engine::Ref<engine::GameObject> BigWin_1_Effect_Android, BigWin_2_Effect_Android, BigWin_3_Effect_Android;
    engine::Ref<particles::ParticleSystem> BigWin_1_Par_Android, BigWin_2_Par_Android, BigWin_3_Par_Android;
    engine::Ref<audio::AudioSource> BigWinStartAs;
    std::shared_ptr<audio::AudioClip> BigWinStartAu, MegaWinStartAu, EpicWinStartAu;
    engine::Ref<audio::AudioSource> BigWinEndAs;
    std::shared_ptr<audio::AudioClip> BigWinEndAu, MegaWinEndAu, EpicWinEndAu;
    engine::Ref<engine::RectTransform> FacebookShareRect, FacebookShareIconBg, FacebookShareIcon;
    bool IsBigWinEnd = false;
    bool IsBigWinEndAuto = false;
    static inline bool WinBigEffectEnd_IsUserClick = false;

    void Show();
    void OnWinBigEffectEnd(bool isUserClick);
    void FacebookShareCheck();
    // BigWinRect is shown (from Show until the close's end).
    bool IsShowing() const;

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ShowRoutine(int showing);
    engine::Routine AutoClose(int showing);
    engine::Routine CloseRoutine(float firstWait);
    // The nine effect objects with their particle systems.
    std::array<std::pair<engine::GameObject*, particles::ParticleSystem*>, 9> Effects() const;
    Tier CurrentTier() const;
    // Counts the showings, so that the waits of one showing never act on the next.
    int showing_ = 0;
};
