/*
 * Runs the free-spin ladder pop-up: the player gambles the current rung's free spins on a wheel or
 * collects them. Show picks one of three openings: the continue panel alone, an immediate collect
 * on the top rung, or the ladder with its wheel. A spin or collect click sends a feature request,
 * OnFeatureData records the answer in flags, and Update turns the wheel and counts down to the
 * payout from those flags. The rung itself lives on the machine controller, so Level and SetLevel
 * go through it. A lost ladder and the continue button both end by dispatching SpinFreeStartEndTip
 * with the spin data.
 */
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"

#include <algorithm>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/ExtensionScene.h"
#include "app/services/ServiceSlot.h"
#include "machines/wilds/SlotMachineController_Ridazizu.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wilds/Rules_Ridazizu.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

using Rules = slotdef::Rules_Ridazizu;

// A path that is not in the layout gives null, so a caller can link an optional part without
// checking the hierarchy first.
template <class T>
T* Part(engine::Transform* root, std::string_view path) {
    engine::Transform* found = root->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// An unlinked part is passed over, which lets the callers switch optional effects without a test
// of their own.
template <class T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

std::string Spins(std::int32_t count) { return std::to_string(count) + " free spins"; }

// The skeleton cleared, at its setup pose and frozen: it holds the pose it has without an animation.
void AtRest(skeleton::SkeletonGraphic* skeleton) {
    if (skeleton == nullptr) return;
    skeleton->gameObject()->SetActive(true);
    skeleton->state().ClearTracks();
    skeleton->SetToSetupPose();
    // Set last, so the skeleton stays still until someone clears the flag:
    // Left_Item_Effect_Process does so before it plays an animation, and SpinReadyLook may do so
    // for the pointer.
    skeleton->freeze = true;
}

// The bundle is asked for the sound only while the clip is empty, so a clip assigned beforehand is
// kept.
void LinkClip(std::shared_ptr<audio::AudioClip>& clip, std::string_view name) {
    if (!clip) clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name);
}

}  // namespace

void TipFreeSpinStartStart_Ridazizu::Awake() {
    // Comes before the listeners below, which are added only to buttons that are already linked.
    LinkParts();
    // The answers are heard from the first showing on, before the pop-up's first frame.
    if (!machine_.Seated()) {
        if (SlotMachineController_Ridazizu_N) machine_.Link(*SlotMachineController_Ridazizu_N);
        machine_.TakeRows(*this, {{ReplyEvent, &TipFreeSpinStartStart_Ridazizu::OnFeatureData}});
    }
    if (Wheel_Container_zhuanpan_SpinBtn) Wheel_Container_zhuanpan_SpinBtn->onClick.AddListener([this] { Wheel_OnSpin(); });
    if (Right_CollectBtn) Right_CollectBtn->onClick.AddListener([this] { Right_OnCollectClick(); });
    if (Continue_OkBtn) Continue_OkBtn->onClick.AddListener([this] { Continue_Ok(); });
}

