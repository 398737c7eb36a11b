/*
 * Turns a folder of XML definitions into playable machines: Load picks files by name, LoadFile
 * reads the text of one, and FromText parses it and joins the definition with its machine's rules.
 * Within Load, a DefinitionError thrown on that path costs only its own file, which is reported in
 * Skipped. Callers that already hold the text can enter at FromText.
 */
#include "tools/gameserver/maths/MachineFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace slotmaths {

namespace {

const std::regex& NamePattern() {
    static const std::regex name("SlotMachine_([0-9]{1,6})_SlotData\\.xml");
    return name;
}

}  // namespace

std::string MachineFiles::FileName(int machineId) {
    return "SlotMachine_" + std::to_string(machineId) + "_SlotData.xml";
}

std::shared_ptr<const SlotMachine> MachineFiles::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this check, because copying nothing marks text as failed and not in;
    // its empty text goes on to Parse.
    if (!in) throw DefinitionError("cannot be read");
    return FromText(text.str());
}

std::shared_ptr<const SlotMachine> MachineFiles::FromText(std::string_view text) {
    auto definition = MachineDefinition::Parse(text);
    auto rules = MachineRules::For(definition.Version, text);
    return std::make_shared<const SlotMachine>(std::move(definition), std::move(rules));
}

MachineFiles::Loaded MachineFiles::Load(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && std::regex_match(entry.path().filename().string(), NamePattern())) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable; it sorts as text,
    // which puts machine 10 before machine 2.
    std::sort(files.begin(), files.end());
    Loaded loaded;
    for (const auto& file : files) {
        std::smatch code;
        // The match results keep iterators into this string, so it must outlive them.
        const std::string filename = file.filename().string();
        std::regex_match(filename, code, NamePattern());
        try {
            auto machine = LoadFile(file);
            // Compared as text, so a name with 007 does not match Version 7.
            if (std::to_string(machine->Definition().Version) != code[1].str()) {
                throw DefinitionError("its Version " + std::to_string(machine->Definition().Version) +
                                      " is not the code in its name");
            }
            loaded.Machines.push_back(std::move(machine));
        } catch (const DefinitionError& e) {
            loaded.Skipped.push_back(file.string() + " skipped: " + e.what());
        }
    }
    return loaded;
}

}  // namespace slotmaths
