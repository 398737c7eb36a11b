// Vazivirodizuv (machine 83): the per-bet records the client keeps (made at rest when missing, a later duplicate
// of a bet winning, a reply's lists taking the place of the kept ones, bets compared in 64 bits), the values put on
// chip and lucky cells, the meter as shown, and the collection's tally with the reels' multipliers; and, played on
// scripted replies at 45 frames per second: a lucky chip whose flight steps its reel's meter before the spin ends,
// flights that start as their own reels land, wilds laid before the stop, the "+1" that holds the next re-spin,
// the reel-multiplier tip closed by a tap, the free-spins-added pop-up, the meters' animations and the
// collection's flash with its multiplied numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machines/hold/SlotMachineController_Vazivirodizuv.h"
#include "slotdef/hold/Rules_Vazivirodizuv.h"
#include "platform/engine/objects/ScreenListener.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "platform/engine/ui/Text.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Vazivirodizuv;
using Rules = slotdef::Rules_Vazivirodizuv;
using Record = Machine::Record;
using Cell = HoldCollection::Cell;

// A server cell as the transcript names it.
std::string CellNameOf(int index) {
    // Server cells run row by row from the top over five reels, and the transcript counts reels
    // and rows from 1. Cell 14 gives 14 / 5 + 1, row 3, on reel 5; cell 0 gives reel 1 row 1.
    return "reel " + std::to_string(Rules::ReelOf(index) + 1) + " row " + std::to_string(index / Rules::Reels + 1);
}

// The multipliers come before the counts here, while a Rules::Meter is written count first:
// multipliers {5, ...} with counts {1, ...} show as Meter{1, 5}. Without the last argument the
// chip list stays empty, so no cell has a value of its own.
std::shared_ptr<Record> MakeRecord(std::int32_t bet, std::vector<std::int32_t> multipliers,
                                   std::vector<std::int32_t> counts, std::vector<std::int32_t> chips = {}) {
    auto record = std::make_shared<Record>();
    record->bet = bet;
    record->multipilier = std::move(multipliers);
    record->count = std::move(counts);
    record->chip = std::move(chips);
    return record;
}

// Value chips 15 (x1), 16 (x0.5) and 17 (x3).
HoldChipTable Table() {
    return holdtest::Chips(Machine::ChipBand(), {{15, "x_1_10"}, {16, "x_0.5_10"}, {17, "x_3_10"}});
}

TEST(VazivirodizuvRecords, AMissingRecordIsMadeAtRestAndALaterDuplicateOfTheBetWins) {
    Machine::Records kept;
    // A missing bet is appended to the list in full size: five multipliers at 1, five counts at 0
    // and one chip entry for each of the fifteen cells.
    Record& made = Machine::RecordOf(kept, 500);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(made.bet, 500);
    EXPECT_EQ(made.multipilier, std::vector<std::int32_t>(5, 1));
    EXPECT_EQ(made.count, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(made.chip, std::vector<std::int32_t>(15, 0));

    // The duplicate stands behind the record just made, so a search that took the first match
    // would return multiplier 1 instead of 3. The null entry behind both must be passed over
    // without ending the search or being read. With the made record that is three entries, and
    // looking the bet up again must not add a fourth.
    kept.push_back(MakeRecord(500, {3, 1, 1, 1, 1}, {2, 0, 0, 0, 0}));
    kept.push_back(nullptr);
    EXPECT_EQ(Machine::RecordOf(kept, 500).multipilier[0], 3) << "the later duplicate";
    EXPECT_EQ(kept.size(), 3u) << "found, not made again";
}

TEST(VazivirodizuvRecords, AReplysListsReplaceTheKeptOnesAndAnEmptyListLeavesItsKeptList) {
    Machine::Records kept{MakeRecord(100, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1})};
    // The record of another bet stands first with full lists, so picking by position instead of by
    // bet would show at once as fives and threes in the kept record.
    const Machine::Records reply{MakeRecord(200, {5, 5, 5, 5, 5}, {3, 3, 3, 3, 3}),
                                 MakeRecord(100, {}, {0, 2, 0, 0, 0})};
    const auto taken = Machine::TakeReplyRecord(kept, reply, 100);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(kept[0]->count, (std::vector<std::int32_t>{0, 2, 0, 0, 0}));
    EXPECT_EQ(kept[0]->multipilier, std::vector<std::int32_t>(5, 2)) << "the reply gave no multipliers";
    EXPECT_EQ(kept.size(), 1u) << "another bet's record is not taken";
    // A bet that the reply doesn't list yields null, which the caller has to tell apart from a
    // record that was taken.
    EXPECT_EQ(Machine::TakeReplyRecord(kept, reply, 300), nullptr);
}

TEST(VazivirodizuvRecords, ABetBeyondThirtyTwoBitsFindsNoRecordOfItsTruncatedValue) {
    // Two to the power of 32 plus 100 keeps exactly 100 in its low 32 bits. A comparison narrowed
    // to 32 bits would therefore match the kept record of bet 100 and show its multiplier 4 for a
    // far larger bet.
    const std::int64_t high = (std::int64_t{1} << 32) + 100;
    Machine::Records kept{MakeRecord(100, {4, 4, 4, 4, 4}, {1, 1, 1, 1, 1})};
    EXPECT_EQ(Machine::TakeReplyRecord(kept, kept, high), nullptr);
    // With no record at all the meter still has something to show: count 0 at multiplier 1, the
    // same as a record made at rest.
    EXPECT_EQ(Machine::MeterShown(nullptr, 0), (Rules::Meter{0, 1}));
}

TEST(VazivirodizuvCells, AChipShowsTheRecordsValueAndOtherwiseTheDrawnChip) {
    // Four chip entries stand for a window of fifteen cells, which lets one record cover a named
    // value, a zero, an id that is no value chip, the top id and an index past the end. In the
    // fallback cases the third argument, the drawn chip, comes back unchanged.
    const auto record = MakeRecord(100, {}, {}, {20, 0, 13, 25});
    EXPECT_EQ(Machine::ValueAt(record.get(), 0, 15), 20);
    EXPECT_EQ(Machine::ValueAt(record.get(), 1, 15), 15) << "0 names no value";
    EXPECT_EQ(Machine::ValueAt(record.get(), 2, 15), 15) << "13 is no value chip";
    EXPECT_EQ(Machine::ValueAt(record.get(), 3, 15), 25) << "the highest value chip";
    EXPECT_EQ(Machine::ValueAt(record.get(), 14, 16), 16) << "beyond the list";
    EXPECT_EQ(Machine::ValueAt(nullptr, 0, 17), 17) << "no record for the bet";
}

