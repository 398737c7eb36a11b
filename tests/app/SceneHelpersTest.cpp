/*
 * Tests the scene helpers: switching, resetting, cloning and finding objects, button and sprite
 * states, pop-up scaling, world to UI coordinates, label widths and vector arithmetic. Most tests
 * build a small object tree and step the engine by hand, since destruction and tweens take effect
 * only as frames pass. Time scale, screen size and installed services are shared engine state, and
 * the pop-up test sets the time scale back when it is done. The vector tests at the end need no
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/ExtensionScene.h"
#include "app/scenes/UIExtensionScene.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "app/text/ExtensionMethod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/resources/Font.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "tests/tween/CleanFrameLoopTest.h"

// Stand-ins for the game scene's press and release effects: they record what the button helpers pass on.
class Button_Press : public engine::Component {
public:
    // One entry for each call, in order, so a test sees how often the helper called as well as
    // with what value.
    std::vector<bool> enables;
    void SetEnable(bool inIsEnable) { enables.push_back(inIsEnable); }
};

// A separate type, because the helpers take the press and release effects as different components.
// Both classes stay outside the unnamed namespace below, where they would be types of their own
// that the helpers could not name.
class Button_Release : public engine::Component {
public:
    std::vector<bool> enables;
    void SetEnable(bool inIsEnable) { enables.push_back(inIsEnable); }
};

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The 0.3 s effects last 13.5 of these frames, so 14 steps (about 0.311 s) are enough to finish
// one.
constexpr float kFrame = 1.0f / 45.0f;

class SceneHelpersTest : public CleanFrameLoopTest {
protected:
    // Canvas/Panel with children A, B, C.
    GameObject* Panel() {
        // Only the panel is returned; a test that needs the canvas reaches it as the panel's
        // parent.
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* panel = GameObject::Create("Panel", canvas);
        for (const char* name : {"A", "B", "C"}) GameObject::Create(name, panel);
        return panel;
    }
};

TEST_F(SceneHelpersTest, ChildrenSwitchesAndPaths) {
    GameObject* panel = Panel();
    engine::Transform* t = panel->transform();
    Extension::Transform_ActiveOneChild(t, 1);
    EXPECT_FALSE(t->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(t->GetChild(1)->gameObject()->activeSelf());
    // -1 matches no child, which makes it the way to switch all of them off.
    Extension::Transform_ActiveOneChild(t, -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(t->GetChild(i)->gameObject()->activeSelf()) << i;

    EXPECT_EQ(Extension::GetRootPath(t->GetChild(2)->gameObject()), "Canvas/Panel/C");
    // The two path helpers differ only in the leading slash.
    EXPECT_EQ(Extension::GetPath(t->GetChild(2)->gameObject()), "/Canvas/Panel/C");
    EXPECT_EQ(Extension::GetRootPath(panel->transform()->parent()->gameObject()), "Canvas");
    EXPECT_EQ(Extension::GetPath(panel->transform()->parent()->gameObject()), "/Canvas");
    EXPECT_THROW(Extension::GetPath(nullptr), std::invalid_argument);

    std::vector<engine::Ref<GameObject>> objects{t->GetChild(0)->gameObject(), t->GetChild(1)->gameObject()};
    // The flag is the state to look for: false asks whether all the objects are inactive.
    EXPECT_TRUE(Extension::IsAllObjectsActive(objects, false));
    t->GetChild(1)->gameObject()->SetActive(true);
    EXPECT_FALSE(Extension::IsAllObjectsActive(objects, false));
    // A Ref can outlive its object, so the list still has two entries after the destroyed one is
    // gone.
    engine::Object::Destroy(t->GetChild(1)->gameObject());
    engine::Engine::Step(kFrame);
    EXPECT_TRUE(Extension::IsAllObjectsActive(objects, false));  // the destroyed one is skipped
    // With no list there is nothing to contradict the question, so the answer is true.
    EXPECT_TRUE(Extension::IsAllObjectsActive(std::optional<std::vector<engine::Ref<GameObject>>>(), true));

    Extension::Transform_DestroyChild(t);
    // Two, not three, because B was destroyed above.
    EXPECT_EQ(t->childCount(), 2);  // removed at the end of the frame
    engine::Engine::Step(kFrame);
    EXPECT_EQ(t->childCount(), 0);
}

TEST_F(SceneHelpersTest, ResetScaleAndPlace) {
    GameObject* panel = Panel();
    engine::Transform* first = panel->transform()->GetChild(0);
    first->SetLocalPosition(Vector3(1, 2, 3));
    first->SetLocalScale(Vector3(2, 2, 2));
    first->SetLocalEulerAngles(Vector3(0, 0, 90));
    first->gameObject()->SetActive(false);
    // An index of -1 means last, here position 2 of three children. The reset also switches the
    // object back on.
    Extension::TransformReset(first->gameObject(), -1);
    EXPECT_EQ(first->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(first->localScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(first->localEulerAngles().z, 0.0f, 1e-4f);
    EXPECT_EQ(first->GetSiblingIndex(), 2);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Extension::TransformReset(first, 0);
    EXPECT_EQ(first->GetSiblingIndex(), 0);

    // Scales by vector times factor: (1, 2, 1) * 0.5 = (0.5, 1, 0.5). The first flag covers the
    // children and the second adds the panel itself.
    Extension::TransformAndChilrenScale(panel->transform(), Vector3(1, 2, 1), 0.5f, true, false);
    EXPECT_EQ(panel->transform()->GetChild(1)->localScale(), Vector3(0.5f, 1, 0.5f));
    EXPECT_EQ(panel->transform()->localScale(), Vector3(1, 1, 1));
    Extension::TransformAndChilrenScale(panel->transform(), Vector3(3, 3, 3), 1.0f, true, true);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(3, 3, 3));
    // With the first flag false the second has no effect, and the panel keeps its scale of 3.
    Extension::TransformAndChilrenScale(panel->transform(), Vector3(9, 9, 9), 1.0f, false, true);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(3, 3, 3));

    Extension::SetLPosY(first, 4);
    Extension::SetLPosZ(first, 5);
    EXPECT_EQ(first->localPosition(), Vector3(0, 4, 5));
    // SetPosX works in world space, unlike the two local setters above. The panel is still scaled
    // by 3, so the local y of 4 reads as 12 in the world.
    Extension::SetPosX(first, 7);
    EXPECT_NEAR(first->position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(first->position().y, 4.0f * 3.0f, 1e-4f);  // other components of the world position kept
    EXPECT_THROW(Extension::SetPosX(nullptr, 1), std::invalid_argument);
}

TEST_F(SceneHelpersTest, InstantiateAndFind) {
    GameObject* panel = Panel();
    GameObject* original = GameObject::Create("Card");
    original->AddComponent<engine::Image>();
    // With these flags the copy becomes the first child and starts inactive; the two-argument form
    // below puts its copy last and leaves it active.
    GameObject* clone =
        Extension::Instantiate(original, panel->transform(), Vector3(1, 1, 0), Vector3(2, 2, 2), false, true, false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), panel->transform());
    EXPECT_EQ(clone->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(clone->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(clone->activeSelf());

    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy.
    engine::Image* image = Extension::Instantiate(original->GetComponent<engine::Image>(), panel->transform());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->transform()->parent(), panel->transform());
    EXPECT_EQ(image->transform()->GetSiblingIndex(), panel->transform()->childCount() - 1);
    EXPECT_TRUE(image->gameObject()->activeSelf());

    // The search by name has to return the original, although two copies of it now sit under the
    // panel.
    EXPECT_EQ(Extension::FindGetComponent<engine::Image>("Card"), original->GetComponent<engine::Image>());
    EXPECT_EQ(Extension::FindGetComponent<engine::Image>("Nowhere"), nullptr);
    // A exists but carries no Image, which gives null just as a missing object does.
    EXPECT_EQ(Extension::FindGetComponent<engine::Image>(panel->transform(), "A"), nullptr);
    // The inactive clone took index 0, so index 1 is now A, the object the path below looks for.
    panel->transform()->GetChild(1)->gameObject()->AddComponent<engine::Button>();
    EXPECT_NE(Extension::FindGetComponent<engine::Button>(panel->transform()->parent(), "Panel/A"), nullptr);
}

TEST_F(SceneHelpersTest, ButtonsAndSprites) {
    GameObject* object = GameObject::Create("Spin");
    auto* button = object->AddComponent<engine::Button>();
    auto* ownPress = object->AddComponent<Button_Press>();
    auto* ownRelease = object->AddComponent<Button_Release>();
    // The helper finds both effects on the button's own object and passes the same value to each.
    Extension::Btn_InteractableSet(button, false);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(ownPress->enables, std::vector<bool>{false});
    EXPECT_EQ(ownRelease->enables, std::vector<bool>{false});

    GameObject* elsewhere = GameObject::Create("Effects");
    auto* givenPress = elsewhere->AddComponent<Button_Press>();
    // A null effect falls back to the one on the button's object, so ownRelease hears this call
    // while ownPress does not.
    Extension::ToggleState(button, true, givenPress, nullptr);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(givenPress->enables, std::vector<bool>{true});
    EXPECT_EQ(ownPress->enables, std::vector<bool>{false});  // the given one replaces the object's own
    EXPECT_EQ(ownRelease->enables, (std::vector<bool>{false, true}));
    Extension::Btn_InteractableSet(nullptr, true);  // a missing button is nothing

    auto on = engine::Sprite::Placeholder("on", 10, 10);
    auto onPressed = engine::Sprite::Placeholder("on_pressed", 10, 10);
    auto off = engine::Sprite::Placeholder("off", 10, 10);
    auto offPressed = engine::Sprite::Placeholder("off_pressed", 10, 10);
    // The button has no Image yet, and that throws, whereas a missing button above is ignored.
    EXPECT_THROW(Extension::ToggleSprite(button, on, onPressed, off, offPressed, true),
                 std::invalid_argument);  // no image
    auto* image = object->AddComponent<engine::Image>();
    Extension::ToggleSprite(button, on, onPressed, off, offPressed, true);
    EXPECT_EQ(image->sprite, on);
    // The image and the pressed state change together; the highlighted sprite stays unset.
    EXPECT_EQ(button->spriteState.pressedSprite, onPressed);
    EXPECT_EQ(button->spriteState.highlightedSprite, nullptr);
    Extension::ToggleSprite(button, on, onPressed, off, offPressed, false);
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(button->spriteState.pressedSprite, offPressed);

    // Null entries are skipped, and the match is by sprite name.
    EXPECT_EQ(Extension::FindSpriteInArray(std::vector<std::shared_ptr<engine::Sprite>>{nullptr, off, on}, "on"), on);
    EXPECT_EQ(Extension::FindSpriteInArray(std::vector<std::shared_ptr<engine::Sprite>>{off}, "on"), nullptr);
    EXPECT_EQ(Extension::FindSpriteInArray(std::optional<std::vector<std::shared_ptr<engine::Sprite>>>(), "on"),
              nullptr);

    auto texture = std::make_shared<engine::Texture2D>(64, 32);
    // Without further arguments the sprite covers the whole texture and has its pivot at the
    // centre.
    auto sprite = Extension::Sprite_Create(texture);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->texture, texture);

    // Only alpha is replaced; the colour channels pass through.
    EXPECT_EQ(Extension::Color_SetAlpha(engine::Color(0.2f, 0.4f, 0.6f, 1), 0.5f),
              engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(Extension::Color_WhiteAlpha(0.25f), engine::Color(1, 1, 1, 0.25f));
    EXPECT_EQ(Extension::Color_BlackAlpha(0.75f), engine::Color(0, 0, 0, 0.75f));
}

TEST_F(SceneHelpersTest, PopUpScaleEffectsRunOnRealTime) {
    engine::Transform* popup = GameObject::Create("Store")->transform();
    float earlier = 0.0f;
    bool earlierCompleted = false;
    // A long competing tween on the same transform. If the pop did not stop it, the two would
    // fight over the scale.
    tween::ScaleTo(popup, 5.0f, 10.0f)->OnComplete([&] { earlierCompleted = true; });
    // One frame lets the first tween move the scale, so the pop's own starting value can be told
    // from it.
    engine::Engine::Step(kFrame);
    earlier = popup->localScale().x;

    engine::Time::SetTimeScale(0.0f);  // a modal pop-up stops the game clock
    Extension::Effect_CommonPop(popup, 1.0f, 0.3f);
    EXPECT_FALSE(earlierCompleted);  // stopped without completing
    EXPECT_NE(popup->localScale().x, earlier);
    // The start scale is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(popup->localScale().x, 0.00001f);
    float highest = 0.0f;
    // With the time scale at 0 a tween on game time would never move, so reaching the end shows
    // that the pop uses real time.
    for (int i = 0; i < 14; ++i) {
        engine::Engine::Step(kFrame);
        highest = std::max(highest, popup->localScale().x);
    }
    EXPECT_GT(highest, 1.0f);  // overshoots, then settles
    EXPECT_EQ(popup->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(earlierCompleted);
    EXPECT_EQ(tween::TweenManager::ActiveCount(popup), 0);

    // The tween is returned so that a caller can add its own completion, such as hiding the pop-up
    // once it is closed.
    auto close = Extension::Effect_CommonClose(popup, 0.0f, 0.3f);
    bool closed = false;
    close->OnComplete([&] { closed = true; });
    engine::Engine::Step(kFrame);
    EXPECT_GT(popup->localScale().x, 1.0f);  // pulls back first
    engine::Engine::StepFrames(14, kFrame);
    EXPECT_TRUE(closed);
    EXPECT_EQ(popup->localScale(), Vector3(0, 0, 0));
    // The time scale is global and would freeze game time for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SceneHelpersTest, WorldToUiPositions) {
    engine::Screen::SetResolution(1920, 1080);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Ten units behind the origin, so points at z = 0 have a depth of 10.
    cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();

    const Vector3 centre = UIExtension::WorldToRectTransformMiddlePosition(camera, Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    // Depth is scaled by the same UI-to-screen ratio as x and y: 10 * 1280 / 1920 = 6.6667.
    EXPECT_NEAR(centre.z, 10.0f * 1280.0f / 1920.0f, 1e-4f);

    // The world point the camera shows at the top-right corner, 10 in front of it.
    const float pixelsPerUnit = 540.0f / camera->orthographicSize;
    const Vector3 corner(960.0f / pixelsPerUnit, 540.0f / pixelsPerUnit, 0.0f);
    const Vector3 screen = UIExtension::WorldToScreenPoint(camera, corner);
    EXPECT_NEAR(screen.x, 1920.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 1080.0f, 1e-3f);
    // Measured from the lower left corner: 1920 * 2/3 = 1280 and 1080 * 2/3 = 720.
    const Vector3 left = UIExtension::WorldToRectTransformLeftPosition(camera, corner);
    EXPECT_NEAR(left.x, 1280.0f, 1e-3f);
    EXPECT_NEAR(left.y, 720.0f, 1e-3f);
    EXPECT_NEAR(left.z, 6.6667f, 1e-3f);
    // Same point measured from the centre, so half the UI size comes off: 1280 - 640 = 640 and 720
    // - 360 = 360.
    const Vector3 middle = UIExtension::WorldToRectTransformMiddlePosition(camera, corner);
    EXPECT_NEAR(middle.x, 640.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 360.0f, 1e-3f);

    IGameScreen portrait;  // a portrait machine is open
    portrait.SetIsGameVertical(true);
    {
        // The portrait screen counts only inside this block. The UI is then 720 wide, so the right
        // edge maps to 720 instead of 1280.
        ScopedService<IGameScreen> open(&portrait);
        EXPECT_NEAR(UIExtension::WorldToRectTransformLeftPosition(camera, corner).x, 720.0f, 1e-3f);
    }
    EXPECT_THROW(UIExtension::WorldToScreenPoint(nullptr, corner), std::invalid_argument);
}

TEST_F(SceneHelpersTest, LabelWidthsFromGlyphAdvances) {
    // The widths below come from this font, so without it the test stops here.
    ASSERT_NE(engine::Font::Default(), nullptr);
    GameObject* object = GameObject::Create("Label");
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = 20;
    auto width = [&](const std::string& text) {
        label->text = text;
        return Extension::CalculateTextWidth(label);
    };
    const int a = width("W"), b = width("i");
    EXPECT_GT(a, b);
    EXPECT_GT(b, 0);
    // The width is the plain sum of the advances, with no kerning between letters.
    EXPECT_EQ(width("Wi"), a + b);
    EXPECT_EQ(width(""), 0);
    EXPECT_EQ(width("W\U0010FFFD"), a);  // a character the font lacks counts nothing
    label->fontSize = 40;
    // Widths are whole numbers, so doubling the font size may miss the exact double by a little
    // rounding.
    EXPECT_NEAR(width("Wi"), 2 * (a + b), 2);

    // The label's own variant counts the glyphs the font holds: a live label's are.
    label->fontSize = 37;
    label->text = "coins 1,234";
    EXPECT_EQ(UIExtension::CalculateTextWidth(label), Extension::CalculateTextWidth(label));
    // An inactive label is not laid out, so the font holds no glyphs for the new size yet.
    object->SetActive(false);
    label->fontSize = 41;
    label->text = "jackpot";
    EXPECT_EQ(UIExtension::CalculateTextWidth(label), 0);  // never laid out at this size
    // This call requests the glyphs from the font, which is why the same UIExtension call that
    // gave 0 matches on the next line. The order of these three checks matters.
    EXPECT_GT(Extension::CalculateTextWidth(label), 0);
    EXPECT_EQ(UIExtension::CalculateTextWidth(label), Extension::CalculateTextWidth(label));
}

TEST_F(SceneHelpersTest, LabelWidthsFollowTheLabelsStyleAndFont) {
    GameObject* object = GameObject::Create("Label");
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = 30;
    label->text = "Jackpot 1,234";
    const int normal = UIExtension::CalculateTextWidth(label);
    EXPECT_EQ(Extension::CalculateTextWidth(label), normal);
    // The held glyphs are the label's style; the requesting variant sums the normal style's advances.
    label->fontStyle = engine::FontStyle::Bold;
    // UIExtension measures the bold glyphs the label really shows, while Extension still returns
    // the normal-style width.
    EXPECT_GT(UIExtension::CalculateTextWidth(label), normal) << "the bold face is wider";
    EXPECT_EQ(Extension::CalculateTextWidth(label), normal);

    // A label with its own font measures with it: every glyph of a monospaced face has one advance.
    label->font = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // The face is read from a system path, so the test ends here on a machine that lacks the file.
    ASSERT_NE(label->font, nullptr);
    // Back to the normal style, the one in which both variants agree.
    label->fontStyle = engine::FontStyle::Normal;
    label->text = "W";
    const int one = Extension::CalculateTextWidth(label);
    label->text = "iiii";
    EXPECT_EQ(Extension::CalculateTextWidth(label), 4 * one);
    EXPECT_EQ(UIExtension::CalculateTextWidth(label), 4 * one);
}

TEST(VectorHelpers, RectanglesClampsAndRounding) {
    // The point is the centre of the rectangle: 10 - 4 / 2 = 8 and 20 - 6 / 2 = 17.
    EXPECT_EQ(Extension::ToRect(Vector2(10, 20), 4, 6), (engine::Rect{8, 17, 4, 6}));
    EXPECT_EQ(ExtensionMethod::ToRect(Vector2(0, 0), 2, 2), (engine::Rect{-1, -1, 2, 2}));
    EXPECT_TRUE(Extension::Contains(Vector2(10, 5), 0, 0, 10, 10));  // on the right edge
    EXPECT_TRUE(Extension::Contains(Vector3(0, 10, 3), 0, 0, 10, 10));
    EXPECT_FALSE(Extension::Contains(Vector2(10.01f, 5), 0, 0, 10, 10));
    // The second vector is the lower corner, not the centre: x runs from 1 to 3 and y from 1 to 4,
    // so (3, 4) is just on the edge. z is ignored.
    EXPECT_TRUE(Extension::Contains(Vector3(3, 4, 9), Vector3(1, 1, 0), Vector2(2, 3)));
    EXPECT_FALSE(Extension::Contains(Vector3(3, 4.5f, 9), Vector3(1, 1, 0), Vector2(2, 3)));

    EXPECT_EQ(Extension::Clamp(Vector3(5, 5, 5), Vector3(0, 0, 0), Vector3(1, 1, 1)), Vector3(1, 1, 1));
    // When the limits are crossed the lower one wins: 5 becomes 2, not 1.
    EXPECT_EQ(Extension::Clamp(Vector3(5, 5, 5), Vector3(2, 2, 2), Vector3(1, 1, 1)), Vector3(2, 2, 2));
    // Each component is clamped on its own.
    EXPECT_EQ(Extension::Clamp(Vector3(-1, 0.5f, 9), Vector3(0, 0, 0), Vector3(1, 1, 1)), Vector3(0, 0.5f, 1));
    EXPECT_EQ(Extension::VectorMultiply(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Extension::GetZeroX(Vector3(1, 2, 3)), Vector3(0, 2, 3));
    EXPECT_EQ(Extension::GetZeroY(Vector3(1, 2, 3)), Vector3(1, 0, 3));
    EXPECT_EQ(Extension::GetZeroZ(Vector3(1, 2, 3)), Vector3(1, 2, 0));

    // Halves go to the nearest even number, not away from zero: 2.5 gives 2 and 1.5 also gives 2.
    EXPECT_EQ(Extension::RoundPoint(Vector2(2.5f, -2.5f)), Vector2(2, -2));
    EXPECT_EQ(Extension::RoundPoint(Vector2(0.5f, 1.5f)), Vector2(0, 2));
    // -0.5 may round to negative zero, which still compares equal to 0.
    EXPECT_EQ(Extension::RoundPoint(Vector2(-0.5f, -1.5f)), Vector2(0, -2));
    EXPECT_EQ(Extension::RoundPoint(Vector2(2.6f, -2.4f)), Vector2(3, -2));
    // Only the named axis is rounded; 3.5 lies between 3 and 4 and goes to the even 4.
    EXPECT_EQ(Extension::RoundPointX(Vector2(3.5f, 1.25f)), Vector2(4, 1.25f));
    EXPECT_EQ(Extension::RoundPointY(Vector2(3.5f, 1.25f)), Vector2(3.5f, 1));
}

}  // namespace
