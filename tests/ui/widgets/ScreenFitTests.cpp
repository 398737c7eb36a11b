/*
 * Creates both fitting widgets under several screen resolutions and compares their scale with a
 * table. Every pass starts from a reset engine and sets the resolution before the widgets exist;
 * no frame is stepped, so the scale must be right without one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "ui/widgets/UISelfAdaptation.h"
#include "ui/widgets/UISelfAdaptationDown.h"

namespace {

TEST(ScreenFitTest, TheWidgetsScaleToTheScreensShapeAndTheDownVariantNeverGrows) {
    const struct {
        int width;
        int height;
        // The reference shape divided by the screen's: 1024x768 gives 1.7778 / 1.3333 = 1.3333,
        // and 2340x1080 gives 1.7778 / 2.1667 = 0.8205. The down column is the same number capped
        // at 1.
        float fit;
        float down;
    } screens[] = {
        {1280, 720, 1.0f, 1.0f},
        {1024, 768, 1.3333f, 1.0f},      // 4:3 against 16:9
        {2340, 1080, 0.8205f, 0.8205f},  // wider than the reference
    };
    for (const auto& s : screens) {
        engine::Engine::Reset();
        engine::Screen::SetResolution(s.width, s.height);
        auto* fit = engine::GameObject::Create("Fit")->AddComponent<UISelfAdaptation>();
        auto* down = engine::GameObject::Create("Down")->AddComponent<UISelfAdaptationDown>();
        // The tolerance absorbs the table's rounding to four decimals.
        EXPECT_NEAR(fit->transform()->localScale().x, s.fit, 1e-3) << s.width << "x" << s.height;
        EXPECT_NEAR(fit->transform()->localScale().z, s.fit, 1e-3);
        EXPECT_NEAR(down->transform()->localScale().y, s.down, 1e-3) << s.width << "x" << s.height;
    }
    engine::Engine::Reset();
}

}  // namespace
