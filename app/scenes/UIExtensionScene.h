#pragma once
// Scene helpers of the UIExtension family: UI positions over world points and label widths.
//
// Positions in reference-resolution units scale a screen point by s = ConfigSceneModel::ReferenceResolutionX (1280,
// or 720 while a portrait machine is open) / the screen width in pixels, on all three components.

#include "platform/engine/core/Vector3.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Text.h"

namespace UIExtension {

// The camera's screen point for `position`, unchanged.
engine::Vector3 WorldToScreenPoint(const engine::Camera* CurCamera, const engine::Vector3& position);
// The screen point times s: reference units from the lower-left corner.
engine::Vector3 WorldToRectTransformLeftPosition(const engine::Camera* CurCamera, const engine::Vector3& position);
// ((x - width / 2) * s, (y - height / 2) * s, z * s): reference units from the screen centre.
engine::Vector3 WorldToRectTransformMiddlePosition(const engine::Camera* CurCamera, const engine::Vector3& position);

// The sum of the advances of the label's glyphs as its font holds them, at its size and style; a glyph the font
// does not hold counts 0.
int CalculateTextWidth(const engine::Text* inText);

}  // namespace UIExtension
