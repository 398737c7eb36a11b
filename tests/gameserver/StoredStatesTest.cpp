// A machine state stored as one value: it reads back whole (the rules' extension with it); stores written by the
// server before, with the states in columns (the fixtures in column-states/, dumps of such stores), are converted
// once when they open; a damaged state is read as none and kept; and the games of the feature commands outlive a
// restart of the server: a dice game and a card pick resume where they were.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/StoreFileSql.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/classic/MachineRules_ridur88.h"
#include "tools/gameserver/maths/features/CardGame.h"
#include "tools/gameserver/maths/features/StoredSeries.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

using slotmaths::SeriesState;
using Zone = gameservertest::RecordingZone;

// Opens stores on files in a temporary directory, closes them and opens the same files again, so
// that what the second opening finds can only have come from the file. The conversion tests build
// their file from an SQL dump and compare it with the states of StickySeries and QueuedSeries,
// which must match the dumps value for value. The restart tests play part of a game with one zone
// and machine side, let both go out of scope, and finish it with a second pair on the same file.
class StoredStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-states-" + std::to_string(::getpid()));
        // A run that died before TearDown can leave its directory behind, and process ids are
        // reused, so old files are cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A database file made from one of the fixtures' SQL dumps.
    std::filesystem::path FromDump(const std::string& name) {
        std::ifstream in(std::filesystem::path(testpaths::SourceDir()) / "tests" / "gameserver" / "column-states" /
                         (name + ".sql"));
        std::stringstream sql;
        sql << in.rdbuf();
        // A dump that is not found reads as empty text, and SQLite runs empty text without an
        // error, so without this check the test would go on with an empty database.
        EXPECT_FALSE(sql.str().empty()) << name;
        // The database is made in the test's own directory, so converting it leaves the dump in
        // the source tree as it was.
        const auto file = dir / (name + ".db");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        return file;
    }

    // A server's machine side, as it starts.
    static std::unique_ptr<gameserver::SlotsGameMachines> Start(std::uint64_t seed) {
        auto machines = std::make_unique<gameserver::SlotsGameMachines>();
        // The seed is the caller's, so the two servers of a restart test can be given different
        // random draws.
        machines->Seed(seed);
        machines->LoadDefinitions(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines");
        return machines;
    }

    std::filesystem::path dir;
};

// The states the fixtures hold: on machine 2 free spins under way with sticky cells, on machine 11 free spins
// with two features queued.
SeriesState StickySeries() {
    SeriesState s;
    s.BetIndex = 2;
    s.Line = 25;
    s.Bet = 500;
    s.FreeLeft = 7;
    s.FreeDone = 3;
    s.FreeWon = 4200;
    s.FeatureMode = 2;
    s.Sticky = {3, 7, 12};
    return s;
}

SeriesState QueuedSeries() {
    SeriesState s;
    s.BetIndex = 1;
    s.Line = 30;
    s.Bet = 200;
    s.FreeLeft = 4;
    s.FreeWon = 900;
    s.FeatureMode = 3;
    s.QueuedFeatures = 2;
    return s;
}

TEST(StoredSeriesTest, AStateReadsBackWholeAndAnythingElseDoesNot) {
    SeriesState state = StickySeries();
    state.ReSpinLeft = 2;
    // More than 32 bits hold, as is the last extension entry below, so a narrowing anywhere
    // between Write and Read would show.
    state.ReSpinWon = 6'000'000'000;
    state.QueuedFeatures = 1;
    state.Extension = {2, 0, 1, 5, 8000000000};
    EXPECT_EQ(slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state)), state);
    // A state of all defaults must still read as a state, not as none.
    EXPECT_EQ(slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(SeriesState{})), SeriesState{});
    // What a machine keeps below 0 (a feature mode of -1, a signed entry of its own) reads back as written.
    state.FeatureMode = -1;
    state.Extension = {-3, 0, 7};
    EXPECT_EQ(slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(state)), state);
    // A whole text is the mark s1, eleven numbers joined by dots, the sticky cells and the
    // extension, parted by semicolons. Refused here are missing parts, another mark, ten numbers
    // instead of eleven, a cell that is not a number, and one semicolon too many.
    for (const char* text : {"", "s1", "s1;;;", "s2;0.0.0.0.0.0.0.0.0.0.0;;", "s1;0.0.0.0.0.0.0.0.0.0;;",
                             "s1;0.0.0.0.0.0.0.0.0.0.0;4.x;", "s1;0.0.0.0.0.0.0.0.0.0.0;;;", "unread;1.2;3"}) {
        EXPECT_FALSE(slotmaths::StoredSeries::Read(text)) << text;
    }
}

