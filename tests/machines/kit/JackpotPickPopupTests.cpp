// The jackpot pick pop-up at 45 frames per second with the game clock stopped, the server's answers put on the bus
// by the test: a scripted sequence with its ready looks and its completion, the taps that send nothing, a resumed
// game, a new game on the same pop-up, and when each ready rule starts the looks again; and the pick pop-ups the
// machines' shipped bundles carry, whose items play their looks and are picked by their buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/JackpotSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/machines/JackpotPickTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

constexpr const char* Reply = "TestJackpotSelect";
using picktest::Items;

class JackpotPickPopupTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        // A bare machine, held from starting: the pop-up takes its answers into its seat.
        machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
        machine->SetEnabled(false);
        popup = picktest::MakePickPopup();
        popup->PickRules.ReplyEvent = Reply;
        popup->PickRules.Send = [this](std::int32_t index) { sent.push_back(index); };
        popup->Bind(*machine);
        spin = std::make_shared<SpinEventData>();
        Frames(1);
        engine::Time::SetTimeScale(0.0f);
    }

    void Start(std::vector<std::int32_t> types, std::vector<std::int32_t> selected = {}) {
        spin->JackpotResultTypes = std::move(types);
        spin->JackpotResultSelected = std::move(selected);
        popup->Show(spin);
    }
    void Answer(const std::string& text) {
        auto data = std::make_shared<JackpotSelectEventData>();
        data->JackpotSelectResult_N = text;
        Dispatcher::Dispatch(Reply, data);
        Frames(1);
    }
    // The answer as the server names its item beside the text.
    void AnswerFor(const std::string& text, std::int32_t item) {
        auto data = std::make_shared<JackpotSelectEventData>();
        data->JackpotSelectResult_N = text;
        data->Item = item;
        Dispatcher::Dispatch(Reply, data);
        Frames(1);
    }
    void Pick(int index, const std::string& answer = "ok") {
        popup->SelectItem(index);
        Answer(answer);
    }

    JackpotPickItem& Item(int index) const { return *popup->JackpotSelectItems[static_cast<std::size_t>(index)]; }
    // What the item's graphic plays ("" for nothing), with "*" when it loops and "|" when it is frozen.
    std::string Look(int index) const {
        auto* graphic = Item(index).Effect_N.get();
        const auto track = graphic->state().GetCurrent(0);
        std::string look = track ? track->animationName() + (track->loop() ? "*" : "") : "";
        return graphic->freeze ? look + "|" : look;
    }
    std::vector<std::string> Looks(int count) const {
        std::vector<std::string> looks;
        for (int i = 0; i < count; ++i) looks.push_back(Look(i));
        return looks;
    }

    JackpotPickPopup* popup = nullptr;
    SlotMachineController* machine = nullptr;
    std::shared_ptr<SpinEventData> spin;
    std::vector<std::int32_t> sent;
};

TEST_F(JackpotPickPopupTest, AScriptedSequenceRevealsInOrderWithReadyLooksAndItsCompletion) {
    // mini, major, mini, grand, major, mini
    Start({3, 1, 3, 0, 1, 3});
    EXPECT_EQ(Looks(2), (std::vector<std::string>{"daiji*", "daiji*"}));
    EXPECT_TRUE(popup->IsSelectEnable);
    EXPECT_TRUE(popup->BgAS->isClipPlaying());

    Pick(5);
    Pick(2, "OK");  // the server's answer in upper case counts as ok
    Pick(0);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{5, 2, 0}));
    EXPECT_EQ(Look(5), "open_mn");
    EXPECT_EQ(Look(2), "open_ma");
    EXPECT_EQ(Look(0), "open_mn");
    // The second mini turns both mini items ready 1 s later.
    RunFor(0.9f);
    EXPECT_EQ(Look(5), "open_mn");
    RunFor(0.15f);
    EXPECT_EQ(Look(5), "ready_mn*");
    EXPECT_EQ(Look(0), "ready_mn*");
    EXPECT_EQ(Look(2), "open_ma");

    Pick(1);
    Pick(3);  // the second major: only the major looks are scheduled
    RunFor(0.5f);
    const float miniTime = Item(5).Effect_N->state().GetCurrent(0)->trackTime();
    RunFor(0.6f);
    EXPECT_EQ(Look(2), "ready_ma*");
    EXPECT_EQ(Look(3), "ready_ma*");
    EXPECT_EQ(Look(1), "open_g");
    EXPECT_GT(Item(5).Effect_N->state().GetCurrent(0)->trackTime(), miniTime) << "the mini look went on";

    Pick(6);
    EXPECT_EQ(popup->BonusType, 3);
    EXPECT_FALSE(popup->HasPicksLeft());
    RunFor(1.15f);
    EXPECT_EQ(Look(6), "open_mn");
    RunFor(0.1f);
    Frames(1);
    EXPECT_EQ(Looks(8), (std::vector<std::string>{"win_mn*", "ready_g*|", "ready_ma*|", "ready_ma*|", "daiji|",
                                                  "win_mn*", "win_mn*", "daiji|"}));
    EXPECT_EQ(ShownAt(JackpotPickPopup::ShownAt).back(), "prize mini");
    EXPECT_EQ(sent.size(), 6u);
}

