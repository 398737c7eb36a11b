// The lobby scene under the application root: opening it builds the strip from the zone reply, the back-key
// chain, the favourites slide and a return from a machine entered from the favourites.

#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "lobby/home/HomeScene.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"

using namespace lobbytest;

namespace {

// Runs the lobby as a scene under MainController, so that opening it, the back key and the
// favourites slide work together as they do in the application. SetUp registers the scene
// builders, loads Main and stores one favourite; OpenHome then navigates to the lobby and returns
// its controller. The tests drive the controllers' handlers directly and step time until slides
// and scene loads have finished. BottomBarHome's static flags carry the favourites state between a
// machine and the lobby.
class QuitPage : public BaseSceneController {};

class HomeTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        MainController::RegisterScenes();
        HomeScene::Register();
        // The quit page is registered as a bare pop-up with just a layer, a canvas and a camera,
        // enough for the back-key test to see it loaded.
        engine::SceneManager::Register(ConfigSceneModel::QuitNativeAd, [](engine::GameObject& root) {
            root.SetLayer(BaseSceneController::PopLayer);
            root.AddComponent<engine::Canvas>();
            auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
            root.AddComponent<QuitPage>()->CurCamera = camera;
        });
        engine::SceneManager::Register("Main", [](engine::GameObject& root) { MainController::BuildRoot(root); });
        // The builders are registered before this load asks for one by name. The load finishes
        // over the following frames, and OpenHome needs the MainController that it creates.
        engine::SceneManager::LoadSceneAsync("Main");
        Frames(2);
        auto favourites = std::make_shared<Svr_FavoMachinesEventData>();
        favourites->FavouriteMachines_N = std::make_shared<ProtoMessage::FavouriteMachines>();
        // One code, so the favourites strip holds exactly one tile when it is opened.
        favourites->FavouriteMachines_N->codes = {2};
        ClientBase::Svr_FavoMachinesEventData_N = favourites;
    }

    // Navigation takes a few frames. The result is a reference, so a lobby that did not open
    // throws here and fails the test instead of leading to a null dereference.
    static HomeControllers& OpenHome() {
        MainController::Instance->NavigateTo(ConfigSceneModel::Home);
        Frames(3);
        if (HomeControllers::Instance == nullptr) throw std::runtime_error("the lobby did not open");
        return *HomeControllers::Instance;
    }
};

}  // namespace

TEST_F(HomeTest, OpeningTheLobbyBuildsTheStripOfEveryListedMachine) {
    // Added before the lobby opens, because the strip is built from the machine list at that
    // moment.
    AddMachine(9);  // a machine added to the configuration and the server's list later
    HomeControllers& home = OpenHome();
    EXPECT_EQ(HomeControllers::HomeShowCount, 0) << "viewing the lobby runs Intial";
    ASSERT_NE(home.SlotMachineItemManager_N, nullptr);
    EXPECT_TRUE(home.SlotMachineItemManager_N->IsIntial);
    // Machine 9 accounts for one of the two; the strip also holds one tile beyond the machines.
    EXPECT_EQ(home.SlotMachineItemManager_N->SlotMachineItemList.size(), kFixtureMachines.size() + 2);
    EXPECT_NE(SlotMachineItemManager::Instance->TileOf(9), nullptr);
    EXPECT_TRUE(home.IsOnLoginEndProcessComplete);
    EXPECT_FALSE(home.IsBusy());
}

TEST_F(HomeTest, BackKeyClosesTheUpdatePanelThenTheFavouritesThenOpensTheQuitPage) {
    HomeControllers& home = OpenHome();
    Dispatcher::Dispatch("ClientUpdateTip");
    Frames(1);
    ASSERT_TRUE(home.ClientUpdateRect->activeSelf());
    // The open panel is counted in FrontCount, and the lobby reports itself busy until it closes.
    EXPECT_EQ(home.FrontCount, 1);
    EXPECT_TRUE(home.IsBusy());
    // The loading scene's social-login tip comes first.
    LoadingControllers* loading = LoadingControllers::Instance;
    ASSERT_NE(loading, nullptr);
    loading->FacebookLoginTip->SetActive(true);
    // While the loading scene's tip is active, the key leaves the update panel alone, so one press
    // does not close two things.
    home.OnBackKeyPressed();
    EXPECT_TRUE(home.ClientUpdateRect->activeSelf());
    loading->FacebookLoginTip->SetActive(false);
    home.OnBackKeyPressed();
    EXPECT_FALSE(home.ClientUpdateRect->activeSelf());
    EXPECT_EQ(home.FrontCount, 0);

    home.BottomBarHome_N->OnFavoBtn(false);
    // Longer than both the half-second slide and the button's 0.5 s lock, so the back key can
    // close the favourites again.
    Seconds(0.7f);
    ASSERT_TRUE(BottomBarHome::IsFavo);
    EXPECT_TRUE(home.Middle_FavoMachinesGo->activeSelf());
    EXPECT_TRUE(home.BottomBarHome_N->FavoEdit_Btn->activeSelf());
    EXPECT_EQ(home.SlotMachineItemManager_FavoMachines_N->SlotMachineItemList.size(), 1u);
    home.OnBackKeyPressed();
    Seconds(0.7f);
    EXPECT_FALSE(BottomBarHome::IsFavo);
    EXPECT_FALSE(home.Middle_FavoMachinesGo->activeSelf());
    EXPECT_FALSE(home.BottomBarHome_N->FavoEdit_Btn->activeSelf());
    // Leaving the favourites empties their strip as well as hiding it.
    EXPECT_TRUE(home.SlotMachineItemManager_FavoMachines_N->SlotMachineItemList.empty());

    // Nothing is left to close, so this press asks for the quit page, which needs frames to load.
    home.OnBackKeyPressed();
    Frames(2);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(ConfigSceneModel::QuitNativeAd));
}

TEST_F(HomeTest, TheFavouritesSlideTakesHalfASecondAndATenthOnAReturnFromAMachine) {
    HomeControllers& home = OpenHome();
    auto* middle = home.MiddleGo->transform();
    home.BottomBarHome_N->OnFavoBtn(false);
    // Part of the way through the slide the position must lie strictly between its ends, 0 and
    // 720; a jump would fail here.
    Seconds(0.3f);
    EXPECT_GT(middle->localPosition().y, 0.0f);
    EXPECT_LT(middle->localPosition().y, 720.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(middle->localPosition().y, 720.0f);

    home.BottomBarHome_N->OnFavoBtn(true);
    // 0.15 s covers the tenth of a second of a return but would catch a half-second slide still on
    // its way.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(middle->localPosition().y, 0.0f);
}

TEST_F(HomeTest, ALobbyOpenedAfterAMachineEnteredFromTheFavouritesReopensThem) {
    // Set before the lobby opens, as leaving the favourites for a machine would do. The lobby uses
    // the flag once and clears it, so a later opening does not show the favourites again by
    // itself.
    BottomBarHome::IsFavoToGame = true;
    HomeControllers& home = OpenHome();
    Seconds(0.3f);
    EXPECT_FALSE(BottomBarHome::IsFavoToGame);
    EXPECT_TRUE(BottomBarHome::IsFavo);
    EXPECT_TRUE(home.Middle_FavoMachinesGo->activeSelf());
}
