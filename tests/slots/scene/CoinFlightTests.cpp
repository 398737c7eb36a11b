// The coin flights: the curve points, a burst of ten coins (departures, arrivals, one arrival event per coin,
// the burst hiding itself), token bursts, the jitter, scale and alpha floors, an empty burst, and the game
// scene's flights reaching the bursts.

#include <gtest/gtest.h>

#include <map>

#include "app/services/ServiceSlot.h"
#include "slots/scene/Bezier.h"
#include "slots/scene/GamePlayCoinFlights.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

// Checks the curve formulas at hand-computed points, then flies whole bursts through simulated
// frames. EffectStart on a burst plays its sound and launches the flyers in `ParticleChipList`
// with growing delays; each flyer follows its curve, raises an arrival event and goes inactive,
// and the burst hides itself once it notices that all are done. The fixture watches both arrival
// events, so tests can compare their number and times with the moment of the start. The last test
// reaches a burst through the service slot, as a caller that knows only the interface would.
TEST(BezierTest, CurvePointsFollowTheirFormulas) {
    const engine::Vector2 a{0.0f, 0.0f}, b{10.0f, 20.0f}, c{30.0f, 0.0f}, d{40.0f, 40.0f};
    struct Case {
        const char* sentence;
        engine::Vector2 got, want;
    };
    // The quadratic's middle weighs its points 1/4, 1/2, 1/4: x = 5 + 7.5 = 12.5 and y = 10. The
    // cubic's weighs them 1/8, 3/8, 3/8, 1/8: x = 3.75 + 11.25 + 5 = 20 and y = 7.5 + 5 = 12.5.
    const Case cases[] = {
        {"the quadratic starts at its first point", Bezier::PointOnTriangleBezier(a, b, c, 0.0f), a},
        {"the quadratic ends at its last point", Bezier::PointOnTriangleBezier(a, b, c, 1.0f), c},
        {"the quadratic's middle is a quarter, half and quarter",
         Bezier::PointOnTriangleBezier(a, b, c, 0.5f),
         {12.5f, 10.0f}},
        {"the cubic ends at its last point", Bezier::PointOnCubicBezier(a, b, c, d, 1.0f), d},
        {"the cubic's middle", Bezier::PointOnCubicBezier(a, b, c, d, 0.5f), {20.0f, 12.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sentence);
        EXPECT_NEAR(k.got.x, k.want.x, 1e-4f);
        EXPECT_NEAR(k.got.y, k.want.y, 1e-4f);
    }
    // Only p2 has a depth, so the quadratic's z at the middle is a quarter of 6, which is 1.5. The
    // straight line at 0.25 gives x = 40 / 4 = 10.
    const engine::Vector3 p0{0, 0, 0}, p1{10, 20, 0}, p2{30, 0, 6}, p3{40, 40, 0};
    EXPECT_NEAR(Bezier::Bezier_3(p0, p1, p2, 0.5f).x, 12.5f, 1e-4f);
    EXPECT_NEAR(Bezier::Bezier_3(p0, p1, p2, 0.5f).z, 1.5f, 1e-4f);
    EXPECT_NEAR(Bezier::Bezier_4(p0, p1, p2, p3, 0.5f).y, 12.5f, 1e-4f);
    EXPECT_NEAR(Bezier::Bezier_2(p0, p3, 0.25f).x, 10.0f, 1e-4f);
}

class CoinFlightTest : public TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        parent = engine::GameObject::Create("FrontEffect");
        burst = GamePlayTipsLayout::AttachCoinBurst(*parent, "Burst", 10);
        burst->CoinCollectAu = audio::MakeClip("CoinCollect", 1.0f);
        burst->TokenCollectAu = audio::MakeClip("TokenCollect", 1.0f);
        // Both events are watched before any burst starts, so no arrival is missed; a test can
        // also assert that the other kind never came.
        Watch(ParticleCoin::CoinArrivedEvent);
        Watch(ParticleCoin::TokenArrivedEvent);
        Frames(1);
    }
    ParticleCoin* Coin(std::size_t i) const { return burst->ParticleChipList[i]; }
    engine::Vector2 Start() const {
        const engine::Vector3& at = burst->PlaceHolder0->transform()->localPosition();
        return {at.x, at.y};
    }

    engine::GameObject* parent = nullptr;
    ParticlesCoinCollect* burst = nullptr;
};

