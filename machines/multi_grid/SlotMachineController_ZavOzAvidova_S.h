#pragma once
// One grid of machine 59, ZavOzAvidova (slotdef/multi_grid/Rules_ZavOzAvidova.h; the host:
// SlotMachineController_ZavOzAvidova): a line grid of its own on the kit's MultiGridGrid.
//
// - Themed intrusion (machines/kit ReelIntrusion, when the definition enables it): the grid's record of the spin
//   (the host hands it over, Record) names two themes with their reels; the spinning and stopping reels show the
//   theme as the kit deals it (StartTwoThemes, the clover wild being the definition's wild): the server names the
//   clover wild first with the reels it covers, and a second theme for every reel, which drops at the stop on its
//   own reels and, on a coin flip each, on the clover's.
// - The wild feature, its step before the stop: it runs when several grids play, or when the grid plays alone and its
//   record's first theme is the clover wild. Every cell of its result holding the clover wild
//   (Rules_ZavOzAvidova::CloverWild) gets a clover that comes in under the host's dimming image (shown at
//   `DimmingAlpha` over `DimmingFadeSeconds` by the first grid with clovers, faded by the last playing one): up to
//   three by the shuffled gold shower (64 %) or the quick one, four or five by the quick one (WildShower's flights),
//   six or more by the clover: the clovers wait out of view while a marker stands on one of them, its look toward
//   the part of the reels its cell lies in ("ZavevCloverEffect_1"'s animation), and once every playing grid has
//   stopped the marker's clover ("ZavevCloverEffect_2") flies to the grid's centre (`BurstSeconds`) while the burst
//   (the kit's CloverBurst: centre, trails, fireworks and sound) plays, and the clovers show on their cells
//   (RevealPending, RunReveal; the host holds the spin's end meanwhile). Each clover is a cell of the clover wild
//   whose win effect starts after its delay in the shuffled shower, at once in the quick one and at the reveal.
//   The reels stop once the step has ended. A grid without the feature or without clovers ends the step at once.
// - Scene parts, under the grid (the host gives each grid its copy of the bundle's): the burst "CloverBurst", the
//   marker "ZavevCloverEffect_1" and the clover "ZavevCloverEffect_2"; a missing one is made bare, without a look.
//
// Its wins, its scatter step and, playing alone, its free-spin start are the base's presentation on its own reels.
// What the player sees of the clovers is reported at ShownWilds ("grid 2: 3 clovers fly in", "grid 2: the quick gold
// shower", "grid 2: the clover bursts to the centre"; grids counted from 1).

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/grid/MultiGridGrid.h"
#include "machines/kit/reels/CloverBurst.h"
#include "machines/kit/reels/ReelIntrusionMachine.h"
#include "machines/kit/reels/WildShower.h"
#include "protocol/ProtoMessages.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class SymbolController;

class SlotMachineController_ZavOzAvidova_S : public ReelIntrusionMachine<MultiGridGrid> {
public:
    static constexpr const char* ClassName = "SlotMachineController_ZavOzAvidova_S";
    static constexpr const char* ShownWilds = "ZavOzAvidovaWilds";
    // The dimming image's strength while clovers fly, its fades, and the wait once it has faded in.
    static constexpr float DimmingAlpha = 0.64f;
    static constexpr float DimmingFadeSeconds = 0.6f;
    static constexpr float DimmedWait = 1.0f;
    // The clover's marker: the wait before it takes its place (MarkerLift above its cell) and the wait after.
    static constexpr float MarkerSettleSeconds = 0.2f;
    static constexpr float MarkerLift = 18.0f;
    static constexpr float MarkerSeconds = 2.0f;
    // The reveal after the stop: the burst's flight to the centre, the clovers shown after RevealShowSeconds, the
    // burst gone RevealHoldSeconds later, the reveal over RevealEndSeconds after that.
    static constexpr float BurstSeconds = 0.4f;
    static constexpr float RevealShowSeconds = 1.0f;
    static constexpr float RevealHoldSeconds = 1.4f;
    static constexpr float RevealEndSeconds = 0.2f;

    SlotMachineController_ZavOzAvidova_S();

    // The host's dimming image, shared by its grids (none: no dimming).
    engine::Image* Dimming = nullptr;
    // The grid's record of the spin (the host's, one spin ahead), or none.
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Record;

    // The cells of the grid's result holding the clover wild, as (reel, row from the bottom).
    std::vector<std::pair<std::int32_t, std::int32_t>> CloverCells() const;
    // The wild feature plays this spin: several grids play, or this one alone with the clover wild first.
    bool WildFeature() const;
    // How the spin's clovers came in.
    WildShower::Entry Entry() const { return entry_; }
    // The clovers wait for the reveal after the stop, or it runs.
    bool RevealPending() const { return revealPending_; }
    // The reveal after the stop (the host starts it once every playing grid has stopped).
    engine::Routine RunReveal();
    // The clovers of the spin (cells of the clover wild), in CloverCells' order.
    const std::vector<engine::GameObject*>& Flights() const { return flights_; }
    const std::vector<SymbolController*>& FlightCells() const { return cells_; }
    // The marker (its look on its skeletal animation) and the clover that flies to the centre in the reveal.
    engine::GameObject* Marker() const { return marker_; }
    engine::GameObject* BurstClover() const { return burst_; }
    // The burst of the reveal after the stop.
    CloverBurst Burst;

    void Build() override;
    void SpinStarts() override;
    void OnDestroy() override;

protected:
    engine::Routine PreStop() override;

private:
    void ClearFlights();
    bool LastPlaying() const;
    engine::Vector3 CellPosition(std::int32_t reel, std::int32_t row) const;
    void Report(const std::string& text) const;
    engine::Routine DimIn();
    engine::Routine DimOut();
    engine::Routine Shower(bool shuffled);
    engine::Routine CloverMarker();
    // The marker and the flying clover: the grid's scene parts, else bare ones.
    void LinkParts();
    engine::GameObject* Part(const char* name);
    // A clover's win effect (multiplier 1), after `delay` real seconds when above 0.
    static void WinEffect(SymbolController& cell, float delay);
    std::vector<engine::GameObject*> flights_;
    std::vector<SymbolController*> cells_;
    engine::GameObject* marker_ = nullptr;
    engine::GameObject* burst_ = nullptr;
    WildShower::Entry entry_ = WildShower::Entry::None;
    bool revealPending_ = false;
};
