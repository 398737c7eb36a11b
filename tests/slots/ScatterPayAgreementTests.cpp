// A window's scatters as the screen's scatter tip reads their pay row (SlotData::SymbolRewardDataGet_Count, the row
// whose Count and BonusAmount the tip writes as "3 WINS 200") and as the server pays and awards them (its
// evaluator): both read the same row for every count, a count beyond the largest row included, which takes the
// largest row, and the free spins of such a count are the highest rule's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "slots/engine/data/SlotData.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/slots/SlotTestSupport.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"

namespace {

using slottest::SlotFixture;

constexpr int kReels = 5;
constexpr int kRows = 3;

// Five reels of three rows; 2 is the scatter, with `rows` as its pay rows, 3 a plain symbol. Three, four and five
// scatters award 10, 15 and 20 free spins.
std::string Definition(const std::string& rows, bool leftToRight) {
    std::string reels;
    for (int reel = 0; reel < kReels; ++reel) reels += R"(<ReelData Count="3" Value="2.3.3.3" />)";
    return R"(<SlotData Version="90" Name="Fixture"><Config ReelSymbolCount="8" GroupSymbolCount="4" />)"
           R"(<BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>)"
           R"(<SymbolData Id="2" Type="2">)" +
           rows +
           R"(</SymbolData><SymbolData Id="3" Type="0"><SymbolRewardData Count="5" BonusAmount="1" /></SymbolData>)"
           R"(</SymbolsData><ScatersData IsLeftToRight=")" +
           (leftToRight ? "true" : "false") +
           R"(" MinCount="3" FreeSpinMinCount="3"><ScaterData Type="2" Count="3" FreeSpinCount="10" />)"
           R"(<ScaterData Type="2" Count="4" FreeSpinCount="15" /><ScaterData Type="2" Count="5" FreeSpinCount="20" />)"
           R"(</ScatersData><ReelsData>)" +
           reels + R"(</ReelsData><RewardsData><RewardData Id="1" Line="2.2.2.2.2" /></RewardsData></SlotData>)";
}

// A window of `count` cells of `scatter` from the first reel's top on, reel by reel, the rest `filler`.
slotmaths::Grid Window(int reels, int rows, int count, std::int32_t scatter, std::int32_t filler) {
    slotmaths::Grid grid;
    grid.Resize(reels, rows);
    for (int cell = 0; cell < reels * rows; ++cell) grid.At(cell / rows, cell % rows) = cell < count ? scatter : filler;
    return grid;
}

// What the tip shows for `count` scatters: its row's pay times the bet; 0 for no tip.
std::int32_t TipPay(const SlotData& data, int count) {
    const auto row = SlotData::SymbolRewardDataGet_Count(data.ScatterPaySymbol(), count);
    return row ? row->BonusAmount : 0;
}

struct Case {
    const char* what;
    const char* rows;
    int count;
    std::int32_t pay;  // times the whole bet
    int freeSpins;
};

const char* const kRowsUp =
    R"(<SymbolRewardData Count="3" BonusAmount="2" /><SymbolRewardData Count="4" BonusAmount="12" />)"
    R"(<SymbolRewardData Count="5" BonusAmount="120" />)";
const char* const kRowsDown =
    R"(<SymbolRewardData Count="5" BonusAmount="120" /><SymbolRewardData Count="4" BonusAmount="12" />)"
    R"(<SymbolRewardData Count="3" BonusAmount="2" />)";
const char* const kRowsGap =
    R"(<SymbolRewardData Count="3" BonusAmount="2" /><SymbolRewardData Count="5" BonusAmount="120" />)";