TEST(VazivirodizuvMeters, TheMeterShowsItsCountAndMultiplierWithinTheirBounds) {
    struct Case {
        std::int32_t count, multiplier;
        Rules::Meter shown;
        const char* text;
    };
    // Counts are held to 0 to 3 and multipliers to 1 to 99 for display, so 4 shows as 3, -1 as 0
    // and 150 as 99. A multiplier of 1 or less has no text. MultiplierText gets the raw number
    // here and must apply the same bounds by itself.
    for (const Case& c : std::vector<Case>{{0, 1, {0, 1}, ""},
                                           {3, 2, {3, 2}, "2x"},
                                           {4, 5, {3, 5}, "5x"},
                                           {-1, 0, {0, 1}, ""},
                                           {1, 150, {1, 99}, "99x"}}) {
        const auto record = MakeRecord(100, {c.multiplier, 1, 1, 1, 1}, {c.count, 0, 0, 0, 0});
        const Rules::Meter shown = Machine::MeterShown(record.get(), 0);
        EXPECT_EQ(shown, c.shown) << c.count << " " << c.multiplier;
        EXPECT_EQ(Machine::MultiplierText(c.multiplier), c.text) << c.multiplier;
    }
}

TEST(VazivirodizuvMeters, ALuckyChipStepsTheCountAndPastThreeRaisesTheMultiplier) {
    // The count climbs to 3 and the next lucky chip brings it round to 0 while the multiplier goes
    // up one: {3, 1} becomes {0, 2}. At multiplier 5 only the count comes round. A multiplier such
    // as 150 must be neither raised nor pulled back to 5.
    EXPECT_EQ(Rules::MeterStepped({0, 1}), (Rules::Meter{1, 1}));
    EXPECT_EQ(Rules::MeterStepped({3, 1}), (Rules::Meter{0, 2}));
    EXPECT_EQ(Rules::MeterStepped({3, 4}), (Rules::Meter{0, 5}));
    EXPECT_EQ(Rules::MeterStepped({3, 5}), (Rules::Meter{0, 5})) << "the last step holds";
    EXPECT_EQ(Rules::MeterStepped({3, 150}), (Rules::Meter{0, 150})) << "a multiplier beyond the steps stays";
}

TEST(VazivirodizuvCollection, AReelOfThreeValueChipsPaysThemTimesItsMultiplierAndTwoChipsPayPlain) {
    const HoldChipTable table = Table();
    // Reel 0 holds three chips (multiplier 5), reel 1 two (multiplier 4), reel 2 three (multiplier 1).
    const std::vector<Cell> cells = {{0, 2, 15}, {0, 1, 16}, {0, 0, 17}, {1, 2, 15}, {1, 0, 17},
                                     {2, 2, 15}, {2, 1, 15}, {2, 0, 15}};
    const auto record = MakeRecord(3, {5, 4, 1, 1, 1}, {0, 0, 0, 0, 0});
    HoldCollection::Results none;
    HoldCollection::Tally plain;
    // The plain tally is built by hand with one visit per cell in the same order as the cells,
    // each holding the chip's coins at bet 3 with no multiplier. The lookup result is dereferenced
    // unchecked, so each symbol id used in the cells has to be in Table().
    for (const Cell& cell : cells) {
        HoldCollection::Visit visit;
        visit.At = cell;
        visit.HasRecord = true;
        visit.Added = table.Value(*table.ChipSymbolData_Id(cell.SymbolId), 3);
        plain.Visits.push_back(visit);
    }
    // The plan gets the whole cell list as well as the visits, since a reel multiplies only when
    // three of its cells hold chips. Reel 1 has multiplier 4 but two chips, so its 3 and 9 stay as
    // they are.
    const auto tally = Machine::MultipliedPlan(plain, cells, table, record.get(), 3);
    std::vector<std::int64_t> added;
    for (const auto& visit : tally.Visits) added.push_back(visit.Added);
    // x1, x0.5 and x3 at bet 3 times 5: 15, 7.5 (to 8), 45; reel 1 plain: 3, 9; reel 2 plain: 3, 3, 3.
    EXPECT_EQ(added, (std::vector<std::int64_t>{15, 8, 45, 3, 9, 3, 3, 3}));
    EXPECT_EQ(tally.Total, 89);
    // The total is the sum of the rounded visits, 68 for reel 0, 12 for reel 1 and 9 for reel 2.
    // The last visit's running total must end on the same 89, or the counting would stop short of
    // the amount collected.
    EXPECT_EQ(tally.Visits.back().Total, 89);
}

TEST(VazivirodizuvCollection, ChipCoinsRoundHalvesToTheEvenCoin) {
    // The three halves are chosen to tell rounding rules apart: 1.5 goes up to 2, but 2.5 and 4.5
    // go down to 2 and 4, where rounding halves up would give 3 and 5.
    EXPECT_EQ(Rules::CollectedCoins(0.5, 3, 1), 2) << "1.5";
    EXPECT_EQ(Rules::CollectedCoins(0.5, 5, 1), 2) << "2.5";
    EXPECT_EQ(Rules::CollectedCoins(0.5, 3, 3), 4) << "4.5";
    EXPECT_EQ(Rules::CollectedCoins(2, 100, 0), 200) << "a multiplier below 1 counts as 1";
    // Both conditions are needed: three chips on the reel and a multiplier above 1.
    EXPECT_FALSE(Rules::ReelMultiplies(2, 5));
    EXPECT_FALSE(Rules::ReelMultiplies(3, 1));
    EXPECT_TRUE(Rules::ReelMultiplies(3, 2));
}

// These symbols are spliced into the bundle's text in place of its closing SymbolsData tag, which
// is why the fragment ends with that tag. Without it the list would stay open.
constexpr const char* kChips = R"(
    <SymbolData Id="15" Name="CHIP" NName="x_1_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="17" Name="CHIP" NName="x_3_10" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

// Collects what the machine reports as shown, sorted by the place it names, so that tests can
// check texts and their order without reading the machine's inner state. Frame numbers are kept
// beside most of the lists for timing checks.
struct LuckyHeard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Machine::ShownLucky) {
            lucky.emplace_back(text);
            frames.push_back(engine::Time::frameCount());
        }
        if (where == Machine::ShownMultiplied) multiplied.emplace_back(text);
        // Text and frame are added together, so entry n of a text list and entry n of its frame
        // list belong to the same report.
        const auto heardAt = [&](std::vector<std::string>& texts, std::vector<long long>& at) {
            texts.emplace_back(text);
            at.push_back(engine::Time::frameCount());
        };
        if (where == Machine::ShownWilds) heardAt(wilds, wildFrames);
        if (where == Machine::ShownPlusOne) heardAt(plusOne, plusOneFrames);
        if (where == Machine::ShownMultiplierTip) heardAt(tip, tipFrames);
        if (where == Machine::ShownIdleGlow) heardAt(glow, glowFrames);
        // The search for "total" is allowed to match only at position 0, which makes it a prefix
        // test. Other reports of the collection are left out, so the first entry marks the first
        // chip visited.
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("total", 0) == 0) heardAt(visits, visitFrames);
    }
    std::vector<std::string> lucky, multiplied, wilds, plusOne, tip, glow, visits;
    std::vector<long long> frames, wildFrames, plusOneFrames, tipFrames, glowFrames, visitFrames;
};

