// Machine 58, Rurozevuzura, played through the real client against the local server's real maths at 45 frames per
// second: the room's 20 strip sets chosen by bet level and free-spin type (a bet step past the fifth on the fifth's,
// a type the level lacks on the level's base-game strips, a missing set refused), the type choice's limits by bet
// step, a resumed choice that sends nothing, one request per choice and a refused one that offers the allowed types
// again, a type-3 series with its spins, gold ids and strips, the tall gold symbol's reach, runs of spins at two
// bet steps whose coins match on both sides, and base-game spins whose wild 18 triples the ways through it (the
// reply's multipliers, the groups apart, the win the client reckons equal to the server's).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/pick/SlotMachineController_Rurozevuzura.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Rurozevuzura.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/PickMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Rurozevuzura;
using Shared = slotdef::Rules_Rurozevuzura;
constexpr std::int32_t kBet = 100;

TEST(RurozevuzuraRules, SetsTypesAndTheTallGoldsReach) {
    struct Set {
        int level;
        std::int32_t type;
        int set;
    };
    for (const auto& c : std::vector<Set>{{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 2, 4}, {2, 3, 8}, {3, 4, 13}, {4, 0, 14},
                                         {4, 5, 19}, {1, 3, -1}, {4, 6, -1}, {5, 0, -1}})
        EXPECT_EQ(Shared::SetOf(c.level, c.type), c.set) << c.level << "/" << c.type;
    struct Type {
        std::int32_t type, spins, gold, tall;
    };
    for (const auto& c : std::vector<Type>{{1, 12, 9, 23}, {3, 8, 5, 21}, {5, 4, 1, 19}, {0, 0, 0, 0}, {6, 0, 0, 0}}) {
        EXPECT_EQ(Shared::FreeSpinsOf(c.type), c.spins) << c.type;
        EXPECT_EQ(Shared::GoldOf(c.type), c.gold) << c.type;
        EXPECT_EQ(Shared::GoldTallOf(c.type), c.tall) << c.type;
        if (c.tall != 0) {
            EXPECT_EQ(Shared::PaidAs(c.tall), c.gold) << c.type;
        }
    }
    constexpr std::int32_t G = 22, x = 4;
    struct Reach {
        std::int32_t bottom, middle, top;
        int rows;
    };
    for (const auto& c : std::vector<Reach>{{x, x, x, 0}, {G, x, x, -2}, {G, G, x, -1}, {x, G, G, 1}, {x, x, G, 2},
                                           {G, G, G, 0}, {x, G, x, 0}, {G, x, G, 0}})
        EXPECT_EQ(Shared::Reach(c.bottom, c.middle, c.top, G), c.rows) << c.bottom << c.middle << c.top;
}

TEST(RurozevuzuraRules, ATallGoldCountsInTheWaysOfItsOwnGoldSymbolAndOfSymbol14Only) {
    const auto cell = [](std::int32_t id) {
        SymbolData symbol;
        symbol.Id = id;
        return symbol;
    };
    for (std::int32_t type = 1; type <= Shared::Types; ++type) {
        const SymbolData tall = cell(Shared::GoldTallOf(type));
        EXPECT_TRUE(Machine::PaysFor(&tall, Shared::GoldOf(type))) << "type " << type;
        EXPECT_TRUE(Machine::PaysFor(&tall, Shared::Pays14)) << "type " << type;
        EXPECT_FALSE(Machine::PaysFor(&tall, Shared::GoldOf(type == 1 ? 2 : 1))) << "type " << type;
        EXPECT_FALSE(Machine::PaysFor(&tall, 10)) << "type " << type;
    }
    const SymbolData ingot = cell(Shared::Pays14), gold = cell(Shared::GoldOf(1));
    EXPECT_TRUE(Machine::PaysFor(&ingot, Shared::Pays14));
    EXPECT_FALSE(Machine::PaysFor(&gold, Shared::Pays14)) << "the gold symbol itself is no 14";
}

