// Zoredi (machine 33) played on scripted replies at 45 frames per second: the chips of a trigger spin lifted onto
// the sticky layer, a chip landing in the re-spins setting the counter back, the collection's total growing chip
// by chip before "SpinEnd" (and held before its next chip by a hold a machine adds), a full grid's type-3 jackpot
// in the jackpot-won pop-up with the game clock stopped exactly while it is open, the four pools counted on the
// fixed step, the jackpots its registry entry names as paid with the spin's coins, and the box pick that a
// free-spin trigger opens: its two prizes, its pictures and its resumption. With the shipped bundle's effect, each
// chip the collection visits plays it, and the flash over the total plays its animation.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "platform/animator/Animator.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/machines/HoldTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/jackpot/JackpotTipMotion.h"

namespace {

using Zoredi = SlotMachineController_Zoredi;

// The chip band on the fixture's definition: 12 the generic chip, 16 (x5) and 17 (x10), the jackpot chips 26-28.
constexpr const char* kChips = R"(
    <SymbolData Id="12" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="16" Name="Chip5" NName="Chip_5_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="17" Name="Chip10" NName="Chip_10_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="26" Name="Mini" NName="Mini_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="Minor" NName="Minor_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="28" Name="Major" NName="Major_0_1" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

// The collection's lines as a screen listener hears them.
// Counts the entries of the state it is placed on.
class Entries : public animator::StateMachineBehaviour {
public:
    // The counter is held by reference, so the int handed in must outlive the animator; the
    // fixture passes its own flashEntries member.
    explicit Entries(int& count) : count_(count) {}
    void OnStateEnter(animator::Animator*, const animator::AnimatorStateInfo&, int) override { ++count_; }

private:
    int& count_;
};

// Keeps the lines reported under ShownCollection and drops whatever else the screen reports, so a
// test can compare the whole vector for equality. The views are copied into strings because they
// need not outlast the call.
struct ScreenOrder : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Zoredi::ShownCollection) collection.emplace_back(text);
    }
    std::vector<std::string> collection;
};

