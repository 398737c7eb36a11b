// Duzezare (machine 46): the jackpot numbering both sides read, from the mini to the grand; its wheel pop-up, which
// stops on a segment of the chip the server names and refuses an answer of a chip its face lacks; a collection
// that visits each chip as many times as the all-chips wheel's multiplier; and, against the local game server's
// real maths on its 5 x 4 window, a series whose held chips stand where the reply shows them on the four rows,
// left half-way, found again on the player's return with the same chips and played to its end, the coins adding up
// on both sides; a full board that opens the all-chips wheel and collects the server's win; and a wheel whose
// answer is lost, which ends in the lost-connection flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/hold/SlotMachineController_Duzezare.h"
#include "machines/hold/TipReSpinWheel_Duzezare.h"
#include "net/ClientBase.h"
#include "platform/animator/Animator.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/SlotTestSupport.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Shared = slotdef::Rules_Duzezare;

TEST(DuzezareJackpotTypes, RepliesListTheGrandFirstAndBothSidesReadThemWithOneNumbering) {
    struct Case {
        int Tier;
        std::int32_t Type;
    };
    // The mini pool and the grand pool.
    for (const Case& c : {Case{0, 3}, Case{Shared::Tiers - 1, 0}}) {
        EXPECT_EQ(Shared::TypeOfTier(c.Tier), c.Type) << c.Tier;
        EXPECT_EQ(Shared::TierOfType(c.Type), c.Tier) << c.Type;
    }
    EXPECT_EQ(Shared::TypeOfTier(Shared::Tiers), -1);
    EXPECT_EQ(Shared::TierOfType(-1), -1);
}

// The pop-up alone, stepped at 45 frames a second, with no server: its answers are dispatched as the client would.
class DuzezareWheelTest : public slottest::SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        // The bus that delivers the answers.
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        // A bare machine: the wheel hears its answer through the machine's seat, as in play.
        root = engine::GameObject::Create("Machine");
        if (shippedLook) {
            // The pop-up as the shipped manifest lays it out, with the manifest's sounds, the player's music on.
            ASSERT_NO_FATAL_FAILURE(shipped.Load(Shared::Code));
            for (const auto& [name, part] : shipped.children) {
                if (name != TipReSpinWheel_Duzezare::ObjectName) continue;
                part->Instantiate(root->transform())->SetName(name);
            }
            sounds.clips = shipped.clips;
            ServiceSlot<ISlotMachineBundle>::Install(&sounds);
            ServiceSlot<ISlotMachineStage>::Install(&stage);
            // Without a player record the music counts as on.
            if (const auto user = UserModel::Instance()) {
                musicWas = user->IsMusic;
                user->IsMusic = true;
            }
        }
        wheel = TipReSpinWheel_Duzezare::InScene(root->transform(), *root->AddComponent<SlotMachineController>());
        const Dispatcher::DispatchEventHandler ended(this, &DuzezareWheelTest::OnEnd);
        for (const char* event : {TipReSpinWheel_Duzezare::UnknownEndEvent, TipReSpinWheel_Duzezare::AllChipsEndEvent})
            Dispatcher::Register(event, ended);
    }
    void TearDown() override {
        const Dispatcher::DispatchEventHandler ended(this, &DuzezareWheelTest::OnEnd);
        for (const char* event : {TipReSpinWheel_Duzezare::UnknownEndEvent, TipReSpinWheel_Duzezare::AllChipsEndEvent})
            Dispatcher::Unregister(event, ended);
        Dispatcher::Reset();
        if (shippedLook) {
            if (const auto user = UserModel::Instance()) user->IsMusic = musicWas;
            ServiceSlot<ISlotMachineBundle>::Clear();
            ServiceSlot<ISlotMachineStage>::Clear();
        }
        SlotFixture::TearDown();
    }
    std::shared_ptr<IEventData> OnEnd(std::shared_ptr<IEventData> data) {
        ends.push_back(std::dynamic_pointer_cast<FeatureGameEventData>(data));
        return nullptr;
    }
    void Open(int type) {
        wheel->gameObject()->SetActive(true);
        wheel->Show(type, type == TipReSpinWheel_Duzezare::UnknownWheel ? std::vector<std::int32_t>{0, 19}
                                                                        : std::vector<std::int32_t>{});
        ASSERT_TRUE(wheel->AwaitsPress());
        ASSERT_TRUE(wheel->Spin->Press());
        EXPECT_FALSE(wheel->Spin->Press()) << "a second press is not taken";
    }
    void Answer(std::shared_ptr<IEventData> data) {
        Dispatcher::Dispatch(TipReSpinWheel_Duzezare::ReplyEvent, std::move(data));
        Frames(1);
    }
    static std::shared_ptr<FeatureGameEventData> Chip(std::int32_t chip) {
        auto data = std::make_shared<FeatureGameEventData>();
        data->Amount1 = chip;
        return data;
    }

    int Played(std::string_view clip) const {
        return static_cast<int>(std::count_if(stage.played.begin(), stage.played.end(),
                                              [&](const auto& c) { return c && c->name() == clip; }));
    }

    engine::GameObject* root = nullptr;
    TipReSpinWheel_Duzezare* wheel = nullptr;
    std::vector<std::shared_ptr<FeatureGameEventData>> ends;
    bool shippedLook = false;
    slottest::ShippedManifest shipped;
    slottest::ShippedSoundBundle sounds;
    slottest::RecordingStage stage;
    bool musicWas = true;
};

class DuzezareShippedWheelTest : public DuzezareWheelTest {
protected:
    DuzezareShippedWheelTest() { shippedLook = true; }
};

// The bottom sits at -267 times the screen's shape over the 16:9 reference's.
TEST_F(DuzezareShippedWheelTest, TheBottomSitsByTheScreensShape) {
    struct ScreenBack {
        int width = engine::Screen::width(), height = engine::Screen::height();
        ~ScreenBack() { engine::Screen::SetResolution(width, height); }
    } back;
    struct Case {
        int Width, Height;
        float BottomY;
    };
    const Case cases[] = {{1280, 720, -267.0f}, {1024, 768, -356.0f}, {2340, 1080, -219.08f}};
    ASSERT_TRUE(wheel->Bottom);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        engine::Screen::SetResolution(c.Width, c.Height);
        wheel->gameObject()->SetActive(true);
        wheel->Show(TipReSpinWheel_Duzezare::AllChipsWheel, {});
        EXPECT_NEAR(wheel->Bottom->localPosition().y, c.BottomY, 0.05f);
        wheel->gameObject()->SetActive(false);
    }
}

