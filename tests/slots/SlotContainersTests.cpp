// The background, the reel container marker, the column mask effect and the win record's wild multiplier lookup.

#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/symbols/EffectColumnMaskEffect.h"
#include "slots/engine/IGameSceneView.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotReelsController.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Answers with whatever transform the test has stored in `middle`, and with null until one is
// stored. It doesn't own that transform.
class MiddleView : public IGameSceneView {
public:
    engine::Transform* MiddleContainer() const override { return middle; }
    engine::Transform* middle = nullptr;
};

class SlotContainersTest : public slottest::SlotFixture {
protected:
    // A background controller whose picture is a child rectangle stretched over its parent.
    SlotBgController* Background() {
        GameObject* bg = GameObject::Create("Bg");
        bg->AddComponent<engine::RectTransform>();
        GameObject* picture = GameObject::Create("BgPic", bg);
        picture->AddComponent<engine::RectTransform>()->Stretch();
        // The picture is wired by hand once the component exists, so whatever the controller does
        // while it is being added runs before `BgPic` is set.
        auto* controller = bg->AddComponent<SlotBgController>();
        controller->BgPic = picture->AddComponent<engine::Image>();
        return controller;
    }
};

TEST_F(SlotContainersTest, BackgroundShowsTheSpriteInOpaqueWhiteAtTheSizeItHad) {
    SlotBgController* bg = Background();
    EXPECT_EQ(SlotBgController::Instance, bg);
    // Starts from a transparent colour, so the white found below can only come from SetBg.
    bg->BgPic->color = engine::Color::clear();
    const auto sprite = sprites.Add("bg", 1280.0f, 720.0f);
    bg->SetBg(sprite);
    EXPECT_EQ(bg->BgPic->sprite, sprite);
    EXPECT_EQ(bg->BgPic->color, engine::Color::white());
    EXPECT_TRUE(bg->BgPic->GetComponent<engine::RectTransform>()->IsStretched());
}

TEST_F(SlotContainersTest, BackgroundAfterFullSizeShowsAtTheSpritesOwnSizeCentred) {
    MiddleView view;
    // Declared after `view`, so it is destroyed first and the service does not outlive the object
    // it points to.
    ScopedService<IGameSceneView> installed(&view);
    GameObject* middle = GameObject::Create("Middle");
    middle->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
    view.middle = middle->transform();
    SlotBgController* bg = Background();
    // An off-centre start, so that the zero position checked below has to be written by the
    // controller.
    bg->BgPic->transform()->SetLocalPosition({12.0f, 5.0f, 0.0f});

    // Full size is asked for before any sprite is given, so the 1280 by 720 expected below has to
    // be taken when SetBg brings the sprite.
    bg->SetBgFullSize();
    bg->SetBg(sprites.Add("bg", 1280.0f, 720.0f));
    const auto* rect = bg->BgPic->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(bg->IsBgFullSize());
    // With both anchors on one point, `sizeDelta` is the rectangle's own size; on a stretched
    // rectangle it would be the difference from the parent's size.
    EXPECT_EQ(rect->anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchorMax, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{1280.0f, 720.0f}));
    EXPECT_EQ(bg->BgPic->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(bg->BgPic->transform()->localScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));

    // A middle container at full scale leaves the picture's scale alone.
    middle->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The picture still carries 0.8 from the first half, so it goes back to 1 before the second
    // call.
    bg->BgPic->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    bg->SetBgFullSize();
    EXPECT_EQ(bg->BgPic->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(SlotContainersTest, BackgroundRectOffsetsFillTheParent) {
    SlotBgController* bg = Background();
    auto* rect = bg->BgPic->GetComponent<engine::RectTransform>();
    // Insets the picture by 10 and 20 at its lower left and by 5 and 6 at its upper right; zero
    // offsets afterwards mean that its edges lie on the parent's again.
    rect->SetOffsetMin({10.0f, 20.0f});
    rect->SetOffsetMax({-5.0f, -6.0f});
    bg->SetBgRectOffset();
    EXPECT_EQ(rect->offsetMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{0.0f, 0.0f}));
}

TEST_F(SlotContainersTest, InstancesLiveAsLongAsTheirObjects) {
    SlotBgController* bg = Background();
    GameObject* reels = GameObject::Create("Reels");
    auto* marker = reels->AddComponent<SlotReelsController>();
    EXPECT_EQ(SlotReelsController::Instance, marker);
    engine::Object::Destroy(reels);
    engine::Object::Destroy(bg->gameObject());
    // A frame runs before the statics are read, so that the destruction requested above has been
    // carried out.
    Frames(1);
    EXPECT_EQ(SlotReelsController::Instance, nullptr);
    EXPECT_EQ(SlotBgController::Instance, nullptr);
}

