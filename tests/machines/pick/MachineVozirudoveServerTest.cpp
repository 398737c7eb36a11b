// Machine 69, Vozirudove, as the server plays it from its shipped definition: every window is the strips' at its
// stops, with the mystery face the previous reply named and the wild columns it lists; the energy symbols fill
// the bar and a full bar wins the pick game; a trigger waits for the wheel, each free spin's pick is kept until
// that spin, and a retrigger owes a wheel whose count keeps the pick in force.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_Vozirudove.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;
using Rules = MachineRules_Vozirudove;
using Shared = slotdef::Rules_Vozirudove;

// Loads the definition through the server's own folder and file lookup, so these tests cover the
// shipped data together with the rules that play it.
std::shared_ptr<const SlotMachine> Machine() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(Shared::Code));
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty series and a
// newly seeded random. The helpers share the members: state carries over from spin to spin, while
// the reply describes only the latest one.
class VozirudoveServerTest : public ::testing::Test {
protected:
    // The reply is rebuilt from empty before it is written, so a field set by an earlier spin
    // cannot satisfy a check on this one. WriteSpinState then adds what comes from the series,
    // which Play has already moved on.
    void Spin() {
        machine->Play(state, Bet, random, out);
        reply = ProtoMessage::SpinResp{};
        SpinReply::Write(*machine, out, reply);
        machine->Rules()->WriteSpinState(state, reply);
    }
    // Plays spins until one wins free spins (a free spin when the series runs).
    void Trigger(int most = 20'000) {
        for (int spin = 0; spin < most; ++spin) {
            Spin();
            if (out.Pays.FreeSpins > 0) return;
        }
        FAIL() << "no trigger in " << most << " spins";
    }
    // Sends a feature command with an empty payload. A refusal leaves as a FeatureRefused
    // exception, which is what the EXPECT_THROW checks catch.
    MachineRules::FeatureAnswer Call(const char* name) {
        const std::vector<std::uint8_t> bytes;
        const std::string command = name;
        MachineRules::FeatureCall call{command, bytes, random, random, nullptr};
        return machine->Rules()->Feature(call, machine->Definition(), state);
    }
    // Gives -1 when the answer is of another type, so a wrong reply fails the comparison with the
    // award instead of dereferencing null.
    std::int32_t Wheel() {
        const auto answer = Call(Shared::WheelCommand);
        const auto* count = dynamic_cast<const ProtoMessage::CommonInteger*>(answer.Reply.get());
        return count ? count->value : -1;
    }
    // Returns a copy, because the cast pointer refers to a reply held by the local answer.
    ProtoMessage::EvilPickResp Pick() {
        const auto answer = Call(Shared::PickCommand);
        const auto* pick = dynamic_cast<const ProtoMessage::EvilPickResp*>(answer.Reply.get());
        return pick ? *pick : ProtoMessage::EvilPickResp{};
    }
    // Built from the series state and not from the last reply, so it shows what is kept between
    // spins. It is a snapshot: call it again after any spin or command.
    ProtoMessage::JoinRoomResp Room() {
        ProtoMessage::JoinRoomResp room;
        room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
        SpinReply::WriteRoom(*machine, state, room);
        return room;
    }

    static constexpr std::int64_t Bet = 250;
    std::shared_ptr<const SlotMachine> machine = Machine();
    // The fixed seed makes runs repeatable. Spins and feature commands share this one stream, so
    // an added draw shifts the later outcomes and can change how soon a trigger or full bar
    // arrives.
    SpinRandom random{69};
    SeriesState state;
    SpinOutcome out;
    ProtoMessage::SpinResp reply;
};

