#pragma once
// The re-spin series of a cell re-spin host (a MultiGridHost with a base grid and a CellRespinGrid): the steps
// such hosts share around the base's series handlers. The series opens on the cell grid, which takes the base
// grid's place holding the chips of its board, the counter panel showing the re-spins left; a chip held during a
// re-spin shows the counter back at its full count once a spin; in the re-spins a reply lists the re-spins left, so
// the count left holds once it is in; at the end the cell grid lets its chips go and the base grid comes back. The
// triggering spin's own win is paid as the series opens (not for a resumed series, nor in free spins, whose total
// takes it); the series' total is paid at its end. The last re-spin's chips are collected once it has landed,
// between its landing and its end (the host's LandedHolds), so its big win shows after the collection and its coins
// once the chips are collected. Free spins won together with the re-spins (by the spin that opens them, or by one
// inside them) wait for the series' end, where they start. Main thread only; one per host, which outlives it.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "machines/kit/hold/CellRespinGrid.h"

class MultiGridHost;
class SpinEventData;
namespace ProtoMessage {
class SpinResp;
}

class CellRespinSeries {
public:
    struct Setup {
        std::int32_t BaseGrid = 0;
        std::int32_t CellGrid = 1;
        // The re-spins a held chip shows the counter back at.
        std::int32_t ReSpins = 3;
        // Where the grid in view is reported to the screen listener, and how each grid is named there.
        const char* ShownGrid = nullptr;
        const char* BaseName = "base grid";
        const char* CellName = "cell grid";
    };

    // The host's record keeps the free spins its replies keep apart (FreeSpinsWonShown).
    CellRespinSeries(MultiGridHost& host, Setup setup);

    CellRespinGrid::Panels Panels;

    // Before the base's OnReSpinStart: whether the call opens the series (rather than adding re-spins to it), and
    // whether the series is one the room resumes.
    struct Opening {
        bool Starting = false;
        bool Resumed = false;
    };
    Opening BeforeStart() const;
    // After it: the series opens on the cell grid (the trigger paid, the base grid's board held, the counter
    // shown); false when it does not (an add, a grid missing, or the cell grid in view already).
    bool AfterStart(Opening opening);
    // The series ends without an end pop-up (from the host's OnReSpinEndStartTip): "SpinReEndEndTip" follows
    // EndLead real seconds later, the last re-spin's board and coins staying in view a moment before the base grid
    // comes back.
    static constexpr float EndLead = 0.5f;
    void End();
    // The series is over: the cell grid's chips go, both panels hide and the base grid comes back.
    void Close();

    // A series the room resumes (the spin record's IsReSpin and IsReSpinContinue, from the machine's build): it goes
    // on on the cell grid, holding the chips the room lists by cell (`stickyList`: one entry a cell, rows from the
    // top, each row from reel 0; 0 an empty cell), the counter showing the re-spins left. An entry that `isChip`
    // refuses is logged under `machine` and its cell stays free. False when no series resumes (or a grid is
    // missing).
    bool Resume(const std::vector<std::int32_t>& stickyList, const std::function<bool(std::int32_t)>& isChip,
                const char* machine);

    // After the host's OnSpin: a re-spin that started shows its count.
    void SpinStarted();
    // After the host's OnSvr_SpinResult: in the re-spins the count left holds once it is in; the series' last
    // re-spin on the cell grid makes its collection due.
    void ReplyTaken();
    // The cell grid held a chip.
    void ChipHeld();

    // After the base's ApplySpinFeatures: free spins the reply awards with re-spins are kept apart from the spin
    // record (each re-spin's start clears its award) until the series' end.
    void KeepFreeSpins(const ProtoMessage::SpinResp& reply);
    // At the series' end (the host's OnReSpinEndEndTip): the free spins kept start now.
    void StartKeptFreeSpins();
    // Once, from the host's OnFreeSpinStart of free spins the series kept: the win of the spin that first won them
    // (a paid spin's or a re-spin's), for a host whose server opens the free spins' total with it; none for other
    // starts.
    std::optional<std::int64_t> TakeKeptFreeSpinsOpeningWin();
    // The free spins the spin shown awards: those on its record, else those its reply had kept apart.
    std::int32_t FreeSpinsWonShown() const;
    std::int32_t FreeSpinsKept() const { return freeSpinsKept_; }

    // From the host's constructor: while the last re-spin's collection is due or runs (or `also` holds, a
    // collection of the host's own), the landed spin does not end and the next spin, the big win, the level-up,
    // the series' loops and auto spin wait.
    void HoldWhileCollecting(std::function<bool()> also = {});
    // From the host's Update: true once, as a due collection may start (the cell grid's reels are still); the host
    // then runs it and calls CollectionDone at its end.
    bool CollectionStarts();
    void CollectionDone() { collecting_ = false; }
    // The last re-spin's chips are due to be collected or being collected.
    bool Collecting() const { return collectionDue_ || collecting_; }

    // Grid `index` in view (`shown` reported), every other parked; nothing when it is in view already.
    void Bring(std::int32_t index, const char* shown);
    CellRespinGrid* Cells() const;

private:
    MultiGridHost& host_;
    Setup setup_;
    bool collectionDue_ = false, collecting_ = false;
    std::int32_t freeSpinsKept_ = 0;
    // The win of the spin that first won the free spins kept, and that of the free spins just started.
    std::int64_t keptOpeningWin_ = 0;
    std::optional<std::int64_t> startedOpeningWin_;
};
