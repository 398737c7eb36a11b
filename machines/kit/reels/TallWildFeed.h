#pragma once
// The feed of a machine's reels whose wild stands several rows tall (TallWildRuns): it lays cells from the reel's
// strip on top of the reel's cell list, as the base feed does, and while the reel scrolls it draws every run that
// comes whole at the top as one picture on its middle cell (the run's other cells hidden and linked to it); at
// build a run cut at the bottom of the list shows as the top of its picture. A feed that starts inside a run steps
// back to lay it whole, a stopped reel's feed starts off the wild as the machine chooses, and a feed never ends
// inside a run. The machine owns its cells; this part works on them for one call.
//
//   TallWildFeed feed(*this, runs_, TallWildFeed::Sprite::PerReel);
//   feed.Add(reel, {force, alpha, atBuild, forceAmount, assembling}, offWild);
//
// Main thread only, like the machine.

#include <cstdint>
#include <functional>
#include <string>

#include "machines/kit/reels/TallWildRuns.h"
#include "slots/engine/ReelGrid.h"

class SymbolController;

class TallWildFeed {
public:
    // The picture's sprite: the run's own symbol, or TallWildRuns::SpriteName of the reel.
    enum class Sprite { Symbol, PerReel };

    // One feed of a reel (the arguments of the machine's SymbolAdd).
    struct Request {
        bool Force = false;
        float Alpha = 1.0f;
        // The build's feed, from the reel's last result.
        bool AtBuild = false;
        // The cells to lay; -1: as many as the reel lacks.
        std::int32_t ForceAmount = -1;
        // Runs are still assembled on the reel's scrolling cells.
        bool Assembling = false;
        // A forced feed of nothing the reel lacks still lays one cell.
        bool AtLeastOneWhenForced = false;
    };

    // Where a stopped tall reel's feed starts instead of `position` of a strip of `length` (`idAt` the id at a
    // position), when it shows the wild.
    using IdAt = std::function<std::int32_t(std::int32_t)>;
    using OffWild = std::function<std::int32_t(std::int32_t position, std::int32_t length, const IdAt& idAt)>;

    // A stopped reel's feed that starts on the wild `wildId` starts at the first position after it that is not.
    static OffWild NextOffWild(std::int32_t wildId);

    TallWildFeed(ReelGrid& grid, const TallWildRuns& runs, Sprite sprite);
    // A feed whose pictures show `pictureSprite` on every tall reel (a machine with one tall-wild picture).
    TallWildFeed(ReelGrid& grid, const TallWildRuns& runs, std::string pictureSprite);

    void Add(std::int32_t reelIndex, const Request& request, const OffWild& offWild);

    // Draws a run on the reel's cells: its picture on the picture cell (lowered or raised by its offset), the
    // other cells of the run hidden (and linked to the picture when `link`).
    void ShowRun(std::int32_t reelIndex, const TallWildRuns::Run& run, bool link) const;
    // The ids of the reel's cell list, bottom first (-1 for an empty cell).
    TallWildRuns::Ids CellIds(std::int32_t reelIndex) const;

    // A cell made plain for a new binding: no sprite override, no link, no icon children, its container shown at
    // (0, 0).
    static void Clear(SymbolController& cell);

private:
    ReelGrid& grid_;
    const TallWildRuns& runs_;
    Sprite sprite_;
    std::string pictureSprite_;
};