TEST_F(VozirudoveServerTest, EveryWindowIsTheSentStripsWithTheNamedMysteryFaceAndTheListedColumns) {
    const auto room = Room();
    ASSERT_EQ(room.strip_info.size(), 2u);
    EXPECT_EQ(room.whales_gold_probability, Rules::FullEnergy);
    ASSERT_EQ(room.rand_element.size(), 1u);
    // Before the first spin no reply has named a face, so the room supplies it.
    std::int32_t face = room.rand_element[0];
    const auto& reels = machine->Definition().Reels;
    int columns = 0, mysteries = 0;
    for (int spin = 0; spin < 3'000; ++spin) {
        // Read before the spin, which changes FreeLeft: a triggering base spin still uses the base
        // strip although free spins are left after it.
        const bool inFree = state.FreeLeft > 0;
        if (inFree) machine->Rules()->SimulateChoice(machine->Definition(), state, random);
        // Taken after the choice is made and before the spin, since a pick can be gone from the
        // state once its spin is played.
        const auto picked = Rules::PickOf(state);
        Spin();
        const auto laid = inFree ? (picked ? picked->wild_reels : std::vector<std::int32_t>{}) : reply.gold_positions;
        for (int reel = 0; reel < Shared::Reels; ++reel) {
            const auto& strip = inFree ? reels[reel].FreeStrip : reels[reel].Strip;
            const bool column = std::find(laid.begin(), laid.end(), reel) != laid.end();
            columns += column ? 1 : 0;
            for (int row = 0; row < Shared::Rows; ++row) {
                // The strip is circular: with 60 symbols and a stop of 59, row 0 reads index 59
                // and row 1 reads index 0.
                const auto drawn = strip[(static_cast<std::size_t>(out.Window.Stops[reel]) + row) % strip.size()];
                // A wild column comes first and hides whatever was drawn, a mystery symbol
                // included; only outside such columns does a mystery take the face.
                const auto shown = column ? Shared::Wild : drawn == Shared::Mystery ? face : drawn;
                mysteries += drawn == Shared::Mystery ? 1 : 0;
                ASSERT_EQ(out.Window.At(reel, row), shown) << "spin " << spin << " reel " << reel << " row " << row;
            }
        }
        ASSERT_EQ(out.WheelStops.size(), 1u);
        // Moved on only after the window is checked, because this stop names the face of the next
        // spin.
        face = out.WheelStops[0];
    }
    // Without these two counts the test could pass with no wild column or mystery symbol ever
    // drawn.
    EXPECT_GT(columns, 0);
    EXPECT_GT(mysteries, 0);
}

TEST_F(VozirudoveServerTest, AFullBarWinsThePickGameAndEmptiesAfterIt) {
    std::int64_t energy = 0;
    for (int spin = 0; spin < 5'000 && !out.PickGame; ++spin) {
        if (state.FreeLeft > 0) machine->Rules()->SimulateChoice(machine->Definition(), state, random);
        // Free spins are played but not tallied, so the next base spin's check also shows that
        // they added nothing to the bar.
        const bool base = state.FreeLeft == 0;
        Spin();
        if (!base) continue;
        // Counts the finished window, so an energy symbol covered by a wild column does not count.
        const auto landed = std::count(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::Energy);
        // The surplus is dropped: two short of full, three symbols bring the bar exactly to full.
        energy = std::min<std::int64_t>(energy + landed, Rules::FullEnergy);
        ASSERT_EQ(reply.rudev_first_theme, energy);
    }
    ASSERT_TRUE(out.PickGame) << "a full bar in 5,000 spins";
    EXPECT_TRUE(reply.jackpot_select_result) << "the reply carries the game in the machine's field";
    EXPECT_FALSE(reply.deduzeze_jackpot_result);
    const auto bytes = ProtoLoader::SerializeObject(reply);
    EXPECT_TRUE(ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(bytes)->jackpot_select_result) << "on the wire too";
    // Winning the game leaves the bar full; it is playing the game that empties it.
    EXPECT_EQ(reply.rudev_first_theme, Rules::FullEnergy);
    EXPECT_TRUE(Room().jackpot_select_result) << "the room keeps the pending game";
    BasePools pools(4);
    machine->Rules()->SimulateFeatureGame(machine->Definition(), state, random, pools);
    const auto room = Room();
    EXPECT_EQ(room.pepper_count, 0);
    EXPECT_EQ(room.mini_game_bet, 0);
}

TEST_F(VozirudoveServerTest, TheWheelSetsTheCountAndEachFreeSpinKeepsItsPickUntilItIsPlayed) {
    EXPECT_THROW(Call(Shared::WheelCommand), FeatureRefused);
    EXPECT_THROW(Call(Shared::PickCommand), FeatureRefused);
    while (state.FreeLeft == 0) Trigger();
    ASSERT_TRUE(MachineRules::AwaitsType(state));
    EXPECT_EQ(Room().feature_mode, 0) << "a wheel still to spin";
    EXPECT_THROW(Call(Shared::PickCommand), FeatureRefused) << "no pick before the wheel";
    // The spin's award is the wheel's count, drawn with it: the reply and the series carry it before the wheel.
    const auto awarded = out.Pays.FreeSpins;
    EXPECT_EQ(reply.free_spin_num, awarded);
    EXPECT_EQ(state.FreeLeft, awarded);
    EXPECT_EQ(Room().left_free_spin_number, awarded);
    // The wheel reveals the award and does not add it again: with 10 awarded, FreeLeft is 10 both
    // before and after.
    const auto count = Wheel();
    EXPECT_FALSE(Shared::SegmentsOf(count).empty());
    EXPECT_EQ(count, awarded);
    EXPECT_EQ(state.FreeLeft, count);
    EXPECT_EQ(state.FeatureMode, 1);
    EXPECT_THROW(Call(Shared::WheelCommand), FeatureRefused) << "one wheel per trigger";

    const auto first = Pick();
    const auto again = Pick();
    EXPECT_EQ(first.multiplier, again.multiplier) << "asked twice, the kept pick";
    EXPECT_EQ(first.wild_reels, again.wild_reels);
    EXPECT_EQ(Room().evil_pick_resp->multiplier, first.multiplier);
    Spin();
    // A multiplier of 1 would prove nothing and 0 cannot divide. With 3, a win of 750 leaves no
    // remainder; a losing spin passes too.
    if (first.multiplier > 1) {
        EXPECT_EQ(out.Win % first.multiplier, 0);
    }
    // Skipped after a retrigger, which keeps the pick in force, and when no free spin remains.
    if (state.FreeLeft > 0 && out.Pays.FreeSpins == 0) {
        EXPECT_FALSE(Room().evil_pick_resp) << "a pick is for one spin";
    }
}

