// The ridur88 start dialog at 45 frames per second with the game clock stopped, the server's answers put on the bus by
// the test: the six types and what each adds to the spin record, the type-5 pictures, the dice game of two games paid
// once by a local coin update, a resumed game or feature restored from the room reply, and the answers and choices it
// ignores.

#include <gtest/gtest.h>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_Ridur88FeatureResultEventData.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using Dialog = TipFreeSpinStartStart_ridur88;

// Builds the dialog by hand from bare scene objects and drives it without a server. A test opens
// it with Show(spin), then plays the other side itself: Choose and Roll make the player's move
// first and dispatch the matching reply second, and Frames or RunFor let the presentation run on.
// Results are read from the objects the dialog shares with its machine, namely the spin record,
// the room reply and the recorded events. A dice game is rolled only after its board has had time
// to appear.
class Ridur88DialogTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        ClientBase::ResetAll();
        room = std::make_shared<ProtoMessage::JoinRoomResp>();
        ClientBase::JoinRoomResp_N = room;
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 5000;
        ClientBase::JoinZoneResp_N = zone;
        // The dialog under its machine, as the bundle places it: it asks the machine's seat for the room and zone
        // and takes its answers into it. The machine has no bundle to build from, so it is held from starting.
        machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
        machine->SetEnabled(false);
        auto* object = engine::GameObject::Create("Dialog", machine->gameObject());
        dialog = object->AddComponent<Dialog>();
        const auto rect = [&](const char* name) {
            return engine::GameObject::Create(name, object)->AddComponent<engine::RectTransform>();
        };
        dialog->SelectFeatureContainerRect = rect("Types");
        dialog->TypeSelectBtnsIntalY = 0.0f;
        dialog->TypeSelectBtnsTarY = 40.0f;
        // List index i stands for type i + 1, so type 3 is checked at index 2. Each button sits on
        // the same object as the rect that is raised.
        for (int i = 0; i < 6; ++i) {
            auto* button = rect("Type");
            dialog->TypeSelectBtnRects.push_back(button);
            dialog->TypeSelectBtns.push_back(button->gameObject()->AddComponent<engine::Button>());
        }
        dialog->Type_5_Word_Rect = rect("Caption");
        dialog->Type_5_Result_Rect = rect("Result");
        dialog->Type_5_Result_Up_Ima = engine::GameObject::Create("Up", object)->AddComponent<engine::Image>();
        dialog->Type_5_Result_Down_Ima = engine::GameObject::Create("Down", object)->AddComponent<engine::Image>();
        // Every picture is its own sprite object, so comparing pointers tells which index the
        // dialog picked.
        for (int i = 0; i < 4; ++i) {
            dialog->Type_5_Result_Up_Sprs.push_back(std::make_shared<engine::Sprite>());
            dialog->Type_5_Result_Down_Sprs.push_back(std::make_shared<engine::Sprite>());
        }
        dialog->Feature_6_ContainerRect = rect("Board");
        dialog->Feature_6_RollBtn = rect("Roll")->gameObject()->AddComponent<engine::Button>();
        for (int i = 0; i < 9; ++i) {
            auto* die = engine::GameObject::Create("Die", object)->AddComponent<skeleton::SkeletonGraphic>();
            die->animations = "animation:0.5,animation2:0.5,animation3:0.5";
            dialog->Feature_6_DiceEffects.push_back(die);
        }
        dialog->Feature_6_RollCountLeftTex = engine::GameObject::Create("Left", object)->AddComponent<engine::Text>();
        // The rung at index n - 1 pays for n collected positions: two positions pay 2, three pay 4
        // and eight pay 50, each times the bet of 500.
        dialog->Feature_6_RewardMutipliers = {1, 2, 4, 6, 10, 15, 25, 50};
        for (std::size_t i = 0; i < dialog->Feature_6_RewardMutipliers.size(); ++i) {
            auto* rung = rect("Rung");
            rung->anchoredPosition = engine::Vector2(0.0f, 10.0f * static_cast<float>(i));
            dialog->Feature_6_RewardItems.push_back(rung);
            dialog->Feature_6_RewardTexs.push_back(rung->gameObject()->AddComponent<engine::Text>());
        }
        dialog->Feature_6_RewardSelectRect = rect("Marker");
        dialog->Feature_12345Continue_ContainerRect = rect("Continue");
        dialog->Feature_12345Continue_Tex = engine::GameObject::Create("Spins", object)->AddComponent<engine::Text>();
        spin = std::make_shared<SpinEventData>();
        spin->Bet = 500;
        Watch(std::string(Dialog::EndEvent));
        Watch(std::string("Svr_ChipsUpdate"));
        Frames(1);
        // With the time scale at zero the raises, waits and count-ups below must still finish, so
        // the tests also fail if the dialog starts timing them by the game clock.
        engine::Time::SetTimeScale(0.0f);
    }

    // The mode in the answer is separate from the type chosen: type 5 is answered with another
    // type's mode. The closing frame lets the dialog act on the answer before the caller checks
    // it.
    void Choose(int type, int mode, int spins) {
        dialog->OnTypeSelect(type);
        auto reply = std::make_shared<Svr_Ridur88FeatureResultEventData>();
        reply->Svr_DiceFeatureResp_N = std::make_shared<ProtoMessage::DiceFeatureResp>();
        reply->Svr_DiceFeatureResp_N->feature_mode = mode;
        reply->Svr_DiceFeatureResp_N->free_spin_num = spins;
        Dispatcher::Dispatch("Ridur88Feature", reply);
        Frames(1);
    }
    // One roll answered with `index`; steps through its presentation (and a game's count-up).
    void Roll(std::vector<std::int32_t> index, float seconds = 6.0f) {
        // The press comes before the answer and locks the button. An answer that lets the game go
        // on unlocks it again; callers whose roll ends a game pass a longer time for the count-up.
        dialog->OnRollBtn();
        EXPECT_FALSE(dialog->Feature_6_RollBtn->interactable) << "the roll button waits for the answer";
        auto reply = std::make_shared<Svr_Ridur88FeatureResultEventData>();
        reply->Svr_DiceMiniGameResp_N = std::make_shared<ProtoMessage::DiceMiniGameResp>();
        reply->Svr_DiceMiniGameResp_N->index = std::move(index);
        Dispatcher::Dispatch("Ridur88DiceMiniGame", reply);
        RunFor(seconds);
    }
    int Ended() const { return bus.Count(Dialog::EndEvent); }
    // A dice game's progress is kept in the room reply. SetUp puts no record there, so call this
    // only after a game has been chosen and rolled, or after the test has supplied one.
    std::shared_ptr<ProtoMessage::DiceMiniGameResult> Record() const { return room->dice_mini_game_result; }

    std::shared_ptr<ProtoMessage::JoinRoomResp> room;
    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    std::shared_ptr<SpinEventData> spin;
    SlotMachineController* machine = nullptr;
    // Raw pointer into the scene. A test that destroys the dialog's object must not use it
    // afterwards and can look only at the machine and the bus.
    Dialog* dialog = nullptr;
};

