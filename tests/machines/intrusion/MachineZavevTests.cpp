// Zavev at 45 frames per second with scripted replies on its own definition: the two-theme record (from the room
// reply, then from each spin reply) gives every reel its theme and names the reels that take it at the stop; no
// spin starts without a record; gold wilds of a gold-wild record get wild overlays over the strip's symbols, which
// enter by the way their count picks; the clover ends the spin by its burst, with one "SpinEnd"; and the second
// scatter pass counts a wild over a scatter of the strip.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/intrusion/SlotMachineController_Zavev.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/intrusion/Rules_Zavev.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Zavev;
using Entry = Machine::Entry;
using Rules = slotdef::Rules_Zavev;
// One id serves as a record's theme and as a symbol: the tests pass it as `first_theme`, write it
// into reply cells and compare it with `CurSymbolData->Id`.
constexpr std::int32_t Gold = Rules::WildOverlayTheme;

// With the last two arguments left out the second theme is 0 with no reels. `Record(0, {})` still
// counts as a record and lets a spin start, unlike a null pointer, which holds the machine back.
std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Record(std::int32_t first, std::vector<std::int32_t> firstReels,
                                                              std::int32_t second = 0,
                                                              std::vector<std::int32_t> secondReels = {}) {
    auto record = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    record->first_theme = first;
    record->first_theme_reels = std::move(firstReels);
    record->second_theme = second;
    record->second_theme_reels = std::move(secondReels);
    return record;
}

// A losing window (cells top row first) with a gold wild at each of `gold` (cell numbers).
std::vector<std::int32_t> Window(const std::vector<int>& gold) {
    // Fifteen cells, row by row: cell n lies on reel n % 5, in row n / 5 from the top. Cell 11 is
    // thus reel 1, bottom row.
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    // Cell numbers must lie in 0 to 14, since the index is not checked. A repeated number just
    // writes the same symbol again.
    for (const int cell : gold) cells[static_cast<std::size_t>(cell)] = Gold;
    return cells;
}

// Reel 2's strip made of shamrocks only: whatever lands on reel 2 lies over a scatter of its strip.
void ScattersUnderReelTwo(std::string& text) {
    // The closing quote belongs to the search, so a reel at another X that merely begins with 0
    // does not match. The entry has to exist in the definition, as the result of the search is
    // used directly.
    auto at = text.find("<ReelData X=\"0\"");
    // The 7 is the length of `Value="`, so `at` now points at the first character of the strip
    // itself.
    at = text.find("Value=\"", at) + 7;
    // The length runs up to the closing quote, so a strip of whatever length is replaced whole.
    // The text may change size here, and positions found earlier in it no longer hold afterwards.
    text.replace(at, text.find('"', at) - at, "12.12.12.12.12.12.12.12");
}