// Shown, the spin button's glow fades in to 1 over 0.75 s and back, for ever; the press fades it out over 0.5 s while
// the wheel's loop takes the music's place. At rest the loop stops, "Wheel_Get" sounds once and the highlight loops
// its skeleton's "animation" over the segment for 2 s; the next show puts the skeleton back in its setup pose.
TEST_F(DuzezareShippedWheelTest, TheGlowPulsesUntilThePressTheLoopTurnsWithTheWheelAndTheHighlightLoopsAtRest) {
    ASSERT_TRUE(wheel->SpinEffect && wheel->Effect && wheel->Wheel_AudioSource);
    ASSERT_TRUE(wheel->Wheel_AudioSource->clip);
    EXPECT_EQ(wheel->Wheel_AudioSource->clip->name(), TipReSpinWheel_Duzezare::LoopSound);
    wheel->gameObject()->SetActive(true);
    wheel->Show(TipReSpinWheel_Duzezare::AllChipsWheel, {});
    engine::Image& glow = *wheel->SpinEffect;
    EXPECT_TRUE(glow.gameObject()->activeInHierarchy());
    // Seconds after the show, and the glow's alpha then.
    const std::pair<int, float> pulse[] = {{0, 0.0f}, {17, 0.504f}, {34, 0.993f}, {51, 0.489f}};
    int at = 0;
    for (const auto& [frame, alpha] : pulse) {
        Frames(frame - at);
        at = frame;
        EXPECT_NEAR(glow.color.a, alpha, 0.03f) << frame << " frames after the show";
    }
    ASSERT_TRUE(wheel->Spin->Press());
    EXPECT_TRUE(wheel->Wheel_AudioSource->isClipPlaying()) << "the loop plays while the wheel turns";
    EXPECT_TRUE(wheel->Wheel_AudioSource->loop);
    Frames(11);
    EXPECT_NEAR(glow.color.a, 0.489f * (1.0f - 11.0f / 45.0f / 0.5f), 0.03f) << "fading out";
    Frames(12);
    EXPECT_NEAR(glow.color.a, 0.0f, 1e-3f);
    Frames(45);
    EXPECT_NEAR(glow.color.a, 0.0f, 1e-3f) << "it stays out";
    EXPECT_EQ(Played(TipReSpinWheel_Duzezare::WinSound), 0);
    Answer(Chip(wheel->Face(TipReSpinWheel_Duzezare::AllChipsWheel).front()));
    for (int frame = 0; !wheel->IsSpinComplete && frame < 45 * 30; ++frame) Frames(1);
    ASSERT_TRUE(wheel->IsSpinComplete);
    EXPECT_FALSE(wheel->Wheel_AudioSource->isClipPlaying());
    EXPECT_EQ(Played(TipReSpinWheel_Duzezare::WinSound), 1);
    EXPECT_TRUE(wheel->EffectRect->gameObject()->activeInHierarchy());
    for (const int frames : {1, 40, 40}) {
        Frames(frames);
        const auto track = wheel->Effect->state().GetCurrent(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->animationName(), TipReSpinWheel_Duzezare::HighlightAnimation);
        EXPECT_TRUE(track->loop()) << "it plays round while the highlight shows";
    }
    Frames(12);
    EXPECT_FALSE(wheel->EffectRect->gameObject()->activeInHierarchy()) << "hidden 2 s after the stop";
    while (ends.empty() && at++ < 45 * 5) Frames(1);
    ASSERT_EQ(ends.size(), 1u);
    wheel->Show(TipReSpinWheel_Duzezare::UnknownWheel, {0});
    EXPECT_FALSE(wheel->Effect->state().GetCurrent(0));
    EXPECT_TRUE(wheel->Effect->atSetupPose());
    EXPECT_EQ(Played(TipReSpinWheel_Duzezare::WinSound), 1);
}

TEST_F(DuzezareWheelTest, EachWheelStopsOnASegmentOfTheChipTheServerNamesAndEndsWithItsAnswer) {
    for (const int type : {TipReSpinWheel_Duzezare::UnknownWheel, TipReSpinWheel_Duzezare::AllChipsWheel}) {
        const auto face = wheel->Face(type);
        // Every chip of the face, the one on its first segment and the one on its last among them.
        for (const std::int32_t chip : std::set<std::int32_t>(face.begin(), face.end())) {
            ends.clear();
            Open(type);
            Frames(10);
            Answer(Chip(chip));
            int frames = 0;
            while (ends.empty() && frames++ < 45 * 30) Frames(1);
            ASSERT_EQ(ends.size(), 1u) << type << " " << chip;
            EXPECT_EQ(ends.front()->Amount1, chip);
            ASSERT_TRUE(wheel->IsSpinComplete);
            EXPECT_EQ(face[static_cast<std::size_t>(wheel->SectorUnderPointer())], chip) << type;
            // The segment under the pointer is one named for the chip.
            const int sector = wheel->SectorUnderPointer();
            const int n = static_cast<int>(std::count(face.begin(), face.begin() + sector, chip));
            EXPECT_NE(
                (type == 1 ? wheel->WheelImg1 : wheel->WheelImg2)->Find(TipReSpinWheel_Duzezare::SegmentName(chip, n)),
                nullptr);
        }
    }
}

TEST_F(DuzezareWheelTest, AnAnswerWithoutItsChipIsIgnoredAndOneOfAChipTheFaceLacksEndsTheWheelAtOnce) {
    Open(TipReSpinWheel_Duzezare::AllChipsWheel);
    Answer(std::make_shared<CommonEventData>());
    Frames(45 * 5);
    EXPECT_TRUE(wheel->Turning()) << "still waiting for its chip";
    EXPECT_TRUE(ends.empty());
    Answer(Chip(Shared::UnknownChip));
    ASSERT_EQ(ends.size(), 1u) << "no segment shows it: the flow goes on";
    EXPECT_EQ(ends.front()->Amount1, Shared::UnknownChip);
    EXPECT_FALSE(wheel->Turning());
    Answer(Chip(15));
    Frames(45 * 10);
    EXPECT_EQ(ends.size(), 1u) << "an answer no wheel waits for";
}

