// Rurozidu's host against the local game server's real maths: each bet's kept chips rise a row with its spins and
// come back with its bet as the server keeps them, and a series opened by the base grid's chips plays on the
// re-spin grid, its special chip showing the held chips' sum at the end of every re-spin, the collection paying what
// the server paid and the coins adding up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "slots/engine/SlotReelsController.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tools/gameserver/maths/cell_respin/MachineRules_Rurozidu.h"

namespace {

using Host = SlotMachineController_Rurozidu;
using Base = SlotMachineController_Rurozidu_S;
using Rules = slotdef::Rules_Rurozidu;
using Cells = std::vector<std::int32_t>;

class RuroziduHostAgainstServerTest : public holdtest::HoldServerTest {
protected:
    void SetUp() override {
        HoldServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadBundle(Rules::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        lines = slots->MachineSide().MachineOf(Rules::Code)->Definition().BaseBet;
        // The bar answers the machine's "BetSet" (a resumed series) with the room's bet of that step, as the bottom
        // bar does.
        Dispatcher::Register("BetSet", Dispatcher::DispatchEventHandler(this, "bar:BetSet", [this](std::shared_ptr<IEventData> data) {
                                 const auto asked = std::dynamic_pointer_cast<BetEventData>(data);
                                 const auto& room = ClientBase::JoinRoomResp_N;
                                 if (!asked || !room || !room->bet_config) return nullptr;
                                 const auto step = static_cast<std::size_t>(asked->BetIndex);
                                 if (step >= room->bet_config->bet_option.size()) return nullptr;
                                 bet = std::make_shared<BetEventData>();
                                 bet->BetIndex = asked->BetIndex;
                                 bet->Bet = room->bet_config->bet_option[step]->bet;
                                 bet->Line = lines;
                                 Dispatcher::Dispatch("Bet", bet);
                                 return nullptr;
                             }));
    }
    // Enters the machine on the host, betting `coins`.
    void EnterHost(std::int32_t coins) {
        if (screen) Leave();
        ClientBase::JoinRoomResp_N = nullptr;
        machineCode = Rules::Code;
        client->RoomEnter_SlotId(Rules::Code);
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        screen = engine::GameObject::Create("Screen");
        auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        machine = object->AddComponent<Host>();
        Frames(8);
        ASSERT_NE(machine->SpinRecord(), nullptr);
        // A resumed series has its bet from the bar already.
        if (machine->SpinRecord()->IsReSpin || machine->SpinRecord()->IsFreeSpin) {
            ASSERT_EQ(machine->Bet, coins);
            return;
        }
        bet = std::make_shared<BetEventData>();
        bet->BetIndex = 0;
        bet->Bet = coins;
        bet->Line = lines;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        ASSERT_EQ(machine->Bet, coins);
    }
    Host& Machine() const { return *dynamic_cast<Host*>(machine); }
    Base& BaseGrid() const { return *dynamic_cast<Base*>(Machine().GridAt(Host::BaseGrid)); }
    SlotMachineController_Rurozidu_Cells& CellGrid() const { return *Machine().CellGrid(); }
    Cells ServerKept(std::int64_t coins) const {
        const auto stored = server->Players().FindSeries(PlayerId(), Rules::Code);
        return stored ? slotmaths::MachineRules_Rurozidu::KeptChips(*stored, coins) : Cells{};
    }
    void BetTo(std::int32_t coins) {
        bet = std::make_shared<BetEventData>(*bet);
        bet->BetIndex = coins == 100 ? 0 : 1;
        bet->Bet = coins;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        ASSERT_EQ(machine->Bet, coins);
    }
    // Spins at the bet outside any series: each spin's kept chips stand one row up while the reels turn, and once
    // it lands they are the server's record of the bet.
    void SpinsKeepWhatTheServerKeeps(std::int64_t coins, int spins) {
        int rose = 0;
        for (int spin = 0; spin < spins; ++spin) {
            SCOPED_TRACE("bet " + std::to_string(coins) + ", spin " + std::to_string(spin));
            ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
            const Cells before = BaseGrid().KeptShown();
            ASSERT_EQ(before, ServerKept(coins));
            Dispatcher::Dispatch("Spin");
            // The rise follows the game clock: a quarter of a second.
            Frames(static_cast<int>(Base::KeptRiseSeconds * 45.0f) + 2);
            EXPECT_EQ(BaseGrid().KeptShown(), Rules::Risen(before));
            rose += static_cast<int>(Rules::Risen(before).size());
            ASSERT_TRUE(Stopped());
            if (!InSeries()) {
                EXPECT_EQ(BaseGrid().KeptShown(), ServerKept(coins));
            }
        }
        EXPECT_GT(rose, 0);
    }
    // Spins on `stops` until a spin opens a series (at most ten), the later spins drawn by the server.
    void OpensASeries(const std::vector<std::int32_t>& stops) {
        std::optional<Played> trigger;
        for (int attempt = 0; attempt < 10 && !(trigger && trigger->Spin && trigger->Spin->re_spin_num > 0); ++attempt) {
            ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
            trigger = Spin(stops);
        }
        ASSERT_TRUE(trigger && trigger->Spin && trigger->Spin->re_spin_num > 0) << "a series opens";
        bet->TestData.reset();
    }
    // The re-spins the server's record has left.
    std::int32_t ReSpinsLeft() const {
        return server->Players().FindSeries(PlayerId(), Rules::Code).value_or(slotmaths::SeriesState{}).ReSpinLeft;
    }
    std::int32_t lines = 0;
};

TEST_F(RuroziduHostAgainstServerTest, EachBetsChipsRiseWithItsSpinsAndComeBackWithItsBet) {
    EnterHost(100);
    SpinsKeepWhatTheServerKeeps(100, 12);
    const Cells at100 = ServerKept(100);
    BetTo(200);
    EXPECT_EQ(BaseGrid().KeptShown(), ServerKept(200)) << "the other bet's own chips";
    SpinsKeepWhatTheServerKeeps(200, 12);
    BetTo(100);
    EXPECT_EQ(BaseGrid().KeptShown(), at100) << "the first bet's chips come back as it left them";
}

// Each base reply's window is kept in the player's record as its bet's last picture ("{bet};" and its ids, each with
// a full stop), and a bet the player comes back to shows it again on the base grid, its chips as the strips' chip
// but a cell under one of the bet's kept chips, which shows a plain symbol.
TEST_F(RuroziduHostAgainstServerTest, EachBetKeepsItsLastPictureAndShowsItAgainWhenThePlayerComesBack) {
    EnterHost(100);
    std::optional<Played> at100;
    for (int spin = 0; spin < 6; ++spin) {
        ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
        at100 = Spin();
        ASSERT_TRUE(at100 && at100->Spin);
        if (at100->Spin->re_spin_num > 0) FAIL() << "a series opened; the seeded spins open none";
    }
    const auto& datas = ClientBase::SlotMachineData_N->GameDatas;
    ASSERT_TRUE(datas.has_value());
    std::string text = "100;";
    for (const std::int32_t id : at100->Spin->element) text += std::to_string(id) + ".";
    EXPECT_EQ(std::count(datas->begin(), datas->end(), text), 1) << "one entry for the bet, its last window";
    const std::vector<std::int32_t> window = at100->Spin->element;

    BetTo(200);
    ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
    const auto at200 = Spin();
    ASSERT_TRUE(at200 && at200->Spin);
    EXPECT_EQ(datas->size(), 2u) << "one entry a bet";
    const Cells kept = ServerKept(100);
    BetTo(100);
    ASSERT_EQ(BaseGrid().KeptShown(), kept);
    int underKept = 0;
    for (std::int32_t cell = 0; cell < Rules::Cells; ++cell) {
        const auto& cells = BaseGrid().Grid().CurReelSymbolResultListDic[Rules::ReelOf(cell)];
        const auto row = static_cast<std::size_t>(Rules::RowFromBottom(cell));
        ASSERT_LT(row, cells.size());
        ASSERT_TRUE(cells[row] && cells[row]->CurSymbolData);
        const std::int32_t shown = cells[row]->CurSymbolData->Id;
        const std::int32_t last = std::min(window[static_cast<std::size_t>(cell)], Rules::ChipSymbol);
        if (last == Rules::ChipSymbol && std::find(kept.begin(), kept.end(), cell) != kept.end()) {
            // The chip stands over its cell again, which shows a plain symbol under it.
            ++underKept;
            EXPECT_GE(shown, Rules::FirstPlain) << "cell " << cell;
            EXPECT_LE(shown, Rules::LastPlain) << "cell " << cell;
            EXPECT_TRUE(cells[row]->SymbolSpriteNameSet.empty()) << "cell " << cell;
        } else {
            EXPECT_EQ(shown, last) << "cell " << cell;
        }
    }
    EXPECT_GT(underKept, 0) << "the last window's chips are kept";
}

// Series opened from the windows with the most chips until one holds the special chip (the server's draws are
// seeded: the same every run).
TEST_F(RuroziduHostAgainstServerTest, ASeriesPlaysOnTheReSpinGridItsSpecialChipShowingTheHeldSumAndTheCoinsAddUp) {
    EnterHost(100);
    const auto stops = MostChipsStops(Rules::Code, Rules::Rows,
                                      [](std::int32_t id) { return id == Rules::ChipSymbol; }, Rules::TriggerChips);
    slottest::ShownLines shown;
    bool sawSpecial = false;
    for (int series = 0; series < 40 && !sawSpecial; ++series) {
        SCOPED_TRACE("series " + std::to_string(series + 1));
        ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
        const std::int64_t start = server->Players().Find(PlayerId())->Chips;
        const auto trigger = Spin(stops);
        ASSERT_TRUE(trigger && trigger->Spin);
        if (trigger->Spin->re_spin_num <= 0) continue;
        bet->TestData.reset();
        ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::ReSpinGrid; }));
        std::int64_t won = trigger->Spin->win_sum, seriesWin = 0;
        Listen({"Svr_ChipsUpdate"});
        for (int round = 0; round < 40 && InSeries(); ++round) {
            const auto played = NextSpin();
            ASSERT_TRUE(played && played->Spin);
            if (seriesEndShown) break;
            seriesWin = played->Spin->win_sum;
            won += played->Spin->win_sum;
            if (Machine().CurrentGrid() != Host::ReSpinGrid) continue;
            // Once the re-spin's values have flown the special chip has absorbed every ordinary chip held with it.
            ASSERT_TRUE(StepUntil([&] { return !CellGrid().Absorbing(); }, 30.0));
            std::vector<std::int64_t> coins;
            bool special = false;
            for (const auto& cell : CellGrid().HeldCells()) {
                if (cell.SymbolId == Rules::SpecialChip) {
                    special = true;
                } else if (const auto chip = CellGrid().Chips.ChipSymbolData_Id(cell.SymbolId)) {
                    coins.push_back(CellGrid().Chips.Value(*chip, 100));
                }
            }
            if (special) {
                sawSpecial = true;
                EXPECT_EQ(CellGrid().AbsorbedShown(), Rules::Absorbed(coins)) << "re-spin " << round;
            }
        }
        ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::BaseGrid; }));
        // The last re-spin's chips are collected once it has landed: the series may end while its absorption is
        // waited for, no spin pressed since.
        if (!seriesEndShown && !InSeries()) seriesEndShown = Shown();
        EXPECT_TRUE(shown.Has("RuroziduCollection: total " + CellRespinGrid::Panels::FormatAmount(seriesWin)))
            << "the collection shows what the server paid";
        ASSERT_TRUE(seriesEndShown.has_value());
        EXPECT_EQ(*seriesEndShown, start - 100 + won) << "the coins shown at the series' end";
        EXPECT_EQ(CellGrid().HeldCount(), 0);
    }
    EXPECT_TRUE(sawSpecial) << "a series with the special chip";
}

