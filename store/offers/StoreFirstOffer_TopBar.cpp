/*
 * Builds a top-bar button that leads to the offer page and decides when it shows. Start launches
 * Setup, which waits for its data, checks the conditions and picks lobby or machine mode. In
 * machine mode Update runs the timers and starts Popup, which shows the button for a while and
 * hides it again; IdleJump moves the whole entrance in both modes. A tap runs Open, which checks
 * the conditions again, fills the special-offer scene's statics and only then navigates. The
 * page's open and close events hide the button, hold back pop-ups and bring it back.
 */
#include "store/offers/StoreFirstOffer_TopBar.h"

#include <charconv>
#include <cstdio>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slots/scene/GamePlayControllers.h"
#include "store/StoreClosing.h"
#include "store/offers/StoreFirstOffer.h"
#include "store/offers/StoreSpecialControllers.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"

namespace {

using S = StoreSpecialControllers;

// Asks the client's list on each call, so a tier taken off after a purchase is gone at the next
// check. No client gives null, the same as no tier.
std::shared_ptr<ProtoMessage::PromoteInfo> Tier(int n) {
    ClientGameSlot* client = ClientGameSlot::Instance.get();
    return client != nullptr ? client->PromoteInfoGetOne("firstoffer_" + std::to_string(n)) : nullptr;
}

bool BundleCached(const PromoteConfig& config) {
    return ServiceSlot<IBundleService>::Get().IsVersionCached(
        "Promote", StoreClosing::BundleName(config.PromoteName.value_or("")), config.PromoteVersion);
}

// Gives 0 before the zone reply. Open therefore tests the reply separately, since a minimum level
// of 0 would otherwise let it pass.
std::int32_t Level() { return ClientBase::JoinZoneResp_N ? ClientBase::JoinZoneResp_N->game_level : 0; }

}  // namespace

// The component sits on the root while hiding acts on the button below it, so the entrance's own
// object stays active when nothing is visible. The countdown is a child of the button and
// disappears with it.
StoreFirstOffer_TopBar* StoreFirstOffer_TopBar::Attach(engine::GameObject& bar) {
    engine::GameObject* root = engine::GameObject::Create("StoreFirstOffer_TopBar", &bar);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {120.0f, 120.0f};
    engine::GameObject* button = engine::GameObject::Create("StoreFirstOffer_TopBarEntranceBtn", root);
    button->AddComponent<engine::RectTransform>()->sizeDelta = {120.0f, 120.0f};
    button->AddComponent<engine::Image>();
    auto* press = button->AddComponent<engine::Button>();
    engine::GameObject* countdown = engine::GameObject::Create("DisappearTimeLeftTex", button);
    countdown->AddComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -50.0f};
    auto* text = countdown->AddComponent<engine::Text>();
    // Hidden until Setup has passed its checks, or the button would show before the offer is known
    // to be available.
    button->SetActive(false);
    auto* entrance = root->AddComponent<StoreFirstOffer_TopBar>();
    // The widget fields are filled after the component is added. Awake uses none of them, so this
    // order holds even if it runs during the add.
    entrance->StoreFirstOffer_TopBarEntranceBtnRect = rect;
    entrance->StoreFirstOffer_TopBarEntranceBtn = press;
    entrance->DisappearTimeLeftTex = text;
    rect->transform()->SetLocalPosition(
        {entrance->StoreFirstOffer_TopBarEntranceBtnPos.x, entrance->StoreFirstOffer_TopBarEntranceBtnPos.y, 0.0f});
    press->onClick.AddListener([entrance] { entrance->OnClick(); });
    return entrance;
}

// Fractions of a second are cut off and whole hours dropped: 125.7 gives "02:05", and 3725 also
// gives "02:05", since 62 minutes leave 2 after the remainder.
std::string StoreFirstOffer_TopBar::CountdownText(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

// Reads "5-0-600-120" as 5, 0, 600, 120. One bad part rejects the whole text: an empty part, stray
// characters such as a space, or a number too large for 32 bits. A minus sign cannot be written,
// since "-5" starts with an empty part. Empty text has one empty part and gives none.
std::optional<std::vector<std::int32_t>> StoreFirstOffer_TopBar::Params(const std::string& text) {
    std::vector<std::int32_t> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t dash = text.find('-', at);
        const std::string part = text.substr(at, dash == std::string::npos ? std::string::npos : dash - at);
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so the end must be compared too;
        // otherwise "12x" would pass as 12.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dash == std::string::npos) break;
        at = dash + 1;
    }
    return parts;
}

