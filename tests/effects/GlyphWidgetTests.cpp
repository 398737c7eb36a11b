// The sprite-glyph widgets: short number forms, the glyph names looked up for each set, fit and anchoring.

#include <string>
#include <vector>

#include "tests/effects/EffectsFixture.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumSprite.h"

namespace {

using effects_test::EffectsFixture;

// One row pairs an input with the exact text it must give, so another rule is covered by adding a
// row to the table.
struct ShortForm {
    std::int64_t value;
    const char* text;
};

// The unit changes at 1000, 1000000 and 1000000000. Billions are the last unit, so 1500000000000
// becomes 1,500B with a thousands separator. 999999 stays 999.999K instead of rounding up to 1M,
// while 1234567890 keeps six decimals and its last one is rounded: 1.23456789 gives 1.234568B. A
// negative number gets separators but no unit.
TEST(IconNumberAutoText, ShortFormsFollowTheUnitRules) {
    const ShortForm cases[] = {
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {12000, "12K"},
        {999999, "999.999K"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {1000000000, "1B"},
        {1234567890, "1.234568B"},
        {1500000000000, "1,500B"},
        {-1500, "-1,500"},
        {0, "0"},
    };
    // The value is added to the message because a failure inside the loop would not otherwise tell
    // which row it came from.
    for (const auto& c : cases) EXPECT_EQ(IconNumberAuto::NormalNumberString(c.value), c.text) << c.value;
    EXPECT_EQ(IconNumberAuto::OriginalNumberString(1234567), "1,234,567");
}

// 1239 tells cutting from rounding: 1.239 cut to two decimals is 1.23, where rounding would give
// 1.24. Neither type pads with zeros, so 1500 is 1.5K and 3000 is 3K.
TEST(NumSpriteText, TypeOneCutsToTwoDecimalsAndTheOthersPrintInFull) {
    EXPECT_EQ(NumSprite::NumberText(1239, 0), "1.239K");
    EXPECT_EQ(NumSprite::NumberText(1239, 1), "1.23K");
    EXPECT_EQ(NumSprite::NumberText(1500, 1), "1.5K");
    EXPECT_EQ(NumSprite::NumberText(2500, 0), "2.5K");
    EXPECT_EQ(NumSprite::NumberText(3000, 1), "3K");
    EXPECT_EQ(NumSprite::NumberText(999, 1), "999");
}

class GlyphWidgetTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // The zero is spelled Num_0 while the other digits start in lower case, so a row with a
        // zero also needs a match that ignores case. There is no glyph for 6, 7 or 8; a test that
        // uses one of them must bring its own sheet, because missing glyphs are skipped.
        sheet = Sheet({"Num_0",   "num_1",   "num_2",   "num_3",        "num_4", "num_5",   "num_9",   "num_,",
                       "num_.",   "num_K",   "num_+",   "num_-",        "num_$", "num_g_1", "num_g_,", "num_g_2",
                       "num_g_3", "num_g_4", "num_r_5", "jackpot_mini", "x",     "a",       "b",       "c"});
    }

    // Every call builds new objects, so two widgets in one test share nothing but the sprites. The
    // templates and the sheet are assigned before any set is called.
    IconNumberAuto* MakeIconNumber() {
        engine::RectTransform* self = UiObject("Widget");
        auto* widget = self->gameObject()->AddComponent<IconNumberAuto>();
        widget->SelfSet = self;
        widget->ContainerSet = UiObject("ContainerTemplate");
        widget->IconSet = GlyphTemplate();
        widget->SpritesSet = sheet;
        return widget;
    }

    // Does for NumSprite what MakeIconNumber does for the other widget; the two classes name the
    // same kinds of parts differently.
    NumSprite* MakeNumSprite() {
        engine::RectTransform* self = UiObject("Row");
        auto* widget = self->gameObject()->AddComponent<NumSprite>();
        widget->Self = self;
        widget->ContainerBak = UiObject("ContainerTemplate");
        widget->IconBak = GlyphTemplate();
        widget->Sp_Nums = sheet;
        return widget;
    }

    // Keeps the order and any repeats, so a comparison also checks the sequence of the glyphs.
    // Entries are dereferenced unchecked and must not be null.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
        std::vector<std::string> names;
        for (const auto& s : sprites) names.push_back(s->name);
        return names;
    }

    // Assigning this to a widget copies the list and shares the sprites, so a test can give one
    // widget another sheet without changing this one.
    std::vector<std::shared_ptr<engine::Sprite>> sheet;
};