// Drives the machine through three stages: a test edits the room, the bundle text or the screen,
// then BuildAndBet has BuildZoredi lay the scene, then queued replies are played frame by frame
// through Watch. Every pointer below stays null until the machine is built, so nothing can be read
// from zoredi or boxPick before that call.
class ZorediTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // kChips ends with its own closing tag, so swapping the first closing tag for it appends
        // the six chips to the symbol table and leaves the definition well formed. If the tag is
        // missing, the assertion stops here instead of letting replace throw on npos.
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        // Assigned here and run later, so edits a test makes to the room or to bundle.text after
        // SetUp are in place when the machine is built.
        machineOf = [this] { return BuildZoredi(); };
    }

    Zoredi* BuildZoredi() {
        auto* object = slottest::StickyMachineObject();
        const auto text = [](engine::GameObject* parent, const char* name) {
            return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
        };
        const auto scene = holdtest::LaySceneTexts(object);
        pools = scene.Pools;
        counter = scene.Counter;
        total = scene.Total;
        auto* tip = scene.Tip;
        auto* reward = scene.Reward;
        // The flash sits under the reward object and the count effect under the tip object, both
        // supplied by LaySceneTexts. Watch reads the active state of the flash, while the counting
        // behaviour reports how often its animation state is entered; the two numbers can differ.
        flash = engine::GameObject::Create("Flash", reward);
        flash->AddComponent<engine::RectTransform>();
        flashAnimator = flash->AddComponent<animator::Animator>();
        flashAnimator->states = "kuang_1_1:0.4";
        flashAnimator->AddBehaviour<Entries>("kuang_1_1", flashEntries);
        countEffect = engine::GameObject::Create("CountAddEffect", tip);
        countEffect->AddComponent<engine::RectTransform>();
        countAnimator = countEffect->AddComponent<animator::Animator>();
        countAnimator->states = "kuang_002:1.5";
        // The order fixes the indices used by the tests: locks[0] is the major's lock and locks[1]
        // the grand's.
        for (const char* name : {"JackPotMajorLockRect", "JackPotGrandLockRect"})
            locks.push_back(engine::GameObject::Create(name, object)->AddComponent<engine::RectTransform>()->gameObject());
        // The lock tip (closed, as the scene has it), its two places and the light over the pools.
        lockTip = engine::GameObject::Create("JackpotEnableTip", object)->AddComponent<engine::RectTransform>();
        lockTip->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        lockTipText = text(lockTip->gameObject(), "Text");
        // The name takes tipPlaces.size() + 1 before the push, giving PlaceHolder1 at x -120 and
        // PlaceHolder2 at x 80. Both share y 240, so x alone tells a test which place the tip
        // took.
        for (float x : {-120.0f, 80.0f}) {
            auto* place = engine::GameObject::Create("JackpotEnableTipPlaceHolder" + std::to_string(tipPlaces.size() + 1),
                                                     object)
                              ->AddComponent<engine::RectTransform>();
            place->anchoredPosition = engine::Vector2(x, 240.0f);
            tipPlaces.push_back(place);
        }
        sweep = engine::GameObject::Create("JackpotEnableTipEffectRect", object)->AddComponent<engine::RectTransform>();
        auto* backgrounds = engine::GameObject::Create("JackpotBgList", object);
        // The z of 5 is deliberately not zero in effect: the taller-screen test can see it become
        // 0, and the reference-screen test can see that the position was left untouched. Both
        // objects bear the same name, so tests reach them through poolBackgrounds, left one first.
        for (float x : {-420.0f, 420.0f}) {
            auto* bg = engine::GameObject::Create("JackpotBg", backgrounds);
            bg->transform()->SetLocalPosition(engine::Vector3(x, 300.0f, 5.0f));
            poolBackgrounds.push_back(bg->transform());
        }
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        popup->gameObject()->SetActive(false);
        // Two tips of one class differ by Type: the special one offers the boxes, the normal one
        // announces free spins whose mode is already known. The resumption tests check which of
        // the two opens.
        boxPick = StartTip(object, "FreeSpinStartStartTip_Zoredi", TipFreeSpinStartStart_Zoredi::SpecialType);
        plainTip = StartTip(object, "FreeSpinStartStartTip", TipFreeSpinStartStart_Zoredi::NormalType);
        // The controller goes on last, after its whole scene is laid out, so whatever it looks up
        // when it wakes or starts is already there. The eight frames below give it time to start
        // before a test touches it.
        zoredi = object->AddComponent<Zoredi>();
        machine = zoredi;
        holdtest::AnswerReSpinCountChanges(this);
        slottest::MachineFixture::Frames(8);
        return zoredi;
    }

    // A start tip as the bundle lays it out: the boxes, the prize panels with their pictures, the count and OK.
    TipFreeSpinStartStart_Zoredi* StartTip(engine::GameObject* parent, const char* name, const char* type) {
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        const auto part = [](engine::GameObject* under, const char* partName) {
            auto* child = engine::GameObject::Create(partName, under);
            child->AddComponent<engine::RectTransform>();
            return child;
        };
        // Both boxes get the same button and the same two animator states, one looping and one
        // played once, so a test can tell a chosen box from the other by the name of the state it
        // is in.
        for (const char* box : {"Box1", "Box2"}) {
            auto* made = part(object, box);
            made->AddComponent<engine::Button>();
            made->AddComponent<animator::Animator>()->states = "baoxiang_1:1:loop, baoxiang_2:0.9";
        }
        part(object, "RespinRect");
        part(object, "BgIcon");
        auto* free = part(object, "FreespinRect");
        part(free, "Count")->AddComponent<engine::Image>();
        part(free, "Wild")->AddComponent<engine::Image>();
        part(part(object, "Panel"), "Count")->AddComponent<engine::Text>();
        part(object, "Ok")->AddComponent<engine::Button>();
        // Inactive until shown, as the bundle holds it: it wakes under its machine and takes its answer into its seat.
        object->SetActive(false);
        auto* tip = object->AddComponent<TipFreeSpinStartStart_Zoredi>();
        // Type is set while the object is still inactive, so it is in place by the time the tip
        // first wakes.
        tip->Type = type;
        // Three pictures for each list, matching the indices 0 to 2 that CountSprite and
        // WildSprite can return. Names and widths differ (10, 11, 12 against 20, 21, 22), so no
        // picture can pass for another.
        for (int i = 0; i < 3; ++i) {
            tip->CountSprs.push_back(engine::Sprite::Placeholder("count" + std::to_string(i), 10.0f + i, 10.0f));
            tip->WildCountSprs.push_back(engine::Sprite::Placeholder("wild" + std::to_string(i), 20.0f + i, 10.0f));
        }
        object->SetActive(false);
        return tip;
    }

    // The room's strips: the definition's own, then the free-spin sets of modes 2, 3 and 4, each reel's strip
    // ending in 2, 3 and 4 (the first symbol of the set as the reels store it).
    void RoomStrips() {
        // Rebuilds the room's list so that the set for mode m sits at index m - 1: index 0 is the
        // normal strips, index 1 ends in 2 for mode 2, index 2 ends in 3 for mode 3, index 3 ends
        // in 4 for mode 4. Call it before BuildAndBet, as the tests do.
        room->strip_info.clear();
        auto normal = std::make_shared<ProtoMessage::StripInfo>();
        std::size_t at = 0;
        while ((at = bundle.text.find(" Value=\"", at)) != std::string::npos) {
            // Eight is the length of the searched text, from the leading space to the opening
            // quote. The step lands on the first character of the value and also moves the next
            // search past this match, without which the loop would find the same one for ever.
            at += 8;
            normal->strip.push_back(bundle.text.substr(at, bundle.text.find('"', at) - at));
        }
        // One strip for each of the five reels. A definition with another Value attribute would
        // give a different count and stop the helper here rather than feed the reels something
        // that is no strip.
        ASSERT_EQ(normal->strip.size(), 5u);
        room->strip_info.push_back(normal);
        for (int last = 2; last <= 4; ++last) {
            auto set = std::make_shared<ProtoMessage::StripInfo>();
            set->strip.assign(5, "5.6.7.8.9.1." + std::to_string(last));
            room->strip_info.push_back(set);
        }
    }
    // The first symbol of each reel's free-spin strip the machine turns on (0 for a reel without).
    std::vector<std::int32_t> FreeStripHeads() const {
        // Reads the front entry of each reel's stored list, which is the last number of the
        // strip's text: "5.6.7.8.9.1.3" yields 3, not 5. Since the sets differ in that number
        // alone, five equal heads identify which mode's set is in use. A missing, empty or null
        // entry becomes 0, which matches no mode.
        std::vector<std::int32_t> heads;
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            const auto found = machine->Grid().CurReelSymbolDataListDic_FreeSpin.find(reel);
            heads.push_back(found == machine->Grid().CurReelSymbolDataListDic_FreeSpin.end() || found->second.empty() ||
                                    !found->second.front()
                                ? 0
                                : found->second.front()->Id);
        }
        return heads;
    }

    // A trigger of 8 free spins lands, and the box pick opens.
    void TriggerTheBoxPick() {
        // The reply is queued before Land sends the spin that uses it. The assertions inside
        // return from this helper alone, which is why a caller wraps it in ASSERT_NO_FATAL_FAILURE
        // to stop its own test as well.
        script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 8; });
        Land();
        ASSERT_TRUE(WatchUntil([&] { return boxPick->gameObject()->activeInHierarchy(); }, 10.0f));
        EXPECT_TRUE(boxPick->BoxesOpen());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game clock stands while the pick is open";
    }
    // The server's answer to the box pressed.
    void Answer(bool reSpin, std::int32_t freeSpins = 0, std::int32_t mode = 0) {
        // The answer goes out through the dispatcher as a server message would, not by a call on
        // the tip, so the pick's own subscription and its state decide what happens. Sent while no
        // box has been pressed, it is dropped. For a re-spin prize the spins and the mode stay 0.
        auto answer = std::make_shared<Svr_ZorediMiniGameEventData>();
        answer->Svr_ZorediMiniGameResp_N = std::make_shared<ProtoMessage::ZorediMiniGameResp>();
        answer->Svr_ZorediMiniGameResp_N->is_re_spin = reSpin;
        answer->Svr_ZorediMiniGameResp_N->free_spin_num = freeSpins;
        answer->Svr_ZorediMiniGameResp_N->feature_mode = mode;
        Dispatcher::Dispatch(TipFreeSpinStartStart_Zoredi::ResultEvent, answer);
    }

    // Each step also notes the collection's total whenever its text changes.
    void Watch() {
        // Sampled before the step, so flashes grows on the change from hidden to shown. A flash
        // replayed while it is still visible is not counted here; flashEntries catches that one.
        const bool flashing = flash != nullptr && flash->activeSelf();
        Step();
        if (flash != nullptr && !flashing && flash->activeSelf()) ++flashes;
        // Collapses repeated texts: an entry is added when the total differs from the last one
        // noted, and while the collection is running. A chip that adds nothing therefore leaves no
        // entry. The empty check must come before back().
        if (total != nullptr && (totals.empty() || totals.back() != total->text) && zoredi->IsReSpinEndingCollectEffect)
            totals.push_back(total->text);
    }
    bool WatchUntil(const std::function<bool()>& done, float seconds = 60.0f) {
        // The condition is tested before each step and once more after the last, so a condition
        // that already holds costs no frame and one met on the last frame still counts. Handing in
        // a lambda that returns false simply runs the full time: 5 s is 225 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            if (done()) return true;
            Watch();
        }
        return done();
    }

    // One reply: the grid (top row first), the re-spins left, the win and the jackpot results.
    void Reply(std::vector<std::int32_t> grid, int reSpinsLeft, std::int64_t win = 0,
               HoldCollection::Results jackpots = {}) {
        // The lambda captures by value, so the grid and the results live on in the queue after
        // this call returns. Replies are queued in the order the spins will ask for them, one for
        // the trigger and one for each re-spin.
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.re_spin_num = reSpinsLeft;
            reply.win_sum = win;
            reply.jackpot_result = jackpots;
        });
    }

    Zoredi* zoredi = nullptr;
    // Indexed as the jackpot answers are: the first value of an answer shows in pools[0], the
    // fourth in pools[3].
    std::vector<engine::Text*> pools;
    std::vector<engine::GameObject*> locks;
    engine::RectTransform* lockTip = nullptr;
    engine::Text* lockTipText = nullptr;
    std::vector<engine::RectTransform*> tipPlaces;
    engine::RectTransform* sweep = nullptr;
    std::vector<engine::Transform*> poolBackgrounds;
    engine::Text* counter = nullptr;
    engine::Text* total = nullptr;
    engine::GameObject* flash = nullptr;
    engine::GameObject* countEffect = nullptr;
    animator::Animator* countAnimator = nullptr;
    animator::Animator* flashAnimator = nullptr;
    // Counts the times the flash object turns visible, as Watch sees it; flashEntries counts how
    // often its animation starts. A chip whose visit restarts the animation while the flash is
    // still showing raises the second number alone.
    int flashes = 0;
    int flashEntries = 0;
    TipJackpotGot* popup = nullptr;
    TipFreeSpinStartStart_Zoredi* boxPick = nullptr;
    TipFreeSpinStartStart_Zoredi* plainTip = nullptr;
    // The distinct texts of the collection's total in order, so a test can check the order of the
    // visits and the amount each chip adds in one comparison.
    std::vector<std::string> totals;
};

// Five chips: reel 0 top (x5), reel 1 middle (x5), reel 2 bottom (mini), reel 3 top (x10), reel 4 bottom (x5).
const std::vector<std::int32_t> kFiveChips = {16, 1, 2, 17, 3,  //
                                              4, 16, 5, 6, 7,   //
                                              1, 2, 26, 3, 16};
// The same with a chip 17 landed on reel 2's top row.
const std::vector<std::int32_t> kSixChips = {16, 1, 17, 17, 3,  //
                                             4, 16, 5, 6, 7,    //
                                             1, 2, 26, 3, 16};

