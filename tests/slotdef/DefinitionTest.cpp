// The one reader of a machine definition: every shipped definition reads within the shared limits with its tables
// sized by its own grid and ids, a grid up to the shared limits reads, the strip reader that the definition and a
// room's strips share refuses what no strip may hold, pay rows keep their order within their limit, and the
// server's spin plays every grid within the shared limits and refuses a symbol id beyond its tables with a
// DefinitionError that names the bound.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "slotdef/Definition.h"
#include "tests/TestPaths.h"
#include "tests/slotdef/Refusal.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using slotdef::Definition;
using slotdef::DefinitionError;
using slotdef::DefinitionLimits;

// A line machine of `reels` reels of `rows` rows, symbols 1 (wild) and `id` (plain), one line along the top row;
// each strip is `strip` symbols long (one more than the rows unless told).
std::string Grid(int reels, int rows, int id = 3, int strip = 0) {
    if (strip == 0) strip = rows + 1;
    std::ostringstream x;
    x << R"(<SlotData Version="90" Name="Grid"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>)"
      << R"(<SymbolData Id="1" Type="1" /><SymbolData Id=")" << id << R"(" Type="0">)"
      << R"(<SymbolRewardData Count="3" BonusAmount="10" /></SymbolData></SymbolsData><ScatersData /><ReelsData>)";
    std::string line;
    for (int reel = 0; reel < reels; ++reel) {
        x << R"(<ReelData Count=")" << rows << R"(" Value=")";
        for (int at = 0; at < strip; ++at) x << (at ? "." : "") << (at % 2 ? 1 : id);
        x << R"(" />)";
        line += reel ? ".1" : "1";
    }
    x << R"(</ReelsData><RewardsData AllLine="false"><RewardData Id="1" Line=")" << line
      << R"(" /></RewardsData></SlotData>)";
    return x.str();
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Definition, EveryShippedDefinitionReadsWithItsTablesSizedByItsGridAndIds) {
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines")) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Definition d = Definition::Parse(Text(entry.path()));
        ++read;
        EXPECT_LE(d.ReelCount(), DefinitionLimits::MaxReels);
        EXPECT_LE(d.MaxRowCount(), DefinitionLimits::MaxRowsPerReel);
        for (const auto& symbol : d.Symbols()) {
            EXPECT_GE(symbol.Pay.size(), static_cast<std::size_t>(d.CellCount()) + 1) << "symbol " << symbol.Id;
            EXPECT_LE(symbol.Id, d.HighestId());
            EXPECT_EQ(d.SymbolOf(symbol.Id), &symbol);
        }
        EXPECT_EQ(d.SymbolOf(d.HighestId() + 1), nullptr);
        EXPECT_EQ(d.TypeOf(slotdef::Window::NoSymbol), slotdef::Plain);
    }
    EXPECT_GT(read, 0);
}

