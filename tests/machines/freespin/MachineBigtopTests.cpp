// Bigtop at 45 frames per second with scripted replies on its own definition: the wild multipliers of a spin (the
// entries on wilds multiplied into one factor that every group shows, an entry of 1 dropped), a ticket's win shown
// as the wild's with the tickets in its run and the wild's groups first; in free spins the landed tickets collected
// (the total growing from the room's), turned wild on the reels and on their strips; a level the total reaches
// showing its tip with its symbols' icons, the free spin going out only once the tip has closed and the symbol wild
// on every free-spin strip; a resumed run applying every level it has reached at its first spin; the end of the
// free spins giving the strips back; and a single free spin started without the scatters' pay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_Bigtop.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"

namespace {

using Machine = SlotMachineController_Bigtop;
using slottest::Pay;

// What the machine reported of its features.
class Reports : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        shown.emplace_back(std::string(where) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
};

// The ids of a window, top row first, reel by reel within a row.
using Window = std::vector<std::int32_t>;

// A window of plain symbols (no wild, scatter or ticket) with the given cells set.
Window Plain(std::initializer_list<std::pair<int, std::int32_t>> cells) {
    Window window = {6, 7, 8, 9, 10, 7, 8, 9, 10, 6, 8, 9, 10, 6, 7, 9, 10, 6, 7, 8};
    for (const auto& [cell, id] : cells) window[static_cast<std::size_t>(cell)] = id;
    return window;
}

int CountOf(const SlotMachineController::SymbolList& strip, std::int32_t id) {
    return static_cast<int>(
        std::count_if(strip.begin(), strip.end(), [id](const auto& s) { return s && s->Id == id; }));
}

class MachineBigtopTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        engine::ScreenListener::Install(&reports);
    }
    void TearDown() override {
        ClassicMachineTest::TearDown();
        engine::ScreenListener::Uninstall(&reports);
    }

    // Queues a reply of this window at these strip starts.
    void Answer(Window window, std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays = {},
                std::vector<std::int32_t> starts = {0, 0, 0, 0, 0},
                std::vector<std::pair<int, int>> multipliers = {}, int freeSpins = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = window;
            reply.strip_start_indexes = starts;
            reply.line_pay = pays;
            reply.free_spin_num = freeSpins;
            for (const auto& [multiplier, index] : multipliers) {
                auto entry = std::make_shared<ProtoMessage::WildMultiplier>();
                entry->multiplier = multiplier;
                entry->index = index;
                reply.wild_multipliers.push_back(entry);
            }
            std::int64_t win = 0;
            for (const auto& pay : pays) win += pay->value;
            reply.win_sum = win;
        });
    }

    Machine* Built() { return BuildClassic<Machine>(29); }

    // The upgrade tip's parts on the machine object, as its bundle gives them.
    void AddTipParts(Machine& m) {
        const auto part = [&](const char* name, engine::GameObject* parent) {
            auto* object = engine::GameObject::Create(name, parent);
            object->SetActive(false);
            return object->AddComponent<engine::RectTransform>();
        };
        m.FreeSpinChangeSymbolTipRect = part("FreeSpinChangeSymbolTip", m.gameObject());
        m.FreeSpinChangeSymbolTipBgRect = part("Bg", m.FreeSpinChangeSymbolTipRect->gameObject());
        m.FreeSpinChangeSymbolTipIconRect = part("Icons", m.FreeSpinChangeSymbolTipRect->gameObject());
        m.FreeSpinChangeSymbolTipIconRect->gameObject()->SetActive(true);
        m.FreeSpinChangeSymbolList.clear();
        for (int id = Machine::FirstIconSymbol; id <= Machine::LastIconSymbol; ++id)
            m.FreeSpinChangeSymbolList.push_back(
                part(("Symbol" + std::to_string(id)).c_str(), m.FreeSpinChangeSymbolTipIconRect->gameObject()));
    }

    // The icons the tip shows, by symbol.
    static std::vector<int> IconsShown(const Machine& m) {
        std::vector<int> ids;
        for (std::size_t k = 0; k < m.FreeSpinChangeSymbolList.size(); ++k) {
            if (m.FreeSpinChangeSymbolList[k]->gameObject()->activeSelf())
                ids.push_back(Machine::FirstIconSymbol + static_cast<int>(k));
        }
        return ids;
    }

    // How many cells of every free-spin strip hold the symbol.
    static int OnFreeStrips(const Machine& m, std::int32_t id) {
        int count = 0;
        for (const auto& [reel, strip] : m.Grid().CurReelSymbolDataListDic_FreeSpin) count += CountOf(strip, id);
        return count;
    }

    bool Reported(const std::string& line) const {
        return std::find(reports.shown.begin(), reports.shown.end(), line) != reports.shown.end();
    }

    Reports reports;
};

