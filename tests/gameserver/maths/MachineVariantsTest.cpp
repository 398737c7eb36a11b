// A variant is another code playing a definition and bundle of its own on a machine's class: its server entry is
// the machine's under the variant's code, so a seeded run plays alike on both, and a feature command both play goes
// to the machine of the player's room.

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>
#include <vector>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_Zuvidararurudoz.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

struct Variant {
    int Base = 0;
    int Code = 0;
};
constexpr Variant Variants[] = {{10, 45}, {19, 55}, {86, 71}};

TEST(MachineVariantsTest, AVariantPlaysItsMachinesRulesPoolsAndReturn) {
    for (const auto& v : Variants) {
        const auto* base = slotmaths::MachineEntry::Find(v.Base);
        const auto* variant = slotmaths::MachineEntry::Find(v.Code);
        ASSERT_NE(base, nullptr) << v.Base;
        ASSERT_NE(variant, nullptr) << v.Code;
        EXPECT_EQ(variant->Pools.Name, base->Pools.Name) << v.Code;
        EXPECT_EQ(variant->Pays, base->Pays) << v.Code;
        EXPECT_EQ(variant->Band.Spins, base->Band.Spins) << v.Code;
        EXPECT_EQ(static_cast<bool>(variant->Broadcast), static_cast<bool>(base->Broadcast)) << v.Code;

        const auto baseMachine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(v.Base));
        const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(v.Code));
        ASSERT_EQ(machine->Definition().Version, v.Code);
        ASSERT_NE(machine->Rules(), nullptr) << v.Code;
        const auto& rules = *machine->Rules();
        const auto& baseRules = *baseMachine->Rules();
        EXPECT_EQ(typeid(rules), typeid(baseRules)) << v.Code;
        // The same seed plays the same spins, the series and the jackpots included.
        const auto expected = slotmaths::ReturnToPlayer::Simulate(*baseMachine, 1000, 20'000, 3);
        const auto figures = slotmaths::ReturnToPlayer::Simulate(*machine, 1000, 20'000, 3);
        EXPECT_EQ(figures.Returned, expected.Returned) << v.Code;
        EXPECT_EQ(figures.Triggers, expected.Triggers) << v.Code;
        EXPECT_EQ(figures.FreeReturned, expected.FreeReturned) << v.Code;
        EXPECT_EQ(figures.JackpotReturned, expected.JackpotReturned) << v.Code;
    }
}

// Machines 19 and 55 both play the jackpot pick's command: a pick won in either room is played on its game.
TEST(MachineVariantsTest, ASharedFeatureCommandPlaysOnTheMachineOfThePlayersRoom) {
    using Rules = slotmaths::MachineRules_Zuvidararurudoz;
    for (const int code : {19, 55}) {
        gameserver::SlotsGameMachines machines;
        gameservertest::RecordingZone zone;
        machines.Seed(16);
        machines.LoadDefinitions(Definitions());
        ProtoMessage::JoinRoomResp room;
        machines.EnterRoom(zone, code, room);
        std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> won;
        for (int spin = 0; spin < 20'000 && !won; ++spin) {
            ProtoMessage::SpinReq request;
            request.bet = 1000;
            machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
            const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
            ASSERT_TRUE(reply) << code;
            won = reply->deduzeze_jackpot_result;
        }
        ASSERT_TRUE(won) << code << ": the seed wins a pick";
        ProtoMessage::JackpotSelectReq pick;
        pick.index = 0;
        machines.OnCommand(zone, Rules::PickCommand, *gameserver::FeatureReply::Message(pick));
        const auto answer = zone.Last<ProtoMessage::CommonString>(Rules::PickCommand);
        ASSERT_TRUE(answer) << code;
        EXPECT_EQ(answer->value, "ok") << code;
        // The room's game took the pick (another machine's would have left it untouched).
        machines.EnterRoom(zone, code, room);
        ASSERT_TRUE(room.deduzeze_jackpot_result) << code;
        EXPECT_EQ(room.deduzeze_jackpot_result->selected, std::vector<std::int32_t>{0}) << code;
    }
}

}  // namespace
