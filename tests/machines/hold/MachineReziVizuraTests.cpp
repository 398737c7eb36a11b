// ReziVizura (machine 66) played on scripted replies at 45 frames per second: a charged series whose trigger won
// the count pick runs its re-spins out, opens the pick, whose answer turns the cards and adds its re-spins 3 s
// later ("SpinReAddPopEnd"), and then collects its chips with the extra multipliers the replies raised; the charged
// kind's banner holds the first re-spin, and a raised value rises on its chip before the spin ends.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "machines/hold/SlotMachineController_ReziVizura.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using ReziVizura = SlotMachineController_ReziVizura;

// The chip band on the fixture's definition: 13 the chip blank, 15 (x2 the bet) and the mini chip 27.
constexpr const char* kChips = R"(
    <SymbolData Id="13" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="15" Name="Chip2" NName="Chip_2_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="MINI" NName="j_0_0" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

struct Heard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("total ", 0) == 0)
            totals.emplace_back(text.substr(6));
        if (where == ReziVizura::ShownExtra) rises.emplace_back(text);
        if (where == ReziVizura::ShownLooks) looks.emplace_back(text);
        if (where == ReziVizura::ShownLanding) landings.emplace_back(text);
        if (where == ReziVizura::ShownChange) changes.emplace_back(text);
        if (where == ReziVizura::ShownJackpot) jackpots.emplace_back(text);
    }
    std::vector<std::string> totals, rises, looks, landings, changes, jackpots;
};

class ReziVizuraTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            // The pick pop-up: three cards, each a button with its animations.
            auto* tip = engine::GameObject::Create("TipReSpinAddCound_66", object);
            for (int i = 0; i < 3; ++i) {
                auto* card = engine::GameObject::Create("Card" + std::to_string(i + 1), tip);
                card->AddComponent<engine::RectTransform>();
                card->AddComponent<engine::Button>();
                cards[static_cast<std::size_t>(i)] = card->AddComponent<skeleton::SkeletonGraphic>();
                cards[static_cast<std::size_t>(i)]->animations =
                    "animation:1,animation1-1:1,animation1-2:1,animation2-1:1,animation2-2:1,animation3-1:1,"
                    "animation3-2:1";
            }
            // Inactive until shown, as the bundle holds it: it wakes under its machine and takes its answer into
            // its seat.
            tip->SetActive(false);
            pick = tip->AddComponent<TipReSpinAddCound_66>();
            // The kinds' start banners and the "AddValue" banner.
            for (const char* name : {"TipReSpin_1_Start", "TipReSpin_2_Start"}) {
                auto* start = engine::GameObject::Create(name, object);
                start->AddComponent<engine::RectTransform>();
                engine::GameObject::Create("Bg", start)->AddComponent<engine::RectTransform>();
            }
            auto* addValue = engine::GameObject::Create("TipReSpin_2_AddValue", object);
            addValue->AddComponent<engine::RectTransform>();
            burst = engine::GameObject::Create("Effect", addValue)->AddComponent<skeleton::SkeletonGraphic>();
            burst->animations = "long:2";
            // The two looks' chip effects.
            for (const std::string look : {"1", "2"}) {
                auto* chipEffect = engine::GameObject::Create(look == "1" ? "Effect_13" : "Effect_14", object);
                chipEffect->AddComponent<engine::RectTransform>();
                auto* chipSkeleton = chipEffect->AddComponent<skeleton::SkeletonGraphic>();
                chipSkeleton->animations =
                    "chip" + look + "-1:1,chip" + look + "-2:1,chip" + look + "-3:2,chip" + look + "-4:2";
                chipEffect->AddComponent<SymbolEffectController>()->EffectList.emplace_back(chipSkeleton);
            }
            rezi = object->AddComponent<ReziVizura>();
            machine = rezi;
            // The bottom bar's answer to a re-spin count shown.
            Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                        this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                            Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                            return nullptr;
                                                        }));
            slottest::MachineFixture::Frames(8);
            return rezi;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    // A reply of the series: the grid, the re-spins left, the kind, the pick due, the extra multipliers by cell.
    void Reply(std::vector<std::int32_t> grid, int left, int bonus = 0, std::vector<std::int32_t> extras = {}) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.re_spin_num = left;
            reply.feature_mode = 3;
            reply.bonus = bonus;
            reply.chip_mutiplier = extras;
        });
    }
    // The one-shot effect each result cell (reel, row from the bottom) plays, noted on every frame until the
    // reels have landed and the spin's end has come, or until `until`.
    using Seen = std::map<std::pair<int, int>, std::string>;
    void NoteOnce(Seen& seen) const {
        for (int reel = 0; reel < 5; ++reel) {
            const auto& cells = rezi->Grid().CurReelSymbolResultListDic[reel];
            for (std::size_t row = 0; row < cells.size(); ++row) {
                const auto& cell = cells[row];
                if (!cell || !cell->SymbolEffectOnce || cell->SymbolEffectOnce->EffectList.empty()) continue;
                const auto entry = cell->SymbolEffectOnce->EffectList.front()->state().GetCurrent(0);
                if (entry) seen[{reel, static_cast<int>(row)}] = entry->animationName();
            }
        }
    }
    std::string Look(int reel, int row) const {
        const auto& cell = rezi->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)];
        return cell ? cell->SymbolSpriteNameSet : "";
    }
    std::string Playing(std::size_t card) const {
        const auto entry = cards[card]->state().GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    ReziVizura* rezi = nullptr;
    TipReSpinAddCound_66* pick = nullptr;
    std::array<skeleton::SkeletonGraphic*, 3> cards{};
    skeleton::SkeletonGraphic* burst = nullptr;
    Heard heard;
};

