/*
 * Runs a wheel pop-up from its building to its end event. Build links or makes the parts and books
 * the answer's handler, and Show resets them and frees the button. OnSpin then asks the server for
 * a chip, OnDuzezareGetFeature turns the answer into an end angle for the WheelPopup base to
 * reach, and SpinComplete starts the highlight, after which End sends the result. IsSpin,
 * IsDataComplete and ending_ decide which step may still act, so a press or an answer out of turn
 * does not move the wheel. Build has to come before Show, which works on the linked parts.
 */
#include "machines/hold/TipReSpinWheel_Duzezare.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/WheelPopup.h"
#include "net/ClientGameSlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "ui/audio/MusicManager.h"

namespace {

using Shared = slotdef::Rules_Duzezare;

// The child `name` of `parent`, made as a plain object when the scene has none.
engine::Transform* PartOf(engine::Transform* parent, const std::string& name) {
    // Looks at direct children by exact name, the first match winning. A part made by one call is
    // found by the next, so building again adds no twins.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
    }
    return ChildParts::Plain(name, parent->gameObject())->transform();
}

const char* WheelName(int type) {
    return type == TipReSpinWheel_Duzezare::UnknownWheel ? "the unknown-chip wheel" : "the all-chips wheel";
}

}  // namespace

TipReSpinWheel_Duzezare* TipReSpinWheel_Duzezare::InScene(engine::Transform* root, SlotMachineController& machine) {
    engine::Transform* object = PartOf(root, ObjectName);
    auto* popup = object->gameObject()->GetComponent<TipReSpinWheel_Duzezare>();
    if (popup == nullptr) popup = object->gameObject()->AddComponent<TipReSpinWheel_Duzezare>();
    popup->Build(machine);
    object->gameObject()->SetActive(false);
    return popup;
}

void TipReSpinWheel_Duzezare::Build(SlotMachineController& machine) {
    // The row leaves the old machine's seat while machine_ still points to that machine;
    // Listen(true) at the end books it with the new one.
    Listen(false);
    machine_ = &machine;
    engine::Transform* self = transform();
    Machine = "Duzezare";
    SettledSet = SettledDegrees;
    for (int type : {UnknownWheel, AllChipsWheel}) {
        engine::Transform* face = PartOf(self, "WheelImg" + std::to_string(type));
        (type == UnknownWheel ? WheelImg1 : WheelImg2) = face;
        // A face that already has children is taken as it is. Its names and angles must then
        // follow the scheme below, because the answer finds segments by name and reads their
        // angles.
        if (face->childCount() > 0) continue;
        const auto chips = Face(type);
        std::vector<int> named;
        for (std::size_t i = 0; i < chips.size(); ++i) {
            // n counts the same chip earlier in the list: chips 5, 3, 5 become 5_0, 3_0 and 5_1.
            // The numbers of a chip thus run without a gap, which the search for the answer's
            // segments needs.
            const int n = static_cast<int>(std::count(chips.begin(), chips.begin() + static_cast<long>(i), chips[i]));
            engine::Transform* segment = PartOf(face, SegmentName(chips[i], n));
            // Of 12 segments, number 3 is turned to -90 degrees and stands upright under the
            // pointer once the wheel is at 90.
            segment->SetLocalEulerAngles({0.0f, 0.0f, -360.0f * static_cast<float>(i) / chips.size()});
        }
    }
    Pointer = PartOf(self, "Pointer");
    Border = PartOf(self, "Border");
    Bottom = PartOf(self, "Bottom");
    EffectRect = PartOf(self, "EffectRect");
    EffectRect->gameObject()->SetActive(false);
    Effect = Has<skeleton::SkeletonGraphic>(PartOf(EffectRect.get(), "Effect"));
    engine::Transform* button = PartOf(self, "Spin");
    Spin = button->gameObject()->GetComponent<engine::Button>();
    if (!Spin) Spin = button->gameObject()->AddComponent<engine::Button>();
    // Building again would otherwise leave OnSpin on the button twice.
    Spin->onClick.RemoveAllListeners();
    Spin->onClick.AddListener([this] { OnSpin(); });
    Spin->interactable = false;
    SpinEffect = Has<engine::Image>(PartOf(button, "SpinEffect"));
    if (!Wheel_AudioSource) Wheel_AudioSource = Has<audio::AudioSource>(PartOf(self, "Wheel_AudioSource"));
    if (!Wheel_AudioSource->clip) Wheel_AudioSource->clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(LoopSound);
    Listen(true);
}

