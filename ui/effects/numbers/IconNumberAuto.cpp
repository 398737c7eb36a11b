/*
 * Shows a number or a name as a row of sprite glyphs and animates it. Each setter goes through
 * Intial, which discards the old row and clears the shared state, then selects sprites from the
 * sheet, copies the glyph template for each and fits the row to a width. XCurrent and ScaleCurrent
 * keep the unscaled width and the fitted scale of the last row. The animation methods do not
 * rebuild anything, so they act on what the last setter left.
 */
#include "ui/effects/numbers/IconNumberAuto.h"

#include <utility>

#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/TweenTiming.h"
#include "ui/effects/numbers/GlyphRow.h"
#include "ui/effects/numbers/WidgetAnimations.h"

namespace {

constexpr std::int64_t kThousand = 1000;
constexpr std::int64_t kMillion = 1000000;
constexpr std::int64_t kBillion = 1000000000;

// Places of the combined label's parts.
constexpr engine::Vector2 kLabelPosition{0.0f, 26.0f};
constexpr engine::Vector2 kPlusLabelPosition{0.0f, 0.0f};
constexpr float kCombinedDigitsY = -30.0f;

std::string ShortForm(std::int64_t value, std::int64_t unit, const char* letter) {
    const float v = static_cast<float>(value) / static_cast<float>(unit);
    // Only an exact multiple of the unit takes the N0 format: 2000 does, 1500 (v = 1.5) does not.
    // The division is done in float, which keeps about seven significant digits.
    return NumberFormatter::Format(v, value % unit == 0 ? "N0" : "") + letter;
}

const char* ColourPrefix(int colorType) {
    switch (colorType) {
    case 2: return "g_";
    case 3: return "b_";
    // Every type other than 2 and 3 gets this prefix.
    default: return "r_";
    }
}

}  // namespace

std::string IconNumberAuto::OriginalNumberString(std::int64_t inNumber) {
    return NumberFormatter::Format(inNumber, "N0");
}

std::string IconNumberAuto::NormalNumberString(std::int64_t inNumber) {
    // Negative numbers also end here, so -5000 is not shortened. Each limit belongs to the larger
    // unit: 999 stays whole, 1000 becomes thousands.
    if (inNumber < kThousand) return NumberFormatter::Format(inNumber, "N0");
    if (inNumber < kMillion) return ShortForm(inNumber, kThousand, "K");
    if (inNumber < kBillion) return ShortForm(inNumber, kMillion, "M");
    return ShortForm(inNumber, kBillion, "B");
}

// Brings the widget back to an empty row. It must run before a setter stores or selects anything,
// since it clears num_, both selections and the glyph lists, and it makes the Container that the
// layout uses without a null check.
void IconNumberAuto::Intial() {
    isCombine_ = false;
    num_ = 0;
    // ShowNumber overwrites this width by text length; without the reset a jackpot name would be
    // fitted to the previous number's width.
    ContainerWidthSet = ContainerWidthSetDefault;
    if (engine::RectTransform* old = Container.get()) {
        // Hidden first, so that the old row cannot show beside the new one should its destruction
        // be deferred.
        old->gameObject()->SetActive(false);
        engine::Object::Destroy(old->gameObject());
    }
    engine::Transform* root = SelfSet != nullptr ? SelfSet->transform() : transform();
    // Undoes any scale that an earlier animation left on the root.
    root->SetLocalScale(engine::Vector3::one());
    Container = GlyphRow::CopyRect(ContainerSet.get(), root, "Container");
    XCurrent = 0.0f;
    ScaleCurrent = 1.0f;
    StringSelect.clear();
    SpritesSelect.clear();
    IconRects.clear();
    Icons.clear();
}

std::shared_ptr<engine::Sprite> IconNumberAuto::Glyph(std::string_view name) const {
    return GlyphRow::Find(SpritesSet, name);
}

void IconNumberAuto::MoveSelfTo(float y) {
    // A y of 0 or less means that the root stays where it is. A positive y also sets the root's x
    // and z to 0.
    if (y > 0.0f && SelfSet != nullptr) SelfSet->transform()->SetLocalPosition({0.0f, y, 0.0f});
}