TEST(RurozevuzuraRules, TheScatterWinTriplesWithAnEighteenOnTheScatterCountsReels) {
    constexpr std::int32_t S = Shared::Scatter, W = Shared::Wild, T = Shared::WildTriple, x = 4;
    struct Case {
        std::vector<std::vector<std::int32_t>> reels;  // three rows per reel
        bool tripled;
    };
    const std::vector<Case> cases = {
        {{{T, x, x}, {x, x, x}, {x, x, x}, {x, x, x}, {x, x, x}}, true},
        {{{S, x, x}, {x, W, x}, {x, x, T}, {x, x, x}, {x, x, x}}, true},
        {{{S, x, x}, {S, x, x}, {W, x, x}, {S, x, x}, {x, T, x}}, true},
        // The run of counted reels ends before the 18.
        {{{S, x, x}, {x, x, x}, {x, T, x}, {S, x, x}, {S, x, x}}, false},
        {{{x, x, x}, {S, x, x}, {T, x, x}, {S, x, x}, {S, x, x}}, false},
        {{{S, S, x}, {S, W, x}, {S, x, x}, {S, x, x}, {S, x, x}}, false},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto& reels = cases[c].reels;
        EXPECT_EQ(Shared::ScatterTripled([&](int reel, int row) {
                      return reels[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
                  }),
                  cases[c].tripled)
            << "case " << c;
    }
    EXPECT_EQ(Machine::ScatterWinText(500, false), "500");
    EXPECT_EQ(Machine::ScatterWinText(500, true), "500 (x3) = 1500");
}

class MachineRurozevuzuraTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(1);
        ASSERT_NO_FATAL_FAILURE(DressShipped(Shared::Code, nullptr));
        ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Listen({"Svr_ChipsUpdate"});
        ASSERT_NO_FATAL_FAILURE(Enter(Shared::Code, kBet, 25));
        ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
        ASSERT_NE(Choice(), nullptr);
    }

    Machine& M() { return dynamic_cast<Machine&>(*machine); }
    // The player takes type 1 as the type choice opens.
    void TakesTypeOne() {
        stage.holdFreeSpinStart = true;
        stage.onFreeSpinStart = [](engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) {
            auto* choice = tip->GetComponent<FreeSpinTypeChoice>();
            choice->Show(spin);
            choice->OnTypeSelect(1);
        };
    }
    FreeSpinTypeChoice* Choice() { return M().TypeChoice(); }

    void BetStep(std::int32_t index) {
        const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
        ASSERT_LT(static_cast<std::size_t>(index), options.size());
        bet->BetIndex = index;
        bet->Bet = options[static_cast<std::size_t>(index)]->bet;
        bet->UserBetType = 1;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
    }

    // The types the pop-up offers now, and those whose buttons take taps.
    static std::vector<std::int32_t> Offered(const FreeSpinTypeChoice& choice) {
        std::vector<std::int32_t> types;
        for (std::size_t i = 0; i < choice.Offered().size(); ++i)
            if (choice.Offered()[i]) types.push_back(static_cast<std::int32_t>(i) + 1);
        return types;
    }
    static std::vector<std::int32_t> Tappable(const FreeSpinTypeChoice& choice) {
        std::vector<std::int32_t> types;
        for (std::size_t i = 0; i < choice.TypeSelectBtns.size(); ++i)
            if (choice.TypeSelectBtns[i] && choice.TypeSelectBtns[i]->interactable) types.push_back(static_cast<std::int32_t>(i) + 1);
        return types;
    }
    // The pop-up's sends counted, passed on to the client when `through`.
    void CountSends(bool through) {
        auto setup = Choice()->Configured();
        auto send = realSend ? realSend : setup.Send;
        realSend = send;
        setup.Send = [this, send, through](std::int32_t type) {
            ++sends;
            return through ? send(type) : true;
        };
        Choice()->Configure(setup);
    }
    void Answer(const char* text) {
        auto answer = std::make_shared<FeatureSelectEventData>();
        answer->Result_N = text;
        Dispatcher::Dispatch(Machine::FeatureEvent, answer);
        Frames(1);
    }
    // Spins at the bet until a series waits for its type with the pop-up open; false when none within `spins`.
    bool SpinUntilTheChoice(int spins) {
        stage.holdFreeSpinStart = true;
        stage.onFreeSpinStart = [](engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) {
            tip->GetComponent<FreeSpinTypeChoice>()->Show(spin);
        };
        for (int spin = 0; spin < spins; ++spin) {
            if (M().PickFlow.IsPending()) {
                PlaysThePick(M().PickFlow, Machine::PickItems);
                continue;
            }
            if (!NextSpin()) return false;
            if (machine->SpinRecord()->IsFreeSpinData &&
                StepUntil([&] { return Choice()->gameObject()->activeInHierarchy() && Choice()->IsEnableSelect; }, 30.0))
                return true;
        }
        return false;
    }

    std::function<bool(std::int32_t)> realSend;
    int sends = 0;
};

