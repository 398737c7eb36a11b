// DuzuRoza's ladder on the client: a level reached is pending until its offer opens, levels 1 to 8 offer the
// choice and level 9 only playing, going on sends start false and collects again, an answer without a feature
// mode closes an offer that awaits it and is ignored otherwise, resumed super spins play without asking, and
// missing records offer nothing.

#include <gtest/gtest.h>

#include <memory>

#include "machines/cell_respin/DuzuRozaLadder.h"
#include "protocol/ProtoMessages.h"

namespace {

using Stage = DuzuRozaLadder::Stage;
using Offer = DuzuRozaLadder::Offer;
using Request = DuzuRozaLadder::Request;
using Answered = DuzuRozaLadder::Answered;

// A join reply with constants for nine levels. While collecting, mode is the zero-based place of
// the level being filled: Room(2, 5) has 5 of the 30 that level 3 needs. Place 4 needs 0 for the
// zero-need case below.
ProtoMessage::JoinRoomResp Room(std::int32_t mode, std::int32_t elements) {
    ProtoMessage::JoinRoomResp room;
    room.zivudirInfoConst = std::make_shared<ProtoMessage::ZivudirInfoConst>();
    room.zivudirInfoConst->need_elements = {10, 20, 30, 40, 0, 60, 70, 80, 90};
    room.zivudirInfoConst->sfs_count = {5, 5, 6, 6, 7, 7, 8, 8, 10};
    room.zivudirInfoConst->games = {1, 1, 2, 2, 2, 2, 3, 3, 4};
    room.zivudirInfoMsg = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
    room.zivudirInfoMsg->mode = mode;
    room.zivudirInfoMsg->elements = elements;
    room.zivudirInfoMsg->average_bet = 300;
    return room;
}

// The progress record of a spin's reply; its average bet stays at the default, since these tests
// read that only from the room.
ProtoMessage::ZivudirInfoMsg Message(std::int32_t mode, std::int32_t elements) {
    ProtoMessage::ZivudirInfoMsg m;
    m.mode = mode;
    m.elements = elements;
    return m;
}

// Mode 0 stands for an answer that starts no feature.
ProtoMessage::ZivudirFeatureResp Answer(std::int32_t mode, std::int32_t bet = 0, std::int32_t spins = 0) {
    ProtoMessage::ZivudirFeatureResp r;
    r.feature_mode = mode;
    r.bet = bet;
    r.leftSpin = spins;
    return r;
}

TEST(DuzuRozaLadder, ALevelReachedIsOfferedAndGoingOnSendsStartFalseAndCollectsAgain) {
    DuzuRozaLadder ladder;
    ladder.Enter(Room(2, 5));
    EXPECT_EQ(ladder.Now(), Stage::Collecting);
    EXPECT_EQ(ladder.Open(), std::nullopt) << "nothing pending";
    // Exactly the need of place 2 is enough to reach level 3.
    auto message = Message(2, 30);
    EXPECT_EQ(ladder.Progress(&message), 3);
    EXPECT_EQ(ladder.Now(), Stage::Pending);
    EXPECT_EQ(ladder.Progress(&message), std::nullopt) << "a second reply does not offer it twice";
    // The 6 spins are the third entry of sfs_count.
    EXPECT_EQ(ladder.Open(), (Offer{3, 6, true, true}));
    // Going on returns to collecting at once instead of awaiting an answer, which is why the
    // server's reply below finds nothing to close.
    EXPECT_EQ(ladder.Continue(), (Request{false, 3}));
    EXPECT_EQ(ladder.Now(), Stage::Collecting);
    EXPECT_EQ(ladder.Answer(Answer(0)), Answered::Ignored) << "the plain answer to going on";
    EXPECT_EQ(ladder.Now(), Stage::Collecting);
}

TEST(DuzuRozaLadder, PlayingStartsTheSuperSpinsTheServerNamesOnTheLevelsGrids) {
    struct Case {
        std::int32_t filling;
        std::int32_t level, grids;
    };
    // The first and the last level; 100 elements exceed both needs, 10 and 90, so overshooting
    // still reaches just the one level.
    for (const Case& c : {Case{0, 1, 1}, Case{8, 9, 4}}) {
        DuzuRozaLadder ladder;
        ladder.Enter(Room(c.filling, 0));
        auto message = Message(c.filling, 100);
        ASSERT_EQ(ladder.Progress(&message), c.level);
        const auto offer = ladder.Open();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->Choice, c.level < 9) << "level 9 offers no choice";
        if (c.level == 9) {
            // The refused call leaves the offer open: playing right after it still gives a
            // request.
            EXPECT_EQ(ladder.Continue(), std::nullopt);
        }
        EXPECT_EQ(ladder.Play(), (Request{true, c.level}));
        EXPECT_EQ(ladder.Now(), Stage::Awaiting);
        // Bet and spins come from the answer, not the constants: level 1 lists 5 spins, yet 10
        // start. Only the grids are looked up by level.
        EXPECT_EQ(ladder.Answer(Answer(3, 500, 10)), Answered::Started);
        ASSERT_TRUE(ladder.Started());
        EXPECT_EQ(*ladder.Started(), (DuzuRozaLadder::Start{500, 10, 3, c.grids})) << "level " << c.level;
        ladder.End();
        EXPECT_EQ(ladder.Now(), Stage::Collecting);
    }
}

