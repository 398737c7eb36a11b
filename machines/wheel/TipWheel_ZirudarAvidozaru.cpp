/*
 * Turns one of three wheels on a shared panel and reports where it stopped. InScene has to come
 * first, as Build fills Panels, which everything else indexes by wheel type. Spin starts
 * SpinProcess, which puts the wheel up through Show, keeps the request in Value and Count and
 * leaves the stopping to ChooseTarget; SpinComplete then starts DelayExit, which lights a
 * highlight and calls End. The panel counts as in use from Spin until End, whether or not a
 * segment was found.
 */
#include "machines/wheel/TipWheel_ZirudarAvidozaru.h"

#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

// Indexed by wheel type, so the order must follow types 0, 1 and 2. The names appear only in the
// lines for the screen listener.
constexpr std::array<const char*, TipWheel_ZirudarAvidozaru::Wheels> kWheelNames = {
    {"base-game wheel", "free-spin wheel", "jackpot wheel"}};
}  // namespace

TipWheel_ZirudarAvidozaru* TipWheel_ZirudarAvidozaru::InScene(engine::Transform* root, engine::Transform* layer,
                                                              const std::vector<std::vector<std::int32_t>>& values) {
    auto* panel = Find<TipWheel_ZirudarAvidozaru>(root, layer, ObjectName);
    panel->Build(values);
    return panel;
}

void TipWheel_ZirudarAvidozaru::Build(const std::vector<std::vector<std::int32_t>>& values) {
    engine::Transform* self = transform();
    for (std::size_t w = 0; w < Panels.size(); ++w) {
        Wheel& wheel = Panels[w];
        // Types count from 0 but the scene's objects from 1: the jackpot wheel, type 2, is linked
        // to "Container3" and "WheelImg3".
        const std::string n = std::to_string(w + 1);
        engine::Transform* container = Part(self, "Container" + n);
        wheel.Container = container;
        engine::Transform* image = Part(container, "WheelImg" + n);
        Has<engine::Image>(image);
        wheel.WheelImg = image;
        wheel.WheelCenterImg = Part(container, "WheelCenterImg" + n);
        wheel.PointerRect = Part(container, "PointerRect" + n);
        wheel.FrameEffect = Has<skeleton::SkeletonGraphic>(Part(container, "FrameEffect" + n));
        if (image->childCount() == 0 && w < values.size()) {
            const auto& list = values[w];
            for (std::size_t i = 0; i < list.size(); ++i) {
                engine::Transform* segment = Part(nullptr, std::to_string(list[i]));
                segment->SetParent(image, false);
                // With 10 values, segment 4 is turned to 360 * 4 / 10 = 144 degrees.
                segment->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * static_cast<float>(i) / list.size()});
            }
        }
        wheel.WheelRects.clear();
        // Every child of the wheel image becomes a candidate for the stop, so nothing but segments
        // should be placed under it.
        for (int i = 0; i < image->childCount(); ++i) wheel.WheelRects.emplace_back(image->GetChild(i));
        for (const auto& [highlight, size] : {std::pair<Highlight*, const char*>{&wheel.Big, "Big"},
                                              std::pair<Highlight*, const char*>{&wheel.Small, "Small"}}) {
            const std::string suffix = n + "_" + size;
            engine::Transform* rect = Part(container, "EffectRect" + suffix);
            highlight->EffectRect = rect;
            engine::Transform* sparks = Part(rect, "EffectPSs" + suffix);
            highlight->EffectPSs.clear();
            for (auto* system : sparks->gameObject()->GetComponentsInChildren<particles::ParticleSystem>(true))
                highlight->EffectPSs.emplace_back(system);
            // When the scene has no particle systems here, one is put on the sparks object, so
            // Light has at least one to play.
            if (highlight->EffectPSs.empty()) highlight->EffectPSs.emplace_back(Has<particles::ParticleSystem>(sparks));
            highlight->EffectKuang = Has<engine::Image>(Part(rect, "EffectKuang" + suffix));
            highlight->EffectLight = Has<engine::Image>(Part(rect, "EffectLight" + suffix));
            HideHighlight(*highlight);
        }
    }
    if (!Wheel_AudioSource) Wheel_AudioSource = Has<audio::AudioSource>(self);
}

// The particle systems are switched off one by one as well as with their root, matching Light,
// which switches each on again.
void TipWheel_ZirudarAvidozaru::HideHighlight(const Highlight& highlight) {
    ShowPart(highlight.EffectRect, false);
    for (const auto& system : highlight.EffectPSs) ShowPart(system, false);
}

