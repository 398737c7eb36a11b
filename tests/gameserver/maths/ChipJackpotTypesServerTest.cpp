// The chip machines' jackpots as their servers list them: each won pool is typed grand 0 to mini 3
// (slotdef::ChipJackpotTypes), and a stored round's listed type reads back as the same pool. The lowest and the
// highest tier of each machine, played on its shipped definition.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "slotdef/hold/Rules_Vivuve.h"
#include "slotdef/hold/Rules_Zeduza.h"
#include "tests/TestPaths.h"
#include "tools/gameserver/maths/features/HoldAndSpinBlocks.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_Zeduza.h"

namespace {

using slotdef::ChipJackpotTypes;
using slotmaths::SpinOutcome;

constexpr std::int64_t kBet = 2000;

std::shared_ptr<const slotmaths::SlotMachine> Machine(int code) {
    const auto dir = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";
    return slotmaths::MachineFiles::LoadFile(dir / slotmaths::MachineFiles::FileName(code));
}

// A 5 x 3 window of plain symbol 1 with `chips` at their server cell indexes.
slotmaths::Grid Window(std::vector<std::pair<int, std::int32_t>> chips, std::int32_t fill = 1) {
    slotmaths::Grid window;
    window.Resize(5, 3);
    for (auto& cell : window.Cells) cell = fill;
    for (const auto& [at, id] : chips) window.Cells[static_cast<std::size_t>(at)] = id;
    return window;
}

// The machine's own rules after a spin that shows the window.
std::vector<ProtoMessage::JackpotResult> AfterSpin(const slotmaths::SlotMachine& machine, slotmaths::Grid window,
                                                   SpinOutcome::Kind played) {
    SpinOutcome out;
    out.Bet = kBet;
    out.Played = played;
    out.Window = std::move(window);
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(7);
    slotmaths::BasePools pools(ChipJackpotTypes::Tiers);
    machine.Rules()->AfterSpin(machine.Definition(), state, random, pools, out);
    return out.Jackpots;
}

// Zeduza's block collection with every block drawn as the tier's pool.
std::vector<ProtoMessage::JackpotResult> ZeduzaBlock(int tier) {
    auto settings = slotmaths::HoldAndSpin_Zeduza::Blocks();
    settings.Draws = {{slotdef::Rules_Zeduza::TierNames[static_cast<std::size_t>(tier)], 1}};
    const slotmaths::HoldAndSpinBlocks blocks(settings);
    SpinOutcome out;
    out.Window = Window({{7, slotdef::Rules_Zeduza::Chip}});
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(7);
    slotmaths::BasePools pools(ChipJackpotTypes::Tiers);
    blocks.Collect(kBet, random, pools, state, out);
    return out.Jackpots;
}

TEST(ChipJackpotTypesServerTest, EachMachineListsItsLowestAndHighestTierByTheSharedTypesAndReadsThemBack) {
    using Davizivu = slotdef::Rules_Davizivu;
    using Vivuve = slotdef::Rules_Vivuve;
    // Davizivu: reels 0 and 1 match on 2 (cells 0 and 1), reel 2 shows chips, reel 3 none.
    const auto davizivu = [](std::int32_t chip) {
        return Window({{0, 2}, {1, 2}, {2, chip}, {7, Davizivu::FirstChip}}, 5);
    };
    struct Case {
        const char* name;
        int code;
        int tier;
        std::function<std::vector<ProtoMessage::JackpotResult>(const slotmaths::SlotMachine&)> play;
    };
    const Case cases[] = {
        {"Vivuve: a mini chip in a free spin's middle row", 60, ChipJackpotTypes::MiniTier,
         [](const auto& m) { return AfterSpin(m, Window({{5, Vivuve::MiniChip}}), SpinOutcome::Kind::Free); }},
        {"Vivuve: a full grid's grand", 60, ChipJackpotTypes::GrandTier,
         [](const auto& m) { return AfterSpin(m, Window({}, 13), SpinOutcome::Kind::Base); }},
        {"Zeduza: a mini block", 53, ChipJackpotTypes::MiniTier, [](const auto&) { return ZeduzaBlock(0); }},
        {"Zeduza: a grand block", 53, ChipJackpotTypes::GrandTier, [](const auto&) { return ZeduzaBlock(3); }},
        {"Davizivu: a mini chip", 61, ChipJackpotTypes::MiniTier,
         [&](const auto& m) { return AfterSpin(m, davizivu(Davizivu::JackpotChips[0]), SpinOutcome::Kind::Base); }},
        {"Davizivu: a grand chip", 61, ChipJackpotTypes::GrandTier,
         [&](const auto& m) { return AfterSpin(m, davizivu(Davizivu::JackpotChips[3]), SpinOutcome::Kind::Base); }},
    };
    for (const Case& c : cases) {
        const auto machine = Machine(c.code);
        ASSERT_NE(machine->Rules(), nullptr) << c.name;
        const auto listed = c.play(*machine);
        ASSERT_EQ(listed.size(), 1u) << c.name;
        EXPECT_EQ(listed[0].type, c.tier == ChipJackpotTypes::GrandTier ? 0 : 3) << c.name;
        EXPECT_GT(listed[0].value, 0) << c.name;
        EXPECT_EQ(machine->Rules()->PoolOfJackpot(listed[0]), c.tier) << c.name << ": read back from a stored round";
    }
}

TEST(ChipJackpotTypesServerTest, ATypeOutsideThePoolsNamesNone) {
    for (const std::int32_t type : {-1, ChipJackpotTypes::Tiers}) EXPECT_EQ(ChipJackpotTypes::TierOfType(type), -1);
    for (const int tier : {-1, ChipJackpotTypes::Tiers}) EXPECT_EQ(ChipJackpotTypes::TypeOfTier(tier), -1);
}

}  // namespace
