// The game scene entering machine 1 through the real client against the local game server (built in and from a
// bundle), and its screen rules: the middle scale's caps and the landscape orientation flip.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/LoadingControllers.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Input.h"
#include "slots/engine/ISlotMachineServices.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/GamePlayScene.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/GameScreenService.h"
#include "slots/scene/ICoinFlights.h"
#include "slots/scene/INewUserGuide.h"
#include "slots/scene/IStoreScenes.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TopTip.h"
#include "tests/bundles/BundleLoads.h"
#include "tests/net/NetTestSupport.h"
#include "ui/topbar/TopBar.h"

namespace {

using G = GamePlayControllers;

using bundles_test::DoneLoad;

// Bundles whose machine object is the built-in machine 1; every load and release is recorded.
class MachineBundles : public IBundleService {
public:
    // Each request is logged as kind/bundle/version/asset, so an empty kind leaves a leading
    // slash: the downloaded machine shows up as "/slotmachine_1/1/SlotMachine_1".
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t version, const std::string& assetName,
                                                engine::BundleAssetKind) override {
        // The request is recorded before the bundle name is looked at, so promotion loads that
        // yield no asset still appear in the list.
        loads.push_back(kind + "/" + bundleName + "/" + std::to_string(version) + "/" + assetName);
        // Bundles other than the machine's get a load that holds no asset; the tests only check
        // that they were asked for.
        if (bundleName != "slotmachine_1") return std::make_shared<DoneLoad>(nullptr);
        auto asset = std::make_shared<engine::TemplateAsset>();
        asset->objectTemplate = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1");
        return std::make_shared<DoneLoad>(asset);
    }
    void UnloadAssetBundle(const std::string& bundleName, bool all) override {
        // The suffix keeps the value of the flag in the record, so a test can tell a release that
        // takes the objects along from one that does not.
        unloads.push_back(bundleName + (all ? " with its objects" : ""));
    }
    std::vector<std::string> loads, unloads;
};

// Base fixture: the controller keeps its progress in static fields, so they are reset both before
// and after each test, or one test's entry would leak into the next.
class GamePlaySceneTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        G::ResetAll();
        GamePlayScene::Register();
        ServiceSlot<IGameScreen>::Install(&GameScreenService::Shared());
        // The slot holds a plain pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        ServiceSlot<IBundleService>::Install(&bundles);
        LoadingControllers::IsLoading = false;
        // 1280x720 is the landscape reference size, at which the middle area's scale is exactly 1.
        engine::Screen::SetResolution(1280, 720);
    }
    void TearDown() override {
        G::ResetAll();
        ServiceSlot<IBundleService>::Clear();
        TopBar::AutoShowInterstitial_placementID.clear();
        LoadingControllers::IsLoading = false;
        NetTest::TearDown();
    }

    // The entry state of machine 1, as the login or a lobby tile sets it.
    static void Enter(bool local) {
        // The bundle name, version and asset are filled in for both kinds of entry; only
        // IsSlotMachineInLocal decides whether they are used to load the machine.
        IGameScreen::GameStartState start;
        start.GameRommId = 1;
        start.GameRommCode = 1;
        start.IsSlotMachineInLocal = local;
        start.SlotMachineBundleName = "slotmachine_1";
        start.SlotMachineBundleVersion = 1;
        start.SlotMachineAssetName = "SlotMachine_1";
        ServiceSlot<IGameScreen>::Get().SetGameStart(start);
    }

    // Builds the scene and returns its controller. The root is overwritten on every call, so a
    // test that opens several scenes must destroy the old one first, while it still has the
    // pointer.
    G* OpenScene() {
        root = engine::GameObject::Create("GamePlay");
        GamePlayScene::Build(*root);
        return root->GetComponent<G>();
    }

    // Enters machine 1 with the login running alongside, and waits until the start-up is complete.
    void EnterAndBuild(bool local) {
        // The entry state and the listeners come before the scene, because the scene starts the
        // join by itself within its first frames and its events would otherwise be missed.
        Enter(local);
        Listen({"Svr_Send", "EnterGameLoadingComplete", "Svr_Receive", "Svr_GameRoomJoined", "SlotMachineBuildDone"});
        OpenScene();
        Frames(5);
        EXPECT_TRUE(G::IsGameRommJoinStart);
        EXPECT_TRUE(game->Named("joinRoom").empty()) << "no join before the login";
        EXPECT_NEAR(client->ConnectLostDelay, G::RoomJoinWatchdogSeconds, 0.5f) << "the join's watchdog";
        EXPECT_TRUE(client->IsConnectLostDetect);
        GuestLogin();
        // A failed ASSERT leaves only this helper, not the calling test, so callers check the
        // machine pointer again before they use it.
        ASSERT_TRUE(StepUntil([] { return G::IsGameStartComplete; }));
        Frames(2);
    }

    MachineBundles bundles;
    engine::GameObject* root = nullptr;
};

