/*
 * Holds the symbol cell template that ABSlotBundle::InstantiateSymbol finds through Instance.
 * Waking sets Instance and then loads, so when a bundle is named Symbol stays null until its load
 * is done. Destruction clears Instance only if no later holder has taken it over.
 */
#include "slots/engine/bundle/ABSlotSymbolPrefab.h"

ABSlotSymbolPrefab* ABSlotSymbolPrefab::Instance = nullptr;

void ABSlotSymbolPrefab::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotSymbolPrefab::LoadAssets() { LoadAssets(*this); }

void ABSlotSymbolPrefab::LoadAssets(engine::Component& owner) {
    LoadFields<std::shared_ptr<engine::TemplateAsset>>(
        owner, "ABSlotSymbolPrefab", engine::BundleAssetKind::Template,
        [this](std::string_view field) { return field == "Symbol" ? &Symbol : nullptr; },
        [](std::string_view) { return nullptr; },
        [](const std::shared_ptr<engine::BundleAsset>& asset) {
            return std::dynamic_pointer_cast<engine::TemplateAsset>(asset);
        });
}

void ABSlotSymbolPrefab::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
