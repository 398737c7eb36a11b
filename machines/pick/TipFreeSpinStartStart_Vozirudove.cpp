/*
 * Runs a free-spin start pop-up in two stages: a count wheel the player spins, then a panel with
 * the total and an OK button. Show picks the stage from the spin record, and WheelShowProcess
 * resets and opens the wheel. A press starts the turning and asks the server for the count; the
 * answer becomes a stop segment while Update drives the motion. After the stop, CollectProcess
 * adds the count to the record shared with the rest of the machine, then either calls RetriggerEnd
 * or opens the panel, whose OK dispatches the end event.
 */
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

namespace {

using Rules = slotdef::Rules_Vozirudove;

// Switches the whole game object of the part, not just the component, so its children go with it.
template <class T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// Linking comes first, because the listeners below attach to buttons that LinkParts may only just
// have found.
void TipFreeSpinStartStart_Vozirudove::Awake() {
    LinkParts();
    // The reply row is taken here once and given back by DropRows in OnDestroy.
    if (!machine_.Seated())
        machine_.TakeRows(*this, {{ReplyEvent, &TipFreeSpinStartStart_Vozirudove::OnWheel_SpinData}});
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->onClick.AddListener([this] { OnWheel_Spin(); });
    if (Continue_OkBtn) Continue_OkBtn->onClick.AddListener([this] { Continue_Ok(); });
}

void TipFreeSpinStartStart_Vozirudove::OnDestroy() {
    machine_.DropRows(this);
    // Does nothing when the panel's OK or a retrigger's end has already closed the report.
    Unreport();
    // The pointer's flick keeps a raw transform pointer in its completion callback, so tweens on
    // these parts must end before the parts go.
    for (engine::RectTransform* rect : {Wheel_Center_WheelContainerRect.get(), Wheel_Stop_Arrow_Rect.get(),
                                        Continue_ContainerRect.get(), StopEffect.get()}) {
        if (rect) tween::TweenManager::Kill(rect->transform());
    }
    if (Wheel_Container_MaskIma) tween::TweenManager::Kill(Wheel_Container_MaskIma.get());
}

void TipFreeSpinStartStart_Vozirudove::LinkParts() {
    const engine::Transform* root = transform();
    // A field that is already set is kept, so a part assigned before Awake wins over the child at
    // the path. The paths are relative to this component's own transform.
    const auto link = [root]<class T>(engine::Ref<T>& field, std::string_view path) {
        if (!field) field = ChildParts::Part<T>(root, path);
    };
    link(Wheel_ContainerRect, "Wheel");
    link(Wheel_Container_MaskIma, "Wheel/Mask");
    link(Wheel_Center_WheelContainerRect, "Wheel/Disc");
    link(Wheel_Center_WheelRotationRect, "Wheel/Disc/Face");
    link(Wheel_Center_WheelSpinBtn, "Wheel/Disc/SpinBtn");
    link(Wheel_Stop_Arrow_Rect, "Wheel/Disc/Pointer");
    link(StopEffect, "Wheel/Disc/StopEffect");
    link(Wheel_Center_WheelSpinButton_Effect, "Wheel/Disc/SpinBtn/Glow");
    link(Wheel_Stop_Arrow_Effect, "Wheel/Disc/Pointer/Effect");
    link(Continue_ContainerRect, "Continue");
    link(Continue_FreeSpinCountText, "Continue/Count");
    link(Continue_OkBtn, "Continue/OkBtn");
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!SpinAu) SpinAu = bundle.Sound("WheelSpinAu");
    if (!SpinEndAu) SpinEndAu = bundle.Sound("WheelSpinEndAu");
}

// Opens the report at the shared start place and remembers it, so that Unreport can close it
// exactly once.
void TipFreeSpinStartStart_Vozirudove::Report(const std::string& text) {
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, text);
}

void TipFreeSpinStartStart_Vozirudove::Unreport() {
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
}

