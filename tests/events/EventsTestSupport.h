/*
 * Boots the application shell for a test, connects the bundle manager to an in-memory transport
 * and fills the static configuration the events scene works from. A test names a page through
 * Open, which leaves the page's download pending, and lets it finish with Deliver; OpenAndWait
 * does both and then steps frames until the page is active. Dispatcher events pass through
 * handlers installed by Record and end up in the fixture's own lists, where Count reads them. Much
 * of the state involved is static and outlives a test, so it is reset both before the shell boots
 * and after it has gone.
 */
#pragma once
// Shared set-up of the events scene tests: the application root with its bus (shelltest), the bundle manager over
// a transport the test ends by hand (bundles_test), the events scene registered with its page classes and a
// stand-in video-bonus page, configuration entries for all seven pages at version 4, and their bundles served from
// the page objects in assets/Bundles/Promote. Frames are 1/45 s; nothing sleeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/configrecords/WinnerChallengeConfig.h"
#include "app/player/UserModel.h"
#include "app/text/LowerCase.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventNewApp.h"
#include "events/LumoraEventNewSlot.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventVideoBonusPage.h"
#include "events/LumoraEventsControllers.h"
#include "events/LumoraEventsScene.h"
#include "events/WinnerChallengeNewEvent.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slots/scene/GamePlayControllers.h"
#include "tests/TestPaths.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/bundles/BundleTestSupport.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarWinnerChallenge.h"

namespace eventstest {

using Scene = LumoraEventsControllers;
inline const std::string kPromoteBase = "https://store/Android_1/ASTC/Promote/";

// The video-bonus page lives with the bonus pages; this one counts what the scene asks of it.
class TestVideoBonusPage : public LumoraEventVideoBonusPage {
public:
    int opened = 0;
    int closed = 0;
    // Activates its own object because OpenAndWait takes an active page object as the sign that
    // the opening call has run.
    std::shared_ptr<IEventData> OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>&) override {
        ++opened;
        gameObject()->SetActive(true);
        return nullptr;
    }
    // Hands the close on to the scene, so closing this page also ends the scene; the check covers
    // a page that is closed when no scene is registered.
    void OnLumoraEventVideoBonusPageClose() override {
        ++closed;
        if (Scene::Instance != nullptr) Scene::Instance->OnClose();
    }
};

