#pragma once
// Ridazizu's free-spin start pop-up: a ladder of four rungs (the machine's FreeSpinCount_Set, 11, 14, 17 and 20
// free spins) and a gamble wheel of twelve segments. It opens on the rung the trigger earned (the machine's
// FreeSpinCount_Index) with its count on the collect button. The spin button sends "markFeature" with true; the
// wheel turns at full speed for at least Wheel_StopStartDelaySet real seconds and until the server's answer
// ("RidazizuFeature", a CommonEventData whose Arg_Bool is the outcome) is in, then lands on a random segment of the
// answer's kind (DeceleratingWheel's guided landing). A win climbs one rung (the room reply's feature mode with
// it); the top rung collects by itself without a further request. A loss forfeits the free spins: the record's
// counts and FreeSpinType become 0, the level 0, and "SpinFreeStartEndTip" follows at once. The collect button
// sends "markFeature" with false; once answered, the record takes the rung's count (FreeSpinType and
// InFreeSpinType -1) and the continue panel shows it; its OK dispatches "SpinFreeStartEndTip" (left waiting, the
// machine's held pop-ups' watchdog sends it instead and the machine hides the pop-up). Opened with
// InFreeSpinType outside 0 to 3 (free spins collected before the player left) only the continue panel shows.
//
// Every wait runs on real time: the game clock stands while the pop-up is open. The screen listener hears at
// ShownAt the ladder opened ("free-spin ladder: 11 free spins on the rung, 8 of 12 segments win"), each answer
// ("the wheel wins: 14 free spins", "the wheel loses: the free spins are lost") and the collect ("17 free spins
// collected"). A missing scene part is skipped. Main thread only.
//
// The effects, all on real time: the ladder view's mask dims in over `MaskFadeSeconds` and the wheel panel pops open;
// the spin button's three click animations ("spin_dianji_xia", "spin_dianji_shang", "spin_dianji") and its particles
// show for `ClickEffectSeconds` after a press; the pointer (StopEffect_1) loops "zhizhen_zhuanxunhuan" while the wheel
// turns and, `WinLampDelay` after a winning stop, plays "zhizhen_zhongjiang_shang" with its second half (StopEffect_2,
// "zhizhen_zhongjiang_xia") and its particles; `WinRungDelay` later the rungs' skeletons take their new state (passed
// "yaan", current "daiji" looping, the next rung thawing with "jiedong", further rungs "lanse"); `WinResetDelay` later
// the three reset animations ("chongzhi_xia", "chongzhi_zhong", "chongzhi_shang") play and hide `WinReadyDelay` +
// `ResetHideDelay` after; the collect button's click animation ("collect_dianji") and particles show for
// `ClickEffectSeconds`. The wheel's own audio source plays SpinAu while it turns; the other clips are one-shots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "ui/wheel/DeceleratingWheel.h"
#include "machines/kit/registry/PartMachine.h"

class MachineSession;
class SlotMachineController_Ridazizu;
class SpinEventData;

class TipFreeSpinStartStart_Ridazizu : public engine::Component {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Ridazizu";
    static constexpr const char* ReplyEvent = "RidazizuFeature";
    static constexpr const char* ShownAt = "TipFreeSpinStartStart_Ridazizu";
    // Real seconds of the after-stop steps of a win: the pointer's lamp, the rungs' update, the reset, the ready.
    static constexpr float WinLampDelay = 0.4f;
    static constexpr float WinRungDelay = 1.3f;
    static constexpr float WinResetDelay = 1.0f;
    static constexpr float WinReadyDelay = 0.5f;
    // Real seconds after a loss's stop before the free spins are lost.
    static constexpr float LossDelay = 1.5f;
    // Real seconds before the spin button takes a press after the ladder opens.
    static constexpr float SpinReadyDelay = 0.6f;
    // The wait after a player's collect is answered, and before the continue panel.
    static constexpr float CollectDelay = 1.0f;
    static constexpr float ContinueDelay = 0.4f;
    // Real seconds the click animations of the spin and collect buttons show, and the pop's and dimming's times.
    static constexpr float ClickEffectSeconds = 1.1f;
    static constexpr float ViewPopSeconds = 0.4f;
    static constexpr float MaskFadeSeconds = 0.6f;
    static constexpr float MaskAlpha = 0.92f;
    // Real seconds the thawing rung shows its skeleton before only its "next" picture stays, and the reset
    // animations show after the wheel is ready again.
    static constexpr float ThawSeconds = 0.5f;
    static constexpr float ResetHideDelay = 0.5f;
    // Frames a passed rung's animation plays before it holds.
    static constexpr int PassedRungFrames = 2;

