/*
 * Moves one flyer from frame to frame: EffectStart resets its clocks and look, ShowEffectLater
 * reveals the particle effect, and Update counts the delay down and then walks both curve legs.
 * IsEffectComplete ends the run, and the burst polls it to learn that the flyer is done. Delay,
 * Index and the path must be filled before EffectStart.
 */
#include "slots/scene/ParticleCoin.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/scene/Bezier.h"

void ParticleCoin::ShowEffect(bool shown) {
    if (ParticleSystem_N != nullptr) ParticleSystem_N->gameObject()->SetActive(shown);
}

void ParticleCoin::ApplyLook() {
    if (ParticleSystem_N == nullptr) return;
    ParticleSystem_N->transform()->SetLocalScale({CurScale, CurScale, CurScale});
    ParticleSystem_N->startColor = engine::Color(1.0f, 1.0f, 1.0f, CurAlpha);
}

void ParticleCoin::EffectStart() {
    gameObject()->SetActive(true);
    ShowEffect(false);
    // A coroutine needs an active hierarchy. Under an inactive parent the reveal is skipped, and
    // Update shows the effect at departure instead.
    if (gameObject()->activeInHierarchy()) StartCoroutine(ShowEffectLater());
    BezierTime1 = 0.0f;
    BezierTime2 = 0.0f;
    IsEffect = true;
    IsEffectComplete = false;
    ScaleSpeed = ScaleSpeed1Set;
    CurScale = ScaleIntialSet;
    AlphaSpeed = AlphaSpeed1Set;
    CurAlpha = AlphaIntialSet;
    ApplyLook();
}

engine::Routine ParticleCoin::ShowEffectLater() {
    co_await engine::WaitForSecondsRealtime(EffectShowStep * static_cast<float>(Index));
    ShowEffect(true);
}

void ParticleCoin::Update() {
    if (!IsEffect || IsEffectComplete) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // The frame that uses up the delay still returns, so flight starts a frame later. With Index 3
    // and a 0.12 s step the delay is 0.36 s, while the effect already shows at 0.3 s.
    if (Delay > 0.0f) {
        Delay -= dt;
        return;
    }
    if (ParticleSystem_N != nullptr && !ParticleSystem_N->gameObject()->activeSelf()) ShowEffect(true);
    if (BezierTime1 < BezierTime1Set) {
        const engine::Vector2 at =
            Bezier::PointOnTriangleBezier(B1Position0, B1Position1, B1Position2, BezierTime1 / BezierTime1Set);
        CurPosition = {at.x, at.y, 0.0f};
        BezierTime1 += dt;
        // The position was sampled before the clock advanced, so the end of leg 1 is set exactly;
        // leg 2 starts from the same point.
        if (BezierTime1 >= BezierTime1Set) {
            CurPosition = {B1Position2.x, B1Position2.y, 0.0f};
            ScaleSpeed = ScaleSpeed2Set;
            AlphaSpeed = AlphaSpeed2Set;
        }
    } else if (BezierTime2 < BezierTime2Set) {
        const engine::Vector2 at =
            Bezier::PointOnTriangleBezier(B1Position2, B1Position3, B1Position4, BezierTime2 / BezierTime2Set);
        CurPosition = {at.x, at.y, 0.0f};
        BezierTime2 += dt;
    }
    transform()->SetLocalPosition(CurPosition);
    // With the default speeds the scale goes from 0.3 to about 0.35 over leg 1 and to about 0.26
    // over leg 2, while alpha ends near 0.76.
    CurScale = std::max(0.0f, CurScale + ScaleSpeed * dt);
    CurAlpha = std::max(0.0f, CurAlpha + AlphaSpeed * dt);
    ApplyLook();
    if (BezierTime2 >= BezierTime2Set) {
        IsEffectComplete = true;
        gameObject()->SetActive(false);
        Dispatcher::Dispatch(Type == 1 ? TokenArrivedEvent : CoinArrivedEvent);
    }
}