// StringSelect gets every character, SpritesSelect only those with a glyph, so the two lists can
// differ in length and their indexes need not match. If the sheet has no comma, "1,234" gives five
// strings and four sprites.
void IconNumberAuto::SelectCharacters(std::string_view text, std::string_view namePrefix) {
    for (char c : text) {
        std::string character(1, c);
        if (auto sprite = Glyph(std::string(namePrefix) + character)) SpritesSelect.push_back(std::move(sprite));
        StringSelect.push_back(std::move(character));
    }
}

// Lays the selected sprites in the current Container, then fits and centres the row.
// ContainerWidthSet must have its final value by then.
void IconNumberAuto::LayRow(const std::string& glyphName) {
    XCurrent = GlyphRow::Lay(SpritesSelect, IconSet.get(), Container->transform(), glyphName, ContainerSpaceSet,
                             [this](engine::Image& glyph) { Record(glyph); });
    ScaleCurrent = GlyphRow::FitScale(ContainerWidthSet, XCurrent);
    GlyphRow::Centre(*Container, ScaleCurrent, XCurrent);
}

// IconRects and Icons grow together, so one index means the same glyph in both.
engine::RectTransform* IconNumberAuto::Record(engine::Image& glyph) {
    auto* rect = glyph.GetComponent<engine::RectTransform>();
    IconRects.emplace_back(rect);
    Icons.emplace_back(&glyph);
    return rect;
}

void IconNumberAuto::ShowNumber(const std::string& text, std::string_view namePrefix, bool inclusiveWidths) {
    SelectCharacters(text, namePrefix);
    // The length counts characters rather than found sprites, so a missing glyph still counts
    // towards the choice of width.
    ContainerWidthSet =
        GlyphRow::WidthForLength(ContainerWidthSetList, StringSelect.size(), ContainerWidthSetDefault, inclusiveWidths);
    LayRow("num");
}

void IconNumberAuto::NumberSet(std::int64_t inNumber, bool inSign) {
    Intial();
    // Stored after Intial, which sets it to 0.
    num_ = inNumber;
    std::string text = NormalNumberString(inNumber);
    // Zero gets the sign as well. The sign is part of the text, so it needs a glyph of its own and
    // lengthens the text for the width lookup.
    if (inSign && inNumber >= 0) text = "+" + text;
    ShowNumber(text, Num_Prefix, false);
}

void IconNumberAuto::NumberSetWithBg(std::int64_t inNumber, bool inSign, std::string_view BgName) {
    NumberSet(inNumber, inSign);
    // The parent check accepts a direct child only, so an object found deeper down is left alone.
    if (engine::Transform* bg = transform()->Find(BgName); bg != nullptr && bg->parent() == transform()) {
        bg->gameObject()->SetActive(true);
    }
}

void IconNumberAuto::NumberSetAndEffect(std::int64_t inNumber, float y, bool isEffect, float effectTime) {
    Intial();
    num_ = inNumber;
    MoveSelfTo(y);
    // Zero and negative numbers show nothing: the fresh container is hidden while still empty,
    // though num_ keeps the number and the root has already been moved.
    if (inNumber <= 0) {
        Container->gameObject()->SetActive(false);
        return;
    }
    ShowNumber(NormalNumberString(inNumber), Num_Prefix, true);
    if (isEffect && SelfSet != nullptr) {
        engine::Transform* self = SelfSet->transform();
        self->SetLocalScale(engine::Vector3::zero());
        // Tweens already running on the root are killed before the new one is made, so that two do
        // not drive its scale at once.
        tween::TweenManager::Kill(self);
        effects::Timed(tween::ScaleTo(self, 1.0f, effectTime),
                       {effectTime, 0.0f, static_cast<std::int32_t>(tween::Ease::Linear)});
    }
}

void IconNumberAuto::OriginalNumberSet_Color(std::int64_t inNumber, int colorType) {
    Intial();
    num_ = inNumber;
    // The colour goes between the number prefix and the character, so with type 2 a 7 is looked up
    // as Num_Prefix followed by "g_7".
    ShowNumber(OriginalNumberString(inNumber), Num_Prefix + ColourPrefix(colorType), false);
}