    // ---- links
    engine::Ref<SlotMachineController_Ridazizu> SlotMachineController_Ridazizu_N;
    std::shared_ptr<SpinEventData> SpinEventData_N;

    // ---- ladder view
    bool IsWheelType = false;
    engine::Ref<engine::RectTransform> Wheel_ContainerRect, Wheel_Container_zhuanpan_Rotation_Rect;
    engine::Ref<engine::Image> Wheel_Container_MaskIma;
    engine::Ref<engine::RectTransform> Wheel_Container_Rect;
    engine::Ref<engine::Button> Wheel_Container_zhuanpan_SpinBtn;

    // ---- wheel effects: the lower, middle and upper reset animations
    engine::Ref<skeleton::SkeletonGraphic> Wheel_Container_zhuanpan_Effect_Xia, Wheel_Container_zhuanpan_Effect_Zhong,
        Wheel_Container_zhuanpan_Effect_Shang;
    // ---- the spin button's idle and click animations and click particles
    engine::Ref<skeleton::SkeletonGraphic> Wheel_Container_zhuanpan_SpinButton_ClickEffect_Daiji,
        Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0, Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1,
        Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2;
    engine::Ref<particles::ParticleSystem> Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par;
    // ---- the pointer's two animations and its particles
    engine::Ref<skeleton::SkeletonGraphic> StopEffect_1, StopEffect_2;
    engine::Ref<particles::ParticleSystem> StopEffect_Par;
    // ---- sounds: the wheel's source and the clips (from the machine's bundle when the scene gives none)
    engine::Ref<audio::AudioSource> SpinAs;
    std::shared_ptr<audio::AudioClip> SpinClickAu, SpinAu, SpinWinAu, Wheel_Stop_End_Reset_Clip,
        Wheel_Stop_End_Bigger_Clip, Right_Collect_Clip;

    // ---- wheel state
    bool Wheel_IsSpinDataGet = false;
    bool Wheel_IsSpinDataComplete = false;
    std::shared_ptr<IEventData> Svr_FeatureResult_N;
    bool Answer = false;
    std::int32_t Wheel_StopIndex = 1;
    // Scene settings: the least time at full speed, and the full speed (negative: the angle falls).
    float Wheel_StopStartDelaySet = 30.0f;
    float Wheel_RotationSpeedSet = -900.0f;
    bool Wheel_Stop_End_IsProcess = false;
    DeceleratingWheel Wheel{{.Sectors = 12,
                             .RotationSpeedSet = -900.0f,
                             .StopStartDelaySet = 30.0f,
                             .Stop = DeceleratingWheel::Landing::Guided,
                             .MaxFrame = 0.1f}};

    // ---- rungs: per rung the passed, current, next and further pictures
    std::vector<engine::Ref<engine::Image>> Left_Item_Pre_Rects, Left_Item_Cur_Rects, Left_Item_Next_Rects,
        Left_Item_Next1_Rects;
    // Per rung its skeletal animation.
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Left_Item_Effects;