class VazivirodizuvPlay : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The closing tag is looked for before anything is replaced: on a text without it, replace
        // would throw at npos, so the test stops here with a clear failure instead.
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        // The scene is only described here and is built when the fixture calls machineOf. The
        // pointers to the tip button, the meters and the total are therefore null or stale until a
        // test has called BuildAndBet.
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            total = holdtest::LaySceneTexts(object).Total;
            // The reel-multiplier tip with its button.
            auto* tip = engine::GameObject::Create(Machine::MultiplierTipName, object);
            tip->AddComponent<engine::RectTransform>();
            tip->SetActive(false);
            auto* content = engine::GameObject::Create("Content", tip);
            content->AddComponent<engine::RectTransform>();
            tipButton = content->AddComponent<engine::Button>();
            LayMeters(object);
            auto* figure = engine::GameObject::Create(Machine::WildsEffectName, object);
            wildsFigure = figure->AddComponent<skeleton::SkeletonGraphic>();
            // The figure's animations are given as name and length in seconds, separated by a
            // colon. The wilds effect lasts 2 s.
            wildsFigure->animations = std::string(Machine::WildsEffectAnimation) + ":2.0";
            figure->SetActive(false);
            // The machine component goes on last, after the tip, the meter bar and the wilds
            // figure have been laid under the object, so they already exist when it looks for them
            // by name.
            vaz = object->AddComponent<Machine>();
            machine = vaz;
            holdtest::AnswerReSpinCountChanges(this);
            slottest::MachineFixture::Frames(8);
            return vaz;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        // The listener is a member of the fixture, so it is taken off before the base class tears
        // the scene down and before the fixture itself goes. Otherwise later reports would reach a
        // dead object.
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }
    // The meter bar: per reel its texts, its figure, its particle stages and its flash.
    struct MeterParts {
        engine::Text* Multiplier = nullptr;
        skeleton::SkeletonGraphic* Effect = nullptr;
        skeleton::SkeletonGraphic* Flash = nullptr;
        std::vector<engine::GameObject*> Steps;
    };
    // Lays five meters under the bar. Object names are how the machine reaches the parts, so
    // "Meter_0" to "Meter_4", "Count", "Multiplier", "Effect", "Flash", "Particles" and "Step_0"
    // to "Step_3" have to agree with the names it uses.
    void LayMeters(engine::GameObject* object) {
        auto* bar = engine::GameObject::Create(Machine::MeterBarName, object);
        const auto skeletonOf = [](engine::GameObject* parent, const char* name, std::string animations) {
            auto* made = engine::GameObject::Create(name, parent)->AddComponent<skeleton::SkeletonGraphic>();
            made->animations = std::move(animations);
            return made;
        };
        // Joins the get, change and idle names into one comma-separated list with 0.5 s for each
        // animation. The comma is put before each name but the first, so the list has no empty
        // entry.
        std::string animations;
        for (const auto* list : {&Machine::MeterGetAnimations, &Machine::MeterChangeAnimations, &Machine::MeterIdleAnimations})
            for (const char* name : *list) animations += (animations.empty() ? "" : ",") + std::string(name) + ":0.5";
        // One test tears down and sets up again on the same fixture object, so the pointers of the
        // previous scene have to go before new ones are added. Index n would otherwise still lead
        // to a destroyed meter.
        meters.clear();
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            auto* meter = engine::GameObject::Create("Meter_" + std::to_string(reel), bar);
            MeterParts parts;
            engine::GameObject::Create("Count", meter)->AddComponent<engine::Text>();
            parts.Multiplier = engine::GameObject::Create("Multiplier", meter)->AddComponent<engine::Text>();
            parts.Effect = skeletonOf(meter, "Effect", animations);
            parts.Flash = skeletonOf(meter, "Flash", std::string(Machine::FlashAnimation) + ":1.0");
            auto* stage = engine::GameObject::Create("Particles", meter);
            for (int step = 0; step < 4; ++step)
                parts.Steps.push_back(engine::GameObject::Create("Step_" + std::to_string(step), stage));
            meters.push_back(parts);
        }
    }
    // Names the animation on track 0, or gives an empty string when the figure is null or plays
    // nothing, so callers can compare without checks. The cast is there because the state is
    // reached through a call that isn't const.
    static std::string Playing(const skeleton::SkeletonGraphic* effect) {
        const auto track = effect != nullptr ? const_cast<skeleton::SkeletonGraphic*>(effect)->state().GetCurrent(0) : nullptr;
        return track ? std::string(track->animationName()) : std::string();
    }
    // Gives the one particle stage that is on, -1 when none is and -2 when several are. With
    // stages 0 and 2 on, the first sets 0 and the second turns it to -2, so a stage left on by
    // mistake can't pass for a valid step.
    int StageShown(int reel) const {
        int shown = -1;
        for (int step = 0; step < 4; ++step) {
            if (meters[static_cast<std::size_t>(reel)].Steps[static_cast<std::size_t>(step)]->activeSelf())
                shown = shown == -1 ? step : -2;
        }
        return shown;
    }

    // Six chips on reels 0 and 1, and the same with a seventh on reel 4's top cell.
    static std::vector<std::int32_t> SixChips() {
        return {15, 15, 1, 2, 3,  //
                15, 15, 4, 5, 6,  //
                15, 15, 7, 1, 2};
    }
    static std::vector<std::int32_t> SevenChips() {
        auto grid = SixChips();
        // Index 4 is the last cell of the first row, which is reel 4 counted from 0. Reel 4 gets
        // its first chip there, and reels 0 and 1 stay full.
        grid[4] = 15;
        return grid;
    }

    // A run of three re-spins at the bet's meters 5, 4, 1, 1, 1 that lands no new chip: reel 0 full (x1, x1, x3),
    // reel 1 on its top two rows, reel 4 on its top row.
    void ScriptCollectedRun() {
        const std::vector<std::int32_t> grid = {15, 15, 1, 2, 15,  //
                                                15, 15, 3, 4, 5,   //
                                                17, 6, 7, 1, 2};
        // Four replies make the run: the spin that starts it with three re-spins left, then the
        // three re-spins down to 0. The grid and the number left are copied into each lambda
        // because it is called after this loop has ended. Each reply also makes its own record, so
        // no two share one.
        for (const int left : {3, 2, 1, 0}) {
            script.push_back([=](ProtoMessage::SpinResp& reply) {
                reply.element = grid;
                reply.re_spin_num = left;
                reply.vaziviroDizuvInfoMsg = {MakeRecord(100, {5, 4, 1, 1, 1}, {1, 2, 0, 0, 0})};
            });
        }
    }

    Machine* vaz = nullptr;
    engine::Text* total = nullptr;
    engine::Button* tipButton = nullptr;
    std::vector<MeterParts> meters;
    skeleton::SkeletonGraphic* wildsFigure = nullptr;
    LuckyHeard heard;
};