TEST(Definition, AGridUpToTheSharedLimitsReadsAndOneBeyondIsRefusedWithItsReason) {
    const Definition widest = Definition::Parse(
        Grid(DefinitionLimits::MaxReels, DefinitionLimits::MaxRowsPerReel, DefinitionLimits::MaxSymbolId));
    EXPECT_EQ(widest.CellCount(), DefinitionLimits::MaxCells);
    EXPECT_EQ(widest.HighestId(), DefinitionLimits::MaxSymbolId);
    EXPECT_EQ(widest.SymbolOf(DefinitionLimits::MaxSymbolId)->PayFor(3), 10);
    EXPECT_EQ(widest.SymbolOf(DefinitionLimits::MaxSymbolId)->PayFor(DefinitionLimits::MaxCells + 1), 0);
    // A strip exactly as long as its reel's rows is enough; one symbol fewer is not.
    EXPECT_EQ(Definition::Parse(Grid(5, 3, 3, 3)).Reels[0].Strip.size(), 3u);

    const struct {
        std::string text;
        const char* reason;
    } refused[] = {
        {Grid(DefinitionLimits::MaxReels + 1, 3), "too many reels"},
        {Grid(5, DefinitionLimits::MaxRowsPerReel + 1), "outside"},
        {Grid(5, 3, DefinitionLimits::MaxSymbolId + 1), "outside"},
        {Grid(5, 3, 3, 2), "strip is shorter than its rows"},
    };
    for (const auto& c : refused) {
        try {
            Definition::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const DefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

using slotdeftest::Refusal;

TEST(Definition, TheStripReaderTakesIdsInWrittenOrderAndRefusesWhatNoStripMayHold) {
    const Definition d = Definition::Parse(Grid(5, 3));
    EXPECT_EQ(slotdef::ParseStrip(d, "3.1.3", "room strip"), (std::vector<std::int32_t>{3, 1, 3}));
    EXPECT_TRUE(slotdef::ParseStrip(d, "", "room strip").empty());
    std::string longest = "1";
    for (std::size_t i = 1; i < DefinitionLimits::MaxStripLength; ++i) longest += ".1";
    EXPECT_EQ(slotdef::ParseStrip(d, longest, "room strip").size(), DefinitionLimits::MaxStripLength);

    const struct {
        std::string text;
        const char* reason;
    } refused[] = {
        {"3.x.1", "room strip holds \"x\", not a number"},
        {"3..1", "room strip holds \"\""},
        {"3.1.", "room strip holds \"\""},
        {"3.2.1", "room strip names symbol 2, not defined"},
        {"3.-1", "holds \"-1\""},
        {longest + ".1", "room strip holds more than 4096 symbol ids"},
    };
    for (const auto& c : refused) {
        try {
            slotdef::ParseStrip(d, c.text, "room strip");
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const DefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The definition's own strips go through it.
    std::string bad = Grid(5, 3);
    bad.replace(bad.find("Value=\"3."), 9, "Value=\"3..");
    EXPECT_NE(Refusal(bad).find("reel 0 strip holds \"\""), std::string::npos) << Refusal(bad);
}

TEST(Definition, PayRowsKeepTheirOrderWithinTheirLimit) {
    const auto withRows = [](int rows) {
        std::string text = Grid(5, 3);
        std::string pay;
        for (int i = 0; i < rows; ++i)
            pay += "<SymbolRewardData Count=\"" + std::to_string(5 - i % 3) + "\" BonusAmount=\"" +
                   std::to_string(i + 1) + "\" />";
        text.replace(text.find("<SymbolRewardData"),
                     text.find("</SymbolData></SymbolsData>") - text.find("<SymbolRewardData"), pay);
        return text;
    };
    const Definition d = Definition::Parse(withRows(4));
    const auto& rows = d.SymbolOf(3)->Rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Count, 5);
    EXPECT_EQ(rows[2].Count, 3);
    EXPECT_EQ(rows[3].Count, 5);
    EXPECT_EQ(rows[3].Pay, 4);
    EXPECT_EQ(d.SymbolOf(3)->PayFor(5), 4) << "by count, the last row of a count pays";

    EXPECT_EQ(Refusal(withRows(static_cast<int>(DefinitionLimits::MaxPayRowsPerSymbol))), "");
    EXPECT_NE(Refusal(withRows(static_cast<int>(DefinitionLimits::MaxPayRowsPerSymbol) + 1)).find("too many pay rows"),
              std::string::npos);
}

// A symbol's picture and its size are the one presentation the reader keeps (the bundle packer's placeholders):
// left out they read as none and 0, a size within the limit reads, one that is no number or past it is refused.
TEST(Definition, ASymbolsPictureAndItsSizeReadWithinTheirLimit) {
    const auto withArt = [](const std::string& art) {
        std::string text = Grid(5, 3);
        text.replace(text.find(R"(<SymbolData Id="3" Type="0")"), 27, R"(<SymbolData Id="3" Type="0" )" + art);
        return text;
    };
    const Definition d = Definition::Parse(withArt(R"(SpriteName="s3" Width="180" Height="150")"));
    EXPECT_EQ(d.SymbolOf(3)->Sprite, "s3");
    EXPECT_EQ(d.SymbolOf(3)->Width, 180);
    EXPECT_EQ(d.SymbolOf(3)->Height, 150);
    EXPECT_EQ(d.SymbolOf(1)->Sprite, "");
    EXPECT_EQ(d.SymbolOf(1)->Width, 0);
    EXPECT_EQ(d.SymbolOf(1)->Height, 0);

    const std::string largest = std::to_string(DefinitionLimits::MaxArtSize);
    EXPECT_EQ(Refusal(withArt("Width=\"" + largest + "\" Height=\"" + largest + "\"")), "");
    const struct {
        const char* art;
        const char* reason;
    } refused[] = {
        {R"(Width="wide")", "SymbolData.Width"},
        {R"(Height="-1")", "SymbolData.Height"},
        {R"(Width="8193")", "SymbolData.Width"},
    };
    for (const auto& c : refused) EXPECT_NE(Refusal(withArt(c.art)).find(c.reason), std::string::npos) << c.art;
}

TEST(Definition, TheServersSpinPlaysEveryGridWithinTheSharedLimitsAndRefusesAnIdBeyondItsTablesNamingTheBound) {
    const std::pair<int, int> grids[] = {{5, 3}, {9, 3}, {5, 9}, {DefinitionLimits::MaxReels, DefinitionLimits::MaxRowsPerReel}};
    for (const auto& [reels, rows] : grids) {
        EXPECT_NO_THROW(slotmaths::SlotMachine machine(Definition::Parse(Grid(reels, rows))))
            << reels << " reels of " << rows << " rows";
    }
    try {
        slotmaths::SlotMachine machine(Definition::Parse(Grid(5, 3, slotmaths::PlayBounds::MaxSymbolId + 1)));
        ADD_FAILURE() << "played a symbol id beyond the server's tables";
    } catch (const DefinitionError& e) {
        EXPECT_NE(std::string(e.what()).find("symbol id"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// The bet unit divides the bet into the multiplier the pays are counted at: the base bet, except on a line machine
// whose base bet is 1 with a line default, which counts a unit per line default; a ways machine's base bet of 1
// makes every coin a unit.
TEST(Definition, TheBetUnitIsTheBaseBetOrTheLineDefaultOnALineMachineOfBaseBet1) {
    struct Case {
        const char* sentence;
        bool allLine;
        int baseBet, lineDefault;
        std::int64_t unit, bet, multiplier;
    };
    const Case cases[] = {
        {"lines, base bet 25", false, 25, 0, 25, 1000, 40},
        {"lines, base bet 25 with a line default: the base bet", false, 25, 20, 25, 1000, 40},
        {"lines, base bet 1 with a line default of 20", false, 1, 20, 20, 1000, 50},
        {"lines, base bet 1 without a line default", false, 1, 0, 1, 1000, 1000},
        {"ways, base bet 1 with a line default: every coin", true, 1, 20, 1, 1000, 1000},
        {"ways, base bet 50", true, 50, 25, 50, 1000, 20},
        {"a bet below the unit: multiplier 0", false, 25, 0, 25, 24, 0},
        {"a bet of exactly the unit: multiplier 1", true, 50, 0, 50, 50, 1},
    };
    for (const auto& c : cases) {
        Definition d;
        d.AllLine = c.allLine;
        d.BaseBet = c.baseBet;
        d.BetLineDefault = c.lineDefault;
        EXPECT_EQ(d.BetUnit(), c.unit) << c.sentence;
        EXPECT_EQ(d.BetMultiplier(c.bet), c.multiplier) << c.sentence;
    }
}

}  // namespace
