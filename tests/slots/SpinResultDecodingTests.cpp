// Reading the spin reply: the deal of the elements onto reels, the strip window, pay lines and ways with their
// runs and groups, the feature counts, the totals and the small-win clip, each a table of sentences; and every
// index of the reply that does not fit the machine is skipped without reading outside it.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SpinResultDecoding.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using namespace SpinResultDecoding;
using slottest::SlotFixture;

// A definition whose symbols 1 to 29 are plain, 9 wild, 10 scatter (paying from 3), 12 wild-scatter and 8 the
// big-effect symbol over 3 reels; one reel per entry of `rows`, ways or the given lines.
std::shared_ptr<SlotData> Machine(const std::vector<int>& rows, bool ways, const std::vector<std::string>& lines = {}) {
    // The parts of the XML are built first and joined into one text below, so the tests go through
    // the same SlotData::Read parser for every machine and differ only in reels, lines and the
    // ways switch.
    std::string symbols;
    // Ids stop at 29, which is why 777 can stand for an id without a symbol in the tests below,
    // and why tests that number their elements must stay under 30.
    for (int id = 1; id < 30; ++id) {
        int type = id == 9 ? 1 : id == 10 ? 2 : id == 12 ? 12 : 0;
        symbols += "<SymbolData Id=\"" + std::to_string(id) + "\" Type=\"" + std::to_string(type) + "\"";
        if (id == 8) symbols += " EffectBig=\"Big8\" EffectBigNeedCount=\"3\"";
        symbols += ">";
        // Scatter 10 gets a single pay row, at 3. The scatter test depends on that: 4 scatters are
        // served by the row for 3, while 2 reach no row.
        if (id == 10) symbols += "<SymbolRewardData Count=\"3\" BonusAmount=\"1\" />";
        symbols += "</SymbolData>";
    }
    std::string reels;
    for (int r : rows) reels += "<ReelData Count=\"" + std::to_string(r) + "\" Value=\"1.2.3.4.5.6.7.8\" />";
    std::string rewards;
    // Line texts count rows from 1 at the top, so "1.1.1" is the top row. The Id written here
    // starts at 1, but a reply names a line by its place from 0: index 0 means lines[0], written
    // with Id 1.
    for (std::size_t i = 0; i < lines.size(); ++i)
        rewards += "<RewardData Id=\"" + std::to_string(i + 1) + "\" Line=\"" + lines[i] + "\" />";
    const std::string text =
        "<SlotData Version=\"3\" Name=\"T\"><Config ReelSymbolCount=\"8\" GroupSymbolCount=\"4\" />"
        "<BetData BaseBet=\"1\" /><SymbolsData>" +
        symbols + "</SymbolsData><ScatersData MinCount=\"3\" /><ReelsData SymbolHeight=\"150\">" + reels +
        "</ReelsData><RewardsData AllLine=\"" + (ways ? "true" : "false") + "\">" + rewards +
        "</RewardsData></SlotData>";
    // This helper returns a value, so it can't use an ASSERT macro, which returns from a void
    // function. A definition that does not parse is recorded as a failure and the null pointer
    // still reaches the caller.
    auto data = SlotData::Read(text, "test");
    EXPECT_NE(data, nullptr);
    return data;
}

// An empty row shows as -1, an id no symbol of Machine has, so the expected lists can state where
// a gap lies as well as which symbols surround it.
std::vector<int> Ids(const SymbolList& symbols) {
    std::vector<int> ids;
    for (const auto& s : symbols) ids.push_back(s ? s->Id : -1);
    return ids;
}

// Places in a spin's win list, as the win groups hold them.
std::vector<WinPosition> At(std::initializer_list<std::size_t> places) {
    std::vector<WinPosition> at;
    for (const auto place : places) at.push_back(WinPosition{place});
    return at;
}

// `type` is the id of the paying symbol and `index` the line or way number, depending on the
// machine. Tests that look only at runs, cells or groups leave `value` at its default, as the
// amount plays no part in them.
std::shared_ptr<ProtoMessage::LinePay> Pay(int type, int index, int value = 10) {
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->type = type;
    pay->index = index;
    pay->value = value;
    return pay;
}

class SpinResultDecodingTest : public SlotFixture {};

