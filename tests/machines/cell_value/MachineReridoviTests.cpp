// Reridovi (machine 35) at 45 frames per second on scripted replies and its shipped definition with strips of known
// windows: the cells show the strip window while the server's symbols stay their second symbols; every reel whose
// window shows a wild becomes one column from its lowest wild, slid up to the top row's place, with a sound each,
// and "SpinEnd" waits 1.5 s for them (none when nothing grows); free-spin columns stand in the sticky layer to the
// series' end and a wild under one makes nothing new; resumed free spins put the room's columns back at once,
// without sound; a win lights the column for its reel where the server's symbols take part; two scatters of the
// server's slow the next reel in the base game and not in free spins; a jackpot result
// shows in the jackpot-won pop-up, its tier named by the result's type; the pools show the server's values times
// the room's multiple at the bet, major first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "machines/cell_value/SlotMachineController_Reridovi.h"
#include "net/NetEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Reridovi;

constexpr int Reels = 5;
constexpr int Rows = 3;
constexpr std::int32_t W = Machine::Rules::WildSymbol;
// Every reel's strip: a lone wild at 10, two wilds at 17 and 18. A window whose top row is at stop s shows s on its
// top row (row 2) and s + 2 on its bottom row (row 0).
constexpr const char* Strip = "1.2.3.4.5.6.7.8.9.10.11.1.2.3.4.5.6.11.11.7.8.9.1.2.3";
constexpr std::int32_t NoWild = 0, WildTop = 10, WildBottom = 8, TwoWilds = 17;

// A losing window of plain symbols (top row first).
std::vector<std::int32_t> PlainWindow() {
    std::vector<std::int32_t> grid;
    for (int row = 0; row < Rows; ++row)
        for (int reel = 0; reel < Reels; ++reel) grid.push_back(1 + (row * Reels + reel) % 7);
    return grid;
}

class ReridoviTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(35);
        for (auto at = bundle.text.find("<ReelData"); at != std::string::npos;
             at = bundle.text.find("<ReelData", at + 1)) {
            for (const std::string key : {" Value=\"", " ValueFreeSpin=\""}) {
                const auto from = bundle.text.find(key, at) + key.size();
                bundle.text.replace(from, bundle.text.find('"', from) - from, Strip);
            }
        }
        // The wild's column effect.
        effects = engine::GameObject::Create("Effects");
        auto* holder = effects->AddComponent<ABSlotEffectPrefabs>();
        auto* column = engine::GameObject::Create("11", effects);
        column->AddComponent<engine::RectTransform>();
        auto* effect = column->AddComponent<SymbolEffectController>();
        effect->EffectTime = 1.0f;
        auto* skeleton = engine::GameObject::Create("Skeleton", column)->AddComponent<skeleton::SkeletonGraphic>();
        skeleton->animations = "win:1, win2:1";
        effect->EffectList.emplace_back(skeleton);
        column->SetActive(false);
        holder->WildPrefabs = {column};
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            reridovi = object->AddComponent<Machine>();
            reridovi->EffectColumn_WildExpansion_Au = grow;
            machine = reridovi;
            slottest::MachineFixture::Frames(8);
            return reridovi;
        };
    }

    // Spins on the given window tops and steps until the last reel's stop effect has completed; that frame.
    long long SpinTo(std::vector<std::int32_t> stops, std::vector<std::int32_t> element = PlainWindow()) {
        script.push_back([stops, element](ProtoMessage::SpinResp& reply) {
            reply.element = element;
            reply.strip_start_indexes = stops;
        });
        const int spins = Count("SpinStart");
        Dispatcher::Dispatch("Spin");
        EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > spins; }, 10.0f));
        EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= Reels - 1; }, 20.0f));
        return engine::Time::frameCount();
    }
    int Grows() const { return static_cast<int>(std::count(scene.played.begin(), scene.played.end(), grow)); }
    SymbolController* Column(int reel) { return reridovi->CurReelSymbolResultColumnSymbolDic[reel].get(); }
    SymbolController* Cell(int reel, int row) {
        return machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)].get();
    }
    void ToRest() {
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 5.0f));
    }

    // Destroyed with every object at the fixture's end.
    engine::GameObject* effects = nullptr;
    std::shared_ptr<audio::AudioClip> grow = std::make_shared<audio::AudioClip>("grow", 1.0f);
    slottest::ShownLines reports;
    Machine* reridovi = nullptr;
};

