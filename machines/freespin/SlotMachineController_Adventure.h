#pragma once
// Machine 26, Adventure: see slotdef/freespin/Rules_Adventure.h; on the client each mode plays on its own strip set:
// the room's strip sets 0, 1 and 2 are the base game's, the fire mode's and the ice mode's. A first trigger plays the
// fight intro (the time scale held at 0, `FightIntroSeconds` of real time) before the start pop-up; a retrigger adds
// its spins and keeps the mode and the frozen reels.
//
// Fire (mode 1): each free spin's stop is the dragon sequence: the spinning symbols fade out, the reels snap to the
// result out of sight above the window, and the result drops in, the wilds first, then the rest ("SpinEnd" after
// the drop). Pressing stop does not shorten it.
//
// Ice (mode 2): before the first ice spin, and before every spin after one that showed a wild left of the frozen
// block, the dragon freezes the next reel (`IceFreezeSeconds` before the spin is sent); a frozen reel is a column of
// wild overlays on the sticky layer over its result cells, whose own symbols spin on invisibly. Overlaid cells are
// left out of the win display. A resumed ice run rebuilds the block from the room's sticky_list (reel indices) on
// its first spin. The overlays stay until the first spin outside ice free spins.
//
// Each mode has its own start and end pop-ups (the ice ones are the machine's own, under "IceTips"; the fire ones
// the base's), each with its theme looped on FreeSpinAS while it shows, its scenery (entry 0 of the bundle's
// free-spin picture lists for fire, 1 for ice), its music and its wild sound, which the bundle's shared wild sound
// becomes from the start pop-up on (it is not given back when free spins end).

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Vector3.h"
#include "slots/engine/SlotMachineController.h"

namespace audio {
class AudioSource;
}  // namespace audio
namespace engine {
class Image;
class Transform;
}  // namespace engine
namespace particles {
class ParticleSystem;
}  // namespace particles
namespace skeleton {
class SkeletonGraphic;
}  // namespace skeleton

class SlotMachineController_Adventure : public SlotMachineController {
public:
    class OwnGrid;
    // The class the bundle's machine object names: the definition's name is "adventure".
    static constexpr const char* ClassName = "SlotMachineController_adventure";
    // Where the screen listener hears the dragons' doings: the intro's winner, each freeze, each fire drop.
    static constexpr const char* ShownDragons = "AdventureDragons";
    // Where the screen listener hears each mode's pop-ups and scenery.
    static constexpr const char* ShownModeLook = "AdventureModeLook";
    // The bundle's music of the ice free spins, the ice wild sound and the pop-ups' themes (fire, ice).
    static constexpr const char* IceMusic = "BgFreeSpinIceAu";
    static constexpr const char* IceWildSound = "WildIceAu";
    static constexpr const char* StartThemes[2] = {"FreeSpinStartAu", "FreeSpinStartIceAu"};
    static constexpr const char* EndThemes[2] = {"FreeSpinEndAu", "FreeSpinEndIceAu"};
    // The machine's own pop-ups of the ice mode, under the machine.
    static constexpr const char* IceStartTipPath = "IceTips/TipFreeSpinStartStart";
    static constexpr const char* IceEndTipPath = "IceTips/TipFreeSpinEndStart";
    // The dragon's animations: the fire stop, the ice freeze.
    static constexpr const char* FireDragonAnimation = "animation1";
    static constexpr const char* IceDragonAnimation = "animation2";
    // Real seconds from the last free spin's end to the end pop-up (the base step waits the second half).
    static constexpr float EndTipSeconds = 1.0f;