// Fills only the fields that are still empty, so references set beforehand win over the paths
// given here.
void TipFreeSpinStartStart_Ridazizu::LinkParts() {
    engine::Transform* root = transform();
    if (!Wheel_ContainerRect) Wheel_ContainerRect = Part<engine::RectTransform>(root, "Ladder");
    if (!Wheel_Container_MaskIma) Wheel_Container_MaskIma = Part<engine::Image>(root, "Ladder/Mask");
    if (!Wheel_Container_Rect) Wheel_Container_Rect = Part<engine::RectTransform>(root, "Ladder/Wheel");
    if (!SpinAs) SpinAs = Part<audio::AudioSource>(root, "Ladder/Wheel");
    // T is deduced from the field's Ref type, so the component looked for at the path follows from
    // the field's declaration.
    const auto link = [root]<class T>(engine::Ref<T>& field, std::string_view path) {
        if (!field) field = Part<T>(root, path);
    };
    link(Wheel_Container_zhuanpan_Effect_Xia, "Ladder/Wheel/ResetLower");
    link(Wheel_Container_zhuanpan_Effect_Zhong, "Ladder/Wheel/ResetMiddle");
    link(Wheel_Container_zhuanpan_Effect_Shang, "Ladder/Wheel/ResetUpper");
    link(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Daiji, "Ladder/Wheel/SpinBtn/Idle");
    link(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0, "Ladder/Wheel/SpinBtn/ClickLower");
    link(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1, "Ladder/Wheel/SpinBtn/ClickUpper");
    link(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2, "Ladder/Wheel/SpinBtn/Click");
    link(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par, "Ladder/Wheel/SpinBtn/ClickParticles");
    link(StopEffect_1, "Ladder/Wheel/Pointer");
    link(StopEffect_2, "Ladder/Wheel/PointerLower");
    link(StopEffect_Par, "Ladder/Wheel/PointerParticles");
    link(Right_Collect_Daiji, "Ladder/Collect/Idle");
    link(Right_Collect_Dianji, "Ladder/Collect/Click");
    link(Right_Collect_DianjiPar, "Ladder/Collect/ClickParticles");
    LinkClip(SpinClickAu, "SpinClickAu");
    LinkClip(SpinAu, "SpinAu");
    LinkClip(SpinWinAu, "SpinWinAu");
    LinkClip(Wheel_Stop_End_Reset_Clip, "Wheel_Stop_End_Reset_Clip");
    LinkClip(Wheel_Stop_End_Bigger_Clip, "Wheel_Stop_End_Bigger_Clip");
    LinkClip(Right_Collect_Clip, "Right_Collect_Clip");
    if (!Wheel_Container_zhuanpan_Rotation_Rect)
        Wheel_Container_zhuanpan_Rotation_Rect = Part<engine::RectTransform>(root, "Ladder/Wheel/Face");
    if (!Wheel_Container_zhuanpan_SpinBtn) Wheel_Container_zhuanpan_SpinBtn = Part<engine::Button>(root, "Ladder/Wheel/SpinBtn");
    if (!Right_CollectBtn) Right_CollectBtn = Part<engine::Button>(root, "Ladder/Collect");
    if (!Right_Collect_Tex) Right_Collect_Tex = Part<engine::Text>(root, "Ladder/Collect/Count");
    if (!Continue_ContainerRect) Continue_ContainerRect = Part<engine::RectTransform>(root, "Continue");
    if (!Continue_FreeSpinCountText) Continue_FreeSpinCountText = Part<engine::Text>(root, "Continue/Count");
    if (!Continue_OkBtn) Continue_OkBtn = Part<engine::Button>(root, "Continue/OkBtn");
    // The rung lists are filled together and only while they are empty, so a second call does not
    // append the rungs again.
    if (Left_Item_Cur_Rects.empty()) {
        for (std::size_t k = 0; k < Rules::LadderCounts.size(); ++k) {
            const std::string rung = "Ladder/Rung" + std::to_string(k) + "/";
            auto* pre = Part<engine::Image>(root, rung + "Passed");
            auto* cur = Part<engine::Image>(root, rung + "Current");
            auto* next = Part<engine::Image>(root, rung + "Next");
            auto* further = Part<engine::Image>(root, rung + "Further");
            // Stops at the first rung that lacks one of its four pictures. The picture lists
            // therefore stay equally long and Left_Items_Set can index them with one counter; an
            // effect may still be null at its index.
            if (pre == nullptr || cur == nullptr || next == nullptr || further == nullptr) break;
            Left_Item_Pre_Rects.emplace_back(pre);
            Left_Item_Cur_Rects.emplace_back(cur);
            Left_Item_Next_Rects.emplace_back(next);
            Left_Item_Next1_Rects.emplace_back(further);
            Left_Item_Effects.emplace_back(Part<skeleton::SkeletonGraphic>(root, rung + "Effect"));
        }
    }
}

void TipFreeSpinStartStart_Ridazizu::Report(const std::string& text) {
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, text);
}

// Closes the report once: reported_ is cleared here, so OnDisable followed by OnDestroy, or
// Continue_Ok followed by OnDisable, does not close it a second time.
void TipFreeSpinStartStart_Ridazizu::Unreport() {
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
}

void TipFreeSpinStartStart_Ridazizu::OnDisable() {
    ShowEnd();
    Unreport();
}

void TipFreeSpinStartStart_Ridazizu::OnDestroy() {
    Unreport();
    machine_.DropRows(this);
}

// Without a linked controller the ladder reads as standing on rung 0, and SetLevel then has no
// effect.
std::int32_t TipFreeSpinStartStart_Ridazizu::Level() const {
    return SlotMachineController_Ridazizu_N ? SlotMachineController_Ridazizu_N->FreeSpinCount_Index : 0;
}

std::int32_t TipFreeSpinStartStart_Ridazizu::RungCount() const { return CountAt(Level()); }

// The controller's own counts come before the counts of the rules. The level is clamped into that
// list: with five counts, level 7 reads index 4 and level -1 reads index 0. An empty list falls
// back to the rules, which also keeps the clamp's upper bound from becoming -1.
std::int32_t TipFreeSpinStartStart_Ridazizu::CountAt(std::int32_t level) const {
    if (!SlotMachineController_Ridazizu_N) return Rules::CountOf(level);
    const auto& counts = SlotMachineController_Ridazizu_N->FreeSpinCount_Set;
    if (counts.empty()) return Rules::CountOf(level);
    return counts[static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, static_cast<std::int32_t>(counts.size()) - 1))];
}

