/*
 * Shows, animates and resets one effect child of a lantern. The start methods take the kind from
 * Kind(), do nothing when it is empty, and otherwise activate the object before starting skeletal
 * loops, scale tweens or breathing. Breathing is only armed there; BreathScaleUpdate, run from
 * Update, moves the number frame by frame. The Complete methods lead through CompleteClear to
 * EffectClear, which stops the motion and hides the object again. Parts that Bind does not find
 * are null and are passed over.
 */
#include "machines/cell_value/ZuvurIdadodivBalloonEffect.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

// Keep these in lower case: Kind() compares lowered text with them, and TypeGlow uses all but
// "coins" as animation names on FrontEffect2.
constexpr std::array<std::string_view, 6> kKinds = {"coins", "mini", "minor", "major", "grand", "bonus"};
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.2f;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Null when the child is missing or has no T, so a template with fewer parts still binds the rest.
template <class T>
T* Child(engine::Transform* root, const char* name) {
    const engine::Transform* found = root->Find(name);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Grows to `peak` and back to `rest`, each in kPulseSeconds, kPulseSeconds apart, on game time.
void Pulse(engine::Transform* target, float rest, float peak) {
    // Stops a pulse still running on this target first, since two sequences would both write its
    // scale. A full pulse lasts 0.2 + 0.2 + 0.2 = 0.6 seconds.
    tween::TweenManager::Kill(target);
    auto pulse = tween::TweenManager::Create<tween::Sequence>();
    pulse->Append(tween::ScaleTo(target, peak, kPulseSeconds));
    pulse->AppendInterval(kPulseSeconds);
    pulse->Append(tween::ScaleTo(target, rest, kPulseSeconds));
}

}  // namespace

bool ZuvurIdadodivBalloonEffect::IsKind(std::string_view word) {
    return std::find(kKinds.begin(), kKinds.end(), word) != kKinds.end();
}

// "Mini" gives "mini", while an unknown word gives an empty string, which the callers take as
// nothing to show.
std::string ZuvurIdadodivBalloonEffect::Kind() const {
    std::string kind = Lower(Type);
    return IsKind(kind) ? kind : std::string();
}

void ZuvurIdadodivBalloonEffect::Bind() {
    engine::Transform* root = transform();
    BgRect = Child<engine::RectTransform>(root, BgName);
    BgEffect = Child<skeleton::SkeletonGraphic>(root, BgEffectName);
    FrontEffect1 = Child<skeleton::SkeletonGraphic>(root, Front1Name);
    FrontEffect2 = Child<skeleton::SkeletonGraphic>(root, Front2Name);
    Coin_IconNumberAuto = Child<IconNumberAuto>(root, NumberName);
}

void ZuvurIdadodivBalloonEffect::Activate() { gameObject()->SetActive(true); }

void ZuvurIdadodivBalloonEffect::Play(skeleton::SkeletonGraphic* graphic, std::string_view animation) {
    if (graphic == nullptr) return;
    graphic->freeze = false;
    graphic->state().ClearTracks();
    graphic->state().SetAnimation(0, animation, true);
}

void ZuvurIdadodivBalloonEffect::BreathOn() {
    IsCoinScaleEnable = true;
    // Equal current and target values make the next BreathScaleUpdate pick a direction: at 1.0,
    // with a minimum of 1.0, the target becomes 1.2. Nothing moves unless IsCoinScaleEffect is set
    // too.
    CoinCurScale = CoinTarScale = Coin_IconNumberAutoIntialScale;
    if (Coin_IconNumberAuto) Coin_IconNumberAuto->transform()->SetLocalScale(engine::Vector3::one() * CoinCurScale);
}

void ZuvurIdadodivBalloonEffect::BalloonUp() {
    if (!Kind().empty()) Activate();
}

void ZuvurIdadodivBalloonEffect::BalloonWild() {
    if (Kind().empty()) return;
    Activate();
    Play(BgEffect.get(), "animation3");
    Play(FrontEffect1.get(), "wild");
}

void ZuvurIdadodivBalloonEffect::BalloonTypeGet() {
    if (Kind().empty()) return;
    Activate();
    if (BgRect) Pulse(BgRect->transform(), 1.0f, kPulseScale);
    if (Coin_IconNumberAuto)
        Pulse(Coin_IconNumberAuto->transform(), Coin_IconNumberAutoIntialScale,
              Coin_IconNumberAutoIntialScale * kPulseScale);
}

void ZuvurIdadodivBalloonEffect::TypeGlow(bool wild) {
    const std::string kind = Kind();
    if (kind.empty()) return;
    Activate();
    Play(BgEffect.get(), "animation3");
    // The wild layer and the kind's animation use different graphics, so BalloonWildType can loop
    // both at once.
    if (wild) Play(FrontEffect1.get(), "wild");
    if (kind == "coins") {
        BreathOn();
    } else {
        Play(FrontEffect2.get(), kind);
    }
}

