/*
 * Turns a number, a jackpot name or a short text into a centred row of sprites. Each set begins
 * with Initial, which replaces the container with a new copy and empties strings and sprites; a
 * glyph lookup then fills both lists, and InstantiateSprite lays out, fits and centres the row.
 * Width_Get and Container_CopyMove act on the container the last set left, so a pointer to it must
 * not be kept across sets.
 */
#include "ui/effects/numbers/NumSprite.h"

#include <cmath>
#include <utility>

#include "app/text/Extension.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/TweenTiming.h"
#include "ui/effects/numbers/GlyphRow.h"
#include "ui/effects/numbers/WidgetAnimations.h"

namespace {
constexpr int kTwoDecimalsType = 1;
}  // namespace

std::string NumSprite::NumberText(std::int64_t num, int numType) {
    if (numType == kTwoDecimalsType) return Extension::ToString_3(num, true, 1, std::string("##"), 1);
    return Extension::ToString_3(num, true, -1, std::nullopt, 0);
}

engine::Transform* NumSprite::Root() const { return Self != nullptr ? Self->transform() : transform(); }

// Root's scale goes back to one because a growing set may have left it smaller. Its position
// stays, so a set that gives no new place is drawn where the last one was.
void NumSprite::Initial() {
    num_ = 0;
    containerWidth = ContainerWidth;
    deltaX = 0.0f;
    scale = 1.0f;
    engine::Transform* root = Root();
    root->SetLocalScale(engine::Vector3::one());
    if (engine::RectTransform* old = Container.get()) engine::Object::Destroy(old->gameObject());
    Container = GlyphRow::CopyRect(ContainerBak.get(), root, "Container");
    strings.clear();
    sprites.clear();
}

// strings takes every character but sprites only the glyphs found, because strings.size() picks
// the fit width: "$1.5K" counts as five even when the sheet has no glyph for "$".
void NumSprite::SelectCharacters(std::string_view text, const std::string& namePrefix) {
    for (char c : text) {
        std::string character(1, c);
        if (auto sprite = GlyphRow::Find(Sp_Nums, namePrefix + character)) sprites.push_back(std::move(sprite));
        strings.push_back(std::move(character));
    }
}

void NumSprite::InstantiateSprite(RowKind type) {
    deltaX = GlyphRow::Lay(sprites, IconBak.get(), Container->transform(), type == RowKind::Jackpot ? "jackpot" : "num",
                           ContainerSpace, {});
    // Must come before the fit below. A jackpot label keeps the ContainerWidth that Initial copied
    // in, since its strings holds one whole name.
    if (type == RowKind::Text) {
        containerWidth = GlyphRow::WidthForLength(ContainerWidths, strings.size(), ContainerWidth, false);
    }
    scale = GlyphRow::FitScale(containerWidth, deltaX);
    GlyphRow::Centre(*Container, scale, deltaX);
}

// A zero xy means keep the present place, so this call cannot move Root to the origin. The move
// comes before the hide check and so happens for numbers below 1 too.
void NumSprite::SetNum(std::int64_t num, const engine::Vector2& xy, bool isEffect, float effectTime) {
    Initial();
    num_ = num;
    if (!(xy == engine::Vector2{})) Root()->SetLocalPosition({xy.x, xy.y, 0.0f});
    if (num <= 0) {
        Container->gameObject()->SetActive(false);
        return;
    }
    // The shown prefix is looked up and counted like any digit: with the default prefixes and
    // Num_Type 1, 1234 becomes "$1.23K", six characters, the first sought as "num_$".
    SelectCharacters(Num_ShowPrefix + NumberText(num, Num_Type), Num_Prefix);
    InstantiateSprite(RowKind::Text);
    if (isEffect) {
        engine::Transform* self = Root();
        // Zeroed at once so the row does not show at full size before it grows; older tweens on
        // Root are then ended so they do not write the scale as well.
        self->SetLocalScale(engine::Vector3::zero());
        tween::TweenManager::Kill(self);
        effects::Timed(tween::ScaleTo(self, 1.0f, effectTime),
                       {effectTime, 0.0f, static_cast<std::int32_t>(tween::Ease::Linear)});
    }
}

