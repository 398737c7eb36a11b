#pragma once
// A number, a short text or a jackpot label drawn as a row of sprite glyphs picked from a sheet by name, with a few
// canned animations of itself. Every set rebuilds the row from scratch (the last set wins): the previous container
// is hidden and destroyed, a fresh copy of ContainerSet is made under SelfSet, one copy of IconSet per glyph is
// laid out left to right, and the row is scaled down to its fit width and centred.
//
// Glyph names (matched lower-cased, first match in SpritesSet order; a missing glyph is skipped, leaves no gap
// and still counts toward the per-length fit width):
//   number            Num_Prefix + character ("num_1", "num_,", "num_K")
//   coloured number   Num_Prefix + colour + character, colour "r_" (1 and any other), "g_" (2), "b_" (3)
//   string            Prefix + character, or the character alone when Prefix is empty
//   jackpot label     Jackpot_Prefix + name ("Jackpot_" + "Mini" finds "jackpot_mini"), or an explicit prefix
//
// Main thread only; every tween runs on real time, so the widget moves while a pop-up holds the game clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"

class ChipEventData;

class IconNumberAuto : public engine::Component {
public:
    engine::Ref<engine::RectTransform> SelfSet;
    engine::Ref<engine::RectTransform> ContainerSet;
    float ContainerWidthSetDefault = 0.0f;
    std::vector<float> ContainerWidthSetList;
    float ContainerWidthSet = 0.0f;
    float ContainerSpaceSet = 0.0f;
    engine::Ref<engine::Image> IconSet;
    std::string Num_Prefix = "num_";
    std::string Jackpot_Prefix = "Jackpot_";
    std::vector<std::shared_ptr<engine::Sprite>> SpritesSet;
    std::vector<std::string> Args;
    float XCurrent = 0.0f;
    float ScaleCurrent = 1.0f;
    engine::Ref<engine::RectTransform> Container;
    std::vector<std::string> StringSelect;
    std::vector<std::shared_ptr<engine::Sprite>> SpritesSelect;
    std::vector<engine::Ref<engine::RectTransform>> IconRects;
    std::vector<engine::Ref<engine::Image>> Icons;

    // Plain properties; the widget never reads ChipEventDataN or Ex_Long.
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    ChipEventData* ChipEventDataN() const { return chipEventData_; }
    void SetChipEventDataN(ChipEventData* data) { chipEventData_ = data; }
    std::int64_t Ex_Long() const { return exLong_; }
    void SetEx_Long(std::int64_t value) { exLong_ = value; }
    // The number of the last number set; 0 after any other set.
    std::int64_t Num() const { return num_; }
    void SetNum(std::int64_t value) { num_ = value; }
    bool IsCombine() const { return isCombine_; }
    void SetIsCombine(bool value) { isCombine_ = value; }

    // Texts, en-US: the whole number grouped ("1,234,567"), and the short form: N0 up to 999 and for every negative
    // number; then K, M, B (no larger unit) with the value in single precision, written N0 for an exact multiple of
    // the unit and in the general form (up to seven significant digits) otherwise: 1500 "1.5K", 999999 "999.999K",
    // 1234567890 "1.234568B", 10^12 "1,000B".
    static std::string OriginalNumberString(std::int64_t inNumber);
    static std::string NormalNumberString(std::int64_t inNumber);

    // Reset run first by every set.
    void Intial();

    // With inSign a number of 0 or more gets a leading "+"; a negative one keeps its own "-".
    void NumberSet(std::int64_t inNumber, bool inSign);
    // As NumberSet, then activates the child of the widget's own object named BgName when there is one.
    void NumberSetWithBg(std::int64_t inNumber, bool inSign, std::string_view BgName);
    // Num = inNumber; y > 0 moves SelfSet to (0, y, 0); a number of 0 or less hides the empty container. With
    // isEffect SelfSet grows from scale 0 to 1 over effectTime (linear). Its per-length width list reaches one
    // entry further than NumberSet's.
    void NumberSetAndEffect(std::int64_t inNumber, float y, bool isEffect, float effectTime);
    void OriginalNumberSet_Color(std::int64_t inNumber, int colorType);
    // containerScale has no effect (callers pass 1).
    void StringSet(std::string_view inString, float containerScale);
    // The characters stacked downward from y 0 with string glyphs; no fit and no centring.
    void StringSet_Vertical_TopNoScale(std::string_view inString);
    void JackpotSet(std::string_view inJackpotName, float y);
    void JackpotSet_Prefix(std::string_view inJackpotName, float y, std::string_view prefix);
    // A jackpot label at (0, 26) over its "+" label at (0, 0), the short-form number at y -30 in "Container_Num"
    // beside them (a gap before every digit, the first included), the container scaled by containerScale.
    void CombineSet(std::int64_t inNumber, std::string_view inJackpotName, float y, float containerScale);

    // Animations (see WidgetAnimations.h for the shared ones).
    void SelfSetScale(float deltaMidScale, float endSale, float midScaleTime, float scaleTime, float startDelay,
                      float endDelay, int midEase, int endEase);
    void ContainerScale(engine::Transform* rect, float startDelay, float targetScale, float yoyoScale, float endScale,
                        float duration, std::function<void()> completed);
    void ContainerScaleLoop(engine::Transform* rect, float startDelay, float targetScale, float duration);
    void CanvasGroupAphla(float alpha, float time, float delay, float alphaBackTime, float alphaBack);
    // A copy of the whole widget flies from SelfSet's world position to endPos (out-expo) above the screen and is
    // destroyed when it lands; with isSelfEffect the container pulses once.
    void CopyMove(float time, const engine::Vector3& endPos, const engine::Vector3& scale, bool isSelfEffect,
                  engine::Transform* parent, std::function<void()> completed);

private:
    enum class Lookup { Number, String };

    std::shared_ptr<engine::Sprite> Glyph(std::string_view name) const;
    void MoveSelfTo(float y);
    // Fills StringSelect with the characters and SpritesSelect with the glyphs found under the name prefix.
    void SelectCharacters(std::string_view text, std::string_view namePrefix);
    // Lays SpritesSelect out as one row named glyphName, then fits it to ContainerWidthSet and centres it.
    void LayRow(const std::string& glyphName);
    engine::RectTransform* Record(engine::Image& glyph);
    void ShowNumber(const std::string& text, std::string_view namePrefix, bool inclusiveWidths);
    void ShowJackpot(std::string_view name, float y, std::string_view prefix);
    engine::Transform* AnimationTarget(engine::Transform* rect) const;

    std::string prefix_;
    ChipEventData* chipEventData_ = nullptr;
    std::int64_t exLong_ = 0;
    std::int64_t num_ = 0;
    bool isCombine_ = false;
};
