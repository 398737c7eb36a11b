/*
 * Runs the lobby's work after login as separate coroutines, which wait for their data and, where
 * they show a panel, for a free lobby. Attach builds the panels and the sibling components, Begin
 * starts the coroutines and Stop ends them. Server replies sit in statics of ClientBase and are
 * read again after waits, since they can change or go null meanwhile. Opening a panel adds one to
 * the lobby's FrontCount and its button takes it off again, which is how the panels keep out of
 * each other's way.
 */
#include "lobby/home/HomeLoginChain.h"

#include <string>
#include <utility>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_BonusFreeCoinsEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/runtime/NativeMessageReceiver.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IGuideService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/NumberFormatter.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/HomeEventNotices.h"
#include "lobby/home/HomePromotions.h"
#include "lobby/home/HomeTimeLimitStores.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/CoinFlight.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/widgets/RefusalNote.h"
#include "ui/widgets/WidgetLayout.h"

using AppUtilities::Debugger;

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

ClientGameSlot* Client() { return ClientGameSlot::Instance.get(); }

bool Visible(const engine::Ref<engine::GameObject>& panel) { return panel != nullptr && panel->activeSelf(); }

// A missing object gives the origin, so a collection still plays its burst and runs on to its end.
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& object) {
    return object != nullptr ? object->transform()->position() : engine::Vector3::zero();
}

// An update without its inner reply counts as a change of 0, so callers need not test the inner
// parts before asking for the text.
std::string CoinsGift(const std::shared_ptr<Svr_ChipsUpdateEventData>& update) {
    const std::int64_t change = update && update->UpdateChipsResp_N ? update->UpdateChipsResp_N->changeChips : 0;
    return NumberFormatter::Format(change, "N0") + HomeLoginChain::CoinsGiftSuffix;
}

void SetText(engine::Text* text, const std::string& value, const char* where) {
    if (text == nullptr) return;
    text->text = value;
    engine::ScreenListener::Get().Shown(where, value);
}

// A panel with its background, its text, its coin and one button.
struct PanelParts {
    engine::GameObject* panel;
    engine::RectTransform* background;
    engine::Text* text;
    engine::GameObject* coin;
};
PanelParts PanelIn(engine::GameObject* front, const char* name, const char* button, std::function<void()> press) {
    engine::GameObject* panel = Rect(name, front, {}, {1280.0f, 720.0f})->gameObject();
    // The text, coin and button hang on the background and not on the panel, so the scaling in
    // ShowPanel carries them along.
    engine::RectTransform* background = Rect(std::string(name) + "Bg", panel, {}, {700.0f, 420.0f});
    engine::Text* text = Label(std::string(name) + "Tex", background->gameObject());
    engine::GameObject* coin =
        Rect(std::string(name) + "CoinRect", background->gameObject(), {0.0f, 80.0f})->gameObject();
    Press(button, background->gameObject(), {0.0f, -140.0f}, std::move(press));
    // Built hidden, because Visible reads this state: a panel left active here would take the back
    // key and turn gift codes away from the start.
    panel->SetActive(false);
    return {panel, background, text, coin};
}

}  // namespace

