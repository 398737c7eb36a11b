// Divididari at 45 frames per second with scripted replies on its own definition: the theme map of the room reply
// and of each spin reply drives the next spin's per-reel themes, and no spin starts while no next map is held; a
// stopping mapped reel deals its plain cells, then its theme to the end of the stop; a spent spin-time run goes on
// as the continuation draw says; free spins wait for a tap on a scatter: the centre scatter grows and shrinks, the
// tap tip opens and pulses, the tapped scatter grows into the theme and flies to the reels' middle while greyed
// decoys grow behind it; a theme that fills whole reels in a row lays its column animation (its picture, masks
// and move by reel count), during which spins are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/intrusion/SlotMachineController_Divididari.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Divididari;
using slottest::Pay;

// One entry of the server's map. `strip` counts reels from zero, and `theme` is also the id of the
// symbol that the mapped reel deals, so Entry(1, 3) makes the second reel deal symbol 3.
std::shared_ptr<ProtoMessage::RudevIntrusionMap> Entry(std::int32_t strip, std::int32_t theme) {
    auto entry = std::make_shared<ProtoMessage::RudevIntrusionMap>();
    entry->strip = strip;
    entry->theme = theme;
    return entry;
}

// Every occurrence of `from` in `text` replaced by `to`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would never end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class MachineDivididariTest : public classictest::ClassicMachineTest {
protected:
    // `edit` changes the definition's text for one test, which lets a test turn random draws into
    // certain ones. What the room reply should carry is set before this call.
    Machine* Built(const std::function<void(std::string&)>& edit = {}) { return BuildClassic<Machine>(40, edit); }
    // A losing reply that names `next` as the next spin's map.
    void Answer(std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>> next) {
        // Captures by value, because the script entry runs when the spin is answered, long after
        // this call's argument is gone.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = {5, 6, 7, 8, 9, 6, 7, 8, 9, 5, 7, 8, 9, 5, 6};
            reply.rudev_intrusion_map = next;
        });
    }
    // Presses spin and reports whether a new SpinStart came within three frames. It compares
    // counts, so earlier starts do not matter, but the three frames do pass for any effect that is
    // playing.
    bool Starts() {
        const int before = Count("SpinStart");
        Dispatcher::Dispatch("Spin");
        for (int i = 0; i < 3; ++i) Step();
        return Count("SpinStart") > before;
    }
    bool Landed() {
        return StepUntil(
            [&] { return machine->Grid().IsReelStopEffectComplete && !machine->SpinRecord()->IsSpinning; });
    }
    void StepSeconds(float seconds) {
        // A part of a frame is dropped: 0.25 seconds is 11.25 frames and steps 11.
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) Step();
    }
    // The scatter cells of the result whose button takes a press.
    static std::vector<SymbolController*> Tappable(Machine* m) {
        // Goes reel by reel from the left, so an index into the result picks a scatter by its
        // reel. Cells without a scatter can be null, and a button counts only if it is both
        // enabled and interactable.
        std::vector<SymbolController*> cells;
        for (std::int32_t r = 0; r < m->Grid().CurReelDataCount; ++r)
            for (const auto& cell : m->Grid().CurReelSymbolResultScaterListDic[r])
                if (cell && cell->Btn && cell->Btn->IsInteractable() && cell->Btn->enabled()) cells.push_back(cell.get());
        return cells;
    }
    // The effects under the effect container, in drawing order.
    static std::vector<engine::GameObject*> Effects(Machine* m) {
        // The last child is drawn on top, which is how the reveal is told from its decoys.
        std::vector<engine::GameObject*> effects;
        engine::Transform* container = m->Go_EffectExtra->transform();
        for (int i = 0; i < container->childCount(); ++i) effects.push_back(container->GetChild(i)->gameObject());
        return effects;
    }
    static engine::Vector2 Size(engine::GameObject* effect) {
        return effect->GetComponent<engine::RectTransform>()->sizeDelta;
    }
    // Lives as long as the fixture object, so the lines of one table case are still here in the
    // next, even after TearDown and SetUp; a test that counts lines clears them first.
    slottest::ShownLines shown;
};

