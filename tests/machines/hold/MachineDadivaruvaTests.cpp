// Dadivaruva (machine 38) played on scripted replies at 45 frames per second, on its own definition: a row of three
// chips opens the series holding that row's chips gathered onto neighbouring reels and linked inside one frame; a
// chip the server links joins the frame, resets the counter and raises the values; the collection pays the linked
// chips at their cell multipliers and a jackpot chip's pool as the reply paid it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/SlotMachineController_Dadivaruva.h"
#include "machines/hold/TipFreeSpinStartStart_Dadivaruva.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/LinkedChips.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Dadivaruva = SlotMachineController_Dadivaruva;
using Piece = Dadivaruva::FramePiece;
using Side = Piece::Side;

TEST(DadivaruvaRules, ARowsChipsGatherOntoTheNearestNeighbouringReels) {
    const struct {
        std::vector<int> from, to;
    } cases[] = {
        {{0, 1, 2}, {0, 1, 2}},
        {{2, 3, 4}, {2, 3, 4}},
        {{0, 1, 3}, {0, 1, 2}},
        {{0, 1, 4}, {0, 1, 2}},
        {{0, 2, 3}, {1, 2, 3}},
        {{0, 2, 4}, {1, 2, 3}},
        {{0, 3, 4}, {2, 3, 4}},
        {{1, 2, 4}, {1, 2, 3}},
        {{1, 3, 4}, {2, 3, 4}},
        {{0, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 1, 2, 4}, {0, 1, 2, 3}},
        {{0, 1, 3, 4}, {0, 1, 2, 3}},
        {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotdef::LinkedChips::Gathered(c.from, 5), c.to) << ::testing::PrintToString(c.from);
}

TEST(DadivaruvaRules, TheFrameOutlinesEachLinkedGroupOnce) {
    const auto frame = [](std::set<std::pair<int, int>> linked) {
        return Dadivaruva::FramePieces([&](int reel, int row) { return linked.count({reel, row}) > 0; }, 5, 3);
    };
    EXPECT_EQ(frame({{2, 1}}),
              (std::vector<Piece>{{2, 1, Side::Left}, {2, 1, Side::Right}, {2, 1, Side::Bottom}, {2, 1, Side::Top}}));
    EXPECT_EQ(Piece({2, 1, Side::Bottom}).Name(), "LineEffect_2_1_Bottom");
    const struct {
        std::set<std::pair<int, int>> linked;
        std::size_t pieces;
    } cases[] = {
        {{{1, 0}, {2, 0}, {3, 0}}, 8},          // a row of three on the grid's bottom edge
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 8},  // a 2x2 block: nothing between its chips
        {{{0, 2}, {4, 0}}, 8},                  // two groups apart
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(frame(c.linked).size(), c.pieces);
}

TEST(DadivaruvaRules, ATallColumnLandsWholeOrCutAndSlidesWhenTheReplyMakesTheReelWild) {
    using Plan = Dadivaruva::ColumnPlan;
    const struct {
        std::vector<bool> result, window;
        bool reSpin;
        Plan plan;
    } cases[] = {
        {{true, false, false}, {}, false, {2, 1, false}},
        {{false, false, true}, {}, false, {0, 5, false}},
        {{false, true, false}, {}, false, {0, 0, false}},
        {{true, false, true}, {}, false, {0, 0, false}},
        {{true, true, false}, {}, false, {1, 2, false}},
        {{false, true, true}, {}, false, {0, 4, false}},
        {{true, true, true}, {true, false, false}, false, {2, 1, true}},
        {{true, true, true}, {false, false, true}, false, {0, 5, true}},
        {{true, true, true}, {true, true, false}, false, {1, 2, true}},
        {{true, true, true}, {false, true, true}, false, {0, 4, true}},
        {{true, true, true}, {true, true, true}, false, {0, 3, false}},
        // No strip starts, or a window that shows no cut column: the reel the reply makes wild shows it whole.
        {{true, true, true}, {}, false, {0, 3, false}},
        {{true, false, true}, {false, false, false}, false, {0, 0, false}},
        // Re-spins never slide.
        {{true, true, true}, {true, false, false}, true, {0, 3, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dadivaruva::ColumnLanding(c.result, c.window, c.reSpin), c.plan)
            << ::testing::PrintToString(c.result) << " " << ::testing::PrintToString(c.window);
}

TEST(DadivaruvaRules, AJackpotChipsPoolIsTheBetsWholeFirstStepsTimesThePoolReceived) {
    const std::vector<std::int64_t> received = {10'000, 40'000, 200'000, 1'000'000};
    struct Case {
        int tier;
        std::int64_t bet, firstBet;
        std::optional<std::int64_t> pool;
    };
    const Case cases[] = {
        {1, 500, 100, 200'000},      // minor: 5 x 40,000
        {0, 100, 100, 10'000},       // mini at the first step
        {3, 10'000, 100, 100'000'000},  // grand at the top step
        {1, 550, 100, 200'000},      // the part of a step beyond the whole ones adds nothing
        {1, 50, 100, 0},             // below the first step
        {4, 500, 100, std::nullopt}, // a tier the reply did not carry
        {1, 500, 0, std::nullopt},   // no first step
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dadivaruva::PoolAtBet(received, c.tier, c.bet, c.firstBet), c.pool) << c.tier << " " << c.bet;
    EXPECT_EQ(Dadivaruva::PoolAtBet({10'000}, 1, 500, 100), std::nullopt) << "a short reply has no minor pool";
}

struct Heard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("total ", 0) == 0)
            totals.emplace_back(text.substr(6));
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("collecting ", 0) == 0)
            collecting.emplace_back(text);
        if (where == Dadivaruva::ShownLinked) linked.emplace_back(text);
        if (where == HoldAndSpinMachine::ShownReSpins) reSpins.emplace_back(text);
        if (where == Dadivaruva::ShownColumn) column.emplace_back(text);
    }
    std::vector<std::string> totals, collecting, linked, reSpins, column;
};

class DadivaruvaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_38_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        // The bundle's chip effects.
        effects = engine::GameObject::Create("Effects");
        auto* holder = effects->AddComponent<ABSlotEffectPrefab>();
        for (const char* name : {"Effect12", "Effect13"}) {
            auto* chip = engine::GameObject::Create(name, effects);
            auto* skeleton = chip->AddComponent<skeleton::SkeletonGraphic>();
            skeleton->animations = "animation:1,animation2:1,animation3:1,animation4:1";
            chip->AddComponent<SymbolEffectController>()->EffectList.emplace_back(skeleton);
            chip->SetActive(false);
            holder->SymbolPrefabs.emplace_back(chip);
        }
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            // The re-spin tip with its count panel and collected total.
            auto* tip = engine::GameObject::Create("RespinTip", object);
            tip->AddComponent<engine::RectTransform>();
            for (const char* part : {"Count", "RewardAmount"})
                engine::GameObject::Create(part, tip)->AddComponent<engine::RectTransform>();
            startTip = StartTip(object);
            dadivaruva = object->AddComponent<Dadivaruva>();
            machine = dadivaruva;
            Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                        this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                            Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                            return nullptr;
                                                        }));
            slottest::MachineFixture::Frames(8);
            return dadivaruva;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::Object::Destroy(effects);
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    void Reply(std::vector<std::int32_t> grid, std::vector<std::int32_t> multipliers, int reSpinsLeft,
               std::vector<ProtoMessage::JackpotResult> jackpots = {}) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.chip_mutiplier = multipliers;
            reply.re_spin_num = reSpinsLeft;
            for (const auto& paid : jackpots) {
                reply.jackpot_result.push_back(std::make_shared<ProtoMessage::JackpotResult>(paid));
                reply.win_sum += paid.value;
            }
        });
    }
    // The value label of the held copy on a cell (rows from the bottom).
    std::int64_t Shows(int reel, int row) const {
        SymbolController* copy =
            (*machine->Grid().CurReelSymbolResultStickyListDic)[reel][static_cast<std::size_t>(row)].get();
        if (copy == nullptr || Dadivaruva::LabelOf(*copy) == nullptr) return -1;
        return Dadivaruva::LabelOf(*copy)->Num();
    }
    // The animation the chip effect of the held copy on a cell plays, or "".
    std::string Effect(int reel, int row) const {
        SymbolController* copy =
            (*machine->Grid().CurReelSymbolResultStickyListDic)[reel][static_cast<std::size_t>(row)].get();
        if (copy == nullptr || !copy->SymbolEffectOnce || copy->SymbolEffectOnce->EffectList.empty()) return "";
        const auto playing = copy->SymbolEffectOnce->EffectList.front()->state().GetCurrent(0);
        return playing ? playing->animationName() : "";
    }
    std::size_t FramePieces() const {
        return dadivaruva->CurSlotStickyReelsLineContainer
                   ? static_cast<std::size_t>(dadivaruva->CurSlotStickyReelsLineContainer->transform()->childCount())
                   : 0;
    }

    // The start pop-up as the bundle lays it out: its panel with the count, and OK.
    static TipFreeSpinStartStart_Dadivaruva* StartTip(engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("FreeSpinStartStartTip", parent);
        object->AddComponent<engine::RectTransform>();
        auto* panel = engine::GameObject::Create("Panel", object);
        panel->AddComponent<engine::RectTransform>();
        auto* count = engine::GameObject::Create("Count", panel);
        count->AddComponent<engine::RectTransform>();
        count->AddComponent<engine::Text>();
        auto* ok = engine::GameObject::Create("Ok", object);
        ok->AddComponent<engine::RectTransform>();
        ok->AddComponent<engine::Button>();
        auto* tip = object->AddComponent<TipFreeSpinStartStart_Dadivaruva>();
        object->SetActive(false);
        return tip;
    }

    // Reels that shows the wild on every row of the reels in `wild`, other reels plain.
    static std::vector<std::int32_t> WildReels(std::set<int> wild) {
        std::vector<std::int32_t> grid;
        for (int k = 0; k < 15; ++k) grid.push_back(wild.count(k % 5) ? 11 : 1 + k % 7);
        return grid;
    }
    void ColumnReply(std::set<int> wild, std::vector<std::int32_t> stops) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = WildReels(wild);
            reply.strip_start_indexes = stops;
        });
    }
    // Steps until every reel has landed; the frame.
    long long StepUntilLanded() {
        EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopEffectCompleteIndex >= 4; }, 20.0f));
        return Frame();
    }
    static long long Frame() { return engine::Time::frameCount(); }
    // Spins on a reply of wild reels and strip stops; the frames from the last reel's landing to the spin's end.
    long long LandingToEnd(std::set<int> wild, std::vector<std::int32_t> stops) {
        ColumnReply(std::move(wild), std::move(stops));
        Dispatcher::Dispatch("Spin");
        const int ends = Count("SpinEnd");
        EXPECT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 2.0f));
        const long long landed = StepUntilLanded();
        EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 5.0f));
        return Frame() - landed;
    }
    SymbolController* Column(int reel) const {
        const auto found = dadivaruva->CurReelSymbolResultWildListDic.find(reel);
        return found == dadivaruva->CurReelSymbolResultWildListDic.end() ? nullptr : found->second.get();
    }
    static float ImageY(const SymbolController& cell) { return cell.Container->transform()->localPosition().y; }

    // The frame at which the collected total first showed `total`.
    long long TotalAt(const char* total) {
        EXPECT_TRUE(StepUntil(
            [&] { return std::find(heard.totals.begin(), heard.totals.end(), total) != heard.totals.end(); }, 10.0f))
            << total;
        return Frame();
    }
    // A series at bet 500 (the room's first step is 100) with the pools received as mini 10,000, minor 40,000, major
    // 200,000 and grand 1,000,000: the middle row's 18 (x3), minor chip 27 and 20 (x5) gather onto reels 2 to 4 and
    // end at cell multipliers 4, 2 and 1; the spin pays `minorPaid` for the minor chip. Returns at the collection's
    // start.
    void SeriesAtBet500(std::int64_t minorPaid) {
        BuildAndBet();
        bet->BetIndex = 1;
        bet->Bet = 500;
        Dispatcher::Dispatch("Bet", bet);
        auto pools = std::make_shared<JackpotResultEventData>();
        pools->JackpotList = std::vector<std::int64_t>{10'000, 40'000, 200'000, 1'000'000};
        Dispatcher::Dispatch("DadivaruvaGetJackpot", pools);
        Step();
        const std::vector<std::int32_t> held = {1, 2, 3, 4, 5,  //
                                                5, 18, 27, 20, 6,  //
                                                7, 8, 9, 1, 2};
        const std::vector<std::int32_t> raised = {0, 0, 0, 0, 0, 0, 4, 2, 1, 0, 0, 0, 0, 0, 0};
        Reply(kTriggerRow, kRowLinkedAtStart, 3);
        Reply(held, raised, 2);
        Reply(held, raised, 1);
        ProtoMessage::JackpotResult minor;
        minor.type = 1;
        minor.value = minorPaid;
        minor.index = 7;
        Reply(held, raised, 0, {minor});
        Land();
        ASSERT_TRUE(StepUntil([&] { return !heard.collecting.empty(); }));
    }
    static const std::vector<std::int32_t> kTriggerRow, kRowLinkedAtStart;

    Dadivaruva* dadivaruva = nullptr;
    TipFreeSpinStartStart_Dadivaruva* startTip = nullptr;
    engine::GameObject* effects = nullptr;
    Heard heard;
};

