#pragma once
// The pieces that the sprite-glyph widgets (IconNumberAuto, NumSprite) share: finding a glyph in a sheet by name,
// copying the container and glyph templates, and fitting and centring a laid-out row.
//
// Layout: each glyph stands at the sum of the widths and gaps before it; the container is then scaled down (never
// up) to the fit width and shifted left by half the scaled width, which centres the row on the widget's root when
// the glyph templates are placed by their left edge and the container by its origin.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Sprite.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace GlyphRow {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// The first sprite of the sheet whose lower-cased name equals the lower-cased `name`; null when none does (or
// the sheet holds an empty entry there).
std::shared_ptr<engine::Sprite> Find(const SpriteList& sheet, std::string_view name);

// A copy of the template's object under `parent` keeping its local placement, named `name`, as the last child.
// Without a template (missing scene data) a plain rectangle object stands in.
engine::RectTransform* CopyRect(const engine::RectTransform* templateRect, engine::Transform* parent,
                                const std::string& name);
// A copy of the glyph template under `parent`, named, last child, showing `sprite` (sized to it with nativeSize).
engine::Image* CopyGlyph(const engine::Image* templateImage, engine::Transform* parent, const std::string& name,
                         const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize);
// Lays the sprites left to right under `container`, a glyph each (native size), `gap` between neighbours, each
// glyph's anchored x at the width before it; returns the row's width. `made` sees each glyph made.
float Lay(const SpriteList& sprites, const engine::Image* templateImage, engine::Transform* container,
          const std::string& name, float gap, const std::function<void(engine::Image&)>& made);
// The width of a glyph's rectangle.
float Width(const engine::Image& glyph);

// fitWidth / rowWidth when the row is wider than a positive fit width, else 1.
float FitScale(float fitWidth, float rowWidth);
// Scales the container uniformly and moves its anchored x to -0.5 * scale * rowWidth.
void Centre(engine::RectTransform& container, float scale, float rowWidth);

// Per-length fit width: entry n-1 of `widths` when n < widths.size() (n <= size with `inclusive`), else
// `fallback`; an empty list or an empty text uses `fallback`.
float WidthForLength(const std::vector<float>& widths, std::size_t n, float fallback, bool inclusive);

}  // namespace GlyphRow
