// The server rules that take a section of their machine's definition (through the definition reader): each builds
// from its shipped definition, and a definition that lacks what the machine needs of a section (a free-spin set of
// one of its modes, a bet type's set, a third strip on a reel, a free-game type's entry, the valued scatter's
// special entry) is refused naming the machine and what it lacks.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/freespin/MachineRules_Adventure.h"
#include "tools/gameserver/maths/freespin/MachineRules_Bigtop.h"
#include "tools/gameserver/maths/wheel/MachineRules_DareVazezOvu.h"
#include "tools/gameserver/maths/freespin/MachineRules_Dozozaderez.h"
#include "tools/gameserver/maths/intrusion/MachineRules_DududeZezi.h"
#include "tools/gameserver/maths/progressive/MachineRules_Rurozeror.h"

namespace {

std::string Shipped(int code) { return gameservertest::ShippedText(code); }

using Build = std::function<void(const std::string&)>;

template <class Rules>
Build Builds() {
    return [](const std::string& text) { Rules rules(text); };
}

// `text` with the first `from` after the first `after` replaced by `into`; with `until`, everything from `from`
// through the next `until`. Unchanged when `from` is not there.
std::string Changed(std::string text, const std::string& after, const std::string& from, const std::string& until,
                    const std::string& into) {
    const auto start = text.find(from, text.find(after));
    if (start == std::string::npos) return text;
    const auto stop = until.empty() ? start + from.size() : text.find(until, start + from.size()) + until.size();
    return text.replace(start, stop - start, into);
}

TEST(DefinitionSectionsRules, EachRulesObjectBuildsFromItsShippedDefinitionAndNamesWhatItLacks) {
    const struct {
        int code;
        Build build;
        const char* after;
        const char* from;
        const char* until;
        const char* into;
        const char* reason;
    } cases[] = {
        {24, Builds<slotmaths::MachineRules_Dozozaderez>(), "", R"(<FreeSpinSet Mode="4")", "</FreeSpinSet>", "",
         "machine 24: the free spins of mode 4 need"},
        {24, Builds<slotmaths::MachineRules_Dozozaderez>(), "", R"(Mode="4")", "", R"(Mode="5")",
         "machine 24: a free-spin strip set names mode 5, not one of 1 to 4"},
        {24, Builds<slotmaths::MachineRules_Dozozaderez>(), "", "<FreeSpinItem>15</FreeSpinItem>", "",
         "<FreeSpinItem>0</FreeSpinItem>",
         "machine 24: BetData FreeSpinItem 1 is \"0\", not a whole number of at least 1"},
        {24, Builds<slotmaths::MachineRules_Dozozaderez>(), "", "<BetItem>5</BetItem>", "", "",
         "machine 24: BetData needs a BetItem for each free-game type 1 to 4"},
        {78, Builds<slotmaths::MachineRules_DareVazezOvu>(), "", R"(<BetStripSet Type="4")", "</BetStripSet>", "",
         "machine 78: bet type 4 needs a normal strip"},
        {78, Builds<slotmaths::MachineRules_DareVazezOvu>(), "<BetStripSet", R"( ValueFreeSpin=")", R"(")", " ",
         "machine 78: bet type 1 needs a free-spin strip"},
        {78, Builds<slotmaths::MachineRules_DareVazezOvu>(), "", R"(BetStripSet Type="4")", "",
         R"(BetStripSet Type="5")", "machine 78: a bet strip set names type 5, not 1 to 4"},
        {43, Builds<slotmaths::MachineRules_DududeZezi>(), "", R"( ValueFreeSpinExtra=")", R"(")", " ",
         "machine 43: its last free spin's strips need a third strip (ValueFreeSpinExtra) on each of the 5 reels"},
        {26, Builds<slotmaths::MachineRules_Adventure>(), "", R"( ValueFreeSpinExtra=")", R"(")", " ",
         "machine 26: its ice free spins need a third strip"},
        {74, Builds<slotmaths::MachineRules_Rurozeror>(), "",
         R"(<ScaterSpecialData Param1="0" Param2="2" Param3="4" />)", "", "",
         "machine 74: the definition lacks the valued scatter's entry"},
        {74, Builds<slotmaths::MachineRules_Rurozeror>(), "",
         R"(<ScaterSpecialData Param1="3" Param2="1250" Param3="3" />)", "", "",
         "machine 74: level 3 lacks its prize entry 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.reason);
        const std::string shipped = Shipped(c.code);
        ASSERT_FALSE(shipped.empty());
        EXPECT_NO_THROW(c.build(shipped));
        const std::string changed = Changed(shipped, c.after, c.from, c.until, c.into);
        ASSERT_NE(changed, shipped) << "the shipped definition has " << c.from;
        try {
            c.build(changed);
            ADD_FAILURE() << "built";
        } catch (const slotmaths::DefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(DefinitionSectionsRules, BigtopsLevelsAreTheFirstFourSpecialEntries) {
    const slotmaths::MachineRules_Bigtop rules(Shipped(29));
    const auto specials = slotdef::Definition::Parse(Shipped(29)).Specials;
    ASSERT_GE(specials.size(), 4u);
    ASSERT_EQ(rules.Levels().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rules.Levels()[i].Total, specials[i].Param1);
        EXPECT_EQ(rules.Levels()[i].Symbol, specials[i].Param2);
    }
}

}  // namespace
