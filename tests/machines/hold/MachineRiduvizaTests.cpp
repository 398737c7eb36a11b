// Riduviza (machine 68) played on scripted replies at 45 frames per second: a series whose grid fills collects
// its chips at the level's multiplier and plays on at the reply's next level with three re-spins on a clear grid;
// a series that ends unfilled collects each chip once and closes the feature.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machines/hold/SlotMachineController_Riduviza.h"
#include "machines/hold/TipFreeSpinTips_Riduviza.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/objects/ScreenListener.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Riduviza = SlotMachineController_Riduviza;

// The chip band on the fixture's definition: 10 the gift chip, 15 (x2) and 16 (x5).
constexpr const char* kChips = R"(
    <SymbolData Id="10" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="15" Name="Chip2" NName="Chip_2_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="16" Name="Chip5" NName="Chip_5_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="13" Name="Random" NName="Random" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="17" Name="Chip1/8" NName="Chip_0.125_0" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="18" Name="Chip5/8" NName="Chip_0.625_0" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

struct Collected : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Riduviza::ShownPreSpin && text != "hidden") preSpin.emplace_back(text);
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("total ", 0) == 0)
            totals.emplace_back(text.substr(6));
        if (where == Riduviza::ShownLevel) levels.emplace_back(text);
    }
    std::vector<std::string> totals, levels, preSpin;
};

class RiduvizaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The fixture's scatter 10 becomes 12: 10 is this machine's gift chip.
        const auto scatter = bundle.text.find(R"(Id="10" Name="Scatter")");
        ASSERT_NE(scatter, std::string::npos);
        bundle.text.replace(scatter, 7, R"(Id="12")");
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            riduviza = object->AddComponent<Riduviza>();
            machine = riduviza;
            Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                        this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                            Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                            return nullptr;
                                                        }));
            slottest::MachineFixture::Frames(8);
            return riduviza;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    void Reply(std::vector<std::int32_t> grid, int reSpinsLeft, int mode = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.re_spin_num = reSpinsLeft;
            reply.feature_mode = mode;
        });
    }
    bool Until(const std::function<bool()>& done, float seconds = 60.0f) { return StepUntil(done, seconds); }

    Riduviza* riduviza = nullptr;
    Collected heard;
};

// Six chips of 15 on reels 0 and 1, top row first.
const std::vector<std::int32_t> kSix = {15, 15, 1, 2, 3,  //
                                        15, 15, 4, 5, 6,  //
                                        15, 15, 7, 1, 2};
const std::vector<std::int32_t> kFull(15, 15);
// Level 1's clear grid with one chip of 16 on reel 4's bottom row.
const std::vector<std::int32_t> kOne = {1, 2, 3, 4, 5,  //
                                        6, 7, 1, 2, 3,  //
                                        4, 5, 6, 7, 16};

