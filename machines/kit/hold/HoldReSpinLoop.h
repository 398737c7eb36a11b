#pragma once
// The re-spin loop of the hold-and-spin machines. Chips hold their cells through the series; a re-spin that lands
// a chip on a cell not yet held sets the counter back to its start, one that lands none uses one up, and the
// reply's count of re-spins left (re_spin_num) is the count that holds once it arrives. A grid whose every cell
// holds a chip ends the series whatever the counter says. The loop opens no pop-up of its own: the base re-spin
// loop's start and end close at once.
//
// A machine installs it into its game process by name instead of overriding the loop: the hold "HoldCollection"
// keeps the base re-spin loop waiting while the collection is due or running, and the step "HoldFullGrid", run
// just before "ReSpin", sets the re-spins left to 0 once the grid is full, so the base loop announces the end.
// Main thread only.
//
//   HoldReSpinLoop loop;                              // 5 x 3, 3 re-spins
//   loop.Install(machine, [&] { return collecting; });
//   loop.Open(HoldReSpinLoop::Chips(reply.element, chips, 5, 3), reply.re_spin_num);
//   if (!loop.Land(landed).empty()) counterText = loop.Counter();   // back to 3
//   loop.Reply(reply.re_spin_num);

#include <cstdint>
#include <functional>
#include <vector>

#include "machines/kit/hold/HoldCollection.h"

class HoldChipTable;
class SlotMachineController;

class HoldReSpinLoop {
public:
    static constexpr const char* CollectionHold = "HoldCollection";
    static constexpr const char* FullGridStep = "HoldFullGrid";

    struct Settings {
        // The re-spins a series opens with and is set back to when a chip lands.
        std::int32_t ReSpins = 3;
        std::int32_t Reels = 5;
        std::int32_t Rows = 3;
        // A landed chip sets the counter back to ReSpins; false: every re-spin uses one up.
        bool LandResets = true;
    };
    using Cell = HoldCollection::Cell;

    // Every cell of a reply's element list (the window's cells row by row from the top, each reel left to right),
    // rows counted from the bottom. A list longer than the grid has its extra cells skipped, logged.
    static std::vector<Cell> Grid(const std::vector<std::int32_t>& element, std::int32_t reels, std::int32_t rows);
    // The chips of a reply's element list (the window's cells row by row from the top, each reel left to right;
    // 0 for a cell without a chip) that the table knows, rows counted from the bottom. A list longer than the grid
    // has its extra cells skipped, logged.
    static std::vector<Cell> Chips(const std::vector<std::int32_t>& element, const HoldChipTable& chips,
                                   std::int32_t reels, std::int32_t rows);

    HoldReSpinLoop() : HoldReSpinLoop(Settings{}) {}
    explicit HoldReSpinLoop(Settings settings);

    // A series opens holding these chips with `left` re-spins (cells outside the grid are skipped, logged).
    void Open(const std::vector<Cell>& held, std::int32_t left);
    // A re-spin landed these chips: returns those on cells not held before, in the order given, and holds them;
    // with any, the counter is back to its start, without, one re-spin is used up.
    std::vector<Cell> Land(const std::vector<Cell>& shown);
    // The reply's re-spins left hold over the counter.
    void Reply(std::int32_t left);
    void Close();

    bool IsOpen() const { return open_; }
    bool LandResets() const { return settings_.LandResets; }
    std::int32_t Counter() const { return counter_; }
    const std::vector<Cell>& Held() const { return held_; }
    bool FullGrid() const;
    // No re-spin left, or a full grid.
    bool Ended() const { return open_ && (counter_ <= 0 || FullGrid()); }

    // Adds the hold and the step to the machine; `collecting` says whether the collection is due or running. The
    // loop outlives the machine's game process (a member of the machine).
    void Install(SlotMachineController& machine, std::function<bool()> collecting);

private:
    bool Inside(const Cell& cell) const;
    bool IsHeld(const Cell& cell) const;

    Settings settings_;
    bool open_ = false;
    std::int32_t counter_ = 0;
    std::vector<Cell> held_;
};
