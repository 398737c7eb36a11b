#pragma once
// Davevu's pick of the free-spin type: a board of hidden tiles (SpinEventData::WildReels: 1 to 6 a type, 0 a wild
// that counts for every type) and one counter of three dots per type. A tap on a tile turns every tile's button
// off and sends the tile to the server ("davevuFeature"); its answer ("DavevuFeature", Amount1 the type won, 0
// while the pick goes on) reveals the tile, lights a dot on its type's counter (on every counter for a wild) and
// either gives the tiles back or, after the won type's counter has shown its win and the other tiles have been
// revealed, hands the type over with "SpinFreeChooseEndTip" (Amount2 = type - 1). A resumed pick shows the tiles
// picked before (SpinEventData::WildReels_Normal) revealed and their dots lit. A board whose length is not the
// tiles' number leaves the layer empty. All waits are in real seconds; what the player sees is reported to the
// screen listener at ShownPick. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "machines/kit/registry/PartMachine.h"

class FeatureGameEventData;
class SpinEventData;

class FreeSpinLayer_Select_Davevu : public engine::Component {
public:
    static constexpr const char* ClassName = "FreeSpinLayer_Select_Davevu";
    static constexpr const char* ShownPick = "DavevuPick";
    static constexpr const char* ReplyEvent = "DavevuFeature";
    static constexpr const char* EndEvent = "SpinFreeChooseEndTip";
    static constexpr std::int32_t DotsPerCounter = 3;
    // The reveal's waits, real seconds: after the tile turns, before the won counter, before the rest, at the end.
    static constexpr float TurnWait = 0.5f, WonWait = 0.5f, ShownWait = 0.5f, EndWait = 2.5f;

    // One tile of the board.
    struct SelectItem {
        std::int32_t Index = 0;
        std::int32_t Type = 0;
        bool IsSelected = false;
        engine::Ref<engine::Button> Btn;
    };
    // One counter of dots, per type.
    struct StatisticsItem {
        std::int32_t Index = 0;
        std::int32_t Counter = 0;
        bool Won = false;
    };

    std::vector<SelectItem> ChooseItems;
    std::vector<StatisticsItem> StatisticsItems;
    std::vector<std::string> Reels, Ways;
    std::int32_t SelectedIndex = -1;

    void Awake() override;
    void OnDestroy() override;

    // Makes `tiles` tile buttons (children "Tile_<n>") and `types` counters when the layer has none.
    void Build(std::size_t tiles, std::size_t types);
    // Fills the board from the spin record; false (nothing filled) when its board does not fit the tiles.
    bool Show(const SpinEventData& spin);
    // The tile tapped: every button off, the pick sent.
    void Selected(std::int32_t selectedIndex);
    // True while a tile can be tapped.
    bool TakesPick() const;
    // The counter dots lit, per type (for the transcript and the tests).
    std::vector<std::int32_t> Dots() const;

    std::shared_ptr<IEventData> OnFeature(std::shared_ptr<IEventData> data);

private:
    void DotOn(std::int32_t type);
    void Toggle(bool enable);
    engine::Routine FeatureProcess(std::shared_ptr<FeatureGameEventData> reply);
    bool waiting_ = false;
    PartMachine machine_;
};
