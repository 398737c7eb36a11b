#pragma once
// The machine bundle's symbol cell template, which the reel model copies for every reel cell and the presentation
// for the gift flight. One live instance, Instance, set when its object wakes and cleared when it is destroyed.
// Its assets: "Symbol=<template name>" (ABSlotAssetSource).

#include <memory>

#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Component.h"
#include "slots/engine/data/ABSlotAssetSource.h"

class ABSlotSymbolPrefab : public engine::Component, public ABSlotAssetSource {
public:
    static ABSlotSymbolPrefab* Instance;

    // Instantiate builds one cell (with its parts wired); null when the bundle has none.
    std::shared_ptr<engine::TemplateAsset> Symbol;

    // Loads the assets its source names (run when it wakes).
    void LoadAssets();
    // The same with the bundle loads run on `owner` (a holder of a machine object that never wakes, read by a
    // still picture of that machine).
    void LoadAssets(engine::Component& owner);

    void Awake() override;
    void OnDestroy() override;
};