// Element i belongs to reel i % reels, at row i / reels from the top, and each reel is then stored
// bottom first. With 15 elements on 5 reels, reel 0 takes elements 0, 5 and 10, ids 1, 6 and 11,
// and reads 11, 6, 1. On 3-4-5-4-3 the rows are still five wide, so elements 15 and 20 fall on
// reel 0 below its three rows and are lost, not handed to another reel.
TEST_F(SpinResultDecodingTest, ElementsAreDealtRowByRowFromTheTopOntoReelsBottomFirst) {
    struct Case {
        const char* sentence;
        std::vector<int> rows;
        int elements;
        int reel;
        std::vector<int> expected;  // element numbers + 1 (the ids), bottom row first
    };
    const Case cases[] = {
        {"5x3: reel 0 holds elements 10, 5, 0", {3, 3, 3, 3, 3}, 15, 0, {11, 6, 1}},
        {"5x3: reel 4 holds elements 14, 9, 4", {3, 3, 3, 3, 3}, 15, 4, {15, 10, 5}},
        {"3-4-5-4-3: reel 0 drops the rows it lacks", {3, 4, 5, 4, 3}, 25, 0, {11, 6, 1}},
        {"3-4-5-4-3: reel 2 keeps its five", {3, 4, 5, 4, 3}, 25, 2, {23, 18, 13, 8, 3}},
        {"a short reply leaves a short reel", {3, 3, 3}, 7, 1, {5, 2}},
        {"surplus elements are dropped", {3, 3, 3}, 20, 2, {9, 6, 3}},
    };
    for (const auto& c : cases) {
        const auto machine = Machine(c.rows, true);
        std::vector<std::int32_t> element;
        for (int i = 0; i < c.elements; ++i) element.push_back(i + 1);
        const auto result = DealElements(*machine, element, std::vector<std::int32_t>(c.rows.begin(), c.rows.end()));
        EXPECT_EQ(Ids(result[static_cast<std::size_t>(c.reel)]), c.expected) << c.sentence;
    }
}

// Unlike the strict deal, a full reel costs no element here. On 2-3-2, ids 1 to 6 go round twice
// and fill reels 0 and 2; id 7 is due on reel 0, finds it full and lands on reel 1, which then
// reads 7, 5, 2 from the bottom. The deal must also end when no reel has room, as in the 1-1-1
// case with nine elements.
TEST_F(SpinResultDecodingTest, AFullReelPassesItsElementToTheNextReelWithRoom) {
    struct Case {
        const char* sentence;
        std::vector<int> rows;
        int elements;
        std::vector<std::vector<int>> expected;  // per reel, bottom row first
    };
    const Case cases[] = {
        {"equal reels deal as the strict deal", {3, 3}, 6, {{5, 3, 1}, {6, 4, 2}}},
        {"2-3-2: the seventh goes past the full first reel to the second", {2, 3, 2}, 7, {{4, 1}, {7, 5, 2}, {6, 3}}},
        {"2-3-2: after a pass the deal goes on with the reel after the taker", {2, 3, 2}, 6, {{4, 1}, {5, 2}, {6, 3}}},
        {"1-3: the rest fills the second reel", {1, 3}, 4, {{1}, {4, 3, 2}}},
        {"once every reel is full the rest is dropped", {1, 1, 1}, 9, {{1}, {2}, {3}}},
    };
    for (const auto& c : cases) {
        const auto machine = Machine(c.rows, true);
        std::vector<std::int32_t> element;
        for (int i = 0; i < c.elements; ++i) element.push_back(i + 1);
        const auto result =
            DealElementsToRoom(*machine, element, std::vector<std::int32_t>(c.rows.begin(), c.rows.end()));
        // Every reel is compared, since an element passed on wrongly would show on the reel that
        // took it as well as on the one that missed it.
        for (std::size_t reel = 0; reel < c.expected.size(); ++reel) {
            EXPECT_EQ(Ids(result[reel]), c.expected[reel]) << c.sentence << ", reel " << reel;
        }
    }
}

// The unknown id keeps its row as an empty entry. If it were left out, the symbols above it would
// slide down and the row numbers used by lines and ways would point at the wrong cells.
TEST_F(SpinResultDecodingTest, AnIdTheDefinitionLacksLeavesAnEmptyRow) {
    const auto machine = Machine({3}, true);
    const auto result = DealElements(*machine, {1, 777, 2}, {3});
    EXPECT_EQ(Ids(result[0]), (std::vector<int>{2, -1, 1}));
}

