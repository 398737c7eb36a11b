// The application root's scene stack: full scenes, pop-ups, permanent scenes, focus, sorting and the back key.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bus/EventNames.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/IGameScreen.h"
#include "platform/engine/core/Rect.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// One step of a script. Show goes through the fixture, after which the scene has started;
// NavigateOnly just sends the request to the root and runs no frame, so a scene not yet loaded
// stays pending. Frame carries an empty scene name that the test does not read.
struct Op {
    enum class Kind { Show, NavigateOnly, Close, Frame };
    Kind kind;
    std::string scene;
};
Op Show(std::string s) { return {Op::Kind::Show, std::move(s)}; }
Op Nav(std::string s) { return {Op::Kind::NavigateOnly, std::move(s)}; }
Op Close(std::string s) { return {Op::Kind::Close, std::move(s)}; }
Op Frame() { return {Op::Kind::Frame, ""}; }

// One script and the state it must leave behind. Stack and loaded scenes are listed apart because
// a scene can stay loaded while off the stack: after Home, Loading, Store and a return to Home,
// the stack is Home but Home and Loading are loaded.
struct StackCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::string> stack;   // shown scenes, bottom first
    std::vector<std::string> loaded;  // registered scenes (sorted)
    std::vector<std::string> engine;  // scenes the engine holds, besides "Main" (sorted)
    std::string current;
    int gcRequests;  // "UnloadAndGC" raised by navigation
};

class SceneStackTest : public ShellTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(SceneStackTest, EndsInTheExpectedState) {
    const StackCase& c = GetParam();
    Boot();
    int gcRequests = 0;
    // The value is never used. Its address, together with the name count, identifies the handler,
    // so the unregistering at the end can name the same handler while passing a null callback.
    int owner = 0;
    Dispatcher::Register(EventName::UnloadAndGC, Dispatcher::DispatchEventHandler(&owner, "count", [&gcRequests](auto) {
                             ++gcRequests;
                             return std::shared_ptr<IEventData>();
                         }));
    for (const Op& op : c.ops) {
        switch (op.kind) {
        case Op::Kind::Show: ShellTest::Show(op.scene); break;
        case Op::Kind::NavigateOnly: Root().NavigateTo(op.scene); break;
        case Op::Kind::Close:
            // The controller is looked up by scene name, so a script has to load a scene before
            // closing it.
            Root().Close(Scene<BaseSceneController>(op.scene));
            Frames(1);
            break;
        case Op::Kind::Frame: Frames(1); break;
        }
    }
    Frames(1);

    EXPECT_THAT(Root().CurSceneNames(), ElementsAreArray(c.stack));
    std::vector<std::string> loaded;
    // The names are compared in the order the container yields them, with no sort, so the expected
    // lists rely on loadedScene being ordered by name.
    for (const auto& [name, scene] : Root().loadedScene) loaded.push_back(name);
    EXPECT_THAT(loaded, ElementsAreArray(c.loaded));
    std::vector<std::string> engineScenes;
    for (const auto& name : engine::SceneManager::LoadedSceneNames())
        if (name != "Main") engineScenes.push_back(name);
    std::sort(engineScenes.begin(), engineScenes.end());
    EXPECT_THAT(engineScenes, ElementsAreArray(c.engine));
    EXPECT_EQ(Root().currentSceneName, c.current);
    EXPECT_EQ(gcRequests, c.gcRequests);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns. The checks above are EXPECT and not ASSERT, so a failed one still reaches this
    // line.
    Dispatcher::Unregister(EventName::UnloadAndGC, Dispatcher::DispatchEventHandler(&owner, "count", nullptr));
}

