/*
 * Draws a ramped counter's value as sprites in slots that are kept from one redraw to the next.
 * Redraw formats the value, finds the sheet entry of each character, fills or adds slots, drops
 * surplus ones and scales the component to its limits. num_parents and num_images are paired by
 * index, so code that adds or removes an entry must change both.
 */
#include "ui/effects/numbers/NumSpriteStep.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "app/log/Debugger.h"
#include "app/text/Extension.h"
#include "app/text/LowerCase.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/GameObject.h"
#include "ui/effects/numbers/GlyphRow.h"
#include "ui/effects/numbers/NumStep.h"

namespace {
constexpr int kDigitEntries = 10;
constexpr int kPlainDigits = -1;
constexpr int kShortTwoDecimals = 3;
}  // namespace

// Type 3 must be caught before the hand-over, as NumStep writes its own type 3 with another
// format. Types other than -1, 1, 2 and 3 go over as 0 and come out grouped.
std::string NumSpriteStep::FormText(std::int64_t value, int type) {
    if (type == kPlainDigits) return std::to_string(value);
    if (type == kShortTwoDecimals) return Extension::ToString_3(value, true, 1, std::string("##"), 0);
    return NumStep::FormText(value, type == 1 || type == 2 ? type : 0);
}

// Gives every sheet entry an offset: missing ones become zero and extras are cut off.
void NumSpriteStep::BeforeSet() { NumOffsetPos.resize(NumSprrites.size(), engine::Vector2{}); }

// Digits go by position alone, so the first ten entries must be 0 to 9 in order, whatever their
// names. A digit beyond the end of a short sheet gives -1 and is not sought by name. With
// NumPrefix "num_" a comma is sought as "num_,".
int NumSpriteStep::EntryOf(char c) const {
    const int count = static_cast<int>(NumSprrites.size());
    if (c >= '0' && c <= '9') return c - '0' < count ? c - '0' : -1;
    const std::string wanted = LowerCase(NumPrefix + std::string(1, c));
    for (int i = kDigitEntries; i < count; ++i) {
        const auto& sprite = NumSprrites[static_cast<std::size_t>(i)];
        if (sprite != nullptr && LowerCase(sprite->name) == wanted) return i;
    }
    return -1;
}

// A parent still alive here has lost its image, so it is destroyed and the pair is built again.
void NumSpriteStep::MakeSlot(std::size_t index, engine::Transform* parent) {
    // Named after the slot count when it is made; a slot lost to an outside destroy is remade in its place.
    if (num_parents[index] != nullptr) engine::Object::Destroy(num_parents[index]->gameObject());
    const std::string n = std::to_string(index);
    engine::GameObject* slot = engine::GameObject::Create("trans_" + n, parent->gameObject());
    slot->transform()->SetLocalPosition(engine::Vector3::zero());
    slot->transform()->SetLocalScale(engine::Vector3::one());
    engine::GameObject* picture = engine::GameObject::Create("image_" + n, slot);
    picture->AddComponent<engine::RectTransform>();
    num_parents[index] = slot->AddComponent<engine::RectTransform>();
    num_images[index] = picture->AddComponent<engine::Image>();
}

