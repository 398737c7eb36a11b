// Every machine feature command (a pick, a wheel, a choice) is played in its machine's room alone and only while
// something of its machine waits for it: sent from another machine's room or from no room it is refused with an
// error, and sent in its own room with nothing waiting its machine's rules refuse it; either way no coins move and
// nothing is stored. A pick, a wheel and a choice that wait are still played in their room.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/PickAnswer.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Virada.h"
#include "tools/gameserver/maths/pick/MachineRules_88zuzevadu.h"

namespace {

using gameservertest::RecordingZone;
using slotmaths::SeriesState;

// How a machine's rules answer a command in its room with nothing waiting for it.
enum class Refusal {
    // Refused by an error answer.
    Error,
    // Refused by the text "error", the answer the client's pick or choice reads as "choose again".
    TextError,
    // Not a pick, wheel or choice but the query of the next spin's reel intrusion, which the client asks in its
    // room at any time: answered with the intrusion drawn for the next spin, kept so that asking again gives the
    // same one, and paying nothing.
    Drawn,
};

struct Row {
    const char* Command;
    int Machine;
    Refusal NothingWaiting;
};

// One row per feature command and machine that plays it.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"dragonRandomFeature", 4, Refusal::Error},
        {"diceFeature", 11, Refusal::Error},
        {"diceMiniGame", 11, Refusal::Error},
        {"card", 13, Refusal::Error},
        {"eternityJackpotSelect", 16, Refusal::TextError},
        {"bowlJackpotSelect", 17, Refusal::TextError},
        {"deduzezeFeature", 18, Refusal::Error},
        {"deduzezeJackpotSelect", 18, Refusal::TextError},
        {"blessingJackpotSelect", 19, Refusal::TextError},
        {"forestFeature", 24, Refusal::Error},
        {"dozoduzaMiniGame", 27, Refusal::Error},
        {"whalesFeature", 31, Refusal::Error},
        {"zorediMiniGame", 33, Refusal::Error},
        {"markFeature", 36, Refusal::Error},
        {"rhinoIntrusionResult", 37, Refusal::Drawn},
        {"sandsIntrusionResult", 39, Refusal::Drawn},
        {"viradaFeatureConfig", 41, Refusal::Error},
        {"viradaFeature", 41, Refusal::Error},
        {"duzEzareFeature", 46, Refusal::Error},
        {"hatFeature", 48, Refusal::Error},
        {"dozivuvFeature", 54, Refusal::TextError},
        {"blessingJackpotSelect", 55, Refusal::TextError},
        {"queenJackpotSelect", 56, Refusal::TextError},
        {"treeJackpotSelect", 58, Refusal::TextError},
        {"treeFeature", 58, Refusal::TextError},
        {"starFeature", 63, Refusal::Error},
        {"starBoughtGame", 63, Refusal::Error},
        {"phoenixJackpotSelect", 64, Refusal::TextError},
        {"risingJackpotSelect", 65, Refusal::TextError},
        {"risingFeature", 65, Refusal::Error},
        {"chargeReSpin", 66, Refusal::Error},
        {"evilJackpotSelect", 69, Refusal::TextError},
        {"evilPick", 69, Refusal::Error},
        {"evilFeature", 69, Refusal::Error},
        {"davevuFeature", 71, Refusal::Error},
        {"zoveDovoFeature", 74, Refusal::Error},
        {"zidudJackpotSelect", 77, Refusal::TextError},
        {"zivudirFeature", 82, Refusal::Error},
        {"davevuFeature", 86, Refusal::Error},
    };
    return rows;
}

class FeatureCommandRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        machines = gameservertest::Started(5);
        start = zone.Player().Chips;
    }

    // The player's stored series on every machine of the table and on machine 1.
    std::map<int, std::optional<SeriesState>> Stored() {
        std::map<int, std::optional<SeriesState>> stored;
        stored[1] = zone.Players().FindSeries(zone.current, 1);
        for (const auto& row : Rows()) stored[row.Machine] = zone.Players().FindSeries(zone.current, row.Machine);
        return stored;
    }

    void Enter(int machine) {
        ProtoMessage::JoinRoomResp reply;
        machines->EnterRoom(zone, machine, reply);
    }

    // Sends the command (its default request) and returns what it brought.
    std::vector<std::pair<std::string, realtime::ParamObjectPtr>> Send(const std::string& command,
                                                                      const ProtoMessage::Message* request = nullptr) {
        zone.sent.clear();
        const auto params = request ? gameserver::FeatureReply::Message(*request) : realtime::ParamObject::Create();
        EXPECT_TRUE(machines->OnCommand(zone, command, *params)) << command << " is a machine's";
        return zone.sent;
    }

    static std::string ErrorOf(const realtime::ParamObject& params) {
        const auto bytes = params.GetByteArray("e");
        return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
    }

    std::unique_ptr<gameserver::SlotsGameMachines> machines;
    RecordingZone zone;
    std::int64_t start = 0;
};