// Follows the whole start-up in order: join, machine build, end of the loading, receive notice,
// and then the delayed store requests with the promotion art.
TEST_F(GamePlaySceneTest, ABuiltInMachineIsBuiltAfterTheJoinAndTheLoadingEndsWithTheWatchdogDisarmed) {
    EnterAndBuild(true);
    EXPECT_EQ(game->Named("joinRoom").size(), 1u);
    ASSERT_NE(LiveMachine(), nullptr);
    EXPECT_EQ(LiveMachine()->Grid().CurReelDataCount, 5);
    ASSERT_NE(G::Instance->SlotMachine, nullptr);
    EXPECT_EQ(G::Instance->SlotMachine->transform()->parent(), G::Instance->Middle->transform());
    // The search is case sensitive. The bundle name "slotmachine_1" does not match, but the asset
    // name "SlotMachine_1" at the end of a recorded load does, so a machine download would be
    // counted.
    const auto machineLoads = std::count_if(bundles.loads.begin(), bundles.loads.end(), [](const std::string& load) {
        return load.find("SlotMachine") != std::string::npos;
    });
    EXPECT_EQ(machineLoads, 0) << "built in: no machine bundle downloaded";

    // The machine start armed the watchdog again after the join; the loading's end follows the build and is
    // followed by the receive notice.
    const auto at = [&](const std::string& name) { return std::find(events.begin(), events.end(), name); };
    EXPECT_LT(at("Svr_GameRoomJoined"), at("SlotMachineBuildDone"));
    // The search covers only the events between the join and the build's end. A result equal to
    // the end of that range means no "Svr_Send" lies in it, so the two must differ.
    EXPECT_NE(std::find(at("Svr_GameRoomJoined"), at("SlotMachineBuildDone"), "Svr_Send"), at("SlotMachineBuildDone"));
    // This has to be an ASSERT: the next line steps one past the found event, which is not allowed
    // from the end iterator.
    ASSERT_NE(at("EnterGameLoadingComplete"), events.end());
    EXPECT_EQ(*(at("EnterGameLoadingComplete") + 1), "Svr_Receive");
    Frames(3);
    EXPECT_FALSE(client->IsConnectLostDetect);

    // The store's set-up after a second, once; and the promotion art is asked of the bundles afterwards.
    EXPECT_TRUE(StepUntil([&] { return !game->Named("promoteInfo").empty(); }));
    // By the time the promotion request is seen the item list must have been asked for too, and
    // each exactly once.
    EXPECT_EQ(game->Named("items").size(), 1u);
    EXPECT_EQ(game->Named("promoteInfo").size(), 1u);
    EXPECT_TRUE(G::Instance->IsToGetStoreData);
    // Then the promotion art: the welcome offer's, which the server lists for the closing store, and the bankrupt
    // offer's (the top bar's challenge bar loads its own page art besides).
    Frames(45 * 3);
    std::vector<std::string> promotions;
    for (const auto& load : bundles.loads) {
        // Comparing with 0 drops only loads that begin with this path; a load without it gives
        // npos, which also differs from 0 and is kept.
        if (load.find("Promote/lumoraevent") != 0) promotions.push_back(load);
    }
    // The comparison covers order and number as well, so a repeated or extra promotion load fails
    // here. The parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(promotions, (std::vector<std::string>{"Promote/welcomeoffer/1/WelcomeOffer",
                                                    "Promote/bankruptoffer/1/BankruptOffer"}));
}

