#pragma once
// The root of a machine's tile-effect bundle ("SlotMachineItemEffect_{code}"): the highlight animation that the
// tile plays over its picture now and then, as a skeleton and the name of its animation, set in the bundle's
// object. An effect bundle without a skeleton is shown as it is. No behaviour of its own; the tile reads it.

#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/skeleton/SkeletonGraphic.h"

class ABSlotMachineItemEffect : public engine::Component {
public:
    engine::Ref<skeleton::SkeletonGraphic> SlotMachineEffect;
    std::string SlotMachineEffectName;
};
