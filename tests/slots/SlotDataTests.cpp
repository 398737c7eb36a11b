// The machine definition: a fixture definition reads with every record, every machine's own definition reads, the
// lookups answer as the machines rely on, and a definition that cannot be used is refused with the reason logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SlotDataLimits.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using slottest::SlotFixture;

// The records every definition needs, around `symbols`, `reels`, `rewards` and `extra` (scatter children). A plain
// symbol 99 follows `symbols`, for strips that need no other; a machine without `rewards` is a ways machine.
std::string Definition(const std::string& symbols,
                       const std::string& reels = R"(<ReelData Count="3" Value="99.99.99" />)",
                       const std::string& rewards = "", const std::string& scatters = "",
                       const std::string& config = R"(ReelSymbolCount="8" GroupSymbolCount="4")") {
    // The arguments are pasted in as raw text, so a case can close an element early and open
    // another, as the one with a second SymbolsData does. 99 comes after `symbols`, which leaves
    // the caller's first symbol at position 0.
    return "<SlotData Version=\"7\" Name=\"Test\"><Config " + config + " /><BetData BaseBet=\"1\" />" +
           "<SymbolsData>" + symbols + R"(<SymbolData Id="99" />)" + "</SymbolsData><ScatersData>" + scatters +
           "</ScatersData><ReelsData>" + reels + "</ReelsData><RewardsData" +
           (rewards.empty() ? " AllLine=\"true\">" : ">") + rewards + "</RewardsData></SlotData>";
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. A failed read therefore still comes back as null, and callers have to check it
// before they use it.
std::shared_ptr<SlotData> ReadOrFail(const std::string& text) {
    auto data = SlotData::Read(text, "test");
    EXPECT_NE(data, nullptr);
    return data;
}

class SlotDataTest : public SlotFixture {};

TEST_F(SlotDataTest, AFixtureDefinitionReadsWithEveryRecord) {
    const auto data = SlotData::Read(Fixture("Roverad_SlotData.xml"), "Roverad");
    ASSERT_NE(data, nullptr) << (logged.empty() ? "" : logged.back());
    EXPECT_EQ(data->Version, 1);
    EXPECT_EQ(data->Name, "Roverad");
    EXPECT_EQ(data->Config->ReelSymbolCount, 8);
    EXPECT_EQ(data->Config->GroupSymbolCount, 4);
    EXPECT_EQ(data->BetData->BetLineDefault, 20);
    // ASSERT, because the reels at positions 1 and 4 are read below.
    ASSERT_EQ(data->ReelsData->ReelData->size(), 5u);
    EXPECT_FLOAT_EQ((*data->ReelsData->ReelData)[1]->X, 170.0f);
    EXPECT_EQ((*data->ReelsData->ReelData)[4]->Count, 3);
    EXPECT_FALSE(data->Definition->Reels[0].FreeStrip.empty());
    EXPECT_EQ(data->RewardsData->RewardData->size(), 20u);
    // The text counts rows from 1 and the parsed line from 0, so the fourth line, 1.2.3.2.1,
    // becomes 0, 1, 2, 1, 0.
    EXPECT_EQ(data->Definition->Lines[3], (std::vector<std::int8_t>{0, 1, 2, 1, 0})) << "1.2.3.2.1";
    EXPECT_EQ(data->ScatersData->MinCount, 3);
    ASSERT_NE(data->SymbolDataGet_Type(SymbolData::kTypeWild), nullptr);
    EXPECT_EQ(data->SymbolDataGet_Type(SymbolData::kTypeWild)->Id, 9);
    EXPECT_EQ(data->SymbolDataGet_Type(SymbolData::kTypeScatter)->Id, 10);
    EXPECT_EQ(data->SymbolDataGet_BigEffect()->Id, 8);
    // Goes from an award back to its rule: 12 free spins belong to the rule of 4 scatters.
    EXPECT_EQ(data->ScaterDataGet_FreeSpinCount(12)->Count, 4);
    // Lists the text leaves out are present and empty.
    EXPECT_TRUE(data->BetData->BetItem.has_value() && data->BetData->BetItem->empty());
    EXPECT_TRUE(data->ScatersData->ScaterSpecialData.has_value() && data->ScatersData->ScaterSpecialData->empty());
    EXPECT_TRUE((*data->SymbolsData->SymbolData).back()->SymbolRewardData->empty());
    // A single record that the text leaves out is a null pointer, unlike a list, so it needs a
    // null check before use.
    EXPECT_EQ(data->ReelsIntrude, nullptr);
    EXPECT_TRUE(logged.empty());
}

TEST_F(SlotDataTest, EveryMachinesOwnDefinitionReads) {
    // The files the server plays and the machine bundles carry: five reels, but Ravivezo's and Rezororozo's six.
    for (const int code : machinetest::DefinitionCodes()) {
        const std::string name = "SlotMachine_" + std::to_string(code);
        const auto data = SlotData::Read(Asset("SlotMachines/" + name + "_SlotData"), name);
        ASSERT_NE(data, nullptr) << name << ": " << (logged.empty() ? "" : logged.back());
        EXPECT_EQ(data->ReelsData->ReelData->size(), code == 80 || code == 44 ? 6u : 5u) << name;
        // The streamed text is evaluated only when the check fails, so `front()` is not reached on
        // an empty log. The log is not cleared between machines here, so one machine that logs
        // makes those after it fail too, each showing that first line.
        EXPECT_TRUE(logged.empty()) << name << ": " << logged.front();
    }
}

TEST_F(SlotDataTest, ScalarsAreAttributesAndListsAreRepeatedElements) {
    const auto data = ReadOrFail(
        R"(<SlotData Name="N"><Config ReelSymbolCount="6" GroupSymbolCount="3" /><BetData BaseBet="50">)"
        R"(<BetItem>10</BetItem><BetItem>20</BetItem><FreeSpinItem>8</FreeSpinItem></BetData>)"
        R"(<SymbolsData><SymbolData Id="3" EffectGetKeep="true" /></SymbolsData><ScatersData />)"
        R"(<ReelsData SymbolHeight="142.5" NoScaterReel="04"><ReelData Count="4" Y="-12.5" Value="3.3.3.3" /></ReelsData>)"
        R"(<ReelsIntrude Enable="true"><ReelIntrude SpinIntrudeRate="0.25" StopIntrudeCount="2" /></ReelsIntrude>)"
        R"(<RewardsData AllLine="true" Sticky="true" /></SlotData>)");
    ASSERT_NE(data, nullptr);
    // Repeated elements keep the order of the text, and BetItem and FreeSpinItem go to separate
    // lists although they stand side by side in BetData.
    EXPECT_EQ(*data->BetData->BetItem, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(*data->BetData->FreeSpinItem, (std::vector<std::int32_t>{8}));
    EXPECT_TRUE((*data->SymbolsData->SymbolData)[0]->EffectGetKeep);
    EXPECT_FLOAT_EQ(data->ReelsData->SymbolHeight, 142.5f);
    // Kept as text, so the leading zero survives; read as a number it would be 4.
    EXPECT_EQ(data->ReelsData->NoScaterReel, "04");
    EXPECT_FLOAT_EQ((*data->ReelsData->ReelData)[0]->Y, -12.5f);
    EXPECT_TRUE(data->ReelsIntrude->Enable);
    EXPECT_FLOAT_EQ((*data->ReelsIntrude->ReelIntrude)[0]->SpinIntrudeRate, 0.25f);
    EXPECT_EQ((*data->ReelsIntrude->ReelIntrude)[0]->StopIntrudeCount, 2);
    EXPECT_TRUE(data->RewardsData->AllLine && data->RewardsData->Sticky);
    // A flag that the text does not mention reads as false.
    EXPECT_FALSE(data->RewardsData->IsNoLine);
    EXPECT_EQ(data->GiftSymbolsData, nullptr);
}

// Pay rows written in the order given, asked for one count.
struct PayRowCase {
    // Shown with a failed check, to tell which case it was.
    const char* what;
    std::vector<int> rows;
    int count;
    int expectedRowCount;  // 0: none
};

class PayRowTest : public SlotDataTest, public ::testing::WithParamInterface<PayRowCase> {};

TEST_P(PayRowTest, FindsThePayRowOfACount) {
    const PayRowCase& c = GetParam();
    std::string rows;
    // The rows are written in the order of the case, not sorted, because the lookup's answer
    // depends on that order.
    for (int count : c.rows) rows += "<SymbolRewardData Count=\"" + std::to_string(count) + "\" BonusAmount=\"1\" />";
    const auto data = ReadOrFail(Definition("<SymbolData Id=\"1\">" + rows + "</SymbolData>"));
    ASSERT_NE(data, nullptr);
    // For a count of 4, rows 3, 5 give the row of 3 while rows 5, 3 give none, so reordering a
    // symbol's rows can change what it pays. A count above the largest row gives that row wherever
    // it stands: rows 3, 5, 4 and a count of 15 give the row of 5.
    const auto row = SlotData::SymbolRewardDataGet_Count(data->SymbolDataGet_Id(1), c.count);
    // 0 can mean "none" because no case has a row with a count of 0.
    if (c.expectedRowCount == 0) {
        EXPECT_EQ(row, nullptr) << c.what;
    } else {
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->Count, c.expectedRowCount) << c.what;
    }
}

// Without a name generator the cases are numbered by position, so one inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rows, PayRowTest,
    ::testing::Values(PayRowCase{"rows 5, 4, 3 and a count of 4 give the row of 4", {5, 4, 3}, 4, 4},
                      PayRowCase{"rows 5, 4, 3 and a count of 6 give the largest row, of 5", {5, 4, 3}, 6, 5},
                      PayRowCase{"rows 5, 4, 3 and a count of 2 give none", {5, 4, 3}, 2, 0},
                      PayRowCase{"rows 3, 4, 5 and a count of 3 give the row of 3", {3, 4, 5}, 3, 3},
                      PayRowCase{"rows 3, 4, 5 and a count of 6 give the largest row, of 5", {3, 4, 5}, 6, 5},
                      PayRowCase{"rows 3, 5, 4 and a count of 15 give the largest row, of 5", {3, 5, 4}, 15, 5},
                      PayRowCase{"rows 3, 5 and a count of 4 give the first row, of 3", {3, 5}, 4, 3},
                      PayRowCase{"rows 5, 3 and a count of 4 give none", {5, 3}, 4, 0},
                      PayRowCase{"a symbol without rows gives none", {}, 3, 0}));

