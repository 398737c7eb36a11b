// The big line effect, the big-win and level-up steps and the two bankrupt paths of the machine controller.

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/runtime/MarketProduct.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/IGuideService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/BankruptOfferChoice.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineServices.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/UiEvents.h"

namespace {

using engine::Vector3;

constexpr char kTimeFormat[] = "%Y-%m-%d %H:%M:%S";

// The text carries no zone, so it is only meaningful to ParseLocal, which reads it with the same
// format and in the device's local zone.
std::string LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out << std::put_time(&local, kTimeFormat);
    return out.str();
}

// A recorded local time, or none when the text is not one.
std::optional<std::time_t> ParseLocal(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, kTimeFormat);
    if (in.fail()) return std::nullopt;
    // A negative value lets mktime work out whether daylight saving applied at that moment. Left
    // at zero, a time written during summer time would be read as standard time and come out an
    // hour off.
    local.tm_isdst = -1;
    const std::time_t at = std::mktime(&local);
    // mktime reports a time it cannot represent as -1, so that value counts as no time rather than
    // as a moment.
    if (at == static_cast<std::time_t>(-1)) return std::nullopt;
    return at;
}

// Plays the animation once from its start. The freeze is lifted first because the line effect
// freezes its skeletons shortly after starting them, and a run that stopped in between would leave
// them frozen.
void Restart(skeleton::SkeletonGraphic* skeleton) {
    if (skeleton == nullptr) return;
    skeleton->freeze = false;
    skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, "animation", false);
}

// An object with a RectTransform is placed by its anchor, any other by its local position with z
// set to 0. A null object is ignored.
void SetRect(engine::GameObject* object, float x, float y) {
    if (object == nullptr) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = engine::Vector2(x, y);
    } else {
        object->transform()->SetLocalPosition(Vector3(x, y, 0.0f));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Big line effect

SlotMachineController::EventResult SlotMachineController::OnLineEffectBig(EventArg) {
    StartCoroutine(OnLineEffectBigStart());
    return nullptr;
}

// Prepares the effect out of place, then reveals it: after 90% of LineEffectDelaySet (0.9 s for a
// delay of 1 s) the object is activated above its target, its skeletons run for a moment and are
// frozen, and only then is it moved into place and released. The step's end is left to
// OnLineEffectBigComplete, which is started last.
engine::Routine SlotMachineController::OnLineEffectBigStart() {
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet * 0.9f);
    if (!LineEffectBigGo) {
        // Without the effect the step is over: nothing waits for an effect that cannot play.
        AppUtilities::Debugger::Warn("Machine {0} has no big line effect; its step completes", name());
        if (SpinEventDataN) SpinEventDataN->IsLineBigEffectComplete = true;
        co_return;
    }
    engine::Transform* effect = LineEffectBigGo->transform();
    effect->SetParent(FrontContainer ? FrontContainer->transform() : nullptr, true);
    effect->SetAsFirstSibling();
    // 720 units above the final spot: with LineEffectBigPosSet.y at 100 the effect is prepared at
    // 820 and later dropped to 100. The position is set after the change of parent, since it is
    // relative to the new one.
    effect->SetLocalPosition(Vector3(LineEffectBigPosSet.x, LineEffectBigPosSet.y + 720.0f, 0.0f));
    LineEffectBigGo->SetActive(true);
    skeleton::SkeletonGraphic* main = LineEffectBigEffect.get();
    Restart(main);
    skeleton::SkeletonGraphic* second = nullptr;
    // The second skeleton is optional. When it exists the first is raised to 150 and turned half
    // round its vertical axis, while the second sits at -100; without it the first keeps the
    // position and rotation it had.
    if (engine::Transform* child = effect->Find("LineBigEffectSpine_1")) {
        if (main != nullptr) {
            SetRect(main->gameObject(), 0.0f, 150.0f);
            main->transform()->SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
        }
        SetRect(child->gameObject(), 0.0f, -100.0f);
        second = child->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
        Restart(second);
    }
    // Both skeletons are used again after waits, during which the objects may go away, so they are
    // held as references and tested before each use.
    engine::Ref<skeleton::SkeletonGraphic> mainRef = main, secondRef = second;
    co_await engine::WaitForSecondsRealtime(0.01f);
    if (mainRef) mainRef->freeze = true;
    if (secondRef) secondRef->freeze = true;
    co_await engine::WaitForSecondsRealtime(0.01f);

    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("LineEffectBigAu"),
                                                      1.0f);
    // The shake needs both the setting and reels that have already stopped. Background and machine
    // get the same vertical shake with the same delay, and a session without a background shakes
    // the machine alone.
    if (SpinEventDataN && SpinEventDataN->IsSpinningEnd && IsLineEffectBigTimeShakeSet) {
        const auto shake = [this](engine::Transform* target) {
            tween::ShakePosition(target, LineEffectBigTimeSet, Vector3(0.0f, 20.0f, 0.0f), 8, 90.0f, true)
                ->SetEase(tween::Ease::Linear)
                .SetDelay(LineEffectBigTimeShakeDelaySet);
        };
        if (SlotBgController* background = Session().Background()) shake(background->transform());
        shake(transform());
    }
    if (!LineEffectBigGo) co_return;
    LineEffectBigGo->transform()->SetLocalPosition(Vector3(LineEffectBigPosSet.x, LineEffectBigPosSet.y, 0.0f));
    if (mainRef) mainRef->freeze = false;
    if (secondRef) secondRef->freeze = false;
    StartCoroutine(OnLineEffectBigComplete());
}

