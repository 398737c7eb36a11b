#pragma once
// One machine of a lobby strip: its tile art, a download badge while the machine's bundle is not in the device
// cache at the configured version, the machine download with its progress display, the refusal of machines that
// need a newer client, and the entry through the loading and transition scenes. The same tile serves the main
// strip and the favourites strip (IsFavoMachines).
//
// Every decision about downloading asks the cache (AssetBundleManager::IsVersionCached) with the version of the
// machine's configuration entry; the player record's versions are a record only, so raising a version in the
// configuration makes the tile download again. Machines 1 and 5 are built in (SlotMachineData::IsLocal): no badge,
// no download.
//
// Tap (OnClick): the coming-soon tile and a tile without configuration entry ignore it; a MinClientVersion above
// the client's raises "ClientUpdateTip"; with the badge shown, a third simultaneous machine download is refused
// with the wait tip (SlotMachineDownloadServerList holds the running ones), otherwise the download starts; a
// built-in or cached machine is entered; a machine still downloading plays the download tip.
//
// Download: the mask covers the part not yet downloaded and the progress text cycles once a real second
// ("DOWNLOADING", a dot more each second, back at 15 characters). Success hides mask and badge for good (taps
// enter); failure logs, shows the badge again and the next tap retries. Either way the machine bundle is released
// with its objects, "UnloadAndGC" is raised and the player record saved. "MachineDownload" tells the twin tile of
// the other strip to show the same download.
//
// Highlight (PlayEffectStart, picked by the strip): a tile whose art is animated plays it for 10 real seconds and
// freezes it again. Otherwise the tile-effect bundle is loaded and its animation
// (skeleton, or the effect object as it is) plays over the machine button in place of the picture for 10 real
// seconds; then the picture comes back, the effect is destroyed and the bundle released ("UnloadAndGC" 30 s
// later). StopItemEffect ends a highlight at once the same way. The next highlight loads the bundle again.
//
// Entry (ToGame): one at a time (IsToGame); fills the loading scene's and the game scene's start state (the
// portrait flag for a machine whose traits say portrait) and the client's current room, then navigates "Loading"
// and "Transition". All waits are real time; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"

namespace ProtoMessage {
class MachineInfo;
}
namespace skeleton {
class SkeletonGraphic;
}
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class ABSlotMachineItem;
class ABSlotMachineItemEffect;
class ABSlotMachineItemLoading;
class SlotMachineConfig;
class SlotMachineData;

class SlotMachineItem : public engine::Component {
public:
    // The name of the strip's closing tile, which has no machine.
    static constexpr const char* ComingSoonName = "SlotMachineComingsoon";
    // Machine downloads that taps may run at once.
    static constexpr int MachineDownloadsMax = 2;
    // The progress text, and its length at which it starts again.
    static constexpr const char* DownloadingText = "DOWNLOADING";
    static constexpr std::size_t DownloadingTextLimit = 15;
    // The heights the two tips slide in from.
    static constexpr float WaitTipHeight = 184.0f;
    static constexpr float DownloadTipHeight = 56.0f;
    // How long a highlight plays, and the delay of the release of its bundle's memory after it.
    static constexpr float EffectSeconds = 10.0f;
    static constexpr float EffectUnloadDelay = 30.0f;

    enum class LoadingArtMode { Entering, PreDownload };

    static inline SlotMachineItem* Instance = nullptr;
    // Machine codes whose download routine runs; shared by every tile for the life of the process.
    static inline std::vector<std::int32_t> SlotMachineDownloadServerList;
    // An entry is under way.
    static inline bool IsToGame = false;

    // ---- identity, set by the strip before Intial
    bool IsFavoMachines = false;
    int Index = 0;
    std::shared_ptr<ProtoMessage::MachineInfo> MachineInfo_N;
    std::shared_ptr<SlotMachineConfig> SlotMachineConfig_N;
    std::shared_ptr<SlotMachineData> SlotMachineData_N;

