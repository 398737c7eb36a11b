/*
 * Turns a wheel frame by frame onto a chosen segment and swaps the music for the wheel's loop. The
 * flags form a one-way chain that SpinUpdate walks: spinning, slowing, final approach, complete;
 * ResetSpin takes it back to the start. ChooseTarget may be called at any point before the
 * slowing, which waits for its IsDataComplete. The wheel turns towards negative angles, so speeds
 * are negative and a greater speed value means a slower wheel.
 */
#include "machines/kit/series/WheelPopup.h"

#include <algorithm>
#include <cmath>

#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/audio/MusicManager.h"

void WheelPopup::ResetSpin() {
    IsSpin = IsSpinStopStart = IsSpinStop = IsSpinComplete = IsDataComplete = false;
    RotationSpeed = 0.0f;
    Rotation = 0.0f;
    StopStartDelay = StopStartDelaySet;
    RectTarget = nullptr;
}

void WheelPopup::SpinUpdate() {
    if (!IsSpin || IsSpinComplete) return;
    const float dt = std::min(engine::Time::unscaledDeltaTime(), LongestFrame);
    deltaTime = dt;
    if (IsSpinStopStart) {
        if (RotationSpeed > ApproachSpeed) {
            RotationSpeed = ApproachSpeed;
            IsSpinStop = true;
            // The wheel can't turn back, so a target already passed moves one turn on: at -200
            // with the target at -90, the end becomes -450 and 250 degrees are left.
            if (Rotation <= RotationEnd) RotationEnd -= Turn;
        } else {
            RotationSpeed += SlowDown * dt;
        }
    } else if (RotationSpeed > RotationSpeedSet) {
        RotationSpeed += SpinUp * dt;
    } else if (StopStartDelay > 0.0f) {
        StopStartDelay -= dt;
    } else if (IsDataComplete) {
        IsSpinStopStart = true;
    }
    const float step = Rotation + RotationSpeed * dt;
    bool complete = false;
    if (IsSpinStop) {
        const float eased = Rotation + (RotationEnd - Rotation) * std::clamp(ApproachEase * dt, 0.0f, 1.0f);
        // Both moves are negative, so the smaller value is the faster one. At -100 deg/s and 0.02
        // s the speed allows -2 degrees: with 250 left the ease asks for -6 and the step is taken,
        // with 50 left it asks for -1.2 and the ease is taken.
        Rotation = eased - Rotation < RotationSpeed * dt ? step : eased;
        complete = std::fabs(Rotation - RotationEnd) <= SettledSet;
    } else {
        Rotation = step;
        // Adding one turn is enough, as a 0.1 s frame at the default -1200 deg/s turns 120
        // degrees. The approach doesn't wrap, because its target may lie below -360.
        if (Rotation <= -Turn) Rotation += Turn;
    }
    if (engine::Transform* wheel = ShownWheel()) wheel->SetLocalEulerAngles({0.0f, 0.0f, Rotation});
    if (complete) {
        // Set before the hook runs, so a SpinComplete that calls ResetSpin doesn't have its
        // cleared flag set again.
        IsSpinComplete = true;
        SpinComplete();
    }
}

bool WheelPopup::ChooseTarget(const std::vector<engine::Ref<engine::Transform>>& segments, std::string_view name) {
    std::vector<engine::Transform*> named;
    for (const auto& segment : segments) {
        if (segment && segment->name() == name) named.push_back(segment.get());
    }
    if (named.empty()) return false;
    static engine::RandomSource stops("wheel stop");
    engine::Transform* chosen = named[static_cast<std::size_t>(stops.Range(0, static_cast<int>(named.size())))];
    RectTarget = chosen;
    float angle = std::fmod(chosen->localEulerAngles().z, Turn);
    // fmod keeps the sign of its input: a segment at -30 becomes 330, and the wheel stops at -330.
    if (angle < 0.0f) angle += Turn;
    RotationEnd = -angle;
    IsDataComplete = true;
    return true;
}

void WheelPopup::LinkMachine(engine::Transform* root) {
    if (root != nullptr) machine_ = root->gameObject()->GetComponentInParent<SlotMachineController>();
}

MusicManager* WheelPopup::Music() {
    if (machine_ == nullptr) machine_ = gameObject()->GetComponentInParent<SlotMachineController>();
    return machine_ != nullptr ? machine_->Session().Music() : nullptr;
}

bool WheelPopup::MusicToWheel() {
    if (!Wheel_AudioSource || !MusicManager::IsMusicOn()) return false;
    if (MusicManager* music = Music()) music->Stop();
    Wheel_AudioSource->loop = true;
    Wheel_AudioSource->Play();
    return true;
}

bool WheelPopup::MusicBack() {
    if (!Wheel_AudioSource || !MusicManager::IsMusicOn()) return false;
    Wheel_AudioSource->Stop();
    if (MusicManager* music = Music()) {
        music->MusicVolumeUp();
        music->Play();
    }
    return true;
}

void WheelPopup::PlayOnce(std::string_view sound) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

engine::Transform* WheelPopup::Part(engine::Transform* parent, const std::string& name) {
    if (parent != nullptr) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
        }
    }
    engine::GameObject* made = engine::GameObject::Create(name, parent != nullptr ? parent->gameObject() : nullptr);
    made->AddComponent<engine::RectTransform>();
    return made->transform();
}