std::span<const std::int32_t> TipReSpinWheel_Duzezare::Face(int type) const {
    if (type == UnknownWheel) return Shared::UnknownFace;
    return Shared::AllChipsFace;
}

std::string TipReSpinWheel_Duzezare::SegmentName(std::int32_t chip, int n) {
    return std::to_string(chip) + "_" + std::to_string(n);
}

engine::Transform* TipReSpinWheel_Duzezare::ShownWheel() const {
    return (Type == UnknownWheel ? WheelImg1 : WheelImg2).get();
}

void TipReSpinWheel_Duzezare::Listen(bool on) {
    // Asking for the state already held does nothing. As the flag starts false, the first Build
    // passes here before machine_ is set.
    if (on == listening_) return;
    listening_ = on;
    const Dispatcher::DispatchEventHandler handler(this, &TipReSpinWheel_Duzezare::OnDuzezareGetFeature);
    if (on) {
        const MachineSession::Rows rows = {{ReplyEvent, handler}};
        machine_->TakeEvents(rows);
    } else if (machine_ != nullptr) {
        // A machine destroyed first has closed its seat with this row in it.
        machine_->Session().Drop(this);
    }
}

void TipReSpinWheel_Duzezare::OnDestroy() {
    Listen(false);
    for (auto* part : {Pointer.get(), Border.get()}) {
        if (part != nullptr) tween::TweenManager::Kill(part);
    }
    // The glow loops without end, so nothing but a kill stops it from working on the image.
    if (SpinEffect) tween::TweenManager::Kill(SpinEffect.get());
}

void TipReSpinWheel_Duzezare::Glow(float alpha, float seconds, bool forever) {
    if (!SpinEffect) return;
    // The endless glow has to go before a new fade begins, or both would set the alpha.
    tween::TweenManager::Kill(SpinEffect.get());
    auto fade = tween::FadeTo(SpinEffect.get(), alpha, seconds);
    fade->SetEase(tween::Ease::Linear).SetUpdate(true);
    if (forever) fade->SetLoops(-1, tween::LoopType::Yoyo);
}

void TipReSpinWheel_Duzezare::Show(int type, std::vector<std::int32_t> cells) {
    // A type other than UnknownWheel counts as the all-chips wheel, and its cells are dropped,
    // since that wheel's request carries none.
    Type = type == UnknownWheel ? UnknownWheel : AllChipsWheel;
    WheelPositionIndex = type == UnknownWheel ? std::move(cells) : std::vector<std::int32_t>{};
    // Without this, an end reached without an answer would send the chip of the showing before.
    FeatureGameEventDataN.reset();
    ending_ = false;
    const auto face = Face(Type);
    ResetSpin();
    RotationDelta = 0.0f;
    if (WheelImg1) WheelImg1->gameObject()->SetActive(Type == UnknownWheel);
    if (WheelImg2) WheelImg2->gameObject()->SetActive(Type == AllChipsWheel);
    if (engine::Transform* shown = ShownWheel()) shown->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (EffectRect) EffectRect->gameObject()->SetActive(false);
    if (Effect) {
        Effect->state().ClearTracks();
        Effect->SetToSetupPose();
    }
    // The bottom sits lower on a screen taller than the reference.
    if (Bottom) {
        const auto at = Bottom->localPosition();
        // At a ratio of 1.2 the bottom stands at -267 x 1.2 = -320.4.
        Bottom->SetLocalPosition({at.x, BottomPosY * ConfigSceneModel::RatioScreenOriginal(), at.z});
    }
    for (const auto& [part, from, to] : {std::tuple{Pointer.get(), PointerStartPosY, PointerEndPosY},
                                         std::tuple{Border.get(), BorderStartPosY, BorderEndPosY}}) {
        if (part == nullptr) continue;
        // A slide left over from an earlier showing would go on pulling the part away from its new
        // start.
        tween::TweenManager::Kill(part);
        const auto at = part->localPosition();
        part->SetLocalPosition({at.x, from, at.z});
        tween::LocalMoveYTo(part, to, SlideSeconds)->SetUpdate(true);
    }
    if (SpinEffect) SpinEffect->gameObject()->SetActive(true);
    Glow(1.0f, GlowSeconds, true);
    // The button takes a press at once, while the pointer and the border are still sliding in.
    if (Spin) Spin->interactable = true;
    engine::ScreenListener::Get().Shown(WheelPopup::ShownAt, std::string(WheelName(Type)) + " opens with " +
                                                                 std::to_string(face.size()) +
                                                                 " segments, its spin button glowing");
}