TEST_F(MachineBigtopTest, WildMultipliersMakeOneFactorThatEveryGroupShowsAndTheWildsGroupComesFirst) {
    auto* machine = Built();
    // Wilds on cells 0 and 7 (reel 0 top row, reel 2 second row), a ticket on cell 6; the entry of cell 12 is a 1.
    const Window window = {1, 6, 7, 8, 9, 6, 14, 1, 9, 10, 7, 9, 8, 10, 6, 8, 10, 9, 6, 7};
    // Way 16 pays 6 (rows 0, 0, 1 from the top), way 20 a ticket (rows 0, 1, 1) listed after it.
    Answer(window, {Pay(16, 6, 5), Pay(20, 14, 10)}, {0, 0, 0, 0, 0}, {{2, 0}, {3, 7}, {1, 12}});
    Land();
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 2; }));

    const auto* ticketWin = machine->Grid().CurLineRewardDataDic.FindNumber(20);
    ASSERT_TRUE(ticketWin != nullptr && *ticketWin);
    EXPECT_EQ((*ticketWin)->RewardSymbolId, Machine::WildSymbolId) << "a ticket's win shows as the wild's";
    EXPECT_EQ((*ticketWin)->RewardSymbolCount, 3) << "its run counts the ticket";
    EXPECT_EQ(machine->Grid().CurLineGroupKeyList, (std::vector<std::string>{"1", "6"}));

    EXPECT_FLOAT_EQ(machine->ResultLineGroupWildSum, 6.0f);
    ASSERT_TRUE(machine->ResultLineGroupWildMultipliers);
    EXPECT_EQ(machine->ResultLineGroupWildMultipliers->size(), 2u) << "the entry of 1 is dropped";
    const auto& result = machine->Grid().CurReelSymbolResultListDic;
    ASSERT_EQ(machine->ResultLineGroupWildSymbolControllers.size(), 2u);
    EXPECT_EQ(machine->ResultLineGroupWildSymbolControllers[0].get(), result.at(0)[3].get());
    EXPECT_EQ(machine->ResultLineGroupWildSymbolControllers[1].get(), result.at(2)[2].get());
    for (const auto& tip : LineTips()) EXPECT_NE(tip.find(" (x6) = "), std::string::npos) << tip;
    EXPECT_TRUE(result.at(0)[3]->IsLineRewardEffect);
    EXPECT_TRUE(result.at(2)[2]->IsLineRewardEffect);
    EXPECT_TRUE(Reported("BigtopMultipliers: x2 and x3 on wilds: every win x6"));

    // Outside free spins a ticket is neither collected nor turned wild.
    EXPECT_EQ(machine->ScaterSpecialSymbol14TottalCount, 0);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(1)[2]->Id, Machine::CollectedSymbolId);

    // A spin without multipliers shows its groups without a factor; a count of re-spins is not read.
    Answer(Plain({{0, 6}, {1, 6}, {2, 6}}), {Pay(0, 6, 5)});
    script.back() = [edit = script.back()](ProtoMessage::SpinResp& reply) {
        edit(reply);
        reply.re_spin_num = 3;
    };
    Land();
    EXPECT_FALSE(machine->SpinRecord()->IsReSpinData);
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 3; }));
    EXPECT_FLOAT_EQ(machine->ResultLineGroupWildSum, 1.0f);
    EXPECT_EQ(LineTips().back().find("(x"), std::string::npos) << LineTips().back();
}