void TipFreeSpinStartStart_Ridazizu::SetLevel(std::int32_t level) {
    if (SlotMachineController_Ridazizu_N) SlotMachineController_Ridazizu_N->FreeSpinCount_Index = level;
}

MachineSession& TipFreeSpinStartStart_Ridazizu::Seat() const {
    return SeatOf(SlotMachineController_Ridazizu_N.get());
}

// A spin needs the ladder open, no collect under way, the wheel idle and the previous stop fully
// handled. A missing button does not block it.
bool TipFreeSpinStartStart_Ridazizu::SpinReady() const {
    return IsWheelType && !Right_IsCollect && !Wheel.IsSpin && !Wheel_Stop_End_IsProcess &&
           (!Wheel_Container_zhuanpan_SpinBtn || Wheel_Container_zhuanpan_SpinBtn->interactable);
}

// Collect is barred while the wheel turns and while its stop is being handled, because the rung is
// undecided then. It is open as soon as the ladder shows, even while the spin button is still off.
bool TipFreeSpinStartStart_Ridazizu::CollectReady() const {
    return IsWheelType && !Right_IsCollect && !(Wheel.IsSpin && !Wheel.IsSpinComplete) && !Wheel_Stop_End_IsProcess;
}

bool TipFreeSpinStartStart_Ridazizu::ContinueShown() const {
    return Continue_ContainerRect && Continue_ContainerRect->gameObject()->activeSelf();
}

void TipFreeSpinStartStart_Ridazizu::SpinButtonUsable(bool usable) {
    Extension::Btn_InteractableSet(Wheel_Container_zhuanpan_SpinBtn.get(), usable);
}

// Puts the spin button and the pointer back to their waiting look. The freeze argument concerns
// the pointer alone: with false it is left unfrozen at its setup pose, and Wheel_Stop_End_Process
// freezes it one frame later.
void TipFreeSpinStartStart_Ridazizu::SpinReadyLook(bool freeze) {
    SpinButtonUsable(true);
    Shown(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Daiji, true);
    for (const auto* click : {&Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0,
                              &Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1,
                              &Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2})
        Shown(*click, false);
    Shown(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par, false);
    if (StopEffect_1) {
        AtRest(StopEffect_1.get());
        StopEffect_1->freeze = freeze;
    }
    Shown(StopEffect_2, false);
    Shown(StopEffect_Par, false);
}

// Plays one animation on track 0 for the rungs as well as for the pointer, the click, the collect
// and the reset effects. It unfreezes the skeleton first, since AtRest may have left it frozen.
// With freezeAfterFrames above 0 the skeleton is stopped again after that many frames, which holds
// it in the pose reached by then; 0 lets it run.
void TipFreeSpinStartStart_Ridazizu::Left_Item_Effect_Process(skeleton::SkeletonGraphic* skeleton,
                                                              const char* animation, bool loop, bool setupPose,
                                                              bool clearTracks, int freezeAfterFrames) {
    if (skeleton == nullptr) return;
    skeleton->gameObject()->SetActive(true);
    skeleton->freeze = false;
    if (setupPose) skeleton->SetToSetupPose();
    if (clearTracks) skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, animation, loop);
    if (freezeAfterFrames > 0) StartCoroutine(FreezeAfter(skeleton, freezeAfterFrames));
}

engine::Routine TipFreeSpinStartStart_Ridazizu::FreezeAfter(engine::Ref<skeleton::SkeletonGraphic> skeleton,
                                                            int frames) {
    for (int f = 0; f < frames; ++f) co_await engine::NextFrame();
    // The reference is tested again because frames have passed since the caller checked it.
    if (skeleton) skeleton->freeze = true;
}

