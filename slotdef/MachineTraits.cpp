/*
 * Finds and parses the XML traits of one machine, then keeps the result for the life of the
 * process under its assets root and code. Of looks in that shared store first; on a miss it loads
 * both texts and hands them to MachineTraits::Read, which picks one Traits element and passes it
 * to a TraitsReader. The reader starts from the defaults and replaces a value when its text passes
 * the checks, so bad input ends in a log line, not in a failed load. One mutex guards the two
 * static maps of Of; parsing touches neither and runs unlocked.
 */
#include "slotdef/MachineTraits.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <pugixml.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace slotdef {
namespace {

// Where the built-in resources keep the definitions and the traits of machines without one.
constexpr const char* kDefinitionFormat = "SlotMachines/SlotMachine_";
constexpr const char* kDefinitionSuffix = "_SlotData";
// The traits file lies outside SlotMachines/, where every file is a machine's definition.
constexpr const char* kTraitsFile = "Data/MachineTraits";
constexpr char kTierSeparator = '|';
constexpr char kIdSeparator = ',';

// The parts of `text` between `separator`s (one part for a text without one).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // An empty text gives one empty part, and a closing separator gives an empty last one: "A|B|"
    // becomes "A", "B" and "". The parts are views into the text, which has to outlive them.
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// The whole of `text` as a number from low to high, or nothing.
std::optional<std::int32_t> ReadNumber(std::string_view text, std::int32_t low, std::int32_t high) {
    std::int32_t value = 0;
    // from_chars skips no blanks, takes no plus sign and reports overflow as an error. It stops at
    // the first character that is no digit, so the comparison of end with the text's end is what
    // turns down "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

class TraitsReader {
public:
    TraitsReader(std::int32_t code, std::string where) : code_(code), where_(std::move(where)) {}

    MachineTraits Read(const pugi::xml_node& node) {
        MachineTraits traits;
        Flag(node, "Portrait", traits.Portrait);
        Flag(node, "BetItems", traits.BetItems);
        Flag(node, "DecimalBet", traits.DecimalBet);
        Flag(node, "JackpotBaseList", traits.JackpotBaseList);
        Flag(node, "ConfiguredJackpot", traits.ConfiguredJackpot);
        Flag(node, "FirstOfferCountdown", traits.FirstOfferCountdown);
        Cover(node, traits.Cover);
        Tiers(node, traits.JackpotTiers);
        for (const pugi::xml_node role : node.children()) {
            const std::string_view name = role.name();
            if (name == "PaysAs") {
                // Both attributes are read before the test, so a role with two bad values logs
                // both; the role is dropped as a whole if either fails.
                const auto id = Id(role, "Id");
                const auto as = Id(role, "As");
                if (id && as) traits.PaysAs.push_back({*id, *as});
            } else if (name == "ScatterWeight") {
                const auto id = Id(role, "Id");
                const auto weight = Number(role, "Weight", 1, MachineTraits::MaxSymbolId);
                if (id && weight) traits.ScatterWeights.push_back({*id, *weight});
            } else if (name == "Anywhere") {
                if (const auto id = Id(role, "Id")) traits.Anywhere.push_back(*id);
            } else if (name == "Chip") {
                if (const auto id = Id(role, "Id")) traits.Chips.push_back(*id);
            } else if (name == "PayGroup") {
                if (auto group = Group(role)) traits.PayGroups.push_back(std::move(*group));
            } else if (role.type() == pugi::node_element) {
                // Text between the roles is a child node as well; the type test above keeps it
                // from being reported as a role.
                Problem("has the unknown role <" + std::string(name) + ">");
            }
        }
        return traits;
    }

    void Problem(const std::string& what) const {
        engine::Debug::LogError("Machine " + std::to_string(code_) + " traits (" + where_ + ") " + what);
    }

private:
    void Flag(const pugi::xml_node& node, const char* name, bool& value) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return;
        const std::string_view text = attribute.value();
        if (text == "true") {
            value = true;
        } else if (text == "false") {
            value = false;
        } else {
            Problem(std::string(name) + " \"" + std::string(text) + "\" is not true or false");
        }
    }

    void Cover(const pugi::xml_node& node, CoverRule& rule) const {
        const pugi::xml_attribute attribute = node.attribute("Cover");
        if (!attribute) return;
        static const std::map<std::string_view, CoverRule> rules = {{"None", CoverRule::None},
                                                                    {"ByReel", CoverRule::ByReel},
                                                                    {"ByIds", CoverRule::ByIds},
                                                                    {"ByIndex", CoverRule::ByIndex}};
        const auto found = rules.find(attribute.value());
        if (found == rules.end()) {
            Problem("Cover \"" + std::string(attribute.value()) + "\" is no cover rule");
            return;
        }
        rule = found->second;
    }

    void Tiers(const pugi::xml_node& node, MachineTraits::TierWords& words) const {
        const pugi::xml_attribute attribute = node.attribute("JackpotTiers");
        if (!attribute) return;
        const std::vector<std::string_view> parts = Split(attribute.value(), kTierSeparator);
        if (parts.size() > MachineTraits::JackpotTypes) {
            Problem("JackpotTiers names more than " + std::to_string(MachineTraits::JackpotTypes) + " tiers");
            return;
        }
        // Types beyond the named ones end up empty, not with their default word: "A|B" gives A for
        // type 0, B for type 1 and "" for 2 to 5. The size check above keeps the index inside the
        // array.
        MachineTraits::TierWords read{};
        for (std::size_t type = 0; type < parts.size(); ++type) read[type] = std::string(parts[type]);
        words = std::move(read);
    }

    std::optional<std::int32_t> Number(const pugi::xml_node& node, const char* name, std::int32_t low,
                                       std::int32_t high) const {
        // A missing attribute reads as empty text in pugixml, which ReadNumber refuses, so leaving
        // out Id or Weight is logged like a bad number.
        const std::string_view text = node.attribute(name).value();
        const auto value = ReadNumber(text, low, high);
        if (!value)
            Problem(std::string("<") + node.name() + "> " + name + " \"" + std::string(text) + "\" is not a number from " +
                    std::to_string(low) + " to " + std::to_string(high));
        return value;
    }

    std::optional<std::int32_t> Id(const pugi::xml_node& node, const char* name) const {
        return Number(node, name, 1, MachineTraits::MaxSymbolId);
    }

    std::optional<std::vector<std::int32_t>> Group(const pugi::xml_node& node) const {
        const std::string_view ids = node.attribute("Ids").value();
        std::vector<std::int32_t> group;
        // One bad part drops the whole group: "1,,2" and "1, 2" both fail, the second for its
        // blank. Split gives at least one part, so a group that is kept has a first member, which
        // LeadsPayGroup takes with front().
        for (const std::string_view part : Split(ids, kIdSeparator)) {
            const auto id = ReadNumber(part, 1, MachineTraits::MaxSymbolId);
            if (!id) {
                Problem("<PayGroup> Ids \"" + std::string(ids) + "\" is not a list of ids");
                return std::nullopt;
            }
            group.push_back(*id);
        }
        return group;
    }

    std::int32_t code_;
    std::string where_;
};

std::string DefinitionName(std::int32_t code) { return kDefinitionFormat + std::to_string(code) + kDefinitionSuffix; }

// The <Traits> of machine `code` in the traits file, or an empty node.
pugi::xml_node InTraitsFile(const pugi::xml_document& file, std::int32_t code, const TraitsReader& reader) {
    pugi::xml_node found;
    for (const pugi::xml_node node : file.child("MachineTraits").children("Traits")) {
        // A Traits element without Code reads as -1 and so matches no machine code of 0 or above.
        if (node.attribute("Code").as_llong(-1) != code) continue;
        if (found) {
            reader.Problem("are listed twice in the traits file; the first counts");
            break;
        }
        // The loop runs on after a match just to notice a second entry.
        found = node;
    }
    return found;
}

}  // namespace

