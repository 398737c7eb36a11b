/*
 * Builds and animates key meters, one per reel in a normal and a super set, with a count bubble
 * over each meter, a background and wild overlay per reel, and a column of hearts. Build comes
 * first: it finds or makes the objects and puts them in their hidden state. After that the
 * Initial_ methods set a still state at once, while the Effect_ and Use_ methods start coroutines
 * that work out what to change from the objects' active flags, not from a stored count. Meter
 * coroutines are held in running_ so that Initial_TopTip_Coroutine can stop them; those of the
 * reels, wilds and hearts are not. Tweens, waits, skeletons and particles run on unscaled time.
 */
#include "machines/wheel/KeyMeters_ZedereVarizedezo.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace {

using Panel = KeyMeters_ZedereVarizedezo;

constexpr float SlotSpacing = 40.0f;
constexpr float BubbleRise = 60.0f;
constexpr float HeartSpacing = 70.0f;

// The child `name` of `parent`, made (inactive when `hidden`) when the scene has none.
engine::GameObject* Child(engine::Transform* parent, const std::string& name, const engine::Vector3& at) {
    // An object already in the scene keeps its own position; `at` counts only for one made here.
    // Finding by name is also what lets Build run again without doubling objects.
    if (engine::Transform* found = parent->Find(name)) return found->gameObject();
    engine::GameObject* made = engine::GameObject::Create(name);
    made->transform()->SetParent(parent, false);
    made->transform()->SetLocalPosition(at);
    return made;
}