// Six chips on reels 0 and 1, the mini chip on the top row of reel 0.
const std::vector<std::int32_t> kSix = {27, 15, 1, 2, 3,  //
                                        15, 15, 4, 5, 6,  //
                                        15, 15, 7, 1, 2};
// Cell 1 (reel 1, top row) raised to 4 extra multipliers.
const std::vector<std::int32_t> kRaised = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(ReziVizuraTest, TheCountPicksAnswerTurnsTheCardsAndAddsItsReSpinsThreeSecondsLaterThenTheChipsAreCollected) {
    BuildAndBet();
    Listen({"SpinReAddPop", "SpinReAddPopEnd"});
    Reply(kSix, 3, 1);
    Reply(kSix, 2, 1, kRaised);
    Reply(kSix, 1, 1, kRaised);
    Reply(kSix, 0, 1, kRaised);
    Reply(kSix, 1, 0, kRaised);
    Reply(kSix, 0, 0, kRaised);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinRecord()->IsReSpinning; }));
    EXPECT_EQ(machine->SpinRecord()->InReSpinType, ReziVizura::ChargedKind);
    EXPECT_TRUE(rezi->RespinCount_IsNeedAdd);

    // The re-spins run out: the pick opens once, with the clock stopped and no collection.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReAddPop") == 1; }));
    EXPECT_EQ(Count("SpinStart"), 4);
    EXPECT_EQ(heard.rises, std::vector<std::string>{"reel 2 row 1 +400"});
    for (int frame = 0; frame < 90; ++frame) Step();
    EXPECT_EQ(Count("SpinReAddPop"), 1);
    EXPECT_TRUE(heard.totals.empty()) << "the collection waits for the pick";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(pick->gameObject()->activeSelf());

    // The third card is tapped (a second tap is ignored) and the server answers 2.
    pick->OnSelect(2);
    pick->OnSelect(0);
    EXPECT_EQ(pick->TypeSelect_ClickIndex, 2);
    auto answer = std::make_shared<CommonEventData>();
    answer->Arg_Int = 2;
    Dispatcher::Dispatch(TipReSpinAddCound_66::AnswerEvent, answer);
    Step();
    EXPECT_EQ(Playing(2), "animation2-1");
    EXPECT_EQ((std::set<std::string>{Playing(0), Playing(1)}), (std::set<std::string>{"animation1-2", "animation3-2"}));
    for (int frame = 0; frame < 3 * 45 - 5; ++frame) Step();
    EXPECT_EQ(Count("SpinReAddPopEnd"), 0) << "the pick closes 3 s after the answer";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReAddPopEnd") == 1; }, 0.5f));
    Step();
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.ReSpinCount, 2);
    EXPECT_EQ(spin.ReSpinCountSum, 5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pick->gameObject()->activeSelf());

    // Two more re-spins, then the collection: five chips of 2 x 100, cell 1's 4 x 100 more, and the mini, which
    // the replies left without a result, adds nothing.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(Count("SpinStart"), 6);
    EXPECT_EQ(Count("SpinReAddPop"), 1);
    ASSERT_FALSE(heard.totals.empty());
    EXPECT_EQ(heard.totals.back(), "1,400");
}

