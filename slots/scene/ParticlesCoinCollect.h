#pragma once
// A burst of glowing coins (or event tokens) flying from a reward to the coin counter: the flyers of
// ParticleChipList leave DelaySet seconds apart, each from PlaceHolder0's spot give or take a whole-number jitter
// of -16 to 15 on each axis, along the path PlaceHolder0 .. PlaceHolder4 (see ParticleCoin). The owner places
// PlaceHolder0 at the reward and, where the top bar's coin counter exists, PlaceHolder4 at its icon, then calls
// EffectStart; the burst shows itself, plays its start sound (TokenCollectAu for Type 1, else CoinCollectAu,
// silent while sound is off) and hides itself once every flyer has arrived, which it checks once a
// CompletionCheckSeconds of real time. Starting again restarts every flyer. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/scene/ParticleCoin.h"

class ParticlesCoinCollect : public engine::Component {
public:
    static constexpr float CompletionCheckSeconds = 1.0f;
    // A flyer starts within [-JitterRange, JitterRange) of PlaceHolder0 on each axis.
    static constexpr int JitterRange = 16;

    float DelaySet = 0.12f;
    float BezierTime1Set = 0.5f;
    float BezierTime2Set = 0.3f;
    float ScaleSpeed1Set = 0.1f;
    float ScaleSpeed2Set = -0.3f;
    float ScaleIntialSet = 0.3f;
    float AlphaSpeed1Set = 0.0f;
    float AlphaSpeed2Set = -0.8f;
    float AlphaIntialSet = 1.0f;
    engine::Ref<engine::GameObject> PlaceHolder0, PlaceHolder1, PlaceHolder2, PlaceHolder3, PlaceHolder4;
    std::vector<engine::Ref<ParticleCoin>> ParticleChipList;
    std::shared_ptr<audio::AudioClip> CoinCollectAu, TokenCollectAu;
    std::int32_t Type = 0;
    float EffectEndDelay = 0.0f;
    bool IsAllEffectComplete = true;

    void EffectStart();
    void Update() override;
};
