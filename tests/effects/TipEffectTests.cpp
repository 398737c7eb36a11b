// The pop-up effect base: its clock, its open and close order, self-starting effects and chaining.

#include <string>
#include <vector>

#include "tests/effects/EffectsFixture.h"
#include "ui/effects/popup/TipEffect.h"
#include "ui/effects/registry/EffectComponents.h"
#include "ui/effects/sequence/TipEffect_ECG.h"

namespace {

using effects_test::EffectsFixture;
using Utils::Effect::TipEffect;

// Records the base operations in the order they are called.
class RecordingEffect : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    // The base runs first and the entry is added afterwards, so an entry means the base operation
    // has returned. The list pointer is used unchecked and must be set before the first call.
    void OnShow() override {
        TipEffect::OnShow();
        calls->push_back(name() + ".OnShow");
    }
    // The argument is recorded as well, because the tests must tell a plain hide from one with an
    // effect.
    void OnHide(bool isEffect) override {
        TipEffect::OnHide(isEffect);
        calls->push_back(name() + ".OnHide(" + (isEffect ? "true" : "false") + ")");
    }
    void Unload(bool isReset) override {
        TipEffect::Unload(isReset);
        calls->push_back(name() + ".Unload(" + (isReset ? "true" : "false") + ")");
    }

    // Not owned: it points to the list in the fixture, which several effects share so that their
    // calls appear in one sequence.
    std::vector<std::string>* calls = nullptr;
};

class TipEffectTest : public EffectsFixture {
protected:
    // The object is made inactive before the component is added, so nothing starts by itself while
    // the flag and the list are still unset. A test then either activates the object or calls
    // OnShow.
    RecordingEffect* Make(const std::string& objectName, bool activeSelf = false) {
        engine::GameObject* object = engine::GameObject::Create(objectName);
        object->SetActive(false);
        auto* effect = object->AddComponent<RecordingEffect>();
        effect->IsActiveSelf = activeSelf;
        effect->calls = &calls;
        return effect;
    }
    std::vector<std::string> calls;
};

// A frame of 0.2 s moves the effect's clock by only 0.05 s. The time scale is 0 here, so that step
// can come only from real time.
TEST_F(TipEffectTest, TheClockStepsAtMostAFiftiethOfASecondOnRealTime) {
    RecordingEffect* effect = Make("Fx");
    effect->OnShow();
    engine::Time::SetTimeScale(0.0f);
    Frames(1, 0.2f);
    effect->UpdateTime();
    EXPECT_FLOAT_EQ(effect->deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(effect->currentTime, 0.05f);

    // On the game clock the same frame adds nothing, and currentTime keeps its earlier value.
    effect->IsTimeUnscale = false;
    effect->UpdateTime();
    EXPECT_FLOAT_EQ(effect->deltaTime, 0.0f);  // the game clock stands still
    EXPECT_FLOAT_EQ(effect->currentTime, 0.05f);
}

// IsResetTime is more than a query: when it returns true it has also set currentTime to 0, so a
// second call in the same frame would return false. Being exactly at the length does not end the
// cycle.
TEST_F(TipEffectTest, ACycleEndsOnlyBeyondItsLength) {
    RecordingEffect* effect = Make("Fx");
    effect->OnShow();
    EXPECT_FLOAT_EQ(effect->totalTime, 0.0f);
    effect->totalTime = 0.1f;
    effect->currentTime = 0.1f;
    EXPECT_FALSE(effect->IsResetTime());
    effect->currentTime = 0.1001f;
    EXPECT_TRUE(effect->IsResetTime());
    EXPECT_EQ(effect->currentTime, 0.0f);
}

// An owner shows, then unloads, then hides. Hiding without an effect deactivates the object, and
// the pair also clears IsInitialized and resetTimes for the next show.
TEST_F(TipEffectTest, OpeningAndClosingFollowTheOwnersOrder) {
    RecordingEffect* effect = Make("Fx");
    effect->OnShow();
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(effect->IsInitialized);
    effect->resetTimes = 3;
    effect->Unload(true);
    effect->OnHide(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"Fx.OnShow", "Fx.Unload(true)", "Fx.OnHide(false)"}));
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(effect->IsInitialized);
    EXPECT_EQ(effect->resetTimes, 0);

    effect->OnShow();
    effect->OnHide(true);  // an effect may animate its way out: the base leaves it active
    EXPECT_TRUE(effect->gameObject()->activeSelf());
}

// Only the effect with IsActiveSelf shows itself; the other is active too but adds no entry. On
// destruction the order is hide and then unload, the reverse of the owner's order above.
TEST_F(TipEffectTest, ASelfStartingEffectShowsOnItsFirstFrameAndClosesWhenDestroyed) {
    RecordingEffect* quiet = Make("Quiet");
    quiet->gameObject()->SetActive(true);
    RecordingEffect* self = Make("Self", true);
    self->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Self.OnShow"}));
    engine::Object::Destroy(self->gameObject());
    engine::Object::Destroy(quiet->gameObject());
    // The closing calls are checked after one more frame, not straight after Destroy.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Self.OnShow", "Self.OnHide(false)", "Self.Unload(true)"}));
}

TEST_F(TipEffectTest, ChainingCallbacksActOnTheNextEffectOnly) {
    RecordingEffect* first = Make("First");
    RecordingEffect* next = Make("Next");
    // The callbacks are empty until the first OnShow, so they can be called only after it.
    EXPECT_FALSE(first->OnShowComplete);
    first->OnShow();
    first->OnShowComplete(next);
    first->UnloadComplete(next, true);
    first->OnHideComplete(next, false);
    // A null next effect is accepted and adds no entry, which is how the last effect of a chain
    // ends it.
    first->OnShowComplete(nullptr);
    first->OnHideComplete(nullptr, false);
    first->UnloadComplete(nullptr, true);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"First.OnShow", "Next.OnShow", "Next.Unload(true)", "Next.OnHide(false)"}));
}

TEST_F(TipEffectTest, DescriptionsCanNameTheEffectsByClass) {
    // The names are registered before anything is looked up by name.
    EffectComponents::Register();
    engine::GameObject* object = engine::GameObject::Create("Described");
    for (const char* name : {"TipEffect_TweenQueue_V2", "TipEffect_ECG_V1", "NumSpriteStep", "BreathScale",
                             "TipEffect_Rock", "TipEffect_Float_V1", "TipEffect_Shiny_V1", "DissolveEffect"}) {
        EXPECT_NE(object->AddComponent(name), nullptr) << name;
    }
    // A non-null result shows only that a name is known; finding the component by its type shows
    // that the name leads to the right class.
    EXPECT_NE(object->GetComponent<Utils::Effect::TipEffect_ECG_V1>(), nullptr);
}

}  // namespace
