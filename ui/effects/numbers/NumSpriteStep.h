#pragma once
// A ramped counter drawn with sprite glyphs (see RampedCounter.h), completing on the step that reaches the end.
// Each redraw writes ShowPrefix + the text by Type (1 ToString_12, 2 ToString_6, 3 ToString_3 cut to two
// decimals, -1 the plain digits, otherwise grouped) into slots under NumParent: character i reuses slot i or adds a
// slot "trans_{n}" holding an image "image_{n}"; a digit takes sheet entry 0-9, another character the first entry
// from 10 on named NumPrefix + character (lower-cased); a character without an entry is skipped. A slot is the
// sprite's size (or NumDeltaSize when set) plus NumPaddingSize; its image sits at NumOffsetPos[entry] tinted
// NumColor. Surplus slots are destroyed. The component's own transform is scaled down to NumMaxWidth (or, failing
// that, NumMaxHeight) when the slots exceed it, else to 1. With IsSetLayoutPreFrame and a NumGroup, the layout
// group is switched off and on and laid out at once after each redraw, so the slots stand in place in the same
// frame; a failure of that layout is logged as a warning and the draw stands.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/numbers/RampedCounter.h"

class NumSpriteStep : public RampedCounter {
public:
    NumSpriteStep() {
        Delay = 0.1f;
        Duration = 5.0f;
    }

    float StartDelay = 0.5f;
    std::int64_t Num_Hold = 0;
    std::int64_t deltaNum = 0;
    std::vector<std::shared_ptr<engine::Sprite>> NumSprrites;
    std::vector<engine::Vector2> NumOffsetPos;
    engine::Vector2 NumDeltaSize;
    engine::Vector2 NumPaddingSize;
    float NumMaxWidth = 0.0f;
    float NumMaxHeight = 0.0f;
    float NumCurrentWidth = 0.0f;
    float NumCurrentHeight = 0.0f;
    std::string NumPrefix;
    std::string ShowPrefix;
    engine::Ref<engine::Transform> NumParent;
    engine::Ref<engine::HorizontalLayoutGroup> NumGroup;
    bool IsSetLayoutPreFrame = false;
    engine::Color NumColor = engine::Color::white();
    std::vector<engine::Ref<engine::RectTransform>> num_parents;
    std::vector<engine::Ref<engine::Image>> num_images;

    const std::function<void(NumSpriteStep&)>& OnComplete() const { return onComplete_; }
    void SetOnComplete(std::function<void(NumSpriteStep&)> callback) { onComplete_ = std::move(callback); }

    static std::string FormText(std::int64_t value, int type);

    // Clears every slot (NumFormat_Clear).
    void Initial();
    engine::RectTransform* GetRectTransformByIndex(int i) const;
    engine::Image* GetImageByIndex(int i) const;
    virtual void ColorTint(const engine::Color& colour, bool isSetField);

protected:
    float FirstWait() const override { return StartDelay; }
    void Redraw() override;
    void RaiseComplete() override;
    bool CompletesOnLastStep() const override { return true; }
    bool RedrawsWhenAlreadyThere() const override { return true; }
    void BeforeSet() override;
    void KeepSignedStep(std::int64_t step) override { deltaNum = step; }

private:
    // The sheet entry of a character, or -1.
    int EntryOf(char c) const;
    void NumFormat_Clear();
    void MakeSlot(std::size_t index, engine::Transform* parent);
    void RefreshLayout();

    std::function<void(NumSpriteStep&)> onComplete_;
};