TEST_F(VazivirodizuvPlay, TheLaterRecordOfTheBetShowsAndALuckyChipsFlightStepsItsMeterBeforeTheSpinEnds) {
    // Both records are for bet 100 and differ in count as well as multiplier: the first would show
    // {0, 5}, the later one {3, 1}. The later one also puts the reel one lucky chip away from
    // coming round.
    room->vaziviroDizuvInfoMsg = {MakeRecord(100, {5, 1, 1, 1, 1}, {0, 0, 0, 0, 0}),
                                  MakeRecord(100, {1, 1, 1, 1, 1}, {3, 0, 0, 0, 0})};
    BuildAndBet();
    EXPECT_EQ(vaz->MetersShown()[0], (Rules::Meter{3, 1})) << "the later duplicate";

    // A lucky chip on reel 0's top row worth chip 17, a plain chip on reel 0's middle row worth 15; the server's
    // record for the bet: reel 0 past its count, at multiplier 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {13, 1, 2, 3, 4, 12, 5, 6, 7, 1, 2, 3, 4, 5, 6};
        std::vector<std::int32_t> chips(15, 0);
        chips[0] = 17;
        chips[5] = 15;
        reply.vaziviroDizuvInfoMsg = {MakeRecord(100, {2, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, chips)};
    });
    Land();
    // Exactly one report is expected, although the plain chip below carries a value too. Reels are
    // numbered from 1 in the text, and the multiplier is added because it is above 1.
    ASSERT_EQ(heard.lucky, (std::vector<std::string>{"reel 1 meter 0/3, 2x"}));
    EXPECT_EQ(vaz->MetersShown()[0], (Rules::Meter{0, 2}));
    EXPECT_LE(heard.frames[0], landedAt) << "the spin ends after the flight";
    EXPECT_FALSE(vaz->LuckyFlying());
    const auto reel0 = machine->Grid().CurReelSymbolResultDataListDic.find(0);
    ASSERT_NE(reel0, machine->Grid().CurReelSymbolResultDataListDic.end());
    ASSERT_EQ(reel0->second.size(), 3u);
    // A reel's results are listed from the bottom up, the reverse of the server's rows. Server
    // cell 0 on the top row is therefore entry 2, and cell 5 on the middle row is entry 1.
    EXPECT_EQ(reel0->second[2]->Id, 17) << "the lucky cell carries its value chip";
    EXPECT_EQ(reel0->second[1]->Id, 15);
    EXPECT_EQ(vaz->LuckyCells(), (std::vector<int>{0}));
    // The last of the two kept records is the one in use, so it has to be the one that took the
    // reply's count and chips.
    EXPECT_EQ(room->vaziviroDizuvInfoMsg.back()->count[0], 0) << "the kept record took the reply's lists";
    EXPECT_EQ(room->vaziviroDizuvInfoMsg.back()->chip[0], 17);
}

TEST_F(VazivirodizuvPlay, AReelOfThreeChipsAtMeterFiveIsCollectedFiveTimesAndAReelOfTwoShowsItsMeterAtRest) {
    room->vaziviroDizuvInfoMsg = {MakeRecord(100, {5, 4, 1, 1, 1}, {1, 2, 0, 0, 0})};
    BuildAndBet();
    ASSERT_EQ(vaz->MetersShown()[1], (Rules::Meter{2, 4}));
    ScriptCollectedRun();
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 90.0f));
    // Reel 1 has multiplier 4 but only two chips, so it must not be reported as multiplied.
    EXPECT_EQ(heard.multiplied, (std::vector<std::string>{"reel 1 x5"}));
    // Reel 0: (1 + 1 + 3) x 100 x 5; reel 1 (two chips) and reel 4 plain.
    ASSERT_NE(total, nullptr);
    // The full sum is 2,500 for reel 0, 200 for the two chips of reel 1 and 100 for the single
    // chip of reel 4.
    EXPECT_EQ(total->text, "2,800");
    EXPECT_EQ(vaz->MetersShown()[1], (Rules::Meter{0, 1})) << "two chips: the meter shows at rest";
    EXPECT_EQ(vaz->MetersShown()[0], (Rules::Meter{1, 5})) << "the multiplied reel keeps its meter";
    EXPECT_EQ(room->vaziviroDizuvInfoMsg.back()->multipilier[1], 4) << "the record stays the server's";
}

TEST_F(VazivirodizuvPlay, LuckyFlightsStartAsTheirOwnReelsLandAndEachStepsItsOwnMeter) {
    room->vaziviroDizuvInfoMsg = {MakeRecord(100, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0})};
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {13, 1, 2, 13, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7};
        std::vector<std::int32_t> chips(15, 0);
        chips[0] = 15;
        chips[3] = 17;
        // The reply moves reel 4 from count 0 to 2 with a single lucky chip. Stepping the old
        // meter locally would give 1, so the expected "2/3" shows that the arrival takes the
        // server's count.
        reply.vaziviroDizuvInfoMsg = {MakeRecord(100, {1, 1, 1, 1, 1}, {1, 0, 0, 2, 0}, chips)};
    });
    Dispatcher::Dispatch("Spin");
    bool flewBeforeTheLastReel = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The index of the last landed reel is sampled on each step. Only 0 to 3 count, when
            // at least one reel is down and the fifth is still turning, so a flight that waited
            // for the whole window would leave the flag false.
            const int landed = machine->Grid().CurReelStopEffectCompleteIndex;
            if (landed >= 0 && landed < Rules::Reels - 1 && vaz->LuckyFlying()) flewBeforeTheLastReel = true;
            return Count("SpinEnd") > 0;
        },
        20.0f));
    EXPECT_TRUE(flewBeforeTheLastReel) << "reel 1's flight starts before reel 5 lands";
    EXPECT_EQ(heard.lucky, (std::vector<std::string>{"reel 1 meter 1/3", "reel 4 meter 2/3"}));
    EXPECT_EQ(vaz->MetersShown()[0], (Rules::Meter{1, 1}));
    EXPECT_EQ(vaz->MetersShown()[3], (Rules::Meter{2, 1}));
    EXPECT_EQ(vaz->MetersShown()[1], (Rules::Meter{0, 1}));
}