// Covers the full cycle of a bundle machine: load, play, leave. Leaving must undo what entering
// set, both in the static fields and in the services.
TEST_F(GamePlaySceneTest, ADownloadedMachineComesFromItsBundleAndLeavingReleasesItAndResetsTheEntry) {
    EnterAndBuild(false);
    // The top bar's challenge bar loads its own page art when its push arrives, before or after the machine.
    std::vector<std::string> loads;
    for (const auto& load : bundles.loads) {
        if (load.find("Promote/lumoraevent") != 0) loads.push_back(load);
    }
    ASSERT_FALSE(loads.empty());
    // The leading slash is the empty kind: the machine is requested without one, unlike the art
    // under "Promote".
    EXPECT_EQ(loads.front(), "/slotmachine_1/1/SlotMachine_1");
    ASSERT_NE(LiveMachine(), nullptr);
    EXPECT_EQ(G::Instance->SlotMachine->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(TopBar::AutoShowInterstitial_placementID, "goto_game");
    EXPECT_TRUE(ServiceSlot<ISlotMachineServices>::Get().HasTopBar()) << "the machine's top bar shows its level-ups";

    // Destroying the root is what leaving the game means here. The state is read one frame later,
    // not directly after the call.
    engine::Object::Destroy(root);
    Frames(1);
    EXPECT_NE(std::find(bundles.unloads.begin(), bundles.unloads.end(), "slotmachine_1 with its objects"),
              bundles.unloads.end());
    EXPECT_EQ(G::Instance, nullptr);
    EXPECT_EQ(G::GameRommCode, 0);
    EXPECT_FALSE(G::IsPlaying);
    EXPECT_FALSE(G::IsGameStart);
    EXPECT_FALSE(G::IsGameRommJoinStart);
    EXPECT_FALSE(G::IsSlotMachineDone);
    EXPECT_TRUE(G::SlotMachineBundleName.empty());
    // The placement follows the place the player is in: "goto_game" while the machine is open,
    // "goto_lobby" once it is left.
    EXPECT_EQ(TopBar::AutoShowInterstitial_placementID, "goto_lobby");
    EXPECT_FALSE(ServiceSlot<ISlotMachineServices>::Get().HasTopBar());

    // A second machine entered later starts from fresh progress flags.
    Enter(true);
    // Enter alone raises IsGameStart, with no scene open. The join and completion flags must stay
    // false, or the next scene would take its start-up for already done.
    EXPECT_TRUE(G::IsGameStart);
    EXPECT_FALSE(G::IsGameRommJoinDone);
    EXPECT_FALSE(G::IsGameStartComplete);
}

// The scene is playing as soon as it opens, but the join waits for the entry state, so ten frames
// without Enter must not start it.
TEST_F(GamePlaySceneTest, NothingStartsBeforeTheEntryStateIsSet) {
    OpenScene();
    Frames(10);
    EXPECT_FALSE(G::IsGameRommJoinStart);
    EXPECT_TRUE(G::IsPlaying);
}

TEST_F(GamePlaySceneTest, TheMiddleAreaFollowsTheScreenUpToItsCap) {
    // The expected scale is the reference aspect divided by the screen's, up to a cap. 2340x1080
    // gives 1.7778 / 2.1667 = 0.8205 and 900x1280 gives 0.5625 / 0.7031 = 0.8. 1280x936 would give
    // 1.3 and 720x1600 would give 1.25, so they end at the caps of 1.06 and 1.
    const struct {
        bool vertical;
        int width;
        int height;
        float scale;
    } cases[] = {
        {false, 1280, 720, 1.0f},     {false, 1280, 936, 1.06f},  // relatively taller than 1280x720 (ratio 1.3)
        {false, 2340, 1080, 0.8205f}, {true, 900, 1280, 0.8f},   {true, 720, 1600, 1.0f},  // portrait: capped at 1
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        // Resolution and direction are both set before the scene opens, so its first frame already
        // lays out for this case.
        G::IsGameVertical = c.vertical;
        G* scene = OpenScene();
        Frames(1);
        EXPECT_NEAR(G::MiddleScaleRatio, c.scale, 1e-3) << c.width << "x" << c.height;
        // The static ratio and the scale actually applied to the middle area are checked
        // separately, since one could change without the other.
        EXPECT_NEAR(scene->Middle->transform()->localScale().x, c.scale, 1e-3);
        const engine::Vector2 reference = scene->CurCanvasScaler->referenceResolution;
        EXPECT_EQ(reference.x, c.vertical ? 720.0f : 1280.0f);
        EXPECT_EQ(scene->BottomBarRect->activeSelf(), !c.vertical);
        EXPECT_EQ(scene->TopBarRect_V->activeSelf(), c.vertical);
        // The scene of this case must go before the next one opens, or two controllers would live
        // side by side and share the static fields.
        engine::Object::Destroy(root);
        Frames(1);
    }
}

// The device counts as upside down when the y acceleration is above 0.4. The screen is looked at
// about once a second, and each check that finds it so turns the orientation over.
TEST_F(GamePlaySceneTest, ALandscapeScreenTurnsOverWhileTheDeviceIsHeldUpsideDown) {
    engine::Screen::SetOrientationDelayFrames(0);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    // 0.5 is just beyond the limit, whereas the 0.4 used further down lies on it and must not turn
    // the screen.
    engine::Input::SetAcceleration(engine::Vector3(0.0f, 0.5f, 0.0f));
    OpenScene();
    Frames(40);  // under a second: no look yet
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    Frames(10);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeRight);
    // The acceleration has not changed, so the next check turns the screen back again: the flip is
    // relative to the current orientation, not to a fixed side.
    Frames(45);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft) << "at every check";

    engine::Input::SetAcceleration(engine::Vector3(0.0f, 0.4f, 0.0f));
    // 135 frames span about three checks. An odd number of flips would leave the screen on
    // LandscapeRight, so a wrong flip cannot cancel itself out.
    Frames(135);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft) << "0.4 is not beyond";

    // 0.9 is well beyond the limit, so only the loading flag can be what holds the screen still.
    engine::Input::SetAcceleration(engine::Vector3(0.0f, 0.9f, 0.0f));
    LoadingControllers::IsLoading = true;
    Frames(135);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft) << "not under the loading";

    LoadingControllers::IsLoading = false;
    engine::Object::Destroy(root);
    Frames(1);
    // The loading flag is down again and the acceleration is still 0.9, which leaves the portrait
    // flag as the only reason not to turn.
    G::IsGameVertical = true;
    OpenScene();
    Frames(135);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft) << "a portrait machine";
    // The acceleration is global to the engine, so it is put back to rest for the tests that
    // follow.
    engine::Input::SetAcceleration(engine::Vector3(0.0f, 0.0f, 0.0f));
}

