#pragma once
// The machine bundle's pictures: backgrounds and reel frames (entry 0 used), symbol icons named by symbol id
// ("7", "9_2"), cover and gold icons by name or by position. One live instance, Instance, set when its object wakes
// (it then also serves the symbol cells as ISymbolSprites) and cleared when it is destroyed; the destruction
// unloads every picture's texture and empties the lists. Its assets: "<list>=<names>" for each list below
// (ABSlotAssetSource).
//
// Name lookups: the first present entry whose name equals the given name exactly (case-sensitive), else null.
// Position lookups: the entry at the position when it lies within the list, else null.
//
// SymbolSpriteOf keeps where it found each symbol's icon and checks on each use that the entry there is still that
// picture with that name (and the list the same storage and length), else searches again; loading and unloading drop
// what it kept. A list edited in place so that an earlier entry takes a name already found is not seen (the bundle's
// loading is the one writer of the lists).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/engine/data/ABSlotAssetSource.h"
#include "slots/engine/symbols/ISymbolSprites.h"

class ABSlotSprite : public engine::Component, public ABSlotAssetSource, public ISymbolSprites {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    static ABSlotSprite* Instance;

    SpriteList BgSprite;
    SpriteList FrameBgSprite;
    SpriteList FrameSprite;
    SpriteList BgFreeSprite;
    SpriteList FrameFreeBgSprite;
    SpriteList FrameFreeSprite;
    SpriteList SymbolSprite;
    SpriteList SymbolCoverSprite;
    SpriteList SymbolGoldSprite;

    virtual std::shared_ptr<engine::Sprite> GetBgSprite(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetSymbolSprite(std::string_view name) const override;
    std::shared_ptr<engine::Sprite> SymbolSpriteOf(std::int32_t id, std::int32_t variant,
                                                   std::string& name) const override;
    virtual std::shared_ptr<engine::Sprite> GetSymbolCoverSprite(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetSymbolCoverSprite(std::int32_t index) const override;
    virtual std::shared_ptr<engine::Sprite> GetSymbolGoldSprite(std::string_view name) const;
    virtual std::shared_ptr<engine::Sprite> GetSymbolGoldSprite(std::int32_t index) const;

    // The list of that field name, or null.
    SpriteList* ListNamed(std::string_view field);
    // Loads the assets its source names (run when it wakes).
    void LoadAssets();
    // The same with the bundle loads run on `owner` (a holder of a machine object that never wakes, read by a
    // still picture of that machine).
    void LoadAssets(engine::Component& owner);

    void Awake() override;
    void OnDestroy() override;

private:
    // Where SymbolSpriteOf found a symbol's icon in SymbolSprite.
    struct FoundSymbol {
        std::string name;
        std::size_t index = 0;
        const engine::Sprite* sprite = nullptr;
    };
    void ForgetFoundSymbols() const;

    mutable std::unordered_map<std::int64_t, FoundSymbol> foundSymbols_;
    mutable const std::shared_ptr<engine::Sprite>* foundIn_ = nullptr;
    mutable std::size_t foundInSize_ = 0;
};
