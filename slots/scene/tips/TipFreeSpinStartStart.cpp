/*
 * Runs one showing of the pop-up from set-up to the player's choice. Show stores the spin record
 * and sets up the machine by its game name. The choice then comes from a button or from the timed
 * choice and ends in OnOk, OnTypeSelect or OnOkForQin. Each of these writes the chosen type into
 * the shared record before Chosen dispatches that same record, so listeners read the choice from
 * it. Update drives the blinking and highlighting between set-up and choice, steered by
 * IsEnableSelect and state.
 */
#include "slots/scene/tips/TipFreeSpinStartStart.h"

#include <cstring>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Input.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

constexpr float kDim = 174.0f / 255.0f;

// Accepts null so that callers can pass the result of At or GetComponent straight in.
void SetColor(engine::Graphic* graphic, const engine::Color& color) {
    if (graphic != nullptr) graphic->color = color;
}

// The highlight toggle of the timed choice and the reveal: a colour of (near) zero length lights up, any other clears.
void ToggleHighlight(engine::Graphic* graphic) {
    if (graphic == nullptr) return;
    const engine::Color c = graphic->color;
    // Alpha counts towards the length, so opaque black (length 1) is lit and gets cleared; only a
    // colour that is nearly zero in all four channels turns white.
    const float lengthSquared = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    graphic->color = lengthSquared < 1e-10f ? engine::Color::white() : engine::Color::clear();
}

// The button, picture and touch handler lists are filled separately and may differ in length. An
// index past the end gives null, like an empty slot, so callers need a single check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? static_cast<T*>(list[i]) : nullptr;
}

void PopIn(engine::Transform* transform, float seconds) {
    // A tween left from an earlier showing would keep writing the scale, so it is stopped before
    // the scale is reset to zero.
    tween::TweenManager::Kill(transform);
    transform->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(transform, 1.0f, seconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

}  // namespace

engine::Color TipFreeSpinStartStart::Dimmed() { return {kDim, kDim, kDim, 1.0f}; }

// False without a record or a game name. A match therefore proves that SpinEventData_N is set,
// which the set-up methods rely on when they dereference it unchecked.
bool TipFreeSpinStartStart::IsGame(const char* name) const {
    return SpinEventData_N != nullptr && SpinEventData_N->GameName.has_value() && *SpinEventData_N->GameName == name;
}

void TipFreeSpinStartStart::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    // Must change before SetUpModes can start a timed choice: DelayModeSelect keeps this number
    // and drops its choice when a later showing has raised it.
    ++showing_;
    SpinEventData_N = spinEventData;
    FreeSpinCount = spinEventData != nullptr ? spinEventData->FreeSpinCount : 0;
    if (CountText != nullptr) CountText->text = std::to_string(FreeSpinCount);
    // Needs FreeSpinCount already set, since one machine shows twice its value. Without a record
    // the pop-up still opens, with count 0 and the mode buttons untouched.
    if (spinEventData != nullptr) SetUpModes();
    if (bgRect != nullptr) PopIn(bgRect->transform(), OpenSeconds);
    isinit = true;
    engine::ScreenListener::Get().Shown(ShownAt, std::to_string(FreeSpinCount) + " free spins");
}

// Names are compared exactly. For any other game nothing is changed here and the buttons stay as
// the scene set them.
void TipFreeSpinStartStart::SetUpModes() {
    if (IsGame("zirid888"))
        SetUpLockedTo(5);
    else if (IsGame("5dedivev"))
        SetUpLockedTo(7);
    else if (IsGame("zuvazidozud"))
        SetUpZuvazidozud();
    else if (IsGame("dozozaderez"))
        SetUpDozozaderez();
    else if (IsGame("zuvudederive"))
        SetUpZuvudederive();
}

// Open and white are separate because PreSelect shows the chosen mode white while its button is
// closed. Parts missing at index i are skipped one by one.
void TipFreeSpinStartStart::SetMode(std::size_t i, bool open, bool white) {
    if (engine::Button* button = At(TypeSelectBtns, i)) button->interactable = open;
    SetColor(At(TypeSelectImgs, i), white ? engine::Color::white() : Dimmed());
    if (Button_Press* press = At(TypeSelectButton_Presss, i)) press->SetEnabled(open);
    if (Button_Release* release = At(TypeSelectButton_Releases, i)) release->SetEnabled(open);
}