TEST_F(MachineDivididariTest, TheMapGivesEachReelItsThemeAndSpinsWaitForTheNext) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>> map;
        std::vector<std::int32_t> themes;
    };
    // `themes` lists the expected theme by reel, 0 for none. In the third case the first of two
    // entries for one reel wins, and the entry for reel 7 has no effect.
    const Case cases[] = {
        {"reels 1 and 3", {Entry(1, 3), Entry(3, 2)}, {0, 3, 0, 2, 0}},
        {"an empty map", {}, {0, 0, 0, 0, 0}},
        {"two entries for reel 4 and a reel the machine lacks", {Entry(4, 1), Entry(4, 2), Entry(7, 3)}, {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new machine, because the map under test arrives with the room reply.
        // The first round discards the set-up that the test framework has already made.
        TearDown();
        SetUp();
        room->rudev_intrusion_map = c.map;
        // Every reel draws a spin-time run that starts at its first dealt cell.
        auto* m = Built([](std::string& text) {
            ReplaceAll(text, R"(SpinIntrudeRate="0.4" SpinIntrudeMin="1" SpinIntrudeMax="5")",
                       R"(SpinIntrudeRate="1" SpinIntrudeMin="0" SpinIntrudeMax="0")");
        });
        ASSERT_TRUE(m->Intrusion.IsReelIntrudeEnable);
        // Queued before the first start: this reply is the one that names theme 4 on reel 0 for
        // the second spin.
        Answer({Entry(0, 4)});
        // The held map is an optional, so the empty map of the second case still counts as held
        // and lets the spin start with no reel mapped.
        ASSERT_TRUE(Starts()) << "the room reply's map is held";
        // Symbol 5 stands for what the strip would deal. It is none of the themes, so the dealt id
        // shows whether the theme took its place.
        const auto strip = m->Grid().CurSlotData->SymbolDataGet_Id(5);
        for (std::int32_t r = 0; r < 5; ++r) {
            EXPECT_EQ(m->Intrusion.CurReelIntrudeDataDic[r].IntrudeTheme, c.themes[static_cast<std::size_t>(r)])
                << "reel " << r;
            EXPECT_EQ(m->Intrusion.CurReelIntrudeDataDic[r].IsIntrude_Stop, c.themes[static_cast<std::size_t>(r)] > 0);
            const auto expected = c.themes[static_cast<std::size_t>(r)] > 0 ? c.themes[static_cast<std::size_t>(r)] : 5;
            EXPECT_EQ(m->Intrusion.DealtSymbol(r, strip, false)->Id, expected) << "reel " << r;
        }
        // Starting the spin used the map up; the next one comes only with the reply.
        EXPECT_FALSE(m->RudevIntrusionMapListNext.has_value());
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(Landed());
        ASSERT_TRUE(m->RudevIntrusionMapListNext.has_value()) << "taken from the reply";
        ASSERT_TRUE(Starts());
        EXPECT_EQ(m->Intrusion.CurReelIntrudeDataDic[0].IntrudeTheme, 4);
        // The second start has consumed the map in turn, so another press must not add a
        // SpinStart.
        EXPECT_FALSE(Starts()) << "refused while the reply with the next map is out";
    }
}

TEST_F(MachineDivididariTest, WithoutTheIntrusionNoSpinWaitsForAMap) {
    // With the feature off, neither the room nor a scripted reply is given a map here, so waiting
    // for one would show as a refused start.
    auto* m = Built([](std::string& text) { ReplaceAll(text, R"(<ReelsIntrude Enable="true">)", R"(<ReelsIntrude Enable="false">)"); });
    EXPECT_FALSE(m->Intrusion.IsReelIntrudeEnable);
    ASSERT_TRUE(Starts());
    ASSERT_TRUE(Landed());
    EXPECT_TRUE(Starts()) << "a reply's map is not needed";
}

TEST_F(MachineDivididariTest, AStoppingReelDealsItsPlainCellsThenItsThemeAndASpentRunGoesOnByItsDraw) {
    struct Case {
        const char* exRate;
        bool goesOn;
    };
    // Rates of 1 and 0 make the continuation draw certain either way, so both outcomes are checked
    // without relying on chance.
    for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.exRate);
        TearDown();
        SetUp();
        room->rudev_intrusion_map = {Entry(2, 3)};
        auto* m = Built([&](std::string& text) {
            // The searched text has to match the definition's attributes exactly, order and
            // spacing included. Otherwise nothing is replaced and the definition's own rates stay
            // in force.
            ReplaceAll(text, R"(SpinIntrudeRate="0.4" SpinIntrudeMin="1" SpinIntrudeMax="5" SpinIntrudeCount="4" SpinIntrudeExRate="0.3")",
                       std::string(R"(SpinIntrudeRate="1" SpinIntrudeMin="0" SpinIntrudeMax="0" SpinIntrudeCount="1" SpinIntrudeExRate=")") +
                           c.exRate + "\"");
        });
        auto& intrusion = m->Intrusion;
        // Does by hand what a spin start does: the pending map becomes the current one first, then
        // the reels' records are filled from it. No frame is stepped, so only the calls below use
        // up the counts.
        m->RudevIntrusionMapListCurrent = m->RudevIntrusionMapListNext;
        intrusion.SpinStartIntial_ReelIntrude();
        const auto strip = m->Grid().CurSlotData->SymbolDataGet_Id(5);
        // The spin-time run of one theme cell, then the batch's continuation.
        auto& record = intrusion.CurReelIntrudeDataDic[2];
        // Overwrites the drawn counts: no plain cell first, then one theme cell. The first deal
        // therefore gives theme 3 and spends the run, and the later ones depend on the
        // continuation.
        record.UnIntrudeCount_Spin = 0;
        record.IntrudeCount_Spin = 1;
        intrusion.DrawContinuation(2, false);
        EXPECT_EQ(intrusion.DealtSymbol(2, strip, false)->Id, 3);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(intrusion.DealtSymbol(2, strip, false)->Id, c.goesOn ? 3 : 5) << "cell " << cell;
        // Compares the pointers: a reel without a theme returns the very symbol passed in.
        EXPECT_EQ(intrusion.DealtSymbol(1, strip, false), strip) << "an unmapped reel keeps its strip";
        // Stopping with 2 plain and 3 theme cells left: two strip cells, then the theme to the end of the stop.
        m->Grid().IsReelStopStart = true;
        // Seven deals give 5, 5 for the two plain cells, then 3 five times: three counted theme
        // cells and two more, because the theme does not fall back to the strip while the reel is
        // stopping.
        record.UnIntrudeCount_Stop = 2;
        record.IntrudeCount_Stop = 3;
        std::vector<std::int32_t> dealt;
        for (int cell = 0; cell < 7; ++cell) dealt.push_back(intrusion.DealtSymbol(2, strip, false)->Id);
        EXPECT_EQ(dealt, (std::vector<std::int32_t>{5, 5, 3, 3, 3, 3, 3}));
        m->Grid().IsReelStopStart = false;
    }
}

