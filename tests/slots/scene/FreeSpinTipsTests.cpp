// The free-spin start and end pop-ups: the plain and mode choices, the mode set-ups of the machines picked by game
// name (locked resume, timed choice, bonus reveal, pulsing choice), the end pop-up's amount and single close, and
// the stage handing the controller's tip to the machine's own pop-up or the scene's.

#include <gtest/gtest.h>

#include "app/payloads/SpinEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/FreeSpinLayer_End.h"
#include "slots/scene/tips/FreeSpinLayer_Start.h"
#include "slots/scene/GamePlayStage.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

// Shows free-spin records in the start and end pop-ups and the simpler layers, and checks what
// they display and send. The record's game name selects how the start pop-up sets up its mode
// buttons. The player's choice, or a timed one, is written back into that same record, which then
// goes out with the end event; one machine gets the mid event instead. Closing a pop-up hides it,
// so a test must make it active again before reusing it. Sent events are read after a frame has
// passed, which gives them time to be delivered.
class FreeSpinTipsTest : public TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        parent = engine::GameObject::Create("Front");
        start = GamePlayTipsLayout::AttachTipFreeSpinStart(*parent);
        end = GamePlayTipsLayout::AttachTipFreeSpinEnd(*parent);
        start->gameObject()->SetActive(true);
        end->gameObject()->SetActive(true);
        // Keeps the records themselves rather than only the times, so tests can check which one
        // was sent. A payload of another type would be stored as null.
        Dispatcher::Register(TipFreeSpinStartStart::EndEvent,
                             Dispatcher::DispatchEventHandler(this, "end", [this](std::shared_ptr<IEventData> data) {
                                 ends.push_back(std::dynamic_pointer_cast<SpinEventData>(data));
                                 return nullptr;
                             }));
        Watch(TipFreeSpinStartStart::MidEvent);
        Watch(TipFreeSpinEndStart::EndEvent);
        Frames(1);
    }
    // The pop-up changes the record it is shown, so tests keep the returned pointer and read the
    // chosen mode from it. By default it has ten spins, no fixed type and no resume.
    std::shared_ptr<SpinEventData> Spin(const char* game, int count = 10, int type = 0, bool resumed = false) {
        auto spin = std::make_shared<SpinEventData>();
        spin->GameName = game;
        spin->FreeSpinCount = count;
        spin->FreeSpinType = type;
        spin->IsFreeSpinContinue = resumed;
        return spin;
    }
    // `count` mode buttons with pictures, in the start pop-up.
    void AddModes(int count) {
        // Each turn adds one picture and one button from the same object, so an index means the
        // same mode in both lists. Mode n is at index n - 1.
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object =
                engine::GameObject::Create("Mode" + std::to_string(i + 1), start->gameObject());
            // Buttons stand 100 apart, which lets a test tell from the highlight's x which one is
            // marked: 100 is mode 2 and 200 is mode 3.
            object->transform()->SetLocalPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            start->TypeSelectImgs.push_back(object->AddComponent<engine::Image>());
            start->TypeSelectBtns.push_back(object->AddComponent<engine::Button>());
        }
    }
    // Returns the whole row, so a single comparison also catches a button that was opened or
    // locked by mistake.
    std::vector<bool> Interactable() const {
        std::vector<bool> open;
        for (const auto& button : start->TypeSelectBtns) open.push_back(button->interactable);
        return open;
    }

    engine::GameObject* parent = nullptr;
    TipFreeSpinStartStart* start = nullptr;
    TipFreeSpinEndStart* end = nullptr;
    std::vector<std::shared_ptr<SpinEventData>> ends;
};