    // ---- template views (laid out by TileLayout)
    engine::Ref<engine::RectTransform> ItemRectTransform;
    engine::Ref<engine::Button> SlotMachineBtn;
    engine::Ref<engine::GameObject> SlotMachineBtnContainer;
    engine::Ref<engine::Image> SlotMachineIcon_N;
    engine::Ref<engine::GameObject> DownloadWaitTipMask;
    engine::Ref<engine::RectTransform> DownloadWaitTip;
    engine::Ref<engine::GameObject> DownloadTipMask;
    engine::Ref<engine::RectTransform> DownloadTip;
    engine::Ref<engine::Text> DownloadLoadingText;
    engine::Ref<engine::Image> DownloadMask;
    engine::Ref<engine::Button> DownloadBtn;

    // ---- art and downloads
    engine::Ref<ABSlotMachineItem> ABSlotMachineItem_N;
    engine::Ref<ABSlotMachineItemLoading> ABSlotMachineItemLoading_N;
    bool SlotMachineItemBuilding = false;
    bool SlotMachineItemBuildComplete = false;
    float SlotMachineItemBuildDelay = 0.0f;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> slotMachineItemDownloadRequest;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> slotMachineDownloadRequest;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> slotMachineItemLoadingDownloadRequest;
    float slotMachineDownloadProgress = 0.0f;
    bool IsDownloading = false;
    // The highlight: the skeleton shown over the button, or the effect object without skeleton, its holder and
    // the load of its bundle.
    engine::Ref<skeleton::SkeletonGraphic> SlotMachineEffect_N;
    engine::Ref<engine::GameObject> SlotMachineEffectGO_N;
    engine::Ref<ABSlotMachineItemEffect> ABSlotMachineItemEffect_N;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> slotMachineItemEffectDownloadRequest;

    void Awake() override;
    void OnDestroy() override;

    void Intial();
    void OnClick();
    void OnDownload();
    Dispatcher::DispatchEventHandler::Result OnMachineDownload(std::shared_ptr<IEventData> payload);
    // The strip's scroll pass: the button's scale, and the art build's delay from the distance to the centre.
    void SetBtnMachineScale(float scale, float distance);
    // The strip's highlight scheduler and scroll handling.
    void PlayEffectStart();
    void StopItemEffect();
    // The tile shows a highlight.
    bool IsEffectShown() const { return SlotMachineEffect_N != nullptr || SlotMachineEffectGO_N != nullptr; }
    // The art build's delay for a distance to the strip centre: 0.5 s below 800, 0.1 s more per 800, at most 1 s.
    static float BuildDelayFor(float distance);

    bool IsComingSoon() const;
    // The machine code, 0 without machine.
    std::int32_t Code() const;
    // The machine is built into the app.
    bool IsBuiltIn() const;
    // The machine bundle is in the cache at the configured version.
    bool IsMachineCached() const;
    // Where the tile reports its progress texts to the screen listener.
    std::string ShownPlace() const;

private:
    engine::Routine SlotMachineItemBuild();
    engine::Routine SlotMachineItemDownload(bool force);
    engine::Routine SlotMachineItemLoadingDownload(LoadingArtMode mode);
    engine::Routine SlotMachineDownload();
    engine::Routine SlotMachineDownloadEffect();
    engine::Routine TipPlay(engine::GameObject* mask, engine::RectTransform* tip, float height);
    engine::Routine ToGame();
    engine::Routine PlayEffect();
    engine::Routine SlotMachineItemEffectDownload();
    // Ends a highlight: the picture back, the effect and its holder destroyed, the bundle released.
    void EffectCleanup();
    // The art build's animated picture: the tile-art holder's skeleton over the button, frozen on its first frame.
    void ShowTileSkeleton();
    void ShowIcon(bool shown);
    bool DownloadListHas() const;
    void DownloadListRemove();
    void ShowBadge(bool shown, bool interactable);
    static void UnloadAndGC(float delay);
    std::string BundleName(const char* format) const;

    engine::Coroutine effectRoutine_;
    Dispatcher::DispatchEventHandler machineDownloadHandler_{this, &SlotMachineItem::OnMachineDownload};
};
