/*
 * Runs the life of a challenge bar, with virtual hooks for what differs between challenges.
 * Process obtains the server record, starts BuildServer to download the event page and, once that
 * page exists, calls Refresh and then AfterStart. From then on bet events go through BetCheck,
 * which picks the art and may start the tip, while taps and the lobby routines end in OpenPage.
 * The waiting is done in coroutines run by the owning TopBar; they use the bar after each wait, so
 * it must stay alive while they run.
 */
#include "ui/topbar/challenges/TimedChallengeBar.h"

#include <algorithm>
#include <cctype>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

// The live client counts as logged in (its commands go out).
bool LoggedIn() {
    const ClientGameSlot* client = ClientGameSlot::Instance;
    return client != nullptr && client->IsConnectedLogined;
}

constexpr float kTipGrow = 0.4f;
constexpr float kTipStay = 3.0f;
constexpr float kJumpWait = 4.0f;
constexpr float kAfterLoginRetry = 0.2f;
constexpr float kRewardSettle = 2.0f;
constexpr float kPopupRetry = 0.2f;
constexpr float kEventsRetry = 1.0f;
constexpr float kOfferSettle = 2.0f;

bool CurrentIsPopup() {
    const MainController* root = MainController::Instance;
    return root != nullptr && root->CurrentScene != nullptr && root->CurrentScene->IsPopup;
}

}  // namespace

TimedChallengeBar::TimedChallengeBar(TopBar& owner, std::string type) : owner_(owner), type_(std::move(type)) {}

TimedChallengeBar::~TimedChallengeBar() { Unlisten(); }

void TimedChallengeBar::Listen() {
    ListenTo(UiEvents::Bet, &TimedChallengeBar::OnBet);
    ListenOwn();
}

// Handlers are removed with the same name and handler pairs that were stored for them; clearing
// the list makes a second call do nothing.
void TimedChallengeBar::Unlisten() {
    for (const auto& [name, handler] : registered_) Dispatcher::Unregister(name, handler);
    registered_.clear();
}

void TimedChallengeBar::Run(engine::Routine routine) { owner_.StartCoroutine(std::move(routine)); }

bool TimedChallengeBar::OwnerActive() const { return owner_.gameObject()->activeInHierarchy(); }

// ---------------------------------------------------------------- start and build

void TimedChallengeBar::Intial() { Run(Process()); }

engine::Routine TimedChallengeBar::Process() {
    // The zone reply can be in before the client counts as logged in, and a request sent then is dropped.
    while (!RecordPresent() && !LoggedIn()) co_await engine::WaitForSecondsRealtime(RecordRetrySeconds);
    // Reached either with the record already there or with a logged-in client, so one request goes
    // out and the loop below only waits for the answer.
    if (!RecordPresent()) SendRequest();
    while (!RecordPresent()) co_await engine::WaitForSecondsRealtime(RecordRetrySeconds);
    std::shared_ptr<LumoraEventConfig>& config = ConfigStatic();
    // ConfigStatic returns a reference, so the assignment fills the shared slot; a later bar finds
    // it filled and skips the lookup.
    if (config == nullptr) config = ConfigSettingModel::LumoraEventConfigGet(type_);
    TakeRecord();
    // Runs alongside this routine; Page, set by PlacePage, is the signal between the two. Refresh
    // comes after it because it may take art from the page.
    Run(BuildServer());
    while (Page == nullptr) co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    Refresh();
    AfterStart();
}