    // ---- collect
    bool Right_IsCollect = false;
    bool Right_IsCollectDataGet = false;
    bool Right_IsCollectDataComplete = false;
    bool Right_IsCollectSpinEmpty = false;
    float Right_CollectDelaySet = 1.0f;
    float Right_CollectDelay = 0.0f;
    bool Right_IsCollectEffect = false;
    engine::Ref<engine::Text> Right_Collect_Tex;
    engine::Ref<engine::Button> Right_CollectBtn;
    engine::Ref<skeleton::SkeletonGraphic> Right_Collect_Daiji, Right_Collect_Dianji;
    engine::Ref<particles::ParticleSystem> Right_Collect_DianjiPar;

    // ---- continue panel
    engine::Ref<engine::RectTransform> Continue_ContainerRect;
    engine::Ref<engine::Text> Continue_FreeSpinCountText;
    engine::Ref<engine::Button> Continue_OkBtn;

    void Awake() override;
    void Update() override;
    // Hidden by whoever closes it (its own OK, or the machine on a "SpinFreeStartEndTip" the held pop-ups'
    // watchdog sent while the continue panel waited): the panel goes and the screen listener hears it closed.
    void OnDisable() override;
    void OnDestroy() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void ShowEnd();
    void Wheel_Show();

    // Scene buttons.
    void Wheel_OnSpin();
    void Right_OnCollectClick();
    void Continue_Ok();

    std::shared_ptr<IEventData> OnFeatureData(std::shared_ptr<IEventData> data);

    // The ladder's level (the machine's FreeSpinCount_Index; 0 without a machine) and its rung's count.
    std::int32_t Level() const;
    std::int32_t RungCount() const;
    // The count of a rung (the last for a level above it).
    std::int32_t CountAt(std::int32_t level) const;
    // The spin button takes a press.
    bool SpinReady() const;
    // The collect button takes a press.
    bool CollectReady() const;
    // The ladder is in play: open and not yet collected or lost.
    bool InPlay() const { return inPlay_; }
    bool ContinueShown() const;

    void Wheel_Intial();
    void Wheel_SpinIntial();
    void Left_Items_Set(bool isEffect = false);
    void Right_Collect_Initial();
    void Right_Collect_Set();
    void Continue_Intial();
    void Continue_Show();

private:
    void LinkParts();
    // The opening told to the screen listener where the common start pop-up is heard, and its closing.
    void Report(const std::string& text);
    void Unreport();
    void SetLevel(std::int32_t level);
    // The machine's seat (its server, its room); the empty seat before the machine hands itself.
    MachineSession& Seat() const;
    void SpinButtonUsable(bool usable);
    // The spin button ready for a press: enabled, its idle animation shown, its click effects hidden, the pointer
    // at rest (StopEffect_1 shown at its setup pose, `freeze` holding it; its second half and particles hidden).
    void SpinReadyLook(bool freeze);
    // Starts `animation` on the skeleton: shown and unfrozen, at its setup pose and with cleared tracks when
    // asked, on track 0; frozen after `freezeAfterFrames` frames when above 0.
    void Left_Item_Effect_Process(skeleton::SkeletonGraphic* skeleton, const char* animation, bool loop,
                                 bool setupPose, bool clearTracks, int freezeAfterFrames);
    void PlayClip(const std::shared_ptr<audio::AudioClip>& clip) const;
    engine::Routine FreezeAfter(engine::Ref<skeleton::SkeletonGraphic> skeleton, int frames);
    engine::Routine Left_Item_IceEffect_Process(std::size_t rung);
    engine::Routine SpinClickEffect();
    engine::Routine CollectClickEffect();
    void Wheel_SpinUpdate(float dt);
    void Right_CollectUpdate(float dt);
    engine::Routine Wheel_Show_Process();
    engine::Routine Wheel_Stop_End_Process();
    engine::Routine Right_CollectEffectStart();

    // The machine whose seat holds the answer's row.
    PartMachine machine_;
    bool inPlay_ = false;
    bool reported_ = false;
};
