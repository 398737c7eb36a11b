/*
 * Runs one showing of the jackpot-won panel, from pop-in through count-up to hidden. OnShow resets
 * the state and arms the counters; the jackpot counter's callback or a tap then reaches OnClose,
 * which starts CloseProcess, and that ends in OnCloseComplete. The showing number ties each close
 * to its own opening, and IsClose lets one close start per showing. Type, Value and IsBonus must
 * be set before OnShow, which reads them for the pictures and targets.
 */
#include "machines/kit/jackpot/JackpotWonPopup.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/tips/TipJackpotGot.h"

namespace {

// The sign is tested before the cast, because -1 as a size_t would be a huge index.
bool IsTier(std::int32_t type, std::size_t tiers) { return type >= 0 && static_cast<std::size_t>(type) < tiers; }

}  // namespace

void JackpotWonPopup::OnShow() {
    // A new number makes a CloseProcess still waiting from an earlier showing end without touching
    // this one.
    ++showing_;
    if (BonusBg != nullptr) BonusBg->SetActive(false);
    if (BonusJackpotValue != nullptr) BonusJackpotValue->SetToTar(0);
    IsShowComplete = false;
    IsClose = false;
    if (Bg != nullptr) {
        // A shrink left over from the last close would otherwise fight the pop-in over the same
        // scale.
        tween::TweenManager::Kill(Bg->transform());
        Bg->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(Bg->transform(), 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    const bool tier = Type >= 0 && Type < 4;
    std::int32_t picture = tier ? Type : -1;
    // With TypePictures {2, -1}, Type 0 shows picture 2, while Type 1 and a Type past the list
    // both give -1, which hides the icon.
    if (!TypePictures.empty())
        picture = IsTier(Type, TypePictures.size()) ? TypePictures[static_cast<std::size_t>(Type)] : -1;
    if (IconIma != nullptr) {
        IconIma->gameObject()->SetActive(IsTier(picture, JackpotTypeSprites.size()));
        if (IconIma->gameObject()->activeSelf()) {
            IconIma->sprite = JackpotTypeSprites[static_cast<std::size_t>(picture)];
            IconIma->SetNativeSize();
        }
    }
    if (BgIma != nullptr && tier && IsTier(Type, JackpotBgSprites.size())) {
        BgIma->sprite = JackpotBgSprites[static_cast<std::size_t>(Type)];
        BgIma->SetNativeSize();
    }
    const bool doubled = IsBonus && BonusJackpotValue != nullptr;
    if (JackpotContainer != nullptr) {
        JackpotContainer->transform()->SetLocalPosition(doubled ? BonusJackpotPlace : JackpotPlace);
    }
    if (JackpotValue != nullptr) {
        JackpotValue->SetToTar(0);
        // A doubled Value of 101 counts to 51 here and to 50 on the bonus counter, so the halves
        // add up to the prize.
        JackpotValue->TarNumber = JackpotTarget();
        JackpotValue->SetTared([this] { OnClose(); });
        // A prize of nothing starts on its target; the counter is armed again so that it still calls back (on
        // its next frame) and the pop-up closes on its own at every showing, not only a counter's first.
        if (JackpotValue->TarNumber == JackpotValue->CurNumber) JackpotValue->ischeckTared = true;
    }
    if (doubled) {
        if (BonusBg != nullptr) BonusBg->SetActive(true);
        BonusJackpotValue->SetTared(nullptr);
        BonusJackpotValue->TarNumber = BonusTarget();
    }
    IsShowComplete = true;
    engine::ScreenListener::Get().Shown(
        ShownAt, (TierShown.empty() ? std::string(TipJackpotGot::TierName(Type)) : TierShown) + " jackpot " +
                     NumberFormatter::Format(Value, "N0"));
}

void JackpotWonPopup::JackpotValueToTar() {
    // Taps are dropped until OnShow has set every target, and again once closing has begun.
    if (!IsShowComplete || IsClose) return;
    if (JackpotValue != nullptr) JackpotValue->SetToTar(JackpotTarget());
    if (IsBonus && BonusJackpotValue != nullptr) BonusJackpotValue->SetToTar(BonusTarget());
    // If the jump also fires the counter's callback, IsClose turns the second call into a no-op.
    OnClose();
}

void JackpotWonPopup::OnClose() {
    if (IsClose) return;
    IsClose = true;
    StartCoroutine(CloseProcess(showing_));
}

engine::Routine JackpotWonPopup::CloseProcess(int showing) {
    co_await engine::WaitForSecondsRealtime(CloseDelay);
    // The pop-up may have been opened again during the delay; shrinking now would close the new
    // showing.
    if (showing != showing_) co_return;
    if (Bg != nullptr) {
        tween::TweenManager::Kill(Bg->transform());
        tween::ScaleTo(Bg->transform(), 0.0f, CloseSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    if (showing == showing_) OnCloseComplete();
}

void JackpotWonPopup::OnCloseComplete() {
    if (JackpotValue != nullptr) JackpotValue->SetTared(nullptr);
    if (MaskIma != nullptr) {
        tween::TweenManager::Kill(MaskIma.get());
        tween::TweenManager::Kill(MaskIma->transform());
    }
    if (Bg != nullptr) tween::TweenManager::Kill(Bg->transform());
    // A pop-up already hidden by other means sends no close event and stays under its present
    // parent.
    if (!gameObject()->activeSelf()) return;
    Dispatcher::Dispatch(CloseEvent);
    if (TipContainer != nullptr) transform()->SetParent(TipContainer->transform(), true);
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}
