// A stored round written as the client's transcript writes a spin: symbols in the player's words, one token to a
// cell of the window and as words in a pay; a symbol the definition does not name as its id.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "slotdef/Definition.h"
#include "tests/gameserver/maths/GridShapes.h"
#include "tools/gameserver/game/RoundTranscript.h"

namespace {

using gameserver::RoundRecord;
using gameserver::RoundTranscript;

TEST(RoundTranscriptTest, SymbolsAreWrittenInThePlayersWords) {
    // The names as the definition reader gives them: symbol 4's is empty and 5 has none.
    std::string text = gridshapes::Definition(3, 2);
    for (const auto& [symbol, name] :
         {std::pair<std::string, std::string>{"1", "BIG_LANTERN"}, {"2", "TALL_GOLD_1"}, {"3", "KOI"}, {"4", ""}}) {
        const std::string at = "<SymbolData Id=\"" + symbol + "\" ";
        text.replace(text.find(at), at.size(), at + "Name=\"" + name + "\" ");
    }
    const auto names = RoundTranscript::SymbolNames(slotdef::Definition::Parse(text));
    EXPECT_EQ(names, (std::map<std::int32_t, std::string>{{1, "BIG_LANTERN"}, {2, "TALL_GOLD_1"}, {3, "KOI"}}));

    RoundRecord round;
    round.Id = 7;
    round.PlayerId = "100001";
    round.MachineId = 77;
    round.Bet = 1000;
    round.Reels = 3;
    round.Rows = 2;
    // The top row, then the bottom one, whose last reel is short; 9 is named nowhere.
    round.Grid = {1, 2, 3, 1, 9, 0};
    round.Pays = {{1, 3, 5, 0, 5000}, {2, 3, 1, 11, 1000}};
    round.Win = 6000;
    round.FreeSpins = 8;
    round.BalanceBefore = 2'000'000;
    round.BalanceAfter = 2'005'000;
    EXPECT_EQ(RoundTranscript::Write(round, "Lanterns", false, names),
              "round 7: player 100001 at machine 77 (Lanterns), a paid spin at bet 1,000\n"
              "  | BIG-LANTERN TALL-GOLD-1 KOI\n"
              "  | BIG-LANTERN 9\n"
              "  line 1: 3 BIG LANTERN 5,000\n"
              "  line 12: 3 TALL GOLD 1 1,000\n"
              "  win 6,000\n"
              "  free spins +8\n"
              "  coins 2,000,000 -> 2,005,000\n");
}

}  // namespace
