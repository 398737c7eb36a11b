// The rule headers (slotdef/*/Rules_*.h) restate some of their machine's definition: its grid (reels, rows), the ids
// of the symbols their rules name (wilds, scatters, chips, the first and last of a range) and the size of the
// sections the rules count (the special entries, the bet strip sets, the border levels and their entries). Every
// header the build finds is held against the shipped definition of its machine
// (assets/SlotMachines/SlotMachine_<code>_SlotData.xml), so that a definition a header contradicts fails: the grid
// must be the header's, a named id must be a symbol of the definition with the type the rules take it for, and a
// counted section must hold as many as the header says.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "slotdef/Definition.h"
#include "tests/TestPaths.h"
#include "tests/slotdef/RulesHeaderFacts.h"

namespace {

using rulesheaders::Check;
using rulesheaders::HeaderFacts;
using slotdef::Definition;
using slotdef::Restated;

const Definition& Shipped(int code) {
    static std::map<int, Definition> read;
    const auto known = read.find(code);
    if (known != read.end()) return known->second;
    std::ifstream in(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                         ("SlotMachine_" + std::to_string(code) + "_SlotData.xml"),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return read.emplace(code, Definition::Parse(text.str())).first->second;
}

// The border level a special entry names (its word, 1 to 9), or 0; the valued entry names none.
std::int64_t LevelOf(const Definition::Special& entry, const HeaderFacts& facts) {
    if (entry.Param1 == facts.ValuedScatterIndex && entry.Param3 == facts.ValuedScatterType) return 0;
    return entry.Param3.size() == 1 && entry.Param3[0] >= '1' && entry.Param3[0] <= '9' ? entry.Param3[0] - '0' : 0;
}

// What the definition says in place of the check's constant.
std::int64_t Actual(const Definition& d, const HeaderFacts& facts, const Check& check) {
    const Restated& said = check.Said;
    std::int64_t most = 0;
    switch (said.What) {
    case Restated::Holds::Reels: return d.ReelCount();
    case Restated::Holds::Rows: return d.MaxRowCount();
    case Restated::Holds::FirstReelRows: return d.Reels.front().Rows;
    case Restated::Holds::Symbol: {
        // The id itself when the definition has it with the type the rules take it for.
        const auto id = static_cast<std::int32_t>(said.Value);
        const std::int32_t type = d.TypeOf(id);
        const bool typed = type == said.Type || (check.OrWildScatter && type == slotdef::WildScatter);
        return d.SymbolOf(id) && typed ? said.Value : -1;
    }
    case Restated::Holds::Specials: return static_cast<std::int64_t>(d.Specials.size());
    case Restated::Holds::BetStripTypes: return static_cast<std::int64_t>(d.BetStripSets.size()) + 1;
    case Restated::Holds::BorderLevels:
        for (const auto& entry : d.Specials) most = std::max(most, LevelOf(entry, facts));
        return most;
    case Restated::Holds::BorderEntries:
        for (const auto& entry : d.Specials)
            if (LevelOf(entry, facts) > 0) most = std::max<std::int64_t>(most, entry.Param1);
        return most;
    }
    return -1;
}

// Each restated constant of `facts` that the definition does not hold, as "<header>::<name> = <value>, the
// definition <actual>".
std::vector<std::string> Contradictions(const HeaderFacts& facts, const Definition& d) {
    std::vector<std::string> found;
    for (const auto& check : facts.Checks) {
        const std::int64_t actual = Actual(d, facts, check);
        if (actual == check.Said.Value) continue;
        found.push_back(check.Name + " = " + std::to_string(check.Said.Value) + ", the definition " +
                        (check.Said.What == Restated::Holds::Symbol ? std::string("has no such symbol of its type")
                                                                    : std::to_string(actual)));
    }
    return found;
}

const HeaderFacts& FactsNamed(const std::string& header) {
    static const std::vector<HeaderFacts> every = rulesheaders::EveryHeader();
    const auto at = std::find_if(every.begin(), every.end(), [&](const HeaderFacts& f) { return f.Header == header; });
    if (at == every.end()) throw std::runtime_error("no rules header " + header);
    return *at;
}

std::int64_t Said(const HeaderFacts& facts, const std::string& name) {
    for (const auto& check : facts.Checks)
        if (check.Said.Name == name) return check.Said.Value;
    return -1;
}

TEST(RulesHeaders, EveryRestatedConstantIsWhatItsMachinesDefinitionSays) {
    for (const auto& facts : rulesheaders::EveryHeader()) {
        EXPECT_EQ(Contradictions(facts, Shipped(facts.Code)), std::vector<std::string>{})
            << facts.Header << " against the definition of machine " << facts.Code;
    }
}

TEST(RulesHeaders, TheBuildListsEveryRulesHeaderOfTheSources) {
    std::set<std::string> inSources;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(testpaths::SourceDir()) / "slotdef")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Rules_") && name.ends_with(".h")) inSources.insert(name.substr(0, name.size() - 2));
    }
    std::set<std::string> listed;
    for (const auto& facts : rulesheaders::EveryHeader()) listed.insert(facts.Header);
    EXPECT_EQ(listed, inSources);
}

