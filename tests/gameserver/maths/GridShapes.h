#pragma once
// Machine definitions of any grid, for tests of the server's evaluation window: one reel per entry of `rows`
// (its row count), symbols 1 wild, 2 scatter, 3 to 5 plain, and strips that show each of them on every reel.
// A line machine has a line along each row (line r on row r) and as many that climb a row a reel, wrapping;
// a ways machine has none. Pays, in units: 1 a run of 3 wilds 5, of every wild 1000; 3 A a run of n (3 and up)
// 10 n; 4 B a run of n (2 and up) n; 5 C a run of 1 2. Scatters: 3 pay 2 times the bet and start 8 free spins,
// 5 pay 20.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace gridshapes {

inline std::string Definition(const std::vector<int>& rows, bool ways) {
    const int reels = static_cast<int>(rows.size());
    const int tallest = *std::max_element(rows.begin(), rows.end());
    std::ostringstream x;
    x << R"(<SlotData Version="90" Name="Shape"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>)"
      << R"(<SymbolData Id="1" Type="1"><SymbolRewardData Count="3" BonusAmount="5" />)";
    if (reels > 3) x << R"(<SymbolRewardData Count=")" << reels << R"(" BonusAmount="1000" />)";
    x << R"(</SymbolData><SymbolData Id="2" Type="2"><SymbolRewardData Count="3" BonusAmount="2" />)"
      << R"(<SymbolRewardData Count="5" BonusAmount="20" /></SymbolData><SymbolData Id="3" Type="0">)";
    for (int count = 3; count <= reels; ++count)
        x << R"(<SymbolRewardData Count=")" << count << R"(" BonusAmount=")" << 10 * count << R"(" />)";
    x << R"(</SymbolData><SymbolData Id="4" Type="0">)";
    for (int count = 2; count <= reels; ++count)
        x << R"(<SymbolRewardData Count=")" << count << R"(" BonusAmount=")" << count << R"(" />)";
    x << R"(</SymbolData><SymbolData Id="5" Type="0"><SymbolRewardData Count="1" BonusAmount="2" /></SymbolData>)"
      << R"(</SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3">)"
      << R"(<ScaterData Type="2" Count="3" FreeSpinCount="8" /></ScatersData><ReelsData>)";
    const int pattern[] = {3, 4, 5, 3, 2, 4, 5, 1, 3, 5, 4, 2};
    for (int reel = 0; reel < reels; ++reel) {
        x << R"(<ReelData Count=")" << rows[static_cast<std::size_t>(reel)] << R"(" Value=")";
        for (int at = 0; at < tallest + 12; ++at) x << (at ? "." : "") << pattern[(at + reel) % 12];
        x << R"(" />)";
    }
    x << R"(</ReelsData><RewardsData AllLine=")" << (ways ? "true" : "false") << R"(">)";
    for (int line = 0; !ways && line < 2 * tallest; ++line) {
        x << R"(<RewardData Id=")" << line + 1 << R"(" Line=")";
        for (int reel = 0; reel < reels; ++reel) {
            const int row = line < tallest ? line : (line + reel) % tallest;
            x << (reel ? "." : "") << row + 1;
        }
        x << R"(" />)";
    }
    x << "</RewardsData></SlotData>";
    return x.str();
}

inline std::string Definition(int reels, int rows, bool ways = false) {
    return Definition(std::vector<int>(static_cast<std::size_t>(reels), rows), ways);
}

}  // namespace gridshapes