TEST_F(FreeSpinTipsTest, ThePlainStartShowsTheCountAndSendsTheRecordWithNoModeThenHides) {
    // The record comes in with type 3, so the 0 checked below shows that the plain OK overwrites
    // it.
    auto spin = Spin("adventure", 12, 3);
    start->Show(spin);
    EXPECT_EQ(start->CountText->text, "12");
    EXPECT_EQ(ShownAt(TipFreeSpinStartStart::ShownAt), std::vector<std::string>{"12 free spins"});
    start->OnOk();
    Frames(1);
    ASSERT_EQ(ends.size(), 1u);
    // Compares pointers: the record that was shown is itself sent on, not a copy.
    EXPECT_EQ(ends[0], spin);
    EXPECT_EQ(spin->FreeSpinType, 0);
    EXPECT_FALSE(start->gameObject()->activeSelf());
    EXPECT_EQ(closed, std::vector<std::string>{TipFreeSpinStartStart::ShownAt});
}

TEST_F(FreeSpinTipsTest, AModeOutsideOneToSixIsDrawnFromTheSeededSource) {
    // The three values cover zero, the first number above the range and a negative one.
    for (const int asked : {0, 7, -3}) {
        // The same seed is set twice: the first draw gives the expected mode, and the second lets
        // the pop-up repeat it. This holds only while the pop-up's choice is the next draw from
        // that source. Range excludes its upper end, so (1, 7) yields 1 to 6.
        engine::Random::InitState(static_cast<std::uint64_t>(asked + 100));
        const int expected = engine::Random::Range(1, 7);
        engine::Random::InitState(static_cast<std::uint64_t>(asked + 100));
        // The previous choice hid the pop-up, so it is made active before the next Show.
        start->gameObject()->SetActive(true);
        auto spin = Spin("adventure");
        start->Show(spin);
        start->OnTypeSelect(asked);
        EXPECT_EQ(spin->FreeSpinType, expected) << asked;
        EXPECT_GE(spin->FreeSpinType, 1);
        EXPECT_LE(spin->FreeSpinType, 6);
    }
    start->gameObject()->SetActive(true);
    auto spin = Spin("adventure");
    start->Show(spin);
    start->OnTypeSelect(6);
    EXPECT_EQ(spin->FreeSpinType, 6);
    Frames(1);
    // Three drawn choices and the plain 6 make four records.
    EXPECT_EQ(ends.size(), 4u);
}

TEST_F(FreeSpinTipsTest, LockedResumeOpensOnlyTheResumedButtonWhenTheButtonCountFits) {
    AddModes(5);
    start->Show(Spin("zirid888", 10, 3, true));
    // Type 3 opens index 2 and locks the others.
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, true, false, false}));
    // Shown again without the resume, the same pop-up must open all five, so the lock does not
    // carry over from the earlier Show.
    start->Show(Spin("zirid888", 10, 3, false));
    EXPECT_EQ(Interactable(), std::vector<bool>(5, true));

    start->TypeSelectBtns.pop_back();
    // Locked by hand first: if Show opened the row or just the third button, the result would
    // differ from the untouched state.
    for (const auto& button : start->TypeSelectBtns) button->interactable = false;
    start->Show(Spin("zirid888", 10, 3, true));
    EXPECT_EQ(Interactable(), std::vector<bool>(4, false)) << "four buttons: nothing changes";
}

TEST_F(FreeSpinTipsTest, AServerFixedTypeRunsTheTimedChoiceAndSendsTheMidEvent) {
    AddModes(3);
    start->PressImage = engine::GameObject::Create("PressImage", start->gameObject())->AddComponent<engine::Image>();
    // Hidden at the start, so finding it active later proves that the pop-up showed it.
    start->PressImage->gameObject()->SetActive(false);
    // A type other than zero means the mode is already decided: the player cannot choose, and only
    // that mode's picture, index 1, stays lit.
    auto spin = Spin("zuvazidozud", 10, 2);
    start->Show(spin);
    const float shownAt = Now();
    EXPECT_EQ(Interactable(), std::vector<bool>(3, false));
    EXPECT_FALSE(start->IsEnableSelect);
    EXPECT_EQ(start->TypeSelectImgs[1]->color, engine::Color::white());
    EXPECT_EQ(start->TypeSelectImgs[0]->color, TipFreeSpinStartStart::Dimmed());
    RunFor(0.55f);
    EXPECT_TRUE(start->PressImage->gameObject()->activeSelf());
    // The highlight sits on mode 2, whose button is at x = 100.
    EXPECT_EQ(start->PressImage->transform()->localPosition().x, 100.0f);
    // This ends about 1.75 s after Show, past the mid event at 1.6 s; the time check allows two
    // frames either way.
    RunFor(1.2f);
    ASSERT_EQ(TimesOf(TipFreeSpinStartStart::MidEvent).size(), 1u);
    EXPECT_NEAR(TimesOf(TipFreeSpinStartStart::MidEvent)[0] - shownAt, 1.6f, 2 * tipstest::kFrame);
    EXPECT_EQ(spin->FreeSpinType, 2);
    EXPECT_EQ(start->PressImage->color, engine::Color::white()) << "four toggles end lit";
    EXPECT_TRUE(ends.empty()) << "that machine continues the start itself";
}

