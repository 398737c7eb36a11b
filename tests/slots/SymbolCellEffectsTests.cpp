// The symbol cell's effects, stepped at 45 frames a second: the win display (effects, blink, sticky effect,
// frame, drawing order), the landing of wilds and scatters with its switches, the clears, the sticky routine,
// column effects with their masks, the one-shot and loop effects and the small tweens.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"
#include "slots/engine/symbols/EffectColumnMaskEffectManager.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using engine::GameObject;
using skeleton::SkeletonGraphic;

// Timings in the tests are whole multiples of this step, 1/45 s or about 0.0222 s, so a moment can
// only be placed to within one frame.
constexpr float kFrame = slottest::kFrame;

// Counts set by hand. A cell links to this object without owning it, so a test that wants the
// counts to be read must keep a shared pointer to it alive.
class Counts : public IMachineSymbolCounts {
public:
    std::int32_t WildCount() const override { return wilds; }
    std::int32_t ScaterCount() const override { return scatters; }
    std::int32_t wilds = 0;
    std::int32_t scatters = 0;
};

// Fixture for one cell or a few under a common parent. A test fills the holder with effect
// templates, builds cells with Cell, triggers an effect and then steps time with Until.
class SymbolCellEffectsTest : public slottest::SlotFixture {
protected:
    // The base fixture is set up before any object is created. The assertion on the cell template
    // is fatal, so when loading fails the test body does not run and Cell can dereference the
    // optional unchecked.
    void SetUp() override {
        SlotFixture::SetUp();
        reels = GameObject::Create("Reels");
        templates = GameObject::Create("Templates");
        holder = templates->AddComponent<ABSlotEffectPrefabs>();
        cellTemplate = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Symbol");
        ASSERT_TRUE(cellTemplate.has_value());
        spin = std::make_shared<SpinEventData>();
    }
    void TearDown() override {
        // Some tests stop scaled time altogether. The scale is process-wide, so it goes back to 1
        // here or the next test would start with time standing still.
        engine::Time::SetTimeScale(1.0f);
        // Empties the process-wide counts before the base fixture is taken down, so nothing
        // installed by one test reaches the next.
        ServiceSlot<IMachineSymbolCounts>::Clear();
        SlotFixture::TearDown();
    }

    // An inactive effect template of `skeletons` skeletons that know the animations listed.
    GameObject* Template(const std::string& name, float effectTime, int skeletons = 1,
                         const std::string& animations = "win:1, win2:1, win3:1, win4:1, get:1, idle:0.5") {
        // Builds the whole template by hand: a root with a rect and the effect controller, then
        // one child per skeleton. The controller plays only what is in its EffectList, so each
        // skeleton has to be entered there as well as parented.
        GameObject* root = GameObject::Create(name, templates);
        root->AddComponent<engine::RectTransform>();
        auto* effect = root->AddComponent<SymbolEffectController>();
        effect->EffectTime = effectTime;
        for (int i = 0; i < skeletons; ++i) {
            auto* skeleton = GameObject::Create("Skeleton" + std::to_string(i), root)->AddComponent<SkeletonGraphic>();
            skeleton->animations = animations;
            effect->EffectList.emplace_back(skeleton);
        }
        // The template itself stays inactive. Tests that find an effect active are therefore
        // looking at a copy the cell has switched on.
        root->SetActive(false);
        return root;
    }
    // Puts the new cell last under whatever reels points to at that moment, so sibling indices
    // follow the order of the calls. A test may point reels elsewhere to start an empty row.
    SymbolController* Cell(const std::shared_ptr<SymbolData>& symbol) {
        GameObject* object = cellTemplate->Instantiate(reels->transform());
        auto* cell = object->GetComponent<SymbolController>();
        cell->SymbolCounts = counts;
        // With no delay the icon hides within the call that starts a win effect. Tests about the
        // delay overwrite this after the cell is made.
        cell->HideSymbolIconTime = 0.0f;
        cell->Intial(symbol, nullptr, spin, false, 0, false, nullptr, -1);
        return cell;
    }
    // The animations are variants separated by dots. In "win.win2.win3.win4" a win display asked
    // for 3 plays "win3", while variant 0 falls on the first, "win".
    static std::shared_ptr<SymbolData> Symbol(int id, int type, const std::string& effect = "",
                                              const std::string& animations = "win") {
        auto symbol = std::make_shared<SymbolData>();
        symbol->Id = id;
        symbol->Type = type;
        symbol->Effect = effect;
        symbol->Effect_Animations = animations;
        return symbol;
    }
    // The effect names must match the names of the templates a test puts in the holder: "w9" for
    // the win, "w9_Sticky" for the sticky effect and "WildGet" for the landing.
    static std::shared_ptr<SymbolData> Wild() {
        auto wild = Symbol(9, SymbolData::kTypeWild, "w9", "win.win2.win3.win4");
        wild->EffectWildGet = "WildGet";
        wild->EffectWildGet_Animations = "get";
        return wild;
    }
    // Looks at the icon object's own active flag only. A blink or fade changes the group's alpha
    // and leaves this true, so tests check the two separately.
    static bool IconShown(const SymbolController* cell) { return cell->SymbolIcon->gameObject()->activeSelf(); }
    static float Alpha(const SymbolController* cell) { return cell->SymbolGroup->alpha(); }
    // Names the animation on track 0 of one skeleton. An empty result means nothing is playing
    // there, which tells an effect that is merely visible from one that runs.
    static std::string Playing(const SymbolEffectController* effect, std::size_t i = 0) {
        auto entry = effect->EffectList[i]->state().GetCurrent(0);
        return entry == nullptr ? "" : entry->animationName();
    }
    // Steps frames until `seconds` have passed since the start of the test's timing.
    void Until(float seconds) {
        // The time is absolute, counted over all earlier calls, so a later call must name a later
        // time or it does nothing. Only whole frames are taken: 0.18 stops after 8 frames at
        // 0.1778 s. The small tolerance absorbs rounding, so 0.6 still gets its 27th frame.
        while (elapsed_ + kFrame <= seconds + 1e-4f) {
            Frames(1);
            elapsed_ += kFrame;
        }
    }
    // The flag has to be set before the refresh, because the same refresh call raises or takes
    // down the display according to it. The final 0 hides the icon in this call instead of a frame
    // later.
    void Show(SymbolController* cell, std::int32_t arg = 1, bool freeze = false) {
        cell->IsLineRewardEffect = true;
        cell->RewardLineEffectRefresh(arg, false, freeze, nullptr, false, 0, 0);
    }
    // Takes the display down through the same refresh with the flag off. With freeze the effect
    // stays visible and still; without it the effect is switched off but its instance is kept for
    // the next Show.
    void Hide(SymbolController* cell, bool freeze = false) {
        cell->IsLineRewardEffect = false;
        cell->RewardLineEffectRefresh(1, false, freeze, nullptr, false, 0, 0);
    }

