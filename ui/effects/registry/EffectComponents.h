#pragma once
// Registers every component of the visual effects and number displays by its class name, so that scene, prefab
// and bundle descriptions can name them. The program calls it once at start, before loading any description;
// calling it again replaces the same factories.

namespace EffectComponents {

void Register();

}  // namespace EffectComponents
