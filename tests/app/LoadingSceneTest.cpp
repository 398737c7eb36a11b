// The loading and transition scenes: the bar and its completion, the social-login tip, the connection dialog with
// its reconnect, the dots, the orientation changes and the one-time save.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSetting.h"
#include "app/configrecords/ServerConfig.h"
#include "app/player/Storage.h"
#include "app/services/IAudioService.h"
#include "app/services/IGameScreen.h"
#include "app/services/IGuideService.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the loading and transition scenes frame by frame, at 45 frames to the second, with a zone
// reply and an audio service that the tests can inspect.
class LoadingSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterTestScene("GamePlay", false);
        // The reply and both services are in place before Boot, so whatever starts there already
        // finds them. The bonus of 25000 is the amount the login tip shows later.
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->facebook_binding_bonus = 25000;
        ServiceSlot<IClientState>::Install(&zoneClient);
        ServiceSlot<IAudioService>::Install(&audio);
        Boot();
    }

    // Asks for a loading of this kind and builds or shows the scene.
    void Load(const std::string& type) {
        // Both statics are set before navigating, so the scene finds its kind and its running
        // state when it comes up. The one frame at the end counts towards the timings in the
        // tests.
        LoadingControllers::LoadingType = type;
        LoadingControllers::IsLoading = true;
        Root().NavigateTo("Loading");
        Frames(1);
    }

    // Instance must exist: it is set once the scene has been built and is null again after the
    // scene object is destroyed, so call this only after Load.
    static LoadingControllers& L() { return *LoadingControllers::Instance; }
    static bool Shown() { return L().gameObject()->activeSelf(); }
    static float Fill() { return L().ProcessBar->fillAmount(); }
    static void Raise(const char* event) { Dispatcher::Dispatch(event); }

    // Frames until the bar reports its completion, at most `limit`.
    int FramesUntilComplete(int limit) {
        // Counts from 1, so a bar that completes in the first frame gives 1. The -1 for a bar that
        // never completes falls below every lower bound the tests set.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (L().IsProcessComplete) return frame;
        }
        return -1;
    }

    // The client's zone reply is the fixture's `zone`; dropping it counts.
    class ZoneClient : public ShellClientState {
    public:
        // Keeps a reference to the fixture instead of a copy of the reply, so a test can change
        // `zone` after Boot and the client returns the changed reply.
        explicit ZoneClient(LoadingSceneTest& test) : test_(test) {}
        std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const override { return test_.zone; }
        void ClearJoinZoneResp_N() override {
            // Later reads of the reply give null, as after a real drop, while the counter lets a
            // test check that it happened exactly once.
            test_.zone = nullptr;
            ++test_.zoneClears;
        }

    private:
        LoadingSceneTest& test_;
    };
    // Records the sounds by name and the music's changes.
    class RecordingAudio : public IAudioService {
    public:
        explicit RecordingAudio(LoadingSceneTest& test) : test_(test) {}
        void PlayOnShoot(const std::string& name, float) override { test_.sounds.push_back(name); }
        void MusicStop() override { test_.music.push_back("stop"); }
        void MusicChangeDefault() override { test_.music.push_back("default"); }

    private:
        LoadingSceneTest& test_;
    };

    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    int zoneClears = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> music;
    ZoneClient zoneClient{*this};
    RecordingAudio audio{*this};
};