    // Owned by the fixture so that the links held by the cells stay valid through the test. Both
    // counts start at zero, which lets a winning cell move to the very end of its row.
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    GameObject* reels = nullptr;
    GameObject* templates = nullptr;
    ABSlotEffectPrefabs* holder = nullptr;
    std::optional<engine::ObjectTemplate> cellTemplate;
    std::shared_ptr<SpinEventData> spin;

private:
    // Starts at zero for each test, since the framework builds a new fixture object every time. It
    // adds up stepped frames and ignores the time scale, so it keeps running when scaled time is
    // stopped.
    float elapsed_ = 0.0f;
};

// Landing.

TEST_F(SymbolCellEffectsTest, AWildLandingHidesTheIconAtPointTwoAndRestoresItAtPointNine) {
    holder->WildGetPrefab = Template("WildGet", 1.0f);
    SymbolController* cell = Cell(Wild());
    cell->SpecialGetEffectStart(false, false, 0.1f, "111", -1);
    ASSERT_NE(cell->SymbolWildGetEffect, nullptr);
    EXPECT_EQ(Playing(cell->SymbolWildGetEffect), "get");
    // The two checks stand on either side of 0.2 s: 8 frames reach 0.1778 s with the icon still
    // shown, and 10 frames reach 0.2222 s with it gone.
    Until(0.18f);
    EXPECT_TRUE(IconShown(cell));
    Until(0.23f);
    EXPECT_FALSE(IconShown(cell));
    // Again one check on each side, here of 0.9 s: 39 frames give 0.8667 s and 41 give 0.9111 s.
    // The effect is removed by the time the icon returns, although its template says 1 s.
    Until(0.88f);
    EXPECT_FALSE(IconShown(cell));
    EXPECT_NE(cell->SymbolWildGetEffect, nullptr);
    Until(0.92f);
    EXPECT_TRUE(IconShown(cell));
    EXPECT_FLOAT_EQ(Alpha(cell), 1.0f);
    EXPECT_EQ(cell->SymbolWildGetEffect, nullptr);
}

TEST_F(SymbolCellEffectsTest, AKeptLandingFreezesAtPointNineAndKeepsTheIconHidden) {
    holder->WildGetPrefab = Template("WildGet", 1.0f);
    SymbolController* cell = Cell(Wild());
    // The first argument asks for the landing effect to be kept. At the moment it would otherwise
    // be removed it is frozen in place, and the icon stays hidden because the frozen effect takes
    // its place.
    cell->SpecialGetEffectStart(true, false, 0.1f, "111", -1);
    Until(0.92f);
    ASSERT_NE(cell->SymbolWildGetEffect, nullptr);
    EXPECT_TRUE(cell->SymbolWildGetEffect->EffectList[0]->freeze);
    EXPECT_FALSE(IconShown(cell));
}