TEST_F(FreeSpinTipsTest, AnOpenTimedChoiceHighlightsTheHeldModeButton) {
    AddModes(3);
    start->PressImage = engine::GameObject::Create("PressImage", start->gameObject())->AddComponent<engine::Image>();
    start->PressImage->gameObject()->SetActive(false);
    // With type 0 the choice stays with the player although the record is marked as resumed, and
    // Show clears that mark.
    auto spin = Spin("zuvazidozud", 10, 0, true);
    start->Show(spin);
    EXPECT_TRUE(start->IsEnableSelect);
    EXPECT_FALSE(spin->IsFreeSpinContinue);
    EXPECT_EQ(Interactable(), std::vector<bool>(3, true));
    // Pressed but not released, so this tests the highlight of a held button rather than a
    // finished choice.
    ASSERT_TRUE(engine::EventSystem::PointerDown(start->TypeSelectBtns[2]->gameObject()));
    Frames(1);
    EXPECT_TRUE(start->PressImage->gameObject()->activeSelf());
    EXPECT_EQ(start->PressImage->transform()->localPosition().x, 200.0f);
    EXPECT_EQ(start->TypeSelectImgs[2]->color, engine::Color::white());
    EXPECT_EQ(start->TypeSelectImgs[0]->color, TipFreeSpinStartStart::Dimmed());
    engine::EventSystem::PointerUp();
    // After the release the highlight hides and the dimmed pictures return to white.
    Frames(2);
    EXPECT_FALSE(start->PressImage->gameObject()->activeSelf());
    EXPECT_EQ(start->TypeSelectImgs[0]->color, engine::Color::white());
}

TEST_F(FreeSpinTipsTest, ThePulsingChoiceShowsDoubleCountAndEndsOnTheChosenMode) {
    AddModes(2);
    start->BonusTxt = engine::GameObject::Create("BonusTxt", start->gameObject())->AddComponent<engine::Text>();
    auto spin = Spin("zuvudederive", 10, 0);
    start->Show(spin);
    // The bonus text shows twice the ten spins, while the count text keeps the plain number.
    EXPECT_EQ(start->BonusTxt->text, "20");
    EXPECT_EQ(start->CountText->text, "10");
    EXPECT_TRUE(start->IsEnableSelect);
    RunFor(0.4f);
    // The pulse works on the button's scale, which is down to 0.95 after 0.4 s.
    EXPECT_NEAR(start->TypeSelectBtns[0]->transform()->localScale().x, 0.95f, 1e-3f);
    // Called directly in place of the timed choice. On this machine it sends the end event; the
    // same call on "adventure" sends nothing, as a later test shows.
    start->OnOkForQin(2);
    Frames(1);
    EXPECT_EQ(spin->FreeSpinType, 2);
    ASSERT_EQ(ends.size(), 1u);
}