// The usual names are found without a list: a header that lists nothing is still held to its grid, wild and scatter.
TEST(RulesHeaders, UsualNamesAreFoundInEveryHeader) {
    struct Row {
        const char* header;
        int code;
        std::int64_t reels, rows, wild, scatter;
        const char *wildName, *scatterName;
    };
    const Row rows[] = {
        {"Rules_DuzuRoza", 82, 5, 3, 11, 12, "WildSymbol", "ScatterSymbol"},
        {"Rules_Rezororozo", 44, 6, -1, -1, -1, "Wild", "Scatter"},
        {"Rules_Cats", 15, -1, -1, 17, 16, "Wild", "Scatter"},
        {"Rules_Virada", 41, -1, -1, 11, 12, "WildId", "ScatterId"},
    };
    for (const auto& row : rows) {
        const HeaderFacts& facts = FactsNamed(row.header);
        EXPECT_EQ(facts.Code, row.code) << row.header;
        EXPECT_EQ(Said(facts, "Reels"), row.reels) << row.header;
        EXPECT_EQ(Said(facts, "Rows"), row.rows) << row.header;
        EXPECT_EQ(Said(facts, row.wildName), row.wild) << row.header;
        EXPECT_EQ(Said(facts, row.scatterName), row.scatter) << row.header;
    }
}

// A header that says what its definition does not: another grid, a wild that is no wild, an id the definition
// lacks, a section count off by one.
TEST(RulesHeaders, AConstantTheDefinitionDoesNotHoldIsNamed) {
    struct Row {
        const char* header;
        const char* name;
        std::int64_t value;
        const char* named;
    };
    const Row rows[] = {
        {"Rules_DuzuRoza", "Reels", 6, "Rules_DuzuRoza::Reels = 6, the definition 5"},
        {"Rules_DuzuRoza", "Rows", 4, "Rules_DuzuRoza::Rows = 4, the definition 3"},
        {"Rules_DuzuRoza", "WildSymbol", 12,
         "Rules_DuzuRoza::WildSymbol = 12, the definition has no such symbol of its type"},
        {"Rules_DuzuRoza", "ScatterSymbol", 99,
         "Rules_DuzuRoza::ScatterSymbol = 99, the definition has no such symbol of its type"},
        {"Rules_Rezororozo", "Reels", 5, "Rules_Rezororozo::Reels = 5, the definition 6"},
        {"Rules_Dadivaruva", "FirstChip", 11,
         "Rules_Dadivaruva::FirstChip = 11, the definition has no such symbol of its type"},
        {"Rules_Bigtop", "Levels", 3, "Rules_Bigtop::Levels = 3, the definition 4"},
        {"Rules_RevaviveDer", "Entries", 5, "Rules_RevaviveDer::Entries = 5, the definition 4"},
    };
    for (const auto& row : rows) {
        HeaderFacts facts = FactsNamed(row.header);
        const Definition& d = Shipped(facts.Code);
        ASSERT_EQ(Contradictions(facts, d), std::vector<std::string>{}) << row.header;
        auto at = std::find_if(facts.Checks.begin(), facts.Checks.end(),
                               [&](const Check& check) { return check.Said.Name == std::string(row.name); });
        ASSERT_NE(at, facts.Checks.end()) << row.header << "::" << row.name;
        at->Said.Value = row.value;
        EXPECT_EQ(Contradictions(facts, d), std::vector<std::string>{row.named});
    }
}

}  // namespace