// A damaged number is refused, each field at the edge of its range and one past it: an index beyond 32 bits, a
// count below 0 or beyond the largest, coins below 0 or beyond the largest.
TEST(StoredSeriesTest, ANumberOutsideItsFieldsRangeIsRefused) {
    struct Case {
        std::size_t field;
        std::int64_t value;
        bool reads;
    };
    for (const Case& c : {Case{0, 2'147'483'647, true}, Case{0, 2'147'483'648, false}, Case{1, -2'147'483'649, false},
                          Case{6, -1, true}, Case{6, -2'147'483'649, false}, Case{3, 0, true}, Case{3, -1, false},
                          Case{3, 1'000'000, true}, Case{3, 1'000'001, false}, Case{4, 2'147'483'647, false},
                          Case{7, -1, false}, Case{8, 1'000'001, false}, Case{10, -1, false},
                          Case{2, 1'000'000'000'000'000, true}, Case{2, 1'000'000'000'000'001, false},
                          Case{5, -1, false}, Case{9, 9'223'372'036'854'775'807, false}}) {
        // All other numbers stay 0, which is in range for every field, so only the field under
        // test can cause a refusal. Case{3, 1'000'000, true} gives
        // s1;0.0.0.1000000.0.0.0.0.0.0.0;; for example.
        std::vector<std::int64_t> numbers(slotmaths::StoredSeries::NumberCount, 0);
        numbers[c.field] = c.value;
        std::string text = "s1;";
        for (std::size_t i = 0; i < numbers.size(); ++i) text += (i > 0 ? "." : "") + std::to_string(numbers[i]);
        text += ";;";
        EXPECT_EQ(slotmaths::StoredSeries::Read(text).has_value(), c.reads) << text;
    }
    // A machine's extension numbers, within the largest coins either way.
    for (const auto& [extension, reads] :
         {std::pair{"-1000000000000000.1000000000000000", true}, std::pair{"0.1000000000000001", false},
          std::pair{"-1000000000000001", false}, std::pair{"-1.-9223372036854775807.0", false}}) {
        // The eleven numbers are good ones here, so the answer depends on the extension alone. In
        // 0.1000000000000001 the first entry is in range and the second is one too large, so each
        // entry has to be checked, not just the first.
        const std::string text = std::string("s1;0.25.100.1.0.0.0.0.0.0.0;;") + extension;
        EXPECT_EQ(slotmaths::StoredSeries::Read(text).has_value(), reads) << text;
    }
}

TEST_F(StoredStatesTest, APlayerStoreWithStatesInColumnsIsConvertedOnceAndKeepsThem) {
    const auto file = FromDump("players");
    const std::string id = "100001";
    {
        gameserver::PlayerStore store(file);
        EXPECT_EQ(store.Find(id)->Chips, 1234567);
        EXPECT_EQ(store.FindSeries(id, 2), StickySeries());
        EXPECT_EQ(store.FindSeries(id, 11), QueuedSeries());
        // A machine without a stored state gives none, not a state of defaults.
        EXPECT_FALSE(store.FindSeries(id, 13));
        auto moved = QueuedSeries();
        // The dump's state has no extension, so finding this one after the reopening shows that
        // the second opening kept the change and did not put the old column values back.
        moved.Extension = {1, 2, 3};
        ASSERT_TRUE(store.UpdateWithSeries(*store.Find(id), 11, moved));
    }
    gameserver::PlayerStore again(file);
    EXPECT_EQ(again.FindSeries(id, 2), StickySeries());
    EXPECT_EQ(again.FindSeries(id, 11)->Extension, (std::vector<std::int64_t>{1, 2, 3}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite reports SQLITE_ERROR when the table does not exist; a table that was merely emptied
    // would give SQLITE_OK.
    EXPECT_EQ(sqlite3_exec(db, "SELECT * FROM machine_state", nullptr, nullptr, nullptr), SQLITE_ERROR)
        << "the columns' table is gone";
    sqlite3_close(db);
}

TEST_F(StoredStatesTest, ARoundStoreWithStatesInColumnsIsConvertedAndItsRoundsKeepTheirIds) {
    const auto file = FromDump("rounds");
    gameserver::RoundRecord next;
    {
        gameserver::RoundStore store(file);
        const auto round = store.Find(1);
        ASSERT_TRUE(round);
        EXPECT_EQ(round->PlayerId, "100001");
        EXPECT_EQ(round->Before, StickySeries());
        auto after = StickySeries();
        // The round is one free spin played from the state before it: 7 left become 6, 3 done
        // become 4, and the pay of 5000 takes the winnings from 4200 to 9200. Cell 14 joins the
        // sticky ones.
        after.FreeLeft = 6;
        after.FreeDone = 4;
        after.FreeWon = 9200;
        after.Sticky = {3, 7, 12, 14};
        EXPECT_EQ(round->After, after);
        EXPECT_EQ(round->Pays, (std::vector<gameserver::RoundRecord::Pay>{{3, 3, 10, 0, 5000}}));
        EXPECT_EQ(round->Reply, (std::vector<std::uint8_t>{0x08, 0x01}));
        // The copy still carries id 1. Append writes the new id into the record it is given, and 2
        // shows that the numbering goes on from the converted rounds.
        next = *round;
        next.After.Extension = {4, 5};
        ASSERT_TRUE(store.Append(next));
        EXPECT_EQ(next.Id, 2);
    }
    gameserver::RoundStore again(file);
    EXPECT_EQ(again.Find(2), next);
    EXPECT_EQ(again.Rounds("100001", 2).size(), 2u);
}

TEST_F(StoredStatesTest, AStateThatDoesNotReadIsReadAsNoneAndKeptAsItWas) {
    const auto file = FromDump("players");
    // The damage is done before any store opens the file, because the conversion removes
    // machine_state and would leave no column to change.
    gameservertest::Alter(file, "UPDATE machine_state SET sticky = '3.x' WHERE machine_id = 2");
    {
        gameserver::PlayerStore store(file);
        EXPECT_FALSE(store.FindSeries("100001", 2));
        // One damaged row must not cost the player the states of other machines.
        EXPECT_EQ(store.FindSeries("100001", 11), QueuedSeries());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* kept = nullptr;
    // FindSeries gives none for this state, so the row is read straight from the new table to see
    // that the conversion carried the damaged text over instead of dropping it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT state FROM series_state WHERE machine_id = 2", -1, &kept, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(kept, 0))).find("3.x"), std::string::npos);
    sqlite3_finalize(kept);
    sqlite3_close(db);
}

TEST_F(StoredStatesTest, AServerThatRestartsMidDiceGameResumesItAndPaysItOnce) {
    using Dice = slotmaths::MachineRules_ridur88;
    constexpr int machineId = 11;
    const auto file = dir / "players.db";
    std::string id;
    std::int64_t before = 0;
    // The positions reached in each of the two games, with game as the index of the one being
    // played. Both live outside the servers' scopes, so the tally runs on across the restart.
    std::vector<std::int32_t> games[2];
    int game = 0;
    // Plays one roll and books its reply. A fatal assertion in here leaves only the lambda, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE; they must also stop once game is 2, as games has
    // no third entry.
    const auto roll = [&](gameserver::SlotsGameMachines& machines, Zone& zone) {
        machines.OnCommand(zone, "diceMiniGame", *realtime::ParamObject::Create());
        const auto reply = zone.Last<ProtoMessage::DiceMiniGameResp>("diceMiniGame");
        ASSERT_TRUE(reply);
        ASSERT_FALSE(reply->index.empty());
        // A front index of -1 ends the game and adds no position, so a game can end with an empty
        // list.
        if (reply->index.front() == -1) {
            ++game;
            return;
        }
        games[game].insert(games[game].end(), reply->index.begin(), reply->index.end());
        // A game also ends without a -1 once it has more than MostPositions entries.
        if (games[game].size() > Dice::MostPositions) ++game;
    };
    ProtoMessage::JoinRoomResp left;
    {
        Zone zone(file);
        id = zone.current;
        auto machines = Start(7);
        SeriesState state;
        state.Bet = 500;
        state.FreeLeft = 10;
        // The state has to be in the store before the room is entered, so that the machine finds
        // the free spins there.
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), machineId, state));
        ProtoMessage::JoinRoomResp entered;
        machines->EnterRoom(zone, machineId, entered);
        ProtoMessage::DiceFeatureReq choice;
        choice.feature_mode = Dice::DiceGameType;
        machines->OnCommand(zone, "diceFeature", *gameserver::FeatureReply::Message(choice));
        ASSERT_TRUE(zone.Last<ProtoMessage::DiceFeatureResp>("diceFeature"));
        // Taken before the first roll, so that whatever either game pays falls into the difference
        // checked at the end.
        before = zone.Player().Chips;
        ASSERT_NO_FATAL_FAILURE(roll(*machines, zone));
        // Entering again after one roll records how the server describes the unfinished game, for
        // comparison with what the restarted one says.
        machines->EnterRoom(zone, machineId, left);
        ASSERT_TRUE(left.dice_mini_game_result);
    }
    Zone zone(file);
    zone.current = id;
    // Another seed than the first server's, so a matching game comes from the file and not from
    // repeated draws.
    auto machines = Start(8);
    ProtoMessage::JoinRoomResp back;
    machines->EnterRoom(zone, machineId, back);
    ASSERT_TRUE(back.dice_mini_game_result);
    EXPECT_EQ(back.dice_mini_game_result->left_game_count, left.dice_mini_game_result->left_game_count);
    EXPECT_EQ(back.dice_mini_game_result->first_game_result, left.dice_mini_game_result->first_game_result);
    EXPECT_EQ(back.feature_mode, Dice::DiceGameType);
    // The limit turns a game that never ends into a failure of the next check instead of an
    // endless loop.
    for (int rolls = 0; rolls < 40 && game < 2; ++rolls) ASSERT_NO_FATAL_FAILURE(roll(*machines, zone));
    ASSERT_EQ(game, 2);
    std::int64_t won = 0;
    for (const auto& g : games) {
        // The pay depends on how many positions a game reached: three pay 500 * Ladder[2]. An
        // empty game pays nothing and must be skipped, since size() - 1 would wrap around.
        if (!g.empty()) won += 500 * Dice::Ladder[g.size() - 1];
    }
    EXPECT_EQ(zone.Player().Chips, before + won);
    EXPECT_EQ(zone.Players().FindSeries(id, machineId)->FeatureMode, 0);
    // With both games over and the feature mode back at 0, a further roll has to be refused, or it
    // could pay again.
    machines->OnCommand(zone, "diceMiniGame", *realtime::ParamObject::Create());
    EXPECT_TRUE(zone.LastIsError("diceMiniGame"));
}

TEST_F(StoredStatesTest, AServerThatRestartsMidCardPickResumesTheSameGame) {
    constexpr int machineId = 13;
    const auto file = dir / "players.db";
    // A pick in the machine's room, the one place it is played.
    const auto card = [](gameserver::SlotsGameMachines& machines, Zone& zone, std::int32_t index) {
        ProtoMessage::JoinRoomResp room;
        machines.EnterRoom(zone, machineId, room);
        ProtoMessage::CardReq request;
        request.index = index;
        machines.OnCommand(zone, "card", *gameserver::FeatureReply::Message(request));
        return zone.Last<ProtoMessage::CardResp>("card");
    };
    std::string id;
    // Shared ownership keeps the first server's reply alive after its zone is gone.
    std::shared_ptr<ProtoMessage::CardResp> picked;
    {
        Zone zone(file);
        id = zone.current;
        auto machines = Start(1);
        SeriesState state;
        state.FreeLeft = 10;
        state.FreeWon = 500;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), machineId, state));
        picked = card(*machines, zone, 4);
        ASSERT_TRUE(picked);
    }
    Zone zone(file);
    zone.current = id;
    auto machines = Start(2);
    // An index of -1 picks no card but still brings the game's reply, so select holds just the 4
    // picked before the restart.
    auto reply = card(*machines, zone, -1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->random, picked->random);
    EXPECT_EQ(reply->select, std::vector<std::int32_t>({4}));
    // Goes through the cards in order until a reply carries a finish other than 0. The bound of
    // Cards ends the loop even if none does, and the check after it then fails.
    for (std::int32_t index = 0; index < slotmaths::CardGame::Cards && reply->finish == 0; ++index)
        reply = card(*machines, zone, index);
    ASSERT_GT(reply->finish, 0);
    EXPECT_EQ(reply->random, picked->random);
    // The value the game finishes with is also what the stored state must hold as its feature
    // mode.
    EXPECT_EQ(zone.Players().FindSeries(id, machineId)->FeatureMode, reply->finish);
}

}  // namespace