TEST_F(ReridoviTest, EveryReelShowingAWildBecomesOneColumnAndTheSpinEndWaitsForThem) {
    BuildAndBet();
    struct Case {
        const char* what;
        std::vector<std::int32_t> stops;
        std::vector<int> columnRows;  // per reel the row the column starts from, -1 none
        const char* report;
    };
    const std::vector<Case> cases = {
        {"no wild", {NoWild, NoWild, NoWild, NoWild, NoWild}, {-1, -1, -1, -1, -1}, nullptr},
        {"a wild on the top row", {NoWild, WildTop, NoWild, NoWild, NoWild}, {-1, 2, -1, -1, -1}, "reel 2 wild"},
        {"a wild on the bottom row", {WildBottom, NoWild, NoWild, NoWild, NoWild}, {0, -1, -1, -1, -1}, "reel 1 wild"},
        {"two wilds on one reel", {NoWild, NoWild, TwoWilds, NoWild, NoWild}, {-1, -1, 1, -1, -1}, "reel 3 wild"},
        {"wilds on three reels",
         {WildTop, NoWild, WildBottom, NoWild, TwoWilds},
         {2, -1, 0, -1, 1},
         "reels 1, 3 and 5 wild"},
    };
    const float h = machine->Grid().SymbolHeight();
    for (const auto& c : cases) {
        const int grows = Grows();
        const int ends = Count("SpinEnd");
        reports.shown.clear();
        const long long last = SpinTo(c.stops);
        int columns = 0;
        for (int reel = 0; reel < Reels; ++reel) {
            const int row = c.columnRows[static_cast<std::size_t>(reel)];
            if (row < 0) {
                EXPECT_EQ(Column(reel), nullptr) << c.what << ", reel " << reel;
                continue;
            }
            ++columns;
            // Outside free spins the column is the reel's own cell, the lowest that shows the wild.
            EXPECT_EQ(Column(reel), Cell(reel, row)) << c.what << ", reel " << reel;
            EXPECT_FLOAT_EQ(Column(reel)->SymbolEffectColumnShiftY, h * static_cast<float>(Rows - 1 - row)) << c.what;
            EXPECT_EQ(machine->Grid().ShownCell(reel, 0), Column(reel)) << c.what;
        }
        EXPECT_EQ(Grows() - grows, columns) << c.what << ": one sound per column, all in the same frame";
        if (c.report != nullptr) {
            EXPECT_TRUE(reports.Has(std::string("ReridoviColumns: ") + c.report)) << c.what;
        }
        ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 3.0f)) << c.what;
        const double waited = static_cast<double>(engine::Time::frameCount() - last) / 45.0;
        if (columns == 0) {
            EXPECT_LE(waited, 1.0 / 45.0) << c.what << ": the end comes with the last stop effect";
        } else {
            EXPECT_NEAR(waited, Machine::ColumnEndWait, 2.0 / 45.0) << c.what;
        }
        ToRest();
    }
    // The next base spin lets the columns go.
    SpinTo({NoWild, NoWild, NoWild, NoWild, NoWild});
    for (int reel = 0; reel < Reels; ++reel) EXPECT_EQ(Column(reel), nullptr);
}

TEST_F(ReridoviTest, CellsShowTheStripWindowAndWinsFollowTheServersSymbols) {
    BuildAndBet();
    // The strip shows a wild on reel 4's top row where the server's symbols have a 5, and the server has a wild on
    // reel 5's top row where the strip has none; the server pays line 2 (the top row) with the 1s of reels 1 to 3.
    auto element = PlainWindow();
    element[0] = element[1] = element[2] = 1;
    element[3] = 5;
    element[4] = W;
    script.push_back([element](ProtoMessage::SpinResp& reply) {
        reply.element = element;
        reply.strip_start_indexes = {NoWild, NoWild, NoWild, WildTop, NoWild};
        reply.line_pay = {slottest::Pay(1, 1, 5)};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= Reels - 1; }, 20.0f));
    SymbolController* top = Cell(3, 2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->CurSymbolData->Id, W) << "the cell shows the strip's wild";
    EXPECT_EQ(top->CurSymbolStickyData->Id, 5) << "and keeps the server's symbol";
    EXPECT_EQ(Column(3), top) << "the shown wild makes the column";
    EXPECT_EQ(Column(4), nullptr) << "a server's wild that the strip does not show makes none";
    // The server's 5 ends the line at reel 4: the column reel takes no part.
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().LineEffectCircled; }, 8.0f));
    for (int reel = 0; reel < 3; ++reel) EXPECT_TRUE(Cell(reel, 2)->IsLineRewardEffect) << "reel " << reel;
    EXPECT_FALSE(top->IsLineRewardEffect);
}

