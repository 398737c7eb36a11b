// The application root's wake, start, lifetime hooks and saving.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/bus/EventNames.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/player/Storage.h"
#include "app/services/IGameScreen.h"
#include "platform/engine/device/Culture.h"
#include "platform/engine/time/Time.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Seeds the device before the root wakes, then catches what the login sees. StoreRecord has to run
// before BootRecordingLogin, because the launch count and the login path are settled from the
// stored record during that boot.
class StartUpTest : public ShellTest {
protected:
    // A player record stored on the device as an earlier run would have left it.
    void StoreRecord(bool needGuide, const std::string& facebookId, int launches) {
        // Opened on the same "__data" root that the app root uses, so the boot finds this record.
        Storage storage("__data");
        auto record = std::make_shared<UserModel>();
        record->Intial();
        record->NeedNewUserGuide = needGuide;
        record->FacebookUserId = facebookId;
        record->LaunchCount = launches;
        storage.Set(UserModel::StorageKey, record);
        // Save puts the key on the stored key list. After Set alone, a Storage opened later would
        // not list the key and would read no record.
        storage.Save();
        // Drops the process-wide record so that the boot has to load the stored one.
        UserModel::instance = nullptr;
    }

    // A login that also notes the social-login flag and the launch count it was asked with.
    class NotingLogin : public ILoginService {
    public:
        explicit NotingLogin(StartUpTest& test) : test_(test) {}
        // The flag and the count are copied during the call because the tests are about what holds
        // when the login starts, not after the frame has ended.
        void Login(bool toGame) override {
            test_.logins.push_back(toGame);
            test_.facebookFlagAtLogin = ServiceSlot<IClientState>::Get().IsFacebookLogin();
            test_.launchCountAtLogin = UserModel::Instance()->LaunchCount;
        }

    private:
        StartUpTest& test_;
    };

    bool facebookFlagAtLogin = false;
    // Minus one is no launch count, so a login that never ran shows up here. The flag above has no
    // such mark, since false is also a valid result; the tests check `logins` as well.
    int launchCountAtLogin = -1;
    NotingLogin notingLogin{*this};

    // The install comes before the scene load because the login is asked for within the one frame
    // stepped here.
    void BootRecordingLogin() {
        ServiceSlot<ILoginService>::Install(&notingLogin);
        engine::SceneManager::LoadSceneAsync("Main");
        Frames(1);
    }
};

// The data folder is still empty, so no record is found and the count becomes 1.
TEST_F(StartUpTest, FirstLaunchCountsTheLaunchAndTakesTheNewPlayerPath) {
    BootRecordingLogin();
    EXPECT_EQ(launchCountAtLogin, 1);
    EXPECT_THAT(logins, ElementsAre(true));
    EXPECT_FALSE(facebookFlagAtLogin);
}

TEST_F(StartUpTest, LoginPathFollowsTheStoredRecord) {
    struct RecordCase {
        bool needGuide;
        const char* facebookId;
        bool toGame;
        bool facebook;
    };
    // The guide flag outranks the Facebook id: while the guide is due, "fb-1" is ignored and the
    // login goes to the game. Once it is done, the id decides the social-login flag and IsToGame
    // is false either way.
    for (const RecordCase& r : {RecordCase{true, "fb-1", true, false}, RecordCase{false, "fb-1", false, true},
                                RecordCase{false, "", false, false}}) {
        // Running the fixture's hooks by hand gives each case a fresh engine and folder; the
        // framework's final TearDown pairs with the last SetUp. SetUp does not clear the two noted
        // values, which the next login overwrites.
        TearDown();
        SetUp();
        StoreRecord(r.needGuide, r.facebookId, 4);
        BootRecordingLogin();
        EXPECT_THAT(logins, ElementsAre(r.toGame)) << "guide " << r.needGuide << " id '" << r.facebookId << "'";
        EXPECT_EQ(facebookFlagAtLogin, r.facebook) << "guide " << r.needGuide << " id '" << r.facebookId << "'";
        EXPECT_EQ(launchCountAtLogin, 5);
    }
}

TEST_F(StartUpTest, WakeFixesTheDeviceSettings) {
    // These four start values differ from what the wake must leave, so an untouched setting fails
    // the test.
    MainController::GameStep = 7;
    MainController::GameStepMsg = "[1-0.5]";
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetVSyncCount(1);
    Boot();
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    EXPECT_EQ(MainController::GameStep, 0);
    EXPECT_EQ(MainController::GameStepMsg, "");
    EXPECT_EQ(engine::Culture::currentCulture(), "en-US");
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_TRUE(Root().gameObject()->keepAcrossSceneLoads());
    ASSERT_TRUE(Root().Storage);
    EXPECT_EQ(Root().Storage->Root(), "__data");
    EXPECT_TRUE(Root().CurScenes.has_value());
    EXPECT_EQ(Root().environment, "production");
    EXPECT_EQ(Root().PingMaxTimeSet, 1.5f);
    EXPECT_TRUE(Dispatcher::IsEventRegistered("Svr_Login"));
    EXPECT_TRUE(Dispatcher::IsEventRegistered(EventName::ToIAPIntial));
    EXPECT_TRUE(Dispatcher::IsEventRegistered(EventName::ToIAPIntialRefresh));
}