TEST_F(VozirudoveServerTest, ARetriggerOwesAWheelWhoseSpinsKeepThePick) {
    // Played with the wheel, and with the next free spin asked for before it: either way the spins it won play the
    // retriggered spin's pick.
    for (const bool spun : {true, false}) {
        SCOPED_TRACE(spun ? "the wheel spun" : "the wheel left unspun");
        bool checked = false;
        for (int series = 0; series < 400 && !checked; ++series) {
            while (state.FreeLeft == 0) {
                Trigger();
                Wheel();
            }
            while (state.FreeLeft > 0 && !checked) {
                const auto pick = Pick();
                // Taken before the spin, which uses one and adds the award. With 5 left and 8 won,
                // the room shows 4 while the state holds 12, and the wheel leaves it at 12.
                const auto left = state.FreeLeft;
                Spin();
                if (out.Pays.FreeSpins == 0) continue;
                checked = true;
                const auto room = Room();
                ASSERT_TRUE(room.evil_pick_resp);
                EXPECT_TRUE(room.evil_pick_resp->to_pick) << "the retrigger's wheel is owed";
                EXPECT_EQ(room.left_free_spin_number, left - 1) << "the spins left leave out those the wheel adds";
                EXPECT_EQ(room.evil_pick_resp->multiplier, pick.multiplier);
                const auto awarded = out.Pays.FreeSpins;
                EXPECT_EQ(reply.free_spin_num, awarded);
                EXPECT_EQ(state.FreeLeft, left - 1 + awarded) << "the series holds the award before the wheel";
                // Read before the wheel, which raises this count by the award.
                const auto feature = Rules::Kept(state, Rules::FeatureCount);
                if (spun) {
                    const auto count = Wheel();
                    EXPECT_EQ(count, awarded);
                    EXPECT_EQ(state.FreeLeft, left - 1 + count);
                    EXPECT_EQ(Rules::Kept(state, Rules::FeatureCount), feature + count);
                    EXPECT_EQ(Room().respin_left_count, feature + count);
                }
                // The spins it won play the same pick without a new draw, counted down one a spin.
                bool again = false;
                // Stops while a free spin is still left after the last one played, so the room has
                // a pick to show. In the unspun case the first Pick here is made with the wheel
                // still owed.
                for (int k = 0; k < awarded && state.FreeLeft > 1 && !again; ++k) {
                    const auto drawn = Pick();
                    EXPECT_EQ(drawn.multiplier, pick.multiplier) << "spin " << k + 1 << " of " << awarded;
                    EXPECT_EQ(drawn.wild_reels, pick.wild_reels);
                    Spin();
                    again = out.Pays.FreeSpins > 0;
                    // The sums below allow for a single award, so a further retrigger ends the
                    // checks.
                    if (again) break;
                    EXPECT_EQ(Rules::Kept(state, Rules::FeatureCount), feature + awarded - k - 1);
                    const auto kept = Room().evil_pick_resp;
                    ASSERT_TRUE(kept);
                    EXPECT_EQ(kept->multiplier, pick.multiplier);
                }
                // Playing on settles the owed wheel. A further retrigger is left out because it
                // owes a new one.
                if (!spun && !again) {
                    EXPECT_THROW(Call(Shared::WheelCommand), FeatureRefused) << "owed no more";
                }
            }
        }
        ASSERT_TRUE(checked) << "no retrigger in 400 series";
        // Both passes share the state, so the series is played out and the next pass starts from a
        // base spin.
        while (state.FreeLeft > 0) {
            Pick();
            Spin();
        }
    }
}

}  // namespace
