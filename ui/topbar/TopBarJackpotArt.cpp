// The jackpot event art: its download into a hidden copy under the challenge bar container, and its effects on
// the lobby's multi-machine tile bars and on the machine's roll panel, roll items and won panel.
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "ui/topbar/ITopBarChallengePages.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

// The lobby's tile bars of this jackpot type carry the art's title and background.
constexpr std::int32_t kDressedBarType = 3;
// Positions are local to the tile bar and to the roll panel, since the copies are placed after
// they have been given their parent.
const engine::Vector3 kTitleAt{0.0f, 40.0f, 0.0f};
const engine::Vector3 kPanelEffectAt{5.0f, 220.0f, 0.0f};

// A copy of `source` as the first child of `parent` at `at`, scale 1; null without a source or a parent.
engine::GameObject* FirstChildCopy(engine::GameObject* source, engine::Transform* parent, engine::Vector3 at,
                                   bool shown) {
    if (source == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(source);
    engine::Transform* place = copy->transform();
    place->SetParent(parent, false);
    // The first child is drawn behind its siblings, so the effect lies under the existing content.
    // Scale and position are set after the parent, because both are relative to it.
    place->SetAsFirstSibling();
    place->SetLocalScale(engine::Vector3::one());
    place->SetLocalPosition(at);
    copy->SetActive(shown);
    return copy;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void TopBar::JackpotIntial() { StartCoroutine(JackpotProcess()); }

engine::Routine TopBar::JackpotProcess() {
    // Both sources may be missing at this time, so each is looked up again on a later run if it is
    // still null.
    if (JackpotsConfig == nullptr) {
        if (const auto config = ConfigSettingModel::Instance()) JackpotsConfig = config->JackpotsConfig;
    }
    if (LumoraEventData_Jackpot == nullptr) {
        if (const auto user = UserModel::Instance())
            LumoraEventData_Jackpot = user->LumoraEventData_Jackpot_GetRefresh();
    }
    // The download runs as a routine of its own, and this one polls until LumoraEventJackpot_N is
    // set. As long as no art arrives, the dressing below does not start.
    if (JackpotsConfig != nullptr) StartCoroutine(ABLumoraEventJackpotBuildServer());
    while (LumoraEventJackpot_N == nullptr) co_await engine::WaitForSecondsRealtime(JackpotArtRetrySeconds);
    if (IsHome()) {
        co_await engine::WaitForSecondsRealtime(JackpotArtHomeDelay);
        DressHomeJackpotBars();
    } else {
        co_await engine::WaitForSecondsRealtime(JackpotArtMachineDelay);
        DressRollPanel();
    }
}

engine::Routine TopBar::ABLumoraEventJackpotBuildServer() {
    const auto config = JackpotsConfig;
    if (config == nullptr || !config->Name) co_return;
    // Name and version are copied before the waits, so the request, the log lines and the stored
    // version all speak of the same bundle even if the configuration changes meanwhile.
    const std::string name = *config->Name;
    const std::int32_t version = config->DownloadVersion;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    // Two waits stand before the request: first for the configuration from the network, then until
    // at most one other download is running, so the art does not compete with more urgent bundles.
    IBundleService& bundles = ServiceSlot<IBundleService>::Get();
    while (bundles.DownloadingCount() > 1) co_await engine::WaitForSecondsRealtime(JackpotArtDownloadRetrySeconds);
    // The name comes from the remote configuration: it must not address anything beside the bundle folders.
    if (!engine::BundleFormat::IsPlainName(name)) {
        Debugger::Error("TopBar: refused jackpot art bundle name from the configuration: {0}", name);
        co_return;
    }
    // The bundle is addressed by the lower-case name, while the asset inside it is asked for with
    // the name as configured. Swapping the two would break names that contain capitals.
    const auto request =
        bundles.LoadAssetAsync(JackpotArtKind, LowerCase(name), version, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", name, version);
    if (request == nullptr) co_return;
    {
        engine::WaitUntil done([request] { return request->IsDone(); });
        co_await done;
    }
    const auto asset = request->GetAsset<engine::TemplateAsset>();
    if (asset == nullptr) {
        Debugger::Warn("TopBar: the jackpot art {0}-{1} did not arrive; the jackpot shows without it", name, version);
        co_return;
    }
    // The copy is made without a parent and inspected first; one that carries no art is destroyed
    // again, so nothing is left in the scene.
    if (engine::GameObject* made = asset->Instantiate(nullptr)) {
        const auto art = ServiceSlot<ITopBarChallengePages>::Get().JackpotArtOf(*made);
        if (!art || art->Holder == nullptr) {
            Debugger::Error("TopBar: the bundle {0} holds no jackpot art", LowerCase(name));
            engine::Object::Destroy(made);
        } else {
            engine::Transform* copy = made->transform();
            if (EventBarContainer != nullptr) copy->SetParent(EventBarContainer->transform(), false);
            copy->SetLocalScale(engine::Vector3::one());
            copy->SetAsLastSibling();
            // This copy stays hidden for good: it serves as the store of templates from which
            // FirstChildCopy makes the visible effects.
            made->SetActive(false);
            jackpotArt_.HomeJackpotTitleEffect = art->HomeJackpotTitleEffect;
            jackpotArt_.HomeJackpotBgEffect = art->HomeJackpotBgEffect;
            jackpotArt_.JackpotRollItemEffect = art->JackpotRollItemEffect;
            jackpotArt_.JackpotPanelEffect = art->JackpotPanelEffect;
            jackpotArt_.Fires.assign(art->Fires.begin(), art->Fires.end());
            // Comes after the templates are stored, because this is the field JackpotProcess waits
            // for before it copies them.
            LumoraEventJackpot_N = art->Holder;
        }
    }
    // The exits above leave the stored version alone when the request or the asset failed.
    if (LumoraEventData_Jackpot != nullptr) LumoraEventData_Jackpot->DownloadVersion = version;
}

void TopBar::DressHomeJackpotBars() {
    for (engine::Transform* bar : ServiceSlot<ITopBarLobby>::Get().HomeJackpotBars(kDressedBarType)) {
        // The order matters: each copy becomes the first child, so the background, copied second,
        // ends up behind the title.
        FirstChildCopy(jackpotArt_.HomeJackpotTitleEffect, bar, kTitleAt, true);
        FirstChildCopy(jackpotArt_.HomeJackpotBgEffect, bar, {0.0f, 0.0f, 0.0f}, true);
    }
}

void TopBar::DressRollPanel() {
    // The check on JackpotPanelEffect prevents a second copy on a panel already dressed. The copy
    // starts hidden; OnSpinEnd shows it for a win and OnSpin hides it again.
    if (jackPanel != nullptr && JackpotPanelEffect == nullptr)
        JackpotPanelEffect =
            FirstChildCopy(jackpotArt_.JackpotPanelEffect, jackPanel->transform(), kPanelEffectAt, false);
    // The list is rebuilt from scratch so that its indices match jackpotRolls.
    // UpdateJackPotRollItem picks the winner's effect by item index, which is why missing items
    // must keep a null place.
    JackpotRollEffect.clear();
    // One effect per roll item, in the items' order (null where an item or the template is missing).
    for (const auto& item : jackpotRolls) {
        JackpotRollEffect.emplace_back(FirstChildCopy(jackpotArt_.JackpotRollItemEffect,
                                                      item != nullptr ? item->transform() : nullptr, {0.0f, 0.0f, 0.0f},
                                                      false));
    }
    // Indexed by tier, not by roll item: ShowGetJackpotPanel picks the fire with the won tier.
    JackportGetEffect = jackpotArt_.Fires;
}

// Tolerates null entries through SetActive, so it can be called before the art has arrived.
void TopBar::ShowRollEffects(bool panel, bool items) {
    SetActive(JackpotPanelEffect, panel);
    for (const auto& effect : JackpotRollEffect) SetActive(effect, items);
}
