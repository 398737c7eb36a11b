#pragma once
// Machine 59, ZavOzAvidova: see slotdef/multi_grid/Rules_ZavOzAvidova.h; on the client a multi-grid host (machines/kit
// MultiGridHost) of four grids (SlotMachineController_ZavOzAvidova_S), which plays the grids the server named one
// spin ahead (MultiGridAhead: the room reply's and every spin reply's list of intrusion records, one per grid). One
// grid plays in full view; several play four-up, each grid at half size in its quarter, under a cover that opens for
// each grid that plays, one after another about CoverStagger apart, before any reel stops (the host's layout step).
// The grids stop in order, each after its flying wilds; the spin ends once for all. Each grid shows its wins in its
// own win bar: grid 0 in the machine's, the others each in a copy of it under their reels. The host builds its grids
// itself (each a child with its reels and its cover), so its bundle carries none; it gives each grid a copy of the
// bundle's parts of the clover's reveal (the burst, the marker and its clover).
//
// Main thread only.

#include <cstdint>
#include <set>

#include "machines/kit/grid/MultiGridAhead.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "machines/kit/registry/MachineRegistry.h"

class SlotMachineController_ZavOzAvidova_S;

namespace engine {
class Image;
}  // namespace engine

class SlotMachineController_ZavOzAvidova : public MultiGridHost {
public:
    static constexpr const char* ClassName = "SlotMachineController_ZavOzAvidova";
    // Where the layout of a spin is reported to the screen listener ("four-up", "grid 2 opens", grids counted from 1).
    static constexpr const char* ShownLayout = "ZavOzAvidovaLayout";
    static constexpr std::int32_t GridCount = 4;
    static constexpr float CoverStagger = 1.0f;
    static constexpr float CoverFadeSeconds = 0.3f;
    static constexpr float QuarterScale = 0.5f;
    // Where a grid's own win bar stands under its reels, in the grid's local units.
    static constexpr float GridWinBarY = -260.0f;

    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_ZavOzAvidova();

    void SlotMachineIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void Update() override;
    // The grids present their results (their wins, a lone grid's free-spin start) once no reveal is pending.
    void ResultEffectUpdate() override;
    // A grid's clovers wait for their reveal after the stop, or it runs.
    bool RevealsPending() const;

    // Whether the grids are laid out four-up, and whether grid `index`'s cover is closed.
    bool FourUp() const { return fourUp_; }
    bool CoverClosed(std::int32_t index) const;

protected:
    void OnSpinLayout() override;

private:
    GridsOf<SlotMachineController_ZavOzAvidova_S> cloverGrids_;
    void BuildGrids();
    // A copy of the machine's win bar under `grid`; none when the screen has no win bar.
    static engine::GameObject* OwnWinBar(engine::GameObject* grid);
    void Place(bool fourUp);
    engine::Routine OpenCovers();
    engine::Routine RevealThenRelease(SlotMachineController_ZavOzAvidova_S* grid);
    MultiGridAhead ahead_;
    std::vector<engine::Image*> covers_;
    engine::Image* dimming_ = nullptr;
    bool fourUp_ = false;
    std::set<SlotMachineController_ZavOzAvidova_S*> revealing_;
};
