// The symbol cell, made from the first machine's symbol cell template: binding and sprite names, size and offset,
// sibling order, covers, tags, click state, extension objects, routines and the gift flight.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Mask.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/IWinCounterTarget.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The traits of a machine whose cells follow `rule`, as its controller hands them to its cells.
std::shared_ptr<const slotdef::MachineTraits> Covering(slotdef::CoverRule rule) {
    // Only Cover is set; the other traits keep their defaults. The result converts to a pointer to
    // const, so a cell can read the rule but not change it.
    auto traits = std::make_shared<slotdef::MachineTraits>();
    traits->Cover = rule;
    return traits;
}

// A win display whose container the test chooses. It starts as null, so a test that wants a
// landing place has to set `container` before the flight starts.
class WinTarget : public IWinCounterTarget {
public:
    engine::Transform* WinContainer() const override { return container; }
    engine::Transform* container = nullptr;
};

// Fills in only what the choice of sprite name and sibling order depends on. Size and offset keep
// the record's defaults, and tests that need others set them before binding.
std::shared_ptr<SymbolData> Symbol(int id, int type = SymbolData::kTypePlain, bool changeInFreeSpins = false) {
    auto symbol = std::make_shared<SymbolData>();
    symbol->Id = id;
    symbol->Type = type;
    symbol->EffectChangeFreeSpin = changeInFreeSpins;
    return symbol;
}

// Adds one each time it is resumed and never ends by itself, so a count that stands still shows
// that something stopped the routine. It writes through the pointer, so the counter has to outlive
// it.
engine::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

// Every cell of a test sits under the same `reels` object and is bound with the same `spin`
// record. A test therefore changes `spin` before it binds, because binding is when the cell reads
// it.
class SymbolControllerTest : public slottest::SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        reels = GameObject::Create("Reels");
        cellTemplate = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Symbol");
        // A fatal failure here keeps the test body from running, so Cell() can use the template
        // without checking it again.
        ASSERT_TRUE(cellTemplate.has_value());
        spin = std::make_shared<SpinEventData>();
    }
    void TearDown() override {
        // The gift flight test installs a WinTarget that lives on its own stack. Clearing the slot
        // keeps that address from reaching the next test, and lets the test without a bottom bar
        // rely on an empty slot.
        ServiceSlot<IWinCounterTarget>::Clear();
        SlotFixture::TearDown();
    }

    // A new cell of the template under the reels, as the reel model creates it.
    SymbolController* Cell() {
        GameObject* object = cellTemplate->Instantiate(reels->transform());
        // ASSERT cannot be used in a function that returns a value, so a failed copy is recorded
        // here and handed on as null.
        EXPECT_NE(object, nullptr);
        return object == nullptr ? nullptr : object->GetComponent<SymbolController>();
    }
    // Binds with no sticky record, no list of cover ids and cover position -1, which stands for
    // none. Tests that need one of these call Intial themselves.
    void Bind(SymbolController* cell, const std::shared_ptr<SymbolData>& symbol, int reel = 0) {
        cell->Intial(symbol, nullptr, spin, false, reel, false, nullptr, -1);
    }
    // Gives the cell a hidden cover icon under its Container.
    static engine::Image* AddCover(SymbolController* cell) {
        GameObject* cover = GameObject::Create("CoverIcon", cell->Container.get());
        // It starts hidden so that a cover found showing later can only have been switched on by
        // the cell.
        cover->SetActive(false);
        cell->CoverIcon = cover->AddComponent<engine::Image>();
        return cell->CoverIcon.get();
    }
    // Reads the cover object's own flag, so a hidden Container above it makes no difference. The
    // cell must have a cover icon.
    static bool CoverShown(const SymbolController* cell) { return cell->CoverIcon->gameObject()->activeSelf(); }

    GameObject* reels = nullptr;
    std::optional<engine::ObjectTemplate> cellTemplate;
    std::shared_ptr<SpinEventData> spin;
};