// Middle row: 18 (x3) on reel 1, the minor chip 27 on reel 3, 20 (x5) on reel 5; a chip 16 on reel 2's top row.
const std::vector<std::int32_t> kTrigger = {1,  16, 2,  3, 4,   //
                                            18, 5,  27, 6, 20,  //
                                            7,  8,  9,  1, 2};
// The gathered row on reels 2 to 4, linked at x1.
const std::vector<std::int32_t> kRowLinked = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
const std::vector<std::int32_t> DadivaruvaTest::kTriggerRow = kTrigger;
const std::vector<std::int32_t> DadivaruvaTest::kRowLinkedAtStart = kRowLinked;
// A re-spin landing 19 (x4) under reel 2's chip, linked, and 16 on reel 1's top row, apart: the group grows and
// the chips linked before rise to x2.
const std::vector<std::int32_t> kGrown = {16, 1,  2,  3,  4,  //
                                          5,  18, 27, 20, 6,  //
                                          7,  19, 8,  9,  1};
const std::vector<std::int32_t> kGrownLinked = {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 1, 0, 0, 0};

TEST_F(DadivaruvaTest, ALinkedSeriesFramesItsChipsResetsTheCounterAsItGrowsAndCollectsAtTheCellMultipliers) {
    BuildAndBet();
    Reply(kTrigger, kRowLinked, 3);
    Reply(kGrown, kGrownLinked, 3);
    Reply(kGrown, kGrownLinked, 2);
    Reply(kGrown, kGrownLinked, 1);
    ProtoMessage::JackpotResult minor;
    minor.type = 1;
    minor.value = 40'000;
    minor.index = 7;
    Reply(kGrown, kGrownLinked, 0, {minor});
    Land();
    // The start: the row's chips are held where they landed; 2 s later the outer ones slide in 1.4 s onto reels 2
    // and 4, the frame follows 1.6 s after the slide began, the minor chip's name turns into its value 2 s later,
    // and the re-spins begin 1 s after that.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1; }));
    const long long opened = Frame();
    Step();
    EXPECT_EQ(Effect(1, 1), "animation4") << "a held value chip plays its start";
    EXPECT_EQ(Effect(2, 1), "animation4") << "and the jackpot chip its own";
    const auto copyX = [&](int reel) {
        return (*machine->Grid().CurReelSymbolResultStickyListDic)[reel][1]->transform()->localPosition().x;
    };
    const float step = machine->Grid().CurSlotReelPosList[1].x - machine->Grid().CurSlotReelPosList[0].x;
    const float fromReel1 = copyX(1), fromReel5 = copyX(3);
    ASSERT_TRUE(StepUntil([&] { return Frame() >= opened + 2 * 45 - 3; }));
    EXPECT_FLOAT_EQ(copyX(1), fromReel1) << "reel 1's chip waits where it landed";
    EXPECT_FLOAT_EQ(copyX(3), fromReel5);
    EXPECT_EQ(FramePieces(), 0u);
    EXPECT_EQ(Shows(2, 1), 0) << "the jackpot chip shows its name";
    ASSERT_TRUE(StepUntil([&] { return Frame() >= opened + 2 * 45 + 30; }));
    EXPECT_GT(copyX(1), fromReel1) << "on its way to reel 2";
    EXPECT_LT(copyX(1), fromReel1 + step);
    EXPECT_LT(copyX(3), fromReel5);
    ASSERT_TRUE(StepUntil([&] { return FramePieces() > 0; }));
    EXPECT_NEAR(static_cast<double>(Frame() - opened), 3.6 * 45, 3);
    Step();
    EXPECT_EQ(Effect(1, 1), "animation2") << "a linked chip goes on into its linked look";
    EXPECT_FLOAT_EQ(copyX(1), fromReel1 + step);
    EXPECT_FLOAT_EQ(copyX(3), fromReel5 - step);
    EXPECT_EQ(Shows(2, 1), 0);
    ASSERT_TRUE(StepUntil([&] { return Shows(2, 1) == 100; }));
    EXPECT_NEAR(static_cast<double>(Frame() - opened), 5.6 * 45, 3);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }));
    EXPECT_NEAR(static_cast<double>(Frame() - opened), 6.6 * 45, 3);

    // Only the middle row is held, gathered onto reels 2 to 4; the cells the outer chips left show ordinary symbols.
    const auto& held = dadivaruva->ReSpinLoop.Held();
    ASSERT_EQ(held.size(), 3u);
    for (int reel : {1, 2, 3}) EXPECT_TRUE(dadivaruva->StickyLayer.Covers(reel, 1)) << reel;
    for (int reel : {0, 4}) {
        EXPECT_FALSE(dadivaruva->StickyLayer.Covers(reel, 1));
        const auto id = dadivaruva->Grid().CurReelSymbolResultListDic[reel][1]->CurSymbolData->Id;
        EXPECT_TRUE(id >= 1 && id <= 9) << "reel " << reel << " shows " << id;
    }
    EXPECT_FALSE(dadivaruva->StickyLayer.Covers(1, 2)) << "a chip of another row is not held";
    EXPECT_EQ(dadivaruva->ChipValidCount, 3);
    EXPECT_EQ(FramePieces(), 8u) << "three in a row: three tops, three bottoms and the two ends";
    EXPECT_EQ(Shows(1, 1), 300);
    EXPECT_EQ(Shows(2, 1), 100) << "a linked jackpot chip shows the bet x its multiplier";
    EXPECT_EQ(Shows(3, 1), 500);

    // The first re-spin: the linked chip joins the frame and the counter goes back to 3; the other one is held
    // without a value; every linked chip shows its raised value.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }));
    EXPECT_EQ(dadivaruva->ChipValidCount, 4);
    EXPECT_EQ(FramePieces(), 10u);
    EXPECT_NE(heard.reSpins.back().find("counter back to 3"), std::string::npos) << heard.reSpins.back();
    EXPECT_TRUE(dadivaruva->StickyLayer.Covers(0, 2));
    EXPECT_FALSE(dadivaruva->IsLinked(0, 2));
    EXPECT_EQ(Shows(0, 2), 0);
    EXPECT_EQ(Shows(1, 1), 400);
    EXPECT_EQ(Shows(2, 1), 200);
    EXPECT_EQ(Shows(3, 1), 600);
    EXPECT_EQ(Shows(1, 0), 400);

    // A re-spin that links nothing keeps the frame and the counter counts down.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 3; }));
    EXPECT_EQ(FramePieces(), 10u);
    EXPECT_EQ(heard.reSpins.back().find("counter back"), std::string::npos) << heard.reSpins.back();

    // The collection: the middle row from the left, then the bottom row; the minor chip adds its value, then its
    // pool; the chip outside the group adds nothing.
    ASSERT_TRUE(StepUntil([&] { return !heard.collecting.empty(); }));
    const auto totalAt = [&](const char* total) {
        EXPECT_TRUE(StepUntil(
            [&] { return std::find(heard.totals.begin(), heard.totals.end(), total) != heard.totals.end(); }, 10.0f));
        return Frame();
    };
    const long long first = totalAt("400");
    EXPECT_EQ(Effect(1, 1), "animation3") << "the chip collected plays its collection";
    const long long second = totalAt("600");
    const long long pool = totalAt("40,600");
    EXPECT_NEAR(static_cast<double>(second - first), 0.91 * 45, 2) << "a chip's visit";
    EXPECT_NEAR(static_cast<double>(pool - second), 1.401 * 45, 2) << "the jackpot chip's pool follows its value";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(heard.collecting, (std::vector<std::string>{"collecting 4 chips"}));
    EXPECT_EQ(heard.totals, (std::vector<std::string>{"400", "600", "40,600", "41,200", "41,600"}));
    EXPECT_FALSE(machine->SpinRecord()->IsReSpin);
    EXPECT_EQ(Count("SpinStart"), 5);
}

