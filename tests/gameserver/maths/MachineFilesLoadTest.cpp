// MachineFiles::Load reads a folder's files on several workers: what it loads and what it skips (with why) come out
// in the order of the file names whatever worker read which, and a folder without definitions gives none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"

namespace {

using slotmaths::MachineFiles;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(MachineFilesLoad, KeepsTheOrderOfTheCodesAndSaysWhyAFileIsLeftOut) {
    const auto folder = gameservertest::FreshFolder("machine-files-load");
    EXPECT_TRUE(MachineFiles::Load(folder).Machines.empty());
    EXPECT_TRUE(MachineFiles::Load(folder).Skipped.empty());

    // More files than workers, good ones and bad ones side by side; as text the names would sort SlotMachine_15_
    // before SlotMachine_1_.
    const std::vector<int> shipped = {1, 3, 6, 15, 38, 54, 70, 82};
    for (const int code : shipped) Write(folder / MachineFiles::FileName(code), gameservertest::ShippedText(code));
    Write(folder / MachineFiles::FileName(2), "not a definition");
    Write(folder / MachineFiles::FileName(12), gameservertest::ShippedText(15));   // Version 15 under code 12
    Write(folder / "SlotMachine_7_SlotData.txt", gameservertest::ShippedText(1));  // not a definition's name

    const auto loaded = MachineFiles::Load(folder);
    std::vector<int> codes;
    for (const auto& machine : loaded.Machines) codes.push_back(machine->Definition().Version);
    EXPECT_EQ(codes, (std::vector<int>{1, 3, 6, 15, 38, 54, 70, 82}));
    ASSERT_EQ(loaded.Skipped.size(), 2u);
    EXPECT_NE(loaded.Skipped[0].find("SlotMachine_2_SlotData.xml skipped: "), std::string::npos) << loaded.Skipped[0];
    EXPECT_NE(loaded.Skipped[1].find("SlotMachine_12_SlotData.xml skipped: its Version 15 is not the code"),
              std::string::npos)
        << loaded.Skipped[1];
    std::filesystem::remove_all(folder);
}