TEST_F(MachineRurozevuzuraTest, TheStripsFollowTheBetLevelAndTheFreeSpinTypeAndAMissingSetIsRefused) {
    auto& strips = M().BetStep.LevelStrips;
    ASSERT_EQ(strips.AllSymbolData.size(), static_cast<std::size_t>(Shared::BetLevels));
    for (int level = 0; level < Shared::BetLevels; ++level)
        EXPECT_EQ(strips.AllSymbolData[level].size(), static_cast<std::size_t>(Shared::SpinTypesOf(level))) << level;
    // Every set differs from the others: the table pairs each with its level and type.
    EXPECT_FALSE(strips.AllSymbolData[4][5] == strips.AllSymbolData[4][4]);
    EXPECT_FALSE(strips.AllSymbolData[2][3] == strips.AllSymbolData[3][3]);
    struct Case {
        std::int32_t step, type;
        int level, freeType;
    };
    // The last step (past the fifth) plays level 4, where type 5 has strips; level 1 lacks type 3, whose free spins
    // play the base game's.
    const auto last = static_cast<std::int32_t>(ClientBase::JoinRoomResp_N->bet_config->bet_option.size()) - 1;
    ASSERT_GT(last, 4);
    for (const auto& c : std::vector<Case>{{0, 1, 0, 1}, {last, 5, 4, 5}, {1, 3, 1, 0}, {2, 3, 2, 3}}) {
        BetStep(c.step);
        machine->SpinRecord()->IsFreeSpin = true;
        machine->SpinRecord()->InFreeSpinType = c.type;
        M().SetReelSymbolData();
        EXPECT_TRUE(machine->Grid().CurReelSymbolDataListDic == strips.AllSymbolData[c.level][0]) << "step " << c.step;
        EXPECT_TRUE(machine->Grid().CurReelSymbolDataListDic_FreeSpin == strips.AllSymbolData[c.level][c.freeType])
            << "step " << c.step;
    }
    machine->SpinRecord()->IsFreeSpin = false;
    machine->SpinRecord()->InFreeSpinType = 0;
    // Nineteen sets: the reading stops at the missing one, level 4 keeps its four read types and type 5 plays the
    // base game's strips.
    auto room = *ClientBase::JoinRoomResp_N;
    room.strip_info.resize(Shared::StripSets - 1);
    BetLevelStrips short_("Rurozevuzura", Shared::BetLevels, Shared::Reels, {2, 3, 4, 5, 6});
    EXPECT_FALSE(short_.Read(&room, *M().Grid().CurSlotData));
    SlotMachineController::SymbolDic normal, free;
    EXPECT_TRUE(short_.Select(4, 5, normal, free));
    EXPECT_TRUE(free == short_.AllSymbolData[4][0]);
    // One set: level 0 plays it, the levels above keep the strips they had.
    room.strip_info.resize(1);
    BetLevelStrips first("Rurozevuzura", Shared::BetLevels, Shared::Reels, {2, 3, 4, 5, 6});
    EXPECT_FALSE(first.Read(&room, *M().Grid().CurSlotData));
    EXPECT_TRUE(first.Select(0, 1, normal, free));
    EXPECT_FALSE(first.Select(1, 1, normal, free));
}

TEST_F(MachineRurozevuzuraTest, TheChoiceOffersTheTypesOfTheBetStepAndAResumedTypeAlone) {
    CountSends(false);
    // Shown as the scene shows it.
    Choice()->gameObject()->SetActive(true);
    auto spin = std::make_shared<SpinEventData>();
    struct Case {
        std::int32_t betIndex;
        std::vector<std::int32_t> offered;
    };
    for (const auto& c : std::vector<Case>{{0, {1}}, {2, {1, 2, 3}}, {4, {1, 2, 3, 4, 5}}, {9, {1, 2, 3, 4, 5}}}) {
        spin->BetIndex = c.betIndex;
        Choice()->Show(spin);
        EXPECT_EQ(Offered(*Choice()), c.offered) << c.betIndex;
        EXPECT_EQ(Tappable(*Choice()), c.offered) << c.betIndex;
    }
    // A type above the step's allowance sends nothing.
    spin->BetIndex = 0;
    Choice()->Show(spin);
    Choice()->OnTypeSelect(2);
    Choice()->OnTypeSelect(0);
    Choice()->OnTypeSelect(6);
    EXPECT_EQ(sends, 0);
    // A series resumed with its type: that type alone, taken without a request; the pop-up closes 2 s later.
    auto setup = Choice()->Configured();
    setup.RestoredType = [] { return 2; };
    Choice()->Configure(setup);
    spin->BetIndex = 4;
    spin->IsFreeSpinContinue = true;
    spin->FreeSpinType = 2;
    spin->FreeSpinCount = 7;
    Choice()->Show(spin);
    EXPECT_EQ(Offered(*Choice()), std::vector<std::int32_t>{2});
    Listen({"SpinFreeStartEndTip"});
    Choice()->OnTypeSelect(2);
    EXPECT_EQ(sends, 0);
    Frames(static_cast<int>(45 * FreeSpinTypeChoice::CompleteSeconds) - 2);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0);
    Frames(4);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 1);
    EXPECT_EQ(spin->FreeSpinType, 2);
    EXPECT_EQ(spin->FreeSpinCount, 7);
}