TEST_F(SymbolControllerTest, TheTemplateGivesACellWithItsParts) {
    SymbolController* cell = Cell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name(), "Symbol(Clone)");
    ASSERT_NE(cell->Container.get(), nullptr);
    ASSERT_NE(cell->SymbolIcon.get(), nullptr);
    EXPECT_EQ(cell->SymbolIconRect->gameObject(), cell->SymbolIcon->gameObject());
    EXPECT_EQ(cell->SymbolIcon->transform()->parent(), cell->Container->transform());
    EXPECT_NE(cell->SymbolGroup.get(), nullptr);
    EXPECT_NE(cell->Btn.get(), nullptr);
    // The button comes switched off, so a new cell takes no clicks until SetClickValid(true) turns
    // it on.
    EXPECT_FALSE(cell->Btn->enabled());
    // The template has no cover, which is why the cover tests add one with AddCover first.
    EXPECT_EQ(cell->CoverIcon.get(), nullptr);
    EXPECT_FLOAT_EQ(cell->HideSymbolIconTime, 0.3f);
}

// One row of input for the sprite name rule: the symbol's type and flag, the state of the spin, a
// name set on the cell, and the name that should come out.
struct SpriteNameCase {
    const char* what;
    int type;
    bool changeInFreeSpins;
    bool isFreeSpin;
    int freeSpinType;
    const char* nameSet;
    const char* expected;
};

class SpriteNameTest : public SymbolControllerTest, public ::testing::WithParamInterface<SpriteNameCase> {};

TEST_P(SpriteNameTest, BindsTheSpriteOfItsName) {
    const SpriteNameCase& c = GetParam();
    // All the names that could come out are registered. Otherwise a wrong name and the right one
    // might both look up to null, and the sprite comparison would pass without proving anything.
    for (const char* name : {"9", "9_1", "9_2", "gold"}) sprites.Add(name);
    spin->IsFreeSpin = c.isFreeSpin;
    spin->InFreeSpinType = c.freeSpinType;
    SymbolController* cell = Cell();
    // Has to be set before Bind, since the name is worked out during binding.
    cell->SymbolSpriteNameSet = c.nameSet;
    Bind(cell, Symbol(9, c.type, c.changeInFreeSpins));
    EXPECT_EQ(cell->SymbolSpriteName, c.expected) << c.what;
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite(c.expected)) << c.what;
}

// The suffix needs four things together: a wild or wild-scatter, the change flag, a free spin, and
// a free spin type other than 0. Id 9 with type 2 then gives "9_2". The rows that expect "9" each
// take away one of the four.
INSTANTIATE_TEST_SUITE_P(
    Names, SpriteNameTest,
    ::testing::Values(
        SpriteNameCase{"wild 9 in a free spin of type 2 shows 9_2", SymbolData::kTypeWild, true, true, 2, "", "9_2"},
        SpriteNameCase{"the same wild outside free spins shows 9", SymbolData::kTypeWild, true, false, 2, "", "9"},
        SpriteNameCase{"the same wild in a free spin of type 0 shows 9", SymbolData::kTypeWild, true, true, 0, "", "9"},
        SpriteNameCase{"a wild-scatter changes as a wild does", SymbolData::kTypeWildScatter, true, true, 1, "", "9_1"},
        SpriteNameCase{"a wild without the change flag shows 9", SymbolData::kTypeWild, false, true, 2, "", "9"},
        SpriteNameCase{"a plain symbol never changes", SymbolData::kTypePlain, true, true, 2, "", "9"},
        SpriteNameCase{"a set sprite name wins over both", SymbolData::kTypeWild, true, true, 2, "gold", "gold"}));

// No sprite is registered, so the lookup for symbol 4 finds nothing. The name is still recorded,
// the icon's sprite is null, and the miss is not logged.
TEST_F(SymbolControllerTest, AMissingSpriteLeavesTheIconWithoutAPicture) {
    SymbolController* cell = Cell();
    Bind(cell, Symbol(4));
    EXPECT_EQ(cell->SymbolSpriteName, "4");
    EXPECT_EQ(cell->SymbolIcon->sprite, nullptr);
    EXPECT_TRUE(logged.empty());
}

