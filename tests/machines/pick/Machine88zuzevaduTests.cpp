// 88zuzevadu (17) played through the real client against the local game server's real maths, stepped at 45 frames
// per second: a bet step switches the strips to its level's sets and the base bet to its BetItem; two hundred
// spins at a higher bet level whose coins add up on both sides with the picks the seed wins; a pick's timeline from
// the landing (the bowl's sequence, the pop-up 7.8 s after it, the bowl empty 2 s later); and a pick resumed on
// re-entry, which opens at once, keeps the items picked before, keeps the gold-pays guide shut and keeps the
// machine's music silent until the pick ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/player/UserModel.h"
#include "machines/pick/SlotMachineController_88zuzevadu.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "ui/audio/MusicManager.h"

namespace {

constexpr int kCode = 17;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins a pick early on the lowest bet.
constexpr std::uint64_t kSeed = 154;

// A face-down item at a pick's end stays at rest, untouched.
constexpr const char* FaceDownAtEnd = "";
using Machine = SlotMachineController_88zuzevadu;

// The scene's stage with its music player: the machine's music goes to the music manager, as in the game.
class MusicStage : public slottest::RecordingStage {
public:
    void PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) override {
        if (clip != nullptr && MusicManager::Instance != nullptr) MusicManager::Instance->ChangeMusic(clip);
    }
};

// The fixture's bundle with the machine's music.
class MusicBundle : public slottest::FixtureBundle {
public:
    std::shared_ptr<audio::AudioClip> Sound(std::string_view name) const override {
        return name == "BgAu" ? Music : nullptr;
    }
    std::shared_ptr<audio::AudioClip> Music;
};

class Machine88zuzevaduTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, FaceDownAtEnd));
    }

    Machine& M() { return dynamic_cast<Machine&>(Pick()); }

    void EnterMachine() {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Listen({"Svr_ChipsUpdate"});
        ASSERT_NO_FATAL_FAILURE(Enter(kCode, kBet, 25));
        ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    }

    // The player moves the bet to step `index`.
    void BetStep(std::int32_t index, std::int32_t userBetType = 1) {
        const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
        bet->BetIndex = index;
        bet->Bet = options[static_cast<std::size_t>(index)]->bet;
        bet->UserBetType = userBetType;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
    }

    // Spins until one brings a pick; false when none does within `spins`.
    bool SpinUntilAPick(int spins) {
        for (int spin = 0; spin < spins; ++spin) {
            if (!NextSpin()) return false;
            if (M().PickFlow.IsPending()) return true;
        }
        return false;
    }

    static double Now() { return engine::Time::unscaledTime(); }
};

TEST_F(Machine88zuzevaduTest, ABetStepSwitchesToItsLevelsStripSetsAndBaseBet) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = M();
    // The room's ten sets were read, level by level; the wild stands in the wild-scatter slot.
    ASSERT_EQ(m.BetStep.LevelStrips.AllSymbolData.size(), 5u);
    for (const auto& [level, sets] : m.BetStep.LevelStrips.AllSymbolData) ASSERT_EQ(sets.size(), 2u) << level;
    EXPECT_NE(m.BetStep.LevelStrips.AllSymbolData[1][0], m.BetStep.LevelStrips.AllSymbolData[2][0]);
    ASSERT_NE(m.Grid().WildScaterSymbolData, nullptr);
    EXPECT_EQ(m.Grid().WildScaterSymbolData->Id, 13);
    EXPECT_EQ(m.Grid().CurReelSymbolDataListDic, m.BetStep.LevelStrips.AllSymbolData[0][0]);
    // Base bets of their own per level, as a definition may give them.
    m.Grid().CurSlotData->BetData->BetItem = std::vector<std::int32_t>{10, 20, 30, 40, 50};
    struct Case {
        std::int32_t step;
        std::int32_t level;
        std::int32_t baseBet;
    };
    for (const Case c : {Case{1, 1, 20}, Case{2, 2, 30}, Case{6, 4, 50}, Case{6, 4, 50}, Case{0, 0, 10}}) {
        BetStep(c.step);
        EXPECT_EQ(m.BetStep.BetIndex, c.step);
        EXPECT_EQ(m.Grid().CurReelSymbolDataListDic, m.BetStep.LevelStrips.AllSymbolData[c.level][0])
            << "step " << c.step;
        EXPECT_EQ(m.Grid().CurReelSymbolDataListDic_FreeSpin, m.BetStep.LevelStrips.AllSymbolData[c.level][1])
            << "step " << c.step;
        EXPECT_EQ(m.BetStep.BaseBet, c.baseBet) << "step " << c.step;
        EXPECT_EQ(m.BetMultiplier, m.Bet / c.baseBet) << "step " << c.step;
    }
    // A spin carries the level's base bet.
    BetStep(2);
    ASSERT_TRUE(NextSpin());
    EXPECT_EQ(m.SpinRecord()->BetBase, 30);
}