// Tests prepare `room` first, then call `Built`, then queue replies and step frames. Those that
// run several machines in one body call `TearDown` and `SetUp` by hand between them, and must drop
// pointers into the previous machine.
class MachineZavevTest : public classictest::ClassicMachineTest {
protected:
    // Built on the room's record `entry` (none when null), with the overlay layer of its scene.
    Machine* Built(std::shared_ptr<ProtoMessage::RudevIntusionResultResp> entry,
                   const std::function<void(std::string&)>& edit = {}) {
        // Set before the machine is built, because the record of the room reply is what its first
        // spin runs on; set later, the machine would begin without one.
        room->rudev_intrusion_result = std::move(entry);
        auto* built = BuildClassic<Machine>(42, edit);
        engine::GameObject* object = built->gameObject();
        // The overlay reels and their container are separate children of the machine's object.
        // They are made here by hand and have to be in place before a spin that brings overlays.
        built->Grid().CurSlotStickyReels =
            engine::GameObject::Create("ReelsSticky", object)->AddComponent<SlotReelsController>();
        built->Grid().CurSlotStickyReelsContainerSet =
            engine::GameObject::Create("ReelsStickyContainer", object)->AddComponent<engine::RectTransform>();
        // Needed for the later count of this event, which the gold wild test expects exactly once
        // per spin.
        Listen({"SpinStopEnable"});
        return built;
    }
    // Queues one scripted reply; `next` is the record for the spin after it, and null means that
    // the reply names none.
    void Answer(std::vector<std::int32_t> cells, std::shared_ptr<ProtoMessage::RudevIntusionResultResp> next) {
        // Captured by value, because the lambda runs only when the spin is answered, long after
        // the arguments of `Answer` are gone.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = cells;
            reply.rudev_intrusion_result = next;
        });
    }
    // Tells whether a spin request was accepted by comparing the event count before and after, so
    // it also works for later spins. On success the spin is really running, so its reply should be
    // queued beforehand.
    bool Starts() {
        const int before = Count("SpinStart");
        Dispatcher::Dispatch("Spin");
        for (int i = 0; i < 10; ++i) Step();
        return Count("SpinStart") > before;
    }
    // A slot without an overlay holds a null pointer, so only the non-null ones are counted over
    // all reels.
    int Overlays(Machine* m) const {
        int count = 0;
        for (const auto& [reel, slots] : *m->Grid().CurReelSymbolResultStickyListDic)
            count += static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& c) { return c; }));
        return count;
    }
};

TEST_F(MachineZavevTest, NoSpinStartsWithoutARecordAndEachReplyBringsTheNext) {
    {
        auto* machine = Built(nullptr);
        ASSERT_TRUE(machine->Intrusion.IsReelIntrudeEnable);
        EXPECT_FALSE(Starts()) << "a room reply without a record leaves the machine unable to spin";
    }
    // A fresh scene for the second half; the first machine's pointer went out of scope with the
    // block above.
    TearDown();
    SetUp();
    auto* machine = Built(Record(7, {1}, 8, {0}));
    // The null record matters here: it leaves the machine with nothing to start the second spin
    // on.
    Answer(Window({}), nullptr);
    ASSERT_TRUE(Starts());
    EXPECT_EQ(machine->RudevIntusionResultRespCurrent->first_theme, 7);
    // Wait for the spin to be over first. Otherwise the refusal expected next could come from the
    // reels still turning and not from the absent record.
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_FALSE(Starts()) << "the reply named no next record";
    // Handing over a record directly lifts the block, even one without a theme. The refused start
    // used up no reply, so the one queued next answers this spin.
    machine->RudevIntusionResultRespNext = Record(0, {});
    Answer(Window({}), Record(9, {2}, 6, {3}));
    ASSERT_TRUE(Starts());
    ASSERT_TRUE(
        StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; }));
    EXPECT_EQ(machine->RudevIntusionResultRespNext->first_theme, 9) << "taken from the reply";
}