bool StoreFirstOffer_TopBar::AnyTier() {
    for (int n = 0; n < StoreFirstOffer::Tiers; ++n)
        if (Tier(n) != nullptr) return true;
    return false;
}

void StoreFirstOffer_TopBar::Awake() {
    Instance = this;
    Dispatcher::Register(S::StoreFirstOfferOpen,
                         Dispatcher::DispatchEventHandler(this, &StoreFirstOffer_TopBar::OnStoreFirstOfferOpen));
    Dispatcher::Register(S::StoreFirstOfferClose,
                         Dispatcher::DispatchEventHandler(this, &StoreFirstOffer_TopBar::OnStoreFirstOfferClose));
}

void StoreFirstOffer_TopBar::Start() { Intial(); }

// Stops a set-up still waiting, so that a second call does not leave two of them changing the same
// state.
void StoreFirstOffer_TopBar::Intial() {
    if (setup_.IsRunning()) StopCoroutine(setup_);
    setup_ = StartCoroutine(Setup());
}

void StoreFirstOffer_TopBar::OnDestroy() {
    // Coroutines stop before the tweens are killed, so that IdleJump or Popup cannot start a new
    // tween on objects that are going away. The root carries the jump and the button the scaling,
    // hence two kills.
    StopAllCoroutines();
    // Leaves the pointer alone if a newer entrance has already taken it over.
    if (Instance == this) Instance = nullptr;
    if (StoreFirstOffer_TopBarEntranceBtnRect != nullptr)
        tween::TweenManager::Kill(StoreFirstOffer_TopBarEntranceBtnRect->transform());
    if (StoreFirstOffer_TopBarEntranceBtn != nullptr)
        tween::TweenManager::Kill(StoreFirstOffer_TopBarEntranceBtn->transform());
    Dispatcher::Unregister(S::StoreFirstOfferOpen,
                           Dispatcher::DispatchEventHandler(this, &StoreFirstOffer_TopBar::OnStoreFirstOfferOpen));
    Dispatcher::Unregister(S::StoreFirstOfferClose,
                           Dispatcher::DispatchEventHandler(this, &StoreFirstOffer_TopBar::OnStoreFirstOfferClose));
}

// Prefers the bar this entrance hangs under to the shared one. With no bar at all it counts as the
// lobby.
bool StoreFirstOffer_TopBar::InLobby() const {
    const TopBar* bar = gameObject()->GetComponentInParent<TopBar>();
    if (bar == nullptr) bar = TopBar::Instance.get();
    return bar == nullptr || bar->IsHome();
}

// Divides the x offset by the screen ratio when that lies between 0 and 1: at 0.75, -420 becomes
// -560. At other values, 0 included, the offset is used as it is, which also avoids dividing by
// zero.
float StoreFirstOffer_TopBar::HomeX() const {
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    return ratio > 0.0f && ratio < 1.0f ? StoreFirstOffer_TopBarEntranceBtnPos.x / ratio
                                        : StoreFirstOffer_TopBarEntranceBtnPos.x;
}

bool StoreFirstOffer_TopBar::IsEntranceShown() const {
    return StoreFirstOffer_TopBarEntranceBtn != nullptr &&
           StoreFirstOffer_TopBarEntranceBtn->gameObject()->activeSelf();
}

void StoreFirstOffer_TopBar::ShowEntrance(bool show) {
    if (StoreFirstOffer_TopBarEntranceBtn != nullptr) StoreFirstOffer_TopBarEntranceBtn->gameObject()->SetActive(show);
}