TEST(DuzuRozaLadder, AnAnswerWithoutAFeatureModeAfterPlayingClosesTheOffer) {
    DuzuRozaLadder ladder;
    ladder.Enter(Room(0, 0));
    auto message = Message(0, 12);
    // Progress, opening and playing have to come in this order, as only an offer that has been
    // played awaits an answer.
    ladder.Progress(&message);
    ladder.Open();
    ladder.Play();
    EXPECT_EQ(ladder.Answer(Answer(0)), Answered::OfferClosed);
    EXPECT_EQ(ladder.Now(), Stage::Collecting) << "the offer does not stay open with the bottom bar off";
    EXPECT_FALSE(ladder.Started());
    // The ladder is collecting again, so even an answer with a feature mode and spins starts
    // nothing.
    EXPECT_EQ(ladder.Answer(Answer(3, 100, 5)), Answered::Ignored) << "a start nobody asked for";
}

TEST(DuzuRozaLadder, ResumedSuperSpinsPlayWithoutAskingTheServer) {
    // With a feature running, mode names the level played itself: 7 resumes level 7, whereas a
    // collecting ladder with mode 7 would be filling level 8.
    auto room = Room(7, 0);
    room.feature_mode = 3;
    // The feature mode stays with the room after its series: without free spins left nothing resumes.
    DuzuRozaLadder after;
    after.Enter(room);
    EXPECT_EQ(after.Now(), Stage::Collecting);
    room.left_free_spin_number = 4;
    DuzuRozaLadder ladder;
    ladder.Enter(room);
    EXPECT_EQ(ladder.Now(), Stage::Pending);
    // The 4 spins are those left in the room, not the 8 the constants list for level 7.
    EXPECT_EQ(ladder.Open(), (Offer{7, 4, false, false}));
    EXPECT_EQ(ladder.Continue(), std::nullopt);
    // Playing a resumed level skips the awaiting stage and starts at once, with the room's average
    // bet of 300 and the 3 grids listed for level 7.
    EXPECT_EQ(ladder.Play(), std::nullopt) << "no request";
    ASSERT_TRUE(ladder.Started());
    EXPECT_EQ(*ladder.Started(), (DuzuRozaLadder::Start{300, 4, 3, 3}));
}

TEST(DuzuRozaLadder, MissingOrShortRecordsOfferNothingAndAStepOfNeedZeroShowsFull) {
    DuzuRozaLadder bare;
    // A default reply carries neither ladder record, so even 1000 elements reach no level and the
    // step shows empty.
    bare.Enter(ProtoMessage::JoinRoomResp{});
    auto message = Message(0, 1000);
    EXPECT_EQ(bare.Progress(&message), std::nullopt);
    EXPECT_EQ(bare.Progress(nullptr), std::nullopt);
    EXPECT_DOUBLE_EQ(bare.StepFill(), 0.0);

    auto shortRoom = Room(0, 0);
    // One list is now shorter than the other two. The first level's own entries are still there,
    // yet the whole ladder offers nothing.
    shortRoom.zivudirInfoConst->sfs_count.pop_back();
    DuzuRozaLadder cut;
    cut.Enter(shortRoom);
    EXPECT_EQ(cut.Progress(&message), std::nullopt) << "constants of eight levels";

    auto resumedOutside = Room(0, 0);
    resumedOutside.feature_mode = 3;
    DuzuRozaLadder odd;
    odd.Enter(resumedOutside);
    EXPECT_EQ(odd.Now(), Stage::Collecting) << "a resumed level outside the ladder is not offered";

    DuzuRozaLadder zero;
    zero.Enter(Room(4, 0));
    // Nothing collected of nothing needed counts as full rather than being divided. Entering alone
    // makes the level pending, without a progress message.
    EXPECT_DOUBLE_EQ(zero.StepFill(), 1.0) << "the need of level 5 is 0";
    EXPECT_EQ(zero.Now(), Stage::Pending);
    DuzuRozaLadder half;
    // Place 1 needs 20, so 10 elements fill half the step.
    half.Enter(Room(1, 10));
    EXPECT_DOUBLE_EQ(half.StepFill(), 0.5);
}

}  // namespace
