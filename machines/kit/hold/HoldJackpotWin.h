#pragma once
// The jackpot-won flow of the hold-and-spin machines. The server credits a jackpot and lists it in the spin reply
// (jackpot_result); the machine shows it in its jackpot-won pop-up and lets the coin display catch up afterwards.
//
// At "SpinEnd" a spin outside the re-spins whose reply lists a result has the pop-up due: the bottom bar is disabled
// ("BottomOpEnable" false) and "Svr_JackpotBonusCollect" is sent without a payload; the first result is the one shown.
// During the re-spins the results wait for the collection, which hands in the result it shows after its chips. The
// pop-up opens CheckEvery of real time after a check finds the reels stopped (checks CheckEvery apart); the game
// clock's time scale is 0 exactly while it is open. When it has closed ("TipJackpotClosed") the clock runs again, the
// coin update of the spin reply the machine's seat holds is sent ("Svr_ChipsUpdate") carrying the player's balance of
// the seat's zone, and, outside free spins, the bottom bar comes back. Stepped by the machine each frame on real time.
// Main thread only.
//
//   win.SpinEnd(spin.JackpotResultList, spin.IsReSpin);
//   if (win.Advance(realSeconds, spin.IsSpinningEnd)) popup.Show(win.Popup());   // each frame
//   win.Closed(Session(), spin.IsFreeSpin);                                    // on "TipJackpotClosed"

#include <cstdint>
#include <memory>

#include "machines/kit/hold/HoldCollection.h"

class MachineSession;

class HoldJackpotWin {
public:
    // Real seconds between the checks for stopped reels, and from the check that finds them to the opening.
    static constexpr double CheckEvery = 0.4;

    using Result = std::shared_ptr<ProtoMessage::JackpotResult>;
    struct Shown {
        std::int32_t Type = 0;
        std::int64_t Value = 0;
    };

    // "SpinEnd" with the spin's results.
    void SpinEnd(const HoldCollection::Results& results, bool inReSpin);
    // The collection shows this result after its chips (null: nothing to show).
    void FromCollection(const Result& result);
    // Moves on by real seconds; true in the step that opens the pop-up.
    bool Advance(double realSeconds, bool reelsStopped);
    // The pop-up of the machine at `seat` has closed.
    void Closed(const MachineSession& seat, bool inFreeSpin);

    // A pop-up is due or open: the machine's series loops wait.
    bool IsDue() const { return due_; }
    bool IsOpen() const { return open_; }
    const Shown& Popup() const { return shown_; }

private:
    void Begin(const Result& result);

    bool due_ = false;
    bool waiting_ = false;
    bool open_ = false;
    // A check is due at the start of the next step; else the wait runs with the last check's note.
    bool checkDue_ = false;
    bool stoppedNoted_ = false;
    double wait_ = 0.0;
    Shown shown_;
};
