/*
 * Keeps the open machine's definition text as a bundle asset and parses it on request. Awake
 * publishes the instance and starts the load that fills the SlotData field; SlotDataGet has a
 * result only while that text is present and not unloaded.
 */
#include "slots/engine/ABSlotData.h"

#include "app/log/Debugger.h"
#include "slots/engine/SlotData.h"

ABSlotData* ABSlotData::Instance = nullptr;

void ABSlotData::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotData::LoadAssets() {
    LoadFields<std::shared_ptr<engine::TextAsset>>(
        *this, "ABSlotData", engine::BundleAssetKind::Text,
        [this](std::string_view field) { return field == "SlotData" ? &SlotData : nullptr; },
        [](std::string_view) { return nullptr; },
        [](const std::shared_ptr<engine::BundleAsset>& asset) {
            return std::dynamic_pointer_cast<engine::TextAsset>(asset);
        });
}

void ABSlotData::OnDestroy() {
    if (SlotData != nullptr) SlotData->Unload();
    SlotData = nullptr;
    // A later instance may have taken the place in its own Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<::SlotData> ABSlotData::SlotDataGet() const {
    if (SlotData == nullptr || SlotData->isUnloaded()) {
        AppUtilities::Debugger::Error("ABSlotData {0}: no machine definition text", name());
        return nullptr;
    }
    // The member SlotData hides the type of the same name, hence the leading colons.
    return ::SlotData::Read(SlotData->text, SlotData->name);
}
