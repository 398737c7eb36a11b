/*
 * Holds the machine's definition text and parses it on request. Waking registers the shared bundle
 * before it starts the load, so when a bundle is named the service can be asked before the text
 * has arrived and answers null until then. Destruction releases the text first and then gives up
 * the registration.
 */
#include "slots/engine/bundle/ABSlotData.h"

#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/bundle/ABSlotBundle.h"
#include "slots/engine/data/SlotData.h"

ABSlotData* ABSlotData::Instance = nullptr;

void ABSlotData::Awake() {
    Instance = this;
    ServiceSlot<ISlotMachineBundle>::Install(&ABSlotBundle::Shared());
    LoadAssets();
}

void ABSlotData::LoadAssets() { LoadAssets(*this); }

void ABSlotData::LoadAssets(engine::Component& owner) {
    LoadFields<std::shared_ptr<engine::TextAsset>>(
        owner, "ABSlotData", engine::BundleAssetKind::Text,
        [this](std::string_view field) { return field == "SlotData" ? &SlotData : nullptr; },
        [](std::string_view) { return nullptr; },
        [](const std::shared_ptr<engine::BundleAsset>& asset) {
            return std::dynamic_pointer_cast<engine::TextAsset>(asset);
        });
}

void ABSlotData::OnDestroy() {
    if (SlotData != nullptr) SlotData->Unload();
    SlotData = nullptr;
    // If a holder that woke later has taken over Instance, the registration serves that one and
    // has to stay.
    if (Instance == this) {
        Instance = nullptr;
        ServiceSlot<ISlotMachineBundle>::Uninstall(&ABSlotBundle::Shared());
    }
}

// The leading :: picks the class, because the member SlotData hides that name here.
std::shared_ptr<::SlotData> ABSlotData::SlotDataGet() const {
    if (SlotData == nullptr || SlotData->isUnloaded()) {
        AppUtilities::Debugger::Error("ABSlotData {0}: no machine definition text", name());
        return nullptr;
    }
    return ::SlotData::Read(SlotData->text, SlotData->name);
}