void TipFreeSpinStartStart::SetBonusButton(bool open) {
    if (BonusBtn != nullptr) {
        BonusBtn->interactable = open;
        SetColor(BonusBtn->GetComponent<engine::Image>(), open ? engine::Color::white() : Dimmed());
    }
    if (BonusBtn_Press != nullptr) BonusBtn_Press->SetEnabled(open);
    if (BonusBtn_Release != nullptr) BonusBtn_Release->SetEnabled(open);
}

// "zirid888" and "5dedivev": resuming a known type leaves only its button open.
void TipFreeSpinStartStart::SetUpLockedTo(std::size_t count) {
    if (TypeSelectBtns.size() != count) return;
    const int type = SpinEventData_N->FreeSpinType;
    // A type outside 1 to count is treated as not resumed, so all buttons open. With count 5, a
    // resumed type 3 opens only i = 2, while type 6 opens all five.
    const bool resumed = SpinEventData_N->IsFreeSpinContinue && type >= 1 && type <= static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool open = !resumed || static_cast<int>(i) + 1 == type;
        if (engine::Button* button = At(TypeSelectBtns, i)) button->interactable = open;
        if (Button_Press* press = At(TypeSelectButton_Presss, i)) press->SetEnabled(open);
        if (Button_Release* release = At(TypeSelectButton_Releases, i)) release->SetEnabled(open);
    }
}

// Shows a mode that is already decided: no button can be clicked, the picture of the type is white
// and the others are dimmed. The timed choice then confirms it through OnOkForQin. It starts only
// if the list holds a button for the type; type is 1-based, so type 2 uses index 1.
void TipFreeSpinStartStart::PreSelect(int type) {
    IsEnableSelect = false;
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) SetMode(i, false, static_cast<int>(i) + 1 == type);
    if (engine::Button* button = At(TypeSelectBtns, static_cast<std::size_t>(type - 1)))
        StartCoroutine(DelayModeSelect(button, type));
}

void TipFreeSpinStartStart::SetUpZuvazidozud() {
    // Both lists must hold exactly three entries, which also keeps type - 1 within range below.
    if (TypeSelectBtns.size() != 3 || TypeSelectImgs.size() != 3) return;
    const int type = SpinEventData_N->FreeSpinType;
    if (type >= 1 && type <= 3) {
        // A type fixed by the server or resumed: the buttons stay as they are but cannot be clicked.
        IsEnableSelect = false;
        for (std::size_t i = 0; i < 3; ++i) {
            if (engine::Button* button = At(TypeSelectBtns, i)) button->interactable = false;
            SetColor(At(TypeSelectImgs, i), static_cast<int>(i) + 1 == type ? engine::Color::white() : Dimmed());
        }
        StartCoroutine(DelayModeSelect(At(TypeSelectBtns, static_cast<std::size_t>(type - 1)), type));
        return;
    }
    // No type is fixed yet, so the player chooses. IsEnableSelect lets Update run
    // HighlightPressed, and the pictures start white because an earlier showing may have dimmed
    // them.
    IsEnableSelect = true;
    if (MusicManager::Instance != nullptr && ShowClip != nullptr) MusicManager::Instance->ChangeMusic(ShowClip);
    for (std::size_t i = 0; i < 3; ++i) {
        if (engine::Button* button = At(TypeSelectBtns, i)) button->interactable = true;
        SetColor(At(TypeSelectImgs, i), engine::Color::white());
    }
    SpinEventData_N->IsFreeSpinContinue = false;
}