TEST_F(MachineRurozevuzuraTest, AVisitResumesFreeSpinsUnderWayOrWonAndNotBegunThroughTheChoice) {
    struct Case {
        std::int32_t featureMode, already, left;
        bool resumes;
    };
    for (const auto& c : std::vector<Case>{{3, 2, 6, true}, {0, 0, 10, true}, {2, 0, 10, true}, {0, 0, 0, false},
                                          {3, 0, 0, false}, {6, 2, 0, false}}) {
        ProtoMessage::JoinRoomResp room;
        room.feature_mode = c.featureMode;
        room.already_free_spin_number = c.already;
        room.left_free_spin_number = c.left;
        const auto plan = machine->ResumeTable(room);
        EXPECT_EQ(plan.FreeSpins, c.resumes) << c.featureMode << "/" << c.already << "/" << c.left;
        EXPECT_EQ(plan.Continue != nullptr, c.resumes);
        EXPECT_FALSE(plan.ReSpins);
    }
}

TEST_F(MachineRurozevuzuraTest, AType3SeriesPlaysItsSpinsStripsAndGoldSymbolsAndTheCoinsMatch) {
    ASSERT_NO_FATAL_FAILURE(BetStep(2));
    ASSERT_TRUE(SpinUntilTheChoice(600)) << "the seed wins free spins within 600 spins";
    EXPECT_EQ(Offered(*Choice()), (std::vector<std::int32_t>{1, 2, 3}));
    // The server refuses a type above the bet step's allowance.
    Listen({Machine::FeatureEvent});
    ClientGameSlot::Instance->SendFeature(slotdef::Rules_Rurozevuzura::Feature, {4});
    ASSERT_TRUE(StepUntil([&] { return Count(Machine::FeatureEvent) == 1; }, 10.0));
    const auto refused = std::dynamic_pointer_cast<FeatureSelectEventData>(payloads.back());
    ASSERT_TRUE(refused && refused->Result_N);
    EXPECT_EQ(*refused->Result_N, "error");
    // A second tap before the answer sends nothing; a refused choice offers the allowed types again, no others.
    CountSends(false);
    Choice()->OnTypeSelect(3);
    Choice()->OnTypeSelect(2);
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(Tappable(*Choice()).empty());
    Answer("error");
    EXPECT_EQ(Tappable(*Choice()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(Choice()->IsEnableSelect);
    // The server's "ok" makes the type's count the series' whatever the trigger won.
    CountSends(true);
    Choice()->OnTypeSelect(3);
    Choice()->OnTypeSelect(3);
    EXPECT_EQ(sends, 2);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 30.0));
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 3);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, Shared::FreeSpinsOf(3));
    EXPECT_EQ(M().GoldSymbolId, 5);
    EXPECT_EQ(M().GoldBigSymbolId, 21);
    EXPECT_TRUE(machine->Grid().CurReelSymbolDataListDic_FreeSpin == M().BetStep.LevelStrips.AllSymbolData[2][3]);
    int free = 0;
    for (int spin = 0; spin < 80 && InSeries(); ++spin) {
        const auto played = NextSpin();
        ASSERT_TRUE(played) << "free spin " << spin;
        free += seriesEndShown ? 0 : 1;
        // The tall gold symbol's reach where the window cuts it.
        for (std::int32_t reel = 0; reel < Shared::Reels && !seriesEndShown; ++reel) {
            const auto& cells = machine->Grid().CurReelSymbolResultDataListDic[reel];
            if (cells.size() < 3) continue;
            EXPECT_EQ(M().TallReels[static_cast<std::size_t>(reel)].Reach,
                      Shared::Reach(cells[0]->Id, cells[1]->Id, cells[2]->Id, 21))
                << "reel " << reel;
            // A whole run of it on the reel shows once, on its middle cell.
            const auto& reelCells = machine->Grid().CurReelSymbolListDic[reel];
            for (std::size_t i = 0; i + 2 < reelCells.size(); ++i) {
                const auto id = [&](std::size_t k) { return reelCells[k]->CurSymbolData ? reelCells[k]->CurSymbolData->Id : 0; };
                if (id(i) != 21 || id(i + 1) != 21 || id(i + 2) != 21) continue;
                const int shown = (reelCells[i]->Link_Type == "1") + (reelCells[i + 1]->Link_Type == "1") +
                                  (reelCells[i + 2]->Link_Type == "1");
                EXPECT_EQ(shown, 1) << "reel " << reel << " cell " << i;
            }
            // Above the window stand its own missing pieces, and no other piece of it just above them.
            const auto& shown = machine->Grid().CurReelSymbolListDic[reel];
            const auto& results = machine->Grid().CurReelSymbolResultListDic[reel];
            const auto top = results.empty() ? shown.end() : std::find(shown.begin(), shown.end(), results.back());
            const auto above = std::max(0, M().TallReels[static_cast<std::size_t>(reel)].Reach);
            if (top == shown.end() || std::distance(top, shown.end()) <= above + 1) continue;
            for (int k = 1; k <= above; ++k) EXPECT_EQ((*std::next(top, k))->CurSymbolData->Id, 21) << "reel " << reel;
            if ((*std::next(top, above + 1))->CurSymbolData) {
                EXPECT_NE((*std::next(top, above + 1))->CurSymbolData->Id, 21) << "reel " << reel;
            }
        }
    }
    EXPECT_GE(free, Shared::FreeSpinsOf(3));
    EXPECT_EQ(M().GoldSymbolId, 0);
    EXPECT_FALSE(M().IsGrown);
    ASSERT_TRUE(NextSpin());
    EXPECT_EQ(Shown(), ServerChips());
}