TEST_F(GlyphWidgetTest, EachSetLooksUpItsGlyphNamesInTheSheet) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so a row can act on
        // nothing but the widget passed to it.
        void (*set)(IconNumberAuto&);
        std::vector<std::string> glyphs;
    };
    // The expected names are those of the sprites found, one per character: 5000 with a sign reads
    // +5K and gives three glyphs, -1500 reads -1,500 and gives six. In the last row x3? yields
    // only x, because the sheet holds num_3 but no bare 3 and nothing for the question mark.
    const Case cases[] = {
        {"a signed number gets a plus",
         [](IconNumberAuto& w) { w.NumberSet(5000, true); },
         {"num_+", "num_5", "num_K"}},
        {"zero with a sign", [](IconNumberAuto& w) { w.NumberSet(0, true); }, {"num_+", "Num_0"}},
        {"a negative number keeps its one minus",
         [](IconNumberAuto& w) { w.NumberSet(-1500, true); },
         {"num_-", "num_1", "num_,", "num_5", "Num_0", "Num_0"}},
        {"colour type 2 uses the g_ family",
         [](IconNumberAuto& w) { w.OriginalNumberSet_Color(1234, 2); },
         {"num_g_1", "num_g_,", "num_g_2", "num_g_3", "num_g_4"}},
        {"an unknown colour type uses r_", [](IconNumberAuto& w) { w.OriginalNumberSet_Color(5, 7); }, {"num_r_5"}},
        {"a jackpot label matches without regard to case",
         [](IconNumberAuto& w) { w.JackpotSet("Mini", 0); },
         {"jackpot_mini"}},
        {"a string without prefix looks up bare characters and skips missing ones",
         [](IconNumberAuto& w) { w.StringSet("x3?", 1); },
         {"x"}},
    };
    for (const auto& c : cases) {
        // A new widget per row keeps the glyphs and the container of one case out of the next.
        IconNumberAuto* widget = MakeIconNumber();
        c.set(*widget);
        EXPECT_EQ(Names(widget->SpritesSelect), c.glyphs) << c.what;
        EXPECT_EQ(widget->Icons.size(), c.glyphs.size()) << c.what;
    }
}

TEST_F(GlyphWidgetTest, NumberSetRecordsTheNumberAndOtherSetsClearIt) {
    IconNumberAuto* widget = MakeIconNumber();
    widget->NumberSet(5000, false);
    EXPECT_EQ(widget->Num(), 5000);
    widget->JackpotSet("Mini", 0);
    EXPECT_EQ(widget->Num(), 0);
    // Zero through this call leaves the container inactive and without icons, unlike NumberSet(0,
    // true) in the table above, which shows a plus and a zero.
    widget->NumberSetAndEffect(0, 0, false, 0);
    EXPECT_EQ(widget->Num(), 0);
    EXPECT_FALSE(widget->Container->gameObject()->activeSelf());
    EXPECT_TRUE(widget->Icons.empty());
}

