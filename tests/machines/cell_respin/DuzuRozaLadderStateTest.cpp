// DuzuRoza's ladder as the server keeps it: spins collect towards the level being filled until it waits for the
// choice, going on fills the next level from 0 (never from the last), playing grants the level's super spins at the
// average bet on its grids and starts the ladder again once they end, a choice for a level not waiting is refused,
// and the numbers live in front of the machine's others in the stored extension.

#include <gtest/gtest.h>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/cell_respin/DuzuRozaLadderState.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace {

using slotmaths::DuzuRozaLadderState;
using Ladder = DuzuRozaLadderState::Ladder;
using R = slotdef::Rules_DuzuRoza;

TEST(DuzuRozaLadderState, SpinsFillALevelThatThenWaitsAndGoingOnFillsTheNextFromNothing) {
    Ladder ladder;
    const std::int32_t need = R::NeedElements[0];
    EXPECT_FALSE(DuzuRozaLadderState::Collect(ladder, need - 1, 100));
    EXPECT_TRUE(DuzuRozaLadderState::Collect(ladder, 1, 300));
    EXPECT_EQ(ladder.Waiting, 1);
    EXPECT_FALSE(DuzuRozaLadderState::Collect(ladder, 50, 100)) << "nothing is collected while a level waits";
    EXPECT_EQ(ladder.Elements, need);
    EXPECT_EQ(DuzuRozaLadderState::AverageBet(ladder), 200);

    ProtoMessage::ZivudirInfoMsg message;
    DuzuRozaLadderState::WriteMessage(ladder, message);
    EXPECT_EQ(message.mode, 0);
    EXPECT_EQ(message.elements, need);

    EXPECT_EQ(DuzuRozaLadderState::Choose(ladder, false, 1), std::nullopt);
    EXPECT_EQ(ladder.Filling, 1);
    EXPECT_EQ(ladder.Elements, 0);
    EXPECT_EQ(ladder.Waiting, 0);
    ProtoMessage::ZivudirFeatureResp answer;
    DuzuRozaLadderState::WriteAnswer(std::nullopt, answer);
    EXPECT_EQ(answer.feature_mode, 0) << "going on starts nothing";
}

TEST(DuzuRozaLadderState, PlayingGrantsTheLevelsSuperSpinsAtTheAverageBetAndTheLadderStartsAgainAfter) {
    for (const std::int32_t level : {1, 9}) {
        Ladder ladder;
        ladder.Filling = level - 1;
        ASSERT_TRUE(DuzuRozaLadderState::Collect(ladder, R::NeedElements[static_cast<std::size_t>(level - 1)], 500));
        if (level == 9) {
            EXPECT_THROW(DuzuRozaLadderState::Choose(ladder, false, 9), slotmaths::FeatureRefused)
                << "the last level can only be played";
        }
        const auto granted = DuzuRozaLadderState::Choose(ladder, true, level);
        ASSERT_TRUE(granted);
        EXPECT_EQ(granted->Spins, R::SuperSpins[static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(granted->Grids, level == 9 ? 4 : 1);
        EXPECT_EQ(granted->Bet, 500);
        EXPECT_EQ(ladder.Running, level);
        ProtoMessage::ZivudirInfoMsg message;
        DuzuRozaLadderState::WriteMessage(ladder, message);
        EXPECT_EQ(message.mode, level) << "while they run, the message names the level played";
        ProtoMessage::ZivudirFeatureResp answer;
        DuzuRozaLadderState::WriteAnswer(granted, answer);
        EXPECT_EQ(answer.feature_mode, R::SuperSpinType);
        EXPECT_EQ(answer.leftSpin, granted->Spins);
        EXPECT_FALSE(DuzuRozaLadderState::Collect(ladder, 1000, 100)) << "nothing is collected while they run";
        DuzuRozaLadderState::SuperSpinsEnded(ladder);
        EXPECT_EQ(ladder, Ladder{});
    }
}

TEST(DuzuRozaLadderState, AChoiceForALevelNotWaitingIsRefused) {
    Ladder ladder;
    EXPECT_THROW(DuzuRozaLadderState::Choose(ladder, true, 1), slotmaths::FeatureRefused) << "none waits";
    ASSERT_TRUE(DuzuRozaLadderState::Collect(ladder, 1000, 100));
    EXPECT_THROW(DuzuRozaLadderState::Choose(ladder, true, 2), slotmaths::FeatureRefused);
    EXPECT_EQ(ladder.Waiting, 1) << "a refused choice changes nothing";
}

TEST(DuzuRozaLadderState, TheLadderStandsInFrontOfTheMachinesOtherNumbers) {
    slotmaths::SeriesState state;
    state.Extension = {7, 8};
    EXPECT_EQ(DuzuRozaLadderState::Take(state), Ladder{}) << "no ladder stored: a new one";
    EXPECT_EQ(state.Extension, (std::vector<std::int64_t>{7, 8}));
    const Ladder ladder{3, 40, 0, 0, 1200, 6};
    DuzuRozaLadderState::Put(state, ladder);
    EXPECT_EQ(DuzuRozaLadderState::Read(state), ladder);
    EXPECT_EQ(DuzuRozaLadderState::Take(state), ladder);
    EXPECT_EQ(state.Extension, (std::vector<std::int64_t>{7, 8}));

    // Stored numbers outside the ladder read as a new ladder's.
    state.Extension = {6, 42, -5, 77, 12, 0, 0};
    const Ladder odd = DuzuRozaLadderState::Read(state);
    EXPECT_EQ(odd.Filling, 0);
    EXPECT_EQ(odd.Elements, 0);
    EXPECT_EQ(odd.Waiting, 0);
    EXPECT_EQ(odd.Running, 0);

    ProtoMessage::ZivudirInfoConst constants;
    DuzuRozaLadderState::WriteConstants(constants);
    EXPECT_EQ(constants.need_elements.size(), 9u);
    EXPECT_EQ(constants.games.back(), 4);
}

}  // namespace
