#pragma once
// The tall wild of the machines whose wild stands several rows tall on some of their reels. On those reels' strips
// the wild lies as a run of Length equal ids; a run is drawn as one picture on its middle cell (index Length / 2
// of the run), named "{wild}-{reel}" after the reel, while the run's other cells hide and point at the middle
// cell. This part reckons, on a reel's cell list as ids (bottom cell first), where runs stand: the start of a feed
// that must not begin inside a run, a run completed at the top of the list, the top of a picture whose lower cells
// lie below the list at build, the completion of every run that the window of a stopped reel cuts (cells above or
// below the window become wilds so that the picture is whole) with the stray wilds left around it, and the shift
// in rows that brings a picture over the whole window. The machine applies the answers to its cells.
//
//   TallWildRuns runs(11, 5, {1, 2, 3});
//   runs.SpriteName(2)               "11-2"
//   runs.RunAtTop({4, 11, 11, 11, 11, 11})   middle 3 (cells 1 to 5 form the run)
//   runs.CoverShift(0, 5)            2 (a picture centred on row 0 of five rows goes up two rows)
//
// Pure and immutable; any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TallWildRuns {
public:
    using Ids = std::vector<std::int32_t>;

    // A picture on the cell list: its cells First to First + Length - 1 (some may lie below the list, at build),
    // the cell that shows it and that cell's container offset in rows (0 unless the middle lies below the list).
    struct Run {
        std::int32_t First = 0;
        std::int32_t Picture = 0;
        std::int32_t OffsetRows = 0;
    };

    // What completing a stopped reel's window does to its cell list.
    struct Completion {
        // Cells rebound to the wild, so that a cut run is whole.
        std::vector<std::int32_t> ToWild;
        // The runs in and around the window, bottom first.
        std::vector<Run> Runs;
        // Cells whose stray wild is replaced by a plain symbol: above the laid runs, then below them downward.
        std::vector<std::int32_t> Strays;
    };

    // Which cell of a run shows its picture: the middle one (index Length / 2), or the top one (index Length - 1),
    // for a machine whose tall wild hangs down from its top cell.
    enum class Picture { Middle, Top };

    // `wildId` the tall wild's id, `length` its rows (at least 1), `reels` the reels (from 0) where it stands tall.
    TallWildRuns(std::int32_t wildId, std::int32_t length, std::vector<std::int32_t> reels,
                 Picture picture = Picture::Middle);

    std::int32_t WildId() const { return wildId_; }
    std::int32_t Length() const { return length_; }
    std::int32_t MiddleOffset() const { return length_ / 2; }
    // The picture cell's index in its run.
    std::int32_t PictureOffset() const { return picture_ == Picture::Top ? length_ - 1 : MiddleOffset(); }
    bool IsTallReel(std::int32_t reel) const;
    // The picture's sprite on that reel: "{wild}-{reel}".
    std::string SpriteName(std::int32_t reel) const;

    // A feed that starts at `position` of a strip of `length` entries (`idAt` the id at a position) steps back
    // while the position shows the wild, wrapping from the first position to the last, so that a run is laid
    // whole; returns the start and the number of steps (the cells the feed lays more). A strip of wilds only
    // steps back once round and stops.
    struct Start {
        std::int32_t Position = 0;
        std::int32_t Steps = 0;
    };
    Start StepBack(std::int32_t position, std::int32_t length,
                   const std::function<std::int32_t(std::int32_t)>& idAt) const;

    // When the last Length cells of the list all show the wild: the run they form, its picture at PictureOffset.
    std::optional<Run> RunAtTop(const Ids& cells) const;
    // At build, when the list does not end in a run: a run of fewer than Length wilds at the bottom of the list
    // is the top of a picture whose lower cells lie below it. The picture shows on its middle cell, or on cell 0
    // with its container lowered when the middle lies below the list; every other wild of the run hides.
    std::optional<Run> RunAtBottom(const Ids& cells) const;

    // The completion of a stopped reel's window: `cells` the list's ids with the result bound (the window rows
    // from `start`, the cell above them at start + rows), `first` the lowest cell that may still hold a stray
    // wild of the feed. Each stretch of wilds in the window is a run: a whole one stays, one that reaches the top
    // row goes on above the window, one that starts at the bottom row goes on below it. Cells outside the list
    // are left out.
    Completion Complete(const Ids& cells, std::int32_t first, std::int32_t start, std::int32_t rows) const;

    // The rows a reel of `rows` moves (up positive) so that a picture whose middle stands on `middleRow` (from
    // the bottom, outside the window below 0 or from `rows` up) centres on the window; at most Length - 1.
    std::int32_t CoverShift(std::int32_t middleRow, std::int32_t rows) const;

private:
    std::int32_t wildId_;
    std::int32_t length_;
    std::vector<std::int32_t> reels_;
    Picture picture_ = Picture::Middle;
};