// Three glyphs of 100 make deltaX 300. A fit of 150 gives the scale 150 / 300 = 0.5, the drawn
// width 150 and a container that starts half of that, 75, to the left of the centre.
TEST_F(GlyphWidgetTest, ARowWiderThanItsFitIsScaledDownAndCentred) {
    NumSprite* row = MakeNumSprite();
    row->Sp_Nums = Sheet({"a", "b", "c"}, 100.0f);
    row->ContainerWidth = 150.0f;
    row->SetString("abc");
    EXPECT_FLOAT_EQ(row->deltaX, 300.0f);
    EXPECT_FLOAT_EQ(row->scale, 0.5f);
    EXPECT_FLOAT_EQ(row->Container->anchoredPosition.x, -75.0f);
    EXPECT_FLOAT_EQ(row->Width_Get(), 150.0f);

    row->ContainerWidth = 200.0f;
    // The string is set again after each change of ContainerWidth, so the fit is worked out with
    // the new limit: 200 / 300 is two thirds.
    row->SetString("abc");
    EXPECT_FLOAT_EQ(row->scale, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(row->Width_Get(), 200.0f);

    row->ContainerWidth = 400.0f;
    row->SetString("abc");
    EXPECT_FLOAT_EQ(row->scale, 1.0f);  // a row never grows
}

// Glyphs are 20 wide with a gap of 4, so they start at 0, 24 and 48. XCurrent ends at 48 + 20 =
// 68: no gap follows the last glyph.
TEST_F(GlyphWidgetTest, GlyphsStandAtTheWidthsAndGapsBeforeThem) {
    IconNumberAuto* widget = MakeIconNumber();
    widget->ContainerSpaceSet = 4.0f;
    widget->NumberSet(123, false);
    // An ASSERT, since the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(widget->IconRects.size(), 3u);
    EXPECT_FLOAT_EQ(widget->IconRects[0]->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(widget->IconRects[1]->anchoredPosition.x, 24.0f);
    EXPECT_FLOAT_EQ(widget->IconRects[2]->anchoredPosition.x, 48.0f);
    EXPECT_FLOAT_EQ(widget->XCurrent, 68.0f);
    EXPECT_EQ(widget->Icons[0]->gameObject()->name(), "num");
    // A new set replaces the container.
    engine::RectTransform* first = widget->Container.get();
    widget->NumberSet(5, false);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_NE(widget->Container.get(), first);
}

// The entry for n glyphs is at index n - 1. With three entries, NumberSet uses the list for two
// glyphs (20) but falls back to the default 500 for three, while NumberSetAndEffect still takes
// the third entry, 30.
TEST_F(GlyphWidgetTest, PerLengthWidthsReachOneEntryFurtherForTheEffectSet) {
    IconNumberAuto* widget = MakeIconNumber();
    widget->ContainerWidthSetDefault = 500.0f;
    widget->ContainerWidthSetList = {10.0f, 20.0f, 30.0f};
    widget->NumberSet(123, false);
    EXPECT_FLOAT_EQ(widget->ContainerWidthSet, 500.0f);
    widget->NumberSetAndEffect(123, 0, false, 0);
    EXPECT_FLOAT_EQ(widget->ContainerWidthSet, 30.0f);
    widget->NumberSet(12, false);
    EXPECT_FLOAT_EQ(widget->ContainerWidthSet, 20.0f);
    // Two glyphs of 20 are 40 wide, and 20 / 40 = 0.5.
    EXPECT_FLOAT_EQ(widget->ScaleCurrent, 0.5f);
}

TEST_F(GlyphWidgetTest, SetNumWritesTheShowPrefixAndTheShortForm) {
    NumSprite* row = MakeNumSprite();
    row->SetNum(2500, 0.0f, false, 0.0f);
    EXPECT_EQ(Names(row->sprites), (std::vector<std::string>{"num_$", "num_2", "num_.", "num_5", "num_K"}));
    row->SetNum(1239, 0.0f, false, 0.0f);
    EXPECT_EQ(Names(row->sprites),
              (std::vector<std::string>{"num_$", "num_1", "num_.", "num_2", "num_3", "num_9", "num_K"}));
    row->Num_Type = 1;
    row->SetNum(1239, 0.0f, false, 0.0f);
    EXPECT_EQ(Names(row->sprites), (std::vector<std::string>{"num_$", "num_1", "num_.", "num_2", "num_3", "num_K"}));
    // Only the shown text is cut by type 1; the recorded number keeps all its digits.
    EXPECT_EQ(row->Num(), 1239);
    // Zero hides the whole row, prefix included, and the row then reports no width.
    row->SetNum(0, 0.0f, false, 0.0f);
    EXPECT_FALSE(row->Container->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(row->Width_Get(), 0.0f);
}

TEST_F(GlyphWidgetTest, SetStringPutsThePrefixSpritesFirst) {
    NumSprite* row = MakeNumSprite();
    row->Sprites_Prefix = Sheet({"lead"});
    // The capital X finds the sprite x, and 3 is dropped because only num_3 is in the sheet.
    row->SetString("X3");
    EXPECT_EQ(Names(row->sprites), (std::vector<std::string>{"lead", "x"}));
    EXPECT_EQ(row->strings.size(), 2u);
    row->Self_SetScale({2.0f, 3.0f});
    // The two-component scale sets z to 0, not to 1.
    EXPECT_EQ(row->Self->transform()->localScale(), (engine::Vector3{2.0f, 3.0f, 0.0f}));
}

// The label does not push the digits along: the 7 starts at x 4, just the gap, although the label
// sprite is 20 wide. XCurrent is therefore 4 + 20 = 24. Label and digits are kept apart by height
// instead, at y 26 and y -30.
TEST_F(GlyphWidgetTest, CombineSetPutsAGapBeforeTheFirstDigit) {
    IconNumberAuto* widget = MakeIconNumber();
    widget->SpritesSet = Sheet({"Jackpot_Grand", "Jackpot_Grand+", "num_7"});
    widget->ContainerSpaceSet = 4.0f;
    widget->CombineSet(7, "Grand", 0, 0.8f);
    EXPECT_TRUE(widget->IsCombine());
    EXPECT_FLOAT_EQ(widget->XCurrent, 24.0f);
    ASSERT_EQ(widget->IconRects.size(), 3u);
    EXPECT_EQ(widget->IconRects[0]->anchoredPosition, (engine::Vector2{0.0f, 26.0f}));
    EXPECT_EQ(widget->IconRects[2]->anchoredPosition, (engine::Vector2{4.0f, -30.0f}));
    EXPECT_FLOAT_EQ(widget->Container->transform()->localScale().x, 0.8f);
}

}  // namespace