TEST_F(MachineDivididariTest, TheScatterTapRevealsTheFreeSpinsThemeAndReleasesThem) {
    auto* m = Built();
    // The scatters, symbol 10, are cells 1, 7 and 13: reel 1 in the top row, reel 2 in the middle
    // row and reel 3 in the bottom row. The one on reel 2 is the centre cell.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {5, 10, 6, 7, 8, 9, 5, 10, 6, 7, 8, 9, 5, 10, 6};
        reply.free_spin_num = 10;
        reply.rudev_first_theme = 3;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(StepUntil([&] { return m->IsBigEffect; }, 5.0f)) << "the centre scatter grows";
    EXPECT_TRUE(m->IsSpinDisable);
    // One effect on the centre cell, three times the cell's size after 0.1 s, gone at 3.2 s.
    ASSERT_EQ(Effects(m).size(), 1u);
    engine::GameObject* grown = Effects(m)[0];
    const SymbolController* centre = m->Grid().CurReelSymbolResultScaterListDic[2][1].get();
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(grown->transform()->position().x, centre->transform()->position().x, 0.01f);
    const engine::Vector2 cell = centre->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta;
    // Nine frames, well past the 0.1 seconds of growth, so the full size is measured.
    StepSeconds(0.2f);
    EXPECT_NEAR(Size(grown).x, cell.x * 3.0f, 0.01f);
    EXPECT_NEAR(Size(grown).y, cell.y * 3.0f, 0.01f);
    // The shown lines count reels from one, so reel index 2 reads as reel 3.
    EXPECT_TRUE(shown.Has("DivididariGrow: the scatter on reel 3 grows to three times its size and plays"));
    EXPECT_TRUE(Tappable(m).empty()) << "no tap while the grown scatter plays";
    ASSERT_TRUE(StepUntil([&] { return !Tappable(m).empty(); }, 4.0f));
    EXPECT_FALSE(m->IsSpinDisable);
    EXPECT_TRUE(Effects(m).empty()) << "the grown scatter has shrunk away";
    ASSERT_EQ(Tappable(m).size(), 3u);
    // The tap tip opens from nothing, then pulses between 0.9 and 1 of its size.
    ASSERT_TRUE(m->go_clickTips);
    // A Ref tests false once its object is destroyed. The machine drops its own go_clickTips at
    // the tap, while the tip itself is still shrinking, so this handle is what shows when it is
    // really gone.
    engine::Ref<engine::GameObject> tip = m->go_clickTips;
    EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, Machine::TipY);
    StepSeconds(Machine::TipOpenSeconds + 0.05f);
    float low = 1.0f, high = 0.0f;
    // Samples three seconds of frames and keeps the extremes. A frame need not fall exactly on a
    // turning point of the pulse, hence the tolerance below.
    for (int frame = 0; frame < 3 * 45; ++frame) {
        Step();
        low = std::min(low, tip->transform()->localScale().x);
        high = std::max(high, tip->transform()->localScale().x);
    }
    EXPECT_NEAR(low, Machine::TipPulseScale, 0.02f);
    EXPECT_NEAR(high, 1.0f, 0.02f);
    // Nobody taps: the free spins never start by themselves.
    StepSeconds(12.0f);
    EXPECT_EQ(Count("SpinFreeStart"), 0);
    EXPECT_TRUE(m->SpinRecord()->IsFreeSpinData);

    // Index 1 is the scatter on reel 2, as the list runs from left to right over reels 1, 2 and 3.
    SymbolController* tapped = Tappable(m)[1];
    ASSERT_TRUE(tapped->Btn->Press());
    EXPECT_TRUE(m->IsSetterClicked);
    EXPECT_TRUE(Tappable(m).empty()) << "one tap only";
    EXPECT_FALSE(m->go_clickTips);
    // The reveal on top, the two decoys behind it, greyed.
    auto effects = Effects(m);
    // One effect for each scatter: the tapped one comes last and so on top, the two decoys before
    // it.
    ASSERT_EQ(effects.size(), 3u);
    engine::GameObject* reveal = effects.back();
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_FLOAT_EQ(effects[k]->GetComponent<engine::Image>()->color.r, Machine::DecoyGrey);
    auto* revealEffect = reveal->GetComponent<SymbolEffectController>();
    EXPECT_FALSE(reveal->GetComponent<engine::Mask>()->enabled()) << "the stag shows its picture unmasked first";
    // The checks that follow are timed from the tap: this one at 0.8 seconds, where each effect
    // has the size of its first picture, and the next at 2.2.
    StepSeconds(0.8f);
    EXPECT_FALSE(tip) << "the tip has shrunk away";
    EXPECT_NEAR(Size(reveal).x, revealEffect->ImageList[0]->rect.width, 0.01f);
    EXPECT_NEAR(Size(effects[0]).x, effects[0]->GetComponent<SymbolEffectController>()->ImageList[0]->rect.width, 0.01f);
    StepSeconds(1.4f);
    // At the reels' middle with its three-reel picture, its mask on.
    EXPECT_NEAR(reveal->transform()->position().x, m->Go_EffectExtra->transform()->position().x, 0.01f);
    EXPECT_NEAR(Size(reveal).x, revealEffect->ImageList[1]->rect.width, 0.01f);
    EXPECT_TRUE(reveal->GetComponent<engine::Mask>()->enabled());
    bool revealed = false;
    // Only the start of the line is compared, because the themes shown by the decoys are drawn at
    // random.
    for (const auto& line : shown.shown)
        revealed = revealed || line.rfind("DivididariReveal: the scatter on reel 3 shows STAG; the others ", 0) == 0;
    EXPECT_TRUE(revealed);
    // 0.8 and 1.4 seconds have passed since the tap, so this stops about 0.2 seconds short of the
    // reveal's end, while the free spins must still be waiting.
    StepSeconds(Machine::RevealSeconds - 2.4f);
    EXPECT_EQ(Count("SpinFreeStart"), 0) << "the reveal runs first";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 2.0f));
    EXPECT_TRUE(Effects(m).empty()) << "every effect has shrunk away";
    // Three more seconds show that the release happens once and is not repeated.
    StepSeconds(3.0f);
    EXPECT_EQ(Count("SpinFreeStart"), 1);
    EXPECT_FALSE(m->IsSetterClicked);
}

