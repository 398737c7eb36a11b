// The symbol effect player: name texts and their variants, hiding skeletons without a name, explicit lists,
// completion of every named animation, the delayed show, stopping and the held first frame, and copies of an
// effect finding their own skeletons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using engine::GameObject;
using skeleton::SkeletonGraphic;
using Names = std::vector<std::string>;

// Checks the symbol effect player on skeletons built in memory. Effect makes a root holding the
// player and one child per skeleton, and most tests then call Play with a name text and a variant
// index, or with a list of names. In a text, dots part the variants and underscores part the
// names, which go to the skeletons by position. Results are read back from the player's name
// lists, from track 0 of the skeletons and from active flags. The sticky reset also works from the
// lists alone, without a Play before it.
class SymbolEffectControllerTest : public slottest::SlotFixture {
protected:
    // An effect with `count` skeletons that know every animation named in `animations` ("win:1, glow:1").
    SymbolEffectController* Effect(int count, const std::string& animations =
                                                  "win:1, glow:1, win2:1, glow2:1, a:1, "
                                                  "b:1, c:1, idle:0.5") {
        GameObject* root = GameObject::Create("Effect");
        auto* effect = root->AddComponent<SymbolEffectController>();
        for (int i = 0; i < count; ++i) {
            GameObject* child = GameObject::Create("Skeleton" + std::to_string(i), root);
            auto* skeleton = child->AddComponent<SkeletonGraphic>();
            skeleton->animations = animations;
            // Automatic updating is off so that a completion test can move one skeleton with
            // Advance while the other stands still.
            skeleton->autoUpdate = false;
            // The position in EffectList matters: the name at the same position of the played list
            // belongs to this skeleton.
            effect->EffectList.emplace_back(skeleton);
        }
        return effect;
    }
    // Gives an empty string when track 0 is empty, so callers can compare a skeleton that plays
    // nothing without a null check.
    static std::string Playing(const SymbolEffectController* effect, std::size_t i) {
        auto entry = effect->EffectList[i]->state().GetCurrent(0);
        return entry == nullptr ? "" : entry->animationName();
    }
    static bool Shown(const SymbolEffectController* effect, std::size_t i) {
        return effect->EffectList[i]->gameObject()->activeSelf();
    }
};