// Drives the tips, the big-win pop-up and the coin flights only through the services, to show that
// the scene wires them up on its own.
TEST_F(GamePlaySceneTest, TheSceneCarriesTheTipsTheBigWinPopUpAndTheCoinFlightsThatTheStageDrives) {
    OpenScene();
    Frames(2);
    ASSERT_NE(LineRewardTip::Instance, nullptr);
    ASSERT_NE(TopTip::Instance, nullptr);
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    EXPECT_TRUE(stage.HasBottomBar()) << "the bar shows the spins a series adds";
    EXPECT_TRUE(stage.IsWinEffectComplete()) << "no win is counting";
    stage.TipsStartInit();
    stage.TipsSpinStart();
    Frames(45);
    EXPECT_FLOAT_EQ(LineRewardTip::Instance->TipGoodLuck->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(TopTip::Instance->Index, 0) << "the first feature tip is in";

    Listen({"BigWinEffectEnd", "CoinGetEffect"});
    TipBigWin* bigWin = G::Instance->TipBigWin_N;
    ASSERT_NE(bigWin, nullptr);
    EXPECT_FALSE(stage.IsBigWinShowing());
    auto spin = std::make_shared<SpinEventData>();
    spin->BigWinType = 2;
    spin->SpinResultWin = 5000;
    // The machine's big-win step without a pop-up of its own shows the scene's.
    ASSERT_TRUE(stage.BigWinShow(nullptr, std::make_shared<BetEventData>(), spin));
    // The pop-up must hold the very spin object it was given, not a copy, hence the pointer
    // comparison.
    EXPECT_EQ(bigWin->SpinEventData_N, spin);
    Frames(2);
    EXPECT_TRUE(stage.IsBigWinShowing());
    stage.CloseBigWin();  // the back key
    Frames(70);
    EXPECT_FALSE(stage.IsBigWinShowing());
    EXPECT_EQ(Count("BigWinEffectEnd"), 1u);
    // Closing through the stage must not be recorded as a click by the user.
    EXPECT_FALSE(TipBigWin::WinBigEffectEnd_IsUserClick);

    ServiceSlot<ICoinFlights>::Get().EffectStart(ICoinFlights::Flight::LevelUp, engine::Vector3(0.0f, 0.0f, 0.0f),
                                                 nullptr);
    Frames(135);
    // Each flyer of the burst reports once, so the number of events equals the number of flyers.
    EXPECT_EQ(Count("CoinGetEffect"), static_cast<std::size_t>(GamePlayTipsLayout::FlyersPerBurst));
}

// The later screens as the handlers reach them: a store that may show, a guide and the coin flights, recorded.
class Neighbours : public IStoreScenes, public INewUserGuide, public ICoinFlights {
public:
    bool IsAnyStoreShowing() const override { return storeShowing; }
    void NewUserGuideStart() override { ++guideStarts; }
    // Flights and starts grow together, so the same index in both lists describes one call. The
    // target transform is not recorded.
    void EffectStart(Flight flight, const std::optional<engine::Vector3>& start, engine::Transform*) override {
        flights.push_back(flight);
        starts.push_back(start);
    }
    bool storeShowing = false;
    int guideStarts = 0;
    std::vector<Flight> flights;
    std::vector<std::optional<engine::Vector3>> starts;
};

// Every call makes a new object, which lets the tests tell by pointer whose update was sent on.
// The inner reply is filled in because the level-up handler writes the final total into it.
std::shared_ptr<Svr_ChipsUpdateEventData> ChipsUpdate() {
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    return update;
}

class GamePlayHandlersTest : public GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        // The store and guide slots are filled before the scene opens, but the coin flights only
        // after it, because the scene installs its own and would replace the recorder.
        ServiceSlot<IStoreScenes>::Install(&neighbours);
        ServiceSlot<INewUserGuide>::Install(&neighbours);
        UserModel::instance = std::make_shared<UserModel>();
        // The player is in the zone before the scene opens, so the top bar's own first coin jump is behind us.
        ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
        scene = OpenScene();
        // In place of the scene's own coin flights.
        ServiceSlot<ICoinFlights>::Install(&neighbours);
        Frames(2);
        // Listening starts last, so events sent while the scene opens do not enter the counts.
        Listen({"Svr_ChipsUpdate", "LevelUpEffectEnd"});
    }
    void TearDown() override {
        // The three slots point to a member of this fixture and are emptied before the base class
        // tears down the rest.
        ServiceSlot<IStoreScenes>::Clear();
        ServiceSlot<INewUserGuide>::Clear();
        ServiceSlot<ICoinFlights>::Clear();
        GamePlaySceneTest::TearDown();
    }

    Neighbours neighbours;
    G* scene = nullptr;
};