TEST_F(FeatureCommandRoomsTest, TheTableHoldsEveryFeatureCommandOfEveryMachine) {
    std::set<std::pair<std::string, int>> played;
    for (const auto& entry : slotmaths::MachineEntry::All()) {
        const auto* machine = machines->MachineOf(entry.Code);
        const auto* rules = machine ? machine->Rules() : nullptr;
        if (!rules) continue;
        for (const auto& command : rules->FeatureCommands()) played.emplace(command, entry.Code);
    }
    std::set<std::pair<std::string, int>> listed;
    for (const auto& row : Rows()) listed.emplace(row.Command, row.Machine);
    EXPECT_EQ(listed, played);
}

TEST_F(FeatureCommandRoomsTest, OutsideItsMachinesRoomEveryFeatureCommandIsRefusedAndMovesNothing) {
    for (const bool inMachineOne : {true, false}) {
        for (const auto& row : Rows()) {
            SCOPED_TRACE(std::string(row.Command) + " of machine " + std::to_string(row.Machine) +
                         (inMachineOne ? " from machine 1's room" : " from no room"));
            zone.Add();
            start = zone.Player().Chips;
            if (inMachineOne) Enter(1);
            const auto before = Stored();
            const auto sent = Send(row.Command);
            ASSERT_EQ(sent.size(), 1u) << "the answer alone, no coin update";
            EXPECT_EQ(sent[0].first, row.Command);
            EXPECT_EQ(ErrorOf(*sent[0].second), "not in its machine's room");
            EXPECT_EQ(zone.Player().Chips, start);
            EXPECT_EQ(Stored(), before);
        }
    }
}

TEST_F(FeatureCommandRoomsTest, InItsRoomWithNothingWaitingEveryFeatureCommandIsRefusedAndPaysNothing) {
    // The intrusion query's answer, for asking again.
    const auto intrusion = [&](const std::string& command) {
        const auto reply = zone.Last<ProtoMessage::RhinoIntrusionResultResp>(command);
        return reply ? std::make_pair(reply->theme, reply->reels) : std::make_pair(-1, std::vector<std::int32_t>{});
    };
    for (const auto& row : Rows()) {
        SCOPED_TRACE(std::string(row.Command) + " of machine " + std::to_string(row.Machine));
        zone.Add();
        start = zone.Player().Chips;
        Enter(row.Machine);
        const auto before = Stored();
        const auto sent = Send(row.Command);
        ASSERT_EQ(sent.size(), 1u) << "the answer alone, no coin update";
        EXPECT_EQ(sent[0].first, row.Command);
        switch (row.NothingWaiting) {
            case Refusal::Error:
                EXPECT_NE(ErrorOf(*sent[0].second), "");
                break;
            case Refusal::TextError: {
                EXPECT_EQ(ErrorOf(*sent[0].second), "");
                const auto text = zone.Last<ProtoMessage::CommonString>(row.Command);
                ASSERT_TRUE(text);
                EXPECT_EQ(text->value, "error");
                break;
            }
            case Refusal::Drawn: {
                EXPECT_EQ(ErrorOf(*sent[0].second), "");
                const auto drawn = intrusion(row.Command);
                ASSERT_GE(drawn.first, 0);
                auto kept = before;
                kept[row.Machine] = zone.Players().FindSeries(zone.current, row.Machine);
                ASSERT_TRUE(kept[row.Machine]) << "the draw is kept for the next spin";
                EXPECT_EQ(Stored(), kept) << "nothing else is stored";
                ASSERT_EQ(Send(row.Command).size(), 1u);
                EXPECT_EQ(intrusion(row.Command), drawn) << "asking again draws nothing new";
                EXPECT_EQ(zone.Player().Chips, start);
                continue;
            }
        }
        EXPECT_EQ(zone.Player().Chips, start);
        EXPECT_EQ(Stored(), before);
    }
}