TEST_F(Machine88zuzevaduTest, TheFirstBetsTipWaitsForTheGoldPaysGuideAndAPlayersChangeShowsItsOwnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = M();
    // The first bet (100, the bar's own) is below the minor minimum: its tip waits 2.1 s and for the guide.
    const double first = Now() - 1.0 / 45.0;
    ASSERT_TRUE(StepUntil([&] { return m.L88zuzevaduGoldPaysBar_N->IsGuideShowing(); }, 2.0));
    EXPECT_TRUE(m.BetStep.MinBetPools.JackPotLockRects[1] == nullptr || m.BetStep.MinBetPools.JackPotLockRects[1]->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !m.BetStep.MinBetPools.JackpotLocks.JackpotEnableTipNeed; }, 10.0));
    EXPECT_FALSE(m.L88zuzevaduGoldPaysBar_N->IsGuideShowing());
    EXPECT_NEAR(Now() - first, GoldPaysBar::GuideShowSeconds + 0.2, 0.25);
    EXPECT_EQ(m.BetStep.MinBetPools.JackpotLocks.JackpotEnableShowType, 1);
    // The player raises the bet to 1,000, still below the major minimum: the major tip 0.1 s later.
    BetStep(3);
    ASSERT_TRUE(m.BetStep.MinBetPools.JackpotLocks.JackpotEnableTipNeed);
    const double raised = Now();
    ASSERT_TRUE(StepUntil([&] { return !m.BetStep.MinBetPools.JackpotLocks.JackpotEnableTipNeed; }, 2.0));
    EXPECT_NEAR(Now() - raised, TierMinBetPools::TipLead, 2.0 / 45.0);
    EXPECT_EQ(m.BetStep.MinBetPools.JackpotLocks.JackpotEnableShowType, 2);
}

TEST_F(Machine88zuzevaduTest, TwoHundredSpinsAtTheFourthLevelWithTheirPicksAddUp) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    constexpr std::int32_t step = 3;
    BetStep(step);
    const std::int64_t bet = M().Bet;
    EXPECT_EQ(M().Grid().CurReelSymbolDataListDic, M().BetStep.LevelStrips.AllSymbolData[step][0]);
    const int picks = PlaysSpinsWithTheirPicks(200, bet, Machine::PickItems);
    EXPECT_GE(picks, 1);
    RecordProperty("picks", picks);
}

TEST_F(Machine88zuzevaduTest, APickOpensItsPopUp7_8SecondsAfterTheLandingAndTheBowlEmpties2SecondsLater) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = M();
    ASSERT_TRUE(SpinUntilAPick(400));
    const double landed = Now();
    auto* popup = m.PickPopup.get();
    ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf(); }, 60.0));
    const double opened = Now();
    // The jackpot sound's delay (LineEffectDelaySet, 2 s), then the bowl: 0.8 + 3 + 1 + 1 s.
    EXPECT_NEAR(opened - landed, 7.8, 0.1);
    EXPECT_TRUE(StepUntil([&] { return m.Bowl.BowEffectWildCount == 0 && m.Bowl.BowEffectIndex == 0; }, 10.0));
    EXPECT_NEAR(Now() - opened, JackpotBowlMeter::ResetSeconds, 0.1);
    PlaysThePick(Machine::PickItems);
}