    // The fire stop's steps (DragonFireStopStep): 0 the dragon to start, 1 it plays, 2 the fade, 3 the reels stop,
    // 4 the lift, 5 the drop to start, 6 it falls, 7 the end to announce, 10 done.
    static constexpr std::int32_t FireDone = 10;
    // Real seconds of the ice freeze before its spin is sent: the dragon's lead-in, its frost until the reel
    // freezes, and the frozen reel shown before the spin.
    static constexpr float IceFreezeSeconds = 6.5f;
    static constexpr float DragonLeadSeconds = 0.1f;
    static constexpr float IceFrostSeconds = 4.0f;
    static constexpr float IceFrozenSeconds = 2.4f;
    // The ice overlay's effect time.
    static constexpr float IceOverlayEffectSeconds = 0.1f;
    // The fire stop after the dragon's lead-in: the dragon alone, the fade (the spinning symbols lose
    // `FireFadePerSecond` of their alpha every real second), the drop cue to the reels' stop, and the dragon leaving.
    static constexpr float FireBeforeFadeSeconds = 1.0f;
    static constexpr float FireFadeSeconds = 3.0f;
    static constexpr float FireFadePerSecond = 0.6f;
    static constexpr float FireCueSeconds = 0.4f;
    static constexpr float FireDragonLeavesSeconds = 2.0f;
    // The fire drop: each cell falls for `DropSeconds`, row by row (`DropRowSeconds` apart, each with a random
    // jitter), and the rest follow the wilds `AfterWildsDropSeconds` after the last wild lands.
    static constexpr float DropSeconds = 0.6f;
    static constexpr float DropRowSeconds = 0.1f;
    static constexpr float DropJitterMinSeconds = 0.04f;
    static constexpr float DropJitterMaxSeconds = 0.1f;
    static constexpr float AfterWildsDropSeconds = 0.8f;
    static constexpr float AfterRestDropSeconds = 0.4f;
    // The fight intro: the dragons slide in, the versus with its flash (four steps), the winner's fight.
    static constexpr float FightSlideSeconds = 0.3f;
    static constexpr float FightVersusSeconds = 3.0f;
    static constexpr float FightFlashStepSeconds = 0.15f;
    static constexpr float FightWinSeconds = 6.8f;
    static constexpr float FightIntroSeconds = FightSlideSeconds + FightVersusSeconds + FightWinSeconds;

    SlotMachineController_Adventure();

    std::int32_t DragonFireStopStep = FireDone;
    float DragonFireAlpha = 1.0f;
    bool IsDragonIceEffectNeed = false;
    std::int32_t DragonIceEffectReelIndex = 0;
    std::int32_t DragonIceDisappearReelIndex = 0;
    // The ice mode's strips, parsed from each reel record's ValueFreeSpinExtra; the fire mode's are the base's
    // free-spin strips.
    SymbolDic CurReelSymbolDataListDic_FreeSpin_1, CurReelSymbolDataListDic_FreeSpin_2;
    // Scene parts found by name under the machine (none when the bundle has none): the fight intro layer and the
    // dragon of the fire stop and the ice freeze.
    engine::Ref<engine::GameObject> FreeSpinStartEffectGo, DragonPlayEffectGo;
    // The fight intro's parts, children of FreeSpinStartEffectGo found by name: the versus picture, the two dragons
    // with the marks they slide in from and to, the flash and the fight's skeleton ("animation3" the fire dragon
    // wins, "animation4" the ice dragon).
    engine::Ref<engine::GameObject> VSEffectGo, FightEffectGo;
    engine::Transform *FireDragonRect = nullptr, *IceDragonRect = nullptr;
    engine::Vector3 FireDragonStartPos, FireDragonEndPos, IceDragonStartPos, IceDragonEndPos;
    engine::Image* FightLightIma = nullptr;
    skeleton::SkeletonGraphic* FightEffect = nullptr;
    // The frames around the reels while free spins of a mode run, and their particle effects, which the machine
    // advances on real time itself (the fire frame also burns while the clock is held).
    engine::Ref<engine::GameObject> DragonFireFrameEffect, DragonIceFrameEffect;
    std::vector<particles::ParticleSystem*> DragonFireFrameEffects, DragonIceFrameEffects;
    // The intro sound, the fight sound and the winners' sounds, from the bundle (null when it has none).
    std::shared_ptr<audio::AudioClip> VSAu, VSBgAu, FireDragonFightWin, IceDragonFightWin;
    // The dragon's skeleton and its sounds: the fire dragon's start and drop cue, the ice dragon's start.
    skeleton::SkeletonGraphic* DragonPlayEffect = nullptr;
    std::shared_ptr<audio::AudioClip> FireDragonPlayAu, FireDragonPlayEggAu, IceDragonPlayAu;
    // The ice mode's pop-ups (the fire mode's are the base's, kept here while the ice ones stand in) and every
    // pop-up's theme, fire first; they loop on FreeSpinAS while their pop-up shows, in place of the base's one-shot.
    engine::Ref<engine::GameObject> FreeSpinStartStartTip_2, FreeSpinEndStartTip_2;
    engine::Ref<engine::GameObject> FreeSpinStartStartTip_1, FreeSpinEndStartTip_1;
    std::shared_ptr<audio::AudioClip> FreeSpinStartStartClip_1, FreeSpinStartStartClip_2, FreeSpinEndStartClip_1,
        FreeSpinEndStartClip_2;
    engine::Ref<audio::AudioSource> FreeSpinAS;
    // The wild sounds of the fire and the ice free spins.
    std::shared_ptr<audio::AudioClip> WildAu, WildAu_2;