void ZuvurIdadodivBalloonEffect::BalloonType() { TypeGlow(false); }

void ZuvurIdadodivBalloonEffect::BalloonWildType() { TypeGlow(true); }

void ZuvurIdadodivBalloonEffect::CompleteClear() {
    if (IsKind(Type)) EffectClear();
}

void ZuvurIdadodivBalloonEffect::BalloonUpComplete() { CompleteClear(); }
void ZuvurIdadodivBalloonEffect::BalloonWildComplete() { CompleteClear(); }
void ZuvurIdadodivBalloonEffect::BalloonTypeGetComplete() { CompleteClear(); }
void ZuvurIdadodivBalloonEffect::BalloonTypeComplete() { CompleteClear(); }
void ZuvurIdadodivBalloonEffect::BalloonWildTypeComplete() { CompleteClear(); }

void ZuvurIdadodivBalloonEffect::EffectClear() {
    if (BgRect) {
        // The tween is killed before the scale is reset; left running, it would write its own
        // scale over the rest value.
        tween::TweenManager::Kill(BgRect->transform());
        BgRect->transform()->SetLocalScale(engine::Vector3::one());
    }
    for (skeleton::SkeletonGraphic* graphic : {BgEffect.get(), FrontEffect1.get(), FrontEffect2.get()}) {
        if (graphic == nullptr) continue;
        // Frozen as well as cleared; Play lifts the freeze before it sets the next animation.
        graphic->freeze = true;
        graphic->state().ClearTracks();
    }
    if (Coin_IconNumberAuto) {
        IsCoinScaleEnable = false;
        CoinCurScale = CoinTarScale = Coin_IconNumberAutoIntialScale;
        tween::TweenManager::Kill(Coin_IconNumberAuto->transform());
        Coin_IconNumberAuto->transform()->SetLocalScale(engine::Vector3::one() * Coin_IconNumberAutoIntialScale);
    }
    gameObject()->SetActive(false);
}

void ZuvurIdadodivBalloonEffect::Coin_AmountSet(std::int64_t amount) {
    if (Coin_IconNumberAuto) Coin_IconNumberAuto->NumberSet(amount, false);
}

void ZuvurIdadodivBalloonEffect::BreathScaleUpdate() {
    if (!IsCoinScaleEffect || !Coin_IconNumberAuto) return;
    engine::Transform* number = Coin_IconNumberAuto->transform();
    if (!IsCoinScaleEnable) {
        const engine::Vector3 scale = number->localScale();
        const engine::Vector3 off = scale - engine::Vector3::one();
        // Compares the squared distance, so 1e-10 means about 0.00001 away from scale one. Closer
        // than that, the transform is not written again every frame.
        if (off.x * off.x + off.y * off.y + off.z * off.z >= 1e-10f) number->SetLocalScale(engine::Vector3::one());
        return;
    }
    // Exact float comparison works here because the min and max below store the target itself on
    // arrival. With the default limits the target flips to 1.0 at 1.2, and to 1.2 at 1.0.
    if (CoinCurScale == CoinTarScale) {
        if (CoinCurScale <= CoinScaleMinScale) {
            CoinTarScale = CoinScaleMaxScale;
        } else if (CoinCurScale >= CoinScaleMaxScale) {
            CoinTarScale = CoinScaleMinScale;
        }
    }
    // Unscaled time keeps the breathing going while the game clock is stopped, unlike the pulses.
    // With speed 0.2 and a frame of 0.05 seconds the step is 0.01, so 1.0 to 1.2 takes about 20
    // frames.
    const float step = CoinScaleSpeed * engine::Time::unscaledDeltaTime();
    if (CoinCurScale < CoinTarScale) {
        CoinScaleDirection = 1;
        CoinCurScale = std::min(CoinCurScale + step, CoinTarScale);
    } else if (CoinCurScale > CoinTarScale) {
        CoinScaleDirection = -1;
        CoinCurScale = std::max(CoinCurScale - step, CoinTarScale);
    }
    number->SetLocalScale(engine::Vector3::one() * CoinCurScale);
}

void ZuvurIdadodivBalloonEffect::Update() { BreathScaleUpdate(); }

// Going away with its lantern: its tweens stop with it.
void ZuvurIdadodivBalloonEffect::OnDestroy() {
    if (BgRect) tween::TweenManager::Kill(BgRect->transform());
    if (Coin_IconNumberAuto) tween::TweenManager::Kill(Coin_IconNumberAuto->transform());
    IsCoinScaleEnable = false;
}