TEST_F(MachineRurozevuzuraTest, ComingBackDuringType3FreeSpinsOffersThatTypeAloneAndGoesOnWithTheSpinsLeft) {
    ASSERT_NO_FATAL_FAILURE(BetStep(2));
    ASSERT_TRUE(SpinUntilTheChoice(600)) << "the seed wins free spins within 600 spins";
    Choice()->OnTypeSelect(3);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 30.0));
    for (int spin = 0; spin < 2; ++spin) ASSERT_TRUE(NextSpin());
    Frames(45 * 3);
    const std::int32_t left = machine->SpinRecord()->FreeSpinCount;
    const std::int32_t sum = machine->SpinRecord()->FreeSpinCountSum;
    ASSERT_TRUE(InSeries());
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(Enter(Shared::Code, kBet, 25));
    ASSERT_NO_FATAL_FAILURE(BetStep(2));
    const auto& room = *ClientBase::JoinRoomResp_N;
    EXPECT_EQ(room.feature_mode, 3);
    EXPECT_EQ(room.left_free_spin_number, left);
    EXPECT_EQ(room.left_free_spin_number + room.already_free_spin_number, sum);
    ASSERT_TRUE(StepUntil([&] { return Choice()->gameObject()->activeInHierarchy() && Choice()->IsEnableSelect; }, 10.0));
    EXPECT_EQ(Offered(*Choice()), std::vector<std::int32_t>{3});
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, left);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, sum);
    CountSends(true);
    Choice()->OnTypeSelect(3);
    EXPECT_EQ(sends, 0);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, left);
    EXPECT_EQ(M().GoldSymbolId, 5);
    EXPECT_EQ(M().GoldBigSymbolId, 21);
    for (int spin = 0; spin < 80 && InSeries(); ++spin) ASSERT_TRUE(NextSpin());
    ASSERT_TRUE(NextSpin());
    EXPECT_EQ(Shown(), ServerChips());
}

TEST_F(MachineRurozevuzuraTest, TheWindowGrowsOverTheTallGoldInItsTimeAndRestsAtTheNextSpin) {
    // Reel 1 reaches one row above the window, reel 3 two rows below: the mask grows two rows in 1 s, reel 1's frame
    // piece one row in 0.5 s, reel 3's cells rise two rows; the reveal ends at the first 0.2 s check after 1.5 s.
    if (!M().ExpandMask) M().ExpandMask = ChildParts::Plain("ReelsSticky", machine->gameObject())->GetComponent<engine::RectTransform>();
    auto* mask = M().ExpandMask.get();
    auto* piece = ChildParts::Part<engine::RectTransform>(machine->transform(), "FrameTopFreespin1");
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(piece, nullptr);
    const float row = machine->Grid().CurSlotData->ReelsData->SymbolHeight;
    ASSERT_FALSE(machine->Grid().CurReelSymbolListDic[3].empty());
    auto* cell = machine->Grid().CurReelSymbolListDic[3].front()->transform();
    const float cellY = cell->localPosition().y;
    M().GoldIdsSet(1);
    M().TallReels = {};
    M().TallReels[1] = {.Reach = 1, .Holds = true, .Grows = true};
    M().TallReels[3] = {.Reach = -2, .Holds = true, .Grows = true};
    EXPECT_TRUE(M().HoldsSpinEnd());
    M().Grid().AfterReelStop(Shared::Reels - 1, false);
    ASSERT_TRUE(M().IsGrowing);
    Frames(23);
    EXPECT_NEAR(piece->sizeDelta.y, 21.0f + row, 1.0f);
    Frames(22);
    EXPECT_NEAR(mask->sizeDelta.y, Machine::MaskHeight + 2 * row, 1.0f);
    EXPECT_NEAR(cell->localPosition().y, cellY + 2 * row, 1.0f);
    Frames(21);
    EXPECT_TRUE(M().IsGrowing) << "1.47 s";
    Frames(7);
    EXPECT_FALSE(M().IsGrowing) << "1.62 s";
    EXPECT_TRUE(M().IsGrown);
    EXPECT_FALSE(M().HoldsSpinEnd());
    // The next spin starts from the window at rest.
    machine->SpinStartIntial();
    EXPECT_FLOAT_EQ(mask->sizeDelta.y, Machine::MaskHeight);
    EXPECT_FLOAT_EQ(piece->sizeDelta.y, 21.0f);
    EXPECT_FLOAT_EQ(cell->localPosition().y, cellY);
    EXPECT_FALSE(M().IsGrown);
}