TEST_F(VazivirodizuvPlay, WildsLaidBeforeTheStopArriveReelByReelBeforeAnyReelStopsAndLeaveWithTheNextSpin) {
    BuildAndBet();
    // The reply's wilds on reel 1's top row and reel 5's bottom row; then a list with no cell of the window.
    const std::int32_t wild = machine->Grid().WildSymbolData ? machine->Grid().WildSymbolData->Id : 9;
    script.push_back([=](ProtoMessage::SpinResp& reply) {
        reply.element = {wild, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, wild};
        reply.sticky_list = {0, 14};
    });
    // The two indices lie just outside the window's 0 to 14. A list that isn't empty but names no
    // usable cell must neither lay a wild nor delay the stop.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.sticky_list = {-1, 15}; });
    Dispatcher::Dispatch("Spin");
    bool stoppedWhileArriving = false, figureShown = false;
    ASSERT_TRUE(StepUntil([&] {
        // Both flags are gathered while the spin runs, as neither state can be seen any more once
        // it has ended: the reels must not begin to stop while wilds arrive, and the figure must
        // have been visible and playing at some point.
        if (vaz->WildsArriving() && machine->Grid().IsReelStopStart) stoppedWhileArriving = true;
        if (vaz->WildsArriving() && wildsFigure->gameObject()->activeSelf() &&
            Playing(wildsFigure) == Machine::WildsEffectAnimation)
            figureShown = true;
        return Count("SpinEnd") > 0;
    }, 20.0f));
    EXPECT_FALSE(stoppedWhileArriving);
    EXPECT_TRUE(figureShown);
    EXPECT_FALSE(wildsFigure->gameObject()->activeSelf()) << "hidden once the wilds are in place";
    ASSERT_EQ(heard.wilds, (std::vector<std::string>{"2 wilds arrive before the stop: reel 1 row 1, reel 5 row 3",
                                                     "in place; the reels stop"}));
    // 0.5 s, then 1 s a reel, 1.1 s and the mask's 0.5 s fade, and a few frames.
    const double took = static_cast<double>(heard.wildFrames[1] - heard.wildFrames[0]) / 45.0;
    // Narrower screens wait a little longer, so the expected time depends on the screen ratio. The
    // base is 0.5 + 5 x 1 + 1.1 + 0.5 = 7.1 s, and the upper bound leaves 0.7 s for frames lost
    // between the steps.
    const double wide = ConfigSceneModel::RatioScreenOriginal() < 1.0f ? Machine::WildsWideScreenSeconds : 0.0;
    EXPECT_GE(took, 7.1 + wide);
    EXPECT_LE(took, 7.1 + wide + 0.7);
    EXPECT_EQ(vaz->WildsShown(), (std::vector<int>{0, 14}));

    const long long asked = engine::Time::frameCount();
    const long long landed = Land();
    EXPECT_TRUE(vaz->WildsShown().empty()) << "the last spin's wilds left";
    EXPECT_EQ(heard.wilds.size(), 2u) << "no wild of the window listed";
    // Four seconds is well below the 7.1 s that arriving wilds take, so a spin that waited for
    // them with nothing to lay would fail here.
    EXPECT_LT(static_cast<double>(landed - asked) / 45.0, 4.0);
}

TEST_F(VazivirodizuvPlay, AReSpinGrantedOneMoreShowsAPlusOneOnAFreeCellWhoseFlightHoldsTheNextReSpin) {
    BuildAndBet();
    const auto six = SixChips();
    const auto seven = SevenChips();
    // The new chip uses a re-spin up like any other; the third reply keeps the two left: its "+1".
    script.push_back(holdtest::ReplyOf(six, 3));
    // An ordinary re-spin lowers the number left by one, as from 3 to 2 here even though a chip
    // landed. The next reply says 2 again: one was used and one was granted, and that is what
    // calls for the "+1".
    script.push_back(holdtest::ReplyOf(seven, 2));
    script.push_back(holdtest::ReplyOf(seven, 2));
    script.push_back(holdtest::ReplyOf(seven, 1));
    script.push_back(holdtest::ReplyOf(seven, 0));
    Land();
    ASSERT_TRUE(StepUntil([&] { return !heard.plusOne.empty(); }, 30.0f));
    // Three starts are the opening spin and two re-spins. The second re-spin is the one that left
    // the number at 2.
    EXPECT_EQ(Count("SpinStart"), 3) << "no +1 before the re-spin granted one";
    ASSERT_EQ(heard.plusOne.size(), 1u);
    EXPECT_NE(heard.plusOne[0].find("flies to the counter"), std::string::npos);
    // Seven of the fifteen cells hold value chips, which leaves eight where the "+1" may appear.
    // The cell isn't fixed, so the test accepts the report if it names any one of them.
    const auto free = Machine::PlusOneCells(seven);
    EXPECT_EQ(free.size(), 8u);
    EXPECT_TRUE(std::any_of(free.begin(), free.end(), [&](int cell) {
        return heard.plusOne[0].find(CellNameOf(cell)) != std::string::npos;
    })) << heard.plusOne[0] << " names a cell without a value chip";
    const int started = Count("SpinStart");
    const long long from = engine::Time::frameCount();
    // The check sits inside the condition so that it runs on each step of the flight. Checking
    // only afterwards could miss a re-spin that started too early.
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_EQ(Count("SpinStart"), started) << "no re-spin while the +1 flies";
        return !vaz->PlusOneFlying();
    }, 5.0f));
    const double flew = static_cast<double>(engine::Time::frameCount() - from) / 45.0;
    // The hold covers three parts in a row: the lead before the flight, the flight itself and the
    // pop of the counter. Letting the next re-spin go as soon as the "+1" arrives would fall short
    // by the pop.
    EXPECT_GE(flew, Machine::PlusOneLeadSeconds + Machine::PlusOneFlightSeconds + Machine::CounterPopSeconds);
    EXPECT_EQ(heard.plusOne.back(), "counter 2");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > started; }, 10.0f)) << "the run goes on";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 5; }, 30.0f)) << "the granted re-spin plays";
    // The two reports are the flight and "counter 2" of the one granted re-spin. A third would
    // mean that a plain step from 2 to 1 or from 1 to 0 was taken for a grant.
    EXPECT_EQ(heard.plusOne.size(), 2u) << "no +1 on the re-spins that used one up";
}