// Follows a guest's login from start to close. The bar climbs to 0.8 in a second, rests there
// until the completion event, runs to 1 and then gives way to the tip, which stays until a button
// is pressed.
TEST_F(LoadingSceneTest, GuestLoginBarWaitsAtEightTenthsThenOffersTheSocialLogin) {
    Load("LoadingLogin");
    EXPECT_TRUE(L().ProcessGroup->activeSelf());
    EXPECT_TRUE(L().SupportBtn->gameObject()->activeSelf());
    EXPECT_THAT(music, ElementsAre("stop"));
    // Load has already run one frame, so 44 more make 45, which is one second.
    Frames(44);  // one second in
    EXPECT_NEAR(Fill(), 0.8f, 0.02f);
    Seconds(2.0f);
    EXPECT_NEAR(Fill(), 0.8f, 0.02f) << "the bar waits for the zone reply";
    // The head moves along a track 600 units long: at a fill of 0.8 it stands at x = 480.
    EXPECT_NEAR(L().ProcessHead->transform()->localPosition().x, Fill() * 600.0f, 1e-3f);

    Raise(EventName::LoginLoadingComplete);
    const int frames = FramesUntilComplete(20);
    // 0.1 s is 4.5 frames at 45 per second, so 4 to 6 frames allow for rounding on either side.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6) << "the last stretch takes 0.1 s";
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(LoadingControllers::IsTrackLoading);

    // No social-network id in the record: the tip, with the zone's binding bonus.
    EXPECT_TRUE(L().FacebookLoginTip->activeSelf());
    // The tip takes the place of the bar instead of lying over it.
    EXPECT_FALSE(L().ProcessGroup->activeSelf());
    EXPECT_EQ(L().FacebookBonusTex->text, "25,000");
    Seconds(1.0f);
    EXPECT_TRUE(Shown()) << "the tip's buttons decide";
    EXPECT_TRUE(LoadingControllers::IsLoading);

    // Closing through the tip also ends the loading state and brings back the default music that
    // was stopped when the login loading began.
    EXPECT_TRUE(engine::Button::Click("Loading/FacebookLoginTip/LaterBtn"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LoadingControllers::IsLoading);
    EXPECT_THAT(sounds, ElementsAre("btn"));
    EXPECT_THAT(music, ElementsAre("stop", "default"));
}

// Runs three kinds of loading through the same steps and checks two times for each: from the event
// to the full bar, and from the full bar to the close.
TEST_F(LoadingSceneTest, CompletionDelaysPerKind) {
    struct KindCase {
        const char* type;
        const char* event;
        // At 45 frames a second, 5 stands for 0.1 s (4.5 frames) and 45 for one second. Going back
        // home thus fills the last stretch ten times as slowly as a login, though both wait for
        // the same event.
        int lastStretchFrames;  // about the last stretch of the bar
        // 9 frames are 0.2 s and 5 are about 0.1 s.
        int closeFrames;        // about the wait after completion
    };
    for (const KindCase& k : {KindCase{"LoadingLogin", EventName::LoginLoadingComplete, 5, 9},
                              KindCase{"LoadingBackHome", EventName::LoginLoadingComplete, 45, 9},
                              KindCase{"LoadingEnterGame", "EnterGameLoadingComplete", 5, 5}}) {
        // With an id in the record the login tip does not come up, so the loading closes by itself
        // and the wait can be measured.
        UserModel::Instance()->FacebookUserId = "fb-1";
        Load(k.type);
        // Lets the bar climb first, so that the frames counted after the event cover the last
        // stretch alone.
        Seconds(1.5f);
        Raise(k.event);
        const int frames = FramesUntilComplete(100);
        EXPECT_NEAR(frames, k.lastStretchFrames, 1) << k.type;
        // Brackets the close from both sides. For 9 frames the scene must still be up after 8 and
        // gone after 10.
        Frames(k.closeFrames - 1);
        EXPECT_TRUE(Shown()) << k.type;
        Frames(2);
        EXPECT_FALSE(Shown()) << k.type;
        EXPECT_FALSE(LoadingControllers::IsLoading) << k.type;
        // The tip object may not exist at all in these loadings, so null counts as not shown.
        EXPECT_TRUE(L().FacebookLoginTip == nullptr || !L().FacebookLoginTip->activeSelf()) << k.type;
    }
    // Three loadings ran but the music came back twice: entering a machine leaves it alone.
    EXPECT_EQ(std::count(music.begin(), music.end(), "default"), 2) << "login and back home restore the music";
}

// The event arrives while the bar is still below 0.5. The rest of the way takes the same 0.1 s as
// it does from 0.8, so the time is fixed and the speed depends on where the bar stands.
TEST_F(LoadingSceneTest, ZoneReplyWithinTheFirstSecondFinishesTheBarFromWhereItStands) {
    UserModel::Instance()->FacebookUserId = "fb-1";
    Load("LoadingLogin");
    Seconds(0.4f);
    const float before = Fill();
    EXPECT_LT(before, 0.5f);
    Raise(EventName::LoginLoadingComplete);
    const int frames = FramesUntilComplete(20);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    // The wait after completion is 9 frames, so 10 are enough to see the close.
    Frames(10);
    EXPECT_FALSE(Shown()) << "closed 0.2 s after the bar completed";
}

TEST_F(LoadingSceneTest, CompletionEventsThatDoNotFitAreIgnored) {
    Load("LoadingEnterGame");
    Raise(EventName::LoginLoadingComplete);
    Seconds(2.0f);
    // After two seconds the bar rests at 0.8 as if no event had come.
    EXPECT_FALSE(L().IsProcessComplete) << "a login completion does not end a machine entry";
    EXPECT_NEAR(Fill(), 0.8f, 0.02f);

    // This time the event fits the kind, but the scene is closed, so being hidden is the single
    // reason left to ignore it.
    Root().Close(&L());
    Raise("EnterGameLoadingComplete");
    Frames(1);
    // ProcessEnd still holds the waiting point. An accepted completion would have let the bar run
    // on to 1.
    EXPECT_EQ(L().ProcessEnd, 0.8f) << "a hidden loading ignores its completion";
}

// The login was made with the social network, yet the reply carries an account id while the
// player's record has none. The guide then opens when the bar completes, in place of the tip.
TEST_F(LoadingSceneTest, SocialLoginErrorOpensTheGuide) {
    ServiceSlot<IClientState>::Get().SetIsFacebookLogin(true);
    // The client hands out this same shared reply, so the id reaches it without installing
    // anything again.
    zone->sns_user_id = "other-account";
    Load("LoadingLogin");
    Raise(EventName::LoginLoadingComplete);
    FramesUntilComplete(20);
    Frames(1);
    EXPECT_TRUE(ServiceSlot<IGuideService>::Get().IsGuideShow());
    EXPECT_EQ(ServiceSlot<IGuideService>::Get().GuideType(), "FacebookLoginErrorGuide");
    EXPECT_EQ(Root().currentSceneName, "Guide");
}

TEST_F(LoadingSceneTest, ConnectButtonLogsInWithTheSocialNetwork) {
    Load("LoadingLogin");
    Raise(EventName::LoginLoadingComplete);
    FramesUntilComplete(20);
    // Drops the logins recorded so far, so that just the one caused by the button is compared.
    logins.clear();
    EXPECT_TRUE(engine::Button::Click("Loading/FacebookLoginTip/FacebookBtn"));
    EXPECT_TRUE(ServiceSlot<IClientState>::Get().IsFacebookLogin());
    EXPECT_THAT(logins, ElementsAre(false));
    EXPECT_THAT(sounds, ElementsAre("btn"));
}

// Goes through the dialog twice: first for a player with a social-network id who presses the
// button, then for one still in the new-player guide who uses the back key.
TEST_F(LoadingSceneTest, ConnectionLostDialogAndReconnect) {
    auto user = UserModel::Instance();
    user->NeedNewUserGuide = false;
    user->FacebookUserId = "fb-1";
    // Both values differ from their empty state, so the checks after the reconnect can tell that
    // they were really cleared.
    MainController::GameStep = 6;
    MainController::GameStepMsg = "[1-0.2][2-1.5]";
    // Asks for the loading background behind the dialog, which is otherwise left off.
    LoadingControllers::IsLoginLostNeedLoadingBg = true;
    Load("LoadingLoginLost");
    EXPECT_TRUE(L().LoginLostTip->activeSelf());
    EXPECT_FALSE(L().ProcessGroup->activeSelf());
    EXPECT_TRUE(L().LoginLostLoadingBg->activeSelf());
    EXPECT_EQ(L().LoginLostTittle->text, "CONNECTION LOST");
    EXPECT_EQ(L().LoginLostContent->text,
              "Unable to connect to the server, please check your network connection and retry.");
    // The bar is hidden and has no speed, so it cannot complete and close the dialog behind the
    // player's back.
    EXPECT_EQ(L().ProcessSpeed, 0.0f);

    // The dialog grows from almost nothing with a slight overshoot and settles on 1 within 0.45 s.
    float largest = 0.0f;
    // 25 frames are about 0.56 s, longer than the 0.45 s of the animation, so the loop catches
    // both the overshoot and the final size.
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        largest = std::max(largest, L().LoginLostTip->transform()->localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_NEAR(L().LoginLostTip->transform()->localScale().x, 1.0f, 1e-5f);
    Seconds(30.0f);
    EXPECT_TRUE(Shown()) << "only the reconnect button leads on";

    logins.clear();
    // The click acts at once, without a frame in between. It closes the scene, drops the old zone
    // reply, clears the recorded step and starts a new login.
    EXPECT_TRUE(engine::Button::Click("Loading/LoginLostTip/ReConnectBtn"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(zoneClears, 1);
    EXPECT_EQ(MainController::GameStep, 0);
    EXPECT_EQ(MainController::GameStepMsg, "");
    EXPECT_THAT(logins, ElementsAre(false));
    // The record holds an id, so the new login goes through the social network again.
    EXPECT_TRUE(ServiceSlot<IClientState>::Get().IsFacebookLogin());
    EXPECT_THAT(sounds, ElementsAre("btn"));

    // A player still in the new-player guide reconnects into the first machine, as a guest.
    user->NeedNewUserGuide = true;
    Load("LoadingLoginLost");
    logins.clear();
    engine::Application::PressBackKey();
    // Unlike a button click, the key press needs a frame to be handled.
    Frames(1);
    EXPECT_THAT(logins, ElementsAre(true)) << "the back key acts as the reconnect button";
    EXPECT_FALSE(ServiceSlot<IClientState>::Get().IsFacebookLogin());
}

// What the screen listener hears of the loading screen's pop-ups: each text before its pop-up, each pop-up once as
// it comes up, and a close only when the pop-up was up.
TEST_F(LoadingSceneTest, PopupsAreReportedToTheScreenListenerAsTheyComeAndGo) {
    struct Recorder : engine::IScreenListener {
        std::vector<std::string> heard;
        void Opened(std::string_view name) override { Keep("opened " + std::string(name)); }
        void Closed(std::string_view name) override { Keep("closed " + std::string(name)); }
        void Shown(std::string_view where, std::string_view text) override {
            Keep("shown " + std::string(where) + " " + std::string(text));
        }
        // Keeps just the lines that mention a tip, so that other screens and texts reported during
        // the loading do not disturb the exact list.
        void Keep(std::string line) {
            if (line.find("Tip") != std::string::npos) heard.push_back(std::move(line));
        }
    } recorder;
    // Installed before the first Load so that no opening is missed, and uninstalled before the
    // local recorder goes out of scope.
    engine::ScreenListener::Install(&recorder);

    Load("LoadingLogin");
    Raise(EventName::LoginLoadingComplete);
    FramesUntilComplete(20);
    Frames(2);
    Load("LoadingLoginLost");
    // Loads the same dialog again while it is still up. It must be reported as closed, then its
    // title and its opening once more, not as a second opening on top of the first.
    Load("LoadingLoginLost");
    engine::ScreenListener::Uninstall(&recorder);
    EXPECT_THAT(recorder.heard, ElementsAre("shown FacebookLoginTip/FacebookBonusTex 25,000", "opened FacebookLoginTip",
                                            "closed FacebookLoginTip", "shown LoginLostTip/Tittle CONNECTION LOST",
                                            "opened LoginLostTip", "closed LoginLostTip",
                                            "shown LoginLostTip/Tittle CONNECTION LOST", "opened LoginLostTip"));
}

// With a server update announced, the same kind of loading shows the maintenance title and text.
// The announced time is put into the sentence as it stands, with " UTC" after it.
TEST_F(LoadingSceneTest, MaintenanceDialogShowsTheAnnouncedTime) {
    auto config = std::make_shared<ConfigSetting>();
    config->ServerConfig = std::make_shared<ServerConfig>();
    config->ServerConfig->IsServerUpdate = true;
    config->ServerConfig->ServerUpdateTip = "2024-03-07 13:00";
    // The config must be in place before Load, because the dialog's texts are chosen when it comes
    // up.
    ConfigSettingModel::instance = config;
    Load("LoadingLoginLost");
    EXPECT_EQ(L().LoginLostTittle->text, "SERVER MAINTENANCE");
    EXPECT_EQ(L().LoginLostContent->text,
              "To keep Quintaro running smoothly for you, right now we are having server maintenance from "
              "2024-03-07 13:00 UTC. \nThank you for your patience and support!");
    EXPECT_FALSE(L().LoginLostLoadingBg->activeSelf());
}

TEST_F(LoadingSceneTest, DialogOfAPortraitMachineSettlesAtNineTenths) {
    // Set before Load, since the dialog picks its final size for the orientation when it opens:
    // 0.9 here instead of 1.
    ServiceSlot<IGameScreen>::Get().SetIsGameVertical(true);
    Load("LoadingLoginLost");
    Seconds(1.0f);
    EXPECT_NEAR(L().LoginLostTip->transform()->localScale().x, 0.9f, 1e-5f);
}

// The text steps through one to six dots and then none, a cycle of seven, so the eighth entry is
// "Loading." again.
TEST_F(LoadingSceneTest, DotsCycleWhileLoading) {
    Load("LoadingLogin");
    // A step every 0.2 s is 9 frames, so the 90 frames below give about ten changes, enough for
    // the eight that are compared.
    L().LoadingTexDelaySet = 0.2f;
    std::vector<std::string> seen;
    for (int frame = 0; frame < 45 * 2; ++frame) {
        Frames(1);
        // Stores a text only when it differs from the last one, which turns the frame-by-frame
        // readings into the sequence of steps.
        if (seen.empty() || seen.back() != L().LoadingTex->text) seen.push_back(L().LoadingTex->text);
    }
    // Stops the test here if there are too few entries, because the range below would otherwise
    // run past the end of the vector.
    ASSERT_GE(seen.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(seen.begin(), seen.begin() + 8),
                ElementsAre("Loading.", "Loading..", "Loading...", "Loading....", "Loading.....", "Loading......",
                            "Loading", "Loading."));

    // The scene stays open and only the flag goes off, so the flag alone stops the dots.
    LoadingControllers::IsLoading = false;
    const std::string now = L().LoadingTex->text;
    Seconds(1.0f);
    EXPECT_EQ(L().LoadingTex->text, now) << "the dots rest while no loading is on";
}

// The same key has three outcomes: a login asks whether to quit, a machine entry ignores it, and
// the way back home closes the loading.
TEST_F(LoadingSceneTest, BackKeyPerKind) {
    Load("LoadingLogin");
    engine::Application::PressBackKey();
    Frames(2);
    EXPECT_EQ(Root().currentSceneName, "QuitNativeAd");

    // Takes the quit dialog away so that it does not stand over the next kind of loading.
    Root().Close(Scene<BaseSceneController>("QuitNativeAd"));
    Load("LoadingEnterGame");
    engine::Application::PressBackKey();
    Frames(1);
    EXPECT_TRUE(Shown()) << "a machine entry ignores the back key";

    Load("LoadingBackHome");
    engine::Application::PressBackKey();
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingSceneTest, FirstLoadingAfterAMinuteSavesTheRecordOnce) {
    // Opens the storage afresh in the test's folder on each call. The answer -1 means that no
    // record is stored, which cannot be confused with the chips 10 and 20 used below.
    const auto storedChip = [this]() -> int {
        engine::PlayerPrefs::SetDataFolder(folder.string());
        auto stored = Storage("__data").Get<UserModel>(UserModel::StorageKey);
        return stored ? stored->Chip : -1;
    };
    Load("LoadingLogin");
    Root().Close(&L());
    // This loading comes before the minute has passed, so it neither saves nor uses up the one
    // save.
    EXPECT_EQ(storedChip(), -1);
    EXPECT_FALSE(LoadingControllers::IsDataSaved);

    Seconds(61.0f);
    // Changed just before the loading, so a stored 10 proves that the save took the record as it
    // was at that moment.
    UserModel::Instance()->Chip = 10;
    Load("LoadingBackHome");
    EXPECT_TRUE(LoadingControllers::IsDataSaved);
    EXPECT_EQ(storedChip(), 10);

    Root().Close(&L());
    // The flag is already set, so this value stays in memory and the stored record keeps 10.
    UserModel::Instance()->Chip = 20;
    Load("LoadingBackHome");
    EXPECT_EQ(storedChip(), 10) << "later loadings do not save";
}

// Two waits overlap here: the transition's own delay and the turning of the screen. The machine
// may open only when both are over, and the loading covers it until its completion event.
TEST_F(LoadingSceneTest, EnteringAPortraitMachineTurnsTheScreenBeforeTheMachineOpens) {
    // 30 frames are about 0.67 s, longer than the transition's 0.2 s, so the turn is what holds
    // the machine back.
    engine::Screen::SetOrientationDelayFrames(30);
    ServiceSlot<IGameScreen>::Get().SetIsGameVertical(true);
    TransitionControllers::TransitionType = "GamePlay";
    TransitionControllers::TransitionDelay = 0.2f;
    Root().NavigateTo("Transition");
    Load("LoadingEnterGame");

    // Fully dark while turning; the mask goes back to 0.62 once the portrait layout is in place.
    // The progress group is hidden for the same span.
    EXPECT_EQ(L().LoadingMask->color.a, 1.0f) << "the screen goes dark while it turns";
    EXPECT_FALSE(L().ProcessGroup->activeSelf());
    // The layout size is already switched to portrait before the screen itself has turned.
    EXPECT_EQ(L().CurCanvasScaler->referenceResolution, (engine::Vector2{720.0f, 1280.0f}));

    // The 0.2 s delay is long over by now but the 30 frames are not, which separates the two
    // waits.
    Seconds(0.5f);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("GamePlay")) << "the transition waits for the turn";
    Seconds(1.0f);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_GE(engine::Screen::height(), engine::Screen::width());
    EXPECT_TRUE(engine::SceneManager::IsLoaded("GamePlay"));
    // The transition is gone from the list, and the loading is not in it although it is still
    // shown.
    EXPECT_THAT(Root().CurSceneNames(), ElementsAre("GamePlay"));
    EXPECT_TRUE(Shown()) << "the loading stays over the machine until it is built";
    EXPECT_FLOAT_EQ(L().LoadingMask->color.a, 0.62f);
    EXPECT_TRUE(L().ProcessGroup->activeSelf());
    EXPECT_TRUE(L().ProcessBar->gameObject()->activeSelf());
    EXPECT_TRUE(LoadingControllers::IsGameVertical);

    Raise("EnterGameLoadingComplete");
    Seconds(0.5f);
    EXPECT_FALSE(Shown());
}

// Loads a machine entry with its own pictures and then a login in the same scene, so the second
// half checks that what the first one changed is put back.
TEST_F(LoadingSceneTest, MachinePictureReplacesTheBackground) {
    LoadingControllers::LoadingSpr = engine::Sprite::Placeholder("machine_71", 900.0f, 500.0f);
    LoadingControllers::LoadingContentSpr = engine::Sprite::Placeholder("machine_71_fg", 300.0f, 100.0f);
    // Above 70 the background is centred at the size of the picture, here 900 by 500, instead of
    // being stretched.
    LoadingControllers::LoadingMachineVersion = 71;
    Load("LoadingEnterGame");
    EXPECT_EQ(L().LoadingBg->sprite, LoadingControllers::LoadingSpr);
    auto* rect = L().LoadingBg->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, (engine::Vector2{900.0f, 500.0f})) << "above 70 the picture keeps its own size";
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(L().LoadingIcon->gameObject()->activeSelf());
    EXPECT_TRUE(L().LoadingContent->gameObject()->activeSelf());
    EXPECT_FALSE(L().SupportBtn->gameObject()->activeSelf());

    // Half a second covers both the last stretch and the wait before the close, about 0.1 s each.
    Raise("EnterGameLoadingComplete");
    Seconds(0.5f);
    // With no machine picture set, the login loading takes its own background and stretches it
    // again.
    LoadingControllers::LoadingSpr.reset();
    Load("LoadingLogin");
    EXPECT_EQ(L().LoadingBg->sprite, L().LoginSpr);
    EXPECT_TRUE(L().LoadingBg->GetComponent<engine::RectTransform>()->IsStretched());
    EXPECT_TRUE(L().LoadingIcon->gameObject()->activeSelf());
    EXPECT_FALSE(L().LoadingContent->gameObject()->activeSelf());
}

TEST_F(LoadingSceneTest, DestroyedLoadingAsksForAReleaseAndDropsThePictures) {
    Load("LoadingLogin");
    // Set after Load, so the login background is not affected and there is a picture whose release
    // can be seen.
    LoadingControllers::LoadingSpr = engine::Sprite::Placeholder("machine", 10.0f, 10.0f);
    // Puts the delay into its idle state, so the value checked at the end must come from the
    // destroyed scene.
    UnloadAndGCManager::Delay = UnloadAndGCManager::DelayIdle;
    engine::Object::Destroy(L().gameObject());
    Frames(1);
    // From here on L() must not be used, as there is no instance behind it.
    EXPECT_EQ(LoadingControllers::Instance, nullptr);
    EXPECT_EQ(LoadingControllers::LoadingSpr, nullptr);
    Frames(1);
    EXPECT_TRUE(UnloadAndGCManager::NeedUnloadAndGC);
    // The delay is set to one second and then counts down. The tolerance of 0.05 leaves room for
    // two frames, about 0.044 s.
    EXPECT_NEAR(UnloadAndGCManager::Delay, 1.0f, 0.05f);
}

TEST_F(LoadingSceneTest, TransitionGoesHomeAfterItsDelay) {
    TransitionControllers::TransitionType = "Home";
    TransitionControllers::TransitionDelay = 0.2f;
    Root().NavigateTo("Transition");
    Frames(1);
    EXPECT_NE(TransitionControllers::Instance, nullptr);
    // Eight frames have passed, about 0.18 s, just short of the 0.2 s delay. The four that follow
    // bring it to about 0.27 s.
    Frames(7);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Home"));
    Frames(4);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Home"));
    // Both statics are cleared when the transition fires, so the next one does not inherit the old
    // target or delay.
    EXPECT_EQ(TransitionControllers::TransitionType, "");
    EXPECT_EQ(TransitionControllers::TransitionDelay, 0.0f);
    // The old scene goes away a frame later than the lobby is loaded, so the instance is checked
    // only now.
    Frames(1);
    EXPECT_EQ(TransitionControllers::Instance, nullptr) << "the lobby replaced the transition";

    // No delay is set, because it was cleared above, so two frames are enough for the unknown
    // target to be dealt with.
    TransitionControllers::TransitionType = "Elsewhere";
    Root().NavigateTo("Transition");
    Frames(2);
    EXPECT_EQ(TransitionControllers::TransitionType, "") << "an unknown target is dropped";
}

}  // namespace
}  // namespace shelltest
