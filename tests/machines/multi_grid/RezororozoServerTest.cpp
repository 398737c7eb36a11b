// Machine 44, Rezororozo, as the server plays it from its shipped definition: a base spin shows the base grid's
// rows and pays the base lines, a free spin shows the free-spin grid's rows and pays the free-spin lines, numbered
// from 0 among them; the draw kept for the next spin names its mystery face, which every reply lists and the next
// window shows for every mystery entry (and, in a free spin, on the reels it names whole).

#include <gtest/gtest.h>

#include <algorithm>

#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/multi_grid/MachineRules_Rezororozo.h"

namespace {

using Rez = slotmaths::MachineRules_Rezororozo;
using Rules = slotdef::Rules_Rezororozo;

constexpr int MachineId = Rules::Code;
constexpr std::int64_t Bet = 5000;
constexpr std::uint64_t Seed = 44;

TEST(RezororozoServerTest, EachSpinPlaysItsGridsRowsAndLinesAndTheFaceTheSpinBeforeDrew) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Rez*>(machine->Rules()), nullptr);
    const auto& lines = machine->Definition().Lines;
    ASSERT_EQ(lines.size(), 2u * Rules::FreeLineOffset);
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState state;
    int freeSpins = 0, wholeReels = 0, freeWins = 0;
    for (int spin = 0; spin < 3000; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const auto kept = Rez::Kept(state);
        const bool inFree = state.FreeLeft > 0;
        ProtoMessage::JoinRoomResp room;
        machine->Rules()->WriteRoom(state, room);
        EXPECT_EQ(room.rudev_intrusion_result != nullptr, kept.has_value());

        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        const auto& rows = Rules::RowsOf(inFree);
        const std::int32_t face = Rules::Face(kept ? kept->Face : 0);
        ASSERT_EQ(reply.element.size(), static_cast<std::size_t>(Rules::Reels * 7));
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            const bool whole = inFree && kept &&
                               std::count(kept->WholeReels.begin(), kept->WholeReels.end(), reel) > 0;
            wholeReels += whole ? 1 : 0;
            for (int row = 0; row < 7; ++row) {
                const auto id = reply.element[static_cast<std::size_t>(reel + Rules::Reels * row)];
                if (row >= rows[static_cast<std::size_t>(reel)]) {
                    // A row the grid lacks holds no symbol.
                    EXPECT_LT(id, 1) << "reel " << reel << " row " << row;
                } else {
                    EXPECT_NE(id, Rules::MysterySymbol);
                    if (whole) {
                        EXPECT_EQ(id, face) << "reel " << reel << " row " << row;
                    }
                }
            }
        }
        // Each paid line is one of the grid's own, numbered among them, and runs on its rows.
        for (const auto& pay : reply.line_pay) {
            ASSERT_GE(pay->index, 0);
            ASSERT_LT(pay->index, Rules::FreeLineOffset);
            const auto& line = lines[static_cast<std::size_t>(pay->index + (inFree ? Rules::FreeLineOffset : 0))];
            for (int reel = 0; reel < Rules::Reels; ++reel)
                EXPECT_LT(line[static_cast<std::size_t>(reel)], rows[static_cast<std::size_t>(reel)]);
        }
        freeSpins += inFree ? 1 : 0;
        freeWins += inFree && !reply.line_pay.empty() ? 1 : 0;
        const auto next = Rez::Kept(state);
        ASSERT_TRUE(next.has_value());
        ASSERT_NE(reply.rudev_intrusion_result, nullptr);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme, next->Face);
        EXPECT_EQ(reply.rudev_intrusion_result->first_theme_reels, next->WholeReels);
    }
    EXPECT_GT(freeSpins, 100);
    EXPECT_GT(freeWins, 20);
    EXPECT_GT(wholeReels, 10);
}

}  // namespace