// The wheel's speed and angle frame by frame (1/45 s): up at 900 deg/s2 to -1200 deg/s, held there 2 s, down at
// 300 deg/s2 to -100 deg/s, then eased onto the end angle, never faster than 100 deg/s, resting within 0.8 degrees
// of it; the end angle is the chosen segment's within 4 degrees, and the highlight is turned over that segment.
TEST_F(DuzezareWheelTest, TheWheelSpinsUpHoldsSlowsAndEasesOntoTheSegmentWithinItsOffset) {
    Open(TipReSpinWheel_Duzezare::AllChipsWheel);
    std::vector<float> speeds;
    std::vector<float> angles;
    const auto frame = [&] {
        Frames(1);
        speeds.push_back(wheel->RotationSpeed);
        angles.push_back(wheel->Rotation);
    };
    for (int i = 0; i < 10; ++i) frame();
    Answer(Chip(31));  // the face's one segment of chip 31, sector 3 at 108 degrees
    speeds.push_back(wheel->RotationSpeed);
    angles.push_back(wheel->Rotation);
    while (ends.empty() && speeds.size() < 45u * 20u) frame();
    ASSERT_EQ(ends.size(), 1u);
    struct Sample {
        std::size_t Frame;
        float Speed;
    };
    // Spin-up, full speed, the slowing and its last frames before the approach.
    for (const Sample& s :
         {Sample{0, -20.0f}, Sample{1, -40.0f}, Sample{44, -900.0f}, Sample{59, -1200.0f}, Sample{100, -1200.0f},
          Sample{149, -1200.0f}, Sample{160, -1200.0f + 10 * 300.0f / 45}, Sample{250, -1200.0f + 100 * 300.0f / 45}}) {
        EXPECT_NEAR(speeds[s.Frame], s.Speed, 0.5f) << "frame " << s.Frame + 1;
    }
    EXPECT_NEAR(angles[0], -20.0f / 45, 0.01f) << "the first frame turns at the first step of the spin-up";
    for (std::size_t i = 0; i < speeds.size(); ++i) EXPECT_GE(speeds[i], -1200.01f) << i;
    EXPECT_TRUE(wheel->IsSpinComplete);
    EXPECT_NEAR(wheel->Rotation, wheel->RotationEnd, TipReSpinWheel_Duzezare::SettledDegrees);
    // Each frame of the approach turns at most 100 deg/s.
    std::size_t approach = 150;  // in the slowing
    while (approach < speeds.size() && speeds[approach] < -100.0f - 300.0f / 45) ++approach;
    ASSERT_LT(approach, speeds.size());
    for (std::size_t i = approach + 1; i < angles.size(); ++i)
        EXPECT_LE(std::fabs(angles[i] - angles[i - 1]), 100.0f / 45 + 0.01f) << i;
    float rest = std::fmod(wheel->Rotation, 360.0f);
    if (rest < 0.0f) rest += 360.0f;
    EXPECT_NEAR(rest, 108.0f, TipReSpinWheel_Duzezare::StopOffset + TipReSpinWheel_Duzezare::SettledDegrees);
    EXPECT_EQ(wheel->SectorUnderPointer(), 3);
    EXPECT_NEAR(wheel->EffectRect->localEulerAngles().z > 180.0f ? wheel->EffectRect->localEulerAngles().z - 360.0f
                                                                 : wheel->EffectRect->localEulerAngles().z,
                rest - 108.0f, 0.01f)
        << "the highlight over the segment";
}

// The offset is drawn anew for each stop, from -4 to 4 degrees.
TEST_F(DuzezareWheelTest, EachStopTakesItsOwnOffsetWithinFourDegrees) {
    std::set<int> offsets;
    for (int spin = 0; spin < 8; ++spin) {
        ends.clear();
        Open(TipReSpinWheel_Duzezare::AllChipsWheel);
        Answer(Chip(31));
        const float offset = wheel->RotationDelta;
        EXPECT_LE(std::fabs(offset), TipReSpinWheel_Duzezare::StopOffset);
        EXPECT_NEAR(wheel->RotationEnd, -(360.0f - 108.0f) + offset, 0.01f);
        offsets.insert(static_cast<int>(std::lround(offset * 100)));
        int frames = 0;
        while (ends.empty() && frames++ < 45 * 20) Frames(1);
        ASSERT_EQ(ends.size(), 1u);
    }
    EXPECT_GT(offsets.size(), 1u);
}

TEST(DuzezareCollection, EachChipIsVisitedAsManyTimesInARowAsTheMultiplierSays) {
    using Tally = HoldCollection::Tally;
    // Two chips, the second paying in two visits (its value, then its pool).
    Tally tally;
    tally.Visits = {{{0, 3, 15}, true, 200, 200}, {{1, 2, 29}, true, 0, 200}, {{1, 2, 29}, true, 500, 700}};
    tally.Total = 700;
    for (const std::int64_t times : {1, 3}) {
        const Tally repeated = SlotMachineController_Duzezare::Repeated(tally, times);
        ASSERT_EQ(repeated.Visits.size(), tally.Visits.size() * static_cast<std::size_t>(times));
        EXPECT_EQ(repeated.Total, 700 * times);
        for (std::size_t i = 0; i < repeated.Visits.size(); ++i) {
            const bool first = i < static_cast<std::size_t>(times);
            EXPECT_EQ(repeated.Visits[i].At.Reel, first ? 0 : 1) << "a chip's visits come in a row";
        }
        EXPECT_EQ(repeated.Visits.back().Total, repeated.Total);
    }
    EXPECT_EQ(SlotMachineController_Duzezare::BoardCell(0, Shared::Rows - 1), 0);
    EXPECT_EQ(SlotMachineController_Duzezare::BoardCell(Shared::Reels - 1, 0), Shared::Cells - 1);
}

