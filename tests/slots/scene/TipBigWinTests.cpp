// The big-win pop-up: each tier's art, effect and end-music time, the close timings while counting and after the
// count, the ignored second close, the automatic close, sound off, and the stage's back-key close.

#include "slots/scene/tips/TipBigWin.h"

#include <gtest/gtest.h>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

// Opens one attached pop-up with hand-made bet and spin payloads, steps fixed frames of 1/45 s,
// and reads back its sprites, sounds, flags and bus events. The tests compare real times: Open
// notes when a showing began, and the base fixture records when each watched event arrived. The
// same pop-up is reused when a test opens it more than once, so whatever one showing leaves
// running can meet the next.
class TipBigWinTest : public TipsFixture {
protected:
    // The base set-up has to come first because it resets the engine, which the objects made here
    // live in. The clips and the two event watches are in place before any test opens the pop-up,
    // so no sound or event of a showing is missed.
    void SetUp() override {
        TipsFixture::SetUp();
        parent = engine::GameObject::Create("Front");
        pop = GamePlayTipsLayout::AttachTipBigWin(*parent);
        pop->BigWinStartAu = audio::MakeClip("BigWinStart", 3.0f);
        pop->MegaWinStartAu = audio::MakeClip("MegaWinStart", 3.0f);
        pop->EpicWinStartAu = audio::MakeClip("EpicWinStart", 3.0f);
        pop->BigWinEndAu = audio::MakeClip("BigWinEnd", 4.0f);
        pop->MegaWinEndAu = audio::MakeClip("MegaWinEnd", 4.0f);
        pop->EpicWinEndAu = audio::MakeClip("EpicWinEnd", 4.0f);
        Watch(TipBigWin::NumberEndEvent);
        Watch(TipBigWin::EndEvent);
        Frames(1);
    }
    // Opens the pop-up for a win of `amount` at a bet of 100.
    void Open(std::int32_t bigWinType, std::int64_t amount = 500000, bool autoSpin = false) {
        // Both payloads are made anew for each opening, so no field carries over from an earlier
        // showing. The total win and the big-win amount get the same number.
        auto bet = std::make_shared<BetEventData>();
        bet->Bet = 100;
        auto spin = std::make_shared<SpinEventData>();
        spin->BigWinType = bigWinType;
        spin->SpinResultWin = amount;
        spin->BigWinAmount = amount;
        spin->IsAutoSpin = autoSpin;
        pop->BetEventData_N = bet;
        pop->SpinEventData_N = spin;
        pop->Show();
        // Every elapsed time in UntilEndMusic counts from this moment, not from the moment that
        // method is called.
        opened = Now();
    }
    // The count is over when the number shown has reached its target, whether it ran its course or
    // a close made it jump.
    bool Counted() const { return pop->BigWinNumberStep->CurNumber == pop->BigWinNumberStep->TarNumber; }
    // Steps until the end music plays (or `limit` seconds); the seconds since opening.
    float UntilEndMusic(float limit = 10.0f) {
        while (!pop->BigWinEndAs->isClipPlaying() && Now() - opened < limit) Frames(1);
        // Also reached when the limit runs out, so a result of about 10 means the music never
        // started, and the callers' EXPECT_NEAR on 6 to 7 seconds then fails.
        return Now() - opened;
    }

    engine::GameObject* parent = nullptr;
    TipBigWin* pop = nullptr;
    float opened = 0.0f;
};