// The bundle's effects: a strips' chip a base spin lands appears; the series' opening chips pulse and then loop, each
// chip a re-spin lands plays its landing there, and at the end each chip is collected with its effect, the special
// chip with its pulse.
TEST_F(RuroziduHostAgainstServerTest, ASeriesShowsItsChipsLandingLoopingAndBeingCollected) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Rules::Code));
    EnterHost(100);
    const auto stops = MostChipsStops(Rules::Code, Rules::Rows,
                                      [](std::int32_t id) { return id == Rules::ChipSymbol; }, Rules::TriggerChips);
    slottest::ShownLines shown;
    const auto count = [&](const std::string& part) {
        return std::count_if(shown.shown.begin(), shown.shown.end(), [&](const std::string& line) {
            return line.rfind("RuroziduEffects: ", 0) == 0 && line.find(part) != std::string::npos;
        });
    };
    // Base spins: each strips' chip the reels land on a cell without a kept chip appears where it lands.
    std::ptrdiff_t strips = 0;
    for (int spin = 0; spin < 6; ++spin) {
        ASSERT_TRUE(StepUntil([&] { return !InSeries() && !machine->SpinRecord()->IsSpinning; }));
        const Cells kept = Rules::Risen(ServerKept(100));
        const auto played = Spin();
        ASSERT_TRUE(played && played->Spin);
        ASSERT_EQ(played->Spin->re_spin_num, 0) << "the seeded spins open no series";
        const auto& element = played->Spin->element;
        for (std::size_t k = 0; k < element.size(); ++k) {
            const bool keptThere = std::find(kept.begin(), kept.end(), static_cast<std::int32_t>(k)) != kept.end();
            strips += element[k] == Rules::ChipSymbol && !keptThere;
        }
    }
    EXPECT_GT(strips, 0);
    EXPECT_EQ(count("a chip lands at "), strips);
    ASSERT_NO_FATAL_FAILURE(OpensASeries(stops));
    ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::ReSpinGrid && !CellGrid().Absorbing(); }, 60.0));
    const std::size_t opening = CellGrid().HeldCount();
    for (const auto& cell : CellGrid().HeldCells()) {
        if (cell.SymbolId == Rules::SpecialChip) continue;
        const SymbolController* copy = CellGrid().HeldCopy(cell.Reel, cell.Row);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->SymbolEffectLoop) << "reel " << cell.Reel << " row " << cell.Row << " loops";
    }
    EXPECT_EQ(count(" chips pulse as the re-spins open"), 1) << "the opening spin's chips pulse";
    const auto landedBefore = count(" lands at ");
    std::size_t held = opening;
    bool special = false;
    for (int round = 0; round < 40 && ReSpinsLeft() > 0; ++round) {
        ASSERT_TRUE(NextSpin()) << "re-spin " << round;
        held = CellGrid().HeldCount();
        for (const auto& cell : CellGrid().HeldCells()) special = special || cell.SymbolId == Rules::SpecialChip;
    }
    EXPECT_GT(held, opening) << "the re-spins land chips";
    EXPECT_EQ(count(" lands at ") - landedBefore, static_cast<std::ptrdiff_t>(held - opening))
        << "one landing a chip held in the re-spins";
    ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::BaseGrid; }, 120.0));
    const auto collected = count(" is collected");
    EXPECT_GE(collected, static_cast<std::ptrdiff_t>(held - (special ? 1 : 0))) << "each chip with its effect";
    EXPECT_LE(collected, static_cast<std::ptrdiff_t>(held));
}

