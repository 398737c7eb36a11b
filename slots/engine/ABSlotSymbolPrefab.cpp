/*
 * Holds the machine's symbol template, loaded from its bundle on waking and reachable through the
 * static instance until this component is destroyed.
 */
#include "slots/engine/ABSlotSymbolPrefab.h"

ABSlotSymbolPrefab* ABSlotSymbolPrefab::Instance = nullptr;

void ABSlotSymbolPrefab::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotSymbolPrefab::LoadAssets() {
    ABSlotAssetSource::Load(
        *this, "ABSlotSymbolPrefab",
        [](const std::string& field) -> std::optional<engine::BundleAssetKind> {
            if (field == "Symbol") return engine::BundleAssetKind::Template;
            return std::nullopt;
        },
        [this](const std::string&, std::size_t index, const std::shared_ptr<engine::BundleAsset>& asset) {
            // Only the first asset of the field is kept; one that is not a template leaves Symbol
            // null.
            if (index == 0) Symbol = std::dynamic_pointer_cast<engine::TemplateAsset>(asset);
        });
}

void ABSlotSymbolPrefab::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
