// UI widgets, input reset, asset release and the online-services set-up.

#include "EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/device/Application.h"
#include "platform/engine/device/OnlineServices.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/AssetRelease.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/Text.h"

namespace engine_test {
namespace {

using engine::GameObject;

class WidgetsTest : public EngineFixture {
protected:
    // These classes keep static state and the tests compare exact counts, such as an unloadCount
    // of 1 after one call, so anything left by an earlier test would spoil them.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        engine::OnlineServices::Reset();
        engine::AssetRelease::ResetCounters();
    }
};

TEST_F(WidgetsTest, ButtonsTakeClicksByPathOnlyWhenLiveAndInteractable) {
    GameObject* root = GameObject::Create("Loading");
    GameObject* dialog = GameObject::Create("Dialog", root);
    auto* button = GameObject::Create("OkBtn", dialog)->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    // The path is made of object names from the root down, joined by slashes.
    EXPECT_TRUE(engine::Button::Click("Loading/Dialog/OkBtn"));
    EXPECT_EQ(clicks, 1);

    // Each refusal is given a single cause: interactable is switched back on before the dialog is
    // hidden, and the dialog is shown again before the wrong paths are tried.
    button->interactable = false;
    EXPECT_FALSE(engine::Button::Click("Loading/Dialog/OkBtn"));
    button->interactable = true;
    // Only the parent is switched off. The button's own object keeps its active flag, yet both the
    // look-up by path and a direct Press must refuse.
    dialog->SetActive(false);
    EXPECT_FALSE(engine::Button::Click("Loading/Dialog/OkBtn")) << "a hidden button is not found";
    EXPECT_FALSE(button->Press());
    dialog->SetActive(true);
    EXPECT_FALSE(engine::Button::Click("Loading/Dialog/Missing"));
    // This object exists and is live but carries no Button, while the path before it names no
    // object at all.
    EXPECT_FALSE(engine::Button::Click("Loading/Dialog"));
    EXPECT_EQ(clicks, 1);

    // A listener may change the listeners while the click is delivered.
    button->onClick.AddListener([button] { button->onClick.RemoveAllListeners(); });
    // The counting listener was added first and still runs; the second then empties the list that
    // Press is working through. So the count reaches 2 and no listener is left.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(WidgetsTest, ImagesClampTheirFillAndTakeTheirSpritesSize) {
    auto* image = GameObject::Create("Bar")->AddComponent<engine::Image>();
    // Pairs of the amount asked for and the amount kept. The comparison can be exact because a
    // clamp returns either a bound or the input itself.
    for (auto [asked, shown] : std::vector<std::pair<float, float>>{{-0.5f, 0.0f}, {0.4f, 0.4f}, {1.02f, 1.0f}}) {
        image->SetFillAmount(asked);
        EXPECT_EQ(image->fillAmount(), shown) << asked;
    }
    image->SetNativeSize();
    EXPECT_EQ(image->GetComponent<engine::RectTransform>(), nullptr) << "nothing to size without a sprite";
    image->sprite = engine::Sprite::Placeholder("bg", 640.0f, 360.0f);
    // With a sprite in place the call also supplies the RectTransform, which the object did not
    // have a moment ago, and gives it the sprite's 640 by 360.
    image->SetNativeSize();
    EXPECT_EQ(image->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{640.0f, 360.0f}));
}

