#include "slots/engine/ABSlotData.h"

#include "app/log/Debugger.h"
#include "slots/engine/SlotData.h"

ABSlotData* ABSlotData::Instance = nullptr;

void ABSlotData::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotData::LoadAssets() {
    ABSlotAssetSource::Load(
        *this, "ABSlotData",
        [](const std::string& field) -> std::optional<engine::BundleAssetKind> {
            if (field == "SlotData") return engine::BundleAssetKind::Text;
            return std::nullopt;
        },
        [this](const std::string&, std::size_t index, const std::shared_ptr<engine::BundleAsset>& asset) {
            if (index == 0) SlotData = std::dynamic_pointer_cast<engine::TextAsset>(asset);
        });
}

void ABSlotData::OnDestroy() {
    if (SlotData != nullptr) SlotData->Unload();
    SlotData = nullptr;
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<::SlotData> ABSlotData::SlotDataGet() const {
    if (SlotData == nullptr || SlotData->isUnloaded()) {
        AppUtilities::Debugger::Error("ABSlotData {0}: no machine definition text", name());
        return nullptr;
    }
    return ::SlotData::Read(SlotData->text, SlotData->name);
}
