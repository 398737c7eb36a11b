#pragma once
// The root of a machine's loading-art bundle: the loading screen's background and foreground, set in the bundle's
// object. No behaviour of its own.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"

class ABSlotMachineItemLoading : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> SlotMachineLoadingSpr;
    std::shared_ptr<engine::Sprite> SlotMachineLoadingContentSpr;
};
