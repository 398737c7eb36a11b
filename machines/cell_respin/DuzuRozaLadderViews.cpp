#include "machines/cell_respin/DuzuRozaLadderViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace {

using Rules = slotdef::Rules_DuzuRoza;

// Attaches the click whether the button is found or made. Calling it twice for one found button
// would add a second listener, so the Awake methods call it only while their reference is empty.
engine::Button* ButtonOf(engine::Component& owner, const char* name, std::function<void()> click) {
    auto* button = ChildParts::Part<engine::Button>(owner.transform(), name);
    if (button == nullptr) return ChildParts::PlainButton(name, owner.gameObject(), std::move(click));
    button->onClick.AddListener(std::move(click));
    return button;
}

template <class T>
T* PartOrPlain(engine::Component& owner, const std::string& name) {
    if (auto* found = ChildParts::Part<T>(owner.transform(), name)) return found;
    engine::GameObject* object = ChildParts::Plain(name, owner.gameObject());
    if constexpr (std::is_same_v<T, engine::RectTransform>) {
        // A RectTransform is fetched, not added: the plain object is expected to carry one already
        // as its transform.
        return object->GetComponent<engine::RectTransform>();
    } else {
        return object->AddComponent<T>();
    }
}

// An empty sprite leaves the current picture and size alone. Otherwise the image takes the
// sprite's own size, so sprites of different sizes are not stretched.
void Picture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image == nullptr || !sprite) return;
    image->sprite = sprite;
    image->SetNativeSize();
}

}  // namespace

// ---- pop-ups

void DuzuRozaLadderPopup::Build() {
    // Must run before the first Open, which changes the parent: taken later, the front container
    // would pass for the home and Hide would leave the pop-up there.
    if (!BaseContainer && gameObject()->transform()->parent() != nullptr)
        BaseContainer = gameObject()->transform()->parent()->gameObject();
    if (!Container) Container = PartOrPlain<engine::RectTransform>(*this, "Container");
}