HomeLoginChain* HomeLoginChain::Attach(engine::GameObject& homeRoot, engine::GameObject& front) {
    auto* chain = homeRoot.AddComponent<HomeLoginChain>();
    chain->Promotions = homeRoot.AddComponent<HomePromotions>();
    chain->Notices = homeRoot.AddComponent<HomeEventNotices>();
    // FirstWait asks for the pending wheel-sale offer through this pointer; while it is null the
    // extra wait is left out.
    chain->Notices->Promotions = chain->Promotions;
    chain->TimeLimitStores = homeRoot.AddComponent<HomeTimeLimitStores>();
    // The button's callback holds the chain as a plain pointer, so the panels must not be pressed
    // after the chain is gone.
    const PanelParts facebook =
        PanelIn(&front, "FacebookBonus", "FacebookBonusCollectBtn", [chain] { chain->OnBonusFacebookCollectBtn(); });
    chain->FacebookBonusRect = facebook.panel;
    chain->FacebookBonusBgRect = facebook.background;
    chain->FacebookBonusAmountTex = facebook.text;
    chain->FacebookConnectedCoinRect = facebook.coin;
    // Attached to the front layer and not to the panel, so it is not among the objects that hiding
    // the panel switches off.
    chain->CoinCollectEffect_Facebook =
        GamePlayTipsLayout::AttachCoinBurst(front, "CoinCollectEffect_Facebook", CoinFlightFlyers);
    const PanelParts reward = PanelIn(&front, "FreeCoinsReward", "FreeCoinsRewardCollectBtn",
                                      [chain] { chain->OnBonusFreeCoinsCollectBtn(); });
    chain->FreeCoinsRewardRect = reward.panel;
    chain->FreeCoinsRewardBgRect = reward.background;
    chain->FreeCoinsRewardBonusAmountTex = reward.text;
    chain->FreeCoinsRewardCoinRect = reward.coin;
    chain->CoinCollectEffect_FreeCoins =
        GamePlayTipsLayout::AttachCoinBurst(front, "CoinCollectEffect_FreeCoins", CoinFlightFlyers);
    const PanelParts error = PanelIn(&front, "FreeCoinsRewardError", "FreeCoinsRewardErrorOkBtn",
                                     [chain] { chain->OnBonusFreeCoinsErrorOkBtn(); });
    chain->FreeCoinsRewardErrorRect = error.panel;
    chain->FreeCoinsRewardBgErrorRect = error.background;
    chain->FreeCoinsRewardErrorTex = error.text;
    return chain;
}

void HomeLoginChain::Start() {
    // Start and OnDestroy walk the same list, so an event added here is also unregistered without
    // a second edit.
    registrations_ = {
        {EventName::Svr_BonusFreeCoinsCodeReceiver, {this, &HomeLoginChain::OnSvr_BonusFreeCoinsCodeReceiver}},
        {NetEvents::Svr_BonusFreeCoinsAlreadyCollected, {this, &HomeLoginChain::OnSvr_BonusFreeCoinsAlreadyCollected}},
        {NetEvents::Svr_BonusFreeCoinsInvalid, {this, &HomeLoginChain::OnSvr_BonusFreeCoinsInvalid}},
        {NetEvents::Svr_CommandRefused, {this, &HomeLoginChain::OnCommandRefused}},
        {NetEvents::Svr_BonusBankruptCollect, {this, &HomeLoginChain::OnBankruptEffect}},
    };
    for (const auto& registration : registrations_) Dispatcher::Register(registration.event, registration.handler);
}

void HomeLoginChain::OnDestroy() {
    for (const auto& registration : registrations_) Dispatcher::Unregister(registration.event, registration.handler);
}

HomeControllers* HomeLoginChain::Home() { return HomeControllers::Instance; }

// Calls come in pairs, +1 when a panel opens and -1 when it is closed. A lost -1 would leave the
// lobby busy and hold up everything that waits for it. With no lobby there is no count to keep and
// the change is dropped.
void HomeLoginChain::FrontAdd(int change) {
    if (HomeControllers* home = Home()) home->FrontCount += change;
}

