#pragma once
// One face-down item of a jackpot pick pop-up (JackpotPickPopup): it shows the tier (0 grand, 1 major, 2 minor,
// 3 mini) that the server's fixed sequence gives its pick, turns "ready" when its tier has been seen twice, and
// at the end of the game plays the prize look, holds its ready pose or shows the face-down end look. Every
// animation plays on track 0 of Effect_N, one at a time; "play" always unfreezes the graphic, clears its tracks and
// starts the animation.
//
// What differs between the machines' items is their Look:
//   face down     back to the rest pose (or not), then TypeIdleEffectName looping or once (none: nothing plays)
//   at the end    a face-down item plays its idle animation (once or looping), goes back to its rest pose, or is
//                 left alone;
//                 then it, like a revealed item of another tier, is frozen FreezeFrames frames later, so it holds
//                 the first pose of what it plays
//   the prize     the prize tier's items loop TypeEffectName at PrizeTimeScale
//   the double    the bonus reveal value (BonusReveal) takes entry 4 of each animation list; its items loop their
//                 prize look when the double is won, during the game and again at the end
//   idle replays  with IdleReplayTo above 0, a face-down item plays its idle animation once more on track 0 every
//                 IdleReplayFrom to IdleReplayTo real seconds (drawn anew each time), the first on its first frame
//                 face down, until it is revealed (also after the game's end)
// A tier outside the animation lists is logged and plays nothing; the item still counts as revealed. Main thread
// only; the item's routines stop with it.
//
// Template form ("JackpotPickItem", JackpotPickScene::DeclareTemplateClasses): TypeIdleEffectName, and the three
// lists as names by tier separated by "," (TypeOpenEffectNames, TypeReadyEffectNames, TypeEffectNames: grand,
// major, minor, mini, then the bonus), taken into the lists at Awake when those are empty.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"

class JackpotPickItem : public engine::Component {
public:
    enum class FaceDownEnd { PlayIdleOnce, PlayIdleLooping, RestPose, Untouched };
    struct Look {
        bool ResetToRestPose = true;
        bool IdleLoops = true;
        FaceDownEnd AtEnd = FaceDownEnd::PlayIdleOnce;
        int FreezeFrames = 1;
        float PrizeTimeScale = 1.0f;
        float IdleReplayFrom = 0.0f;
        float IdleReplayTo = 0.0f;
        // The double's reveal value; -1: none.
        std::int32_t BonusReveal = -1;
    };

    std::int32_t Type = -1;
    bool IsSelected = false;
    std::string TypeIdleEffectName = "daiji";
    std::vector<std::string> TypeOpenEffectName;
    std::vector<std::string> TypeReadyEffectName;
    std::vector<std::string> TypeEffectName;
    std::string TypeOpenEffectNames;
    std::string TypeReadyEffectNames;
    std::string TypeEffectNames;
    engine::Ref<engine::Button> Btn;
    engine::Ref<skeleton::SkeletonGraphic> Effect_N;
    Look ItemLook;
    // Real seconds until the next idle replay.
    float IdleDelayTime = 0.0f;

    // Face down.
    void Intial();
    // Shows a tier picked before (a resumed game) or just now; the two are the same.
    void SelectedSet(std::int32_t inType);
    void OnSelect(std::int32_t inType);
    // The ready look, for the items of that tier only.
    void OnSelectEndEffect(std::int32_t inEffectType);
    // The end of the game with its prize tier, and the bonus value when the double was won (-1: not won).
    void OnSelectCompleteEffect(std::int32_t inBonusType, std::int32_t wonDouble = -1);
    // The double won: the items of that value play their prize look.
    void OnSelectDoubleEffect(std::int32_t inEffectType);

    // The animation the item's graphic plays now ("" for none).
    std::string Playing() const;

    void Awake() override;
    void Update() override;

private:
    engine::Routine OnSelectCompleteEffectProcess(std::int32_t inBonusType, std::int32_t wonDouble);
    // The name in `names` of a tier or of the bonus (its entry 4); logged and none when there is no such entry.
    const std::string* NameOf(const std::vector<std::string>& names, std::int32_t value, const char* what) const;
    void Play(const std::string& name, bool loop, float timeScale = 1.0f);
};