// A base grid full of chips (the bet's kept chips risen onto the top three rows, the reels' chips on the bottom
// row) opens no re-spins: the host collects its twenty chips at once on the re-spin grid, the special chip counting
// the others' sum, and shows the server's win; the spin ends, its coins shown, once they are collected.
TEST_F(RuroziduHostAgainstServerTest, AFullBaseGridIsCollectedAtOnceAsTheServerPaysIt) {
    const auto& definition = slots->MachineSide().MachineOf(Rules::Code)->Definition();
    EnterHost(100);
    Cells below;
    for (std::int32_t cell = Rules::Reels; cell < Rules::Cells; ++cell) below.push_back(cell);
    const auto keep = [&] {
        slotmaths::SeriesState kept = server->Players().FindSeries(PlayerId(), Rules::Code).value_or(slotmaths::SeriesState{});
        slotmaths::MachineRules_Rurozidu::Keep(kept, 100, below);
        return server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Rules::Code, kept);
    };
    // Each reel stops with a chip on its bottom row.
    std::vector<std::int32_t> stops;
    for (const auto& reel : definition.Reels) {
        const auto& strip = reel.Strip;
        std::size_t stop = 0;
        while (stop < strip.size() && strip[(stop + Rules::Rows - 1) % strip.size()] != Rules::ChipSymbol) ++stop;
        ASSERT_LT(stop, strip.size());
        stops.push_back(static_cast<std::int32_t>(stop));
    }
    slottest::ShownLines shown;
    std::vector<std::string> shownAtEnd;
    bool collectingAtEnd = true;
    Dispatcher::Register("SpinEnd", Dispatcher::DispatchEventHandler(this, "watch:SpinEnd", [&](std::shared_ptr<IEventData>) {
                             shownAtEnd = shown.shown;
                             collectingAtEnd = Machine().CollectingFullGrid();
                             return nullptr;
                         }));
    bool special = false;
    for (int attempt = 0; attempt < 8 && !special; ++attempt) {
        SCOPED_TRACE("full grid " + std::to_string(attempt + 1));
        ASSERT_TRUE(keep());
        EnterHost(100);
        EXPECT_EQ(BaseGrid().KeptShown(), below);
        shown.shown.clear();
        const auto full = Spin(stops);
        ASSERT_TRUE(full && full->Spin && full->Coins);
        EXPECT_EQ(full->Spin->re_spin_num, 0) << "no re-spins";
        EXPECT_TRUE(std::all_of(full->Spin->element.begin(), full->Spin->element.end(), Rules::ValueChip));
        ASSERT_GT(full->Spin->win_sum, 0);
        // The spin (nineteen values flying onto the special chip, 0.7 s each, then twenty chips collected, 1.6 s
        // each) ends, and its coins show, once the collection has shown what the server paid.
        const std::string paid = "RuroziduCollection: total " + CellRespinGrid::Panels::FormatAmount(full->Spin->win_sum);
        EXPECT_FALSE(collectingAtEnd);
        EXPECT_EQ(std::count(shownAtEnd.begin(), shownAtEnd.end(), paid), 1) << "the collection shows what the server paid";
        EXPECT_EQ(Machine().CurrentGrid(), Host::BaseGrid);
        EXPECT_EQ(CellGrid().HeldCount(), 0);
        EXPECT_TRUE(BaseGrid().KeptShown().empty()) << "the chips were paid";
        special = std::count(full->Spin->element.begin(), full->Spin->element.end(), Rules::SpecialChip) > 0;
    }
    EXPECT_TRUE(special) << "a full grid with the special chip";
}