// Chips worth 2, 3 and 5 times a bet of 100, collected once and twice: each visit lights its chip up (its line sets
// off), counts it 0.65 s later as the line arrives, flashes the total until 1 s and lights the next chip at once;
// the collection ends 0.6 s after the last flash.
TEST(DuzezareCollection, EachChipCountsAsItsLineArrivesAndTheNextLightsUpAsItsFlashEnds) {
    using Cue = HoldCollection::Run::Cue;
    HoldCollection::Tally tally;
    tally.Visits = {{{0, 3, 15}, true, 200, 200}, {{1, 0, 16}, true, 300, 500}, {{4, 2, 18}, true, 500, 1000}};
    tally.Total = 1000;
    struct Case {
        std::int64_t Times;
        std::vector<double> Lit;
        std::vector<std::int64_t> Totals;
        double End;
    };
    const Case cases[] = {
        {1, {0.0, 1.0, 2.0}, {200, 500, 1000}, 3.6},
        {2, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, {200, 400, 700, 1000, 1500, 2000}, 6.6},
    };
    constexpr double frame = 1.0 / 45.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Times);
        const auto repeated = SlotMachineController_Duzezare::Repeated(tally, c.Times);
        HoldCollection::Run run(repeated, true, SlotMachineController_Duzezare::CollectPacing);
        std::vector<double> lit, counted, flashOff;
        std::vector<std::int64_t> totals;
        double end = -1.0;
        for (int i = 0; i < 45 * 10 && !run.Finished(); ++i) {
            const double now = i * frame;
            for (const auto& event : run.Advance(i == 0 ? 0.0 : frame)) {
                if (event.What == Cue::Lit) lit.push_back(now);
                if (event.What == Cue::Visit) {
                    counted.push_back(now);
                    totals.push_back(repeated.Visits[event.VisitIndex].Total);
                }
                if (event.What == Cue::FlashOff) flashOff.push_back(now);
                if (event.What == Cue::End) end = now;
            }
        }
        ASSERT_EQ(lit.size(), c.Lit.size());
        ASSERT_EQ(counted.size(), c.Lit.size());
        ASSERT_EQ(flashOff.size(), c.Lit.size());
        for (std::size_t i = 0; i < c.Lit.size(); ++i) {
            EXPECT_NEAR(lit[i], c.Lit[i], frame) << "chip visit " << i;
            EXPECT_NEAR(counted[i], c.Lit[i] + 0.65, frame) << "chip visit " << i;
            EXPECT_NEAR(flashOff[i], c.Lit[i] + 1.0, frame) << "chip visit " << i;
        }
        EXPECT_EQ(totals, c.Totals);
        EXPECT_NEAR(end, c.End, frame);
    }
}

TEST(DuzezareCollection, OnABoardTheMiniCollectsItsListedPoolAndTheMajorShowsItsNameAndCollectsItsTableMultiplier) {
    const auto chips = holdtest::Chips(SlotMachineController_Duzezare::ChipBand(),
                                       {{15, "x_2_1_1"}, {29, "j_0_1_1"}, {31, "j_50_1_1"}, {32, "j_100_0_0"}});
    constexpr std::int64_t bet = 100;
    for (const std::int32_t named : {31, 32}) {
        const auto label = chips.Label(*chips.ChipSymbolData_Id(named), bet);
        EXPECT_TRUE(label.IsJackpot && !label.IsCombined()) << named << " shows its name alone";
    }
    // The server lists the mini's pool, and a major pool the board's major chip must not claim.
    HoldCollection::Results results;
    for (const auto& [type, value] : {std::pair{Shared::TypeOfTier(0), 5'000}, {Shared::TypeOfTier(2), 900'000}}) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = type;
        result->value = value;
        results.push_back(result);
    }
    const auto tally = HoldCollection::Plan(chips, HoldCollection::Order({{0, 3, 15}, {1, 3, 29}, {2, 3, 31}}), bet,
                                            results, std::nullopt, Shared::TypeOfTier);
    ASSERT_EQ(tally.Visits.size(), 3u);
    EXPECT_EQ(tally.Visits[1].Added, 5'000);
    EXPECT_EQ(tally.Visits[2].Added, 50 * bet);
    EXPECT_EQ(tally.Total, 2 * bet + 5'000 + 50 * bet);
    EXPECT_EQ(results.size(), 1u) << "the major pool stays unclaimed";
}

class DuzezareAgainstServerTest : public holdtest::HoldServerTest {
protected:
    static constexpr std::int32_t kBet = 100;

    // The chip blank and the chips on the four rows: a window of at least six chips opens a series.
    std::vector<std::int32_t> MostChipsStops() const {
        return HoldServerTest::MostChipsStops(
            Shared::Code, Shared::Rows,
            [](std::int32_t id) {
                return id == Shared::ChipBlank || (id >= Shared::FirstChip && id <= Shared::LastChip);
            },
            Shared::TriggerChips);
    }
};

TEST_F(DuzezareAgainstServerTest, ASeriesLeftHalfWayResumesWithItsHeldChipsAndPlaysToItsEndWithTheCoinsAddingUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
    Enter(Shared::Code, kBet, lines);
    EXPECT_EQ(Hold().GridRows(), Shared::Rows);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    const auto trigger = Spin(MostChipsStops());
    ASSERT_TRUE(trigger && trigger->Spin && trigger->Coins);
    ASSERT_EQ(trigger->Spin->re_spin_num, Shared::ReSpins) << "the window opens a series";
    bet->TestData.reset();
    std::int64_t won = trigger->Spin->win_sum;
    const auto first = NextSpin();
    ASSERT_TRUE(first && first->Spin);
    won += first->Spin->win_sum;
    const auto stored = server->Players().FindSeries(PlayerId(), Shared::Code);
    ASSERT_TRUE(stored && stored->ReSpinLeft > 0) << "the series is half-way";
    const auto held = Hold().ReSpinLoop.Held();
    ASSERT_GE(held.size(), static_cast<std::size_t>(Shared::TriggerChips));
    // Every chip the last reply shows is held where it stands on the four rows (entry i: reel i mod 5, row 3 - i div
    // 5 from the bottom), the top row's included.
    std::set<std::pair<std::int32_t, std::int32_t>> shown, kept;
    const auto& element = first->Spin->element;
    for (std::size_t i = 0; i < element.size(); ++i) {
        if (element[i] < Shared::FirstChip || element[i] > Shared::LastChip) continue;
        shown.emplace(static_cast<std::int32_t>(i) % Shared::Reels,
                      Shared::Rows - 1 - static_cast<std::int32_t>(i) / Shared::Reels);
    }
    for (const auto& cell : held) kept.emplace(cell.Reel, cell.Row);
    EXPECT_EQ(kept, shown);

    Leave();
    Enter(Shared::Code, kBet, lines);
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_TRUE(spin.IsReSpin);
    EXPECT_EQ(spin.ReSpinCount, stored->ReSpinLeft) << "back in the machine";
    ASSERT_TRUE(StepUntil([&] { return spin.IsReSpinning; }));
    std::set<std::pair<std::int32_t, std::int32_t>> resumed;
    for (const auto& cell : Hold().ReSpinLoop.Held()) resumed.emplace(cell.Reel, cell.Row);
    EXPECT_EQ(resumed, kept) << "the held chips are the room's, on the same cells";

    PlaysToTheSeriesEndWithTheCoinsAddingUp(Shared::Code, kBet, start, won, 80);
}

TEST(DuzezareLanding, AChipSwellsOnTheFirstTwoReelsOnTheThirdWithTwoChipsOnTheFourthWithFourAndNeverOnTheLast) {
    struct Case {
        std::int32_t Reel, ChipsSoFar;
        bool Swells;
    };
    for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 1, false}, Case{2, 2, true}, Case{2, 3, true},
                          Case{3, 3, false}, Case{3, 4, true}, Case{4, 4, false}, Case{4, 20, false}}) {
        EXPECT_EQ(SlotMachineController_Duzezare::ChipSwells(c.Reel, c.ChipsSoFar), c.Swells)
            << "reel " << c.Reel << ", " << c.ChipsSoFar << " chips";
    }
}

