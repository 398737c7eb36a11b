#pragma once
// The coin flight of a collected bonus: the collect event that names where the coins start, and the coin burst
// from a point to the top bar's coin icon. Main thread only.

#include <memory>

#include "platform/engine/core/Vector3.h"

namespace engine {
class GameObject;
}
class IEventData;
class ParticlesCoinCollect;

namespace CoinFlight {

// Dispatches `eventName` with a CoinGetEffectEventData starting at `start`'s world position (zero without one).
void Dispatch(const char* eventName, const engine::GameObject* start);
// Starts `burst` at `from`, ending at the top bar's coin icon when the top bar exists; nothing without a burst.
void Burst(ParticlesCoinCollect* burst, const engine::Vector3& from);
// Starts `burst` at a collect event's StartPosition (CoinGetEffectEventData); nothing for another payload.
void BurstFrom(ParticlesCoinCollect* burst, const std::shared_ptr<IEventData>& collect);

}  // namespace CoinFlight