TEST_F(MachineRurozevuzuraTest, AReelCuttingTheTallGoldLandsWithItsMissingPiecesBeyondTheWindow) {
    // Type 1 free spins: the tall gold 23. Reaching below, the reel lands that many rows lower, the pieces laid
    // on the cells under the reply's rows; reaching above, the pieces stand on the cells above them, and the
    // cover of low symbols only starts above the whole symbol.
    M().GoldIdsSet(1);
    machine->SpinRecord()->IsFreeSpin = machine->SpinRecord()->IsFreeSpinning = true;
    const auto symbol = [&](std::int32_t id) { return machine->Grid().CurSlotData->SymbolDataGet_Id(id); };
    const auto idOf = [](const SymbolController* cell) { return cell && cell->CurSymbolData ? cell->CurSymbolData->Id : 0; };
    const float row = machine->Grid().CurSlotData->ReelsData->SymbolHeight;
    struct Case {
        std::int32_t reel;
        std::array<std::int32_t, 3> rows;  // bottom, middle, top
        std::int32_t reach;
    };
    for (const Case c : {Case{3, {23, 5, 6}, -2}, Case{2, {23, 23, 6}, -1}, Case{1, {5, 23, 23}, 1}, Case{0, {5, 6, 23}, 2}}) {
        SCOPED_TRACE("reach " + std::to_string(c.reach));
        M().TallReels = {};
        M().TallReels[static_cast<std::size_t>(c.reel)] = {.Reach = c.reach, .Holds = true, .Grows = false};
        machine->Grid().CurReelSymbolResultDataListDic[c.reel] = {symbol(c.rows[0]), symbol(c.rows[1]),
                                                                  symbol(c.rows[2])};
        machine->Grid().SpinStop(c.reel, false, 1.0f);
        machine->Grid().LandAtOnce();
        const auto& result = machine->Grid().CurReelSymbolResultListDic[c.reel];
        ASSERT_EQ(result.size(), 3u) << "the reply's rows stay the reel's result";
        const float origin = machine->Grid().CurSlotReelPosList[c.reel].y;
        EXPECT_NEAR(result.front()->transform()->localPosition().y, origin, 0.5f) << "the reply's rows in view";
        const auto& cells = machine->Grid().CurReelSymbolListDic[c.reel];
        const auto bottom = static_cast<std::ptrdiff_t>(std::find(cells.begin(), cells.end(), result.front()) - cells.begin());
        const auto top = bottom + 2;
        ASSERT_LT(top, static_cast<std::ptrdiff_t>(cells.size()));
        for (std::ptrdiff_t k = 1; k <= 2; ++k) {
            const auto under = bottom - k, over = top + k;
            const bool piece = c.reach < 0 ? k <= -c.reach : k <= c.reach;
            const auto at = c.reach < 0 ? under : over;
            ASSERT_GE(at, 0);
            ASSERT_LT(at, static_cast<std::ptrdiff_t>(cells.size()));
            EXPECT_EQ(idOf(cells[static_cast<std::size_t>(at)].get()) == 23, piece) << k << " rows beyond the window";
            if (piece) {
                EXPECT_NEAR(cells[static_cast<std::size_t>(at)]->transform()->localPosition().y,
                            origin + row * static_cast<float>(c.reach < 0 ? -k : 2 + k), 0.5f);
            }
        }
        if (c.reach > 0 && top + c.reach + 1 < static_cast<std::ptrdiff_t>(cells.size())) {
            EXPECT_NE(idOf(cells[static_cast<std::size_t>(top + c.reach + 1)].get()), 23) << "covered above the symbol";
        }
    }
}

TEST_F(MachineRurozevuzuraTest, SpinsAtTwoBetStepsMatchTheServersCoins) {
    stage.holdFreeSpinStart = true;
    // The player takes the highest type offered as the pop-up opens.
    stage.onFreeSpinStart = [](engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) {
        auto* choice = tip->GetComponent<FreeSpinTypeChoice>();
        choice->Show(spin);
        for (auto type = static_cast<std::int32_t>(choice->Offered().size()); type >= 1; --type) {
            if (!choice->Offered()[static_cast<std::size_t>(type - 1)]) continue;
            choice->OnTypeSelect(type);
            break;
        }
    };
    const std::size_t rounds = server->Rounds().Count();
    for (const std::int32_t step : {0, 4}) {
        ASSERT_NO_FATAL_FAILURE(BetStep(step));
        const auto bet = ClientBase::JoinRoomResp_N->bet_config->bet_option[static_cast<std::size_t>(step)]->bet;
        PlaysSpinsWithTheirPicks(100, bet, M().PickFlow, Machine::PickItems);
    }
    EXPECT_GE(server->Rounds().Count(), rounds + 200);
}