TEST_F(SymbolControllerTest, SizeAndOffsetComeFromTheSymbol) {
    // The sprite's own 100 by 80 differs from the symbol's 130 by 120, so the two sources of the
    // size can be told apart.
    sprites.Add("3", 100.0f, 80.0f);
    SymbolController* cell = Cell();
    auto sized = Symbol(3);
    sized->Width = 130;
    sized->Height = 120;
    sized->X = 5;
    sized->Y = -7;
    Bind(cell, sized);
    EXPECT_EQ(cell->SymbolIconRect->sizeDelta, (engine::Vector2{130.0f, 120.0f}));
    EXPECT_EQ(cell->SymbolIconRect->anchoredPosition, (engine::Vector2{5.0f, -7.0f}));

    // Width 0 keeps the sprite's own size even with a height; no offset puts the icon back at (0, 0).
    auto native = Symbol(3);
    native->Height = 120;
    Bind(cell, native);
    EXPECT_EQ(cell->SymbolIconRect->sizeDelta, (engine::Vector2{100.0f, 80.0f}));
    EXPECT_EQ(cell->SymbolIconRect->anchoredPosition, (engine::Vector2{0.0f, 0.0f}));
}

// Binding a wild, scatter or wild-scatter moves the cell to the end of its siblings, where it
// draws on top. From first, second, third the order becomes second, third, first, then third,
// first, second, then first, second, third again. That is why each bound cell is at index 2 and
// `first` ends at 0.
TEST_F(SymbolControllerTest, WildsAndScattersDrawAbovePlainSymbols) {
    SymbolController* first = Cell();
    SymbolController* second = Cell();
    SymbolController* third = Cell();
    Bind(first, Symbol(1));
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0) << "a plain symbol leaves the order to the reel model";
    Bind(first, Symbol(9, SymbolData::kTypeWild));
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 2);
    Bind(second, Symbol(10, SymbolData::kTypeScatter));
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 2);
    Bind(third, Symbol(12, SymbolData::kTypeWildScatter));
    EXPECT_EQ(third->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
}

TEST_F(SymbolControllerTest, BindingResetsTheCellButKeepsWhatOnlyItsOwnersClear) {
    sprites.Add("2");
    SymbolController* cell = Cell();
    SymbolController* other = Cell();
    GameObject* tagTemplate = GameObject::Create("Tag");
    tagTemplate->AddComponent<engine::Image>();
    cell->TagIcon_Create(tagTemplate, {0.0f, 0.0f}, -1);
    GameObject* extension = GameObject::Create("Extension", cell->gameObject());
    // From here to the hidden container, each field gets a value unlike its fresh state, so that a
    // reset and a kept value cannot be confused.
    cell->GameObject_Extend = std::vector<Ref<GameObject>>{extension};
    cell->IsSticky = cell->IsStickyEx = cell->IsRewardEffect = cell->IsLineRewardEffect = cell->Link_Flag = true;
    cell->Link_Type = "chain";
    cell->Link_Type_Ex = "chain2";
    cell->Link_SymbolManager = other;
    cell->Link_SymbolManager_Ex = other;
    cell->CoverNameIndex = 18;
    cell->SetContainerActive(false);
    // With this flag on, binding sets the group's alpha to IntialAlpha, here 0.4.
    spin->IsIntialAlpha = true;
    spin->IntialAlpha = 0.4f;

    Bind(cell, Symbol(2));
    EXPECT_TRUE(cell->GetContainerActive());
    EXPECT_FLOAT_EQ(cell->SymbolGroup->alpha(), 0.4f);
    EXPECT_EQ(cell->TagIcon.get(), nullptr);
    EXPECT_FALSE(cell->IsRewardEffect || cell->IsLineRewardEffect || cell->Link_Flag);
    EXPECT_TRUE(cell->Link_Type.empty() && cell->Link_Type_Ex.empty());
    EXPECT_EQ(cell->Link_SymbolManager.get(), nullptr);
    EXPECT_EQ(cell->Link_SymbolManager_Ex.get(), nullptr);
    // The sticky flags, CoverNameIndex and the extension list survive binding. Code that reuses a
    // cell has to clear them itself if it does not want the old values.
    EXPECT_TRUE(cell->IsSticky && cell->IsStickyEx);
    EXPECT_EQ(cell->CoverNameIndex, 18);
    EXPECT_EQ((*cell->GameObject_Extend)[0].get(), extension);
    EXPECT_EQ(cell->CurSpinEventData, spin);

    // A symbol the definition lacks keeps the picture; links are still reset.
    cell->Link_Flag = true;
    cell->Intial(nullptr, nullptr, spin, false, 0, false, nullptr, -1);
    EXPECT_EQ(cell->SymbolSpriteName, "2");
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite("2"));
    EXPECT_FALSE(cell->Link_Flag);
}