void NumSpriteStep::Redraw() {
    const std::string text = ShowPrefix + FormText(Num_N(), Type);
    num_Format = text;
    NumCurrentWidth = 0.0f;
    NumCurrentHeight = 0.0f;
    engine::Transform* parent = NumParent != nullptr ? NumParent.get() : transform();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int entry = EntryOf(text[i]);
        if (entry < 0) continue;
        const auto& sprite = NumSprrites[static_cast<std::size_t>(entry)];
        if (sprite == nullptr) continue;
        std::size_t index = i;
        if (i >= num_parents.size()) {
            index = num_parents.size();
            num_parents.emplace_back();
            num_images.emplace_back();
        }
        if (num_parents[index] == nullptr || num_images[index] == nullptr) MakeSlot(index, parent);
        engine::RectTransform* slot = num_parents[index].get();
        engine::Image* image = num_images[index].get();
        const engine::Vector2 own{sprite->rect.width, sprite->rect.height};
        // A zero NumDeltaSize means the sprite's own size. Padding is added in both cases, so a 20
        // by 30 sprite with padding (4, 0) gets a slot of 24 by 30.
        const engine::Vector2 size = (NumDeltaSize == engine::Vector2{} ? own : NumDeltaSize) + NumPaddingSize;
        slot->sizeDelta = size;
        NumCurrentWidth += size.x;
        NumCurrentHeight = std::max(NumCurrentHeight, size.y);
        const engine::Vector2 offset = static_cast<std::size_t>(entry) < NumOffsetPos.size()
                                           ? NumOffsetPos[static_cast<std::size_t>(entry)]
                                           : engine::Vector2{};
        image->transform()->SetLocalPosition({offset.x, offset.y, 0.0f});
        image->transform()->SetLocalScale(engine::Vector3::one());
        // The sprite must be set before SetNativeSize, which takes the image's size from it;
        // NumDeltaSize sizes the slot only.
        image->sprite = sprite;
        image->SetNativeSize();
        image->color = NumColor;
    }
    while (num_parents.size() > text.size()) {
        if (num_parents.back() != nullptr) engine::Object::Destroy(num_parents.back()->gameObject());
        num_parents.pop_back();
        num_images.pop_back();
    }
    // A limit of 0 or less is off, and height counts only when the width fits: 250 wide against a
    // NumMaxWidth of 200 gives 0.8 whatever the height. The result replaces any scale set on this
    // transform from outside.
    float fit = 1.0f;
    if (NumMaxWidth > 0.0f && NumCurrentWidth > NumMaxWidth) {
        fit = NumMaxWidth / NumCurrentWidth;
    } else if (NumMaxHeight > 0.0f && NumCurrentHeight > NumMaxHeight) {
        fit = NumMaxHeight / NumCurrentHeight;
    }
    transform()->SetLocalScale({fit, fit, fit});
    if (IsSetLayoutPreFrame) RefreshLayout();
}

void NumSpriteStep::RefreshLayout() {
    engine::HorizontalLayoutGroup* group = NumGroup.get();
    if (group == nullptr) return;
    group->SetEnabled(false);
    group->SetEnabled(true);
    try {
        group->SetLayoutHorizontal();
    } catch (const std::exception& error) {
        AppUtilities::Debugger::Warn(std::string("NumGroup.SetLayoutHorizontal error : ") + error.what());
    }
}

void NumSpriteStep::RaiseComplete() {
    if (onComplete_) onComplete_(*this);
}

// Both lists are emptied together to keep them paired, and the next redraw builds its slots anew.
// num_Format and the measured sizes stay as they were.
void NumSpriteStep::NumFormat_Clear() {
    for (const auto& image : num_images) {
        if (image != nullptr) engine::Object::Destroy(image->gameObject());
    }
    for (const auto& slot : num_parents) {
        if (slot != nullptr) engine::Object::Destroy(slot->gameObject());
    }
    num_images.clear();
    num_parents.clear();
}

void NumSpriteStep::Initial() { NumFormat_Clear(); }

// Null for an index out of range and for a slot destroyed from outside.
engine::RectTransform* NumSpriteStep::GetRectTransformByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(num_parents.size())) return nullptr;
    return num_parents[static_cast<std::size_t>(i)].get();
}

engine::Image* NumSpriteStep::GetImageByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(num_images.size())) return nullptr;
    return num_images[static_cast<std::size_t>(i)].get();
}

// Without isSetField the tint lasts only until the next redraw, which paints with NumColor again.
void NumSpriteStep::ColorTint(const engine::Color& colour, bool isSetField) {
    for (const auto& image : num_images) {
        if (image != nullptr) image->color = colour;
    }
    if (isSetField) NumColor = colour;
}