void TipFreeSpinStartStart_Ridazizu::PlayClip(const std::shared_ptr<audio::AudioClip>& clip) const {
    if (clip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

void TipFreeSpinStartStart_Ridazizu::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // The pop-up grows with the screen ratio but stays between 1 and 1.2: a ratio of 0.8 gives 1,
    // 1.1 gives 1.1 and 1.5 gives 1.2.
    const float scale = std::clamp(ratio, 1.0f, 1.2f);
    transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    // Both panels are reset and hidden before a branch is chosen, so nothing of an earlier showing
    // stays visible whichever opening follows.
    Wheel_Intial();
    Continue_Intial();
    inPlay_ = true;
    // A type from 0 to TopLevel means the ladder is still to be played. Right_CollectEffectStart
    // writes -1 once the spins are collected, so showing the same data again leads to the continue
    // panel.
    if (!SpinEventData_N || SpinEventData_N->InFreeSpinType < 0 || SpinEventData_N->InFreeSpinType > Rules::TopLevel) {
        // Collected before: only the count left.
        inPlay_ = false;
        Continue_Show();
        return;
    }
    // The totals start from zero because the collect adds the rung's count to them. The branch
    // above leaves them alone, since there they are the numbers to show.
    SpinEventData_N->FreeSpinCount = 0;
    SpinEventData_N->FreeSpinCountSum = 0;
    // A ladder resumed on its top rung has nothing left to gamble: it is collected at once.
    if (Level() >= Rules::TopLevel) {
        Report("free-spin ladder: " + Spins(RungCount()) + " on the top rung");
        // The wheel container stays hidden on this path, but Update returns early while this flag
        // is false, and the countdown to the payout runs in Update.
        IsWheelType = true;
        Right_Collect_Set();
        // The collect flags are set before the request goes out, so OnFeatureData takes the answer
        // for a collect however soon it arrives. That answer then starts the countdown of
        // Right_CollectDelay.
        Right_IsCollect = true;
        Right_IsCollectDataGet = true;
        Right_CollectDelay = CollectDelay;
        if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_Ridazizu::Feature, {false});
        return;
    }
    StartCoroutine(Wheel_Show_Process());
}

void TipFreeSpinStartStart_Ridazizu::Wheel_Show() { StartCoroutine(Wheel_Show_Process()); }

