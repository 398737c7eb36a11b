// The bottom bar's spin half: the spin button's look, state and press through base, auto and free spins, the
// hold that opens the auto-spin choices, turbo, taps on the reels, the win counter and the added-count label.

#include <functional>

#include "app/payloads/SpinAutoEventData.h"
#include "app/payloads/SpinAutoHoldEventData.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"
#include "tests/realtime/Loopback.h"
#include "tests/slots/scene/BottomBarFixture.h"
#include "ui/effects/numbers/NumberStepWin.h"

namespace bottombartest {
namespace {

// Plays the machine's part towards the bottom bar: tests change one spin record, raise the event a
// machine would raise, and check the bar's look, buttons, counters and answers. The bar holds on
// to the record it is given and also writes to it, clearing the auto-spin flag on a stop and the
// free-spin flag at the end of the series, so the order of field changes and events matters. Look
// and Click turn the button's pictures and sent events into short words. Set-up leaves a bar with
// three open bet steps and an empty event record.
class BottomBarSpinTest : public BottomBarTest {
protected:
    void SetUp() override {
        BottomBarTest::SetUp();
        Attach();
        Raise("BetConfig", Config({1, 1, 1}));
        record = std::make_shared<SpinEventData>();
        // Attaching and configuring the bar sends a bet. Clearing it here lets the tests count
        // events from zero.
        sent.Clear();
    }

    // "spin", "stop" or "auto" from the button's pictures.
    std::string Look() const {
        // The pressed picture tells the three looks apart. The auto look uses as its pressed
        // picture the one named SpinStopSprite, while the stop look uses SpinStopOnSprite.
        const auto& state = bar->BtnSpin->spriteState;
        if (state.pressedSprite == bar->SpinOnSprite) return "spin";
        if (state.pressedSprite == bar->SpinStopOnSprite) return "stop";
        if (state.pressedSprite == bar->SpinStopSprite) return "auto";
        return "?";
    }
    // What a click on the button sends now ("" for nothing); the click's events are delivered.
    std::string Click() {
        // Clearing first means the answer belongs to this click alone. It also resets the counts,
        // so a later sent.Count covers only what came after the latest Click.
        sent.Clear();
        bar->BtnSpin->Press();
        Frames(1);
        for (const std::string& name : sent.Names())
            if (name == "Spin" || name == "SpinStop" || name == "SpinAutoStop") return name;
        return "";
    }
    void Hold(const char* type) {
        auto hold = std::make_shared<SpinAutoHoldEventData>();
        hold->Type = type;
        Raise("SpinAutoHold", hold);
    }