TEST_F(SlotDataTest, PayRowOfNoSymbolIsNone) {
    // SymbolDataGet_Id gives null for an unknown id, so its result can be passed straight on to
    // the row lookup without a check in between.
    EXPECT_EQ(SlotData::SymbolRewardDataGet_Count(std::shared_ptr<SymbolData>(), 3), nullptr);
}

TEST_F(SlotDataTest, SymbolLookupsByIdTypeAndBigEffect) {
    // Id 4 appears twice with the same Type, since a repeated id with another Type is refused. Its
    // first record has an EffectBig but is not plain, so the big effect lookup has to pass over
    // it.
    const auto data = ReadOrFail(Definition(R"(<SymbolData Id="4" Name="a" Type="1" EffectBig="x" />)"
                                            R"(<SymbolData Id="5" Name="b" Type="0" />)"
                                            R"(<SymbolData Id="4" Name="c" Type="1" />)"
                                            R"(<SymbolData Id="6" Name="d" Type="0" EffectBig="big" />)"));
    ASSERT_NE(data, nullptr);
    // Of two records with one id this takes the first, "a", while the type lookup below takes the
    // last, "c". The two can give different records for the same symbol.
    EXPECT_EQ(data->SymbolDataGet_Id(4)->Name, "a");
    EXPECT_EQ(data->SymbolDataGet_Id(7), nullptr);
    const auto fours = data->SymbolDataListGet_Id(4);
    ASSERT_EQ(fours.size(), 2u);
    // The list keeps the order of the text, so the second record of id 4 comes second.
    EXPECT_EQ(fours[1]->Name, "c");
    EXPECT_TRUE(data->SymbolDataListGet_Id(7).empty());
    // The last symbol of a type; the first plain one with a big effect.
    EXPECT_EQ(data->SymbolDataGet_Type(1)->Name, "c");
    EXPECT_EQ(data->SymbolDataGet_Type(2), nullptr);
    EXPECT_EQ(data->SymbolDataGet_BigEffect()->Name, "d");

    // Symbol 99 is still present here, so the lookups run over one symbol that does not match, not
    // over an empty list.
    const auto empty = ReadOrFail(Definition(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->SymbolDataGet_Id(1), nullptr);
    EXPECT_EQ(empty->SymbolDataGet_BigEffect(), nullptr);
}

TEST_F(SlotDataTest, ScatterRuleAndSpecialEntryLookups) {
    const auto data = ReadOrFail(
        Definition("", R"(<ReelData Count="3" Value="99.99.99" />)", "",
                   R"(<ScaterData Type="2" Count="3" FreeSpinCount="8" />)"
                   R"(<ScaterData Type="2" Count="4" FreeSpinCount="12" />)"
                   R"(<ScaterData Type="5" Count="5" FreeSpinCount="8" />)"
                   R"(<ScaterSpecialData Param1="1" Param3="Wild" /><ScaterSpecialData Param1="3" Param3="wild" />)"
                   R"(<ScaterSpecialData Param1="5" Param3="Wild" />)"));
    ASSERT_NE(data, nullptr);
    // Both lookups take the last match. Type 2 is held by the rules of 3 and 4 scatters and gives
    // 4; 8 free spins are held by the rules of 3 and 5 and give 5.
    EXPECT_EQ(data->ScaterDataGet_Type(2)->Count, 4);
    EXPECT_EQ(data->ScaterDataGet_FreeSpinCount(8)->Count, 5);
    EXPECT_EQ(data->ScaterDataGet_Type(9), nullptr);

    // No entry has a Param1 of 2, so this is not an exact match on it: a count of 2 gives the
    // entry of 3. A count of 6 gives null and not the last entry, so callers have to allow for
    // none.
    EXPECT_EQ(data->ScaterSpecialDataGet_Count_Davazidero(2)->Param1, 3);
    EXPECT_EQ(data->ScaterSpecialDataGet_Count_Davazidero(6), nullptr);
    // By position: none before the first entry and at the list's length.
    EXPECT_EQ(data->ScaterSpecialDataGet_Index_Bigtop(0)->Param1, 1);
    EXPECT_EQ(data->ScaterSpecialDataGet_Index_Bigtop(2)->Param1, 5);
    EXPECT_EQ(data->ScaterSpecialDataGet_Index_Bigtop(-1), nullptr);
    EXPECT_EQ(data->ScaterSpecialDataGet_Index_Bigtop(3), nullptr);
    // Index and text, the text compared exactly.
    EXPECT_EQ(data->ScaterSpecialDataGet(3, "wild")->Param1, 3);
    // Both values occur in the list, but in different entries; one entry has to match both.
    EXPECT_EQ(data->ScaterSpecialDataGet(3, "Wild"), nullptr);
    EXPECT_EQ(data->ScaterSpecialDataGet(1, "WILD"), nullptr);
    EXPECT_EQ(data->ScaterSpecialDataGet_IndexType_Revaviveder(5, "Wild")->Param1, 5);

    // With no special entries at all, the lookups by value and by position both give null, even
    // for position 0.
    const auto none = ReadOrFail(Definition(""));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->ScaterSpecialDataGet(1, "Wild"), nullptr);
    EXPECT_EQ(none->ScaterSpecialDataGet_Index_Bigtop(0), nullptr);
}