// The run opens 0.8 s after its start with the start animation for 2 s; a frame after it the chips are held, the
// mask turns black at alpha 0.8 and the counter panel grows in (0 to 1 in 0.4 s after 0.4 s).
TEST_F(VazivirodizuvPlay, TheRunOpensWithItsStartAnimationThenHoldsItsChipsUnderABlackMaskAndGrowsItsCounter) {
    BuildAndBet();
    // These objects join the scene after the machine has been built but before the run, and start
    // inactive, so the first frame on which they are visible is the machine's doing.
    auto* rect = engine::GameObject::Create(Machine::StartEffectRectName, vaz->gameObject());
    rect->AddComponent<engine::RectTransform>();
    rect->SetActive(false);
    auto* effect = engine::GameObject::Create(Machine::StartEffectName, rect)->AddComponent<skeleton::SkeletonGraphic>();
    effect->animations = std::string(Machine::StartAnimation) + ":2.0";
    effect->gameObject()->SetActive(false);
    auto* maskObject = engine::GameObject::Create("ReelsStickyMask", vaz->gameObject());
    maskObject->AddComponent<engine::RectTransform>();
    auto* mask = maskObject->AddComponent<engine::Image>();
    // The mask begins white and opaque, so neither the black nor the alpha of 0.8 checked below
    // can be left over from the setup.
    mask->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    vaz->CurSlotStickyReelsMask = maskObject->GetComponent<engine::RectTransform>();
    const auto six = SixChips();
    for (const int left : {3, 2, 1, 0}) script.push_back(holdtest::ReplyOf(six, left));
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1; }, 20.0f));
    ASSERT_TRUE(vaz->RespinCountTipRect);
    engine::Transform* panel = vaz->RespinCountTipRect->transform();
    long long shownFrom = -1, shownTo = -1, heldAt = -1;
    std::vector<float> scales;
    // Five seconds of frames cover the whole opening: 0.8 s of waiting, 2 s of animation and 0.8 s
    // until the counter is full, about 3.6 s. Events are noted by their first frame, and the
    // panel's scale is recorded from the frame on which the chips are held.
    for (int frame = 0; frame < 5 * 45; ++frame) {
        Step();
        // All three conditions are needed, since a figure can keep its track while it or its
        // parent is hidden. The end is noted as soon as any of them stops being true.
        const bool playing = rect->activeSelf() && effect->gameObject()->activeInHierarchy() &&
                             Playing(effect) == Machine::StartAnimation;
        if (playing && shownFrom < 0) shownFrom = frame;
        if (!playing && shownFrom >= 0 && shownTo < 0) shownTo = frame;
        if (heldAt < 0 && !vaz->StickyLayer.Copies().empty()) heldAt = frame;
        if (heldAt >= 0) scales.push_back(panel->localScale().y);
    }
    const auto seconds = [](long long frames) { return static_cast<double>(frames) / 45.0; };
    // The margin is a frame and a half at 45 frames per second, enough for the rounding of a wait
    // to whole frames but not for a second lost frame.
    EXPECT_NEAR(seconds(shownFrom), 0.8, 1.5 / 45);
    EXPECT_NEAR(seconds(shownTo - shownFrom), 2.0, 1.5 / 45);
    ASSERT_GE(heldAt, 0);
    EXPECT_GE(heldAt, shownTo) << "the chips are held after the animation";
    EXPECT_LE(heldAt - shownTo, 2);
    EXPECT_EQ(vaz->StickyLayer.Copies().size(), 6u);
    EXPECT_TRUE(maskObject->activeSelf());
    EXPECT_FLOAT_EQ(mask->color.r, 0.0f);
    EXPECT_FLOAT_EQ(mask->color.a, 0.8f);
    // Frames after the chips are held: flat for 0.4 s, full from 0.8 s.
    ASSERT_GT(scales.size(), 40u);
    // The samples at 0 and 15 frames (0.33 s) lie inside the 0.4 s wait, 27 frames (0.6 s) is
    // about halfway through the growth and 38 frames (0.84 s) is just past its end.
    EXPECT_FLOAT_EQ(scales[0], 0.0f);
    EXPECT_FLOAT_EQ(scales[15], 0.0f);
    EXPECT_GT(scales[27], 0.05f);
    EXPECT_LT(scales[27], 0.95f);
    EXPECT_FLOAT_EQ(scales[38], 1.0f);
}

TEST_F(VazivirodizuvPlay, HeldChipsGlowAsTheRunOpensALandedOneAfterItsDelayAndTheCollectionStopsTheGlowsFirst) {
    // The bundle's idle glow.
    auto* effects = engine::GameObject::Create("Effects");
    auto* holder = effects->AddComponent<ABSlotEffectPrefab>();
    auto* glow = engine::GameObject::Create(Machine::IdleGlowEffect, effects);
    auto* figure = glow->AddComponent<skeleton::SkeletonGraphic>();
    figure->animations = "animation:2.0";
    glow->AddComponent<SymbolEffectController>()->EffectList.emplace_back(figure);
    glow->SetActive(false);
    holder->SymbolPrefabs.emplace_back(glow);
    BuildAndBet();
    const auto six = SixChips();
    const auto seven = SevenChips();
    std::vector<std::int32_t> eight = seven;
    // Cell 9 is the end of the second row, so the new chip lies on reel 5 row 2 in the transcript
    // and on reel 4, entry 1 in the lists counted from 0.
    eight[9] = 17;
    script.push_back(holdtest::ReplyOf(six, 3));
    script.push_back(holdtest::ReplyOf(seven, 2));
    script.push_back(holdtest::ReplyOf(seven, 1));
    // The last re-spin lands a chip: its glow is still to start when the collection opens.
    script.push_back(holdtest::ReplyOf(eight, 0));
    // Gives the held copy at a reel and a row counted from the bottom, or null. Before the chips
    // are held there is no list at all, and later a reel may be missing or shorter than the row
    // asked for, so each of these is checked before the access.
    const auto held = [&](int reel, int row) -> SymbolController* {
        const auto& sticky = machine->Grid().CurReelSymbolResultStickyListDic;
        if (!sticky) return nullptr;
        const auto at = sticky->find(reel);
        return at == sticky->end() || static_cast<std::size_t>(row) >= at->second.size()
                   ? nullptr
                   : at->second[static_cast<std::size_t>(row)].get();
    };
    const auto glows = [&](int reel, int row) {
        const SymbolController* copy = held(reel, row);
        return copy != nullptr && copy->SymbolEffectOnce;
    };
    Land();
    ASSERT_TRUE(StepUntil([&] { return !heard.glow.empty(); }, 10.0f));
    EXPECT_EQ(heard.glow[0], "6 held chips glow");
    for (const auto& [reel, row] : {std::pair{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}})
        EXPECT_TRUE(glows(reel, row)) << "reel " << reel << " row " << row;
    // Reel 4's top cell lands in the first re-spin and glows a while after its copy is laid.
    long long laid = -1;
    long long glowed = -1;
    ASSERT_TRUE(StepUntil([&] {
        // The frame of the copy and the frame of its glow are each noted once. The copy is looked
        // at first, so even a glow that started on the same step would give a difference of 0 and
        // fail against the expected delay.
        if (laid < 0 && held(4, 2) != nullptr) laid = engine::Time::frameCount();
        if (glowed < 0 && glows(4, 2)) glowed = engine::Time::frameCount();
        return glowed >= 0;
    }, 10.0f));
    EXPECT_NEAR(static_cast<double>(glowed - laid) / 45.0, Machine::IdleGlowLandedSeconds, 2.0 / 45.0);
    EXPECT_EQ(heard.glow.back(), "the chip landed on reel 5 row 1 glows");
    ASSERT_TRUE(StepUntil([&] { return !heard.visits.empty(); }, 30.0f));
    // The three reports are the held chips at the opening, the chip of the first re-spin and that
    // of the last. The last one is still waiting for its delay as the run ends, so the collection
    // has to let it start before it stops the glows.
    ASSERT_EQ(heard.glow.size(), 3u) << "the last re-spin's chip glowed before the visits";
    EXPECT_EQ(heard.glow.back(), "the chip landed on reel 5 row 2 glows");
    EXPECT_LT(heard.glowFrames.back(), heard.visitFrames.front());
    // All fifteen cells are checked on the step when the first visit is heard, not at the end of
    // the run, so glows that stop only during the visits are caught.
    for (int reel = 0; reel < Rules::Reels; ++reel)
        for (int row = 0; row < Rules::Rows; ++row) EXPECT_FALSE(glows(reel, row)) << "glows through the visits";
}