// Returns the wheel to its closed state. While IsWheelType is false Update does nothing and
// Wheel_OnSpin refuses clicks, although SpinReadyLook makes the button usable here.
void TipFreeSpinStartStart_Ridazizu::Wheel_Intial() {
    IsWheelType = false;
    Shown(Wheel_ContainerRect, false);
    if (Wheel_ContainerRect) {
        // This scale multiplies the one Show puts on the root. A ratio of 0.95 gives 1.045 and a
        // ratio of 1 is cut from 1.1 to 1.09, so at a ratio of 1.2 the ladder shows at 1.2 x 1.09
        // = 1.308.
        const float scale = std::clamp(1.1f * ConfigSceneModel::RatioScreenOriginal(), 1.0f, 1.09f);
        Wheel_ContainerRect->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    Wheel.Rotation = 0.0f;
    if (Wheel_Container_zhuanpan_Rotation_Rect) Wheel_Container_zhuanpan_Rotation_Rect->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    for (const auto* reset : {&Wheel_Container_zhuanpan_Effect_Xia, &Wheel_Container_zhuanpan_Effect_Zhong,
                              &Wheel_Container_zhuanpan_Effect_Shang})
        Shown(*reset, false);
    SpinReadyLook(true);
    Right_Collect_Initial();
}

engine::Routine TipFreeSpinStartStart_Ridazizu::Wheel_Show_Process() {
    Shown(Wheel_ContainerRect, true);
    if (Wheel_Container_MaskIma) {
        engine::Color dim = Wheel_Container_MaskIma->color;
        dim.a = 0.0f;
        Wheel_Container_MaskIma->color = dim;
        tween::FadeColorAlpha(Wheel_Container_MaskIma.get(), MaskAlpha, MaskFadeSeconds)->SetUpdate(true);
    }
    // From here Update runs and a collect click is accepted, before the pop animation has
    // finished.
    IsWheelType = true;
    // Switches the spin button off; it comes back after SpinReadyDelay at the end of this routine.
    Wheel_SpinIntial();
    Left_Items_Set(false);
    Right_Collect_Initial();
    Right_Collect_Set();
    if (Wheel_Container_Rect) {
        Shown(Wheel_Container_Rect, true);
        Wheel_Container_Rect->anchoredPosition = engine::Vector2(0.0f, -14.0f);
        Extension::Effect_CommonPop(Wheel_Container_Rect->transform(), 1.0f, ViewPopSeconds);
    }
    Report("free-spin ladder: " + Spins(RungCount()) + " on the rung, " + std::to_string(Rules::WinSegments(Level())) +
           " of " + std::to_string(Rules::Segments) + " segments win");
    co_await engine::WaitForSecondsRealtime(SpinReadyDelay);
    // The player can collect during the wait, and then the spin button has to stay off.
    if (!Wheel.IsSpin && !Right_IsCollect) SpinReadyLook(true);
}

// Prepares the next gamble, both when the ladder opens and after a win below the top rung.
// Clearing the request flags lets the next click send again, and clearing Wheel_Stop_End_IsProcess
// lets the next stop be handled. The button stays off until SpinReadyLook.
void TipFreeSpinStartStart_Ridazizu::Wheel_SpinIntial() {
    Svr_FeatureResult_N.reset();
    Answer = false;
    Wheel_IsSpinDataGet = Wheel_IsSpinDataComplete = Wheel_Stop_End_IsProcess = false;
    Wheel.RotationSpeedSet = Wheel_RotationSpeedSet;
    Wheel.StopStartDelaySet = Wheel_StopStartDelaySet;
    Wheel.SpinSintial();
    Wheel_StopIndex = 1;
    SpinButtonUsable(false);
}

// Chooses one of four pictures per rung from its distance to the current one. At level 2, rungs 0
// and 1 show as passed, 2 as current, 3 as next and 4 upwards as further. With isEffect, rung
// level + 1 is skipped here and keeps its old picture until Left_Item_IceEffect_Process swaps it.
void TipFreeSpinStartStart_Ridazizu::Left_Items_Set(bool isEffect) {
    const std::int32_t level = Level();
    for (std::size_t k = 0; k < Left_Item_Cur_Rects.size(); ++k) {
        const auto rung = static_cast<std::int32_t>(k);
        skeleton::SkeletonGraphic* effect = k < Left_Item_Effects.size() ? Left_Item_Effects[k].get() : nullptr;
        if (rung == level + 1 && isEffect) {
            // The rung just reached from below thaws; its pictures change when the thaw is under way.
            StartCoroutine(Left_Item_IceEffect_Process(k));
            continue;
        }
        Shown(Left_Item_Pre_Rects[k], rung < level);
        Shown(Left_Item_Cur_Rects[k], rung == level);
        Shown(Left_Item_Next_Rects[k], rung == level + 1);
        Shown(Left_Item_Next1_Rects[k], rung > level + 1);
        if (rung < level) {
            // A passed rung plays only PassedRungFrames frames of its animation and is then frozen
            // in that pose.
            Left_Item_Effect_Process(effect, "yaan", false, false, false, PassedRungFrames);
        } else if (rung == level) {
            Left_Item_Effect_Process(effect, "daiji", true, false, false, 0);
        } else if (rung == level + 1) {
            Left_Item_Effect_Process(effect, "all", false, true, false, 0);
            AtRest(effect);
        } else {
            Left_Item_Effect_Process(effect, "lanse", false, true, true, 0);
        }
    }
}

// Plays the thaw first and swaps the pictures after ThawSeconds, so the change from further to
// next falls inside the animation. A rung without an effect still gets its new picture after the
// same wait.
engine::Routine TipFreeSpinStartStart_Ridazizu::Left_Item_IceEffect_Process(std::size_t rung) {
    engine::Ref<skeleton::SkeletonGraphic> effect = rung < Left_Item_Effects.size() ? Left_Item_Effects[rung] : nullptr;
    if (effect) {
        effect->gameObject()->SetActive(true);
        effect->freeze = false;
        effect->state().SetAnimation(0, "jiedong", false);
    }
    co_await engine::WaitForSecondsRealtime(ThawSeconds);
    if (rung >= Left_Item_Cur_Rects.size()) co_return;
    Shown(Left_Item_Pre_Rects[rung], false);
    Shown(Left_Item_Cur_Rects[rung], false);
    Shown(Left_Item_Next_Rects[rung], true);
    Shown(Left_Item_Next1_Rects[rung], false);
}

// Opens a fresh collect state for the rung. Right_CollectDelaySet is the delay that applies when
// the wheel itself ends the ladder, by a loss or on the top rung; a collect click replaces it with
// CollectDelay.
void TipFreeSpinStartStart_Ridazizu::Right_Collect_Initial() {
    Right_IsCollect = Right_IsCollectDataGet = Right_IsCollectDataComplete = Right_IsCollectSpinEmpty = false;
    Right_IsCollectEffect = false;
    Right_CollectDelay = Right_CollectDelaySet;
    Shown(Right_Collect_Daiji, true);
    Shown(Right_Collect_Dianji, false);
    Shown(Right_Collect_DianjiPar, false);
}

void TipFreeSpinStartStart_Ridazizu::Right_Collect_Set() {
    if (Right_Collect_Tex) Right_Collect_Tex->text = std::to_string(RungCount());
}

// ---------------------------------------------------------------------------------------------------------------
// The wheel

void TipFreeSpinStartStart_Ridazizu::Wheel_OnSpin() {
    // The wheel starts turning at once, before the server has answered; the outcome is handed to
    // it later by OnFeatureData.
    if (Right_IsCollect || Wheel.IsSpin || !IsWheelType) return;
    Wheel.OnSpin();
    SpinButtonUsable(false);
    StartCoroutine(SpinClickEffect());
    Left_Item_Effect_Process(StopEffect_1.get(), "zhizhen_zhuanxunhuan", true, false, true, 0);
    PlayClip(SpinClickAu);
    if (SpinAs && SpinAu && AudioManager::IsSoundOn()) {
        SpinAs->clip = SpinAu;
        SpinAs->loop = false;
        SpinAs->Play();
    }
    // One request goes out per gamble. The flag is set before sending and cleared by
    // Wheel_SpinIntial when the next gamble is prepared.
    if (Wheel_IsSpinDataGet) return;
    Wheel_IsSpinDataGet = true;
    if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_Ridazizu::Feature, {true});
}

