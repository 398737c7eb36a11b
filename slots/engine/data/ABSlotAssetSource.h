#pragma once
// Where a machine bundle holder (ABSlotData, ABSlotSprite, ABSlotSound, ABSlotSymbolPrefab, ABSlotEffectPrefab)
// finds its assets. The holder's template names them, because sprites, clips and lists have no template form:
//
//   "Bundle": "SlotMachine_1", "BundleVersion": 3,          the machine bundle, loaded through IBundleService
//   "Resources": "SlotMachines/SlotMachine_1",              or a folder of the built-in resources (no Bundle)
//   "Assets": "SymbolSprite=1,2,9,9_2; BgSprite=BgSprite_1"  holder field = asset names, in list order
//
// A field name the holder does not know, or a malformed entry, is logged and skipped. An asset that cannot be
// loaded leaves its entry empty (the lookups skip empty entries), which is how a missing asset looks anyway.
//
// Built-in assets: a text is the resource at folder/name, a template the object description at folder/name, a
// clip the clip record at folder/name (audio::ClipResources); a built-in sprite is a placeholder of the name.
//
// Bundle loads finish over frames: the holder's routine Load waits on them and fills the entries as they arrive;
// `loaded` turns true once every asset has been asked for and answered. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Component.h"

struct ABSlotAssetEntry {
    std::string field;
    std::vector<std::string> names;
};

class ABSlotAssetSource {
public:
    std::string Bundle;
    int BundleVersion = 0;
    std::string Resources;
    std::string Assets;
    bool loaded = false;

    // The entries of Assets; malformed ones are logged (with `holder` naming the holder) and left out.
    std::vector<ABSlotAssetEntry> Entries(std::string_view holder) const;

    // One loaded asset (null when it could not be loaded) for entry `index` of `field`.
    using Fill = std::function<void(const std::string& field, std::size_t index,
                                    const std::shared_ptr<engine::BundleAsset>& asset)>;
    // The kind of asset a field holds; nothing for a field the holder does not know.
    using KindOf = std::function<std::optional<engine::BundleAssetKind>(const std::string& field)>;

    // Loads every asset: built-in ones at once, bundle ones in a routine on `owner`. Sets `loaded` when done.
    void Load(engine::Component& owner, std::string_view holder, const KindOf& kindOf, Fill fill);

    // Load for a holder whose fields all hold one kind of asset: `single` finds a one-asset field by name, `list`
    // a list field (either may answer null), and `convert` makes the field's value of a loaded asset.
    template <class T>
    void LoadFields(engine::Component& owner, std::string_view holder, engine::BundleAssetKind kind,
                    std::function<T*(std::string_view)> single, std::function<std::vector<T>*(std::string_view)> list,
                    std::function<T(const std::shared_ptr<engine::BundleAsset>&)> convert) {
        Load(
            owner, holder,
            [=](const std::string& field) -> std::optional<engine::BundleAssetKind> {
                if (single(field) == nullptr && list(field) == nullptr) return std::nullopt;
                return kind;
            },
            [=](const std::string& field, std::size_t index, const std::shared_ptr<engine::BundleAsset>& asset) {
                if (std::vector<T>* entries = list(field)) {
                    if (entries->size() <= index) entries->resize(index + 1);
                    (*entries)[index] = convert(asset);
                } else if (T* value = single(field); value != nullptr && index == 0) {
                    *value = convert(asset);
                }
            });
    }

private:
    std::shared_ptr<engine::BundleAsset> LoadBuiltIn(const std::string& name, engine::BundleAssetKind kind) const;
    struct Request {
        std::string field;
        std::size_t index;
        std::string name;
        engine::BundleAssetKind kind;
    };
    static engine::Routine LoadFromBundle(ABSlotAssetSource* source, std::vector<Request> requests, Fill fill);
};

// The clip of a loaded clip asset (null for none), named after the asset.
namespace audio {
class AudioClip;
}
std::shared_ptr<audio::AudioClip> ClipOf(const std::shared_ptr<engine::BundleAsset>& asset);
// The sprite of a loaded sprite asset (null for none), named after the asset when it has no name.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::BundleAsset>& asset);
// A template asset made an inactive object under `holder`, that cells and machines copy; null for none. It is
// named after the asset, or, for templates looked up by the name their machine gives them (the asset's name
// carries the machine's code), after its template.
namespace engine {
class Transform;
}
enum class TemplateNaming { Asset, Template };
engine::GameObject* TemplateOf(const std::shared_ptr<engine::BundleAsset>& asset, engine::Transform* holder,
                               TemplateNaming naming = TemplateNaming::Asset);
// The first present entry of `list` whose name equals `name` exactly (`nameOf` gives an entry's name), or null.
template <class List, class NameOf>
typename List::value_type FirstNamed(const List& list, std::string_view name, NameOf nameOf) {
    for (const auto& entry : list) {
        if (entry != nullptr && nameOf(*entry) == name) return entry;
    }
    return {};
}