TEST_F(SymbolCellEffectsTest, TheLandingSwitchesChooseTheEffectsByPlace) {
    holder->ScaterGetPrefab = Template("ScatterGet", 1.0f);
    auto scatter = Symbol(10, SymbolData::kTypeScatter, "s10");
    scatter->EffectScaterGet = "ScatterGet";
    struct Case {
        const char* sentence;
        const char* flags;
        bool effect;
    };
    // Each place in the text switches one kind of landing. "100" leaves the scatter off while a
    // lone "1" is enough for a wild, so the wild reads the first place and the scatter a later
    // one. Places beyond the end count as off.
    const Case cases[] = {
        {"\"111\" starts the scatter landing effect", "111", true},
        {"\"100\" on a scatter starts no scatter landing effect", "100", false},
        {"a text of one place reads no further than its end", "0", false},
        {"an empty text enables nothing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        SymbolController* cell = Cell(scatter);
        cell->SpecialGetEffectStart(false, false, 0.1f, c.flags, -1);
        EXPECT_EQ(cell->SymbolScaterGetEffect != nullptr, c.effect);
        // Checked before any frame has passed, so this only says that starting a landing does not
        // change the scale within the call itself.
        EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    }
    SymbolController* wild = Cell(Wild());
    // Set after the cell was built and bound, and still found, so the cell looks the landing
    // template up when the landing starts and not when it is made.
    holder->WildGetPrefab = Template("WildGet", 1.0f);
    wild->SpecialGetEffectStart(false, false, 0.1f, "1", -1);
    EXPECT_NE(wild->SymbolWildGetEffect, nullptr) << "the one place a short text has still counts";
}

TEST_F(SymbolCellEffectsTest, AScatterWithoutALandingEffectPulsesAndTheExtraEffectTimesItself) {
    GameObject* extra = GameObject::Create("Extra", templates);
    extra->AddComponent<SymbolEffectExtraController>()->EffectTime = 0.5f;
    extra->SetActive(false);
    // Only the extra template is given and no ordinary landing template, so the scatter falls back
    // to the scale pulse. The extra effect runs beside the pulse on its own clock.
    holder->ScaterGetExtraPrefab = extra;
    SymbolController* cell = Cell(Symbol(10, SymbolData::kTypeScatter, "s10"));
    cell->SpecialGetEffectStart(false, false, 0.1f, "111", -1);
    ASSERT_NE(cell->SymbolScaterGetEffectExtra, nullptr);
    EXPECT_EQ(cell->SymbolScaterGetEffectExtra->transform()->parent(), cell->transform());
    // The pulse is near its peak after 4 frames, 0.0889 s, and must be back to exactly 1 by 0.3 s.
    // The extra effect outlasts it and goes after its own 0.5 s.
    Until(0.11f);
    EXPECT_GT(cell->transform()->localScale().x, 1.15f);
    Until(0.3f);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    Until(0.6f);
    EXPECT_EQ(cell->SymbolScaterGetEffectExtra, nullptr);
}

// Win display.

TEST_F(SymbolCellEffectsTest, APlainWinBlinksTwiceAndEndsAtOnePointZeroOne) {
    // This symbol names no win effect, so its win is shown by fading the cell's group out and in
    // twice. The icon object stays active all the while.
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    Show(cell);
    // The last fade ends 1.01 s after the call; whole frames of 1/45 s see it done on the second frame after 1 s.
    const std::pair<float, float> expected[] = {{0.08f, 1.0f}, {0.15f, 0.0f}, {0.38f, 0.0f}, {0.45f, 1.0f},
                                                {0.75f, 0.0f}, {0.98f, 0.0f}, {1.05f, 1.0f}};
    // Times must rise, since Until only moves forward. Each one falls on a stretch where no fade
    // is running, which is why the alpha can be compared with exactly 0 or 1.
    for (const auto& [at, alpha] : expected) {
        Until(at);
        EXPECT_FLOAT_EQ(Alpha(cell), alpha) << "at " << at << " s";
    }
    EXPECT_TRUE(IconShown(cell));
}

TEST_F(SymbolCellEffectsTest, AWildPlaysTheVariantOfItsMultiplierAndAnExistingScatterEffectVariantZero) {
    holder->WildPrefabs = {Template("w9", 1.0f)};
    holder->ScaterPrefabs = {Template("s10", 1.0f)};
    SymbolController* wild = Cell(Wild());
    Show(wild, 3);
    ASSERT_NE(wild->SymbolEffect, nullptr);
    EXPECT_EQ(Playing(wild->SymbolEffect), "win3");
    EXPECT_FALSE(IconShown(wild));
    EXPECT_EQ(wild->SymbolEffectName, "w9");

    // The first Show makes the effect and plays the variant asked for, "win2". Hide keeps the
    // instance, so the second Show finds it and plays "win", although it asks for 2 again.
    SymbolController* scatter = Cell(Symbol(10, SymbolData::kTypeScatter, "s10", "win.win2"));
    Show(scatter, 2);
    EXPECT_EQ(Playing(scatter->SymbolEffect), "win2");
    Hide(scatter);
    Show(scatter, 2);
    EXPECT_EQ(Playing(scatter->SymbolEffect), "win");
}

TEST_F(SymbolCellEffectsTest, TakingTheDisplayDownStopsOrFreezesTheWinEffect) {
    holder->SymbolPrefabs = {Template("e3", 1.0f)};
    holder->SymbolRewardFrameEffect = GameObject::Create("Frame", templates);
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain, "e3"));
    Show(cell);
    ASSERT_NE(cell->SymbolFrameEffect, nullptr);
    EXPECT_TRUE(cell->SymbolFrameEffect->activeSelf());
    // Freezing leaves the effect on screen with its skeleton stopped. The frame goes away and the
    // icon comes back all the same.
    Hide(cell, true);
    EXPECT_TRUE(cell->SymbolEffect->gameObject()->activeSelf());
    EXPECT_TRUE(cell->SymbolEffect->EffectList[0]->freeze);
    EXPECT_FALSE(cell->SymbolFrameEffect->activeSelf());
    EXPECT_TRUE(IconShown(cell));
    // The display is raised again first, so that the plain take-down starts from a running effect
    // and not from the frozen one.
    Show(cell);
    Hide(cell, false);
    EXPECT_FALSE(cell->SymbolEffect->gameObject()->activeSelf());
}

TEST_F(SymbolCellEffectsTest, TheIconHidesOneFrameLaterOrAtOnceForATinyDelay) {
    holder->SymbolPrefabs = {Template("e3", 1.0f)};
    SymbolController* late = Cell(Symbol(3, SymbolData::kTypePlain, "e3"));
    late->IsLineRewardEffect = true;
    // The last argument, 1, puts the hiding off to the next frame even though the cell's own hide
    // delay is zero.
    late->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 1);
    EXPECT_TRUE(IconShown(late));
    Frames(1);
    EXPECT_FALSE(IconShown(late));
    SymbolController* soon = Cell(Symbol(3, SymbolData::kTypePlain, "e3"));
    // 0.005 s is shorter than a frame. Such a delay is treated as none, and the icon is gone
    // before any frame has been stepped.
    soon->HideSymbolIconTime = 0.005f;
    Show(soon);
    EXPECT_FALSE(IconShown(soon));
}