// A pick game that waits (one opened on the stored series) is played pick by pick in its room and pays its prize
// once, by one coin update before the last "ok"; outside the room the same pick is refused and the game waits on.
TEST_F(FeatureCommandRoomsTest, AWaitingJackpotPickIsStillPlayedInItsRoom) {
    using Rules = slotmaths::MachineRules_88zuzevadu;
    constexpr int Machine = 17;
    const auto* rules = dynamic_cast<const Rules*>(machines->MachineOf(Machine)->Rules());
    ASSERT_NE(rules, nullptr);
    SeriesState waiting;
    slotmaths::SpinRandom random(3);
    ASSERT_TRUE(rules->Pick().Open(waiting, 1000, random));
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), Machine, waiting));

    Enter(1);
    ProtoMessage::JackpotSelectReq pick;
    pick.index = 0;
    EXPECT_EQ(ErrorOf(*Send(Rules::PickCommand, &pick).back().second), "not in its machine's room");
    EXPECT_EQ(zone.Players().FindSeries(zone.current, Machine), waiting);
    // A new login is in no room until it enters one again, though its last session sat at the machine.
    Enter(Machine);
    machines->LoggedIn(zone.current);
    EXPECT_EQ(ErrorOf(*Send(Rules::PickCommand, &pick).back().second), "not in its machine's room");
    EXPECT_EQ(zone.Players().FindSeries(zone.current, Machine), waiting);

    Enter(Machine);
    std::int64_t paid = 0;
    int picks = 0;
    for (std::int32_t index = 0; index < rules->Pick().Parameters().Items && paid == 0; ++index) {
        pick.index = index;
        const auto sent = Send(Rules::PickCommand, &pick);
        ++picks;
        EXPECT_EQ(zone.Last<ProtoMessage::CommonString>(Rules::PickCommand)->value, "ok");
        EXPECT_EQ(PickAnswer::ItemOf(*sent.back().second->GetByteArray("b")), index) << "the answer names its item";
        if (sent.size() == 2) {
            ASSERT_EQ(sent[0].first, "updatechips");
            const auto coins = zone.Last<ProtoMessage::UpdateChipsResp>("updatechips");
            EXPECT_EQ(coins->command, Rules::PickCommand);
            paid = coins->changeChips;
            EXPECT_EQ(coins->finalChips, start + paid);
        } else {
            ASSERT_EQ(sent.size(), 1u);
        }
    }
    EXPECT_GT(paid, 0) << "after " << picks << " picks";
    EXPECT_EQ(zone.Player().Chips, start + paid);
    // The game is over: a further pick is refused and pays nothing.
    pick.index = rules->Pick().Parameters().Items - 1;
    const auto refused = Send(Rules::PickCommand, &pick);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(zone.Last<ProtoMessage::CommonString>(Rules::PickCommand)->value, "error");
    EXPECT_EQ(PickAnswer::ItemOf(*refused.back().second->GetByteArray("b")), pick.index) << "a refusal names it too";
    EXPECT_EQ(zone.Player().Chips, start + paid);
}

