// Machine 18, Didaverurida, as the server plays it from its shipped definition: the room reply's 25 strip sets
// (every bet level alike, each free-spin kind its wilds added to the free-spin strips), the free-spin choice
// ("deduzezeFeature") answered once for a series that waits for it, the gold choice's drawn kind and games, the
// series played on its kind's strips, and the pick game ("deduzezeJackpotSelect") with its prizes in the return.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_Didaverurida.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Rules = slotmaths::MachineRules_Didaverurida;
using Kinds = slotdef::Rules_Didaverurida;
using slotmaths::SeriesState;

// Checks the machine's rules at three depths: direct calls on the rules object, commands sent
// through the room with a recording zone, and a long simulated run. A SeriesState ties the direct
// calls together: Choose writes the kind into FeatureMode and the games into FreeLeft, and
// SpinStrips later picks the strips from that mode. The strip tests compare against the loaded
// definition and the rules' own tables, so retuned reels need no new numbers here.
constexpr int MachineId = 18;
constexpr std::int32_t Wild = 13;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    return slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
}

// Casting to a reference throws std::bad_cast when the loaded machine carries other rules, so a
// test stops here and not on a null pointer later.
const Rules& RulesOf(const slotmaths::SlotMachine& machine) { return dynamic_cast<const Rules&>(*machine.Rules()); }

long Wilds(const std::vector<std::int32_t>& strip) { return std::count(strip.begin(), strip.end(), Wild); }

// A series just won, its kind not chosen yet.
SeriesState Awaiting() {
    // FeatureMode stays at its default, which is what marks the kind as unchosen. The 8 games only
    // make the series count as won; Choose replaces them with the kind's own number.
    SeriesState state;
    state.FreeLeft = 8;
    state.Bet = 1000;
    return state;
}

TEST(DidaveruridaServerTest, TheRoomSendsOneStripSetPerBetLevelAndKindEachKindWithItsWildsAdded) {
    const auto machine = Machine();
    const auto& definition = machine->Definition();
    ProtoMessage::JoinRoomResp room;
    RulesOf(*machine).WriteRoom(SeriesState{}, room);
    ASSERT_EQ(room.strip_info.size(), 25u);
    for (std::int32_t level = 0; level < Kinds::BetLevels; ++level) {
        for (std::int32_t kind = 0; kind < Kinds::SpinKinds; ++kind) {
            const auto& set = *room.strip_info[static_cast<std::size_t>(Kinds::StripRecord(level, kind))];
            ASSERT_EQ(set.strip.size(), definition.Reels.size());
            long added = 0;
            for (std::size_t reel = 0; reel < set.strip.size(); ++reel) {
                const auto ids = slotmaths::IdText::Split(set.strip[reel]);
                ASSERT_TRUE(ids);
                // A reel without a free strip falls back to its paid strip, so the wilds are
                // counted against whichever strip they were added to.
                const auto& plain = definition.Reels[reel].FreeStrip.empty() ? definition.Reels[reel].Strip
                                                                              : definition.Reels[reel].FreeStrip;
                // Kind 0 is the paid spin's set and must equal the definition's paid strip on
                // every reel.
                if (kind == 0 || reel == 0) {
                    // Reel 0 keeps no wild, so that no two wins share a way.
                    const auto& expected = kind > 0 ? plain : definition.Reels[reel].Strip;
                    EXPECT_EQ(*ids, expected) << "level " << level << " kind " << kind << " reel " << reel;
                    continue;
                }
                // The strip may grow only by its extra wilds, so none may replace another symbol:
                // a plain strip of 60 cells with 2 wilds that now holds 5 must be 63 long.
                EXPECT_EQ(ids->size(), plain.size() + static_cast<std::size_t>(Wilds(*ids) - Wilds(plain)));
                added += Wilds(*ids) - Wilds(plain);
            }
            // The table gives a total over all reels, not a number per reel. Kind 0 skips the
            // counting, so its entry must be 0.
            EXPECT_EQ(added, Kinds::WildsAdded[static_cast<std::size_t>(kind)]) << "level " << level << " kind " << kind;
        }
    }
}

