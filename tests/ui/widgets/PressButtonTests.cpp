/*
 * Calls the press, release and drag handlers of one control directly, then checks its scale, its
 * tints and the events that reached the bus. The fixture builds the control and registers
 * listeners that append a line to a shared trace for every event they receive. Kind gives the
 * three handlers the same type, which decides whether a touch is reported and under which event
 * name. Delivered steps the engine one frame before it reads the trace, so a test sends its
 * touches first and asks afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinAutoHoldEventData.h"
#include "app/scenes/ExtensionScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/Button_Drag.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;
const engine::Color kGrey{0.784f, 0.784f, 0.784f, 1.0f};

// A control with a label and an icon, its three handlers, and a trace of the touch events on the bus.
class PressButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        for (const char* name : {"BgPress", "BgRelease", "BgDrag", "SpinAutoHold"}) {
            // Each listener captures its own copy of the name, since the loop's string is gone by
            // the time an event arrives. It captures the fixture's pointer as well, so no
            // registration may be used after the fixture is destroyed.
            const std::string eventName = name;
            Dispatcher::Register(eventName,
                                 Dispatcher::DispatchEventHandler(this, eventName, [this, eventName](auto d) {
                                     // The cast gives null for an absent payload or one of another
                                     // type, and then the bare event name is recorded. A hold
                                     // payload adds its type and click state, as in "SpinAutoHold
                                     // Press click"; a missing type shows as "?".
                                     auto hold = std::dynamic_pointer_cast<SpinAutoHoldEventData>(d);
                                     trace.push_back(hold ? eventName + " " + hold->Type.value_or("?") +
                                                                (hold->IsEligibleForClick ? " click" : " drag")
                                                          : eventName);
                                     return nullptr;
                                 }));
        }
        control = engine::GameObject::Create("Control");
        label = engine::GameObject::Create("Label", control)->AddComponent<engine::Text>();
        icon = engine::GameObject::Create("Icon", control)->AddComponent<engine::Image>();
        press = control->AddComponent<Button_Press>();
        release = control->AddComponent<Button_Release>();
        drag = control->AddComponent<Button_Drag>();
        press->Tex = label;
        press->Ico = icon;
        release->Tex = label;
        release->Ico = icon;
    }
    void TearDown() override {
        Dispatcher::Reset();
        engine::Engine::Reset();
    }

    void Kind(const std::string& type) {
        press->Type = type;
        release->Type = type;
        drag->Type = type;
    }
    // The events the bus delivered since the last call.
    std::vector<std::string> Delivered() {
        engine::Engine::Step(kFrame);
        // The exchange leaves the trace empty, so each call returns only what arrived after the
        // one before.
        return std::exchange(trace, {});
    }
    // Reads x alone, so a change to y or z would go unnoticed here.
    float Scale() const { return control->transform()->localScale().x; }

    // One touch serves a whole test: a field set on it stays set for the later calls.
    engine::PointerEventData touch{};
    engine::GameObject* control = nullptr;
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;
    Button_Press* press = nullptr;
    Button_Release* release = nullptr;
    Button_Drag* drag = nullptr;
    std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(PressButtonTest, APressShrinksAndGreysTheControlAndAReleaseRestoresIt) {
    press->OnPointerDown(touch);
    EXPECT_FLOAT_EQ(Scale(), 0.96f);
    EXPECT_EQ(label->color, kGrey);
    EXPECT_EQ(icon->color, kGrey);
    release->OnPointerUp(touch);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(label->color, engine::Color::white());
    EXPECT_EQ(Delivered(), Trace{});  // a plain control reports nothing
}

TEST_F(PressButtonTest, WithoutAutoScaleOnlyTheColourChanges) {
    // Each handler has its own flag. The grey label proves that the press was still handled
    // although the scale stayed at 1.
    press->IsAutoScale = false;
    release->IsAutoScale = false;
    press->OnPointerDown(touch);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(label->color, kGrey);
}

TEST_F(PressButtonTest, TheReelAreaAndTheSpinButtonReportTheirTouches) {
    Kind("bg");
    press->OnPointerDown(touch);
    release->OnPointerUp(touch);
    EXPECT_EQ(Delivered(), (Trace{"BgPress", "BgRelease"}));

    Kind("Spin");
    touch.eligibleForClick = true;
    press->OnPointerDown(touch);
    drag->OnDrag(touch);
    touch.eligibleForClick = false;  // the touch has turned into a drag
    drag->OnDrag(touch);
    release->OnPointerUp(touch);
    // All four touches are delivered by a single step, in the order sent. The word after the type
    // follows eligibleForClick at the moment of each call, so the two drags differ.
    EXPECT_EQ(Delivered(), (Trace{"SpinAutoHold Press click", "SpinAutoHold Drag click", "SpinAutoHold Drag drag",
                                  "SpinAutoHold Release drag"}));
}

TEST_F(PressButtonTest, OnlyAVerticalDragOfMoreThanFourPixelsDragsTheReelArea) {
    Kind("bg");
    // The limit itself does not count: 4 up or down is silent, 5 either way drags. A sideways 30
    // shows that x is ignored.
    const struct {
        engine::Vector2 delta;
        bool drags;
    } cases[] = {
        {{0.0f, 4.0f}, false}, {{0.0f, -4.0f}, false}, {{30.0f, 0.0f}, false},
        {{0.0f, 5.0f}, true},  {{0.0f, -5.0f}, true},
    };
    for (const auto& c : cases) {
        touch.delta = c.delta;
        drag->OnDrag(touch);
        EXPECT_EQ(Delivered(), c.drags ? Trace{"BgDrag"} : Trace{}) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(PressButtonTest, ADisabledControlIgnoresTouchesAndSwitchingItBackLeavesItWhite) {
    engine::Button* button = control->AddComponent<engine::Button>();
    Kind("bg");
    Extension::Btn_InteractableSet(button, false);
    EXPECT_EQ(label->color, kGrey);
    // Puts the scale back to 1 after the switch-off, so that the check below measures the presses
    // alone.
    control->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Well past the 4 pixel limit, so only the disabled state can keep the drag silent.
    touch.delta = {0.0f, 50.0f};
    press->OnPointerDown(touch);
    drag->IsEnable = false;
    drag->OnDrag(touch);
    release->OnPointerUp(touch);
    label->color = engine::Color::black();  // so a tint would show
    press->OnPointerDown(touch);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(label->color, engine::Color::black());
    EXPECT_EQ(Delivered(), Trace{});

    Extension::Btn_InteractableSet(button, true);  // the press handler first, then the release handler
    EXPECT_EQ(label->color, engine::Color::white());
    EXPECT_EQ(icon->color, engine::Color::white());
}

}  // namespace
