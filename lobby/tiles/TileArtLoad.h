#pragma once
// The load of a machine's tile-art bundle ("SlotMachineItem_{code}") that the lobby tile and the favourites
// editor's tile share: wait for the start-up configuration (end without record or entry), load at once when the
// bundle is cached (or when forced), else wait in 0.2 s real-time steps while any bundle download is in flight;
// on arrival build the art under the tile, inactive and first, record version and completion in the player record.
// Run it as a routine of the tile that owns `request` and `holder`. Main thread only.

#include <cstdint>
#include <memory>

#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ABSlotMachineItem;
class SlotMachineConfig;
class SlotMachineData;

class TileArtLoad {
public:
    struct Target {
        std::int32_t code = 0;
        std::shared_ptr<SlotMachineConfig> config;
        std::shared_ptr<SlotMachineData> record;
        engine::Transform* parent = nullptr;
    };
    static engine::Routine Run(Target target, bool force,
                               std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation>& request,
                               engine::Ref<ABSlotMachineItem>& holder);
    // The asset of a finished load built under `parent`, inactive, scale 1, first sibling; null when none came.
    static engine::GameObject* Instantiate(AssetBundles::AssetBundleLoadAssetOperation* operation,
                                           engine::Transform* parent);
    // The lower-case bundle name of a format ("SlotMachine_{0}") and a code.
    static std::string BundleName(const char* format, std::int32_t code);
};
