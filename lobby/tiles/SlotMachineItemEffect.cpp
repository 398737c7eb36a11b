// The tile's highlight: the tile-effect bundle's animation played over the machine button for a while, then
// cleaned away.
#include "app/configrecords/SlotMachineConfig.h"
#include "app/log/Debugger.h"
#include "app/player/SlotMachineData.h"
#include "app/text/StringFormat.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/tiles/ABSlotMachineItem.h"
#include "lobby/tiles/ABSlotMachineItemEffect.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/TileArtLoad.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"

using AppUtilities::Debugger;

namespace {

// The effect sits over the button's first child (its picture).
constexpr int kEffectSibling = 1;

// A copy of the skeleton over the button's picture, active.
skeleton::SkeletonGraphic* CopyOver(engine::Transform* button, skeleton::SkeletonGraphic& source) {
    // The source stays untouched and only the copy is shown, so the holder can serve as a template
    // for further copies. The parent must be set before the sibling index, because the index
    // orders the copy among the button's children.
    engine::GameObject* copy = engine::GameObject::Instantiate(source.gameObject());
    copy->transform()->SetParent(button, false);
    copy->transform()->SetSiblingIndex(kEffectSibling);
    copy->SetActive(true);
    return copy->GetComponent<skeleton::SkeletonGraphic>();
}

// Serves a first play and a replay alike. The freeze must be lifted because a tile skeleton stands
// frozen between highlights, and clearing the tracks makes a replay start from the beginning
// instead of continuing what was on them. The last argument of SetAnimation turns looping off, so
// the animation runs once even if it is shorter than the highlight.
void Play(skeleton::SkeletonGraphic& effect, const std::string& animation) {
    effect.freeze = false;
    effect.state().ClearTracks();
    effect.state().SetAnimation(0, animation, false);
    effect.gameObject()->SetActive(true);
}

}  // namespace

void SlotMachineItem::ShowIcon(bool shown) {
    if (SlotMachineIcon_N != nullptr) SlotMachineIcon_N->gameObject()->SetActive(shown);
}

// Calling this during a highlight restarts its time: the old routine is stopped in its wait, so a
// second call 6 seconds in ends the highlight at 16 seconds, not 10. An inactive tile is left
// alone, since coroutines need an active object.
void SlotMachineItem::PlayEffectStart() {
    if (!gameObject()->activeInHierarchy()) return;
    if (effectRoutine_.IsRunning()) StopCoroutine(effectRoutine_);
    effectRoutine_ = StartCoroutine(PlayEffect());
}

// Needs the tile art, because the art decides between the two kinds of highlight; before it is
// built the call has no effect.
engine::Routine SlotMachineItem::PlayEffect() {
    if (ABSlotMachineItem_N == nullptr || SlotMachineBtn == nullptr) co_return;
    engine::Transform* button = SlotMachineBtn->transform();
    // An animated tile picture plays itself and freezes again; the picture stays as it is.
    if (ABSlotMachineItem_N->SlotMachineEffect != nullptr) {
        // ShowTileSkeleton usually made this copy already. It is made here when there is none, for
        // instance after EffectCleanup destroyed it.
        if (SlotMachineEffect_N == nullptr)
            SlotMachineEffect_N = CopyOver(button, *ABSlotMachineItem_N->SlotMachineEffect);
        if (SlotMachineEffect_N == nullptr) co_return;
        Play(*SlotMachineEffect_N, ABSlotMachineItem_N->SlotMachineEffectName);
        co_await engine::WaitForSecondsRealtime(EffectSeconds);
        // The reference is tested again because the copy may have gone during the wait. It is only
        // frozen, not destroyed, so the next highlight replays the same copy.
        if (SlotMachineEffect_N != nullptr) SlotMachineEffect_N->freeze = true;
        co_return;
    }
    // An effect still on the tile means an earlier highlight was restarted before its cleanup; it
    // is replayed below rather than loaded and copied a second time.
    if (!IsEffectShown()) {
        // A holder that a stopped highlight left behind serves again.
        if (ABSlotMachineItemEffect_N == nullptr) co_await StartCoroutine(SlotMachineItemEffectDownload());
        // A load that ended without the holder leaves the tile as it was.
        if (ABSlotMachineItemEffect_N == nullptr) co_return;
        ABSlotMachineItemEffect* holder = ABSlotMachineItemEffect_N;
        if (holder->SlotMachineEffect != nullptr) {
            SlotMachineEffect_N = CopyOver(button, *holder->SlotMachineEffect);
            if (SlotMachineEffect_N != nullptr) Play(*SlotMachineEffect_N, holder->SlotMachineEffectName);
        } else {
            // Without a skeleton the whole holder object is copied. Copy and holder are then two
            // objects, and EffectCleanup destroys both.
            engine::GameObject* copy = engine::GameObject::Instantiate(holder->gameObject());
            copy->transform()->SetParent(button, false);
            copy->transform()->SetSiblingIndex(kEffectSibling);
            copy->SetActive(true);
            SlotMachineEffectGO_N = copy;
        }
    } else if (SlotMachineEffect_N != nullptr && ABSlotMachineItemEffect_N != nullptr) {
        Play(*SlotMachineEffect_N, ABSlotMachineItemEffect_N->SlotMachineEffectName);
    } else if (SlotMachineEffectGO_N != nullptr) {
        SlotMachineEffectGO_N->SetActive(true);
    }
    // Hidden only now, so the picture stays visible while the bundle loads and remains when the
    // load brings nothing.
    ShowIcon(false);
    co_await engine::WaitForSecondsRealtime(EffectSeconds);
    EffectCleanup();
}