void HomeLoginChain::ShowPanel(engine::GameObject* panel, engine::RectTransform* background) {
    if (panel == nullptr) return;
    panel->SetActive(true);
    engine::ScreenListener::Get().Opened(panel->name());
    if (background == nullptr) return;
    // An earlier pop-in still running on this transform would go on changing the scale, so it is
    // ended before the scale is set to zero.
    tween::TweenManager::Kill(background->transform());
    background->transform()->SetLocalScale(engine::Vector3::zero());
    // OutBack overshoots full size a little before it settles at 1.
    tween::ScaleTo(background->transform(), 1.0f, 0.45f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

namespace {
void HidePanel(engine::GameObject* panel) {
    // A panel that is already hidden is passed over, so the listener hears Closed only for a real
    // closing. ClosePanels relies on this when it hides panels without asking which one is up.
    if (panel == nullptr || !panel->activeSelf()) return;
    panel->SetActive(false);
    engine::ScreenListener::Get().Closed(panel->name());
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The process

void HomeLoginChain::Begin() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnLoginEndProcess());
}

void HomeLoginChain::Stop() {
    StopAllCoroutines();
    // Coroutines belong to the component they were started on, so stopping the chain's own does
    // not reach those running on the siblings.
    if (Promotions != nullptr) Promotions->StopAllCoroutines();
    if (Notices != nullptr) Notices->StopAllCoroutines();
    if (TimeLimitStores != nullptr) TimeLimitStores->StopAllCoroutines();
    // OnStoreIntial loops until the wheel-sale routine has settled. That routine has just been
    // stopped and can no longer report it, so the flag is set here on its behalf.
    if (Promotions != nullptr) Promotions->WheelSaleSettled = true;
}

engine::Routine HomeLoginChain::OnLoginEndProcess() {
    while (LoadingControllers::IsLoading) co_await engine::WaitForSecondsRealtime(LoadingSeconds);
    // None of these is awaited: they run side by side, and a long wait in one, such as for the
    // store catalogue, does not hold back the others.
    StartCoroutine(OnBonusFacebook());
    StartCoroutine(OnStoreIntial());
    StartCoroutine(OnStoreSpecialTimeLimitIntial());
    StartCoroutine(OnBonusVideoDetect());
    StartCoroutine(OnBankruptDetectStart());
    if (Notices != nullptr) {
        Notices->StartCoroutine(Notices->OnLumoraEventIntial_NewSlot());
        Notices->StartCoroutine(Notices->OnLumoraEventIntial_NewApp());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Social-login bonus

engine::Routine HomeLoginChain::OnBonusFacebook() {
    // A refusal is handled first and ends the routine, so a refused login bonus does not go on to
    // the bonus panel.
    if (const auto& refused = ClientBase::Svr_BonusFacebookEventData_N; refused && !refused->Refused.empty()) {
        while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(FacebookBusySeconds);
        // Read anew after the wait, because the record may have been replaced or its refusal
        // already shown in the meantime.
        const auto& stored = ClientBase::Svr_BonusFacebookEventData_N;
        if (stored == nullptr || stored->Refused.empty()) co_return;
        // Said once: the record forgets the refusal as the lobby shows it.
        const std::string why = std::exchange(stored->Refused, std::string());
        RefusalNote::Show(gameObject(), ShownRefusal, why);
        co_await engine::WaitForSecondsRealtime(RefusalNote::ShowSeconds);
        RefusalNote::Hide(gameObject(), ShownRefusal);
        co_return;
    }
    const auto& bonus = ClientBase::Svr_BonusFacebookEventData_N;
    // Each link is tested before the next is followed, and the command name tells this chips
    // update from one of another kind.
    if (bonus == nullptr || !bonus->IsBonusFacebook || bonus->Svr_ChipsUpdateEventData_N == nullptr ||
        bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N == nullptr ||
        bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->command != "facebookBindingBonus") {
        co_return;
    }
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(FacebookBusySeconds);
    const auto& stored = ClientBase::Svr_BonusFacebookEventData_N;
    // Only the outer record needs a second test; CoinsGift copes with a missing update by writing
    // 0.
    if (stored == nullptr) co_return;
    SetText(FacebookBonusAmountTex.get(), CoinsGift(stored->Svr_ChipsUpdateEventData_N), "FacebookBonusAmountTex");
    ShowPanel(FacebookBonusRect.get(), FacebookBonusBgRect.get());
    // No wait lies between showing the panel and counting it, so another waiting routine cannot
    // find the lobby free in between.
    FrontAdd(1);
}

void HomeLoginChain::OnBonusFacebookCollectBtn() {
    // The panel stays up during the coin flight, so the flag is what turns away a second press.
    // The back key comes through here as well.
    if (!Visible(FacebookBonusRect) || facebookCollecting_) return;
    facebookCollecting_ = true;
    StartCoroutine(OnBonusFacebookCollect());
}

engine::Routine HomeLoginChain::OnBonusFacebookCollect() {
    co_await engine::NextFrame();
    // With the record gone there is nothing to pay out. The panel, the flag and the count must
    // still be released, or the lobby would stay busy.
    if (ClientBase::Svr_BonusFacebookEventData_N == nullptr) {
        HidePanel(FacebookBonusRect.get());
        facebookCollecting_ = false;
        FrontAdd(-1);
        co_return;
    }
    CoinFlight::Burst(CoinCollectEffect_Facebook.get(), PositionOf(FacebookConnectedCoinRect));
    // The chips update goes out after this wait, so its listeners hear of the coins once the
    // flight has had its time and not at the press.
    co_await engine::WaitForSecondsRealtime(CollectFlightSeconds);
    if (const auto& bonus = ClientBase::Svr_BonusFacebookEventData_N; bonus != nullptr)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, bonus->Svr_ChipsUpdateEventData_N);
    co_await engine::WaitForSecondsRealtime(CollectAfterSeconds);
    HidePanel(FacebookBonusRect.get());
    // The record is static and outlasts the panel. Clearing the mark keeps a later OnBonusFacebook
    // from offering the same bonus again.
    if (const auto& bonus = ClientBase::Svr_BonusFacebookEventData_N; bonus != nullptr) bonus->IsBonusFacebook = false;
    facebookCollecting_ = false;
    FrontAdd(-1);
}

// ---------------------------------------------------------------------------------------------------------------
// Store data and offers, the time-limited store, the video bonus button

engine::Routine HomeLoginChain::OnStoreIntial() {
    // The flag keeps a second run from asking for the store data again while the first request is
    // still on its way.
    if (!ServiceSlot<IPurchaseService>::Get().IsIAPIntial() && !IsToGetStoreData) {
        IsToGetStoreData = true;
        if (ClientGameSlot* client = Client()) {
            client->Store_Items();
            client->Store_PromoteItems();
        }
    }
    // This wait has no time limit: without a ready purchase service, none of the offers below is
    // started.
    while (!ServiceSlot<IPurchaseService>::Get().IsIAPIntial())
        co_await engine::WaitForSecondsRealtime(CatalogueSeconds);
    co_await engine::WaitForSecondsRealtime(0.1f);
    if (Promotions == nullptr) co_return;
    Promotions->WheelSaleOfferStart();
    co_await engine::WaitForSecondsRealtime(StoreStepSeconds);
    // The first-purchase offer comes after the wheel-sale offer: while that is pending and its routine has not
    // ended (it ends once shown, declined, not offered, or given up for lack of art).
    while (Promotions->WheelSaleOfferPending() && !Promotions->WheelSaleSettled)
        co_await engine::WaitForSecondsRealtime(StoreStepSeconds);
    // The remaining offers start a step apart and are not awaited, so a slow one does not hold
    // back the next. They run on Promotions, where Stop reaches them.
    Promotions->StartCoroutine(Promotions->Promote_FirstOffer_Intial());
    co_await engine::WaitForSecondsRealtime(StoreStepSeconds);
    Promotions->StartCoroutine(Promotions->Promote_WelcomeOffer_PreDownload());
    co_await engine::WaitForSecondsRealtime(StoreStepSeconds);
    Promotions->StartCoroutine(Promotions->Promote_BankruptOffer_PreDownload());
}

engine::Routine HomeLoginChain::OnStoreSpecialTimeLimitIntial() {
    // The three conditions are filled independently, so the loop goes on only when one test finds
    // all of them met.
    while (MainController::Instance == nullptr || !ServiceSlot<IPurchaseService>::Get().IsIAPIntial() ||
           ClientBase::StoreItemsResp_N == nullptr) {
        co_await engine::WaitForSecondsRealtime(TimeLimitSeconds);
    }
    // Tested once, not in a loop, so a pending wheel-sale offer delays this store by 2 s and no
    // longer.
    if (Promotions != nullptr && Promotions->WheelSaleOfferPending()) co_await engine::WaitForSecondsRealtime(2.0f);
    // Waited for apart from the conditions above, since a missing state is logged at each step.
    while (ClientBase::StoreSpecialTimeLimitEventData_N == nullptr) {
        Debugger::Warn("ClientGameSlot.StoreSpecialTimeLimitEventData_N == null ");
        co_await engine::WaitForSecondsRealtime(TimeLimitStateSeconds);
    }
    while (BottomBarHome::IsFavo) co_await engine::WaitForSecondsRealtime(TimeLimitSeconds);
    // Bound after the favourites wait and used without another one, so the test sees the time left
    // as it stands now. With 2 s left the store is started, with exactly 1 s it is not.
    const auto& state = ClientBase::StoreSpecialTimeLimitEventData_N;
    if (state == nullptr || state->TimeLeft <= std::chrono::seconds(1) || TimeLimitStores == nullptr) co_return;
    TimeLimitStores->StartCoroutine(TimeLimitStores->Promote_TimeLimit_Init(state->Type));
}

engine::Routine HomeLoginChain::OnBonusVideoDetect() {
    co_await engine::WaitForSecondsRealtime(VideoButtonSeconds);
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
}

// ---------------------------------------------------------------------------------------------------------------
// Bankrupt bonus

bool HomeLoginChain::BankruptClaimable() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    const auto setting = ConfigSettingModel::Instance();
    // Without the zone reply or the bankrupt setting there is nothing to compare, and the answer
    // is no.
    if (zone == nullptr || setting == nullptr || setting->Bankrupt == nullptr) return false;
    // The chips test is strict: with a MinChip of 1000, a player with 999 chips can claim and one
    // with 1000 cannot. A claim must also be left and the bonus must be at least 1.
    return zone->chips < setting->Bankrupt->MinChip && zone->bankrupt_bonus_left_count >= 1 &&
           zone->bankrupt_bonus >= 1;
}

engine::Routine HomeLoginChain::OnBankruptDetectStart() {
    // Decided before the wait and not tested again after it. The request shows nothing itself; the
    // guide opens in OnBankruptEffect when Svr_BonusBankruptCollect arrives.
    if (!BankruptClaimable()) co_return;
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(BankruptBusySeconds);
    if (ClientGameSlot* client = Client()) client->Bonus_Bankrupt();
}

HomeLoginChain::Result HomeLoginChain::OnBankruptEffect(std::shared_ptr<IEventData>) {
    ServiceSlot<IGuideService>::Get().ShowGuide(true, "Bankrupt");
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(HomeEventNotices::GuideScene);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Gift code

HomeLoginChain::Result HomeLoginChain::OnSvr_BonusFreeCoinsCodeReceiver(std::shared_ptr<IEventData>) {
    // One code at a time: a new one is turned away from the moment another is taken up until its
    // reward has been collected or its error closed.
    if (OnBonusFreeCoinsing || Visible(FreeCoinsRewardRect) || Visible(FreeCoinsRewardErrorRect)) return nullptr;
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnBonusFreeCoins());
    return nullptr;
}

engine::Routine HomeLoginChain::OnBonusFreeCoins() {
    // Raised before the first wait so that a second event cannot start another run. Each early
    // exit must lower it; on success it stays up until the collection ends. Left up, it would turn
    // away later codes.
    OnBonusFreeCoinsing = true;
    co_await engine::WaitForSecondsRealtime(1.0f);
    // A missing client also ends this loop, so the client is tested again before the request is
    // sent.
    while (Client() != nullptr && !Client()->IsConnectedLogined)
        co_await engine::WaitForSecondsRealtime(GiftStepSeconds);
    // The gift waits behind the daily bonus: while that is still available, the code is not sent.
    while (ClientBase::JoinZoneResp_N == nullptr || ClientBase::JoinZoneResp_N->daily_bonus_available)
        co_await engine::WaitForSecondsRealtime(GiftStepSeconds);
    // Looked at only after the waits, so the code sent is the one that stands here now, even if it
    // changed since the event.
    if (NativeMessageReceiver::URLSchemeGiftCode.empty()) {
        OnBonusFreeCoinsing = false;
        co_return;
    }
    if (ClientGameSlot* client = Client()) client->Bonus_FreeCoins(NativeMessageReceiver::URLSchemeGiftCode);
    // Cleared as soon as it is used, so a later event without a new code stops at the empty test
    // above instead of sending this one again.
    NativeMessageReceiver::URLSchemeGiftCode.clear();
    while (true) {
        co_await engine::WaitForSecondsRealtime(GiftStepSeconds);
        // The loop watches for two outcomes: a reply record in ClientBase, or the error panel that
        // OnSvr_BonusFreeCoinsError opens after a refusal. A record that is not a free-coins
        // reward ends the attempt without a panel.
        const auto& reward = ClientBase::Svr_BonusFreeCoinsEventData_N;
        if (reward != nullptr) {
            const auto& update = reward->Svr_ChipsUpdateEventData_N;
            if (reward->IsBonusFreeCoins && update != nullptr && update->UpdateChipsResp_N != nullptr &&
                update->UpdateChipsResp_N->command == "freeCoins") {
                break;
            }
            OnBonusFreeCoinsing = false;
            co_return;
        }
        if (Visible(FreeCoinsRewardErrorRect)) {
            OnBonusFreeCoinsing = false;
            co_return;
        }
    }
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(GiftStepSeconds);
    // The panel opens even when the record has gone during the wait; its collect button then just
    // closes it and releases the flags.
    if (const auto& reward = ClientBase::Svr_BonusFreeCoinsEventData_N; reward != nullptr)
        SetText(FreeCoinsRewardBonusAmountTex.get(), CoinsGift(reward->Svr_ChipsUpdateEventData_N),
                "FreeCoinsRewardBonusAmountTex");
    ShowPanel(FreeCoinsRewardRect.get(), FreeCoinsRewardBgRect.get());
    FrontAdd(1);
}

void HomeLoginChain::OnBonusFreeCoinsCollectBtn() {
    // Works like the guard of the social-login bonus, with its own flag, so a collection of one
    // does not block the other.
    if (!Visible(FreeCoinsRewardRect) || giftCollecting_) return;
    giftCollecting_ = true;
    StartCoroutine(OnBonusFreeCoinsCollect());
}

engine::Routine HomeLoginChain::OnBonusFreeCoinsCollect() {
    co_await engine::NextFrame();
    if (ClientBase::Svr_BonusFreeCoinsEventData_N == nullptr) {
        HidePanel(FreeCoinsRewardRect.get());
    } else {
        CoinFlight::Burst(CoinCollectEffect_FreeCoins.get(), PositionOf(FreeCoinsRewardCoinRect));
        co_await engine::WaitForSecondsRealtime(CollectFlightSeconds);
        // A copy, unlike the references used elsewhere, because it is used again after the next
        // wait, when the static may hold another record or null.
        const auto reward = ClientBase::Svr_BonusFreeCoinsEventData_N;
        if (reward != nullptr && reward->Svr_ChipsUpdateEventData_N != nullptr &&
            reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N != nullptr && ClientBase::JoinZoneResp_N != nullptr) {
            // The reply may have waited a long time behind other panels, so its final balance is
            // replaced by the zone's current one. If the reply said 5000 and the zone now holds
            // 5200, the update goes out with 5200.
            reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
        }
        if (reward != nullptr) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, reward->Svr_ChipsUpdateEventData_N);
        co_await engine::WaitForSecondsRealtime(CollectAfterSeconds);
        HidePanel(FreeCoinsRewardRect.get());
        if (reward != nullptr) reward->IsBonusFreeCoins = false;
        // A record left here would end the polling loop of the next code at its first step, before
        // that code's own reply had come.
        ClientBase::Svr_BonusFreeCoinsEventData_N = nullptr;
    }
    // Both branches meet here, so the flags and the front count are released whether or not there
    // was a reward to pay.
    OnBonusFreeCoinsing = false;
    giftCollecting_ = false;
    FrontAdd(-1);
}

HomeLoginChain::Result HomeLoginChain::OnSvr_BonusFreeCoinsAlreadyCollected(std::shared_ptr<IEventData>) {
    // The text is set at once although the panel may open much later; the error routine shows
    // whatever text stands there by then.
    if (FreeCoinsRewardErrorTex != nullptr) FreeCoinsRewardErrorTex->text = GiftAlreadyCollected;
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnSvr_BonusFreeCoinsError());
    return nullptr;
}

