#pragma once
// Declares the slot engine's components for object templates (machine objects, the symbol cell template), by the
// class names the templates use: SymbolController, SlotBgController, SlotReelsController, EffectColumnMaskEffect,
// EffectColumnMaskEffectManager and GameObjectLink, after the engine's own widgets (engine::EngineClasses) that a
// symbol cell template is made of. Run once at start, before
// the first machine template is instantiated; running it again changes nothing.
//
// List fields (GameObjectLink's lists, EaseList, EffectColumnMaskEffectList) have no template form; machines fill
// them in code.

class SlotEngineTemplates {
public:
    static void Declare();
};