TEST_F(DadivaruvaTest, ScattersThatAReSpinLandsShowNoScatterWinAndWinNoFreeSpins) {
    BuildAndBet();
    // The trigger's chips all of values; each re-spin lands three scatters (10) and no chip, the last collects.
    const std::vector<std::int32_t> trigger = {1,  16, 2,  3, 4,   //
                                               18, 5,  17, 6, 20,  //
                                               7,  8,  9,  1, 2};
    const std::vector<std::int32_t> scatters = {10, 1,  2,  3,  10,  //
                                                5,  18, 17, 20, 6,   //
                                                7,  8,  10, 9,  1};
    Reply(trigger, kRowLinked, 3);
    Reply(scatters, kRowLinked, 2);
    Reply(scatters, kRowLinked, 1);
    Reply(scatters, kRowLinked, 0);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f));
    StepUntil([] { return false; }, 3.0f);
    for (const auto& shown : scene.log) EXPECT_NE(shown.rfind("line:3:", 0), 0u) << shown;
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_EQ(Count("SpinFreeStart"), 0);
}

// Free spins won together with re-spins start once the re-spins are over, with the count the spin won (not the
// default of a grant without one): a "Spin" tapped between the last re-spin's end and the close of their start
// plays no spin of its own (it would take the first free spin's round).
TEST_F(DadivaruvaTest, ASpinTappedBeforeFreeSpinsWonWithReSpinsStartPlaysNone) {
    BuildAndBet();
    Reply(kTrigger, kRowLinked, 2);
    script.back() = [first = script.back()](ProtoMessage::SpinResp& reply) {
        first(reply);
        reply.free_spin_num = 7;
    };
    Reply(kTrigger, kRowLinked, 1);
    Reply(kTrigger, kRowLinked, 0);
    // The tap comes with the series' end, in the delivery that announces it.
    int started = -1, freeStarts = -1;
    std::string holding;
    Dispatcher::Register("SpinReEndBackToGame", Dispatcher::DispatchEventHandler(this, "tap", [&](auto) {
        started = Count("SpinStart");
        freeStarts = Count("SpinFreeStart");
        holding = machine->SpinHolds.Holding() != nullptr ? *machine->SpinHolds.Holding() : "";
        Dispatcher::Dispatch("Spin");
        return nullptr;
    }));
    Land();
    ASSERT_TRUE(StepUntil([&] { return started >= 0; }, 60.0f));
    ASSERT_EQ(freeStarts, 0) << "the free spins wait for the re-spins' end";
    EXPECT_EQ(holding, "FreeSpinStartDue");
    ASSERT_TRUE(StepUntil([&] { return startTip->gameObject()->activeInHierarchy(); }, 5.0f));
    EXPECT_EQ(Count("SpinFreeStart"), 1);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 7);
    // A tap while their start shows plays none either.
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(2);
    EXPECT_EQ(Count("SpinStart"), started) << "the taps play no spin";
    startTip->OnOk();
    slottest::MachineFixture::Frames(2);
    EXPECT_FALSE(machine->SpinHolds.Holds());
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinning);
}