const MachineTraits::TierWords& MachineTraits::DefaultTierWords() {
    static const TierWords words = {"GRAND", "MAJOR", "MINOR", "MINI", "the", ""};
    return words;
}

MachineTraits MachineTraits::Read(std::int32_t code, std::string_view definition, std::string_view traitsFile) {
    pugi::xml_node fromDefinition;
    // Nodes are handles into their document, so both documents are declared at function level to
    // live until the chosen node has been read.
    pugi::xml_document definitionDocument;
    // Empty text stands for a file that is not there; parsing it would fail and log a problem for
    // it.
    if (!definition.empty()) {
        if (definitionDocument.load_buffer(definition.data(), definition.size())) {
            fromDefinition = definitionDocument.child("SlotData").child("Traits");
        } else {
            TraitsReader(code, "definition").Problem("are not read: the definition does not parse");
        }
    }
    pugi::xml_node fromFile;
    pugi::xml_document fileDocument;
    const TraitsReader fileReader(code, "traits file");
    if (!traitsFile.empty()) {
        if (fileDocument.load_buffer(traitsFile.data(), traitsFile.size())) {
            fromFile = InTraitsFile(fileDocument, code, fileReader);
        } else {
            fileReader.Problem("are not read: the traits file does not parse");
        }
    }
    // The two elements are not merged: a role given in the traits file alone is lost once the
    // definition has Traits of its own.
    if (fromDefinition) {
        if (fromFile) TraitsReader(code, "definition").Problem("are in the traits file too; the definition's count");
        return TraitsReader(code, "definition").Read(fromDefinition);
    }
    if (fromFile) return TraitsReader(code, "traits file").Read(fromFile);
    return MachineTraits{};
}