TEST_F(MachineRurozevuzuraTest, TheEighteenTriplesTheBaseGameWaysThroughItAndBothSidesReckonTheWinAlike) {
    TakesTypeOne();
    ASSERT_NO_FATAL_FAILURE(BetStep(0));
    const auto bet = ClientBase::JoinRoomResp_N->bet_config->bet_option[0]->bet;
    int tripledWays = 0;
    PlaysSpinsWithTheirPicks(400, bet, M().PickFlow, Machine::PickItems, [&](const Played& played, bool free) {
        if (free) return;
        const auto& spin = *machine->SpinRecord();
        // The wins as the client reckons them: each line's pay times its listed multipliers, and the scatter win.
        std::int64_t reckoned = 0;
        for (const auto& [at, win] : machine->Grid().CurLineRewardDataDic) {
            if (!win || !win->IndexList) continue;
            int triples = 0;
            for (std::int32_t reel = 0; reel < win->RewardSymbolCount; ++reel) {
                const auto& cells = machine->Grid().CurReelSymbolResultDataListDic[reel];
                const auto row = static_cast<std::size_t>((*win->IndexList)[static_cast<std::size_t>(reel)]);
                triples += row < cells.size() && cells[row] && cells[row]->Id == Shared::WildTriple ? 1 : 0;
            }
            std::int64_t multiple = 1;
            if (win->WildMultipliers) {
                for (const auto m : *win->WildMultipliers) multiple *= m;
            }
            std::int64_t expected = 1;
            for (int k = 0; k < triples; ++k) expected *= Shared::TripleFactor;
            EXPECT_EQ(multiple, expected) << "way " << win->PayIndex;
            tripledWays += triples > 0 ? 1 : 0;
            // Its group holds the wins through as many 18s alone.
            std::string key = std::to_string(win->RewardSymbolId) + "_";
            for (int k = 0; k < triples; ++k) key += "_swild";
            const auto* group = machine->Grid().CurLineRewardGroupKeyListDic.Find(key);
            EXPECT_TRUE(group && std::find(group->begin(), group->end(), at) != group->end()) << key;
            reckoned += static_cast<std::int64_t>(win->RewardBonusAmount) * multiple * spin.BetMultiplier;
        }
        if (machine->Grid().ScaterSymbolData) {
            if (const auto pay = SlotData::SymbolRewardDataGet_Count(machine->Grid().ScaterSymbolData,
                                                                     machine->Grid().RewardScaterDataCount))
                reckoned += static_cast<std::int64_t>(pay->BonusAmount) * spin.Bet * (M().IsScatterWildx3 ? 3 : 1);
        }
        EXPECT_EQ(reckoned, played.Spin->win_sum);
    });
    EXPECT_GT(tripledWays, 0) << "some base-game way passes an 18 within 400 spins";
}

// A wild landing on one of the first four reels of a base spin bursts in its row as its reel lands (the bundle's row
// effects), and nothing else bursts (the last reel's base strip holds no wild).
TEST_F(MachineRurozevuzuraTest, EachWildLandingOnTheFirstFourReelsBurstsInItsRow) {
    TakesTypeOne();
    ASSERT_NO_FATAL_FAILURE(BetStep(0));
    const auto bet = ClientBase::JoinRoomResp_N->bet_config->bet_option[0]->bet;
    slottest::ShownLines lines;
    int bursts = 0;
    const std::string prefix = std::string(JackpotBowlMeter::ShownAt) + ": a wild bursts";
    PlaysSpinsWithTheirPicks(150, bet, M().PickFlow, Machine::PickItems, [&](const Played& played, bool free) {
        std::vector<std::string> shown;
        for (const auto& line : lines.shown)
            if (line.rfind(prefix, 0) == 0) shown.push_back(line);
        lines.shown.clear();
        if (free) return;
        // Cell k of the reply: reel k mod 5, row k div 5 from the top.
        std::vector<std::string> expected;
        const auto& element = played.Spin->element;
        for (std::size_t reel = 0; reel + 1 < 5; ++reel) {
            for (std::size_t row = 3; row-- > 0;) {
                const std::size_t k = row * 5 + reel;
                if (k < element.size() && (element[k] == 17 || element[k] == 18))
                    expected.push_back(prefix + " on reel " + std::to_string(reel + 1) + " row " + std::to_string(row + 1));
            }
        }
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        bursts += static_cast<int>(expected.size());
    });
    EXPECT_GT(bursts, 0) << "wilds landed on the first four reels";
}

