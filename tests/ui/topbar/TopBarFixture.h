#pragma once
// Shared set-up of the top bar tests: a clean engine with the bus, a fresh player record and configuration, the
// game-server client's state emptied, a screen listener that keeps what was shown, and a bar attached to a
// screen root once the test has set up what the bar reads at its start. Frames are 1/45 s.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/services/IBundleService.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "app/services/AppServices.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "tests/app/BusEvents.h"
#include "tests/net/ClientScreenTest.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarLayout.h"

namespace topbartest {

constexpr float kFrame = 1.0f / 45.0f;

// What the bar reported to the screen listener, in order.
class ShownTexts : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override { shown.emplace_back(where, text); }
    // The last text shown at `where`, or "" when none was.
    std::string Last(std::string_view where) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->first == where) return it->second;
        return {};
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// A bundle load that is done from the frame after it started (a bundle load takes at least a frame).
class TestLoad : public IBundleLoad {
public:
    bool IsDone() override { return asked_++ > 0; }
    float Progress() override { return 1.0f; }
    std::shared_ptr<engine::BundleAsset> Asset() override { return asset; }
    std::shared_ptr<engine::BundleAsset> asset;

private:
    int asked_ = 0;
};

class TopBarTest : public ClientScreenTest<45> {
protected:
    void SetUp() override {
        ClientScreenTest::SetUp();
        zone->chips = 1234567;
        zone->game_level = 12;
        zone->exp = 50;
        zone->need_exp = 200;
    }

    engine::IScreenListener& Listener() override { return screen; }

    void ResetStatics() override {
        ConfigSettingModel::IsInterstitialBan = false;
        TopBar::Instance = nullptr;
        TopBar::TopBar_ChallengeJackpotReIntial_Need = false;
        TopBar::AutoShowInterstitial_placementID.clear();
        TopBar::ShowNewEventIndex.clear();
        TopBar::JackpotsConfig = nullptr;
        TopBar::LumoraEventData_Jackpot = nullptr;
    }

    // Stores the zone reply and attaches a bar of that type to a new screen root; the bar starts at the next frame.
    TopBar& Attach(const std::string& type = "Home") {
        ClientBase::JoinZoneResp_N = zone;
        screenRoot = engine::GameObject::Create(type + "Screen");
        bar = TopBarLayout::Attach(*screenRoot, type);
        return *bar;
    }

    // Attaches a bar and lets its start and the local updates it raises go through.
    TopBar& Started(const std::string& type = "Home") {
        Attach(type);
        Frames(2);
        return *bar;
    }

    ShownTexts screen;
    engine::GameObject* screenRoot = nullptr;
    TopBar* bar = nullptr;
};

}  // namespace topbartest
