/*
 * Turns the entries of a parsed bundle into typed assets, either at once or in a later frame step.
 * Successful loads build a new object per call, and the bundle keeps only weak references to them,
 * so that Unload(true) can empty those still held elsewhere. Asynchronous loads wait in one queue
 * shared by all bundles, which CompletePending drains through LoadAsset. That queue and the live
 * count sit in a static without a lock, which is why everything here has to stay on one thread.
 */
#include "platform/engine/bundles/AssetBundle.h"

#include <bit>
#include <cstring>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/FrameServices.h"

namespace engine {

namespace {

// The weak reference means a queued load does not keep its bundle alive: if the bundle is gone by
// the step, the request completes with null. The request is held strongly, so it can be completed
// even when the caller has let go of it.
struct Pending {
    std::weak_ptr<AssetBundle> bundle;
    std::string assetName;
    BundleAssetKind kind;
    std::shared_ptr<AssetBundleRequest> request;
};

struct State {
    int live = 0;
    // Zero means that CompletePending has not been registered yet.
    int stepId = 0;
    std::vector<Pending> pending;
};

State& Shared() {
    static State state;
    return state;
}

void CompletePending() {
    std::vector<Pending> due;
    // Swapping the queue out first means a load queued while this runs lands in the fresh vector
    // and waits for the next step, instead of growing the vector being walked.
    due.swap(Shared().pending);
    for (auto& item : due) {
        const auto bundle = item.bundle.lock();
        item.request->Complete(bundle ? bundle->LoadAsset(item.assetName, item.kind) : nullptr);
    }
}

// Builds the value byte by byte, so host byte order and alignment do not matter: 00 00 80 3F
// becomes 0x3F800000, which is 1.0. There is no bounds check; the caller must know that four bytes
// exist at `at`.
float FloatAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return std::bit_cast<float>(raw);
}

const char* KindName(BundleAssetKind kind) {
    switch (kind) {
    case BundleAssetKind::Template: return "template";
    case BundleAssetKind::Text: return "text";
    case BundleAssetKind::Sprite: return "sprite";
    case BundleAssetKind::Clip: return "clip";
    }
    return "asset";
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Create(std::string name, BundleFile file) {
    ++Shared().live;
    // The deleter lowers the live count only for a bundle that was never unloaded, since Unload
    // has already lowered it for the others.
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name), std::move(file)), [](AssetBundle* bundle) {
        if (!bundle->unloaded_) --Shared().live;
        delete bundle;
    });
}

int AssetBundle::LiveCount() { return Shared().live; }

bool AssetBundle::Contains(std::string_view assetName) const { return !unloaded_ && file_.Find(assetName); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded_) return names;
    for (const auto& entry : file_.entries()) names.push_back(entry.name);
    return names;
}

std::shared_ptr<BundleAsset> AssetBundle::LoadAsset(std::string_view assetName, BundleAssetKind kind) {
    if (unloaded_) {
        Debug::LogError("AssetBundle " + name_ + ": load of " + std::string(assetName) + " after unload");
        return nullptr;
    }
    const BundleEntry* entry = file_.Find(assetName);
    if (entry == nullptr) {
        Debug::LogError("AssetBundle " + name_ + " holds no asset " + std::string(assetName));
        return nullptr;
    }
    // This has to come before the switch, whose branches read fixed offsets by kind: a three-byte
    // text decoded as a sprite would be read past its end.
    if (entry->kind != kind) {
        Debug::LogError("AssetBundle " + name_ + ": " + entry->name + " is a " + KindName(entry->kind) + ", not a " +
                        KindName(kind));
        return nullptr;
    }
    const auto bytes = file_.Bytes(*entry);
    std::shared_ptr<BundleAsset> asset;
    switch (kind) {
    case BundleAssetKind::Text: {
        auto text = std::make_shared<TextAsset>();
        text->text.assign(bytes.begin(), bytes.end());
        asset = text;
        break;
    }
    case BundleAssetKind::Template: {
        auto made = ObjectTemplate::FromText(
            name_ + "/" + entry->name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!made) return nullptr;  // logged by the template
        auto held = std::make_shared<TemplateAsset>();
        held->objectTemplate = std::move(made);
        asset = held;
        break;
    }
    case BundleAssetKind::Sprite: {
        // Sizes were checked when the bundle was read.
        auto sprite = std::make_shared<SpriteAsset>();
        sprite->sprite = Sprite::Placeholder(entry->name, FloatAt(bytes, 0), FloatAt(bytes, 4));
        // The two sizes fill the first 8 bytes and the rest is the picture, so a payload of
        // exactly 8 bytes stays a placeholder without a texture.
        if (bytes.size() > 8) {
            auto texture = std::make_shared<Texture2D>(0, 0);
            if (!texture->LoadImage(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end()))) {
                Debug::LogError("AssetBundle " + name_ + ": the picture of " + entry->name +
                                " is not a PNG or JPEG image");
                return nullptr;
            }
            texture->name = entry->name;
            sprite->sprite->texture = std::move(texture);
        }
        asset = sprite;
        break;
    }
    case BundleAssetKind::Clip: {
        auto clip = std::make_shared<ClipAsset>();
        // BundleFile::Read accepts clips of exactly 10 bytes, so offsets 0 to 9 exist. Frequency
        // bytes 44 AC 00 00 give 0xAC44, or 44100.
        clip->length = FloatAt(bytes, 0);
        clip->frequency = static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
                          static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
        clip->channels = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
        asset = clip;
        break;
    }
    }
    asset->name = entry->name;
    // Expired references are dropped on each successful load, so repeated loads do not grow the
    // list beyond the assets still in use.
    std::erase_if(loaded_, [](const std::weak_ptr<BundleAsset>& held) { return held.expired(); });
    loaded_.push_back(asset);
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string assetName, BundleAssetKind kind) {
    State& state = Shared();
    // The step is registered by the first asynchronous load and then serves every bundle. Nothing
    // is checked here; a missing name shows up when the step calls LoadAsset.
    if (state.stepId == 0) state.stepId = FrameServices::Add(&CompletePending);
    auto request = std::make_shared<AssetBundleRequest>();
    state.pending.push_back({weak_from_this(), std::move(assetName), kind, request});
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The first call decides: Unload(true) after Unload(false) does nothing, because the
    // references to the loaded assets are already gone.
    if (unloaded_) return;
    unloaded_ = true;
    --Shared().live;
    if (unloadAllLoadedObjects) {
        for (const auto& held : loaded_) {
            if (const auto asset = held.lock()) asset->Unload();
        }
    }
    loaded_.clear();
    // Pointers from Find and spans from Bytes point into the old file and must not be used after
    // this.
    file_ = BundleFile();
}

}  // namespace engine
