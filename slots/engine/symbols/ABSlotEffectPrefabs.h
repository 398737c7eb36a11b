#pragma once
// The effect holder of machines with several kinds of wild or scatter: ABSlotEffectPrefab plus arrays of landing
// effects with their lengths, extra scatter landing effects and win frames, each found by name. Reached through
// ABSlotEffectPrefab::Instance; users that need the arrays check the kind (dynamic_cast). Its assets are named as
// its base's; the lengths are set in code (a list has no template form). The destruction releases the skeletons
// of WildGetPrefabs and ScaterGetPrefabs, then what its base releases.

#include <vector>

#include "slots/engine/symbols/ABSlotEffectPrefab.h"

class ABSlotEffectPrefabs : public ABSlotEffectPrefab {
public:
    TemplateList WildGetPrefabs;
    std::vector<float> WildGetEffectTimes;
    TemplateList ScaterGetPrefabs;
    std::vector<float> ScaterGetEffectTimes;
    TemplateList ScaterGetExtraPrefabs;
    TemplateList SymbolRewardFrameEffects;

    engine::GameObject* GetWildGetEffect(std::string_view s_name) const { return Named(WildGetPrefabs, s_name); }
    engine::GameObject* GetScaterGetEffect(std::string_view s_name) const { return Named(ScaterGetPrefabs, s_name); }
    engine::GameObject* GetScaterGetExtraPrefab(std::string_view s_name) const {
        return Named(ScaterGetExtraPrefabs, s_name);
    }
    engine::GameObject* GetSymbolRewardFrameEffect(std::string_view s_name) const {
        return Named(SymbolRewardFrameEffects, s_name);
    }

    void OnDestroy() override;

protected:
    TemplateList* ListNamed(std::string_view field) override;
};
