/*
 * Checks the arithmetic that ties a RectTransform's corner offsets to its sizeDelta,
 * anchoredPosition and pivot, once for a child stretched over a parent rect and once for a root
 * with no rect above it. Each test sets one side of the relation and reads the other back, so a
 * change to either formula shows up here.
 */
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

class RectTransformTest : public engine_test::EngineFixture {};

RectTransform* Sized(GameObject* object, const Vector2& size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->CenterWithSize(size);
    return rect;
}

}  // namespace

TEST_F(RectTransformTest, OffsetsOfAStretchedChildFollowTheParentRect) {
    GameObject* panel = GameObject::Create("Panel");
    Sized(panel, {400, 300});
    GameObject* inner = GameObject::Create("Inner", panel);
    auto* rect = inner->AddComponent<RectTransform>();
    rect->Stretch();
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});

    EXPECT_EQ(rect->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{-30, -40}));
    // The size is offsetMax minus offsetMin, -30 - 10 = -40 across, and the position is offsetMin
    // plus half of that, 10 - 20 = -10. The rect is then 400 - 40 = 360 wide.
    EXPECT_EQ(rect->sizeDelta, (Vector2{-40, -60}));
    EXPECT_EQ(rect->anchoredPosition, (Vector2{-10, -10}));
    EXPECT_EQ(rect->rect(), (Rect{-180, -120, 360, 240}));

    // The parent's size reaches the child through the anchors.
    panel->GetComponent<RectTransform>()->sizeDelta = {500, 300};
    EXPECT_EQ(rect->rect().width, 460.0f);
}

TEST_F(RectTransformTest, SettingOneCornerLeavesTheOtherInPlace) {
    GameObject* root = GameObject::Create("Root");
    RectTransform* rect = Sized(root, {50, 60});
    rect->pivot = {0, 1};
    rect->anchoredPosition = {5, 5};
    // With the pivot at the top left, x runs from 5 to 5 + 50 and y from 5 - 60 up to 5.
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, -55}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{55, 5}));
    // No RectTransform above: the size is sizeDelta, placed around the pivot.
    EXPECT_EQ(rect->rect(), (Rect{0, -60, 50, 60}));

    rect->SetOffsetMax({65, 15});
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, -55}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{60, 70}));
    rect->SetOffsetMin({0, -60});
    EXPECT_EQ(rect->offsetMax(), (Vector2{65, 15}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{65, 75}));
}