TEST_F(SymbolControllerTest, RebindingKeepsTheRecordsItIsGivenAgainAndTakesNewOrNoneInTheirPlace) {
    sprites.Add("2");
    SymbolController* cell = Cell();
    const auto sticky = Symbol(2);
    const auto nextSpin = std::make_shared<SpinEventData>();
    struct Step {
        std::shared_ptr<SymbolData> sticky;
        std::shared_ptr<SpinEventData> spin;
    };
    // The steps give the same pair twice, then drop the sticky record and change the spin, then
    // bring the sticky record back without a spin, and finally pass neither. Each step starts from
    // what the one before left in the cell.
    for (const Step& step : {Step{sticky, spin}, Step{sticky, spin}, Step{nullptr, nextSpin}, Step{sticky, nullptr},
                             Step{nullptr, nullptr}}) {
        cell->Intial(Symbol(2), step.sticky, step.spin, false, 0, false, nullptr, -1);
        EXPECT_EQ(cell->CurSymbolStickyData, step.sticky);
        EXPECT_EQ(cell->CurSpinEventData, step.spin);
    }
    // This has to come after the loop, because the Step values hold copies of `sticky` until the
    // loop ends. A count of 1 then means that only this test still owns the record.
    EXPECT_EQ(sticky.use_count(), 1) << "a record the cell let go of is not held any more";
}

