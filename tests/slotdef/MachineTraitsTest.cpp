// Reading a machine's traits: from its definition, from the traits file for a machine without one, the defaults
// for a machine in neither, and a value that does not read (logged, the default kept). Then the shipped data.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "slotdef/MachineTraits.h"

namespace {

using slotdef::CoverRule;
using slotdef::MachineTraits;

// Gathers the error lines logged while a test runs, so that a test can hold a reading to its
// result and to its complaints. Lines of other log types are dropped.
class MachineTraitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener holds a pointer to this fixture. The text arrives as a view, so it is
        // copied into a string that lasts beyond the call.
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Error) errors.emplace_back(text);
        });
    }
    // The listener must go before the fixture does; a later log line would otherwise write into a
    // destroyed vector.
    void TearDown() override { engine::Debug::SetListener({}); }

    std::vector<std::string> errors;
};

// Puts the given text inside a small definition, behind its Config element. Passing no text gives
// a definition that parses but has no traits.
std::string Definition(const std::string& traits) {
    return R"(<?xml version="1.0"?><SlotData Version="7" Name="Seven"><Config ReelSymbolCount="5" />)" + traits +
           "</SlotData>";
}

std::string TraitsFile(const std::string& entries) { return "<MachineTraits>" + entries + "</MachineTraits>"; }

// Starts from the defaults and applies one change, so an expected value names just what differs
// from them and follows along when a default changes.
MachineTraits With(const std::function<void(MachineTraits&)>& change) {
    MachineTraits traits;
    change(traits);
    return traits;
}

TEST_F(MachineTraitsTest, ReadsEachTraitFromTheDefinitionOrTheTraitsFileAndLogsWhatDoesNotRead) {
    const MachineTraits every = With([](MachineTraits& t) {
        t.Portrait = t.BetItems = t.DecimalBet = t.JackpotBaseList = t.ConfiguredJackpot = true;
        t.FirstOfferCountdown = false;
        t.Cover = CoverRule::ByIds;
        // The bar-separated text keeps its empty places: "9 DIAMOND||MINOR|||7 DIAMOND" gives six
        // entries, with MINOR at index 2 and "7 DIAMOND" at index 5. Dropping the empty ones would
        // move the later words to wrong tiers.
        t.JackpotTiers = {"9 DIAMOND", "", "MINOR", "", "", "7 DIAMOND"};
        t.PaysAs = {{17, 7}, {18, 8}};
        t.ScatterWeights = {{15, 2}};
        t.Anywhere = {8, 11};
        t.PayGroups = {{1, 2}, {3, 4, 5}};
        t.Chips = {12};
    });
    // Repeated elements add up in the order they stand in, and each PayGroup element makes one
    // group: "1,2" and "3,4,5" stay apart.
    const std::string everyElement =
        R"(<Traits Portrait="true" BetItems="true" DecimalBet="true" JackpotBaseList="true" ConfiguredJackpot="true")"
        R"( FirstOfferCountdown="false" Cover="ByIds" JackpotTiers="9 DIAMOND||MINOR|||7 DIAMOND">)"
        R"(<PaysAs Id="17" As="7" /><PaysAs Id="18" As="8" /><ScatterWeight Id="15" Weight="2" />)"
        R"(<Anywhere Id="8" /><Anywhere Id="11" /><PayGroup Ids="1,2" /><PayGroup Ids="3,4,5" /><Chip Id="12" />)"
        R"(</Traits>)";
    // An entry in the traits file needs a Code, here the 7 that Read is asked for; a definition's
    // own Traits element has none.
    const std::string inFile = R"(<Traits Code="7" Portrait="true" />)";

    struct Case {
        const char* what;
        std::string definition, file;
        MachineTraits expected;
        std::vector<std::string> logged;  // a part of each error, in order
    };
    // The two sources are not merged: where both have traits, only the definition's DecimalBet is
    // expected, the file's Portrait is not, and the overlap is logged. A definition that does not
    // parse is logged and the file's entry is used. A bad value costs only itself: the last case
    // logs eight errors, the attributes' before the child elements', and still reads BetItems and
    // the Chip. Seven tiers, a weight of 0 and an empty place in a list of ids are among what is
    // refused.
    const Case cases[] = {
        {"every trait in the definition", Definition(everyElement), "", every, {}},
        {"a machine without a definition takes the traits file's entry (with its code)", "",
         TraitsFile(R"(<Traits Code="6" BetItems="true" />)" + inFile), With([](auto& t) { t.Portrait = true; }), {}},
        {"a definition without traits, and no file entry: the defaults", Definition(""),
         TraitsFile(R"(<Traits Code="6" Portrait="true" />)"), MachineTraits{}, {}},
        {"the definition's traits win over the file's", Definition(R"(<Traits DecimalBet="true" />)"),
         TraitsFile(inFile), With([](auto& t) { t.DecimalBet = true; }), {"in the traits file too"}},
        {"a machine listed twice in the file: the first counts", "",
         TraitsFile(inFile + R"(<Traits Code="7" BetItems="true" />)"), With([](auto& t) { t.Portrait = true; }),
         {"listed twice"}},
        {"a definition that does not parse leaves the file's entry", "<SlotData><Traits", TraitsFile(inFile),
         With([](auto& t) { t.Portrait = true; }), {"does not parse"}},
        {"bad values keep their defaults, the rest still counts",
         Definition(R"(<Traits Portrait="yes" Cover="Sideways" JackpotTiers="1|2|3|4|5|6|7" BetItems="true">)"
                    R"(<PaysAs Id="x" As="7" /><ScatterWeight Id="15" Weight="0" /><Anywhere Id="10000" />)"
                    R"(<PayGroup Ids="1,,2" /><Wild Id="1" /><Chip Id="3" /></Traits>)"),
         "", With([](auto& t) {
             t.BetItems = true;
             t.Chips = {3};
         }),
         {"Portrait \"yes\"", "Cover \"Sideways\"", "JackpotTiers", "<PaysAs> Id \"x\"", "<ScatterWeight> Weight \"0\"",
          "<Anywhere> Id \"10000\"", "<PayGroup> Ids \"1,,2\"", "<Wild>"}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so errors of the case before would be counted again without
        // this.
        errors.clear();
        EXPECT_EQ(MachineTraits::Read(7, c.definition, c.file), c.expected) << c.what;
        // The counts must match before the loop indexes c.logged by the position in errors. It
        // also catches an error that no case foresaw.
        ASSERT_EQ(errors.size(), c.logged.size()) << c.what;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // Only a part of each error is looked for, so its wording may change around the value
            // it quotes.
            EXPECT_NE(errors[i].find(c.logged[i]), std::string::npos) << c.what << ": " << errors[i];
            EXPECT_NE(errors[i].find("Machine 7"), std::string::npos) << c.what << ": " << errors[i];
        }
    }
}