TEST_F(MachineDivididariTest, AThemeFillingReelsLaysItsColumnsOnceAndRefusesSpinsMeanwhile) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> element;
        std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays;
        std::string shown;
        // Counted from zero; the effect is laid on this reel's middle cell. For three or five
        // reels that is the middle of the run.
        std::int32_t anchorReel;
        // Index into the effect's ImageList, which grows with the run: three reels use picture 1,
        // four use 2 and five use 3.
        std::size_t picture;
        // The mask pictures of themes 1 and 2 (none for themes 3 and 4), and the move to the right.
        std::vector<std::size_t> masks;
        // Distance from the anchor cell. The middle of reels 1 to 4 lies between reels 2 and 3, so
        // an effect anchored on reel 2 has to move right.
        float shift;
    };
    const Case cases[] = {
        {"the wolf over reels 0 to 2", {2, 2, 2, 5, 6, 2, 2, 2, 7, 8, 2, 2, 2, 9, 5}, {Pay(1, 2, 30)},
         "DivididariColumns: WOLF over reels 1 to 3", 1, 1, {0, 1}, 0.0f},
        {"the raven over reels 1 to 4 after a partial reel 0", {1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 6, 1, 1, 1, 1},
         {Pay(1, 1, 30)}, "DivididariColumns: RAVEN over reels 2 to 5", 2, 2, {2, 3}, 89.0f},
        {"the owl over all five", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {Pay(1, 4, 30)},
         "DivididariColumns: OWL over reels 1 to 5", 2, 3, {}, 0.0f},
        // Another symbol's group first: no column effect for the whole spin, though the wolf fills three reels
        // below its row.
        {"the ace's group first", {5, 5, 5, 5, 6, 2, 2, 2, 7, 8, 2, 2, 2, 9, 5}, {Pay(2, 5, 400), Pay(1, 2, 30)}, "",
         0, 0, {}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        shown.shown.clear();
        auto* m = Built();
        // Capturing by reference is enough here: `cases` outlives the loop, and the entry is used
        // within the same round.
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = c.element;
            reply.line_pay = c.pays;
            reply.win_sum = 30;
        });
        // Answers the spin started at the end of the round, once the columns are gone.
        Answer({});
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(Landed());
        // Also awaited in the last case, where the big effect comes without any columns.
        ASSERT_TRUE(StepUntil([&] { return m->IsBigEffect; }, 5.0f));
        int columns = 0;
        for (const auto& line : shown.shown) columns += line.rfind("DivididariColumns: ", 0) == 0 ? 1 : 0;
        if (c.shown.empty()) {
            EXPECT_EQ(columns, 0);
            EXPECT_FALSE(m->IsSpinDisable);
            EXPECT_TRUE(Effects(m).empty());
            continue;
        }
        EXPECT_TRUE(shown.Has(c.shown));
        EXPECT_TRUE(m->IsSpinDisable);
        ASSERT_EQ(Effects(m).size(), 1u);
        // Held as a Ref so that the check after the effect can see that the object was destroyed.
        engine::Ref<engine::GameObject> effect = Effects(m)[0];
        const SymbolController* anchor = m->Grid().CurReelSymbolResultListDic[c.anchorReel][1].get();
        EXPECT_NEAR(effect->transform()->position().y, anchor->transform()->position().y, 0.01f);
        const auto* controller = effect->GetComponent<SymbolEffectController>();
        for (std::size_t k = 0; k < c.masks.size(); ++k) {
            const auto* child = effect->transform()->Find(k == 0 ? "Mask1" : "Mask2");
            ASSERT_NE(child, nullptr);
            // Picks the raven's masks when cell 1 or cell 5 shows symbol 1, otherwise the wolf's.
            // The owl's case lists no masks, so it does not get here.
            const auto& masks = c.element[1] == 1 || c.element[5] == 1 ? m->Symbol1_Masks : m->Symbol2_Masks;
            EXPECT_EQ(child->gameObject()->GetComponent<engine::Image>()->sprite, masks[c.masks[k]]);
        }
        // This press also steps three frames of the running effect, before the 0.6 seconds below.
        EXPECT_FALSE(Starts()) << "refused while the columns play";
        StepSeconds(0.6f);
        EXPECT_NEAR(Size(effect.get()).x, controller->ImageList[c.picture]->rect.width, 0.01f);
        EXPECT_NEAR(effect->transform()->position().x - anchor->transform()->position().x, c.shift, 0.01f);
        ASSERT_TRUE(StepUntil([&] { return !m->IsSpinDisable; }, Machine::ColumnSeconds + 0.5f));
        EXPECT_FALSE(effect) << "shrunk away and gone";
        // Waits on while the win is still shown, then counts the lines of the whole spin again, so
        // a second laying of the columns would be caught.
        StepSeconds(6.0f);
        columns = 0;
        for (const auto& line : shown.shown) columns += line.rfind("DivididariColumns: ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(columns, 1) << "once a spin";
        EXPECT_TRUE(Starts());
    }
}