// Both stages are reset before the choice between them, so nothing of an earlier show stays
// visible. The record is kept by shared pointer and written to later, in OnWheel_SpinData and
// CollectProcess.
void TipFreeSpinStartStart_Vozirudove::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    Wheel_Intial();
    Continue_Intial();
    const bool retrigger = IsRetrigger && IsRetrigger();
    // A new trigger starts from zero because CollectProcess adds to the counts. A retrigger with
    // InFreeSpinType 1 skips this branch and the next, so 5 spins left and 10 won make 15.
    if (SpinEventData_N && SpinEventData_N->InFreeSpinType < 1) {
        SpinEventData_N->FreeSpinCount = 0;
        SpinEventData_N->FreeSpinCountSum = 0;
    } else if (!retrigger) {
        // Free spins resumed on entry: their count and the continue panel only.
        Report("free spins go on: " + std::to_string(SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0) + " left");
        Continue_Show();
        return;
    }
    // Set before the coroutine starts and cleared in CollectProcess, so InPlay covers the whole
    // time from opening to collecting.
    inPlay_ = true;
    StartCoroutine(WheelShowProcess());
}

// Hides the panel before stopping its pop tween. ContinueShown is false from here on, which makes
// a second OK press do nothing.
void TipFreeSpinStartStart_Vozirudove::ShowEnd() {
    Shown(Continue_ContainerRect, false);
    if (Continue_ContainerRect) tween::TweenManager::Kill(Continue_ContainerRect->transform());
}

// Puts the wheel in its closed state: hidden, upright, undimmed and deaf to presses. Clearing
// IsWheelType also stops Update from driving it.
void TipFreeSpinStartStart_Vozirudove::Wheel_Intial() {
    IsWheelType = false;
    armed_ = false;
    Shown(Wheel_ContainerRect, false);
    Shown(Wheel_Center_WheelContainerRect, false);
    if (Wheel_Container_MaskIma) {
        engine::Color dim{0.0f, 0.0f, 0.0f, 0.0f};
        Wheel_Container_MaskIma->color = dim;
    }
    if (Wheel_Center_WheelContainerRect) Wheel_Center_WheelContainerRect->anchoredPosition = {0.0f, 0.0f};
    if (Wheel_Center_WheelRotationRect) Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    GlowSet(0, true);
    Shown(StopEffect, false);
    // The borders between the segments, half a segment off their centres.
    Wheel_Stop_Arrow_Rotations.clear();
    // The borders run upwards in steps of one segment, which ArrowTick's search relies on. With 16
    // segments of 22.5 degrees they go from -191.25 to 191.25, so 18 of them enclose every angle
    // from -180 to 180.
    for (int k = 0; k < Ticks; ++k) Wheel_Stop_Arrow_Rotations.push_back(-191.25f + Rules::SegmentDegrees * static_cast<float>(k));
}

// Also called after collecting, since the text is a copy of the count and does not follow the
// record by itself.
void TipFreeSpinStartStart_Vozirudove::Continue_Intial() {
    Shown(Continue_ContainerRect, false);
    if (Continue_FreeSpinCountText)
        Continue_FreeSpinCountText->text = std::to_string(SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0);
}