void IconNumberAuto::StringSet(std::string_view inString, float /*containerScale*/) {
    Intial();
    // Text has no count, so num_ stays at the 0 set by Intial.
    ShowNumber(std::string(inString), prefix_, false);
}

// Stacks the glyphs downwards from y = 0 without fitting or centring, so XCurrent stays 0 and
// ScaleCurrent 1. Glyphs 20 high with a space of 4 stand at 0, -24 and -48.
void IconNumberAuto::StringSet_Vertical_TopNoScale(std::string_view inString) {
    Intial();
    SelectCharacters(inString, prefix_);
    float y = 0.0f;
    for (std::size_t k = 0; k < SpritesSelect.size(); ++k) {
        if (k > 0) y -= ContainerSpaceSet;
        engine::RectTransform* rect =
            Record(*GlyphRow::CopyGlyph(IconSet.get(), Container->transform(), "num", SpritesSelect[k], true));
        rect->anchoredPosition.y = y;
        y -= rect->rect().height;
    }
}

void IconNumberAuto::ShowJackpot(std::string_view name, float y, std::string_view prefix) {
    Intial();
    MoveSelfTo(y);
    StringSelect.emplace_back(name);
    // The whole name is one glyph. When the sheet lacks it, the row is empty, with width 0 and
    // scale 1.
    if (auto sprite = Glyph(std::string(prefix) + std::string(name))) SpritesSelect.push_back(std::move(sprite));
    LayRow("jackpot");
}

void IconNumberAuto::JackpotSet(std::string_view inJackpotName, float y) {
    ShowJackpot(inJackpotName, y, Jackpot_Prefix);
}

void IconNumberAuto::JackpotSet_Prefix(std::string_view inJackpotName, float y, std::string_view prefix) {
    ShowJackpot(inJackpotName, y, prefix);
}

// Shows a label, a plus label and a number together. The labels sit directly in Container at fixed
// places, while the digits get a nested container, so that fitting them to the width leaves the
// labels' size alone.
void IconNumberAuto::CombineSet(std::int64_t inNumber, std::string_view inJackpotName, float y, float containerScale) {
    Intial();
    isCombine_ = true;
    num_ = inNumber;
    MoveSelfTo(y);
    const std::string label(inJackpotName);
    // The two labels: found ones go first in SpritesSelect; a missing one leaves its place to the next sprite.
    StringSelect.push_back(label);
    if (auto sprite = Glyph(Jackpot_Prefix + label)) SpritesSelect.push_back(std::move(sprite));
    StringSelect.emplace_back("+");
    if (auto sprite = Glyph(Jackpot_Prefix + label + "+")) SpritesSelect.push_back(std::move(sprite));
    // Splits SpritesSelect into labels before this index and digits from it on, so it is read
    // before the digits are added. It is at most 2, the number of entries in labelPlaces.
    const std::size_t labels = SpritesSelect.size();
    SelectCharacters(NormalNumberString(inNumber), Num_Prefix);

    const auto place = [this](engine::Transform* parent, const std::shared_ptr<engine::Sprite>& sprite) {
        return Record(*GlyphRow::CopyGlyph(IconSet.get(), parent, sprite->name, sprite, true));
    };
    const engine::Vector2 labelPlaces[] = {kLabelPosition, kPlusLabelPosition};
    for (std::size_t k = 0; k < labels; ++k) {
        engine::RectTransform* rect = place(Container->transform(), SpritesSelect[k]);
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = labelPlaces[k];
    }
    engine::RectTransform* digits = GlyphRow::CopyRect(ContainerSet.get(), Container->transform(), "Container_Num");
    for (std::size_t k = labels; k < SpritesSelect.size(); ++k) {
        // Unlike in GlyphRow::Lay, the space also precedes the first digit: two glyphs of 10 with
        // a space of 2 stand at 2 and 14, and the width is 24.
        XCurrent += ContainerSpaceSet;
        engine::RectTransform* rect = place(digits->transform(), SpritesSelect[k]);
        rect->anchoredPosition = {XCurrent, kCombinedDigitsY};
        XCurrent += rect->rect().width;
    }
    ScaleCurrent = GlyphRow::FitScale(ContainerWidthSet, XCurrent);
    GlyphRow::Centre(*digits, ScaleCurrent, XCurrent);
    // This scale multiplies with the digits' own: digits fitted at 0.5 under a containerScale of
    // 0.8 show at 0.4, the labels at 0.8.
    Container->transform()->SetLocalScale({containerScale, containerScale, containerScale});
}

