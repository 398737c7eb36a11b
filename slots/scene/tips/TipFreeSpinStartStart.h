#pragma once
// The free-spin start pop-up: shows the awarded count and, for a few machines picked by the spin record's game
// name, lets the player choose a free-game mode or reveal a bonus first. Its buttons dispatch "SpinFreeStartEndTip"
// with the spin record (the controller then restores the clock and starts the series); "zuvazidozud" instead
// dispatches "SpinFreeStartMidTip" and continues the start itself. The controller holds the game clock at 0 while
// it shows, so every tween and wait runs on real time.
//
// Mode machines and what the scene must give them (else their set-up step does nothing):
//   "zirid888" 5 mode buttons, "5dedivev" 7; "zuvazidozud" 3 buttons and 3 pictures (timed choice when the type is
//   known); "dozozaderez" the bonus button and text (a bonus to reveal, then the modes); "zuvudederive" mode buttons
//   and optionally BonusTxt (pulsing choice, BonusTxt shows twice the count).
// Mode button i stands for mode i + 1. The opening is reported to the screen listener at ShownAt with the count, the
// closing as ShownAt closed. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotEvents.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

class SpinEventData;

class TipFreeSpinStartStart : public engine::Component {
public:
    static constexpr const char* ShownAt = "TipFreeSpinStartStart";
    static constexpr const char* EndEvent = SlotEvents::SpinFreeStartEndTip;
    static constexpr const char* MidEvent = "SpinFreeStartMidTip";
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float BlinkPeriod = 0.3f;
    // The timed choice: first wait, four highlight toggles apart, last wait (1.6 s in all).
    static constexpr float ChoiceFirstWait = 0.5f;
    static constexpr float ChoiceToggleWait = 0.2f;
    static constexpr int ChoiceToggles = 4;
    static constexpr float ChoiceLastWait = 0.3f;
    // The bonus reveal: the amount rises, then blinks eight times after a pause.
    static constexpr float RevealSeconds = 0.4f;
    static constexpr float RevealRise = 50.0f;
    static constexpr float RevealPause = 0.8f;
    static constexpr int RevealToggles = 8;
    // The pulsing choice of "zuvudederive".
    static constexpr float PulseGrowSeconds = 0.35f;
    static constexpr float PulseGrowScale = 0.95f;
    static constexpr float PulseDelay = 0.5f;
    static constexpr float PulseSeconds = 1.5f;
    static constexpr float PulseScale = 0.92f;
    static constexpr int MinType = 1;
    static constexpr int MaxType = 6;
    static constexpr const char* BonusAnimation = "animation";

    // Grey 174/255 on each channel.
    static engine::Color Dimmed();

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    int FreeSpinCount = 0;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Button> OkBtn;
    std::vector<engine::Ref<engine::Button>> TypeSelectBtns;
    std::vector<engine::Ref<Button_Press>> TypeSelectButton_Presss;
    std::vector<engine::Ref<Button_Release>> TypeSelectButton_Releases;
    engine::Ref<engine::Image> PressImage;
    std::shared_ptr<audio::AudioClip> ShowClip;
    std::vector<engine::Ref<engine::Image>> TypeSelectImgs;
    bool IsEnableSelect = false;
    std::shared_ptr<audio::AudioClip> TypeSelectAu;
    engine::Ref<engine::Button> BonusBtn;
    engine::Ref<Button_Press> BonusBtn_Press;
    engine::Ref<Button_Release> BonusBtn_Release;
    // The bonus reveal animation's object; the scene calls OnBonusAnimationComplete when an animation of it ends.
    engine::Ref<engine::GameObject> BonusAnim;
    engine::Ref<engine::Text> BonusTxt;
    std::shared_ptr<audio::AudioClip> BonusClip;
    int state = 0;
    float delaychange = 0.0f;
    bool ischange = false;
    bool isinit = false;
    // The mode button under the finger.
    engine::Ref<engine::GameObject> selectedBtn;

    virtual void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowEnd();
    virtual void OnBonus();
    virtual void OnOk();
    virtual void OnOkForQin(int index);
    virtual void OnTypeSelect(int inType);
    // The bonus animation named `name` has ended; only BonusAnimation starts the reveal.
    void OnBonusAnimationComplete(const std::string& name);

    void Update() override;
    void OnDisable() override;

protected:
    engine::Routine DelayModeSelect(engine::Button* btn, int index);
    engine::Routine DelayChangeState();

private:
    void SetUpModes();
    void SetUpLockedTo(std::size_t count);
    void SetUpZuvazidozud();
    void SetUpDozozaderez();
    void SetUpZuvudederive();
    void PreSelect(int type);
    // Button i interactable (or not), its picture white (or dimmed), its touch handlers on (or off).
    void SetMode(std::size_t i, bool open, bool white);
    void SetBonusButton(bool open);
    void Chosen(const char* event);
    void PlayChoiceSound();
    bool IsGame(const char* name) const;
    // "zuvazidozud": the highlight follows the held mode button, the other pictures dim.
    void HighlightPressed();
    int showing_ = 0;
};
