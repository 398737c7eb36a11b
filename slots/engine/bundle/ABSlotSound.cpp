/*
 * Holds a machine's clips and resolves the field names of its asset text to the slots that receive
 * them. Loading uses ClipNamed for single clips and ListNamed for lists; ABSlotBundle later
 * reaches the clip slots through OwnClips and StandardClip. These lookups return pointers into
 * this object, which must not be kept past its life. A new clip field has to be added both to the
 * table in StandardClip and to the unloading in OnDestroy.
 */
#include "slots/engine/bundle/ABSlotSound.h"

#include <algorithm>
#include <iterator>
#include <string>

ABSlotSound* ABSlotSound::Instance = nullptr;

void ABSlotSound::Awake() {
    Instance = this;
    LoadAssets();
}

void ABSlotSound::LoadAssets() {
    LoadFields<Clip>(
        *this, "ABSlotSound", engine::BundleAssetKind::Clip,
        [this](std::string_view field) { return ClipNamed(field); },
        [this](std::string_view field) { return ListNamed(field); }, &ClipOf);
}

void ABSlotSound::OnDestroy() {
    // One clip can sit in two slots, for example in SymbolEffectAu and in SymbolEffectAuList, so
    // UnloadAudioData may run more than once on it. Map names and list lengths stay; only the
    // clips become null.
    auto unload = [](Clip& clip) {
        if (clip != nullptr) clip->UnloadAudioData();
        clip = nullptr;
    };
    for (Clip* clip :
         {&BgAu, &BgOnceAu, &BgFreeSpinAu, &ReelSpiningAu, &ReelStopAu, &ScatterGetAu, &GiftAu, &ScaterAu, &WildAu,
          &LineEffectBigAu, &JackpotAu, &SymbolEffectAu, &SmallWin, &FreeSpinStart, &FreeSpinEnd}) {
        unload(*clip);
    }
    for (auto& [name, clip] : OwnClips) unload(clip);
    for (ClipList* list : {&BgFreeSpinAuList, &ScatterGetAuList, &SymbolEffectAuList}) {
        for (Clip& clip : *list) unload(clip);
    }
    if (Instance == this) Instance = nullptr;
}

ABSlotSound::Clip ABSlotSound::SymbolEffectAuGet(std::int32_t Id) const {
    const std::string wanted = "symbol" + std::to_string(Id);
    return FirstNamed(SymbolEffectAuList, wanted,
                      [](const audio::AudioClip& clip) -> const std::string& { return clip.name(); });
}

ABSlotSound::Clip* ABSlotSound::StandardClip(std::string_view field) {
    static constexpr std::pair<std::string_view, Clip ABSlotSound::*> kClips[] = {
        {"BgAu", &ABSlotSound::BgAu},
        {"BgOnceAu", &ABSlotSound::BgOnceAu},
        {"BgFreeSpinAu", &ABSlotSound::BgFreeSpinAu},
        {"ReelSpiningAu", &ABSlotSound::ReelSpiningAu},
        {"ReelStopAu", &ABSlotSound::ReelStopAu},
        {"ScatterGetAu", &ABSlotSound::ScatterGetAu},
        {"GiftAu", &ABSlotSound::GiftAu},
        {"ScaterAu", &ABSlotSound::ScaterAu},
        {"WildAu", &ABSlotSound::WildAu},
        {"LineEffectBigAu", &ABSlotSound::LineEffectBigAu},
        {"JackpotAu", &ABSlotSound::JackpotAu},
        {"SymbolEffectAu", &ABSlotSound::SymbolEffectAu},
        {"SmallWin", &ABSlotSound::SmallWin},
        {"FreeSpinStart", &ABSlotSound::FreeSpinStart},
        {"FreeSpinEnd", &ABSlotSound::FreeSpinEnd},
    };
    for (const auto& [name, member] : kClips) {
        if (name == field) return &(this->*member);
    }
    return nullptr;
}

ABSlotSound::Clip* ABSlotSound::ClipNamed(std::string_view field) {
    // Standard fields go first because names such as SmallWin and FreeSpinStart lack a sound's
    // ending and would be refused below.
    if (Clip* standard = StandardClip(field)) return standard;
    constexpr std::string_view kSoundEndings[] = {"Au", "Audio", "Clip"};
    const bool sound = std::any_of(std::begin(kSoundEndings), std::end(kSoundEndings), [field](std::string_view end) {
        // The name must be longer than the ending: "BonusAu" passes and a bare "Au" does not.
        // "BgFreeSpinAuList" fails too, which leaves it to ListNamed.
        return field.size() > end.size() && field.substr(field.size() - end.size()) == end;
    });
    if (!sound) return nullptr;
    if (const auto own = OwnClips.find(field); own != OwnClips.end()) return &own->second;
    // Asking is what creates an own sound: its slot starts as null and is known to
    // ABSlotBundle::Sound and SetSound even if no clip ever loads. Map nodes do not move, so
    // pointers to earlier slots stay valid.
    return &OwnClips[std::string(field)];
}

ABSlotSound::ClipList* ABSlotSound::ListNamed(std::string_view field) {
    if (field == "BgFreeSpinAuList") return &BgFreeSpinAuList;
    if (field == "ScatterGetAuList") return &ScatterGetAuList;
    if (field == "SymbolEffectAuList") return &SymbolEffectAuList;
    return nullptr;
}
