#pragma once
// Shared set-up of the lobby tests: a clean engine with the bus and the bundle manager over a transport the test
// ends by hand (tests/bundles), a player record, a configuration of machine 1 (built in) and a few downloadable
// machines of the fixture's own (codes in kFixtureMachines), the zone reply listing them, and a screen listener
// that keeps what was shown. Frames are 1/45 s.

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/MachinesDownloadEventData.h"
#include "app/player/UserModel.h"
#include "app/services/AppServices.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/SlotMachineItemManager.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "lobby/tiles/TileLayout.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/Caching.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/GameScreenService.h"
#include "tests/app/BusEvents.h"
#include "tests/bundles/BundleTestSupport.h"
#include "ui/topbar/ITopBarStores.h"

namespace lobbytest {

constexpr float kFrame = 1.0f / 45.0f;
// The machines of the fixture: 1 is built in, the others download.
inline const std::vector<std::int32_t> kFixtureMachines = {1, 2, 3, 4};
inline const std::string kBase = "https://store/Android_1/ASTC/";

class ShownTexts : public engine::IScreenListener {
public:
    void Opened(std::string_view name) override { opened.emplace_back(name); }
    void Shown(std::string_view where, std::string_view text) override { shown.emplace_back(where, text); }
    std::vector<std::string> ShownAt(std::string_view where) const {
        std::vector<std::string> texts;
        for (const auto& [place, text] : shown)
            if (place == where) texts.push_back(text);
        return texts;
    }
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> shown;
};

class LobbyTest : public bundles_test::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        tween::TweenManager::KillAll();
        ResetStatics();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        Dispatcher::Reset();
        engine::ScreenListener::Install(&screen);
        savedRoot = URLSetting::DownloadRoot;
        URLSetting::DownloadRoot = "https://store/";
        engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundles::AssetBundleManager>();
        ServiceSlot<IGameScreen>::Install(&GameScreenService::Shared());
        UserModel::instance = std::make_shared<UserModel>();
        auto config = std::make_shared<ConfigSetting>();
        config->SlotMachinesConfig = std::make_shared<SlotMachinesConfig>();
        config->SlotMachinesConfig->SlotMachineConfig.emplace();
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        ConfigSettingModel::instance = config;
        for (const std::int32_t code : kFixtureMachines) AddMachine(code);
        ClientBase::JoinZoneResp_N = zone;
        ClientBase::IsConfigSettingSetFromNet = true;
        Frames(1);
    }

    void TearDown() override {
        engine::ScreenListener::Uninstall(&screen);
        tween::TweenManager::KillAll();
        // The test's own handlers go before what is still queued is delivered, to nobody.
        Dispatcher::Reset();
        engine::Engine::Step(kFrame);
        engine::Engine::Reset();
        Dispatcher::Reset();
        ServiceSlot<IGameScreen>::Uninstall(&GameScreenService::Shared());
        URLSetting::DownloadRoot = savedRoot;
        ResetStatics();
        BundleFixture::TearDown();
    }

    static void ResetStatics() {
        AssetBundles::AssetBundleManager::ResetAll();
        AppServices::ResetAll();
        ClientBase::ResetAll();
        GamePlayControllers::ResetAll();
        UserModel::instance = nullptr;
        ConfigSettingModel::instance = nullptr;
        SlotMachineItem::SlotMachineDownloadServerList.clear();
        SlotMachineItem::IsToGame = false;
        SlotMachineItemManager::ContentRectTransformPos = {};
        SlotMachineItemManager_FavoMachines::ContentRectTransformPos = {};
        BottomBarHome::IsFavo = false;
        BottomBarHome::IsFavoToGame = false;
        HomeControllers::HomeShowCount = 0;
        // The time-limited store's opener flags outlive a test that opens the store from the buy button.
        ServiceSlot<ITopBarStores>::Get().SetStoreSpecialTimeLimit(false, "");
    }

    // A machine of the zone reply with its configuration entry (versions 1, the client version given).
    std::shared_ptr<SlotMachineConfig> AddMachine(std::int32_t code, std::int32_t minClientVersion = 4400) {
        auto entry = std::make_shared<SlotMachineConfig>();
        entry->Version = code;
        entry->MachineDownloadVersion = 1;
        entry->MachineItemDownloadVersion = 1;
        entry->MachineItemEffectDownloadVersion = 1;
        entry->MachineItemLoadingDownloadVersion = 1;
        entry->MinClientVersion = minClientVersion;
        ConfigSettingModel::instance->SlotMachinesConfig->SlotMachineConfig->push_back(entry);
        auto info = std::make_shared<ProtoMessage::MachineInfo>();
        info->id = code;
        info->code = code;
        info->name = "Machine" + std::to_string(code);
        zone->machine_info.push_back(info);
        return entry;
    }

    // The machine bundle of a code served by the transport, and as it would be cached.
    void ServeMachine(std::int32_t code) {
        const std::string name = "SlotMachine_" + std::to_string(code);
        std::string lower = "slotmachine_" + std::to_string(code);
        transport->files[kBase + lower] = bundles_test::SmallBundle(name);
    }
    static void CacheMachine(std::int32_t code) {
        const std::string name = "SlotMachine_" + std::to_string(code);
        engine::Caching::Store(kBase + "slotmachine_" + std::to_string(code), 1, bundles_test::SmallBundle(name));
    }

    // A main strip over the zone reply's machines, built.
    SlotMachineItemManager& MainStrip() {
        engine::GameObject* root = engine::GameObject::Create("SlotMachineItemManager");
        auto* rect = root->AddComponent<engine::RectTransform>();
        auto* strip = root->AddComponent<SlotMachineItemManager>();
        strip->ItemManagerRectTransform = rect;
        strip->ContentRectTransform =
            engine::GameObject::Create("Content", root)->AddComponent<engine::RectTransform>();
        strip->ItemGo = &TileLayout::Build;
        strip->HomeJackpotBar = &TileLayout::JackpotBar;
        Frames(1);
        strip->Intial();
        return *strip;
    }
    static SlotMachineItem& Tile(std::int32_t code) {
        SlotMachineItem* tile = SlotMachineItemManager::Instance->TileOf(code);
        if (tile == nullptr) throw std::runtime_error("no tile of machine " + std::to_string(code));
        return *tile;
    }
    static bool BadgeShown(const SlotMachineItem& tile) { return tile.DownloadBtn->gameObject()->activeSelf(); }

    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    ShownTexts screen;
    // The events a test watches; a member, so that it outlives the deliveries of the test's last frame.
    BusEvents bus;
    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    std::string savedRoot;
};

}  // namespace lobbytest
