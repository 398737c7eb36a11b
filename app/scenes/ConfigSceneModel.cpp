/*
 * Derives layout ratios and the top safe offset from the live screen size and the reference
 * resolution. Nothing is cached, so a change of orientation shows in the next call.
 */
#include "app/scenes/ConfigSceneModel.h"

#include <algorithm>

#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/device/Screen.h"

namespace {

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }

}  // namespace

float ConfigSceneModel::ReferenceResolutionX() {
    return ServiceSlot<IGameScreen>::Get().IsGameVertical() ? 720.0f : 1280.0f;
}

float ConfigSceneModel::ReferenceResolutionY() {
    return ServiceSlot<IGameScreen>::Get().IsGameVertical() ? 1280.0f : 720.0f;
}

// A 1280 x 960 screen in landscape gives 0.75 / 0.5625, about 1.33; a 1280 x 720 screen gives 1.
float ConfigSceneModel::RatioScreenOriginal() {
    return (ScreenHeight() / ScreenWidth()) / (ReferenceResolutionY() / ReferenceResolutionX());
}

float ConfigSceneModel::RatioScreen() { return std::max(RatioScreenOriginal(), 1.0f); }

float ConfigSceneModel::RatioScreenOriginal_V_WSA() {
    return (ScreenHeight() / ScreenWidth()) / (ReferenceResolutionX() / ReferenceResolutionY());
}

float ConfigSceneModel::SafeOffsetY() {
    const float band = ScreenHeight() - engine::Screen::safeArea().yMax();
    if (band <= 0.0f) return band;
    float density = engine::Screen::dpi() / 160.0f;
    // A screen that reports 0 dpi would divide by zero, so its pixels count as units. At 320 dpi a
    // band of 60 pixels gives 30.
    if (density == 0.0f) density = 1.0f;
    return std::clamp(band / density, 0.0f, 100.0f);
}