// No template was put in the holder, so "w9" cannot be found. The failure is logged and does not
// stop the rest of the display, and hiding the icon is part of that rest.
TEST_F(SymbolCellEffectsTest, AMissingWinTemplateLeavesTheIconHiddenWithALoggedLine) {
    SymbolController* cell = Cell(Wild());
    Show(cell);
    EXPECT_EQ(cell->SymbolEffect, nullptr);
    EXPECT_FALSE(IconShown(cell));
    EXPECT_FALSE(logged.empty());
}

TEST_F(SymbolCellEffectsTest, WinningCellsSitInTheirDrawingOrder) {
    counts->wilds = 1;
    counts->scatters = 1;
    SymbolController* plain = Cell(Symbol(1, SymbolData::kTypePlain));
    Cell(Symbol(2, SymbolData::kTypePlain));
    Cell(Symbol(4, SymbolData::kTypePlain));
    Cell(Symbol(10, SymbolData::kTypeScatter));
    Cell(Symbol(9, SymbolData::kTypeWild));
    // The cell moves from index 0 to just under the special symbols. With five cells, one wild and
    // one scatter that is 5 - 1 - 1 - 1 = 2, counted from zero.
    Show(plain);
    EXPECT_EQ(plain->transform()->GetSiblingIndex(), 2) << "just below the wild and the scatter";
}

TEST_F(SymbolCellEffectsTest, AWinningCellCountsTheWildsAndScattersOfItsOwnMachineOnly) {
    // The process-wide counts say one wild and one scatter; only the cell's own link counts.
    Counts installed;
    // These counts would put the cell at index 2. No row below expects 2, so reading the
    // process-wide counts by mistake would fail every row.
    installed.wilds = 1;
    installed.scatters = 1;
    // Declared after the counts it points to, so it is destroyed before them and the slot does not
    // outlive its object.
    const ScopedService<IMachineSymbolCounts> slot(&installed);
    struct Case {
        const char* sentence;
        std::int32_t wilds, scatters;
        bool linked, machineGone;
        int index;
    };
    // The index is 5 - 1 - wilds - scatters, so two wilds and a scatter give 1. Without a live
    // link the counts are taken as zero and the cell goes to the last place, 4.
    const Case cases[] = {
        {"its machine counts two wilds and a scatter", 2, 1, true, false, 1},
        {"its machine counts none", 0, 0, true, false, 4},
        {"no machine made it", 2, 1, false, false, 4},
        {"its machine is gone", 2, 1, true, true, 4},
    };
    for (const auto& c : cases) {
        // A fresh parent for every row. Cells left from the row before would otherwise be siblings
        // too and shift the index.
        reels = GameObject::Create(std::string("Reels: ") + c.sentence);
        auto own = std::make_shared<Counts>();
        own->wilds = c.wilds;
        own->scatters = c.scatters;
        SymbolController* plain = Cell(Symbol(1, SymbolData::kTypePlain));
        Cell(Symbol(2, SymbolData::kTypePlain));
        Cell(Symbol(4, SymbolData::kTypePlain));
        Cell(Symbol(10, SymbolData::kTypeScatter));
        Cell(Symbol(9, SymbolData::kTypeWild));
        // Cell has already linked the fixture's counts, so that link is cut first. A row without a
        // machine then really has none.
        plain->SymbolCounts.reset();
        if (c.linked) plain->SymbolCounts = own;
        // This was the only owner, so the counts are destroyed here and the cell's link expires.
        // The cell must notice that when the win is shown.
        if (c.machineGone) own.reset();
        Show(plain);
        EXPECT_EQ(plain->transform()->GetSiblingIndex(), c.index) << c.sentence;
    }
}

// Sticky.

TEST_F(SymbolCellEffectsTest, TheStickyTemplateNameCarriesTheFreeSpinType) {
    holder->WildPrefabs = {Template("w9_Sticky_2", 1.0f), Template("w9_Sticky_0", 1.0f)};
    auto wild = Wild();
    // With this flag set, the name grows by the free spin type: "w9", then "_Sticky", then "_2".
    // Without it the other sticky tests are served by plain "w9_Sticky".
    wild->EffectChangeFreeSpin = true;
    spin->IsFreeSpin = true;
    spin->InFreeSpinType = 2;
    SymbolController* cell = Cell(wild);
    cell->IsSticky = true;
    Show(cell, 2);
    EXPECT_EQ(cell->SymbolEffectName, "w9_Sticky_2");
    ASSERT_NE(cell->SymbolStickyEffect, nullptr);
    EXPECT_NE(cell->SymbolStickyEffect->gameObject()->name().find("w9_Sticky_2"), std::string::npos);
    EXPECT_EQ(Playing(cell->SymbolStickyEffect), "win2");
    // An existing sticky effect plays variant 0, the first variant.
    Show(cell, 2);
    EXPECT_EQ(Playing(cell->SymbolStickyEffect), "win");

    // Type 0 gets its suffix like any other number, so the name is "w9_Sticky_0" and not the bare
    // sticky name.
    spin->InFreeSpinType = 0;
    SymbolController* other = Cell(wild);
    other->IsSticky = true;
    Show(other);
    EXPECT_EQ(other->SymbolEffectName, "w9_Sticky_0");
}