// A series left after its first re-spin, with one of its held chips made the special chip in the server's record,
// resumes on the re-spin grid: it holds the chips the room lists with the special chip showing their sum at once,
// plays its re-spins there, the special chip taking each new chip's value, and collects what the server pays. In
// free spins (three played, two left) the re-spins play first, then the free spins.
TEST_F(RuroziduHostAgainstServerTest, ASeriesLeftHalfWayResumesOnTheReSpinGridWithItsSpecialChipInTheBaseGameAndInFreeSpins) {
    const auto stops = MostChipsStops(Rules::Code, Rules::Rows,
                                      [](std::int32_t id) { return id == Rules::ChipSymbol; }, Rules::TriggerChips);
    for (const bool inFreeSpins : {false, true}) {
        SCOPED_TRACE(inFreeSpins ? "in free spins" : "in the base game");
        EnterHost(100);
        ASSERT_NO_FATAL_FAILURE(OpensASeries(stops));
        ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::ReSpinGrid; }));
        ASSERT_TRUE(NextSpin());
        auto stored = server->Players().FindSeries(PlayerId(), Rules::Code);
        ASSERT_TRUE(stored && stored->ReSpinLeft > 0) << "the series is half-way";
        // The held chips follow the bet's kept-chip records: the first ordinary one becomes the special chip.
        auto& words = stored->Extension;
        ASSERT_FALSE(words.empty());
        const std::size_t held = 1 + static_cast<std::size_t>(words.front());
        ASSERT_LT(held, words.size());
        ASSERT_EQ(words[held], Rules::Cells);
        const auto cells = words.begin() + static_cast<std::ptrdiff_t>(held) + 1;
        if (std::find(cells, cells + Rules::Cells, Rules::SpecialChip) == cells + Rules::Cells) {
            const auto chip = std::find_if(cells, cells + Rules::Cells, [](std::int64_t id) { return id != 0; });
            ASSERT_NE(chip, cells + Rules::Cells);
            *chip = Rules::SpecialChip;
        }
        if (inFreeSpins) {
            stored->FreeDone = 3;
            stored->FreeLeft = 2;
            stored->FreeWon = 1000;
        }
        ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Rules::Code, *stored));
        const std::int64_t before = server->Players().Find(PlayerId())->Chips;

        EnterHost(100);
        const SpinEventData& spin = *machine->SpinRecord();
        EXPECT_TRUE(spin.IsReSpin);
        EXPECT_EQ(spin.IsFreeSpin, inFreeSpins);
        EXPECT_EQ(spin.ReSpinCountSum, stored->ReSpinLeft + stored->ReSpinDone);
        EXPECT_EQ(Machine().CurrentGrid(), Host::ReSpinGrid) << "back on the re-spin grid";
        const auto& room = *ClientBase::JoinRoomResp_N;
        std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> listed, holding;
        for (std::size_t i = 0; i < room.sticky_list.size(); ++i) {
            const std::int32_t cell = static_cast<std::int32_t>(i);
            if (Rules::ValueChip(room.sticky_list[i]))
                listed.emplace(Rules::ReelOf(cell), Rules::RowFromBottom(cell), room.sticky_list[i]);
        }
        for (const auto& cell : CellGrid().HeldCells()) holding.emplace(cell.Reel, cell.Row, cell.SymbolId);
        EXPECT_EQ(holding, listed) << "the room's chips, on their cells";
        ASSERT_TRUE(std::any_of(listed.begin(), listed.end(), [](const auto& c) { return std::get<2>(c) == Rules::SpecialChip; }));

        // The special chip's sum of what it holds, as the server counts it, from the series' first re-spin on.
        const auto sumHeld = [&] {
            std::vector<std::int64_t> coins;
            for (const auto& cell : CellGrid().HeldCells()) {
                if (cell.SymbolId == Rules::SpecialChip) continue;
                if (const auto chip = CellGrid().Chips.ChipSymbolData_Id(cell.SymbolId)) coins.push_back(CellGrid().Chips.Value(*chip, 100));
            }
            return Rules::Absorbed(coins);
        };
        ASSERT_TRUE(StepUntil([&] { return spin.IsReSpinning && spin.IsSpinning; }, 30.0)) << "the re-spins go on";
        EXPECT_TRUE(Machine().ReSpinPanels().CounterShown());
        EXPECT_EQ(CellGrid().AbsorbedShown(), room.bonus) << "at once, the room's value";
        EXPECT_EQ(CellGrid().AbsorbedShown(), sumHeld());

        slottest::ShownLines shown;
        Listen({"Svr_ChipsUpdate"});
        std::int64_t won = 0, last = 0;
        for (int round = 0; round < 40 && ReSpinsLeft() > 0; ++round) {
            // The first re-spin after the resume is under way.
            const auto played = round == 0 ? Stopped() : NextSpin();
            ASSERT_TRUE(played && played->Spin) << "re-spin " << round;
            ASSERT_FALSE(seriesEndShown) << "the series goes on to the server's last re-spin";
            last = played->Spin->win_sum;
            won += last;
            if (ReSpinsLeft() <= 0) break;
            EXPECT_EQ(Machine().CurrentGrid(), Host::ReSpinGrid) << "re-spin " << round;
            ASSERT_TRUE(StepUntil([&] { return !CellGrid().Absorbing(); }, 30.0));
            EXPECT_EQ(CellGrid().AbsorbedShown(), sumHeld()) << "re-spin " << round;
        }
        ASSERT_TRUE(StepUntil([&] { return Machine().CurrentGrid() == Host::BaseGrid; }, 60.0));
        EXPECT_TRUE(shown.Has("RuroziduCollection: total " + CellRespinGrid::Panels::FormatAmount(last)))
            << "the collection shows what the server paid";
        if (inFreeSpins) {
            ASSERT_TRUE(StepUntil([&] { return !spin.IsReSpin && !spin.IsFreeSpin && !Machine().CollectingSeries(); }, 180.0));
        } else {
            EXPECT_GT(won, 0);
            ASSERT_TRUE(StepUntil([&] { return !spin.IsReSpin && !Machine().CollectingSeries(); }, 30.0));
            EXPECT_EQ(server->Players().Find(PlayerId())->Chips, before + won) << "the series pays once";
        }
        EXPECT_FALSE(server->Players().FindSeries(PlayerId(), Rules::Code).value_or(slotmaths::SeriesState{}).InSeries());
        ASSERT_TRUE(StepUntil([&] { return ClientBase::JoinZoneResp_N->chips == server->Players().Find(PlayerId())->Chips; },
                              30.0))
            << "the coins shown are the server's";
    }
}

}  // namespace