// A given transform wins over SelfSet. The result is null when there is neither, and
// ContainerScaleLoop then does nothing.
engine::Transform* IconNumberAuto::AnimationTarget(engine::Transform* rect) const {
    if (rect != nullptr) return rect;
    return SelfSet != nullptr ? SelfSet->transform() : nullptr;
}

namespace {

// The parameters are taken by value because the coroutine goes on after the call that started it
// has returned.
engine::Routine SelfScaleSteps(engine::Ref<engine::RectTransform> self, float deltaMidScale, float endSale,
                               float midScaleTime, float scaleTime, float startDelay, float endDelay, int midEase,
                               int endEase) {
    if (startDelay > 0.0f) co_await engine::WaitForSecondsRealtime(startDelay);
    // Resolved only after the wait, during which the object may have been destroyed.
    engine::RectTransform* live = self.get();
    if (live == nullptr) co_return;
    engine::Transform* target = live->transform();
    // Read after the delay, so the middle scale is relative to the scale at that moment: from 1, a
    // delta of 0.2 swells to 1.2.
    const engine::Vector3 s = target->localScale();
    tween::TweenManager::Kill(target);
    effects::Timed(
        tween::ScaleTo(target, {s.x + deltaMidScale, s.y + deltaMidScale, s.z + deltaMidScale}, midScaleTime),
        {midScaleTime, 0.0f, midEase});
    // Both tweens are made at once and the delay puts them in sequence: with a midScaleTime of 0.2
    // and an endDelay of 0.1, this one starts after 0.3 seconds.
    effects::Timed(tween::ScaleTo(target, endSale, scaleTime), {scaleTime, midScaleTime + endDelay, endEase});
}

}  // namespace

void IconNumberAuto::SelfSetScale(float deltaMidScale, float endSale, float midScaleTime, float scaleTime,
                                  float startDelay, float endDelay, int midEase, int endEase) {
    StartCoroutine(SelfScaleSteps(SelfSet, deltaMidScale, endSale, midScaleTime, scaleTime, startDelay, endDelay,
                                  midEase, endEase));
}

void IconNumberAuto::ContainerScale(engine::Transform* rect, float startDelay, float targetScale, float yoyoScale,
                                    float endScale, float duration, std::function<void()> completed) {
    WidgetAnimations::ScaleThrice(AnimationTarget(rect), startDelay, targetScale, yoyoScale, endScale, duration,
                                  std::move(completed));
}

void IconNumberAuto::ContainerScaleLoop(engine::Transform* rect, float startDelay, float targetScale, float duration) {
    engine::Transform* target = AnimationTarget(rect);
    if (target == nullptr) return;
    tween::TweenManager::Kill(target);
    effects::Timed(tween::ScaleTo(target, targetScale, duration),
                   {duration, startDelay, static_cast<std::int32_t>(tween::Ease::OutSine)})
        ->SetLoops(-1, tween::LoopType::Yoyo);
}

void IconNumberAuto::CanvasGroupAphla(float alpha, float time, float delay, float alphaBackTime, float alphaBack) {
    WidgetAnimations::FadeGroup(*this, GetComponent<engine::CanvasGroup>(), alpha, time, delay, alphaBackTime,
                                alphaBack);
}

void IconNumberAuto::CopyMove(float time, const engine::Vector3& endPos, const engine::Vector3& scale,
                              bool isSelfEffect, engine::Transform* parent, std::function<void()> completed) {
    engine::GameObject* copy = engine::GameObject::Instantiate(gameObject(), parent, false);
    copy->transform()->SetPosition(SelfSet != nullptr ? SelfSet->transform()->position() : transform()->position());
    copy->transform()->SetLocalScale(scale);
    WidgetAnimations::Fly(copy, time, endPos, std::move(completed));
    if (isSelfEffect && Container != nullptr) WidgetAnimations::Pulse(Container->transform());
}