// Dressed with the shipped manifest: a chip that joins the sticky layer in a re-spin shows, on the frame it lands,
// its border (transparent, fading in from 0.35 s to 0.7 s) and its landing effect with "animation", and swells.
TEST_F(DuzezareAgainstServerTest, AChipHeldInAReSpinShowsItsBorderAndItsLandingEffectAsItLands) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Shared::Code));
    dress = [&](engine::GameObject* object) {
        shipped.Dress(object);
        // The sticky layer's containers, as the shared part lays them.
        engine::GameObject::Create("ReelsSticky", object)->AddComponent<SlotReelsController>();
        engine::GameObject::Create("ReelsStickyContainer", object)->AddComponent<engine::RectTransform>();
    };
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(Shared::Code, kBet, slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet);
    const auto trigger = Spin(MostChipsStops());
    ASSERT_TRUE(trigger && trigger->Spin);
    ASSERT_EQ(trigger->Spin->re_spin_num, Shared::ReSpins);
    bet->TestData.reset();
    auto& hold = Hold();
    ASSERT_TRUE(StepUntil([&] { return !hold.StickyLayer.Copies().empty(); }, 30.0));
    const std::size_t opening = hold.StickyLayer.Copies().size();
    std::set<std::pair<std::int32_t, std::int32_t>> before;
    for (const auto& held : hold.StickyLayer.Copies()) before.emplace(held.Reel, held.Row);
    // Re-spins until one lands a chip (the unknown-chip wheel, when it opens, turned by the player).
    const bool landed = StepUntil(
        [&] {
            engine::Transform* object = hold.transform()->Find(TipReSpinWheel_Duzezare::ObjectName);
            auto* wheel = object != nullptr ? object->gameObject()->GetComponent<TipReSpinWheel_Duzezare>() : nullptr;
            if (wheel != nullptr && wheel->AwaitsPress()) wheel->Spin->Press();
            return hold.StickyLayer.Copies().size() > opening || !InSeries();
        },
        120.0);
    ASSERT_TRUE(landed);
    if (hold.StickyLayer.Copies().size() <= opening) GTEST_SKIP() << "no re-spin of the series landed a chip";
    HoldCollection::Cell cell;
    for (const auto& held : hold.StickyLayer.Copies()) {
        if (!before.contains({held.Reel, held.Row})) cell = held;
    }
    SymbolController* copy = (*hold.Grid().CurReelSymbolResultStickyListDic)[cell.Reel][cell.Row].get();
    ASSERT_NE(copy, nullptr);
    skeleton::SkeletonGraphic* figure = nullptr;
    for (auto* found : copy->gameObject()->GetComponentsInChildren<skeleton::SkeletonGraphic>(true)) {
        if (found->gameObject()->name() == SlotMachineController_Duzezare::BorderName) figure = found;
    }
    ASSERT_NE(figure, nullptr) << "the border on the landing frame";
    EXPECT_FLOAT_EQ(figure->color.a, 0.0f);
    const std::string effect = slottest::EffectPlayingOn(copy->gameObject());
    const bool unknown = cell.SymbolId == Shared::UnknownChip;
    EXPECT_EQ(effect, std::string(unknown ? "EffectChip2" : "EffectChip1") + " animation");
    Frames(8);
    EXPECT_GT(copy->transform()->localScale().x, 1.0f) << "it swells";
    Frames(5);
    EXPECT_FLOAT_EQ(figure->color.a, 0.0f) << "still clear at 0.29 s";
    Frames(21);
    EXPECT_NEAR(figure->color.a, 1.0f, 1e-3f) << "in by 0.76 s";
}