class ColumnMaskTest : public slottest::SlotFixture {
protected:
    // Builds a mask 160 wide and 150 high that is to grow to 450. The kind is a parameter because
    // the effect acts only on the height kind.
    EffectColumnMaskEffect* Mask(const char* type) {
        GameObject* object = GameObject::Create("Mask");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {160.0f, 150.0f};
        auto* mask = object->AddComponent<EffectColumnMaskEffect>();
        mask->Type = type;
        mask->Rect_Cur = rect;
        mask->Height_End = 450.0f;
        return mask;
    }
};

TEST_F(ColumnMaskTest, HeightExpansionGrowsOnRealTimeWhileTheGameClockIsPaused) {
    EffectColumnMaskEffect* mask = Mask(EffectColumnMaskEffect::kHeightExpansion);
    // At a time scale of 0, an effect driven by game time would stay at 150.
    engine::Time::SetTimeScale(0.0f);
    mask->Effect_HeightExpansion(1.0f);
    // 23 frames have to end inside the one-second effect and 46 beyond it, so both counts depend
    // on the frame length that Frames uses.
    Frames(23);
    EXPECT_GT(mask->Rect_Cur->sizeDelta.y, 150.0f);
    EXPECT_LT(mask->Rect_Cur->sizeDelta.y, 450.0f);
    Frames(23);
    EXPECT_EQ(mask->Rect_Cur->sizeDelta, (Vector2{160.0f, 450.0f}));
    // The time scale is shared by the whole process and has to be put back for later tests. The
    // checks above are EXPECT, which do not leave the test, so this line is reached even when one
    // fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ColumnMaskTest, ItsOwnTimeReplacesTheCallersAndToTarSetsTheHeightAtOnce) {
    EffectColumnMaskEffect* mask = Mask(EffectColumnMaskEffect::kHeightExpansion);
    mask->EffectTimeSet = 0.2f;
    // Ten frames are far short of the five seconds passed here, as the test above finds 23 frames
    // inside one second. Reaching 450 therefore shows that the mask's own 0.2 was used.
    mask->Effect_HeightExpansion(5.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(mask->Rect_Cur->sizeDelta.y, 450.0f);

    EffectColumnMaskEffect* other = Mask(EffectColumnMaskEffect::kHeightExpansion);
    other->Effect_HeightExpansion_ToTar();
    EXPECT_FLOAT_EQ(other->Rect_Cur->sizeDelta.y, 450.0f);
}

TEST_F(ColumnMaskTest, OtherKindsAndMissingRectanglesDoNothing) {
    EffectColumnMaskEffect* mask = Mask("WidthExpansion");
    mask->Effect_HeightExpansion(0.1f);
    mask->Effect_HeightExpansion_ToTar();
    Frames(10);
    EXPECT_FLOAT_EQ(mask->Rect_Cur->sizeDelta.y, 150.0f);
    EffectColumnMaskEffect* bare = Mask(EffectColumnMaskEffect::kHeightExpansion);
    // No check follows for this mask: both calls and the frames after them only have to get by
    // without a rectangle.
    bare->Rect_Cur = nullptr;
    bare->Effect_HeightExpansion(0.1f);
    bare->Effect_HeightExpansion_ToTar();
    Frames(10);
}

}  // namespace

namespace {

TEST(LineRewardDataTest, FindsTheWildMultiplierOfACell) {
    LineRewardData win;
    EXPECT_EQ(win.LineRewardWildDataGet(0, 0), nullptr);
    auto first = std::make_shared<LineRewardWildData>(LineRewardWildData{1, 2, 3});
    auto second = std::make_shared<LineRewardWildData>(LineRewardWildData{1, 2, 5});
    // The first entry has the coordinates of the cell asked for swapped, so a lookup that mixed
    // them up would return it. The other two share cell 1, 2 with multipliers 3 and 5, and the
    // earlier one has to win.
    win.WildMultiplier_NoLine = std::vector<std::shared_ptr<LineRewardWildData>>{
        std::make_shared<LineRewardWildData>(LineRewardWildData{2, 1, 4}), first, second};
    EXPECT_EQ(win.LineRewardWildDataGet(1, 2), first);
    EXPECT_EQ(win.LineRewardWildDataGet(2, 2), nullptr);
    // Filling the list leaves this separate total at 0.
    EXPECT_EQ(win.Multiplier_NoLine, 0);
}

}  // namespace