TEST_F(Ridur88DialogTest, TypesOneToFourAddTheirSpinsRaiseTheButtonAndCloseAfterTheirWait) {
    dialog->Show(spin);
    Choose(3, 3, 10);
    EXPECT_EQ(spin->FreeSpinCount, 10);
    EXPECT_EQ(spin->FreeSpinCountSum, 10);
    // The spins go straight into the count and the sum; nothing is left over in the added count.
    EXPECT_EQ(spin->FreeSpinCountAdd, 0);
    EXPECT_EQ(spin->FreeSpinType, 3);
    EXPECT_EQ(spin->InFreeSpinType, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog->TypeSelectBtns[static_cast<std::size_t>(i)]->interactable, i == 2);
    // Half a second is enough for the raise to reach its target height but too short for the
    // close, which must come within the following second.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(dialog->TypeSelectBtnRects[2]->anchoredPosition.y, 40.0f);
    EXPECT_EQ(Ended(), 0);
    RunFor(1.0f);
    EXPECT_EQ(Ended(), 1);
}

TEST_F(Ridur88DialogTest, ASecondChoiceBeforeTheAnswerAndAnAnswerWithoutItsMessageAreIgnored) {
    dialog->Show(spin);
    dialog->OnTypeSelect(2);
    dialog->OnTypeSelect(4);
    EXPECT_EQ(dialog->TypeSelectType, 2);
    // The event arrives, but its Svr_DiceFeatureResp_N was not set, so the dialog has no spins to
    // add and must go on waiting.
    Dispatcher::Dispatch("Ridur88Feature", std::make_shared<Svr_Ridur88FeatureResultEventData>());
    // Twice the 1.5 seconds in which an answered type 3 closes, so a dialog that wrongly took the
    // empty answer would have ended by now.
    RunFor(3.0f);
    EXPECT_EQ(Ended(), 0);
    EXPECT_EQ(spin->FreeSpinCount, 0);
}