TEST_F(MachineRurozevuzuraTest, TheStartTipWaitsForThePlayerThenOpensTheBetTip) {
    slottest::ShownLines lines;
    RurozevuzuraGoldPaysBar& bar = *M().GoldPaysBar_N;
    ASSERT_TRUE(StepUntil([&] { return bar.IsGuideShowing(); }, 2.0)) << "the visit's first bet opens the start tip";
    ASSERT_FALSE(lines.shown.empty());
    EXPECT_EQ(lines.shown.front(), "RurozevuzuraBetTip: the start tip opens, gold up to bet step " +
                                       std::to_string(bar.CurrentIndex + 1))
        << "the player reads the tip's opening before anything else";
    Frames(static_cast<int>(3 * RurozevuzuraGoldPaysBar::GuideShowSeconds * 45));
    EXPECT_TRUE(bar.IsGuideShowing()) << "the start tip does not close by itself";
    EXPECT_FALSE(bar.IsBetTipShowing());
    ASSERT_NE(bar.StartTipCloseBtn, nullptr);
    bar.StartTipCloseBtn->Press();
    EXPECT_FALSE(bar.IsGuideShowing());
    EXPECT_EQ(bar.GuideRect->transform()->parent(), bar.transform()) << "back under the bar";
    Frames(2);
    EXPECT_TRUE(bar.IsBetTipShowing()) << "closing the start tip opens the bet tip";
    // Once a visit: the next bet does not open it again.
    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = 1;
    Dispatcher::Dispatch("Bet", bet);
    Frames(3);
    EXPECT_FALSE(bar.IsGuideShowing());
    EXPECT_EQ(std::count_if(lines.shown.begin(), lines.shown.end(),
                            [](const std::string& line) { return line.find("the start tip opens") != std::string::npos; }),
              1);
}

TEST_F(MachineRurozevuzuraTest, TheBetTipWalksItsFiveButtonsAndSetsTheChosenStepOnce) {
    Listen({"BetSet"});
    RurozevuzuraGoldPaysBar& bar = *M().GoldPaysBar_N;
    ASSERT_NE(bar.TipBtn, nullptr);
    constexpr int kSecond = 45;
    // The one highlight shown, -1 for none, -2 for more.
    const auto lit = [&] {
        int at = -1;
        for (int i = 0; i < RurozevuzuraGoldPaysBar::BetSteps; ++i) {
            if (bar.BetEffects[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) at = at == -1 ? i : -2;
        }
        return at;
    };
    // Not while a spin runs.
    machine->SpinRecord()->IsSpinning = true;
    bar.TipBtn->Press();
    Frames(2);
    EXPECT_FALSE(bar.IsBetTipShowing());
    machine->SpinRecord()->IsSpinning = false;

    bar.TipBtn->Press();
    Frames(2);
    ASSERT_TRUE(bar.IsBetTipShowing());
    Frames(static_cast<int>(RurozevuzuraGoldPaysBar::GuideOpenSeconds * kSecond));
    EXPECT_EQ(lit(), 4) << "the walk starts on the fifth button";
    Frames(static_cast<int>(RurozevuzuraGoldPaysBar::BetEffectSeconds * kSecond) + 1);
    EXPECT_EQ(lit(), 3);
    for (int step = 0; step < 4; ++step) Frames(static_cast<int>(RurozevuzuraGoldPaysBar::BetEffectSeconds * kSecond) + 1);
    EXPECT_EQ(lit(), 4) << "after the first button the walk starts again at the fifth";

    // Step 3 chosen: its highlight alone, a second tap ignored, the step set 1.6 s later and the tip closed.
    bar.BetBtns[3]->Press();
    EXPECT_EQ(lit(), 3);
    Frames(kSecond / 2);
    bar.BetBtns[0]->Press();
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(Count("BetSet"), 0u);
    Frames(static_cast<int>((RurozevuzuraGoldPaysBar::BetChosenSeconds - 0.5f) * kSecond) + 2);
    ASSERT_EQ(Count("BetSet"), 1u);
    const auto set = PayloadOf<BetEventData>("BetSet");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->BetIndex, 3);
    EXPECT_EQ(set->Line, ClientBase::JoinRoomResp_N->line);
    EXPECT_FALSE(bar.IsBetTipShowing());
    EXPECT_EQ(lit(), -1);
    Frames(3 * kSecond);
    EXPECT_EQ(Count("BetSet"), 1u);
    EXPECT_EQ(lit(), -1) << "the walk of the closed tip has stopped";
}

}  // namespace
