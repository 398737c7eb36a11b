#pragma once
// An on-screen frame-rate counter for debug builds: it measures the frames of each second of real time and
// shows the last rate as a red label at the top centre of the screen. With debug logging off its object
// deactivates itself when it wakes.
//
// The label is composed by OnGUI, the immediate-overlay step; a headless run has no overlay to draw on, so the
// composed label is kept in `Label` for whoever draws it.

#include <cstdint>
#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/objects/Component.h"

class FPSBe : public engine::Component {
public:
    struct GUIStyle {
        int fontSize = 0;
        bool bold = false;
        engine::Color textColor{};
    };

    float m_LastUpdateShowTime = 0.0f;
    float m_UpdateShowDeltaTime = 1.0f;
    std::int32_t m_FrameUpdate = 0;
    static inline float m_FPS = 0.0f;
    static inline std::string Result_FPS;
    GUIStyle guiStyle;
    std::string FPSStringBuilder;

    // The label the last OnGUI composed: its box and text.
    struct GUILabel {
        engine::Rect box{};
        std::string text;
        bool shown = false;
    } Label;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI();
};