void TipFreeSpinStartStart::SetUpDozozaderez() {
    if (BonusBtn == nullptr || BonusTxt == nullptr) return;
    // Undoes what OnBonus and the reveal of an earlier showing left behind: the button hidden, the
    // amount visible and the animation object active.
    BonusBtn->gameObject()->SetActive(true);
    BonusTxt->gameObject()->SetActive(false);
    if (BonusAnim != nullptr) BonusAnim->SetActive(false);
    const int type = SpinEventData_N->FreeSpinType;
    if (type >= 1 && type <= 4) {
        PreSelect(type);
        SetBonusButton(false);
        return;
    }
    IsEnableSelect = true;
    if (MusicManager::Instance != nullptr && ShowClip != nullptr) MusicManager::Instance->ChangeMusic(ShowClip);
    // Restarts the blink so that the first change comes a full period after opening and, with
    // ischange false, is to the dimmed colour.
    delaychange = 0.0f;
    ischange = false;
    const auto& types = SpinEventData_N->FreeGameTypes;
    // A bonus is waiting when GiftBonus is positive or the first free game type is 1. State 1 then
    // opens only the bonus button and keeps the modes closed and dimmed until DelayChangeState
    // moves on to state 2; without a bonus the pop-up starts in state 2 with the modes open.
    if (SpinEventData_N->GiftBonus > 0 || (types.has_value() && !types->empty() && types->front() == 1)) {
        state = 1;
        SetBonusButton(true);
        for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) SetMode(i, false, false);
    } else {
        state = 2;
        SetBonusButton(false);
        for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) SetMode(i, true, true);
    }
    SpinEventData_N->IsFreeSpinContinue = false;
}

void TipFreeSpinStartStart::SetUpZuvudederive() {
    if (MusicManager::Instance != nullptr && ShowClip != nullptr) MusicManager::Instance->ChangeMusic(ShowClip);
    for (const auto& button : TypeSelectBtns) {
        if (button == nullptr) continue;
        // Stops a pulse that may still run from an earlier showing before the button grows again
        // from zero.
        tween::TweenManager::Kill(button->transform());
        button->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(button->transform(), PulseGrowScale, PulseGrowSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetUpdate(true);
    }
    if (BonusTxt != nullptr) BonusTxt->text = std::to_string(2 * FreeSpinCount);
    const int type = SpinEventData_N->FreeSpinType;
    if (SpinEventData_N->IsFreeSpinContinue && (type == 1 || type == 2)) {
        PreSelect(type);
        return;
    }
    // Only type 0 opens the player's choice.
    if (type != 0) return;
    IsEnableSelect = true;
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        SetMode(i, true, true);
        // The 0.5 s delay outlasts the 0.35 s growth above, so the two scale tweens of a button do
        // not overlap. The pulse then swings between the grown scale and 0.92 without end, until
        // OnOkForQin kills it.
        if (engine::Button* button = At(TypeSelectBtns, i))
            tween::ScaleTo(button->transform(), PulseScale, PulseSeconds)
                ->SetEase(tween::Ease::Linear)
                .SetDelay(PulseDelay)
                .SetLoops(-1, tween::LoopType::Yoyo)
                .SetUpdate(true);
    }
    SpinEventData_N->IsFreeSpinContinue = false;
}

engine::Routine TipFreeSpinStartStart::DelayModeSelect(engine::Button* btn, int index) {
    // Kept across the waits so that the end of the routine can tell whether the pop-up has been
    // shown again meanwhile.
    const int showing = showing_;
    co_await engine::WaitForSecondsRealtime(ChoiceFirstWait);
    // The marker takes over the button's local position, which puts it on the button only if both
    // sit in the same parent space. Without a marker the button's own picture blinks instead.
    if (PressImage != nullptr && btn != nullptr) {
        PressImage->gameObject()->SetActive(true);
        PressImage->transform()->SetLocalPosition(btn->transform()->localPosition());
    }
    engine::Graphic* highlight = PressImage != nullptr ? static_cast<engine::Graphic*>(PressImage)
                                 : btn != nullptr      ? btn->GetComponent<engine::Image>()
                                                       : nullptr;
    // The count is even, so a white picture goes clear, white, clear, white and ends lit.
    for (int i = 0; i < ChoiceToggles; ++i) {
        co_await engine::WaitForSecondsRealtime(ChoiceToggleWait);
        ToggleHighlight(highlight);
    }
    co_await engine::WaitForSecondsRealtime(ChoiceLastWait);
    // A later showing has its own choice.
    if (showing == showing_) OnOkForQin(index);
}

// Stops only the opening tween. Hiding the pop-up is left to Chosen, which runs after it.
void TipFreeSpinStartStart::ShowEnd() {
    if (bgRect != nullptr) tween::TweenManager::Kill(bgRect->transform());
}