// A start names the written position shown in the top row. Because the strip is stored reversed,
// the bottom row sits at (length - rows - start) modulo length: 30 - 3 - 5 = 22, and for start 28
// the value -1 wraps to 29. The window holds rows + 1 symbols, the extra one lying just above the
// top row.
TEST_F(SpinResultDecodingTest, StripsAreStoredReversedAndTheWindowWrapsRoundThem) {
    const auto machine = Machine({3}, true);
    EXPECT_EQ(Ids(StoredStrip(*machine, {3, 5, 7})), (std::vector<int>{7, 5, 3}));
    EXPECT_EQ(Ids(StoredStrip(*machine, {3, 777, 7})), (std::vector<int>{7, -1, 3})) << "an id without a symbol";
    EXPECT_TRUE(StoredStrip(*machine, {}).empty());

    std::vector<std::int32_t> ids;
    // The remainder keeps all 30 ids within the 29 that Machine defines, so the strip has no empty
    // entries; the last written position repeats id 1.
    for (int i = 0; i < 30; ++i) ids.push_back(i % 29 + 1);
    const auto strip = StoredStrip(*machine, ids);  // stored position p holds written position 29 - p
    struct Case {
        const char* sentence;
        int start;
        int bottom;
    };
    const Case cases[] = {
        {"start 0 on 30 symbols and 3 rows: bottom 27", 0, 27},
        {"start 5: bottom 22", 5, 22},
        {"start 28: the bottom wraps to 29", 28, 29},
        {"start 29: the bottom wraps to 28", 29, 28},
    };
    for (const auto& c : cases) {
        SymbolList window;
        const auto bottom = StripWindow(strip, 3, c.start, window);
        // These two checks stop the test on failure, because the lines after them dereference the
        // optional and index the window.
        ASSERT_TRUE(bottom.has_value()) << c.sentence;
        EXPECT_EQ(*bottom, c.bottom) << c.sentence;
        ASSERT_EQ(window.size(), 4u) << c.sentence;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(window[static_cast<std::size_t>(i)], strip[(c.bottom + i) % 30]) << c.sentence;
    }
    // One window serves all three refusals, so the final check shows that a refused call adds
    // nothing to the caller's list.
    SymbolList window;
    EXPECT_FALSE(StripWindow(strip, 3, 30, window)) << "a start past the strip";
    EXPECT_FALSE(StripWindow(strip, 3, -1, window)) << "a negative start";
    EXPECT_FALSE(StripWindow({}, 3, 0, window)) << "no strip";
    EXPECT_TRUE(window.empty());
}

// A way number is read digit by digit, each reel's row count being the base of its digit, reel 0
// first; a digit counts rows down from the top. Way 5 on 3-3-3 gives 5 % 3 = 2, so row 0 on reel
// 0, then 1, so row 1, then 0, so row 2. The number of ways is the product of the rows, 3 * 4 * 5
// * 4 * 3 = 720, so 719 is the last that names cells.
TEST_F(SpinResultDecodingTest, WayNumbersNameOneRowPerReelWithTheFirstReelLowest) {
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> rows;
        std::int64_t index;
        std::optional<std::vector<std::int32_t>> expected;
    };
    const Case cases[] = {
        {"243 ways, way 0: the top row everywhere", {3, 3, 3, 3, 3}, 0, std::vector<std::int32_t>{2, 2, 2, 2, 2}},
        {"243 ways, way 242: the bottom row everywhere",
         {3, 3, 3, 3, 3},
         242,
         std::vector<std::int32_t>{0, 0, 0, 0, 0}},
        {"243 ways, way 243: skipped", {3, 3, 3, 3, 3}, 243, std::nullopt},
        {"a negative way: skipped", {3, 3, 3}, -1, std::nullopt},
        {"27 ways, way 5: bottom, middle, top", {3, 3, 3}, 5, std::vector<std::int32_t>{0, 1, 2}},
        {"4 rows, 4 reels, way 255: the bottom row everywhere",
         {4, 4, 4, 4},
         255,
         std::vector<std::int32_t>{0, 0, 0, 0}},
        {"4 rows, way 1: second row from the top on reel 0", {4, 4, 4, 4}, 1, std::vector<std::int32_t>{2, 3, 3, 3}},
        {"3-4-5-4-3, way 719: the last", {3, 4, 5, 4, 3}, 719, std::vector<std::int32_t>{0, 0, 0, 0, 0}},
        {"3-4-5-4-3, way 720: skipped", {3, 4, 5, 4, 3}, 720, std::nullopt},
        {"1,024 ways, way 5: two rows down on reel 0 and one on reel 1", {4, 4, 4, 4, 4}, 5,
         std::vector<std::int32_t>{2, 2, 3, 3, 3}},
        {"1,024 ways, way 1023: the bottom row everywhere", {4, 4, 4, 4, 4}, 1023,
         std::vector<std::int32_t>{0, 0, 0, 0, 0}},
        {"1,024 ways, way 1024: skipped", {4, 4, 4, 4, 4}, 1024, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WayRows(c.index, c.rows), c.expected) << c.sentence;
}