TEST_F(MachineZavevTest, TheRecordGivesEachReelItsThemeAndItsStop) {
    auto* machine = Built(Record(0, {}));
    struct Case {
        const char* name;
        std::shared_ptr<ProtoMessage::RudevIntusionResultResp> record;
        std::int32_t theme;
        // Per reel: 0 never named for the stop, 1 always, 2 on a coin flip.
        std::vector<int> stops;
    };
    // In the gold wild case the reels of the first list (0 and 2) are named on a coin flip, and
    // reel 4 of the second list is named for certain. In the premium case only the first list
    // counts, so reel 0 of the second list stays at 0.
    const Case cases[] = {
        {"a premium first theme: its reels, the second unused", Record(7, {1, 3}, 8, {0}), 7, {0, 1, 0, 1, 0}},
        {"the gold wild: the second theme everywhere", Record(Gold, {0, 2}, 9, {4}), 9, {2, 0, 2, 0, 1}},
        {"no theme", Record(0, {}), 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> named(5, 0);
        constexpr int Spins = 200;
        for (int spin = 0; spin < Spins; ++spin) {
            // Given again on every pass, because the spin start takes the record and leaves the
            // pointer null.
            machine->RudevIntusionResultRespNext = c.record;
            // Called directly, so 200 spin starts run without frames, replies or reel movement.
            machine->SpinStartIntial();
            for (std::int32_t r = 0; r < 5; ++r) {
                const auto& reel = machine->Intrusion.CurReelIntrudeDataDic[r];
                EXPECT_EQ(reel.IntrudeTheme, c.theme) << "reel " << r;
                // Adds 1 when the reel is named for the stop, so the sum is the number of spins
                // that named it.
                named[static_cast<std::size_t>(r)] += reel.IsIntrude_Stop;
            }
        }
        for (std::size_t r = 0; r < 5; ++r) {
            if (c.stops[r] == 2) {
                // The bounds are 50 and 150 of 200. A fair coin gives 100 with a deviation of
                // about 7, so chance practically never crosses them, while a fixed outcome of 0 or
                // 200 does.
                EXPECT_GT(named[r], Spins / 4) << "reel " << r;
                EXPECT_LT(named[r], 3 * Spins / 4) << "reel " << r;
            } else {
                // Without a coin flip the count is exact: 0 times 200 or 1 times 200.
                EXPECT_EQ(named[r], c.stops[r] * Spins) << "reel " << r;
            }
        }
        EXPECT_FALSE(machine->RudevIntusionResultRespNext) << "taken at the spin start";
    }
}

TEST_F(MachineZavevTest, TheSpinContinuationDrawThemesTheCellsPastTheSpinRun) {
    // The rates 1 and 0 turn the continuation draw into a certain yes and a certain no, so one
    // call per rate is enough.
    for (const char* exRate : {"1", "0"}) {
        SCOPED_TRACE(std::string("SpinIntrudeExRate ") + exRate);
        TearDown();
        SetUp();
        auto* machine = Built(Record(0, {}), [&](std::string& text) {
            // Every reel shows a spin-time run of no cells, so that every dealt cell is past it.
            const std::string from =
                R"(SpinIntrudeRate="0.3" SpinIntrudeMin="2" SpinIntrudeMax="6" SpinIntrudeCount="3" SpinIntrudeExRate="0.2")";
            const std::string to =
                std::string(
                    R"(SpinIntrudeRate="1" SpinIntrudeMin="0" SpinIntrudeMax="0" SpinIntrudeCount="0" SpinIntrudeExRate=")") +
                exRate + "\"";
            // Replaces all occurrences of the attributes. The new text has a different
            // `SpinIntrudeRate`, so the search cannot find its own replacement again.
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                text.replace(at, from.size(), to);
        });
        // Theme 7 with no reels for the stop: the reels have a theme for the spin, yet none is
        // named to take it when stopping.
        machine->RudevIntusionResultRespNext = Record(7, {});
        machine->SpinStartIntial();
        ASSERT_TRUE(machine->Intrusion.CurReelIntrudeDataDic[0].IsIntrude_Spin);
        machine->Grid().SymbolAdd(0, true, 1.0f, false);
        const auto& cells = machine->Grid().CurReelSymbolListDic[0];
        // Guards the `end() - 5` below, which would be undefined on a shorter list.
        ASSERT_GE(cells.size(), 5u);
        // All five cells must show the theme. With rate 0 a stray 7 dealt from the strip therefore
        // does not count as themed.
        const bool themed =
            std::all_of(cells.end() - 5, cells.end(), [](const auto& cell) { return cell->CurSymbolData->Id == 7; });
        EXPECT_EQ(themed, std::string(exRate) == "1") << "the five cells of that call";
    }
}

TEST_F(MachineZavevTest, EnteringWithFreeSpinsLeftOpensTheirStartOnce) {
    // The room's free-spin state has to be set before `Built`, since it is entering the room with
    // spins left that opens the start.
    room->left_free_spin_number = 5;
    room->feature_mode = 1;
    Built(Record(0, {}));
    // A full second of frames, so that a second opening would show up in the count as well.
    for (int i = 0; i < 45; ++i) Step();
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 1);
}

