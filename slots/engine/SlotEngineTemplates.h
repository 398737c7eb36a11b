#pragma once
// Declares the slot engine's components for object templates (machine objects, the symbol cell template), by the
// class names the templates use: SymbolController, SlotBgController, SlotReelsController, EffectColumnMaskEffect,
// EffectColumnMaskEffectManager and GameObjectLink. Also declares the engine widgets a symbol cell template is made
// of (Image, RectTransform, CanvasGroup, Button) unless something declared them before. Run once at start, before
// the first machine template is instantiated; running it again changes nothing.
//
// List fields (GameObjectLink's lists, EaseList, EffectColumnMaskEffectList) have no template form; machines fill
// them in code.

class SlotEngineTemplates {
public:
    static void Declare();
};