TEST_F(Ridur88DialogTest, TheDiceOfTypeFiveGiveTypeFiveTheDrawnSpinsAndThePicturesOfCountAndType) {
    dialog->Show(spin);
    // Mode 3 with 20 spins must not turn the feature into type 3. The mode only chooses the lower
    // picture (3 gives index 2) and the count the upper one (20 gives index 1).
    Choose(5, 3, 20);
    EXPECT_EQ(spin->FreeSpinType, 5);
    EXPECT_EQ(spin->InFreeSpinType, 5);
    EXPECT_EQ(spin->FreeSpinCount, 20);
    // The pictures have to be up after three seconds with the dialog still open; it closes within
    // the next two.
    RunFor(3.0f);
    EXPECT_EQ(dialog->Type_5_Result_Up_Ima->sprite, dialog->Type_5_Result_Up_Sprs[1]);
    EXPECT_EQ(dialog->Type_5_Result_Down_Ima->sprite, dialog->Type_5_Result_Down_Sprs[2]);
    EXPECT_EQ(Ended(), 0);
    RunFor(2.0f);
    EXPECT_EQ(Ended(), 1);

    // Counts on both sides of each boundary: 25 takes picture 0, 15 to 24 picture 1, 8 to 14
    // picture 2, and 7 picture 3.
    const std::pair<int, std::size_t> up[] = {{25, 0}, {24, 1}, {15, 1}, {14, 2}, {8, 2}, {7, 3}};
    for (const auto& [count, index] : up) EXPECT_EQ(Dialog::UpPictureFor(count), index) << count;
    // The lower picture is the mode less one, but mode 0 is held at picture 0 instead of going
    // below the list.
    EXPECT_EQ(Dialog::DownPictureFor(0), 0u);
    EXPECT_EQ(Dialog::DownPictureFor(4), 3u);
}

TEST_F(Ridur88DialogTest, TheDiceGamePaysBothGamesOnceWithOneLocalCoinUpdateAndCloses) {
    dialog->Show(spin);
    // The answer names 8 spins on purpose, so that a count of 0 shows they were dropped and not
    // merely absent.
    Choose(6, 6, 8);
    EXPECT_EQ(spin->FreeSpinType, 6);
    EXPECT_EQ(spin->FreeSpinCount, 0) << "the dice game adds no spins";
    RunFor(1.5f);
    ASSERT_TRUE(dialog->Feature_6_ContainerRect->gameObject()->activeSelf());
    Roll({0, 2});
    EXPECT_EQ(Record()->first_game_result, (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(dialog->Feature_6_RollBtn->interactable);
    Roll({2});  // a position already collected adds nothing
    EXPECT_EQ(Record()->first_game_result.size(), 2u);
    // A lone -1 ends the game. Two positions were collected, so the second rung pays 2 x 500 =
    // 1000, and the games left go from 2 to 1.
    Roll({-1}, 15.0f);
    EXPECT_EQ(Record()->left_game_count, 1);
    EXPECT_EQ(dialog->Feature_6_WinAmount, 500 * 2);
    // The first game's win is held back; the coin update waits until the second game is over.
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0);
    Roll({}, 15.0f);  // an empty answer ends game 2 with nothing more
    EXPECT_EQ(Record()->left_game_count, 0);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    const auto update = bus.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(update && update->UpdateChipsResp_N);
    EXPECT_EQ(update->UpdateChipsResp_N->command, "DiceMiniGame");
    EXPECT_EQ(update->UpdateChipsResp_N->changeChips, 1000);
    // The final amount is the zone reply's 5000 as it stands; the win of 1000 appears only in
    // changeChips and is not added on top.
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, 5000);
    EXPECT_FALSE(update->IsToTar);
    EXPECT_TRUE(update->IsAmountAddEffect);
    EXPECT_EQ(Ended(), 1);
}

