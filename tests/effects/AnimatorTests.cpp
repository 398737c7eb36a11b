// The small animators, stepped frame by frame.

#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/animators/AnimatorStateListener.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/effects/animators/LightEffectBe.h"
#include "ui/effects/animators/Spinners.h"

namespace {

using effects_test::EffectsFixture;
using effects_test::kFrame;

class AnimatorTest : public EffectsFixture {};

TEST_F(AnimatorTest, BreathScaleTakesHalfASecondEachWayEvenWithTheGameClockStopped) {
    // The scale has 0.1 to cover in half a second, which is 22.5 frames of 1/45 s. The tolerance
    // of one frame therefore accepts 22 or 23 frames each way.
    auto* breath = engine::GameObject::Create("Pulse")->AddComponent<BreathScale>();
    engine::Time::SetTimeScale(0.0f);
    Frames(1);  // at the turn: the target flips to MinScale
    EXPECT_FLOAT_EQ(breath->TarScale, 0.9f);
    int frames = 0;
    // The cap of 100 frames ends the loop if the scale stops moving, and the duration check below
    // then fails instead of the test hanging.
    while (breath->CurScale > 0.9f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, kFrame);
    EXPECT_EQ(breath->ScaleDirection, -1);
    EXPECT_FLOAT_EQ(breath->transform()->localScale().x, 0.9f);
    // The frame that finds the scale on its limit only flips the target, so TarScale is 1 while
    // CurScale still reads 0.9. This frame is left out of both timed halves.
    Frames(1);  // one frame at the turn
    EXPECT_FLOAT_EQ(breath->TarScale, 1.0f);
    EXPECT_FLOAT_EQ(breath->CurScale, 0.9f);
    frames = 0;
    while (breath->CurScale < 1.0f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, kFrame);
    EXPECT_EQ(breath->ScaleDirection, 1);
}

TEST_F(AnimatorTest, BreathScaleBetweenItsLimitsNeverStartsAndOffRestoresScaleOne) {
    auto* breath = engine::GameObject::Create("Pulse")->AddComponent<BreathScale>();
    // Current and target scale are equal, but at neither limit. The target flips only at a limit,
    // so nothing ever gives the scale a distance to cover.
    breath->CurScale = 0.95f;
    breath->TarScale = 0.95f;
    Frames(10);
    EXPECT_FLOAT_EQ(breath->CurScale, 0.95f);

    breath->IsEnable = false;
    // The transform is moved off one by hand first, so that the check below can see the disabled
    // component write it back.
    breath->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    Frames(1);
    EXPECT_EQ(breath->transform()->localScale(), engine::Vector3::one());
    EXPECT_FLOAT_EQ(breath->CurScale, 0.95f);  // keeps its phase
}

TEST_F(AnimatorTest, LightSweepsEveryOneAndAHalfSecondsOfGameTime) {
    engine::RectTransform* strip = UiObject("Strip");
    auto* light = engine::GameObject::Create("Banner")->AddComponent<LightEffectBe>();
    light->lightRectTransform = strip;
    Frames(2);
    EXPECT_EQ(light->transform()->localScale(), engine::Vector3::zero());  // off hides it
    light->IsLight = true;
    Frames(1);
    EXPECT_EQ(light->transform()->localScale(), engine::Vector3::one());
    EXPECT_FLOAT_EQ(light->LightDelay, 1.5f);
    // Jumped left and took its first step, on the library's default ease (out-quad: twice the linear first step).
    const float firstStep = 1.0f - (1.0f - kFrame) * (1.0f - kFrame);
    // The first step is 1 - (44/45)^2 = 0.044 of the way, and 278.2 x 0.044 = 12.2, so the strip
    // stands near -126.9 after this frame.
    EXPECT_NEAR(strip->anchoredPosition.x, -139.1f + 278.2f * firstStep, 0.01f);
    // Together with the frame already stepped this makes 45, exactly one second, so the strip has
    // to stand on its right end.
    Frames(44);  // the sweep takes one second of real time
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 139.1f);
    engine::Time::SetTimeScale(0.0f);
    const float left = light->LightDelay;
    Frames(100);
    EXPECT_FLOAT_EQ(light->LightDelay, left);  // the countdown follows the game clock
}