TEST(DivididariColumns, TheScanFindsTheFilledReelsAndTheirAnchor) {
    using Count = Machine::ReelCount;
    // Each pair is a reel's number of cells and how many of them show the symbol; a reel counts as
    // filled only when the two are equal.
    const Count full{3, 3}, part{3, 1}, none{3, 0};
    struct Case {
        const char* name;
        std::int32_t symbol;
        std::vector<Count> reels;
        std::optional<Machine::ColumnEffect> effect;
    };
    // An effect is the number of reels, the first reel and the anchor, which is first + (count -
    // 1) / 2 in whole numbers: four reels from reel 1 give 1 + 3 / 2 = 2. Partial reels before the
    // run are passed over, but one that cuts it short of three leaves no effect.
    const Case cases[] = {
        {"reels 0 to 2", 2, {full, full, full, none, none}, Machine::ColumnEffect{3, 0, 1}},
        {"reels 1 to 4 after a partial reel 0", 1, {part, full, full, full, full}, Machine::ColumnEffect{4, 1, 2}},
        {"reels 0 and 1 partial, 2 to 4 filled", 3, {part, part, full, full, full}, Machine::ColumnEffect{3, 2, 3}},
        {"a partial reel after three filled", 2, {full, full, full, part, none}, Machine::ColumnEffect{3, 0, 1}},
        {"reels 0 to 3", 4, {full, full, full, full, none}, Machine::ColumnEffect{4, 0, 1}},
        {"all five", 4, {full, full, full, full, full}, Machine::ColumnEffect{5, 0, 2}},
        {"two filled, then a partial reel", 2, {full, full, part, full, full}, std::nullopt},
        {"a symbol above the themes", 11, {full, full, full, full, full}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Machine::ScanColumns(c.symbol, c.reels), c.effect) << c.name;
}

TEST(DivididariDecoys, TheListHoldsEightThemesWithTheRevealedOneTradedOnATailsCoin) {
    struct Case {
        std::int32_t theme;
        bool coin;
        std::int32_t c;
        std::vector<std::int32_t> list;
    };
    // List entries count themes from zero, so theme 2 is entry 1. Heads keeps two of each. Tails
    // trades one entry of the revealed theme for `c`: with c = 3 one 1 becomes a 3. If `c` is the
    // revealed theme itself, the one before it is used, wrapping round: 1 gives 0, and 0 gives 3.
    const Case cases[] = {
        {2, true, 0, {0, 0, 1, 1, 2, 2, 3, 3}},
        {2, false, 3, {0, 0, 1, 2, 2, 3, 3, 3}},
        {2, false, 1, {0, 0, 0, 1, 2, 2, 3, 3}},
        {1, false, 0, {0, 1, 1, 2, 2, 3, 3, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(Machine::DecoyThemes(c.theme, c.coin, c.c), c.list);
}

}  // namespace
