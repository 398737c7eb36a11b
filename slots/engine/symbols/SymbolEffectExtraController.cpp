/*
 * Runs a one-shot effect whose routine ends by destroying its own object, so whoever calls Play
 * has nothing to clean up afterwards.
 */
#include "slots/engine/symbols/SymbolEffectExtraController.h"

#include "platform/engine/objects/GameObject.h"

void SymbolEffectExtraController::Play() { StartCoroutine(Effect()); }

engine::Routine SymbolEffectExtraController::Effect() {
    co_await engine::NextFrame();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    co_await engine::WaitForSecondsRealtime(EffectTime);
    engine::Object::Destroy(gameObject());
}
