#pragma once
// The machine bundle's effect templates: landing effects of wilds and scatters with their lengths, the win
// effects of symbols, big symbols, wilds and scatters (found by name), and the frame drawn round a winning cell.
// One live instance, Instance, set when its object wakes and cleared when it is destroyed (ABSlotEffectPrefabs,
// the extended kind, is reached through the same Instance; a user that needs its arrays checks the kind).
//
// Templates are inactive objects under the holder, named as the machine definition refers to them; cells copy
// them. Its assets: "<field>=<name>" for a template, "<list>=<names>" for a list (ABSlotAssetSource); the
// lengths are template fields. The destruction releases the skeletons of every symbol, big, wild and scatter
// template (their animation data) and empties the lists.
//
// Name lookups: the first present template whose name equals the given name exactly, else null.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/data/ABSlotAssetSource.h"

class ABSlotEffectPrefab : public engine::Component, public ABSlotAssetSource {
public:
    using Template = engine::Ref<engine::GameObject>;
    using TemplateList = std::vector<Template>;
    static ABSlotEffectPrefab* Instance;

    Template WildGetPrefab;
    float WildGetEffectTime = 1.0f;
    Template ScaterGetPrefab;
    float ScaterGetEffectTime = 1.0f;
    Template ScaterGetExtraPrefab;
    TemplateList SymbolPrefabs;
    TemplateList SymbolBigPrefabs;
    TemplateList WildPrefabs;
    TemplateList ScaterPrefabs;
    Template SymbolRewardFrameEffect;

    virtual engine::GameObject* GetSymbolEffect(std::string_view name) const;
    virtual engine::GameObject* GetSymbolBigEffect(std::string_view name) const;
    virtual engine::GameObject* GetWildEffect(std::string_view name) const;
    virtual engine::GameObject* GetScaterEffect(std::string_view name) const;

    // Loads the assets its source names (run when it wakes).
    void LoadAssets();

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual Template* TemplateNamed(std::string_view field);
    virtual TemplateList* ListNamed(std::string_view field);
    // Releases the skeletons of every effect template of `list` and empties it.
    static void ReleaseList(TemplateList& list);
    static engine::GameObject* Named(const TemplateList& list, std::string_view name);
};