TEST_F(SymbolControllerTest, CellAlphaGoesToTheGroupOrElseToAWhiteIcon) {
    SymbolController* cell = Cell();
    cell->SetSymbolIconAlpha(0.25f);
    EXPECT_FLOAT_EQ(cell->SymbolGroup->alpha(), 0.25f);
    // Without a group the alpha goes to the icon's colour, and the whole colour is replaced: (0.2,
    // 0.3, 0.4, 1) becomes (1, 1, 1, 0.5). Any tint the icon had is lost.
    cell->SymbolGroup = nullptr;
    cell->SymbolIcon->color = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
    cell->SetSymbolIconAlpha(0.5f);
    EXPECT_EQ(cell->SymbolIcon->color, (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

// The button's two flags before the call, the state asked for, and whether the call should report
// a change.
struct ClickCase {
    const char* what;
    bool enabled;
    bool interactable;
    bool asked;
    bool changed;
};

class ClickTest : public SymbolControllerTest, public ::testing::WithParamInterface<ClickCase> {};

// The button counts as valid only when it is both enabled and interactable. If that differs from
// what is asked, SetClickValid sets both flags and the image's raycastTarget to the asked value
// and returns true; otherwise it touches nothing and returns false.
TEST_P(ClickTest, SetsTheButtonOnlyWhenItDiffers) {
    const ClickCase& c = GetParam();
    SymbolController* cell = Cell();
    cell->Btn->SetEnabled(c.enabled);
    cell->Btn->interactable = c.interactable;
    // The image starts in step with the enabled flag, so the check below can tell whether the call
    // wrote to it.
    cell->Img->raycastTarget = c.enabled;
    EXPECT_EQ(cell->SetClickValid(c.asked), c.changed) << c.what;
    EXPECT_EQ(cell->Img->raycastTarget, c.changed ? c.asked : c.enabled) << c.what;
    EXPECT_EQ(cell->Btn->enabled(), c.changed ? c.asked : c.enabled) << c.what;
    EXPECT_EQ(cell->Btn->interactable, c.changed ? c.asked : c.interactable) << c.what;
}

// The second and third rows each lack one of the two flags, which shows that a single missing flag
// is enough to switch the button on again.
INSTANTIATE_TEST_SUITE_P(
    States, ClickTest,
    ::testing::Values(
        ClickCase{"an enabled, interactable button asked to be valid changes nothing", true, true, true, false},
        ClickCase{"a disabled button asked to be valid is switched on", false, true, true, true},
        ClickCase{"an enabled button that does not take presses is switched on", true, false, true, true},
        ClickCase{"a valid button asked to be invalid is switched off", true, true, false, true},
        ClickCase{"a switched-off button asked to be invalid changes nothing", false, false, false, false}));

TEST_F(SymbolControllerTest, ACellWithoutAButtonCannotBeMadeClickable) {
    SymbolController* cell = Cell();
    cell->Btn = nullptr;
    EXPECT_FALSE(cell->SetClickValid(true));
}

// The name is compared as a whole, so "5_1" does not pass for symbol 5. The tests set
// SymbolSpriteName directly, as no binding is needed for this rule.
TEST_F(SymbolControllerTest, CoverIconFollowsOnlyTheSymbolsOneToFive) {
    SymbolController* cell = Cell();
    AddCover(cell);
    for (const char* name : {"6", "5_1", "0"}) {
        cell->SymbolSpriteName = name;
        cell->SetCoverIconActive(true);
        EXPECT_FALSE(CoverShown(cell)) << name;
    }
    cell->SymbolSpriteName = "5";
    cell->SetCoverIconActive(true);
    EXPECT_TRUE(CoverShown(cell));
    cell->SymbolSpriteName = "1";
    cell->SetCoverIconActive(false);
    EXPECT_FALSE(CoverShown(cell));

    // Without a cover icon the call is logged and nothing else happens.
    cell->CoverIcon = nullptr;
    cell->SetCoverIconActive(true);
    // A count of exactly one also shows that the refused names above were passed over without a
    // log line.
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SymbolControllerTest, MachineTwentyOneCoversByTheGivenIds) {
    for (const char* name : {"8", "18"}) sprites.Add(name);
    SymbolController* cell = Cell();
    // The rule is read during binding, so the traits have to be in place before Intial is called.
    cell->Traits = Covering(slotdef::CoverRule::ByIds);
    AddCover(cell);
    cell->IconMask = cell->SymbolIcon->gameObject()->AddComponent<engine::Mask>();
    // Starts as false so that the true found after binding must come from the cell.
    cell->IconMask->showMaskGraphic = false;
    cell->CoverDeltaName = 10;
    const std::vector<std::int32_t> coverids{17, 18};
    // Symbol 8 plus the delta of 10 gives 18, which is in the list. The cell keeps 8 as NameIndex
    // and 18 as CoverNameIndex, and the icon itself shows sprite 18 while the separate cover stays
    // hidden.
    cell->Intial(Symbol(8), nullptr, spin, false, 0, false, &coverids, -1);
    EXPECT_TRUE(cell->IconMask->showMaskGraphic);
    EXPECT_EQ(cell->NameIndex, 8);
    EXPECT_EQ(cell->CoverNameIndex, 18);
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite("18"));
    EXPECT_FALSE(CoverShown(cell));

    // Turning the cover on puts the icon back to its own sprite, 8, and hides the mask's graphic,
    // so the cover object takes over what the icon was showing.
    cell->CoverActive(true, true);
    EXPECT_TRUE(CoverShown(cell));
    EXPECT_FALSE(cell->IconMask->showMaskGraphic);
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite("8"));
    cell->CoverActive(false, false);
    EXPECT_FALSE(CoverShown(cell));
    EXPECT_TRUE(cell->IconMask->showMaskGraphic);
}

TEST_F(SymbolControllerTest, MachineTwelveCoversByReelAndOtherMachinesNever) {
    sprites.Add("2");
    // The two covers have different sizes, so the size check below also proves which one was
    // taken.
    sprites.covers = {engine::Sprite::Placeholder("c0", 10, 10), engine::Sprite::Placeholder("c1", 12, 14)};
    SymbolController* cell = Cell();
    engine::Image* cover = AddCover(cell);
    cell->CoverIndex = 11;
    cell->CoverDeltaName = 10;

    // The same symbol and reel are bound three times, so only the rule in Traits can explain the
    // different outcomes.
    Bind(cell, Symbol(12), 1);
    EXPECT_FALSE(CoverShown(cell)) << "a cell no machine made has no cover rule";
    cell->Traits = Covering(slotdef::CoverRule::None);
    Bind(cell, Symbol(12), 1);
    EXPECT_FALSE(CoverShown(cell)) << "a machine without a cover rule";

    cell->Traits = Covering(slotdef::CoverRule::ByReel);
    // Symbol 12 is not below CoverIndex 11, so it is covered. The icon shows 12 - 10 = 2, and reel
    // 1 picks covers[1], whose 12 by 14 becomes the cover's size.
    Bind(cell, Symbol(12), 1);
    EXPECT_TRUE(CoverShown(cell));
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite("2"));
    EXPECT_EQ(cover->sprite, sprites.covers[1]);
    EXPECT_EQ(cover->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{12.0f, 14.0f}));

    // A symbol below CoverIndex is shown plain, its cover hidden again.
    Bind(cell, Symbol(2), 1);
    EXPECT_FALSE(CoverShown(cell));
    // A reel past the bundle's cover list shows the cover without a picture.
    Bind(cell, Symbol(12), 5);
    EXPECT_TRUE(CoverShown(cell));
    EXPECT_EQ(cover->sprite, nullptr);
}

