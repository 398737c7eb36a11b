// Machine 65, VureridUvavu, as the server plays it from its shipped definition: the room reply's strip table (ten
// level sets and the re-spins' filler), its mystery ids and minimum bets; a paid spin of six chips waits for
// "risingFeature" (one of seven chips has its free spins fixed); the re-spins list the board's chips before the new
// ones, a collector holds what it gathers, and the last re-spin pays every chip's value; the free spins pay each chip
// wild's value with the spin.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_VureridUvavu.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;
using Rules = MachineRules_VureridUvavu;
using Shared = slotdef::Rules_VureridUvavu;

std::shared_ptr<const SlotMachine> Machine() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(Shared::Code));
}

// Copies the outcome's chips in the order given, since the tests compare the front of one listing
// with the listing before it.
Shared::ChipList Listed(const SpinOutcome& out) {
    Shared::ChipList chips;
    for (const auto& chip : out.RisingChips) chips.push_back({chip.type, chip.value, chip.index});
    return chips;
}

// Each test gets a new state and a generator seeded alike, so its spins repeat from run to run.
// Play and Choose share the state: a choice changes what the next Play does, and out is reused by
// each Play, so anything needed later has to be copied first.
class VureridUvavuServerTest : public ::testing::Test {
protected:
    // Plays paid spins until one wins the feature: one that waits for the choice, or one the server fixed.
    void Trigger(bool fixed = false) {
        for (int spin = 0; spin < 200'000; ++spin) {
            machine->Play(state, Bet, random, out);
            // Both conditions must agree: with fixed false a win below FixedFreeSpinChips stops
            // the search, with fixed true one at or above it. The return leaves state and out
            // exactly as the triggering spin made them, for the test to go on from.
            if (out.Pays.FreeSpins > 0 && (static_cast<int>(out.RisingChips.size()) >= Rules::FixedFreeSpinChips) == fixed)
                return;
            // Another feature is played away.
            while (state.InSeries()) {
                // Called before each Play of the unwanted series, so that one waiting for a choice
                // can go on; the next paid spin starts only once no series is left.
                machine->Rules()->SimulateChoice(machine->Definition(), state, random);
                machine->Play(state, Bet, random, out);
            }
        }
        // FAIL returns without a value, so this helper has to be void and hands its result over in
        // state and out.
        FAIL() << "no such feature in 200,000 spins";
    }
    // Sends the choice as serialized bytes under the feature's command, the form a request arrives
    // in. A refusal comes out as a FeatureRefused exception, which the tests expect where no
    // choice is open.
    MachineRules::FeatureAnswer Choose(std::int32_t choice) {
        ProtoMessage::CommonInteger request;
        request.value = choice;
        const auto bytes = ProtoLoader::SerializeObject(request);
        const std::string command = Shared::FeatureCommand;
        MachineRules::FeatureCall call{command, bytes, random, random, nullptr};
        return machine->Rules()->Feature(call, machine->Definition(), state);
    }

    static constexpr std::int64_t Bet = 1000;
    std::shared_ptr<const SlotMachine> machine = Machine();
    SpinRandom random{65};
    SeriesState state;
    SpinOutcome out;
};

TEST_F(VureridUvavuServerTest, TheRoomListsTheStripTableTheMysteryIdsAndTheMinimumBets) {
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    // A fresh state has no series under way, hence the empty chip list expected below.
    SpinReply::WriteRoom(*machine, SeriesState{}, room);
    ASSERT_EQ(room.strip_info.size(), 11u);
    for (const auto& set : room.strip_info) EXPECT_EQ(set->strip.size(), 5u);
    EXPECT_FALSE(room.strip_info[10]->strip[0].empty());
    EXPECT_EQ(room.rand_element, std::vector<std::int32_t>(Rules::MysteryIds.begin(), Rules::MysteryIds.end()));
    ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
    EXPECT_EQ(room.zoredi_jackpot_info[0]->mini_min_bet, Rules::MinBets[0]);
    EXPECT_EQ(room.zoredi_jackpot_info[0]->grand_min_bet, Rules::MinBets[3]);
    EXPECT_TRUE(room.rising_chips.empty());
}

