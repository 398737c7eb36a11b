#pragma once
// Set-up of the tests that play machine 1 through the real client against the local game server: the game-server
// client fixture, with machine 1's bundle definition and cell template, a recording scene, and the build of a
// controller in a screen of its own.

#include <gtest/gtest.h>

#include "slots/engine/SlotEngineTemplates.h"
#include "tests/net/NetTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace slottest {

class MachineServerTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SlotEngineTemplates::Declare();
        UserModel::instance = std::make_shared<UserModel>();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_1_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        bundle.cell = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Symbol");
        ASSERT_TRUE(bundle.cell.has_value());
        ServiceSlot<ISlotMachineBundle>::Install(&bundle);
        ServiceSlot<ISlotMachineStage>::Install(&stage);
    }
    void TearDown() override {
        ServiceSlot<ISlotMachineBundle>::Clear();
        ServiceSlot<ISlotMachineStage>::Clear();
        NetTest::TearDown();
    }

    // Screen > Machine > Controller (with its child "Reels") on the room reply in hand; the build runs over the
    // next frames.
    SlotMachineController* BuildMachine() {
        screen = engine::GameObject::Create("Screen");
        auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        auto* machine = object->AddComponent<SlotMachineController>();
        Frames(8);
        return machine;
    }

    FixtureBundle bundle;
    RecordingStage stage;
    engine::GameObject* screen = nullptr;
};

}  // namespace slottest