const std::vector<Case> kCases = {
    {"rows 3, 4, 5: two scatters pay nothing and award nothing", kRowsUp, 2, 0, 0},
    {"rows 3, 4, 5: three scatters pay the row of 3", kRowsUp, 3, 2, 10},
    {"rows 3, 4, 5: five scatters pay the largest row", kRowsUp, 5, 120, 20},
    {"rows 3, 4, 5: six scatters pay the largest row, of 5, and award the highest rule's spins", kRowsUp, 6, 120, 20},
    {"rows 3, 4, 5: seven scatters pay the largest row, of 5", kRowsUp, 7, 120, 20},
    {"rows 3, 4, 5: a window of scatters pays the largest row, of 5", kRowsUp, kReels * kRows, 120, 20},
    {"rows 5, 4, 3: four scatters pay the row of 4", kRowsDown, 4, 12, 15},
    {"rows 5, 4, 3: six scatters pay the largest row, of 5", kRowsDown, 6, 120, 20},
    {"rows 5, 4, 3: a window of scatters pays the largest row, of 5", kRowsDown, kReels * kRows, 120, 20},
    {"rows 3, 5: four scatters pay the first row, of 3", kRowsGap, 4, 2, 15},
    {"rows 3, 5: six scatters pay the row of 5", kRowsGap, 6, 120, 20},
};

class ScatterPayAgreementTest : public SlotFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ScatterPayAgreementTest, TheServerPaysTheRowTheTipShows) {
    const Case& c = GetParam();
    for (const bool leftToRight : {false, true}) {
        const std::string text = Definition(c.rows, leftToRight);
        const auto client = SlotData::Read(text, "Fixture");
        ASSERT_NE(client, nullptr) << (logged.empty() ? "" : logged.back());
        const auto server = slotmaths::MachineDefinition::Parse(text);
        const slotmaths::SlotEvaluator evaluator(server);
        slotmaths::Evaluation paid;
        evaluator.Evaluate(Window(kReels, kRows, c.count, 2, 3), false, paid);
        ASSERT_EQ(paid.ScatterCount, c.count) << c.what;
        EXPECT_EQ(TipPay(*client, c.count), c.pay) << c.what << ": the tip";
        EXPECT_EQ(paid.ScatterPay, c.pay) << c.what << ": the server's pay";
        EXPECT_EQ(paid.FreeSpins, c.freeSpins) << c.what;
        evaluator.Evaluate(Window(kReels, kRows, c.count, 2, 3), true, paid);
        EXPECT_EQ(paid.ScatterPay, c.pay) << c.what << ": in free spins";
        EXPECT_EQ(paid.FreeSpins, c.freeSpins) << c.what << ": a retrigger";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ScatterPayAgreementTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
});

class ScatterPayOfEveryMachine : public SlotFixture {};

// Every machine's own definition, read by both sides: for every count of its scatter from none to a window full of
// them, the server pays the row the tip shows.
TEST_F(ScatterPayOfEveryMachine, EachCountPaysAsItsTipShowsIt) {
    for (const int code : machinetest::DefinitionCodes()) {
        const std::string name = "SlotMachine_" + std::to_string(code);
        const std::string text = Asset("SlotMachines/" + name + "_SlotData");
        const auto client = SlotData::Read(text, name);
        ASSERT_NE(client, nullptr) << name;
        const auto server = slotmaths::MachineDefinition::Parse(text);
        const auto* scatter = server.ScatterSymbol();
        if (scatter == nullptr) continue;
        std::int32_t filler = -1;
        for (const auto& symbol : server.Symbols()) {
            if (symbol.Type == slotdef::Plain && filler < 0) filler = symbol.Id;
        }
        ASSERT_GE(filler, 0) << name;
        const slotmaths::SlotEvaluator evaluator(server);
        slotmaths::Evaluation paid;
        std::string differing;
        for (int count = 0; count <= server.CellCount(); ++count) {
            evaluator.Evaluate(Window(server.ReelCount(), server.MaxRowCount(), count, scatter->Id, filler), false,
                               paid);
            if (paid.ScatterCount != count) continue;  // a reel shorter than the tallest
            if (paid.ScatterPay != TipPay(*client, count)) {
                differing += " " + std::to_string(count) + " (paid " + std::to_string(paid.ScatterPay) + ", tip " +
                             std::to_string(TipPay(*client, count)) + ")";
            }
        }
        EXPECT_EQ(differing, "") << name << ": scatter counts paid otherwise than their tip shows";
    }
}

}  // namespace