    // One object is shared by the test and the bar, so a flag the bar changes shows up here, and a
    // field changed here is in the bar's hands before the next event.
    std::shared_ptr<SpinEventData> record;
};

TEST_F(BottomBarSpinTest, TheSpinButtonFollowsTheMachineThroughBaseAutoAndFreeSpins) {
    struct Step {
        const char* sentence;
        std::function<void(SpinEventData&)> state;
        const char* event;
        const char* look;
        bool enabled;
        const char* press;  // what a click sends
    };
    // The steps build on each other: each function changes only the fields that differ from the
    // step before, so moving or removing a row alters the later ones.
    const Step steps[] = {
        {"idle before any spin", [](SpinEventData&) {}, nullptr, "spin", true, "Spin"},
        {"a base spin awaits its result", [](SpinEventData& r) { r.IsSpinning = true; }, "SpinStart", "spin", false,
         ""},
        {"the base spin's result arrived", [](SpinEventData& r) { r.IsSpinResult = true; }, "SpinStopEnable", "stop",
         true, "SpinStop"},
        {"the base spin ended",
         [](SpinEventData& r) {
             r.IsSpinning = false;
             r.IsSpinResult = false;
         },
         "SpinEnd", "spin", true, "Spin"},
        {"an auto-spin awaits its result",
         [](SpinEventData& r) {
             // Auto-spin shows its own look even while the result is awaited; the button is merely
             // disabled until SpinStopEnable.
             r.IsAutoSpin = true;
             r.AutoSpinCount = 9;
             r.IsSpinning = true;
         },
         "SpinStart", "auto", false, ""},
        {"the auto-spin's result arrived", [](SpinEventData& r) { r.IsSpinResult = true; }, "SpinStopEnable", "auto",
         true, "SpinAutoStop"},
        {"between auto-spins",
         [](SpinEventData& r) {
             r.IsSpinning = false;
             r.IsSpinResult = false;
         },
         "SpinEnd", "auto", true, "SpinAutoStop"},
        {"a free spin awaits its result",
         [](SpinEventData& r) {
             // Auto-spin is cleared as free spins begin. The button then takes the stop look, and
             // 3 of 10 is what the counter must show at the end.
             r.IsAutoSpin = false;
             r.IsFreeSpin = true;
             r.IsFreeSpinning = true;
             r.IsSpinning = true;
             r.FreeSpinCount = 3;
             r.FreeSpinCountSum = 10;
         },
         "SpinStart", "stop", false, ""},
        {"the free spin's result arrived", [](SpinEventData& r) { r.IsSpinResult = true; }, "SpinStopEnable", "stop",
         true, "SpinStop"},
        {"a free-spin feature is pending after the end",
         [](SpinEventData& r) {
             r.IsSpinning = false;
             r.IsSpinResult = false;
             // The spin is over, but pending free-spin data keeps the button disabled, where an
             // ordinary SpinEnd would enable it.
             r.IsFreeSpinData = true;
         },
         "SpinEnd", "stop", false, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sentence);
        step.state(*record);
        // The first step raises nothing, so it tests the bar before it has been given a spin
        // record by an event.
        if (step.event != nullptr) Raise(step.event, record);
        EXPECT_EQ(Look(), step.look);
        EXPECT_EQ(Pressable(bar->BtnSpin), step.enabled);
        if (!step.enabled) continue;
        // The press is tried on a copy of the record, so that its answer does not change the next step.
        const std::shared_ptr<SpinEventData> kept = bar->spinEventData;
        // The bar may have no record yet, hence the check. With a copy in place, the click that
        // stops auto-spin clears the flag in the copy, and the shared record still says auto-spin
        // for the next step.
        if (kept != nullptr) bar->spinEventData = std::make_shared<SpinEventData>(*kept);
        EXPECT_EQ(Click(), step.press);
        bar->spinEventData = kept;
    }
    // The last step left the machine in free spins: the count bar is up, and the max bet and turbo
    // buttons are hidden.
    EXPECT_TRUE(bar->FreeSpinCountBar->activeSelf());
    EXPECT_EQ(bar->FreeSpinCountTex->text, "3/10");
    EXPECT_FALSE(bar->BtnBetMax->gameObject()->activeSelf());
    EXPECT_FALSE(bar->SpinTurboBtn->gameObject()->activeSelf());
}

TEST_F(BottomBarSpinTest, ASpinStartDisablesEveryControlUntilTheResultArrives) {
    // Only the awaited result is marked here. SpinStart disables the whole bar, not just the spin
    // button, so plus and turbo are checked as well.
    record->IsSpinning = true;
    Raise("SpinStart", record);
    EXPECT_FALSE(bar->IsBottomOpEnable);
    EXPECT_FALSE(Pressable(bar->BtnBetAdd));
    EXPECT_FALSE(Pressable(bar->SpinTurboBtn));
    EXPECT_EQ(Click(), "") << "a click while the result is awaited sends nothing";
    record->IsSpinning = false;
    Raise("SpinEnd", record);
    EXPECT_TRUE(bar->IsBottomOpEnable);
    // The count of 1 relies on the Click above having cleared the record, so this bet comes from
    // the end of the spin.
    EXPECT_EQ(sent.Count("Bet"), 1) << "the enable sends the bet again";
}

TEST_F(BottomBarSpinTest, StoppingAutoSpinWhileTheReelsTurnOnlyDisablesTheButtonUntilTheSpinEnds) {
    record->IsAutoSpin = true;
    record->AutoSpinCount = 5;
    record->IsSpinning = true;
    Raise("SpinStart", record);
    // The result has arrived, which makes the button pressable although the reels are still
    // turning; only then can the stop be clicked.
    record->IsSpinResult = true;
    Raise("SpinStopEnable", record);
    EXPECT_EQ(bar->AutoSpinCountTex->text, "5");
    EXPECT_EQ(Click(), "SpinAutoStop");
    // The click ends auto-spin in the shared record at once, but the current spin goes on. The
    // button therefore stays disabled until SpinEnd brings back the spin look and hides the count.
    EXPECT_FALSE(record->IsAutoSpin);
    EXPECT_FALSE(Pressable(bar->BtnSpin));
    record->IsSpinning = false;
    Raise("SpinEnd", record);
    EXPECT_EQ(Look(), "spin");
    EXPECT_TRUE(Pressable(bar->BtnSpin));
    EXPECT_FALSE(bar->AutoSpinCountGo->activeSelf());
}

TEST_F(BottomBarSpinTest, AHoldLongerThanItsTimeOpensTheAutoChoicesAndSwallowsTheClick) {
    Hold("Press");
    // The two holds of 1.1 s and 1.3 s lie on either side of the time needed to open the choices.
    Seconds(1.1f);
    Hold("Release");
    EXPECT_EQ(Click(), "Spin") << "1.1 s is a plain click";
    EXPECT_FALSE(bar->SpinAutoItemsGo->activeSelf());

    Hold("Press");
    Seconds(1.3f);
    EXPECT_TRUE(bar->SpinAutoItemsGo->activeSelf());
    Hold("Release");
    EXPECT_EQ(Click(), "") << "the click that ends the hold is swallowed";
    // Swallowing the click must not close the choices that the hold has just opened.
    EXPECT_TRUE(bar->SpinAutoItemsGo->activeSelf());

    // Turbo is switched off first, so that finding it on after the choice proves the change.
    UserModel::instance->IsTurbo = false;
    bar->OnSpinAuto(25);
    Frames(1);
    ASSERT_NE(sent.Last<SpinAutoEventData>("SpinAuto"), nullptr);
    EXPECT_EQ(sent.Last<SpinAutoEventData>("SpinAuto")->AutoSpinCount, 25);
    EXPECT_FALSE(bar->SpinAutoItemsGo->activeSelf());
    EXPECT_TRUE(UserModel::instance->IsTurbo) << "choosing auto-spin switches turbo on";
    EXPECT_EQ(bar->SpinTurboBtn->gameObject()->GetComponent<engine::Image>()->sprite, bar->SpinTurboOn);
}

TEST_F(BottomBarSpinTest, HoldingDuringFreeSpinsOrAutoSpinNeverOpensTheChoices) {
    // The loop takes pointers to two flags and sets one at a time on a fresh record, so each of
    // them has to block the choices by itself.
    for (auto mark : {&SpinEventData::IsFreeSpin, &SpinEventData::IsAutoSpin}) {
        *record = SpinEventData();
        (*record).*mark = true;
        // The bar learns of the flag through this event, which also ends any spin before the hold
        // starts.
        Raise("SpinEnd", record);
        Hold("Press");
        // 1.5 s is longer than the 1.3 s that opened the choices in the test above, so the flag is
        // what keeps them closed.
        Seconds(1.5f);
        EXPECT_FALSE(bar->SpinAutoItemsGo->activeSelf());
        Hold("Release");
    }
}

TEST_F(BottomBarSpinTest, ATapOnTheReelsClosesTheChoicesOrSpinsOutsideFeatures) {
    // The choices are opened directly, without a hold. The first tap is used up by closing them
    // and the second one spins.
    bar->SpinAutoItemsGo->SetActive(true);
    Raise("BgRelease");
    EXPECT_FALSE(bar->SpinAutoItemsGo->activeSelf());
    EXPECT_EQ(sent.Count("Spin"), 0) << "the tap only closed the choices";
    Raise("BgRelease");
    EXPECT_EQ(sent.Count("Spin"), 1);
    ASSERT_NE(sent.Last<BetEventData>("Spin"), nullptr);
    // 100 is the price of step 0, where the bar starts.
    EXPECT_EQ(sent.Last<BetEventData>("Spin")->Bet, 100) << "the spin carries the bar's bet";
    record->IsFreeSpin = true;
    // The event hands the free-spin flag to the bar. The record of sent events is not cleared, so
    // the count of 1 still stems from the earlier tap.
    Raise("SpinEnd", record);
    Raise("BgRelease");
    EXPECT_EQ(sent.Count("Spin"), 1) << "no spin from the reels during free spins";
}

TEST_F(BottomBarSpinTest, TurboFlipsThePlayersSettingAndItsLook) {
    UserModel::instance->IsTurbo = false;
    bar->OnTurbo();
    EXPECT_TRUE(UserModel::instance->IsTurbo);
    // The button's picture has to follow the setting on each press, in both directions.
    EXPECT_EQ(bar->SpinTurboBtn->gameObject()->GetComponent<engine::Image>()->sprite, bar->SpinTurboOn);
    bar->OnTurbo();
    EXPECT_EQ(bar->SpinTurboBtn->gameObject()->GetComponent<engine::Image>()->sprite, bar->SpinTurboOff);
}

TEST_F(BottomBarSpinTest, TheWinDisplayShowsWinsAndKeepsTheRunningFreeSpinTotal) {
    // The first spin leaves the win at its default of 0, so the counter must stay hidden and count
    // as complete, or a caller waiting for it would be held up.
    record->IsSpinning = true;
    Raise("SpinStart", record);
    record->IsSpinning = false;
    Raise("SpinEnd", record);
    EXPECT_FALSE(bar->WinContainer->activeSelf()) << "a base spin that wins nothing";
    EXPECT_TRUE(bar->IsWinEffectComplete());

    record->SpinResultWin = 500;
    Raise("SpinEnd", record);
    EXPECT_TRUE(bar->WinContainer->activeSelf());
    // The target is set at once while the shown number still rolls towards it, which is why the
    // completion check only turns true after the wait.
    EXPECT_EQ(bar->WinNumberStep->TarNumber, 500);
    EXPECT_FALSE(bar->IsWinEffectComplete()) << "the counter rolls";
    Seconds(3.0f);
    EXPECT_TRUE(bar->IsWinEffectComplete());

    *record = SpinEventData();
    record->IsFreeSpin = true;
    record->IsFreeSpinning = true;
    // This flag marks a series taken up again. Its 1200 were counted before, so the shown number
    // and not just the target must be there at the start.
    record->IsFreeSpinContinue = true;
    record->FreeSpinAmountSum = 1200;
    Raise("SpinStart", record);
    EXPECT_TRUE(bar->WinContainer->activeSelf());
    EXPECT_EQ(bar->WinNumberStep->CurNumber, 1200) << "a continued series jumps to its total";
    // The fresh record has a spin win of 0. In free spins that keeps the running total on display,
    // whereas the base spin above hid the counter.
    Raise("SpinEnd", record);
    EXPECT_TRUE(bar->WinContainer->activeSelf()) << "a free spin that wins nothing keeps the total";
    EXPECT_EQ(bar->WinNumberStep->TarNumber, 1200);
}

// Free spins won by a spin or with a re-spin series: their start pop-up shows the coins just counted (the series'
// 800, or the spin's 500), also when a big win closes meanwhile, and their first spin shows the total they open
// with, which a server may open lower than the series' coins (the win of the spin that won them, or nothing).
TEST_F(BottomBarSpinTest, FreeSpinsWonWithReSpinsStartWithTheSeriesCoinsShownThenCountFromTheirOwnTotal) {
    struct Case {
        const char* name;
        bool reSpins;
        std::int64_t opening;
        std::int64_t popUp;  // -1: the counter hidden
    };
    // With re-spins the pop-up shows 800 whatever the opening total is. For a paid spin it follows
    // the opening: 500 is shown as 500, and 0 hides the counter although the spin won 500.
    const Case cases[] = {
        {"after re-spins, opening with nothing", true, 0, 800},
        {"after re-spins, opening with the trigger's win", true, 200, 800},
        {"after re-spins, opening with the series' coins", true, 800, 800},
        {"a paid spin's, opening with its win", false, 500, 500},
        {"a paid spin's, opening with nothing", false, 0, -1},
    };
    for (const Case& c : cases) {
        *record = SpinEventData();
        record->IsSpinning = true;
        record->IsReSpin = c.reSpins;
        Raise("SpinStart", record);
        record->IsSpinning = false;
        // The last re-spin wins 600 and the series 800, two different numbers, so a counter that
        // took the spin's win instead of the sum would be noticed.
        record->SpinResultWin = c.reSpins ? 600 : 500;
        record->ReSpinAmountSum = c.reSpins ? 800 : 0;
        Raise("SpinEnd", record);
        if (c.reSpins) {
            // The series ends as the machine ends it: its total handed back, then the back-to-game event.
            record->IsReSpin = false;
            // The sum is already 0 when the event goes out, so the 800 in the pop-up cannot be
            // read from this record any more.
            record->ReSpinAmountSum = 0;
            Raise("SpinReEndBackToGame", record);
        }
        record->IsFreeSpin = true;
        record->FreeSpinAmountSum = c.opening;
        Raise("SpinFreeStartStartTip", record);
        // Folds visibility and target into one number, with -1 for a hidden counter, to match the
        // table.
        const auto shown = [&] { return bar->WinContainer->activeSelf() ? bar->WinNumberStep->TarNumber : -1; };
        EXPECT_EQ(shown(), c.popUp) << c.name << ": the start pop-up";
        // The end of a big win's count must not replace the coins while the pop-up is up.
        Raise("BigWinEffectNumberEnd", record);
        EXPECT_EQ(shown(), c.popUp) << c.name << ": a big win closed during the pop-up";
        record->IsFreeSpinning = true;
        Raise("SpinFreeStartEndTip", record);
        record->IsSpinning = true;
        Raise("SpinStart", record);
        // The first spin drops the series' coins and starts from the opening total: 800 becomes
        // 200 in the second case, and with 0 the counter disappears.
        EXPECT_EQ(shown(), c.opening > 0 ? c.opening : -1) << c.name << ": the first free spin";
        // Ends the free spins, so that the next case does not begin with the bar still inside a
        // series.
        Raise("SpinFreeEndBackToGame", record);
    }
}

TEST_F(BottomBarSpinTest, AWonBaseSpinCollectsTheTokensTheServerCreditedIntoTheClientsRecord) {
    // The server's push goes through the client's reply router, which keeps the tokens for the bar.
    auto* client = engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
    ProtoMessage::WinnerChallengeGetToken credited;
    credited.token = 2;
    // The push is put together as a command name with its message as parameters and given straight
    // to the client's handler, so no connection is needed.
    realtime::Event push{std::string(realtime::EventType::ExtensionResponse)};
    push.Set("cmd", "winnerChallengeGetToken");
    push.Set("params", loopback::WithMessage(credited));
    client->OnExitnsion_Response(push);
    const auto stored = ClientBase::WinnerChallengeGetTokenEventData_N;
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Token, 2);