// A definition that cannot be used, and the words its log line must carry.
struct RefusedCase {
    const char* what;
    std::string text;
    // Only a part of the log line, so the words around it can change without breaking the case.
    const char* reason;
};

class RefusedDefinitionTest : public SlotDataTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDefinitionTest, IsRefusedWithTheReasonLogged) {
    const RefusedCase& c = GetParam();
    // The name passed here has to come back in the log line, which is how a reader of the log
    // finds the machine.
    EXPECT_EQ(SlotData::Read(c.text, "slotmachine_9"), nullptr) << c.what;
    // A refusal logs exactly one line, however many things are wrong with the text. ASSERT,
    // because `logged[0]` is read next.
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_NE(logged[0].find("Machine definition slotmachine_9"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.reason), std::string::npos) << c.what << ": " << logged[0];
}

// Each strip uses only 99, the symbol that Definition adds itself, so these reels are valid with
// any `symbols` and a case can fail for its own reason.
std::string Reels(int count) {
    std::string reels;
    for (int i = 0; i < count; ++i) reels += R"(<ReelData Count="3" Value="99.99.99" />)";
    return reels;
}

// The reasons also fix which check speaks. The reels of 0 and 17 rows have no strip, yet the row
// count has to be named; the oversized text is only blanks, yet its length has to be named and not
// its XML. In the case with two SymbolsData, 5 stands only in the first, while the 99 that
// Definition adds lands in the second. Reels and pay lines are numbered from 0 in the messages.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RefusedDefinitionTest,
    ::testing::Values(
        RefusedCase{"text that is not XML", "<SlotData", "is not XML"},
        RefusedCase{"another root element", "<Machine />", "no SlotData root"},
        RefusedCase{"a number that is not one", Definition(R"(<SymbolData Id="x" />)"), "is not a whole number"},
        RefusedCase{"no Config",
                    R"(<SlotData><BetData /><SymbolsData><SymbolData Id="1" /></SymbolsData><ScatersData />)"
                    R"(<ReelsData><ReelData Count="1" Value="1" /></ReelsData><RewardsData AllLine="true" />)"
                    R"(</SlotData>)",
                    "it has no Config"},
        RefusedCase{"no RewardsData",
                    R"(<SlotData><Config ReelSymbolCount="1" GroupSymbolCount="1" /><BetData />)"
                    R"(<SymbolsData><SymbolData Id="1" /></SymbolsData><ScatersData />)"
                    R"(<ReelsData><ReelData Count="1" Value="1" /></ReelsData></SlotData>)",
                    "has no RewardsData"},
        RefusedCase{"no reel", Definition("", ""), "has no reels"},
        RefusedCase{"more reels than the limit", Definition("", Reels(41)), "too many reels"},
        RefusedCase{"a reel of no rows", Definition("", R"(<ReelData Count="0" />)"), "ReelData.Count = 0"},
        RefusedCase{"a reel of too many rows",
                    Definition("", R"(<ReelData Count="3" Value="99.99.99" /><ReelData Count="17" />)"),
                    "ReelData.Count = 17"},
        RefusedCase{"a refill of no cells", Definition("", Reels(1), "", "", R"(ReelSymbolCount="8")"),
                    "GroupSymbolCount is 0"},
        RefusedCase{"too many cells per reel",
                    Definition("", Reels(1), "", "", R"(ReelSymbolCount="100000" GroupSymbolCount="4")"),
                    "ReelSymbolCount is 100000"},
        RefusedCase{"a negative symbol id", Definition(R"(<SymbolData Id="-1" />)"), "SymbolData.Id = -1"},
        RefusedCase{"a symbol id beyond the limit", Definition(R"(<SymbolData Id="10000" />)"),
                    "SymbolData.Id = 10000"},
        RefusedCase{"a strip part that is not an id", Definition("", R"(<ReelData Count="3" Value="1.2.x" />)"),
                    "reel 0 strip holds \"x\""},
        RefusedCase{"an empty strip part",
                    Definition("", R"(<ReelData Count="3" Value="99.99.99" ValueFreeSpin="99..99" />)"),
                    "reel 0 free-spin strip holds \"\""},
        RefusedCase{"a third strip naming a symbol not defined",
                    Definition("", R"(<ReelData Count="3" Value="99.99.99" ValueFreeSpinExtra="99.7" />)"),
                    "the ValueFreeSpinExtra of ReelData 0 names symbol 7, not defined"},
        RefusedCase{"a second SymbolsData: the records are not those of the symbols read",
                    Definition(R"(<SymbolData Id="99" /><SymbolData Id="5" /></SymbolsData><SymbolsData>)"),
                    "of the definition has no SymbolData record"},
        RefusedCase{"a symbol record of another type than its id's first",
                    Definition(R"(<SymbolData Id="4" Type="1" /><SymbolData Id="4" Type="2" />)"),
                    "SymbolData 4 has Type 2, but the symbol's type is 1"},
        RefusedCase{"a line row below 1", Definition("", Reels(2), R"(<RewardData Line="1.0" />)"),
                    "pay line 0 holds \"0\""},
        RefusedCase{"a line row beyond the row limit", Definition("", Reels(2), R"(<RewardData Line="2.99" />)"),
                    "holds \"99\""},
        RefusedCase{"a line of words", Definition("", Reels(2), R"(<RewardData Line="top.top" />)"), "not a number"},
        RefusedCase{"a text beyond the size limit", std::string(SlotDataLimits::kMaxTextBytes + 1, ' '),
                    "bytes, more than"}));

TEST_F(SlotDataTest, ALongStripIsRefusedPastItsLimit) {
    std::string strip = "99";
    // Starts at 1 because the strip already holds one id, so it ends with exactly kMaxStripLength
    // ids.
    for (std::size_t i = 1; i < SlotDataLimits::kMaxStripLength; ++i) strip += ".99";
    // The limit is inclusive: a strip of exactly that length is read, and the one id more on the
    // next line gets it refused.
    EXPECT_NE(SlotData::Read(Definition("", R"(<ReelData Count="3" Value=")" + strip + R"(" />)"), "t"), nullptr);
    EXPECT_EQ(SlotData::Read(Definition("", R"(<ReelData Count="3" Value=")" + strip + R"(.99" />)"), "t"), nullptr);
    // One line for both reads, so the accepted strip logged nothing.
    ASSERT_EQ(logged.size(), 1u);
    // The number is written out here while the strip is built from kMaxStripLength, so a change to
    // that constant has to be repeated in this text.
    EXPECT_NE(logged[0].find("more than 4096 symbol ids"), std::string::npos) << logged[0];
}

}  // namespace
