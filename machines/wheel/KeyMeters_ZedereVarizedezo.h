#pragma once
// The key panels of ZedereVarizedezo and what moves on them: above each reel a meter of key slots (each slot an
// image with its key skeleton, a looping and a one-shot sparkle) and the bubble of the reel's wild spins (an
// image and its number, with a shine and a burst); one such set for the normal meters and one for the super
// meters, of which one shows. Beside the reels the row of hearts (skeleton and sparkle each), and per reel the
// wild-reel background (image, transition skeleton and mask) and the wild overlay (a skeleton and a sparkle per
// row). Every object is looked up by its name under the panel and made when the scene lacks it; every motion is a
// tween, a skeleton track or a particle system on real time, so it runs while a pop-up holds the game clock.
//
// The panel reports what the player sees of it at ShownAt.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace particles {
class ParticleSystem;
}
namespace skeleton {
class SkeletonGraphic;
}

class KeyMeters_ZedereVarizedezo : public engine::Component {
public:
    static constexpr const char* ShownAt = "ZedereVarizedezoPanels";
    using Rules = slotdef::Rules_ZedereVarizedezo;
    static constexpr std::int32_t Reels = Rules::Reels;
    // Key slots per reel: the largest meter.
    static constexpr std::int32_t SlotsPerReel = *std::max_element(Rules::MeterSize.begin(), Rules::MeterSize.end());
    static constexpr std::int32_t Rows = Rules::Rows;
    static constexpr std::int32_t Hearts = Rules::Hearts;
    // The number's travel when the bubble's count rolls.
    static constexpr float RollDistance = 40.0f;
    // Real seconds. A sparkle made here: a looping one's and a one-shot's length, and a particle's life. A key: its
    // pop in, the step before the next lights, its drop and the gap after it, its appear animation and then its
    // one-shot sparkle. The bubble's number: each half of its roll; the bubble: its fade in and its shine, its burst
    // at the last wild spin. The fades out of keys, wild-reel backgrounds and overlays (and in, of an overlay), and
    // the step between two overlay rows. A heart: its appear animation, then its sparkle.
    static constexpr float SparkleLoopSeconds = 2.0f, SparkleOnceSeconds = 1.0f, SparkleLifetimeSeconds = 0.8f;
    static constexpr float KeyPopSeconds = 0.25f, KeyStepSeconds = 0.1f, KeyDropSeconds = 0.2f, KeyGapSeconds = 0.05f,
                           KeyAppearSeconds = 1.0f, KeySparkleSeconds = 1.0f;
    static constexpr float RollSeconds = 0.15f, BubbleFadeSeconds = 0.3f, BubbleShineSeconds = 2.0f,
                           BurstSeconds = 0.2f;
    static constexpr float FadeSeconds = 0.2f, WildRowStepSeconds = 0.01f;
    static constexpr float HeartAppearSeconds = 2.0f, HeartSparkleSeconds = 1.0f;

    std::string TopTipKeyEffectName_Appear = "key_chuxian";
    std::string TopTipKeyEffectName_Loop = "key_xunhuan";
    std::string RightTipEffectName_Appear = "xin_chuxian";
    std::string RightTipEffectName_Loop = "xin_xunhuan";
    // Played when a key lights, when a bubble first shows a full meter's wild spins.
    std::function<void(const char* sound)> PlaySound;

    struct KeySlot {
        engine::Ref<engine::GameObject> slot;
        engine::Ref<skeleton::SkeletonGraphic> effect;
        engine::Ref<particles::ParticleSystem> psLoop, psOnce;
    };
    struct Bubble {
        engine::Ref<engine::Image> bg;
        engine::Ref<engine::Text> info;
        engine::Ref<particles::ParticleSystem> shine, broken;
    };
    struct MeterSet {
        engine::Ref<engine::GameObject> container;
        std::array<std::vector<KeySlot>, Reels> keys;
        std::array<Bubble, Reels> bubbles;
    };
    struct Heart {
        engine::Ref<engine::GameObject> heart;
        engine::Ref<skeleton::SkeletonGraphic> effect;
        engine::Ref<particles::ParticleSystem> ps;
    };
    struct ReelEffect {
        engine::Ref<engine::Image> bg;
        engine::Ref<skeleton::SkeletonGraphic> transition;
        engine::Ref<engine::GameObject> mask;
    };
    struct WildRow {
        engine::Ref<engine::GameObject> rect;
        engine::Ref<skeleton::SkeletonGraphic> effect;
        engine::Ref<particles::ParticleSystem> ps;
    };

