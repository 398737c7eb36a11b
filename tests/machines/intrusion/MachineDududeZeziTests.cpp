// DududeZezi at 45 frames per second with scripted replies on its own definition: the theme the server named one
// spin ahead rewrites every mystery symbol of the strips for exactly one spin, and a mystery symbol laid without a
// theme shows a plain symbol; an 8-spin series counts its ordinary spins and its last one apart, lays a jar before
// each spin over the last spin's wilds (none before the first), turns the jars wild before the last spin, which
// reads its own strips and holds its landed wilds at once, and the overlays stay until the next base spin; a
// resumed series lays the room's jars and turns them before its last spin; landing effects, anticipation and the
// collected scatters follow the series (none shown in one of more than 30 free spins).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "machines/intrusion/SlotMachineController_DududeZezi.h"
#include "slotdef/intrusion/Rules_DududeZezi.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_DududeZezi;
using Rules = slotdef::Rules_DududeZezi;

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Theme(std::int32_t id) {
    auto theme = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    theme->first_theme = id;
    return theme;
}

// Where each strip set holds the mystery symbol as its texts give it.
std::vector<std::pair<std::int32_t, std::size_t>> MysteryPlaces(const Machine::SymbolDic& set) {
    std::vector<std::pair<std::int32_t, std::size_t>> places;
    for (const auto& [reel, strip] : set)
        for (std::size_t i = 0; i < strip.size(); ++i)
            if (strip[i] && strip[i]->Id == Rules::MysteryId) places.emplace_back(reel, i);
    return places;
}

std::vector<std::int32_t> IdsAt(const Machine::SymbolDic& set, const std::vector<std::pair<std::int32_t, std::size_t>>& at) {
    std::vector<std::int32_t> ids;
    for (const auto& [reel, i] : at) ids.push_back(set.at(reel)[i]->Id);
    return ids;
}

// Records the reel and symbol of every cell that starts its landing effect.
class Probe : public Machine {
public:
    class OwnGrid;
    Probe();
    std::vector<std::pair<std::int32_t, std::int32_t>> landed;
};

// The reels Probe plays on, with the steps of its own.
class Probe::OwnGrid : public SlotMachineController_DududeZezi::OwnGrid {
public:
    explicit OwnGrid(Probe& machine) : SlotMachineController_DududeZezi::OwnGrid(machine), machine_(machine) {}

    void CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol) override {
        SlotMachineController_DududeZezi::OwnGrid::CellLandingEffectStart(cell, symbol);
        for (const auto& [reel, cells] : CurReelSymbolResultListDic)
            if (std::any_of(cells.begin(), cells.end(), [&](const auto& at) { return at.get() == &cell; }))
                Machine().landed.push_back({reel, symbol.Id});
    }

private:
    Probe& Machine() const { return machine_; }
    Probe& machine_;
};
inline Probe::Probe() : SlotMachineController_DududeZezi(std::make_unique<OwnGrid>(*this)) {}

class MachineDududeZeziTest : public classictest::ClassicMachineTest {
protected:
    template <class M = Machine>
    M* Built() {
        return BuildClassic<M>(43, {}, true);
    }
    // A losing reply with `grid` (cell n = reel n mod 5, row n div 5 from the top) naming `next` as the next theme.
    void Answer(std::vector<std::int32_t> grid, std::shared_ptr<ProtoMessage::RudevIntusionResultResp> next,
                int freeSpins = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.rudev_intrusion_result = next;
            reply.free_spin_num = freeSpins;
        });
    }
    static std::vector<std::int32_t> Plain() { return {1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7}; }
    // The overlay at a cell of the server's numbering; none when its slot is empty.
    static SymbolController* OverlayAtCell(const Machine& machine, int cell) {
        return machine.OverlayAt(cell % Rules::Reels, Rules::Rows - 1 - cell / Rules::Reels);
    }
};