TEST_F(RiduvizaTest, AFullGridCollectsAtItsLevelThenTheNextLevelPlaysOnAClearGridAndEndsUnfilled) {
    BuildAndBet();
    Reply(kSix, 3);
    Reply(kFull, 3, /*mode=*/1);  // fills the grid: the next level is 1
    Reply(kOne, 3, 1);
    Reply(kOne, 2, 1);
    Reply(kOne, 1, 1);
    Reply(kOne, 0, 0);
    Land();
    ASSERT_TRUE(Until([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinRecord()->IsReSpinning; }));
    EXPECT_EQ(machine->SpinRecord()->InReSpinType, 0) << "a series opens at the first level";
    EXPECT_EQ(riduviza->ReSpinLoop.Held().size(), 6u);

    // The full grid: fifteen chips of 2 x 100 at x2, 400 each. The multiplier flies onto the grid first, and the
    // collection waits for it; the labels show the multiplied values once it has landed.
    ASSERT_TRUE(Until([&] { return heard.levels.size() == 2; }));
    EXPECT_EQ(heard.levels[0], "full grid: chips x2");
    EXPECT_EQ(heard.levels[1], "the x2 flies onto the grid");
    ASSERT_TRUE(riduviza->IsRespinMultiplierFlying);
    const auto labels = [&](std::int64_t value) {
        for (const auto& cell : riduviza->StickyLayer.Copies()) {
            SymbolController* copy = (*machine->Grid().CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
            ASSERT_NE(copy, nullptr);
            ASSERT_NE(Riduviza::LabelOf(*copy), nullptr);
            EXPECT_EQ(Riduviza::LabelOf(*copy)->Num(), value) << "reel " << cell.Reel << " row " << cell.Row;
        }
    };
    labels(200);
    engine::Transform* image = riduviza->RespinMultipler_FlyImaRect->transform();
    ASSERT_TRUE(Until([&] { return image->localScale().x > 1.19f; }, 1.3f)) << "the image grows to 1.2 in flight";
    ASSERT_TRUE(Until([&] { return !riduviza->IsRespinMultiplierFlying; }, 4.0f));
    EXPECT_TRUE(heard.totals.empty()) << "no chip is collected during the flight";
    labels(400);
    ASSERT_TRUE(Until([&] { return heard.levels.size() == 3; }));
    ASSERT_EQ(heard.totals.size(), 15u);
    EXPECT_EQ(heard.totals.front(), "400");
    EXPECT_EQ(heard.totals.back(), "6,000");
    EXPECT_EQ(heard.levels.back(), "full grid: level 2, chips x3, 3 re-spins on a clear grid");
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.InReSpinType, 1);
    EXPECT_EQ(spin.ReSpinCount, 3);
    EXPECT_EQ(spin.ReSpinCountSum, 3 + 1) << "the level's three re-spins replace the two left: one more";
    EXPECT_TRUE(spin.IsReSpin);
    EXPECT_EQ(Count("SpinReEndBackToGame"), 0) << "the feature goes on";

    // The next level's first re-spin clears the grid: only the chip it lands is held.
    ASSERT_TRUE(Until([&] { return Count("SpinStart") == 3; }));
    EXPECT_TRUE(riduviza->StickyLayer.Copies().empty());
    ASSERT_TRUE(Until([&] { return Count("SpinEnd") == 3; }));
    EXPECT_EQ(riduviza->ReSpinLoop.Held().size(), 1u);

    // Unfilled at level 1: the chip counts once (5 x 100) and the feature ends.
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }));
    ASSERT_EQ(heard.totals.size(), 16u);
    EXPECT_EQ(heard.totals.back(), "500");
    EXPECT_EQ(heard.levels.size(), 3u) << "no multiplier for an unfilled grid";
    EXPECT_FALSE(machine->SpinRecord()->IsReSpin);
    EXPECT_EQ(Count("SpinStart"), 6);
}

TEST_F(RiduvizaTest, AFullGridAtTheLastLevelOrAReplyNamingTheSameLevelClosesTheFeature) {
    BuildAndBet();
    Reply(kSix, 3);
    Reply(kFull, 3, 1);
    Reply(kFull, 3, 2);
    Reply(kFull, 0, 0);  // level 2 full: x5, no level after it
    Land();
    // Three collections of fifteen chips, and two new levels' banners and effects before their re-spins.
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }, 120.0f));
    ASSERT_EQ(heard.totals.size(), 45u);
    EXPECT_EQ(heard.totals[14], "6,000");
    EXPECT_EQ(heard.totals[29], "9,000");
    EXPECT_EQ(heard.totals[44], "15,000");
    EXPECT_EQ(heard.levels.size(), 8u) << "x2 and its flight, level 2, x3 and its flight, level 3, x5 and its flight";
    EXPECT_EQ(Count("SpinStart"), 4);
}

}  // namespace

namespace {

TEST_F(RiduvizaTest, ASpinWinningReSpinsAndFreeSpinsPlaysTheReSpinsFirstThenOpensTheFreeSpins) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kSix;
        reply.re_spin_num = 3;
        reply.free_spin_num = 8;
    });
    Reply(kSix, 2);
    Reply(kSix, 1);
    Reply(kSix, 0);
    Land();
    const bool started = Until([&] { return Count("SpinReStartStartTip") == 1; }, 20.0f);
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 0) << "the re-spins come first";
    ASSERT_TRUE(started) << Count("SpinFreeStart") << " " << Count("SpinReStart") << " " << Count("SpinEnd");
    ASSERT_TRUE(Until([&] { return Count("SpinFreeStartStartTip") == 1; }));
    EXPECT_EQ(Count("SpinReEndBackToGame"), 1) << "the free spins open once the re-spins are over";
    EXPECT_EQ(Count("SpinStart"), 4);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 8);
}

