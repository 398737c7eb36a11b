#pragma once
// The host of a multi-grid machine: the machine's one live controller, with no reels of its own, that plays two to
// five grids (MultiGridGrid) from one spin reply. It registers the bus handlers and owns the bet record, the one
// spin record and the round record it hands to its grids; it sends the spin, splits the reply among the grids that
// play, forwards the spin, stop and presentation steps to them in grid-index order, and ends the spin with one
// "SpinEnd" once every playing grid has landed. The big-win, level-up, free-spin and auto-spin steps are the
// base's, on the host, with the reply's totals (one total for all grids). A grid that does not play is parked: it
// keeps the window it shows, without its win effects, and takes no part in the stop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/grid/MultiGridGrid.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/SlotReelsController.h"

// A host's grids of one class by grid index, as AddGrid made them: what the host's own steps read of its grids of
// that class, without casting its list of grids (Grids).
template <class T>
class GridsOf {
public:
    // Keeps a grid AddGrid has just made (at its grid index); returns it.
    T* Add(T* grid) {
        const auto at = static_cast<std::size_t>(grid->GridIndex);
        if (grids_.size() <= at) grids_.resize(at + 1);
        grids_[at] = grid;
        return grid;
    }
    // The grid of this class at a grid index; null past the grids, for a grid of another class or one destroyed.
    T* At(std::int32_t index) const {
        const auto at = static_cast<std::size_t>(index);
        return index >= 0 && at < grids_.size() ? grids_[at].get() : nullptr;
    }
    // One past the highest grid index kept.
    std::int32_t End() const { return static_cast<std::int32_t>(grids_.size()); }

private:
    std::vector<engine::Ref<T>> grids_;
};

class MultiGridHost : public SlotMachineController {
public:
    // A grid that shows the free-spin trigger alone hands the free spins over itself; until it has, no spin of the
    // player's starts before them (SpinHolds, "GridFreeSpinStartDue"), as on a machine of one grid.
    explicit MultiGridHost(std::unique_ptr<ReelGrid> grid = nullptr);
    // The grids in grid-index order; set before the host's build (in the scene or by the machine).
    std::vector<engine::Ref<MultiGridGrid>> Grids;
    // The one way a host builds its grids, before its build: the next grid's object ("Grid<index>") under the
    // host, the object's reels ("Reels"), what `dress` puts on the object before the grid comes (parts the grid
    // finds when it wakes; none by default), then the grid (a T) with its index, kept in Grids.
    template <class T, class Dress>
    T* AddGrid(Dress&& dress);
    template <class T>
    T* AddGrid() {
        return AddGrid<T>([](engine::GameObject*) {});
    }
    const std::shared_ptr<MultiGridRound> Round = std::make_shared<MultiGridRound>();
    // Which grids play the next spin, asked at each spin request before anything changes: grid indexes in the
    // order they stop. None (the base) is the current grid alone; an index past the grids is dropped.
    std::function<std::vector<std::int32_t>()> PlayingGrids;
    // What keeps a spin whose playing grids have all landed from ending (the machine's own step between the landing
    // and "SpinEnd", such as a collection of the chips landed): while one holds, the spin stays under way.
    HoldList LandedHolds;

    // One grid at a time (a base grid and a free-spin grid taking turns): the current grid plays in view at
    // ViewPositionSet, every other waits at ParkedPositionSet, outside the machine's window, built and showing its
    // last spin. SwapToGrid moves the grids at once, without a tween; it is refused (logged) while a spin runs
    // (but once its playing grids have all landed) or for an index past the grids.
    engine::Vector2 ViewPositionSet{0.0f, 0.0f};
    engine::Vector2 ParkedPositionSet{1280.0f, 0.0f};
    bool SwapToGrid(std::int32_t index);
    std::int32_t CurrentGrid() const { return currentGrid_; }

    // The grids are built first, on the host's definition and records, then the host (so that the series it
    // resumes from the room stays on the shared record). The player record's last stops hold every grid's, grid 0's
    // reels first: each grid reopens on its own (a list of one grid's stops reopens grid 0).
    // The host holds no reels of its own: it builds the machine (BuildMachine) and fills none, and the reels the
    // bundle gives it stay out of view.
    void SlotMachineIntial() override;

    EventResult OnBet(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void SpinUpdate() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnSpinStop(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;

    // The grid at `index`, or null.
    MultiGridGrid* GridAt(std::int32_t index) const;
    // The playing grids in the order they stop.
    std::vector<MultiGridGrid*> PlayingGridList() const;
    // The last stops of a grid (bottom row's strip index per reel; empty before its first spin or reopening).
    const std::vector<std::int32_t>& LastStopsOf(std::int32_t index) const;

protected:
    // The host's layout for a spin it has just started (Round->Playing is the spin's): the base has none. A host
    // that moves its grids first clears Round->LayoutComplete and sets it when they are in place.
    virtual void OnSpinLayout() {}
    // After the grids have decoded their shares and the totals are in: which controller presents the features the
    // reply awards. With one grid playing, that grid shows them (its scatter pay and trigger, its re-spin
    // trigger); with several, the host starts the free spins once every grid has landed (looking again every
    // LandedPollSeconds of real time while the spin runs).
    virtual void HandFeaturesOver();

private:
    static constexpr float LandedPollSeconds = 0.2f;
    engine::Routine FreeSpinsAfterGrids();
    // The record's last stops are written anew after each reply from every grid's own, in grid order.
    void StoreLastStops();
    std::vector<std::vector<std::int32_t>> lastStops_;
    std::int32_t currentGrid_ = 0;
};

template <class T, class Dress>
T* MultiGridHost::AddGrid(Dress&& dress) {
    const auto index = static_cast<std::int32_t>(Grids.size());
    engine::GameObject* object = engine::GameObject::Create("Grid" + std::to_string(index), gameObject());
    engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
    std::forward<Dress>(dress)(object);
    T* grid = object->AddComponent<T>();
    grid->GridIndex = index;
    Grids.push_back(grid);
    return grid;
}