// Leaves its result in ABSlotMachineItemEffect_N; PlayEffect reads a null there as a failed load.
// The configured version is read only after the network configuration has arrived, so the wait has
// to come first.
engine::Routine SlotMachineItem::SlotMachineItemEffectDownload() {
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    if (SlotMachineData_N == nullptr || SlotMachineConfig_N == nullptr) co_return;
    const std::string bundle = BundleName("SlotMachineItemEffect_{0}");
    const std::int32_t version = SlotMachineConfig_N->MachineItemEffectDownloadVersion;
    slotMachineItemEffectDownloadRequest = AssetBundles::AssetBundleManager::LoadAssetAsync(
        "", bundle, version, StringFormat::Format("SlotMachineItemEffect_{0}", Code()),
        engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-ItemEffect{1}", Code(), version);
    // A local share of the request, also captured by the wait's predicate, keeps it alive when
    // EffectCleanup resets the member in the meantime.
    const auto request = slotMachineItemEffectDownloadRequest;
    if (request == nullptr) co_return;
    engine::WaitUntil done([request] { return request->IsDone(); });
    co_await done;
    engine::GameObject* art = TileArtLoad::Instantiate(request.get(), transform());
    if (art == nullptr) {
        Debugger::Warn("SlotMachineItem: the tile effect {0}-ItemEffect{1} did not arrive", Code(), version);
        co_return;
    }
    auto* holder = art->GetComponent<ABSlotMachineItemEffect>();
    // An object that lacks the component is given one, so PlayEffect finds a holder for any art
    // that arrived.
    ABSlotMachineItemEffect_N = holder != nullptr ? holder : art->AddComponent<ABSlotMachineItemEffect>();
    // Written after the art has arrived, so a failed load leaves the old record, and an unchanged
    // version writes nothing.
    if (SlotMachineData_N->MachineItemEffectDownloadVersion != version) {
        SlotMachineData_N->MachineItemEffectDownloadVersion = version;
        SlotMachineData_N->IsMachineItemEffectDownloadComplete = true;
    }
    Debugger::Warn("DownloadComplete {0}-ItemEffect{1}", Code(), version);
}

void SlotMachineItem::ShowTileSkeleton() {
    ABSlotMachineItem* art = ABSlotMachineItem_N;
    if (art == nullptr || art->SlotMachineEffect == nullptr || SlotMachineBtn == nullptr) return;
    ShowIcon(false);
    SlotMachineEffect_N = CopyOver(SlotMachineBtn->transform(), *art->SlotMachineEffect);
    if (SlotMachineEffect_N == nullptr) return;
    // Its first frame, standing still until a highlight plays it.
    SlotMachineEffect_N->freeze = true;
    SlotMachineEffect_N->state().ClearTracks();
    SlotMachineEffect_N->state().SetAnimation(0, art->SlotMachineEffectName, false);
}

// The routine is stopped before the cleanup; otherwise it would wake at the end of its wait and
// clean up again, possibly in the middle of a later highlight.
void SlotMachineItem::StopItemEffect() {
    if (!IsEffectShown()) return;
    if (effectRoutine_.IsRunning()) StopCoroutine(effectRoutine_);
    EffectCleanup();
}

// Shared by the normal end of a bundle highlight and by StopItemEffect, so each part may be
// missing and is tested. The copies and the holder are destroyed and the request dropped before
// the bundle they came from is released.
void SlotMachineItem::EffectCleanup() {
    ShowIcon(true);
    if (SlotMachineEffect_N != nullptr) {
        SlotMachineEffect_N->freeze = true;
        SlotMachineEffect_N->gameObject()->SetActive(false);
        engine::Object::Destroy(SlotMachineEffect_N->gameObject());
    }
    // Cleared at once so that IsEffectShown turns false and the next PlayEffect takes its loading
    // branch.
    SlotMachineEffect_N = nullptr;
    if (SlotMachineEffectGO_N != nullptr) engine::Object::Destroy(SlotMachineEffectGO_N.get());
    SlotMachineEffectGO_N = nullptr;
    if (ABSlotMachineItemEffect_N != nullptr) engine::Object::Destroy(ABSlotMachineItemEffect_N->gameObject());
    ABSlotMachineItemEffect_N = nullptr;
    slotMachineItemEffectDownloadRequest.reset();
    AssetBundles::AssetBundleManager::UnloadAssetBundle(BundleName("SlotMachineItemEffect_{0}"), false);
    UnloadAndGC(EffectUnloadDelay);
}