// Inside free spins that have won 900, a series whose grid fills (fifteen chips of 2 x 100 at x2: 6,000) opens the
// next level and ends unfilled (one chip of 5 x 100): the bottom bar, which counts the free spins' total and the
// series', holds each collection once, as the server's free-spin total does.
TEST_F(RiduvizaTest, AFullGridInsideFreeSpinsCountsItsCollectionOnceInTheBottomBar) {
    room->left_free_spin_number = 6;
    room->already_free_spin_number = 2;
    room->win_sum = 900;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kSix;
        reply.re_spin_num = 3;
    });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kFull;
        reply.re_spin_num = 3;
        reply.feature_mode = 1;
        reply.win_sum = 6000;
    });
    Reply(kOne, 3, 1);
    Reply(kOne, 2, 1);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = kOne;
        reply.win_sum = 500;
    });
    BuildAndBet();
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpin);
    const auto bar = [&] {
        const SpinEventData& spin = *machine->SpinRecord();
        return spin.ReSpinAmountSum + spin.FreeSpinAmountSum;
    };
    ASSERT_TRUE(Until([&] { return heard.levels.size() == 3; }));
    EXPECT_EQ(bar(), 900 + 6000) << "after the full grid's collection";
    EXPECT_EQ(machine->SpinRecord()->ReSpinAmountSum, 6000) << "the series' coins, as the server's re-spin total";
    ASSERT_TRUE(Until([&] { return Count("SpinStart") == 3; }));
    EXPECT_EQ(bar(), 900 + 6000) << "on the next level's first re-spin";
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinAmountSum, 900 + 6000 + 500);
}

TEST_F(RiduvizaTest, ResumedBaseGameReSpinsPlayOnAtTheirLevelAndTheFreeSpinsPendingStartAfterThem) {
    room->respin_left_count = 2;
    room->already_respin_count = 4;
    room->left_free_spin_number = 8;
    room->feature_mode = 2;
    room->sticky_list = kSix;
    Reply(kSix, 1, 2);
    Reply(kSix, 0);
    BuildAndBet();
    ASSERT_TRUE(Until([&] { return machine->SpinRecord()->IsReSpinning; }, 5.0f));
    EXPECT_EQ(machine->SpinRecord()->InReSpinType, 2);
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 0) << "the re-spins first";
    ASSERT_TRUE(Until([&] { return Count("SpinFreeStartStartTip") == 1; }));
    EXPECT_EQ(Count("SpinReEndBackToGame"), 1);
    EXPECT_EQ(Count("SpinStart"), 2);
    // Unfilled: six chips of 2 x 100 once each.
    ASSERT_FALSE(heard.totals.empty());
    EXPECT_EQ(heard.totals.back(), "1,200");
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 8);
}

std::string Shown(const IconNumberAuto& widget) {
    std::string text;
    for (const auto& c : widget.StringSelect) text += c;
    return text;
}

// Fractional chips at bet 100: 0.125 x 100 = 12.5 shows and pays 12, 0.625 x 100 = 62.5 shows and pays 62 (a half
// to the even neighbour); the counter adds each chip's shown value, reel by reel from the top row.
TEST_F(RiduvizaTest, FractionalChipsShowAndCollectTheirValueRoundedHalfToEven) {
    const std::vector<std::int32_t> grid = {17, 18, 1, 2, 3,  //
                                            17, 18, 4, 5, 6,  //
                                            17, 18, 7, 1, 2};
    BuildAndBet();
    Reply(grid, 3);
    Reply(grid, 2);
    Reply(grid, 1);
    Reply(grid, 0);
    Land();
    ASSERT_TRUE(Until([&] { return machine->SpinRecord()->IsReSpinning; }));
    for (const auto& cell : riduviza->StickyLayer.Copies()) {
        SymbolController* copy = (*machine->Grid().CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
        ASSERT_NE(copy, nullptr);
        const IconNumberAuto* label = Riduviza::LabelOf(*copy);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Num(), cell.Reel == 0 ? 12 : 62);
        EXPECT_EQ(Shown(*label), cell.Reel == 0 ? "12" : "62");
    }
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(heard.totals, (std::vector<std::string>{"12", "24", "36", "98", "160", "222"}));
}

