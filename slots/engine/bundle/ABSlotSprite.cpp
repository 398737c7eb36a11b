/*
 * Keeps a machine's pictures in named lists and finds entries by name, by position or by symbol.
 * Waking publishes the object to the symbol cells before it loads, so when a bundle is named a
 * lookup can come while the lists are still incomplete and gives null for what is absent. Symbol
 * lookups go through a cache of positions in SymbolSprite, which loading and destruction clear
 * because they change that list. Callers share the sprite objects with the lists.
 */
#include "slots/engine/bundle/ABSlotSprite.h"

#include "app/services/ServiceSlot.h"

namespace {

using SpriteList = ABSlotSprite::SpriteList;

std::shared_ptr<engine::Sprite> Named(const SpriteList& list, std::string_view name) {
    return FirstNamed(list, name, [](const engine::Sprite& sprite) -> const std::string& { return sprite.name; });
}

std::shared_ptr<engine::Sprite> At(const SpriteList& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

ABSlotSprite* ABSlotSprite::Instance = nullptr;

void ABSlotSprite::Awake() {
    Instance = this;
    ServiceSlot<ISymbolSprites>::Install(this);
    LoadAssets();
}

void ABSlotSprite::LoadAssets() { LoadAssets(*this); }

void ABSlotSprite::LoadAssets(engine::Component& owner) {
    ForgetFoundSymbols();
    LoadFields<std::shared_ptr<engine::Sprite>>(
        owner, "ABSlotSprite", engine::BundleAssetKind::Sprite, [](std::string_view) { return nullptr; },
        [this](std::string_view field) { return ListNamed(field); }, &SpriteOf);
}

void ABSlotSprite::OnDestroy() {
    for (SpriteList* list : {&BgSprite, &FrameBgSprite, &FrameSprite, &BgFreeSprite, &FrameFreeBgSprite,
                             &FrameFreeSprite, &SymbolSprite, &SymbolCoverSprite, &SymbolGoldSprite}) {
        for (auto& sprite : *list) {
            if (sprite == nullptr || sprite->texture == nullptr) continue;
            // The sprite object is shared, so this takes the texture from its other owners as
            // well. The entry then becomes null while the list keeps its length.
            sprite->texture.reset();
            sprite = nullptr;
        }
    }
    ForgetFoundSymbols();
    ServiceSlot<ISymbolSprites>::Uninstall(this);
    if (Instance == this) Instance = nullptr;
}

SpriteList* ABSlotSprite::ListNamed(std::string_view field) {
    if (field == "BgSprite") return &BgSprite;
    if (field == "FrameBgSprite") return &FrameBgSprite;
    if (field == "FrameSprite") return &FrameSprite;
    if (field == "BgFreeSprite") return &BgFreeSprite;
    if (field == "FrameFreeBgSprite") return &FrameFreeBgSprite;
    if (field == "FrameFreeSprite") return &FrameFreeSprite;
    if (field == "SymbolSprite") return &SymbolSprite;
    if (field == "SymbolCoverSprite") return &SymbolCoverSprite;
    if (field == "SymbolGoldSprite") return &SymbolGoldSprite;
    return nullptr;
}

std::shared_ptr<engine::Sprite> ABSlotSprite::GetBgSprite(std::string_view name) const { return Named(BgSprite, name); }
std::shared_ptr<engine::Sprite> ABSlotSprite::GetSymbolSprite(std::string_view name) const {
    return Named(SymbolSprite, name);
}
std::shared_ptr<engine::Sprite> ABSlotSprite::SymbolSpriteOf(std::int32_t id, std::int32_t variant,
                                                             std::string& name) const {
    // The same storage and length as when the cache was started mean that each kept index is still
    // in range, which the unchecked access below relies on.
    if (foundIn_ != SymbolSprite.data() || foundInSize_ != SymbolSprite.size()) {
        ForgetFoundSymbols();
        foundIn_ = SymbolSprite.data();
        foundInSize_ = SymbolSprite.size();
    }
    // The id fills the upper 32 bits and the variant the lower: 9 and 2 give 9 * 4294967296 + 2 =
    // 38654705666. The unsigned cast keeps a negative variant from spreading its sign over the id.
    const std::int64_t key = (static_cast<std::int64_t>(id) << 32) | static_cast<std::uint32_t>(variant);
    if (const auto found = foundSymbols_.find(key); found != foundSymbols_.end()) {
        const FoundSymbol& kept = found->second;
        const std::shared_ptr<engine::Sprite>& entry = SymbolSprite[kept.index];
        // The kept raw pointer is compared, never dereferenced. It is not null, so an entry that
        // has since become null fails here before its name is read.
        if (entry.get() == kept.sprite && entry->name == kept.name) {
            name = kept.name;
            return entry;
        }
        // The emplace below does not overwrite, so a stale record left here would force a new
        // search on each later call.
        foundSymbols_.erase(found);
    }
    // `name` is set even when no icon is found. A miss is not kept, so the list is scanned again
    // next time and an icon that arrives later is found.
    name = SymbolSpriteName(id, variant);
    for (std::size_t i = 0; i < SymbolSprite.size(); ++i) {
        const std::shared_ptr<engine::Sprite>& entry = SymbolSprite[i];
        if (entry != nullptr && entry->name == name) {
            foundSymbols_.emplace(key, FoundSymbol{name, i, entry.get()});
            return entry;
        }
    }
    return nullptr;
}

void ABSlotSprite::ForgetFoundSymbols() const {
    foundSymbols_.clear();
    foundIn_ = nullptr;
    foundInSize_ = 0;
}

std::shared_ptr<engine::Sprite> ABSlotSprite::GetSymbolCoverSprite(std::string_view name) const {
    return Named(SymbolCoverSprite, name);
}
std::shared_ptr<engine::Sprite> ABSlotSprite::GetSymbolCoverSprite(std::int32_t index) const {
    return At(SymbolCoverSprite, index);
}
std::shared_ptr<engine::Sprite> ABSlotSprite::GetSymbolGoldSprite(std::string_view name) const {
    return Named(SymbolGoldSprite, name);
}
std::shared_ptr<engine::Sprite> ABSlotSprite::GetSymbolGoldSprite(std::int32_t index) const {
    return At(SymbolGoldSprite, index);
}
