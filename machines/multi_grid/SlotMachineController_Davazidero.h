#pragma once
// Machine 70, Davazidero: see slotdef/multi_grid/Rules_Davazidero.h; on the client a multi-grid host (machines/kit
// MultiGridHost) of four grids (SlotMachineController_Davazidero_S). The base game plays grid 0 alone, in full view.
// In free spins every pepper that lands on a playing grid adds one to the series' count, which picks the row of the
// pepper table the next free spin plays. A grid that does not play waits hidden one screen above its quarter. When
// the row differs from the layout on screen (its numbers compared as numbers), the spin waits for the layout: on the
// first move to several grids grid 0 shrinks to its quarter, each new grid shows where it waited with a fresh window
// and drops in (grid i after i x DropSeconds), grids past the row are put away at once, every playing grid lays its
// sticky wild reels (also a grid that drops in while the reels stay) and the pepper panel drops in; the spin then
// goes ahead. Each grid lights its landed peppers before its wins. A count past the table takes its last row
// (logged). The panel's counter shakes at the end of a spin that brought peppers. When the free spins end, the grids
// fold back to grid 0 in full view (a grid in its quarter rises away and is put away once up, one already out of it
// goes at once; the grids folded away show their last wins no more) and the sticky wilds go. There is no free-spin
// start pop-up. A resumed series takes its count from the room reply (pepper_count).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "slotdef/multi_grid/Rules_Davazidero.h"

namespace engine {
class Text;
}  // namespace engine
namespace skeleton {
class SkeletonGraphic;
}  // namespace skeleton

class SlotMachineController_Davazidero_S;

class SlotMachineController_Davazidero : public MultiGridHost {
public:
    using Rules = slotdef::Rules_Davazidero;
    static constexpr const char* ClassName = "SlotMachineController_Davazidero";
    // Where the layout, the sticky wild reels and the pepper count are reported to the screen listener (grids and
    // reels counted from 1).
    static constexpr const char* ShownGrids = "DavazideroGrids";
    static constexpr const char* ShownSticky = "DavazideroSticky";
    static constexpr const char* ShownPeppers = "DavazideroPeppers";
    static constexpr const char* ShownPanels = "DavazideroPanels";
    static constexpr std::int32_t GridCount = Rules::MaxGrids;
    static constexpr float GridScale = 0.5f;
    static constexpr float DropSeconds = 0.8f;
    static constexpr float FoldSeconds = 0.8f;
    // At the fold back grid 0 waits this long before it grows back, so the other grids rise away first.
    static constexpr float FoldGrowDelay = 0.8f;
    // The layout's waits: before it begins, before the pepper panel drops, and once it has ended before the spin goes
    // ahead; the fold's wait before it begins and, past FoldSeconds, before the risen grids are put away; the pepper
    // counter's shake.
    static constexpr float LayoutLeadSeconds = 0.2f;
    static constexpr float PanelLeadSeconds = 0.2f;
    static constexpr float LayoutTailSeconds = 0.1f;
    static constexpr float FoldLeadSeconds = 0.3f;
    static constexpr float FoldPutAwaySeconds = 0.1f;
    static constexpr float CounterShakeSeconds = 2.0f;
    // The free-spin loop's delay while a layout runs: longer than any layout, the layout's end sets it back to 0.
    static constexpr float LayoutHoldSeconds = 100.0f;
    // How far above its quarter a grid waits, hidden, while it does not play (one screen height).
    static constexpr float ParkRise = 720.0f;

    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_Davazidero();

    // The free-spin panels: the tip over the grids, the pepper panel with its decoration, the middle panel of two
    // grids and the one of three, and the intro played once when the free spins first go to several grids.
    struct FreeSpinPanels {
        engine::GameObject* Tip = nullptr;
        engine::GameObject* Collected = nullptr;
        skeleton::SkeletonGraphic* CollectedEffect = nullptr;
        engine::GameObject* Middle = nullptr;
        engine::GameObject* MiddleRight = nullptr;
        engine::GameObject* Intro = nullptr;
        skeleton::SkeletonGraphic* IntroEffect = nullptr;
    };
    // Where the pepper panel waits on a screen of that ratio (ConfigSceneModel::RatioScreen), and where and how fast
    // it drops when it first shows: a screen relatively as tall as 4:3 or taller has it above the grids, a wider one
    // beside them.
    struct PanelDrop {
        engine::Vector2 Start;
        float EndY = 0.0f;
        float Seconds = 0.0f;
    };
    static PanelDrop CollectedPanelDrop(double ratio);
    static constexpr double TallRatio = 1.3;
    static constexpr float IntroLeadSeconds = 0.2f;
    static constexpr float IntroSeconds = 2.5f;
    static constexpr float IntroTailSeconds = 0.4f;
    static constexpr float MiddleDropSeconds = 0.4f;
    static constexpr float MiddleStandSeconds = 0.8f;
    static constexpr engine::Vector2 MiddleStart{0.0f, 500.0f};
    static constexpr float MiddleEndY = 100.0f;
    const FreeSpinPanels& Panels() const { return panels_; }
    // How long the layout waits once the grids are set moving (raised to the end of the last drop); a row that keeps
    // the grids waits what the last layout left.
    float LayoutSeconds = 1.0f;

    // Each grid's place while several play, grid 0 first.
    std::vector<engine::Vector2> GridPositions{
        {-270.0f, 130.0f}, {270.0f, 130.0f}, {-270.0f, -130.0f}, {270.0f, -130.0f}};

    void SlotMachineIntial() override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    bool ShowFreeSpinStart() override { return false; }
    // Free spins are won on one grid only: a reply that awards some while several grids play is logged and its
    // award left out.
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;

    // The series' peppers, the grids laid out now, the first sticky reel laid (1-based; Rules::NoSticky for none),
    // and whether the layout before a free spin or the fold back runs.
    std::int32_t Peppers() const { return peppers_; }
    std::int32_t GridsLaidOut() const { return laid_; }
    std::int32_t StickyFrom() const { return stickyFrom_; }
    bool LayingOut() const { return layingOut_; }
    bool FoldingBack() const { return folding_; }
    // The pepper table's row for the series' count now (a count past the table: its last row, logged once a count).
    Rules::Row RowNow();
    SlotMachineController_Davazidero_S* DavazideroGrid(std::int32_t index) const;

private:
    GridsOf<SlotMachineController_Davazidero_S> pepperGrids_;
    void BuildGrids();
    // Grid `index` waits hidden above its quarter, at its size there; RiseAway moves it up there in FoldSeconds.
    void Put(std::int32_t index);
    void RiseAway(std::int32_t index);
    engine::Routine LayOut(Rules::Row row);
    engine::Routine FoldBack();
    void ShowCount();
    void ResetPanels();
    engine::Routine PlayIntro();
    std::vector<Rules::Row> table_;
    std::int32_t peppers_ = 0, landed_ = 0, laid_ = 1, stickyFrom_ = Rules::NoSticky, warnedCount_ = -1;
    bool layingOut_ = false, folding_ = false;
    FreeSpinPanels panels_;
    engine::Text* counter_ = nullptr;
};
