#pragma once
// The column masks of one column effect object, driven together by the symbol cell when its column expands.

#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "slots/engine/EffectColumnMaskEffect.h"

class EffectColumnMaskEffectManager : public engine::Component {
public:
    std::vector<engine::Ref<EffectColumnMaskEffect>> EffectColumnMaskEffectList;
};