// Home then Profile leaves Profile alone on the stack; Home then Store leaves both, with Store
// current. In the two-requests case no frame runs between the calls, so the second arrives while
// the first load is pending and must not add another Store. GoogleTest needs the case names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Navigation, SceneStackTest,
    ::testing::Values(
        StackCase{"FullSceneReplacesFullScene",
                  {Show("Home"), Show("Profile")},
                  {"Profile"},
                  {"Profile"},
                  {"Profile"},
                  "Profile",
                  0},
        StackCase{"PopupStacksOnTop",
                  {Show("Home"), Show("Store")},
                  {"Home", "Store"},
                  {"Home", "Store"},
                  {"Home", "Store"},
                  "Store",
                  0},
        StackCase{"LoadedFullSceneKeepsPermanentLoadingOutOfStack",
                  {Show("Home"), Show("Loading"), Show("Store"), Nav("Home")},
                  {"Home"},
                  {"Home", "Loading"},
                  {"Home", "Loading"},
                  "Home",
                  1},
        StackCase{"LoadedPopupMovesToTopFromTheMiddle",
                  {Show("Home"), Show("Store"), Show("Rate"), Nav("Store")},
                  {"Home", "Rate", "Store"},
                  {"Home", "Rate", "Store"},
                  {"Home", "Rate", "Store"},
                  "Store",
                  0},
        StackCase{"NewFullSceneUnloadsPopupsButNotLoading",
                  {Show("Home"), Show("Loading"), Show("Store"), Show("Profile")},
                  {"Profile"},
                  {"Loading", "Profile"},
                  {"Loading", "Profile"},
                  "Profile",
                  0},
        StackCase{"ClosingAPopupFocusesTheOneBelow",
                  {Show("Home"), Show("Store"), Close("Store")},
                  {"Home"},
                  {"Home"},
                  {"Home"},
                  "Home",
                  0},
        StackCase{"ClosingTheLastSceneKeepsTheCurrentName", {Show("Home"), Close("Home")}, {}, {}, {}, "Home", 0},
        StackCase{"ClosingLoadingKeepsItLoaded",
                  {Show("Home"), Show("Loading"), Close("Loading")},
                  {"Home"},
                  {"Home", "Loading"},
                  {"Home", "Loading"},
                  "Home",
                  0},
        StackCase{
            "UnknownSceneChangesNothing", {Show("Home"), Show("Nowhere")}, {"Home"}, {"Home"}, {"Home"}, "Home", 0},
        StackCase{"TwoRequestsForOneSceneLoadOneCopy",
                  {Show("Home"), Nav("Store"), Nav("Store"), Frame()},
                  {"Home", "Store"},
                  {"Home", "Store"},
                  {"Home", "Store"},
                  "Store",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing visible may change between the request and the scene's start: the old stack and the old
// name hold until the frame in which the load completes.
TEST_F(ShellTest, NavigatingToAnUnloadedSceneChangesTheStackOnlyWhenItStarts) {
    Boot();
    Show("Home");
    Root().NavigateTo("Store");
    EXPECT_THAT(Root().CurSceneNames(), ElementsAre("Home"));
    EXPECT_EQ(Root().currentSceneName, "Home");
    Frames(1);
    EXPECT_THAT(Root().CurSceneNames(), ElementsAre("Home", "Store"));
}

TEST_F(ShellTest, FocusAndViewFollowTheStack) {
    Boot();
    Show("Home");
    auto* home = Scene("Home");
    EXPECT_EQ(home->views, 1);
    EXPECT_EQ(home->focuses, 1);

    Show("Store");
    // No frame runs between closing and the checks, so the focus has to move inside Close itself:
    // Home goes from one focus to two.
    Root().Close(Scene<BaseSceneController>("Store"));
    EXPECT_EQ(home->views, 1) << "closing the pop-up does not show the scene below again";
    EXPECT_EQ(home->focuses, 2);
    EXPECT_EQ(Root().CurrentScene.get(), home);

    // A loaded scene shown again is brought to the front and activated.
    Show("Store");
    auto* store = Scene("Store");
    // Home is already loaded, so the request takes effect within the call. The checks below run no
    // frame and rely on that, and on Store's object still being there to inspect.
    Root().NavigateTo("Home");
    EXPECT_EQ(home->views, 2);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_GT(home->transform()->GetSiblingIndex(), store->transform()->GetSiblingIndex()) << "drawn last";
    EXPECT_FALSE(store->gameObject()->activeSelf()) << "a replaced scene is hidden at once";
}

TEST_F(ShellTest, PopupsSortAboveEverythingLoadedBeforeThem) {
    Boot();
    Show("Home");
    Show("Store");
    Show("Rate");  // three registered scenes, itself included
    auto* home = Scene("Home");
    auto* rate = Scene("Rate");
    EXPECT_TRUE(rate->IsPopup);
    EXPECT_FALSE(home->IsPopup);
    // Three registered scenes give 100 + 3 = 103 for the canvas and 3 for the camera depth, while
    // Home, a full scene, stays at 0.
    EXPECT_EQ(rate->CurCanvas->sortingOrder, 103);
    EXPECT_EQ(rate->CurCamera->depth, 3.0f);
    EXPECT_EQ(rate->CurCamera->transform()->localPosition().z, -2.0f);
    EXPECT_EQ(home->CurCanvas->sortingOrder, 0);
    EXPECT_EQ(home->CurCamera->depth, 0.0f);
    EXPECT_EQ(home->CurCamera->transform()->localPosition().z, 0.0f);

    // Closing turns the scene's camera off.
    auto* store = Scene("Store");
    Root().Close(store);
    EXPECT_FALSE(store->CurCamera->gameObject()->activeSelf());
}

// Boot is not called, so there is no root whose scenes could be counted, and the canvas order is
// the bare base of 100. The camera depth is 100 as well, not a small count as under a root.
TEST_F(ShellTest, PopupWithoutTheRootSortsAtTheBaseValues) {
    engine::SceneManager::LoadSceneAsync("Store");
    Frames(1);
    auto* store = Scene("Store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->CurCanvas, nullptr) << "nothing sorts before the root shows the scene";
    store->SetSortingLayers();
    store->SetCamera(true);
    EXPECT_EQ(store->CurCanvas->sortingOrder, 100);
    EXPECT_EQ(store->CurCamera->depth, 100.0f);
}

TEST_F(ShellTest, DestroyedScenesArePassedOver) {
    Boot();
    Show("Home");
    Show("Store");
    Show("Rate");
    engine::Object::Destroy(engine::SceneManager::GetSceneRoot("Rate"));
    Frames(1);
    // The destroyed top is not given focus; the scene below it is.
    auto* home = Scene("Home");
    Root().Close(Scene<BaseSceneController>("Store"));
    EXPECT_EQ(Root().currentSceneName, "Rate") << "a destroyed top keeps the old name";
    // Home had this one focus from being shown first, so closing Store beneath the destroyed Rate
    // adds none.
    EXPECT_EQ(home->focuses, 1);
    Show("Profile");
    EXPECT_THAT(Root().CurSceneNames(), ElementsAre("Profile"));
}

TEST_F(ShellTest, BackKeyGoesToTheCurrentScene) {
    Boot();
    Frames(1);  // nothing current: the back key does nothing
    // This press must simply do no harm; the counts at the end also show that it is not kept for
    // Store or Home.
    engine::Application::PressBackKey();
    Frames(1);
    Show("Home");
    Show("Store");
    engine::Application::PressBackKey();
    Frames(1);
    EXPECT_EQ(Scene("Store")->backKeys, 1);
    EXPECT_EQ(Scene("Home")->backKeys, 0);
}

TEST_F(ShellTest, NavigationResetsInput) {
    Boot();
    // Read after Boot, so resets made while booting do not count. Show then accounts for two and
    // Close for one.
    const int before = engine::Input::resetCount();
    Show("Home");  // the request and the registration each reset
    EXPECT_EQ(engine::Input::resetCount(), before + 2);
    Root().Close(Scene<BaseSceneController>("Home"));
    EXPECT_EQ(engine::Input::resetCount(), before + 3);
}

TEST_F(ShellTest, CanvasScalersMatchWidthUnlessTheFlagsSayOtherwise) {
    // Both scalers start at 0.5, a value that no case expects of the first one, so a scaler left
    // unadjusted cannot pass. The second, in Expand mode, must keep its 0.5.
    engine::SceneManager::Register("Scaled", [](engine::GameObject& root) {
        auto* scaler = root.AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1280.0f, 720.0f};
        scaler->matchWidthOrHeight = 0.5f;
        auto* expand = engine::GameObject::Create("Expand", &root)->AddComponent<engine::CanvasScaler>();
        expand->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
        expand->matchWidthOrHeight = 0.5f;
        root.AddComponent<TestScene>();
    });
    struct FlagCase {
        bool matchWidth;
        bool matchHeight;
        int width;
        int height;
        float match;
    };
    // A set flag overrides the screen's shape: the width flag gives 0 on a wide screen and the
    // height flag 1 on a narrow one, the reverse of what shape alone picks. Without flags the
    // reference 1280 / 720 = 1.78 decides: 2340 / 1080 = 2.17 is wider and gives 1, 1024 / 768 =
    // 1.33 is narrower and gives 0.
    for (const FlagCase& f : {FlagCase{true, false, 2340, 1080, 0.0f}, FlagCase{false, true, 1024, 768, 1.0f},
                              FlagCase{false, false, 2340, 1080, 1.0f}, FlagCase{false, false, 1024, 768, 0.0f}}) {
        // The scene is registered once, above the loop, so its registration has to outlast this
        // reset.
        engine::Engine::Reset();
        BaseSceneController::MatchWidth = f.matchWidth;
        BaseSceneController::MatchHeight = f.matchHeight;
        engine::Screen::SetResolution(f.width, f.height);
        engine::SceneManager::LoadSceneAsync("Scaled");
        Frames(1);
        engine::GameObject* root = engine::SceneManager::GetSceneRoot("Scaled");
        EXPECT_EQ(root->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, f.match)
            << f.width << "x" << f.height << " width flag " << f.matchWidth << " height flag " << f.matchHeight;
        EXPECT_EQ(
            root->transform()->Find("Expand")->gameObject()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
            0.5f);
    }
}

TEST_F(ShellTest, ScreenGeometry) {
    struct GeometryCase {
        int width;
        int height;
        bool vertical;
        float original;
        float ratio;
    };
    // The original ratio is the reference aspect divided by the screen aspect: (1280 / 720) /
    // (2340 / 1080) = 0.8205. RatioScreen is the same value but not below 1, so that screen gives
    // 1.0. In vertical mode the reference turns to 720 by 1280: 0.5625 / 0.4615 = 1.21875.
    for (const GeometryCase& g :
         {GeometryCase{2340, 1080, false, 0.8205f, 1.0f}, GeometryCase{1024, 768, false, 1.3333f, 1.3333f},
          GeometryCase{1080, 2340, true, 1.21875f, 1.21875f}}) {
        engine::Screen::SetResolution(g.width, g.height);
        ServiceSlot<IGameScreen>::Get().SetIsGameVertical(g.vertical);
        EXPECT_NEAR(ConfigSceneModel::RatioScreenOriginal(), g.original, 1e-3) << g.width << "x" << g.height;
        EXPECT_NEAR(ConfigSceneModel::RatioScreen(), g.ratio, 1e-3) << g.width << "x" << g.height;
        EXPECT_EQ(ConfigSceneModel::ReferenceResolutionX(), g.vertical ? 720.0f : 1280.0f);
        EXPECT_EQ(ConfigSceneModel::ReferenceResolutionY(), g.vertical ? 1280.0f : 720.0f);
    }
}

TEST_F(ShellTest, SafeOffsetY) {
    struct SafeCase {
        float dpi;
        float top;  // height of the unsafe band in pixels
        float expected;
    };
    // The band is divided by dpi / 160: 90 pixels at 480 dpi give 90 / 3 = 30. A dpi of 0 has no
    // usable scale, so the 90 pixels are taken as they are. The result stops at 100: 400 pixels at
    // 160 dpi would otherwise give 400.
    for (const SafeCase& s : {SafeCase{480.0f, 0.0f, 0.0f}, SafeCase{480.0f, 90.0f, 30.0f},
                              SafeCase{0.0f, 90.0f, 90.0f}, SafeCase{160.0f, 400.0f, 100.0f}}) {
        engine::Screen::SetResolution(2340, 1080);
        engine::Screen::SetDpi(s.dpi);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 2340.0f, 1080.0f - s.top});
        EXPECT_FLOAT_EQ(ConfigSceneModel::SafeOffsetY(), s.expected) << "dpi " << s.dpi << " band " << s.top;
    }
}

}  // namespace
}  // namespace shelltest