TEST_F(MachineBigtopTest, CollectedTicketsRaiseTheLevelWhoseTipShowsBeforeTheNextFreeSpinGoesOut) {
    room->left_free_spin_number = 3;
    room->pepper_count = 2;
    auto* machine = Built();
    AddTipParts(*machine);
    ASSERT_EQ(machine->ScaterSpecialSymbol14TottalCount, 2) << "the room's total";
    const auto& reel0 = machine->Grid().CurSlotData->Definition->Reels[0].FreeStrip;
    const auto ticket = std::find(reel0.begin(), reel0.end(), Machine::CollectedSymbolId) - reel0.begin();
    ASSERT_LT(static_cast<std::size_t>(ticket), reel0.size());
    const int ticketsBefore =
        CountOf(machine->Grid().CurReelSymbolDataListDic_FreeSpin.at(0), Machine::CollectedSymbolId);
    const int fivesBefore = OnFreeStrips(*machine, 5);
    ASSERT_GT(fivesBefore, 0);

    // Free spin 1: tickets on cells 5 (reel 0, second row) and 13; reel 0's strip window starts at a ticket.
    Answer(Plain({{5, 14}, {13, 14}}), {}, {static_cast<std::int32_t>(ticket), 0, 0, 0, 0});
    Answer(Plain({}));
    Answer(Plain({}));
    LandQueued();
    EXPECT_EQ(machine->ScaterSpecialSymbol14TottalCount, 4);
    EXPECT_TRUE(Reported("BigtopCollected: 2 tickets collected, 4 in all"));
    EXPECT_LT(CountOf(machine->Grid().CurReelSymbolDataListDic_FreeSpin.at(0), Machine::CollectedSymbolId),
              ticketsBefore)
        << "the ticket the window covered is wild on its strip";
    // The collected cells light up, then turn wild.
    ASSERT_TRUE(StepUntil([&] { return machine->ScaterSpecialSymbol14ChangeEffect; }));
    ASSERT_TRUE(StepUntil([&] { return !machine->ScaterSpecialSymbol14ChangeEffect; }));
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(0)[2]->Id, Machine::WildSymbolId);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(3)[1]->Id, Machine::WildSymbolId);

    // Free spin 2: the first level (3 tickets) turns HORSE (5) wild; its tip shows before the spin goes out.
    Listen({"Spin"});
    ASSERT_TRUE(StepUntil([&] { return machine->FreeSpinChangeSymbolTipRect->gameObject()->activeSelf(); }));
    const auto tipAt = engine::Time::frameCount();
    const int asked = Count("Spin");
    EXPECT_EQ(Count("SpinStart"), 1);
    EXPECT_EQ(machine->ScaterSpecialSymbolId_ToChange, std::vector<std::int32_t>{5});
    EXPECT_EQ(IconsShown(*machine), std::vector<int>{5});
    EXPECT_FLOAT_EQ(machine->FreeSpinChangeSymbolTipIconRect->sizeDelta.x, 180.0f);
    EXPECT_EQ(OnFreeStrips(*machine, 5), 0);
    EXPECT_TRUE(Reported("BigtopUpgrade: HORSE turns wild at 4 tickets collected"));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }));
    EXPECT_EQ(Count("Spin"), asked) << "no free spin is asked for while the tip goes ahead of the spin";
    EXPECT_GE(engine::Time::frameCount() - tipAt, static_cast<long long>((0.45f + 2.4f + 0.2f) * 45.0f) - 2);
    EXPECT_FALSE(machine->FreeSpinChangeSymbolTipRect->gameObject()->activeSelf());
    EXPECT_TRUE(IconsShown(*machine).empty());

    // Free spin 3: no new level, no tip; the level stays applied.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }));
    EXPECT_TRUE(machine->ScaterSpecialSymbolId_ToChange.empty());
    EXPECT_EQ(machine->ScaterSpecialSymbolIdChanged, std::vector<std::int32_t>{5});

    // The end of the free spins gives the room's strips back and starts the next run from none.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    EXPECT_EQ(OnFreeStrips(*machine, 5), fivesBefore);
    EXPECT_EQ(CountOf(machine->Grid().CurReelSymbolDataListDic_FreeSpin.at(0), Machine::CollectedSymbolId),
              ticketsBefore);
    EXPECT_EQ(machine->ScaterSpecialSymbol14TottalCount, 0);
    EXPECT_TRUE(machine->ScaterSpecialSymbolIdChanged.empty());
}