void DuzuRozaLadderPopup::Open(engine::GameObject* front) {
    if (front != nullptr) transform()->SetParent(front->transform(), true);
    gameObject()->SetActive(true);
    // Hide turned the buttons off at the end of the last show, so each show has to turn them on
    // again.
    for (engine::Button* button : Buttons())
        if (button != nullptr) button->interactable = true;
    if (Container) {
        engine::Transform* box = Container->transform();
        // A pop from an earlier show may still be running and would pull the scale against the new
        // one.
        tween::TweenManager::Kill(box);
        // Starts just above zero, since a scale of exactly zero would leave the box's transform
        // without an inverse.
        box->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(box, 1.0f, PopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
}

void DuzuRozaLadderPopup::Hide() {
    for (engine::Button* button : Buttons())
        if (button != nullptr) button->interactable = false;
    gameObject()->SetActive(false);
    if (BaseContainer) transform()->SetParent(BaseContainer->transform(), true);
}

void DuzuRozaLadderPopup::Press(std::size_t index) {
    // One tap per show: the pop-up hides, its buttons taking no more taps, before the host acts on it.
    const auto buttons = Buttons();
    if (!IsActive() || index >= buttons.size() || buttons[index] == nullptr || !buttons[index]->interactable) return;
    // Hiding comes first so that Tapped may show this pop-up again; in the other order Hide would
    // close what the host had just opened.
    Hide();
    if (Tapped) Tapped(index);
}

void TipFeatureChoose_DuzuRoza::Awake() {
    Build();
    if (!Btn_Now) Btn_Now = ButtonOf(*this, "Btn_Now", [this] { OnNow(); });
    if (!Btn_Continue) Btn_Continue = ButtonOf(*this, "Btn_Continue", [this] { OnContinue(); });
    if (!Label) Label = PartOrPlain<engine::Text>(*this, "Label");
}

void TipFeatureChoose_DuzuRoza::Show(std::int32_t mode, std::int32_t spins, engine::GameObject* front) {
    Mode = mode;
    IsContinue = false;
    // For example, mode 4 with 10 spins reads "LEVEL 4: 10 SUPER SPINS".
    if (Label) Label->text = "LEVEL " + std::to_string(mode) + ": " + std::to_string(spins) + " SUPER SPINS";
    Open(front);
}

void TipFeatureChoose_DuzuRoza::OnNow() { Press(Now); }

void TipFeatureChoose_DuzuRoza::OnContinue() {
    // Set before Press, because Press calls Tapped and the host may read the flag there. The test
    // repeats the one in Press, so a tap that Press drops does not leave the flag set.
    if (IsActive() && Btn_Continue && Btn_Continue->interactable) IsContinue = true;
    Press(Continue);
}

void TipFeatureFinal_DuzuRoza::Awake() {
    Build();
    if (!Btn_Start) Btn_Start = ButtonOf(*this, "Btn_Start", [this] { OnStart(); });
    if (!With) With = PartOrPlain<engine::Image>(*this, "With");
    if (!Reel) Reel = PartOrPlain<engine::Image>(*this, "Reel");
    if (!NSB) NSB = PartOrPlain<engine::Text>(*this, "NSB");
}

void TipFeatureFinal_DuzuRoza::Show(std::int32_t mode, std::int32_t spins, bool request, engine::GameObject* front) {
    Mode = mode;
    IsRequest = request;
    // Levels count from 1 and sprites from 0, so level 1 takes sprite 0. A mode outside the ladder
    // keeps the previous picture.
    if (Rules::IsLevel(mode)) Picture(Reel.get(), Sps_Reel_On[static_cast<std::size_t>(mode - 1)]);
    if (NSB) NSB->text = std::to_string(spins);
    Open(front);
    if (With) {
        engine::Transform* turn = With->transform();
        // Two targets are cleared because the scale and turn tweens run on the transform while the
        // fade runs on the image.
        tween::TweenManager::Kill(turn);
        tween::TweenManager::Kill(With.get());
        engine::Color color = With->color;
        color.a = 0.0f;
        With->color = color;
        turn->SetLocalScale(engine::Vector3(IntroScale, IntroScale, IntroScale));
        // Back to zero so that the turn covers its whole range on every show. It ends at -720
        // degrees, which looks the same as 0; FastBeyond360 is what makes the tween go through
        // both turns instead of none.
        turn->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::FadeTo(With.get(), 1.0f, IntroSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
        tween::ScaleTo(turn, 1.0f, IntroSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
        tween::LocalRotateTo(turn, engine::Vector3(0.0f, IntroTurn, 0.0f), IntroSeconds, tween::RotateMode::FastBeyond360)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true);
    }
}

void TipFeatureFinal_DuzuRoza::OnStart() { Press(0); }

void TipFeatureInfo_DuzuRoza::Awake() {
    Build();
    // Closing goes straight to Hide and not through Press, so the host's Tapped is not called for
    // it.
    if (!Btn_Close) Btn_Close = ButtonOf(*this, "Btn_Close", [this] { OnClose(); });
    if (!Btn_Left) Btn_Left = ButtonOf(*this, "Btn_Left", [this] { OnLeft(); });
    if (!Btn_Right) Btn_Right = ButtonOf(*this, "Btn_Right", [this] { OnRight(); });
    if (!Pgs) Pgs = PartOrPlain<engine::RectTransform>(*this, "Pgs");
    if (!Content) Content = PartOrPlain<engine::RectTransform>(*this, "Content");
    if (!Viewport) Viewport = PartOrPlain<engine::RectTransform>(*this, "Viewport");
    for (std::size_t i = 0; i < Reels.size(); ++i) {
        if (!Reels[i]) Reels[i] = PartOrPlain<engine::Image>(*this, "Reel" + std::to_string(i + 1));
        if (!NSBs[i]) NSBs[i] = PartOrPlain<engine::Text>(*this, "NSB" + std::to_string(i + 1));
        // A step's place is its reel picture's own rectangle; Show centres the content by it.
        if (!Steps[i]) Steps[i] = Reels[i]->gameObject()->GetComponent<engine::RectTransform>();
    }
}

void TipFeatureInfo_DuzuRoza::Initial(const Rules::Constants& constants) {
    if (!constants.Complete()) return;
    for (std::size_t i = 0; i < NSBs.size(); ++i)
        if (NSBs[i]) NSBs[i]->text = std::to_string(constants.SuperSpins[i]);
}

void TipFeatureInfo_DuzuRoza::Show(const Rules::Constants& constants, std::int32_t filling, std::int32_t elements,
                                   engine::GameObject* front) {
    // A filling of 9 is let through as the full ladder. With incomplete constants the pop-up is
    // not opened at all.
    if (!constants.Complete() || filling < 0 || filling > Rules::Levels) return;
    Initial(constants);
    float width = MaxWidth;
    Lit = Rules::Levels;
    if (filling < Rules::Levels) {
        const auto at = static_cast<std::size_t>(filling);
        const double share = Rules::StepFill(constants.NeedElements[at], elements);
        // The bar runs between the marks of the step's two ends. With filling 2 and half the need
        // collected it is 473 + 0.5 * (777 - 473) = 625 wide. StepWidths has one entry more than
        // there are levels, so at + 1 stays in range for the last step.
        width = StepWidths[at] + static_cast<float>(share) * (StepWidths[at + 1] - StepWidths[at]);
        // Lit counts from 1: filling 4 lights step 4, the last one completed, until its need is
        // met, and then step 5. At filling 0 with the need unmet it is 0 and no step is lit.
        Lit = share >= 1.0 ? filling + 1 : filling;
    }
    if (Pgs) Pgs->sizeDelta.x = width;
    for (std::int32_t i = 0; i < Rules::Levels; ++i) {
        const engine::Color tint = i == Lit - 1 ? Cl_On : Cl_Off;
        if (auto& reel = Reels[static_cast<std::size_t>(i)]) reel->color = tint;
        if (auto& spins = NSBs[static_cast<std::size_t>(i)]) spins->color = tint;
    }
    // The content's place: the left end for the first steps, the lit step centred, the right end for the last.
    const float viewWidth = Viewport ? Viewport->sizeDelta.x : 0.0f;
    const float rightEnd = ScrollMaxRightLPos();
    float x = 0.0f;
    if (Lit < 3) {
        LeftType = false;
        RightType = true;
    } else if (Lit <= 6) {
        const auto& step = Steps[static_cast<std::size_t>(Lit - 1)];
        // Moves the step's centre to the middle of the window: with a window 800 wide and a step
        // at 900, x is 400 - 900 = -500.
        x = viewWidth * 0.5f - (step ? step->anchoredPosition.x : 0.0f);
        LeftType = RightType = true;
    } else {
        x = rightEnd;
        LeftType = true;
        RightType = false;
    }
    if (Content) Content->anchoredPosition.x = x;
    Open(front);
    // Started after Open has made the pop-up active, and after LeftType and RightType have been
    // set for the routine to read.
    StartCoroutine(Arrows());
}

// The content moves left to reveal its right end, so this is negative whenever it is wider than
// the window: 2000 in a window of 800 gives -1200.
float TipFeatureInfo_DuzuRoza::ScrollMaxRightLPos() const {
    const float contentWidth = Content ? Content->sizeDelta.x : 0.0f;
    const float viewWidth = Viewport ? Viewport->sizeDelta.x : 0.0f;
    return -(contentWidth - viewWidth);
}

void TipFeatureInfo_DuzuRoza::OnLeft() {
    if (scrolling_ || !Content) return;
    const float x = Content->anchoredPosition.x;
    // Stops at the left end when less than a page remains: from -200 it goes to 0, from -700 to
    // -396.
    ScrollTo(x > -ScrollPage ? 0.0f : x + ScrollPage);
}

void TipFeatureInfo_DuzuRoza::OnRight() {
    if (scrolling_ || !Content) return;
    const float x = Content->anchoredPosition.x;
    const float rightEnd = ScrollMaxRightLPos();
    // The same stop at the other end: with a right end of -1200, a page from -1000 would reach
    // -1304 and is cut to -1200.
    ScrollTo(x - ScrollPage < rightEnd ? rightEnd : x - ScrollPage);
}

void TipFeatureInfo_DuzuRoza::ScrollTo(float x) {
    tween::TweenManager::Kill(Content.get());
    // Holds off both arrows until the tween completes; a page started midway would be measured
    // from a passing position.
    scrolling_ = true;
    tween::AnchorPosXTo(Content.get(), x, ScrollSeconds)->SetUpdate(true).OnComplete([this] {
        scrolling_ = false;
        // The content has moved: the arrows follow its place, as they do when the player drags it.
        const float rightEnd = ScrollMaxRightLPos();
        // Turns the position into a 0 to 1 share: -300 of a right end at -1200 is 0.25. Content no
        // wider than the window has no distance to divide by and counts as the left end.
        const float at = rightEnd < 0.0f ? std::clamp(Content->anchoredPosition.x / rightEnd, 0.0f, 1.0f) : 0.0f;
        OnScrollValueChanged(at, 0.0f);
    });
}

void TipFeatureInfo_DuzuRoza::Slide(engine::Button* arrow, float x, bool& running) {
    if (arrow == nullptr || running) return;
    // Already there, within a tolerance that grows with the target's size; this spares a tween
    // that would not move anything.
    if (std::abs(arrow->transform()->localPosition().x - x) <= std::abs(x) * 1e-6f) return;
    running = true;
    // The flag is captured by reference, so it has to outlive the tween; the callers pass members,
    // not locals.
    tween::LocalMoveXTo(arrow->transform(), x, ArrowSeconds)->SetUpdate(true).OnComplete([&running] { running = false; });
}

void TipFeatureInfo_DuzuRoza::OnScrollValueChanged(float x, float) {
    if (x < 0.02f) {
        LeftType = false;
        RightType = true;
        Slide(Btn_Left.get(), LeftHidden, leftSliding_);
    } else {
        LeftType = true;
        // The margins of 0.02 and 0.98 let a position slightly off an end still count as that end.
        // Between them both arrows show.
        RightType = x <= 0.98f;
        Slide(Btn_Left.get(), LeftShown, leftSliding_);
    }
    Slide(Btn_Right.get(), RightType ? RightShown : RightHidden, rightSliding_);
}

engine::Routine TipFeatureInfo_DuzuRoza::Arrows() {
    const auto place = [](engine::Button* arrow, float x) {
        if (arrow == nullptr) return;
        engine::Vector3 at = arrow->transform()->localPosition();
        at.x = x;
        arrow->transform()->SetLocalPosition(at);
    };
    // Clears flags left set by a tween of an earlier show that did not complete; a stale one would
    // block the scroll or an arrow for good.
    scrolling_ = leftSliding_ = rightSliding_ = false;
    place(Btn_Left.get(), LeftHidden);
    place(Btn_Right.get(), RightHidden);
    co_await engine::WaitForSecondsRealtime(ArrowsAfter);
    // The types are read after the wait, so a scroll made during it decides which arrows come out.
    if (LeftType && Btn_Left) tween::LocalMoveXTo(Btn_Left->transform(), LeftShown, ArrowSeconds)->SetUpdate(true);
    if (RightType && Btn_Right) tween::LocalMoveXTo(Btn_Right->transform(), RightShown, ArrowSeconds)->SetUpdate(true);
}

// ---- the bar

void TipFeatureTip_DuzuRoza::Awake() {
    if (!Pgs) Pgs = PartOrPlain<engine::RectTransform>(*this, "Pgs");
    if (!Content) Content = PartOrPlain<engine::RectTransform>(*this, "Content");
    if (!Viewport) Viewport = PartOrPlain<engine::RectTransform>(*this, "Viewport");
    for (std::size_t i = 0; i < Reels.size(); ++i) {
        if (!Reels[i]) Reels[i] = PartOrPlain<engine::Image>(*this, "Reel" + std::to_string(i + 1));
        if (!Icons[i]) Icons[i] = PartOrPlain<engine::Image>(*this, "Icon" + std::to_string(i + 1));
        if (!Steps[i]) Steps[i] = Reels[i]->gameObject()->GetComponent<engine::RectTransform>();
    }
    const auto effect = [this](engine::Ref<engine::GameObject>& ref, const char* name) {
        if (ref) return;
        engine::Transform* found = transform()->Find(name);
        ref = found != nullptr ? found->gameObject() : ChildParts::Plain(name, gameObject());
        // Hidden at the start whether found or made; Draw and Unlock switch the effects on.
        ref->SetActive(false);
    };
    effect(LockEffect, "LockEffect");
    effect(UnlockEffect, "UnlockEffect");
    effect(AchieveEffectRect, "AchieveEffectRect");
    // Optional, unlike the pop-ups' buttons: without this child no button is made. The lambda
    // looks at Tapped when tapped, so the host may set it after Awake.
    if (auto* tap = ChildParts::Part<engine::Button>(transform(), "Btn_Info")) {
        tap->onClick.AddListener([this] {
            if (Tapped) Tapped();
        });
    }
}

float TipFeatureTip_DuzuRoza::HeightOf(std::int32_t filling, double fill) {
    if (filling < 0) filling = 0;
    if (filling >= Rules::Levels) return MaxHeight;
    const auto at = static_cast<std::size_t>(filling);
    const double share = std::clamp(fill, 0.0, 1.0);
    // With filling 3 and fill 0.25 the height is 430 + 0.25 * (570 - 430) = 465. The last step
    // tops out at 1270, and only a full ladder reaches MaxHeight.
    return StepHeights[at] + static_cast<float>(share) * (StepHeights[at + 1] - StepHeights[at]);
}

void TipFeatureTip_DuzuRoza::Light(std::int32_t step, bool on) {
    // The step must be 0 to 8, as it is used as an index unchecked; Draw keeps to that range by
    // clamping and by handling the full ladder apart.
    const auto at = static_cast<std::size_t>(step);
    Picture(Icons[at].get(), on ? Sp_Icon_On : Sp_Icon_Off);
    Picture(Reels[at].get(), on ? Sps_Reel_On[at] : Sps_Reel_Off[at]);
    if (Icons[at]) Icons[at]->color = on ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
}

void TipFeatureTip_DuzuRoza::Draw(std::int32_t filling, double fill, bool reached) {
    filling = std::clamp(filling, 0, Rules::Levels);
    if (Pgs) Pgs->sizeDelta.y = HeightOf(filling, fill);
    const float contentHeight = Content ? Content->sizeDelta.y : 0.0f;
    const float viewHeight = Viewport ? Viewport->sizeDelta.y : 0.0f;
    const float bottom = -(contentHeight - viewHeight);
    if (filling >= Rules::Levels) {
        scrollTarget_ = bottom;
    } else {
        // On a reached step the lock stays where it is; Unlock moves it on when the step lights
        // up.
        if (!reached && LockEffect) {
            LockEffect->SetActive(true);
            if (Reels[static_cast<std::size_t>(filling)])
                LockEffect->transform()->SetPosition(Reels[static_cast<std::size_t>(filling)]->transform()->position());
        }
        if (reached) {
            if (AchieveEffectRect) {
                AchieveEffectRect->SetActive(true);
                if (auto& icon = Icons[static_cast<std::size_t>(filling)]) {
                    // Hung on the icon so that it scrolls along with the content. Unlock takes it
                    // back to the bar afterwards.
                    AchieveEffectRect->transform()->SetParent(icon->transform(), false);
                    AchieveEffectRect->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
                }
            }
            StartCoroutine(Unlock(filling));
        }
        for (std::int32_t i = 0; i < Rules::Levels; ++i)
            if (!(reached && i == filling)) Light(i, i < filling);
        const auto& step = Steps[static_cast<std::size_t>(filling)];
        // Near either end the content rests at that end; steps 3 to 6 are centred. With a window
        // 600 high and a step at 500, the target is 300 - 500 = -200.
        scrollTarget_ = filling < 3   ? 0.0f
                        : filling > 6 ? bottom
                                      : viewHeight * 0.5f - (step ? step->anchoredPosition.y : 0.0f);
    }
    if (Content) {
        // A redraw can come before the last scroll ends, and two tweens would then pull the
        // content to different places.
        tween::TweenManager::Kill(tween::TargetOf(Content.get()));
        tween::AnchorPosYTo(Content.get(), scrollTarget_, ScrollSeconds)->SetEase(tween::Ease::InOutCubic).SetUpdate(true);
    }
}

engine::Routine TipFeatureTip_DuzuRoza::Unlock(std::int32_t step) {
    // Numbers this run, so that after its long wait it can tell whether a later step has been
    // reached.
    const int mine = ++unlocks_;
    co_await engine::WaitForSecondsRealtime(UnlockAfter);
    Light(step, true);
    if (UnlockEffect) {
        UnlockEffect->SetActive(true);
        if (auto& reel = Reels[static_cast<std::size_t>(step)])
            UnlockEffect->transform()->SetPosition(reel->transform()->position());
    }
    if (LockEffect) {
        // Reaching step index 4 moves the lock to index 5; after index 8 no step is left to lock,
        // so it is hidden.
        if (step + 1 >= Rules::Levels) {
            LockEffect->SetActive(false);
        } else if (auto& next = Reels[static_cast<std::size_t>(step + 1)]) {
            LockEffect->transform()->SetPosition(next->transform()->position());
        }
    }
    co_await engine::WaitForSecondsRealtime(AchieveSeconds);
    // A later run now owns the achievement effect, and hiding it here would cut that run's display
    // short.
    if (mine != unlocks_ || !AchieveEffectRect) co_return;
    AchieveEffectRect->SetActive(false);
    // Back under the bar itself, undoing the move onto the icon made in Draw.
    AchieveEffectRect->transform()->SetParent(transform(), false);
}

void TipFeatureTip_DuzuRoza::SuperSpinsStart() {
    if (UnlockEffect) UnlockEffect->SetActive(false);
}

void TipFeatureTip_DuzuRoza::OfferClosed() { StartCoroutine(HideUnlockLater()); }

engine::Routine TipFeatureTip_DuzuRoza::HideUnlockLater() {
    co_await engine::WaitForSecondsRealtime(UnlockHideAfterEnd);
    if (UnlockEffect) UnlockEffect->SetActive(false);
}
