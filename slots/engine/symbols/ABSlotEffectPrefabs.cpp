/*
 * Adds the extended holder's four lists to the field lookup, passing other names on to the base,
 * and on destruction releases its landing effect lists before the base releases its own.
 */
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"

void ABSlotEffectPrefabs::OnDestroy() {
    ReleaseList(WildGetPrefabs);
    ReleaseList(ScaterGetPrefabs);
    ABSlotEffectPrefab::OnDestroy();
}

ABSlotEffectPrefab::TemplateList* ABSlotEffectPrefabs::ListNamed(std::string_view field) {
    if (field == "WildGetPrefabs") return &WildGetPrefabs;
    if (field == "ScaterGetPrefabs") return &ScaterGetPrefabs;
    if (field == "ScaterGetExtraPrefabs") return &ScaterGetExtraPrefabs;
    if (field == "SymbolRewardFrameEffects") return &SymbolRewardFrameEffects;
    return ABSlotEffectPrefab::ListNamed(field);
}
