#pragma once
// One machine of the favourites editor: its tile picture (loaded from the tile-art bundle as the lobby tile does,
// after a delay of 0.2 s per page) and a heart that shows whether it is a favourite. A tap raises
// "FavoMachineSelect" with the machine's code; the editor decides. Main thread only.

#include <cstdint>
#include <memory>

#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace ProtoMessage {
class MachineInfo;
}
namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class ABSlotMachineItem;
class SlotMachineConfig;
class SlotMachineData;

class SlotMachineItem_FavoMachineEdit : public engine::Component {
public:
    static inline SlotMachineItem_FavoMachineEdit* CurrentSelect = nullptr;

    int Index = 0;
    std::shared_ptr<ProtoMessage::MachineInfo> MachineInfo_N;
    std::shared_ptr<SlotMachineConfig> SlotMachineConfig_N;
    std::shared_ptr<SlotMachineData> SlotMachineData_N;
    engine::Ref<engine::Image> SlotMachineIcon_N;
    engine::Ref<ABSlotMachineItem> ABSlotMachineItem_N;
    engine::Ref<engine::Image> FavoBtnIma;
    std::shared_ptr<engine::Sprite> FavoHeartOn;
    std::shared_ptr<engine::Sprite> FavoHeartOff;
    bool IsFavo = false;
    bool SlotMachineItemBuilding = false;
    bool SlotMachineItemBuildComplete = false;
    float SlotMachineItemBuildDelay = 0.0f;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> slotMachineItemDownloadRequest;

    void OnDestroy() override;

    void Intial();
    void SetFavo(bool favo);
    void OnFavoMachineSelect();

private:
    engine::Routine Build();
};