TEST_F(SymbolControllerTest, MachineTwentyOneShowsTheCoverOfAShownSymbolAndFortySevenByPosition) {
    sprites.Add("3");
    sprites.Add("13");
    SymbolController* cell = Cell();
    cell->Traits = Covering(slotdef::CoverRule::ByIds);
    engine::Image* cover = AddCover(cell);
    cell->IconMask = cell->SymbolIcon->gameObject()->AddComponent<engine::Mask>();
    cell->CoverIndex = 11;
    cell->CoverDeltaName = 10;
    // The `true` asks for the cover of a symbol that is already shown. Here the cover gets 13 - 10
    // = 3 and the icon keeps 13, whereas under the reel rule it is the icon that gets the reduced
    // number.
    cell->Intial(Symbol(13), nullptr, spin, false, 0, true, nullptr, -1);
    EXPECT_TRUE(CoverShown(cell));
    EXPECT_FALSE(cell->IconMask->showMaskGraphic) << "the cover takes the place of the icon's own graphic";
    EXPECT_EQ(cover->sprite, sprites.GetSymbolSprite("3"));
    EXPECT_EQ(cell->SymbolIcon->sprite, sprites.GetSymbolSprite("13"));

    cell->Traits = Covering(slotdef::CoverRule::ByIndex);
    sprites.covers = {engine::Sprite::Placeholder("c0", 10, 10)};
    // Bind passes position -1, so the cover left showing by the bind above is hidden again.
    Bind(cell, Symbol(3));
    EXPECT_FALSE(CoverShown(cell)) << "no cover position given";
    // Position 0 picks covers[0]. Symbol 3 is below CoverIndex 11 and is covered all the same, so
    // this rule does not look at that limit.
    cell->Intial(Symbol(3), nullptr, spin, false, 0, false, nullptr, 0);
    EXPECT_TRUE(CoverShown(cell));
    EXPECT_EQ(cover->sprite, sprites.covers[0]);
}