HomeLoginChain::Result HomeLoginChain::OnSvr_BonusFreeCoinsInvalid(std::shared_ptr<IEventData>) {
    // The player is told of an invalid code with the text for an expired one.
    if (FreeCoinsRewardErrorTex != nullptr) FreeCoinsRewardErrorTex->text = GiftExpired;
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnSvr_BonusFreeCoinsError());
    return nullptr;
}

HomeLoginChain::Result HomeLoginChain::OnCommandRefused(std::shared_ptr<IEventData> data) {
    std::string why;
    // Refusals of other commands arrive on the same event and are left alone; for this command the
    // call also fills in the reason.
    if (!RefusalNote::Names(data, "freeCoins", &why)) return nullptr;
    // The two refusals of the code itself have their own events and texts.
    const std::string text = LowerCase(why);
    // The reason is compared in lower case, so "Already Collected" is caught too. Without this
    // return such a refusal would start the error panel from here as well as from its own event.
    if (text.find("already collected") != std::string::npos || text.find("invalid") != std::string::npos)
        return nullptr;
    if (FreeCoinsRewardErrorTex != nullptr) FreeCoinsRewardErrorTex->text = RefusalNote::TextFor(why);
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnSvr_BonusFreeCoinsError());
    return nullptr;
}

engine::Routine HomeLoginChain::OnSvr_BonusFreeCoinsError() {
    while (true) {
        const MainController* root = MainController::Instance;
        const bool popup = root != nullptr && root->CurrentScene != nullptr && root->CurrentScene->IsPopup;
        const HomeControllers* home = Home();
        // Nearly the lobby's busy test, written out because a missing lobby counts as free here,
        // whereas LobbyBusy would keep the routine waiting.
        if (!popup && (home == nullptr || home->FrontCount < 1)) break;
        co_await engine::WaitForSecondsRealtime(GiftErrorSeconds);
    }
    // The listener is told the text only now, as the panel opens, and not when the refusal
    // arrived.
    if (FreeCoinsRewardErrorTex != nullptr)
        engine::ScreenListener::Get().Shown("FreeCoinsRewardErrorTex", FreeCoinsRewardErrorTex->text);
    ShowPanel(FreeCoinsRewardErrorRect.get(), FreeCoinsRewardBgErrorRect.get());
    FrontAdd(1);
}