TEST_F(SymbolCellEffectsTest, StickySetHidesAtOnceOrLaterOnRealTime) {
    SymbolController* soon = Cell(Wild());
    soon->StickySet(0.005f);
    EXPECT_FALSE(IconShown(soon));
    SymbolController* late = Cell(Wild());
    // Scaled time stands still from here while frames go on. The icon can only hide near 0.5 s if
    // the wait counts real time: 20 frames give 0.4444 s, 23 give 0.5111 s.
    engine::Time::SetTimeScale(0.0f);
    late->StickySet(0.5f);
    Until(0.45f);
    EXPECT_TRUE(IconShown(late));
    Until(0.52f);
    EXPECT_FALSE(IconShown(late));
    // The reset skips a cell marked sticky, so its icon stays hidden for the sticky effect
    // covering it. The unmarked cell gets its icon back.
    late->IsSticky = true;
    late->StickyReset();
    EXPECT_FALSE(IconShown(late)) << "a sticky copy is left alone";
    soon->StickyReset();
    EXPECT_TRUE(IconShown(soon));
}

TEST_F(SymbolCellEffectsTest, TheStickyRoutineLoopsOrGivesTheIconBack) {
    holder->WildPrefabs = {Template("w9_Sticky", 0.5f)};
    SymbolController* looping = Cell(Wild());
    looping->IsSticky = true;
    // StickyEffectStart takes the symbol's effect name without the sticky ending. The icon is
    // hidden beforehand, so the checks below show which routine gives it back.
    looping->StickySet(0);
    looping->StickyEffectStart("w9", 0, 0.5f, false, 0, true);
    SymbolController* once = Cell(Wild());
    once->IsSticky = true;
    once->StickySet(0);
    once->StickyEffectStart("w9", 0, 0.5f, false, 0, false);
    // Past the 0.5 s of a single play. The last argument of the start decides what follows: true
    // goes over to a looping animation, false shows the icon and switches the effect off while
    // keeping its instance.
    Until(0.7f);
    ASSERT_NE(looping->SymbolStickyEffect, nullptr);
    EXPECT_TRUE(looping->SymbolStickyEffect->gameObject()->activeSelf());
    EXPECT_TRUE(looping->SymbolStickyEffect->EffectList[0]->state().GetCurrent(0)->loop());
    EXPECT_FALSE(IconShown(looping));
    EXPECT_TRUE(IconShown(once));
    EXPECT_FALSE(once->SymbolStickyEffect->gameObject()->activeSelf());
}

TEST_F(SymbolCellEffectsTest, ClearingKeepsTheFrozenStickyEffectsWhenAsked) {
    holder->WildPrefabs = {Template("w9_Sticky", 1.0f)};
    SymbolController* cell = Cell(Wild());
    cell->IsSticky = true;
    Show(cell);
    // The first argument keeps the sticky effect, frozen rather than removed. The icon must stay
    // hidden with it, or both would be drawn in the same cell.
    cell->RewardEffectClear(true, false, false);
    ASSERT_NE(cell->SymbolStickyEffect, nullptr);
    EXPECT_TRUE(cell->SymbolStickyEffect->EffectList[0]->freeze);
    EXPECT_FALSE(IconShown(cell));
    // Both the mark and the argument are off for the second clear, and now the effect is removed
    // and the icon returns.
    cell->IsSticky = false;
    cell->RewardEffectClear(false, false, false);
    EXPECT_EQ(cell->SymbolStickyEffect, nullptr);
    EXPECT_TRUE(IconShown(cell));
}

// Columns.

