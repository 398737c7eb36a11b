#pragma once
// Set-up of the tests that play machines through the real client against the local game server: the game-server
// client fixture, with a machine's bundle definition and cell template (machine 1's unless told another), a
// recording scene, the build of a controller in a screen of its own, and the player's moves: enter a machine,
// spin it to the end of the spin, leave it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "slots/engine/SlotEngineTemplates.h"
#include "tests/net/NetTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace slottest {

class MachineServerTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The machine's coins alone, at any bet step: its player leaves no level.
        startLevel = game->startLevel = nettest::SeasonedLevel;
        SlotEngineTemplates::Declare();
        MachineGroups::Declare();
        UserModel::instance = std::make_shared<UserModel>();
        LoadBundle(1);
        ServiceSlot<ISlotMachineBundle>::Install(&bundle);
        ServiceSlot<ISlotMachineStage>::Install(&stage);
    }

    // The bundle of that machine: its definition, and its cell template (machine 1's when it has none of its own).
    void LoadBundle(int machineId) {
        const std::string name = "SlotMachines/SlotMachine_" + std::to_string(machineId);
        const auto text = engine::Resources::LoadText(name + "_SlotData");
        ASSERT_TRUE(text.has_value()) << name;
        bundle.text = *text;
        bundle.cell = engine::ObjectTemplate::Load(name + "/Symbol");
        if (!bundle.cell) bundle.cell = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Symbol");
        ASSERT_TRUE(bundle.cell.has_value());
    }
    void TearDown() override {
        ServiceSlot<ISlotMachineBundle>::Clear();
        ServiceSlot<ISlotMachineStage>::Clear();
        NetTest::TearDown();
    }

    // Screen > Machine > Controller (with its child "Reels", and what `dress` adds) on the room reply in hand, the
    // controller of the machine's class (the base controller for a machine without one); the build runs over the
    // next frames.
    SlotMachineController* BuildMachine(int machineId = 1) {
        screen = engine::GameObject::Create("Screen");
        auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        if (dress) dress(object);
        const auto className = MachineRegistry::ClassOf(machineId);
        auto* machine =
            className ? dynamic_cast<SlotMachineController*>(engine::ComponentRegistry::Create(*object, *className))
                      : object->AddComponent<SlotMachineController>();
        Frames(8);
        return machine;
    }

    // Enters the machine and builds its controller on the room reply, betting `coins` on `lines` lines. A machine
    // still on screen is left first, as the way back to the lobby leaves it.
    void Enter(int machineId, std::int32_t coins, std::int32_t lines) {
        if (screen) Leave();
        ClientBase::JoinRoomResp_N = nullptr;
        machineCode = machineId;
        client->RoomEnter_SlotId(machineId);
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        machine = BuildMachine(machineId);
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(machine->SpinRecord(), nullptr);
        bet = std::make_shared<BetEventData>();
        bet->BetIndex = 0;  // the first step, as the bottom bar sends it
        bet->Bet = coins;
        bet->Line = lines;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        ASSERT_EQ(machine->Bet, coins);
    }

    // Leaves the room and takes the machine down, as the way back to the lobby does.
    void Leave() {
        client->RoomExit_LastJoined();
        engine::Object::Destroy(screen);
        screen = nullptr;
        machine = nullptr;
        Frames(2);
    }

    // One answered spin as the client received it.
    struct Played {
        std::shared_ptr<ProtoMessage::SpinResp> Spin;
        std::shared_ptr<ProtoMessage::UpdateChipsResp> Coins;
    };

    // Presses spin once the controller is ready, stops the reels as soon as the result is in, and waits for the
    // spin's end; the reply, or none when the spin did not complete.
    std::optional<Played> Spin(std::vector<std::int32_t> stops = {}) {
        const auto& record = *machine->SpinRecord();
        // As a player sees it: the reels are still and a won free-spin series has been started.
        if (!StepUntil([&] {
                return !record.IsSpinning && !(record.IsFreeSpinData && !record.IsFreeSpinEffectComplete) &&
                       !machine->SpinHolds.Holds();
            }))
            return std::nullopt;
        const auto before = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        const auto replied = [&] {
            const auto& stored = ClientBase::Svr_SpinEventData_N;
            return stored && stored->SpinResp_N && stored->SpinResp_N != before;
        };
        bet->TestData = stops.empty() ? std::nullopt : std::optional(std::move(stops));
        Dispatcher::Dispatch("Spin");
        if (!StepUntil(replied)) return std::nullopt;
        return Stopped();
    }

    // Stops the reels of a spin whose result is in and steps to the spin's end; the reply, or none when the
    // reels do not come to rest.
    std::optional<Played> Stopped() {
        const auto& record = *machine->SpinRecord();
        Dispatcher::Dispatch("SpinStop");
        // The rest is the reels' own motion and the machine's end of the stop (a reveal after the landing):
        // no network wait between frames.
        const auto stopping = [&] { return record.IsSpinning || !machine->Grid().IsReelStopEffectComplete; };
        // A machine may hold the stop while a feature of the result plays first (a pop-up, pieces dropping): the
        // player presses Stop again once it lets the reels stop.
        if (!record.IsSpinResult) {
            for (int frame = 0; frame < 45 * 30 && record.IsSpinning && !record.IsSpinResult; ++frame) Frames(1);
            Dispatcher::Dispatch("SpinStop");
        }
        // A stop that reveals a feature on the way (gold struck cell by cell on the first reel) takes up to 20 s; a
        // bingo card collected cell by cell with its wheel before the spin ends, up to 30 s, and the pop-up of its
        // total waits for the player's tap; a bowl opened onto its jackpot wheel and then a multiplier wheel, each
        // turning up to 20 s, nearly a minute.
        for (int frame = 0; frame < 45 * 90 && stopping(); ++frame) {
            Frames(1);
            TapOwn();
        }
        if (stopping()) return std::nullopt;
        Frames(1);  // the spin's end and its coin update are delivered
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        return Played{stored->SpinResp_N, stored->Svr_ChipsUpdateEventData_N
                                              ? stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N
                                              : nullptr};
    }

    // The machine plays, or is about to take up, a free-spin or re-spin series: its spins start by themselves.
    bool InSeries() const {
        const auto& r = *machine->SpinRecord();
        return r.IsFreeSpin || r.IsReSpin || (r.IsFreeSpinData && !r.IsFreeSpinEffectComplete) ||
               (r.IsReSpinData && !r.IsReSpinEffectComplete);
    }

    // The machine's own answer to what it waits on (MachineRegistry::PlayerTap); false when it waits on nothing.
    bool TapOwn() {
        const auto* entry = MachineRegistry::Find(machineCode);
        return entry != nullptr && entry->Tap &&
               entry->Tap(*machine, MachineRegistry::Driver(), MachineRegistry::TapAt::Frame);
    }

    // What the machine waits for the player to tap is tapped, as the player does: its own tap (a pick's tile or
    // card, MachineRegistry::PlayerTap), else a result cell that takes one (a scatter that reveals what its series
    // plays).
    void TapOfferedCell() {
        if (TapOwn()) return;
        for (std::int32_t r = 0; r < machine->Grid().CurReelDataCount; ++r) {
            for (const auto& cell : machine->Grid().CurReelSymbolResultListDic[r]) {
                engine::Button* button = cell ? cell->Btn.get() : nullptr;
                if (button != nullptr && button->enabled() && button->IsInteractable() && button->Press()) return;
            }
        }
    }

    // The next round as the player meets it: while a series runs, its own next spin, pressing nothing, stepped to
    // its stop (Spin's reply); else a pressed spin. A series that ends first leaves the coins shown at its end in
    // `seriesEndShown` and a spin is pressed. Like every frame of the fixture, those between a series' spins are
    // stepped once the server has answered what the client sent (AwaitServer).
    std::optional<Played> NextSpin() {
        seriesEndShown.reset();
        if (InSeries()) {
            const auto& record = *machine->SpinRecord();
            const auto before = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
            const auto replied = [&] {
                const auto& stored = ClientBase::Svr_SpinEventData_N;
                return stored && stored->SpinResp_N && stored->SpinResp_N != before;
            };
            bool ended = false;
            // A feature between two spins may take minutes of play (a dice game of many rolls and counts).
            for (int frame = 0; frame < 45 * 240; ++frame) {
                Frames(1);
                TapOfferedCell();
                if (!InSeries()) {
                    ended = true;
                    break;
                }
                if (record.IsSpinning) break;
            }
            if (!ended) {
                if (!record.IsSpinning || !StepUntil(replied)) return std::nullopt;
                return Stopped();
            }
            seriesEndShown = Shown();
        }
        return Spin();
    }

    // The coins the client shows: the last coin update on the bus (Listen for "Svr_ChipsUpdate" first).
    std::int64_t Shown() const {
        for (std::size_t i = events.size(); i-- > 0;) {
            if (events[i] != "Svr_ChipsUpdate") continue;
            const auto update = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
            if (update && update->UpdateChipsResp_N) return update->UpdateChipsResp_N->finalChips;
        }
        return -1;
    }

    std::string PlayerId() const { return UserModel::Instance()->UserID.value_or(""); }

    FixtureBundle bundle;
    RecordingStage stage;
    // The screen of the machine entered; it reads null once the screen is gone.
    engine::Ref<engine::GameObject> screen;
    SlotMachineController* machine = nullptr;
    // What the machine object holds besides its reels, made before its controller (the shipped bundle's parts).
    std::function<void(engine::GameObject*)> dress;
    int machineCode = 0;  // the machine entered
    std::shared_ptr<BetEventData> bet;
    std::optional<std::int64_t> seriesEndShown;
};

}  // namespace slottest
