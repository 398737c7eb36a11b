// Machine 53, Zeduza, as the server plays it from its shipped definition: a series' held chips pay by the blocks
// the client parts them into (slotdef::Rules_Zeduza), each block's multiplier listed at its anchor and each pool
// paid with its anchor's cell; the block engine's pays for the largest and the smallest blocks.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Zeduza.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/features/HoldAndSpinBlocks.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_Zeduza.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotdef::Rules_Zeduza;

std::filesystem::path Definitions() { return std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines"; }

// Marks the cells of the window that show the chip, in the window's own cell order, which is the
// form Partition takes. The window must already be sized to at least Rules::Cells, because the
// indexing is unchecked.
std::array<bool, Rules::Cells> Held(const slotmaths::Grid& window) {
    std::array<bool, Rules::Cells> held{};
    for (std::size_t c = 0; c < held.size(); ++c) held[c] = window.Cells[c] == Rules::Chip;
    return held;
}

// Plays one continuing series state until 40 spins have collected, and for each works out the
// blocks again from the window shown, to compare them with what the machine listed. The fixed seed
// makes a failing spin number repeatable.
TEST(ZeduzaServerTest, ACollectedSeriesListsItsMultipliersAtTheAnchorsOfTheClientsBlocksInItsOrder) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(Rules::Code));
    ASSERT_NE(dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules()), nullptr);
    slotmaths::SpinRandom random(53);
    slotmaths::BasePools pools(Rules::Tiers);
    SeriesState state;
    int collected = 0, multiBlock = 0, tiers = 0;
    // The spin limit ends the loop if collections stop coming; the count checked after it then
    // fails.
    for (int spin = 0; spin < 60000 && collected < 40; ++spin) {
        slotmaths::SpinOutcome out;
        machine->Play(state, 2000, random, out, nullptr, &pools);
        // Only a spin that collects a series lists cell texts, so base spins and unfinished
        // re-spins are passed over.
        if (out.CellTexts.empty()) continue;
        ++collected;
        const auto blocks = Rules::CollectionOrder(Rules::Partition(Held(out.Window)));
        // Sizes must match before the pairwise checks below, which index both lists by b and so
        // also hold the machine to the collection order.
        ASSERT_EQ(out.CellTexts.size(), blocks.size()) << "spin " << spin;
        std::int64_t paid = 0;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            EXPECT_EQ(out.CellTexts[b].index, blocks[b].AnchorIndex()) << "spin " << spin << " block " << b;
            const auto m = Rules::ReadMultiplier(out.CellTexts[b].multiplier);
            ASSERT_TRUE(m.Read) << out.CellTexts[b].multiplier;
            multiBlock += blocks[b].KindIndex != Rules::SingleKind ? 1 : 0;
            if (!m.IsJackpot()) {
                // The multiplier covers the whole block, so it divides evenly by the block's
                // cells: 30 on a block of 15 is 2 bets a chip.
                EXPECT_EQ(m.Times % blocks[b].Shape().CellCount(), 0) << "bets per chip of the block";
                paid += 2000 * m.Times;
                continue;
            }
            ++tiers;
            const auto type = slotdef::ChipJackpotTypes::TypeOfTier(m.Tier);
            // Matched by anchor as well as type, since two blocks of one collection could win the
            // same tier. The amount is taken from the listed result, as the text names only the
            // tier.
            const auto result = std::find_if(out.Jackpots.begin(), out.Jackpots.end(), [&](const auto& j) {
                return j.index == blocks[b].AnchorIndex() && j.type == type;
            });
            ASSERT_NE(result, out.Jackpots.end()) << "a tier block's pool is listed with its anchor";
            paid += result->value;
        }
        // A missing count reads as -1 and fails too: a collecting spin must state that no re-spins
        // are left.
        EXPECT_EQ(out.ReSpinsLeft.value_or(-1), 0);
        EXPECT_GE(out.Win, paid) << "the blocks pay within the spin's win";
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(*machine, out, reply);
        ASSERT_EQ(reply.zeduza_multiplier.size(), blocks.size());
        EXPECT_EQ(reply.zeduza_multiplier.front()->index, out.CellTexts.front().index);
    }
    // Without these minimums the test could pass having seen no collection, no block larger than a
    // single chip, or no tier.
    EXPECT_GE(collected, 40);
    EXPECT_GT(multiBlock, 0);
    EXPECT_GT(tiers, 0);
}

TEST(ZeduzaServerTest, AFullGridIsOneBlockAndAWindowOfSingleChipsPaysEachOnce) {
    // With "2" as the only draw, the expected pays don't depend on the seed.
    slotmaths::HoldAndSpinBlocks blocks({.Chip = Rules::Chip, .Draws = {{"2", 1}}});
    slotmaths::BasePools pools(Rules::Tiers);
    slotmaths::SpinRandom random(1);
    struct Case {
        const char* name;
        std::vector<int> chips;  // server cell indexes
        std::vector<std::string> texts;
        std::int64_t win;
    };
    // Cells run along the rows, five to a row, so 5, 6 and 7 are the middle row's first three
    // reels. They form no larger block and pay 3 x 2 x 100 = 600, while the full grid gives one
    // text, 15 x 2 = 30 bets.
    for (const Case& c : {Case{"full grid", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {"30"}, 30 * 100},
                          Case{"one chip", {7}, {"2"}, 200},
                          Case{"a row of three", {5, 6, 7}, {"2", "2", "2"}, 600},
                          Case{"none", {}, {}, 0}}) {
        slotmaths::SpinOutcome out;
        out.Window.Resize(Rules::Reels, Rules::Rows);
        for (auto& cell : out.Window.Cells) cell = 1;
        for (const int at : c.chips) out.Window.Cells[static_cast<std::size_t>(at)] = Rules::Chip;
        SeriesState state;
        blocks.Collect(100, random, pools, state, out);
        std::vector<std::string> texts;
        for (const auto& text : out.CellTexts) texts.push_back(text.multiplier);
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(out.Win, c.win) << c.name;
        // The state is new for each case, so the series total must equal this one collection.
        EXPECT_EQ(state.ReSpinWon, c.win) << c.name;
    }
}

}  // namespace