TEST_F(GamePlayHandlersTest, APurchaseOutsideTheStoreScenesUpdatesTheCoinsAndOneInsideLeavesThemToTheStore) {
    auto bought = std::make_shared<Svr_StoreBuySucessEventData>();
    bought->Svr_ChipsUpdateEventData_N = ChipsUpdate();
    // A dispatch without a payload falls back to this stored result; a dispatch with one uses the
    // payload instead.
    ClientBase::Svr_StoreBuySucessEventData_N = bought;
    neighbours.storeShowing = true;
    Dispatcher::Dispatch("Svr_StoreBuySucess");
    Frames(2);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);

    neighbours.storeShowing = false;
    Dispatcher::Dispatch("Svr_StoreBuySucess");
    Frames(2);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), bought->Svr_ChipsUpdateEventData_N);

    // Two confirmations in one frame: each collects its own result, not the stored latest one.
    auto first = std::make_shared<Svr_StoreBuySucessEventData>();
    first->Svr_ChipsUpdateEventData_N = ChipsUpdate();
    Dispatcher::Dispatch("Svr_StoreBuySucess", first);
    Frames(2);
    // The count runs on from the earlier purchase, so 2 means exactly one more update.
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads.back()), first->Svr_ChipsUpdateEventData_N);

    bought->Svr_ChipsUpdateEventData_N = nullptr;  // a purchase without coins: nothing
    Dispatcher::Dispatch("Svr_StoreBuySucess");
    Frames(2);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 2u);
}

