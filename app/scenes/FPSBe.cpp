/*
 * Counts Update calls against the real-time clock and keeps the latest rate in a static field,
 * which OnGUI turns into a label; Start sets the time mark that the first interval is measured
 * from.
 */
#include "app/scenes/FPSBe.h"

#include <cmath>

#include "app/log/Debugger.h"
#include "app/text/StringFormat.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

void FPSBe::Awake() {
    if (!AppUtilities::Debugger::IsDebugLog()) gameObject()->SetActive(false);
}

void FPSBe::Start() { m_LastUpdateShowTime = engine::Time::realtimeSinceStartup(); }

void FPSBe::Update() {
    ++m_FrameUpdate;
    const float now = engine::Time::realtimeSinceStartup();
    const float passed = now - m_LastUpdateShowTime;
    if (passed >= m_UpdateShowDeltaTime) {
        // Divides by the time that really passed, not by the nominal interval: 63 frames in 1.05
        // seconds give 60.
        m_FPS = static_cast<float>(m_FrameUpdate) / passed;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

void FPSBe::OnGUI() {
    guiStyle.fontSize = 30;
    guiStyle.bold = true;
    guiStyle.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    FPSStringBuilder.clear();
    FPSStringBuilder += StringFormat::Format("{0}", m_FPS);
    const float x = std::floor(static_cast<float>(engine::Screen::width()) / 2.0f);
    Label.box = engine::Rect{x, 0.0f, 100.0f, 100.0f};
    Label.text = FPSStringBuilder;
    Label.shown = true;
}