// A line's row r from the top becomes rows - 1 - r from the bottom, so 0, 1, 2, 1, 0 turns into 2,
// 1, 0, 1, 2. One unusable part rejects the whole line, even when it is the last, so a caller
// never gets a list that covers only some of the reels.
TEST_F(SpinResultDecodingTest, PayLinesNameRowsFromTheTopAndAMalformedLineIsSkipped) {
    // Built by hand: the definition reader refuses such lines, the decoding must not rely on that. Rows count from
    // 0 at the top.
    const PayLines lines{{0, 1, 2, 1, 0}, {1, 1, 1, 1, 1},  {0, 1, 2},
                         {3, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 3}};
    const std::vector<std::int32_t> rows{3, 3, 3, 3, 3};
    struct Case {
        const char* sentence;
        int index;
        std::optional<std::vector<std::int32_t>> expected;
    };
    const Case cases[] = {
        {"1.2.3.2.1 reads top, middle, bottom, middle, top", 0, std::vector<std::int32_t>{2, 1, 0, 1, 2}},
        {"the middle line", 1, std::vector<std::int32_t>{1, 1, 1, 1, 1}},
        {"a line of three parts on five reels", 2, std::nullopt},
        {"a row past the reel's rows", 3, std::nullopt},
        {"a row 0 would lie above the window", 4, std::nullopt},
        {"a row past the last reel's rows", 5, std::nullopt},
        {"a line number past the list", 6, std::nullopt},
        {"a negative line number", -1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LineRows(lines, c.index, rows), c.expected) << c.sentence;
}

// A 5x3 grid written top row first, reel by reel.
std::vector<std::int32_t> Grid(const std::vector<std::vector<int>>& topToBottom) {
    // Each inner list is one row across all reels, so flattening them in turn gives the order in
    // which the reply lists its elements and DealElements reads them.
    std::vector<std::int32_t> element;
    for (const auto& row : topToBottom)
        for (int id : row) element.push_back(id);
    return element;
}

// The reply names only the symbol and the line; the run length is counted again from the grid. For
// symbol 4 over 9, 9, 4, 1, 1 the two wilds and the 4 match and the 1 ends the run at 3. A run of
// 0 still leaves a record, which is why each case expects exactly one.
TEST_F(SpinResultDecodingTest, RunsCountFromTheFirstReelWithWildsAndStopAtTheFirstMiss) {
    const auto machine = Machine({3, 3, 3, 3, 3}, false, {"2.2.2.2.2", "1.1.1.1.1"});
    struct Case {
        const char* sentence;
        std::vector<int> middle;
        int type;
        int count;
    };
    const Case cases[] = {
        {"wilds on the first two reels, the symbol on the third", {9, 9, 4, 1, 1}, 4, 3},
        {"a wild-scatter counts as a wild", {12, 4, 4, 4, 1}, 4, 4},
        {"a scatter of another id ends the run", {4, 10, 4, 4, 4}, 4, 1},
        {"a scatter pays by its own id", {10, 10, 10, 1, 1}, 10, 3},
        {"a later match after a miss does not count", {4, 4, 1, 4, 4}, 4, 2},
        {"a first reel that does not match: 0", {1, 4, 4, 4, 4}, 4, 0},
        {"an unknown id ends the run", {4, 777, 4, 4, 4}, 4, 1},
    };
    for (const auto& c : cases) {
        ProtoMessage::SpinResp reply;
        reply.element = Grid({{1, 2, 3, 5, 6}, c.middle, {1, 2, 3, 5, 6}});
        reply.line_pay.push_back(Pay(c.type, 0));
        Decoded out;
        Decode(*machine, reply, {3, 3, 3, 3, 3}, {}, out);
        ASSERT_EQ(out.Records.Count(), 1u) << c.sentence;
        EXPECT_EQ((*out.Records.FindNumber(0))->RewardSymbolCount, c.count) << c.sentence;
    }
}

TEST_F(SpinResultDecodingTest, LineWinsGroupBySymbolAndCellsAndWaysWinsBySymbol) {
    // Line 0 and line 2 both cross the middle of reels 0-2; line 1 the top row.
    const auto lines = Machine({3, 3, 3, 3, 3}, false, {"2.2.2.2.2", "1.1.1.1.1", "2.2.2.1.1"});
    ProtoMessage::SpinResp reply;
    reply.element = Grid({{7, 7, 7, 1, 2}, {4, 4, 4, 2, 1}, {1, 2, 3, 5, 6}});
    reply.line_pay = {Pay(4, 0), Pay(7, 1), Pay(4, 2), Pay(4, 99)};
    Decoded out;
    Decode(*lines, reply, {3, 3, 3, 3, 3}, {}, out);
    EXPECT_EQ(out.Records.Count(), 3u) << "the line past the list is skipped";
    ASSERT_EQ(out.Groups.Count(), 2u);
    EXPECT_EQ(*out.Groups.Find("4_1.1.1."), At({0, 2})) << "same symbol, same cells: one group";
    EXPECT_EQ(*out.Groups.Find("7_2.2.2."), At({1})) << "the top rows of three 3-row reels";

    const auto ways = Machine({3, 3, 3, 3, 3}, true);
    Decoded wayOut;
    // Way 121 is 1 + 3 + 9 + 27 + 81, the middle row on every reel. Way 122 moves reel 0 down to
    // the bottom row, which holds a 1, yet the win still joins group "4": the symbol the reply
    // names decides the group, not the run. With 3 rows on 5 reels, 243 is one past the last way.
    reply.line_pay = {Pay(4, 121), Pay(7, 0), Pay(4, 122), Pay(4, 243)};
    Decode(*ways, reply, {3, 3, 3, 3, 3}, {}, wayOut);
    EXPECT_EQ(wayOut.Records.Count(), 3u) << "way 243 is skipped";
    ASSERT_EQ(wayOut.Groups.Count(), 2u);
    EXPECT_EQ(*wayOut.Groups.Find("4"), At({0, 2})) << "all ways of one symbol";
    EXPECT_EQ((*wayOut.Records.Find(WinPosition{2}))->PayIndex, 122);
    EXPECT_EQ(wayOut.Groups.begin()->first, "4") << "groups keep the order of first use";
}

TEST_F(SpinResultDecodingTest, TwoWinsOnOneNumberKeepTheirOwnRecordsInReplyOrder) {
    // Wilds on the first two reels of the middle line pay 1 over two reels and 4 over three.
    struct Case {
        const char* sentence;
        bool ways;
        std::int32_t number;
    };
    const Case cases[] = {{"line 0", false, 0}, {"way 13, the middle rows", true, 13}};
    for (const auto& c : cases) {
        const auto machine = Machine({3, 3, 3}, c.ways, {"2.2.2"});
        ProtoMessage::SpinResp reply;
        reply.element = {1, 2, 3, 9, 9, 4, 5, 6, 7};
        reply.line_pay = {Pay(1, c.number, 5), Pay(4, c.number, 30)};
        reply.line_pay[1]->multipliers = {2, 3};
        Decoded out;
        Decode(*machine, reply, {3, 3, 3}, {}, out);
        ASSERT_EQ(out.Records.Count(), 2u) << c.sentence;
        const auto& first = *out.Records.Find(WinPosition{0});
        const auto& second = *out.Records.Find(WinPosition{1});
        EXPECT_EQ(first->PayIndex, c.number) << c.sentence;
        EXPECT_EQ(second->PayIndex, c.number) << c.sentence;
        EXPECT_EQ(first->RewardSymbolId, 1) << c.sentence;
        EXPECT_EQ(first->RewardBonusAmount, 5) << c.sentence;
        EXPECT_EQ(first->RewardSymbolCount, 2) << c.sentence;
        EXPECT_EQ(first->WildMultipliers, std::vector<std::int32_t>{}) << c.sentence;
        EXPECT_EQ(second->RewardSymbolId, 4) << c.sentence;
        EXPECT_EQ(second->RewardBonusAmount, 30) << c.sentence;
        EXPECT_EQ(second->RewardSymbolCount, 3) << c.sentence;
        EXPECT_EQ(second->WildMultipliers, (std::vector<std::int32_t>{2, 3})) << c.sentence;
        // The cell list covers every reel of the line or way, not just the run: the first win
        // counts two symbols but still lists three rows.
        EXPECT_EQ(*first->IndexList, (std::vector<std::int32_t>{1, 1, 1})) << c.sentence;
        EXPECT_EQ(*second->IndexList, (std::vector<std::int32_t>{1, 1, 1})) << c.sentence;
        // Addresses are compared, so this also shows that looking up by number and by place
        // reaches the same stored record and not a copy.
        EXPECT_EQ(out.Records.FindNumber(c.number), &first) << "the number finds the first of its wins";
        ASSERT_EQ(out.Groups.Count(), 2u) << c.sentence;
        // Lines and ways use different keys, so the groups are reached in their order of first use
        // instead of by name.
        EXPECT_EQ(out.Groups.begin()->second, At({0})) << c.sentence;
        EXPECT_EQ(std::next(out.Groups.begin())->second, At({1})) << c.sentence;
    }
}

// Symbol 8 asks for 3 reels. In 8, 9, 8, 1 the wild counts towards the run and its cell is listed
// too. In 8, 8, 1, 1 the run stops at 2, yet its two cells are still collected, so a filled
// BigEffectSymbols does not by itself mean a big effect: IsLineBig has to be read.
TEST_F(SpinResultDecodingTest, TheBigLineEffectNeedsItsSymbolOverEnoughReels) {
    const auto machine = Machine({3, 3, 3, 3}, false, {"2.2.2.2", "1.1.1.1"});
    struct Case {
        const char* sentence;
        std::vector<int> middle;
        bool big;
        std::size_t cells;
    };
    const Case cases[] = {
        {"8 over three reels with a wild", {8, 9, 8, 1}, true, 3},
        {"8 over two reels", {8, 8, 1, 1}, false, 2},
    };
    for (const auto& c : cases) {
        ProtoMessage::SpinResp reply;
        reply.element = Grid({{1, 2, 3, 5}, {c.middle[0], c.middle[1], c.middle[2], c.middle[3]}, {1, 2, 3, 5}});
        reply.line_pay = {Pay(8, 0)};
        Decoded out;
        Decode(*machine, reply, {3, 3, 3, 3}, {}, out);
        EXPECT_EQ(out.IsLineBig, c.big) << c.sentence;
        EXPECT_EQ(out.BigEffectSymbols.size(), c.cells) << c.sentence;
    }
}

// Reel 0 holds two scatters, reel 2 one and reel 4 a wild-scatter, which makes 4 across all reels.
// Counted from the left, the empty reel 1 ends the run after reel 0, whose two cells both count,
// which makes 2.
TEST_F(SpinResultDecodingTest, ScattersCountOnEveryReelOrOnTheLeadingRun) {
    auto machine = Machine({3, 3, 3, 3, 3}, true);
    ProtoMessage::SpinResp reply;
    reply.element = Grid({{10, 1, 10, 1, 12}, {1, 1, 1, 1, 1}, {10, 1, 1, 1, 1}});
    Decoded out;
    Decode(*machine, reply, {3, 3, 3, 3, 3}, {}, out);
    EXPECT_EQ(out.Scatters.Count, 4) << "every reel, wild-scatters too";
    EXPECT_TRUE(out.IsScatterTrigger) << "a pay row from 3 also serves 4";
    machine->ScatersData->IsLeftToRight = true;
    // The second decode goes into the same `out`. The count becomes 2 rather than 6 and the
    // trigger goes back to false, so Decode replaces these values and does not add to them.
    Decode(*machine, reply, {3, 3, 3, 3, 3}, {}, out);
    EXPECT_EQ(out.Scatters.Count, 2) << "the second reel holds none";
    EXPECT_FALSE(out.IsScatterTrigger) << "2 is below the first pay row";
}

// A list of starts whose length differs from the number of reels is ignored as a whole, since its
// entries could not be matched to reels. In a list of the right length one bad start costs only
// its own reel: {0, 30} on 30 symbols gives 27 and -1, so the position in the list still names the
// reel.
TEST_F(SpinResultDecodingTest, TheStripWindowAndLastResultNeedOneStartPerReel) {
    const auto machine = Machine({3, 3}, true);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 30; ++i) ids.push_back(i % 20 + 1);
    const auto strip = StoredStrip(*machine, ids);
    ProtoMessage::SpinResp reply;
    reply.element = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> starts;
        std::vector<std::int32_t> last;
    };
    const Case cases[] = {
        {"one start per reel", {0, 5}, {27, 22}},
        {"a start outside the strip keeps its place with -1", {0, 30}, {27, -1}},
        {"too few starts: ignored", {0}, {}},
        {"too many starts: ignored", {0, 1, 2}, {}},
    };
    for (const auto& c : cases) {
        reply.strip_start_indexes = c.starts;
        Decoded out;
        Decode(*machine, reply, {3, 3}, {&strip, &strip}, out);
        EXPECT_EQ(out.LastResultindex, c.last) << c.sentence;
        EXPECT_EQ(out.Extra[0].size(), c.last.empty() ? 0u : 4u) << c.sentence;
    }
}

