// Machine 82, DuzuRoza, as the server plays it from its shipped definition: the cell grid's re-spins land plain
// symbols and chips only (a wild or a scatter its reels draw there shows a plain symbol), and the pools a series
// pays are listed typed grand 0 to mini 3, the mini only with a full grid. Paid spins fill the collection ladder
// with the chips they show, kept with the stored series across its re-spins, and a played level's super spins run
// as free spins at the level's average bet.

#include <gtest/gtest.h>

#include <filesystem>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/cell_respin/DuzuRozaLadderState.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/cell_respin/MachineRules_DuzuRoza.h"

namespace {

using Rules = slotdef::Rules_DuzuRoza;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    return slotmaths::MachineFiles::LoadFile(Definitions() /
                                             slotmaths::MachineFiles::FileName(slotmaths::HoldAndSpin_DuzuRoza::Code));
}

int ChipsShown(const slotmaths::SpinOutcome& out) {
    int chips = 0;
    for (const std::int32_t id : out.Window.Cells) chips += Rules::IsChip(id) ? 1 : 0;
    return chips;
}

// The rules' answer to the ladder's choice.
std::shared_ptr<ProtoMessage::ZivudirFeatureResp> Choose(const slotmaths::SlotMachine& machine,
                                                         slotmaths::SeriesState& state, bool start, std::int32_t mode) {
    ProtoMessage::ZivudirFeatureReq request;
    request.start = start;
    request.mode = mode;
    const auto bytes = ProtoLoader::SerializeObject(request);
    const std::string command = "zivudirFeature";
    slotmaths::SpinRandom random(1), deals(2);
    const auto answer = machine.Rules()->Feature({command, bytes, random, deals}, machine.Definition(), state);
    return std::dynamic_pointer_cast<ProtoMessage::ZivudirFeatureResp>(answer.Reply);
}

TEST(DuzuRozaServerTest, PaidSpinsFillTheLadderAcrossSeriesAndAPlayedLevelRunsItsSuperSpinsAtTheAverageBet) {
    const auto machine = Machine();
    const auto* rules = machine->Rules();
    ASSERT_NE(rules, nullptr);
    slotmaths::SpinRandom random(820);
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SeriesState state;
    std::int64_t collected = 0, betSum = 0, paid = 0, series = 0;
    slotmaths::SpinOutcome out;
    // Paid spins at two bets until the first level waits; the chips of re-spins and free spins count nothing.
    while (slotmaths::DuzuRozaLadderState::Read(state).Waiting == 0 && paid < 20000) {
        const bool inSeries = state.InSeries();
        const std::int64_t bet = paid % 2 == 0 ? 1000 : 3000;
        machine->Play(state, bet, random, out, nullptr, &pools);
        if (inSeries) {
            ++series;
            continue;
        }
        ++paid;
        betSum += bet;
        collected += ChipsShown(out);
    }
    const auto ladder = slotmaths::DuzuRozaLadderState::Read(state);
    ASSERT_EQ(ladder.Waiting, 1);
    EXPECT_EQ(ladder.Elements, collected);
    EXPECT_GE(collected, Rules::NeedElements[0]);
    EXPECT_GT(series, 0) << "the ladder is kept across the series the spins opened";
    ProtoMessage::SpinResp reply;
    rules->WriteSpinState(state, reply);
    ASSERT_TRUE(reply.zivudirInfoMsg);
    EXPECT_EQ(reply.zivudirInfoMsg->elements, collected);
    EXPECT_EQ(reply.zivudirInfoMsg->mode, 0);

    // Once any series the spins opened is over, playing the level grants its super spins; a second choice is refused.
    while (state.InSeries()) machine->Play(state, 1000, random, out, nullptr, &pools);
    const auto answer = Choose(*machine, state, true, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->feature_mode, Rules::SuperSpinType);
    EXPECT_EQ(answer->leftSpin, Rules::SuperSpins[0]);
    EXPECT_EQ(answer->bet, betSum / paid);
    EXPECT_EQ(state.FreeLeft, Rules::SuperSpins[0]);
    EXPECT_EQ(state.Bet, betSum / paid);
    EXPECT_THROW(Choose(*machine, state, true, 1), slotmaths::FeatureRefused);
    int superSpins = 0;
    while (state.InSeries()) {
        machine->Play(state, 1000, random, out, nullptr, &pools);
        EXPECT_EQ(out.Cost, 0);
        EXPECT_EQ(out.Bet, betSum / paid);
        superSpins += out.Played == slotmaths::SpinOutcome::Kind::Free ? 1 : 0;
    }
    EXPECT_GE(superSpins, Rules::SuperSpins[0]);
    // The next paid spin fills the first level again.
    machine->Play(state, 1000, random, out, nullptr, &pools);
    const auto again = slotmaths::DuzuRozaLadderState::Read(state);
    EXPECT_EQ(again.Running, 0);
    EXPECT_EQ(again.Filling, 0);
    EXPECT_EQ(again.Elements, ChipsShown(out));
}