// Lets the effect play for LineEffectBigTimeSet, then stores it inactive under TipContainer. The
// completion flag is set even when the effect object is gone by then, so the spin's step still
// ends.
engine::Routine SlotMachineController::OnLineEffectBigComplete() {
    co_await engine::WaitForSecondsRealtime(LineEffectBigTimeSet);
    if (LineEffectBigGo) {
        engine::Transform* effect = LineEffectBigGo->transform();
        effect->SetParent(TipContainer ? TipContainer->transform() : nullptr, true);
        // The change of parent keeps the world pose, which can alter the local scale and position,
        // so both are reset afterwards.
        effect->SetLocalScale(Vector3::one());
        effect->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        LineEffectBigGo->SetActive(false);
    }
    if (SpinEventDataN) SpinEventDataN->IsLineBigEffectComplete = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Big win

void SlotMachineController::BigWinEffectUpdate() {
    // The record's own flags first: the hold conditions only read state, so asking them after gives the same
    // answer, and a frame with no big win to start costs no more than these two reads.
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsBigWinData || spin.IsBigWinEffect || BigWinHolds.Holds()) return;
    // Marked before the event goes out, so that later calls stop at the check above and one record
    // starts its big win only once.
    spin.IsBigWinEffect = true;
    Dispatcher::Dispatch(SlotEvents::BigWinEffect);
}

SlotMachineController::EventResult SlotMachineController::OnWinBigEffect(EventArg) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnBigWinEffectStart());
    return nullptr;
}

engine::Routine SlotMachineController::OnBigWinEffectStart() {
    if (!SpinEventDataN) co_return;
    // The waits below can outlast the current spin record. Holding this one keeps every later
    // check and the pop-up on the spin that started the effect.
    const std::shared_ptr<SpinEventData> record = SpinEventDataN;
    // Only a result with no free spin, re-spin or big line data waits here; with any of the three
    // the step moves straight on to the jackpot wait.
    if (!record->IsFreeSpinData && !record->IsReSpinData && !record->IsLineBigData)
        co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (record->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(0.2f);
    if (!record->IsSpinning && record->IsSpinningEnd && record->IsBigWinData && record->BigWinType > 0) {
        if (TipBigWin_N) {
            TipBigWin_N->transform()->SetLocalPosition(Vector3(0.0f, 720.0f, 0.0f));
            TipBigWin_N->SetActive(true);
        }
        // Without a big-win pop-up the pop-up's part is over at once.
        if (!ServiceSlot<ISlotMachineStage>::Get().BigWinShow(TipBigWin_N.get(), BetEventDataN, record))
            Dispatcher::Dispatch(SlotEvents::BigWinEffectEnd);
    } else if (record->SpinResultWin > 0 && BigWinSmallAu) {
        // The small sound is for a paying spin that fails any part of the big-win test, for
        // example a win of 50 with BigWinType 0.
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
    }
}

SlotMachineController::EventResult SlotMachineController::OnWinBigEffectEnd(EventArg) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnWinBigEffectComplete());
    return nullptr;
}