engine::Routine StoreFirstOffer_TopBar::Setup() {
    // Turns Update off while a repeated set-up waits for its data.
    IsEnable = false;
    while (ClientBase::JoinZoneResp_N == nullptr || ClientBase::StoreItemsResp_N == nullptr ||
           ClientBase::PromoteInfoResp_N == nullptr || MainController::Instance == nullptr ||
           !MainController::Instance->IsIAPIntial)
        co_await engine::WaitForSecondsRealtime(SetupCheckSeconds);
    PromoteConfig_FirstOffer = ConfigSettingModel::PromoteConfigGet(std::string(ConfigName));
    if (PromoteConfig_FirstOffer == nullptr) co_return;
    if (const auto user = UserModel::Instance())
        PromoteData_FirstOffer = user->PromoteDataGet(PromoteConfig_FirstOffer->PromoteName);
    if (!AnyTier()) co_return;
    const auto params = Params(PromoteConfig_FirstOffer->PromoteParams.value_or(""));
    // All four numbers must be there before positions 2 and 3 are read: "5-0-600-120" sets an
    // interval of 600 s and a stay of 120 s for players from level 5.
    if (!params || params->size() < 4) co_return;
    TopBarEntranceDetectDelaySet = static_cast<float>((*params)[2]);
    TopBarEntranceStayDelaySet = static_cast<float>((*params)[3]);
    if (Level() < (*params)[0]) co_return;
    // The local copy keeps the configuration entry alive across the waits, even if the field is
    // replaced.
    const auto config = PromoteConfig_FirstOffer;
    while (!BundleCached(*config)) co_await engine::WaitForSecondsRealtime(BundleCheckSeconds);
    IsEnable = true;
    co_await engine::NextFrame();
    engine::Transform* entrance = transform();
    entrance->SetLocalPosition({HomeX(), StoreFirstOffer_TopBarEntranceBtnPos.y, 0.0f});
    // Kept in a field because the close handler needs the mode later.
    lobby_ = InLobby();
    if (lobby_) {
        IsTopBarEntranceUpdate = false;
        ShowEntrance(true);
        if (StoreFirstOffer_TopBarEntranceBtn != nullptr) {
            engine::Transform* button = StoreFirstOffer_TopBarEntranceBtn->transform();
            // Scaled to nothing at once, because the button is already active during the tween's
            // delay of 1 s.
            button->SetLocalScale(engine::Vector3::zero());
            tween::ScaleTo(button, 1.0f, 0.4f)->SetEase(tween::Ease::OutBack).SetUpdate(true).SetDelay(1.0f);
        }
        if (DisappearTimeLeftTex != nullptr) DisappearTimeLeftTex->gameObject()->SetActive(false);
    } else {
        // When the machine's trait is off, Update returns early and no pop-up is started, while
        // the button stays hidden.
        IsTopBarEntranceUpdate = slotdef::MachineTraits::Of(GamePlayControllers::GameRommCode)->FirstOfferCountdown;
        ShowEntrance(false);
        if (DisappearTimeLeftTex != nullptr) DisappearTimeLeftTex->gameObject()->SetActive(true);
    }
    // IdleJump never ends by itself, so a repeated set-up must not start a second one.
    if (!jump_.IsRunning()) jump_ = StartCoroutine(IdleJump());
}

engine::Routine StoreFirstOffer_TopBar::IdleJump() {
    while (true) {
        engine::Transform* entrance = transform();
        const engine::Vector3 at = entrance->localPosition();
        // Puts height and scale back before each jump, so that an interrupted jump cannot leave an
        // offset that adds up. The x is read anew and kept, since Setup and Popup set it. The
        // pause of 5 s includes the 1 s jump.
        entrance->SetLocalPosition({at.x, StoreFirstOffer_TopBarEntranceBtnPos.y, at.z});
        entrance->SetLocalScale(engine::Vector3::one());
        tween::LocalJumpTo(entrance, entrance->localPosition(), 8.0f, 3, JumpSeconds)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(JumpPause);
    }
}

void StoreFirstOffer_TopBar::Update() {
    if (!IsEnable || !IsTopBarEntranceUpdate) return;
    const double delta = engine::Time::unscaledDeltaTime();
    // Runs before the check for an open page, so the time left keeps falling while the page hides
    // the button.
    if (DisappearTimeLeftSpan > 0.0) DisappearTimeLeftSpan -= delta;
    if (DisappearTimeLeftSpan >= 0.0 && DisappearTimeLeftTex != nullptr)
        DisappearTimeLeftTex->text = CountdownText(DisappearTimeLeftSpan);
    // Stops counting once below zero, so while the page is open the delay stays expired and the
    // pop-up comes on the first update after it closes.
    if (TopBarEntranceDetectDelay >= 0.0f) TopBarEntranceDetectDelay -= static_cast<float>(delta);
    if (TopBarEntranceDetectDelay < 0.0f) {
        // The pop-up waits until the offer page closes.
        if (IsStoreFirstOfferOpen) return;
        StartCoroutine(Popup());
        // The interval runs from the start of a pop-up, not its end: with 600 and 120, about 480 s
        // pass between the end of one stay and the next pop-up.
        TopBarEntranceDetectDelay = TopBarEntranceDetectDelaySet;
    }
}