TEST_F(DadivaruvaTest, ARoomWithASeriesLeftResumesItsHeldChipsAtTheRoomsMultipliers) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    room->sticky_list = {17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 27};
    room->chip_mutiplier = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    BuildAndBet();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 10.0f));
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 2);
    EXPECT_EQ(Shows(0, 2), 100 * (2 + 3 - 1)) << "17 (x2) linked at x3";
    EXPECT_EQ(Shows(4, 0), 0) << "the jackpot chip outside the group shows its name, no value";
    EXPECT_EQ(dadivaruva->ChipValidCount, 1);
    EXPECT_EQ(FramePieces(), 4u);
}

// Reel 2's strip holds its column at the written positions 12 to 14, reel 4's at 9 to 11 (the window's top row is
// written at the strip start, the rows below after it).
TEST_F(DadivaruvaTest, AColumnCutByTheWindowLandsCutAndSlidesOverItsReelBeforeTheSpinEnds) {
    BuildAndBet();
    // Reel 2 stops with only the column's top in its bottom row; the reply makes the reel wild.
    ColumnReply({1}, {0, 10, 0, 0, 0});
    Dispatcher::Dispatch("Spin");
    const int ends = Count("SpinEnd");
    const long long landed = StepUntilLanded();
    SymbolController* column = Column(1);
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(dadivaruva->CurReelSymbolResultWildEffectListDic[1]);
    const auto& rows = machine->Grid().CurReelSymbolResultListDic[1];
    EXPECT_EQ(column->CurSymbolData->Id, 11);
    EXPECT_FALSE(rows[0]->GetContainerActive()) << "the column's top third covers the bottom row";
    EXPECT_EQ(rows[1]->CurSymbolData->Id, 2) << "the rows above show the strip";
    EXPECT_EQ(rows[2]->CurSymbolData->Id, 9);
    EXPECT_TRUE(rows[1]->GetContainerActive());
    const float h = 150.0f;
    EXPECT_FLOAT_EQ(column->transform()->localPosition().y, rows[0]->transform()->localPosition().y - h)
        << "the picture stands one cell below the bottom row";
    ASSERT_FALSE(heard.column.empty());
    EXPECT_EQ(heard.column.front(),
              "reel 2 lands the wild column cut by the window's bottom edge, one row of it in view");

    // Halfway the picture is on its way up; the spin ends once it covers the reel, 1.2 s after the last landing.
    ASSERT_TRUE(StepUntil([&] { return Frame() >= landed + 27; }));
    EXPECT_GT(ImageY(*column), 0.0f);
    EXPECT_LT(ImageY(*column), 2.0f * h);
    EXPECT_EQ(Count("SpinEnd"), ends);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 5.0f));
    EXPECT_GE(Frame() - landed, 54);
    EXPECT_LE(Frame() - landed, 58);
    EXPECT_FLOAT_EQ(ImageY(*column) + column->transform()->localPosition().y, 0.0f) << "centred on the middle row";
    EXPECT_EQ(heard.column.back(), "the wild column of reel 2 slides up two rows to cover the reel");

    // Reels 2 and 4 both cut: they slide one after the other, 2.4 s in all.
    const long long both = LandingToEnd({1, 3}, {0, 10, 0, 7, 0});
    EXPECT_GE(both, 108);
    EXPECT_LE(both, 112);
    EXPECT_EQ(std::count_if(heard.column.begin(), heard.column.end(),
                            [](const std::string& text) { return text.find(" slides ") != std::string::npos; }),
              3);

    // A whole column in the window lands on the middle row with no slide.
    EXPECT_LE(LandingToEnd({1}, {0, 12, 0, 0, 0}), 3);
    const auto& whole = machine->Grid().CurReelSymbolResultListDic[1];
    EXPECT_EQ(Column(1), whole[1].get());
    EXPECT_FALSE(whole[0]->GetContainerActive());
    EXPECT_FALSE(whole[2]->GetContainerActive());
    EXPECT_FALSE(dadivaruva->CurReelSymbolResultWildEffectListDic[1]);
    EXPECT_EQ(heard.column.back(), "reel 2 shows the wild column");
}