// On each jackpot pick machine a spin taken while a won pick game waits for its picks is served and leaves the game
// whole (its prize sequence, its bet, the picks made): the picks that follow play it to its end and pay its prize.
TEST_F(FeatureCommandRoomsTest, ASpinWhileAJackpotPickWaitsLeavesThePickGameWhole) {
    const int pickMachines[] = {16, 17, 56, 64, 77};
    for (const int machineId : pickMachines) {
        SCOPED_TRACE(machineId);
        const auto* rules = dynamic_cast<const slotmaths::PickMachineRules*>(machines->MachineOf(machineId)->Rules());
        ASSERT_NE(rules, nullptr);
        const auto& game = rules->Pick();
        zone.Add();
        const std::int64_t before = zone.Player().Chips;
        SeriesState waiting;
        slotmaths::SpinRandom random(7);
        ASSERT_TRUE(game.Open(waiting, 5000, random));
        const auto kept = game.Pending(waiting);
        ASSERT_TRUE(kept);
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), machineId, waiting));
        Enter(machineId);
        // One pick made, then spins.
        const auto pickCommand = rules->FeatureCommands().front();
        ProtoMessage::JackpotSelectReq pick;
        pick.index = 0;
        Send(pickCommand, &pick);
        const auto picked = game.Pending(*zone.Players().FindSeries(zone.current, machineId));
        ASSERT_TRUE(picked);
        ASSERT_EQ(picked->Selected.size(), 1u);
        std::int64_t spent = 0;
        for (int spin = 0; spin < 3; ++spin) {
            ProtoMessage::SpinReq request;
            request.bet = 100;
            const auto sent = Send("spin", &request);
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(ErrorOf(*sent.back().second), "");
            const auto stored = zone.Players().FindSeries(zone.current, machineId);
            ASSERT_TRUE(stored);
            EXPECT_EQ(game.Pending(*stored), picked) << "after spin " << spin;
            spent += 100;
        }
        const std::int64_t afterSpins = zone.Player().Chips;
        std::int64_t paid = 0;
        for (std::int32_t index = 1; index < game.Parameters().Items && paid == 0; ++index) {
            pick.index = index;
            const auto sent = Send(pickCommand, &pick);
            if (sent.size() == 2) paid = zone.Last<ProtoMessage::UpdateChipsResp>("updatechips")->changeChips;
        }
        EXPECT_GT(paid, 0);
        EXPECT_EQ(zone.Player().Chips, afterSpins + paid);
        EXPECT_FALSE(game.Pending(*zone.Players().FindSeries(zone.current, machineId)));
        EXPECT_LE(before - spent, afterSpins + paid);
    }
}

// A free-spin series whose type waits takes the player's choice in its room; outside it the choice is refused and
// the series still waits.
TEST_F(FeatureCommandRoomsTest, AWaitingChoiceIsStillTakenInItsRoom) {
    constexpr int Machine = 54;
    SeriesState waiting;
    waiting.Bet = 1000;
    waiting.FreeLeft = 8;
    ASSERT_TRUE(slotmaths::MachineRules::AwaitsType(waiting));
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), Machine, waiting));
    ProtoMessage::DozivuvFeatureReq choice;
    choice.feature_mode = 2;

    const auto outside = Send("dozivuvFeature", &choice);
    EXPECT_EQ(ErrorOf(*outside.back().second), "not in its machine's room");
    EXPECT_EQ(zone.Players().FindSeries(zone.current, Machine), waiting);

    Enter(Machine);
    Send("dozivuvFeature", &choice);
    EXPECT_EQ(zone.Last<ProtoMessage::CommonString>("dozivuvFeature")->value, "ok");
    const auto chosen = zone.Players().FindSeries(zone.current, Machine);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->FeatureMode, 2);
    EXPECT_FALSE(slotmaths::MachineRules::AwaitsType(*chosen));
    EXPECT_EQ(zone.Player().Chips, start);
}

// A step wheel that a trigger opened turns in its room (its answer names the step it stood on) and nowhere else.
TEST_F(FeatureCommandRoomsTest, AWaitingWheelStillTurnsInItsRoom) {
    using Virada = slotmaths::MachineRules_Virada;
    constexpr int Machine = 41;
    const auto machine = gameservertest::ShippedMachine(Machine);
    slotmaths::SpinRandom random(41);
    SeriesState waiting;
    for (int spin = 0; spin < 20000 && !Virada::OpenWheel(waiting); ++spin) {
        waiting = SeriesState{};
        gameservertest::ServeSpin(*machine, random, waiting, 1000, 41);
    }
    ASSERT_TRUE(Virada::OpenWheel(waiting)) << "a seeded trigger opens the wheel";
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), Machine, waiting));

    Enter(1);
    EXPECT_EQ(ErrorOf(*Send(Virada::WheelCommand).back().second), "not in its machine's room");
    EXPECT_EQ(zone.Players().FindSeries(zone.current, Machine), waiting);

    Enter(Machine);
    Send(Virada::WheelCommand);
    const auto turned = zone.Last<ProtoMessage::ViradaFeatureResp>(Virada::WheelCommand);
    ASSERT_TRUE(turned) << "the wheel turns";
    EXPECT_EQ(turned->step, Virada::OpenWheel(waiting)->Step);
    EXPECT_NE(zone.Players().FindSeries(zone.current, Machine), waiting) << "the wheel moved the series";
}

}  // namespace
