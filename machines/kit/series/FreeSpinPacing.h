#pragma once
// How a machine paces the start and the end of its free spins, as settings: the wait before a won award is handed
// over ("SpinFreeStart"), in multiples of the line delay in the base game and inside free spins (a retrigger);
// where the free spins' total starts (at 0, or at the triggering spin's win, which counts in the end pop-up's
// total); and the wait before the end pop-up opens after a last spin that won and after one that won nothing. The
// defaults are the base controller's own (HandOver and HandOverInFreeSpins of the line delay, the trigger's win,
// EndAfterWin and EndAfterNoWin).
//
//   FreeSpinPacing pacing{.HandOver = 1.2f, .HandOverInFreeSpins = 1.2f, .EndAfterWin = 3.0f, .EndAfterNoWin = 1.0f};
//   float wait = pacing.HandOverDelay(LineEffectDelaySet, SpinEventDataN.get());

#include <cstdint>

class SpinEventData;

struct FreeSpinPacing {
    // TriggerWinUnlessReSpins: the trigger's win, but 0 when re-spins won with the free spins played first (their
    // series has shown that win as its own).
    enum class Total { Zero, TriggerWin, TriggerWinUnlessReSpins };

    float HandOver = 0.9f;
    float HandOverInFreeSpins = 0.1f;
    Total StartTotal = Total::TriggerWin;
    float EndAfterWin = 0.5f;
    float EndAfterNoWin = 0.5f;

    // The hand-over wait for a spin (inside free spins or not) at the machine's line delay.
    float HandOverDelay(float lineDelay, const SpinEventData* spin) const;
    // The wait before the end pop-up, by the last spin's win.
    float EndDelay(const SpinEventData* spin) const;
    // The free spins' total as they start after a spin that won `triggerWin` (after the re-spins it also won).
    std::int64_t StartingTotal(std::int64_t triggerWin, bool afterReSpins = false) const {
        if (StartTotal == Total::Zero || (StartTotal == Total::TriggerWinUnlessReSpins && afterReSpins)) return 0;
        return triggerWin;
    }
};
