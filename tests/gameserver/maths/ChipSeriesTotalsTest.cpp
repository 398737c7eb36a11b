// The free spins' total of the chip machines (the room reply's win_sum, which a resumed client shows) against the
// coins the free spins paid: a free spin that lands a full grid pays its collection with the spin, and the total
// takes it once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

// A machine's shipped definition with every strip showing only chips (`chip`): every spin lands a full grid.
std::shared_ptr<const slotmaths::SlotMachine> AllChips(int code, const std::string& chip) {
    const auto file = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                      slotmaths::MachineFiles::FileName(code);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string strips = chip + "." + chip + "." + chip + "." + chip + "." + chip;
    std::string edited = text.str();
    int reels = 0;
    for (auto at = edited.find("<ReelData "); at != std::string::npos; at = edited.find("<ReelData ", at + 1)) {
        const auto value = edited.find(" Value=\"", at) + 8;
        edited.replace(value, edited.find('"', value) - value, strips);
        ++reels;
    }
    EXPECT_GT(reels, 0);
    return slotmaths::MachineFiles::FromText(edited);
}

TEST(ChipSeriesTotalsTest, AFreeSpinThatLandsAFullGridAddsItsWinToTheFreeSpinsTotalOnce) {
    struct Case {
        const char* name;
        int code;
        const char* chip;
    };
    for (const Case& c : {Case{"Zeduza's blocks", 53, "12"}, Case{"Vivuve's chips", 60, "12"}}) {
        const auto machine = AllChips(c.code, c.chip);
        slotmaths::SeriesState state;
        state.Bet = 2000;
        state.FreeLeft = 3;
        state.FreeDone = 2;
        state.FreeWon = 7000;
        slotmaths::SpinRandom random(5);
        slotmaths::BasePools pools(4);
        slotmaths::SpinOutcome out;
        machine->Play(state, 2000, random, out, nullptr, &pools);
        ASSERT_EQ(out.Played, slotmaths::SpinOutcome::Kind::Free) << c.name;
        ASSERT_GT(out.Win, 0) << c.name;
        EXPECT_EQ(state.FreeWon, 7000 + out.Win) << c.name;
        ProtoMessage::JoinRoomResp room;
        slotmaths::SpinReply::WriteRoom(*machine, state, room);
        EXPECT_EQ(room.win_sum, 7000 + out.Win) << c.name << ": the total a resumed client shows";
    }
}

}  // namespace