TEST_F(FreeSpinTipsTest, TheBonusMachineWithoutGiftOpensTheModesAtOnceAndDimsTheBonus) {
    AddModes(4);
    engine::GameObject* bonus = engine::GameObject::Create("BonusBtn", start->gameObject());
    // The bonus button needs a picture on its own object, because dimming and blinking are read
    // from that picture's colour.
    bonus->AddComponent<engine::Image>();
    start->BonusBtn = bonus->AddComponent<engine::Button>();
    start->BonusTxt = engine::GameObject::Create("BonusTxt", start->gameObject())->AddComponent<engine::Text>();
    // No gift is set, so there is nothing to reveal: the pop-up goes straight to state 2, where
    // modes are open and the bonus is locked.
    start->Show(Spin("dozozaderez", 10, 0));
    EXPECT_EQ(start->state, 2);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, true));
    EXPECT_FALSE(start->BonusBtn->interactable);
    EXPECT_EQ(bonus->GetComponent<engine::Image>()->color, TipFreeSpinStartStart::Dimmed());

    auto gift = Spin("dozozaderez", 10, 0);
    // A gift changes the order: state 1 keeps the modes locked until the bonus has been revealed.
    gift->GiftBonus = 5000;
    start->Show(gift);
    EXPECT_EQ(start->state, 1);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, false));
    // 0.35 s falls after the first colour change and 0.35 + 0.32 = 0.67 s after the second, so the
    // two checks see opposite colours.
    RunFor(0.35f);
    EXPECT_EQ(bonus->GetComponent<engine::Image>()->color, TipFreeSpinStartStart::Dimmed()) << "first blink";
    RunFor(0.32f);
    EXPECT_EQ(bonus->GetComponent<engine::Image>()->color, engine::Color::white()) << "second blink";
    start->OnBonus();
    // The callback must check the animation's name: an unrelated one ending must not reveal the
    // amount early.
    start->OnBonusAnimationComplete("other");
    EXPECT_FALSE(start->BonusTxt->gameObject()->activeSelf());
    start->OnBonusAnimationComplete(TipFreeSpinStartStart::BonusAnimation);
    EXPECT_EQ(start->BonusTxt->text, "5,000");
    // The reveal takes 0.8 s plus eight steps of 0.2 s, 2.4 s in all, and the last 0.05 s is
    // margin. Only then do the modes open.
    RunFor(0.8f + 8 * 0.2f + 0.05f);
    EXPECT_EQ(start->state, 2);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, true));
}

TEST_F(FreeSpinTipsTest, TheBonusMachineWithAKnownTypeChoosesItAfterTheTimedChoiceAndHides) {
    AddModes(4);
    engine::GameObject* bonus = engine::GameObject::Create("BonusBtn", start->gameObject());
    bonus->AddComponent<engine::Image>();
    start->BonusBtn = bonus->AddComponent<engine::Button>();
    start->BonusTxt = engine::GameObject::Create("BonusTxt", start->gameObject())->AddComponent<engine::Text>();
    // With the type already known, both the modes and the bonus are locked and the timed choice
    // decides. Unlike the machine that gets the mid event, this one sends the end event and hides.
    auto spin = Spin("dozozaderez", 10, 3);
    start->Show(spin);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, false));
    EXPECT_FALSE(start->BonusBtn->interactable);
    RunFor(1.7f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(spin->FreeSpinType, 3);
    EXPECT_FALSE(start->gameObject()->activeSelf());
}

TEST_F(FreeSpinTipsTest, TheTimedChoiceOnAnotherGameSendsNothing) {
    start->Show(Spin("adventure"));
    // The game name in the shown record decides whether this call sends anything; "adventure" has
    // no timed choice, so neither event may appear.
    start->OnOkForQin(1);
    Frames(1);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(TimesOf(TipFreeSpinStartStart::MidEvent).empty());
}

TEST_F(FreeSpinTipsTest, TheEndPopUpGroupsTheAmountAndClosesOnce) {
    struct Case {
        std::int64_t amount;
        const char* shown;
    };
    // 1234567 checks the grouping into thousands, and 0 must appear as "0" rather than as an empty
    // text. The second Show replaces the first without a close between them.
    for (const Case& c : {Case{1234567, "1,234,567"}, Case{0, "0"}}) {
        end->gameObject()->SetActive(true);
        auto spin = Spin("adventure");
        spin->FreeSpinAmountSum = c.amount;
        spin->FreeSpinCountSum = 15;
        end->Show(spin);
        EXPECT_EQ(end->WinAmountText->text, c.shown);
        EXPECT_EQ(end->CountText->text, "15");
        EXPECT_TRUE(end->IsShowing());
    }
    end->OnBackToGame();
    // The second call stands for a double press: the first has already closed the pop-up, so no
    // second event may follow.
    end->OnBackToGame();
    Frames(1);
    EXPECT_EQ(TimesOf(TipFreeSpinEndStart::EndEvent).size(), 1u);
    EXPECT_FALSE(end->IsShowing());
    EXPECT_FALSE(end->gameObject()->activeSelf());
}

