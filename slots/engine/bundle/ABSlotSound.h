#pragma once
// The machine bundle's sounds. One live instance, Instance, set when its object wakes and cleared when it is
// destroyed; the destruction unloads every clip and empties every field and list entry. Its assets:
// "<field>=<name>" for a clip, "<list>=<names>" for a list (ABSlotAssetSource).
//
// SymbolEffectAuList holds the per-symbol win clips, each named "symbol" followed by the symbol id; SymbolEffectAu
// is the one last chosen. SmallWin, FreeSpinStart and FreeSpinEnd are held and released, never played.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Component.h"
#include "slots/engine/data/ABSlotAssetSource.h"

class ABSlotSound : public engine::Component, public ABSlotAssetSource {
public:
    using Clip = std::shared_ptr<audio::AudioClip>;
    using ClipList = std::vector<Clip>;
    static ABSlotSound* Instance;

    Clip BgAu;
    Clip BgOnceAu;
    ClipList BgFreeSpinAuList;
    Clip BgFreeSpinAu;
    Clip ReelSpiningAu;
    Clip ReelStopAu;
    ClipList ScatterGetAuList;
    Clip ScatterGetAu;
    Clip GiftAu;
    Clip ScaterAu;
    Clip WildAu;
    Clip LineEffectBigAu;
    Clip JackpotAu;
    ClipList SymbolEffectAuList;
    Clip SymbolEffectAu;
    Clip SmallWin;
    Clip FreeSpinStart;
    Clip FreeSpinEnd;

    // The first clip of SymbolEffectAuList named "symbol" followed by `Id` in decimal, or null.
    Clip SymbolEffectAuGet(std::int32_t Id) const;

    // A machine's own sounds (its bundle names them beside the fields above), by name.
    std::map<std::string, Clip, std::less<>> OwnClips;

    // The clip field or the list of that name, or null; a clip name no field has is one of the machine's own
    // (OwnClips) when it ends as a sound's name does: in "Au", "Audio" or "Clip".
    Clip* ClipNamed(std::string_view field);
    // The clip field of that name only, or null.
    Clip* StandardClip(std::string_view field);
    ClipList* ListNamed(std::string_view field);
    // Loads the assets its source names (run when it wakes).
    void LoadAssets();

    void Awake() override;
    void OnDestroy() override;
};