TEST_F(MachineDududeZeziTest, TheThemeRewritesEveryMysterySymbolForOneSpin) {
    room->rudev_intrusion_result = Theme(8);
    auto* machine = Built();
    ASSERT_TRUE(machine->DududeZeziIntusionResultRespNext);
    const auto places = MysteryPlaces(machine->Grid().CurReelSymbolDataListDic);
    const auto freePlaces = MysteryPlaces(machine->Grid().CurReelSymbolDataListDic_FreeSpin);
    const auto lastPlaces = MysteryPlaces(machine->CurReelSymbolDataListDic_FreeSpinLast);
    ASSERT_FALSE(places.empty());
    ASSERT_FALSE(lastPlaces.empty());
    // The first screen shows neither the mystery symbol nor the wild.
    for (std::int32_t r = 0; r < machine->Grid().CurReelDataCount; ++r) {
        for (const auto& cell : machine->Grid().CurReelSymbolListDic[r]) {
            ASSERT_TRUE(cell && cell->CurSymbolData);
            EXPECT_NE(cell->CurSymbolData->Id, Rules::MysteryId);
            EXPECT_NE(cell->CurSymbolData->Id, Rules::WildId);
        }
    }

    Answer(Plain(), Theme(9));
    Dispatcher::Dispatch("Spin");
    Step();
    ASSERT_EQ(Count("SpinStart"), 1);
    EXPECT_EQ(IdsAt(machine->Grid().CurReelSymbolDataListDic, places), std::vector<std::int32_t>(places.size(), 8));
    EXPECT_EQ(IdsAt(machine->Grid().CurReelSymbolDataListDic_FreeSpin, freePlaces),
              std::vector<std::int32_t>(freePlaces.size(), 8));
    EXPECT_EQ(IdsAt(machine->CurReelSymbolDataListDic_FreeSpinLast, lastPlaces),
              std::vector<std::int32_t>(lastPlaces.size(), 8));
    EXPECT_FALSE(machine->DududeZeziIntusionResultRespNext) << "the pending theme became the current one";
    EXPECT_EQ(machine->DududeZeziIntusionResultRespCurrent->first_theme, 8);
    LandQueued();
    ASSERT_TRUE(machine->DududeZeziIntusionResultRespNext);
    EXPECT_EQ(machine->DududeZeziIntusionResultRespNext->first_theme, 9) << "the reply names the next spin's theme";

    // The next spin shows its own theme, not the last one; a reply without a theme leaves the one after it with
    // the mystery symbol, which its cells show as plain symbols.
    Answer(Plain(), nullptr);
    Land();
    EXPECT_EQ(IdsAt(machine->Grid().CurReelSymbolDataListDic, places), std::vector<std::int32_t>(places.size(), 9));
    EXPECT_FALSE(machine->DududeZeziIntusionResultRespNext);
    Answer(Plain(), nullptr);
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(IdsAt(machine->Grid().CurReelSymbolDataListDic, places),
              std::vector<std::int32_t>(places.size(), Rules::MysteryId));
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (std::int32_t r = 0; r < machine->Grid().CurReelDataCount; ++r)
            for (const auto& cell : machine->Grid().CurReelSymbolListDic[r])
                if (cell && cell->CurSymbolData) {
                    ASSERT_NE(cell->CurSymbolData->Id, Rules::MysteryId);
                }
    }
}