TEST_F(MachineZavevTest, TheEntryFollowsTheOverlayCount) {
    // The draw decides only for few overlays: three are shuffled at 0.63 and quick at 0.64. Four
    // and five are quick even at 0.0, and from six on it is the clover whatever the draw.
    const struct {
        std::int32_t count;
        float draw;
        Entry entry;
    } entries[] = {{0, 0.0f, Entry::None},   {1, 0.1f, Entry::Shuffled}, {3, 0.63f, Entry::Shuffled},
                   {3, 0.64f, Entry::Quick}, {4, 0.0f, Entry::Quick},    {5, 0.0f, Entry::Quick},
                   {6, 0.0f, Entry::Clover}, {12, 0.9f, Entry::Clover}};
    for (const auto& e : entries) EXPECT_EQ(Machine::EntryOf(e.count, e.draw), e.entry) << e.count << " at " << e.draw;
    // The animation follows the reel's side, and the draw may change the choice: reel 0, row 2
    // gives `zuo_xia` at 0.1 but `zuo_shang` at 0.9. Reel 6, outside the five reels, falls back to
    // `zhong`.
    const struct {
        std::int32_t reel, row;
        float draw;
        const char* name;
    } clovers[] = {{0, 0, 0.9f, "zuo_xia"}, {0, 2, 0.1f, "zuo_xia"},   {0, 2, 0.9f, "zuo_shang"},
                   {1, 0, 0.9f, "zuo_xia"}, {1, 2, 0.1f, "zhong"},     {2, 0, 0.1f, "zhong"},
                   {3, 0, 0.1f, "you_xia"}, {4, 1, 0.9f, "you_shang"}, {6, 0, 0.1f, "zhong"}};
    for (const auto& c : clovers)
        EXPECT_STREQ(Machine::CloverAnimation(c.reel, c.row, c.draw), c.name) << c.reel << "/" << c.row;
}