TEST_F(JackpotPickPopupTest, AShippedPopUpsItemsArePickedByTheirButtonsAndPlayTheirLooks) {
    const struct {
        int code;
        const char* name;
        const char* faceDown;
    } machines[] = {{16, "TipJackpotSelect_VurivuzOdarazed", "daiji*"}, {17, "TipJackpotSelect_88zuzevadu", ""}};
    for (const auto& m : machines) {
        SCOPED_TRACE(m.name);
        slottest::ShippedManifest shipped;
        ASSERT_NO_FATAL_FAILURE(shipped.Load(m.code));
        const auto found = std::find_if(shipped.children.begin(), shipped.children.end(),
                                        [&m](const auto& child) { return child.first == m.name; });
        ASSERT_NE(found, shipped.children.end()) << "the bundle carries the pick pop-up";
        engine::Object::Destroy(popup->gameObject());
        popup = found->second->Instantiate()->GetComponent<JackpotPickPopup>();
        ASSERT_NE(popup, nullptr);
        JackpotPickScene::TakeSceneParts(*popup);
        ASSERT_EQ(popup->JackpotSelectItems.size(), 12u) << "at least the longest sequence's picks";
        popup->PickRules.ReplyEvent = Reply;
        popup->PickRules.Send = [this](std::int32_t index) { sent.push_back(index); };
        popup->Bind(*machine);
        popup->gameObject()->SetActive(true);
        sent.clear();
        // mini, major, mini, grand, major, mini; each pick a tap on the item's button.
        Start({3, 1, 3, 0, 1, 3});
        EXPECT_EQ(Look(4), m.faceDown);
        for (const int item : {5, 2, 0, 1, 3, 6}) {
            Item(item).Btn->Press();
            Answer("ok");
            RunFor(0.05f);
        }
        EXPECT_EQ(sent, (std::vector<std::int32_t>{5, 2, 0, 1, 3, 6}));
        EXPECT_EQ(Look(1), "open_grand");
        EXPECT_EQ(Look(6), "open_mini");
        RunFor(1.0f);
        EXPECT_EQ(Look(2), "ready_major*");
        RunFor(0.3f);
        Frames(2);
        EXPECT_EQ((std::vector<std::string>{Look(0), Look(1), Look(2), Look(3), Look(5), Look(6)}),
                  (std::vector<std::string>{"win_mini*", "ready_grand*|", "ready_major*|", "ready_major*|", "win_mini*",
                                            "win_mini*"}))
            << "the prize tier's items play their prize look, the others hold their ready pose";
        const auto reports = ShownAt(JackpotPickPopup::ShownAt);
        EXPECT_NE(std::find(reports.begin(), reports.end(), "the mini items play their prize look"), reports.end());
        EXPECT_EQ(reports.back(), "prize mini");
    }
}

TEST_F(JackpotPickPopupTest, TapsThatSendNothingAndAnswersThatRevealNothing) {
    Start({2, 2, 1});
    popup->SelectItem(4);
    popup->SelectItem(5);  // a pick is out
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4}));
    Answer("error");  // nothing revealed; picking is enabled again and the same tier is next
    EXPECT_EQ(popup->SelectedIndex, 0);
    EXPECT_EQ(Look(4), "daiji*");
    Dispatcher::Dispatch(Reply);  // no payload
    Frames(1);
    EXPECT_TRUE(popup->IsSelectEnable);

    Pick(4);
    EXPECT_EQ(Look(4), "open_mi");
    popup->SelectItem(4);  // revealed already
    popup->SelectItem(Items);  // no such item
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4, 4}));
    Answer("ok");  // an answer for the revealed item reveals nothing
    EXPECT_EQ(popup->SelectedIndex, 1);

    Pick(1);
    Pick(0);
    EXPECT_FALSE(popup->HasPicksLeft());
    popup->SelectItem(7);  // the game is over
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4, 4, 1, 0}));
    EXPECT_EQ(popup->BonusType, 1);
}