TEST_F(VureridUvavuServerTest, SixChipsWaitForTheChoiceAndTheReSpinsPayEveryChipOnTheBoard) {
    // Before any spin there is nothing to choose.
    EXPECT_THROW(Choose(Shared::ChooseReSpins), FeatureRefused);
    Trigger();
    // Taken now because the re-spins overwrite out.
    const auto board = Listed(out);
    EXPECT_GE(board.size(), static_cast<std::size_t>(Shared::TriggerChips));
    EXPECT_TRUE(MachineRules::AwaitsType(state));
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.rising_chips.size(), board.size()) << "the board of a choice still open";
    EXPECT_EQ(room.feature_mode, 0);

    const auto answer = Choose(Shared::ChooseReSpins);
    const auto* turned = dynamic_cast<const ProtoMessage::CommonIntegerList*>(answer.Reply.get());
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(state.ReSpinLeft, Shared::ReSpins);
    EXPECT_EQ(state.FreeLeft, 0);
    EXPECT_EQ(state.FeatureMode, Shared::ChooseReSpins);
    // The answer names the chips that turned big. Applying it to the copied board must give the
    // board the server keeps, so the reply and the state cannot drift apart.
    auto expected = Shared::TurnBig(board, turned->value);
    EXPECT_EQ(Rules::Board(state), expected);
    EXPECT_THROW(Choose(Shared::ChooseReSpins), FeatureRefused) << "a choice is taken once";

    int reSpins = 0;
    // The cap ends the loop even if the re-spins never run out; the checks after it would then
    // fail.
    while (state.ReSpinLeft > 0 && reSpins < 200) {
        machine->Play(state, Bet, random, out);
        ++reSpins;
        const auto listed = Listed(out);
        // Must be fatal: the copy below takes expected.size() chips from the front and would run
        // past the end of a shorter list.
        ASSERT_GE(listed.size(), expected.size());
        // The chips of the earlier re-spins come first (in cell order), as they were.
        Shared::ChipList before(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(expected.size()));
        // The last listing ends with that re-spin's new chips, out of cell order. With cells 2 and
        // 9 held and 5 new, it reads 2, 9, 5, and the next one has to begin 2, 5, 9.
        Shared::SortByIndex(expected);
        EXPECT_EQ(before, expected);
        int collectors = 0;
        // Starts behind the earlier chips, so only this re-spin's new ones are looked at: at most
        // one may be a collector, and its value must match what it gathers from the whole listing.
        for (std::size_t at = expected.size(); at < listed.size(); ++at) {
            if (listed[at].Type == Shared::PlainKind) continue;
            ++collectors;
            EXPECT_EQ(listed[at].Value, Shared::Gathered(listed, listed[at]));
        }
        EXPECT_LE(collectors, 1);
        if (state.ReSpinLeft > 0) {
            EXPECT_EQ(out.Win, 0);
        }
        expected = listed;
    }
    // After the loop, expected is the final board. Chips of 30 units in all at a multiplier of 20
    // would have to pay 600.
    EXPECT_EQ(out.Win, Shared::Units(expected) * out.Multiplier);
    EXPECT_GT(out.Win, 0);
    EXPECT_FALSE(state.InSeries());
    EXPECT_TRUE(Rules::Board(state).empty());
}

TEST_F(VureridUvavuServerTest, ATriggerOfSevenChipsHasItsFreeSpinsFixed) {
    Trigger(true);
    ProtoMessage::SpinResp reply;
    SpinReply::Write(*machine, out, reply);
    EXPECT_EQ(reply.feature_mode, Shared::ChooseFreeSpins);
    EXPECT_EQ(reply.free_spin_num, Shared::FreeSpins);
    EXPECT_FALSE(MachineRules::AwaitsType(state));
    EXPECT_THROW(Choose(Shared::ChooseFreeSpins), FeatureRefused) << "nothing to choose";
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    // No free spin has been played yet, so the room still reports the full number.
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.feature_mode, Shared::ChooseFreeSpins);
    EXPECT_EQ(room.left_free_spin_number, Shared::FreeSpins);
    EXPECT_TRUE(room.rising_chips.empty());
}

TEST_F(VureridUvavuServerTest, TheFreeSpinsPayEachChipWildsValueWithTheSpin) {
    Trigger();
    const auto answer = Choose(Shared::ChooseFreeSpins);
    const auto* turned = dynamic_cast<const ProtoMessage::CommonIntegerList*>(answer.Reply.get());
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->value.empty());
    EXPECT_EQ(state.FeatureMode, Shared::ChooseFreeSpins);
    EXPECT_EQ(state.FreeLeft, Shared::FreeSpins);
    bool paid = false;
    while (state.FreeLeft > 0) {
        machine->Play(state, Bet, random, out);
        std::int64_t units = 0;
        for (const auto& chip : out.RisingChips) {
            EXPECT_EQ(out.Window.Cells[static_cast<std::size_t>(chip.index)], Shared::ChipWild);
            units += chip.value;
        }
        // A lower bound, as the spin's other wins may come on top of the chip wilds.
        EXPECT_GE(out.Win, units * out.Multiplier);
        // Without a chip wild the units are 0 and the check above proves little, so at least one
        // spin must have shown some value.
        paid = paid || units > 0;
    }
    EXPECT_TRUE(paid) << "this seed's free spins show a chip wild";
}

}  // namespace
