#pragma once
// Shared fixture of the effects tests: a clean engine and no tweens per test, a fixed frame, and a sprite sheet
// whose glyphs are texture-less placeholders of known sizes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenManager.h"
#include "tests/tween/CleanFrameLoopTest.h"

namespace effects_test {

constexpr float kFrame = 1.0f / 45.0f;

class EffectsFixture : public CleanFrameLoopTest {
protected:
    static void Frames(int count, float frame = kFrame) { engine::Engine::StepFrames(count, frame); }

    // A UI object with a rectangle, under `parent`.
    static engine::RectTransform* UiObject(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* made = engine::GameObject::Create(name, parent);
        return made->AddComponent<engine::RectTransform>();
    }

    // A glyph template: an image placed by its left edge.
    static engine::Image* GlyphTemplate() {
        engine::RectTransform* rect = UiObject("IconTemplate");
        rect->pivot = {0.0f, 0.5f};
        return rect->gameObject()->AddComponent<engine::Image>();
    }

    // Glyphs named as given, each `width` wide and 40 high.
    static std::vector<std::shared_ptr<engine::Sprite>> Sheet(const std::vector<std::string>& names,
                                                              float width = 20.0f) {
        std::vector<std::shared_ptr<engine::Sprite>> sheet;
        for (const auto& name : names) sheet.push_back(engine::Sprite::Placeholder(name, width, 40.0f));
        return sheet;
    }
};

}  // namespace effects_test
