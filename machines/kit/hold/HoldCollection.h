#pragma once
// The chip-by-chip collection that ends a hold-and-spin feature (and an ordinary spin that lands a full grid of
// chips): the held chips are visited reel by reel from the left, each reel from the top row down; a value chip adds
// its value at the bet to the running total, a jackpot chip claims the first jackpot result of its tier from the
// reply (the position of its id among the table's jackpot chips: 0 mini, 1 minor, 2 major) and adds its value, or
// nothing when the reply has none; on a machine whose results name their cells (Plan with a KeyedCells shape) only
// a result of its tier whose index names the chip's own cell counts. A chip without a table record is visited without
// delay and adds nothing. After the chips the first result of PopupType is taken for the jackpot-won pop-up; its value
// is not added.
//
// Plan works the tally out; Run plays it on real time, stepped by the machine, paced as its Pacing says: per chip
// the chip lights up (after its visit's lead, when it has one), its visit counts it Pacing::Lead later (at once by
// default), a gap (0.01 s over the sticky layer, 0.001 s over the result cells, or the pacing's or the visit's own),
// the flash (Flash) and a rest (Pacing::Rest); then either the pop-up (flash Flash, rest 0.6 s, the wait until it
// has closed, 0.6 s) or 0.6 s; then the end, where the machine sends "SpinEnd". Main thread only.
//
//   auto plan = HoldCollection::Plan(chips, HoldCollection::Order(cells), bet, results);
//   HoldCollection::Run run(plan, stickyPath);
//   for (auto cue : run.Advance(realSeconds)) ...   // each frame, on unscaled time

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/ProtoMessages.h"

class HoldChipTable;

class HoldCollection {
public:
    // The jackpot result type that opens the jackpot-won pop-up after the chips.
    static constexpr std::int32_t PopupType = 3;
    // How long the total flashes on each chip, unless the run is given another.
    static constexpr double Flash = 0.4;

    // How a run paces each chip with a record: the chip lights up, counts Lead seconds later, then waits Gap
    // (negative: the path's), flashes the total for Flash and rests for Rest; with SoundWhenLit the chip sounds as it
    // lights up over the result cells rather than with its flash.
    struct Pacing {
        double Lead = 0.0;
        double Gap = -1.0;
        double Flash = HoldCollection::Flash;
        double Rest = 0.5;
        bool SoundWhenLit = false;
    };

    struct Cell {
        std::int32_t Reel = 0;
        std::int32_t Row = 0;  // counted from the bottom
        std::int32_t SymbolId = 0;
    };
    struct Visit {
        Cell At;
        bool HasRecord = false;
        std::int64_t Added = 0;
        // The running total after this chip.
        std::int64_t Total = 0;
        // A wait before the visit on top of the last one's rest, and the gap after it in place of the run's (a
        // negative gap: the run's), for a machine whose chip pays in two visits.
        double Lead = 0.0;
        double Gap = -1.0;
    };
    struct Tally {
        std::vector<Visit> Visits;
        std::int64_t Total = 0;
        // The result shown in the pop-up after the chips, or null.
        std::shared_ptr<ProtoMessage::JackpotResult> Popup;
    };

    using Results = std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>;

    // The window a result's index numbers: cells row by row from the top-left, index = reel + Reels x row from
    // the top.
    struct KeyedCells {
        std::int32_t Reels = 5;
        std::int32_t Rows = 3;
    };

    // The cells in visiting order.
    static std::vector<Cell> Order(std::vector<Cell> cells);
    // Removes and returns the first result of a type (null when there is none).
    static std::shared_ptr<ProtoMessage::JackpotResult> PopType(Results& results, std::int32_t type);
    // Removes and returns the first result of a type whose index names the cell (reel, row from the bottom) of the
    // window; with reel and row both -1, the first of the type wherever it is. Null when there is none.
    static std::shared_ptr<ProtoMessage::JackpotResult> PopAt(Results& results, std::int32_t type, std::int32_t reel,
                                                              std::int32_t row, const KeyedCells& window);
    // The type the results list for a pool tier (0 mini, 1 minor, 2 major, 3 grand); none: the tier itself.
    using TypeOfTier = std::int32_t (*)(int tier);
    // The tally of cells already in visiting order; claimed results leave the list. With `keyed` a jackpot chip
    // claims only the result of its own cell; with `typeOfTier` the chips' tiers and PopupType are looked for under
    // the types it gives them.
    static Tally Plan(const HoldChipTable& chips, const std::vector<Cell>& ordered, std::int64_t bet, Results& results,
                      const std::optional<KeyedCells>& keyed = std::nullopt, TypeOfTier typeOfTier = nullptr);
    // A tally where each chip `absorber` pays the sum of the other chips' values (as `sum` adds them up) in place of
    // its own; the running totals follow.
    using AbsorbedSum = std::int64_t (*)(const std::vector<std::int64_t>& others);
    static Tally Absorbing(Tally plain, std::int32_t absorber, AbsorbedSum sum);

    class Run {
    public:
        enum class Cue { Lit, Visit, FlashOn, FlashOff, ChipsDone, PopupOpen, End };
        struct Event {
            Cue What = Cue::End;
            std::size_t VisitIndex = 0;  // for Lit and Visit
            bool operator==(const Event&) const = default;
        };

        Run(const Tally& tally, bool stickyPath);
        Run(const Tally& tally, bool stickyPath, const Pacing& pacing);
        // Moves on by real seconds; returns what happened, in order.
        std::vector<Event> Advance(double realSeconds);
        // The pop-up has closed: the run goes on.
        void PopupClosed() { popupOpen_ = false; }
        bool Finished() const { return next_ >= steps_.size() && waiting_ <= 0.0 && !afterClosed_; }

    private:
        struct Step {
            Step(Event fire, double waitAfter, std::optional<double> afterClosed = std::nullopt)
                : Fire(fire), WaitAfter(waitAfter), AfterClosed(afterClosed) {}
            Event Fire;
            double WaitAfter = 0.0;
            // After WaitAfter: wait until the pop-up has closed, then this long.
            std::optional<double> AfterClosed;
        };
        std::vector<Step> steps_;
        std::size_t next_ = 0;
        double waiting_ = 0.0;
        bool popupOpen_ = false;
        std::optional<double> afterClosed_;
    };
};