TEST_F(Ridur88DialogTest, AGameThatCollectsEveryPositionEndsEvenThoughTheAnswerHeldPositions) {
    dialog->Show(spin);
    Choose(6, 6, 0);
    RunFor(1.5f);
    Roll({0, 1, 2, 3});
    // The second answer brings the collected positions to eight, the number of rungs, so the game
    // ends without a -1 and pays 50 x 500 = 25000. Position 4 is never sent.
    Roll({5, 6, 7, 8}, 15.0f);
    EXPECT_EQ(Record()->left_game_count, 1);
    EXPECT_EQ(dialog->Feature_6_WinAmount, 500 * 50);
}

TEST_F(Ridur88DialogTest, AResumedGameShowsTheServersProgress) {
    room->dice_mini_game_result = std::make_shared<ProtoMessage::DiceMiniGameResult>();
    room->dice_mini_game_result->left_game_count = 1;
    room->dice_mini_game_result->first_game_result = {0, 2, 5};
    // The continue flag together with type 6 leads Show straight to the board, with no choice to
    // make, so both are set before the call.
    spin->IsFreeSpinContinue = true;
    spin->FreeSpinType = 6;
    dialog->Show(spin);
    Frames(2);
    EXPECT_TRUE(dialog->Feature_6_ContainerRect->gameObject()->activeSelf());
    // The win is worked out again from the record: three positions in the first game reach the
    // third rung, 4 x 500 = 2000.
    EXPECT_EQ(dialog->Feature_6_WinAmount, 500 * 4);
    EXPECT_EQ(dialog->Feature_6_RollCountLeftTex->text, "1");
    EXPECT_FALSE(dialog->Feature_6_RewardSelectRect->gameObject()->activeSelf());

    // No game left: the board closes at once.
    room->dice_mini_game_result->left_game_count = 0;
    dialog->Show(spin);
    Frames(2);
    // One closing over both Show calls, so the first, with a game still to play, did not close the
    // board.
    EXPECT_EQ(Ended(), 1);
}

TEST_F(Ridur88DialogTest, AResumedFeatureOfTypeTwoShowsItsSpinsLeftAndIgnoresChoices) {
    spin->IsFreeSpinContinue = true;
    spin->FreeSpinType = 2;
    spin->FreeSpinCount = 12;
    dialog->Show(spin);
    EXPECT_EQ(dialog->Feature_12345Continue_Tex->text, "12");
    EXPECT_TRUE(dialog->Feature_12345Continue_ContainerRect->gameObject()->activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog->TypeSelectBtns[static_cast<std::size_t>(i)]->interactable, i == 1);
    // The resumed type already counts as the choice, so a press for another type leaves it at 2.
    dialog->OnTypeSelect(4);
    EXPECT_EQ(dialog->TypeSelectType, 2);
    dialog->Feature_12345Continue_Ok();
    Frames(1);
    EXPECT_EQ(Ended(), 1);
}

TEST_F(Ridur88DialogTest, TheAnswersAreHeardThroughTheMachinesSeatUntilTheDialogGoes) {
    EXPECT_EQ(machine->Session().HandlerCount(), 2u) << "the choice's and the roll's answers";
    engine::Object::Destroy(dialog->gameObject());
    // The frame lets the destruction take effect, after which the machine's session, which
    // outlives the dialog, must hold none of its handlers.
    Frames(1);
    EXPECT_EQ(machine->Session().HandlerCount(), 0u) << "a dialog that goes first takes its rows with it";
    // A late answer finds no listener: it must neither reach the destroyed dialog nor raise its
    // end event.
    Dispatcher::Dispatch("Ridur88Feature", std::make_shared<Svr_Ridur88FeatureResultEventData>());
    Frames(1);
    EXPECT_EQ(Ended(), 0);
}

}  // namespace
