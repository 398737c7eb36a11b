#pragma once
// One flyer of a coin burst (ParticlesCoinCollect): after its departure delay it flies two quadratic Bezier legs
// through the burst's five path points (0 start, 1 control, 2 end of leg 1, 3 control, 4 target), its effect
// growing and fading at each leg's speeds (never below 0), and on arrival hides itself and raises "CoinGetEffect"
// ("WinnerChallengeGetTokenEffect" for a token flyer, Type 1). Its effect shows at its jittered start spot
// EffectShowStep x Index seconds after the start. Everything runs on real time, so flyers fly while the game
// clock is stopped. The burst fills the fields and calls EffectStart. Main thread only.

#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/UiEvents.h"

class ParticleCoin : public engine::Component {
public:
    static constexpr const char* CoinArrivedEvent = UiEvents::CoinGetEffect;
    static constexpr const char* TokenArrivedEvent = UiEvents::WinnerChallengeGetTokenEffect;
    static constexpr float EffectShowStep = 0.1f;

    engine::Ref<particles::ParticleSystem> ParticleSystem_N;
    bool IsEffect = false;
    bool IsEffectComplete = false;
    std::int32_t Index = 0;
    float Delay = 0.0f;
    float BezierTime1 = 0.0f, BezierTime1Set = 0.5f;
    float BezierTime2 = 0.0f, BezierTime2Set = 0.3f;
    engine::Vector3 CurPosition;
    engine::Vector2 B1Position0, B1Position1, B1Position2, B1Position3, B1Position4;
    float ScaleSpeed = 0.0f, ScaleSpeed1Set = 0.1f, ScaleSpeed2Set = -0.3f, ScaleIntialSet = 0.3f, CurScale = 0.3f;
    float AlphaSpeed = 0.0f, AlphaSpeed1Set = 0.0f, AlphaSpeed2Set = -0.8f, AlphaIntialSet = 1.0f, CurAlpha = 1.0f;
    std::int32_t Type = 0;

    void EffectStart();
    void Update() override;

private:
    engine::Routine ShowEffectLater();
    void ShowEffect(bool shown);
    void ApplyLook();
};