    // The record has no win yet. The tokens are waiting in the client, but the spin must have won
    // something for them to be collected.
    Raise("SpinEnd", record);
    EXPECT_EQ(sent.Count("WinnerChallengeGetToken"), 0) << "a spin that won nothing collects no token";
    // The same tokens and now a win, so the free-spin flag is what holds them back.
    record->IsFreeSpin = true;
    record->SpinResultWin = 100;
    record->FreeSpinAmountSum = 100;
    Raise("SpinEnd", record);
    EXPECT_EQ(sent.Count("WinnerChallengeGetToken"), 0) << "free spins hand their tokens over at their end tip";

    *record = SpinEventData();
    record->SpinResultWin = 100;
    Raise("SpinEnd", record);
    EXPECT_EQ(sent.Count("WinnerChallengeCollectToken"), 1);
    // The event has to carry the very object the client keeps, not an equal one, since pointers
    // are compared here.
    EXPECT_EQ(sent.Last<WinnerChallengeGetTokenEventData>("WinnerChallengeGetToken"), stored);

    // The stored object stays in place with 0 tokens, so the bar must look at the number and not
    // merely at whether a record exists. The count remains 1 from the spin before.
    stored->Token = 0;
    Raise("SpinEnd", record);
    EXPECT_EQ(sent.Count("WinnerChallengeGetToken"), 1) << "a record without a token sends nothing";
}

TEST_F(BottomBarSpinTest, AddedSpinsRiseAsALabelAndReportTheirEnd) {
    // 4 of 15 already includes the 5 added spins; the label shows the addition by itself as +5.
    record->IsFreeSpin = true;
    record->FreeSpinCount = 4;
    record->FreeSpinCountSum = 15;
    record->FreeSpinCountAdd = 5;
    Raise("SpinFreeAddEffect", record);
    EXPECT_EQ(bar->FreeSpinCountTex->text, "4/15");
    EXPECT_TRUE(bar->FreeSpinCountAddTex->gameObject()->activeSelf());
    EXPECT_EQ(bar->FreeSpinCountAddTex->text, "+5");
    // Delay and rise take 1.8 s together. 1.7 s falls just short of that, and the further 0.2 s
    // passes it.
    Seconds(1.7f);
    EXPECT_EQ(sent.Count("SpinFreeAddEffectEnd"), 0);
    Seconds(0.2f);
    EXPECT_EQ(sent.Count("SpinFreeAddEffectEnd"), 1) << "0.6 s of delay and 1.2 s of rise";
    EXPECT_FALSE(bar->FreeSpinCountAddTex->gameObject()->activeSelf());

    // With this flag off no label has to rise, yet the end event is still sent, so a machine
    // waiting for it can go on.
    record->IsReSpinShowEffectSameWithFreeSpin = false;
    Raise("SpinReAddEffect", record);
    EXPECT_EQ(sent.Count("SpinReAddEffectEnd"), 1) << "re-spins without the shared counter end at once";
}

TEST_F(BottomBarSpinTest, TheEndOfFreeSpinsReturnsToTheSpinLookAndEnablesTheBar) {
    record->IsFreeSpin = true;
    record->IsFreeSpinning = true;
    // Once the start tip closes, the bar goes into free spins: the stop look, with its controls
    // disabled.
    Raise("SpinFreeStartEndTip", record);
    EXPECT_EQ(Look(), "stop");
    EXPECT_FALSE(bar->IsBottomOpEnable);
    Raise("SpinFreeEndBackToGame", record);
    // The bar clears the flag in the shared record itself; the test has not touched it since
    // setting it.
    EXPECT_FALSE(record->IsFreeSpin);
    EXPECT_EQ(Look(), "spin");
    EXPECT_TRUE(Pressable(bar->BtnSpin));
    EXPECT_TRUE(bar->IsBottomOpEnable);
    EXPECT_FALSE(bar->FreeSpinCountBar->activeSelf());
}

}  // namespace
}  // namespace bottombartest
