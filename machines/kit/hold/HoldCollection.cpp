/*
 * Works out what a set of held chips pays and turns that into a timed series of cues. Cells pass
 * through Order, then Plan, which builds the visits and their running totals and takes each result
 * it claims out of the caller's list; Absorbing can rewrite such a tally before it is played. Run
 * flattens the tally into steps, each a cue and the wait that follows it, and Advance spends frame
 * time on those waits. Run keeps visit indices only, so the caller needs the same tally to look
 * them up.
 */
#include "machines/kit/hold/HoldCollection.h"

#include <algorithm>
#include <iterator>

#include "machines/kit/hold/HoldChipTable.h"

namespace {

constexpr double kStickyGap = 0.01;
constexpr double kResultGap = 0.001;
constexpr double kFlash = HoldCollection::Flash;
constexpr double kPopupRest = 0.6;
constexpr double kEndRest = 0.6;
// Waits shorter than this count as done (real time arrives in float frames).
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

std::vector<HoldCollection::Cell> HoldCollection::Order(std::vector<Cell> cells) {
    // Rows count from the bottom, so the larger row comes first: in a window of three rows a reel
    // is visited 2, 1, 0. Entries for the same cell keep their given order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.Reel != b.Reel ? a.Reel < b.Reel : a.Row > b.Row; });
    return cells;
}

std::shared_ptr<ProtoMessage::JackpotResult> HoldCollection::PopType(Results& results, std::int32_t type) {
    const auto found = std::find_if(results.begin(), results.end(),
                                    [type](const auto& result) { return result && result->type == type; });
    if (found == results.end()) return nullptr;
    // The pointer is copied before the erase, which drops the list's own reference and invalidates
    // the iterator.
    auto result = *found;
    results.erase(found);
    return result;
}

std::shared_ptr<ProtoMessage::JackpotResult> HoldCollection::PopAt(Results& results, std::int32_t type,
                                                                   std::int32_t reel, std::int32_t row,
                                                                   const KeyedCells& window) {
    if (reel == -1 && row == -1) return PopType(results, type);
    // Keeps the modulo and the division below from running with a zero divisor.
    if (window.Reels < 1 || window.Rows < 1) return nullptr;
    const auto found = std::find_if(results.begin(), results.end(), [&](const auto& result) {
        if (!result || result->type != type || result->index < 0) return false;
        // In a 5 x 3 window index 7 is reel 7 % 5 = 2 and row 3 - 1 - 7 / 5 = 1 from the bottom.
        return result->index % window.Reels == reel && window.Rows - 1 - result->index / window.Reels == row;
    });
    if (found == results.end()) return nullptr;
    auto result = *found;
    results.erase(found);
    return result;
}

HoldCollection::Tally HoldCollection::Plan(const HoldChipTable& chips, const std::vector<Cell>& ordered,
                                           std::int64_t bet, Results& results, const std::optional<KeyedCells>& keyed,
                                           TypeOfTier typeOfTier) {
    const auto listed = [typeOfTier](int tier) { return typeOfTier ? typeOfTier(tier) : tier; };
    Tally tally;
    const auto& jackpotChips = chips.Band().JackpotChips;
    for (const Cell& cell : ordered) {
        Visit visit;
        visit.At = cell;
        if (const auto record = chips.ChipSymbolData_Id(cell.SymbolId)) {
            visit.HasRecord = true;
            const auto tier = std::find(jackpotChips.begin(), jackpotChips.end(), cell.SymbolId);
            if (tier != jackpotChips.end()) {
                const auto type = listed(static_cast<int>(std::distance(jackpotChips.begin(), tier)));
                // Claiming removes the result, so two chips of one tier take two different
                // results, in visiting order, and a third finds none and adds 0.
                const auto claimed = keyed ? PopAt(results, type, cell.Reel, cell.Row, *keyed) : PopType(results, type);
                visit.Added = claimed ? claimed->value : 0;
            } else {
                visit.Added = chips.Value(*record, bet);
            }
        }
        tally.Total += visit.Added;
        visit.Total = tally.Total;
        tally.Visits.push_back(visit);
    }
    // Taken after the loop, so a chip whose tier is listed under the same type has the first
    // claim.
    tally.Popup = PopType(results, listed(PopupType));
    return tally;
}

HoldCollection::Run::Run(const Tally& tally, bool stickyPath) : Run(tally, stickyPath, Pacing{}) {}

HoldCollection::Run::Run(const Tally& tally, bool stickyPath, const Pacing& pacing) {
    // A gap of 0 counts as given; only a negative one falls back to the path's.
    const double gap = pacing.Gap >= 0.0 ? pacing.Gap : stickyPath ? kStickyGap : kResultGap;
    for (std::size_t i = 0; i < tally.Visits.size(); ++i) {
        if (!tally.Visits[i].HasRecord) {
            steps_.push_back({{Cue::Lit, i}, 0.0});
            steps_.push_back({{Cue::Visit, i}, 0.0});
            continue;
        }
        const auto& visit = tally.Visits[i];
        // The lead lengthens the wait of the step before, so the first step of a run has nothing
        // to carry it.
        if (visit.Lead > 0.0 && !steps_.empty()) steps_.back().WaitAfter += visit.Lead;
        // With default pacing over the sticky layer a chip lights and counts at 0 s, flashes at
        // 0.01 s, stops flashing at 0.41 s and hands over at 0.91 s.
        steps_.push_back({{Cue::Lit, i}, pacing.Lead});
        steps_.push_back({{Cue::Visit, i}, visit.Gap >= 0.0 ? visit.Gap : gap});
        steps_.push_back({{Cue::FlashOn, 0}, pacing.Flash});
        steps_.push_back({{Cue::FlashOff, 0}, pacing.Rest});
    }
    steps_.push_back({{Cue::ChipsDone, 0}, 0.0});
    if (tally.Popup) {
        steps_.push_back({{Cue::PopupOpen, 0}, 0.0});
        // The pop-up's flash keeps the fixed length even when the pacing gives the chips another.
        steps_.push_back({{Cue::FlashOn, 0}, kFlash});
        steps_.push_back({{Cue::FlashOff, 0}, kPopupRest, kEndRest});
    } else {
        steps_.back().WaitAfter = kEndRest;
    }
    steps_.push_back({{Cue::End, 0}, 0.0});
}

std::vector<HoldCollection::Run::Event> HoldCollection::Run::Advance(double realSeconds) {
    std::vector<Event> events;
    double left = realSeconds;
    while (true) {
        // Time left over from one wait goes into the next, so a long frame fires several cues: 0.5
        // s from the start of the chip timed above fires all four and leaves 0.41 s of its rest.
        if (waiting_ > kTimeEpsilon) {
            const double used = std::min(left, waiting_);
            waiting_ -= used;
            left -= used;
            if (waiting_ > kTimeEpsilon) break;
        }
        // Drops the sub-epsilon remainder, since Finished() asks for a wait of exactly 0 or less.
        waiting_ = 0.0;
        if (afterClosed_) {
            // Frame time spent here is discarded; the closing wait starts with the first step
            // after PopupClosed().
            if (popupOpen_) break;
            waiting_ = *afterClosed_;
            afterClosed_.reset();
            continue;
        }
        if (next_ >= steps_.size()) break;
        const Step& step = steps_[next_];
        events.push_back(step.Fire);
        // Set as the cue fires, so a pop-up closed during its own flash or rest no longer holds
        // the run.
        if (step.Fire.What == Cue::PopupOpen) popupOpen_ = true;
        waiting_ = step.WaitAfter;
        afterClosed_ = step.AfterClosed;
        ++next_;
    }
    return events;
}

HoldCollection::Tally HoldCollection::Absorbing(Tally plain, std::int32_t absorber, AbsorbedSum sum) {
    std::vector<std::int64_t> others;
    // The values are gathered before any are overwritten, so several absorbers get the same sum
    // and none counts another. With 10, absorber, 20 and a plain addition the running totals are
    // 10, 40, 60.
    for (const auto& visit : plain.Visits)
        if (visit.HasRecord && visit.At.SymbolId != absorber) others.push_back(visit.Added);
    const std::int64_t absorbed = sum(others);
    std::int64_t total = 0;
    for (auto& visit : plain.Visits) {
        if (visit.HasRecord && visit.At.SymbolId == absorber) visit.Added = absorbed;
        total += visit.Added;
        visit.Total = total;
    }
    plain.Total = total;
    return plain;
}