TEST_F(ZorediTest, ARespinSeriesHoldsEveryChipResetsTheCounterOnANewChipAndCollectsChipByChipBeforeSpinEnd) {
    BuildAndBet();
    // The six replies are the trigger and five re-spins. The count they carry runs 3, 2, 3, 2, 1,
    // 0: it goes back to 3 with the sixth chip and the series ends at 0. That makes six spins in
    // all, which the SpinStart count at the end confirms.
    Reply(kFiveChips, 3);
    Reply(kFiveChips, 2);
    Reply(kSixChips, 3);
    Reply(kSixChips, 2);
    Reply(kSixChips, 1);
    Reply(kSixChips, 0, 253500, holdtest::Results({{0, 250000}}));
    Land();
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinRecord()->IsReSpinning; }));

    // The trigger's five chips are on the sticky layer, last reel first, each reel from the top.
    const auto& copies = zoredi->StickyLayer.Copies();
    // copies refers to the live list, so the later size checks on the same name see the chip that
    // a re-spin adds, with no need to fetch it again.
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies.front().Reel, 4);
    EXPECT_EQ(copies.back().Reel, 0);
    for (const auto& cell : copies) {
        // Each entry of the copy list is followed to the symbol on the sticky grid, so the list
        // and the grid are proved to agree. Rows count from the bottom: the chip in a reply's top
        // row has Row 2.
        SymbolController* copy = (*machine->Grid().CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
        ASSERT_NE(copy, nullptr) << "reel " << cell.Reel << " row " << cell.Row;
        EXPECT_TRUE(copy->IsSticky);
        EXPECT_EQ(copy->CurSymbolData->Id, cell.SymbolId);
        if (cell.SymbolId == 16) {
            // A chip's label shows its multiple times the bet: 5 x 100 is 500. The null check
            // comes first because the next line follows the pointer.
            ASSERT_NE(Zoredi::LabelOf(*copy), nullptr);
            EXPECT_EQ(Zoredi::LabelOf(*copy)->Num(), 500) << "a x5 chip at a bet of 100";
        }
    }
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 3);
    EXPECT_EQ(counter->text, "3");

    // The first re-spin lands no chip: one used up.
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 2 && !machine->SpinRecord()->IsSpinning; }));
    // The trigger raised the first SpinEnd, so the second belongs to the first re-spin. Its reply
    // repeats the five chips with a count of 2, so nothing new is held.
    EXPECT_EQ(counter->text, "2");
    EXPECT_EQ(copies.size(), 5u);
    // The second lands a chip on reel 2: copied at once, the counter back to 3.
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") == 3; }));
    EXPECT_EQ(copies.size(), 6u);
    EXPECT_EQ(copies.back().Reel, 2);
    EXPECT_EQ(copies.back().Row, 2);
    EXPECT_EQ(counter->text, "3");
    EXPECT_TRUE(countEffect->activeSelf()) << "the counter's effect plays with the new chip";
    // One more step is needed because an animator takes up its state on its next update, not at
    // the moment the object is shown.
    Watch();
    EXPECT_EQ(countAnimator->CurrentStateName(), Zoredi::CountAddState);
    // Runs 1.6 s without a condition, a little longer than the 1.5 s the effect plays, so the
    // checks below see it switched off again.
    WatchUntil([] { return false; }, 1.6f);
    EXPECT_FALSE(countEffect->activeSelf()) << "for 1.5 s";
    EXPECT_FALSE(countAnimator->enabled());
    EXPECT_EQ(countAnimator->CurrentStateName(), "");
    // The fourth spin is the third re-spin: the trigger comes first, then one re-spin without a
    // new chip and one with the sixth chip.
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinStart") == 4; }));
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 2) << "the reply's 3 held, one used by this re-spin";

    // The last re-spin: the reels settle on one frame and the collection begins on the next, so what listens to
    // the screen hears the settled grid before the first chip; then it visits reel by reel from the left, each reel
    // from the top.
    ScreenOrder heard;
    // The listener stays installed just until the first chip has been visited. The frame on which
    // the reels settle must leave its list empty, and the single Watch that follows must add
    // exactly the opening line and the first total.
    engine::ScreenListener::Install(&heard);
    ASSERT_TRUE(WatchUntil([&] { return zoredi->IsReSpinEndingCollectData; }));
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning);
    EXPECT_FALSE(zoredi->IsReSpinEndingCollectEffect) << "no chip visited on the frame the reels settled";
    EXPECT_TRUE(heard.collection.empty());
    Watch();
    engine::ScreenListener::Uninstall(&heard);
    const std::vector<std::string> begun = {"collecting 6 chips", "total 500"};
    EXPECT_EQ(heard.collection, begun);
    const int endsBefore = Count("SpinEnd");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") > endsBefore; }, 20.0f));
    EXPECT_TRUE(zoredi->IsReSpinEndingCollectEffectComplete) << "SpinEnd comes after the collection";
    // Visits go from the left reel to the right and down each reel: x5 gives 500, x5 1,000, reel
    // 2's new x10 2,000, the mini chip below it adds its result of 250,000 for 252,000, x10 makes
    // 253,000 and the last x5 253,500. That equals the win in the reply.
    const std::vector<std::string> expected = {"500", "1,000", "2,000", "252,000", "253,000", "253,500"};
    EXPECT_EQ(totals, expected);
    EXPECT_EQ(flashes, 6) << "the total flashes once per chip";
    // Six chips give six appearances but seven starts of the animation, because the mini chip's
    // visit plays it twice while the flash remains visible.
    EXPECT_EQ(flashEntries, 7) << "its animation plays from the start at every visit, the pool chip's two back to back";
    EXPECT_FALSE(flash->activeSelf());
    // The collection takes a jackpot result out of the spin record as it visits the chip it
    // belongs to, so a result left in the list would mean that no chip was paid with it.
    EXPECT_TRUE(machine->SpinRecord()->JackpotResultList->empty()) << "the mini chip claimed its result";

    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 20.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 3) << "the bet, the opening spin's coins, then the series' balance";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Count("SpinStart"), 6);
}

TEST_F(ZorediTest, ACollectionHoldAMachineAddsStopsTheCollectionBeforeItsNextChipUntilItIsReleased) {
    bool held = false;
    BuildAndBet();
    // The hold is a predicate the machine asks again as it goes, so flipping the captured bool
    // starts and ends it. It can be added only after BuildAndBet, since zoredi is null before.
    zoredi->CollectionHolds.Add("Banner", [&held] { return held; });
    Reply(kFiveChips, 1);
    Reply(kFiveChips, 0, 252500, holdtest::Results({{0, 250000}}));
    Land();
    // Stops on the frame on which the first total is noted, so the hold set next falls between the
    // first chip and the second. The 5 s that follow would let further chips be visited if the
    // hold were ignored.
    ASSERT_TRUE(WatchUntil([&] { return totals.size() == 1; }));
    held = true;
    const int endsBefore = Count("SpinEnd");
    WatchUntil([] { return false; }, 5.0f);
    EXPECT_EQ(totals, std::vector<std::string>{"500"}) << "no chip is visited while the hold holds";
    EXPECT_EQ(Count("SpinEnd"), endsBefore);
    EXPECT_TRUE(zoredi->IsCollecting());

    held = false;
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinEnd") > endsBefore; }, 20.0f));
    // Continues from 500 and does not start over: x5 makes 1,000, the mini's 250,000 makes
    // 251,000, x10 makes 252,000 and the last x5 252,500. Each chip appears once, so none was
    // skipped or paid twice by the pause.
    const std::vector<std::string> expected = {"500", "1,000", "251,000", "252,000", "252,500"};
    EXPECT_EQ(totals, expected) << "the collection goes on where it stopped";
}