TEST_F(MachineBigtopTest, ACollectedTicketLightsUpWithTheShippedEffectThenTurnsWild) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(29));
    room->left_free_spin_number = 2;
    auto* machine = Built();
    // A ticket on cell 5: reel 0, second row from the top.
    Answer(Plain({{5, 14}}));
    Answer(Plain({}));
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return machine->ScaterSpecialSymbol14ChangeEffect; }));
    SymbolController* ticket = (*machine->Grid().CurReelSymbolResultGiftSymbolListDic)[0][2].get();
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(ticket->SymbolEffect) << "the ticket's own effect from the bundle";
    ASSERT_EQ(ticket->SymbolEffect->EffectList.size(), 1u);
    const auto track = ticket->SymbolEffect->EffectList.front()->state().GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName(), "animation");
    EXPECT_TRUE(Reported("BigtopCollected: 1 ticket lights up"));
    ASSERT_TRUE(StepUntil([&] { return !machine->ScaterSpecialSymbol14ChangeEffect; }));
    EXPECT_EQ(machine->Grid().CurReelSymbolResultDataListDic.at(0)[2]->Id, Machine::WildSymbolId);
    EXPECT_FALSE(ticket->SymbolEffect && ticket->SymbolEffect->gameObject()->activeInHierarchy())
        << "the light goes out as the cell turns wild";
}

TEST_F(MachineBigtopTest, AResumedRunAppliesEveryLevelItsTotalHasReachedAtItsFirstSpin) {
    struct Case {
        std::int32_t total;
        std::vector<std::int32_t> upgraded;
        float iconRow;
    };
    // The definition's levels: 3 tickets HORSE (5), 6 ELEPHANT (4), 9 LION (3), 12 RINGMASTER (2).
    const Case cases[] = {{0, {}, 0.0f}, {7, {5, 4}, 160.0f}, {40, {5, 4, 3, 2}, 120.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        TearDown();
        SetUp();
        room->left_free_spin_number = 1;
        room->pepper_count = c.total;
        auto* machine = Built();
        AddTipParts(*machine);
        Answer(Plain({}));
        if (c.upgraded.empty()) {
            ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }));
            EXPECT_TRUE(machine->ScaterSpecialSymbolIdChanged.empty());
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return machine->FreeSpinChangeSymbolTipRect->gameObject()->activeSelf(); }));
        EXPECT_EQ(Count("SpinStart"), 0);
        EXPECT_EQ(machine->ScaterSpecialSymbolId_ToChange, c.upgraded);
        std::vector<int> icons(c.upgraded.begin(), c.upgraded.end());
        std::sort(icons.begin(), icons.end());
        EXPECT_EQ(IconsShown(*machine), icons);
        EXPECT_FLOAT_EQ(machine->FreeSpinChangeSymbolTipIconRect->sizeDelta.x, c.iconRow);
        for (const auto id : c.upgraded) EXPECT_EQ(OnFreeStrips(*machine, id), 0) << "symbol " << id;
        ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }));
        EXPECT_EQ(machine->ScaterSpecialSymbolIdChanged, c.upgraded);
    }
}

TEST_F(MachineBigtopTest, ASingleFreeSpinStartsWithoutTheScattersPay) {
    struct Case {
        int freeSpins;
        bool scatterPayShown;
    };
    for (const auto& c : {Case{1, false}, Case{8, true}}) {
        SCOPED_TRACE(std::to_string(c.freeSpins) + " free spins");
        TearDown();
        SetUp();
        Built();
        Answer(Plain({{0, 13}, {7, 13}, {14, 13}}), {}, {0, 0, 0, 0, 0}, {}, c.freeSpins);
        Land();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }));
        const auto tips = LineTips();
        const bool shown = std::any_of(tips.begin(), tips.end(), [](const auto& t) { return t.rfind("line:3:", 0) == 0; });
        EXPECT_EQ(shown, c.scatterPayShown);
    }
}

}  // namespace

namespace {

// While the upgrade tip goes ahead of a free spin, the free-spin loop itself holds: no other spin is asked for,
// and once the tip has closed its spin goes out and the series plays on.
TEST_F(MachineBigtopTest, TheTipAheadOfAFreeSpinHoldsTheFreeSpinLoopUntilItsSpinGoesOut) {
    room->left_free_spin_number = 2;
    room->pepper_count = 3;
    auto* machine = Built();
    AddTipParts(*machine);
    Answer(Plain({}));
    Answer(Plain({}));
    ASSERT_TRUE(StepUntil([&] { return machine->FreeSpinChangeSymbolTipRect->gameObject()->activeSelf(); }));
    Listen({"Spin"});
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "SpinAhead", 2.5f));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 2.0f)) << "the tip's own spin";
    EXPECT_EQ(Count("Spin"), 0);
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 20.0f)) << "the series plays on";
}

}  // namespace