TEST_F(Machine88zuzevaduTest, AWildFliesFromItsCellIntoTheBowlAndItsEffectGoesOutTwoSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = M();
    ASSERT_NE(m.WildFlightTarget.get(), nullptr);
    const engine::Vector3 bowl = m.WildFlightTarget->position();
    const auto flying = [&]() -> particles::ParticleSystem* {
        for (const auto& reel : m.WildGetEffect_Pars)
            for (const auto& flight : reel)
                if (flight && flight->gameObject()->activeSelf()) return flight.get();
        return nullptr;
    };
    const auto distance = [&](particles::ParticleSystem* flight) {
        const engine::Vector3 at = flight->transform()->position();
        return std::hypot(at.x - bowl.x, at.y - bowl.y);
    };
    particles::ParticleSystem* flight = nullptr;
    for (int spin = 0; spin < 60 && flight == nullptr; ++spin) {
        ASSERT_TRUE(StepUntil([&] { return !m.SpinRecord()->IsSpinning && !m.SpinHolds.Holds(); }));
        const std::int32_t wilds = m.Bowl.BowEffectWildCount;
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] {
            flight = flying();
            return flight != nullptr || (m.SpinRecord()->IsSpinningEnd && !m.SpinRecord()->IsSpinning);
        }));
        if (flight != nullptr) {
            EXPECT_GT(m.Bowl.BowEffectWildCount, wilds) << "a flying wild is counted";
        }
    }
    ASSERT_NE(flight, nullptr) << "no wild landed before the last reel";
    const double started = Now();
    const float from = distance(flight);
    EXPECT_GT(from, 1.0f) << "it starts on its cell, away from the bowl";
    ASSERT_TRUE(StepUntil([&] { return Now() - started >= Machine::WildFlightMoveSeconds / 2; }));
    const float halfway = distance(flight);
    EXPECT_LT(halfway, from);
    EXPECT_GT(halfway, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return Now() - started >= Machine::WildFlightMoveSeconds + 0.05; }));
    EXPECT_TRUE(flight->gameObject()->activeSelf());
    EXPECT_LT(distance(flight), 0.5f) << "it reaches the bowl";
    ASSERT_TRUE(StepUntil([&] { return !flight->gameObject()->activeSelf(); }, 5.0f));
    EXPECT_NEAR(Now() - started, Machine::WildFlightSeconds, 0.1) << "its effect goes out 2 s after it started";
}

TEST_F(Machine88zuzevaduTest, AScatterThatCanStillTriggerLandsAsItsEffectWithItsIconHiddenAtOnce) {
    // The bundle's scatter landing effect, as the machine's definition names it.
    auto* effects = engine::GameObject::Create("Effects");
    auto* holder = effects->AddComponent<ABSlotEffectPrefab>();
    auto* landing = engine::GameObject::Create("ScatterGetEffect", effects);
    auto* skeleton = landing->AddComponent<skeleton::SkeletonGraphic>();
    skeleton->animations = "animation:1.2";
    auto* effect = landing->AddComponent<SymbolEffectController>();
    effect->EffectTime = 1.2f;
    effect->EffectList.emplace_back(skeleton);
    landing->SetActive(false);
    holder->SymbolPrefabs.emplace_back(landing);
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = M();
    const std::int32_t last = m.Grid().CurReelDataCount - 1;
    // Every frame: a scatter's landing effect shows from the frame its reel landed, its icon gone by the next
    // frame (the base hides it only after 0.2 s).
    int played = 0;
    std::map<SymbolController*, int> framesShown;
    effects->AddComponent<slottest::EachFrame>()->Run = [&] {
        for (std::int32_t reel = 0; reel <= last; ++reel) {
            for (const auto& cell : m.Grid().CurReelSymbolResultListDic[reel]) {
                if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeScatter) continue;
                if (reel == last) {
                    EXPECT_EQ(cell->SymbolScaterGetEffect, nullptr) << "the last reel's scatter plays none";
                    continue;
                }
                if (cell->SymbolScaterGetEffect == nullptr) continue;
                const int frames = framesShown[cell.get()]++;
                if (frames == 0) ++played;
                if (frames == 1) {
                    EXPECT_TRUE(cell->SymbolScaterGetEffect->gameObject()->activeSelf());
                    EXPECT_FALSE(cell->SymbolIcon->gameObject()->activeSelf()) << "its icon goes at once";
                }
            }
        }
    };
    for (int spin = 0; spin < 150 && played == 0; ++spin) {
        if (m.PickFlow.IsPending()) PlaysThePick(Machine::PickItems);
        ASSERT_TRUE(NextSpin());
        framesShown.clear();
    }
    EXPECT_GT(played, 0) << "no scatter landed with a trigger still possible";
    effects->GetComponent<slottest::EachFrame>()->Run = nullptr;
    engine::Object::Destroy(effects);
}