// The random symbol shows the room's face at entry, then at each spin start the last reply's; a reply naming none
// keeps it, and one naming a symbol the machine lacks is refused.
TEST_F(RiduvizaTest, TheRandomSymbolShowsTheFaceTheLastReplyNamed) {
    room->rand_element = {4};
    const std::vector<std::int32_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7};
    for (const std::vector<std::int32_t>& face : std::vector<std::vector<std::int32_t>>{{3}, {}, {99}, {2}}) {
        script.push_back([plain, face](ProtoMessage::SpinResp& reply) {
            reply.element = plain;
            reply.rand_element = face;
        });
    }
    BuildAndBet();
    const auto random = machine->Grid().CurSlotData->SymbolDataGet_Id(Riduviza::Rand_Id);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(riduviza->Rand_EndId, 4);
    EXPECT_EQ(riduviza->Grid().DrawnSymbol(random)->Id, 4);
    const int expected[] = {4, 3, 3, 3};
    for (int spin = 0; spin < 4; ++spin) {
        Land();
        EXPECT_EQ(riduviza->Rand_EndId, expected[spin]) << "spin " << spin + 1;
    }
    EXPECT_EQ(riduviza->Grid().DrawnSymbol(random)->Id, 3);
    EXPECT_EQ(riduviza->Grid().DrawnSymbol(machine->Grid().CurSlotData->SymbolDataGet_Id(1))->Id, 1)
        << "an ordinary one as itself";
}

// Frames from the pre-spin step's start to the spin it sends.
int FramesToSpin(slottest::PresentationTest& test, const std::function<int()>& started, const std::function<void()>& step) {
    const int before = started();
    int frames = 0;
    while (started() == before && frames < 1000) {
        step();
        ++frames;
    }
    return frames;
}

// A re-spin that held a new chip: the next re-spin waits 2 s for the counter's reset effect (the display shrinks,
// takes the count it renewed, 3, and grows back; it shows 2 once that re-spin starts); a re-spin that held none
// sends the next one at once. The series opened with its level's banner.
TEST_F(RiduvizaTest, ANewChipDelaysTheNextReSpinForTheCounterResetEffect) {
    std::vector<std::int32_t> seven = kSix;
    seven[2] = 15;
    BuildAndBet();
    Reply(kSix, 3);
    Reply(seven, 3);  // re-spin 1 holds a new chip
    Reply(seven, 2);
    Reply(seven, 1);
    Reply(seven, 0);
    Land();
    ASSERT_TRUE(Until([&] { return Count("SpinStart") == 2; }));
    EXPECT_FALSE(riduviza->IsOnSpin_PreProcess) << "the first re-spin follows no new chip";
    ASSERT_TRUE(Until([&] { return riduviza->IsOnSpin_PreProcess; }));
    EXPECT_EQ(Count("SpinStart"), 2);
    ASSERT_NE(riduviza->RespinCountRect, nullptr);
    engine::Transform* counter = riduviza->RespinCountRect->transform();
    float smallest = 1.0f;
    std::string shownBefore;
    const int frames = FramesToSpin(*this, [&] { return Count("SpinStart"); },
                                    [&] {
                                        Step();
                                        if (riduviza->IsOnSpin_PreProcess) shownBefore = riduviza->RespinCountNumTex->text;
                                        smallest = std::min(smallest, counter->localScale().y);
                                    });
    EXPECT_NEAR(frames, 2.0f * 45.0f, 2.0f) << "2 s of game time at 45 frames per second";
    EXPECT_LT(smallest, 0.2f) << "the counter shrank";
    EXPECT_FLOAT_EQ(counter->localScale().y, 1.0f);
    EXPECT_EQ(shownBefore, "3");
    EXPECT_EQ(riduviza->RespinCountNumTex->text, "2");
    EXPECT_EQ(heard.preSpin, (std::vector<std::string>{"multiplier banner: 2X", "counter reset: 3 re-spins"}));
    // The next re-spin held none: it goes out with the loop's request.
    ASSERT_TRUE(Until([&] { return Count("SpinStart") == 4; }));
    EXPECT_EQ(heard.preSpin.size(), 2u);
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }));
}