TEST_F(MachineDududeZeziTest, AnEightSpinSeriesLaysJarsAndTurnsThemWildBeforeItsLastSpin) {
    auto* machine = Built();
    const SpinEventData& spin = *machine->SpinRecord();
    // The triggering spin shows a wild: the first free spin lays no jar for it.
    auto trigger = Plain();
    trigger[6] = Rules::WildId;
    Answer(trigger, Theme(2), 8);
    // Free spin 1 lands a wild at cell 2, free spin 3 one at cell 2 again (under its jar) and one at cell 10; the
    // last spin one at cell 14.
    for (int free = 1; free <= 8; ++free) {
        auto grid = Plain();
        if (free == 1) grid[2] = Rules::WildId;
        if (free == 3) grid[2] = grid[10] = Rules::WildId;
        if (free == 8) grid[14] = Rules::WildId;
        Answer(grid, Theme(3));
    }
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }));
    EXPECT_EQ(spin.FreeSpinCount, 7);
    EXPECT_EQ(spin.FreeSpinCountEx, 1);
    EXPECT_EQ(spin.FreeSpinCountSum, 7);
    EXPECT_EQ(spin.FreeSpinCountSumEx, 8);
    EXPECT_TRUE(machine->IsSticky_Skip);

    struct Seen {
        std::int32_t count, ex;
        bool last;
        std::vector<int> jars;
        bool turned;
    };
    std::vector<Seen> seen;
    int lastStarts = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (Count("SpinStart") > lastStarts) {
            lastStarts = Count("SpinStart");
            if (lastStarts > 1) {
                std::vector<int> jars;
                for (int cell = 0; cell < 15; ++cell)
                    if (OverlayAtCell(*machine, cell)) jars.push_back(cell);
                seen.push_back({spin.FreeSpinCount, spin.FreeSpinCountEx,
                                machine->Grid().StripInUse(0) == &machine->CurReelSymbolDataListDic_FreeSpinLast.at(0),
                                jars, machine->IsJarToWild_EffectComplete});
            }
        }
        return Count("SpinFreeEndBackToGame") > 0;
    }));
    ASSERT_EQ(seen.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE("free spin " + std::to_string(i + 1));
        EXPECT_EQ(seen[i].count, 6 - static_cast<int>(i));
        EXPECT_EQ(seen[i].ex, 1);
        EXPECT_FALSE(seen[i].last);
        EXPECT_FALSE(seen[i].turned);
        const std::vector<int> jars = i == 0 ? std::vector<int>{} : i < 3 ? std::vector<int>{2} : std::vector<int>{2, 10};
        EXPECT_EQ(seen[i].jars, jars);
    }
    EXPECT_EQ(seen[7].count, 0);
    EXPECT_EQ(seen[7].ex, 0);
    EXPECT_TRUE(seen[7].last) << "the last free spin reads its own strips";
    EXPECT_TRUE(seen[7].turned) << "the jars turned before it started";
    for (const int cell : {2, 10}) {
        ASSERT_NE(OverlayAtCell(*machine, cell), nullptr);
        EXPECT_TRUE(OverlayAtCell(*machine, cell)->SymbolSpriteNameSet.empty()) << "cell " << cell << " shows the wild";
    }
    ASSERT_NE(OverlayAtCell(*machine, 14), nullptr) << "the last spin's wild is held at landing";
    EXPECT_TRUE(OverlayAtCell(*machine, 14)->SymbolSpriteNameSet.empty());
    EXPECT_EQ(spin.FreeSpinCountEx, 0);
    EXPECT_EQ(spin.FreeSpinCountSumEx, 0);

    // The overlays stay over the base game until its next spin starts.
    EXPECT_NE(OverlayAtCell(*machine, 2), nullptr);
    Answer(Plain(), nullptr);
    Land();
    for (int cell = 0; cell < 15; ++cell) EXPECT_EQ(OverlayAtCell(*machine, cell), nullptr) << "cell " << cell;
}

