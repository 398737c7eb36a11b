#pragma once
// The symbol pictures of the open machine's bundle as the symbol cell finds them, installed by the bundle's sprite
// holder when it wakes (ServiceSlot<ISymbolSprites>) and uninstalled when it is destroyed. Main thread only. The
// default has no pictures: a cell then shows none, which is how a missing sprite looks anyway.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

class ISymbolSprites {
public:
    virtual ~ISymbolSprites() = default;

    // The first symbol icon named exactly `name` ("7", "9_2"), or null.
    virtual std::shared_ptr<engine::Sprite> GetSymbolSprite(std::string_view name) const { return nullptr; }
    // The symbol icon of symbol `id`: the one named by the id in decimal, followed by "_<variant>" when variant > 0
    // ("9", "9_2"), with that name written to `name`. The same as GetSymbolSprite of that name; a holder may answer
    // it without building the name each time.
    virtual std::shared_ptr<engine::Sprite> SymbolSpriteOf(std::int32_t id, std::int32_t variant,
                                                           std::string& name) const {
        name = SymbolSpriteName(id, variant);
        return GetSymbolSprite(name);
    }
    // The cover icon at `index` of the bundle's cover list, or null outside it.
    virtual std::shared_ptr<engine::Sprite> GetSymbolCoverSprite(std::int32_t index) const { return nullptr; }

    // The name SymbolSpriteOf looks up.
    static std::string SymbolSpriteName(std::int32_t id, std::int32_t variant) {
        std::string name = std::to_string(id);
        if (variant > 0) name += "_" + std::to_string(variant);
        return name;
    }
};
