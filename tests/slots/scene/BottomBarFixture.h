#pragma once
// Shared set-up of the bottom bar tests: a clean engine with the bus, a fresh player record and configuration, a
// zone reply, the game-server client's state emptied, a bar attached to a container, a record of the events sent
// and what the bar showed. Frames are 1/50 s.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/BetConfigEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/services/AppServices.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/BottomBarLayout.h"
#include "slots/scene/GamePlayControllers.h"
#include "tests/app/BusEvents.h"
#include "tests/net/ClientScreenTest.h"

namespace bottombartest {

constexpr float kFrame = 1.0f / 50.0f;

class ShownBets : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        if (where == BottomBar::ShownBet) bets.emplace_back(text);
    }
    std::vector<std::string> bets;
};

class BottomBarTest : public ClientScreenTest<50> {
protected:
    void SetUp() override {
        ClientScreenTest::SetUp();
        zone->chips = 1000000;
        zone->game_level = 6;
        ClientBase::JoinZoneResp_N = zone;
        ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
        ClientBase::SlotMachineData_N->LastBetindex = -1;
        sent.Watch({"Bet", "BetLevelLimit", "Spin", "SpinStop", "SpinAuto", "SpinAutoStop", "BottomOpEnable",
                    "PayTableStart", "SpinFreeAddEffectEnd", "SpinReAddEffectEnd", "WinnerChallengeCollectToken",
                    "WinnerChallengeGetToken", "BonusVideoCollect", "Svr_ChipsUpdate", "Svr_BonusVideoEnable"});
    }

    void TearDown() override {
        ClientScreenTest::TearDown();
        ConfigSettingModel::instance = nullptr;  // a test's configuration ends with it
    }

    engine::IScreenListener& Listener() override { return shown; }

    void ResetStatics() override {
        BottomBar::Instance = nullptr;
        GamePlayControllers::GameRommCode = 0;
    }

    // A bar of that type in a new container; its wake-up events are delivered.
    BottomBar& Attach(const std::string& type = "GamePlay") {
        container = engine::GameObject::Create("BottomBarRect");
        bar = BottomBarLayout::Attach(*container, type);
        Frames(1);
        return *bar;
    }

    // Bet options of these levels, bets 100, 200, 300, ... in order.
    static std::shared_ptr<BetConfigEventData> Config(const std::vector<int>& levels, int defaultBet = 0) {
        auto config = std::make_shared<BetConfigEventData>();
        config->BetBase = 1;
        config->BetLineDefault = 25;
        config->BetConfig = std::make_shared<ProtoMessage::BetConfig>();
        config->BetConfig->default_bet = defaultBet;
        int bet = 100;
        for (int level : levels) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            option->bet = bet;
            option->level = level;
            config->BetConfig->bet_option.push_back(option);
            bet += 100;
        }
        return config;
    }

    static void BottomOp(bool enable) {
        auto data = std::make_shared<BottomOpEventData>();
        data->IsEnable = enable;
        Raise("BottomOpEnable", data);
    }

    static bool Pressable(engine::Button* button) { return button != nullptr && button->interactable; }

    BusEvents sent;  // what the bar sent
    ShownBets shown;
    engine::GameObject* container = nullptr;
    BottomBar* bar = nullptr;
};

}  // namespace bottombartest