TEST_F(CoinFlightTest, TenCoinsLeaveOneAfterAnotherAndEachArrivalRaisesOneEvent) {
    burst->EffectStart();
    const float start = Now();
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    EXPECT_FALSE(burst->IsAllEffectComplete);
    EXPECT_EQ(soundSource->oneShotsStarted(), 1) << "the coin sound";
    // Both maps keep the first frame at which something was seen; the `count` checks in the loop
    // stop later frames from overwriting it.
    std::map<std::size_t, float> left, effectShown;
    // Three seconds cover the last arrival at about 1.88 s plus the up to one second the burst may
    // take to notice it.
    while (Now() - start < 3.0f) {
        Frames(1);
        for (std::size_t i = 0; i < 10; ++i) {
            // A first-leg time above zero is the sign that the coin has left; until then it only
            // waits out its delay.
            if (!left.count(i) && Coin(i)->BezierTime1 > 0.0f) left[i] = Now() - start;
            if (!effectShown.count(i) && Coin(i)->ParticleSystem_N->gameObject()->activeSelf())
                effectShown[i] = Now() - start;
        }
    }
    ASSERT_EQ(left.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // The two delays grow at different rates: the tenth coin's particles show at about 0.9 s,
        // but it leaves only at 1.08 s.
        EXPECT_NEAR(left[i], 0.12f * static_cast<float>(i), 0.05f) << "coin " << i << " leaves";
        EXPECT_NEAR(effectShown[i], 0.1f * static_cast<float>(i), 0.05f) << "coin " << i << " shows";
    }
    const std::vector<float> arrivals = TimesOf(ParticleCoin::CoinArrivedEvent);
    ASSERT_EQ(arrivals.size(), 10u);
    // Frames of 1/45 s: each leg and the delay end on a frame, and the event is delivered on the next.
    EXPECT_NEAR(arrivals.front() - start, 0.8f, 0.08f);
    // The tenth leaves 9 * 0.12 = 1.08 s after the first, and 0.8 + 1.08 = 1.88.
    EXPECT_NEAR(arrivals.back() - start, 1.88f, 0.08f) << "the tenth arrives";
    EXPECT_TRUE(TimesOf(ParticleCoin::TokenArrivedEvent).empty());
    EXPECT_TRUE(burst->IsAllEffectComplete) << "noticed within a second of the last arrival";
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    EXPECT_FALSE(Coin(9)->gameObject()->activeSelf());
    EXPECT_NEAR(Coin(9)->CurScale, 0.26f, 0.015f);
    EXPECT_NEAR(Coin(9)->CurAlpha, 0.76f, 0.03f);
}

TEST_F(CoinFlightTest, AFlyerIsJitteredOnlyUntilItLeaves) {
    burst->PlaceHolder0->transform()->SetLocalPosition({100.0f, 50.0f, 0.0f});
    burst->EffectStart();
    // Read before any frame passes, while coin 5 still has about 0.6 s to wait, so its position is
    // the placeholder's plus the jitter. The allowed offset is uneven, from -16 to +15.
    const engine::Vector3 waiting = Coin(5)->transform()->localPosition();
    EXPECT_GE(waiting.x, 100.0f - 16.0f);
    EXPECT_LE(waiting.x, 100.0f + 15.0f);
    EXPECT_GE(waiting.y, 50.0f - 16.0f);
    EXPECT_LE(waiting.y, 50.0f + 15.0f);
    Frames(1);
    // Coin 0 has no delay and flies from the first frame. Its position must be exact, since jitter
    // carried into the flight would shift the curve's start.
    const engine::Vector3 first = Coin(0)->transform()->localPosition();
    EXPECT_FLOAT_EQ(first.x, 100.0f) << "the first flying frame is on the curve's start";
    EXPECT_FLOAT_EQ(first.y, 50.0f);
}

