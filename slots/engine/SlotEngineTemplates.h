#pragma once
// Declares the slot engine's components for object templates (machine objects, the symbol cell template), by the
// class names the templates use: SymbolController, SymbolEffectController, SymbolEffectExtraController,
// SlotBgController, SlotReelsController, EffectColumnMaskEffect, EffectColumnMaskEffectManager, GameObjectLink and
// the bundle holders (ABSlotData, ABSlotSprite, ABSlotSound, ABSlotSymbolPrefab, ABSlotEffectPrefab,
// ABSlotEffectPrefabs), after the engine's own widgets (engine::EngineClasses) and UI skeletons that a symbol cell
// or effect template is made of. Run once at start, before the first machine template is instantiated; running it
// again changes nothing.
//
// List fields (GameObjectLink's lists, EaseList, EffectColumnMaskEffectList) have no template form; machines fill
// them in code. The holders name their lists' assets in text (ABSlotAssetSource); an effect names its skeletons
// in EffectPaths.

class SlotEngineTemplates {
public:
    static void Declare();
};