// Works in a fixed order: hide the tip, offer the rating page and wait for it to close, ask for
// the interstitial, and mark the step complete last. Whatever waits for that flag therefore also
// waits for the rating page.
engine::Routine SlotMachineController::OnWinBigEffectComplete() {
    co_await engine::WaitForSecondsRealtime(0.001f);
    if (TipBigWin_N) {
        TipBigWin_N->transform()->SetLocalScale(Vector3::one());
        TipBigWin_N->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        TipBigWin_N->SetActive(false);
    }
    if (!SpinEventDataN) co_return;
    const std::shared_ptr<SpinEventData> record = SpinEventDataN;
    ISlotMachineServices& services = ServiceSlot<ISlotMachineServices>::Get();
    const auto config = ConfigSettingModel::Instance();

    // The rating prompt: classes 2 and up, from the second launch, at most once per configured interval.
    if (const auto user = UserModel::Instance();
        user && !user->IsRated && user->LaunchCount >= 2 && record->BigWinType >= 2) {
        bool due = !user->RatePopTime || user->RatePopTime->empty();
        if (!due) {
            const auto last = ParseLocal(*user->RatePopTime);
            const std::int64_t minutes = config && config->RateUsGuide ? config->RateUsGuide->MinuteSpace : 0;
            // A recorded time that cannot be read counts as due. Otherwise the interval is in
            // minutes: a MinuteSpace of 60 asks for 3600 seconds since the last prompt, and
            // without a configured interval 0 makes the prompt due at once.
            due = !last || std::time(nullptr) >= *last + static_cast<std::time_t>(minutes * 60);
        }
        if (due) {
            // Recorded before the page opens, so the interval runs from the moment of showing,
            // however long the page stays up.
            user->RatePopTime = LocalNow();
            // Set before the scene is opened because the loop below polls this flag; unset, it
            // would end at once and the step would go on behind the page.
            services.SetRatePageShow(true);
            services.OpenScene("Rate");
            while (ServiceSlot<ISlotMachineServices>::Get().IsRatePageShow())
                co_await engine::WaitForSecondsRealtime(0.2f);
        }
    }

    // The interstitial: only after the player's own tap on the pop-up.
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    if (BigWinInterstitial && !ConfigSettingModel::IsInterstitialBan && stage.TakeBigWinUserClick()) {
        // Type 2 and type 3 have their own placements; every other value, such as 1 or 4, falls to
        // close_bigwin.
        const char* placement = record->BigWinType == 2   ? "close_superwin"
                                : record->BigWinType == 3 ? "close_epicwin"
                                                          : "close_bigwin";
        std::shared_ptr<InterstitialConfig> interstitial;
        // During a free spin an entry is used only when its Params is not 0; outside free spins
        // Params does not matter.
        if (ConfigSettingModel::IsInterstitialValid(std::string(placement), interstitial) && interstitial &&
            (!record->IsFreeSpin || interstitial->Params != 0)) {
            AppUtilities::Debugger::Warn("TopBar ShowInterstitial_Process placementID : {0}", std::string(placement));
            ServiceSlot<ISlotMachineServices>::Get().InterstitialShow();
        }
    }
    record->IsBigWinEffectComplete = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Level-up

SlotMachineController::EventResult SlotMachineController::OnSvr_ExpsLevelUp(EventArg) {
    // Only notes that a level-up has arrived. LevelUpEffectUpdate starts the display once its
    // holds allow, and OnBankruptDetect stands down while the flag is set.
    if (SpinEventDataN) SpinEventDataN->IsLevelUpData = true;
    return nullptr;
}

void SlotMachineController::LevelUpEffectUpdate() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsLevelUpData || spin.IsLevelUpEffect || LevelUpHolds.Holds()) return;
    const auto& stored = Session().StoredLevelUp();
    if (!stored) {
        // With no stored level-up there is nothing to show, so the request is withdrawn instead of
        // being tried again on every call.
        spin.IsLevelUpData = false;
        return;
    }
    if (stored->IsLevelUp) stored->IsLevelUpEffect = true;
    spin.IsLevelUpEffect = true;
    Dispatcher::Dispatch(UiEvents::LevelUpEffect);
    // Without a top bar nothing shows the level-up: its display is over at once.
    if (!ServiceSlot<ISlotMachineServices>::Get().HasTopBar()) Dispatcher::Dispatch(UiEvents::LevelUpEffectEnd);
}

