// The card pick of machine 13 on the server: the game's rules (three of a value end it, a 21 sets the wild flag
// and adds 10 to the finish, refused picks change nothing) and the command "card": no game without free spins,
// one game per series that a returning player finds again, the finish kept as the series' free-spin type, and a
// new deal for the next series.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/TestPaths.h"
#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/features/CardGame.h"

using slotmaths::CardGame;

namespace {

// The machine whose command "card" is, played through the machine side.
constexpr int MachineId = 13;
class CardFeature : public gameserver::SlotsGameMachines {
public:
    explicit CardFeature(std::uint64_t seed) {
        Seed(seed);
        LoadDefinitions(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines");
    }
};

// 0-2: 5s, 3-5: 7s, 6-8: 10s, 9-11: 11s, 12-14: 15s, 15-17: 20s, 18-19: 21s.
constexpr std::array<std::int32_t, slotmaths::CardGame::Cards> kOrdered = {5,  5,  5,  7,  7,  7,  10, 10, 10, 11,
                                                                           11, 11, 15, 15, 15, 20, 20, 20, 21, 21};

TEST(CardGameTest, ThreeOfAValueEndTheGameWithThatValuesPlace) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> picks;
        std::int32_t finish;
        bool wild;
    };
    const Case cases[] = {
        {"three 5s finish 1", {0, 3, 1, 2}, 1, false},
        {"three 10s after a 21 finish 13", {18, 6, 7, 0, 8}, 13, true},
        {"three 20s finish 6", {15, 16, 17}, 6, false},
        {"two of each and both 21s leave the next pick to end it",
         {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 14},
         15,
         true},
    };
    for (const auto& c : cases) {
        auto game = slotmaths::CardGame::Dealt(kOrdered);
        slotmaths::CardGame::Pick last = slotmaths::CardGame::Pick::Turned;
        for (const auto index : c.picks) last = game.Turn(index);
        EXPECT_EQ(last, slotmaths::CardGame::Pick::Finished) << c.what;
        EXPECT_EQ(game.Finish(), c.finish) << c.what;
        EXPECT_EQ(game.IsWild(), c.wild) << c.what;
        EXPECT_EQ(game.FreeSpinType(), c.finish % 10) << c.what;
    }
}