// Receives the answers to both requests and tells them apart by Right_IsCollect. A collect answer
// only releases the payout countdown, while a spin answer decides where the wheel stops.
std::shared_ptr<IEventData> TipFreeSpinStartStart_Ridazizu::OnFeatureData(std::shared_ptr<IEventData> data) {
    const auto answer = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!answer) {
        AppUtilities::Debugger::Warn("Ridazizu: the ladder's answer carries no outcome; it is ignored");
        return nullptr;
    }
    Svr_FeatureResult_N = answer;
    if (Right_IsCollect) {
        Right_IsCollectDataComplete = true;
        return nullptr;
    }
    // Accepts a spin answer only while one is awaited, so a repeated answer cannot move a stop
    // that is already set.
    if (!Wheel_IsSpinDataGet || Wheel_IsSpinDataComplete) {
        AppUtilities::Debugger::Warn("Ridazizu: a ladder answer arrived with no gamble waiting; it is ignored");
        return nullptr;
    }
    Answer = answer->Arg_Bool;
    // Level still names the rung being gambled, because a win raises it only after the wheel has
    // stopped. The segment kinds therefore match the face that is turning.
    const auto& kinds = Rules::KindsOf(Level());
    std::vector<int> matching;
    for (int i = 0; i < Rules::Segments; ++i)
        if (kinds[static_cast<std::size_t>(i)] == (Answer ? 1 : 0)) matching.push_back(i);
    // The server has already decided win or loss; the draw only varies which fitting segment the
    // wheel stops on. If segments 1, 4 and 6 fit, the index runs from 0 to 2. With no fitting
    // segment the stop is 0.
    Wheel_StopIndex = matching.empty() ? 0
                                       : matching[static_cast<std::size_t>(
                                             engine::Random::Range(0, static_cast<int>(matching.size())))];
    Wheel.SetResult(Wheel_StopIndex);
    Wheel_IsSpinDataComplete = true;
    return nullptr;
}

// Plays the three click animations together with the particles and hides them again after
// ClickEffectSeconds, leaving the idle effect visible.
engine::Routine TipFreeSpinStartStart_Ridazizu::SpinClickEffect() {
    Shown(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Daiji, true);
    const std::pair<skeleton::SkeletonGraphic*, const char*> clicks[] = {
        {Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0.get(), "spin_dianji_xia"},
        {Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1.get(), "spin_dianji_shang"},
        {Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2.get(), "spin_dianji"}};
    for (const auto& [click, animation] : clicks) Left_Item_Effect_Process(click, animation, false, false, true, 0);
    Shown(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par, true);
    co_await engine::WaitForSecondsRealtime(ClickEffectSeconds);
    for (const auto* click : {&Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_0,
                              &Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_1,
                              &Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_2})
        Shown(*click, false);
    Shown(Wheel_Container_zhuanpan_SpinButton_ClickEffect_Dianji_Par, false);
}

void TipFreeSpinStartStart_Ridazizu::Update() {
    if (!IsWheelType) return;
    // Unscaled time keeps the wheel and the countdown at real speed when the game's time scale
    // changes, in line with the real-time waits in the routines.
    const float dt = engine::Time::unscaledDeltaTime();
    Wheel_SpinUpdate(dt);
    Right_CollectUpdate(dt);
}

void TipFreeSpinStartStart_Ridazizu::Wheel_SpinUpdate(float dt) {
    if (!Wheel.IsTurning()) return;
    const DeceleratingWheel::Step step = Wheel.SpinUpdate(dt);
    if (Wheel_Container_zhuanpan_Rotation_Rect)
        Wheel_Container_zhuanpan_Rotation_Rect->transform()->SetLocalEulerAngles({0.0f, 0.0f, Wheel.Rotation});
    // The stop is handled once: Wheel_Stop_End_Process raises Wheel_Stop_End_IsProcess as its
    // first step, which blocks a second start.
    if (!step.Stopped || Wheel_Stop_End_IsProcess) return;
    if (SpinAs && AudioManager::IsSoundOn()) SpinAs->Stop();
    StartCoroutine(Wheel_Stop_End_Process());
}