// A new level shows the big multiplier banner on the front layer first (its background grows from 0 and shrinks
// back), then the multiplier and counter displays' effects, before the level's first re-spin.
TEST_F(RiduvizaTest, ANewLevelShowsTheBigMultiplierBannerBeforeItsFirstReSpin) {
    BuildAndBet();
    Reply(kSix, 3);
    Reply(kFull, 3, 1);
    Reply(kOne, 0, 1);
    Land();
    ASSERT_TRUE(Until([&] { return heard.preSpin.size() == 2; }, 120.0f));
    EXPECT_EQ(heard.preSpin.back(), "multiplier banner: 3X");
    ASSERT_TRUE(riduviza->OnReSpinAddMutiplierBigTip_IsProcess);
    EXPECT_EQ(Count("SpinStart"), 2) << "the level's first re-spin waits";
    engine::Transform* banner = riduviza->RespinMultiplerTipBig_Rect->transform();
    if (machine->FrontContainer) {
        EXPECT_EQ(banner->parent(), machine->FrontContainer->transform());
    }
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(riduviza->RespinMultiplerTipBig_CountTex->text, "<size=54>3</size>X");
    engine::Transform* bg = riduviza->RespinMultiplerTipBig_BgRect->transform();
    EXPECT_LT(bg->localScale().x, 0.5f) << "the background grows from 0";
    ASSERT_TRUE(Until([&] { return bg->localScale().x > 0.99f; }, 1.0f));
    ASSERT_TRUE(Until([&] { return !riduviza->OnReSpinAddMutiplierBigTip_IsProcess; }, 4.0f));
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    if (machine->TipContainer) {
        EXPECT_EQ(banner->parent(), machine->TipContainer->transform());
    }
    EXPECT_EQ(Count("SpinStart"), 2);
    ASSERT_TRUE(Until([&] { return Count("SpinStart") == 3; }, 4.0f));
    EXPECT_EQ(riduviza->RespinMultiplerTex->text, "3X");
    EXPECT_EQ(heard.preSpin, (std::vector<std::string>{"multiplier banner: 2X", "multiplier banner: 3X",
                                                       "multiplier display: x3", "counter reset: 3 re-spins"}));
    ASSERT_TRUE(Until([&] { return Count("SpinReEndBackToGame") == 1; }));
}

// The short label text of a chip's value at the edges of its units.
TEST(RiduvizaLabel, ShortTextKeepsThreeDigitsWholeThenCountsInUnitsWithTwoDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {12, "12"}, {999, "999"}, {1000, "1K"}, {1500, "1.5K"}, {6000, "6K"}, {12345, "12.35K"},
        {999999, "1,000K"}, {1000000, "1M"}, {2500000000, "2.5B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(HoldChipTable::ChipLabel::ShortText(value), text) << value;
}

TEST_F(RiduvizaTest, TheFreeSpinPopUpsShowTheirNumbersOnTheDigitWidgetsAndCloseAsTheCommonOnes) {
    std::vector<std::shared_ptr<IEventData>> closed;
    Dispatcher::Register("SpinFreeStartEndTip",
                         Dispatcher::DispatchEventHandler(this, "test:SpinFreeStartEndTip", [&](std::shared_ptr<IEventData> d) {
                             closed.push_back(d);
                             return nullptr;
                         }));
    // A start pop-up without its panel still shows the count and answers OK.
    auto* startObject = engine::GameObject::Create("Start");
    startObject->AddComponent<engine::RectTransform>();
    auto* count = engine::GameObject::Create("Count", startObject)->AddComponent<IconNumberAuto>();
    auto* start = startObject->AddComponent<TipFreeSpinStartStart_Riduviza>();
    auto spin = std::make_shared<SpinEventData>();
    spin->FreeSpinCount = 8;
    spin->FreeSpinType = 3;
    start->Show(spin);
    EXPECT_EQ(Shown(*count), "8");
    start->OnOk();
    slottest::MachineFixture::Frames(1);
    EXPECT_EQ(spin->FreeSpinType, 0) << "cleared before the close is sent";
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed.front(), spin);

    auto* endObject = engine::GameObject::Create("End");
    endObject->AddComponent<engine::RectTransform>();
    auto* amount = engine::GameObject::Create("WinAmount", endObject)->AddComponent<IconNumberAuto>();
    auto* played = engine::GameObject::Create("Count", endObject)->AddComponent<IconNumberAuto>();
    auto* end = endObject->AddComponent<TipFreeSpinEndStart_Riduviza>();
    spin->FreeSpinAmountSum = 1234567;
    spin->FreeSpinCountSum = 11;
    spin->FreeSpinCount = 0;
    end->Show(spin);
    EXPECT_EQ(Shown(*amount), "1,234,567");
    EXPECT_EQ(Shown(*played), "11") << "the spins played, not those left";
    engine::Object::Destroy(startObject);
    engine::Object::Destroy(endObject);
}

}  // namespace