TEST_F(MachineTraitsTest, TierWordsAndScatterWeightsAnswerOutsideWhatIsListed) {
    // Tiers count from 0, so "MINI|MINOR" has words for 0 and 1. A list that is given replaces the
    // default one whole: tier 2 has no word here, and tier 4 of the defaults below has one.
    const MachineTraits traits = MachineTraits::Read(
        7, Definition(R"(<Traits JackpotTiers="MINI|MINOR"><ScatterWeight Id="15" Weight="3" /></Traits>)"), "");
    EXPECT_EQ(traits.TierWord(1), "MINOR");
    EXPECT_EQ(traits.TierWord(2), "") << "a tier the list does not reach has no word";
    EXPECT_EQ(traits.TierWord(6), "");
    EXPECT_EQ(traits.TierWord(-1), "");
    EXPECT_EQ(traits.ScatterWeightOf(15), 3);
    // An id without a listed weight counts once, which is also the lowest that
    // HighestScatterWeight answers.
    EXPECT_EQ(traits.ScatterWeightOf(16), 1);
    EXPECT_EQ(traits.HighestScatterWeight(), 3);
    EXPECT_EQ(MachineTraits{}.HighestScatterWeight(), 1) << "no scatter listed counts more than once";
    EXPECT_EQ(MachineTraits{}.TierWord(4), "the");
}

TEST_F(MachineTraitsTest, PayGroupsAnswerWhichIdsPairAndWhichLeads) {
    // Groups are numbered from 0 in the order of their elements, and -1 stands for no group.
    // SamePayGroup must not take two answers of -1 as a match, which is what asking it for 6 and 6
    // holds.
    const MachineTraits traits = MachineTraits::Read(
        7, Definition(R"(<Traits><PayGroup Ids="1,2" /><PayGroup Ids="3,4,5" /><PayGroup Ids="9" /></Traits>)"), "");
    EXPECT_EQ(traits.PayGroupOf(1), 0);
    EXPECT_EQ(traits.PayGroupOf(5), 1);
    EXPECT_EQ(traits.PayGroupOf(9), 2);
    EXPECT_EQ(traits.PayGroupOf(6), -1);
    EXPECT_TRUE(traits.SamePayGroup(2, 1));
    EXPECT_TRUE(traits.SamePayGroup(5, 3));
    EXPECT_TRUE(traits.SamePayGroup(4, 4));
    EXPECT_FALSE(traits.SamePayGroup(2, 3)) << "neighbours of two groups";
    EXPECT_FALSE(traits.SamePayGroup(6, 6)) << "an id of no group pairs with nothing, itself neither";
    EXPECT_TRUE(traits.LeadsPayGroup(3));
    EXPECT_FALSE(traits.LeadsPayGroup(4));
    EXPECT_TRUE(traits.LeadsPayGroup(9)) << "a group of one";
    EXPECT_FALSE(traits.LeadsPayGroup(6));
    // Machine 15's pairs are its definition's: 1 and 2 up to 9 and 10, the first of each leading.
    const auto cats = MachineTraits::Of(15);
    // The partner of an odd id is the next one and of an even id the one before: 3 pairs with 4,
    // and 4 with 3.
    for (std::int32_t id = 1; id <= 10; ++id) {
        EXPECT_TRUE(cats->SamePayGroup(id, id % 2 == 1 ? id + 1 : id - 1)) << id;
        EXPECT_EQ(cats->LeadsPayGroup(id), id % 2 == 1) << id;
    }
    EXPECT_EQ(cats->PayGroupOf(11), -1);
}

TEST_F(MachineTraitsTest, TheShippedDefinitionsAndTraitsFileReadCleanly) {
    // The traits returned are dropped; the loop is there for the errors that reading them may log.
    for (std::int32_t code = 0; code <= 100; ++code) MachineTraits::Of(code);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(MachineTraits::Of(12)->Cover, CoverRule::ByReel) << "from its definition";
    EXPECT_EQ(MachineTraits::Of(21)->Cover, CoverRule::ByIds) << "from the traits file";
    EXPECT_EQ(MachineTraits::Of(15)->ScatterWeightOf(15), 2);
    EXPECT_TRUE(MachineTraits::Of(46)->Portrait && MachineTraits::Of(46)->BetItems);
    EXPECT_EQ(*MachineTraits::Of(100), MachineTraits{}) << "a machine in neither has the defaults";
    // The results are compared without the dereference used above, so this asks for the same
    // object twice and not just for equal traits.
    EXPECT_EQ(MachineTraits::Of(12), MachineTraits::Of(12)) << "read once";
}

}  // namespace
