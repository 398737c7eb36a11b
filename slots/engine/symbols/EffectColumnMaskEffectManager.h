#pragma once
// The column masks of one column effect object, driven together by the symbol cell when its column expands. A copy
// of a column effect finds its own masks (Resolve, run when it wakes and by the cell before it drives them).

#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "slots/engine/symbols/CopiedRef.h"
#include "slots/engine/symbols/EffectColumnMaskEffect.h"

class EffectColumnMaskEffectManager : public engine::Component {
public:
    std::vector<engine::Ref<EffectColumnMaskEffect>> EffectColumnMaskEffectList;

    EffectColumnMaskEffectManager() = default;
    EffectColumnMaskEffectManager(const EffectColumnMaskEffectManager& other)
        : engine::Component(other),
          EffectColumnMaskEffectList(other.EffectColumnMaskEffectList),
          copied_(other.EffectColumnMaskEffectList, other) {}
    EffectColumnMaskEffectManager& operator=(const EffectColumnMaskEffectManager&) = delete;

    void Resolve() {
        copied_.Resolve(*this, EffectColumnMaskEffectList);
        for (const auto& mask : EffectColumnMaskEffectList) {
            if (mask != nullptr) mask->Resolve();
        }
    }
    void Awake() override { Resolve(); }

private:
    CopiedRefList<EffectColumnMaskEffect> copied_;
};
