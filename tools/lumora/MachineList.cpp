/*
 * Turns the playable machine codes into descriptions and prints them as a text table or as JSON.
 * All sorts the codes and has Describe read and parse one definition file for each, which fills
 * the grid, the pay model and the feature phrases. A definition that fails to load leaves its
 * message in Problem, so one bad file does not end the listing. Table and Json work from the
 * finished Machine values alone and read no files themselves.
 */
#include "tools/lumora/MachineList.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/Definition.h"
#include "slotdef/MachineTraits.h"
#include "tools/cli/ToolFiles.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/lumora/Options.h"

namespace machinelist {

namespace {

// The machine built into the app; every other comes down as a bundle.
constexpr int kBuiltIn = Options::DefaultMachine;

// "free spins (8, 12, 16)": the awards of the rules of one kind, smallest first, each once; the rules that award
// none of their own (the machine's feature decides) are left out, and with them all out, only `what`.
std::string Awards(const std::string& what, std::vector<int> awarded) {
    // A rule that awards 0 leaves the numbers but still counts as a rule of its kind, since the
    // caller tests its list before this erase. Awards of 12, 0, 8 and 8 become 12, 8, 8, then 8,
    // 8, 12, then "(8, 12)".
    std::erase(awarded, 0);
    if (awarded.empty()) return what;
    std::sort(awarded.begin(), awarded.end());
    // std::unique drops only equal neighbours, so the sort has to come first.
    awarded.erase(std::unique(awarded.begin(), awarded.end()), awarded.end());
    std::string text = what + " (";
    for (std::size_t i = 0; i < awarded.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(awarded[i]);
    return text + ")";
}

// Builds the phrases in a fixed order, so two machines with the same features read alike. Symbol
// types, rules and traits are looked at separately; a wild scatter, for example, counts as a wild
// here, and its rules count as free spins below.
std::vector<std::string> FeaturesOf(int code, const slotdef::Definition& definition,
                                     const slotdef::MachineTraits& traits) {
    std::vector<std::string> features;
    const auto& symbols = definition.Symbols();
    const auto any = [&symbols](std::int32_t type) {
        return std::any_of(symbols.begin(), symbols.end(),
                           [type](const slotdef::Definition::Symbol& symbol) { return symbol.Type == type; });
    };
    if (any(slotdef::Wild) || any(slotdef::WildScatter)) features.push_back("wild");
    if (definition.ScatterSymbol() != nullptr) features.push_back("scatter");
    std::vector<int> freeSpins;
    std::vector<int> reSpins;
    // The rule's type decides the kind: scatter and wild-scatter rules award free spins, and a
    // rule of any other type is listed under re-spins.
    for (const auto& rule : definition.Rules) {
        const bool scatter = rule.Type == slotdef::Scatter || rule.Type == slotdef::WildScatter;
        (scatter ? freeSpins : reSpins).push_back(rule.Awarded);
    }
    if (!freeSpins.empty()) features.push_back(Awards("free spins", freeSpins));
    if (!reSpins.empty()) features.push_back(Awards("re-spins", reSpins));
    if (!definition.FreeSpinTypes.empty())
        features.push_back(std::to_string(definition.FreeSpinTypes.size()) + " free-spin types");
    if (definition.Gift) features.push_back("gift symbols");
    // Chips: the symbols the traits name so, or the values the machine's cells carry on its screen.
    const MachineRegistry::Entry* entry = MachineRegistry::Find(code);
    // The registry may have no entry for the code, so the pointer is tested before its transcript
    // settings; the traits alone are then enough to name chips.
    if (!traits.Chips.empty() || (entry != nullptr && entry->Transcript.Cell)) features.push_back("chips");
    if (!traits.Anywhere.empty()) features.push_back("symbols paid anywhere");
    if (!traits.PayGroups.empty()) features.push_back("symbols that pay together");
    if (!traits.PaysAs.empty()) features.push_back("symbols that pay as others");
    if (!traits.ScatterWeights.empty()) features.push_back("a scatter that counts more than once");
    if (!definition.BetStripSets.empty()) features.push_back("strips by bet");
    return features;
}

// Code, name and source are set before the file is touched, so a machine with an unreadable
// definition still gets a row that identifies it.
Machine Describe(int code) {
    Machine machine;
    machine.Code = code;
    machine.Name = Options::MachineName(code);
    machine.BuiltIn = code == kBuiltIn;
    const std::filesystem::path file =
        gameserver::SlotsGameMachines::DefinitionsFolder() / gameserver::SlotsGameMachines::DefinitionFile(code);
    // Reading, parsing and collecting features share one try. When the read or the parse throws,
    // Rows stays empty, which Grid and Pays print as "-"; what was filled in before a later throw
    // stays.
    try {
        const std::string text = toolcli::ReadFile(file);
        const slotdef::Definition definition = slotdef::Definition::Parse(text);
        for (const auto& reel : definition.Reels) machine.Rows.push_back(reel.Rows);
        machine.Ways = definition.AllLine;
        // Lines is kept at 0 for a ways machine, whatever its definition lists; readers test Ways
        // first.
        machine.Lines = definition.AllLine ? 0 : static_cast<int>(definition.Lines.size());
        machine.Features = FeaturesOf(code, definition, *slotdef::MachineTraits::Of(code));
    } catch (const std::exception& e) {
        machine.Problem = e.what();
    }
    return machine;
}

// Multiplies the rows of the reels: five reels of 3 give 243, and rows 2-3-4-3-2 give 144. With no
// reels the product is 1, so Pays tests for empty rows before it calls this.
std::int64_t WaysOf(const Machine& machine) {
    std::int64_t ways = 1;
    for (const int rows : machine.Rows) ways *= rows;
    return ways;
}

// Text as wide as the column or wider comes back unchanged; the test also keeps the unsigned
// subtraction from wrapping.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

// Reads the definitions from disk anew on each call; nothing is cached between calls.
std::vector<Machine> All() {
    std::vector<int> codes = Options::PlayableCodes();
    std::sort(codes.begin(), codes.end());
    std::vector<Machine> machines;
    for (const int code : codes) machines.push_back(Describe(code));
    return machines;
}

// The empty case returns first because front() below needs at least one reel.
std::string Grid(const Machine& machine) {
    if (machine.Rows.empty()) return "-";
    const bool even = std::all_of(machine.Rows.begin(), machine.Rows.end(),
                                  [&machine](int rows) { return rows == machine.Rows.front(); });
    if (even) return std::to_string(machine.Rows.size()) + "x" + std::to_string(machine.Rows.front());
    std::string text;
    // The separator goes in front of a number once there is text, so rows 3, 4, 5 give "3-4-5"
    // with no dash at either end.
    for (const int rows : machine.Rows) text += (text.empty() ? "" : "-") + std::to_string(rows);
    return text;
}

// Without the first test a machine whose definition could not be parsed would read "0 lines", from
// the defaults of Lines and Ways.
std::string Pays(const Machine& machine) {
    if (machine.Rows.empty()) return "-";
    if (machine.Ways) return std::to_string(WaysOf(machine)) + " ways";
    return std::to_string(machine.Lines) + (machine.Lines == 1 ? " line" : " lines");
}

std::string Table(const std::vector<Machine>& machines) {
    struct Line {
        std::string code, name, grid, pays, source, features;
    };
    // The heading is an ordinary row, so it takes part in the width measurement and no column gets
    // narrower than its title.
    std::vector<Line> lines = {{"code", "name", "grid", "pays", "source", "features"}};
    for (const Machine& machine : machines) {
        std::string features;
        for (const auto& feature : machine.Features) features += (features.empty() ? "" : ", ") + feature;
        // The problem takes the place of the feature list, in the last column, where a long
        // message shifts nothing.
        if (!machine.Problem.empty()) features = "definition not read: " + machine.Problem;
        lines.push_back({std::to_string(machine.Code), machine.Name, Grid(machine), Pays(machine),
                         machine.BuiltIn ? "built in" : "download", features});
    }
    // Five widths for six columns: the features come last and need no padding.
    std::size_t widths[5] = {};
    for (const Line& line : lines) {
        const std::string* columns[] = {&line.code, &line.name, &line.grid, &line.pays, &line.source};
        for (std::size_t i = 0; i < 5; ++i) widths[i] = std::max(widths[i], columns[i]->size());
    }
    std::string text;
    for (const Line& line : lines) {
        // Codes are aligned right and the other columns left: under the four-letter heading, code
        // 16 gets two spaces in front. The subtraction cannot go below zero, as widths[0] is the
        // maximum over these same rows.
        std::string row = std::string(widths[0] - line.code.size(), ' ') + line.code + "  " +
                          Padded(line.name, widths[1]) + "  " + Padded(line.grid, widths[2]) + "  " +
                          Padded(line.pays, widths[3]) + "  " + Padded(line.source, widths[4]) + "  " + line.features;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + "\n";
    }
    return text;
}

// The keys of an nlohmann::json object come out sorted by name, not in the order set here. An
// empty list prints as "[]".
std::string Json(const std::vector<Machine>& machines) {
    nlohmann::json list = nlohmann::json::array();
    for (const Machine& machine : machines) {
        nlohmann::json entry;
        entry["code"] = machine.Code;
        entry["name"] = machine.Name;
        entry["built_in"] = machine.BuiltIn;
        // A reader can tell the two shapes apart by the "problem" key: with it, the grid, pay and
        // feature keys are left out rather than written as zeros.
        if (!machine.Problem.empty()) {
            entry["problem"] = machine.Problem;
        } else {
            entry["reels"] = machine.Rows.size();
            entry["rows"] = machine.Rows;
            // Exactly one of "ways" and "lines" is written, so the key itself tells how the
            // machine pays.
            if (machine.Ways) {
                entry["ways"] = WaysOf(machine);
            } else {
                entry["lines"] = machine.Lines;
            }
            entry["features"] = machine.Features;
        }
        list.push_back(std::move(entry));
    }
    return list.dump(2) + "\n";
}

}  // namespace machinelist