// Returns the component already on the object, or adds one, so a repeated build does not stack a
// second copy.
template <class T>
T* Part(engine::GameObject* object) {
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

// The animation list is filled in only when the scene gave none, so a list set in the scene wins.
// Unscaled time is forced either way, to stay in step with the real-time waits of the routines.
skeleton::SkeletonGraphic* Skeleton(engine::GameObject* object, const std::string& animations) {
    auto* skel = Part<skeleton::SkeletonGraphic>(object);
    if (skel->animations.empty()) skel->animations = animations;
    skel->unscaledTime = true;
    return skel;
}

particles::ParticleSystem* Sparkle(engine::Transform* parent, const std::string& name, bool looping) {
    engine::GameObject* object = Child(parent, name, engine::Vector3::zero());
    // Must be read before Part adds the component, or a new system could not be told from one the
    // scene supplied. Only a new one gets the loop, duration and lifetime below; a scene system
    // keeps its own.
    const bool made = object->GetComponent<particles::ParticleSystem>() == nullptr;
    auto* ps = Part<particles::ParticleSystem>(object);
    if (made) {
        ps->looping = looping;
        ps->playOnAwake = false;
        ps->duration =
            looping ? KeyMeters_ZedereVarizedezo::SparkleLoopSeconds : KeyMeters_ZedereVarizedezo::SparkleOnceSeconds;
        ps->startLifetime = KeyMeters_ZedereVarizedezo::SparkleLifetimeSeconds;
    }
    ps->useUnscaledTime = true;
    // Left inactive whatever the scene had, so nothing sparkles until Emit switches the object on.
    object->SetActive(false);
    return ps;
}

// Stops new particles, then drops the live ones, so none left from this run show up when Emit
// turns the object on again.
void Hide(particles::ParticleSystem* ps) {
    if (ps == nullptr) return;
    ps->Stop();
    ps->Clear();
    ps->gameObject()->SetActive(false);
}

// The object is activated before Play because Sparkle and Hide both leave it inactive.
void Emit(particles::ParticleSystem* ps) {
    if (ps == nullptr) return;
    ps->gameObject()->SetActive(true);
    ps->Play();
}

// Looks at the object's own flag, not its parents', so a key in the set that ShowSet has hidden
// still counts as shown.
bool Shown(engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(Panel::ShownAt, text); }

// Reels are counted from 0 in the code and from 1 in the reports: index 0 reads "reel 1".
std::string ReelName(std::int32_t r) { return "reel " + std::to_string(r + 1); }

void SetAlpha(engine::Image* image, float a) {
    if (image != nullptr) image->color.a = a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Objects

void KeyMeters_ZedereVarizedezo::BuildSet(MeterSet& set, const char* suffix, const std::array<float, Reels>& reelX,
                                          float meterY) {
    const std::string tail = suffix;
    engine::GameObject* container = Child(transform(), "TopTipContainer" + tail, engine::Vector3::zero());
    set.container = container;
    for (std::int32_t r = 0; r < Reels; ++r) {
        const std::string reel = std::to_string(r);
        engine::Transform* anchor =
            Child(container->transform(), "TopTipReel" + reel, engine::Vector3(reelX[r], meterY, 0.0f))->transform();
        // The first set built supplies the anchor, and Build does Normal first; the super set then
        // finds it taken and leaves it. SlotPosition falls back on this anchor.
        if (!TopTipReels[r]) TopTipReels[r] = anchor;
        auto& keys = set.keys[static_cast<std::size_t>(r)];
        // Only the list is emptied. The objects stay in the scene and are found again by name, so
        // a second build gives the same number of entries.
        keys.clear();
        for (std::int32_t i = 0; i < SlotsPerReel; ++i) {
            // Centres the slots on the reel: with three slots, i - 1 gives -1, 0 and 1, so x is
            // -40, 0 and 40.
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(SlotsPerReel - 1)) * SlotSpacing;
            const std::string name = "TopTipKeys" + reel + "_" + std::to_string(i) + tail;
            engine::GameObject* slot = Child(anchor, name, engine::Vector3(x, 0.0f, 0.0f));
            Part<engine::Image>(slot);
            engine::GameObject* effect = Child(slot->transform(), "Effect", engine::Vector3::zero());
            keys.push_back({slot, Skeleton(effect, TopTipKeyEffectName_Appear + ":1," + TopTipKeyEffectName_Loop + ":1"),
                            Sparkle(slot->transform(), "PS_Loop", true), Sparkle(slot->transform(), "PS_Once", false)});
        }
        // The text is a child of the background, so switching or scaling the background carries
        // the number along. Alpha is not shared, which is why the routines fade the two
        // separately.
        engine::GameObject* bg = Child(anchor, "TopTipKeyInfoBg" + reel + tail, engine::Vector3(0.0f, BubbleRise, 0.0f));
        engine::GameObject* info = Child(bg->transform(), "TopTipKeyInfo", engine::Vector3::zero());
        set.bubbles[static_cast<std::size_t>(r)] = {Part<engine::Image>(bg), Part<engine::Text>(info),
                                                    Sparkle(bg->transform(), "PS_Shine", false),
                                                    Sparkle(bg->transform(), "PS_Broken", false)};
    }
}

// Makes both meter sets, the hearts and the reel effects, then resets them all. The lists are
// refilled here, so call it when no routine is running: the routines hold references to list
// entries across their waits.
void KeyMeters_ZedereVarizedezo::Build(const std::array<float, Reels>& reelX, float meterY,
                                       const std::array<float, Rows>& rowY) {
    BuildSet(Normal, "", reelX, meterY);
    BuildSet(Super, "_Super", reelX, meterY);
    RightTips.clear();
    // The column stands one and a half reel steps right of the last reel: with reels 100 apart and
    // the last at 200, x is 350.
    engine::GameObject* hearts =
        Child(transform(), "RightTip", engine::Vector3(reelX[Reels - 1] + 1.5f * (reelX[1] - reelX[0]), 0.0f, 0.0f));
    for (std::int32_t i = 0; i < Hearts; ++i) {
        // Heart 0 is at the top and the column is centred on 0: three hearts stand at 70, 0 and
        // -70.
        const float y = (0.5f * static_cast<float>(Hearts - 1) - static_cast<float>(i)) * HeartSpacing;
        engine::GameObject* heart = Child(hearts->transform(), "RightTipHeart" + std::to_string(i),
                                          engine::Vector3(0.0f, y, 0.0f));
        Part<engine::Image>(heart);
        engine::GameObject* effect = Child(heart->transform(), "Effect", engine::Vector3::zero());
        RightTips.push_back({heart, Skeleton(effect, RightTipEffectName_Appear + ":2," + RightTipEffectName_Loop + ":1"),
                             Sparkle(heart->transform(), "PS", false)});
    }
    for (std::int32_t r = 0; r < Reels; ++r) {
        const std::string reel = std::to_string(r);
        // The background is placed at the middle row; with three rows, Rows / 2 is 1, the second
        // one.
        engine::GameObject* bg =
            Child(transform(), "ReelEffectBg" + reel, engine::Vector3(reelX[r], rowY[Rows / 2], 0.0f));
        engine::GameObject* transition = Child(bg->transform(), "ReelEffectTransition", engine::Vector3::zero());
        engine::GameObject* mask = Child(bg->transform(), "ReelEffectMask", engine::Vector3::zero());
        ReelEffects[static_cast<std::size_t>(r)] = {Part<engine::Image>(bg), Skeleton(transition, "animation:0.6"),
                                                    mask};
        auto& rows = WildEffects[static_cast<std::size_t>(r)];
        rows.clear();
        engine::GameObject* rect = Child(transform(), "WildEffectRect" + reel, engine::Vector3(reelX[r], 0.0f, 0.0f));
        for (std::int32_t row = 0; row < Rows; ++row) {
            engine::GameObject* at = Child(rect->transform(), "WildEffect" + reel + "_" + std::to_string(row),
                                           engine::Vector3(0.0f, rowY[row], 0.0f));
            // The skeleton sits on the row object itself and the particles below it, so the row's
            // active flag hides both.
            rows.push_back({at, Skeleton(at, "animation:1.2"), Sparkle(at->transform(), "WildPS", true)});
        }
    }
    EffectExtra = Child(transform(), "EffectExtra", engine::Vector3::zero())->transform();
    // Last among the siblings, so that what hangs under it is drawn over the meters and reels
    // built before it.
    EffectExtra->SetAsLastSibling();
    // Objects found in the scene may have been saved visible, so everything is reset to zero
    // rather than trusted to start hidden.
    for (MeterSet* set : {&Normal, &Super}) {
        for (std::int32_t r = 0; r < Reels; ++r) {
            Initial_TopTip_Keys(set == &Super, r, 0);
            Initial_TopTip_Info(set == &Super, r, 0);
        }
    }
    Initial_ReelEffect();
    Initial_WildEffect();
    Initial_RightTip(0);
}

// Switches only the containers. Keys and bubbles of the hidden set keep their own flags and come
// back as they were.
void KeyMeters_ZedereVarizedezo::ShowSet(bool super) {
    if (Normal.container) Normal.container->SetActive(!super);
    if (Super.container) Super.container->SetActive(super);
}

void KeyMeters_ZedereVarizedezo::Keep(engine::Coroutine running) {
    // Finished coroutines are dropped on each add, so the list holds only live ones plus the new
    // one and does not grow over a long game.
    std::erase_if(running_, [](const engine::Coroutine& held) { return !held.IsRunning(); });
    running_.push_back(std::move(running));
}

// Stops the kept meter coroutines wherever they are, which can leave a key or bubble halfway
// through its motion. Initial_TopTip_Keys and Initial_TopTip_Info then give it a settled look.
void KeyMeters_ZedereVarizedezo::Initial_TopTip_Coroutine() {
    for (const auto& running : running_) StopCoroutine(running);
    running_.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Still displays

void KeyMeters_ZedereVarizedezo::Initial_TopTip_Keys(bool super, std::int32_t r, std::int32_t n) {
    if (r < 0 || r >= Reels) return;
    auto& keys = Set(super).keys[static_cast<std::size_t>(r)];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        KeySlot& key = keys[i];
        if (!key.slot) continue;
        // A pop or drop tween started by KeysRoutine outlives its coroutine; left running, it
        // would overwrite the scale set below.
        tween::TweenManager::Kill(key.slot->transform());
        // The first n slots are lit: n = 2 lights slots 0 and 1. Zero or less lights none, and an
        // n above the slot count lights them all.
        const bool lit = static_cast<std::int32_t>(i) < n;
        key.slot->SetActive(lit);
        if (key.effect) {
            key.effect->gameObject()->SetActive(lit);
            if (lit) {
                // Undoes what earlier motion left behind: a dropped key ends at scale 0 and a used
                // key at alpha 0.
                key.slot->transform()->SetLocalScale(engine::Vector3::one());
                key.effect->color = engine::Color::white();
                key.effect->SetToSetupPose();
                key.effect->state().ClearTracks();
                key.effect->state().SetAnimation(0, TopTipKeyEffectName_Loop, true);
            }
        }
        Hide(key.psLoop);
        Hide(key.psOnce);
    }
}

// Shows the bubble at rest with n, or hides it with the text "0" when n is below 1. Scale, alpha
// and the number's position are put back because a burst or a roll may have changed them.
void KeyMeters_ZedereVarizedezo::Initial_TopTip_Info(bool super, std::int32_t r, std::int32_t n) {
    if (r < 0 || r >= Reels) return;
    Bubble& bubble = Set(super).bubbles[static_cast<std::size_t>(r)];
    if (!bubble.bg || !bubble.info) return;
    tween::TweenManager::Kill(bubble.bg->transform());
    tween::TweenManager::Kill(bubble.info->transform());
    bubble.info->text = n < 1 ? "0" : std::to_string(n);
    bubble.bg->gameObject()->SetActive(n >= 1);
    bubble.bg->transform()->SetLocalScale(engine::Vector3::one());
    SetAlpha(bubble.bg, 1.0f);
    bubble.info->color.a = 1.0f;
    bubble.info->transform()->SetLocalPosition(engine::Vector3::zero());
    Hide(bubble.shine);
    Hide(bubble.broken);
}

void KeyMeters_ZedereVarizedezo::Initial_ReelEffect() {
    for (auto& effect : ReelEffects) {
        if (effect.bg) {
            // The fade of ReelEffectRoutine is tied to the image, so it is killed by the image and
            // not by its transform. The alpha may stay partly faded; the next appearance sets the
            // colour to white again.
            tween::TweenManager::Kill(effect.bg.get());
            effect.bg->gameObject()->SetActive(false);
        }
        if (effect.mask) effect.mask->SetActive(false);
    }
}

void KeyMeters_ZedereVarizedezo::Initial_WildEffect() {
    for (auto& rows : WildEffects) {
        for (WildRow& row : rows) {
            if (row.rect) row.rect->SetActive(false);
            Hide(row.ps);
        }
    }
}

void KeyMeters_ZedereVarizedezo::Initial_RightTip(std::int32_t lit) {
    for (std::size_t i = 0; i < RightTips.size(); ++i) {
        Heart& heart = RightTips[i];
        // Hearts light from the top down: lit = 2 shows hearts 0 and 1. They go straight to the
        // loop, without the appear animation or sparkle of HeartRoutine.
        const bool on = static_cast<std::int32_t>(i) < lit;
        if (heart.heart) heart.heart->SetActive(on);
        if (heart.effect) {
            heart.effect->gameObject()->SetActive(on);
            if (on) heart.effect->state().SetAnimation(0, RightTipEffectName_Loop, true);
        }
        Hide(heart.ps);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Meter motion

void KeyMeters_ZedereVarizedezo::Effect_TopTip_Keys(bool super, std::int32_t r, std::int32_t target, std::int32_t max,
                                                    bool isEffect, float delay) {
    // Starting a run does not stop an earlier one on the same reel; only Initial_TopTip_Coroutine
    // does.
    Keep(StartCoroutine(KeysRoutine(super, r, target, max, isEffect, delay)));
}

void KeyMeters_ZedereVarizedezo::Effect_TopTip_Info(bool super, std::int32_t r, std::int32_t target, std::int32_t max,
                                                    bool isEffect, float delay) {
    Keep(StartCoroutine(InfoRoutine(super, r, target, max, isEffect, delay)));
}

void KeyMeters_ZedereVarizedezo::Use_TopTip_Keys(bool super, std::int32_t r, std::int32_t target) {
    Keep(StartCoroutine(UseKeysRoutine(super, r, target)));
}

void KeyMeters_ZedereVarizedezo::Use_TopTip_Info(bool super, std::int32_t r, std::int32_t target) {
    Keep(StartCoroutine(UseInfoRoutine(super, r, target)));
}

// Brings a reel's keys to `target`, slot by slot from the left: slots below it are lit if they
// were off, slots from it upward are dropped if they were on. With one key lit and target 2, slot
// 0 is left alone and slot 1 is lit. isEffect adds the pop, the drop and the sparkles; the waits
// for lighting happen either way.
engine::Routine KeyMeters_ZedereVarizedezo::KeysRoutine(bool super, std::int32_t r, std::int32_t target,
                                                        std::int32_t max, bool isEffect, float delay) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    if (r < 0 || r >= Reels) co_return;
    // A full meter is silent here because InfoRoutine plays its own sound when the bubble comes
    // up.
    if (target > 0 && target < max && PlaySound) PlaySound("KeyLight_AC");
    auto& keys = Set(super).keys[static_cast<std::size_t>(r)];
    // Remembers only the keys lit in this run, so that keys already looping are not restarted at
    // the end.
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        KeySlot& key = keys[i];
        if (!key.slot) continue;
        engine::Transform* moving = key.slot->transform();
        if (static_cast<std::int32_t>(i) < target) {
            if (!key.slot->activeSelf()) {
                key.slot->SetActive(true);
                if (isEffect) {
                    moving->SetLocalScale(engine::Vector3::zero());
                    tween::ScaleTo(moving, 1.0f, KeyPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
                }
            }
            // Checked apart from the slot, since a slot can be on while its effect is still off.
            if (key.effect && !key.effect->gameObject()->activeSelf()) {
                added.push_back(i);
                key.effect->gameObject()->SetActive(true);
                key.effect->color = engine::Color::white();
                key.effect->SetToSetupPose();
                key.effect->state().ClearTracks();
                key.effect->state().SetAnimation(0, TopTipKeyEffectName_Appear, false);
                if (isEffect) Emit(key.psOnce);
                // The wait is inside the loop, so keys light one after another and not together.
                co_await engine::WaitForSecondsRealtime(KeyStepSeconds);
            }
        } else if (key.slot->activeSelf()) {
            if (isEffect) {
                tween::ScaleTo(moving, 0.0f, KeyDropSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
                // The slot must stay active until the shrink is over, or the drop would not be
                // seen.
                co_await engine::WaitForSecondsRealtime(KeyDropSeconds);
            }
            key.slot->SetActive(false);
            if (key.effect) key.effect->gameObject()->SetActive(false);
            Hide(key.psLoop);
            Hide(key.psOnce);
            if (isEffect) co_await engine::WaitForSecondsRealtime(KeyGapSeconds);
        }
    }
    // Counts the keys newly lit, not the total, and says nothing when the run only dropped keys or
    // changed none.
    if (!added.empty())
        Report(ReelName(r) + (super ? "'s super meter" : "'s meter") + " lights " + std::to_string(added.size()) +
               (added.size() == 1 ? " key" : " keys") + ", " + std::to_string(target) + " of " + std::to_string(max));
    // Lets the appear animation of the last key play before the loop takes over its track.
    co_await engine::WaitForSecondsRealtime(KeyAppearSeconds);
    for (const std::size_t i : added) {
        if (keys[i].effect) keys[i].effect->state().SetAnimation(0, TopTipKeyEffectName_Loop, true);
        if (isEffect) Emit(keys[i].psLoop);
    }
    co_await engine::WaitForSecondsRealtime(KeySparkleSeconds);
    // Only the single burst is put away; the looping sparkle stays until the key is dropped, used
    // or reset.
    for (const std::size_t i : added) Hide(keys[i].psOnce);
}

// Slides the old number out by `out`, swaps the text out of place and slides the new one in from
// the opposite side. A positive `out` rolls upward, as InfoRoutine does for a gain; UseInfoRoutine
// passes a negative one to roll downward. It returns while the second slide is still running.
engine::Routine KeyMeters_ZedereVarizedezo::Roll(engine::Text* info, float out, std::int32_t n) {
    engine::Transform* number = info->transform();
    // An earlier roll may still be sliding in, as Roll does not wait for that part; two tweens
    // would pull the number both ways.
    tween::TweenManager::Kill(number);
    tween::LocalMoveYTo(number, out, RollSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(RollSeconds);
    number->SetLocalPosition(engine::Vector3(0.0f, -out, 0.0f));
    info->text = std::to_string(n);
    tween::LocalMoveYTo(number, 0.0f, RollSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

engine::Routine KeyMeters_ZedereVarizedezo::InfoRoutine(bool super, std::int32_t r, std::int32_t target,
                                                        std::int32_t max, bool isEffect, float delay) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    if (r < 0 || r >= Reels) co_return;
    Bubble& bubble = Set(super).bubbles[static_cast<std::size_t>(r)];
    if (!bubble.bg || !bubble.info) co_return;
    // The bubble belongs to a full meter. With max 3, target 2 leaves it as it is, target 0 hides
    // it, and target 3 shows "3" or rolls to it if it is already up.
    if (target < max) {
        if (target == 0) Initial_TopTip_Info(super, r, 0);
        co_return;
    }
    if (bubble.bg->gameObject()->activeSelf()) {
        Report(ReelName(r) + "'s bubble rolls to " + std::to_string(target) + " wild spins");
        co_await Roll(bubble.info, RollDistance, target);
        co_return;
    }
    bubble.bg->gameObject()->SetActive(true);
    bubble.bg->transform()->SetLocalScale(engine::Vector3::one());
    bubble.info->text = std::to_string(target);
    bubble.info->transform()->SetLocalPosition(engine::Vector3::zero());
    if (PlaySound) PlaySound("KeyLightThree_AC");
    Report(ReelName(r) + "'s bubble shines with " + std::to_string(target) + " wild spins");
    // Without the effect the bubble is simply there. With it, the alpha drops to 0 before the next
    // wait, so the bubble is not seen at full strength before it fades in.
    if (!isEffect) co_return;
    SetAlpha(bubble.bg, 0.0f);
    bubble.info->color.a = 0.0f;
    tween::FadeTo(bubble.bg.get(), 1.0f, BubbleFadeSeconds)->SetUpdate(true);
    tween::FadeTo(bubble.info.get(), 1.0f, BubbleFadeSeconds)->SetUpdate(true);
    Emit(bubble.shine);
    Emit(bubble.broken);
    // The fades run on by themselves; this wait is for the two one-shot particle systems, which
    // are then put away.
    co_await engine::WaitForSecondsRealtime(BubbleShineSeconds);
    Hide(bubble.shine);
    Hide(bubble.broken);
}

// Counts a bubble down as wild spins are used: `target` is what is left. Above 0 the number rolls
// down to it; at 0 or below the bubble bursts and is hidden.
engine::Routine KeyMeters_ZedereVarizedezo::UseInfoRoutine(bool super, std::int32_t r, std::int32_t target) {
    if (r < 0 || r >= Reels) co_return;
    Bubble& bubble = Set(super).bubbles[static_cast<std::size_t>(r)];
    if (!bubble.bg || !bubble.info) co_return;
    // Forces the bubble visible first, so the roll or burst can be seen even if it was hidden or
    // faded before.
    bubble.bg->gameObject()->SetActive(true);
    SetAlpha(bubble.bg, 1.0f);
    bubble.info->color.a = 1.0f;
    if (target > 0) {
        co_await Roll(bubble.info, -RollDistance, target);
        co_return;
    }
    // The last wild spin: the bubble grows and fades away.
    engine::Transform* grows = bubble.bg->transform();
    tween::TweenManager::Kill(grows);
    tween::ScaleTo(grows, 2.5f, BurstSeconds)->SetUpdate(true);
    tween::FadeTo(bubble.bg.get(), 0.0f, BurstSeconds)->SetUpdate(true);
    tween::FadeTo(bubble.info.get(), 0.0f, BurstSeconds)->SetUpdate(true);
    Hide(bubble.shine);
    Hide(bubble.broken);
    Report(ReelName(r) + "'s bubble bursts: its last wild spin");
    co_await engine::WaitForSecondsRealtime(BurstSeconds);
    // Hidden before the scale goes back to 1, so the jump from 2.5 is not seen.
    bubble.bg->gameObject()->SetActive(false);
    bubble.bg->transform()->SetLocalScale(engine::Vector3::one());
    bubble.info->text = "0";
}

// Fades out the keys from slot `target` upward, then switches them off. A negative target counts
// as 0 and clears the whole meter.
engine::Routine KeyMeters_ZedereVarizedezo::UseKeysRoutine(bool super, std::int32_t r, std::int32_t target) {
    if (r < 0 || r >= Reels) co_return;
    auto& keys = Set(super).keys[static_cast<std::size_t>(r)];
    bool faded = false;
    for (std::size_t i = static_cast<std::size_t>(std::max(target, 0)); i < keys.size(); ++i) {
        KeySlot& key = keys[i];
        if (!Shown(key.slot) || !key.effect) continue;
        tween::FadeColorAlpha(key.effect.get(), 0.0f, FadeSeconds)->SetUpdate(true);
        faded = true;
        // Starts each fade one frame after the last, for a slight ripple.
        co_await engine::NextFrame{};
    }
    // With no key showing there is nothing to report or wait for.
    if (!faded) co_return;
    Report(ReelName(r) + "'s keys fade out");
    // Counted from after the last fade began, so every key has finished before the loop below
    // switches it off. The alpha stays at 0 until KeysRoutine or Initial_TopTip_Keys sets the
    // colour to white.
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    for (std::size_t i = static_cast<std::size_t>(std::max(target, 0)); i < keys.size(); ++i) {
        KeySlot& key = keys[i];
        if (key.slot) key.slot->SetActive(false);
        if (key.effect) key.effect->gameObject()->SetActive(false);
        Hide(key.psLoop);
        Hide(key.psOnce);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Wild reels and hearts

void KeyMeters_ZedereVarizedezo::Effect_ReelEffect(std::int32_t r, bool appear) {
    // Not passed to Keep, so Initial_TopTip_Coroutine does not cut this short when the meters are
    // reset. The wild and heart effects start the same way.
    StartCoroutine(ReelEffectRoutine(r, appear));
}

void KeyMeters_ZedereVarizedezo::Effect_WildEffect(std::int32_t r, bool appear) {
    StartCoroutine(WildEffectRoutine(r, appear));
}

void KeyMeters_ZedereVarizedezo::Effect_RightTip(std::int32_t index) { StartCoroutine(HeartRoutine(index)); }

engine::Routine KeyMeters_ZedereVarizedezo::ReelEffectRoutine(std::int32_t r, bool appear) {
    if (r < 0 || r >= Reels) co_return;
    ReelEffect& effect = ReelEffects[static_cast<std::size_t>(r)];
    if (!effect.bg) co_return;
    engine::GameObject* bg = effect.bg->gameObject();
    if (appear) {
        // A background that is already up is left alone, so asking twice does not replay the
        // transition.
        if (bg->activeSelf()) co_return;
        tween::TweenManager::Kill(effect.bg.get());
        bg->SetActive(true);
        // Brings back full alpha after an earlier fade-out, which ends at 0.
        effect.bg->color = engine::Color::white();
        if (effect.transition) {
            effect.transition->gameObject()->SetActive(true);
            effect.transition->SetToSetupPose();
            effect.transition->state().SetAnimation(0, "animation", false);
        }
        if (effect.mask) effect.mask->SetActive(true);
        co_return;
    }
    if (!bg->activeSelf()) co_return;
    tween::FadeTo(effect.bg.get(), 0.0f, FadeSeconds)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    // The mask and transition stay on until the background has faded, so that they do not vanish
    // ahead of it.
    if (effect.mask) effect.mask->SetActive(false);
    if (effect.transition) {
        effect.transition->state().ClearTracks();
        effect.transition->gameObject()->SetActive(false);
    }
    bg->SetActive(false);
}

engine::Routine KeyMeters_ZedereVarizedezo::WildEffectRoutine(std::int32_t r, bool appear) {
    if (r < 0 || r >= Reels) co_return;
    auto& rows = WildEffects[static_cast<std::size_t>(r)];
    if (appear) {
        bool shown = false;
        for (WildRow& row : rows) {
            // Rows already showing are passed over, so a repeated call neither restarts their fade
            // nor reports again.
            if (!row.rect || row.rect->activeSelf()) continue;
            row.rect->SetActive(true);
            if (row.effect) {
                // Set to 0 before any wait, so the row fades in from nothing instead of flashing
                // at its old alpha.
                row.effect->color.a = 0.0f;
                row.effect->state().SetAnimation(0, "animation", true);
                tween::FadeColorAlpha(row.effect.get(), 1.0f, FadeSeconds)->SetUpdate(true);
            }
            Emit(row.ps);
            shown = true;
        }
        if (shown) Report(ReelName(r) + " turns wild: its background and wild overlay fade in");
        co_return;
    }
    bool fading = false;
    for (WildRow& row : rows) {
        if (!Shown(row.rect)) continue;
        if (row.effect) tween::FadeColorAlpha(row.effect.get(), 0.0f, FadeSeconds)->SetUpdate(true);
        fading = true;
        // Rows begin to fade one step apart. The full fade time is then waited after the last, so
        // three rows take three steps plus FadeSeconds, and all are switched off together.
        co_await engine::WaitForSecondsRealtime(WildRowStepSeconds);
    }
    if (!fading) co_return;
    Report(ReelName(r) + "'s wild overlay fades out");
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    for (WildRow& row : rows) {
        if (row.rect) row.rect->SetActive(false);
        Hide(row.ps);
    }
}

engine::Routine KeyMeters_ZedereVarizedezo::HeartRoutine(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= RightTips.size()) co_return;
    Heart& heart = RightTips[static_cast<std::size_t>(index)];
    // A heart already lit is left as it is, so a repeated call has no sound effect on the state
    // and no report.
    if (!heart.heart || heart.heart->activeSelf()) co_return;
    heart.heart->SetActive(true);
    if (heart.effect) {
        heart.effect->gameObject()->SetActive(true);
        heart.effect->SetToSetupPose();
        heart.effect->state().ClearTracks();
        heart.effect->state().SetAnimation(0, RightTipEffectName_Appear, false);
    }
    Emit(heart.ps);
    Report("heart " + std::to_string(index + 1) + " appears with its sparkle");
    co_await engine::WaitForSecondsRealtime(HeartAppearSeconds);
    // The appear animation runs once and the loop replaces it on the same track; the sparkle is
    // given a little longer before it is hidden.
    if (heart.effect) heart.effect->state().SetAnimation(0, RightTipEffectName_Loop, true);
    co_await engine::WaitForSecondsRealtime(HeartSparkleSeconds);
    Hide(heart.ps);
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

engine::Vector3 KeyMeters_ZedereVarizedezo::SlotPosition(bool super, std::int32_t r, std::int32_t slot) const {
    // Gives a world position in any case: the slot's own, the reel's anchor for a slot out of
    // range, or this object's for a reel out of range.
    if (r < 0 || r >= Reels) return transform()->position();
    const auto& keys = (super ? Super : Normal).keys[static_cast<std::size_t>(r)];
    if (slot >= 0 && static_cast<std::size_t>(slot) < keys.size() && keys[static_cast<std::size_t>(slot)].slot)
        return keys[static_cast<std::size_t>(slot)].slot->transform()->position();
    const auto& anchor = TopTipReels[static_cast<std::size_t>(r)];
    return anchor ? anchor->position() : transform()->position();
}

std::int32_t KeyMeters_ZedereVarizedezo::KeysShown(bool super, std::int32_t r) const {
    if (r < 0 || r >= Reels) return 0;
    std::int32_t n = 0;
    // Counts active slots, so a key that is shrinking or fading still counts until its routine
    // switches it off.
    for (const KeySlot& key : (super ? Super : Normal).keys[static_cast<std::size_t>(r)]) n += Shown(key.slot) ? 1 : 0;
    return n;
}

bool KeyMeters_ZedereVarizedezo::BubbleShown(bool super, std::int32_t r) const {
    if (r < 0 || r >= Reels) return false;
    const Bubble& bubble = (super ? Super : Normal).bubbles[static_cast<std::size_t>(r)];
    return bubble.bg && bubble.bg->gameObject()->activeSelf();
}

std::string KeyMeters_ZedereVarizedezo::BubbleText(bool super, std::int32_t r) const {
    if (r < 0 || r >= Reels) return {};
    const Bubble& bubble = (super ? Super : Normal).bubbles[static_cast<std::size_t>(r)];
    // The text outlives the bubble: a hidden one usually still reads "0", so BubbleShown is the
    // one to ask about visibility.
    return bubble.info ? bubble.info->text : std::string();
}

bool KeyMeters_ZedereVarizedezo::ReelEffectShown(std::int32_t r) const {
    // Stays true through the fade-out, as the background is switched off only at its end.
    return r >= 0 && r < Reels && ReelEffects[static_cast<std::size_t>(r)].bg &&
           ReelEffects[static_cast<std::size_t>(r)].bg->gameObject()->activeSelf();
}

std::int32_t KeyMeters_ZedereVarizedezo::WildRowsShown(std::int32_t r) const {
    if (r < 0 || r >= Reels) return 0;
    std::int32_t n = 0;
    for (const WildRow& row : WildEffects[static_cast<std::size_t>(r)]) n += Shown(row.rect) ? 1 : 0;
    return n;
}

std::int32_t KeyMeters_ZedereVarizedezo::HeartsShown() const {
    std::int32_t n = 0;
    for (const Heart& heart : RightTips) n += Shown(heart.heart) ? 1 : 0;
    return n;
}