SlotMachineController::EventResult SlotMachineController::OnLevelUpEffectEnd(EventArg) {
    if (SpinEventDataN) SpinEventDataN->IsLevelUpEffectComplete = true;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Bankrupt

void SlotMachineController::OnSpinBankrupt() {
    ISlotMachineServices& services = ServiceSlot<ISlotMachineServices>::Get();
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : 0;
    // Stops auto spin and, when there is a server, reports the bankruptcy with the current bet.
    // Every way out of this method runs it except the one where the special store is already
    // showing.
    const auto report = [&] {
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        if (ClientGameSlot* server = Session().Server()) server->Bankrupt(bet);
    };
    // The offers are considered only with a server; without one the code goes straight to the
    // plain store below.
    if (Session().Server() != nullptr) {
        ServiceSlot<IPurchaseService>::Get().PromoteDateIntial();
        const auto config = ConfigSettingModel::PromoteConfigGet(std::string("BankruptOffer"));
        const bool cached = config && config->PromoteName &&
                            ServiceSlot<IBundleService>::Get().IsVersionCached(
                                "Promote", LowerCase(*config->PromoteName), config->PromoteVersion);
        const bool catalogue = ServiceSlot<IPurchaseService>::Get().IsIAPIntial();
        if (cached && catalogue) {
            const auto choice = BankruptOfferChoice::FromClient(config, services.IsStoreSpecialShow());
            services.SetBankruptOffers(choice.Offers, "BankruptOffer");
            // A choice of Store opens nothing here and falls through to the plain store. Any other
            // page opens the special store, and only OfferSet4 also sets its shown flag, before
            // the scene opens.
            if (choice.Chosen != BankruptOfferChoice::Page::Store) {
                if (choice.Chosen == BankruptOfferChoice::Page::OfferSet4) services.SetStoreSpecialShow(true);
                services.OpenScene("StoreSpecial");
                report();
                return;
            }
        } else if (config && config->PromoteName) {
            // The offer's art or the catalogue is still coming: the special store waits for them in view. A spin
            // tapped while it shows is not reported again.
            if (services.IsStoreSpecialShow()) {
                Dispatcher::Dispatch(UiEvents::SpinAutoStop);
                return;
            }
            // If the store is already open, or the pending offer cannot be opened, control falls
            // through to the plain store check and the report.
            if (!services.IsStoreShow() && services.OpenBankruptOfferPending(config)) {
                report();
                return;
            }
        }
    }
    // With the store already open or the catalogue not ready, no scene opens and only the report
    // is made.
    if (!services.IsStoreShow() && ServiceSlot<IPurchaseService>::Get().IsIAPIntial()) {
        services.OpenScene("Store");
        AutoSpinDelay = LineEffectDelaySet;
    }
    report();
}

engine::Routine SlotMachineController::OnBankruptDetect() {
    while (SpinEventDataN && !SpinEventDataN->IsSpinningEnd) co_await engine::WaitForSecondsRealtime(0.2f);
    if (!SpinEventDataN || SpinEventDataN->IsLevelUpData) co_return;
    co_await engine::WaitForSeconds(1.0f);
    const auto& zone = Session().Zone();
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : 0;
    // The balance is read after the extra second, so changes made in that time count. Chips equal
    // to the bet still cover it: with a bet of 500, 500 chips end the check and 499 go on.
    if (!zone || zone->chips >= bet) co_return;
    const auto config = ConfigSettingModel::Instance();
    // The bonus is asked for only below MinChip, with bonuses left, an amount above 0 and no
    // special store showing. With MinChip at 1000 and a bet of 5000, 400 chips qualify but 1000 do
    // not.
    if (config && config->Bankrupt && zone->chips < config->Bankrupt->MinChip && zone->bankrupt_bonus_left_count > 0 &&
        zone->bankrupt_bonus > 0 && !ServiceSlot<ISlotMachineServices>::Get().IsStoreSpecialShow()) {
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        if (ClientGameSlot* server = Session().Server()) server->Bonus_Bankrupt();
    }
}

SlotMachineController::EventResult SlotMachineController::OnBankruptEffect(EventArg) {
    if (SpinEventDataN) SpinEventDataN->IsBankruptData = true;
    // The guide is chosen before its scene is opened, so the scene finds the bankrupt guide
    // already selected.
    ServiceSlot<IGuideService>::Get().ShowGuide(true, "Bankrupt");
    ServiceSlot<ISlotMachineServices>::Get().OpenScene("Guide");
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnBankruptEffectEnd(EventArg) {
    if (SpinEventDataN) SpinEventDataN->IsBankruptEffectComplete = true;
    return nullptr;
}