// Free spins whose last spin opened re-spins, left with 2 of them to play (L = 0, A = 3, R = 2): the player comes
// back inside the free spins, the re-spins play first, and the series ends with the coins the server holds.
TEST_F(DuzezareAgainstServerTest, ReSpinsTheLastFreeSpinOpenedResumeInsideTheFreeSpinsAndEndWithTheServersCoins) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
    slotmaths::SeriesState left;
    left.Bet = kBet;
    left.Line = lines;
    left.FreeDone = 3;
    left.FreeWon = 1000;
    left.FeatureMode = 1;
    left.ReSpinLeft = 2;
    left.ReSpinDone = 1;
    left.Extension.assign(1, Shared::Cells);
    left.Extension.resize(Shared::Cells + 1, 0);
    for (const int cell : {0, 1, 2, 3, 4, 5}) left.Extension[static_cast<std::size_t>(cell) + 1] = 15;
    ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Shared::Code, left));
    Listen({"SpinFreeStartStartTip", "SpinReStartStartTip"});
    Enter(Shared::Code, kBet, lines);
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_TRUE(spin.IsFreeSpin);
    EXPECT_TRUE(spin.IsReSpin);
    EXPECT_EQ(spin.FreeSpinCount, 0);
    EXPECT_EQ(spin.FreeSpinCountSum, 3);
    EXPECT_EQ(spin.ReSpinCount, 2);
    EXPECT_GE(Count("SpinFreeStartStartTip"), 1u);
    ASSERT_TRUE(StepUntil([&] { return spin.IsReSpinning; }, 30.0)) << "the re-spins play first";
    ASSERT_TRUE(StepUntil([&] { return !spin.IsReSpin && !spin.IsFreeSpin && !Hold().IsCollecting(); }, 120.0));
    EXPECT_FALSE(server->Players().FindSeries(PlayerId(), Shared::Code).value_or(slotmaths::SeriesState{}).InSeries());
    ASSERT_TRUE(
        StepUntil([&] { return ClientBase::JoinZoneResp_N->chips == server->Players().Find(PlayerId())->Chips; }, 30.0))
        << "the coins shown are the server's";
}

// A series left before its unknown-chip wheel was turned: back in the machine the wheel opens again with the
// unknown chips' cells, lands on the chip the server stored with the series, and the held chips become it.
TEST_F(DuzezareAgainstServerTest, ItsPoolsTakeTheBetOverTheFirstBetOptionsInDoublePrecision) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(Shared::Code, kBet, slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet);
    const auto& info = Hold().JackpotPools.JackpotInfo;
    const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
    ASSERT_TRUE(info);
    ASSERT_EQ(info->BetOptions.size(), options.size());
    for (std::size_t i = 0; i < options.size(); ++i)
        EXPECT_EQ(info->BetOptions[i].Multiplier,
                  static_cast<double>(options[i]->bet) / static_cast<double>(options.front()->bet))
            << options[i]->bet;
    // A step whose single-precision quotient differs.
    ProtoMessage::JoinRoomResp room;
    room.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    for (const std::int32_t bet : {3, 7}) {
        room.bet_config->bet_option.push_back(std::make_shared<ProtoMessage::BetOption>());
        room.bet_config->bet_option.back()->bet = bet;
    }
    EXPECT_EQ(TierPoolTicker::FirstOptionMultiples(&room, "test", true)->BetOptions[1].Multiplier, 7.0 / 3.0);
    EXPECT_NE(TierPoolTicker::FirstOptionMultiples(&room, "test")->BetOptions[1].Multiplier, 7.0 / 3.0);
}

TEST_F(DuzezareAgainstServerTest, AnUnknownChipsWheelLeftUnturnedOpensAgainAndLandsOnTheStoredChip) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
    constexpr std::int32_t stored = 20;  // worth 8 bets
    slotmaths::SeriesState left;
    left.Bet = kBet;
    left.Line = lines;
    left.ReSpinLeft = Shared::ReSpins;
    left.Extension.assign(1, Shared::Cells);
    left.Extension.resize(Shared::Cells + 1, 0);
    for (const int cell : {1, 2, 3, 4, 5}) left.Extension[static_cast<std::size_t>(cell) + 1] = 15;
    // The unknown chips on the top-left and the bottom-right cells.
    left.Extension[1] = left.Extension[Shared::Cells] = Shared::UnknownChip;
    left.Extension.insert(left.Extension.end(), {1, stored, 0});
    ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Shared::Code, left));
    Enter(Shared::Code, kBet, lines);
    auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
    TipReSpinWheel_Duzezare* wheel = duzezare.ReSpinWheel;
    ASSERT_TRUE(StepUntil([&] { return wheel->AwaitsPress(); }, 30.0));
    EXPECT_EQ(wheel->Type, TipReSpinWheel_Duzezare::UnknownWheel);
    EXPECT_EQ(wheel->WheelPositionIndex, (std::vector<std::int32_t>{Shared::Cells - 1, 0}));
    ASSERT_TRUE(wheel->Spin->Press());
    ASSERT_TRUE(StepUntil([&] { return wheel->IsSpinComplete; }, 30.0));
    const auto face = wheel->Face(TipReSpinWheel_Duzezare::UnknownWheel);
    EXPECT_EQ(face[static_cast<std::size_t>(wheel->SectorUnderPointer())], stored);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 30.0));
    std::set<std::int32_t> held;
    for (const auto& cell : duzezare.ReSpinLoop.Held()) held.insert(cell.SymbolId);
    EXPECT_EQ(held, (std::set<std::int32_t>{15, stored})) << "no unknown chip is left";
}