engine::Routine TimedChallengeBar::BuildServer() {
    const std::shared_ptr<LumoraEventConfig> config = ConfigStatic();
    if (config == nullptr || !config->Name) co_return;
    const std::string name = *config->Name;
    const std::int32_t version = config->DownloadVersion;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    IBundleService& bundles = ServiceSlot<IBundleService>::Get();
    while (bundles.DownloadingCount() > 1) co_await engine::WaitForSecondsRealtime(DownloadRetrySeconds);
    // The name comes from the remote configuration: it must not address anything beside the bundle folders.
    if (!engine::BundleFormat::IsPlainName(name)) {
        Debugger::Error("{0}: refused bundle name from the configuration: {1}", type_, name);
        co_return;
    }
    // The bundle is addressed by the lower-case name while the asset inside keeps the configured
    // spelling: for "EventPage" it is asset EventPage in bundle eventpage.
    DownloadRequest =
        bundles.LoadAssetAsync(Promote, LowerCase(name), version, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", name, version);
    if (DownloadRequest == nullptr) co_return;
    {
        engine::WaitUntil done([this] { return DownloadRequest == nullptr || DownloadRequest->IsDone(); });
        co_await done;
    }
    if (DownloadRequest == nullptr) co_return;
    const auto asset = DownloadRequest->GetAsset<engine::TemplateAsset>();
    DownloadRequest = nullptr;
    if (asset == nullptr) co_return;
    engine::GameObject* made = asset->Instantiate(nullptr);
    if (made != nullptr) {
        engine::Component* page = ServiceSlot<ITopBarChallengePages>::Get().PageOf(type_, *made);
        if (page == nullptr) {
            Debugger::Error("{0}: the bundle {1} holds no page of its kind", type_, LowerCase(name));
            engine::Object::Destroy(made);
        } else {
            PlacePage(*made, *page);
        }
    }
    // Taken again because the record may have been replaced during the download, and the version
    // has to land on the current one. No wait lies between PlacePage and these two calls, so
    // Process cannot go on to Refresh before the version is written.
    TakeRecord();
    WriteRecordVersion(version);
}

void TimedChallengeBar::PlacePage(engine::GameObject& made, engine::Component& page) {
    engine::Transform* copy = made.transform();
    if (owner_.EventBarContainer != nullptr) copy->SetParent(owner_.EventBarContainer->transform(), false);
    copy->SetLocalScale(engine::Vector3::one());
    copy->SetAsLastSibling();
    made.SetActive(false);
    // Set before the early return below, so Process goes on even when there is no front layer or
    // no collect animation.
    Page = &page;
    engine::Transform* front = ServiceSlot<ITopBarMachine>::Get().FrontLayer();
    engine::RectTransform* collected = ServiceSlot<ITopBarChallengePages>::Get().CollectedRect(&page);
    if (front == nullptr || collected == nullptr) return;
    engine::Transform* animation = collected->transform();
    // Moved out of the inactive page, where it could not be seen, and later made the first child
    // of the front layer so that its siblings draw over it.
    animation->SetParent(front, false);
    animation->SetLocalScale(engine::Vector3::one());
    animation->SetLocalPosition({0.0f, 0.0f, 0.0f});
    animation->SetAsFirstSibling();
    collected->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- bet check and tip

void TimedChallengeBar::BetCheckInMachine() {
    if (ServiceSlot<ITopBarLobby>::Get().HomeExists()) return;
    if (const auto index = ServiceSlot<ITopBarMachine>::Get().BottomBarBetIndex()) BetCheck(*index);
}

TimedChallengeBar::Result TimedChallengeBar::OnBet(const Result& data) {
    if (const auto bet = std::dynamic_pointer_cast<BetEventData>(data)) BetCheck(bet->BetIndex);
    return nullptr;
}

// Compares the bet of the chosen step with the challenge's minimum and passes on the whole list of
// bets, so that a subclass can look at neighbouring steps. With bets 100, 200, 500 and a minimum
// of 200, step 0 is below, while step 1 passes because an equal bet is enough.
void TimedChallengeBar::BetCheck(std::int32_t betIndex) {
    if (!ServiceSlot<ITopBarMachine>::Get().GamePlayOpen()) return;
    const auto minBet = MinBet();
    if (!minBet) return;
    const auto& room = ClientBase::JoinRoomResp_N;
    if (room == nullptr || room->bet_config == nullptr || room->bet_config->bet_option.empty()) return;
    const auto& options = room->bet_config->bet_option;
    if (betIndex < 0 || static_cast<std::size_t>(betIndex) >= options.size()) {
        Debugger::Warn("{0}: bet step {1} is outside the room's {2} steps", type_, betIndex, options.size());
        return;
    }
    std::vector<std::int32_t> bets;
    bets.reserve(options.size());
    // A null option becomes 0 instead of being skipped, so positions in bets keep matching the
    // step index.
    for (const auto& option : options) bets.push_back(option != nullptr ? option->bet : 0);
    const bool below = bets[static_cast<std::size_t>(betIndex)] < *minBet;
    if (below) {
        OnBetBelow(betIndex, bets);
    } else {
        OnBetAtLeast(betIndex, bets);
    }
    shown_.Show(ShownPlace() + "/Bet", below ? "below the minimum bet " + std::to_string(*minBet)
                                             : "at or above the minimum bet " + std::to_string(*minBet));
}

void TimedChallengeBar::OnBetBelow(std::int32_t, const std::vector<std::int32_t>&) {
    SetArt(false);
    if (OwnerActive()) Run(TipProcess());
}

void TimedChallengeBar::OnBetAtLeast(std::int32_t, const std::vector<std::int32_t>&) {
    SetArt(true);
    // Clearing the flag arms the tip again, so going back below the minimum shows it once more.
    IsTipShow() = false;
}

// The flag stays set after the tip has gone, so further bets below the minimum do not bring it
// back until the flag is cleared. After the game has started, the tip waits 0.4 s, grows for 0.4 s
// within its 3.0 s stay and shrinks for 0.4 s: 3.8 s in all, about 2.6 s of it at full size.
engine::Routine TimedChallengeBar::TipProcess() {
    const ITopBarMachine& machine = ServiceSlot<ITopBarMachine>::Get();
    if (!IsNeedShow() || IsTipShow() || !machine.GamePlayOpen()) co_return;
    while (!ServiceSlot<ITopBarMachine>::Get().IsGameStartComplete())
        co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    IsTipShow() = true;
    co_await engine::WaitForSecondsRealtime(kTipGrow);
    if (const auto minBet = MinBet(); minBet && TipTex != nullptr) TipTex->text = TipText(*minBet);
    if (TipRect == nullptr) co_return;
    engine::Transform* tip = TipRect->transform();
    const auto [scale, position] = TipPose();
    // Stops a tween left from an earlier showing, which would otherwise fight the new scale.
    tween::TweenManager::Kill(tip);
    TipRect->gameObject()->SetActive(true);
    tip->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (position) TipRect->anchoredPosition = *position;
    tween::ScaleTo(tip, scale, kTipGrow)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    shown_.Forget(ChallengeShown::Tip);
    shown_.Show(ChallengeShown::Tip, TipTex != nullptr ? TipTex->text : std::string());
    co_await engine::WaitForSecondsRealtime(kTipStay);
    if (TipRect == nullptr) co_return;
    tween::ScaleTo(TipRect->transform(), 0.0f, kTipGrow)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(kTipGrow);
    if (TipRect != nullptr) TipRect->gameObject()->SetActive(false);
}

std::string TimedChallengeBar::TipText(std::int64_t minBet) {
    return "Min Bet $" + std::to_string(minBet) + " to \nplay the Challenge";
}

// ---------------------------------------------------------------- tap, jump, "+1"

void TimedChallengeBar::OnBarClick() {
    if (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen()) return;
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    if (spin != nullptr && spin->IsFreeSpin) return;
    if (TapNeedsRecord() && !RecordPresent()) return;
    OpenPage(ViewMain);
}

engine::Routine TimedChallengeBar::BarEffect() {
    if (!IsNeedShow()) co_return;
    // The loop ends at the first check that finds the bar hidden and does not resume by itself
    // when the bar is shown again.
    while (BarRect != nullptr && BarRect->gameObject()->activeSelf()) {
        // Puts the icon back on its base height each round; the jump ends where it starts, so a
        // leftover offset would be carried on.
        if (IconRect != nullptr) IconRect->anchoredPosition.y = 0.0f;
        co_await engine::WaitForSecondsRealtime(kJumpWait);
        if (IconRect == nullptr) continue;
        engine::Transform* icon = IconRect->transform();
        tween::LocalJumpTo(icon, icon->localPosition(), 8.0f, 3, 1.0f)->SetEase(tween::Ease::Linear).SetUpdate(true);
    }
}

// The text rises from startY to 0 between 0.2 s and 2.2 s and fades between 0.9 s and 2.1 s, so it
// is already transparent when the object is switched off at 2.2 s.
engine::Routine TimedChallengeBar::AddTexEffect(float startY) {
    if (AddTexRect != nullptr) {
        AddTexRect->gameObject()->SetActive(true);
        AddTexRect->anchoredPosition.y = startY;
        tween::AnchorPosYTo(AddTexRect.get(), 0.0f, 2.0f)->SetDelay(0.2f).SetUpdate(true);
    }
    if (AddTex != nullptr) {
        AddTex->text = "+1";
        // The fade of an earlier run leaves alpha at 0, so it has to be restored before the next
        // one.
        AddTex->color.a = 1.0f;
        tween::FadeTo(AddTex.get(), 0.0f, 1.2f)->SetDelay(0.9f).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(2.2f);
    if (AddTexRect != nullptr) AddTexRect->gameObject()->SetActive(false);
    if (AddTex != nullptr) AddTex->text = "+1";
}

// ---------------------------------------------------------------- pages

engine::Routine TimedChallengeBar::CollectRewardProcess() {
    if (!RewardWaits() || !ServiceSlot<ITopBarLobby>::Get().HomeExists()) co_return;
    while (!ServiceSlot<ITopBarLobby>::Get().IsOnLoginEndProcessComplete())
        co_await engine::WaitForSecondsRealtime(kAfterLoginRetry);
    co_await engine::WaitForSecondsRealtime(kRewardSettle);
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    while (ServiceSlot<ITopBarLobby>::Get().FrontCount() > 0) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    while (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen())
        co_await engine::WaitForSecondsRealtime(kEventsRetry);
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kEventsRetry);
    // The waits have no upper limit, so the player may have left the lobby or claimed the reward
    // meanwhile; both conditions are read again before opening. RewardBlocked gives up for this
    // run, while RewardHold only delays it.
    if (!ServiceSlot<ITopBarLobby>::Get().HomeExists()) co_return;
    if (RewardBlocked()) co_return;
    while (RewardHold()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    if (!RewardWaits()) co_return;
    OpenPage(ViewCollect);
}

engine::Routine TimedChallengeBar::OfferPageProcess() {
    if (!IsNeedShow() || IsHomeTip() || !ServiceSlot<ITopBarLobby>::Get().HomeExists()) co_return;
    while (!ServiceSlot<ITopBarLobby>::Get().IsOnLoginEndProcessComplete())
        co_await engine::WaitForSecondsRealtime(kAfterLoginRetry);
    // TakeOffers may match an offer to a store product, which needs the purchase service, the
    // store items and the offers to be in.
    const auto catalogueReady = [] {
        return ServiceSlot<IPurchaseService>::Get().IsIAPIntial() && ClientBase::StoreItemsResp_N != nullptr &&
               ClientBase::PromoteInfoResp_N != nullptr;
    };
    while (!catalogueReady()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    if (ClientGameSlot::Instance == nullptr) co_return;
    const auto offers = ClientGameSlot::Instance->PromoteInfoGet(std::string(OfferKey()));
    if (offers.empty() || !TakeOffers(offers)) co_return;
    co_await engine::WaitForSecondsRealtime(kOfferSettle);
    const auto frontOpen = [] { return ServiceSlot<ITopBarLobby>::Get().FrontCount() > 0; };
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    // When the hook is false, the routine waits for the front panels to close and then for IsFavo
    // to clear; true swaps the two. Something may open during the second wait, hence the last
    // round of checks before the page opens.
    if (!FrontPanelsAfterFavo())
        while (frontOpen()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    while (ServiceSlot<ITopBarLobby>::Get().IsFavo()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    if (FrontPanelsAfterFavo())
        while (frontOpen()) co_await engine::WaitForSecondsRealtime(kPopupRetry);
    while (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen())
        co_await engine::WaitForSecondsRealtime(kEventsRetry);
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kEventsRetry);
    while (frontOpen()) co_await engine::WaitForSecondsRealtime(kEventsRetry);
    if (!ServiceSlot<ITopBarLobby>::Get().HomeExists()) co_return;
    OpenPage(ViewOffer);
    // Set only after the page was opened, so a run that gave up earlier leaves a later one free to
    // try.
    IsHomeTip() = true;
}

// Both outputs are written even when the result is false. The list must not be empty, which
// OfferPageProcess checks first. A special product has priority over the ordinary one with the
// same id, and an offer with a product but a count of 0 is refused.
bool TimedChallengeBar::TakeFirstOffer(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                                       std::shared_ptr<ProtoMessage::PromoteInfo>& offer,
                                       std::shared_ptr<MarketProduct>& product) {
    offer = offers.front();
    product = nullptr;
    if (offer != nullptr && offer->item && MainController::Instance != nullptr) {
        product = MainController::Instance->MarketProductGet_Special(offer->item->id);
        if (product == nullptr) product = MainController::Instance->MarketProductGet(offer->item->id);
    }
    return offer != nullptr && product != nullptr && offer->count >= 1;
}

void TimedChallengeBar::OpenPage(std::int32_t args) {
    ITopBarChallengePages::Opening opening;
    opening.Type = type_;
    opening.Args = args;
    opening.Config = ConfigStatic();
    FillOpening(opening);
    shown_.Forget(ChallengeShown::Page);
    shown_.Show(ChallengeShown::Page, type_ + " view " + std::to_string(args));
    ServiceSlot<ITopBarChallengePages>::Get().OpenPage(opening);
}