// The same event is sent twice and only the record differs: a fresh UserModel does not ask for the
// guide, so the first one must do nothing.
TEST_F(GamePlayHandlersTest, TheNewPlayerGuideStartsOnlyWhileTheRecordAsksForIt) {
    Dispatcher::Dispatch("EnterGameLoadingComplete");
    Frames(1);
    EXPECT_EQ(neighbours.guideStarts, 0);
    UserModel::instance->NeedNewUserGuide = true;
    Dispatcher::Dispatch("EnterGameLoadingComplete");
    Frames(1);
    EXPECT_EQ(neighbours.guideStarts, 1);
    EXPECT_TRUE(scene->NewUserGuide_N->activeSelf());
}

TEST_F(GamePlayHandlersTest, ALevelUpBonusFliesThenUpdatesTheCoinsToThePlayersTotalAndEnds) {
    auto levelUp = std::make_shared<Svr_ExpsLevelUpEventData>();
    levelUp->Svr_ChipsUpdateEventData_N = ChipsUpdate();
    ClientBase::Svr_ExpsLevelUpEventData_N = levelUp;
    // 777 is the player's total in the zone reply. The handler must copy it into finalChips, which
    // starts without it.
    ClientBase::JoinZoneResp_N->chips = 777;
    auto from = std::make_shared<CoinGetEffectEventData>();
    from->StartPosition = engine::Vector3(3.0f, 4.0f, 0.0f);
    Dispatcher::Dispatch("LevelUpCollect", from);
    Frames(3);
    ASSERT_EQ(neighbours.flights.size(), 1u);
    EXPECT_EQ(neighbours.flights[0], ICoinFlights::Flight::LevelUp);
    ASSERT_TRUE(neighbours.starts[0].has_value());
    EXPECT_EQ(neighbours.starts[0]->x, 3.0f);
    Frames(55);  // about 1.3 s: still flying
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    // With the 3 frames before, 58 frames pass without an update and 68 must have brought it, so
    // the coins change at about 1.4 s.
    Frames(10);
    ASSERT_EQ(Count("Svr_ChipsUpdate"), 1u);
    EXPECT_EQ(levelUp->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips, 777);
    Frames(3);
    EXPECT_EQ(Count("LevelUpEffectEnd"), 1u);

    ClientBase::Svr_ExpsLevelUpEventData_N = nullptr;  // no stored level-up: nothing flies
    Dispatcher::Dispatch("LevelUpCollect", from);
    // 90 frames are longer than the whole run above took, so a late flight would have been
    // recorded by now.
    Frames(90);
    EXPECT_EQ(neighbours.flights.size(), 1u);
}

}  // namespace