// Runs the cases one after another on the same pop-up, so each case after the first also checks
// that a closed pop-up opens again with the right art. Type 7 expects the epic title and start
// clip of type 3, and differs only in the portrait scale and effect.
TEST_F(TipBigWinTest, EachTierShowsItsArtAndEffectAndStartsItsEndMusicOnTime) {
    struct Case {
        const char* sentence;
        std::int32_t type;
        bool portrait;
        const char* title;
        const char* effect;
        const char* startClip;
        float endMusicAt;
    };
    const Case cases[] = {
        {"1 is big, its end music after 6.7 s", 1, false, "BigWinTittle_1", "BigWin_1_Effect_Android", "BigWinStart",
         6.7f},
        {"2 is mega with sprite index 1", 2, false, "BigWinTittle_2", "BigWin_2_Effect_Android", "MegaWinStart", 6.2f},
        {"3 is epic", 3, false, "BigWinTittle_3", "BigWin_3_Effect_Android", "EpicWinStart", 6.2f},
        {"7 is epic too, in portrait with the portrait effect", 7, true, "BigWinTittle_3", "BigWin_3_Effect_V",
         "EpicWinStart", 6.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Set before opening, because the case's scale and effect depend on the screen's
        // direction. The base fixture's TearDown puts it back to landscape.
        GamePlayControllers::IsGameVertical = c.portrait;
        Open(c.type);
        Frames(1);
        EXPECT_TRUE(pop->IsShowing());
        EXPECT_FLOAT_EQ(pop->transform()->localScale().x, c.portrait ? 0.88f : 1.0f);
        EXPECT_EQ(pop->BigWinTittleIma->sprite->name, c.title);
        // The container sprite must carry the same number as the title: "BigWinTittle_3" without
        // its first 13 characters leaves "3", which gives "BigWinAmountContainer_3".
        EXPECT_EQ(pop->BigWinAmountContainerIma->sprite->name,
                  "BigWinAmountContainer_" + std::string(c.title).substr(std::string("BigWinTittle_").size()));
        // Compares each effect's active state with whether its name is the expected one, so a
        // second effect left on fails as surely as the right one left off. No case names
        // BigWin_1_Effect or BigWin_3_Effect, so both must stay off throughout.
        for (const auto* effect : {&pop->BigWin_1_Effect_Android, &pop->BigWin_2_Effect_Android,
                                   &pop->BigWin_3_Effect_Android, &pop->BigWin_1_Effect_V, &pop->BigWin_2_Effect_V,
                                   &pop->BigWin_3_Effect_V, &pop->BigWin_1_Effect, &pop->BigWin_3_Effect}) {
            EXPECT_EQ((*effect)->activeSelf(), (*effect)->name() == c.effect) << (*effect)->name();
        }
        EXPECT_TRUE(pop->BigWinStartAs->isClipPlaying());
        EXPECT_EQ(pop->BigWinStartAs->clip->name(), c.startClip);
        EXPECT_FLOAT_EQ(musicSource->volume, 0.05f) << "the music is ducked";
        EXPECT_FALSE(pop->FacebookShareRect->gameObject()->activeSelf());
        // The extra 0.01 s makes the big tier due at 6.71 s and the others at 6.21 s. The
        // tolerance of 0.05 s is a little over two frames of 1/45 s, which is as finely as the
        // loop can see the start.
        EXPECT_NEAR(UntilEndMusic(), c.endMusicAt + 0.01f, 0.05f);
        EXPECT_TRUE(pop->BigWinEndAs->loop);
        pop->OnWinBigEffectEnd(true);
        // Long enough for either way of closing: about 1.31 s when the count is cut short, about
        // 0.32 s when it is already over.
        RunFor(1.5f);
        EXPECT_FALSE(pop->IsShowing());
        EXPECT_FLOAT_EQ(musicSource->volume, 1.0f);
        EXPECT_FALSE(pop->BigWinEndAs->isClipPlaying());
        for (const auto* effect : {&pop->BigWin_1_Effect_Android, &pop->BigWin_3_Effect_V})
            EXPECT_FALSE((*effect)->activeSelf());
    }
    const std::vector<std::string> tiers = {"big win 500,000", "mega win 500,000", "epic win 500,000",
                                            "epic win 500,000"};
    // The recorder is not emptied between the cases, so this checks the reports of all four
    // showings in order. Types 3 and 7 both report as epic.
    EXPECT_EQ(ShownAt(TipBigWin::ShownAt), tiers);
    EXPECT_EQ(closed.size(), 4u);
}

// The amount is large enough that one second of counting cannot reach it, which puts the close on
// its longer path.
TEST_F(TipBigWinTest, ClosingWhileCountingJumpsToTheAmountAndEndsAboutOnePointThreeSecondsLater) {
    Open(2);
    RunFor(1.0f);
    ASSERT_FALSE(Counted()) << "still counting";
    const float closedAt = Now();
    pop->OnWinBigEffectEnd(true);
    // No frame is stepped between the close and these checks, so the jump to the full amount, the
    // user flag and the locked button must all happen inside the call itself.
    EXPECT_TRUE(Counted());
    EXPECT_EQ(pop->BigWinNumberStep->CurNumber, 500000);
    EXPECT_EQ(pop->BigWinNumberStep->CurText->text, "500,000");
    EXPECT_TRUE(TipBigWin::WinBigEffectEnd_IsUserClick);
    EXPECT_FALSE(pop->BigWinCollectBtn->interactable);
    pop->OnWinBigEffectEnd(false);  // the back key after the collect button
    // Runs past the expected 1.31 s, so a second end event caused by the repeated close would have
    // time to arrive and break the count of one below.
    RunFor(2.0f);
    // Asserted rather than expected, because the time check further down reads element 0 and a
    // missing event would leave the list empty.
    ASSERT_EQ(TimesOf(TipBigWin::NumberEndEvent).size(), 1u);
    ASSERT_EQ(TimesOf(TipBigWin::EndEvent).size(), 1u);
    EXPECT_NEAR(TimesOf(TipBigWin::EndEvent)[0] - closedAt, 1.31f, 0.05f);
    EXPECT_FALSE(pop->IsShowing());
}

TEST_F(TipBigWinTest, ClosingAfterTheCountEndsAboutAThirdOfASecondLaterWithoutTheNumberEvent) {
    Open(1, 400);  // at 2 x the bet a second: counted in 2.4 s
    RunFor(3.0f);
    ASSERT_TRUE(Counted());
    const float closedAt = Now();
    // Goes through the button instead of calling the close directly, so it also proves that the
    // button is wired to it. The first press locks the button, which is why the next one reports
    // false.
    EXPECT_TRUE(pop->BigWinCollectBtn->Press());
    EXPECT_FALSE(pop->BigWinCollectBtn->Press()) << "the button takes no second press";
    RunFor(1.0f);
    pop->OnWinBigEffectEnd(false);  // a late second close does nothing
    RunFor(1.0f);
    EXPECT_TRUE(TimesOf(TipBigWin::NumberEndEvent).empty());
    ASSERT_EQ(TimesOf(TipBigWin::EndEvent).size(), 1u);
    // Its two 0.01 s waits each take a whole 1/45 s frame.
    EXPECT_NEAR(TimesOf(TipBigWin::EndEvent)[0] - closedAt, 0.32f, 0.07f);
    // The late close passed false, so the flag still being true shows that an ignored close does
    // not overwrite who closed the pop-up.
    EXPECT_TRUE(TipBigWin::WinBigEffectEnd_IsUserClick);
}

TEST_F(TipBigWinTest, InAutoSpinItClosesItselfFiveSecondsAfterTheCount) {
    Open(1, 400, true);
    while (!Counted()) Frames(1);
    const float countedAt = Now();
    // The close is due at most about 5.5 s after the count: up to 0.2 s until the poll notices, 5
    // s of waiting and 0.32 s of closing. Seven seconds leaves room to see a repeated end event
    // too.
    RunFor(7.0f);
    ASSERT_EQ(TimesOf(TipBigWin::EndEvent).size(), 1u);
    // Polled every 0.2 s, then 5 s, then the 0.32 s close.
    EXPECT_NEAR(TimesOf(TipBigWin::EndEvent)[0] - countedAt, 5.32f, 0.25f);
    // The two flags tell the ways of closing apart: an automatic close sets the first and leaves
    // the user flag false.
    EXPECT_TRUE(pop->IsBigWinEndAuto);
    EXPECT_FALSE(TipBigWin::WinBigEffectEnd_IsUserClick);
    EXPECT_TRUE(TimesOf(TipBigWin::NumberEndEvent).empty());
}

// Overlaps two showings on purpose. With the count ending at time T, the second opens at about
// T+2, while the first showing's automatic close is due from T+5 and its end music at about T+4.3.
// Both fall within the first 3.2 s of the second showing.
TEST_F(TipBigWinTest, TheWaitsOfOneShowingNeverActOnAUserCloseOrOnTheNextShowing) {
    Open(1, 400, true);
    while (!Counted()) Frames(1);
    RunFor(1.0f);  // the automatic close is waiting its 5 s
    pop->OnWinBigEffectEnd(true);
    RunFor(1.0f);
    EXPECT_FALSE(pop->IsBigWinEndAuto) << "the automatic close came after the player's and changed nothing";
    EXPECT_TRUE(TipBigWin::WinBigEffectEnd_IsUserClick);

    // The next big win opens while the first showing's automatic close and end-music waits still run.
    Open(2, 400);
    const float second = opened;
    // Four seconds carries the second showing past both leftover waits. Had the old music wait
    // acted, the end music would already be playing and UntilEndMusic would return about 4 instead
    // of 6.21.
    RunFor(4.0f);
    EXPECT_TRUE(pop->IsShowing()) << "a manual spin's pop-up is not closed by the earlier automatic close";
    EXPECT_FALSE(pop->IsBigWinEndAuto);
    EXPECT_NEAR(UntilEndMusic(), 6.21f, 0.05f) << "its own end-music wait, not the first showing's";
    EXPECT_EQ(opened, second);
    // The one end event belongs to the first showing, so the second has not closed.
    EXPECT_EQ(TimesOf(TipBigWin::EndEvent).size(), 1u);
}

TEST_F(TipBigWinTest, InAManualSpinItStaysOpenWithTheEndMusicLooping) {
    Open(3, 3000);
    // The end clip lasts 4 s and starts at about 6.2 s, so it can still be playing at 30 s only
    // because it loops.
    RunFor(30.0f);
    EXPECT_TRUE(pop->IsShowing());
    EXPECT_TRUE(pop->BigWinEndAs->isClipPlaying());
    EXPECT_TRUE(TimesOf(TipBigWin::EndEvent).empty());
}

TEST_F(TipBigWinTest, WithSoundOffNothingPlaysButTheMusicIsStillDuckedAndRestored) {
    // Switched off before opening, since the start sound plays as the pop-up shows. The music
    // setting stays on, so the ducking can still be checked.
    user->IsSound = false;
    Open(2, 3000);
    Frames(1);
    EXPECT_FALSE(pop->BigWinStartAs->isPlaying());
    EXPECT_FLOAT_EQ(musicSource->volume, 0.05f);
    // Runs past 6.2 s, when this tier's end music would start, so the silence checked next means
    // something.
    RunFor(7.0f);
    EXPECT_FALSE(pop->BigWinEndAs->isPlaying());
    pop->OnWinBigEffectEnd(false);
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(musicSource->volume, 1.0f);
    EXPECT_FALSE(TipBigWin::WinBigEffectEnd_IsUserClick);
}

TEST_F(TipBigWinTest, TheEffectsMoveWhileTheGameClockIsStopped) {
    Open(2);
    Frames(1);
    // Stops scaled time only. Now and RunFor use unscaled time, so the steps below still advance
    // the real clock, and TearDown sets the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
    const int before = pop->BigWin_2_Par_Android->particleCount();
    RunFor(1.0f);
    EXPECT_GT(pop->BigWin_2_Par_Android->particleCount(), before);
    pop->OnWinBigEffectEnd(false);
    RunFor(2.0f);
    EXPECT_EQ(TimesOf(TipBigWin::EndEvent).size(), 1u) << "the close runs on real time";
}

TEST_F(TipBigWinTest, TheShareToggleFlipsTheSettingAndTheTick) {
    // The setting is a negative one: the tick shows while IsNoShare is false and hides while it is
    // true. The toggle works without the pop-up having been opened.
    user->IsNoShare = false;
    pop->FacebookShareCheck();
    EXPECT_TRUE(user->IsNoShare);
    EXPECT_FALSE(pop->FacebookShareIcon->gameObject()->activeSelf());
    pop->FacebookShareCheck();
    EXPECT_FALSE(user->IsNoShare);
    EXPECT_TRUE(pop->FacebookShareIcon->gameObject()->activeSelf());
}

}  // namespace