// A board of 19 chips 15 (twice the bet each) in a series with re-spins to play, as the player left it, entered
// until a re-spin fills its last cell (the server's draws are seeded: the same entry each run).
class DuzezareFullBoardTest : public DuzezareAgainstServerTest {
protected:
    void SetUp() override {
        DuzezareAgainstServerTest::SetUp();
        if (shippedLook) {
            // Dressed with the shipped manifest, with the re-spin tip the shared part lays.
            ASSERT_NO_FATAL_FAILURE(shipped.LoadWithEffects(Shared::Code));
            dress = [this](engine::GameObject* object) {
                shipped.Dress(object);
                engine::GameObject::Create("ReelsSticky", object)->AddComponent<SlotReelsController>();
                engine::GameObject::Create("ReelsStickyContainer", object)->AddComponent<engine::RectTransform>();
                auto* tip = engine::GameObject::Create("RespinTip", object)->AddComponent<engine::RectTransform>();
                tip->transform()->SetLocalPosition(engine::Vector3(0.0f, 300.0f, 0.0f));
            };
        }
        ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
        for (int entry = 0; entry < 12 && wheel == nullptr; ++entry) {
            slotmaths::SeriesState left;
            left.Bet = kBet;
            left.Line = lines;
            left.ReSpinLeft = Shared::ReSpins;
            left.ReSpinDone = 1;
            left.Extension.assign(1, Shared::Cells);
            left.Extension.resize(Shared::Cells, 15);
            left.Extension.push_back(0);
            ASSERT_TRUE(server->Players().UpdateWithSeries(*server->Players().Find(PlayerId()), Shared::Code, left));
            Enter(Shared::Code, kBet, lines);
            auto* shown = dynamic_cast<SlotMachineController_Duzezare&>(Hold()).ReSpinWheel;
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(StepUntil([&] { return shown->AwaitsPress() || Hold().IsOnReSpinEndEndTip; }, 60.0));
            if (shown->AwaitsPress()) {
                wheel = shown;
            } else {
                Leave();
            }
        }
        ASSERT_NE(wheel, nullptr) << "a re-spin filled the grid";
        EXPECT_EQ(wheel->Type, TipReSpinWheel_Duzezare::AllChipsWheel);
    }
    TipReSpinWheel_Duzezare* wheel = nullptr;
    bool shippedLook = false;
    slottest::ShippedManifest shipped;
};

class DuzezareShippedBoardTest : public DuzezareFullBoardTest {
protected:
    DuzezareShippedBoardTest() { shippedLook = true; }
};

// The first chip the collection visits (reel 1, top row) plays "EffectChip1" with "animation2" on the frame the
// collection starts, as its line sets off from it: the line slows onto the re-spin tip (three quarters of the way
// after 0.2 s), arrives at 0.65 s, when its "explor" shows and the chip counts, and is gone by 1 s.
TEST_F(DuzezareShippedBoardTest, EachCollectedChipPlaysItsEffectAndFliesItsLineToTheTipWhereItCounts) {
    auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
    ASSERT_TRUE(wheel->Spin->Press());
    ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffect; }, 60.0));
    const auto order = HoldCollection::Order(duzezare.ReSpinLoop.Held());
    ASSERT_FALSE(order.empty());
    const HoldCollection::Cell first = order.front();
    EXPECT_EQ(first.Reel, 0);
    EXPECT_EQ(first.Row, Shared::Rows - 1);
    SymbolController* copy = duzezare.Grid().HeldCopy(first.Reel, first.Row);
    ASSERT_NE(copy, nullptr);
    const std::string effect = slottest::EffectPlayingOn(copy->gameObject());
    EXPECT_EQ(effect, "EffectChip1 animation2");
    engine::Transform* tip = duzezare.RespinTipRect->transform();
    ASSERT_GE(tip->childCount(), 1);
    engine::Transform* line = tip->GetChild(tip->childCount() - 1);
    ASSERT_TRUE(line->gameObject()->activeSelf());
    const engine::Ref<engine::GameObject> flying = line->gameObject();
    const engine::Vector3 from = copy->transform()->position();
    const engine::Vector3 to = tip->position();
    const auto along = [&] {
        const engine::Vector3 at = line->position();
        return (at.y - from.y) / (to.y - from.y);
    };
    ASSERT_GT(std::abs(to.y - from.y), 10.0f);
    // Its first frame's step (1/45 s of 0.65 s, eased): 0.13 of the way.
    EXPECT_NEAR(along(), 0.13f, 0.02f) << "it sets off from the chip";
    engine::Transform* explode = line->Find(SlotMachineController_Duzezare::LineExplode);
    ASSERT_NE(explode, nullptr);
    EXPECT_FALSE(explode->gameObject()->activeSelf());
    EXPECT_EQ(duzezare.RespinRewardAmount, 0);
    Frames(8);  // 0.2 s
    EXPECT_NEAR(along(), 0.77f, 0.05f) << "a strong ease-out, not an even pace";
    EXPECT_EQ(duzezare.RespinRewardAmount, 0) << "the chip counts as its line arrives";
    Frames(22);  // 0.69 s
    EXPECT_NEAR(along(), 1.0f, 1e-3f);
    EXPECT_TRUE(explode->gameObject()->activeSelf());
    const auto value = duzezare.RedidiChipSymbolStatistics_N.Value(
        *duzezare.RedidiChipSymbolStatistics_N.ChipSymbolData_Id(first.SymbolId), kBet);
    EXPECT_EQ(duzezare.RespinRewardAmount, value);
    Frames(14);  // 1.0 s
    EXPECT_EQ(flying, nullptr) << "the line is gone once its burst has shown";
}

// As each chip counts its flash plays "kuang_1_1" for 0.35 s: over the held chips on the counter's effect, the
// total's flash panel shown beside it and its animator left off; over a board found again on return (the result
// cells) on the total's own flash.
class DuzezareFlashTest : public DuzezareShippedBoardTest {
protected:
    struct Flash {
        bool RewardShown, RewardPlays, CounterShown, CounterPlays;
        bool operator==(const Flash&) const = default;
    };
    Flash Now() {
        auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
        const auto plays = [](const engine::Ref<animator::Animator>& animator) {
            return animator && animator->isActiveAndEnabled() &&
                   animator->CurrentStateName() == std::string(HoldAndSpinMachine::RewardFlashState);
        };
        const auto shown = [](const engine::Ref<engine::RectTransform>& rect) {
            return rect && rect->gameObject()->activeInHierarchy();
        };
        return Flash{shown(duzezare.RespinRewardAmountAnimatorRect), plays(duzezare.RespinRewardAmountAnimator),
                     shown(duzezare.RespinCountAddEffectRect), plays(duzezare.RespinCountAddEffectAnimator)};
    }
    // The flash as the first chip counts, and 0.38 s later.
    void FirstChip(const Flash& during) {
        auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
        ASSERT_TRUE(duzezare.RespinRewardAmountAnimatorRect && duzezare.RespinCountAddEffectRect);
        ASSERT_TRUE(wheel->Spin->Press());
        ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffect; }, 60.0));
        ASSERT_TRUE(StepUntil([&] { return duzezare.RespinRewardAmount > 0; }, 5.0));
        Frames(1);
        const Flash now = Now();
        EXPECT_EQ(now.RewardShown, during.RewardShown);
        EXPECT_EQ(now.RewardPlays, during.RewardPlays);
        EXPECT_EQ(now.CounterShown, during.CounterShown);
        EXPECT_EQ(now.CounterPlays, during.CounterPlays);
        Frames(16);
        EXPECT_EQ(Now(), (Flash{false, false, false, false})) << "the flash is off 0.35 s after the chip counts";
        ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffectComplete; }, 90.0));
    }
};