TEST_F(DadivaruvaTest, FreeSpinsWonWithoutACountAreTenAndOpenTheMachinesPopUpWhileTheClockStands) {
    BuildAndBet();
    machine->SpinRecord()->FreeSpinCountAdd = 0;
    Dispatcher::Dispatch("SpinFreeStart", machine->SpinRecord());
    ASSERT_TRUE(StepUntil([&] { return startTip->gameObject()->activeInHierarchy(); }, 2.0f));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 10);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 10);
    EXPECT_EQ(startTip->CountTex->text, "10");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The panel grows from nothing in 0.4 s of real time.
    engine::Transform* panel = startTip->bgRect->transform();
    EXPECT_LT(panel->localScale().x, 0.5f);
    slottest::MachineFixture::Frames(20);
    EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-3);
    startTip->OnOk();
    slottest::MachineFixture::Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(startTip->gameObject()->activeInHierarchy());
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinning);
    // A retrigger adds to the spins left without the pop-up.
    machine->SpinRecord()->FreeSpinCount = 3;
    machine->SpinRecord()->FreeSpinCountAdd = 5;
    Dispatcher::Dispatch("SpinFreeStart", machine->SpinRecord());
    slottest::MachineFixture::Frames(2);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 8);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 15);
    EXPECT_FALSE(startTip->gameObject()->activeInHierarchy());
}

