#pragma once
// The machine definitions of a folder, as the server and the return-to-player tool read them: every file named
// "SlotMachine_<code>_SlotData.xml", in the order of their names, each played by a SlotMachine. A file that does
// not read, does not parse or whose Version is not the code in its name is left out, with the reason.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

class MachineFiles {
public:
    struct Loaded {
        std::vector<std::shared_ptr<const SlotMachine>> Machines;
        // "<file> skipped: <reason>" for each file left out.
        std::vector<std::string> Skipped;
    };

    // The most files Load reads at once.
    static constexpr std::size_t LoadWorkers = 8;

    static std::string FileName(int machineId);
    static Loaded Load(const std::filesystem::path& folder);
    // The definition of one file; throws DefinitionError naming what is wrong.
    static std::shared_ptr<const SlotMachine> LoadFile(const std::filesystem::path& file);
    // The machine of a definition's text, with the rules of its code read from the same text; throws as LoadFile.
    static std::shared_ptr<const SlotMachine> FromText(std::string_view text);
};

}  // namespace slotmaths