std::shared_ptr<const MachineTraits> MachineTraits::Of(std::int32_t code) {
    static std::mutex mutex;
    // By assets root, then code; a root's traits file is read once. The files are read and parsed outside the
    // lock, so that machines loaded side by side do not wait for each other; the first traits kept count.
    static std::map<std::string, std::map<std::int32_t, std::shared_ptr<const MachineTraits>>> machines;
    static std::map<std::string, std::shared_ptr<const std::string>> traitsFiles;
    const std::string root = engine::Resources::assetsRoot();
    std::shared_ptr<const std::string> file;
    {
        const std::lock_guard lock(mutex);
        auto& known = machines[root];
        if (const auto found = known.find(code); found != known.end()) return found->second;
        if (const auto found = traitsFiles.find(root); found != traitsFiles.end()) file = found->second;
    }
    if (!file) {
        // A failed load becomes empty text and is kept like a real file, so later machines of this
        // root do not try again.
        auto read = std::make_shared<const std::string>(engine::Resources::LoadText(kTraitsFile).value_or(""));
        const std::lock_guard lock(mutex);
        // Another thread may have stored its copy since the first lock; try_emplace then leaves
        // that one in place and file points to it.
        file = traitsFiles.try_emplace(root, std::move(read)).first->second;
    }
    const std::string definition = engine::Resources::LoadText(DefinitionName(code)).value_or("");
    auto traits = std::make_shared<const MachineTraits>(Read(code, definition, *file));
    const std::lock_guard lock(mutex);
    // Callers racing for one code get the same object: traits that come second are dropped in
    // favour of the stored ones. Defaults are stored too, so a definition added later goes unseen
    // while the process runs.
    return machines[root].try_emplace(code, std::move(traits)).first->second;
}

std::string MachineTraits::TierWord(std::int32_t type) const {
    // The check comes before the cast, as a negative type would turn into a huge index.
    if (type < 0 || type >= static_cast<std::int32_t>(JackpotTypes)) return {};
    return JackpotTiers[static_cast<std::size_t>(type)];
}

std::int32_t MachineTraits::ScatterWeightOf(std::int32_t id) const {
    // With an id listed twice the first weight counts: 15 with 2, then 15 with 5, gives 2.
    for (const ScatterWeightRole& role : ScatterWeights) {
        if (role.Id == id) return role.Weight;
    }
    return 1;
}

std::int32_t MachineTraits::PayGroupOf(std::int32_t id) const {
    for (std::size_t group = 0; group < PayGroups.size(); ++group) {
        // Groups 1,2 and 2,3 give 0 for id 2 and 1 for id 3; SamePayGroup compares these
        // positions.
        if (std::find(PayGroups[group].begin(), PayGroups[group].end(), id) != PayGroups[group].end())
            return static_cast<std::int32_t>(group);
    }
    return -1;
}

std::int32_t MachineTraits::HighestScatterWeight() const {
    std::int32_t highest = 1;
    // Repeated entries that ScatterWeightOf passes over count here too, so the result is an upper
    // bound for what it returns.
    for (const ScatterWeightRole& role : ScatterWeights) highest = std::max(highest, role.Weight);
    return highest;
}

}  // namespace slotdef
