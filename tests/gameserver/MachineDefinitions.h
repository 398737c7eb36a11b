#pragma once
// The machines the assets define: the codes of the definition files in the server's definitions folder
// (SlotMachine_<code>_SlotData.xml), ascending. Tests that cover every machine iterate over these, and the band
// each machine's return to player is certified in, one per definition (MachineRegistryTests holds every definition
// but the built-in machine's to having a server entry, which names the band).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace machinetest {

inline std::vector<int> DefinitionCodes() {
    static const std::regex name(R"(SlotMachine_(\d+)_SlotData\.xml)");
    std::vector<int> codes;
    for (const auto& file : std::filesystem::directory_iterator(gameserver::SlotsGameMachines::DefinitionsFolder())) {
        std::smatch match;
        const auto leaf = file.path().filename().string();
        if (std::regex_match(leaf, match, name)) codes.push_back(std::stoi(match[1].str()));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The band each machine's return to player is certified in (slotmaths::RtpBand): its server entry's
// (slotmaths::MachineEntry), the default band for a definition without one (the built-in machine).
struct RtpBand {
    int Code = 0;
    double Low = 0.85;
    double High = 0.98;
    std::int64_t Spins = 400'000;
};

inline const std::vector<RtpBand>& RtpBands() {
    static const std::vector<RtpBand> bands = [] {
        std::vector<RtpBand> all;
        for (const int code : DefinitionCodes()) {
            const auto* entry = slotmaths::MachineEntry::Find(code);
            const slotmaths::RtpBand band = entry ? entry->Band : slotmaths::RtpBand{};
            all.push_back({code, band.Low, band.High, band.Spins});
        }
        return all;
    }();
    return bands;
}

// The band of a machine code; null for a code without one.
inline const RtpBand* RtpBandOf(int code) {
    const auto& bands = RtpBands();
    const auto found = std::find_if(bands.begin(), bands.end(), [code](const RtpBand& b) { return b.Code == code; });
    return found == bands.end() ? nullptr : &*found;
}

}  // namespace machinetest