TEST_F(AnimatorTest, SpinnersFollowTheirClocks) {
    auto* forever = engine::GameObject::Create("Forever")->AddComponent<ForeverRotation>();
    // The tilt about x is there to be lost: the spinner writes the whole rotation, not just z, and
    // does so even in a frame whose game time is zero.
    forever->transform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    auto* rotate = engine::GameObject::Create("Rotate")->AddComponent<Rotate>();
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_NEAR(forever->transform()->localEulerAngles().x, 0.0f, 1e-3f);  // the tilt is dropped
    const float z = forever->transform()->localEulerAngles().z;
    Frames(10);
    EXPECT_NEAR(forever->transform()->localEulerAngles().z, z, 1e-3f);  // game time stands still
    EXPECT_NEAR(rotate->angle.y, 0.0f, 1e-3f);

    forever->IsUnscaledDeltaTime = true;
    engine::Time::SetTimeScale(1.0f);
    Frames(9);  // 0.2 s: 20 degrees clockwise
    // 20 degrees in 0.2 s is 100 degrees a second. Clockwise lowers z, and Euler angles read back
    // from 0 to 360, so -20 shows as 340.
    EXPECT_NEAR(forever->transform()->localEulerAngles().z, 340.0f, 0.05f);
    EXPECT_NEAR(rotate->angle.y, 20.0f, 0.05f);
}

TEST_F(AnimatorTest, AStateWithTheListenerReportsItsEntryAndExitOnTheBus) {
    engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
    std::vector<std::string> heard;
    std::vector<std::shared_ptr<AnimationStateEventData>> payloads;
    const auto hear = [&](const char* what) {
        const auto note = [&heard, &payloads, what](std::shared_ptr<IEventData> data) {
            // The cast gives null for a payload of another type. It is recorded all the same, so
            // the null check further down catches a wrong type.
            auto payload = std::dynamic_pointer_cast<AnimationStateEventData>(data);
            heard.push_back(what);
            payloads.push_back(payload);
            return std::shared_ptr<IEventData>{};
        };
        return Dispatcher::DispatchEventHandler(&heard, what, note);
    };
    Dispatcher::Register(AnimatorStateListener::EnterEvent, hear("enter"));
    Dispatcher::Register(AnimatorStateListener::ExitEvent, hear("exit"));

    auto* flash = engine::GameObject::Create("Flash")->AddComponent<animator::Animator>();
    // The second state lasts 0.41 s and then goes over to idle, which loops. Two layers are needed
    // because the state is played on layer 1, counted from 0.
    flash->states = "idle:1:loop, kuang_1_1:0.41 > idle";
    flash->layers = 2;
    ASSERT_NE(flash->AddBehaviour<AnimatorStateListener>("kuang_1_1"), nullptr);
    flash->Play("kuang_1_1", 1);
    Frames(2);  // entered in the first frame's update; the bus delivers by the next
    ASSERT_EQ(heard, (std::vector<std::string>{"enter"}));
    ASSERT_NE(payloads[0], nullptr);
    EXPECT_EQ(payloads[0]->Animator.get(), flash);
    EXPECT_EQ(payloads[0]->LayerIndex, 1);
    EXPECT_TRUE(payloads[0]->AnimatorStateInfo.IsName("kuang_1_1"));
    EXPECT_EQ(payloads[0]->AnimatorStateInfo.normalizedTime, 0.0f);
    // 0.41 s x 45 = 18.45, so the state ends in its 19th frame. With the two frames above, 21 have
    // run, which leaves time for the bus to deliver the exit.
    Frames(19);  // its end hands over to idle, which has no listener
    ASSERT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_NE(payloads[1], payloads[0]);  // a new payload each time, holding a copy of the state then
    EXPECT_GE(payloads[1]->AnimatorStateInfo.normalizedTime, 1.0f);
    // The first payload still reads 0 after the state has run to its end, so a handler may keep a
    // payload without it changing later.
    EXPECT_EQ(payloads[0]->AnimatorStateInfo.normalizedTime, 0.0f);
    // Two more seconds let idle loop on, to show that its repeats raise no further report.
    Frames(90);
    EXPECT_EQ(heard.size(), 2u);
    // The handlers refer to `heard` and `payloads`, which are locals of this test, so the bus must
    // not keep them beyond it.
    Dispatcher::Reset();
}

}  // namespace
