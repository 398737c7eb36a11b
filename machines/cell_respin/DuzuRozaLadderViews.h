#pragma once
// DuzuRoza's collection ladder on screen (the host, SlotMachineController_DuzuRoza, owns one of each and drives
// them from its ladder model, DuzuRozaLadder):
// - TipFeatureTip_DuzuRoza, the ladder bar beside the reels: a progress bar whose height climbs the nine steps (the
//   step being filled takes its share of the step's height, a need of 0 showing full; a full ladder fills the
//   bar), the steps' lock icons and reel pictures lit below the step being filled, a lock effect on that step and,
//   when a step is reached, the achievement effect and `UnlockAfter` later the unlock effect with the step lit; the
//   content scrolls to keep the step in its window (`ScrollSeconds`, in-out cubic).
// - TipFeatureInfo_DuzuRoza, the ladder's information pop-up: the same ladder across, its bar as wide as the
//   progress, the current step tinted on, each step's super spins, the arrows shown that lead somewhere.
// - TipFeatureChoose_DuzuRoza: play the reached level's super spins now, or go on collecting.
// - TipFeatureFinal_DuzuRoza: the level's reel picture and super spins with the start button; its picture turns in
//   (`IntroSeconds`: fading in, from `IntroScale` times its size, two turns about the vertical axis).
// Every pop-up is moved into the machine's front container to show and its box pops (`PopSeconds`, out-back); hiding
// takes its buttons' taps first and puts it back where it lives. A pop-up's taps go to the host's Tapped, which
// sends what the ladder asks for: each button takes one tap per show. Tweens run on unscaled time and waits on
// real time, so that the views move while a pop-up stops the game clock. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"

// The common part of the three pop-ups.
class DuzuRozaLadderPopup : public engine::Component {
public:
    static constexpr float PopSeconds = 0.4f;
    // Where the pop-up lives while hidden (its parent when it is made), and its box that pops.
    engine::Ref<engine::GameObject> BaseContainer;
    engine::Ref<engine::RectTransform> Container;
    // The player's tap on one of the pop-up's buttons (its index in the pop-up's Buttons()).
    std::function<void(std::size_t button)> Tapped;

    bool IsActive() const { return gameObject()->activeSelf(); }
    void Hide();
    // The pop-up's buttons in order.
    virtual std::vector<engine::Button*> Buttons() const = 0;

protected:
    // Takes its home and makes its box when the bundle gives none.
    void Build();
    // Moves the pop-up into `front` (null: stays) and shows it with its buttons taking taps.
    void Open(engine::GameObject* front);
    void Press(std::size_t button);
};

class TipFeatureChoose_DuzuRoza : public DuzuRozaLadderPopup {
public:
    static constexpr const char* ClassName = "TipFeatureChoose_DuzuRoza";
    enum Button : std::size_t { Now = 0, Continue = 1 };
    engine::Ref<engine::Button> Btn_Now, Btn_Continue;
    engine::Ref<engine::Text> Label;
    std::int32_t Mode = 0;
    bool IsContinue = false;

    void Awake() override;
    void Show(std::int32_t mode, std::int32_t spins, engine::GameObject* front);
    void OnNow();
    void OnContinue();
    std::vector<engine::Button*> Buttons() const override { return {Btn_Now.get(), Btn_Continue.get()}; }
};

class TipFeatureFinal_DuzuRoza : public DuzuRozaLadderPopup {
public:
    static constexpr const char* ClassName = "TipFeatureFinal_DuzuRoza";
    static constexpr float IntroSeconds = 0.5f;
    static constexpr float IntroScale = 5.0f;
    static constexpr float IntroTurn = -720.0f;
    engine::Ref<engine::Button> Btn_Start;
    // The picture that turns in, the level's reel picture and the spins' label.
    engine::Ref<engine::Image> With, Reel;
    engine::Ref<engine::Text> NSB;
    std::array<std::shared_ptr<engine::Sprite>, slotdef::Rules_DuzuRoza::Levels> Sps_Reel_On{};
    std::int32_t Mode = 0;
    bool IsRequest = false;

    void Awake() override;
    void Show(std::int32_t mode, std::int32_t spins, bool request, engine::GameObject* front);
    void OnStart();
    std::vector<engine::Button*> Buttons() const override { return {Btn_Start.get()}; }
};