TEST_F(ReziVizuraTest, TheKindsBannerShowsBeforeTheSeriesOpensAndARaisedValueRisesOnItsChipBeforeTheSpinEnds) {
    BuildAndBet();
    Reply(kSix, 3);
    Reply(kSix, 2, 0, kRaised);
    Reply(kSix, 1, 0, kRaised);
    Reply(kSix, 0, 0, kRaised);
    Land();
    ASSERT_TRUE(rezi->TipReSpin_2_Start_Rect);
    ASSERT_TRUE(StepUntil([&] { return rezi->TipReSpin_2_Start_Rect->gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(Count("SpinReStart"), 0) << "the series opens after the banner";
    // The banner scales in over 0.4 s, stands 2 s and scales out over 0.24 s.
    for (int frame = 0; frame < 45 * 5 / 2; ++frame) Step();
    EXPECT_EQ(Count("SpinReStart"), 0);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1; }, 1.0f));
    EXPECT_FALSE(rezi->TipReSpin_2_Start_Rect->gameObject()->activeSelf());
    Step();
    {
        // The copies held as the series opens loop the charged look's held effect.
        const auto& copy = (*rezi->Grid().CurReelSymbolResultStickyListDic)[1][2];
        ASSERT_TRUE(copy && copy->SymbolEffectLoop && !copy->SymbolEffectLoop->EffectList.empty());
        const auto looping = copy->SymbolEffectLoop->EffectList.front()->state().GetCurrent(0);
        EXPECT_EQ(looping ? looping->animationName() : "", "chip2-2");
    }
    const int spins = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == spins + 1; }, 3.0f));

    // The first re-spin raised cell 1 (reel 1, top row) by 4 bets: its spin ends only after the "AddValue" step.
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return rezi->TipReSpin_2_AddValue_Rect->gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(Count("SpinEnd"), ends);
    const auto playing = burst->state().GetCurrent(0);
    EXPECT_EQ(playing ? playing->animationName() : "", "long");
    engine::Text* rise = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
            if (text->gameObject()->name() == "Rise") rise = text;
        return rise != nullptr;
    }));
    // The burst plays 0.3 s before the value rises.
    ASSERT_TRUE(StepUntil([&] { return !rise->text.empty(); }, 1.0f));
    EXPECT_EQ(rise->text, "+400");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == ends + 1; }, 5.0f));
    EXPECT_EQ(heard.rises, std::vector<std::string>{"reel 2 row 1 +400"});
    const auto& held = (*rezi->Grid().CurReelSymbolResultStickyListDic)[1];
    ASSERT_EQ(held.size(), 3u);
    ASSERT_NE(held[2], nullptr);
    const IconNumberAuto* label = HoldAndSpinMachine::LabelOf(*held[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Num(), (2 + 4) * 100) << "the chip's table value and its extra multiple";
    EXPECT_EQ(held[2]->SymbolSpriteNameSet, "14") << "the charged kind's look";
}