// The event is compared by pointer, not by text, so callers must pass the class constants EndEvent
// or MidEvent themselves. The record must already hold the chosen type, because it is dispatched
// first.
void TipFreeSpinStartStart::Chosen(const char* event) {
    Dispatcher::Dispatch(event, SpinEventData_N);
    // "SpinFreeStartMidTip" leaves the pop-up up: its machine continues the start.
    if (event != EndEvent) return;
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}

void TipFreeSpinStartStart::PlayChoiceSound() {
    if (TypeSelectAu != nullptr)
        AudioManager::PlayOnShoot(TypeSelectAu);
    else
        AudioManager::PlayOnShoot(AudioManager::ButtonClick);
}

void TipFreeSpinStartStart::OnOk() {
    ShowEnd();
    // Type 0 stands for no chosen mode and replaces whatever type the record carried.
    if (SpinEventData_N != nullptr) SpinEventData_N->FreeSpinType = 0;
    Chosen(EndEvent);
    AudioManager::PlayOnShoot(AudioManager::ButtonClick);
}

void TipFreeSpinStartStart::OnTypeSelect(int inType) {
    // A value outside 1 to 6, such as 0 or 7, asks for a random type; 4 stays 4.
    const int type = inType >= MinType && inType <= MaxType ? inType : engine::Random::Range(MinType, MaxType + 1);
    ShowEnd();
    if (SpinEventData_N != nullptr) SpinEventData_N->FreeSpinType = type;
    Chosen(EndEvent);
    PlayChoiceSound();
}

// Takes the 1-based mode, from the timed choice among others, and stores it unchanged. The sound
// plays for any machine, but only the three named below store a type and dispatch. Clearing
// IsEnableSelect first stops Update from blinking or highlighting after the choice.
void TipFreeSpinStartStart::OnOkForQin(int index) {
    IsEnableSelect = false;
    ShowEnd();
    PlayChoiceSound();
    if (SpinEventData_N == nullptr) return;
    if (IsGame("zuvazidozud")) {
        SpinEventData_N->FreeSpinType = index;
        Chosen(MidEvent);
    } else if (IsGame("dozozaderez")) {
        SpinEventData_N->FreeSpinType = index;
        Chosen(EndEvent);
    } else if (IsGame("zuvudederive")) {
        // The pulses loop without end and ShowEnd stops only the background's tween, so they are
        // killed here.
        for (const auto& button : TypeSelectBtns)
            if (button != nullptr) tween::TweenManager::Kill(button->transform());
        SpinEventData_N->FreeSpinType = index;
        Chosen(EndEvent);
    }
}

void TipFreeSpinStartStart::OnBonus() {
    if (BonusAnim != nullptr) BonusAnim->SetActive(true);
    // Hiding the button also pauses the blinking: Update in state 1 needs it active, so nothing
    // blinks until the reveal sets state 2.
    if (BonusBtn != nullptr) BonusBtn->gameObject()->SetActive(false);
    SetBonusButton(false);
    if (BonusClip != nullptr) AudioManager::PlayOnShoot(BonusClip);
}

