#pragma once
// The root of a machine's tile-art bundle: the tile picture and the loading screen's two pictures, set in the
// bundle's object. No behaviour of its own; the tile reads it. The loading-art bundle's root
// (ABSlotMachineItemLoading) carries the two loading pictures alone.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"

class ABSlotMachineItem : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> SlotMachineSpr;
    std::shared_ptr<engine::Sprite> SlotMachineLoadingSpr;
    std::shared_ptr<engine::Sprite> SlotMachineLoadingContentSpr;
};
