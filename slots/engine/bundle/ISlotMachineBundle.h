#pragma once
// What the machine controller takes from the open machine's bundle: a fresh definition, the symbol-cell template,
// the background and frame pictures and the named sounds. Installed by the bundle's holders when they wake
// (ServiceSlot<ISlotMachineBundle>) and uninstalled when they are destroyed. Main thread only. The default is a
// machine without bundle: no definition (the build stops, logged), no cell template, no pictures, silence.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class SlotData;

namespace audio {
class AudioClip;
}  // namespace audio

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class ISlotMachineBundle {
public:
    virtual ~ISlotMachineBundle() = default;

    // A new definition parsed from the bundle's definition text at each call, or null (logged) when it cannot be
    // read.
    virtual std::shared_ptr<SlotData> SlotDataGet() const { return nullptr; }
    // A new symbol cell made from the bundle's template under `parent`, or null without a template.
    virtual engine::GameObject* InstantiateSymbol(engine::Transform* /*parent*/) const { return nullptr; }
    // The first background picture and the first reel-frame picture, or null.
    virtual std::shared_ptr<engine::Sprite> BgSprite() const { return nullptr; }
    virtual std::shared_ptr<engine::Sprite> FrameBgSprite() const { return nullptr; }
    // The first picture of a list of the sprite holder by its name ("BgSprite", "FrameSprite", "BgFreeSprite",
    // "FrameFreeBgSprite", "FrameFreeSprite", ...), or null.
    virtual std::shared_ptr<engine::Sprite> Picture(std::string_view /*listName*/) const { return nullptr; }
    // Every picture of that list in list order (a picture that could not be loaded stays in its place as null), so
    // that a list of one entry a mode answers by the mode's position; empty for a list the holder lacks.
    virtual std::vector<std::shared_ptr<engine::Sprite>> Pictures(std::string_view /*listName*/) const { return {}; }
    // A sound of the bundle by its holder's name ("BgOnceAu", "BgAu", "BgFreeSpinAu", "ReelStopAu",
    // "ReelSpiningAu", "GiftAu", "ScaterAu", "WildAu", "LineEffectBigAu"), or null.
    virtual std::shared_ptr<audio::AudioClip> Sound(std::string_view /*name*/) const { return nullptr; }
    // Makes `clip` the sound of that name that every later Sound call answers (a standard field such as "WildAu",
    // or one of the machine's own): false, and nothing changed, when the holder has no sound of that name.
    virtual bool SetSound(std::string_view /*name*/, const std::shared_ptr<audio::AudioClip>& /*clip*/) {
        return false;
    }
    // The win sound of a symbol (ABSlotSound::SymbolEffectAuGet), or null; and where the last one played is kept
    // (SymbolEffectAu).
    virtual std::shared_ptr<audio::AudioClip> SymbolEffectAuGet(std::int32_t /*id*/) const { return nullptr; }
    virtual void SetSymbolEffectAu(const std::shared_ptr<audio::AudioClip>& /*clip*/) {}
    // The scatter landing sounds, first for one scatter; and where the last one chosen is kept (ScatterGetAu).
    virtual std::vector<std::shared_ptr<audio::AudioClip>> ScatterGetAuList() const { return {}; }
    virtual void SetScatterGetAu(const std::shared_ptr<audio::AudioClip>& /*clip*/) {}
};