// An answer is taken only for the pick that is out, and one that names its item only for that item: a late or
// repeated answer changes nothing and leaves picking as it was.
TEST_F(JackpotPickPopupTest, AnAnswerIsTakenOnlyForThePickOutAndOneThatNamesItsItemOnlyForThatItem) {
    Start({2, 2, 1});
    AnswerFor("ok", 4);  // no pick is out
    EXPECT_EQ(popup->SelectedIndex, 0);
    EXPECT_FALSE(Item(4).IsSelected);
    popup->SelectItem(4);
    AnswerFor("ok", 5);  // another item's
    EXPECT_EQ(popup->SelectedIndex, 0);
    EXPECT_FALSE(popup->IsSelectEnable) << "item 5's answer is still awaited";
    AnswerFor("ok", 4);
    EXPECT_EQ(popup->SelectedIndex, 1);
    EXPECT_EQ(Look(4), "open_mi");
    EXPECT_TRUE(popup->IsSelectEnable);

    popup->SelectItem(1);
    AnswerFor("ok", 4);  // item 5's answer again, late: not item 2's
    EXPECT_EQ(popup->SelectedIndex, 1);
    EXPECT_FALSE(Item(1).IsSelected);
    EXPECT_FALSE(popup->IsSelectEnable);
    AnswerFor("error", 1);  // item 2's own: refused
    EXPECT_EQ(popup->SelectedIndex, 1);
    EXPECT_TRUE(popup->IsSelectEnable);
    Answer("ok");  // a bare answer with no pick out
    EXPECT_EQ(popup->SelectedIndex, 1);
    EXPECT_FALSE(Item(1).IsSelected);

    Pick(1);  // a bare answer is the pick's that is out
    EXPECT_EQ(popup->SelectedIndex, 2);
    EXPECT_TRUE(Item(1).IsSelected);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4, 1, 1}));
}

TEST_F(JackpotPickPopupTest, AResumedGameRestoresItsPicksAndSchedulesTheirReadyLookOnce) {
    Start({2, 2, 1, 2, 0}, {4, 0});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Look(4), "open_mi");
    EXPECT_EQ(Look(0), "open_mi");
    EXPECT_EQ(popup->SelectedIndex, 2);
    RunFor(1.05f);
    EXPECT_EQ(Look(4), "ready_mi*");

    Pick(1);  // the next tier is entry 2, a major
    EXPECT_EQ(Look(1), "open_ma");
    Pick(2);  // the third minor schedules nothing more: it stays in its open look
    RunFor(1.1f);
    EXPECT_EQ(Look(2), "open_mi");
}

TEST_F(JackpotPickPopupTest, AResumedGameThatCoversTheSequenceAcceptsNoPickAndStartsNoCompletion) {
    Start({3, 3}, {1, 6});
    popup->SelectItem(2);
    EXPECT_TRUE(sent.empty());
    RunFor(2.5f);
    EXPECT_EQ(Look(1), "ready_mn*");
    EXPECT_EQ(Look(2), "daiji*");
    EXPECT_TRUE(ShownAt(JackpotPickPopup::ShownAt).back() != "prize mini");
}

TEST_F(JackpotPickPopupTest, RestoredPicksOutsideTheItemsOrTiersAreLeftOutAndTheGameGoesOn) {
    Start({7, 1, 1}, {Items + 3});
    EXPECT_EQ(popup->SelectedIndex, 1);
    EXPECT_EQ(popup->JackpotSelectTypeCount, (std::array<std::int32_t, 5>{0, 0, 0, 0, 0}));
    Pick(0);
    Pick(1);
    EXPECT_FALSE(popup->HasPicksLeft());
}

