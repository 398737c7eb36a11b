/*
 * Drives one machine tile of the lobby: it loads the tile's art, downloads the machine's bundle,
 * and enters the game on a tap. Intial starts the delayed art build and decides whether the
 * download badge shows. OnClick then picks between tip, download and ToGame. The long work runs in
 * coroutines that meet through the request members and the loaded art holders, so clearing or
 * filling one of those members is what moves a waiting coroutine on. Tiles of the same machine are
 * kept in step by the "MachineDownload" event.
 */
#include "lobby/tiles/SlotMachineItem.h"

#include <algorithm>

#include "app/bus/EventNames.h"
#include "app/config/IdsModel.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/MachinesDownloadEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/tiles/ABSlotMachineItem.h"
#include "lobby/tiles/ABSlotMachineItemEffect.h"
#include "lobby/tiles/ABSlotMachineItemLoading.h"
#include "lobby/tiles/TileArtLoad.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slots/scene/GamePlayControllers.h"

using AppUtilities::Debugger;

namespace {

constexpr const char* kMachineDownload = "MachineDownload";
constexpr const char* kClientUpdateTip = "ClientUpdateTip";
constexpr float kTransitionDelay = 0.2f;

// Download versions come from the config, so the big downloads wait here until the one from the
// net has been applied.
engine::WaitUntil ConfigApplied() {
    return engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void SlotMachineItem::Awake() {
    Instance = this;
    Dispatcher::Register(kMachineDownload, machineDownloadHandler_);
}

void SlotMachineItem::OnDestroy() {
    Dispatcher::Unregister(kMachineDownload, machineDownloadHandler_);
    // Cleared by any tile that goes, as the strips rebuild their tiles together.
    Instance = nullptr;
    slotMachineItemDownloadRequest.reset();
    if (MachineInfo_N == nullptr) return;
    // The entered machine's loading pictures were handed to LoadingControllers by ToGame, so their
    // objects must outlive the tile.
    const bool entered = Code() == GamePlayControllers::GameRommCode;
    // A main-strip tile drops the art's objects unless its machine is the one being entered; a favourites tile
    // keeps them.
    AssetBundles::AssetBundleManager::UnloadAssetBundle(BundleName("SlotMachineItem_{0}"), !IsFavoMachines && !entered);
    if (IsEffectShown() || ABSlotMachineItemEffect_N != nullptr) {
        // The instances go before their bundle is unloaded. Unlike the tile and loading art, the
        // effect makes no exception for the machine being entered, as the loading screen takes
        // nothing from it.
        if (SlotMachineEffect_N != nullptr) engine::Object::Destroy(SlotMachineEffect_N->gameObject());
        if (SlotMachineEffectGO_N != nullptr) engine::Object::Destroy(SlotMachineEffectGO_N.get());
        if (ABSlotMachineItemEffect_N != nullptr) engine::Object::Destroy(ABSlotMachineItemEffect_N->gameObject());
        slotMachineItemEffectDownloadRequest.reset();
        AssetBundles::AssetBundleManager::UnloadAssetBundle(BundleName("SlotMachineItemEffect_{0}"), !IsFavoMachines);
    }
    slotMachineItemLoadingDownloadRequest.reset();
    AssetBundles::AssetBundleManager::UnloadAssetBundle(BundleName("SlotMachineItemLoading_{0}"),
                                                        !IsFavoMachines && !entered);
    UnloadAndGC(1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Identity

bool SlotMachineItem::IsComingSoon() const { return gameObject()->name() == ComingSoonName; }

// A tile without a machine reports 0, so callers that need a real machine check MachineInfo_N
// first.
std::int32_t SlotMachineItem::Code() const { return MachineInfo_N ? MachineInfo_N->code : 0; }

bool SlotMachineItem::IsBuiltIn() const { return SlotMachineData_N != nullptr && SlotMachineData_N->IsLocal; }

// The check is tied to the version in the config: once the config names a newer one, the copy on
// the device no longer counts and the badge comes back.
bool SlotMachineItem::IsMachineCached() const {
    return SlotMachineConfig_N != nullptr &&
           AssetBundles::AssetBundleManager::IsVersionCached("", BundleName("SlotMachine_{0}"),
                                                             SlotMachineConfig_N->MachineDownloadVersion);
}

std::string SlotMachineItem::BundleName(const char* format) const { return TileArtLoad::BundleName(format, Code()); }

// For code 12 this gives "SlotMachineItem_12" in the main strip and
// "FavoMachines/SlotMachineItem_12" among the favourites, so that the two tiles of one machine
// report as separate places.
std::string SlotMachineItem::ShownPlace() const {
    return std::string(IsFavoMachines ? "FavoMachines/" : "") + "SlotMachineItem_" + std::to_string(Code());
}

bool SlotMachineItem::DownloadListHas() const {
    return std::find(SlotMachineDownloadServerList.begin(), SlotMachineDownloadServerList.end(), Code()) !=
           SlotMachineDownloadServerList.end();
}

void SlotMachineItem::DownloadListRemove() {
    auto& list = SlotMachineDownloadServerList;
    list.erase(std::remove(list.begin(), list.end(), Code()), list.end());
}

// OnClick treats a tap as a download request only while the badge is both active and interactable,
// so the two states are set together here.
void SlotMachineItem::ShowBadge(bool shown, bool interactable) {
    if (DownloadBtn == nullptr) return;
    DownloadBtn->interactable = interactable;
    DownloadBtn->gameObject()->SetActive(shown);
}

void SlotMachineItem::UnloadAndGC(float delay) {
    auto data = std::make_shared<UnloadAndGCData>();
    data->NoDelay = false;
    data->Delay = delay;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
}

// ---------------------------------------------------------------------------------------------------------------
// Initialisation and art

void SlotMachineItem::Intial() {
    if (DownloadMask != nullptr) DownloadMask->gameObject()->SetActive(false);
    ShowBadge(false, DownloadBtn != nullptr && DownloadBtn->interactable);
    if (IsComingSoon() || MachineInfo_N == nullptr) return;
    SlotMachineItemBuilding = false;
    SlotMachineItemBuildComplete = false;
    // The build starts only on a tile that is active in the hierarchy; for others both build flags
    // stay false.
    if (gameObject()->activeInHierarchy()) StartCoroutine(SlotMachineItemBuild());
    // Built-in machines never need a download; for the others a missing config entry counts as not
    // downloaded.
    const bool needsDownload = !IsBuiltIn() && (SlotMachineConfig_N == nullptr || !IsMachineCached());
    ShowBadge(needsDownload, true);
    // The machine is still on the download list, for instance because its tile was rebuilt
    // meanwhile, so this tile takes up the download display again.
    if (DownloadListHas()) {
        OnDownload();
        // OnDownload returns early when this tile is already downloading, and the badge shown just
        // above would then stay visible.
        ShowBadge(false, false);
    }
}

// Tiles further from the centre of attention wait longer, in steps of 800: a distance of 1000
// gives 0.6 s, and -2400 counts as 2400, which is no longer below that limit and gives 0.8 s. From
// 4000 on the delay stays at 1 s.
float SlotMachineItem::BuildDelayFor(float distance) {
    const float d = std::abs(distance);
    if (d < 800.0f) return 0.5f;
    if (d < 1600.0f) return 0.6f;
    if (d < 2400.0f) return 0.7f;
    if (d < 3200.0f) return 0.8f;
    if (d < 4000.0f) return 0.9f;
    return 1.0f;
}

void SlotMachineItem::SetBtnMachineScale(float scale, float distance) {
    if (SlotMachineBtn != nullptr) SlotMachineBtn->transform()->SetLocalScale({scale, scale, scale});
    // The build reads this delay once, one frame after it starts; a later change has no effect on
    // a build already waiting.
    SlotMachineItemBuildDelay = BuildDelayFor(distance);
}

engine::Routine SlotMachineItem::SlotMachineItemBuild() {
    SlotMachineItemBuilding = true;
    // The extra frame lets a SetBtnMachineScale call made in the same frame as Intial still set
    // the delay.
    co_await engine::NextFrame();
    if (SlotMachineItemBuildDelay > 0.0f) co_await engine::WaitForSecondsRealtime(SlotMachineItemBuildDelay);
    StartCoroutine(SlotMachineItemDownload(false));
    // The wait looks at the art holder and not at a request, so it also ends when the forced load
    // of SlotMachineDownload brings the art first.
    engine::WaitUntil arrived([this] { return ABSlotMachineItem_N != nullptr; });
    co_await arrived;
    // A skeleton takes precedence: when the bundle has both, the still picture isn't put on the
    // icon.
    if (ABSlotMachineItem_N->SlotMachineEffect != nullptr) {
        ShowTileSkeleton();
    } else if (ABSlotMachineItem_N->SlotMachineSpr && SlotMachineIcon_N != nullptr) {
        SlotMachineIcon_N->gameObject()->SetActive(true);
        SlotMachineIcon_N->sprite = ABSlotMachineItem_N->SlotMachineSpr;
        SlotMachineIcon_N->color = engine::Color::white();
        SlotMachineIcon_N->SetNativeSize();
    }
    SlotMachineItemBuilding = false;
    SlotMachineItemBuildComplete = true;
}

// Passes this tile's request and art members along, so the loader's results are seen by the
// coroutines that wait on them; SlotMachineDownload uses force, the normal build doesn't.
engine::Routine SlotMachineItem::SlotMachineItemDownload(bool force) {
    return TileArtLoad::Run({Code(), SlotMachineConfig_N, SlotMachineData_N, transform()}, force,
                            slotMachineItemDownloadRequest, ABSlotMachineItem_N);
}

// Loads the loading screen's pictures in one of two ways. PreDownload fetches them ahead of time,
// records the version and lets the bundle go again; any other mode leaves request and bundle in
// place for ToGame, and OnDestroy releases them.
engine::Routine SlotMachineItem::SlotMachineItemLoadingDownload(LoadingArtMode mode) {
    using AssetBundles::AssetBundleManager;
    const bool preDownload = mode == LoadingArtMode::PreDownload;
    if (SlotMachineData_N == nullptr || SlotMachineConfig_N == nullptr) co_return;
    const std::string bundle = BundleName("SlotMachineItemLoading_{0}");
    const std::int32_t version = SlotMachineConfig_N->MachineItemLoadingDownloadVersion;
    // Only the early fetch can be skipped: for a favourites tile, or when this version is on the
    // device already. On entering, the art has to be loaded even from the cache.
    if (preDownload && (IsFavoMachines || AssetBundleManager::IsVersionCached("", bundle, version))) co_return;
    auto config = ConfigApplied();
    co_await config;
    slotMachineItemLoadingDownloadRequest = AssetBundleManager::LoadAssetAsync(
        "", bundle, version, StringFormat::Format("SlotMachineItemLoading_{0}", Code()),
        engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-ItemLoading{1}", Code(), version);
    // A request that was reset to null also ends the wait, so the coroutine doesn't hang on a load
    // that has been given up.
    engine::WaitUntil done([this] {
        return slotMachineItemLoadingDownloadRequest == nullptr || slotMachineItemLoadingDownloadRequest->IsDone();
    });
    co_await done;
    if (engine::GameObject* art = TileArtLoad::Instantiate(slotMachineItemLoadingDownloadRequest.get(), transform())) {
        auto* holder = art->GetComponent<ABSlotMachineItemLoading>();
        // A template without the holder component gets an empty one, so ToGame's wait can end; its
        // check of the two pictures then leaves the default art.
        ABSlotMachineItemLoading_N = holder != nullptr ? holder : art->AddComponent<ABSlotMachineItemLoading>();
        if (preDownload) {
            SlotMachineData_N->MachineItemLoadingDownloadVersion = version;
            SlotMachineData_N->IsMachineItemLoadingDownloadComplete = true;
            MainController::DataSave();
        }
        Debugger::Warn("DownloadComplete {0}-ItemLoading{1}", Code(), version);
    }
    if (!preDownload) co_return;
    slotMachineItemLoadingDownloadRequest.reset();
    // Passing false keeps the loaded objects, as the art instance made above still uses them.
    AssetBundleManager::UnloadAssetBundle(bundle, false);
    UnloadAndGC(1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Tap, tips and download

void SlotMachineItem::OnClick() {
    // The checks run in a fixed order: a client that is too old is told to update before any
    // download or entry, then a visible badge means download, and only a tap without the badge can
    // enter the game.
    if (IsComingSoon() || SlotMachineConfig_N == nullptr || MachineInfo_N == nullptr) return;
    // The minimum itself is enough: with a minimum of 120, version 120 goes on and 119 gets the
    // update tip.
    if (SlotMachineConfig_N->MinClientVersion > IdsModel::VersionInt) {
        Dispatcher::Dispatch(kClientUpdateTip);
        return;
    }
    if (DownloadBtn != nullptr && DownloadBtn->gameObject()->activeSelf() && DownloadBtn->interactable) {
        // At the limit the tap only shows the wait tip; nothing is queued, so the player has to
        // tap again later.
        if (static_cast<int>(SlotMachineDownloadServerList.size()) >= MachineDownloadsMax) {
            StartCoroutine(TipPlay(DownloadWaitTipMask, DownloadWaitTip, WaitTipHeight));
        } else {
            OnDownload();
        }
        return;
    }
    if (IsBuiltIn() || IsMachineCached()) {
        StartCoroutine(ToGame());
    } else {
        // Reached for example while the download runs: the badge is hidden by then, but the bundle
        // isn't cached yet.
        StartCoroutine(TipPlay(DownloadTipMask, DownloadTip, DownloadTipHeight));
    }
}

// Slides a tip in from height to 0, holds it and slides it back. The 2 s wait includes the 0.6 s
// slide, so the tip rests for about 1.4 s, and the mask is up for 2.8 s in all. An active mask
// marks a tip in play and turns away another call.
engine::Routine SlotMachineItem::TipPlay(engine::GameObject* maskObject, engine::RectTransform* tipRect, float height) {
    // Held as Refs and tested again after each wait, because the tile and its tip can be destroyed
    // while the coroutine sleeps.
    engine::Ref<engine::GameObject> mask = maskObject;
    engine::Ref<engine::RectTransform> tip = tipRect;
    if (mask == nullptr || tip == nullptr || mask->activeSelf()) co_return;
    // Shown at once, so that a second tap during the first 0.2 s finds the tip playing.
    mask->SetActive(true);
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (mask == nullptr || tip == nullptr) co_return;
    engine::ScreenListener::Get().Opened(ShownPlace() + "/" + mask->name());
    tip->anchoredPosition.y = height;
    tween::AnchorPosYTo(tip, 0.0f, 0.6f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(2.0f);
    if (tip == nullptr) co_return;
    tween::AnchorPosYTo(tip, height, 0.6f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(0.6f);
    if (mask == nullptr) co_return;
    mask->SetActive(false);
    engine::ScreenListener::Get().Closed(ShownPlace() + "/" + mask->name());
}

void SlotMachineItem::OnDownload() {
    if (IsDownloading) return;
    // Must be set before the dispatch below: this tile receives its own event too, and the flag
    // keeps OnMachineDownload from starting the download again.
    IsDownloading = true;
    if (DownloadMask != nullptr) DownloadMask->gameObject()->SetActive(true);
    ShowBadge(false, false);
    if (gameObject()->activeInHierarchy()) StartCoroutine(SlotMachineDownload());
    auto data = std::make_shared<MachinesDownloadEventData>();
    data->code = Code();
    Dispatcher::Dispatch(kMachineDownload, data);
}

// Lets another tile of the same machine, such as its favourites twin, join a download begun
// elsewhere. Each tile that joins dispatches the event once more, and the chain ends because those
// already downloading ignore it.
Dispatcher::DispatchEventHandler::Result SlotMachineItem::OnMachineDownload(std::shared_ptr<IEventData> payload) {
    const auto data = std::dynamic_pointer_cast<MachinesDownloadEventData>(payload);
    if (data && MachineInfo_N != nullptr && data->code == Code() && !IsDownloading) OnDownload();
    return nullptr;
}

engine::Routine SlotMachineItem::SlotMachineDownload() {
    using AssetBundles::AssetBundleManager;
    auto config = ConfigApplied();
    co_await config;
    if (SlotMachineConfig_N == nullptr || SlotMachineData_N == nullptr) {
        // Without an entry there is nothing to fetch: back to the badge.
        IsDownloading = false;
        if (DownloadMask != nullptr) DownloadMask->gameObject()->SetActive(false);
        ShowBadge(true, true);
        co_return;
    }
    // The tile's own art is forced in alongside the machine, unless a request for it exists
    // already.
    if (slotMachineItemDownloadRequest == nullptr) StartCoroutine(SlotMachineItemDownload(true));
    // The separate loading-art bundle is needed only when the tile's bundle lacks one of the two
    // pictures or hasn't arrived.
    const bool loadingArtMissing = ABSlotMachineItem_N == nullptr || !ABSlotMachineItem_N->SlotMachineLoadingSpr ||
                                   !ABSlotMachineItem_N->SlotMachineLoadingContentSpr;
    if (loadingArtMissing && slotMachineItemLoadingDownloadRequest == nullptr)
        StartCoroutine(SlotMachineItemLoadingDownload(LoadingArtMode::PreDownload));
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The code is listed once even if two tiles of the machine download together, so the machine
    // takes one place of MachineDownloadsMax.
    if (!DownloadListHas()) SlotMachineDownloadServerList.push_back(Code());

    const std::string bundle = BundleName("SlotMachine_{0}");
    // Read once, so the version recorded after the load is the one that was requested, even if the
    // config changes in between.
    const std::int32_t version = SlotMachineConfig_N->MachineDownloadVersion;
    slotMachineDownloadRequest = AssetBundleManager::LoadAssetAsync(
        "", bundle, version, StringFormat::Format("SlotMachine_{0}", Code()), engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-Slot{1}", Code(), version);
    // Runs beside this coroutine and stops by itself once the mask is hidden.
    StartCoroutine(SlotMachineDownloadEffect());
    engine::WaitUntil done(
        [this] { return slotMachineDownloadRequest == nullptr || slotMachineDownloadRequest->IsDone(); });
    co_await done;

    const auto* full = dynamic_cast<AssetBundles::AssetBundleLoadAssetOperationFull*>(slotMachineDownloadRequest.get());
    // Success takes both a full load operation and an empty error text; a request of another type,
    // or none, counts as failed.
    const bool succeeded = full != nullptr && full->m_DownloadingError.empty();
    DownloadListRemove();
    if (succeeded) {
        // IsDownloading stays set after a success, so later "MachineDownload" events for this code
        // don't fetch it again.
        SlotMachineData_N->MachineDownloadVersion = version;
        SlotMachineData_N->IsMachineDownloadComplete = true;
        Debugger::Warn("Download Complete{0}-Slot{1}", Code(), version);
        if (DownloadMask != nullptr) tween::FillAmountTo(DownloadMask, 0.0f, 0.2f)->SetUpdate(true);
        engine::ScreenListener::Get().Shown(ShownPlace() + "/Download", "complete");
    } else {
        Debugger::Warn("slotMachineDownloadRequest.m_DownloadingError :{0}",
                       full != nullptr ? full->m_DownloadingError : std::string("no operation"));
        // Hiding the mask ends the progress loop, and clearing the flag with the badge back lets
        // the player try again.
        if (DownloadMask != nullptr) DownloadMask->gameObject()->SetActive(false);
        IsDownloading = false;
        ShowBadge(true, true);
        engine::ScreenListener::Get().Shown(ShownPlace() + "/Download", "failed");
    }
    slotMachineDownloadRequest.reset();
    // The download only had to bring the bundle onto the device; the loaded objects are dropped
    // with it, and the game is given the name and version to load it by in ToGame.
    AssetBundleManager::UnloadAssetBundle(bundle, true);
    UnloadAndGC(succeeded ? 0.2f : 1.0f);
    MainController::DataSave();
    if (succeeded) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        if (DownloadMask != nullptr) DownloadMask->gameObject()->SetActive(false);
        ShowBadge(false, false);
    }
}

// Once a second, adds a dot to the label and moves the mask towards the part still missing, until
// the mask is hidden or gone.
engine::Routine SlotMachineItem::SlotMachineDownloadEffect() {
    slotMachineDownloadProgress = 0.0f;
    if (DownloadMask != nullptr) DownloadMask->SetFillAmount(1.0f);
    Debugger::Warn("SlotMachineDownloadEffect");
    while (DownloadMask != nullptr && DownloadMask->gameObject()->activeSelf()) {
        if (DownloadLoadingText != nullptr) {
            DownloadLoadingText->gameObject()->SetActive(true);
            std::string text = DownloadLoadingText->text + ".";
            // On reaching the length limit the label starts over from the plain text, so the dots
            // run in a cycle.
            if (text.size() >= DownloadingTextLimit) text = DownloadingText;
            DownloadLoadingText->text = text;
        }
        // Without a request the last known progress is kept, so the mask doesn't jump back.
        if (slotMachineDownloadRequest != nullptr) slotMachineDownloadProgress = slotMachineDownloadRequest->Progress();
        tween::TweenManager::Kill(DownloadMask.get());
        // The mask covers what is left: at a progress of 0.35 it moves to a fill of 0.65 while the
        // reported text says 35%. The previous tween is killed first, as it lasts as long as the
        // loop's pause and could still be running.
        tween::FillAmountTo(DownloadMask, 1.0f - slotMachineDownloadProgress, 1.0f)->SetUpdate(true);
        engine::ScreenListener::Get().Shown(
            ShownPlace() + "/Download",
            (DownloadLoadingText != nullptr ? DownloadLoadingText->text + " " : std::string()) +
                std::to_string(static_cast<int>(slotMachineDownloadProgress * 100.0f + 0.5f)) + "%");
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    if (DownloadLoadingText != nullptr) DownloadLoadingText->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Entry

engine::Routine SlotMachineItem::ToGame() {
    // Entering can wait several frames for art, and the flag keeps a second tap in that time from
    // navigating twice.
    if (IsToGame) co_return;
    IsToGame = true;
    LoadingControllers::LoadingType = LoadingControllers::LoadingEnterGame;
    LoadingControllers::IsLoading = true;
    // The pictures are static, so those of the machine entered before are cleared; otherwise they
    // would show for this one if it has none.
    LoadingControllers::LoadingSpr.reset();
    LoadingControllers::LoadingContentSpr.reset();
    LoadingControllers::LoadingMachineVersion = Code();
    if (ABSlotMachineItem_N != nullptr) {
        if (ABSlotMachineItem_N->SlotMachineLoadingSpr)
            LoadingControllers::LoadingSpr = ABSlotMachineItem_N->SlotMachineLoadingSpr;
        if (ABSlotMachineItem_N->SlotMachineLoadingContentSpr)
            LoadingControllers::LoadingContentSpr = ABSlotMachineItem_N->SlotMachineLoadingContentSpr;
    }
    // The loading-art bundle is the second choice, and only if it is cached, so that a tap never
    // waits here for a network download.
    if ((!LoadingControllers::LoadingSpr || !LoadingControllers::LoadingContentSpr) && SlotMachineConfig_N &&
        AssetBundles::AssetBundleManager::IsVersionCached("", BundleName("SlotMachineItemLoading_{0}"),
                                                          SlotMachineConfig_N->MachineItemLoadingDownloadVersion)) {
        // A load already under way is used as it is instead of being started twice.
        if (slotMachineItemLoadingDownloadRequest == nullptr)
            StartCoroutine(SlotMachineItemLoadingDownload(LoadingArtMode::Entering));
        // A cached bundle that yields no art ends the wait: the loading screen keeps its default art.
        engine::WaitUntil arrived([this] {
            return ABSlotMachineItemLoading_N != nullptr || (slotMachineItemLoadingDownloadRequest != nullptr &&
                                                             slotMachineItemLoadingDownloadRequest->IsDone());
        });
        co_await arrived;
        co_await engine::NextFrame();
        // These pictures are taken only as a pair, and then replace both, so a background from one
        // bundle isn't mixed with a foreground from the other.
        if (ABSlotMachineItemLoading_N != nullptr && ABSlotMachineItemLoading_N->SlotMachineLoadingSpr &&
            ABSlotMachineItemLoading_N->SlotMachineLoadingContentSpr) {
            LoadingControllers::LoadingSpr = ABSlotMachineItemLoading_N->SlotMachineLoadingSpr;
            LoadingControllers::LoadingContentSpr = ABSlotMachineItemLoading_N->SlotMachineLoadingContentSpr;
        }
    }

    const std::int32_t code = Code();
    IGameScreen::GameStartState start;
    start.GameRommId = MachineInfo_N->id;
    start.GameRommCode = code;
    start.IsSlotMachineInLocal = IsBuiltIn();
    start.SlotMachineBundleName = BundleName("SlotMachine_{0}");
    start.SlotMachineBundleVersion = SlotMachineConfig_N ? SlotMachineConfig_N->MachineDownloadVersion : 0;
    start.SlotMachineAssetName = StringFormat::Format("SlotMachine_{0}", code);
    IGameScreen& screen = ServiceSlot<IGameScreen>::Get();
    // The start state, the orientation and the machine's config and data are all stored before the
    // first NavigateTo, so the scenes opened next can read them.
    screen.SetGameStart(start);
    screen.SetIsGameVertical(slotdef::MachineTraits::Of(code)->Portrait);
    ClientBase::SlotMachineConfig_N = SlotMachineConfig_N;
    ClientBase::SlotMachineData_N = SlotMachineData_N;

    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Loading);
    if (const auto record = UserModel::Instance()) {
        // Entering the machine marks its new-slot notice as played, if the player's record has
        // one.
        if (const auto notice = record->LumoraEventData_NewSlot_Get(code)) notice->IsPlayed = true;
    }
    IsToGame = false;
    ClientBase::CurrentRoom_RoomCode = code;
    ClientBase::CurrentRoom_RoomName = MachineInfo_N->name;
    // The type and delay are static inputs of the Transition page and have to be in place before
    // it is opened; GamePlay is the scene it leads to.
    TransitionControllers::TransitionType = ConfigSceneModel::GamePlay;
    TransitionControllers::TransitionDelay = kTransitionDelay;
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Transition);
    if (IsFavoMachines) BottomBarHome::IsFavoToGame = true;
}