TEST_F(ZorediTest, ALandedChipPulsesOnTheFirstReelsAndOnTheFourthOnlyWithThreeChipsUpToIt) {
    const struct {
        // In the first case reels 0 to 3 hold a chip each, so the fourth reel's chip pulses too;
        // the chip on the last reel stays still, as does the plain symbol at reel 0, row 1. In the
        // second case reel 3's chip is only the second one up to that reel, so it stays still
        // while reel 0's pulses.
        const char* name;
        std::vector<std::int32_t> grid;
        std::vector<std::pair<int, int>> pulsing, still;  // (reel, row from the bottom)
    } cases[] = {
        {"four chips up to reel 3", kFiveChips, {{0, 2}, {1, 1}, {2, 0}, {3, 2}}, {{4, 0}, {0, 1}}},
        {"two chips up to reel 3", {16, 1, 2, 17, 16, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5}, {{0, 2}}, {{3, 2}, {4, 2}}},
    };
    BuildAndBet();
    for (const auto& c : cases) {
        Reply(c.grid, 0);
        Dispatcher::Dispatch("Spin");
        // Holds the largest scale seen for each cell over the whole spin, because the pulse is
        // over by the end and the final scale would not show it. A cell never seen keeps the map's
        // default of 0, so it fails the check for 1.0 instead of passing for still.
        std::map<std::pair<int, int>, float> largest;
        // 270 frames, or 6 s, must cover the whole spin and its pulses; the assertion after the
        // loop fails if the spin is still running by then.
        for (int frame = 0; frame < 45 * 6; ++frame) {
            Step();
            for (int reel = 0; reel < 5; ++reel) {
                const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
                for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
                    // A cell may be empty at a given moment of the spin, so it is skipped before
                    // its transform is read.
                    if (cells[static_cast<std::size_t>(row)] == nullptr) continue;
                    float& most = largest[{reel, row}];
                    most = std::max(most, cells[static_cast<std::size_t>(row)]->transform()->localScale().x);
                }
            }
        }
        ASSERT_FALSE(machine->SpinRecord()->IsSpinning) << c.name;
        for (const auto& at : c.pulsing)
            EXPECT_NEAR(largest[at], 1.12f, 0.02f) << c.name << ": reel " << at.first << " row " << at.second;
        for (const auto& at : c.still)
            EXPECT_EQ(largest[at], 1.0f) << c.name << ": reel " << at.first << " row " << at.second;
        EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0][2]->transform()->localScale().x, 1.0f)
            << "back to its size";
    }
}

TEST_F(ZorediTest, AFullGridsType3JackpotOpensThePopupAndTheClockStopsOnlyWhileItIsOpen) {
    BuildAndBet();
    std::vector<std::int32_t> full(15, 16);
    // Index 14 is the last entry, reel 4's bottom row. The grid then holds fourteen x5 chips and
    // one minor chip: the result of type 1 belongs to that chip, while the result of type 3
    // belongs to no chip but to the grid being full.
    full[14] = 27;
    Reply(full, 0, 1070000, holdtest::Results({{3, 1000000}, {1, 64000}}));
    Dispatcher::Dispatch("Spin");
    // Two separate flags, since the clock can break the rule in two ways: by standing while the
    // pop-up is closed or by running while it is open. Both are sampled after every step, so a
    // single wrong frame is enough to fail.
    bool stoppedWhileClosed = false, runningWhileOpen = false;
    long long closedAt = -1, endAt = -1;
    // 45 * 3 / 2 is whole-number arithmetic and gives 67, so the pop-up is closed on its 67th open
    // frame, about 1.5 s. Once closedAt is set, neither the count nor the close is reached again.
    int openFrames = 0;
    for (int frame = 0; frame < 45 * 40 && endAt < 0; ++frame) {
        Watch();
        const bool open = popup->IsShowing();
        if (open && engine::Time::timeScale() != 0.0f) runningWhileOpen = true;
        if (!open && engine::Time::timeScale() == 0.0f) stoppedWhileClosed = true;
        // The player reads the pop-up for 1.5 s, then it closes.
        if (open && closedAt < 0 && ++openFrames == 45 * 3 / 2) {
            EXPECT_EQ(popup->Value, 1000000);
            EXPECT_EQ(popup->Type, 0) << "the full grid's result shows the grand tier's picture";
            // 14 x 500 is 7,000, and the minor's 64,000 makes 71,000. The 1,000,000 in the pop-up
            // must not appear in this text.
            EXPECT_EQ(total->text, "71,000") << "14 x5 chips and the minor's result; the pop-up's value is apart";
            popup->HideMe();
            // Times are taken as frame numbers and not from the game clock, which stands still
            // while the pop-up is open and would give a wrong interval.
            closedAt = engine::Time::frameCount();
        }
        if (closedAt >= 0 && Count("SpinEnd") == 1) endAt = engine::Time::frameCount();
    }
    ASSERT_GE(closedAt, 0) << "the pop-up opened";
    ASSERT_GE(endAt, 0) << "SpinEnd followed";
    EXPECT_FALSE(stoppedWhileClosed);
    EXPECT_FALSE(runningWhileOpen);
    // 0.6 s is 27 frames; the tolerance of 0.1 s accepts 23 to 31.
    EXPECT_NEAR(static_cast<double>(endAt - closedAt) / 45.0, 0.6, 0.1) << "SpinEnd 0.6 s after the close";
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 20.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ZorediTest, TheJackpotsItsRecordNamesAreTheReplysUntilTheNextSpinThoughTheCollectionClaimsThem) {
    // What lumora play books as the spin's jackpots, paid with its own coins: the reply's results, which the
    // collection takes from the spin record as it visits their chips; none once the next spin is out unanswered.
    BuildAndBet();
    ASSERT_TRUE(machine->Recorded.PaidApartInSpinCoins);
    std::vector<std::int32_t> full(15, 16);
    full[14] = 27;
    Reply(full, 0, 1070000, holdtest::Results({{3, 1000000}, {1, 64000}}));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(WatchUntil([&] {
        // The condition also acts: it closes the pop-up on the first check that finds it open.
        // Without this the series would wait on the pop-up with the game clock stopped and never
        // reach its end.
        if (popup->IsShowing()) popup->HideMe();
        return Count("SpinReEndBackToGame") == 1;
    }));
    // 1,000,000 for the full grid and 64,000 for the minor. The sum must survive the collection,
    // which has by now taken both results from the spin record.
    EXPECT_EQ(machine->Recorded.WinPaidApart, 1064000);
    Dispatcher::Dispatch("Spin");
    // No reply is queued for this spin. The two frames show that sending it is enough to clear the
    // amount, before any answer of its own.
    slottest::MachineFixture::Frames(2);
    EXPECT_EQ(machine->Recorded.WinPaidApart, 0);
}

TEST_F(ZorediTest, AResumedSeriesHoldsTheRoomsStickyChipsAndPlaysItsRespinsLeft) {
    // Describes a series broken off with two re-spins to go. sticky_list uses the layout of a
    // reply's grid, top row first.
    room->respin_left_count = 2;
    room->already_respin_count = 4;
    room->sticky_list = kFiveChips;
    // The replies are queued before the machine is built because a resumed series starts its
    // re-spins by itself, without a press.
    Reply(kFiveChips, 1);
    Reply(kFiveChips, 0, 3500);
    BuildAndBet();
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 5.0f));
    EXPECT_EQ(zoredi->StickyLayer.Copies().size(), 5u);
    EXPECT_EQ(counter->text, "2");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    EXPECT_EQ(Count("SpinStart"), 2) << "the two re-spins left, then the collection";
    // Three x5 chips at 500 and one x10 at 1,000 make 2,500. The mini chip is visited too, but
    // without a result in the reply it leaves the total as it was.
    EXPECT_EQ(totals.back(), "2,500") << "no mini result in the reply: the mini chip adds nothing";
}