TEST_F(MachineDududeZeziTest, AResumedSeriesLaysTheRoomsJarsAndTurnsThemBeforeItsLastSpin) {
    room->left_free_spin_number = 1;
    room->already_free_spin_number = 7;
    // Cells outside the grid are ignored.
    room->sticky_list = {0, 14, 15, -1};
    room->rudev_intrusion_result = Theme(4);
    auto* machine = Built();
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.FreeSpinCount, 0);
    EXPECT_EQ(spin.FreeSpinCountEx, 1);
    EXPECT_EQ(spin.FreeSpinCountSum, 7);
    EXPECT_EQ(spin.FreeSpinCountSumEx, 8);
    EXPECT_FALSE(machine->IsSticky_Skip) << "the first resumed spin runs the pre-spin routine";
    std::vector<int> jars;
    for (int cell = 0; cell < 15; ++cell) {
        if (SymbolController* jar = OverlayAtCell(*machine, cell)) {
            jars.push_back(cell);
            EXPECT_EQ(jar->SymbolSpriteNameSet, Machine::JarSpriteName);
        }
    }
    EXPECT_EQ(jars, (std::vector<int>{0, 14}));

    Answer(Plain(), Theme(5));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }));
    EXPECT_TRUE(machine->IsJarToWild_EffectComplete);
    for (const int cell : {0, 14}) EXPECT_TRUE(OverlayAtCell(*machine, cell)->SymbolSpriteNameSet.empty());
    EXPECT_EQ(spin.FreeSpinCountEx, 0);
    EXPECT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }));
}

// Between free spins, the pre-spin routine and the jars' turn to wilds each hold the free-spin loop: no spin is
// asked for until it has finished.
TEST_F(MachineDududeZeziTest, NoFreeSpinIsAskedForWhileThePreSpinRoutineOrTheJarsTurnRun) {
    struct Case {
        const char* hold;
        void (*set)(Machine&, bool running);
    };
    const Case cases[] = {
        {"SpinPre", [](Machine& m, bool running) { m.IsSpin_Pre = running; }},
        {"JarToWild",
         [](Machine& m, bool running) {
             m.IsJarToWild_EffectStart = true;
             m.IsJarToWild_EffectComplete = !running;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hold);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        room->left_free_spin_number = 3;
        room->already_free_spin_number = 2;
        room->rudev_intrusion_result = Theme(4);
        auto* machine = Built();
        for (int spin = 0; spin < 2; ++spin) Answer(Plain(), Theme(4));
        LandQueued();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
        Listen({"Spin"});
        const int starts = Count("SpinStart");
        c.set(*machine, true);
        EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, c.hold));
        c.set(*machine, false);
        EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == starts + 1; }, 10.0f)) << "its end lets the series spin";
    }
}

TEST_F(MachineDududeZeziTest, LandingEffectsFollowTheSeries) {
    constexpr std::int32_t Scatter = 13;
    // Scatters on reels 0, 2 and 4 (enough to land on every reel), wilds on reels 1 and 4.
    auto grid = Plain();
    grid[0] = grid[2] = grid[4] = Scatter;
    grid[6] = grid[9] = Rules::WildId;
    using Landed = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Case {
        const char* name;
        std::int32_t left, done;  // free spins of a resumed series (none: the base game)
        Landed landed;
        bool anticipated;  // the reels after the second scatter waited for a third
    };
    const Case cases[] = {
        // Outside free spins every reel but the last: scatters and wilds.
        {"base game", 0, 0, {{0, Scatter}, {1, Rules::WildId}, {2, Scatter}}, true},
        // In ordinary free spins wilds wait for their jars; scatters land on every reel, the last included.
        {"free spins", 5, 3, {{0, Scatter}, {2, Scatter}, {4, Scatter}}, true},
        // A series of more than 30 free spins shows no scatter landing or anticipation.
        {"31 free spins", 5, 26, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        room->left_free_spin_number = c.left;
        room->already_free_spin_number = c.done;
        auto* machine = Built<Probe>();
        Answer(grid, nullptr);
        if (c.left == 0) Dispatcher::Dispatch("Spin");
        LandQueued();
        for (int frame = 0; frame < 5; ++frame) Step();
        std::sort(machine->landed.begin(), machine->landed.end());
        EXPECT_EQ(machine->landed, c.landed);
        EXPECT_EQ(machine->Grid().IsScaterReelEffectEver, c.anticipated);
        // The scatters are collected on every reel, after a break too.
        int collected = 0;
        for (const auto& [reel, cells] : machine->Grid().CurReelSymbolResultScaterListDic)
            for (const auto& cell : cells) collected += cell ? 1 : 0;
        EXPECT_EQ(collected, 3);
    }
}

}  // namespace