TEST_F(SymbolCellEffectsTest, AColumnSlidesAndGrowsItsMasks) {
    GameObject* column = Template("Column", 1.0f);
    GameObject* maskObject = GameObject::Create("Mask", column);
    auto* maskRect = maskObject->AddComponent<engine::RectTransform>();
    maskRect->sizeDelta = {150, 150};
    auto* mask = maskObject->AddComponent<EffectColumnMaskEffect>();
    mask->Type = EffectColumnMaskEffect::kHeightExpansion;
    mask->Rect_Cur = maskRect;
    mask->Height_End = 450;
    // The manager lists the masks by reference. When the column is copied these references must
    // lead to the copy's own masks, or every running column would resize the template.
    column->AddComponent<EffectColumnMaskEffectManager>()->EffectColumnMaskEffectList.emplace_back(mask);
    SymbolController* cell = Cell(Wild());
    cell->EffectColumn_Expansion(column, {5, 0, 0}, 2, 150, 1, "win", 0.5f, tween::Ease::Linear);
    ASSERT_NE(cell->SymbolEffectColumn, nullptr);
    EXPECT_FALSE(IconShown(cell));
    EXPECT_EQ(Playing(cell->SymbolEffectColumn), "win");
    ASSERT_NE(cell->EffectColumnMaskEffectManager, nullptr);
    const auto* copied = cell->EffectColumnMaskEffectManager->EffectColumnMaskEffectList[0].get();
    EXPECT_NE(copied, mask) << "the copy drives its own mask";
    // The slide takes 0.5 s and 24 frames reach 0.5333 s, so position and mask height are read
    // after they have settled.
    Until(0.55f);
    EXPECT_FLOAT_EQ(cell->SymbolEffectColumnRect->anchoredPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(cell->SymbolEffectColumnRect->anchoredPosition.y, 150.0f);
    EXPECT_FLOAT_EQ(copied->Rect_Cur->sizeDelta.y, 450.0f);
    // The template's mask keeps its 150, so the next copy starts from the small height again.
    EXPECT_FLOAT_EQ(maskRect->sizeDelta.y, 150.0f);
    EXPECT_EQ(cell->SymbolEffectColumnIndex, 2);
}

TEST_F(SymbolCellEffectsTest, ClearingAStickyColumnHoldsItsFirstFrame) {
    GameObject* column = Template("Column", 1.0f);
    SymbolController* cell = Cell(Wild());
    cell->IsSticky = true;
    cell->EffectColumn_Expansion(column, {0, 0, 0}, 0, 150, 1, "win.win2", 0.5f, tween::Ease::Linear);
    Until(0.3f);
    // Clearing comes in the middle of the slide. On a sticky cell the column is not removed: it
    // goes back to the start of the first variant, "win", at track time 0.
    cell->RewardEffectClear(false, false, false);
    ASSERT_NE(cell->SymbolEffectColumn, nullptr);
    SkeletonGraphic* skeleton = cell->SymbolEffectColumn->EffectList[0].get();
    EXPECT_EQ(Playing(cell->SymbolEffectColumn), "win");
    EXPECT_FLOAT_EQ(skeleton->state().GetCurrent(0)->trackTime(), 0.0f);
    // The freeze is looked for two frames after the clear, not in the call itself. The track time
    // is then noted and must not move over the next 12 frames.
    Until(0.35f);
    EXPECT_TRUE(skeleton->freeze);
    const float held = skeleton->state().GetCurrent(0)->trackTime();
    Until(0.6f);
    EXPECT_FLOAT_EQ(skeleton->state().GetCurrent(0)->trackTime(), held);
}

TEST_F(SymbolCellEffectsTest, AColumnAtItsTargetOnACellThatIsNotStickyIsRemoved) {
    GameObject* column = Template("Column", 1.0f);
    SymbolController* cell = Cell(Wild());
    // The jump to the target leaves no column on a cell that is not sticky: the effect is gone
    // within the call and the index reads 0 although 1 was passed. The icon stays hidden, so the
    // caller has to bring it back.
    cell->EffectColumn_Expansion_ToTar(column, {0, 0, 0}, 1, 150, 1, "win", 0.5f, tween::Ease::Linear);
    EXPECT_EQ(cell->SymbolEffectColumn, nullptr);
    EXPECT_FALSE(IconShown(cell));
    EXPECT_EQ(cell->SymbolEffectColumnIndex, 0);
}

TEST_F(SymbolCellEffectsTest, AColumnTemplateThatCannotPlayLeavesThePresentColumn) {
    GameObject* column = Template("Column", 1.0f);
    SymbolController* cell = Cell(Wild());
    cell->EffectColumn_Expansion(column, {0, 0, 0}, 1, 150, 1, "win", 0.5f, tween::Ease::Linear);
    const engine::Ref<SymbolEffectController> present = cell->SymbolEffectColumn;
    // A template without an effect controller and a null template are both turned down before
    // anything is replaced. The present column and its index 1 survive, and the refusal is logged.
    GameObject* bare = GameObject::Create("Bare", templates);
    cell->EffectColumn_Expansion(bare, {0, 0, 0}, 3, 300, 1, "win", 0.5f, tween::Ease::Linear);
    cell->EffectColumn_Expansion(nullptr, {0, 0, 0}, 3, 300, 1, "win", 0.5f, tween::Ease::Linear);
    EXPECT_EQ(cell->SymbolEffectColumn, present);
    EXPECT_EQ(cell->SymbolEffectColumnIndex, 1);
    EXPECT_FALSE(logged.empty());
}

// One-shot and loop effects.

TEST_F(SymbolCellEffectsTest, AOneShotWithNoTimesLastsOneSecond) {
    GameObject* once = Template("Once", 0.0f);
    once->GetComponent<SymbolEffectController>()->EffectNameList1 = {"win"};
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    cell->EffectOnce(once, "", -1, 0, 1, 0, 0, -1, true, true, nullptr, 0);
    ASSERT_NE(cell->SymbolEffectOnce, nullptr);
    EXPECT_EQ(Playing(cell->SymbolEffectOnce), "win") << "the template's own first variant";
    EXPECT_FALSE(IconShown(cell));
    // No duration comes from the call or the template, so one second is used. The checks sit at 43
    // frames, 0.9556 s, and 46 frames, 1.0222 s.
    Until(0.97f);
    EXPECT_NE(cell->SymbolEffectOnce, nullptr);
    Until(1.03f);
    EXPECT_EQ(cell->SymbolEffectOnce, nullptr);
    EXPECT_TRUE(IconShown(cell));
}

TEST_F(SymbolCellEffectsTest, AOneShotCountsItsDisableDelayAndMayKeepTheIconHidden) {
    GameObject* once = Template("Once", 0.0f);
    once->GetComponent<SymbolEffectController>()->EffectNameList1 = {"win"};
    SymbolController* timed = Cell(Symbol(3, SymbolData::kTypePlain));
    timed->EffectOnce(once, "", -1, 2, 2, 0.1f, 0, 2.0f, true, true, nullptr, 1);
    EXPECT_FLOAT_EQ(timed->SymbolEffectOnce->EffectList[0]->timeScale, 2.0f);
    // After 5 frames, 0.1111 s, the 0.1 s delay is over and the icon has gone by its alpha. In the
    // test above it went by its active flag instead.
    Until(0.12f);
    EXPECT_FLOAT_EQ(Alpha(timed), 0.0f);
    // The effect ends at 2 s and not at 2.1 s, so the disable delay runs inside the duration and
    // is not added to it.
    Until(1.97f);
    EXPECT_NE(timed->SymbolEffectOnce, nullptr);
    Until(2.03f);
    EXPECT_EQ(timed->SymbolEffectOnce, nullptr);
    EXPECT_FLOAT_EQ(Alpha(timed), 0.0f) << "end type 1 leaves the icon as the disable step left it";
}

TEST_F(SymbolCellEffectsTest, AOneShotEndsALandingRoutineButLeavesItsEffect) {
    holder->WildGetPrefab = Template("WildGet", 1.0f);
    SymbolController* cell = Cell(Wild());
    cell->SpecialGetEffectStart(false, false, 0.1f, "111", -1);
    // Starting the one-shot in the same frame stops the landing routine before its step at 0.2 s.
    // That routine would also have removed its effect at 0.9 s, so the landing effect is still
    // there at 1.2 s.
    cell->EffectOnce(Template("Once", 0.5f), "", -1, 0, 0, 0, 0, -1, true, true, nullptr, 0);
    Until(1.2f);
    EXPECT_NE(cell->SymbolWildGetEffect, nullptr);
    EXPECT_TRUE(IconShown(cell)) << "the landing never hid the icon";
}

TEST_F(SymbolCellEffectsTest, LoopEffectsKeepOneInstanceUnlessForcedToChange) {
    GameObject* first = Template("LoopA", 1.0f);
    GameObject* second = Template("LoopB", 1.0f);
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    cell->EffectLoop(first, "win", -1, 0, 0, 0, -1, nullptr, false);
    const engine::Ref<SymbolEffectController> made = cell->SymbolEffectLoop;
    ASSERT_NE(made, nullptr);
    cell->EffectLoop(first, "win2", -1, 0, 0, 0, -1, nullptr, false);
    // Even a different template does not replace the running loop: only the animation name is
    // taken over, on the old instance. The final true in the later call is what forces a new one.
    cell->EffectLoop(second, "win3", -1, 0, 0, 0, -1, nullptr, false);
    EXPECT_EQ(cell->SymbolEffectLoop, made);
    EXPECT_EQ(Playing(made), "win3");
    EXPECT_TRUE(made->EffectList[0]->state().GetCurrent(0)->loop());
    cell->EffectLoop(second, "win", -1, 0, 0, 0, -1, nullptr, true);
    EXPECT_NE(cell->SymbolEffectLoop, made);
    cell->EffectLoopClear(false, false, false);
    EXPECT_EQ(cell->SymbolEffectLoop, nullptr);

    // The cell's own active flag is untouched; it is inactive only through its parent. That is
    // enough for the call to start nothing.
    reels->SetActive(false);
    cell->EffectLoop(first, "win", -1, 0, 0, 0, -1, nullptr, false);
    EXPECT_EQ(cell->SymbolEffectLoop, nullptr) << "a cell whose reels are inactive starts nothing";
}

TEST_F(SymbolCellEffectsTest, TheContinuingEffectReusesTheOneShotAndLoops) {
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    cell->EffectOnceContinue(Template("Once", 0.5f), "win", -1, 0, 1, 0, 0, -1, nullptr);
    const engine::Ref<SymbolEffectController> made = cell->SymbolEffectOnce;
    // The second call brings another template, yet the first instance stays and merely changes its
    // animation. It also outlives the 0.5 s of its template, because this kind goes on until it is
    // removed.
    cell->EffectOnceContinue(Template("Other", 0.5f), "win2", -1, 0, 1, 0, 0, -1, nullptr);
    EXPECT_EQ(cell->SymbolEffectOnce, made);
    EXPECT_EQ(Playing(made), "win2");
    Until(2.0f);
    EXPECT_NE(cell->SymbolEffectOnce, nullptr);
    EXPECT_FALSE(IconShown(cell));
    // This removes the effect but does not touch the icon. Whoever ends a continuing effect this
    // way must show the icon separately.
    cell->SpecialGetEffectResetAll(false, false, false, false, false);
    EXPECT_EQ(cell->SymbolEffectOnce, nullptr);
    EXPECT_FALSE(IconShown(cell)) << "the removals do not show a hidden icon";
}

TEST_F(SymbolCellEffectsTest, TheExtraOneShotLeavesTheIcon) {
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    // It has a slot of its own beside the ordinary one-shot and does not hide the icon. It lasts
    // 0.5 s in all; the 0.1 passed as well does not lengthen it.
    cell->EffectOnceExtra(Template("Extra", 0.0f), "", -1, 0.5f, 1, 0.1f, 0, nullptr);
    Until(0.45f);
    EXPECT_NE(cell->SymbolEffectExtraOnce, nullptr);
    EXPECT_TRUE(IconShown(cell));
    Until(0.55f);
    EXPECT_EQ(cell->SymbolEffectExtraOnce, nullptr);
}

TEST_F(SymbolCellEffectsTest, TheCellScalesUpAndBack) {
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain));
    cell->EffectOnce_Scale(1.2f, 0.4f, 1.0f);
    // Half of the 0.4 s goes up and half comes back, so the peak falls at 0.2 s, after 9 frames.
    // The comparison is loose there and exact once the scale has returned to 1.
    Until(0.2f);
    EXPECT_NEAR(cell->transform()->localScale().x, 1.2f, 0.02f);
    Until(0.42f);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    // The start value 0.2 is applied at once, although the fade itself waits 0.1 s. Without that
    // the icon would stay at its old alpha during the wait.
    cell->SymbolIcon_FadeEffect(0.2f, 1.0f, 0.2f, 0.1f, tween::Ease::Linear, true);
    EXPECT_FLOAT_EQ(cell->SymbolIcon->color.a, 0.2f);
    cell->SymbolIcon_SaleEffect(0.5f, 1.5f, 0.2f, 0.0f, tween::Ease::Linear, true);
    // Both tweens were started with true as their last argument and finish with scaled time
    // stopped. The later one ends 0.3 s after its start near 0.4 s, well before 0.8 s.
    engine::Time::SetTimeScale(0.0f);
    Until(0.8f);
    EXPECT_FLOAT_EQ(cell->SymbolIcon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(cell->SymbolIcon->transform()->localScale().x, 1.5f);
}