TEST_F(Machine88zuzevaduTest, AResumedPickOpensAtOnceWithItsPicksAndTheGoldPaysGuideStaysShut) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    ASSERT_TRUE(SpinUntilAPick(400));
    auto* popup = M().PickPopup.get();
    ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0));
    popup->SelectItem(4);
    ASSERT_TRUE(StepUntil([&] { return popup->IsSelectEnable || !popup->HasPicksLeft(); }, 10.0));
    Leave();

    // The player's music: the resumed pick keeps the machine's music silent until the pick ends.
    const auto baseMusic = audio::MakeClip("base", 10.0f);
    engine::GameObject* music = engine::GameObject::Create("Music");
    music->AddComponent<ABSlotSound>()->BgAu = baseMusic;
    auto* musicSource = music->AddComponent<audio::AudioSource>();
    musicSource->loop = true;
    music->AddComponent<MusicManager>()->MainBgClip = audio::MakeClip("lobby", 10.0f);
    UserModel::Instance()->IsMusic = true;
    MusicStage musicStage;
    ServiceSlot<ISlotMachineStage>::Install(&musicStage);
    MusicBundle musicBundle;
    static_cast<slottest::FixtureBundle&>(musicBundle) = bundle;
    musicBundle.Music = baseMusic;
    ServiceSlot<ISlotMachineBundle>::Install(&musicBundle);

    ASSERT_NO_FATAL_FAILURE(Enter(kCode, kBet, 25));
    auto& m = M();
    ASSERT_TRUE(m.PickFlow.IsPending());
    EXPECT_TRUE(m.L88zuzevaduGoldPaysBar_N->IsShowEver);
    EXPECT_TRUE(m.L88zuzevaduGoldPaysBar_N->IsNotShowGuide);
    const double entered = Now();
    ASSERT_TRUE(StepUntil([&] { return m.PickPopup->gameObject()->activeSelf(); }, 10.0));
    EXPECT_LT(Now() - entered, 0.5) << "no bowl sequence for a resumed pick";
    ASSERT_TRUE(m.SpinRecord()->JackpotResultSelected.has_value());
    EXPECT_EQ(*m.SpinRecord()->JackpotResultSelected, std::vector<std::int32_t>{4});
    // Bets come and go; the guide never opens during this visit.
    for (int frame = 0; frame < 45 * 5; ++frame) {
        if (frame % 45 == 0) Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        ASSERT_FALSE(m.L88zuzevaduGoldPaysBar_N->IsGuideShowing()) << frame;
    }
    EXPECT_EQ(musicSource->clip, baseMusic) << "the build switched to the machine's music";
    EXPECT_TRUE(musicSource->mute) << "and holds it while the pick is pending";
    PlaysThePick(Machine::PickItems);
    EXPECT_FALSE(musicSource->mute) << "the pick's end brings it back";
    ServiceSlot<ISlotMachineStage>::Install(&stage);
    ServiceSlot<ISlotMachineBundle>::Install(&bundle);
}

}  // namespace
