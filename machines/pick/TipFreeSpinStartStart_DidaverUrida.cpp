/*
 * Takes the player through the free-spin choice, or replays a known one, along paths that all end
 * in Close. For a new choice, Show enables the buttons, OnOk remembers the index in FreeSpinType
 * and sends it, and OnDidaverUridaFeature writes the answer into the spin record. For a known
 * choice, Show goes straight to the blinking of DelayModeSelect. The record in SpinEventData_N is
 * shared and changed in place, so Show has to come before an answer, and the closing event carries
 * the updated counts.
 */
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SlotEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

constexpr engine::Color ChoiceRed{1.0f, 0.0f, 2.0f / 255.0f, 1.0f};
constexpr engine::Color DimmedRed{174.0f / 255.0f, 20.0f / 255.0f, 3.0f / 255.0f, 1.0f};

void Visible(engine::Component* part, bool shown) {
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

// Two flips cancel out, so an even number of blinks leaves the part as it was.
void Flip(engine::Component* part) {
    if (part != nullptr) part->gameObject()->SetActive(!part->gameObject()->activeSelf());
}

}  // namespace

std::string TipFreeSpinStartStart_DidaverUrida::ChoiceText(int index) {
    // Gold has no fixed counts and is answered first; kind 0 returns before it can index the
    // tables.
    if (index == Kinds::GoldMode) return "gold";
    const std::int32_t kind = Kinds::KindOf(index);
    if (kind == 0) return "none";
    return std::to_string(Kinds::FreeGames[static_cast<std::size_t>(kind)]) + " free games with " +
           std::to_string(Kinds::WildsAdded[static_cast<std::size_t>(kind)]) + " wilds added";
}

void TipFreeSpinStartStart_DidaverUrida::Awake() {
    machine_.TakeRows(*this, {{FeatureEvent, &TipFreeSpinStartStart_DidaverUrida::OnDidaverUridaFeature}});
}

void TipFreeSpinStartStart_DidaverUrida::OnDestroy() {
    machine_.DropRows(this);
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
}

