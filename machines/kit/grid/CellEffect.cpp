/*
 * Resolves an effect name to a template and plays it on a cell. The lookup climbs from the cell to
 * its machine, then to the machine's session and that session's effect holder. A null machine or
 * holder becomes a null template, which Once and Loop pass to the cell unchecked, leaving the
 * missing case to it.
 */
#include "machines/kit/grid/CellEffect.h"

#include "platform/engine/objects/GameObject.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/symbols/SymbolController.h"

namespace CellEffect {

namespace {

// The template's own speed.
constexpr float OwnSpeed = -1.0f;

// The template of the cell's machine.
const engine::GameObject* CellTemplate(const SymbolController& cell, std::string_view name) {
    // Looked up anew on each call, so a cell moved under another machine takes that machine's
    // template.
    const auto* machine = cell.gameObject()->GetComponentInParent<SlotMachineController>();
    return machine != nullptr ? Template(*machine, name) : nullptr;
}

}  // namespace

const engine::GameObject* Template(const SlotMachineController& machine, std::string_view name) {
    return Template(machine.Session(), name);
}

const engine::GameObject* Template(const MachineSession& seat, std::string_view name) {
    const ABSlotEffectPrefab* effects = seat.Effects();
    return effects != nullptr ? effects->GetSymbolEffect(name) : nullptr;
}

void Once(SymbolController& cell, std::string_view name, int drawn, float seconds, int iconAway, float awaySeconds) {
    cell.EffectOnce(CellTemplate(cell, name), "", drawn, seconds, iconAway, awaySeconds, 0.0f, OwnSpeed, true, true, nullptr, 0);
}

void Loop(SymbolController& cell, std::string_view name, int drawn, int iconAway, float awaySeconds, float delay) {
    cell.EffectLoop(CellTemplate(cell, name), "", drawn, iconAway, awaySeconds, delay, OwnSpeed, nullptr, false);
}

}  // namespace CellEffect