TEST_F(MachineZavevTest, GoldWildsGetOverlaysOverTheStripsSymbolsAndTheCloverEndsTheSpinOnce) {
    struct Case {
        const char* name;
        std::int32_t first;
        std::vector<int> gold;
        bool forcedStop;
        Entry entry;
    };
    // The entry needs both a gold wild record and gold wilds in the result; the first two cases
    // each lack one of them. The forced stop repeats the case of four, so only the early stop
    // differs.
    const Case cases[] = {
        {"no gold wild in the result", Gold, {}, false, Entry::None},
        {"gold wilds of a premium record are no overlays", 7, {0, 5}, false, Entry::None},
        {"four: the quick shower", Gold, {0, 5, 6, 11}, false, Entry::Quick},
        {"four, the stop forced during the entry", Gold, {0, 5, 6, 11}, true, Entry::Quick},
        {"six: the clover", Gold, {0, 5, 10, 1, 6, 11}, false, Entry::Clover},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built(Record(c.first, {0, 1}, 8, {3}));
        Answer(Window(c.gold), Record(0, {}));
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        // The entry and the overlays are settled at this point, before the reels begin to stop, so
        // both can be checked here.
        ASSERT_TRUE(StepUntil([&] { return machine->IsSpinStop_Ahead; }));
        EXPECT_EQ(machine->AheadEntry, c.entry);
        EXPECT_EQ(Overlays(machine), c.entry == Entry::None ? 0 : static_cast<int>(c.gold.size()));
        if (c.forcedStop) {
            // The request comes while the entry is playing. A second later the reels must still
            // not have begun to stop.
            Dispatcher::Dispatch("SpinStop");
            for (int i = 0; i < 45; ++i) Step();
            EXPECT_FALSE(machine->Grid().IsReelStopStart) << "the reels wait for the entry";
        }
        // -1 stands for not seen yet. The predicate below keeps the first frame at which each
        // event shows, and the `< 0` tests stop later frames from overwriting it.
        long long burstAt = -1, endAt = -1;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (burstAt < 0 && machine->IsSpinStop_AfterCloverEffect) burstAt = engine::Time::frameCount();
                if (endAt < 0 && Count("SpinEnd") > ends) endAt = engine::Time::frameCount();
                return !machine->SpinRecord()->IsSpinning && Count("SpinEnd") > ends;
            },
            20.0f));
        // Two more seconds, in which a second, late `SpinEnd` would still be caught.
        for (int i = 0; i < 90; ++i) Step();
        EXPECT_EQ(Count("SpinEnd"), ends + 1) << "the spin ends exactly once";
        EXPECT_EQ(Count("SpinStopEnable"), 1) << "once, by the overlay step";
        EXPECT_TRUE(machine->SpinRecord()->IsSpinningEnd);
        EXPECT_EQ(machine->IsSpinStop_AfterClover, c.entry == Entry::Clover);
        if (c.entry == Entry::Clover) {
            ASSERT_GE(burstAt, 0);
            // The burst's 2.6 s, within a frame.
            EXPECT_NEAR(static_cast<double>(endAt - burstAt) / 45.0, 2.6, 1.5 / 45.0);
        }
        // Each gold wild shows the strip's symbol under it and keeps the gold wild as its sticky symbol; its
        // overlay is the one the presentation shows.
        for (const int cell : c.gold) {
            // The reply counts rows from the top, the machine from the bottom. Cell 11 gives reel
            // 1 and row 2 - 2 = 0, cell 0 gives row 2.
            const std::int32_t reel = cell % 5, row = 2 - cell / 5;
            const auto& shown = machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)];
            const auto& under = machine->Grid().CurReelSymbolResultDataExtraDic[reel][static_cast<std::size_t>(row)];
            // If the strip itself has a gold wild beneath an overlay, the cell is compared with
            // its own id, and the next check alone requires it to show something else.
            EXPECT_EQ(shown->CurSymbolData->Id,
                      under->Id == Gold && c.entry != Entry::None ? shown->CurSymbolData->Id : under->Id);
            EXPECT_NE(shown->CurSymbolData->Id, Gold);
            // Holds for the premium record too: the cell remembers the gold wild as its sticky
            // symbol although no overlay was made.
            EXPECT_EQ(shown->CurSymbolStickyData->Id, Gold);
            if (c.entry != Entry::None) {
                SymbolController* overlay = machine->Grid().ShownCell(reel, row);
                EXPECT_NE(overlay, shown.get());
                // The burst drops them with their third animation; the showers with their second.
                EXPECT_EQ(overlay->SymbolEffectNameAnimationsSet,
                          c.entry == Entry::Clover ? "animation3" : "animation2");
            }
        }
    }
}