TEST(CardGameTest, RefusedPicksChangeNothing) {
    auto game = slotmaths::CardGame::Dealt(kOrdered);
    EXPECT_EQ(game.Turn(3), slotmaths::CardGame::Pick::Turned);
    EXPECT_EQ(game.Turn(3), slotmaths::CardGame::Pick::AlreadyTurned);
    EXPECT_EQ(game.Turn(20), slotmaths::CardGame::Pick::OutOfRange);
    EXPECT_EQ(game.Turn(-2), slotmaths::CardGame::Pick::OutOfRange);
    ProtoMessage::CardResp reply;
    game.Write(reply);
    EXPECT_EQ(reply.select, std::vector<std::int32_t>({3}));
    EXPECT_EQ(reply.count, std::vector<std::int32_t>({0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(reply.finish, 0);
    game.Turn(4);
    game.Turn(5);
    EXPECT_EQ(game.Turn(0), slotmaths::CardGame::Pick::GameOver);
    EXPECT_EQ(game.Finish(), 2);
}

TEST(CardGameTest, ADealHoldsThreeOfEachValueAndTwo21s) {
    slotmaths::SpinRandom random(7);
    ProtoMessage::CardResp reply;
    slotmaths::CardGame::Deal(random).Write(reply);
    ASSERT_EQ(reply.random.size(), 20u);
    for (const auto value : slotmaths::CardGame::Values)
        EXPECT_EQ(std::count(reply.random.begin(), reply.random.end(), value), 3);
    EXPECT_EQ(std::count(reply.random.begin(), reply.random.end(), 21), 2);
}

class Zone : public gameservertest::RecordingZone {
public:
    void Series(std::int32_t left, std::int32_t done, std::int64_t won, std::int32_t mode) {
        slotmaths::SeriesState state;
        state.FreeLeft = left;
        state.FreeDone = done;
        state.FreeWon = won;
        state.FeatureMode = mode;
        ASSERT_TRUE(store.UpdateWithSeries(Player(), MachineId, state));
    }
    // A new trigger as a spin opens it: ten free spins opened by `won`, no type yet, the state's extension kept.
    void Trigger(std::int64_t won) {
        auto state = store.FindSeries(current, MachineId);
        ASSERT_TRUE(state);
        state->FreeLeft = 10;
        state->FreeDone = 0;
        state->FreeWon = won;
        state->FeatureMode = 0;
        ASSERT_TRUE(store.UpdateWithSeries(Player(), MachineId, *state));
    }
    // The pick in the machine's room, the one place it is played.
    std::shared_ptr<ProtoMessage::CardResp> Card(CardFeature& feature, std::int32_t index) {
        ProtoMessage::JoinRoomResp room;
        feature.EnterRoom(*this, MachineId, room);
        ProtoMessage::CardReq request;
        request.index = index;
        feature.OnCommand(*this, "card", *gameserver::FeatureReply::Message(request));
        const auto bytes = sent.back().second->GetByteArray("b");
        return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::CardResp>(*bytes) : nullptr;
    }
};

TEST(CardFeatureTest, WithoutFreeSpinsThereIsNoGame) {
    Zone zone;
    CardFeature feature(1);
    EXPECT_EQ(zone.Card(feature, -1), nullptr);
    EXPECT_EQ(zone.sent.back().first, "card");
    EXPECT_TRUE(zone.sent.back().second->GetByteArray("e"));
}

TEST(CardFeatureTest, AReturningPlayerFindsTheSameGameAndTheFinishBecomesTheType) {
    Zone zone;
    CardFeature feature(1);
    zone.Series(10, 0, 500, 1);
    const auto first = zone.Card(feature, -1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->select.empty());
    const auto picked = zone.Card(feature, 4);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->random, first->random);
    EXPECT_EQ(picked->select, std::vector<std::int32_t>({4}));

    // Leaving and asking again (the state request of a new pop-up) gives the same cards with the pick up.
    const auto again = zone.Card(feature, -1);
    EXPECT_EQ(again->random, first->random);
    EXPECT_EQ(again->select, std::vector<std::int32_t>({4}));

    // Play on until the game ends; the finish is stored as the series' type, the spin count stays.
    std::shared_ptr<ProtoMessage::CardResp> reply = again;
    for (std::int32_t index = 0; index < slotmaths::CardGame::Cards && reply->finish == 0; ++index)
        reply = zone.Card(feature, index);
    ASSERT_GT(reply->finish, 0);
    const auto stored = zone.store.FindSeries(zone.current, MachineId);
    EXPECT_EQ(stored->FeatureMode, reply->finish);
    EXPECT_EQ(stored->FreeLeft, 10);
    // The finished game is restored as it ended.
    const auto restored = zone.Card(feature, -1);
    EXPECT_EQ(restored->finish, reply->finish);
    EXPECT_EQ(restored->select, reply->select);
}

TEST(CardFeatureTest, TheNextSeriesIsDealtAfresh) {
    struct Case {
        const char* what;
        std::int64_t won;
    };
    // Every trigger at one bet may open with the same scatter win.
    const Case cases[] = {{"a new trigger with a win of its own", 800}, {"a new trigger with the same win", 500}};
    for (const auto& c : cases) {
        Zone zone;
        CardFeature feature(1);
        zone.Series(10, 0, 500, 0);
        std::shared_ptr<ProtoMessage::CardResp> reply = zone.Card(feature, -1);
        for (std::int32_t index = 0; index < slotmaths::CardGame::Cards && reply->finish == 0; ++index)
            reply = zone.Card(feature, index);
        ASSERT_GT(reply->finish, 0) << c.what;
        zone.Trigger(c.won);
        const auto fresh = zone.Card(feature, -1);
        EXPECT_EQ(fresh->finish, 0) << c.what;
        EXPECT_TRUE(fresh->select.empty()) << c.what;
    }
}

}  // namespace
