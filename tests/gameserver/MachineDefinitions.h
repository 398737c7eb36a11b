#pragma once
// The machines the assets define: the codes of the definition files in the server's definitions folder
// (SlotMachine_<code>_SlotData.xml), ascending. Tests that cover every machine iterate over these, and the band
// each machine's return to player is certified in, one entry per definition (MachineRegistryTests holds every
// definition to having one).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tools/gameserver/SlotsGameMachines.h"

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

// The return to player a machine is certified in: the 99 % interval of a run of Spins paid spins lies inside
// (Low, High). A machine whose spins spread widely (a rare, large series) certifies on a longer run.
struct RtpBand {
    int Code = 0;
    double Low = 0.85;
    double High = 0.98;
    std::int64_t Spins = 400'000;
};

inline const std::vector<RtpBand>& RtpBands() {
    constexpr std::int64_t Spread = 2'000'000;  // a spin's return spreads by about nine bets and more
    static const std::vector<RtpBand> bands = {
        {1, 0.85, 0.98},
        {2, 0.85, 0.98},
        {3, 0.85, 0.98},
        {4, 0.85, 0.98},
        {6, 0.85, 0.98},
        {7, 0.85, 0.98, Spread},
        {8, 0.85, 0.98},
        {9, 0.85, 0.98, Spread},
        {10, 0.85, 0.98},
        {11, 0.85, 0.98},
        {12, 0.85, 0.98},
        {13, 0.85, 0.98},
        {14, 0.85, 0.98},
        {15, 0.85, 0.98},
        {16, 0.85, 0.98, 4 * Spread},
        {17, 0.85, 0.98, 4 * Spread},
        {18, 0.85, 0.98, 4 * Spread},
        {19, 0.85, 0.98, 4 * Spread},
        {20, 0.85, 0.98, 4 * Spread},
        {21, 0.85, 0.98, Spread},
        {22, 0.85, 0.98, 4 * Spread},
        {23, 0.85, 0.98},
        {24, 0.85, 0.98, 4 * Spread},
        {25, 0.85, 0.98, 4 * Spread},
        {26, 0.85, 0.98, 4 * Spread},
        {27, 0.85, 0.98, 4 * Spread},
        {28, 0.85, 0.98, 4 * Spread},
        {29, 0.85, 0.98, 4 * Spread},
        {30, 0.85, 0.98, 4 * Spread},
        {31, 0.85, 0.98, 4 * Spread},
        {32, 0.85, 0.98, 4 * Spread},
        {33, 0.85, 0.98, 4 * Spread},
        {34, 0.85, 0.98, 4 * Spread},
        {35, 0.85, 0.98, 4 * Spread},
        {36, 0.85, 0.98, 4 * Spread},
        {37, 0.85, 0.98, 4 * Spread},
        {38, 0.85, 0.98, 4 * Spread},
        {39, 0.85, 0.98, 4 * Spread},
        {40, 0.85, 0.98, 4 * Spread},
        {41, 0.85, 0.98, 4 * Spread},
        {42, 0.85, 0.98, 4 * Spread},
        {43, 0.85, 0.98, 4 * Spread},
        {47, 0.85, 0.98, 4 * Spread},
        {48, 0.85, 0.98, 4 * Spread},
        {49, 0.85, 0.98, Spread},
        {50, 0.85, 0.98, 4 * Spread},
        {51, 0.85, 0.98, 4 * Spread},
        {52, 0.85, 0.98, 4 * Spread},
        {57, 0.85, 0.98, 4 * Spread},
        {62, 0.85, 0.98, 4 * Spread},
        {66, 0.85, 0.98, 4 * Spread},
        {68, 0.85, 0.98, 4 * Spread},
        {72, 0.85, 0.98, 4 * Spread},
        {73, 0.85, 0.98, 4 * Spread},
        {74, 0.85, 0.98, 4 * Spread},
        {75, 0.85, 0.98, 4 * Spread},
        {76, 0.85, 0.98, 4 * Spread},
        {78, 0.85, 0.98, 4 * Spread},
        {80, 0.85, 0.98, 4 * Spread},
        {81, 0.85, 0.98, 4 * Spread},
        {84, 0.85, 0.98, 4 * Spread},
        {85, 0.85, 0.98, 4 * Spread},
        {86, 0.85, 0.98, 4 * Spread},
    };
    return bands;
}

// The band of a machine code; null for a code without one.
inline const RtpBand* RtpBandOf(int code) {
    const auto& bands = RtpBands();
    const auto found = std::find_if(bands.begin(), bands.end(), [code](const RtpBand& b) { return b.Code == code; });
    return found == bands.end() ? nullptr : &*found;
}

}  // namespace machinetest
