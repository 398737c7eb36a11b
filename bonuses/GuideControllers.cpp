/*
 * Shows one of the guide scene's dialogs, chosen by GuideType, and carries out its buttons. OnView
 * clears what an earlier showing left and opens the matching dialog; the update prompt and the
 * purchasing-problems notice go on in coroutines, the bankrupt reward in one started by its
 * collect. Most data is read from what ClientBase last stored, so each dialog copes with a missing
 * reply. CloseGuide ends the ordinary dialogs, while the notice loaded from a bundle goes through
 * OnClose, which also releases it. The purchasing wait is ended by an event rather than by a
 * button.
 */
#include "bonuses/GuideControllers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_BonusBankruptEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "app/text/ExtensionText.h"
#include "app/text/LowerCase.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "bonuses/BonusTweens.h"
#include "slots/scene/CoinFlight.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/NoticeWindow.h"
#include "net/ClientBase.h"
#include "net/LoginManager.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreEvents.h"
#include "store/purchase/IAPManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;
using AppUtilities::IAPManager;

namespace {

using Result = Dispatcher::DispatchEventHandler::Result;

void Show(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
void Show(engine::Component* part, bool on) {
    if (part != nullptr) part->gameObject()->SetActive(on);
}

// The leading integer of a text, 0 when it has none (the update type and version of the prompt).
std::int32_t IntOf(const std::string& text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    // A failed read leaves value untouched, so "abc", an empty text and a number too large all
    // give 0, while "12abc" gives 12. A leading plus sign is not accepted either.
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// The bankrupt reward with its coin update, or none.
std::shared_ptr<Svr_ChipsUpdateEventData> BankruptChips() {
    // The reward, its coin update and the response inside that are checked together, so callers
    // need only one null test.
    const auto& reward = ClientBase::Svr_BonusBankruptEventData_N;
    if (!reward || !reward->Svr_ChipsUpdateEventData_N || !reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
        return nullptr;
    return reward->Svr_ChipsUpdateEventData_N;
}

}  // namespace

// Clears the static state, which outlives any single scene object, including the configuration
// entry and the dates taken from it.
void GuideControllers::ResetAll() {
    Instance = nullptr;
    IsGuideShow = false;
    GuideType.clear();
    GuideParams.clear();
    LumoraEventConfig_PurchasingProblems_N = nullptr;
    LumoraEventConfig_Parameter_PurchasingProblems.clear();
    LumoraEventConfig_StartTime_PurchasingProblems = {};
    LumoraEventConfig_EndTime_PurchasingProblems = {};
}

void GuideControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // Makes this scene the host of the purchasing-problems notice; OnDestroy takes it out again,
    // so the slot does not keep a destroyed object.
    ServiceSlot<IPurchasingProblemsHost>::Install(this);
}

void GuideControllers::Start() {
    BaseSceneController::Start();
    Dispatcher::Register(StoreEvents::PurchasingEnd,
                         Dispatcher::DispatchEventHandler(this, &GuideControllers::PurchasingEndTip));
}

void GuideControllers::OnDestroy() {
    // The handler is built from the same object and method as in Start, so that it names the
    // registration to remove.
    Dispatcher::Unregister(StoreEvents::PurchasingEnd,
                           Dispatcher::DispatchEventHandler(this, &GuideControllers::PurchasingEndTip));
    ServiceSlot<IPurchasingProblemsHost>::Uninstall(this);
    // Cleared only when it still points here, so that a scene destroyed late does not wipe the
    // Instance of a newer one.
    if (Instance == this) Instance = nullptr;
    IsGuideShow = false;
    StopAllCoroutines();
}

void GuideControllers::Update() {
    BaseSceneController::Update();
    if (GuideType == TypePurchasing) LoadingTexUpdate();
}

void GuideControllers::HideDialogs() {
    for (engine::RectTransform* frame : {FacebookConnectBgRect.get(), FacebookLoginErrorBgRect.get(),
                                         BankruptBgRect.get(), ClientUpdateBgRect.get(), PurchasingErrorBgRect.get()}) {
        // A frame still popping from the last showing is stopped first, so its tween cannot go on
        // scaling a frame that is opened again.
        if (frame != nullptr) tween::TweenManager::Kill(frame->transform());
    }
    for (engine::GameObject* dialog : {FacebookConnectRect.get(), FacebookLoginErrorRect.get(), BankruptRect.get(),
                                       ClientUpdateRect.get(), PurchasingErrorRect.get()}) {
        Show(dialog, false);
    }
}

void GuideControllers::OpenFrame(engine::RectTransform* frame, bool enlargeInPortrait) {
    // Only dialogs that ask for it are enlarged, and only while the game is upright; otherwise the
    // frame ends at its natural size of 1.
    const float to = enlargeInPortrait && GamePlayControllers::IsGameVertical ? FrameScaleVertical : 1.0f;
    BonusTweens::Pop(frame, 0.0f, to, FramePopSeconds, tween::Ease::OutBack);
}

void GuideControllers::CloseGuide() {
    IsGuideShow = false;
    Close();
}

void GuideControllers::OnView() {
    BaseSceneController::OnView();
    HideDialogs();
    if (GuideType == TypeFacebookLogin) {
        ShowFacebookConnect();
    } else if (GuideType == TypeFacebookLoginError) {
        ShowFacebookLoginError();
    } else if (GuideType == TypeBankrupt) {
        ShowBankrupt();
    } else if (GuideType == TypeClientUpdate) {
        // The mask stays off until ClientUpdateProcess has waited and is ready to show the prompt,
        // so the screen is not covered during the delay.
        Show(bgMaskIma.get(), false);
        StartCoroutine(ClientUpdateProcess());
    } else if (GuideType == TypePurchasing) {
        Show(bgMaskIma.get(), true);
        Show(PurchasingRect.get(), true);
    } else if (GuideType == TypePurchasingError) {
        ShowPurchasingError();
    }
}

// ---- social-login invitation and conflict notice

void GuideControllers::ShowFacebookConnect() {
    Show(FacebookConnectCoinEffectRect.get(), false);
    Show(bgMaskIma.get(), true);
    if (const auto& zone = ClientBase::JoinZoneResp_N; zone && FacebookBonusAmountTex != nullptr)
        FacebookBonusAmountTex->text = NumberFormatter::Format(zone->facebook_binding_bonus, "N0") + " COINS";
    Show(FacebookConnectRect.get(), true);
    OpenFrame(FacebookConnectBgRect.get(), true);
}

void GuideControllers::OnFacebookConnectBtn() {
    // Set before Login runs, so that whatever reads the flag during the login already sees the
    // Facebook choice. The guide closes even when there is no login manager.
    ClientBase::IsFacebookLogin = true;
    if (LoginManager::Instance != nullptr) LoginManager::Instance->Login(false);
    CloseGuide();
}

void GuideControllers::OnFacebookConnectClose() { CloseGuide(); }

void GuideControllers::ShowFacebookLoginError() {
    Show(bgMaskIma.get(), true);
    Show(FacebookLoginErrorRect.get(), true);
    const auto& zone = ClientBase::JoinZoneResp_N;
    FacebookLoginErrorEmail = zone ? zone->email : std::string();
    // Without a stored address one is put together from the user's name and FacebookMailSuffix.
    // With no zone reply at all, both the ID and the account stay blank in the text.
    if (FacebookLoginErrorEmail.empty() && zone && zone->user_info)
        FacebookLoginErrorEmail = zone->user_info->name + FacebookMailSuffix;
    if (FacebookLoginErrorContent != nullptr) {
        FacebookLoginErrorContent->text =
            StringFormat::Format("This UID has been bound with another Facebook accout.\nFB ID: {0}\nFB Account: {1}",
                                 zone ? zone->sns_user_id : std::string(), FacebookLoginErrorEmail);
    }
    OpenFrame(FacebookLoginErrorBgRect.get(), false);
}

void GuideControllers::OnFacebookLoginErrorClose() { CloseGuide(); }

// ---- bankrupt bonus

void GuideControllers::ShowBankrupt() {
    if (BankruptChips() == nullptr) {
        // With no reward stored there is nothing to collect, so the end of the bankrupt effect is
        // announced at once, with the same event that follows a finished collect.
        Dispatcher::Dispatch(SlotEvents::BankruptEffectEnd);
        return;
    }
    Show(bgMaskIma.get(), true);
    Show(BankruptRect.get(), true);
    OpenFrame(BankruptBgRect.get(), true);
    // The amount as plain digits, ungrouped, unlike the invitation's amount in the coin format.
    if (const auto& zone = ClientBase::JoinZoneResp_N; zone && BankruptBonusAmountTex != nullptr)
        BankruptBonusAmountTex->text = std::to_string(zone->bankrupt_bonus);
    // Opens the collect for this showing; OnBankruptCollect shuts it at the first press.
    IsBankruptCollect = false;
}

void GuideControllers::OnBankruptCollect() {
    // The button and the back key both come here, so a second press during the coin flight must
    // not start another process and send the coin update twice.
    if (IsBankruptCollect) return;
    IsBankruptCollect = true;
    StartCoroutine(BankruptCollectProcess());
}

engine::Routine GuideControllers::BankruptCollectProcess() {
    co_await engine::NextFrame();
    // This copy keeps the reward alive through the waits below, even if ClientBase replaces its
    // stored reply meanwhile.
    const auto chips = BankruptChips();
    if (chips == nullptr) co_return;
    if (BankruptCoinIma != nullptr)
        CoinFlight::Burst(CoinCollectEffect_Bankrupt.get(), BankruptCoinIma->transform()->position());
    co_await engine::WaitForSecondsRealtime(BankruptChipsDelaySeconds);
    // The coin update goes out only after the flight has had BankruptChipsDelaySeconds, so the
    // balance changes after the burst begins. The waits run on real time and do not depend on the
    // game clock.
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, chips);
    co_await engine::WaitForSecondsRealtime(BankruptEndDelaySeconds);
    Show(BankruptRect.get(), false);
    Dispatcher::Dispatch(SlotEvents::BankruptEffectEnd);
    CloseGuide();
}

// ---- client update

engine::Routine GuideControllers::ClientUpdateProcess() {
    // The parameter holds type, version and text split by '#': "2#15#New levels" gives type 2,
    // version 15 and the text "New levels". Fewer than three parts close the guide without a
    // prompt, and parts after the third are not read.
    ClientUpdateParams = Extension::detail::Split(GuideParams, u'#');
    if (ClientUpdateParams.size() < 3) {
        CloseGuide();
        co_return;
    }
    // The wait is decided on the type of an earlier prompt of this scene object (none in a fresh scene).
    if (ClientUpdateType != 2) co_await engine::WaitForSecondsRealtime(ClientUpdateDelaySeconds);
    ClientUpdateType = IntOf(ClientUpdateParams[0]);
    ClientUpdateVsersion = IntOf(ClientUpdateParams[1]);
    ClientUpdateString = ClientUpdateParams[2];
    Show(bgMaskIma.get(), true);
    Show(ClientUpdateRect.get(), true);
    OpenFrame(ClientUpdateBgRect.get(), false);
    if (ClientUpdateTex != nullptr) ClientUpdateTex->text = ClientUpdateString;
    // Type 2 is the forced update: the Later button is hidden and the Update button takes its own
    // position for standing alone. Every other type, including 0 from an unreadable number, shows
    // both buttons.
    const bool forced = ClientUpdateType == 2;
    if (ClientUpdateUpdateRect != nullptr) {
        ClientUpdateUpdateRect->gameObject()->SetActive(true);
        ClientUpdateUpdateRect->anchoredPosition =
            forced ? ClientUpdateUpdateBtnPos_Enforcement : ClientUpdateUpdateBtnPos;
    }
    if (ClientUpdateLaterRect != nullptr) {
        ClientUpdateLaterRect->gameObject()->SetActive(!forced);
        ClientUpdateLaterRect->anchoredPosition = ClientUpdateLaterBtnPos;
    }
}

void GuideControllers::OnClientUpdateUpdate() {
    // Opens the store page without closing the guide, so the prompt is still there when the player
    // comes back.
    engine::Application::OpenURL(StringFormat::Format("market://details?id={0}", std::string(PackageId)));
}

void GuideControllers::OnClientUpdateLater() { CloseGuide(); }

// ---- purchasing wait indicator

void GuideControllers::LoadingTexUpdate() {
    if (!IsGuideShow) return;
    // The delay counts on unscaled time, so the dots keep moving while the game clock stands
    // still.
    if (PurchasingTexDelay > 0.0f) {
        PurchasingTexDelay -= engine::Time::unscaledDeltaTime();
    } else {
        PurchasingTexDelay = PurchasingTexDelaySet;
        // The dots grow by one per step and start over past the maximum: with a
        // PurchasingTexIndexMax of 3 they run 0, 1, 2, 3, 0.
        if (++PurchasingTexIndex > PurchasingTexIndexMax) {
            PurchasingTexIndex = 0;
            // Whether the purchase is still running is looked at only when the dots start over,
            // not in every frame. The event reaches PurchasingEndTip, registered in Start, which
            // closes the guide.
            if (!IAPManager::IsPurchasing) Dispatcher::Dispatch(StoreEvents::PurchasingEnd);
        }
    }
    PurchasingTexString =
        std::string(PurchasingTexBase) + std::string(static_cast<std::size_t>(PurchasingTexIndex), '.');
    if (PurchasingText != nullptr) PurchasingText->text = PurchasingTexString;
}

Result GuideControllers::PurchasingEndTip(std::shared_ptr<IEventData>) {
    CloseGuide();
    return nullptr;
}

// ---- purchasing error and the purchasing-problems notice

void GuideControllers::ShowPurchasingError() {
    Show(bgMaskIma.get(), true);
    const auto& check = ClientBase::PurchasingProblemsEventData_N;
    // The notice replaces the plain error only when the check has a response, more than one second
    // is left and the configuration allows it. In all other cases the plain dialog opens.
    if (check && check->CUCheckResp_N && check->TimeLeft > std::chrono::seconds(1)) {
        if (PurchasingProblemsReady()) {
            StartCoroutine(LumoraEventPurchasingProblemsPage());
            return;
        }
    }
    ShowPlainPurchasingError();
}

void GuideControllers::ShowPlainPurchasingError() {
    Show(PurchasingErrorRect.get(), true);
    OpenFrame(PurchasingErrorBgRect.get(), false);
}

// Decides whether the notice can be shown now, and fills the configuration fields the page and its
// loading use. Any false sends the caller to the plain error dialog, so a bad or missing entry
// never leaves the player without a message.
bool GuideControllers::PurchasingProblemsReady() {
    LumoraEventConfig_PurchasingProblems_N =
        ConfigSettingModel::LumoraEventConfigGet(std::string(PurchasingProblemsName));
    const auto& entry = LumoraEventConfig_PurchasingProblems_N;
    if (!entry || !entry->Name) return false;
    LumoraEventConfig_Parameter_PurchasingProblems = entry->Parameter.value_or(std::string());
    // The parameter must have exactly three parts split by '.', of which the first two are the
    // start and end dates. A missing parameter becomes an empty text and fails here. The split
    // also means that the dates themselves cannot contain a dot.
    const auto parts = Extension::detail::Split(LumoraEventConfig_Parameter_PurchasingProblems, u'.');
    if (parts.size() != 3) return false;
    // The entry's dates are in the configuration's own form ("1/1/2024 12:00:00 AM"), read as the lobby's notice
    // reads them.
    const auto start = NoticeWindow::ParseDateTime(parts[0]);
    const auto end = NoticeWindow::ParseDateTime(parts[1]);
    if (!start || !end) return false;
    LumoraEventConfig_StartTime_PurchasingProblems = *start;
    LumoraEventConfig_EndTime_PurchasingProblems = *end;
    const LocalDateTime now = LocalDateTime::Now();
    // Both ends of the period count as inside it, and so do both version limits below: with limits
    // 10 and 20, versions 10 and 20 pass while 9 and 21 do not.
    if (now < *start || now > *end) return false;
    if (entry->MinClientVersion > ClientVersion || entry->MaxClientVersion < ClientVersion) return false;
    // The last condition is that this version of the bundle is already cached, so the error is not
    // held up by a first download.
    return AssetBundles::AssetBundleManager::IsVersionCached("Promote", LowerCase(*entry->Name),
                                                             entry->DownloadVersion);
}

engine::Routine GuideControllers::LumoraEventPurchasingProblemsPage() {
    // Loading runs as a coroutine of its own; this one polls for the page it stores and then opens
    // it with that page's own call.
    StartCoroutine(ABLumoraEventPurchasingProblemsBuildServer());
    while (LumoraEventPurchasingProblems_N == nullptr) co_await engine::WaitForSecondsRealtime(PageCheckSeconds);
    LumoraEventPurchasingProblems_N->OnLumoraEventPurchasingProblemsPage(nullptr);
}

engine::Routine GuideControllers::ABLumoraEventPurchasingProblemsBuildServer() {
    // Its own hold on the entry, since the member can be replaced or cleared while this coroutine
    // waits.
    const auto entry = LumoraEventConfig_PurchasingProblems_N;
    if (!entry || !entry->Name) co_return;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    const std::string name = *entry->Name;
    promote_DownloadRequest_LumoraEventPurchasingProblems = AssetBundles::AssetBundleManager::LoadAssetAsync(
        "Promote", LowerCase(name), entry->DownloadVersion, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", name, entry->DownloadVersion);
    // Keeps the request alive while the wait below tests it through a raw pointer.
    const auto request = promote_DownloadRequest_LumoraEventPurchasingProblems;
    if (!request) co_return;
    {
        engine::WaitUntil done([raw = request.get()] { return raw->IsDone(); });
        co_await done;
    }
    // Only the full kind of operation carries an error text; another kind goes straight on to the
    // asset, where a null result ends the build.
    const auto* full = dynamic_cast<const AssetBundles::AssetBundleLoadAssetOperationFull*>(request.get());
    if (full != nullptr && !full->m_DownloadingError.empty()) co_return;
    const auto asset = request->GetAsset<engine::TemplateAsset>();
    engine::GameObject* made = asset ? asset->Instantiate(transform()) : nullptr;
    if (made == nullptr) co_return;
    made->transform()->SetLocalScale(engine::Vector3::one());
    made->transform()->SetAsLastSibling();
    // Turned off before the member is set, so the page stays hidden until the polling coroutine
    // finds it and calls it.
    made->SetActive(false);
    LumoraEventPurchasingProblems_N = made->GetComponent<LumoraEventPurchasingProblems>();
    // An object without the expected component is of no use here, so it is destroyed instead of
    // being left as a hidden child of the guide.
    if (LumoraEventPurchasingProblems_N == nullptr) {
        Debugger::Error("Guide: the bundle {0} holds no purchasing-problems notice", LowerCase(name));
        engine::Object::Destroy(made);
    }
}

void GuideControllers::OnPurchasingErrorTipContact() {
    // Opens support but leaves the error dialog standing; only its close button or the back key
    // ends it.
    if (MainController::Instance != nullptr) MainController::Instance->OnSupport();
    AudioManager::PlayOnShoot("btn");
}

void GuideControllers::OnPurchasingErrorTipClose() { CloseGuide(); }

std::shared_ptr<LumoraEventConfig> GuideControllers::LumoraEventConfig_PurchasingProblems() const {
    return LumoraEventConfig_PurchasingProblems_N;
}

void GuideControllers::OnLumoraEventPurchasingProblemsClose() {
    IsGuideShow = false;
    OnClose();
}

// Closes the scene and gives back what the notice took. Without a loaded notice the bundle part is
// skipped, and only the coroutines, the scene and the memory release remain.
void GuideControllers::OnClose() {
    if (LumoraEventPurchasingProblems_N != nullptr) {
        engine::GameObject* page = LumoraEventPurchasingProblems_N->gameObject();
        page->SetActive(false);
        engine::Object::Destroy(page);
        LumoraEventPurchasingProblems_N = nullptr;
        // The entry's name is needed to unload the bundle, so the member is cleared only
        // afterwards. The page made from the bundle is taken down before that.
        if (const auto entry = LumoraEventConfig_PurchasingProblems_N; entry && entry->Name) {
            AssetBundles::AssetBundleManager::UnloadAssetBundle(LowerCase(*entry->Name), false);
            Debugger::Warn("UnloadAssetBundle " + LowerCase(*entry->Name));
        }
        LumoraEventConfig_PurchasingProblems_N = nullptr;
    }
    // Ends any wait or loading still running, so that no page is built into a scene that is
    // closing.
    StopAllCoroutines();
    Close();
    auto release = std::make_shared<UnloadAndGCData>();
    // The release is asked for with a delay of 1 rather than at once.
    release->NoDelay = false;
    release->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, release);
}

// ---- back key

void GuideControllers::OnBackKeyPressed() {
    if (GuideType == TypeFacebookLogin) {
        OnFacebookConnectClose();
    } else if (GuideType == TypeFacebookLoginError) {
        OnFacebookLoginErrorClose();
    } else if (GuideType == TypeBankrupt) {
        // Back collects the reward instead of dismissing the dialog, so the coins are not skipped.
        // The update prompt and the purchasing wait have no branch here, so the key does nothing
        // for them.
        OnBankruptCollect();
    } else if (GuideType == TypePurchasingError) {
        OnPurchasingErrorTipClose();
    }
}
