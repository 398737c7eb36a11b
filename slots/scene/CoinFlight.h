#pragma once
// The coin flight of a collected bonus: the collect event that names where the coins start, and the coin burst
// from a point to the top bar's coin icon. Main thread only.

#include "platform/engine/core/Vector3.h"

namespace engine {
class GameObject;
}
class ParticlesCoinCollect;

namespace CoinFlight {

// Dispatches `eventName` with a CoinGetEffectEventData starting at `start`'s world position (zero without one).
void Dispatch(const char* eventName, const engine::GameObject* start);
// Starts `burst` at `from`, ending at the top bar's coin icon when the top bar exists; nothing without a burst.
void Burst(ParticlesCoinCollect* burst, const engine::Vector3& from);

}  // namespace CoinFlight