void TipFreeSpinStartStart_Vozirudove::Continue_Show() {
    if (!Continue_ContainerRect) return;
    Shown(Continue_ContainerRect, true);
    engine::Transform* panel = Continue_ContainerRect->transform();
    panel->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
    // A pop still running from an earlier show would fight the new one over the scale.
    tween::TweenManager::Kill(panel);
    tween::ScaleTo(panel, 1.0f, ContinuePopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

// Reads the panel's own active flag, so it stays true while a parent is inactive.
bool TipFreeSpinStartStart_Vozirudove::ContinueShown() const {
    return Continue_ContainerRect && Continue_ContainerRect->gameObject()->activeSelf();
}

// Opens the wheel and arms its button once the disc has landed. The state is reset before the
// wait, so a press or an answer cannot meet values of the previous wheel.
engine::Routine TipFreeSpinStartStart_Vozirudove::WheelShowProcess() {
    Shown(Wheel_ContainerRect, true);
    if (Wheel_Container_MaskIma) tween::FadeColorAlpha(Wheel_Container_MaskIma.get(), MaskAlpha, MaskFadeSeconds)->SetUpdate(true);
    IsWheelType = true;
    // A new spin of the wheel: no count yet, at rest, at full speed once pressed.
    Svr_FeatureResult_N.reset();
    Wheel_IsSpinDataGet = Wheel_IsSpinDataComplete = false;
    // The settings are copied in at every show, so a changed field reaches the wheel the next time
    // it opens.
    Wheel.RotationSpeedSet = Wheel_RotationSpeedSet;
    Wheel.StopStartDelaySet = Wheel_StopStartDelaySet;
    Wheel.SpinSintial();
    Wheel_StopIndex = 1;
    Wheel_CollectDelay = Wheel_CollectDelaySet;
    IsWheel_CollectEffect = IsWheel_CollectEffectComplete = false;
    GlowSet(0, true);
    ArrowRest();
    if (Wheel_Center_WheelContainerRect) {
        Shown(Wheel_Center_WheelContainerRect, true);
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        // A ratio above 1 raises the start: at 1.25 the disc drops from 900 instead of 720. Ratios
        // below 1 keep 720.
        Wheel_Center_WheelContainerRect->anchoredPosition = {0.0f, ratio >= 1.0f ? DropFromY * ratio : DropFromY};
        Wheel_Center_WheelContainerRect->transform()->SetLocalScale(engine::Vector3::one());
        tween::AnchorPosYTo(Wheel_Center_WheelContainerRect.get(), DropToY, DropSeconds)
            ->SetDelay(DropDelay)
            .SetEase(tween::Ease::OutBounce)
            .SetUpdate(true);
    }
    Report(std::string(IsRetrigger && IsRetrigger() ? "count wheel for the retrigger: " : "count wheel: ") +
           std::to_string(Rules::WheelCounts.size()) + " segments");
    // The drop takes 0.6 seconds of delay and 1.0 of movement, which adds up to the 1.6 waited
    // here. Change the three constants together, or the button takes a press while the disc still
    // bounces.
    co_await engine::WaitForSecondsRealtime(ArmDelay);
    armed_ = true;
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = true;
    GlowSet(0, false);
    Shown(StopEffect, false);
}

// A colour index beyond the list leaves the present colour, and a missing glow is skipped. The
// animation is restarted even when frozen, so the glow holds the start of its loop.
void TipFreeSpinStartStart_Vozirudove::GlowSet(std::size_t colour, bool frozen) {
    skeleton::SkeletonGraphic* glow = Wheel_Center_WheelSpinButton_Effect.get();
    if (glow == nullptr) return;
    if (colour < Wheel_Center_WheelSpinButton_EffectColor.size()) glow->color = Wheel_Center_WheelSpinButton_EffectColor[colour];
    glow->state().SetAnimation(0, "daiji", true);
    glow->freeze = frozen;
}

void TipFreeSpinStartStart_Vozirudove::ArrowRest() {
    skeleton::SkeletonGraphic* arrow = Wheel_Stop_Arrow_Effect.get();
    if (arrow == nullptr) return;
    // The brake fade may still be running, and it would go on writing the alpha set below.
    tween::TweenManager::Kill(arrow);
    arrow->state().ClearTracks();
    arrow->SetToSetupPose();
    arrow->freeze = true;
    arrow->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
}

// Starts the turning at once and lets the count arrive later. Presses before arming or during a
// spin are dropped.
void TipFreeSpinStartStart_Vozirudove::OnWheel_Spin() {
    if (!armed_ || Wheel.IsSpin) return;
    Wheel.OnSpin();
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    if (auto* glow = Wheel_Center_WheelSpinButton_Effect.get()) {
        if (Wheel_Center_WheelSpinButton_EffectColor.size() > 1) glow->color = Wheel_Center_WheelSpinButton_EffectColor[1];
        glow->state().ClearTracks();
        glow->SetToSetupPose();
        glow->freeze = true;
    }
    if (auto* arrow = Wheel_Stop_Arrow_Effect.get()) {
        // An unfinished fade from an earlier stop would pull the pointer's animation back to
        // clear.
        tween::TweenManager::Kill(arrow);
        arrow->state().ClearTracks();
        arrow->state().SetAnimation(0, "zhizhen2", true);
        arrow->freeze = false;
        arrow->color = engine::Color::white();
    }
    arrowFaded_ = false;
    Shown(StopEffect, false);
    if (SpinAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(SpinAu, 1.0f);
    // One request goes out per opening of the wheel; WheelShowProcess clears the flag. It is set
    // before sending, because OnWheel_SpinData refuses an answer while it is false.
    if (Wheel_IsSpinDataGet) return;
    Wheel_IsSpinDataGet = true;
    if (ClientGameSlot* server = machine_.Seat(*this).Server()) server->SendFeature(slotdef::Rules_Vozirudove::Feature);
}

// Takes the count from Svr_FeatureResult_N, not from the event's argument, so the result must be
// stored before this event is dispatched. Returns null in every case.
std::shared_ptr<IEventData> TipFreeSpinStartStart_Vozirudove::OnWheel_SpinData(std::shared_ptr<IEventData>) {
    if (!Svr_FeatureResult_N) return nullptr;
    if (!Wheel_IsSpinDataGet || Wheel_IsSpinDataComplete) {
        AppUtilities::Debugger::Warn("Vozirudove: a wheel count came with no wheel waiting for it; it is ignored");
        return nullptr;
    }
    // From here the record no longer counts as a new trigger: a later Show with it would not zero
    // the counts.
    if (SpinEventData_N) SpinEventData_N->InFreeSpinType = SpinEventData_N->FreeSpinType = 1;
    const auto segments = Rules::SegmentsOf(Svr_FeatureResult_N->Arg_Int);
    if (segments.empty())
        AppUtilities::Debugger::Warn("Vozirudove: no segment carries the count {0}; the wheel stops on segment 0",
                                     static_cast<std::int64_t>(Svr_FeatureResult_N->Arg_Int));
    // Several segments can carry the same count, so the landing place is drawn among them. The
    // player gets Arg_Int whichever segment is chosen.
    Wheel_StopIndex = segments.empty()
                          ? 0
                          : segments[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(segments.size())))];
    Wheel.SetResult(Wheel_StopIndex);
    Wheel_IsSpinDataComplete = true;
    return nullptr;
}

// Unscaled time keeps the wheel turning when the game's time scale is changed or zero.
void TipFreeSpinStartStart_Vozirudove::Update() {
    if (IsWheelType) WheelFrame(engine::Time::unscaledDeltaTime());
}

// Advances the turning wheel, or once it rests counts down to the collect. The stop frame returns
// early, so collecting begins on a later frame at the soonest.
void TipFreeSpinStartStart_Vozirudove::WheelFrame(float dt) {
    if (Wheel.IsTurning()) {
        const DeceleratingWheel::Step step = Wheel.SpinUpdate(dt);
        // Braking below 400 degrees a second, the pointer's animation rests and fades out.
        if (!arrowFaded_ && Wheel.IsSpinStopStart && Wheel.RotationSpeed > ArrowFadeSpeed) {
            arrowFaded_ = true;
            if (auto* arrow = Wheel_Stop_Arrow_Effect.get()) {
                arrow->SetToSetupPose();
                arrow->freeze = true;
                tween::TweenManager::Kill(arrow);
                tween::FadeColorAlpha(arrow, 0.0f, ArrowFadeSeconds)->SetUpdate(true);
            }
        }
        if (Wheel_Center_WheelRotationRect)
            Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles({0.0f, 0.0f, Wheel.Rotation});
        // The pointer's time is capped as the wheel's own is: a stall of 0.5 seconds counts as 0.1
        // for both.
        ArrowTick(std::min(dt, MaxFrameSeconds));
        if (step.Stopped) {
            if (StopEffect) {
                Shown(StopEffect, true);
                if (auto* light = StopEffect->gameObject()->GetComponent<engine::Image>()) {
                    light->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
                    tween::FadeColorAlpha(light, 1.0f, StopLightSeconds)->SetUpdate(true);
                }
            }
            if (SpinEndAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(SpinEndAu, 1.0f);
            engine::ScreenListener::Get().Shown(
                ShownAt, "the wheel stops on segment " + std::to_string(Wheel_StopIndex) + ": " +
                             std::to_string(Svr_FeatureResult_N ? Svr_FeatureResult_N->Arg_Int : 0) + " free spins");
        }
        return;
    }
    // IsWheel_CollectEffect is set before the coroutine starts; without it every further frame
    // would start another and add the count again.
    if (!Wheel.IsSpinComplete || IsWheel_CollectEffect) return;
    if (Wheel_CollectDelay > 0.0f) {
        Wheel_CollectDelay -= dt;
        return;
    }
    IsWheel_CollectEffect = true;
    StartCoroutine(CollectProcess());
}

// Finds the segment border next above the wheel's angle and flicks the pointer when that border
// has changed since the last check.
void TipFreeSpinStartStart_Vozirudove::ArrowTick(float dt) {
    // Borders passed during the delay are not looked at and merge into one flick. At 900 degrees a
    // second, 0.12 seconds covers 108 degrees, nearly five segments of 22.5.
    if (Wheel_Stop_ArrowEffect_Delay >= 0.0f) {
        Wheel_Stop_ArrowEffect_Delay -= dt;
        return;
    }
    // fmod keeps the sign of the rotation, so the result lies between -360 and 360 and one turn
    // either way brings it into -180 to 180. A rotation of -560 gives -200, then 160.
    float angle = std::fmod(Wheel.Rotation, 360.0f);
    if (angle >= 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    std::int32_t index = Wheel_Stop_ArrowEffect_Index_Pre;
    for (std::size_t k = 0; k < Wheel_Stop_Arrow_Rotations.size(); ++k) {
        // The first border above the angle names the segment: at 0 degrees that is index 9, the
        // border at 11.25.
        if (angle < Wheel_Stop_Arrow_Rotations[k]) {
            index = static_cast<std::int32_t>(k);
            break;
        }
    }
    if (index == Wheel_Stop_ArrowEffect_Index_Pre) return;
    // -100 marks that no segment has been seen yet; the first reading is stored without a flick.
    const bool first = Wheel_Stop_ArrowEffect_Index_Pre == -100;
    Wheel_Stop_ArrowEffect_Index_Pre = index;
    if (first) return;
    Wheel_Stop_ArrowEffect_Delay = TickDelay;
    ++PointerTicks;
    if (!Wheel_Stop_Arrow_Rect) return;
    engine::Transform* pointer = Wheel_Stop_Arrow_Rect->transform();
    // A full flick lasts 0.3 seconds (out, pause, back) but a new one may start after little more
    // than 0.12, so the old one is cut off first.
    tween::TweenManager::Kill(pointer);
    tween::LocalRotateTo(pointer, {0.0f, 0.0f, TickAngle}, TickStepSeconds)->SetUpdate(true).OnComplete([pointer] {
        tween::LocalRotateTo(pointer, {0.0f, 0.0f, 0.0f}, TickStepSeconds)->SetDelay(TickStepSeconds).SetUpdate(true);
    });
}

// Writes the won count into the record, then ends the wheel. Without a record the count is still
// reported, but nothing is added.
engine::Routine TipFreeSpinStartStart_Vozirudove::CollectProcess() {
    co_await engine::NextFrame();
    const std::int32_t count = Svr_FeatureResult_N ? Svr_FeatureResult_N->Arg_Int : 0;
    if (SpinEventData* spin = SpinEventData_N.get()) {
        spin->FreeSpinType = 1;
        spin->FreeSpinCountAdd = count;
        // Added and not assigned, because a retrigger wins spins on top of those still left.
        spin->FreeSpinCount = SaturatingSum::Add(spin->FreeSpinCount, count, "free spins left");
        spin->FreeSpinCountSum = SaturatingSum::Add(spin->FreeSpinCountSum, count, "free spins won");
    }
    co_await engine::NextFrame();
    IsWheel_CollectEffectComplete = true;
    co_await engine::WaitForSecondsRealtime(CollectSettle);
    // Both flags drop before RetriggerEnd is called, so code run from there already sees the
    // pop-up as out of play.
    inPlay_ = false;
    IsWheelType = false;
    // The retrigger flag is asked again here, so it has to stay as it was in Show until the wheel
    // is collected. On this path the wheel's container is left active.
    if (IsRetrigger && IsRetrigger()) {
        Unreport();
        if (RetriggerEnd) RetriggerEnd();
        co_return;
    }
    Shown(Wheel_ContainerRect, false);
    // Must follow the addition above, or the panel would show the count from before the wheel.
    Continue_Intial();
    engine::ScreenListener::Get().Shown(ShownAt, std::to_string(count) + " free spins, press to go on");
    Continue_Show();
}

// The panel is hidden and the report closed before the dispatch, so listeners find the pop-up
// already finished. The record they receive holds the final counts.
void TipFreeSpinStartStart_Vozirudove::Continue_Ok() {
    if (!ContinueShown()) return;
    ShowEnd();
    Unreport();
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}
