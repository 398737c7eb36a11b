#pragma once
// The open machine's bundle as the machine controller reads it (ISlotMachineBundle), answered from the bundle
// holders of the machine object: the definition from ABSlotData, the cell template from ABSlotSymbolPrefab, the
// pictures from ABSlotSprite and the sounds from ABSlotSound. A holder the machine lacks answers as no bundle does.
// The definition holder installs it when it wakes and takes it away when it is destroyed. Main thread only.

#include "slots/engine/bundle/ISlotMachineBundle.h"

class ABSlotBundle final : public ISlotMachineBundle {
public:
    static ABSlotBundle& Shared();

    std::shared_ptr<SlotData> SlotDataGet() const override;
    engine::GameObject* InstantiateSymbol(engine::Transform* parent) const override;
    std::shared_ptr<engine::Sprite> BgSprite() const override;
    std::shared_ptr<engine::Sprite> FrameBgSprite() const override;
    std::shared_ptr<engine::Sprite> Picture(std::string_view listName) const override;
    std::vector<std::shared_ptr<engine::Sprite>> Pictures(std::string_view listName) const override;
    std::shared_ptr<audio::AudioClip> Sound(std::string_view name) const override;
    bool SetSound(std::string_view name, const std::shared_ptr<audio::AudioClip>& clip) override;
    std::shared_ptr<audio::AudioClip> SymbolEffectAuGet(std::int32_t id) const override;
    void SetSymbolEffectAu(const std::shared_ptr<audio::AudioClip>& clip) override;
    std::vector<std::shared_ptr<audio::AudioClip>> ScatterGetAuList() const override;
    void SetScatterGetAu(const std::shared_ptr<audio::AudioClip>& clip) override;
};