void NumSprite::SetNum(std::int64_t num, float y, bool isEffect, float effectTime) {
    SetNum(num, engine::Vector2{0.0f, y}, isEffect, effectTime);
}

void NumSprite::SetJackpot(std::string_view jackpotName, float y) {
    Initial();
    if (y != 0.0f) Root()->SetLocalPosition({0.0f, y, 0.0f});
    strings.emplace_back(jackpotName);
    if (auto sprite = GetJackpotSprite(jackpotName)) sprites.push_back(std::move(sprite));
    InstantiateSprite(RowKind::Jackpot);
}

void NumSprite::SetString(std::string_view value) {
    Initial();
    if (value.empty()) {
        Container->gameObject()->SetActive(false);
        return;
    }
    // Leading sprites are not added to strings: two of them before "12" make a row of up to four
    // sprites fitted to the width for length two.
    for (const auto& lead : Sprites_Prefix) {
        if (lead != nullptr) sprites.push_back(lead);
    }
    SelectCharacters(value, String_Prefix);
    InstantiateSprite(RowKind::Text);
}

float NumSprite::Width_Get() const {
    if (Container == nullptr) return 0.0f;
    return 2.0f * std::fabs(Container->anchoredPosition.x);
}

void NumSprite::Self_SetLocalPos(const engine::Vector2& pos) { Root()->SetLocalPosition({pos.x, pos.y, 0.0f}); }

void NumSprite::Self_SetScale(const engine::Vector2& scaleXY) { Root()->SetLocalScale({scaleXY.x, scaleXY.y, 0.0f}); }

void NumSprite::Container_Aphla(float alpha, float time, float delay, float alphaBackTime, float alphaBack) {
    WidgetAnimations::FadeGroup(*this, CanvasGroup.get(), alpha, time, delay, alphaBackTime, alphaBack);
}

void NumSprite::Container_Scale(engine::Transform* rect, float startDelay, float targetScale, float yoyoScale,
                                float endScale, float duration, std::function<void()> completed) {
    WidgetAnimations::ScaleThrice(rect != nullptr ? rect : Root(), startDelay, targetScale, yoyoScale, endScale,
                                  duration, std::move(completed));
}

void NumSprite::Container_CopyMove(float time, const engine::Vector3& endPos, const engine::Vector3& copyScale,
                                   bool isSelfEffect, std::function<void()> completed) {
    // Before the first set there is nothing to copy, and completed is not called.
    if (Container == nullptr) return;
    engine::GameObject* copy = engine::GameObject::Instantiate(Container->gameObject(), transform(), false);
    // The container copied may be one that a number below 1 or an empty text has hidden.
    copy->SetActive(true);
    copy->transform()->SetLocalPosition(Container->transform()->localPosition());
    copy->transform()->SetLocalScale(copyScale);
    WidgetAnimations::Fly(copy, time, endPos, std::move(completed));
    if (isSelfEffect) WidgetAnimations::Pulse(Container->transform());
}

std::shared_ptr<engine::Sprite> NumSprite::GetNumSprite(std::string_view name) const {
    return GlyphRow::Find(Sp_Nums, Num_Prefix + std::string(name));
}
std::shared_ptr<engine::Sprite> NumSprite::GetJackpotSprite(std::string_view name) const {
    return GlyphRow::Find(Sp_Nums, Jackpot_Prefix + std::string(name));
}
std::shared_ptr<engine::Sprite> NumSprite::GetStringSprite(std::string_view name) const {
    return GlyphRow::Find(Sp_Nums, String_Prefix + std::string(name));
}
std::shared_ptr<engine::Sprite> NumSprite::GetIconSprite(std::string_view name) const {
    return GlyphRow::Find(Sp_Nums, name);
}
