#pragma once
// What the lobby's two tile strips share (SlotMachineItemManager, SlotMachineItemManager_FavoMachines): the
// layout fields, building one tile of a machine, and the scroll pass.
//
// Scroll pass (OnScrollChanged), per tile: x = content x + tile x (machine 33 half a tile right, 34 half a tile
// left, so that a 33 directly followed by 34 share their common centre's scale); d = x - CenterX; the machine
// button's scale is max(0.9, 1 - 0.1 |d| / defaultXSpace), so 0.9 from 460 away; the tile's buttons hide beyond
// 900 from the centre. The content's position is stored (StoredPosition) for the next lobby of the process.
//
// The ratio r is ConfigSceneModel::RatioScreenOriginal capped at 1: tiles shrink by r on screens relatively
// wider than 1280x720.
//
// Jackpot bar of a tile: a machine that the zone reply marks with a timed general jackpot
// (MachineInfo.is_jackpot_available) gets a bar from the HomeJackpotBar template initialised with its MachineInfo;
// otherwise the first entry of the configuration's JackpotsConfig with the machine's code gives a configured bar
// (linked for 33 and 34); no entry, no bar. The bar goes under the tile's machine button.
//
// Highlight scheduler (PlayEffectProcess, while the strip lives): after 1 s, every 10 s (real time) one tile picked
// at random among EffectCandidates plays its highlight (SlotMachineItem::PlayEffectStart); nothing is picked while
// the strip is not the one the lobby shows. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace ProtoMessage {
class MachineInfo;
}
namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine
class HomeJackpotBar;
class SlotMachineItem;

class SlotMachineStrip : public engine::Component {
public:
    // The machines shown near the strip centre keep full size within this distance per 0.1 of scale.
    static constexpr float MinScale = 0.9f;
    static constexpr float ButtonsShownDistance = 900.0f;

    bool IsIntial = false;
    engine::Ref<engine::RectTransform> ItemManagerRectTransform;
    std::vector<engine::Ref<SlotMachineItem>> SlotMachineItemList;
    engine::Ref<engine::RectTransform> ContentRectTransform;
    // The tile template: builds an asleep tile of that name under the content.
    std::function<SlotMachineItem*(engine::GameObject* parent, const std::string& name)> ItemGo;
    // The tile jackpot bar template: builds a bar (with its value text) under the given parent; it starts at the next
    // frame. Without one no tile carries a bar.
    std::function<::HomeJackpotBar*(engine::GameObject* parent)> HomeJackpotBar;
    std::shared_ptr<engine::Sprite> SlotMachineSpr_1;
    std::shared_ptr<engine::Sprite> SlotMachineSpr_5;
    engine::Vector2 ItemLeftPosotion{180.0f, 0.0f};
    float ItemWidth = 280.0f;
    float ItemHeight = 580.0f;
    float CenterX = 640.0f;
    float scrollScale = 1.0f;
    float defaultXSpace = 460.0f;

    // Highlight timing, real seconds.
    static constexpr float EffectFirstDelay = 1.0f;
    static constexpr float EffectPickDelay = 0.1f;
    static constexpr float EffectPeriod = 10.0f;
    // A tile farther than this from the centre is not picked.
    static constexpr float EffectDistance = 640.0f;
    // With the time-limited store entry at the head, tiles this far left of the centre are under it.
    static constexpr float EntryCoversLeft = -370.0f;

    void OnScrollChanged(engine::Vector2 position = {});
    // The tiles a highlight may be picked from, in strip order: within EffectDistance of the centre, not the
    // coming-soon tile, not under the time-limited store entry, and built in or with the machine cached; none
    // while the strip is not shown.
    std::vector<SlotMachineItem*> EffectCandidates() const;
    // Picks one candidate at random and starts its highlight; false when there was none.
    bool PlayEffectPick();
    // The scale of a machine button d away from the strip centre.
    float ScaleAt(float distance) const;
    static float Ratio();

protected:
    // The class's stored content position, kept for the next lobby of the process.
    virtual engine::Vector3& StoredPosition() = 0;
    // Per tile of the pass, after its scale and buttons (the main strip stops far-left highlights).
    virtual void OnTileScrolled(SlotMachineItem& /*tile*/, float /*distance*/) {}
    // The lobby shows this strip.
    virtual bool IsShownStrip() const = 0;
    // The time-limited store entry covers the strip's head (the lobby's layout type 1).
    virtual bool EntryAtHead() const { return false; }
    engine::Routine PlayEffectProcess();
    // Builds, places and initialises the tile of `machine` at (x, y), then attaches its jackpot bar.
    SlotMachineItem* BuildTile(const std::shared_ptr<ProtoMessage::MachineInfo>& machine, int index, bool favourites,
                               engine::Vector2 at);

private:
    void AttachJackpotBar(SlotMachineItem& tile, const ProtoMessage::MachineInfo& machine);
};