TEST_F(ReziVizuraTest, AReplysExtraRowChargesItsChipsAndKeepsThemAndLandedChipsPlayTheirLooksLanding) {
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    // A kept list with text that names no cell: only cell 3 (reel 3, top row) is taken.
    ClientBase::SlotMachineData_N->GameDatas = std::vector<std::string>{"3", "x", "15", "-1"};
    // The window opens on the kept result: cell 3's chip charged, cell 0's plain.
    ClientBase::SlotMachineData_N->LastResult_ServerData =
        std::vector<std::int32_t>{15, 1, 2, 15, 3, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
    BuildAndBet();
    EXPECT_EQ(Look(3, 2), "14");
    EXPECT_EQ(Look(0, 2), "13");
    EXPECT_TRUE(rezi->SpinStop_ChipId_14_Flags[3][2]);
    EXPECT_FALSE(rezi->SpinStop_ChipId_14_Flags[3][0]);
    EXPECT_FALSE(rezi->SpinStop_ChipId_14_Flags[0][2]);

    struct Case {
        const char* name;
        std::vector<std::int32_t> grid;
        std::vector<std::int32_t> extraRow;
        Seen landed;  // (reel, row from the bottom) -> the landing it plays
        std::map<std::pair<int, int>, std::string> looks;
        std::string shownLooks, shownLandings;
    };
    const Case cases[] = {
        {"three chips by reel 3: it lands too; the last reel's chip does not",
         {15, 1, 2, 3, 15,  //
          1, 15, 4, 5, 6,   //
          7, 1, 2, 15, 3},
         {6, 4},
         {{{0, 2}, "chip1-1"}, {{1, 1}, "chip2-1"}, {{3, 0}, "chip1-1"}},
         {{{0, 2}, "13"}, {{1, 1}, "14"}, {{3, 0}, "13"}, {{4, 2}, "14"}},
         "reel 2 row 2, reel 5 row 1",
         "reel 1 row 1 plain, reel 2 row 2 charged, reel 4 row 3 plain"},
        {"two chips by reel 3: its chip shows no landing",
         {27, 1, 2, 3, 4,  //
          1, 2, 3, 15, 6,  //
          7, 1, 2, 3, 4},
         {},
         {{{0, 2}, "chip1-1"}},
         {{{0, 2}, "13"}, {{3, 1}, "13"}},
         "",
         "reel 1 row 1 plain"},
    };
    for (const Case& c : cases) {
        heard.looks.clear();
        heard.landings.clear();
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = c.grid;
            reply.extra_row = c.extraRow;
        });
        Seen seen;
        const int before = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil(
            [&] {
                NoteOnce(seen);
                return machine->Grid().IsReelStopEffectComplete && Count("SpinEnd") > before;
            },
            20.0f))
            << c.name;
        EXPECT_EQ(seen, c.landed) << c.name;
        for (const auto& [at, look] : c.looks) EXPECT_EQ(Look(at.first, at.second), look) << c.name;
        std::vector<std::string> kept;
        for (const auto cell : c.extraRow) kept.push_back(std::to_string(cell));
        EXPECT_EQ(ClientBase::SlotMachineData_N->GameDatas, kept) << c.name;
        EXPECT_EQ(heard.looks,
                  c.shownLooks.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shownLooks})
            << c.name;
        EXPECT_EQ(heard.landings, std::vector<std::string>{c.shownLandings}) << c.name;
    }
    ClientBase::SlotMachineData_N = nullptr;
}

