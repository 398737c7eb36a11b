#pragma once
// A symbol effect of the machine's bundle played on one cell: the bundle's template by name (its effect holder's
// symbol effects), played once or as a loop while the cell's icon gives way to it. A template the bundle lacks is
// logged by the cell, which stays as it was. Every wait is real time (the cell's routines). Main thread only.

#include <string_view>

class MachineSession;
class SlotMachineController;
class SymbolController;

namespace engine {
class GameObject;
}  // namespace engine

namespace CellEffect {

// How the cell's icon gives way to the effect (SymbolController's disable types).
inline constexpr int IconHidden = 1;
inline constexpr int IconTransparent = 2;
// Where the effect is drawn under the cell's container: first (under the icon) or last.
inline constexpr int DrawnFirst = 0;
inline constexpr int DrawnLast = -1;

// The template named `name` of the effects the machine's seat hands it, or null.
const engine::GameObject* Template(const SlotMachineController& machine, std::string_view name);
const engine::GameObject* Template(const MachineSession& seat, std::string_view name);

// The cell's machine is the one above it; a cell under none plays nothing (logged by the cell).
// The effect once for `seconds`, the icon giving way `awaySeconds` after it starts.
void Once(SymbolController& cell, std::string_view name, int drawn, float seconds, int iconAway,
          float awaySeconds = 0.0f);
// The effect as a loop from `delay` seconds on, the icon giving way `awaySeconds` after it starts.
void Loop(SymbolController& cell, std::string_view name, int drawn, int iconAway, float awaySeconds,
          float delay = 0.0f);

}  // namespace CellEffect
