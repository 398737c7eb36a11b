#pragma once
// Shared set-up of the bonus tests: the application root with its bus (shelltest), the game-server client's stored
// state reset around each case, a zone reply with the bonus fields the pages read, and the bus events a case
// watches. Frames are 1/45 s; nothing sleeps.

#include <gtest/gtest.h>

#include <memory>

#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "bonuses/GuideControllers.h"
#include "bonuses/GuideService.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "tests/app/BusEvents.h"
#include "tests/app/ShellTestSupport.h"

namespace bonusestest {

using shelltest::kFrame;

inline std::shared_ptr<ProtoMessage::JoinZoneResp> Zone() {
    auto zone = std::make_shared<ProtoMessage::JoinZoneResp>();
    zone->facebook_binding_bonus = 50000;
    zone->bankrupt_bonus = 50000;
    zone->vedio_bonus_left_count = 3;
    zone->daily_bonus_available = true;
    zone->daily_bonus_multiplier = {1, 1.5, 2, 2.5, 3, 4, 5};
    for (int i = 0; i < 15; ++i) {
        zone->daily_bonus.push_back(1000 * (i + 1));
        zone->hourly_bonus_list.push_back(100 * (i + 1));
    }
    return zone;
}

class BonusesTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ClientBase::ResetAll();
        GuideControllers::ResetAll();
        ServiceSlot<IGuideService>::Install(&GuideService::Shared());
        Boot();
        ClientBase::JoinZoneResp_N = Zone();
    }
    void TearDown() override {
        Dispatcher::Reset();
        ShellTest::TearDown();
        ClientBase::ResetAll();
        GuideControllers::ResetAll();
        ServiceSlot<IGuideService>::Reset();
    }

    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

    BusEvents bus;
};

}  // namespace bonusestest