void TipFreeSpinStartStart::OnBonusAnimationComplete(const std::string& name) {
    if (name != BonusAnimation || BonusTxt == nullptr || SpinEventData_N == nullptr) return;
    const auto& values = SpinEventData_N->BonusValue;
    // GiftBonus wins over the first BonusValue. If neither is positive, the text keeps what it
    // already shows.
    if (SpinEventData_N->GiftBonus >= 1)
        BonusTxt->text = NumberFormatter::Format(SpinEventData_N->GiftBonus, "N0");
    else if (values.has_value() && !values->empty() && values->front() > 0)
        BonusTxt->text = NumberFormatter::Format(values->front(), "N0");
    engine::Transform* transform = BonusTxt->transform();
    BonusTxt->gameObject()->SetActive(true);
    // Two kills are needed because the move and scale tweens belong to the transform, while the
    // fade belongs to the text.
    tween::TweenManager::Kill(transform);
    tween::TweenManager::Kill(static_cast<engine::Text*>(BonusTxt));
    const engine::Vector3 at = transform->localPosition();
    // Resetting y to 0 makes every reveal rise the same way, from 0 to 50, instead of starting
    // where the last one ended; x and z are kept.
    transform->SetLocalPosition({at.x, 0.0f, at.z});
    transform->SetLocalScale(engine::Vector3::zero());
    BonusTxt->color = {1.0f, 1.0f, 1.0f, 0.0f};
    tween::LocalMoveYTo(transform, RevealRise, RevealSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    tween::ScaleTo(transform, 1.0f, RevealSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    tween::FadeTo(static_cast<engine::Text*>(BonusTxt), 1.0f, RevealSeconds)
        ->SetEase(tween::Ease::Linear)
        .SetUpdate(true);
    StartCoroutine(DelayChangeState());
}

engine::Routine TipFreeSpinStartStart::DelayChangeState() {
    // The pause runs alongside the 0.4 s rise, so the amount rests about 0.4 s before blinking.
    // Eight toggles 0.2 s apart add 1.6 s, so the modes open about 2.4 s after the reveal starts,
    // with the amount lit again.
    co_await engine::WaitForSecondsRealtime(RevealPause);
    for (int i = 0; i < RevealToggles; ++i) {
        co_await engine::WaitForSecondsRealtime(ChoiceToggleWait);
        ToggleHighlight(BonusTxt);
    }
    state = 2;
    delaychange = 0.0f;
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) SetMode(i, true, true);
}

void TipFreeSpinStartStart::Update() {
    if (SpinEventData_N == nullptr) return;
    if (IsGame("zuvazidozud") && IsEnableSelect) {
        HighlightPressed();
    } else if (IsGame("dozozaderez") && IsEnableSelect) {
        const bool bonusShown = BonusBtn != nullptr && BonusBtn->gameObject()->activeSelf();
        // State 1 passes only with an existing, active bonus button, which is why BonusBtn is used
        // below without a null check.
        if (!((state == 1 && bonusShown) || state == 2)) return;
        // Unscaled time is needed because the game clock stands at 0 while the pop-up shows.
        delaychange += engine::Time::unscaledDeltaTime();
        if (delaychange <= BlinkPeriod) return;
        delaychange = 0.0f;
        const engine::Color color = ischange ? engine::Color::white() : Dimmed();
        if (state == 1)
            SetColor(BonusBtn->GetComponent<engine::Image>(), color);
        else
            for (const auto& image : TypeSelectImgs) SetColor(image, color);
        ischange = !ischange;
    } else if (IsGame("zuvudederive")) {
        engine::Image* first =
            At(TypeSelectBtns, 0) != nullptr ? At(TypeSelectBtns, 0)->GetComponent<engine::Image>() : nullptr;
        engine::Image* second =
            At(TypeSelectBtns, 1) != nullptr ? At(TypeSelectBtns, 1)->GetComponent<engine::Image>() : nullptr;
        if (CountText != nullptr && second != nullptr) CountText->color = second->color;
        if (BonusTxt != nullptr && first != nullptr) BonusTxt->color = first->color;
    }
}

void TipFreeSpinStartStart::HighlightPressed() {
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    if (engine::Input::GetMouseButton(0) && selected != nullptr) {
        // Once the marker is up, the press has been handled; the highlight then stays put until
        // release, even if the selection changes.
        if (PressImage == nullptr || PressImage->gameObject()->activeSelf()) return;
        selectedBtn = selected;
        for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
            engine::Button* button = At(TypeSelectBtns, i);
            // Buttons are matched by object name, so the mode buttons need distinct names or
            // several would light up together.
            const bool pressed = button != nullptr && button->gameObject()->name() == selected->name();
            if (pressed) {
                PressImage->gameObject()->SetActive(true);
                PressImage->transform()->SetLocalPosition(selected->transform()->localPosition());
            }
            SetColor(At(TypeSelectImgs, i), pressed ? engine::Color::white() : Dimmed());
        }
        return;
    }
    // Reached when nothing is held or selected: takes the marker away and lights all pictures
    // again, ready for the next press.
    if (PressImage != nullptr && PressImage->gameObject()->activeSelf()) PressImage->gameObject()->SetActive(false);
    for (const auto& image : TypeSelectImgs) SetColor(image, engine::Color::white());
}

void TipFreeSpinStartStart::OnDisable() {
    // Stops the reveal's move and scale so that they do not run on while the pop-up is disabled.
    if (BonusTxt != nullptr) tween::TweenManager::Kill(BonusTxt->transform());
}