// The counts are applied before the totals because ApplyTotals is given just the win and `spin`,
// and the result depends on what this spin awarded. In a re-spin during free spins a win of 300
// goes to the re-spin sum alone; if that spin awards 3 more re-spins, it goes to the free-spin sum
// instead, 1000 to 1300.
TEST_F(SpinResultDecodingTest, FeatureCountsAndTotalsFollowTheReply) {
    struct Case {
        const char* sentence;
        bool gift;
        std::int64_t bonus;
        int freeSpins, featureMode, reSpins, bigWin;
        bool inFreeSpin, inReSpin;
        std::int64_t win;
        // expected
        bool giftData, freeData, reData;
        int freeType;
        std::int64_t freeSum, reSum;
    };
    const Case cases[] = {
        {"a gift bonus on a gift machine", true, 400, 0, 0, 0, 0, false, false, 0, true, false, false, 5, 1000, 0},
        {"a bonus on a machine without gifts", false, 400, 0, 0, 0, 0, false, false, 0, false, false, false, 5, 1000,
         0},
        {"free spins with their type", false, 0, 8, 2, 0, 0, false, false, 50, false, true, false, 2, 1000, 0},
        {"free spins without type keep the old", false, 0, 8, 0, 0, 0, false, false, 0, false, true, false, 5, 1000, 0},
        {"a win in free spins", false, 0, 0, 0, 0, 1, true, false, 300, false, false, false, 5, 1300, 0},
        {"a re-spin in free spins that awards none", false, 0, 0, 0, 0, 0, true, true, 300, false, false, false, 5,
         1000, 300},
        {"a spin that awards re-spins adds to no re-spin total", false, 0, 0, 0, 3, 0, true, true, 300, false, false,
         true, 5, 1300, 0},
    };
    for (const auto& c : cases) {
        ProtoMessage::SpinResp reply;
        reply.bonus = c.bonus;
        reply.free_spin_num = c.freeSpins;
        reply.feature_mode = c.featureMode;
        reply.re_spin_num = c.reSpins;
        reply.big_win = c.bigWin;
        reply.win_sum = c.win;
        SpinEventData spin;
        // The type 5 and the sum 1000 below are starting values chosen to show change: feature
        // mode 2 replaces the 5 while mode 0 keeps it, and a sum still at 1000 proves that the win
        // was not added.
        spin.FreeSpinType = 5;
        spin.IsFreeSpin = c.inFreeSpin;
        spin.IsReSpin = c.inReSpin;
        spin.FreeSpinAmountSum = 1000;
        const auto due = ApplyFeatureCounts(reply, c.gift, spin);
        ApplyTotals(reply.win_sum, spin);
        EXPECT_EQ(spin.IsGiftSymbolData, c.giftData) << c.sentence;
        EXPECT_EQ(spin.IsFreeSpinData, c.freeData) << c.sentence;
        EXPECT_EQ(due.FreeSpin, c.freeData) << c.sentence;
        EXPECT_EQ(spin.IsReSpinData, c.reData) << c.sentence;
        EXPECT_EQ(due.ReSpin, c.reData) << c.sentence;
        EXPECT_EQ(spin.FreeSpinType, c.freeType) << c.sentence;
        EXPECT_EQ(spin.FreeSpinAmountSum, c.freeSum) << c.sentence;
        EXPECT_EQ(spin.ReSpinAmountSum, c.reSum) << c.sentence;
        // The win is stored in both amounts even when the reply marks no big win; only the flag
        // IsBigWinData tells the two cases apart.
        EXPECT_EQ(spin.SpinResultWin, c.win) << c.sentence;
        EXPECT_EQ(spin.BigWinAmount, c.win) << c.sentence;
        EXPECT_EQ(spin.IsBigWinData, c.bigWin > 0) << c.sentence;
        EXPECT_TRUE(spin.IsSpinResult) << c.sentence;
    }
}