bool TipReSpinWheel_Duzezare::AwaitsPress() const {
    return gameObject()->activeInHierarchy() && Spin && Spin->interactable && !IsSpin;
}

int TipReSpinWheel_Duzezare::SectorUnderPointer() const {
    const auto face = Face(Type);
    if (face.empty()) return 0;
    const float sector = Turn / static_cast<float>(face.size());
    float angle = std::fmod(Rotation, Turn);
    // fmod keeps the sign, so a negative angle is lifted by one turn. With 12 sectors of 30
    // degrees, -100 becomes 260 and rounds to sector 9; 350 rounds to 12, which the remainder
    // brings back to sector 0.
    if (angle < 0.0f) angle += Turn;
    return static_cast<int>(std::lround(angle / sector)) % static_cast<int>(face.size());
}

// Both ways out call this, the normal stop and the refused chip. The flag leaves the loop alone
// when the music was not swapped.
void TipReSpinWheel_Duzezare::WheelLoopOff() {
    // The machine brings its own music back when it handles the end.
    if (musicSwapped_ && Wheel_AudioSource) Wheel_AudioSource->Stop();
    musicSwapped_ = false;
}

void TipReSpinWheel_Duzezare::OnSpin() {
    if (!Spin || !Spin->interactable || IsSpin) return;
    // Raised before the request goes out: an answer is accepted just while Turning() holds, and a
    // second press is refused from here on.
    IsSpin = true;
    Spin->interactable = false;
    musicSwapped_ = MusicToWheel();
    Glow(0.0f, GlowOutSeconds, false);
    engine::ScreenListener::Get().Shown(WheelPopup::ShownAt, std::string(WheelName(Type)) + " turns");
    ClientGameSlot* server = machine_ != nullptr ? machine_->Session().Server() : nullptr;
    if (server == nullptr) {
        engine::Debug::LogError("Duzezare: no game-server client to ask the wheel's chip of");
        return;
    }
    if (Type == UnknownWheel) {
        server->SendFeature(slotdef::Rules_Duzezare::Feature, WheelPositionIndex);
    } else {
        server->SendFeature(slotdef::Rules_Duzezare::Feature);
    }
}