TEST_F(MachineZavevTest, TheCloverBurstPlaysItsCentreTrailsAndFireworksOncePerReel) {
    auto* machine = Built(Record(Gold, {0, 1}, 8, {3}));
    // Each graphic gets all eight animations, so the name found playing later reflects the
    // machine's choice and not the only one available.
    const auto skeleton = [machine](const std::string& name) {
        auto* graphic =
            engine::GameObject::Create(name, machine->gameObject())->AddComponent<skeleton::SkeletonGraphic>();
        std::string animations = "zhongxin:1,guiji_1:1,guiji_2:1";
        for (int reel = 1; reel <= 5; ++reel) animations += ",yanhua_" + std::to_string(reel) + ":1";
        graphic->animations = animations;
        return graphic;
    };
    // The scene parts of the burst are filled in by hand before the spin, as the burst plays on
    // whatever these fields and lists hold.
    machine->Burst.AfterEffect_Center = skeleton("Center");
    for (int n = 1; n <= 2; ++n)
        machine->Burst.AfterEffect_LineList.emplace_back(skeleton("Trail_" + std::to_string(n)));
    for (int n = 1; n <= 15; ++n)
        machine->Burst.AfterEffect_StarList.emplace_back(skeleton("Firework_" + std::to_string(n)));
    // An empty track yields an empty name, which is how the check before the spin recognises that
    // no firework plays yet.
    const auto playing = [](const engine::Ref<skeleton::SkeletonGraphic>& graphic) -> std::string {
        const auto track = graphic->state().GetCurrent(0);
        return track ? track->animationName() : "";
    };
    for (const auto& star : machine->Burst.AfterEffect_StarList) EXPECT_EQ(playing(star), "");

    // Six gold wilds, the smallest count that always brings the clover and with it the burst.
    Answer(Window({0, 5, 10, 1, 6, 11}), Record(0, {}));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->IsSpinStop_AfterCloverEffect; }, 20.0f));
    Step();
    EXPECT_EQ(playing(machine->Burst.AfterEffect_Center), "zhongxin");
    EXPECT_EQ(playing(machine->Burst.AfterEffect_LineList[0]), "guiji_1");
    EXPECT_EQ(playing(machine->Burst.AfterEffect_LineList[1]), "guiji_2");
    // Three fireworks per reel, reel-major: entries 0 to 2 play reel 1's, 12 to 14 reel 5's.
    for (std::size_t i = 0; i < machine->Burst.AfterEffect_StarList.size(); ++i)
        EXPECT_EQ(playing(machine->Burst.AfterEffect_StarList[i]), "yanhua_" + std::to_string(i / 3 + 1)) << i;
}

TEST_F(MachineZavevTest, TheScatterPayShowsBothScattersEachWithItsAnimation) {
    sprites.Add("12");
    sprites.Add("13");
    auto* machine = Built(Record(0, {}));
    // Rainbows on reels 0 to 2 and a shamrock on reel 3, all in the top row.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Three 13s and one 12 pay together as four scatters.
        reply.element = {13, 13, 13, 12, 1, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
        reply.free_spin_num = 12;
        reply.rudev_intrusion_result = Record(0, {});
    });
    Land();
    // Also ends when the free spins start, so a missing pay message fails in the count below and
    // not by running out of time.
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("line3:4:250") > 0 || Count("SpinFreeStart") > 0; }));
    // 250 is ten times a bet of 25; the message carries the count of four and the amount.
    EXPECT_EQ(scene.CountOf("line3:4:250"), 1) << "the shamrock row for four: 10 times the bet";
    EXPECT_EQ(scene.icons, std::make_pair(true, false)) << "both scatter icons, no third";
    for (std::int32_t reel = 0; reel < 4; ++reel) {
        // Index 2 is the top row, since rows are counted from the bottom.
        const auto& cell = machine->Grid().CurReelSymbolResultListDic[reel][2];
        EXPECT_TRUE(cell->IsLineRewardEffect) << "reel " << reel;
        EXPECT_EQ(cell->SymbolEffectNameAnimationsSet, reel < 3 ? "animation2" : "animation") << "reel " << reel;
    }
}

