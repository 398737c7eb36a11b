// The bar's spin half: the spin button's looks and presses, the hold that opens the auto-spin choices, turbo,
// the info button, "BottomOpEnable", the spin, free-spin, re-spin and super-spin events, and the win counter.

#include <string>

#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinAutoEventData.h"
#include "app/payloads/SpinAutoHoldEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/StoreRefusal.h"
#include "app/player/UserModel.h"
#include "app/text/StringFormat.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/BottomBar.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/topbar/challenges/WinnerChallengeBar.h"
#include "ui/widgets/RefusalNote.h"

namespace {

// Gives null both for missing data and for a payload of another type. The cast shares ownership
// with the sender, so flags the bar later changes on the record are changed for whoever else holds
// it.
std::shared_ptr<SpinEventData> AsRecord(const std::shared_ptr<IEventData>& data) {
    return std::dynamic_pointer_cast<SpinEventData>(data);
}

void Show(engine::GameObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

void Show(engine::Component* component, bool show) {
    if (component != nullptr) component->gameObject()->SetActive(show);
}

// Looks at the object's own switch, not at its parents', so an object that is switched on under a
// hidden parent still counts as shown.
bool Shown(engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// Goes over the bus, so other listeners lock and unlock together with the bar. The bar's own
// handler, OnBottomOpEnable, also sets the spin button. Where this call stands among the
// SpinEnable calls of a method therefore decides which of them has the last word.
void BottomOp(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Looks and arrangements

void BottomBar::SpinIntial() {
    // Puts the spin half into its idle state: no win, no feature counter, choices closed, auto
    // counter hidden. The kept spin record is left as it is.
    IsSpining = false;
    WinShow(false);
    if (WinNumberStep != nullptr) WinNumberStep->SetToTar(0);
    BottomOp(true);
    SetLook(Look::Spin);
    SpinEnable(true);
    TurboStateRefresh();
    Show(FreeSpinCountBar, false);
    SetText(FreeSpinCountTex, "0/0");
    ShowAutoItems(false);
    AutoCounter(nullptr);
}

// Changes pictures and leaves the enabled state alone, so callers pair it with SpinEnable. Stop
// and Auto share the same normal picture; the auto-spin counter is what tells them apart on
// screen.
void BottomBar::SetLook(Look look) {
    switch (look) {
    case Look::Spin:
        spriteStateSpin.pressedSprite = SpinOnSprite;
        spriteStateSpin.disabledSprite = SpinGraySprite;
        break;
    case Look::Stop:
        spriteStateSpin.pressedSprite = SpinStopOnSprite;
        spriteStateSpin.disabledSprite = SpinStopGraySprite;
        break;
    case Look::Auto:
        spriteStateSpin.pressedSprite = SpinStopSprite;
        spriteStateSpin.disabledSprite = SpinStopGraySprite;
        break;
    }
    if (BtnSpin == nullptr) return;
    // The sprite state is copied into the button, so editing spriteStateSpin alone changes nothing
    // visible until this assignment.
    BtnSpin->spriteState = spriteStateSpin;
    if (auto* image = BtnSpin->gameObject()->GetComponent<engine::Image>())
        image->sprite = look == Look::Spin ? SpinSprite : SpinStopSprite;
}

// Counterpart of Feature. It does not bring back the auto-spin counter that Feature hides;
// AutoCounter does that, which is why Between calls both.
void BottomBar::Ordinary() {
    Show(FreeSpinCountBar, false);
    Show(BtnBetMax, true);
    Show(SpinTurboBtn, true);
}

// Expects a record with current free-spin counts, shown as used or reached over total, for example
// "3/10" for FreeSpinCount 3 and FreeSpinCountSum 10. The auto-spin counter is hidden but its text
// is kept.
void BottomBar::Feature(const SpinEventData& record) {
    Show(FreeSpinCountBar, true);
    FreeSpinCountText(record);
    Show(BtnBetMax, false);
    Show(SpinTurboBtn, false);
    Show(AutoSpinCountGo, false);
}

void BottomBar::FreeSpinCountText(const SpinEventData& record) {
    SetText(FreeSpinCountTex, StringFormat::Format("{0}/{1}", record.FreeSpinCount, record.FreeSpinCountSum));
}

// Shown with the record's count when it is given and in auto-spin, else hidden and "0".
void BottomBar::AutoCounter(const SpinEventData* record) {
    const bool shown = record != nullptr && record->IsAutoSpin;
    Show(AutoSpinCountGo, shown);
    SetText(AutoSpinCountTex, shown ? std::to_string(record->AutoSpinCount) : "0");
}

// The look between spins: auto in auto-spin, else spin; enabled, ordinary arrangement.
void BottomBar::SpinOrAuto(const SpinEventData& record) {
    Between(record.IsAutoSpin ? Look::Auto : Look::Spin, true, &record);
}

// A look and state of the spin button with the ordinary arrangement and the auto-spin counter of `counted`.
void BottomBar::Between(Look look, bool enabled, const SpinEventData* counted) {
    SetLook(look);
    SpinEnable(enabled);
    Ordinary();
    AutoCounter(counted);
}

void BottomBar::ShowAutoItems(bool show) { Show(SpinAutoItemsGo, show); }

// Turbo lives in the player model, not in the bar, so the picture has to be redrawn after each
// change made here. Without a player it shows as off.
void BottomBar::TurboStateRefresh() {
    if (SpinTurboBtn == nullptr) return;
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (auto* image = SpinTurboBtn->gameObject()->GetComponent<engine::Image>())
        image->sprite = user != nullptr && user->IsTurbo ? SpinTurboOn : SpinTurboOff;
}

void BottomBar::SpinEffectUpdate() {
    if (Shown(SpinEffect)) SpinEffect->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

void BottomBar::OnSpin() {
    // The click that ends a long hold arrives here after SpinHoldUpdate has opened the choices. It
    // is used up once; otherwise letting go of the button would start a spin and close the list
    // again.
    if (IsSpinCancel) {
        IsSpinCancel = false;
        return;
    }
    if (Shown(SpinAutoItemsGo)) ShowAutoItems(false);
    // The order of the cases matters. A running feature is tested before auto-spin, so during free
    // spins won in auto-spin a press stops the reels and leaves auto-spin on. A feature that is
    // won but not yet started comes last and swallows the press.
    const SpinEventData* record = spinEventData.get();
    const char* send = UiEvents::Spin;
    if (record == nullptr) {
        send = UiEvents::Spin;
    } else if (record->IsFreeSpinning || record->IsReSpinning) {
        // Before the result has arrived there is nothing to stop at, so the press is dropped
        // without a sound.
        if (!record->IsSpinResult) return;
        send = SlotEvents::SpinStop;
    } else if (record->IsAutoSpin) {
        send = UiEvents::SpinAutoStop;
    } else if (IsSpining && record->IsSpinResult) {
        send = SlotEvents::SpinStop;
    } else if (record->IsFreeSpinData || record->IsReSpinData) {
        return;
    }
    // Compares the text, not the pointers. A spin carries the bet record along; the stop commands
    // go out without data.
    if (std::string_view(send) == UiEvents::Spin) {
        Dispatcher::Dispatch(UiEvents::Spin, BetEventData);
    } else {
        Dispatcher::Dispatch(send);
    }
    AudioManager::PlayOnShoot(SpinAu);
}

void BottomBar::OnTurbo() {
    if (const std::shared_ptr<UserModel> user = UserModel::Instance()) user->IsTurbo = !user->IsTurbo;
    TurboStateRefresh();
    AudioManager::PlayOnShoot(TurboAu);
}

void BottomBar::OnSlotInfo() { Dispatcher::Dispatch(SlotEvents::PayTableStart); }

// Sends the choice and leaves the rest to OnSpinAutoEvent, which closes the list and switches
// turbo on when the event comes back over the bus.
void BottomBar::OnSpinAuto(std::int32_t Count) {
    auto data = std::make_shared<SpinAutoEventData>();
    data->AutoSpinCount = Count;
    Dispatcher::Dispatch(SlotEvents::SpinAuto, data);
    AudioManager::PlayOnShoot(SpinAu);
}

BottomBar::EventResult BottomBar::OnSpinAutoEvent(EventResult) {
    ShowAutoItems(false);
    if (const std::shared_ptr<UserModel> user = UserModel::Instance()) user->IsTurbo = true;
    TurboStateRefresh();
    return nullptr;
}

BottomBar::EventResult BottomBar::OnBgPress(EventResult) {
    ShowAutoItems(false);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnBgDrag(EventResult) { return nullptr; }

// A release on the background works as a spin press, but with the open list it just closes that
// list. It starts a spin solely from rest: a running spin, a pending or running free-spin or
// re-spin series, or a super spin makes it do nothing.
BottomBar::EventResult BottomBar::OnBgRelease(EventResult) {
    if (Shown(SpinAutoItemsGo)) {
        ShowAutoItems(false);
        return nullptr;
    }
    if (IsSpining) return nullptr;
    const SpinEventData* record = spinEventData.get();
    if (record != nullptr && (record->IsReSpinData || record->IsReSpin || record->IsFreeSpinData ||
                              record->IsFreeSpin || record->IsSuperSpinData || record->IsSuperSpinWaiting))
        return nullptr;
    Dispatcher::Dispatch(UiEvents::Spin, BetEventData);
    return nullptr;
}

// Press and release of the spin button arm and disarm the hold timer. Data without a type counts
// as neither and changes nothing.
BottomBar::EventResult BottomBar::OnSpinAutoHold(EventResult data) {
    const auto hold = std::dynamic_pointer_cast<SpinAutoHoldEventData>(data);
    const std::string type = hold != nullptr ? hold->Type.value_or("") : "";
    if (type == "Press") {
        const SpinEventData* record = spinEventData.get();
        // The hold is not armed in features, auto-spin or with a super spin pending, so the
        // choices cannot open over them.
        IsSpinHold = !(record != nullptr &&
                       (record->IsFreeSpin || record->IsReSpin || record->IsAutoSpin || record->IsSuperSpinData));
        // A new press clears a cancel left over from a hold whose click never came, for instance
        // when the pointer was moved off the button. Without this the next real click would be
        // lost.
        IsSpinCancel = false;
        spinHoldDelay = 0.0f;
    } else if (type == "Release") {
        IsSpinHold = false;
        spinHoldDelay = 0.0f;
    }
    return nullptr;
}

void BottomBar::SpinHoldUpdate() {
    if (!IsSpinHold) return;
    // Sums unscaled frame times, so the hold takes as long when game time is slowed or stopped.
    // With the default 1.2 s, a sum of exactly 1.2 still waits; the next frame opens the list.
    spinHoldDelay += engine::Time::unscaledDeltaTime();
    if (spinHoldDelay <= SpinHoldDelaySet) return;
    // Disarming first makes the list open once per hold, however long the button stays down.
    IsSpinHold = false;
    IsSpinCancel = true;
    spinHoldDelay = 0.0f;
    ShowAutoItems(true);
    AudioManager::PlayOnShoot(SpinAutoAu);
}

// Missing data or another payload type counts as "disable".
BottomBar::EventResult BottomBar::OnBottomOpEnable(EventResult data) {
    const auto op = std::dynamic_pointer_cast<BottomOpEventData>(data);
    const bool enable = op != nullptr && op->IsEnable;
    IsBottomOpEnable = enable;
    SlotInfoEnable(enable);
    TurboEnable(enable);
    SpinEnable(enable);
    if (enable) {
        // Unlocking goes through a bet refresh instead of switching the three bet buttons on,
        // because which of them may be pressed depends on the current step. Locking needs no such
        // check.
        BetRefresh(false, 0, 0);
    } else {
        BetSubEnable(false);
        BetAddEnable(false);
        BetMaxEnable(false);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Spins

void BottomBar::Keep(const EventResult& data) {
    // Data that is no spin record leaves the former one in place, so an event sent without data
    // does not make the bar forget the machine's state.
    if (auto record = AsRecord(data)) spinEventData = std::move(record);
}

// For events where the record already held takes precedence; the event's own is a fallback for a
// bar that has seen no spin yet.
void BottomBar::KeepIfNone(const EventResult& data) {
    if (spinEventData == nullptr) Keep(data);
}

BottomBar::EventResult BottomBar::OnSpinRefused(EventResult data) {
    // A spin, or a feature command of the machine's room; a refusal of another screen's command is that screen's.
    const auto command = StoreRefusal::CommandOf(data);
    // The test for an empty command comes first, since the second half reads its value.
    if (!command || !ClientBase::SentToRoom(*command)) return nullptr;
    RefusalNote::Show(gameObject(), *command == "spin" ? ShownRefusal : ShownFeatureRefusal,
                      StoreRefusal::TextOf(data, *command).value_or(std::string()));
    // Remembered so that OnSpinStart can work out which of the two places the note was shown at
    // and hide it there.
    refusedCommand_ = *command;
    refusalShown_ = true;
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinStart(EventResult data) {
    if (refusalShown_) {
        refusalShown_ = false;
        RefusalNote::Hide(gameObject(), refusedCommand_ == "spin" ? ShownRefusal : ShownFeatureRefusal);
        refusedCommand_.clear();
    }
    Keep(data);
    IsSpining = true;
    // Cleared before the win counter is set: from here on the new spin's totals apply, no longer
    // the coins of the finished re-spin series.
    reSpinCoinsShown_ = false;
    WinSetStart(spinEventData.get());
    // Locks the strip before the look is chosen below. The auto-spin branch enables its button
    // afterwards, so moving this call to the end would leave that button disabled and auto-spin
    // could not be stopped from it.
    BottomOp(false);
    const SpinEventData* record = spinEventData.get();
    // Re-spins are tested before free spins because a re-spin series can run inside free spins,
    // with both flags set; the inner series decides the look.
    if (record != nullptr && record->IsReSpin) {
        SetLook(Look::Stop);
        SpinEnable(false);
        // Some machines show re-spins in the free-spin counter. There the text is a single number,
        // the re-spin count, instead of "count/sum".
        if (record->IsReSpinShowEffectSameWithFreeSpin) {
            Show(FreeSpinCountBar, true);
            SetText(FreeSpinTipTex, "RE SPIN");
            SetText(FreeSpinCountTex, std::to_string(record->ReSpinCount));
            Show(BtnBetMax, false);
            Show(SpinTurboBtn, false);
        }
    } else if (record != nullptr && record->IsFreeSpin) {
        SetLook(Look::Stop);
        SpinEnable(false);
        Feature(*record);
    } else if (record != nullptr && record->IsAutoSpin) {
        Between(Look::Auto, true, record);
    } else {
        Between(Look::Spin, false, nullptr);
    }
    return nullptr;
}

// The result has arrived, so the button becomes a stop button. In a re-spin the counter bar is
// left as OnSpinStart set it up.
BottomBar::EventResult BottomBar::OnSpinStopEnable(EventResult data) {
    Keep(data);
    const SpinEventData* record = spinEventData.get();
    if (record != nullptr && record->IsReSpinning) {
        SetLook(Look::Stop);
        SpinEnable(true);
    } else if (record != nullptr && record->IsFreeSpinning) {
        SetLook(Look::Stop);
        SpinEnable(true);
        Feature(*record);
    } else if (record != nullptr && record->IsAutoSpin) {
        SpinOrAuto(*record);
    } else {
        Between(Look::Stop, true, nullptr);
    }
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinStopStart(EventResult) {
    // One stop per spin is enough: the button goes dead until a later event sets its state again.
    // Outside a spin the event is ignored.
    if (IsSpining) SpinEnable(false);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinEnd(EventResult data) {
    Keep(data);
    IsSpining = false;
    WinSetEnd(spinEventData.get());
    const SpinEventData* record = spinEventData.get();
    bool enable = true;
    // A feature won but not started is tested first, also ahead of a running one. The look stays
    // as it was, and the lock at the end of the method keeps the player from spinning before the
    // feature begins.
    if (record != nullptr && (record->IsFreeSpinData || record->IsReSpinData || record->IsSuperSpinData)) {
        enable = false;
    } else if (record != nullptr && record->IsReSpinning) {
        SetLook(Look::Stop);
        SpinEnable(false);
        enable = false;
    } else if (record != nullptr && record->IsFreeSpinning) {
        SetLook(Look::Stop);
        SpinEnable(false);
        Feature(*record);
        enable = false;
    } else if (record != nullptr) {
        SpinOrAuto(*record);
    } else {
        Between(Look::Spin, true, nullptr);
    }
    // Comes last on purpose, unlike in OnSpinStart, so that its lock overrides an enabled button.
    // With no feature pending or running it unlocks the strip and refreshes the bet buttons.
    BottomOp(enable);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinAutoStop(EventResult) {
    if (spinEventData == nullptr) return nullptr;
    // Written into the shared record, so that the spin now running ends as an ordinary one:
    // OnSpinEnd then finds IsAutoSpin false and picks the spin look.
    spinEventData->IsAutoSpin = false;
    spinEventData->AutoSpinCount = 0;
    // During a spin the button is merely disabled, and the look and counter are put right when
    // that spin ends. Between spins no such event is due, so it is done here at once.
    if (spinEventData->IsSpinning) {
        SpinEnable(false);
        return nullptr;
    }
    SetLook(Look::Spin);
    SpinEnable(true);
    AutoCounter(nullptr);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins and re-spins

BottomBar::EventResult BottomBar::OnSpinFreeStartStartTip(EventResult data) {
    KeepIfNone(data);
    SetText(FreeSpinTipTex, "FREE SPIN");
    // Settles the win counter on its total before the pop-up covers the reels. The argument is not
    // read, so null will do.
    OnWinSetToTar(nullptr);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinFreeStartEndTip(EventResult data) {
    KeepIfNone(data);
    SetLook(Look::Stop);
    SpinEnable(false);
    if (spinEventData != nullptr) {
        // The feature arrangement without touching the auto-spin counter.
        Show(FreeSpinCountBar, true);
        FreeSpinCountText(*spinEventData);
        Show(BtnBetMax, false);
        Show(SpinTurboBtn, false);
    }
    BottomOp(false);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinFreeCountRefresh(EventResult data) {
    KeepIfNone(data);
    if (spinEventData != nullptr) FreeSpinCountText(*spinEventData);
    return nullptr;
}

// Shows the new total at once and then the added amount: with FreeSpinCountAdd 5 the label reads
// "+5". The end event is raised by CountAddEffect in each of its paths once a record is held.
BottomBar::EventResult BottomBar::OnFreeSpinAddEffect(EventResult data) {
    Keep(data);
    if (spinEventData == nullptr) return nullptr;
    FreeSpinCountText(*spinEventData);
    CountAddEffect("+" + std::to_string(spinEventData->FreeSpinCountAdd), SlotEvents::SpinFreeAddEffectEnd);
    return nullptr;
}

// The count text rocks for a second; the "+N" label rises and fades, and its end raises `endEvent`.
void BottomBar::CountAddEffect(const std::string& label, const char* endEvent) {
    if (FreeSpinCountTex != nullptr)
        tween::ShakeRotation(FreeSpinCountTex->transform(), 1.0f, {0.0f, 0.0f, 10.0f}, 10, 90.0f, true)
            ->SetUpdate(true);
    engine::RectTransform* rect = FreeSpinCountAddTexRect;
    engine::Text* text = FreeSpinCountAddTex;
    // With no label to animate, the end is reported at once, so that a listener waiting for it is
    // not left hanging.
    if (rect == nullptr || text == nullptr) {
        Dispatcher::Dispatch(endEvent);
        return;
    }
    // Stops a rise still under way from an earlier add; two tweens would otherwise pull the same
    // position.
    tween::TweenManager::Kill(rect);
    text->text = label;
    engine::Color color = text->color;
    // The previous fade left the text at alpha 0.2, so it has to be made opaque again before it is
    // shown.
    color.a = 1.0f;
    text->color = color;
    rect->anchoredPosition = {0.0f, CountAddStartY};
    rect->gameObject()->SetActive(true);
    tween::FadeTo(text, CountAddEndAlpha, CountAddSeconds)->SetDelay(CountAddDelay).SetUpdate(true);
    // A reference that reads null once the label is destroyed. The callback may run after that,
    // and then it skips the label but still raises the event.
    engine::Ref<engine::RectTransform> risen(rect);
    tween::AnchorPosYTo(rect, CountAddEndY, CountAddSeconds)
        ->SetDelay(CountAddDelay)
        .SetUpdate(true)
        .OnComplete([risen, endEvent] {
            if (risen != nullptr) risen->gameObject()->SetActive(false);
            Dispatcher::Dispatch(endEvent);
        });
}

BottomBar::EventResult BottomBar::OnSpinFreeEndBackToGame(EventResult data) {
    Keep(data);
    IsSpining = false;
    BottomOp(true);
    if (spinEventData == nullptr) {
        Between(Look::Spin, true, nullptr);
        return nullptr;
    }
    // Clearing these flags on the record ends the feature for the bar as well. Left set, the next
    // press in OnSpin would be taken as a stop, or dropped, instead of starting a spin.
    spinEventData->IsFreeSpin = false;
    spinEventData->IsFreeSpinning = false;
    SpinOrAuto(*spinEventData);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinReStartStartTip(EventResult data) {
    KeepIfNone(data);
    if (spinEventData != nullptr && spinEventData->IsReSpinShowEffectSameWithFreeSpin) {
        SetText(FreeSpinTipTex, "RE SPIN");
        SetText(FreeSpinCountTex, std::to_string(spinEventData->ReSpinCount));
    }
    OnWinSetToTar(nullptr);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinReStartEndTip(EventResult data) {
    KeepIfNone(data);
    BottomOp(false);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnReSpinAddEffect(EventResult data) {
    Keep(data);
    // Machines that do not show re-spins in the free-spin counter have no "+N" effect, so its end
    // is raised immediately and the flow goes on.
    if (spinEventData == nullptr || !spinEventData->IsReSpinShowEffectSameWithFreeSpin) {
        Dispatcher::Dispatch(SlotEvents::SpinReAddEffectEnd);
        return nullptr;
    }
    SetText(FreeSpinCountTex, std::to_string(spinEventData->ReSpinCount));
    CountAddEffect("+" + std::to_string(spinEventData->ReSpinCountAdd), SlotEvents::SpinReAddEffectEnd);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSpinReCountRefresh(EventResult) { return nullptr; }

BottomBar::EventResult BottomBar::OnSpinReEndBackToGame(EventResult data) {
    Keep(data);
    IsSpining = false;
    SpinEventData* record = spinEventData.get();
    if (record != nullptr) {
        record->IsReSpin = false;
        record->IsReSpinning = false;
    }
    const bool freeSpinsGoOn = record != nullptr && record->IsFreeSpin;
    // The flag holds the series' coins on the counter against OnWinSetToTar. Inside free spins it
    // stays off, because there the counter must go on showing the running free-spin total.
    reSpinCoinsShown_ = !freeSpinsGoOn;
    // With free spins still going, the strip stays locked: unlocking it would allow a bet change
    // in the middle of the feature.
    if (!freeSpinsGoOn) BottomOp(true);
    if (record != nullptr && record->IsFreeSpinning) {
        SetLook(Look::Stop);
        SpinEnable(false);
        Feature(*record);
    } else if (record != nullptr) {
        SpinOrAuto(*record);
    } else {
        Between(Look::Spin, true, nullptr);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Super spins

BottomBar::EventResult BottomBar::OnSuperSpinStart(EventResult data) {
    BetSubEnable(false);
    BetAddEnable(false);
    BetMaxEnable(false);
    if (auto record = AsRecord(data)) {
        // Read before the move on the next line, which leaves `record` empty.
        SpinEnable(record->IsSuperSpinBtnEnable);
        spinEventData = std::move(record);
    } else {
        SpinEnable(true);
    }
    return nullptr;
}

BottomBar::EventResult BottomBar::OnSuperSpinEnd(EventResult data) {
    Keep(data);
    const SpinEventData* record = spinEventData.get();
    // The bet buttons come back unless the super spin ended inside a re-spin or free-spin series,
    // where the bet has to stay fixed.
    if (record == nullptr || (!record->IsReSpin && !record->IsFreeSpin)) {
        BetSubEnable(true);
        BetAddEnable(true);
        BetMaxEnable(true);
    }
    Between(Look::Spin, true, nullptr);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Win counter

void BottomBar::WinIntial() {
    WinShow(false);
    if (WinNumberStep != nullptr) WinNumberStep->CurNumber = 0;
}

void BottomBar::WinShow(bool show) { Show(WinContainer, show); }

void BottomBar::WinRoll(std::int64_t target, const SpinEventData* record) {
    if (WinNumberStep != nullptr) WinNumberStep->SetTar(target, BetEventData.get(), record);
}

// The amount the counter should stand at. In a re-spin series inside free spins both sums count:
// 500 from re-spins and 2000 from free spins give 2500. Outside features it is the spin's own win.
std::int64_t BottomBar::RunningTotal(const SpinEventData& record) {
    if (record.IsReSpin) return record.ReSpinAmountSum + (record.IsFreeSpin ? record.FreeSpinAmountSum : 0);
    if (record.IsFreeSpin) return record.FreeSpinAmountSum;
    return record.SpinResultWin;
}

bool BottomBar::IsWinEffectComplete() const {
    // A hidden or missing counter has nothing to wait for and counts as finished; otherwise a
    // caller polling this could wait forever.
    if (!Shown(WinContainer) || WinNumberStep == nullptr) return true;
    return WinNumberStep->CurNumber == WinNumberStep->TarNumber;
}

// An ordinary spin leaves the total at 0, so the former win is cleared and hidden. A feature spin
// starts from the sum won so far, for instance 2000 coins.
void BottomBar::WinSetStart(const SpinEventData* record) {
    std::int64_t total = 0;
    bool continues = false;
    if (record != nullptr && record->IsReSpin) {
        total = record->ReSpinAmountSum + (record->IsFreeSpin ? record->FreeSpinAmountSum : 0);
        continues = record->IsReSpinContinue;
    } else if (record != nullptr && record->IsFreeSpin) {
        total = record->FreeSpinAmountSum;
        continues = record->IsFreeSpinContinue;
    }
    if (total <= 0) {
        WinShow(false);
        if (WinNumberStep != nullptr) WinNumberStep->SetToTar(0);
        return;
    }
    WinShow(true);
    // A continued series is set to its sum directly instead of being rolled up to it.
    if (continues) {
        if (WinNumberStep != nullptr) WinNumberStep->SetToTar(total);
    } else {
        WinRoll(total, record);
    }
}

void BottomBar::WinSetEnd(const SpinEventData* record) {
    // A spin without a win leaves the counter untouched, so a feature's running total stays
    // visible through losing spins.
    if (record == nullptr || record->SpinResultWin <= 0) return;
    WinShow(true);
    const bool feature = record->IsReSpin || record->IsFreeSpin;
    // In a feature the roll goes to the series' sum and not to this spin's win: with a sum of 2500
    // that already includes a win of 300, the target is 2500.
    const std::int64_t total = feature ? RunningTotal(*record) : record->SpinResultWin;
    WinRoll(total, record);
    if (feature && total == 0) WinShow(false);
    // Stored challenge tokens are collected just for winning spins outside features.
    if (feature) return;
    WinnerChallengeBar::CollectStoredTokens();
}

BottomBar::EventResult BottomBar::OnWinSetToTar(EventResult) {
    // After a re-spin series the counter keeps the series' coins until the next spin: through a big win that closes
    // later and through the start pop-up of free spins won with the series, whose first spin shows their own total
    // (which the server may open with less: the win of the spin that won them, or nothing).
    if (spinEventData == nullptr || reSpinCoinsShown_) return nullptr;
    const std::int64_t total = RunningTotal(*spinEventData);
    if (WinNumberStep != nullptr) WinNumberStep->SetToTar(total);
    WinShow(total > 0);
    return nullptr;
}

void BottomBar::WinSetByValue(std::int64_t value, bool isDelta, bool isToTar) {
    if (WinNumberStep == nullptr) return;
    // A delta is added to the target, not to the number on display. If the counter is at 400 on
    // its way to 1000 and 200 is added, the new target is 1200; starting from 400 would lose the
    // rest of the roll.
    const std::int64_t target = isDelta ? WinNumberStep->TarNumber + value : value;
    // A win counted after the spin's own (a feature paid later) shows even where the spin won nothing.
    if (target > 0) WinShow(true);
    if (isToTar) {
        WinNumberStep->SetToTar(target);
    } else {
        WinRoll(target, nullptr);
    }
}

engine::Vector3 BottomBar::WinPosition() const {
    // Gives the zero vector when there is no win container, so callers get a usable position
    // without a check.
    return WinContainer != nullptr ? WinContainer->transform()->position() : engine::Vector3{};
}

void BottomBar::SetWinEffectDelay(float delayTime) {
    if (WinNumberStep != nullptr) WinNumberStep->DelaySet = delayTime;
}
