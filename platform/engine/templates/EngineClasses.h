#pragma once
// The engine's own UI classes, declared for object templates under their class names with their main fields, so a
// template can create and set them like any game class:
//
//   Image          color, raycastTarget
//   Text           text, fontSize, color, raycastTarget
//   Button         interactable
//   CanvasGroup    interactable, blocksRaycasts, ignoreParentGroups
//   Mask           showMaskGraphic
//   LayoutElement  ignoreLayout, preferredWidth, preferredHeight
//   HorizontalLayoutGroup  spacing, paddingLeft, paddingRight
//   Canvas         sortingOrder
//   RectTransform  anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot
//
// Object templates declare them before their first use; a name the game has declared already keeps the game's
// declaration.

namespace engine {

class EngineClasses {
public:
    static void DeclareOnce();
};

}  // namespace engine