TEST_F(MachineZavevTest, AScatterUnderAnOverlayPaysThroughTheOverlay) {
    sprites.Add("12");
    sprites.Add("13");
    auto* machine = Built(Record(Gold, {2}, 8, {3}), ScattersUnderReelTwo);
    // Shamrocks on reels 0 and 1 and a gold wild on reel 2, all in the top row, over a shamrock of its strip.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Reel 2's own strip holds only 12s, so the gold wild there is certain to cover a scatter
        // wherever the reel stops.
        reply.element = {12, 12, Gold, 4, 1, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
        reply.free_spin_num = 8;
        reply.rudev_intrusion_result = Record(0, {});
    });
    Land();
    // Two scatters in the open and the one beneath the overlay make three.
    EXPECT_EQ(machine->Grid().RewardScaterDataCount, 3);
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("line3:3:50") > 0 || Count("SpinFreeStart") > 0; }));
    EXPECT_EQ(scene.CountOf("line3:3:50"), 1) << "the shamrock row for three: twice the bet";
    // `ShownCell` returns the overlay where there is one. The pay has to animate that object,
    // because the strip's cell lies hidden below it.
    SymbolController* overlay = machine->Grid().ShownCell(2, 2);
    const auto& under = machine->Grid().CurReelSymbolResultListDic[2][2];
    ASSERT_NE(overlay, under.get());
    EXPECT_EQ(under->CurSymbolData->Id, Rules::Scatter) << "the cell shows the strip's shamrock";
    EXPECT_TRUE(overlay->IsLineRewardEffect);
    EXPECT_EQ(overlay->SymbolEffectNameAnimationsSet, "animation");
    EXPECT_FALSE(under->IsLineRewardEffect) << "the cell under the overlay is not animated";
}

TEST_F(MachineZavevTest, AWildOverAScatterOfTheStripCountsOnceMore) {
    struct Case {
        const char* order;
        std::int32_t count;
    };
    // In free order the scatters on reels 0, 1 and 4 make three and the covered one on reel 2
    // makes four. From left to right reels 0, 1 and 2 make three, then the 4 on reel 3 ends the
    // run and reel 4 is not reached.
    for (const Case& c : {Case{"false", 4}, Case{"true", 3}}) {
        SCOPED_TRACE(std::string("left to right: ") + c.order);
        TearDown();
        SetUp();
        auto* machine = Built(Record(0, {}), [&](std::string& text) {
            const std::string from = R"(IsLeftToRight="false")";
            text.replace(text.find(from), from.size(), std::string("IsLeftToRight=\"") + c.order + "\"");
            ScattersUnderReelTwo(text);
        });
        ProtoMessage::SpinResp reply;
        // Scatters on reels 0, 1 and 4, a wild on reel 2 over a scatter of its strip.
        reply.element = {12, 13, 11, 4, 12, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
        // One start position per reel. The value for reel 2 does not matter, as its strip is the
        // same symbol throughout.
        reply.strip_start_indexes = {0, 1, 2, 3, 4};
        SpinResultDecoding::Decoded decoded;
        // Decodes the reply directly, without a spin or frames, so only the counting is under
        // test.
        machine->Grid().DecodeSpinReply(reply, decoded);
        EXPECT_EQ(decoded.Scatters.Count, c.count);
        EXPECT_TRUE(decoded.IsScatterTrigger) << "the shamrock pays three and four";
    }
}

}  // namespace

namespace {

// Entering in free spins without a record, the free-spin loop sends no spin until one arrives, then plays on.
TEST_F(MachineZavevTest, ResumedFreeSpinsWaitForARecordBeforeTheirFirstSpin) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 2;
    room->feature_mode = 1;
    auto* machine = Built(nullptr);
    ASSERT_TRUE(machine->Intrusion.IsReelIntrudeEnable);
    // Ten seconds of frames, ample time for the loop to send a spin if it did not wait.
    for (int frame = 0; frame < 45 * 10; ++frame) Step();
    EXPECT_EQ(Count("SpinStart"), 0) << "no free spin while the record is awaited";
    // The reply is queued before the record is handed over, because from then on the loop may spin
    // by itself at the next step.
    Answer(Window({}), Record(9, {2}, 6, {3}));
    machine->RudevIntusionResultRespNext = Record(7, {1}, 8, {0});
    // No `Spin` is dispatched here; the start must come from the waiting free-spin loop.
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 10.0f)) << "the record lets the series spin";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
}

}  // namespace