    // The mode in force while free spins run, else 0.
    std::int32_t RunningMode() const;
    // True for a cell under an ice overlay.
    bool IsIceCovered(std::int32_t reelIndex, std::int32_t row) const;
    // True while the fight intro, a fire stop or an ice freeze plays.
    bool DragonPlays() const { return dragonRoutines_ > 0; }

    void SetAllSymbolIconAlpha(float alpha);
    void StickyIceReel_2();

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SpinUpdate() override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopIntial() override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

private:
    engine::Routine SpinFreeStartEffect();
    engine::Routine SpinUpdate_2_Ahead(EventArg data);
    void SpinStopUpdate_1();
    engine::Routine SpinStop_1_Step0();
    void SpinStop_1_Step4();
    engine::Routine SpinStop_1_Step5();
    // Drops the result cells that `wilds` selects (wilds or the rest) to their rows, `dropped` of them; the
    // largest delay given.
    float DropCells(bool wilds, std::int32_t& dropped);
    void PointFreeStrips(std::int32_t mode);
    void FindFightIntro();
    void FindFrameEffects();
    // Shows the frame of `mode` (none for another mode) and hides the other.
    void FrameEffectsShown(std::int32_t mode);
    void FindModeLooks();
    // The mode's scenery: entry `index` of the bundle's free-spin picture lists (the background, the frame and its
    // background); a list without that entry leaves its picture as it is (logged).
    void SceneryOf(std::int32_t index);
    // Loops `theme` on FreeSpinAS (while sound is on); nothing without a theme.
    void LoopTheme(const std::shared_ptr<audio::AudioClip>& theme);
    void StopTheme();
    void PlaySound(const std::shared_ptr<audio::AudioClip>& clip);
    // The dragon over the reels playing `animation` once with its sound, or put back hidden and frozen.
    void DragonPlays(const char* animation, const std::shared_ptr<audio::AudioClip>& sound);
    void DragonHidden();
    void ClearOverlays();

    std::int32_t dragonRoutines_ = 0;
};

// The reels SlotMachineController_Adventure plays on, with the steps of its own.
class SlotMachineController_Adventure::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Adventure& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    // A wild's win group shows the mode's own wild in free spins: the picture named by the symbol id followed by
    // "_1" (fire) or "_2" (ice); the plain one when the bundle has none.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Adventure& Machine() const { return machine_; }
    SlotMachineController_Adventure& machine_;
};
