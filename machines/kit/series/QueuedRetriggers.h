#pragma once
// The spin record's steps of a machine whose won free spins wait for the player's choice of what they play and
// whose retriggers queue one more choice instead of adding spins: the opening of a series (its count comes with the
// choice, not here) and a retrigger during it (no add effect, no spins added).

#include <cstdint>

#include "app/payloads/SpinEventData.h"

namespace QueuedRetriggers {

// A series won outside free spins opens: the won type becomes the series' own, the total opens with `total`.
inline void Open(SpinEventData& spin, std::int64_t total) {
    spin.IsFreeSpinEver = spin.IsFreeSpinNew = spin.IsFreeSpin = true;
    spin.InFreeSpinType = spin.FreeSpinType;
    spin.FreeSpinType = 0;
    spin.FreeSpinAmountSum = total;
}

// A retrigger during the series: taken at once, its award left to the queued choice.
inline void Retrigger(SpinEventData& spin) {
    spin.FreeSpinType = 0;
    spin.IsFreeSpinEver = true;
    spin.IsFreeSpinNew = false;
    spin.IsFreeSpinEffectComplete = true;
    spin.FreeSpinCountAdd = 0;
}

}  // namespace QueuedRetriggers
