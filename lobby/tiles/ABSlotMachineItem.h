#pragma once
// The root of a machine's tile-art bundle: the tile picture (or an animated one: a skeleton and the name of its
// animation, which then also serves as the tile's highlight) and the loading screen's two pictures, set in the
// bundle's object. No behaviour of its own; the tile reads it. The loading-art bundle's root
// (ABSlotMachineItemLoading) carries the two loading pictures alone.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/skeleton/SkeletonGraphic.h"

class ABSlotMachineItem : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> SlotMachineSpr;
    engine::Ref<skeleton::SkeletonGraphic> SlotMachineEffect;
    std::string SlotMachineEffectName;
    std::shared_ptr<engine::Sprite> SlotMachineLoadingSpr;
    std::shared_ptr<engine::Sprite> SlotMachineLoadingContentSpr;
};