// Turns the stopped wheel into its result. On a loss and on reaching the top rung
// Wheel_Stop_End_IsProcess stays true, so CollectReady refuses clicks while the countdown runs. A
// win below the top clears it and offers the next gamble.
engine::Routine TipFreeSpinStartStart_Ridazizu::Wheel_Stop_End_Process() {
    Wheel_Stop_End_IsProcess = true;
    if (!Answer) {
        co_await engine::WaitForSecondsRealtime(LossDelay);
        if (const auto& room = Seat().Room()) room->feature_mode = 0;
        SetLevel(0);
        engine::ScreenListener::Get().Shown(ShownAt, "the wheel loses: the free spins are lost");
        // A loss needs no collect request: these two flags let Right_CollectUpdate count down and
        // send Right_CollectEffectStart into its empty branch.
        Right_IsCollectDataComplete = true;
        Right_IsCollectSpinEmpty = true;
        AtRest(StopEffect_1.get());
        Shown(StopEffect_2, false);
        Shown(StopEffect_Par, false);
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(WinLampDelay);
    // Holds the rung just won, so the checks below work on the new level. The room's feature_mode
    // and the controller's level are moved together, and RungCount in the report already gives the
    // new count.
    const std::int32_t level = Level() + 1;
    if (const auto& room = Seat().Room()) room->feature_mode = level;
    SetLevel(level);
    // The pointer lights up with its particles.
    Left_Item_Effect_Process(StopEffect_1.get(), "zhizhen_zhongjiang_shang", false, false, false, 0);
    Left_Item_Effect_Process(StopEffect_2.get(), "zhizhen_zhongjiang_xia", false, false, false, 0);
    Shown(StopEffect_Par, true);
    PlayClip(SpinWinAu);
    engine::ScreenListener::Get().Shown(ShownAt, "the wheel wins: " + Spins(RungCount()));
    co_await engine::WaitForSecondsRealtime(WinRungDelay);
    if (level >= Rules::TopLevel) {
        // The top rung collects by itself.
        Right_IsCollectDataComplete = true;
        co_return;
    }
    PlayClip(Wheel_Stop_End_Bigger_Clip);
    // Needs the new level in place, since the rungs and the collect count are drawn from it.
    // Collect is open again from here, while the spin button waits for SpinReadyLook further down.
    Wheel_SpinIntial();
    Left_Items_Set(true);
    Right_Collect_Initial();
    Right_Collect_Set();
    co_await engine::WaitForSecondsRealtime(WinResetDelay);
    const std::pair<skeleton::SkeletonGraphic*, const char*> resets[] = {
        {Wheel_Container_zhuanpan_Effect_Xia.get(), "chongzhi_xia"},
        {Wheel_Container_zhuanpan_Effect_Zhong.get(), "chongzhi_zhong"},
        {Wheel_Container_zhuanpan_Effect_Shang.get(), "chongzhi_shang"}};
    for (const auto& [reset, animation] : resets) Left_Item_Effect_Process(reset, animation, false, true, false, 0);
    PlayClip(Wheel_Stop_End_Reset_Clip);
    engine::ScreenListener::Get().Shown(ShownAt, "the wheel resets for " + Spins(RungCount()) + "; the rung of " +
                                                     std::to_string(CountAt(level + 1)) + " thaws");
    co_await engine::WaitForSecondsRealtime(WinReadyDelay);
    if (Wheel_Container_zhuanpan_Rotation_Rect)
        Wheel_Container_zhuanpan_Rotation_Rect->transform()->SetLocalEulerAngles({0.0f, 0.0f, Wheel.Rotation});
    // A collect click may have come during the waits above; the spin button then stays off.
    if (!Right_IsCollect) SpinReadyLook(false);
    // Gives the pointer one unfrozen frame at its setup pose before it is frozen again.
    co_await engine::NextFrame();
    if (StopEffect_1) StopEffect_1->freeze = true;
    co_await engine::WaitForSecondsRealtime(ResetHideDelay);
    for (const auto& [reset, animation] : resets) {
        if (reset != nullptr) reset->gameObject()->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Collect

void TipFreeSpinStartStart_Ridazizu::Right_OnCollectClick() {
    // Right_IsCollect, set just below, makes this check refuse a second click.
    if (!CollectReady()) return;
    Right_IsCollect = true;
    Right_CollectDelay = CollectDelay;
    SpinButtonUsable(false);
    StartCoroutine(CollectClickEffect());
    PlayClip(Right_Collect_Clip);
    // The payout does not start here. It waits for the server's answer to set
    // Right_IsCollectDataComplete, and only then does Right_CollectDelay begin to run.
    if (Right_IsCollectDataGet) return;
    Right_IsCollectDataGet = true;
    if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_Ridazizu::Feature, {false});
}

engine::Routine TipFreeSpinStartStart_Ridazizu::CollectClickEffect() {
    Shown(Right_Collect_Daiji, true);
    Left_Item_Effect_Process(Right_Collect_Dianji.get(), "collect_dianji", false, false, true, 0);
    Shown(Right_Collect_DianjiPar, true);
    co_await engine::WaitForSecondsRealtime(ClickEffectSeconds);
    Shown(Right_Collect_Dianji, false);
    Shown(Right_Collect_DianjiPar, false);
}

// Counts down once the result is complete and starts the payout a single time, guarded by
// Right_IsCollectEffect. With 0.5 seconds left and frames of 0.2 the delay goes to 0.3, 0.1 and
// -0.1, so the third frame starts it.
void TipFreeSpinStartStart_Ridazizu::Right_CollectUpdate(float dt) {
    if (!Right_IsCollectDataComplete || Right_IsCollectEffect) return;
    Right_CollectDelay -= dt;
    if (Right_CollectDelay > 0.0f) return;
    Right_IsCollectEffect = true;
    StartCoroutine(Right_CollectEffectStart());
}

engine::Routine TipFreeSpinStartStart_Ridazizu::Right_CollectEffectStart() {
    SpinEventData* spin = SpinEventData_N.get();
    // After a loss the continue panel is skipped. The counts are zeroed before the event goes out,
    // so its listeners read no free spins.
    if (Right_IsCollectSpinEmpty) {
        if (spin != nullptr) {
            spin->FreeSpinType = 0;
            spin->FreeSpinCountAdd = spin->FreeSpinCount = spin->FreeSpinCountSum = 0;
        }
        SetLevel(0);
        IsWheelType = false;
        inPlay_ = false;
        Shown(Wheel_ContainerRect, false);
        Unreport();
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
        co_return;
    }
    co_await engine::NextFrame();
    // Read before SetLevel(0) below, because RungCount follows the level and would otherwise give
    // the count of the lowest rung.
    const std::int32_t count = RungCount();
    if (spin != nullptr) {
        spin->InFreeSpinType = spin->FreeSpinType = -1;
        spin->FreeSpinCountAdd = count;
        // Show zeroed both totals when the ladder opened, so a rung of 12 makes each 0 + 12 = 12.
        // The sum saturates instead of overflowing.
        spin->FreeSpinCount = SaturatingSum::Add(spin->FreeSpinCount, count, "free spins left");
        spin->FreeSpinCountSum = SaturatingSum::Add(spin->FreeSpinCountSum, count, "free spins won");
    }
    SetLevel(0);
    engine::ScreenListener::Get().Shown(ShownAt, Spins(count) + " collected");
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(ContinueDelay);
    IsWheelType = false;
    inPlay_ = false;
    Shown(Wheel_ContainerRect, false);
    // The text written when the pop-up opened predates the collect, so it is written again with
    // the new count before the panel shows.
    Continue_Intial();
    Continue_Show();
}

// ---------------------------------------------------------------------------------------------------------------
// Continue panel

void TipFreeSpinStartStart_Ridazizu::Continue_Intial() {
    // Hides the panel and writes the spins left, or 0 without spin data. It has to run again
    // whenever FreeSpinCount changes before the panel is shown.
    Shown(Continue_ContainerRect, false);
    if (Continue_FreeSpinCountText)
        Continue_FreeSpinCountText->text = std::to_string(SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0);
}

void TipFreeSpinStartStart_Ridazizu::Continue_Show() {
    Shown(Continue_ContainerRect, true);
    if (Continue_ContainerRect) Extension::Effect_CommonPop(Continue_ContainerRect->transform(), 1.0f, ViewPopSeconds);
    // After a ladder a report is already open and keeps its text; only the opening that goes
    // straight to this panel reports here.
    if (!reported_) Report(Spins(SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0) + " to play");
}

void TipFreeSpinStartStart_Ridazizu::ShowEnd() {
    // Stops tweens still running on the panel's transform before it is hidden, as the player can
    // confirm during the pop or the pop-up can be disabled.
    if (Continue_ContainerRect) tween::TweenManager::Kill(Continue_ContainerRect->transform());
    Shown(Continue_ContainerRect, false);
}

void TipFreeSpinStartStart_Ridazizu::Continue_Ok() {
    // ShowEnd hides the panel, so a second click ends here and the event is dispatched once per
    // showing.
    if (!ContinueShown()) return;
    ShowEnd();
    Unreport();
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}
