/*
 * Works out where runs of one wild id stand, on a strip or on a cell list given as ids, without
 * touching a cell. StepBack serves the start of a feed, RunAtTop and RunAtBottom the list as it
 * grows, Complete and CoverShift a stopped window. A run's First counts in the caller's list and
 * is negative where the run hangs below it.
 */
#include "machines/kit/reels/TallWildRuns.h"

#include <algorithm>

TallWildRuns::TallWildRuns(std::int32_t wildId, std::int32_t length, std::vector<std::int32_t> reels, Picture picture)
    : wildId_(wildId), length_(std::max(1, length)), reels_(std::move(reels)), picture_(picture) {}

bool TallWildRuns::IsTallReel(std::int32_t reel) const {
    return std::find(reels_.begin(), reels_.end(), reel) != reels_.end();
}

std::string TallWildRuns::SpriteName(std::int32_t reel) const {
    return std::to_string(wildId_) + "-" + std::to_string(reel);
}

// Ends on the symbol before the run, not on its first wild. On a strip of 6 with wilds at 5, 0 and
// 1, a start at 1 goes over 0 and 5 to 4, in 3 steps.
TallWildRuns::Start TallWildRuns::StepBack(std::int32_t position, std::int32_t length,
                                           const std::function<std::int32_t(std::int32_t)>& idAt) const {
    Start start{position, 0};
    if (length <= 0) return start;
    while (start.Steps < length && idAt(start.Position) == wildId_) {
        start.Position = start.Position == 0 ? length - 1 : start.Position - 1;
        ++start.Steps;
    }
    return start;
}

std::optional<TallWildRuns::Run> TallWildRuns::RunAtTop(const Ids& cells) const {
    const auto n = static_cast<std::int32_t>(cells.size());
    if (n < length_) return std::nullopt;
    for (std::int32_t i = n - length_; i < n; ++i) {
        if (cells[static_cast<std::size_t>(i)] != wildId_) return std::nullopt;
    }
    return Run{n - length_, n - length_ + PictureOffset(), 0};
}

std::optional<TallWildRuns::Run> TallWildRuns::RunAtBottom(const Ids& cells) const {
    if (RunAtTop(cells)) return std::nullopt;
    std::int32_t wilds = 0;
    while (static_cast<std::size_t>(wilds) < cells.size() && cells[static_cast<std::size_t>(wilds)] == wildId_) ++wilds;
    if (wilds == 0 || wilds >= length_) return std::nullopt;
    // With Length 5, four wilds give first -1 and middle 1, which is in the list; two give first
    // -3 and middle -1, so cell 0 shows the picture lowered by one row.
    const std::int32_t first = wilds - length_;
    const std::int32_t middle = first + MiddleOffset();
    if (middle >= 0) return Run{first, middle, 0};
    return Run{first, 0, middle};
}

TallWildRuns::Completion TallWildRuns::Complete(const Ids& cells, std::int32_t first, std::int32_t start,
                                                std::int32_t rows) const {
    Completion done;
    Ids ids = cells;
    const auto count = static_cast<std::int32_t>(ids.size());
    const auto wildAt = [&](std::int32_t i) { return i >= 0 && i < count && ids[static_cast<std::size_t>(i)] == wildId_; };
    const auto toWild = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t i = std::max(0, from); i <= to && i < count; ++i) {
            if (ids[static_cast<std::size_t>(i)] == wildId_) continue;
            ids[static_cast<std::size_t>(i)] = wildId_;
            done.ToWild.push_back(i);
        }
    };
    std::int32_t top = 0;
    std::int32_t low = start - 1;
    bool anyRun = false;
    for (std::int32_t s = 0; s < rows;) {
        if (!wildAt(start + s)) {
            ++s;
            continue;
        }
        std::int32_t stretch = 1;
        while (s + stretch < rows && wildAt(start + s + stretch)) ++stretch;
        anyRun = true;
        if (stretch >= length_) {
            done.Runs.push_back({start + s, start + s + MiddleOffset(), 0});
            top = std::max(top, start + s + length_);
        } else if (s > 0) {
            // Goes on above the window: the cell above the top row and the ones over it complete the run.
            const std::int32_t above = start + rows;
            // With Length 5 and a window on cells 1 to 5, wilds at 4 and 5 give runFirst 4: cells
            // 6 to 8 become wild and the picture stands on 6.
            const std::int32_t runFirst = above - stretch;
            toWild(above, runFirst + length_ - 1);
            done.Runs.push_back({runFirst, runFirst + MiddleOffset(), 0});
            top = std::max(top, runFirst + length_);
            low = std::min(low, runFirst - 1);
        } else {
            // Goes on below the window.
            const std::int32_t end = start + stretch;
            // Wilds at 1 and 2 of the same window make a run from -2 to 2; toWild keeps to the
            // list, so cell 0 alone is changed.
            toWild(end - length_, start - 1);
            done.Runs.push_back({end - length_, end - length_ + MiddleOffset(), 0});
            top = std::max(top, end);
            low = std::min(low, end - length_ - 1);
        }
        s += stretch;
    }
    // Without a run in the window, a wild right above it is kept, and the search for strays begins
    // one cell higher.
    if (!anyRun) top = start + rows + 1;
    for (std::int32_t i = std::max(0, top); i < count; ++i) {
        if (wildAt(i)) done.Strays.push_back(i);
    }
    // Below the runs the search ends at the first cell that is not wild, whereas above them it
    // goes on to the end of the list.
    for (std::int32_t i = std::min(low, count - 1); i >= std::max(0, first) && wildAt(i); --i) done.Strays.push_back(i);
    return done;
}

std::int32_t TallWildRuns::CoverShift(std::int32_t middleRow, std::int32_t rows) const {
    const std::int32_t most = length_ - 1;
    // With Length 5 and 5 rows, a middle on row 7 asks for -5 and gets -4.
    return std::clamp(rows / 2 - middleRow, -most, most);
}