TEST_F(VazivirodizuvPlay, TappingTheMultiplierTipClosesItAtOnceAndATapAfterDoesNothing) {
    BuildAndBet();
    ASSERT_NE(tipButton, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !heard.tip.empty(); }, 2.0f));
    // The tap comes five frames after the tip was reported, before the tip would have closed by
    // itself.
    slottest::MachineFixture::Frames(5);
    tipButton->onClick.Invoke();
    const long long tapped = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return heard.tip.size() >= 3; }, 2.0f));
    EXPECT_EQ(heard.tip[1], "tapped");
    EXPECT_EQ(heard.tip[2], "closed");
    const double shrank = static_cast<double>(heard.tipFrames[2] - tapped) / 45.0;
    // Closing takes as long as growing. The 0.05 s margin is a little over two frames.
    EXPECT_NEAR(shrank, Machine::TipGrowSeconds, 0.05);
    tipButton->onClick.Invoke();
    // The condition never holds, so this simply lets 3 s pass, and its false result is ignored. If
    // the tip's own timed closing were still running after the tap, it would add a fourth report
    // in this time.
    StepUntil([] { return false; }, 3.0f);
    EXPECT_EQ(heard.tip.size(), 3u) << "the routine stopped and a later tap shows nothing";
}

TEST_F(VazivirodizuvPlay, FreeSpinsWonDuringFreeSpinsShowTheAddedPopUpBeforeTheBottomBarCountsThem) {
    // The player enters with five free spins left and free spins as the current mode, so the
    // machine resumes them by itself and the test never sends "Spin".
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    BuildAndBet();
    Listen({"SpinFreeAddStartTip", "SpinFreeAddEndTip", "SpinFreeAddEffect"});
    ASSERT_TRUE(vaz->FreeSpinLayer_Add_N);
    // The first resumed free spin went out with the bet, before the spins were counted: it is answered first.
    if (machine->SpinRecord()->IsSpinning) answered = -1;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {10, 1, 2, 3, 10, 4, 5, 6, 10, 7, 8, 1, 2, 3, 4};
        reply.free_spin_num = 8;
    });
    const bool added = StepUntil([&] { return Count("SpinFreeAddStartTip") > 0; }, 40.0f);
    ASSERT_TRUE(added);
    const long long start = engine::Time::frameCount();
    // The number left is read as the pop-up sequence starts. One of the five spins is already
    // used, and the 8 from the reply are in: 4 + 8 = 12, well before the bottom bar is told to
    // count them.
    const int left = machine->SpinRecord()->FreeSpinCount;
    ASSERT_TRUE(StepUntil([&] { return vaz->FreeSpinLayer_Add_N->gameObject()->activeSelf(); }, 3.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - start) / 45.0, 1.0, 0.05);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") > 0; }, 10.0f));
    const double counted = static_cast<double>(engine::Time::frameCount() - start) / 45.0;
    // The effect for the bottom bar must wait for the pop-up to come and go, from 1 s to about 4.4
    // s after the start. The window is only 0.1 s wide, so a changed wait anywhere in the sequence
    // shows here.
    EXPECT_GE(counted, 4.4);
    EXPECT_LE(counted, 4.5);
    EXPECT_EQ(Count("SpinFreeAddEndTip"), 1);
    EXPECT_FALSE(vaz->FreeSpinLayer_Add_N->gameObject()->activeSelf());
    EXPECT_EQ(left, 4 + 8) << "the added spins join the ones left";
}