TEST_F(ZorediTest, TheWindowOpensOnTheLastResultOfThePlayersMachineRecordAndASpinRecordsItsOwn) {
    // The record is the process's own: later tests start without it.
    struct RecordReset {
        // A destructor does the reset so that it also happens when an assertion leaves the test
        // early.
        ~RecordReset() { ClientBase::SlotMachineData_N = nullptr; }
    } reset;
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    // One entry more than the grid: it is left out.
    std::vector<std::int32_t> last = kFiveChips;
    // A sixteenth entry would give row 2 - 3, which is below the grid, so it has to be ignored and
    // not placed.
    last.push_back(17);
    ClientBase::SlotMachineData_N->LastResult_ServerData = last;
    BuildAndBet();
    // Entry i sits on reel i mod 5, row 2 - i div 5 counted from the bottom.
    for (std::size_t i = 0; i < kFiveChips.size(); ++i) {
        // Entry 0 is reel 0, row 2; entry 6 is reel 1, row 1; entry 14 is reel 4, row 0.
        const auto reel = static_cast<std::int32_t>(i % 5), row = 2 - static_cast<std::int32_t>(i / 5);
        SymbolController* cell = machine->Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)].get();
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->CurSymbolData, nullptr);
        EXPECT_EQ(cell->CurSymbolData->Id, kFiveChips[i]) << "reel " << reel << " row " << row;
        // In this grid the ids from 16 up are the chips and the others plain symbols. A chip must
        // wear a label and also stand in the gift grid, as the very same object and not a second
        // one; a plain symbol must have neither.
        const bool chip = kFiveChips[i] >= 16;
        EXPECT_EQ(Zoredi::LabelOf(*cell) != nullptr, chip) << "reel " << reel << " row " << row;
        EXPECT_EQ((*machine->Grid().CurReelSymbolResultGiftSymbolListDic)[reel][static_cast<std::size_t>(row)].get(),
                  chip ? cell : nullptr);
    }
    SymbolController* x5 = machine->Grid().CurReelSymbolResultListDic[0][2].get();
    EXPECT_EQ(Zoredi::LabelOf(*x5)->Num(), 500) << "a x5 chip at the bet of 100";
    // The x5 chip has id 16 but is drawn with the picture of the generic chip 12; its own value
    // comes from the label.
    EXPECT_EQ(x5->SymbolSpriteNameSet, "12");

    Reply(kSixChips, 0);
    Land();
    // The spin has replaced the stored sixteen entries with its own grid of fifteen, so the window
    // would next open on that result.
    ASSERT_NE(ClientBase::SlotMachineData_N->LastResult_ServerData, std::nullopt);
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResult_ServerData, kSixChips);
}

TEST_F(ZorediTest, OnATallerScreenThePoolBackgroundsMoveUpByHalfTheExtraHeight) {
    struct ScreenBack {
        // Reads the current size when it is constructed, so it has to be declared before
        // SetResolution. The destructor restores it even if an assertion returns early, so later
        // tests start on the usual screen.
        int width = engine::Screen::width(), height = engine::Screen::height();
        ~ScreenBack() { engine::Screen::SetResolution(width, height); }
    } back;
    // 4:3 against the 16:9 reference: a ratio of 4/3, so y grows by (4/3 - 1) / 2.
    engine::Screen::SetResolution(1024, 768);
    BuildAndBet();
    ASSERT_EQ(zoredi->JackpotBgListTransforms.size(), 2u);
    for (engine::Transform* bg : poolBackgrounds) {
        // 300 x (1 + (4/3 - 1) / 2) is 300 x 7/6, which is 350. The move also sets z from 5 to 0
        // and leaves x alone.
        EXPECT_NEAR(bg->localPosition().y, 350.0f, 0.1f);
        EXPECT_EQ(bg->localPosition().z, 0.0f);
    }
    EXPECT_EQ(poolBackgrounds[0]->localPosition().x, -420.0f);
}

TEST_F(ZorediTest, OnTheReferenceScreenThePoolBackgroundsStay) {
    BuildAndBet();
    // Compares the whole vector, z included: on the reference ratio the adjustment must not run at
    // all, as it would have set z to 0.
    EXPECT_EQ(poolBackgrounds[1]->localPosition(), engine::Vector3(420.0f, 300.0f, 5.0f));
}

TEST_F(ZorediTest, ASpinWithoutAnswerAfterAFullGridCollectsNothingAgain) {
    BuildAndBet();
    // Fifteen x5 chips at a bet of 100 give 7,500, with no jackpot result and no re-spins left, so
    // this one reply goes straight to its collection.
    Reply(std::vector<std::int32_t>(15, 16), 0, 7500);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 30.0f));
    const int ends = Count("SpinEnd");
    // The next spin's answer never comes: the stored reply is still the full grid's.
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(2);
    // Ends the waiting spin without a reply. The 5 s that follow leave time for a second
    // collection of the old grid to show itself; exactly one more SpinEnd and the cleared flags
    // rule it out.
    Dispatcher::Dispatch("LoadingLoginLost");
    slottest::MachineFixture::Frames(45 * 5);
    EXPECT_EQ(Count("SpinEnd"), ends + 1);
    EXPECT_FALSE(zoredi->IsReSpinEndingCollectData);
    EXPECT_FALSE(machine->SpinRecord()->IsReSpin);
    const auto update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->UpdateChipsResp_N->command, "Bet") << "only the bet given back, not the last reply's coins";
}

TEST_F(ZorediTest, BelowTheGrandMinimumTheGrandChipStaysOffTheTurningReels) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    info->major_min_bet = 200;
    info->grand_min_bet = 1000;
    room->zoredi_jackpot_info.push_back(info);
    // Only the grand chip keeps a weight in the table, and every reel turns generic chips alone.
    for (const char* weighted : {"Chip_5_10", "Chip_10_10", "Mini_0_1", "Minor_0_1"}) {
        // Replaces the name that carries the weight, leaving the symbol and its id in place, so
        // chips 16, 17, 26 and 27 remain valid but the feed has nothing but chip 28 to draw.
        const auto at = bundle.text.find(weighted);
        ASSERT_NE(at, std::string::npos) << weighted;
        bundle.text.replace(at, std::string(weighted).size(), "x_0_0");
    }
    // Every strip becomes generic chips alone, so each cell that turns past has to be given a chip
    // from the weighted table. The search resumes at the start of the new value, which does not
    // contain the searched text.
    for (std::size_t at = 0; (at = bundle.text.find(" Value=\"", at)) != std::string::npos;) {
        at += 8;
        bundle.text.replace(at, bundle.text.find('"', at) - at, "12.12.12.12.12.12");
    }
    BuildAndBet();
    EXPECT_TRUE(locks[0]->activeSelf()) << "a bet of 100 is below the major's 200";
    EXPECT_TRUE(locks[1]->activeSelf());
    // The chips the reels' cells show while they turn, before the result lands, over one spin.
    const auto shownWhileTurning = [&] {
        // Counts how often each chip id is seen over one spin. The frames after the result is in
        // are left out, because from then on the cells show the reply's grid and not what the feed
        // chose.
        std::map<std::int32_t, int> shown;
        Dispatcher::Dispatch("Spin");
        const int ends = Count("SpinEnd");
        for (int frame = 0; frame < 20 * 45 && Count("SpinEnd") == ends; ++frame) {
            Step();
            if (!machine->SpinRecord()->IsSpinning || machine->SpinRecord()->IsSpinResult) continue;
            for (const auto& [reel, cells] : machine->Grid().CurReelSymbolListDic) {
                for (const auto& cell : cells) {
                    if (cell && cell->CurSymbolData && cell->CurSymbolData->Id >= 16) {
                        ++shown[cell->CurSymbolData->Id];
                        EXPECT_NE(Zoredi::LabelOf(*cell), nullptr) << "a fed chip wears its label";
                    }
                }
            }
        }
        EXPECT_GT(Count("SpinEnd"), ends);
        return shown;
    };
    auto shown = shownWhileTurning();
    // count is used instead of the index operator, which would insert the key and make a later
    // check of its absence fail.
    EXPECT_EQ(shown.count(28), 0u) << "the grand chip shows as the mini or the minor";
    EXPECT_GT(shown[26] + shown[27], 0);
    // Raised to the grand minimum: the lock goes, and the turning reels show the only weighted chip as it is.
    bet->BetIndex = 2;
    // Raising the bet to the grand minimum lifts both locks, since 1000 is above the major's 200
    // as well.
    bet->Bet = 1000;
    bet->UserBetType = 1;
    Dispatcher::Dispatch("Bet", bet);
    Step();
    EXPECT_FALSE(locks[0]->activeSelf());
    EXPECT_FALSE(locks[1]->activeSelf());
    shown = shownWhileTurning();
    EXPECT_GT(shown[28], 0);
    EXPECT_EQ(shown.count(26) + shown.count(27), 0u);
}

