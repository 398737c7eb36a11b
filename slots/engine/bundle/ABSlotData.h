#pragma once
// The machine bundle's definition text (a text asset holding the machine definition XML). One live instance,
// Instance, set when its object wakes and cleared when it is destroyed; the destruction unloads the text.
// Its assets: "SlotData=<asset name>" (ABSlotAssetSource).

#include <memory>

#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Component.h"
#include "slots/engine/data/ABSlotAssetSource.h"

class SlotData;

class ABSlotData : public engine::Component, public ABSlotAssetSource {
public:
    static ABSlotData* Instance;

    std::shared_ptr<engine::TextAsset> SlotData;

    // A new machine definition parsed from the text at each call; null (logged) without a text or for a bad one.
    std::shared_ptr<::SlotData> SlotDataGet() const;

    // Loads the assets its source names (run when it wakes).
    void LoadAssets();
    // The same with the bundle loads run on `owner` (a holder of a machine object that never wakes, read by a
    // still picture of that machine).
    void LoadAssets(engine::Component& owner);

    void Awake() override;
    void OnDestroy() override;
};