TEST_F(CoinFlightTest, ScaleAndAlphaNeverGoBelowZero) {
    // Legs of 4 and 6 seconds let scale and alpha fall for long enough to pass zero if nothing
    // held them there. With the last departure at 1.08 s, all ten arrive by about 11.1 s, within
    // the 12 s run.
    burst->BezierTime1Set = 4.0f;
    burst->BezierTime2Set = 6.0f;
    burst->AlphaSpeed1Set = -1.0f;
    burst->EffectStart();
    RunFor(12.0f);
    EXPECT_EQ(TimesOf(ParticleCoin::CoinArrivedEvent).size(), 10u);
    EXPECT_FLOAT_EQ(Coin(0)->CurScale, 0.0f);
    EXPECT_FLOAT_EQ(Coin(0)->CurAlpha, 0.0f);
    // The particle system's own colour is checked too, because the floor has to reach what is
    // drawn and not just the coin's field.
    EXPECT_FLOAT_EQ(Coin(0)->ParticleSystem_N->startColor.a, 0.0f);
}

TEST_F(CoinFlightTest, ATokenBurstPlaysTheTokenSoundAndOnlyTokenFlyersRaiseTheTokenEvent) {
    // The type exists at two levels: the burst's concerns the sound, while each flyer's own
    // decides its event. Two flyers are switched, so ten arrivals split into two token and eight
    // coin events.
    burst->Type = 1;
    Coin(0)->Type = 1;
    Coin(1)->Type = 1;
    burst->EffectStart();
    RunFor(3.0f);
    EXPECT_EQ(TimesOf(ParticleCoin::TokenArrivedEvent).size(), 2u);
    EXPECT_EQ(TimesOf(ParticleCoin::CoinArrivedEvent).size(), 8u);
    EXPECT_EQ(soundSource->oneShotsStarted(), 1);

    user->IsSound = false;
    burst->EffectStart();
    // The counter runs over the whole test, so the 1 is still the first burst's sound.
    EXPECT_EQ(soundSource->oneShotsStarted(), 1) << "silent with sound off";
}

TEST_F(CoinFlightTest, AnEmptyBurstPlaysItsSoundAndHidesAtTheNextCheck) {
    // With no flyers there is no arrival to wait for: the sound still plays at the start, and
    // completion is found on the next frame.
    burst->ParticleChipList.clear();
    burst->EffectStart();
    EXPECT_EQ(soundSource->oneShotsStarted(), 1);
    Frames(1);
    EXPECT_TRUE(burst->IsAllEffectComplete);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
}

TEST_F(CoinFlightTest, TheSceneFlightsStartTheirBurstFromTheGivenPointToTheGivenEnd) {
    GamePlayCoinFlights* flights = GamePlayTipsLayout::AttachCoinFlights(*parent);
    // Attaching the flights also installs them in the slot, and the slot must return this very
    // object.
    ASSERT_EQ(&ServiceSlot<ICoinFlights>::Get(), static_cast<ICoinFlights*>(flights));
    engine::GameObject* icon = engine::GameObject::Create("CoinIcon");
    icon->transform()->SetPosition({-500.0f, 300.0f, 0.0f});
    ServiceSlot<ICoinFlights>::Get().EffectStart(ICoinFlights::Flight::Video_V, engine::Vector3{40.0f, -20.0f, 0.0f},
                                                 icon->transform());
    ParticlesCoinCollect* video = flights->VideoFlight_V;
    EXPECT_TRUE(video->gameObject()->activeSelf());
    EXPECT_FALSE(flights->LevelUpFlight->gameObject()->activeSelf());
    // World positions are compared: the first placeholder moves to the given point and the last
    // one to the icon, whose y is 300.
    EXPECT_FLOAT_EQ(video->PlaceHolder0->transform()->position().x, 40.0f);
    EXPECT_FLOAT_EQ(video->PlaceHolder4->transform()->position().y, 300.0f);
    RunFor(3.0f);
    EXPECT_EQ(TimesOf(ParticleCoin::CoinArrivedEvent).size(),
              static_cast<std::size_t>(GamePlayTipsLayout::FlyersPerBurst));
    // The last flying frame places a coin one frame short of the curve's end.
    EXPECT_NEAR(video->ParticleChipList.back()->CurPosition.x, video->PlaceHolder4->transform()->localPosition().x,
                30.0f);
    // Destroying the flights must empty the slot, or later callers would reach a dead object. The
    // frame lets the destruction take effect.
    engine::Object::Destroy(flights->gameObject());
    Frames(1);
    EXPECT_FALSE(ServiceSlot<ICoinFlights>::IsInstalled());
}

}  // namespace