TEST_F(SymbolCellEffectsTest, TheLandingResetRemovesLandingAndOneShotAndStopsTheRoutines) {
    holder->WildGetPrefab = Template("WildGet", 1.0f);
    SymbolController* cell = Cell(Wild());
    cell->SpecialGetEffectStart(false, false, 0.1f, "111", -1);
    Until(0.3f);
    EXPECT_FALSE(IconShown(cell));
    // Comes between the hiding at 0.2 s and the return at 0.9 s. The routine that would have shown
    // the icon is stopped, so the reset has to show it itself.
    cell->SpecialGetEffectReset();
    EXPECT_EQ(cell->SymbolWildGetEffect, nullptr);
    EXPECT_TRUE(IconShown(cell));
    EXPECT_TRUE(cell->IsEffectCompleted());
}

}  // namespace

namespace {

TEST_F(SymbolCellEffectsTest, ADelayedRefreshReadsTheFlagWhenItsWaitEnds) {
    holder->SymbolPrefabs = {Template("e3", 1.0f)};
    SymbolController* cell = Cell(Symbol(3, SymbolData::kTypePlain, "e3"));
    cell->IsLineRewardEffect = false;
    cell->RewardLineEffectRefresh_Delay(1, false, false, 0.3f);
    // The flag is off when the delayed refresh is requested and on when its 0.3 s are over. The
    // effect appears, so the flag is read at the end of the wait and a caller may still change it
    // until then.
    cell->IsLineRewardEffect = true;
    Until(0.28f);
    EXPECT_EQ(cell->SymbolEffect, nullptr);
    Until(0.33f);
    EXPECT_NE(cell->SymbolEffect, nullptr);
}

TEST_F(SymbolCellEffectsTest, RebindingKeepsTheRunningEffects) {
    holder->WildPrefabs = {Template("w9", 1.0f)};
    SymbolController* cell = Cell(Wild());
    Show(cell);
    const engine::Ref<SymbolEffectController> effect = cell->SymbolEffect;
    // The new symbol names no effect, yet the old one keeps running. Binding a cell to another
    // symbol does not clean it; RewardEffectClear has to be called for that.
    cell->Intial(Symbol(3, SymbolData::kTypePlain), nullptr, spin, false, 0, false, nullptr, -1);
    EXPECT_EQ(cell->SymbolEffect, effect);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    cell->RewardEffectClear(false, false, false);
    EXPECT_EQ(cell->SymbolEffect, nullptr);
}

}  // namespace

