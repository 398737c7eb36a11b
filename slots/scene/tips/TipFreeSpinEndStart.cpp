/*
 * Shows the total won in a round of free spins and its spin count, and waits for the player to go
 * back to the game. Show fills the texts and pops the background open; OnBackToGame ends the
 * showing once, raises EndEvent and switches the object off. Show does not switch it on again, so
 * IsShowing also needs the object active.
 */
#include "slots/scene/tips/TipFreeSpinEndStart.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"

bool TipFreeSpinEndStart::IsShowing() const { return showing_ && gameObject()->activeInHierarchy(); }

void TipFreeSpinEndStart::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    showing_ = true;
    // Without a record both the count and the amount read 0.
    FreeSpinCount = spinEventData != nullptr ? spinEventData->FreeSpinCountSum : 0;
    const std::int64_t amount = spinEventData != nullptr ? spinEventData->FreeSpinAmountSum : 0;
    const std::string amountText = NumberFormatter::Format(amount, "N0");
    if (WinAmountText != nullptr) WinAmountText->text = amountText;
    if (CountText != nullptr) CountText->text = std::to_string(FreeSpinCount);
    if (bg != nullptr) {
        engine::Transform* transform = bg->transform();
        transform->SetLocalScale(engine::Vector3::zero());
        // Ends a tween left from an earlier showing, which would compete with the new one.
        tween::TweenManager::Kill(transform);
        tween::ScaleTo(transform, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownAt,
                                        "won " + amountText + " in " + std::to_string(FreeSpinCount) + " free spins");
}

void TipFreeSpinEndStart::ShowEnd() {
    if (bg != nullptr) tween::TweenManager::Kill(bg->transform());
}

void TipFreeSpinEndStart::OnBackToGame() {
    if (!showing_) return;
    // Cleared before EndEvent goes out, so a second tap or a call from a handler returns at the
    // test above.
    showing_ = false;
    ShowEnd();
    Dispatcher::Dispatch(EndEvent);
    AudioManager::PlayOnShoot(AudioManager::ButtonClick);
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}