void HomeLoginChain::OnBonusFreeCoinsErrorOkBtn() {
    if (!Visible(FreeCoinsRewardErrorRect)) return;
    HidePanel(FreeCoinsRewardErrorRect.get());
    // Lowered here as well as in the polling loop, so a new code is accepted once the player has
    // closed the error.
    OnBonusFreeCoinsing = false;
    FrontAdd(-1);
}

// ---------------------------------------------------------------------------------------------------------------
// Back key and connection loss

bool HomeLoginChain::BackKey() {
    // The key does what the visible panel's button does, so closing a reward this way still
    // collects it. While a collection is already running the press has no effect but still returns
    // true, which keeps the key from reaching the quit page.
    if (Visible(FacebookBonusRect)) {
        OnBonusFacebookCollectBtn();
        return true;
    }
    if (Visible(FreeCoinsRewardRect)) {
        OnBonusFreeCoinsCollectBtn();
        return true;
    }
    if (Visible(FreeCoinsRewardErrorRect)) {
        OnBonusFreeCoinsErrorOkBtn();
        return true;
    }
    return false;
}

// Unlike the buttons, this collects nothing: the reward records stay in ClientBase with their
// marks unchanged. FrontCount is not touched either, so bringing it in line is up to the caller.
void HomeLoginChain::ClosePanels() {
    HidePanel(FacebookBonusRect.get());
    HidePanel(FreeCoinsRewardRect.get());
    HidePanel(FreeCoinsRewardErrorRect.get());
    OnBonusFreeCoinsing = false;
    // A collection stopped midway cannot lower its own flag, and a flag left up would turn away
    // the next press as a repeat.
    facebookCollecting_ = giftCollecting_ = false;
}