TEST_F(DuzezareFlashTest, OverTheHeldChipsEachChipFlashesTheCounter) { FirstChip({true, false, true, true}); }

TEST_F(DuzezareFlashTest, OverABoardFoundAgainOnReturnEachChipFlashesTheTotal) {
    Leave();
    Enter(Shared::Code, kBet, slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet);
    wheel = dynamic_cast<SlotMachineController_Duzezare&>(Hold()).ReSpinWheel;
    ASSERT_TRUE(StepUntil([&] { return wheel->AwaitsPress(); }, 30.0));
    FirstChip({true, true, false, false});
}

TEST_F(DuzezareFullBoardTest, ItsAllChipsWheelStopsOnTheServersChipAndTheCollectionCountsEveryChipThatManyTimes) {
    auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
    const std::int64_t paid = ClientBase::Svr_SpinEventData_N->SpinResp_N->win_sum;
    ASSERT_TRUE(wheel->Spin->Press());
    ASSERT_TRUE(StepUntil([&] { return wheel->IsSpinComplete; }, 30.0));
    ASSERT_TRUE(wheel->FeatureGameEventDataN);
    const std::int32_t chip = wheel->FeatureGameEventDataN->Amount1;
    const auto face = wheel->Face(TipReSpinWheel_Duzezare::AllChipsWheel);
    EXPECT_EQ(face[static_cast<std::size_t>(wheel->SectorUnderPointer())], chip);
    const auto entry = duzezare.RedidiChipSymbolStatistics_N.ChipSymbolData_Id(chip);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffectComplete; }, 90.0));
    EXPECT_EQ(duzezare.RespinAllChipsGetMuti, entry->Multiplier);
    std::int64_t once = 0;
    ASSERT_EQ(duzezare.ReSpinLoop.Held().size(), static_cast<std::size_t>(Shared::Cells));
    for (const auto& cell : duzezare.ReSpinLoop.Held())
        once += duzezare.RedidiChipSymbolStatistics_N.Value(
            *duzezare.RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId), kBet);
    EXPECT_EQ(duzezare.RespinRewardAmount, once * entry->Multiplier);
    EXPECT_EQ(duzezare.RespinRewardAmount, paid) << "the total shown is the server's win";
    EXPECT_EQ(machine->SpinRecord()->SpinResultWin, paid);
}

// The wheel turned without asking the server, and answered with the mini chip, which is no multiplier and no
// jackpot of the wheel: the collection still follows, each chip once.
TEST_F(DuzezareFullBoardTest, AWheelThatNamesNeitherAMultiplierNorItsJackpotsStillCollectsEachChipOnce) {
    auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
    ASSERT_FALSE(wheel->IsSpin);
    wheel->IsSpin = true;
    wheel->Spin->interactable = false;
    Frames(5);
    auto answer = std::make_shared<FeatureGameEventData>();
    answer->Amount1 = Shared::JackpotChips.front();
    Dispatcher::Dispatch(TipReSpinWheel_Duzezare::ReplyEvent, answer);
    ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffectComplete; }, 90.0));
    EXPECT_EQ(duzezare.RespinAllChipsGetMuti, 1);
    std::int64_t once = 0;
    for (const auto& cell : duzezare.ReSpinLoop.Held())
        once += duzezare.RedidiChipSymbolStatistics_N.Value(
            *duzezare.RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId), kBet);
    EXPECT_EQ(duzezare.RespinRewardAmount, once);
}

TEST_F(DuzezareFullBoardTest, AWheelLeftUnturnedTurnsAgainOnReturnOnItsBoardAndItsCollectionPaysNothingMore) {
    const std::int64_t paid = ClientBase::Svr_SpinEventData_N->SpinResp_N->win_sum;
    const std::int64_t coins = server->Players().Find(PlayerId())->Chips;
    Leave();
    const std::int32_t lines = slots->MachineSide().MachineOf(Shared::Code)->Definition().BaseBet;
    Enter(Shared::Code, kBet, lines);
    auto& duzezare = dynamic_cast<SlotMachineController_Duzezare&>(Hold());
    TipReSpinWheel_Duzezare* again = duzezare.ReSpinWheel;
    ASSERT_TRUE(StepUntil([&] { return again->AwaitsPress(); }, 30.0)) << "the wheel turns again";
    EXPECT_EQ(again->Type, TipReSpinWheel_Duzezare::AllChipsWheel);
    ASSERT_TRUE(again->Spin->Press());
    ASSERT_TRUE(StepUntil([&] { return duzezare.IsReSpinEndingCollectEffectComplete; }, 90.0));
    EXPECT_EQ(duzezare.RespinRewardAmount, paid) << "the board counts what its spin paid";
    ASSERT_TRUE(StepUntil([&] { return duzezare.IsOnReSpinEndEndTip; }, 60.0));
    Frames(10);
    EXPECT_EQ(server->Players().Find(PlayerId())->Chips, coins) << "nothing is paid twice";
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, coins);
    EXPECT_FALSE(machine->SpinRecord()->IsReSpin) << "the series is over";
}

TEST_F(DuzezareFullBoardTest, AWheelWhoseAnswerIsLostEndsInTheLostConnectionFlow) {
    Listen({"LoadingLoginLost"});
    server->Script().LoseNext(Shared::WheelCommand);
    ASSERT_TRUE(wheel->Spin->Press());
    Frames(45 * 3);
    EXPECT_TRUE(wheel->Turning()) << "the wheel waits for its chip";
    EXPECT_TRUE(StepUntil([&] { return Count("LoadingLoginLost") > 0; }, ClientBase::ConnectLostDelaySet + 5.0));
}

}  // namespace