TEST_F(ReridoviTest, FreeSpinColumnsStandToTheEndAndAWildUnderOneMakesNothingNew) {
    BuildAndBet();
    // A base spin with a column wins free spins; they start without it.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = PlainWindow();
        reply.strip_start_indexes = {NoWild, WildTop, NoWild, NoWild, NoWild};
        reply.free_spin_num = 3;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 20.0f));
    for (int reel = 0; reel < Reels; ++reel) EXPECT_EQ(Column(reel), nullptr) << "reel " << reel;
    // First free spin: a column on reel 3, a sticky cell of its own in the sticky layer.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = PlainWindow();
        reply.strip_start_indexes = {NoWild, NoWild, WildBottom, NoWild, NoWild};
    });
    ASSERT_TRUE(StepUntil([&] { return Column(2) != nullptr; }, 20.0f));
    SymbolController* standing = Column(2);
    EXPECT_TRUE(standing->IsSticky);
    EXPECT_NE(standing, Cell(2, 0));
    EXPECT_EQ(standing->transform()->parent(), machine->Grid().CurSlotStickyReelsContainer->transform());
    ToRest();
    const int grows = Grows();
    // Second free spin: a wild under it, and a new one on reel 5.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = PlainWindow();
        reply.strip_start_indexes = {NoWild, NoWild, WildTop, NoWild, TwoWilds};
    });
    ASSERT_TRUE(StepUntil([&] { return Column(4) != nullptr; }, 20.0f));
    EXPECT_EQ(Column(2), standing) << "no second column on a reel";
    EXPECT_FALSE(standing->SymbolIcon->gameObject()->activeSelf()) << "the column's own icon stays hidden";
    EXPECT_EQ(Grows() - grows, 1);
    ToRest();
    // The last free spin ends with both standing; they go when the next base spin starts.
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsFreeSpin; }, 30.0f));
    EXPECT_EQ(Column(2), standing);
    SpinTo({NoWild, NoWild, NoWild, NoWild, NoWild});
    EXPECT_EQ(Column(2), nullptr);
    EXPECT_EQ(Column(4), nullptr);
    EXPECT_EQ(machine->Grid().CurSlotStickyReelsContainer, nullptr);
}

TEST_F(ReridoviTest, ResumedFreeSpinsPutTheRoomsColumnsBackAtOnceWithoutSound) {
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 2;
    room->sticky_list = {1, 3, 9};
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    ASSERT_NE(Column(1), nullptr);
    ASSERT_NE(Column(3), nullptr);
    for (const int reel : {1, 3}) {
        EXPECT_TRUE(Column(reel)->IsSticky);
        EXPECT_FLOAT_EQ(Column(reel)->SymbolEffectColumnShiftY, 0.0f) << "it stands on the top row's cell";
    }
    EXPECT_EQ(Column(0), nullptr);
    EXPECT_EQ(Grows(), 0);
    EXPECT_TRUE(room->sticky_list.empty());
    EXPECT_TRUE(reports.Has("ReridoviColumns: reels 2 and 4 wild again"));
}

