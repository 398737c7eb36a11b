/*
 * Loads a machine's effect templates when the holder wakes and serves them by name until it is
 * destroyed. LoadAssets fills the fields through TemplateNamed and ListNamed, and the Get methods
 * search the lists it filled through Named. Other code reaches the holder through Instance, so
 * lookups need Awake to have run and must stop at OnDestroy, which empties the lists.
 */
#include "slots/engine/symbols/ABSlotEffectPrefab.h"

#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/SymbolEffectController.h"

ABSlotEffectPrefab* ABSlotEffectPrefab::Instance = nullptr;

void ABSlotEffectPrefab::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotEffectPrefab::LoadAssets() {
    // Both name lookups are virtual, so this one call also fills the lists that a derived holder
    // adds.
    LoadFields<Template>(
        *this, "ABSlotEffectPrefab", engine::BundleAssetKind::Template,
        [this](std::string_view field) { return TemplateNamed(field); },
        [this](std::string_view field) { return ListNamed(field); },
        [this](const std::shared_ptr<engine::BundleAsset>& asset) {
            return Template(TemplateOf(asset, transform(), TemplateNaming::Template));
        });
}

// Empty entries, templates without a SymbolEffectController and null skeletons are skipped, so a
// partly filled list is accepted.
void ABSlotEffectPrefab::ReleaseList(TemplateList& list) {
    for (Template& effectTemplate : list) {
        if (effectTemplate == nullptr) continue;
        const auto* effect = effectTemplate->GetComponent<SymbolEffectController>();
        if (effect == nullptr) continue;
        for (const auto& skeleton : effect->EffectList) {
            if (skeleton == nullptr) continue;
            // Tracks are cleared first, so none is still playing an animation when the next line
            // drops them.
            skeleton->state().ClearTracks();
            skeleton->animations.clear();
        }
    }
    list.clear();
}

void ABSlotEffectPrefab::OnDestroy() {
    for (TemplateList* list : {&SymbolPrefabs, &SymbolBigPrefabs, &WildPrefabs, &ScaterPrefabs}) ReleaseList(*list);
    // A second holder may have woken and taken Instance meanwhile; the check keeps that one
    // registered.
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* ABSlotEffectPrefab::Named(const TemplateList& list, std::string_view name) {
    return FirstNamed(list, name, [](const engine::GameObject& object) -> const std::string& { return object.name(); })
        .get();
}

engine::GameObject* ABSlotEffectPrefab::GetSymbolEffect(std::string_view name) const {
    return Named(SymbolPrefabs, name);
}
engine::GameObject* ABSlotEffectPrefab::GetSymbolBigEffect(std::string_view name) const {
    return Named(SymbolBigPrefabs, name);
}
engine::GameObject* ABSlotEffectPrefab::GetWildEffect(std::string_view name) const { return Named(WildPrefabs, name); }
engine::GameObject* ABSlotEffectPrefab::GetScaterEffect(std::string_view name) const {
    return Named(ScaterPrefabs, name);
}

ABSlotEffectPrefab::Template* ABSlotEffectPrefab::TemplateNamed(std::string_view field) {
    if (field == "WildGetPrefab") return &WildGetPrefab;
    if (field == "ScaterGetPrefab") return &ScaterGetPrefab;
    if (field == "ScaterGetExtraPrefab") return &ScaterGetExtraPrefab;
    if (field == "SymbolRewardFrameEffect") return &SymbolRewardFrameEffect;
    return nullptr;
}

ABSlotEffectPrefab::TemplateList* ABSlotEffectPrefab::ListNamed(std::string_view field) {
    if (field == "SymbolPrefabs") return &SymbolPrefabs;
    if (field == "SymbolBigPrefabs") return &SymbolBigPrefabs;
    if (field == "WildPrefabs") return &WildPrefabs;
    if (field == "ScaterPrefabs") return &ScaterPrefabs;
    return nullptr;
}
