#pragma once
// The symbol pictures of the open machine's bundle as the symbol cell finds them, installed by the bundle's sprite
// holder when it wakes (ServiceSlot<ISymbolSprites>) and uninstalled when it is destroyed. Main thread only. The
// default has no pictures: a cell then shows none, which is how a missing sprite looks anyway.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

class ISymbolSprites {
public:
    virtual ~ISymbolSprites() = default;

    // The first symbol icon named exactly `name` ("7", "9_2"), or null.
    virtual std::shared_ptr<engine::Sprite> GetSymbolSprite(std::string_view name) const { return nullptr; }
    // The cover icon at `index` of the bundle's cover list, or null outside it.
    virtual std::shared_ptr<engine::Sprite> GetSymbolCoverSprite(std::int32_t index) const { return nullptr; }
};