TEST_F(SymbolEffectControllerTest, ANameTextSelectsItsVariant) {
    struct Case {
        const char* sentence;
        const char* text;
        int index;
        Names first;
    };
    // Index 2 is the one value here that picks the part after the dot. 0, 5 and -1 all end at the
    // first part, so an index outside the range still plays something.
    const Case cases[] = {
        {"index 1 plays the first variant", "win_glow.win2_glow2", 1, {"win", "glow"}},
        {"index 2 plays the second variant", "win_glow.win2_glow2", 2, {"win2", "glow2"}},
        {"index 0 falls back to the first variant", "win_glow.win2_glow2", 0, {"win", "glow"}},
        {"index 5 falls back to the first variant", "win_glow.win2_glow2", 5, {"win", "glow"}},
        {"a negative index falls back to the first variant", "win_glow.win2_glow2", -1, {"win", "glow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        SymbolEffectController* effect = Effect(2);
        effect->Play(c.index, c.text, false, true, true, nullptr, 0);
        EXPECT_EQ(effect->EffectNameList_N, c.first);
        EXPECT_EQ(Playing(effect, 0), c.first[0]);
        EXPECT_EQ(Playing(effect, 1), c.first[1]);
        // The second part is split into its own list even when the first one is played, as with
        // index 1.
        EXPECT_EQ(effect->EffectNameList2, (Names{"win2", "glow2"}));
    }
}

TEST_F(SymbolEffectControllerTest, AVariantMissingFromTheTextKeepsTheTemplateList) {
    SymbolEffectController* effect = Effect(2);
    // The list is filled beforehand, as a template would have it. The text a_b has no second part,
    // so Play fills EffectNameList1 with a and b, leaves this list alone, and index 2 plays idle.
    effect->EffectNameList2 = {"idle", "idle"};
    effect->Play(2, "a_b", false, true, true, nullptr, 0);
    EXPECT_EQ(effect->EffectNameList1, (Names{"a", "b"}));
    EXPECT_EQ(effect->EffectNameList_N, (Names{"idle", "idle"}));
    EXPECT_EQ(Playing(effect, 0), "idle");
}

TEST_F(SymbolEffectControllerTest, SkeletonsWithoutANameAreHidden) {
    SymbolEffectController* effect = Effect(3);
    effect->Play(1, "a_b", false, true, true, nullptr, 0);
    EXPECT_TRUE(Shown(effect, 0));
    EXPECT_TRUE(Shown(effect, 1));
    EXPECT_FALSE(Shown(effect, 2));
    // The double underscore yields an empty name in the middle: a, nothing, c. Skeleton 2 was
    // hidden by the call before and has to come back.
    effect->Play(1, "a__c", false, true, true, nullptr, 0);
    EXPECT_TRUE(Shown(effect, 0));
    EXPECT_FALSE(Shown(effect, 1));
    EXPECT_TRUE(Shown(effect, 2));
}

TEST_F(SymbolEffectControllerTest, TheListBeingPlayedDoesNotRestartButANameTextDoes) {
    SymbolEffectController* effect = Effect(1);
    const Names names{"win"};
    effect->Play(0, "", false, true, true, &names, 0);
    Frames(10);
    effect->EffectUpdate();
    const float played = effect->EffectList[0]->state().GetCurrent(0)->trackTime();
    // The player gets its own current list back by address, and the track time must stay as read
    // above. The name text below sets it to 0 although it names the same animation.
    effect->Play(0, "", false, true, true, &effect->EffectNameList_N, 0);
    EXPECT_FLOAT_EQ(effect->EffectList[0]->state().GetCurrent(0)->trackTime(), played);
    effect->Play(1, "win", false, true, true, nullptr, 0);
    EXPECT_FLOAT_EQ(effect->EffectList[0]->state().GetCurrent(0)->trackTime(), 0.0f);
}

TEST_F(SymbolEffectControllerTest, TwoSkeletonsOnOneNameCompleteTogether) {
    SymbolEffectController* effect = Effect(2);
    int completed = 0;
    effect->AllEffectCompleted = [&completed] { ++completed; };
    effect->Play(1, "win_win", false, true, true, nullptr, 0);
    EXPECT_FALSE(effect->Complete());
    // Only the first skeleton moves on: its one completion event names "win", which both positions play.
    effect->EffectList[0]->Advance(1.1f);
    EXPECT_TRUE(effect->Complete());
    EXPECT_EQ(completed, 1);
}

TEST_F(SymbolEffectControllerTest, CompleteWaitsForEveryNamedAnimation) {
    SymbolEffectController* effect = Effect(2);
    effect->Play(1, "win_idle", false, true, true, nullptr, 0);
    // idle lasts 0.5 s, so 0.6 s finishes it while win on the other skeleton has not moved. The
    // 1.1 s below then passes the 1 s of win.
    effect->EffectList[1]->Advance(0.6f);
    EXPECT_FALSE(effect->Complete());
    effect->EffectList[0]->Advance(1.1f);
    EXPECT_TRUE(effect->Complete());
    // Without skeletons there is nothing to wait for, so the effect counts as complete even before
    // a Play.
    EXPECT_TRUE(Effect(0)->Complete());
}

TEST_F(SymbolEffectControllerTest, ADelayedShowHidesForExactlyThatManyFrames) {
    SymbolEffectController* effect = Effect(1);
    // An alpha of 0.8 rather than 1 shows that the skeleton gets its own earlier value back, not
    // full opacity.
    effect->EffectList[0]->color.a = 0.8f;
    effect->Play(1, "win", false, true, true, nullptr, 1);
    EXPECT_FLOAT_EQ(effect->EffectList[0]->color.a, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(effect->EffectList[0]->color.a, 0.8f);
}

TEST_F(SymbolEffectControllerTest, StopFreezeAndLoop) {
    SymbolEffectController* effect = Effect(2);
    effect->Play(1, "win_glow", true, true, true, nullptr, 0);
    effect->Freeze();
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(effect->EffectList[0]->freeze);
    effect->Loop();
    EXPECT_TRUE(effect->EffectList[1]->startingLoop);
    effect->TimeScale_Set(2.0f);
    EXPECT_FLOAT_EQ(effect->EffectList[1]->timeScale, 2.0f);
    effect->Stop();
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->EffectList[0]->state().GetCurrent(0), nullptr);
    // Without skeletons Stop leaves the object alone.
    SymbolEffectController* empty = Effect(0);
    empty->Stop();
    EXPECT_TRUE(empty->gameObject()->activeSelf());
}

TEST_F(SymbolEffectControllerTest, StickyResetHoldsTheFirstFrameOfTheChosenVariant) {
    SymbolEffectController* effect = Effect(2);
    // The text played next has a single variant, so the names for index 2 must already be in this
    // list.
    effect->EffectNameList2 = {"win2", "glow2"};
    effect->Play(1, "win_glow", true, true, true, nullptr, 0);
    effect->Stop_Sticky_Reset(2);
    EXPECT_EQ(Playing(effect, 0), "win2");
    // The freeze comes a frame after the reset; until then the new animation is set but not held.
    EXPECT_FALSE(effect->EffectList[0]->freeze);
    Frames(1);
    EXPECT_TRUE(effect->EffectList[0]->freeze);
    EXPECT_TRUE(effect->EffectList[1]->freeze);
    // Another index keeps the names being played.
    effect->Stop_Sticky_Reset(7);
    EXPECT_EQ(Playing(effect, 1), "glow2");
}

TEST_F(SymbolEffectControllerTest, StickyResetWithFewerNamesThanSkeletonsStopsSafely) {
    SymbolEffectController* effect = Effect(3);
    // One name for three skeletons: the first plays it, the last has an empty track, yet it must
    // still be frozen a frame later, and the mismatch must leave a log entry.
    effect->EffectNameList3 = {"win"};
    effect->Stop_Sticky_Reset(3);
    EXPECT_EQ(Playing(effect, 0), "win");
    EXPECT_EQ(Playing(effect, 2), "");
    Frames(1);
    EXPECT_TRUE(effect->EffectList[2]->freeze);
    EXPECT_FALSE(logged.empty());
}

TEST_F(SymbolEffectControllerTest, ACopyPlaysItsOwnSkeletons) {
    SymbolEffectController* original = Effect(2);
    // The original is inactive when it is copied, so the copy is activated before it plays.
    original->gameObject()->SetActive(false);
    GameObject* copy = GameObject::Instantiate(original->gameObject());
    copy->SetActive(true);
    auto* effect = copy->GetComponent<SymbolEffectController>();
    effect->Play(1, "win_glow", false, true, true, nullptr, 0);
    ASSERT_EQ(effect->EffectList.size(), 2u);
    // The copied list must point at children of the copy. Had it kept the original's skeletons,
    // this parent would differ and the original's track 0 would be filled.
    EXPECT_EQ(effect->EffectList[1]->transform()->parent(), copy->transform());
    EXPECT_EQ(original->EffectList[0]->state().GetCurrent(0), nullptr);
}

}  // namespace