void TipFreeSpinStartStart_DidaverUrida::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    // Undoes a gold pick of an earlier showing, where OnOk hid Btn5 and started Btn5_Ani. The
    // setup pose is restored as well because clearing the tracks alone leaves the last pose
    // standing.
    if (Btn5) Btn5->SetActive(true);
    if (Btn5_Ani) {
        Btn5_Ani->state().ClearTracks();
        Btn5_Ani->SetToSetupPose();
        Btn5_Ani->gameObject()->SetActive(false);
    }
    // Both lists must hold exactly five entries, because the loops below index them side by side
    // with no other size check.
    const bool buttons = TypeSelectBtns.size() == Choices && TypeSelectImgs.size() == Choices;
    // Without its five buttons the pop-up offers nothing, and the held pop-ups' watchdog may close it.
    inPlay_ = buttons && spinEventData != nullptr;
    if (buttons && spinEventData) {
        const std::int32_t t = spinEventData->FreeSpinType;
        if (t < 1) {
            if (Tips1) Tips1->text = ChoiceGames;
            if (Tips2) Tips2->text = ChoiceWilds;
            IsEnableSelect = true;
            if (MusicManager* music = machine_.Seat(*this).Music(); ShowClip && music != nullptr) music->ChangeMusic(ShowClip);
            for (std::size_t i = 0; i < Choices; ++i) {
                if (TypeSelectBtns[i]) TypeSelectBtns[i]->interactable = true;
                if (TypeSelectImgs[i]) TypeSelectImgs[i]->color = engine::Color::white();
            }
            if (Tips1) Tips1->color = ChoiceRed;
            if (Tips2) Tips2->color = ChoiceRed;
            // The choice made, the controller switches the strips to its kind.
            spinEventData->IsFreeSpinContinue = false;
            engine::ScreenListener::Get().Shown(ShownAt, "a choice of 20, 12, 8 or 5 free games with 8, 18, 28 or "
                                                         "38 wilds added, or gold");
        } else {
            IsEnableSelect = false;
            // A t of 2 leaves the texts alone and gives shown = 1, the second button. A t of 7
            // first has its counts written into Tips1 and Tips2, then becomes 5, so shown is 4 and
            // the gold button blinks. As t is at least 1 here, the subtraction cannot go below 0.
            FreeSpinType = t;
            if (t > Kinds::GoldMode) {
                const std::int32_t kind = Kinds::KindOf(t);
                if (Tips1) Tips1->text = std::to_string(spinEventData->FreeSpinCount) + GamesSuffix;
                if (Tips2) Tips2->text = std::to_string(Kinds::WildsAdded[static_cast<std::size_t>(kind)]) + WildsSuffix;
                FreeSpinType = Kinds::GoldMode;
            }
            // A mode past the gold kinds shows as gold, its counts as they are.
            if (FreeSpinType > Kinds::GoldMode) FreeSpinType = Kinds::GoldMode;
            const std::size_t shown = static_cast<std::size_t>(FreeSpinType - 1);
            for (std::size_t i = 0; i < Choices; ++i) {
                if (TypeSelectBtns[i]) TypeSelectBtns[i]->interactable = false;
                if (i == shown) {
                    if (TypeSelectImgs[i]) TypeSelectImgs[i]->color = engine::Color::white();
                    continue;
                }
                if (TypeSelectImgs[i]) TypeSelectImgs[i]->color = Dimmed();
                // Tips1 and Tips2 go with the last choice, gold, so they dim with it; when gold is
                // the one shown, the continue above passes this by.
                if (i == Choices - 1) {
                    if (Tips1) Tips1->color = DimmedRed;
                    if (Tips2) Tips2->color = DimmedRed;
                }
            }
            StartCoroutine(DelayModeSelect(TypeSelectBtns[shown].get()));
            engine::ScreenListener::Get().Shown(ShownAt, std::to_string(spinEventData->FreeSpinCount) +
                                                             " free spins of choice " + std::to_string(FreeSpinType));
        }
    }
    if (bgRect) {
        engine::Transform* panel = bgRect->transform();
        panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::TweenManager::Kill(panel);
        tween::ScaleTo(panel, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
}

// Stops the opening tween and nothing more: inPlay_ and the end event are left to Close.
void TipFreeSpinStartStart_DidaverUrida::ShowEnd() {
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
}

void TipFreeSpinStartStart_DidaverUrida::OnOk(int index) {
    if (!IsEnableSelect) return;
    // Lowered before the send, so a second click is dropped; the answer does not raise it again.
    IsEnableSelect = false;
    // Kept for the answer, whose handler reads it to tell gold from a kind.
    FreeSpinType = index;
    if (index == Kinds::GoldMode) {
        if (Btn5) Btn5->SetActive(false);
        if (Btn5_Ani) {
            Btn5_Ani->gameObject()->SetActive(true);
            Btn5_Ani->state().SetAnimation(0, GoldAnimation, true);
            Btn5_Ani->transform()->SetLocalPosition(engine::Vector3(0.0f, -7.0f, 0.0f));
        }
    }
    if (ClientGameSlot* server = machine_.Seat(*this).Server())
        server->SendFeature(slotdef::Rules_Didaverurida::FreeSpinFeature, {index});
    if (TypeSelectAu) {
        AudioManager::PlayOnShoot(TypeSelectAu);
    } else {
        AudioManager::PlayOnShoot("btn");
    }
}

std::shared_ptr<IEventData> TipFreeSpinStartStart_DidaverUrida::OnDidaverUridaFeature(std::shared_ptr<IEventData> data) {
    const auto reply = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!reply || !SpinEventData_N) return nullptr;
    SpinEventData& spin = *SpinEventData_N;
    FreeSpinCount = reply->Amount1;
    spin.FreeSpinCount = spin.FreeSpinCountSum = reply->Amount1;
    spin.FreeSpinCountAdd = 0;
    if (FreeSpinType == Kinds::GoldMode) {
        AudioManager::PlayOnShoot(EffectSelectAu);
        // The record gets the kind that was drawn while FreeSpinType stays 5; an Amount2 of 18
        // gives the kind that adds 18 wilds.
        spin.FreeSpinType = Kinds::KindOfWilds(reply->Amount2);
        if (Tips1) Tips1->text = std::to_string(FreeSpinCount) + GamesSuffix;
        if (Tips2) Tips2->text = std::to_string(reply->Amount2) + WildsSuffix;
        StartCoroutine(DelayModeGold());
        engine::ScreenListener::Get().Shown(ShownAt, "gold draws " + std::to_string(FreeSpinCount) + " free games with " +
                                                         std::to_string(reply->Amount2) + " wilds added");
        return nullptr;
    }
    spin.FreeSpinType = FreeSpinType;
    Close();
    return nullptr;
}

engine::Routine TipFreeSpinStartStart_DidaverUrida::DelayModeGold() {
    // The whole reveal takes 3.0 + 8 x 0.2 + 1.2 = 5.8 seconds. GoldBlinks has to stay even, as
    // nothing turns the texts back on after the loop.
    co_await engine::WaitForSecondsRealtime(GoldRevealSeconds);
    if (Btn5) Btn5->SetActive(true);
    if (Btn5_Ani) Btn5_Ani->gameObject()->SetActive(false);
    for (int i = 0; i < GoldBlinks; ++i) {
        co_await engine::WaitForSecondsRealtime(BlinkSeconds);
        Flip(Tips1.get());
        Flip(Tips2.get());
    }
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    Close();
}

engine::Routine TipFreeSpinStartStart_DidaverUrida::DelayModeSelect(engine::Button* btn) {
    engine::Ref<engine::Button> shown(btn);
    // From here to the close takes 0.5 + 10 x 0.2 + 1.2 = 3.7 seconds.
    co_await engine::WaitForSecondsRealtime(KnownFirstSeconds);
    for (int i = 0; i < KnownBlinks; ++i) {
        co_await engine::WaitForSecondsRealtime(BlinkSeconds);
        Flip(shown.get());
    }
    // Ten flips already end on the starting state; this keeps the button visible for an odd count
    // too.
    Visible(shown.get(), true);
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    Close();
}

void TipFreeSpinStartStart_DidaverUrida::Close() {
    ShowEnd();
    // Lowered before the dispatch, so handlers of the end event see InPlay() as false.
    inPlay_ = false;
    engine::ScreenListener::Get().Closed(ShownAt);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}