TEST_F(StartUpTest, PortraitTurnsToLandscapeLeftAndLandscapeStays) {
    struct OrientationCase {
        engine::ScreenOrientation held;
        engine::ScreenOrientation after;
    };
    using O = engine::ScreenOrientation;
    for (const OrientationCase& o :
         {OrientationCase{O::Portrait, O::LandscapeLeft}, OrientationCase{O::PortraitUpsideDown, O::LandscapeLeft},
          OrientationCase{O::LandscapeRight, O::LandscapeRight}}) {
        TearDown();
        SetUp();
        // Has to follow SetUp, which puts the device in LandscapeLeft and would hide the portrait
        // cases.
        engine::Screen::SetDeviceOrientation(o.held);
        Boot();
        Frames(5);
        EXPECT_EQ(engine::Screen::orientation(), o.after) << static_cast<int>(o.held);
    }
}

TEST_F(StartUpTest, BackgroundSavesAndSlowsDownForegroundRestores) {
    Boot();
    UserModel::Instance()->Chip = 1234;
    engine::Application::SetPaused(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 1);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);

    // The record reached the device: a new run reads it back.
    engine::PlayerPrefs::SetDataFolder(folder.string());
    Storage reread("__data");
    auto stored = reread.Get<UserModel>(UserModel::StorageKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Chip, 1234);
    EXPECT_EQ(stored->LaunchCount, 1);

    engine::Application::SetPaused(false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);

    Show("Home");
    // Showing the scene can give it focus too, so the later count is compared with this baseline
    // and not with a fixed number.
    const int focuses = Scene("Home")->focuses;
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Scene("Home")->focuses, focuses + 1);
}

TEST_F(StartUpTest, LoginLoadingShowsTheLoadingScene) {
    Boot();
    Dispatcher::Dispatch(EventName::LoginLoading);
    Frames(2);
    EXPECT_EQ(LoadingControllers::LoadingType, "LoadingLogin");
    EXPECT_TRUE(LoadingControllers::IsLoading);
    EXPECT_EQ(Root().currentSceneName, "Loading");

    // With IsToGame the login code has chosen the loading already.
    Root().Close(LoadingControllers::Instance);
    // Had the handler chosen the loading again, this type would turn back into "LoadingLogin" and
    // the flag below into true. It must still reopen the scene that was just closed.
    LoadingControllers::LoadingType = "LoadingEnterGame";
    LoadingControllers::IsLoading = false;
    auto toGame = std::make_shared<LoginLoadingEventData>();
    toGame->IsToGame = true;
    Dispatcher::Dispatch(EventName::LoginLoading, toGame);
    Frames(1);
    EXPECT_EQ(LoadingControllers::LoadingType, "LoadingEnterGame");
    EXPECT_FALSE(LoadingControllers::IsLoading);
    EXPECT_EQ(Root().currentSceneName, "Loading");
    EXPECT_TRUE(LoadingControllers::Instance->gameObject()->activeSelf());
}

TEST_F(StartUpTest, WithoutAGameServerClientTheStartUpShowsTransitionAndLoading) {
    // Bypasses Boot, which would install the recording login in place of the default one.
    engine::SceneManager::LoadSceneAsync("Main");
    Frames(3);
    EXPECT_EQ(TransitionControllers::TransitionType, "GamePlay") << "a first launch heads for the first machine";
    EXPECT_EQ(LoadingControllers::LoadingType, "LoadingEnterGame");
    EXPECT_THAT(Root().CurSceneNames(), ElementsAre("Transition", "Loading"));
    bool warned = false;
    for (const auto& line : logLines) warned = warned || line.find("no game-server client") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(StartUpTest, OnlineServicesFailureIsLoggedAndStartUpGoesOn) {
    // Set after SetUp, which resets the engine, and before the boot that initialises the services.
    engine::OnlineServices::SetFailure("services unreachable");
    Boot();
    Frames(2);
    EXPECT_THAT(logins, ElementsAre(true));
    bool logged = false;
    for (const auto& line : logLines) logged = logged || line == "services unreachable";
    EXPECT_TRUE(logged);

    // The second run relies on these two calls to clear the failure set above.
    TearDown();
    SetUp();
    Boot();
    Frames(2);
    EXPECT_TRUE(engine::OnlineServices::isInitialized());
    EXPECT_EQ(engine::OnlineServices::environment(), "production");
}

TEST_F(StartUpTest, SetGameSpeedScalesTheClockAndTheTweens) {
    Boot();
    struct TweenScreen : IGameScreen {
        void SetTweenTimeScale(float scale) override { tweenScale = scale; }
        float tweenScale = -1.0f;
    } screen;
    // Declared after `screen`, so it is destroyed first, while the screen still exists.
    ScopedService<IGameScreen> installed(&screen);
    MainController::SetGameSpeed(0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(screen.tweenScale, 0.0f);
    MainController::SetGameSpeed(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StartUpTest, DataSaveWithoutARootDoesNothing) {
    EXPECT_NO_THROW(MainController::DataSave());
    Boot();
    // Dispatch queues the event and the next frame delivers it, so the frame has to pass before
    // the disk is read.
    Dispatcher::Dispatch("Svr_Login");
    Frames(1);
    engine::PlayerPrefs::SetDataFolder(folder.string());
    EXPECT_TRUE(Storage("__data").Contains(UserModel::StorageKey));
}

TEST_F(StartUpTest, DestroyedRootRemovesItsHandlers) {
    Boot();
    // A handler left on the bus after this would be called on a destroyed root.
    engine::Object::Destroy(Root().gameObject());
    Frames(1);
    EXPECT_EQ(MainController::Instance, nullptr);
    EXPECT_FALSE(Dispatcher::IsEventRegistered(EventName::LoginLoading));
    EXPECT_FALSE(Dispatcher::IsEventRegistered("Svr_Login"));
}

}  // namespace
}  // namespace shelltest