TEST_F(SymbolControllerTest, CoverMovesUnderTheContainerOrTheGivenParentKeepingItsPlace) {
    SymbolController* cell = Cell();
    engine::Image* cover = AddCover(cell);
    // Moves the cell away from the origin, where Front stands, so keeping the world position
    // differs from keeping the local one.
    cell->transform()->SetPosition({50.0f, 20.0f, 0.0f});
    GameObject* front = GameObject::Create("Front");
    cell->SetCoverParent(front->transform(), false);
    EXPECT_EQ(cover->transform()->parent(), front->transform());
    EXPECT_EQ(cover->transform()->position(), (engine::Vector3{50.0f, 20.0f, 0.0f}));
    // With `true` the given parent is ignored and the cover goes back under the Container; a null
    // parent has the same effect.
    cell->SetCoverParent(front->transform(), true);
    EXPECT_EQ(cover->transform()->parent(), cell->Container->transform());
    cell->SetCoverParent(nullptr, false);
    EXPECT_EQ(cover->transform()->parent(), cell->Container->transform());
}

TEST_F(SymbolControllerTest, TweenClearKillsTheCellsTweensWithoutCompletingThem) {
    SymbolController* cell = Cell();
    GameObject* extension = GameObject::Create("Extension", cell->gameObject());
    // The null entry comes first, so DoTweenClear has to step over it to reach the real extension
    // object.
    cell->GameObject_Extend = std::vector<Ref<GameObject>>{nullptr, extension};
    bool completed = false;
    tween::ScaleTo(cell->transform(), 2.0f, 1.0f)->OnComplete([&completed] { completed = true; });
    tween::ScaleTo(cell->SymbolIcon->transform(), 2.0f, 1.0f);
    tween::ScaleTo(extension->transform(), 2.0f, 1.0f);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    tween::ScaleTo(elsewhere->transform(), 2.0f, 1.0f);
    Frames(2);
    cell->DoTweenClear();
    // Four tweens were started, three of them on the cell, its icon and its extension object. The
    // one left belongs to the object outside the cell.
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 1);
    Frames(60);
    EXPECT_FALSE(completed);
    // Completing the tween would have put the scale at its target of 2. A smaller value shows that
    // it stopped where it was after two frames.
    EXPECT_LT(cell->transform()->localScale().x, 1.5f);
}

TEST_F(SymbolControllerTest, TagsAreMadeUnderTheContainerAndReplaced) {
    SymbolController* cell = Cell();
    GameObject* tagTemplate = GameObject::Create("Tag");
    tagTemplate->AddComponent<engine::RectTransform>();
    tagTemplate->AddComponent<engine::Image>();
    cell->TagIcon_Create(tagTemplate, {3.0f, 4.0f}, 0);
    ASSERT_NE(cell->TagIcon.get(), nullptr);
    // Held as a Ref, which compares equal to null once the object is destroyed; a raw pointer
    // could not be checked that way later.
    Ref<GameObject> first = cell->TagIcon->gameObject();
    EXPECT_EQ(first->transform()->parent(), cell->Container->transform());
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{3.0f, 4.0f}));
    // As a sibling index, -1 means last under the Container.
    cell->TagIcon_SetSiblingIndex(-1);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), cell->Container->transform()->childCount() - 1);

    cell->TagIcon_Create(tagTemplate, {0.0f, 0.0f}, -1);
    // The replaced tag is checked after a frame has run, so that its destruction has taken effect.
    Frames(1);
    EXPECT_EQ(first, nullptr);
    EXPECT_NE(cell->TagIcon.get(), nullptr);
}

