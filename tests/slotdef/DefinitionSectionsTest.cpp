// The sections some machines' rules read from the definition: BetData's lists, the special scatter entries, the
// third strip per reel and the strip sets of free-spin modes and bet types. Each reads with its values in written
// order, and what breaks its form is refused with a reason that names the section and the entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slotdef/Definition.h"
#include "tests/slotdef/Refusal.h"

namespace {

using slotdef::Definition;
using slotdef::DefinitionError;
using slotdef::DefinitionLimits;
using Ids = std::vector<std::int32_t>;

// Two reels of two rows with every section; symbols 1 (wild) and 3.
const std::string Sections =
    R"(<SlotData Version="1" Name="Sections"><BetData BaseBet="25" BetLineDefault="25"><BetItem>1</BetItem>)"
    R"(<BetItem>3</BetItem><FreeSpinItem>0</FreeSpinItem><FreeSpinItem>15</FreeSpinItem></BetData><SymbolsData>)"
    R"(<SymbolData Id="1" Type="1" /><SymbolData Id="3" Type="0"><SymbolRewardData Count="2" BonusAmount="5" />)"
    R"(</SymbolData></SymbolsData><ScatersData><ScaterSpecialData Param1="0" Param2="2" Param3="4" />)"
    R"(<ScaterSpecialData Param1="12" Param3="" /></ScatersData><ReelsData>)"
    R"(<ReelData Count="2" Value="1.3.1" ValueFreeSpinExtra="3.3" />)"
    R"(<ReelData Count="2" Value="3.1" ValueFreeSpinExtra="1.1.3" /></ReelsData>)"
    R"(<RewardsData AllLine="false"><RewardData Id="1" Line="1.1" /></RewardsData>)"
    R"(<FreeSpinSets><FreeSpinSet Mode="2"><ReelData Value="3.3" /><ReelData Value="1.3" /></FreeSpinSet>)"
    R"(</FreeSpinSets><BetStripSets><BetStripSet Type="1"><ReelData Value="3.1" ValueFreeSpin="1.3.3" />)"
    R"(<ReelData Value="3.3" /></BetStripSet></BetStripSets></SlotData>)";

// `Sections` with its first `from` replaced by `to`.
std::string With(const std::string& from, const std::string& to) {
    // Works on a copy, so the shared text stays whole for the other cases. If the wanted part is
    // absent, the test is marked as failed but carries on with the unchanged text, which keeps a
    // stale fixture from passing unnoticed.
    std::string text = Sections;
    const auto at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "the fixture lacks " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

using slotdeftest::Refusal;

// The fixture gives each list different values, so a section read into the wrong field or in the
// wrong order shows up. Strips may be longer than the two rows of their reel, as the three-symbol
// ones here are.
TEST(DefinitionSections, EachSectionReadsInWrittenOrder) {
    const Definition d = Definition::Parse(Sections);
    EXPECT_EQ(d.BetItems, (Ids{1, 3}));
    EXPECT_EQ(d.FreeSpinItems, (Ids{0, 15}));

    ASSERT_EQ(d.Specials.size(), 2u);
    EXPECT_EQ(d.Specials[0].Param1, 0);
    EXPECT_EQ(d.Specials[0].Param2, 2);
    EXPECT_EQ(d.Specials[0].Param3, "4");
    EXPECT_EQ(d.Specials[1].Param1, 12);
    EXPECT_EQ(d.Specials[1].Param2, 0) << "a number not written is 0";
    // An attribute written as empty text is accepted and reads as empty, since Param3 is kept as
    // text and not turned into a number.
    EXPECT_EQ(d.Specials[1].Param3, "");

    EXPECT_EQ(d.Reels[0].ExtraStrip, (Ids{3, 3}));
    EXPECT_EQ(d.Reels[1].ExtraStrip, (Ids{1, 1, 3}));
    EXPECT_TRUE(d.HasExtraStrips());

    ASSERT_EQ(d.FreeSpinSets.size(), 1u);
    EXPECT_EQ(d.FreeSpinSets[0].Key, 2);
    EXPECT_EQ(d.FreeSpinSets[0].Strips, (std::vector<Ids>{{3, 3}, {1, 3}}));
    // The set writes no free-spin strips, yet the list still has one empty strip for each reel, so
    // it can be indexed by reel just as Strips can.
    EXPECT_EQ(d.FreeSpinSets[0].FreeStrips, (std::vector<Ids>{{}, {}}));
    ASSERT_EQ(d.BetStripSets.size(), 1u);
    EXPECT_EQ(d.BetStripSets[0].Key, 1);
    EXPECT_EQ(d.BetStripSets[0].Strips, (std::vector<Ids>{{3, 1}, {3, 3}}));
    // Within one set the reels may differ: reel 0 has a free-spin strip and reel 1 has none, which
    // reads as an empty strip in its place.
    EXPECT_EQ(d.BetStripSets[0].FreeStrips, (std::vector<Ids>{{1, 3, 3}, {}}));
}

TEST(DefinitionSections, AbsentSectionsAreEmpty) {
    // The four items stand side by side in the fixture, so one replacement takes them all out and
    // leaves BetData with its attributes alone.
    const Definition d = Definition::Parse(
        With(R"(<BetItem>1</BetItem><BetItem>3</BetItem><FreeSpinItem>0</FreeSpinItem><FreeSpinItem>15</FreeSpinItem>)",
             ""));
    EXPECT_TRUE(d.BetItems.empty());
    EXPECT_TRUE(d.FreeSpinItems.empty());
    // Removes the attribute from reel 0 while reel 1 keeps its own. That single gap is enough for
    // HasExtraStrips to answer false.
    const Definition noExtra = Definition::Parse(With(R"( ValueFreeSpinExtra="3.3")", ""));
    EXPECT_TRUE(noExtra.Reels[0].ExtraStrip.empty());
    EXPECT_FALSE(noExtra.HasExtraStrips()) << "one reel without a third strip";
}

// Each case changes one thing in a fixture that otherwise parses, so the reason found belongs to
// that change. Positions in the reasons count from 0: the item 3 is the second written and is
// reported as BetItem 1. A strip set is named by its mode or type, and by its position only when
// the Mode itself is missing.
TEST(DefinitionSections, WhatBreaksASectionsFormIsRefusedNamingIt) {
    // With changes the first match only, so some searches include the closing tag. The reel with
    // strip 3.3 appears in the free-spin set first, and adding the end of BetStripSet moves the
    // change to the bet strip set. The reasons are fragments, so a case need not spell out the
    // whole message.
    const struct {
        std::string text;
        const char* reason;
    } refused[] = {
        {With("<BetItem>3<", "<BetItem>x<"), "BetData BetItem 1 is not a whole number: \"x\""},
        {With("<BetItem>3<", "<BetItem><"), "BetData BetItem 1 is not a whole number: \"\""},
        {With("<FreeSpinItem>15<", "<FreeSpinItem>1001<"), "BetData FreeSpinItem 1 = 1001 lies outside 0 to 1000"},
        {With(R"(Param2="2")", R"(Param2="-1")"), "ScaterSpecialData.Param2 = -1 lies outside"},
        {With(R"(Param1="12")", R"(Param1="twelve")"), "ScaterSpecialData.Param1 is not a whole number"},
        {With(R"(Param3="4")", "Param3=\"" + std::string(DefinitionLimits::MaxWordLength + 1, 'a') + "\""),
         "special scatter entry 0 has a Param3 longer than 64"},
        {With(R"(ValueFreeSpinExtra="3.3")", R"(ValueFreeSpinExtra="3")"),
         "the ValueFreeSpinExtra of ReelData 0 is shorter than its rows"},
        {With(R"(ValueFreeSpinExtra="3.3")", R"(ValueFreeSpinExtra="3.7")"),
         "the ValueFreeSpinExtra of ReelData 0 names symbol 7, not defined"},
        {With(R"(FreeSpinSet Mode="2")", "FreeSpinSet"), "FreeSpinSet 0 has no Mode"},
        {With(R"(FreeSpinSet Mode="2")", R"(FreeSpinSet Mode="-2")"), "FreeSpinSet.Mode = -2 lies outside"},
        {With(R"(<ReelData Value="1.3" /></FreeSpinSet>)", "</FreeSpinSet>"),
         "free-spin set of mode 2 holds 1 reels, not 2"},
        {With(R"(<ReelData Value="1.3" /></FreeSpinSet>)",
              R"(<ReelData Value="1.3" /><ReelData Value="1.3" /></FreeSpinSet>)"),
         "free-spin set of mode 2 holds more reels than the definition"},
        {With(R"(<ReelData Value="1.3" /></FreeSpinSet>)", R"(<ReelData Value="1" /></FreeSpinSet>)"),
         "free-spin set of mode 2, reel 1 strip is shorter than its rows"},
        {With(R"(ValueFreeSpin="1.3.3")", R"(ValueFreeSpin="1")"),
         "bet strip set of type 1, reel 0 free-spin strip is shorter than its rows"},
        {With(R"(<ReelData Value="3.3" /></BetStripSet>)", R"(<ReelData Value="3.9" /></BetStripSet>)"),
         "bet strip set of type 1, reel 1 strip names symbol 9, not defined"},
        {With(R"(<ReelData Value="3.3" /></BetStripSet>)", R"(<ReelData /></BetStripSet>)"),
         "bet strip set of type 1, reel 1 strip is shorter than its rows"},
    };
    for (const auto& c : refused) {
        // Refusal returns the reader's message, or empty text when the definition is accepted. An
        // accepted definition therefore fails the check below, as no reason can be found in empty
        // text.
        const std::string reason = Refusal(c.text);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << "wanted: " << c.reason << "\ngot: " << reason;
    }
}

// Tests both sides of the limit for two lists that share MaxListEntries: exactly that many entries
// must read, and one more must be refused.
TEST(DefinitionSections, AListReadsUpToItsLimitAndOneMoreIsRefused) {
    const auto items = [](std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) list += "<BetItem>2</BetItem>";
        // The fixture's own two items are replaced and not added to, so the list holds exactly the
        // requested number.
        return With("<BetItem>1</BetItem><BetItem>3</BetItem>", list);
    };
    EXPECT_EQ(Definition::Parse(items(DefinitionLimits::MaxListEntries)).BetItems.size(),
              DefinitionLimits::MaxListEntries);
    // The reported position counts from 0. With a limit of 1024, items 0 to 1023 fit, and the item
    // at 1024 is the 1025th.
    EXPECT_NE(Refusal(items(DefinitionLimits::MaxListEntries + 1)).find("BetData BetItem 1024 is one too many"),
              std::string::npos);
    const auto specials = [](std::size_t count) {
        std::string list;
        // Param1 alone makes a valid entry, so the number of entries is the only thing that can be
        // refused here.
        for (std::size_t i = 0; i < count; ++i) list += R"(<ScaterSpecialData Param1="1" />)";
        return With(
            R"(<ScaterSpecialData Param1="0" Param2="2" Param3="4" /><ScaterSpecialData Param1="12" Param3="" />)",
            list);
    };
    EXPECT_EQ(Definition::Parse(specials(DefinitionLimits::MaxListEntries)).Specials.size(),
              DefinitionLimits::MaxListEntries);
    EXPECT_NE(Refusal(specials(DefinitionLimits::MaxListEntries + 1)).find("too many special scatter entries"),
              std::string::npos);
}

}  // namespace