// What a screen listener hears of the lock tip.
struct TipsHeard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == JackpotTipMotion::ShownAt && text != "hidden") tips.emplace_back(text);
        hidden += where == JackpotTipMotion::ShownAt && text == "hidden" ? 1 : 0;
        if (where == Zoredi::ShownLocks) locks.emplace_back(text);
    }
    std::vector<std::string> tips, locks;
    int hidden = 0;
};

TEST_F(ZorediTest, BelowTheMinimumBetsTheTipPopsInAtItsPlaceAndTheLightSweepsTheWayTheBetMoved) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    info->major_min_bet = 200;
    info->grand_min_bet = 1000;
    room->zoredi_jackpot_info.push_back(info);
    TipsHeard heard;
    engine::ScreenListener::Install(&heard);
    // Adding 0.5 rounds to the nearest frame, as the cast alone would cut down a product that
    // falls just short of a whole number: 0.4 s gives 18.
    const auto frames = [](float seconds) { return static_cast<int>(seconds * 45.0f + 0.5f); };
    const auto scale = [&] { return lockTip->transform()->localScale().x; };

    // The first bet, 100, is below both minimums: the tip owed opens at its first place, the light runs as for a
    // lowered bet.
    BuildAndBet();
    EXPECT_TRUE(locks[0]->activeSelf());
    EXPECT_TRUE(locks[1]->activeSelf());
    ASSERT_TRUE(lockTip->gameObject()->activeSelf());
    EXPECT_EQ(lockTipText->text,
              "Minimum bet of <color=#FFFF00FF>200</color>, <color=#FFFF00FF>1,000</color> to qualify for the Major "
              "and Grand Jackpot!");
    EXPECT_EQ(lockTip->anchoredPosition.x, tipPlaces[0]->anchoredPosition.x);
    EXPECT_EQ(lockTip->anchoredPosition.y, tipPlaces[0]->anchoredPosition.y);
    ASSERT_TRUE(sweep->gameObject()->activeSelf());
    EXPECT_LT(sweep->anchoredPosition.x, JackpotBetLock::SweepX);
    EXPECT_GT(sweep->anchoredPosition.x, 0.0f) << "one frame into a 1 s crossing from the right";
    EXPECT_GT(scale(), 0.0f);
    EXPECT_LT(scale(), 1.0f);
    slottest::MachineFixture::Frames(frames(JackpotTipMotion::PopSeconds));
    EXPECT_NEAR(scale(), 1.0f, 1e-3f) << "popped in after 0.4 s";
    slottest::MachineFixture::Frames(frames(JackpotTipMotion::SweepSeconds - JackpotTipMotion::PopSeconds) + 1);
    EXPECT_FALSE(sweep->gameObject()->activeSelf()) << "the light hides once across";
    EXPECT_FLOAT_EQ(sweep->anchoredPosition.x, -JackpotBetLock::SweepX);
    // Stops a few frames short of the pop-out, and the next wait adds the same three frames back,
    // so the checks fall clearly on either side of it.
    slottest::MachineFixture::Frames(frames(JackpotTipMotion::OutAt - JackpotTipMotion::SweepSeconds) - 3);
    EXPECT_TRUE(lockTip->gameObject()->activeSelf()) << "still read just before its pop-out";
    EXPECT_NEAR(scale(), 1.0f, 1e-3f);
    slottest::MachineFixture::Frames(frames(JackpotTipMotion::PopSeconds) + 3);
    EXPECT_FALSE(lockTip->gameObject()->activeSelf()) << "gone after its pop-out";
    EXPECT_NEAR(scale(), 0.0f, 1e-3f);

    // Raised to 200: the major unlocks, the grand text opens at the second place, the light runs from the left.
    bet->BetIndex = 1;
    bet->UserBetType = 1;
    Dispatcher::Dispatch("Bet", bet);
    slottest::MachineFixture::Frames(1);
    EXPECT_FALSE(locks[0]->activeSelf());
    EXPECT_TRUE(locks[1]->activeSelf());
    ASSERT_TRUE(lockTip->gameObject()->activeSelf());
    EXPECT_EQ(lockTipText->text, "Minimum bet of <color=#FFFF00FF>1,000</color> to qualify for the Grand Jackpot!");
    // With one minimum left to reach, the tip moves to the second place, beside the text that
    // names the grand alone.
    EXPECT_EQ(lockTip->anchoredPosition.x, tipPlaces[1]->anchoredPosition.x);
    // After one frame the light is still left of the middle but has left its starting point, which
    // shows that a raised bet sends it from left to right.
    EXPECT_LT(sweep->anchoredPosition.x, 0.0f);
    EXPECT_GT(sweep->anchoredPosition.x, -JackpotBetLock::SweepX);
    // Raised again mid-pop to 1000: the grand unlocks; the light alone starts over, the tip plays on.
    slottest::MachineFixture::Frames(frames(0.5f));
    // Half a second is longer than the 0.4 s pop-in and shorter than the light's 1 s crossing, so
    // this bet arrives with the tip fully open and the light under way.
    bet->BetIndex = 2;
    Dispatcher::Dispatch("Bet", bet);
    slottest::MachineFixture::Frames(1);
    EXPECT_FALSE(locks[1]->activeSelf());
    EXPECT_LT(sweep->anchoredPosition.x, -JackpotBetLock::SweepX + 80.0f) << "the light starts over from the left";
    slottest::MachineFixture::Frames(frames(JackpotTipMotion::OutAt + JackpotTipMotion::PopSeconds));
    EXPECT_FALSE(lockTip->gameObject()->activeSelf());
    EXPECT_FALSE(sweep->gameObject()->activeSelf());
    // The light ends at +SweepX after a raised bet, where the first bet left it at -SweepX.
    EXPECT_FLOAT_EQ(sweep->anchoredPosition.x, JackpotBetLock::SweepX);
    // The bar re-sends the bet: nothing shows.
    bet->UserBetType = 0;
    Dispatcher::Dispatch("Bet", bet);
    slottest::MachineFixture::Frames(1);
    EXPECT_FALSE(lockTip->gameObject()->activeSelf());
    EXPECT_FALSE(sweep->gameObject()->activeSelf());
    engine::ScreenListener::Uninstall(&heard);
    const std::vector<std::string> tips = {
        "Minimum bet of 200, 1,000 to qualify for the Major and Grand Jackpot!",
        "Minimum bet of 1,000 to qualify for the Grand Jackpot!"};
    EXPECT_EQ(heard.tips, tips);
    // Four bets reach the machine, but the last one repeats 1000 and changes no lock, so three
    // lines are heard.
    const std::vector<std::string> locksHeard = {"major and grand locked at this bet", "grand locked at this bet",
                                                 "every pool plays at this bet"};
    EXPECT_EQ(heard.locks, locksHeard) << "each change once, not each bet";
    // Two tips opened, for the bets of 100 and 200. The bet of 1000 opened none, so it has nothing
    // to report as gone.
    EXPECT_EQ(heard.hidden, 2) << "each tip reports its going";
}

TEST_F(ZorediTest, ThePoolsShowTheFirstAnswerAtOnceAndCountTowardTheNext) {
    BuildAndBet();
    // Sends the four pool values as the server's answer would arrive; the first belongs to
    // pools[0].
    const auto answer = [](std::vector<std::int64_t> values) {
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = std::move(values);
        Dispatcher::Dispatch("ZorediGetJackPot", data);
    };
    answer({1000, 20000, 300000, 4000000});
    Step();
    EXPECT_EQ(pools[0]->text, "$1,000");
    EXPECT_EQ(pools[3]->text, "$4,000,000");
    answer({1450, 20000, 300000, 4000000});
    Step();
    EXPECT_EQ(pools[0]->text, "$1,000") << "a later answer is counted toward, not jumped to";
    // Two waits: the first proves that the number starts to move within 5 s, the second that it
    // stops on exactly 1,450 and does not step over it.
    ASSERT_TRUE(StepUntil([&] { return pools[0]->text != "$1,000"; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return pools[0]->text == "$1,450"; }, 60.0f));
    // A broadcast makes the next answer jump.
    Dispatcher::Dispatch("JackpotBroadcastMessage");
    // Gives the broadcast a frame of its own before the answer, so the two are not handled as one
    // event.
    Step();
    answer({5000, 20000, 300000, 4000000});
    Step();
    EXPECT_EQ(pools[0]->text, "$5,000");
}