    MeterSet Normal, Super;
    std::array<engine::Ref<engine::Transform>, Reels> TopTipReels;
    std::vector<Heart> RightTips;
    std::array<ReelEffect, Reels> ReelEffects;
    std::array<std::vector<WildRow>, Reels> WildEffects;
    engine::Ref<engine::Transform> EffectExtra;

    // Finds or makes every object: the meters over the reel centres `reelX` at height `meterY`, the reel effects
    // and overlays at the reels' rows (`rowY` from the bottom), the hearts right of the last reel.
    void Build(const std::array<float, Reels>& reelX, float meterY, const std::array<float, Rows>& rowY);

    MeterSet& Set(bool super) { return super ? Super : Normal; }
    // Which meters show.
    void ShowSet(bool super);
    // Stops every running meter routine.
    void Initial_TopTip_Coroutine();
    // The keys and bubble of reel r shown without motion.
    void Initial_TopTip_Keys(bool super, std::int32_t r, std::int32_t n);
    void Initial_TopTip_Info(bool super, std::int32_t r, std::int32_t n);
    void Initial_ReelEffect();
    void Initial_WildEffect();
    // Hearts below `lit` show idling; the others hide.
    void Initial_RightTip(std::int32_t lit);

    // Started and kept as meter routines (stopped by Initial_TopTip_Coroutine).
    void Effect_TopTip_Keys(bool super, std::int32_t r, std::int32_t target, std::int32_t max, bool isEffect,
                            float delay);
    void Effect_TopTip_Info(bool super, std::int32_t r, std::int32_t target, std::int32_t max, bool isEffect,
                            float delay);
    void Use_TopTip_Keys(bool super, std::int32_t r, std::int32_t target);
    void Use_TopTip_Info(bool super, std::int32_t r, std::int32_t target);
    void Effect_ReelEffect(std::int32_t r, bool appear);
    void Effect_WildEffect(std::int32_t r, bool appear);
    void Effect_RightTip(std::int32_t index);

    // World position of key slot `slot` of reel r (the reel's anchor when it has no such slot).
    engine::Vector3 SlotPosition(bool super, std::int32_t r, std::int32_t slot) const;
    // Shown state, for the machine's checks and reports.
    std::int32_t KeysShown(bool super, std::int32_t r) const;
    bool BubbleShown(bool super, std::int32_t r) const;
    std::string BubbleText(bool super, std::int32_t r) const;
    bool ReelEffectShown(std::int32_t r) const;
    std::int32_t WildRowsShown(std::int32_t r) const;
    std::int32_t HeartsShown() const;

private:
    engine::Routine KeysRoutine(bool super, std::int32_t r, std::int32_t target, std::int32_t max, bool isEffect,
                                float delay);
    engine::Routine InfoRoutine(bool super, std::int32_t r, std::int32_t target, std::int32_t max, bool isEffect,
                                float delay);
    engine::Routine UseKeysRoutine(bool super, std::int32_t r, std::int32_t target);
    engine::Routine UseInfoRoutine(bool super, std::int32_t r, std::int32_t target);
    engine::Routine ReelEffectRoutine(std::int32_t r, bool appear);
    engine::Routine WildEffectRoutine(std::int32_t r, bool appear);
    engine::Routine HeartRoutine(std::int32_t index);
    // The number moves `out` away, then comes back from the other side showing `n`.
    engine::Routine Roll(engine::Text* info, float out, std::int32_t n);
    void BuildSet(MeterSet& set, const char* suffix, const std::array<float, Reels>& reelX, float meterY);
    // Keeps a meter routine to stop on the next re-initialisation, forgetting those that have ended.
    void Keep(engine::Coroutine running);
    std::vector<engine::Coroutine> running_;
};
