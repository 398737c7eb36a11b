#pragma once
// One grid of a multi-grid host: a full machine controller of its own (reels, cells, result decoding, win
// presentation) that registers nothing and acts only when its host calls it. Several grids live at once, each
// reading its traits and symbol counts through itself; what they share is the host's: the definition, the bet
// and spin records, and the round record below.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "slots/engine/SlotMachineController.h"

namespace ProtoMessage {
class SpinResp;
}  // namespace ProtoMessage

// How far one spin of a multi-grid host has got, shared by the host and its grids. The host sets it at every spin
// request and on the reply; the grids move the stop on as they go.
struct MultiGridRound {
    // The grids that play the spin, by grid index, in the order they stop (grid 0 alone at the build).
    std::vector<std::int32_t> Playing{0};
    // Places in Playing: the last grid whose step before the stop has ended, the last grid whose reels have all
    // stopped; -1 for none.
    std::int32_t AheadCompletePlace = -1;
    std::int32_t StopCompletePlace = -1;
    // The host's layout for the spin is in place; no grid stops a reel before.
    bool LayoutComplete = true;

    // The grid's place in Playing, or -1 when it does not play.
    std::int32_t PlaceOf(std::int32_t grid) const;
    bool Several() const { return Playing.size() > 1; }
    // The stop of the spin begins (the reply is in): nothing has stopped yet.
    void StopBegins() { AheadCompletePlace = StopCompletePlace = -1; }
};

class MultiGridGrid : public SlotMachineController {
public:
    class OwnGrid;
    explicit MultiGridGrid(std::unique_ptr<ReelGrid> grid = nullptr);

    // Its place in its host's list, and the host's round record; both handed over by the host at its build.
    std::int32_t GridIndex = 0;
    std::shared_ptr<MultiGridRound> Round;

    // Whether the grid plays the current spin. One that does not keeps what it shows and returns at once from
    // every spin, stop and presentation step.
    bool Plays() const;

    // Its share of the spin reply: with several grids playing, the reply's result at its grid index; with one,
    // the reply's own window and wins. A grid that plays and finds no share logs the fault and stops on the window
    // it showed before the spin, without a win.
    void TakeShare(const ProtoMessage::SpinResp& reply);
    // The spin ended without a reply the grid could read: it stops at once on the window it showed before.
    void TakeNoShare();
    bool HasShare() const { return hasShare_; }
    // The cells above the window and the one over it scroll in first: they are dealt the strips in use from a
    // random place (after the strips changed at the spin start).
    void RedealAbove();

    // The build is the host's (SlotMachineIntial, called by the host once the shared objects are in).
    engine::Routine IntialSlot() override;
    void SpinStartIntial() override;
    void SpinUpdate() override;
    EventResult OnSpinStop(EventArg data) override;
    // The reels stop when the grid's turn comes: once the reply is in, its first-stop delay has run out and the
    // host's layout is in place, it runs its step before the stop (PreStop) after the grid before it in Playing;
    // when every playing grid's step has ended, it stops its reels once the grid before it has stopped them.
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;
    // The host ends the spin once every playing grid has landed.
    bool HoldsSpinEnd() const override { return true; }

protected:
    // The grid's own step before its reels stop (a feature shown on the spinning reels); the base has none.
    virtual engine::Routine PreStop();

private:
    bool MayStop(std::int32_t place);
    engine::Routine RunPreStop(std::int32_t place);
    // The window the grid showed when the spin started, reel by reel (bottom row first).
    std::map<std::int32_t, SymbolList> shownBefore_;
    bool hasShare_ = false;
    bool aheadStarted_ = false, aheadDone_ = false;
};

// The reels MultiGridGrid plays on, with the steps of its own.
class MultiGridGrid::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(MultiGridGrid& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    MultiGridGrid& Machine() const { return machine_; }
    MultiGridGrid& machine_;
};