TEST_F(DadivaruvaTest, AJackpotChipAddsBetTimesItsMultiplierThenTheWholeBetStepsTimesThePoolReceived) {
    SeriesAtBet500(200'000);
    EXPECT_EQ(dadivaruva->DadivaruvaJackpotServerList,
              (std::vector<std::int64_t>{10'000, 40'000, 200'000, 1'000'000}))
        << "the pools are kept as they came, not scaled to the bet";
    // 18 at x4: 500 x (3 + 4 - 1); the minor chip at x2: 500 x 2, then 5 x 40,000 1.41 s later; 20 at x1: 500 x 5.
    TotalAt("3,000");
    const long long value = TotalAt("4,000");
    const long long pool = TotalAt("204,000");
    EXPECT_NEAR(static_cast<double>(pool - value), 1.41 * 45, 2);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(heard.totals, (std::vector<std::string>{"3,000", "4,000", "204,000", "206,500"}));
    EXPECT_NE(std::find(heard.linked.begin(), heard.linked.end(), "the MINOR chip adds its pool, 200,000 (5 x 40,000)"),
              heard.linked.end());
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.find("pool received") != std::string::npos; }),
              0);

    // The total, the frame and the held chips stay until the next spin starts; a turning chip above the window,
    // shown without a value during the re-spins, then shows a chip of the table with its value again.
    ASSERT_TRUE(dadivaruva->RespinRewardAmountTipRect && dadivaruva->RespinRewardAmountTipRect->gameObject()->activeSelf());
    EXPECT_GT(FramePieces(), 0u);
    const auto& cells = machine->Grid().CurReelSymbolListDic[0];
    const float top = machine->Grid().CurSlotReelPosList[0].y + machine->Grid().SymbolHeight() * 3.0f;
    SymbolController* above = nullptr;
    for (const auto& cell : cells) {
        if (cell && machine->Grid().CellY(cell.get()) >= top) above = cell.get();
    }
    ASSERT_NE(above, nullptr);
    above->Intial(machine->Grid().CurSlotData->SymbolDataGet_Id(12), nullptr, machine->SpinRecord(), false, 0, false,
                  nullptr, -1);
    Dispatcher::Dispatch("Spin");
    Step();
    ASSERT_EQ(Count("SpinStart"), 5);
    EXPECT_FALSE(dadivaruva->RespinRewardAmountTipRect->gameObject()->activeSelf());
    EXPECT_FALSE(dadivaruva->RespinCountTipRect->gameObject()->activeSelf());
    EXPECT_EQ(dadivaruva->CurSlotStickyReelsLineContainer, nullptr);
    EXPECT_FALSE(dadivaruva->StickyLayer.IsShown());
    const std::int32_t id = above->CurSymbolData ? above->CurSymbolData->Id : -1;
    EXPECT_TRUE(id >= 16 && id <= 28) << id;
    ASSERT_NE(Dadivaruva::LabelOf(*above), nullptr);
    if (id < 26) {
        EXPECT_GT(Dadivaruva::LabelOf(*above)->Num(), 0);
    }
}

TEST_F(DadivaruvaTest, APoolThatMovedSinceItWasReceivedAddsWhatTheSpinPaysAndTheLogNamesBoth) {
    SeriesAtBet500(200'500);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(heard.totals, (std::vector<std::string>{"3,000", "4,000", "204,500", "207,000"}));
    EXPECT_NE(std::find(heard.linked.begin(), heard.linked.end(),
                        "the MINOR chip adds its pool, 200,500 as the spin pays it (the pool received gives 200,000)"),
              heard.linked.end());
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) {
                                return line.find("gives 200000") != std::string::npos &&
                                       line.find("pays 200500") != std::string::npos;
                            }),
              1);
}

TEST_F(DadivaruvaTest, TheWindowKeepsTheStripFromItsBottomRowToThreeSymbolsAboveItsTop) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.strip_start_indexes = {0, 1, 0, 0, 0}; });
    Land();
    const auto strips = machine->Grid().StripsInUse();
    for (int reel : {0, 1}) {
        ASSERT_NE(strips[static_cast<std::size_t>(reel)], nullptr);
        const auto& strip = *strips[static_cast<std::size_t>(reel)];
        const auto length = static_cast<std::int32_t>(strip.size());
        // The bottom row's position: the length less the start and the rows (start 0 on 40: 37, then 38, 39, 0,
        // 1, 2).
        const std::int32_t bottom = length - reel - 3;
        const auto& window = machine->Grid().CurReelSymbolResultDataExtraDic[reel];
        ASSERT_EQ(window.size(), 6u) << reel;
        for (std::int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(window[static_cast<std::size_t>(i)]->Id,
                      strip[static_cast<std::size_t>((bottom + i) % length)]->Id)
                << "reel " << reel << ", entry " << i;
        EXPECT_EQ((*ClientBase::SlotMachineData_N->LastResultindex)[static_cast<std::size_t>(reel)], bottom);
    }
}

}  // namespace