void TipWheel_ZirudarAvidozaru::Show(int type) {
    Type = type;
    ResetSpin();
    // An unknown type is stored but leaves the panels as they were; a spin of it later ends with
    // value -1.
    if (!Known(type)) return;
    for (std::size_t w = 0; w < Panels.size(); ++w) ShowPart(Panels[w].Container, static_cast<int>(w) == type);
    Wheel& wheel = Panels[static_cast<std::size_t>(type)];
    if (wheel.WheelImg) wheel.WheelImg->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    HideHighlight(wheel.Big);
    HideHighlight(wheel.Small);
    // Only a change of wheel is reported, so two free-spin spins in a row give one line. Starting
    // at -1 makes the first known wheel count as a change.
    if (type != shownType_) {
        shownType_ = type;
        engine::ScreenListener::Get().Shown(ShownAt, std::string("the panel shows the ") +
                                                         kWheelNames[static_cast<std::size_t>(type)] + " at rest");
    }
}

void TipWheel_ZirudarAvidozaru::Spin(float delay, int type, std::int32_t bet_jackpot, std::int32_t freespin) {
    // Set before the coroutine starts, so the panel already counts as in use during the delay.
    inUse_ = true;
    StartCoroutine(SpinProcess(delay, type, bet_jackpot, freespin));
}

engine::Routine TipWheel_ZirudarAvidozaru::SpinProcess(float delay, int type, std::int32_t bet_jackpot,
                                                       std::int32_t freespin) {
    Show(type);
    // Kept in members because DelayExit and End need them after this coroutine has ended.
    Value = bet_jackpot;
    Count = freespin;
    PlayOnce("Wheel_GetAu");
    // The two waits add up: a delay of 1 second means the wheel starts turning after 1.4.
    co_await engine::WaitForSecondsRealtime(delay);
    co_await engine::WaitForSecondsRealtime(SpinLead);
    IsSpin = true;
    PlayOnce("Wheel_SpinAu");
    MusicToWheel();
    co_await engine::WaitForSecondsRealtime(TargetWait);
    if (Known(Type) && ChooseTarget(Panels[static_cast<std::size_t>(Type)].WheelRects, std::to_string(Value)))
        co_return;
    AppUtilities::Debugger::Warn("{0}: wheel {1} has no segment {2}; it stops where it is", Machine,
                                 std::to_string(Type), std::to_string(Value));
    IsSpin = false;
    MusicBack();
    // The -1 replaces the value in the event only; type and count go out as requested.
    End(-1);
}

engine::Transform* TipWheel_ZirudarAvidozaru::ShownWheel() const {
    return Known(Type) ? Panels[static_cast<std::size_t>(Type)].WheelImg.get() : nullptr;
}

void TipWheel_ZirudarAvidozaru::SpinComplete() { StartCoroutine(DelayExit()); }

// The wheels differ on values below 1: 0 is small on the free-spin wheel but big on the base-game
// wheel. On both, 9 is small and 10 is big.
bool TipWheel_ZirudarAvidozaru::BigHighlight(int type, std::int32_t value) {
    switch (type) {
    case 2: return value != MiniTier;
    case 1: return value >= 10;
    default: return !(value >= 1 && value <= 9);
    }
}

void TipWheel_ZirudarAvidozaru::Light(const Highlight& highlight) {
    ShowPart(highlight.EffectRect, true);
    for (const auto& system : highlight.EffectPSs) {
        if (!system) continue;
        system->gameObject()->SetActive(true);
        system->Play();
    }
    if (engine::Image* frame = highlight.EffectKuang.get()) {
        // A fade still running from an earlier stop would work against the new one, so it is ended
        // before the alpha restarts at 0.
        tween::TweenManager::Kill(frame);
        frame->color.a = 0.0f;
        tween::FadeTo(frame, 1.0f, FrameFadeSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    }
    if (engine::Image* light = highlight.EffectLight.get()) {
        // The pulse loops without end, so one from an earlier stop may still be running here. A
        // full cycle takes 1.6 seconds, 0.8 up and 0.8 down.
        tween::TweenManager::Kill(light);
        light->color.a = 0.0f;
        tween::FadeTo(light, LightAlpha, LightPulseSeconds)
            ->SetEase(tween::Ease::Linear)
            .SetLoops(-1, tween::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

engine::Routine TipWheel_ZirudarAvidozaru::DelayExit() {
    MusicBack();
    PlayOnce("Wheel_ResultAu");
    if (Known(Type)) {
        const Wheel& wheel = Panels[static_cast<std::size_t>(Type)];
        const bool big = BigHighlight(Type, Value);
        Light(big ? wheel.Big : wheel.Small);
        engine::ScreenListener::Get().Shown(ShownAt, std::string("the ") + (big ? "big" : "small") +
                                                         " highlight lights " + std::to_string(Value) + " on the " +
                                                         kWheelNames[static_cast<std::size_t>(Type)]);
    }
    co_await engine::WaitForSecondsRealtime(ReportWait);
    // Type, Value and Count are read after the wait, so Show or Spin must not be called between
    // the stop and the event.
    End(Value);
}

void TipWheel_ZirudarAvidozaru::End(std::int32_t value) {
    // Cleared before the event goes out, so a receiver already finds the panel free and can start
    // the next spin from its handler.
    inUse_ = false;
    auto end = std::make_shared<CommonEventData>();
    end->Args_Int = std::vector<std::int32_t>{Type, value, Count};
    Dispatcher::Dispatch(EndEvent, end);
}
