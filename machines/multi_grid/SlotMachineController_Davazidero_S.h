#pragma once
// One grid of machine 70, Davazidero (slotdef/multi_grid/Rules_Davazidero.h; the host:
// SlotMachineController_Davazidero): a line grid of its own on the kit's MultiGridGrid. What it adds is its sticky wild
// reels, which the host lays at a free spin's layout: every cell from the first sticky reel to the last gets a wild
// laid over it (a layer of the grid's own, faded in over StickySeconds), as the server makes those cells wild; and the
// count of peppers (Rules_Davazidero::Pepper) its result holds, which the host adds to the series' count. In free spins
// its presentation lights the landed peppers first, for PepperDelayFactor of the line delay; then its wins, scatter pay
// and, playing alone, its free-spin start are the base's presentation on its own reels.
//
// Main thread only.

#include <cstdint>

#include "machines/kit/grid/MultiGridGrid.h"
#include "slotdef/multi_grid/Rules_Davazidero.h"

namespace engine {
class GameObject;
}  // namespace engine

class SlotMachineController_Davazidero_S : public MultiGridGrid {
public:
    static constexpr const char* ClassName = "SlotMachineController_Davazidero_S";
    static constexpr float StickySeconds = 2.0f;
    static constexpr float PepperDelayFactor = 1.6f;
    // Where a grid's lit peppers are reported to the screen listener ("3 light up on grid 2", grids from 1).
    static constexpr const char* ShownPeppersLit = "DavazideroPeppersLit";

    // The peppers of the grid's decoded result (none on a grid that does not play).
    std::int32_t PeppersLanded() const;

    // Shows a fresh window before the grid drops in: each reel's cells take consecutive symbols of the strip in
    // use from a random place.
    void ShowFreshWindow();

    // Lays wilds over every cell of reels `from` (1-based) to the last, in place of those laid before; a reel past
    // the last lays none. ClearStickyWilds takes them all away.
    void LayStickyWilds(std::int32_t from);
    void ClearStickyWilds();
    // The first sticky reel laid (1-based; Rules_Davazidero::NoSticky for none) and the wilds laid.
    std::int32_t StickyFrom() const { return stickyFrom_; }
    std::int32_t StickyWildCount() const;

    void SpinStarts() override;
    void PresentationStep() override;
    void OnDestroy() override;

private:
    engine::GameObject* layer_ = nullptr;
    std::int32_t stickyFrom_ = slotdef::Rules_Davazidero::NoSticky;
    bool peppersLit_ = false, litShown_ = false;
};