std::shared_ptr<IEventData> TipReSpinWheel_Duzezare::OnDuzezareGetFeature(std::shared_ptr<IEventData> data) {
    auto reply = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!reply) {
        engine::Debug::LogError("Duzezare: a wheel answer without its chip is ignored");
        return nullptr;
    }
    // An answer counts once per spin: after the press, before the wheel rests, and while no
    // earlier answer has set the end angle.
    if (!Turning() || IsDataComplete || ending_) {
        AppUtilities::Debugger::Warn("Duzezare: a wheel answer (chip {0}) while no wheel waits for one is ignored",
                                     reply->Amount1);
        return nullptr;
    }
    // Kept before the search for a segment, so that the refused path below also sends this answer
    // with its end event.
    FeatureGameEventDataN = reply;
    // The face's segments named for the chip, numbered from 0 without gaps.
    std::vector<engine::Transform*> named;
    if (engine::Transform* face = ShownWheel()) {
        for (int n = 0; n < MostSegments; ++n) {
            engine::Transform* segment = face->Find(SegmentName(reply->Amount1, n));
            // The first missing number ends the search: with 4_0, 4_1 and 4_3 on the face, 4_3
            // would not be drawn.
            if (segment == nullptr) break;
            named.push_back(segment);
        }
    }
    if (named.empty()) {
        engine::Debug::LogError("Duzezare: " + std::string(WheelName(Type)) + " has no segment for chip " +
                                std::to_string(reply->Amount1) + "; it stops where it is");
        // Cleared first, so that the wheel no longer counts as turning when the listeners of the
        // end event run.
        IsSpin = false;
        WheelLoopOff();
        End();
        return nullptr;
    }
    static engine::RandomSource stops("Duzezare wheel stop");
    // The upper bound is not drawn, so the index stays inside the list; a single match is chosen
    // for certain.
    engine::Transform* chosen = named[static_cast<std::size_t>(stops.Range(0, static_cast<int>(named.size())))];
    RectTarget = chosen;
    float angle = std::fmod(chosen->localEulerAngles().z, Turn);
    if (angle < 0.0f) angle += Turn;
    // A small offset keeps the pointer from resting on the segment's middle every time.
    RotationDelta = stops.Range(-StopOffset, StopOffset);
    // The wheel has to turn back by the segment's own angle. A segment at -90 reads as 270 here;
    // with an offset of 2.5 the end is -267.5, the same direction as 92.5.
    RotationEnd = -angle + RotationDelta;
    IsDataComplete = true;
    return nullptr;
}

void TipReSpinWheel_Duzezare::SpinComplete() { StartCoroutine(DelayExit()); }

engine::Routine TipReSpinWheel_Duzezare::DelayExit() {
    ending_ = true;
    WheelLoopOff();
    PlayOnce(WinSound);
    const auto chip = FeatureGameEventDataN ? FeatureGameEventDataN->Amount1 : 0;
    engine::ScreenListener::Get().Shown(WheelPopup::ShownAt,
                                        std::string(WheelName(Type)) + " stops on chip " + std::to_string(chip));
    // The highlight sits over the chosen segment: the offset and the small gap the stop left.
    RotationDelta -= RotationEnd - Rotation;
    if (EffectRect) {
        EffectRect->SetLocalEulerAngles({0.0f, 0.0f, RotationDelta});
        EffectRect->gameObject()->SetActive(true);
    }
    if (Effect) Effect->state().SetAnimation(0, HighlightAnimation, true);
    engine::ScreenListener::Get().Shown(WheelPopup::ShownAt, "the highlight plays over chip " + std::to_string(chip));
    co_await engine::WaitForSecondsRealtime(HighlightSeconds);
    if (EffectRect) EffectRect->gameObject()->SetActive(false);
    for (const auto& [part, to] :
         {std::pair{Pointer.get(), PointerStartPosY}, std::pair{Border.get(), BorderStartPosY}}) {
        if (part != nullptr) tween::LocalMoveYTo(part, to, SlideSeconds)->SetUpdate(true);
    }
    // As long as the slide itself, because End kills the tweens of both parts and would cut it
    // short.
    co_await engine::WaitForSecondsRealtime(SlideSeconds);
    End();
}

void TipReSpinWheel_Duzezare::End() {
    ending_ = false;
    for (auto* part : {Pointer.get(), Border.get()}) {
        if (part != nullptr) tween::TweenManager::Kill(part);
    }
    engine::ScreenListener::Get().Closed(WheelPopup::ShownAt);
    // Listeners get an event object even when no answer was kept, so they need not test for null.
    auto result = FeatureGameEventDataN ? FeatureGameEventDataN : std::make_shared<FeatureGameEventData>();
    Dispatcher::Dispatch(Type == UnknownWheel ? UnknownEndEvent : AllChipsEndEvent, result);
}
