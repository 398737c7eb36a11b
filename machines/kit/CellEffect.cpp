/*
 * Plays named symbol effects on a reel cell by handing the cell a template from the shared effect
 * prefab. The prefab is looked up again on each call and nothing is kept here, so a change of
 * prefab instance takes effect at the next effect.
 */
#include "machines/kit/CellEffect.h"

#include "slots/engine/ABSlotEffectPrefab.h"
#include "slots/engine/SymbolController.h"

namespace CellEffect {

namespace {

// The template's own speed.
constexpr float OwnSpeed = -1.0f;

}  // namespace

// Null while no prefab instance exists; Once and Loop hand that null on to the cell as it is.
const engine::GameObject* Template(std::string_view name) {
    return ABSlotEffectPrefab::Instance != nullptr ? ABSlotEffectPrefab::Instance->GetSymbolEffect(name) : nullptr;
}

void Once(SymbolController& cell, std::string_view name, int drawn, float seconds, int iconAway, float awaySeconds) {
    cell.EffectOnce(Template(name), "", drawn, seconds, iconAway, awaySeconds, 0.0f, OwnSpeed, true, true, nullptr, 0);
}

void Loop(SymbolController& cell, std::string_view name, int drawn, int iconAway, float awaySeconds, float delay) {
    cell.EffectLoop(Template(name), "", drawn, iconAway, awaySeconds, delay, OwnSpeed, nullptr, false);
}

}  // namespace CellEffect