TEST_F(WidgetsTest, ResetInputDropsTheBackKeyForTheRestOfTheFrame) {
    // Notes once per frame whether Escape reads as down. With resetFirst set it clears the input
    // before reading, within the same Update.
    struct Reader : engine::Component {
        std::vector<bool> seen;
        bool resetFirst = false;
        void Update() override {
            if (resetFirst) engine::Input::ResetInputAxes();
            seen.push_back(engine::Input::GetKeyDown(engine::KeyCode::Escape));
        }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    // The back key pressed on the application reaches components as the Escape key.
    engine::Application::PressBackKey();
    Frames(2);
    reader->resetFirst = true;
    engine::Application::PressBackKey();
    // The key would read as down in this frame, but the reset comes before the read, so the third
    // entry is false. The first two entries show the press seen once and then gone.
    Frames(1);
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(engine::Input::resetCount(), 1);
}

TEST_F(WidgetsTest, AssetReleaseRunsReleasersAndPassesTheirFailures) {
    int released = 0;
    const int id = engine::AssetRelease::AddReleaser([&released] { ++released; });
    engine::AssetRelease::UnloadUnusedAssets();
    // Has a counter of its own and runs no releaser: released is still 1 after both calls.
    engine::AssetRelease::CollectGarbage();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(engine::AssetRelease::unloadCount(), 1);
    EXPECT_EQ(engine::AssetRelease::collectCount(), 1);
    engine::AssetRelease::RemoveReleaser(id);

    const int failing = engine::AssetRelease::AddReleaser([] { throw std::runtime_error("busy"); });
    EXPECT_THROW(engine::AssetRelease::UnloadUnusedAssets(), std::runtime_error);
    // Has to go before the next unload, which would otherwise throw again.
    engine::AssetRelease::RemoveReleaser(failing);
    engine::AssetRelease::UnloadUnusedAssets();
    // Still 1 although two more unloads were started, because the counting releaser was removed
    // before them.
    EXPECT_EQ(released, 1);
}

TEST_F(WidgetsTest, OnlineServicesFinishOnTheNextFrame) {
    auto setUp = engine::OnlineServices::InitializeAsync("production");
    // The operation comes back unfinished and needs a frame to complete, so callers cannot count
    // on a result straight after the call.
    EXPECT_FALSE(setUp->isDone());
    Frames(1);
    EXPECT_TRUE(setUp->isDone());
    EXPECT_FALSE(setUp->error().has_value());
    EXPECT_EQ(engine::OnlineServices::environment(), "production");

    // Clears the first, successful run, so that the last check speaks of the failed one. The
    // failure is set afterwards and before the next start.
    engine::OnlineServices::Reset();
    engine::OnlineServices::SetFailure("no network");
    auto failed = engine::OnlineServices::InitializeAsync("production");
    Frames(1);
    // A failed set-up is done as well; what tells it from a good one is error(), so isDone alone
    // does not mean success.
    ASSERT_TRUE(failed->isDone());
    EXPECT_EQ(failed->error().value_or(""), "no network");
    EXPECT_FALSE(engine::OnlineServices::isInitialized());
}

TEST_F(WidgetsTest, FindObjectsOfTypeSeesLiveComponentsOnly) {
    auto* a = GameObject::Create("A")->AddComponent<engine::CanvasScaler>();
    auto* hidden = GameObject::Create("B")->AddComponent<engine::CanvasScaler>();
    // Switches off the object and leaves the component's own enabled flag alone; that is enough to
    // drop it from the result.
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(engine::FindObjectsOfType<engine::CanvasScaler>(), (std::vector<engine::CanvasScaler*>{a}));
}

// The components of a class are found once and then kept: later ones, shown or hidden ones and destroyed ones
// must come and go from the look-up as they do from the scene, in creation order, subclasses included.
TEST_F(WidgetsTest, FindObjectsOfTypeFollowsComponentsAddedShownAndDestroyedAfterTheFirstLookUp) {
    using Graphics = std::vector<engine::Graphic*>;
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    // The first look-up for this class, made while one image exists. All later changes test
    // whether a kept result still follows the scene.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Graphic>(), (Graphics{image}));
    auto* text = GameObject::Create("Text")->AddComponent<engine::Text>();
    auto* later = GameObject::Create("Later")->AddComponent<engine::Image>();
    later->gameObject()->SetActive(false);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Graphic>(), (Graphics{image, text}));
    later->gameObject()->SetActive(true);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Graphic>(), (Graphics{image, text, later}));
    EXPECT_EQ(engine::FindObjectsOfType<engine::Text>(), (std::vector<engine::Text*>{text}));
    // One is destroyed through its whole object and the other as a component only; both ways must
    // take it out of the look-ups.
    engine::Object::Destroy(image->gameObject());
    engine::Object::Destroy(text);
    // Gives the destruction a frame to take effect before the look-ups are checked.
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Graphic>(), (Graphics{later}));
    EXPECT_TRUE(engine::FindObjectsOfType<engine::Text>().empty());
}

TEST_F(WidgetsTest, CameraMapsWorldPointsToPixels) {
    engine::Screen::SetResolution(1920, 1080);
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Ten units back from the origin, which is why the origin's z comes out as 10: z holds the
    // distance from the camera. Its x and y are half of 1920 and 1080.
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    const engine::Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 960.0f);
    EXPECT_FLOAT_EQ(centre.y, 540.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    // Five units up reach the top edge: 540 pixels for 5 units is 108 per unit, so 540 + 5 x 108 =
    // 1080. Pixel y therefore grows upwards.
    const engine::Vector3 top = camera->WorldToScreenPoint({0.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(top.y, 1080.0f);
}

TEST_F(WidgetsTest, AGraphicShowsItsAlphaTimesTheGroupsAboveIt) {
    GameObject* root = GameObject::Create("Pop");
    GameObject* panel = GameObject::Create("Panel", root);
    auto* image = GameObject::Create("Icon", panel)->AddComponent<engine::Image>();
    image->color.a = 0.8f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.8f) << "no group: the tint alone";

    auto* outer = root->AddComponent<engine::CanvasGroup>();
    auto* inner = panel->AddComponent<engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // Tint and both groups multiply: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f) << "the product starts afresh at a group that ignores its parents";
    // The same 0.4 as before, but by another route: the inner group drops out together with its
    // ignoreParentGroups flag, so the outer one counts again and gives 0.8 x 0.5. If the flag
    // still cut off the parents, the result would be 0.8.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f) << "a disabled group counts for nothing";
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(root), 0.5f);
}