TEST_F(SpinResultDecodingTest, HostileWinsAndCountsStopAtTheirLimits) {
    // Three wins of 2^62 in free spins and in re-spins: the totals stop at the largest amount, never negative.
    constexpr std::int64_t huge = std::int64_t{1} << 62;
    // Two wins of 2^62 already make 2^63, one more than the type can hold, so the second addition
    // reaches the limit and the third has to stay there.
    for (const bool reSpin : {false, true}) {
        SpinEventData spin;
        spin.IsFreeSpin = !reSpin;
        spin.IsReSpin = reSpin;
        for (int i = 0; i < 3; ++i) ApplyTotals(huge, spin);
        EXPECT_EQ(reSpin ? spin.ReSpinAmountSum : spin.FreeSpinAmountSum, std::numeric_limits<std::int64_t>::max());
    }
    // A win below 0 is no win.
    SpinEventData spin;
    spin.IsFreeSpin = true;
    ApplyTotals(-36, spin);
    EXPECT_EQ(spin.SpinResultWin, 0);
    EXPECT_EQ(spin.FreeSpinAmountSum, 0);

    // Two grants of 2^31-1 free spins or re-spins stay at the largest count instead of reading -2.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(SaturatingSum::Add(most, most, "free spins won"), most);
    // The lower end is held the same way: -5 added to the smallest count would otherwise wrap
    // round to a large positive number. The sum 8 + 3 = 11 after it shows that ordinary values
    // pass unchanged.
    EXPECT_EQ(SaturatingSum::Add(std::int32_t{-5}, std::numeric_limits<std::int32_t>::min(), "count"),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SaturatingSum::Add(std::int32_t{8}, std::int32_t{3}, "free spins left"), 11);
}

// The choice rests on the win divided by the bet, 500 / 100 = 5 bets, and on how many clips there
// are. A bet of 0 must be caught before that division. An empty result means that there is nothing
// to choose, which differs from 0, the first clip.
TEST_F(SpinResultDecodingTest, TheSmallWinClipFollowsTheWinInBets) {
    struct Case {
        const char* sentence;
        std::size_t clips;
        std::int64_t win, bet;
        std::optional<std::size_t> clip;
    };
    const Case cases[] = {
        {"two clips, 4 bets: the first", 2, 400, 100, 0u},
        {"two clips, 5 bets: the second", 2, 500, 100, 1u},
        {"three clips, 2 bets: the first", 3, 200, 100, 0u},
        {"three clips, 5 bets: the second", 3, 500, 100, 1u},
        {"four clips, 6 bets: the third, never the fourth", 4, 600, 100, 2u},
        {"a bet of 0 counts as 0 bets", 3, 600, 0, 0u},
        {"one clip: kept as it is", 1, 600, 100, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SmallWinClip(c.clips, c.win, c.bet), c.clip) << c.sentence;
}

}  // namespace