class TipFeatureInfo_DuzuRoza : public DuzuRozaLadderPopup {
public:
    static constexpr const char* ClassName = "TipFeatureInfo_DuzuRoza";
    static constexpr float MaxWidth = 2623.0f;
    static constexpr std::array<float, slotdef::Rules_DuzuRoza::Levels + 1> StepWidths = {
        80.0f, 170.0f, 473.0f, 777.0f, 1080.0f, 1385.0f, 1689.0f, 1993.0f, 2297.0f, 2601.0f};
    static constexpr float LeftShown = -512.0f, LeftHidden = -385.0f, RightShown = 512.0f, RightHidden = 390.0f;
    static constexpr float ArrowSeconds = 0.15f;
    static constexpr float ArrowsAfter = 0.35f;
    engine::Ref<engine::Button> Btn_Close, Btn_Left, Btn_Right;
    engine::Ref<engine::RectTransform> Pgs, Content, Viewport;
    std::array<engine::Ref<engine::Image>, slotdef::Rules_DuzuRoza::Levels> Reels{};
    std::array<engine::Ref<engine::Text>, slotdef::Rules_DuzuRoza::Levels> NSBs{};
    std::array<engine::Ref<engine::RectTransform>, slotdef::Rules_DuzuRoza::Levels> Steps{};
    engine::Color Cl_On = engine::Color::white();
    engine::Color Cl_Off = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // Whether each arrow is to show, and the step lit (0 none; 9 the last).
    bool LeftType = false, RightType = false;
    std::int32_t Lit = 0;

    void Awake() override;
    // The constants give each step's super spins.
    void Initial(const slotdef::Rules_DuzuRoza::Constants& constants);
    // Shows the ladder with `filling` being filled by `elements` (a complete ladder only).
    void Show(const slotdef::Rules_DuzuRoza::Constants& constants, std::int32_t filling, std::int32_t elements,
              engine::GameObject* front);
    void OnClose() { Hide(); }
    // The arrows: the content moves one page (ScrollPage) towards its end in ScrollSeconds, not while it moves.
    void OnLeft();
    void OnRight();
    // The content's place changed: x is 0 at the left end and 1 at the right end. The arrows show or hide.
    void OnScrollValueChanged(float x, float y);
    bool IsScrolling() const { return scrolling_; }
    // The content's rightmost place (its left edge that far left of the viewport's).
    float ScrollMaxRightLPos() const;
    std::vector<engine::Button*> Buttons() const override { return {Btn_Close.get()}; }

    static constexpr float ScrollPage = 304.0f;
    static constexpr float ScrollSeconds = 0.15f;

private:
    engine::Routine Arrows();
    void ScrollTo(float x);
    void Slide(engine::Button* arrow, float x, bool& running);
    bool scrolling_ = false;
    bool leftSliding_ = false, rightSliding_ = false;
};

class TipFeatureTip_DuzuRoza : public engine::Component {
public:
    static constexpr const char* ClassName = "TipFeatureTip_DuzuRoza";
    static constexpr float MaxHeight = 1352.0f;
    static constexpr std::array<float, slotdef::Rules_DuzuRoza::Levels + 1> StepHeights = {
        60.0f, 150.0f, 290.0f, 430.0f, 570.0f, 710.0f, 850.0f, 990.0f, 1130.0f, 1270.0f};
    static constexpr float ScrollSeconds = 0.35f;
    static constexpr float UnlockAfter = 0.1f;
    static constexpr float AchieveSeconds = 4.0f;
    static constexpr float UnlockHideAfterEnd = 4.0f;

    engine::Ref<engine::RectTransform> Pgs, Content, Viewport;
    std::array<engine::Ref<engine::RectTransform>, slotdef::Rules_DuzuRoza::Levels> Steps{};
    std::array<engine::Ref<engine::Image>, slotdef::Rules_DuzuRoza::Levels> Reels{}, Icons{};
    std::shared_ptr<engine::Sprite> Sp_Icon_On, Sp_Icon_Off;
    std::array<std::shared_ptr<engine::Sprite>, slotdef::Rules_DuzuRoza::Levels> Sps_Reel_On{}, Sps_Reel_Off{};
    engine::Ref<engine::GameObject> LockEffect, UnlockEffect, AchieveEffectRect;
    // The tap on the bar (the host opens the information pop-up).
    std::function<void()> Tapped;

    void Awake() override;
    // Draws step `filling` (0 to 8; 9 a full ladder) at `fill` (0 to 1) of its height; `reached`: the step has just
    // been reached (its effects play).
    void Draw(std::int32_t filling, double fill, bool reached);
    // The super spins start (the unlock effect goes at once) or the offer closed without them
    // (`UnlockHideAfterEnd` later).
    void SuperSpinsStart();
    void OfferClosed();
    // The bar's height and the content's scroll target of the last draw.
    float Height() const { return Pgs ? Pgs->sizeDelta.y : 0.0f; }
    float ScrollTarget() const { return scrollTarget_; }
    // The height of step `filling` at `fill` of its share (a full ladder: MaxHeight).
    static float HeightOf(std::int32_t filling, double fill);

private:
    engine::Routine Unlock(std::int32_t step);
    engine::Routine HideUnlockLater();
    void Light(std::int32_t step, bool on);
    float scrollTarget_ = 0.0f;
    int unlocks_ = 0;
};