TEST_F(FreeSpinTipsTest, TheStageUsesTheMachinesOwnPopUpElseTheScenes) {
    engine::GameObject* machineTip = engine::GameObject::Create("MachineTip", parent);
    engine::GameObject* bare = engine::GameObject::Create("Bare", parent);
    // The machine's tip object carries its own pop-up.
    auto* own = GamePlayTipsLayout::AttachTipFreeSpinStart(*machineTip);
    // The stage is handed the object that carries the pop-up, which is not necessarily the one
    // passed to the attach call.
    engine::GameObject* carrier = own->gameObject();
    GamePlayStage stage;
    // This object has no pop-up of its own and the stage has no scene to fall back on, so the call
    // reports false.
    EXPECT_FALSE(stage.FreeSpinStartShow(bare, Spin("adventure"))) << "no scene: nothing shows";
    EXPECT_TRUE(stage.FreeSpinStartShow(carrier, Spin("adventure", 7)));
    EXPECT_EQ(own->CountText->text, "7");
    // The scene's pop-up still shows "0", which proves that the record went only to the machine's
    // own.
    EXPECT_EQ(start->CountText->text, "0");
    EXPECT_FALSE(stage.IsFreeSpinEndShowing());
}

TEST_F(FreeSpinTipsTest, TheLayersShowTheirCountsAndCloseOnce) {
    engine::GameObject* root = engine::GameObject::Create("Layers");
    auto* layerStart = root->AddComponent<FreeSpinLayer_Start>();
    // The layers are built from bare components, so each object they write to is created and
    // assigned before Show.
    layerStart->BgRect = engine::GameObject::Create("Bg", root)->AddComponent<engine::RectTransform>();
    layerStart->FreeSpinCountText = engine::GameObject::Create("Count", root)->AddComponent<engine::Text>();
    auto spin = Spin("adventure", 8, 4);
    spin->FreeSpinCountAdd = 3;
    spin->FreeSpinAmountSum = 98765;
    spin->FreeSpinCountSum = 11;
    layerStart->Show(spin);
    EXPECT_EQ(layerStart->FreeSpinCountText->text, "8");
    layerStart->OnStart();
    layerStart->OnStart();
    Frames(1);
    // The list is filled by the handler for the start pop-up's end event, so this layer raises the
    // same event, and just once for two calls.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(spin->FreeSpinType, 0);

    auto* add = root->AddComponent<FreeSpinLayer_Add>();
    add->Count_Text = engine::GameObject::Create("AddCount", root)->AddComponent<engine::Text>();
    // Zero means no count was given, so the record's own added count, 3, is shown; the 5 passed
    // next takes precedence over it.
    add->Show(spin, 0);
    EXPECT_EQ(add->Count_Text->text, "3");
    add->Show(spin, 5);
    EXPECT_EQ(add->Count_Text->text, "5");

    auto* layerEnd = root->AddComponent<FreeSpinLayer_End>();
    layerEnd->WinAmount_Text = engine::GameObject::Create("Amount", root)->AddComponent<engine::Text>();
    layerEnd->Count_Text = engine::GameObject::Create("EndCount", root)->AddComponent<engine::Text>();
    // The same record feeds this layer, which reads the sums, 98765 and 11, and not the starting
    // count of 8.
    layerEnd->Show(spin);
    EXPECT_EQ(layerEnd->WinAmount_Text->text, "98,765");
    EXPECT_EQ(layerEnd->Count_Text->text, "11");
    layerEnd->OnBackToGame();
    layerEnd->OnBackToGame();
    Frames(1);
    EXPECT_EQ(TimesOf(FreeSpinLayer_End::EndEvent).size(), 1u);
}

}  // namespace