TEST_F(ReziVizuraTest, TheTriggerTurnsTheChipsToTheKindsLookPlaysItsStartThenItsBannerAndOnlyThenOpensTheSeries) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::vector<std::int32_t> extraRow;
        std::string turn;   // what a turned chip plays; "" none turns
        std::string start;  // what every chip then plays
        std::string shown;
    };
    const Case cases[] = {
        {"charged, one chip already charged", 3, {1}, "chip1-3", "chip2-4", "5 chips turn to the charged look"},
        {"plain, every chip plain", 2, {}, "", "chip1-4", "every chip shows the plain look"},
    };
    // Seconds from the landing to the banner.
    std::vector<double> bannerAfter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAndBet();
        heard.changes.clear();
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = kSix;
            reply.re_spin_num = 3;
            reply.feature_mode = c.kind;
            reply.extra_row = c.extraRow;
        });
        const long long landed = Land();
        engine::RectTransform* banner =
            (c.kind == 3 ? rezi->TipReSpin_2_Start_Rect : rezi->TipReSpin_1_Start_Rect).get();
        ASSERT_NE(banner, nullptr);
        Seen seen;
        std::set<std::string> played;
        ASSERT_TRUE(StepUntil(
            [&] {
                NoteOnce(seen);
                // The turns and the kind's start (the landings may still play).
                for (const auto& [at, name] : seen)
                    if (name.back() == '3' || name.back() == '4') played.insert(name);
                return banner->gameObject()->activeSelf();
            },
            10.0f));
        bannerAfter.push_back(static_cast<double>(engine::Time::frameCount() - landed) / 45.0);
        EXPECT_EQ(played.count(c.start), 1u);
        if (!c.turn.empty()) {
            EXPECT_EQ(played.count(c.turn), 1u);
        }
        EXPECT_EQ(played.size(), c.turn.empty() ? 1u : 2u);
        const std::string face = c.kind == 3 ? "14" : "13";
        for (const auto& [reel, row] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}})
            EXPECT_EQ(Look(reel, row), face);
        EXPECT_EQ(heard.changes, std::vector<std::string>{c.shown});
        EXPECT_EQ(Count("SpinReStart"), 0);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinReStart") == 1; }, 3.0f));
        EXPECT_FALSE(banner->gameObject()->activeSelf());
        TearDown();
        SetUp();
    }
    // The turn holds the series 1 s more; the kind's start 1 s in both.
    ASSERT_EQ(bannerAfter.size(), 2u);
    EXPECT_NEAR(bannerAfter[0] - bannerAfter[1], 1.0, 0.05);
    EXPECT_GE(bannerAfter[1], 1.1);
}

TEST_F(ReziVizuraTest, FreeSpinsWonWithReSpinsStartOnceTheReSpinsAreOver) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kSix;
        reply.re_spin_num = 3;
        reply.feature_mode = 2;
        reply.free_spin_num = 5;
    });
    for (int left : {2, 1, 0}) {
        script.push_back([left](ProtoMessage::SpinResp& reply) {
            reply.element = kSix;
            reply.re_spin_num = left;
            reply.feature_mode = 2;
        });
    }
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }));
    const auto at = [&](const char* name) { return std::find(events.begin(), events.end(), name) - events.begin(); };
    EXPECT_LT(at("SpinReEndBackToGame"), at("SpinFreeStart")) << "the free spins wait for the re-spins";
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and its three re-spins";
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 5) << "the five the trigger won";
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 0);
}

TEST_F(ReziVizuraTest, AFullGridsJackpotChipsClaimTheResultsOfTheirOwnCell) {
    BuildAndBet();
    // Fourteen chips of 2 bets and a mini on cell 7 (reel 2, the middle row); the reply pays a mini of another cell
    // first, then the mini chip's own for each of the two passes.
    std::vector<std::int32_t> full(15, 15);
    full[7] = 27;
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = full;
        for (const auto& [index, value] : std::vector<std::pair<int, std::int64_t>>{{2, 999}, {7, 500}, {7, 500}}) {
            auto result = std::make_shared<ProtoMessage::JackpotResult>();
            result->type = 0;
            result->index = index;
            result->value = value;
            reply.jackpot_result.push_back(result);
        }
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !rezi->IsCollecting() && !heard.totals.empty(); }, 60.0f));
    EXPECT_EQ(heard.totals.back(), "6,600") << "2 x (14 x 200 + 500)";
    EXPECT_EQ(heard.jackpots, std::vector<std::string>(2, "mini on reel 3 row 2: its cell's result, 500"));
    const auto& left = machine->SpinRecord()->JackpotResultList;
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->front()->index, 2);
}

}  // namespace
