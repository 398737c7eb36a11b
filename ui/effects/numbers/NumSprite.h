#pragma once
// A simpler sprite-glyph widget: a number, a jackpot label or a short text laid out as one centred row of sprites
// picked by name from Sp_Nums, a string optionally behind a fixed run of leading sprites (Sprites_Prefix). It
// follows IconNumberAuto's layout (GlyphRow.h) with these texts:
//   number  Num_ShowPrefix ("$") + the short form; Num_Type 1 cuts the value to at most two decimals
//           (1234 "$1.23K"), any other type prints it in the general form (1234 "$1.234K"); K, M, B, T, P, E
//   jackpot one label glyph, Jackpot_Prefix + name
//   string  Sprites_Prefix, then String_Prefix + each character
// Names match lower-cased, first match in sheet order; a missing glyph is skipped and still counts toward the
// per-length fit width. Main thread only; tweens on real time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

class NumSprite : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Self;
    engine::Ref<engine::RectTransform> ContainerBak;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    float ContainerWidth = 0.0f;
    std::vector<float> ContainerWidths;
    float ContainerSpace = 0.0f;
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Image> IconBak;
    std::vector<std::shared_ptr<engine::Sprite>> Sp_Nums;
    std::string Num_Prefix = "num_";
    std::string Num_ShowPrefix = "$";
    std::string Jackpot_Prefix = "jackpot_";
    std::string String_Prefix;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites_Prefix;
    int Num_Type = 0;
    engine::Ref<engine::RectTransform> Container;
    float deltaX = 0.0f;
    float scale = 1.0f;
    std::vector<std::string> strings;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float containerWidth = 0.0f;

    std::int64_t Num() const { return num_; }

    // The number text that SetNum lays out after Num_ShowPrefix.
    static std::string NumberText(std::int64_t num, int numType);

    void Initial();
    // Num = num; a non-zero xy moves Self to (xy.x, xy.y, 0); a number below 1 hides the new container. With
    // isEffect Self grows from scale 0 to 1 over effectTime (linear).
    void SetNum(std::int64_t num, const engine::Vector2& xy, bool isEffect, float effectTime);
    void SetNum(std::int64_t num, float y, bool isEffect, float effectTime);
    void SetJackpot(std::string_view jackpotName, float y);
    // An empty text hides the new container.
    void SetString(std::string_view value);

    // The shown row width: twice the magnitude of the container's anchored x (0 while hidden or empty).
    float Width_Get() const;
    float Container_GetWidth() const { return deltaX * scale; }
    void Self_SetLocalPos(const engine::Vector2& pos);
    // Sets the z scale to 0, as callers expect.
    void Self_SetScale(const engine::Vector2& scaleXY);

    void Container_Aphla(float alpha, float time, float delay, float alphaBackTime, float alphaBack);
    void Container_Scale(engine::Transform* rect, float startDelay, float targetScale, float yoyoScale, float endScale,
                         float duration, std::function<void()> completed);
    void Container_CopyMove(float time, const engine::Vector3& endPos, const engine::Vector3& copyScale,
                            bool isSelfEffect, std::function<void()> completed);

    std::shared_ptr<engine::Sprite> GetNumSprite(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetJackpotSprite(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetStringSprite(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetIconSprite(std::string_view name) const;

private:
    enum class RowKind { Text = 0, Jackpot = 1 };
    void InstantiateSprite(RowKind type);
    void SelectCharacters(std::string_view text, const std::string& namePrefix);
    engine::Transform* Root() const;

    std::int64_t num_ = 0;
};