engine::Routine StoreFirstOffer_TopBar::Popup() {
    co_await engine::NextFrame();
    if (StoreFirstOffer_TopBarEntranceBtn == nullptr) co_return;
    engine::Transform* button = StoreFirstOffer_TopBarEntranceBtn->transform();
    ShowEntrance(true);
    // Ends a scaling still running, which would otherwise work against the new one on the same
    // button.
    tween::TweenManager::Kill(button);
    button->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(button, 1.0f, PopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // Starts the countdown that Update lowers and writes. The wait below uses the same length, so
    // text and button run out together.
    DisappearTimeLeftSpan = TopBarEntranceStayDelaySet;
    co_await engine::WaitForSecondsRealtime(TopBarEntranceStayDelaySet);
    tween::TweenManager::Kill(button);
    tween::ScaleTo(button, 0.0f, PopSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    transform()->SetLocalPosition({HomeX(), StoreFirstOffer_TopBarEntranceBtnPos.y, 0.0f});
    // Lets the shrinking finish before the button is switched off. With a stay of 120 s it starts
    // to shrink at 120 s and is hidden at 120.8 s.
    co_await engine::WaitForSecondsRealtime(PopSeconds);
    ShowEntrance(false);
}

void StoreFirstOffer_TopBar::OnClick() {
    StartCoroutine(Open());
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
}

// Checks again instead of relying on Setup, because tiers may have been sold since. Here two
// parameters are enough, as the interval and stay are not used.
engine::Routine StoreFirstOffer_TopBar::Open() {
    const auto config = ConfigSettingModel::PromoteConfigGet(std::string(ConfigName));
    if (config == nullptr) co_return;
    std::shared_ptr<PromoteData> data;
    if (const auto user = UserModel::Instance()) data = user->PromoteDataGet(config->PromoteName);
    std::shared_ptr<ProtoMessage::PromoteInfo> tiers[StoreFirstOffer::Tiers];
    // Held in local pointers so that the set handed over is the one read at the tap, even if the
    // wait for the bundle is long.
    for (int n = 0; n < StoreFirstOffer::Tiers; ++n) tiers[n] = Tier(n);
    if (!AnyTier()) {
        ShowEntrance(false);
        co_return;
    }
    const auto params = Params(config->PromoteParams.value_or(""));
    if (!params || params->size() < 2 || ClientBase::JoinZoneResp_N == nullptr || Level() < (*params)[0]) {
        ShowEntrance(false);
        co_return;
    }
    while (!BundleCached(*config)) co_await engine::WaitForSecondsRealtime(BundleCheckSeconds);
    // Read after the wait, since the controller may have changed or gone in the meantime.
    MainController* root = MainController::Instance;
    if (root == nullptr) co_return;
    S::PromoteConfig_FirstOffer = config;
    S::PromoteData_FirstOffer = data;
    for (int n = 0; n < StoreFirstOffer::Tiers; ++n) {
        // Every slot is written, empty ones with null, so nothing from an earlier visit remains. A
        // tier without an item or a product gets a null product, and the page then leaves it out.
        S::FirstOfferSlot(n) = tiers[n];
        S::FirstOfferProduct(n) =
            tiers[n] != nullptr && tiers[n]->item != nullptr ? root->MarketProductGet(tiers[n]->item->id) : nullptr;
    }
    // The statics must be complete before NavigateTo, as the scene it opens reads them.
    S::IsShow = true;
    S::StoreSpecialType = S::FirstOffer;
    root->NavigateTo(ConfigSceneModel::StoreSpecial);
}

std::shared_ptr<IEventData> StoreFirstOffer_TopBar::OnStoreFirstOfferOpen(const std::shared_ptr<IEventData>&) {
    if (IsEntranceShown()) ShowEntrance(false);
    IsStoreFirstOfferOpen = true;
    return nullptr;
}

std::shared_ptr<IEventData> StoreFirstOffer_TopBar::OnStoreFirstOfferClose(const std::shared_ptr<IEventData>&) {
    // With no tier left the open flag stays set on purpose: Update keeps returning at its check
    // for the open page, so no further pop-up starts.
    if (!AnyTier()) return nullptr;
    // In a machine the button returns just for the rest of a stay still running; Popup then hides
    // it at the usual time.
    if (!IsEntranceShown() && (lobby_ || DisappearTimeLeftSpan > 0.0)) ShowEntrance(true);
    IsStoreFirstOfferOpen = false;
    return nullptr;
}