TEST_F(SymbolControllerTest, IconChildrenAndExtensionObjects) {
    SymbolController* cell = Cell();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    cell->SymbolIcon_AddChildren(a);
    cell->SymbolIcon_AddChildren(b);
    // An empty name returns the first child, while any other name has to match a child's name.
    EXPECT_EQ(cell->SymbolIcon_GetChildren(""), a);
    EXPECT_EQ(cell->SymbolIcon_GetChildren("B"), b);
    EXPECT_EQ(cell->SymbolIcon_GetChildren("C"), nullptr);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);

    Ref<GameObject> extension = GameObject::Create("Extension", cell->gameObject());
    cell->GameObject_Extend = std::vector<Ref<GameObject>>{extension, nullptr};
    cell->SymbolIcon_ClearChildren();
    cell->ExtendClear();
    // The cleared children are switched off at once, before they are gone. `a` is a raw pointer,
    // so it is read here, before the next frame runs.
    EXPECT_FALSE(a->activeSelf());
    // The list itself remains but holds nothing, and its null entry did no harm to the clearing.
    EXPECT_TRUE(cell->GameObject_Extend->empty());
    Frames(1);
    EXPECT_EQ(cell->SymbolIcon_GetChildren(""), nullptr);
    EXPECT_EQ(extension, nullptr);
}

TEST_F(SymbolControllerTest, RoutinesStopWithTheCellObjectButNotWithItsContainer) {
    SymbolController* cell = Cell();
    int frames = 0;
    cell->StartCoroutine(CountFrames(&frames));
    Frames(2);
    // Later checks count from here, so they do not depend on whether the routine already ran once
    // when it was started.
    const int running = frames;
    // Hiding the Container leaves the cell's own object active, and the routine belongs to that
    // object. Work that should end when a cell is put away has to be stopped separately.
    cell->SetContainerActive(false);
    Frames(3);
    EXPECT_EQ(frames, running + 3) << "a pooled cell's routines keep running";
    cell->gameObject()->SetActive(false);
    Frames(3);
    EXPECT_EQ(frames, running + 3) << "a deactivated cell's routines have ended";
}

TEST_F(SymbolControllerTest, GiftFlightLandsOnTheWinDisplayAndDestroysTheCopy) {
    WinTarget win;
    ServiceSlot<IWinCounterTarget>::Install(&win);
    GameObject* winContainer = GameObject::Create("WinContainer");
    winContainer->transform()->SetPosition({300.0f, -200.0f, 0.0f});
    win.container = winContainer->transform();
    SymbolController* copy = Cell();
    // The flight destroys this object, so it is followed through a Ref and no longer through
    // `copy`.
    Ref<GameObject> object = copy->gameObject();

    copy->GiftGetEffectStart(0.6f);
    // The game clock holds the flight.
    engine::Time::SetTimeScale(0.0f);
    // These 45 frames are more than the 29 the flight is given below, so a flight on unscaled time
    // would already have landed.
    Frames(45);
    EXPECT_EQ(object->transform()->position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    engine::Time::SetTimeScale(1.0f);
    Frames(13);
    // The position is read through this reference next, so the test has to stop here if the copy
    // is already gone.
    ASSERT_NE(object, nullptr);
    const engine::Vector3 halfway = object->transform()->position();
    // Just short of half the flight's time, and past half its way: the library's default ease slows at the end.
    EXPECT_GT(halfway.x, 150.0f);
    EXPECT_LT(halfway.x, 250.0f);
    EXPECT_LT(halfway.y, -60.0f);
    EXPECT_LT(object->transform()->localScale().x, 0.7f);
    // Together with the 13 frames above this makes 29, by which time the copy has landed and been
    // destroyed.
    Frames(16);
    EXPECT_EQ(object, nullptr);
}

// With no win display installed there is nowhere to fly to, so the 0.6 given for the flight does
// not matter and one frame is enough for the copy to be gone.
TEST_F(SymbolControllerTest, GiftFlightWithoutABottomBarDestroysTheCopyAtOnce) {
    SymbolController* copy = Cell();
    Ref<GameObject> object = copy->gameObject();
    copy->GiftGetEffectStart(0.6f);
    Frames(1);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
