/*
 * Runs a wheel pop-up from opening to hiding. Open checks the request, draws the stop sector and
 * starts SpinProcess, which sets the spinner going and later gives it the target. Update steps the
 * spinner each frame until it reports a stop, and DelayExit then reports the segment and hides the
 * object.
 */
#include "machines/kit/WheelPopup.h"

#include "app/log/Debugger.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"

// A child of that name without a WheelPopup component counts as missing, and a plain pop-up is
// made.
WheelPopup* WheelPopup::InScene(engine::Transform* root, engine::GameObject* layer, const std::string& name) {
    if (engine::Transform* found = root != nullptr ? root->Find(name) : nullptr) {
        if (auto* popup = found->gameObject()->GetComponent<WheelPopup>()) return popup;
    }
    engine::GameObject* plain = engine::GameObject::Create(name);
    plain->transform()->SetParent(layer != nullptr ? layer->transform() : root, false);
    auto* popup = plain->AddComponent<WheelPopup>();
    plain->SetActive(false);
    return popup;
}

void WheelPopup::Open(int wheel, const std::string& segment) {
    Type = wheel;
    target_ = -1;
    // Wheels count from 1, so wheel 1 reads Wheels[0]. The range is tested first, which keeps the
    // index valid.
    const bool known = wheel >= 1 && static_cast<std::size_t>(wheel) <= Wheels.size() && !Wheels[wheel - 1].empty();
    std::vector<int> named;
    if (known) {
        const auto& sectors = Wheels[static_cast<std::size_t>(wheel - 1)];
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            if (sectors[i] == segment) named.push_back(static_cast<int>(i));
        }
    }
    if (named.empty()) {
        AppUtilities::Debugger::Warn("{0}: wheel {1} has no segment {2}; it is not spun", Machine,
                                     std::to_string(wheel), segment);
        // Ended runs inside Open here, before Open returns, and the empty name marks that no spin
        // took place.
        Report("");
        return;
    }
    static engine::RandomSource stops("wheel stop");
    // On a wheel 500, 12FS, 600, 12FS, the name 12FS gives sectors 1 and 3, and the draw picks one
    // of them. The choice is made now, though the spinner learns it later.
    target_ = named[static_cast<std::size_t>(stops.Range(0, static_cast<int>(named.size())))];
    Spinner = DeceleratingWheel({.Sectors = static_cast<int>(Wheels[static_cast<std::size_t>(wheel - 1)].size()),
                                 .StopStartDelaySet = StopStartDelaySet,
                                 .MaxFrame = LongestFrame});
    Spinner.SpinSintial();
    inUse_ = true;
    gameObject()->SetActive(true);
    engine::ScreenListener::Get().Shown(ShownAt, "wheel " + std::to_string(wheel) + " opens");
    StartCoroutine(SpinProcess());
}

engine::Routine WheelPopup::SpinProcess() {
    co_await engine::WaitForSecondsRealtime(OpenSeconds);
    Spinner.OnSpin();
    co_await engine::WaitForSecondsRealtime(TargetSeconds);
    // Comes three seconds after Open: one for opening, two of free spinning.
    Spinner.SetResult(target_);
}

void WheelPopup::Update() {
    if (!inUse_ || !Spinner.IsTurning()) return;
    if (Spinner.SpinUpdate(engine::Time::unscaledDeltaTime()).Stopped) StartCoroutine(DelayExit());
}

engine::Routine WheelPopup::DelayExit() {
    // Copied before the waits, so the report names the segment that was reached even if the table
    // changes meanwhile.
    const std::string segment = Wheels[static_cast<std::size_t>(Type - 1)][static_cast<std::size_t>(target_)];
    engine::ScreenListener::Get().Shown(ShownAt, "wheel " + std::to_string(Type) + " stops on " + segment);
    co_await engine::WaitForSecondsRealtime(ReportSeconds);
    // InUse is still true while Ended runs; it turns false after CloseSeconds.
    Report(segment);
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    inUse_ = false;
    gameObject()->SetActive(false);
    engine::ScreenListener::Get().Closed(ShownAt);
}

void WheelPopup::Report(const std::string& segment) {
    if (Ended) Ended(Type, segment);
}