TEST_F(JackpotPickPopupTest, ShowingAgainStartsANewGameWithNothingOfTheLast) {
    Start({0, 0});
    Pick(0);
    Pick(1);
    RunFor(1.3f);
    Frames(2);
    EXPECT_EQ(Look(2), "daiji|");
    popup->ShowEnd();
    EXPECT_FALSE(popup->BgAS->isClipPlaying());

    Start({1, 2, 3});
    EXPECT_EQ(Looks(3), (std::vector<std::string>{"daiji*", "daiji*", "daiji*"}));
    EXPECT_EQ(popup->JackpotSelectTypeCount, (std::array<std::int32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(popup->JackpotSelectTypeCountEffected, (std::array<bool, 5>{false, false, false, false, false}));
    EXPECT_EQ(popup->SelectedIndex, 0);
    EXPECT_EQ(popup->BonusType, -1);
}

TEST_F(JackpotPickPopupTest, WithTheMusicOffThePopUpPlaysNoMusic) {
    user->IsMusic = false;
    Start({0});
    EXPECT_FALSE(popup->BgAS->isClipPlaying());
}

// The third item of a tier after its second: whether that reveal turns it ready too.
TEST_F(JackpotPickPopupTest, EachReadyRuleStartsTheLooksAgainWhenItSays) {
    struct Case {
        JackpotPickPopup::ReadyRule rule;
        float wait;
        const char* third;
    };
    using R = JackpotPickPopup::ReadyRule;
    for (const Case& c : {Case{R::OncePerTier, 1.0f, "open_ma"}, Case{R::EveryReveal, 1.0f, "ready_ma*"},
                          Case{R::AtSecond, 1.24f, "open_ma"}}) {
        SCOPED_TRACE(c.third + std::to_string(c.wait));
        popup->PickRules.Ready = c.rule;
        popup->PickRules.ReadyWait = c.wait;
        Start({1, 1, 1, 0});
        Pick(0);
        Pick(1);
        RunFor(c.wait - 0.05f);
        EXPECT_EQ(Look(1), "open_ma");
        RunFor(0.1f);
        EXPECT_EQ(Look(1), "ready_ma*");
        Pick(2);
        RunFor(c.wait + 0.05f);
        EXPECT_EQ(Look(2), c.third);
    }
}

// The face-down look and the end of a game for each kind of item: item 0 holds the prize, item 1 another tier,
// item 2 stays face down. "@" marks the rest pose.
TEST_F(JackpotPickPopupTest, EachItemLookResetsAndEndsAsItsMachineSays) {
    using End = JackpotPickItem::FaceDownEnd;
    struct Case {
        const char* machine;
        std::string idle;
        JackpotPickItem::Look look;
        std::string faceDown;
        std::vector<std::string> atEnd;
        float prizeSpeed;
    };
    const Case cases[] = {
        {"idle loop, idle once at the end", "daiji", {true, true, End::PlayIdleOnce, 1, 1.0f}, "daiji*@",
         {"win_mn*", "ready_g*|", "daiji|"}, 1.0f},
        {"rest pose only, left at the end", "", {true, true, End::Untouched, 1, 1.0f}, "@",
         {"win_mn*", "ready_g*|", "@"}, 1.0f},
        {"idle loop, rest pose at the end", "daiji", {true, true, End::RestPose, 1, 1.0f}, "daiji*@",
         {"win_mn*", "ready_g*|", "|@"}, 1.0f},
        {"idle once, no rest pose", "daiji", {false, false, End::Untouched, 1, 1.0f}, "daiji",
         {"win_mn*", "ready_g*|", "daiji"}, 1.0f},
        {"two frames to freeze, a faster prize", "daiji", {true, true, End::PlayIdleOnce, 2, 1.5f}, "daiji*@",
         {"win_mn*", "ready_g*|", "daiji|"}, 1.5f},
    };
    const auto look = [this](int index) {
        const auto* graphic = Item(index).Effect_N.get();
        return Look(index) + (graphic->atSetupPose() ? "@" : "");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        for (int i = 0; i < Items; ++i) {
            Item(i).TypeIdleEffectName = c.idle;
            Item(i).ItemLook = c.look;
            // Leave the rest pose so that a reset to it shows.
            Item(i).Effect_N->freeze = false;
            Item(i).Effect_N->state().SetAnimation(0, "daiji", true);
            Item(i).Effect_N->Advance(0.1f);
        }
        Start({0, 3});
        EXPECT_EQ(look(2), c.faceDown);
        Frames(1);
        Pick(1);
        Pick(0);
        for (int frame = 0; frame < 100 && Look(0) != "win_mn*"; ++frame) Frames(1);
        Frames(c.look.FreezeFrames - 1);
        EXPECT_EQ(Look(1), "ready_g*") << "frozen after its frames, not before";
        Frames(1);
        EXPECT_EQ((std::vector<std::string>{look(0), look(1), look(2)}), c.atEnd);
        EXPECT_FLOAT_EQ(Item(0).Effect_N->timeScale, c.prizeSpeed);
    }
}

TEST_F(JackpotPickPopupTest, FaceDownItemsReplayTheirIdleEveryFewSecondsUntilRevealed) {
    for (int i = 0; i < Items; ++i) {
        Item(i).TypeIdleEffectName = "daiji";
        Item(i).ItemLook = {true, false, JackpotPickItem::FaceDownEnd::Untouched, 1, 1.0f, 6.0f, 10.0f};
    }
    Start({0, 0, 1});
    // The times item 2's idle starts again over 40 s, and item 0's once it is revealed.
    const auto replays = [this](int index, float seconds) {
        int count = 0;
        float last = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            Frames(1);
            const auto track = Item(index).Effect_N->state().GetCurrent(0);
            const float time = track ? track->trackTime() : 0.0f;
            if (time < last) ++count;
            last = time;
        }
        return count;
    };
    const int faceDown = replays(2, 40.0f);
    EXPECT_GE(faceDown, 4);
    EXPECT_LE(faceDown, 7);
    EXPECT_EQ(Look(2), "daiji");
    Pick(0);
    EXPECT_EQ(replays(0, 20.0f), 0);
}

// The double (bonus reveal 10): ready at its second reveal, shown as won at its third while the pick goes on, and
// at the end the won pop-up told whether the prize is doubled.
TEST_F(JackpotPickPopupTest, TheDoubleTurnsReadyThenWonAndTellsTheWonPopUp) {
    constexpr std::int32_t Bonus = 10;
    auto* won = picktest::MakeWonPopup(nullptr);
    popup->TipJackpotGot_N = won;
    popup->PickRules.Ready = JackpotPickPopup::ReadyRule::EveryReveal;
    popup->PickRules.BonusReveal = Bonus;
    for (int i = 0; i < Items; ++i) {
        Item(i).ItemLook.BonusReveal = Bonus;
        Item(i).ItemLook.AtEnd = JackpotPickItem::FaceDownEnd::PlayIdleLooping;
    }
    won->IsBonus = true;  // left from an earlier game
    Start({Bonus, 2, Bonus, 2, Bonus, 2});
    EXPECT_FALSE(won->IsBonus);
    Pick(0);
    Pick(1);
    Pick(2);
    EXPECT_EQ(Look(0), "open_b");
    RunFor(1.05f);
    EXPECT_EQ(Look(0), "ready_b*");
    Pick(3);
    RunFor(1.05f);
    EXPECT_EQ(Look(1), "ready_mi*");
    Pick(4);
    RunFor(1.05f);
    EXPECT_EQ(Look(0), "win_b*");
    EXPECT_EQ(Look(4), "win_b*");
    EXPECT_EQ(popup->JackpotSelectTypeCount[JackpotPickPopup::Slots - 1], 3);
    Pick(5);
    EXPECT_TRUE(won->IsBonus);
    RunFor(1.25f);
    Frames(1);
    EXPECT_EQ(Looks(7), (std::vector<std::string>{"win_b*", "win_mi*", "win_b*", "win_mi*", "win_b*", "win_mi*",
                                                  "daiji*|"}));

    // Two bonus reveals only: the bonus items hold their ready pose and the prize is not doubled.
    Start({Bonus, 1, Bonus, 1, 1});
    for (int i = 0; i < 5; ++i) Pick(i);
    EXPECT_FALSE(won->IsBonus);
    RunFor(1.25f);
    Frames(1);
    EXPECT_EQ(Look(0), "ready_b*|");
    EXPECT_EQ(Look(1), "win_ma*");
}

TEST_F(JackpotPickPopupTest, ADecorationEffectOpensAndClosesThePopUpInsteadOfThePopIn) {
    auto* effectObject = engine::GameObject::Create("Effect", popup->gameObject());
    popup->TipEffect = effectObject->AddComponent<Utils::Effect::TipEffect>();
    popup->IsExtraEffectShow = true;
    effectObject->SetActive(false);
    popup->ContainerRect->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    Start({0});
    RunFor(0.5f);
    EXPECT_EQ(popup->ContainerRect->transform()->localScale().x, 0.5f) << "no pop-in";
    EXPECT_TRUE(effectObject->activeSelf()) << "opened";
    EXPECT_TRUE(popup->TipEffect->IsInitialized);
    popup->ShowEnd();
    EXPECT_FALSE(effectObject->activeSelf());
}

}  // namespace