TEST(DidaveruridaServerTest, TheChoiceIsAnsweredOnceForAWaitingSeriesAndGoldDrawsAKind) {
    const auto machine = Machine();
    const Rules& rules = RulesOf(*machine);
    slotmaths::SpinRandom random(5);
    SeriesState none;
    EXPECT_THROW(rules.Choose(1, none, random), slotmaths::FeatureRefused) << "no series waits";
    for (std::int32_t kind = 1; kind <= Kinds::Kinds; ++kind) {
        auto state = Awaiting();
        const auto reply = rules.Choose(kind, state, random);
        EXPECT_EQ(reply.free_spin_count, Kinds::FreeGames[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(reply.wild_count, Kinds::WildsAdded[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(state.FreeLeft, reply.free_spin_count);
        EXPECT_EQ(state.FeatureMode, kind);
        // The same state goes in again, now with its mode set, so a repeated command cannot
        // restart the series or refill its games.
        EXPECT_THROW(rules.Choose(kind, state, random), slotmaths::FeatureRefused) << "one choice a series";
    }
    auto wrong = Awaiting();
    EXPECT_THROW(rules.Choose(6, wrong, random), slotmaths::FeatureRefused);
    // 0 indexes the paid spin in the kind tables and is no choice a player can make.
    EXPECT_THROW(rules.Choose(0, wrong, random), slotmaths::FeatureRefused);
    std::array<int, Kinds::SpinKinds> drawn{};
    for (int i = 0; i < 200; ++i) {
        // Each draw needs a fresh series, because a state takes one choice only.
        auto state = Awaiting();
        const auto reply = rules.Choose(Kinds::GoldMode, state, random);
        // The reply does not name the drawn kind, so it is read back from the wild count; this
        // works only while every kind adds a different number of wilds.
        const std::int32_t kind = Kinds::KindOfWilds(reply.wild_count);
        ASSERT_GE(kind, 1);
        ++drawn[static_cast<std::size_t>(kind)];
        // The mode holds both facts, that gold was chosen and which kind it drew: GoldMode + 2
        // plays kind 2's strips.
        EXPECT_EQ(state.FeatureMode, Kinds::GoldMode + kind);
        const std::int32_t own = Kinds::FreeGames[static_cast<std::size_t>(kind)];
        EXPECT_GE(reply.free_spin_count, own);
        // Gold may add up to half of the kind's games, rounded down by the integer division: 15
        // games allow at most 22.
        EXPECT_LE(reply.free_spin_count, own + own / 2);
        EXPECT_EQ(state.FreeLeft, reply.free_spin_count);
    }
    // The fixed seed makes this repeatable, but a change to the number or order of random draws
    // can shift the counts.
    for (std::int32_t kind = 1; kind <= Kinds::Kinds; ++kind) EXPECT_GT(drawn[static_cast<std::size_t>(kind)], 0);
}

TEST(DidaveruridaServerTest, FreeSpinsPlayTheirKindsStripsAndUnchosenOnesTheDefinitions) {
    const auto machine = Machine();
    const Rules& rules = RulesOf(*machine);
    slotmaths::MachineRules::Strips strips;
    SeriesState state = Awaiting();
    // False tells the caller that the rules supply no strips and the definition's own apply.
    EXPECT_FALSE(rules.SpinStrips(machine->Definition(), state, true, false, strips)) << "no kind chosen";
    state.FeatureMode = Kinds::GoldMode + 2;
    ASSERT_TRUE(rules.SpinStrips(machine->Definition(), state, true, false, strips));
    EXPECT_EQ(strips, rules.KindStrips(2));
    // The state still holds the chosen kind, so the spin's flag alone must turn its strips off.
    EXPECT_FALSE(rules.SpinStrips(machine->Definition(), state, false, false, strips)) << "a paid spin";
}

TEST(DidaveruridaServerTest, TheCommandsGoThroughTheMachinesRoom) {
    gameserver::SlotsGameMachines machines;
    gameservertest::RecordingZone zone;
    machines.Seed(18);
    machines.LoadDefinitions(Definitions());
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.strip_info.size(), 25u);
    ProtoMessage::DeduzezeFeatureReq choice;
    choice.feature_mode = 2;
    machines.OnCommand(zone, Rules::ChoiceCommand, *gameserver::FeatureReply::Message(choice));
    // Choose throws when called directly, but through the room a refused choice shows as no reply
    // at all.
    EXPECT_EQ(zone.Last<ProtoMessage::DeduzezeFeatureResp>(Rules::ChoiceCommand), nullptr) << "no series waits";
    ProtoMessage::JackpotSelectReq pick;
    pick.index = 0;
    machines.OnCommand(zone, Rules::PickCommand, *gameserver::FeatureReply::Message(pick));
    const auto answer = zone.Last<ProtoMessage::CommonString>(Rules::PickCommand);
    ASSERT_TRUE(answer);
    // A refused pick, unlike a refused choice, is answered, with the plain text "error".
    EXPECT_EQ(answer->value, "error") << "no pick game";
}

TEST(DidaveruridaReturnTest, TheChoicesAndThePicksPrizesCountInTheReturn) {
    const auto machine = Machine();
    const auto figures = slotmaths::ReturnToPlayer::Simulate(*machine, 1000, 200'000, 7);
    EXPECT_GT(figures.JackpotReturned, 0);
    EXPECT_GT(figures.FreeReturned, 0);
    // The parts must add up exactly, so a prize booked twice or under no part breaks the sum.
    EXPECT_EQ(figures.Returned,
              figures.BaseReturned + figures.FreeReturned + figures.FeatureReturned + figures.JackpotReturned);
}

}  // namespace