// Gives the template text that Serve packs. The video-bonus page has its text written here, with
// the class name that SetUp binds to TestVideoBonusPage; other names are read from the assets
// folder. A file that cannot be opened gives an empty string, with no error at this point.
inline std::string PageObject(const std::string& name) {
    if (name == Scene::TypeVideoBonus) {
        return R"({"name": "LumoraEventVideoBonus", "components": [{"class": "LumoraEventVideoBonus"}]})";
    }
    std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Promote/" + name + ".json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the entry for the five pages configured by a LumoraEventConfig; the video-bonus and
// winner pages have configuration types of their own, which SetUp fills field by field.
inline std::shared_ptr<LumoraEventConfig> EventConfig(const std::string& name, std::int32_t version,
                                                      const std::string& url = {}) {
    auto config = std::make_shared<LumoraEventConfig>();
    config->Name = name;
    config->DownloadVersion = version;
    config->Url = url;
    return config;
}

// Returns the static state that these tests touch to a known start. A static added to the scene
// and set by a test belongs here too, or its value carries over into the next test in the same
// process.
inline void ResetEventStatics() {
    Scene::Instance = nullptr;
    Scene::IsShow = false;
    Scene::LumoraEventType.clear();
    Scene::LumoraEventArgs = 0;
    Scene::LumoraEventConfig_NewApp = nullptr;
    Scene::LumoraEventConfig_NewSlot = nullptr;
    Scene::LumoraEventData_Version_NewSlot = 0;
    Scene::LumoraEventData_NewSlot = nullptr;
    Scene::VideoBonusConfig_N = nullptr;
    Scene::VideoBonusData_N = nullptr;
    Scene::WinnerChallengeConfig_NewEvent = nullptr;
    Scene::WinnerChallengeData_NewEvent = nullptr;
    Scene::LumoraEventConfig_SpinCollectChallenge = nullptr;
    Scene::LumoraEventData_SpinCollectChallenge = nullptr;
    Scene::LumoraEventConfig_LuckyEggsChallenge = nullptr;
    Scene::LumoraEventData_LuckyEggsChallenge = nullptr;
    Scene::LumoraEventConfig_LumoraChallenge = nullptr;
    Scene::LumoraEventData_LumoraChallenge = nullptr;
    TopBar::ShowNewEventIndex.clear();
    TopBarWinnerChallenge::WinnerChallenge_IsOpened = false;
    TopBarWinnerChallenge::WinnerChallenge_IsShow = false;
    GamePlayControllers::IsGameVertical = false;
}

class EventsSceneTest : public shelltest::ShellTest {
protected:
    // The order matters: transport, download root and page classes are in place before Boot starts
    // the application, and the statics are cleared before it so that nothing from an earlier test
    // is seen while it starts.
    void SetUp() override {
        ShellTest::SetUp();
        engine::Caching::Reset();
        engine::SystemInfo::Reset();
        // The fixture and the download layer share this one object, which is why files added later
        // by Serve, or a later Deliver, take effect on downloads already routed to it.
        transport = std::make_shared<bundles_test::FakeTransport>();
        engine::CachedBundleDownload::SetTransport(transport);
        engine::CachedBundleDownload::SetMaxBytes(0);
        AssetBundles::AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        savedRoot = URLSetting::DownloadRoot;
        URLSetting::DownloadRoot = "https://store/";
        LumoraEventsScene::Register();
        // Ties the class name in PageObject's video-bonus text to the counting page; without it
        // that template would name a class these tests do not supply.
        engine::TemplateFields::Declare<TestVideoBonusPage>("LumoraEventVideoBonus");
        ResetEventStatics();
        Boot();
        // The manager is added once the application is running, and one frame passes so that the
        // new component has been stepped before a test asks it for a bundle.
        engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundles::AssetBundleManager>();
        Frames(1);
        ClientBase::IsConfigSettingSetFromNet = true;
        Record({"Svr_ChipsUpdate", "UnloadAndGC", "SpinAutoStop", "LumoraEventNewSlot", "WinnerChallengeReward",
                "WinnerChallengeCollectCoin"});

        Scene::LumoraEventConfig_NewApp = EventConfig(Scene::TypeNewApp, 4, "https://example.org/new-app");
        Scene::LumoraEventConfig_NewSlot = EventConfig(Scene::TypeNewSlot, 4);
        Scene::LumoraEventData_Version_NewSlot = 82;
        Scene::VideoBonusConfig_N = std::make_shared<VideoBonusConfig>();
        Scene::VideoBonusConfig_N->Name = Scene::TypeVideoBonus;
        Scene::VideoBonusConfig_N->PopPageDownloadVersion = 4;
        Scene::WinnerChallengeConfig_NewEvent = std::make_shared<WinnerChallengeConfig>();
        Scene::WinnerChallengeConfig_NewEvent->Name = Scene::TypeWinner;
        Scene::WinnerChallengeConfig_NewEvent->DownloadVersion = 4;
        Scene::LumoraEventConfig_SpinCollectChallenge = EventConfig(Scene::TypeSpinCollect, 4);
        Scene::LumoraEventConfig_LuckyEggsChallenge = EventConfig(Scene::TypeLuckyEggs, 4);
        Scene::LumoraEventConfig_LumoraChallenge = EventConfig(Scene::TypeLumora, 4);
        // Each configured page also gets a bundle, so a test about a missing download has to take
        // the entry out of transport->files itself.
        for (const char* name : {Scene::TypeNewApp, Scene::TypeNewSlot, Scene::TypeVideoBonus, Scene::TypeWinner,
                                 Scene::TypeSpinCollect, Scene::TypeLuckyEggs, Scene::TypeLumora}) {
            Serve(name);
        }
    }

    // The dispatcher is emptied first because the recording handlers hold a pointer to this
    // fixture. The transport is withdrawn only after the shell has been torn down, and the statics
    // are cleared last, when nothing is left running that could set them again.
    void TearDown() override {
        Dispatcher::Reset();
        AssetBundles::AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        URLSetting::DownloadRoot = savedRoot;
        ShellTest::TearDown();
        engine::CachedBundleDownload::SetTransport(nullptr);
        engine::Caching::Reset();
        engine::SystemInfo::Reset();
        ResetEventStatics();
    }

    // The address uses the lower-cased name while the template inside keeps its original case, so
    // the two lookups differ. Serving the same name again replaces the earlier bundle.
    void Serve(const std::string& name) {
        transport->files[kPromoteBase + LowerCase(name)] =
            engine::BundleWriter().AddTemplate(name, PageObject(name)).Finish();
    }

    // Adds a handler for each name that notes the event and its payload and answers null. The name
    // is captured by value because the handler outlives the loop; the captured fixture must
    // outlive the handler, which TearDown's dispatcher reset ensures.
    void Record(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            Dispatcher::Register(name, Dispatcher::DispatchEventHandler(this, "record:" + name,
                                                                        [this, name](std::shared_ptr<IEventData> d) {
                                                                            events.push_back(name);
                                                                            payloads.push_back(d);
                                                                            return nullptr;
                                                                        }));
        }
    }
    // Sees only names that were passed to Record: a count of 0 for another name says nothing about
    // whether that event was sent.
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    bool Logged(const std::string& text) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Opens the scene on a page; the download waits until Deliver.
    void Open(const std::string& type, std::int32_t args = 0) {
        // The page type and its argument travel through statics, not through Show, so they are
        // written before the scene can start.
        Scene::LumoraEventType = type;
        Scene::LumoraEventArgs = args;
        Show(LumoraEventsScene::SceneName);
    }
    void Deliver() { transport->FinishAll(); }
    // Opens the page and steps until its opening call has made it active; the seconds it took, or -1.
    float OpenAndWait(const std::string& type, std::int32_t args = 0) {
        Open(type, args);
        Deliver();
        // At 1/45 s a frame, 90 frames give the page two seconds. A page first found active in
        // frame 9 returns 9/45 = 0.2 s.
        for (int frame = 1; frame <= 90; ++frame) {
            Frames(1);
            // The result is dereferenced once the scene exists, so the type has to be one that
            // PageOfType knows.
            const auto page = Scene::PageOfType(type);
            engine::Component* shown = Scene::Instance != nullptr ? Scene::Instance->PageComponent(*page) : nullptr;
            if (shown != nullptr && shown->gameObject()->activeSelf())
                return static_cast<float>(frame) * shelltest::kFrame;
        }
        return -1.0f;
    }
    // The device back key, which the root hands to the current scene in its next frame.
    static void BackKey() {
        engine::Application::PressBackKey();
        Frames(1);
    }
    static bool SceneOpen() { return Scene::Instance != nullptr && Scene::IsShow; }
    static bool MaskShown() {
        return Scene::Instance != nullptr && Scene::Instance->BgMaskIma != nullptr &&
               Scene::Instance->BgMaskIma->gameObject()->activeSelf();
    }

    std::shared_ptr<bundles_test::FakeTransport> transport;
    std::string savedRoot;
    // Filled in step with payloads: events[i] names the event that carried payloads[i], and a null
    // payload still takes its place.
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IEventData>> payloads;
};

}  // namespace eventstest