TEST_F(ReridoviTest, TwoScattersSlowTheNextReelInTheBaseGameButNotInFreeSpins) {
    BuildAndBet();
    // Scatters in the server's symbols on reels 1 and 2; the strips show none. The base spin wins free spins.
    auto element = PlainWindow();
    element[0] = element[1] = Machine::Rules::ScatterSymbol;
    for (const bool free : {false, true}) {
        script.push_back([element, free](ProtoMessage::SpinResp& reply) {
            reply.element = element;
            reply.strip_start_indexes = {NoWild, NoWild, NoWild, NoWild, NoWild};
            if (!free) reply.free_spin_num = 3;
        });
        if (!free) Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 20.0f)) << free;
        ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= Reels - 1; }, 20.0f))
            << free;
        EXPECT_EQ(machine->SpinRecord()->IsFreeSpin, free);
        EXPECT_EQ(machine->Grid().ScaterCount, 2) << "counted from the server's symbols";
        EXPECT_EQ(machine->Grid().IsScaterReelEffectEver, !free) << (free ? "free spins" : "base game");
        ToRest();
        if (!free) {
            ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 20.0f));
        }
    }
}

TEST_F(ReridoviTest, AJackpotShowsOnceTheReelsHaveStoppedNamedByItsType) {
    auto* tipObject = engine::GameObject::Create("TipJackpotGot");
    auto* tip = tipObject->AddComponent<TipJackpotGot>();
    machineOf = [this, tip] {
        reridovi = slottest::StickyMachineObject()->AddComponent<Machine>();
        reridovi->TipJackpotGot_N = tip;
        machine = reridovi;
        slottest::MachineFixture::Frames(8);
        return reridovi;
    };
    BuildAndBet();
    struct Case {
        std::int32_t type;
        int shown;
    };
    for (const Case c : {Case{Machine::Rules::GrandType, 0}, Case{Machine::Rules::MajorType, 1}}) {
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            auto result = std::make_shared<ProtoMessage::JackpotResult>();
            result->type = c.type;
            result->value = 250'000;
            reply.jackpot_result = {result};
            reply.element = PlainWindow();
            reply.strip_start_indexes = {WildTop, WildTop, WildTop, WildTop, NoWild};
        });
        const int updates = Count("Svr_ChipsUpdate");
        Land();
        ASSERT_TRUE(StepUntil([&] { return reridovi->JackpotWin.IsOpen(); }, 3.0f)) << c.type;
        EXPECT_EQ(tip->Type, c.shown);
        EXPECT_EQ(tip->Value, 250'000);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        tip->OnClose();
        ASSERT_TRUE(StepUntil([&] { return !reridovi->JackpotWin.IsOpen(); }, 5.0f)) << c.type;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_GT(Count("Svr_ChipsUpdate"), updates + 1) << "the spin's coins, then again once the pop-up closed";
        ToRest();
    }
    engine::Object::Destroy(tipObject);
}

TEST_F(ReridoviTest, ThePoolsShowTheServersValuesTimesTheMultipleOfTheHighestBetStepNotAboveTheBet) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    for (const auto& [stepBet, multiple] : std::vector<std::pair<std::int32_t, double>>{{50, 0.5}, {200, 2.0}}) {
        auto option = std::make_shared<ProtoMessage::BetInfo>();
        option->bet = stepBet;
        option->multiplier = multiple;
        info->bet_options.push_back(option);
    }
    room->zoredi_jackpot_info = {info};
    auto* major = engine::GameObject::Create("JackPotMajorValue");
    auto* grand = engine::GameObject::Create("JackPotGrandValue");
    machineOf = [this, major, grand] {
        auto* object = slottest::StickyMachineObject();
        major->transform()->SetParent(object->transform(), false);
        grand->transform()->SetParent(object->transform(), false);
        major->AddComponent<engine::Text>();
        grand->AddComponent<engine::Text>();
        reridovi = object->AddComponent<Machine>();
        machine = reridovi;
        slottest::MachineFixture::Frames(8);
        return reridovi;
    };
    // The bet of 100 lies between the steps: the multiple of 50's step, 0.5.
    BuildAndBet();
    auto pools = std::make_shared<JackpotResultEventData>();
    pools->JackpotList = {1'000'000, 4'000'000};
    Dispatcher::Dispatch("ReriDoviGetJackPot", pools);
    Step();
    Step();
    EXPECT_EQ(major->GetComponent<engine::Text>()->text, "$500,000");
    EXPECT_EQ(grand->GetComponent<engine::Text>()->text, "$2,000,000");
}

}  // namespace