TEST_F(ZorediTest, ABetChangeRescalesThePoolsByTheBetsMultiple) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    // Two stakes with their multiples: 100 shows a pool as it is, 1000 shows it ten times as
    // large.
    for (const auto& [stake, multiple] : std::vector<std::pair<int, double>>{{100, 1.0}, {1000, 10.0}}) {
        auto option = std::make_shared<ProtoMessage::BetInfo>();
        option->bet = stake;
        option->multiplier = multiple;
        info->bet_options.push_back(option);
    }
    room->zoredi_jackpot_info.push_back(info);
    BuildAndBet();
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = std::vector<std::int64_t>{1000, 20000, 300000, 4000000};
    Dispatcher::Dispatch("ZorediGetJackPot", data);
    Step();
    EXPECT_EQ(pools[0]->text, "$1,000");
    bet->BetIndex = 2;
    bet->UserBetType = 1;
    Dispatcher::Dispatch("Bet", bet);
    Step();
    // 1,000 x 10 is 10,000, with no new answer from the server: the last values are kept and
    // scaled again. The pools were at rest on their first answer, so there is no count under way
    // to carry on.
    EXPECT_EQ(pools[0]->text, "$10,000") << "a pool at rest shows at once at the new bet's multiple";
    EXPECT_EQ(pools[3]->text, "$40,000,000");
}

}  // namespace

TEST(ZorediBoxPickPictures, TheCountPictureFollowsTheFreeSpinsAndTheWildPictureTheMode) {
    // The values sit on the edges of the ranges: 7 to 9 give picture 1, 10 to 15 give picture 2,
    // and 6 as well as 16 and above fall back to picture 0.
    const struct {
        std::int32_t freeSpins;
        std::size_t picture;
    } counts[] = {{6, 0}, {7, 1}, {9, 1}, {10, 2}, {15, 2}, {16, 0}, {40, 0}};
    for (const auto& row : counts)
        EXPECT_EQ(TipFreeSpinStartStart_Zoredi::CountSprite(row.freeSpins), row.picture) << row.freeSpins;
    // Modes 2, 3 and 4 map to mode - 2. An optional is needed because picture 0 is a real answer
    // for mode 2 and could not also mean that the mode has none.
    const struct {
        std::int32_t mode;
        std::optional<std::size_t> picture;
    } modes[] = {{0, std::nullopt}, {1, std::nullopt}, {2, 0}, {3, 1}, {4, 2}, {5, std::nullopt}};
    for (const auto& row : modes) EXPECT_EQ(TipFreeSpinStartStart_Zoredi::WildSprite(row.mode), row.picture) << row.mode;
}

TEST_F(ZorediTest, AFreeSpinPrizeReplacesTheTriggersCountAndTurnsTheReelsOnItsModesStrips) {
    RoomStrips();
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(TriggerTheBoxPick());
    // Pressing one box closes the choice for both at once, before any answer, so a second press
    // cannot ask for another prize.
    boxPick->BoxBtn2->Press();
    EXPECT_FALSE(boxPick->BoxesOpen()) << "one box only";
    // No answer yet: the pick waits, past the held pop-ups' time limit.
    WatchUntil([] { return false; }, machine->TipCloseTimeoutSet + 5.0f);
    // The wait outlasts TipCloseTimeoutSet by 5 s: the time limit that closes other pop-ups must
    // not end this one, because the prize is not known until the answer comes.
    ASSERT_TRUE(boxPick->gameObject()->activeInHierarchy());
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning);

    EXPECT_EQ(boxPick->BoxAnimator2->CurrentStateName(), TipFreeSpinStartStart_Zoredi::BoxClosedState);

    Answer(false, 10, 3);
    Watch();
    EXPECT_EQ(boxPick->BoxAnimator2->CurrentStateName(), TipFreeSpinStartStart_Zoredi::BoxOpenState)
        << "the chosen box opens on the answer";
    EXPECT_EQ(boxPick->BoxAnimator1->CurrentStateName(), TipFreeSpinStartStart_Zoredi::BoxClosedState);
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    // The reference follows the live record, so the checks after the first free spin read its new
    // values through the same name.
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.FreeSpinCount, 10) << "the server's count, not the trigger's 8";
    EXPECT_EQ(spin.FreeSpinCountSum, 10);
    EXPECT_EQ(spin.InFreeSpinType, 3);
    EXPECT_EQ(spin.FreeSpinAmountSum, 0) << "the trigger's win is not in the free spins' total";
    EXPECT_EQ(FreeStripHeads(), std::vector<std::int32_t>(5, 3)) << "mode 3 turns on the second set";
    // Ten free spins choose count picture 2 and mode 3 chooses wild picture 1, as the picture test
    // above lays down.
    EXPECT_EQ(boxPick->CountIma->sprite, boxPick->CountSprs[2]);
    EXPECT_EQ(boxPick->WildIma->sprite, boxPick->WildCountSprs[1]);
    EXPECT_FALSE(boxPick->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The first free spin goes by itself and wins 5 more: they add to the count, with no pick.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.free_spin_num = 5; });
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 20.0f));
    // The first free spin uses one of the 10 and wins 5: 10 - 1 + 5 leaves 14 to play, while the
    // sum of spins granted is 10 + 5.
    EXPECT_EQ(spin.FreeSpinCount, 14);
    EXPECT_EQ(spin.FreeSpinCountSum, 15);
    WatchUntil([] { return false; }, 3.0f);
    EXPECT_FALSE(boxPick->gameObject()->activeInHierarchy());
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 1);
}

TEST_F(ZorediTest, AReSpinPrizeGivesThreeReSpinsWithNoChipLiftedAndNoFreeSpins) {
    BuildAndBet();
    // The trigger shows five chips; none of them is held by the prize's re-spins.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.free_spin_num = 8;
        reply.element = kFiveChips;
    });
    Land();
    ASSERT_TRUE(WatchUntil([&] { return boxPick->gameObject()->activeInHierarchy(); }, 10.0f));
    // Boxes are numbered from 1 here, so this is Box1. The call stands in for the button press and
    // opens the way for the answer, which would otherwise be dropped.
    boxPick->OnBoxSelect(1);
    Answer(true);
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 10.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the pick's clock runs again";
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(spin.ReSpinCount, 3);
    // The trigger's grid did show five chips, but these re-spins come from the pick and not from
    // the chips, so the series starts with an empty sticky layer and a chip count of 0.
    EXPECT_TRUE(zoredi->StickyLayer.Copies().empty());
    EXPECT_EQ(zoredi->ChipDataCount, 0);
    EXPECT_FALSE(spin.IsFreeSpin);
    EXPECT_EQ(spin.FreeSpinCount, 0);
    EXPECT_EQ(counter->text, "3");
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0);
    // Three re-spins without a chip, then the series ends and the free spins never start.
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 40.0f));
    // The trigger and the three re-spins. The free spins announced by the trigger are given up for
    // this prize, so no fifth spin follows.
    EXPECT_EQ(Count("SpinStart"), 4);
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning);
    // The pick's opening closed with the prize: no watchdog is left to close it, and none of a later pop-up is held.
    EXPECT_FALSE(machine->HeldTipHolds.Holds()) << "a later pop-up's watchdog would never close it";
    // Runs past the time limit once more: a watchdog left over from the pick would fire in this
    // stretch and show up as a closing event, an extra spin or a changed clock.
    WatchUntil([] { return false; }, machine->TipCloseTimeoutSet + 5.0f);
    EXPECT_EQ(Count("SpinFreeStartEndTip"), 0) << "the pick's opening is over: nothing closes it later";
    EXPECT_EQ(Count("SpinStart"), 4);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ZorediTest, AResumedPickOpensTheBoxesAgainAndResumedFreeSpinsWithTheirModeOpenThePlainTip) {
    RoomStrips();
    // Free spins left with mode 0 mean that the box had not been chosen when the player left, so
    // the pick must come up again instead of the plain tip.
    room->left_free_spin_number = 8;
    room->feature_mode = 0;
    BuildAndBet();
    ASSERT_TRUE(WatchUntil([&] { return boxPick->gameObject()->activeInHierarchy(); }, 5.0f));
    EXPECT_TRUE(boxPick->BoxesOpen());
    EXPECT_FALSE(plainTip->gameObject()->activeInHierarchy());
    // Sent before a box is pressed, to show that a stray answer starts nothing even after 6 s. The
    // same answer is accepted once OnBoxSelect has run.
    Answer(false, 6, 2);
    WatchUntil([] { return false; }, 6.0f);
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning) << "an answer to no box pressed is dropped";
    boxPick->OnBoxSelect(2);
    Answer(false, 6, 2);
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 6);
    EXPECT_EQ(FreeStripHeads(), std::vector<std::int32_t>(5, 2));
}