TEST_F(VazivirodizuvPlay, ALuckyArrivalPlaysTheStepBeforeTheServersCountThenItsChangeAndRestsAtTheNewStep) {
    struct Case {
        std::int32_t fromCount, count, multiplier;
        const char* arrives;
        const char* rests;
        int stage;
        bool pops;
        const char* text;
    };
    // Round from 3 to 0 at a new multiplier; a plain step; a count off the steps and a multiplier beyond the shown.
    for (const Case& c : std::vector<Case>{{3, 0, 2, "get_3", "idle_0", 0, true, "2x"},
                                           {1, 2, 1, "get_1", "idle_2", 2, false, ""},
                                           {3, 5, 150, "get_3", "idle_3", 3, true, "99x"}}) {
        SCOPED_TRACE(c.count);
        // Each case needs a fresh machine, so the scene is torn down and set up by hand. The calls
        // stay balanced: the first tear-down closes the set-up made before the test, and the last
        // set-up is closed after it. The listener isn't emptied in between and keeps the earlier
        // cases' reports.
        TearDown();
        SetUp();
        room->vaziviroDizuvInfoMsg = {MakeRecord(100, {1, 1, 1, 1, 1}, {c.fromCount, 0, 0, 0, 0})};
        BuildAndBet();
        EXPECT_EQ(Playing(meters[0].Effect), Machine::MeterIdleAnimations[static_cast<std::size_t>(c.fromCount)]);
        // The case is captured by reference, which holds only because the reply is used up before
        // this pass of the loop ends.
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = {13, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7};
            std::vector<std::int32_t> chips(15, 0);
            chips[0] = 15;
            reply.vaziviroDizuvInfoMsg = {MakeRecord(100, {c.multiplier, 1, 1, 1, 1}, {c.count, 0, 0, 0, 0}, chips)};
        });
        std::vector<std::string> played;
        float smallestNumber = 1.0f;
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] {
            const std::string now = Playing(meters[0].Effect);
            // A name is added only when it differs from the last one, which turns many frames into
            // the sequence of animations. A skipped or repeated step therefore changes the list.
            if (played.empty() || played.back() != now) played.push_back(now);
            // The scale is sampled only while the multiplier is visible. In the case with
            // multiplier 1 it stays hidden, so the smallest value remains 1 and counts as no pop.
            if (meters[0].Multiplier->gameObject()->activeSelf())
                smallestNumber = std::min(smallestNumber, meters[0].Multiplier->transform()->localScale().x);
            return Count("SpinEnd") > 0;
        }, 20.0f));
        // The fifth character of "get_3" is its step, so the change animation expected after it is
        // "change_3". In the first case the meter plays get_3, change_3 and then rests at idle_0,
        // the server's count.
        const std::string changes = std::string("change_") + c.arrives[4];
        EXPECT_EQ(played, (std::vector<std::string>{Machine::MeterIdleAnimations[static_cast<std::size_t>(c.fromCount)],
                                                    c.arrives, changes, c.rests}));
        EXPECT_EQ(StageShown(0), c.stage);
        EXPECT_EQ(meters[0].Multiplier->text, c.text);
        EXPECT_EQ(meters[0].Multiplier->gameObject()->activeSelf(), c.multiplier > 1);
        EXPECT_EQ(smallestNumber < 0.5f, c.pops) << "the multiplier pops where the meter came round";
    }
}

TEST_F(VazivirodizuvPlay, TheCollectionFlashesTheMultipliedReelsSwapsTheirNumbersAndShrinksTheRestingMultipliers) {
    room->vaziviroDizuvInfoMsg = {MakeRecord(100, {5, 4, 1, 1, 1}, {1, 2, 0, 0, 0})};
    BuildAndBet();
    ASSERT_TRUE(meters[1].Multiplier->gameObject()->activeSelf());
    ScriptCollectedRun();
    Land();
    ASSERT_TRUE(StepUntil([&] { return !heard.multiplied.empty(); }, 60.0f));
    const long long opened = engine::Time::frameCount();
    // The total is kept as it stands when the multiplied reel is reported, to show later that no
    // chip has been counted while the flash plays and the numbers are swapped.
    const std::string before = total->text;
    EXPECT_TRUE(meters[0].Flash->gameObject()->activeSelf());
    EXPECT_EQ(Playing(meters[0].Flash), Machine::FlashAnimation);
    EXPECT_FALSE(meters[1].Flash->gameObject()->activeSelf()) << "two chips: no flash";
    ASSERT_TRUE(StepUntil([&] { return !meters[1].Multiplier->gameObject()->activeSelf(); }, 1.0f))
        << "the resting reel's multiplier shrinks away";
    ASSERT_TRUE(StepUntil([&] { return !meters[0].Flash->gameObject()->activeSelf(); }, 2.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - opened) / 45.0, Machine::FlashSeconds, 0.05);
    // Reel 0's chips show their collected values: 1, 1 and 3 times the bet, times 5.
    std::vector<std::int64_t> numbers;
    // Rows are walked from the top down, because the held lists begin at the bottom. Chips 15, 15
    // and 17 then read 1 x 500, 1 x 500 and 3 x 500. A missing chip or label gives -1, so it fails
    // the comparison instead of crashing.
    for (int row = Rules::Rows - 1; row >= 0; --row) {
        const SymbolController* chip =
            vaz->Grid().CurReelSymbolResultStickyListDic
                ? (*vaz->Grid().CurReelSymbolResultStickyListDic)[0][static_cast<std::size_t>(row)].get()
                : nullptr;
        const IconNumberAuto* number = chip != nullptr ? Machine::LabelOf(*chip) : nullptr;
        numbers.push_back(number != nullptr ? number->Num() : -1);
    }
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{500, 500, 1500}));
    EXPECT_EQ(total->text, before) << "no chip is visited while the numbers change";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 90.0f));
    EXPECT_EQ(total->text, "2,800");
}

TEST_F(VazivirodizuvPlay, EachBetChangeShowsThatBetsRecordOnEveryReelBeforeAnySpin) {
    // Bet 200 has a different count and multiplier on almost every reel, so a swapped reel or
    // swapped lists would show. Its last multiplier is 10, above the 5 that lucky chips can reach,
    // and must be shown as it is.
    room->vaziviroDizuvInfoMsg = {MakeRecord(100, {5, 1, 1, 1, 1}, {0, 0, 0, 0, 0}),
                                  MakeRecord(200, {1, 2, 3, 5, 10}, {3, 2, 1, 0, 3})};
    BuildAndBet();
    using M = Rules::Meter;
    struct Case {
        std::int32_t index;
        std::int64_t bet;
        std::vector<M> shown;
    };
    // The order matters: bet 500 has no record and gets one at rest, and the return to bet 200
    // afterwards shows that making it left the other records alone.
    const Case cases[] = {
        {1, 200, {M{3, 1}, M{2, 2}, M{1, 3}, M{0, 5}, M{3, 10}}},
        {0, 100, {M{0, 5}, M{0, 1}, M{0, 1}, M{0, 1}, M{0, 1}}},
        {2, 500, {M{0, 1}, M{0, 1}, M{0, 1}, M{0, 1}, M{0, 1}}},  // no record: one made at rest
        {1, 200, {M{3, 1}, M{2, 2}, M{1, 3}, M{0, 5}, M{3, 10}}},
    };
    EXPECT_EQ(vaz->MetersShown(), (std::vector<M>{M{0, 5}, M{0, 1}, M{0, 1}, M{0, 1}, M{0, 1}})) << "the entry's bet";
    for (const Case& c : cases) {
        SCOPED_TRACE("bet " + std::to_string(c.bet));
        auto change = std::make_shared<BetEventData>();
        change->BetIndex = c.index;
        change->Bet = c.bet;
        change->Line = 20;
        change->UserBetType = 1;
        Dispatcher::Dispatch("Bet", change);
        // A single step is enough for the meters to follow the bet, and the count of spin starts
        // stays at 0, so the change comes from the kept records and not from a reply.
        Step();
        EXPECT_EQ(vaz->MetersShown(), c.shown);
        EXPECT_EQ(Count("SpinStart"), 0);
    }
}

}  // namespace