TEST_F(WidgetsTest, PreferredSizesComeFromALayoutElementOrTheContent) {
    GameObject* icon = GameObject::Create("Icon");
    icon->AddComponent<engine::Image>()->sprite = engine::Sprite::Placeholder("coin", 64.0f, 48.0f);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(icon), 64.0f);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(icon), 48.0f);
    auto* element = icon->AddComponent<engine::LayoutElement>();
    // Only the width is set. The height keeps its negative default, so the sprite's 48 still shows
    // through, and the two directions are settled separately.
    element->preferredWidth = 9.0f;
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(icon), 9.0f);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(icon), 48.0f)
        << "a negative value leaves it to the image";
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(GameObject::Create("Empty")), 0.0f);

    auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    label->fontSize = 20;
    EXPECT_FLOAT_EQ(label->preferredWidth(), 0.0f) << "an empty label";
    // Both labels have two letters at the same font size, so a difference in width can only come
    // from the letters themselves.
    label->text = "ii";
    const float narrow = label->preferredWidth();
    label->text = "WW";
    const float wide = label->preferredWidth();
    EXPECT_GT(narrow, 0.0f);
    EXPECT_GT(wide, narrow);
    // Twice the letters must give exactly twice the width, which would fail if a label added a
    // fixed margin.
    label->text = "WWWW";
    EXPECT_FLOAT_EQ(label->preferredWidth(), 2.0f * wide) << "the advances add up";
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(label->gameObject()), 2.0f * wide);
}

TEST_F(WidgetsTest, AHorizontalLayoutPlacesItsChildrenInARow) {
    GameObject* row = GameObject::Create("NumGroup");
    row->AddComponent<engine::RectTransform>()->CenterWithSize({100.0f, 20.0f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 5.0f;
    std::vector<engine::RectTransform*> slots;
    for (float width : {10.0f, 20.0f, 30.0f}) {
        auto* slot = GameObject::Create("slot", row)->AddComponent<engine::RectTransform>();
        slot->CenterWithSize({width, 20.0f});
        // An odd height, set only to show that the horizontal layout leaves y alone.
        slot->anchoredPosition.y = 3.0f;
        slots.push_back(slot);
    }
    const auto xs = [&slots] {
        std::vector<float> out;
        for (const auto* slot : slots) out.push_back(slot->anchoredPosition.x);
        return out;
    };
    layout->SetLayoutHorizontal();
    // Each x is the left edge plus half the slot's own width: 10 / 2 = 5, then 10 + 5 + 20 / 2 =
    // 25, then 10 + 5 + 20 + 5 + 30 / 2 = 55.
    EXPECT_EQ(xs(), (std::vector<float>{5.0f, 25.0f, 55.0f})) << "pivots at the centres, from the left edge";
    EXPECT_EQ(slots[0]->anchoredPosition.y, 3.0f) << "the vertical place stays";

    layout->childAlignment = engine::HorizontalLayoutGroup::Alignment::Center;
    slots[1]->gameObject()->SetActive(false);        // out of the row: the others close up
    Frames(1);                                       // the group lays out each frame too
    EXPECT_EQ(slots[0]->anchoredPosition.x, 32.5f);  // the row of 45 starts 27.5 in
    // 27.5 + 10 + 5 + 15. The hidden slot takes neither its width nor a gap, so two slots share
    // one spacing.
    EXPECT_EQ(slots[2]->anchoredPosition.x, 57.5f);
}

TEST_F(WidgetsTest, TheAccelerationIsWhatTheDriverLastSet) {
    EXPECT_EQ(engine::Input::acceleration(), (engine::Vector3{}));
    engine::Input::SetAcceleration({0.0f, 0.45f, -0.9f});
    EXPECT_FLOAT_EQ(engine::Input::acceleration().y, 0.45f);
    // The engine's reset reaches the input state too, so the value does not outlive it.
    engine::Engine::Reset();
    EXPECT_EQ(engine::Input::acceleration(), (engine::Vector3{}));
}

}  // namespace
}  // namespace engine_test
