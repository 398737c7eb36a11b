#pragma once
// One grid of machine 59, ZavOzAvidova (the host: SlotMachineController_ZavOzAvidova): a line grid of its own on
// the kit's MultiGridGrid. Its step before the stop is the flying wilds: every cell of its result that holds the
// clover wild (Rules_ZavOzAvidova::CloverWild) gets a clover flying in from above the grid onto it, one after
// another, under the host's dimming image, which the first grid with clovers shows and the last playing grid
// hides; the reels stop once they have landed. A grid without clovers ends the step at once. Its wins, its
// scatter step and, playing alone, its free-spin start are the base's presentation on its own reels.

#include <cstdint>
#include <vector>

#include "machines/kit/MultiGridGrid.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class SlotMachineController_ZavOzAvidova_S : public MultiGridGrid {
public:
    static constexpr const char* ClassName = "SlotMachineController_ZavOzAvidova_S";
    // Where a grid's flying wilds are reported to the screen listener ("grid 2: 3", grids counted from 1).
    static constexpr const char* ShownWilds = "ZavOzAvidovaWilds";
    // How far above its cell a clover sets off, how long it flies, and the time between two clovers' starts.
    static constexpr float FlightRise = 600.0f;
    static constexpr float FlightSeconds = 0.4f;
    static constexpr float FlightStagger = 0.15f;

    // The host's dimming image, shared by its grids (none: no dimming).
    engine::Image* Dimming = nullptr;

    // The cells of the grid's result holding the clover wild, as (reel, row from the bottom).
    std::vector<std::pair<std::int32_t, std::int32_t>> CloverCells() const;

    void SpinStartIntial() override;
    void OnDestroy() override;

protected:
    engine::Routine PreStop() override;

private:
    void ClearFlights();
    std::vector<engine::GameObject*> flights_;
};
