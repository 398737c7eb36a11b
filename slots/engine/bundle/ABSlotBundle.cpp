/*
 * Answers the machine controller by looking up the live holder at the moment of each call and
 * passing on what it has. The object keeps no fields of its own, so a holder that wakes, loads or
 * goes away changes the next answer without any refresh here. Getters turn an absent holder into
 * null or an empty list, and setters then change nothing. Named sounds are read and replaced
 * through one lookup, so both reach the same slot.
 */
#include "slots/engine/bundle/ABSlotBundle.h"

#include "slots/engine/bundle/ABSlotData.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/bundle/ABSlotSymbolPrefab.h"
#include "slots/engine/data/SlotData.h"

namespace {

// Takes entry 0 even when it is null; a later picture is not tried in its place.
std::shared_ptr<engine::Sprite> First(const ABSlotSprite::SpriteList& sprites) {
    return sprites.empty() ? nullptr : sprites.front();
}

}  // namespace

ABSlotBundle& ABSlotBundle::Shared() {
    static ABSlotBundle bundle;
    return bundle;
}

std::shared_ptr<SlotData> ABSlotBundle::SlotDataGet() const {
    return ABSlotData::Instance != nullptr ? ABSlotData::Instance->SlotDataGet() : nullptr;
}

engine::GameObject* ABSlotBundle::InstantiateSymbol(engine::Transform* parent) const {
    const ABSlotSymbolPrefab* holder = ABSlotSymbolPrefab::Instance;
    if (holder == nullptr || holder->Symbol == nullptr) return nullptr;
    return holder->Symbol->Instantiate(parent);
}

std::shared_ptr<engine::Sprite> ABSlotBundle::BgSprite() const {
    return ABSlotSprite::Instance != nullptr ? First(ABSlotSprite::Instance->BgSprite) : nullptr;
}

std::shared_ptr<engine::Sprite> ABSlotBundle::FrameBgSprite() const {
    return ABSlotSprite::Instance != nullptr ? First(ABSlotSprite::Instance->FrameBgSprite) : nullptr;
}

std::shared_ptr<engine::Sprite> ABSlotBundle::Picture(std::string_view listName) const {
    if (ABSlotSprite::Instance == nullptr) return nullptr;
    const ABSlotSprite::SpriteList* list = ABSlotSprite::Instance->ListNamed(listName);
    return list != nullptr ? First(*list) : nullptr;
}

std::vector<std::shared_ptr<engine::Sprite>> ABSlotBundle::Pictures(std::string_view listName) const {
    if (ABSlotSprite::Instance == nullptr) return {};
    const ABSlotSprite::SpriteList* list = ABSlotSprite::Instance->ListNamed(listName);
    // The list is copied, so the caller's one does not change when the holder fills or empties its
    // own, though the sprites stay shared.
    return list != nullptr ? *list : ABSlotSprite::SpriteList{};
}

namespace {

// The holder's clip of that name: one of the machine's own, else a standard field; null when it has none.
ABSlotSound::Clip* SoundOf(ABSlotSound* sounds, std::string_view name) {
    if (sounds == nullptr) return nullptr;
    // Own clips are searched first, but ABSlotSound::ClipNamed never files a standard name among
    // them, so loading cannot make one hide a standard field. The search adds nothing to the map,
    // so an unknown name stays unknown.
    if (const auto own = sounds->OwnClips.find(name); own != sounds->OwnClips.end()) return &own->second;
    return sounds->StandardClip(name);
}

}  // namespace

std::shared_ptr<audio::AudioClip> ABSlotBundle::Sound(std::string_view name) const {
    const ABSlotSound::Clip* clip = SoundOf(ABSlotSound::Instance, name);
    return clip != nullptr ? *clip : nullptr;
}

bool ABSlotBundle::SetSound(std::string_view name, const std::shared_ptr<audio::AudioClip>& clip) {
    ABSlotSound::Clip* held = SoundOf(ABSlotSound::Instance, name);
    // Only the name has to be known: a slot whose clip is null can be filled, and a null `clip`
    // makes Sound answer null without removing the name.
    if (held == nullptr) return false;
    *held = clip;
    return true;
}

std::shared_ptr<audio::AudioClip> ABSlotBundle::SymbolEffectAuGet(std::int32_t id) const {
    return ABSlotSound::Instance != nullptr ? ABSlotSound::Instance->SymbolEffectAuGet(id) : nullptr;
}

void ABSlotBundle::SetSymbolEffectAu(const std::shared_ptr<audio::AudioClip>& clip) {
    if (ABSlotSound::Instance != nullptr) ABSlotSound::Instance->SymbolEffectAu = clip;
}

std::vector<std::shared_ptr<audio::AudioClip>> ABSlotBundle::ScatterGetAuList() const {
    return ABSlotSound::Instance != nullptr ? ABSlotSound::Instance->ScatterGetAuList
                                            : std::vector<std::shared_ptr<audio::AudioClip>>{};
}

void ABSlotBundle::SetScatterGetAu(const std::shared_ptr<audio::AudioClip>& clip) {
    if (ABSlotSound::Instance != nullptr) ABSlotSound::Instance->ScatterGetAu = clip;
}
