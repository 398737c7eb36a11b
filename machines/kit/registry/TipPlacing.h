#pragma once
// Where a machine's own pop-up stands: brought into the front layer to show (its place on screen kept, then at
// scale 1 and local position 0, shown), and parked back under the tip layer hidden (its place on screen kept).
// A missing pop-up is left alone; a missing layer puts it at the top of the scene. Main thread only.

#include "platform/engine/objects/GameObject.h"

namespace TipPlacing {

void Front(engine::GameObject* tip, engine::GameObject* layer);
void Park(engine::GameObject* tip, engine::GameObject* layer);

}  // namespace TipPlacing