TEST_F(ZorediTest, OnAWiderScreenTheBoxPicksDecorationIsScaledByTheInverseRatio) {
    struct ScreenBack {
        int width = engine::Screen::width(), height = engine::Screen::height();
        ~ScreenBack() { engine::Screen::SetResolution(width, height); }
    } back;
    // 20:9 against the 16:9 reference: a ratio of 0.8.
    engine::Screen::SetResolution(1600, 720);
    room->left_free_spin_number = 8;
    BuildAndBet();
    ASSERT_TRUE(WatchUntil([&] { return boxPick->gameObject()->activeInHierarchy(); }, 5.0f));
    // The ratio is 16/9 divided by 20/9, or 0.8, and its inverse 1.25 is applied to x and y alike,
    // so the decoration keeps its shape.
    EXPECT_NEAR(boxPick->bgIconRect->transform()->localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(boxPick->bgIconRect->transform()->localScale().y, 1.25f, 1e-4f);
}

TEST_F(ZorediTest, FreeSpinsResumedWithTheirModeShowThePlainTipAndTurnOnThatModesStrips) {
    RoomStrips();
    room->left_free_spin_number = 7;
    room->already_free_spin_number = 3;
    room->feature_mode = 4;
    BuildAndBet();
    ASSERT_TRUE(WatchUntil([&] { return plainTip->gameObject()->activeInHierarchy(); }, 5.0f));
    EXPECT_FALSE(boxPick->gameObject()->activeInHierarchy());
    // The tip shows the spins still to play, not the 10 that the 7 left and the 3 already played
    // add up to.
    EXPECT_EQ(plainTip->CountTex->text, "7");
    EXPECT_EQ(FreeStripHeads(), std::vector<std::int32_t>(5, 4)) << "the reels are fed from mode 4's set at once";
    // Presses OK in the player's place. The strips were checked before this because the reels
    // already turn to mode 4's set while the tip is open; the check after it shows that the start
    // keeps them.
    plainTip->OnOk();
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 5.0f));
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 4);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 7);
    EXPECT_EQ(FreeStripHeads(), std::vector<std::int32_t>(5, 4));
}

TEST_F(ZorediTest, ReSpinsResumedInsideFreeSpinsOfAModePlayOutAndTheFreeSpinsGoOn) {
    RoomStrips();
    // Both features are open at once: five free spins of mode 3 and, inside them, two re-spins
    // with their held chips. The re-spins have to finish first.
    room->left_free_spin_number = 5;
    room->feature_mode = 3;
    room->respin_left_count = 2;
    room->sticky_list = kFiveChips;
    BuildAndBet();
    ASSERT_TRUE(WatchUntil([&] { return plainTip->gameObject()->activeInHierarchy(); }, 5.0f));
    plainTip->OnOk();
    ASSERT_TRUE(WatchUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 5.0f));
    EXPECT_EQ(zoredi->StickyLayer.Copies().size(), 5u) << "the room's chips held";
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinReEndBackToGame") == 1; }, 60.0f)) << "the re-spins play out";
    // Read after the series has ended, so the re-spins' own starts are not counted and the next
    // SpinStart can only be the free spins going on.
    const int before = Count("SpinStart");
    ASSERT_TRUE(WatchUntil([&] { return Count("SpinStart") > before; }, 20.0f)) << "then the free spins go on";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
}

namespace {

class ZorediEffectsTest : public ZorediTest {
protected:
    void SetUp() override {
        ZorediTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(33));
    }
    slottest::ShippedManifest shipped;
    slottest::ShippedSoundBundle sounds;
};

TEST_F(ZorediEffectsTest, EachCollectedChipPlaysTheBundlesEffectAndTheTotalsFlashPlaysItsAnimation) {
    BuildAndBet();
    Reply(kFiveChips, 1);
    Reply(kFiveChips, 0, 252500, holdtest::Results({{0, 250000}}));
    Land();
    // Stops on the frame of the first visit, while the effect on that chip is still playing.
    ASSERT_TRUE(WatchUntil([&] { return totals.size() == 1; }));
    // The first chip visited: reel 1's top row, its held copy.
    const SymbolController* first = (*machine->Grid().CurReelSymbolResultStickyListDic)[0][2].get();
    ASSERT_NE(first, nullptr);
    // The search goes through the chip's children and matches the start of the name, so the rest
    // of the effect's name does not matter.
    const SymbolEffectController* played = nullptr;
    for (const auto* effect : first->gameObject()->GetComponentsInChildren<SymbolEffectController>(false))
        if (effect->gameObject()->name().starts_with("Effect12")) played = effect;
    ASSERT_NE(played, nullptr) << "the visited chip plays the collection effect";
    ASSERT_FALSE(played->EffectList.empty());
    const auto track = played->EffectList.front()->state().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animationName(), "animation1");
    ASSERT_TRUE(WatchUntil([&] { return flash->activeSelf(); }, 2.0f));
    Watch();
    EXPECT_EQ(flashAnimator->CurrentStateName(), Zoredi::RewardFlashState);
}

TEST_F(ZorediEffectsTest, TheShippedBoxPickOpensTheChosenBoxWithItsAnimationWhileItsDecorationMoves) {
    // The sound bundle is installed before the tip is made, with the shipped clips in it, so that
    // the tip can find its clip when it wakes.
    ServiceSlot<ISlotMachineBundle>::Install(&sounds);
    sounds.clips = shipped.clips;
    engine::GameObject* made = nullptr;
    // Under a bare machine, held from starting: the pick hears its answer through the machine's seat.
    auto* bare = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    bare->SetEnabled(false);
    // Takes the tip's prefab from the bundle's children by name and makes a copy of it under the
    // bare machine; made stays null, and the test stops, if the bundle has none.
    for (const auto& [name, part] : shipped.children)
        if (name == "FreeSpinStartStartTip_Zoredi")
            made = part->Instantiate(engine::GameObject::Create("Tips", bare->gameObject())->transform());
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    auto* pick = made->GetComponent<TipFreeSpinStartStart_Zoredi>();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(pick->BoxAnimator1 && pick->BoxAnimator2 && pick->bgIconPar);
    ASSERT_TRUE(pick->BoxSelectClip) << "the bundle's clip";
    pick->Show(std::make_shared<SpinEventData>());
    const auto playing = [](const engine::Ref<animator::Animator>& box) { return box->CurrentStateName(); };
    slottest::MachineFixture::Frames(1);  // the animators take their states on their next update
    EXPECT_EQ(playing(pick->BoxAnimator1), TipFreeSpinStartStart_Zoredi::BoxClosedState);
    const float before = pick->bgIconPar->time();
    // 22 frames are about half a second, enough for the particle time to move on visibly from the
    // value read before.
    slottest::MachineFixture::Frames(22);
    EXPECT_GT(pick->bgIconPar->time(), before) << "the decoration moves on real time";
    pick->BoxBtn2->Press();
    Answer(false, 10, 2);
    slottest::MachineFixture::Frames(9);
    EXPECT_EQ(playing(pick->BoxAnimator2), TipFreeSpinStartStart_Zoredi::BoxOpenState) << "the chosen box opens";
    EXPECT_EQ(playing(pick->BoxAnimator1), TipFreeSpinStartStart_Zoredi::BoxClosedState);
    // The bare machine was made by this test and not by the fixture's builder, so the test removes
    // it, and the tip below it goes with it.
    engine::Object::Destroy(bare->gameObject());
}

}  // namespace