TEST(DuzuRozaServerTest, SuperSpinsPlayTheLevelsGridsEachWithItsStickyWildsAndTheirChipsOpenNoSeries) {
    const auto machine = Machine();
    slotmaths::SpinRandom random(83);
    slotmaths::BasePools pools(Rules::Tiers);
    for (const std::int32_t level : {1, 3, 7, 9}) {
        slotmaths::SeriesState state;
        slotmaths::DuzuRozaLadderState::Ladder ladder;
        ladder.Running = level;
        slotmaths::DuzuRozaLadderState::Put(state, ladder);
        state.FreeLeft = 40;
        state.FeatureMode = Rules::SuperSpinType;
        state.Bet = 1000;
        const int grids = Rules::GridsOfLevel(nullptr, level);
        const auto wilds = Rules::WildCells(Rules::StickyWildsOf(level));
        for (int spin = 0; spin < 30 && state.FreeLeft > 0; ++spin) {
            slotmaths::SpinOutcome out;
            machine->Play(state, 1000, random, out, nullptr, &pools);
            ASSERT_EQ(out.Played, slotmaths::SpinOutcome::Kind::Free);
            // One grid plays in the reply's own window; several each in their own.
            std::vector<const slotdef::Window*> windows;
            if (grids == 1) {
                EXPECT_TRUE(out.Grids.empty()) << "level " << level;
                windows.push_back(&out.Window);
            } else {
                ASSERT_EQ(out.Grids.size(), static_cast<std::size_t>(grids)) << "level " << level;
                for (const auto& grid : out.Grids) windows.push_back(&grid.Window);
            }
            for (const auto* window : windows)
                for (const auto& cell : wilds)
                    EXPECT_EQ(window->At(cell.Reel, Rules::Rows - 1 - cell.Row), Rules::WildSymbol)
                        << "level " << level << " reel " << cell.Reel << " row " << cell.Row;
            EXPECT_EQ(state.ReSpinLeft, 0) << "level " << level << ": chips hold nothing in super spins";
        }
    }
}

TEST(DuzuRozaServerTest, ReSpinsLandPlainSymbolsAndChipsAndTheMiniPaysOnAFullGridAlone) {
    const auto machine = Machine();
    slotmaths::SpinRandom random(82);
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SeriesState state;
    int reSpins = 0, full = 0;
    const std::int32_t mini = slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::MiniTier);
    for (int spin = 0; spin < 200000 && (reSpins < 400 || full < 1); ++spin) {
        slotmaths::SpinOutcome out;
        machine->Play(state, 1000, random, out, nullptr, &pools);
        if (out.Played != slotmaths::SpinOutcome::Kind::ReSpin) continue;
        ++reSpins;
        int chips = 0;
        for (const std::int32_t id : out.Window.Cells) {
            EXPECT_TRUE((id >= 1 && id <= Rules::LastPlain) || Rules::IsChip(id)) << "spin " << spin << " shows " << id;
            chips += Rules::IsChip(id) ? 1 : 0;
        }
        for (const auto& paid : out.Jackpots) {
            EXPECT_GE(paid.type, 0);
            EXPECT_LT(paid.type, Rules::Tiers);
            if (paid.type == mini) {
                EXPECT_EQ(chips, Rules::Cells) << "the mini pays on a full grid";
            }
        }
        full += chips == Rules::Cells ? 1 : 0;
    }
    EXPECT_GE(reSpins, 400);
    EXPECT_GE(full, 1);
}

}  // namespace