namespace {

TEST_F(SymbolCellEffectsTest, TheFrontStickyEffectWaitsHiddenForAWinDisplayThatAsksForIt) {
    SymbolController* cell = Cell(Wild());
    cell->IsSticky = true;
    cell->StickyEffect_FrontCreate(Template("Front", 1.0f));
    ASSERT_NE(cell->SymbolStickyEffect_Front, nullptr);
    EXPECT_FALSE(cell->SymbolStickyEffect_Front->gameObject()->activeSelf());
    cell->IsLineRewardEffect = true;
    // The second argument asks for the front effect, which was created hidden. It is only switched
    // on: track 0 stays empty, so the template's own content is what shows.
    cell->RewardLineEffectRefresh(1, true, false, nullptr, false, 0, 0);
    EXPECT_TRUE(cell->SymbolStickyEffect_Front->gameObject()->activeSelf());
    EXPECT_EQ(Playing(cell->SymbolStickyEffect_Front), "");
    EXPECT_FALSE(IconShown(cell));
    Hide(cell);
    EXPECT_FALSE(cell->SymbolStickyEffect_Front->gameObject()->activeSelf());
    EXPECT_TRUE(IconShown(cell));
}

TEST_F(SymbolCellEffectsTest, AColumnEffectPlaysInPlaceAndStops) {
    SymbolController* cell = Cell(Wild());
    cell->EffectColumn_Effect(Template("Column", 1.0f), 2, "win.win2", 0.0f);
    ASSERT_NE(cell->SymbolEffectColumn, nullptr);
    EXPECT_EQ(Playing(cell->SymbolEffectColumn), "win2");
    EXPECT_FALSE(IconShown(cell));
    // Three steps of letting go: the sticky stop freezes the column in view, the plain stop
    // switches it off but keeps the instance, and only the clear removes it.
    cell->EffectColumn_Stop_Sticky();
    EXPECT_TRUE(cell->SymbolEffectColumn->gameObject()->activeSelf());
    EXPECT_TRUE(cell->SymbolEffectColumn->EffectList[0]->freeze);
    cell->EffectColumn_Stop();
    EXPECT_FALSE(cell->SymbolEffectColumn->gameObject()->activeSelf());
    cell->EffectColumn_Clear(0);
    EXPECT_EQ(cell->SymbolEffectColumn, nullptr);
}

}  // namespace
