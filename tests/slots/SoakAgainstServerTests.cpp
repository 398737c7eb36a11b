// Machine 1 played at length, and every machine with a controller class of its own for 200 rounds, through the
// real client against the local game server's real maths, stepped at 45 frames per second: a long run whose coins
// add up on both sides, a live free-spin trigger whose series the client plays by itself, and a free-spin series
// left half-way that the client finds again with the same counts when it comes back, also after the server has
// restarted on its store.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinAutoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/services/IChipsListener.h"
#include "app/services/ServiceSlot.h"
#include "machines/groups/MachineGroups.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineServices.h"
#include "platform/engine/time/Time.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"

namespace {

constexpr std::int32_t kBet = 100;
constexpr std::uint64_t kSeed = 20261226;

// Stops of machine 1 that land a scatter on each of the first three reels and none on the last two: a free-spin
// trigger.
std::vector<std::int32_t> TriggerStops() {
    std::ifstream in(gameserver::SlotsGameMachines::DefinitionsFolder() /
                     gameserver::SlotsGameMachines::DefinitionFile(1));
    std::ostringstream text;
    text << in.rdbuf();
    const auto definition = slotmaths::MachineDefinition::Parse(text.str());
    std::vector<std::int32_t> stops;
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) {
        const auto& strip = definition.Reels[reel].Strip;
        const auto at = [&](std::size_t s) { return strip[s % strip.size()]; };
        for (std::size_t s = 0; s < strip.size(); ++s) {
            const bool none = at(s) != 2 && at(s + 1) != 2 && at(s + 2) != 2;
            if (reel < 3 ? at(s) == 2 : none) {
                stops.push_back(static_cast<std::int32_t>(s));
                break;
            }
        }
    }
    return stops;
}

class SoakAgainstServerTest : public slottest::MachineServerTest {
protected:
    void ConfigureServer(gameserver::ServerOptions& options) override { options.StateFile = folder / "players.db"; }

    void SetUp() override {
        MachineServerTest::SetUp();
        MachineServices::SpinTestData = true;
        Restart();
    }
    void TearDown() override {
        MachineServices::SpinTestData = false;
        MachineServerTest::TearDown();
    }

    // (Re)starts the server on the same ports and store with the built-in game, seeded and taking forced stops,
    // and points the client's trust at its new certificate.
    void Restart() {
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        slots->MachineSide().AllowTestStops(true);
        RestartServer(slots);
    }

    // Enters machine 1, betting kBet on 25 lines.
    void Enter() { MachineServerTest::Enter(1, kBet, 25); }

    std::shared_ptr<gameserver::SlotsGame> slots;
};

TEST_F(SoakAgainstServerTest, FiveHundredSpinsAddUpOnBothSidesAndPlayFreeSpins) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter();
    Listen({"Svr_ChipsUpdate"});
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    ASSERT_EQ(start, server->Players().Find(PlayerId())->Chips);

    std::int64_t paid = 0, won = 0;
    int freeLeft = 0, triggers = 0, freePlayed = 0;
    std::optional<Played> last;
    // Five hundred spins, then on until a running series has ended, so that the run finishes in the base game.
    for (int spin = 0; spin < 500 || freeLeft > 0; ++spin) {
        last = Spin();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
        const bool free = freeLeft > 0;
        const std::int64_t cost = free ? 0 : kBet;
        EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "spin " << spin;
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, last->Coins->finalChips) << "spin " << spin;
        paid += cost;
        won += last->Spin->win_sum;
        freePlayed += free ? 1 : 0;
        freeLeft -= free ? 1 : 0;
        if (last->Spin->free_spin_num > 0) {
            ++triggers;
            freeLeft += last->Spin->free_spin_num;
        }
    }
    Frames(2);

    EXPECT_GT(triggers, 0) << "free spins were won";
    EXPECT_GT(freePlayed, 0);
    const std::int64_t final = last->Coins->finalChips;
    EXPECT_EQ(start - paid + won, final);
    EXPECT_EQ(server->Players().Find(PlayerId())->Chips, final);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, final);
    EXPECT_EQ(Shown(), final);
}

// A scene whose free-spin start pop-up stays until the test closes it, and whose end pop-up closes at once.
class SeriesScene : public slottest::RecordingStage {
public:
    bool FreeSpinStartShow(engine::GameObject*, const std::shared_ptr<SpinEventData>&) override {
        ++starts;
        clockAtStart = engine::Time::timeScale();
        return true;
    }
    bool FreeSpinEndShow(engine::GameObject*, const std::shared_ptr<SpinEventData>& spin) override {
        endFrame = engine::Time::frameCount();
        clockAtEnd = engine::Time::timeScale();
        played = spin->FreeSpinCountSum;
        return false;
    }
    int starts = 0, played = -1;
    long long endFrame = -1;
    float clockAtStart = -1.0f, clockAtEnd = -1.0f;
};

TEST_F(SoakAgainstServerTest, ALiveTriggerPlaysItsFreeSpinSeriesByItselfWithoutUsingTheAutoCount) {
    SeriesScene scene;
    const auto started = [this](const char* name) { return static_cast<int>(Count(name)); };
    ServiceSlot<ISlotMachineStage>::Install(&scene);
    GuestLogin();
    Enter();
    Listen({"SpinStart", "SpinFreeStartStartTip", "Svr_ChipsUpdate", "SpinFreeEndBackToGame"});
    long long endAnnounced = -1;
    Dispatcher::Register("SpinFreeEndStartTip",
                         Dispatcher::DispatchEventHandler(this, "series:end", [&](std::shared_ptr<IEventData>) {
                             endAnnounced = engine::Time::frameCount();
                             return nullptr;
                         }));

    // Two automatic spins, the first landing the trigger.
    bet->TestData = TriggerStops();
    auto automatic = std::make_shared<SpinAutoEventData>();
    automatic->AutoSpinCount = 2;
    Dispatcher::Dispatch("SpinAuto", automatic);
    const auto& record = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return record.IsSpinResult; }));
    bet->TestData.reset();
    const std::int32_t awarded = ClientBase::Svr_SpinEventData_N->SpinResp_N->free_spin_num;
    ASSERT_GT(awarded, 0);

    ASSERT_TRUE(StepUntil([&] { return scene.starts > 0; }));
    EXPECT_FLOAT_EQ(scene.clockAtStart, 0.0f) << "the start pop-up holds the game clock";
    EXPECT_TRUE(record.IsFreeSpin) << "the client is in free-spin mode";
    Frames(90);
    EXPECT_EQ(started("SpinStart"), 1) << "nothing spins while the start pop-up shows";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Dispatcher::Dispatch("SpinFreeStartEndTip");

    ASSERT_TRUE(StepUntil([&] { return started("SpinFreeEndBackToGame") > 0; }, 120.0))
        << "spins " << started("SpinStart") << " free left " << record.FreeSpinCount << " spinning "
        << record.IsSpinning << " free " << record.IsFreeSpin << " freeing " << record.IsFreeSpinning << " trigger "
        << record.IsFreeSpinData << "/" << record.IsFreeSpinEffectComplete << " big " << record.IsBigWinData << "/"
        << record.IsBigWinEffectComplete << " level " << record.IsLevelUpData << "/" << record.IsLevelUpEffectComplete
        << " linebig " << record.IsLineBigEffect << "/" << record.IsLineBigEffectComplete << " clock "
        << engine::Time::timeScale() << " hold "
        << (machine->FreeSpinHolds.Holding() ? *machine->FreeSpinHolds.Holding() : "");
    EXPECT_EQ(scene.starts, 1);
    EXPECT_GE(scene.played, awarded);
    EXPECT_EQ(started("SpinStart"), 1 + scene.played) << "every free spin of the series, by the loop";
    EXPECT_EQ(record.AutoSpinCount, 1) << "free spins leave the auto count alone";
    EXPECT_GE(scene.endFrame - endAnnounced, 22) << "the end pop-up 0.5 s after the end is announced";
    EXPECT_FLOAT_EQ(scene.clockAtEnd, 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    const auto back = std::find(events.begin(), events.end(), "SpinFreeEndBackToGame");
    ASSERT_NE(back, events.begin());
    EXPECT_EQ(*(back - 1), "Svr_ChipsUpdate");
    EXPECT_EQ(Shown(), server->Players().Find(PlayerId())->Chips) << "the coins shown are the server's";

    // Auto-spin plays its spin left and stops.
    ASSERT_TRUE(StepUntil([&] { return started("SpinStart") == 2 + scene.played && !record.IsSpinning; }, 30.0));
    EXPECT_FALSE(record.IsAutoSpin);
    ServiceSlot<ISlotMachineStage>::Install(&stage);
}

// A "Spin" tapped while the start pop-up of a series just won shows plays nothing: no spin starts, none is counted
// on either side, and the series plays in full, counting down with the server, once the pop-up closes.
TEST_F(SoakAgainstServerTest, ASpinTappedWhileTheFreeSpinStartShowsPlaysNone) {
    SeriesScene scene;
    struct Restore {
        slottest::RecordingStage& stage;
        ~Restore() { ServiceSlot<ISlotMachineStage>::Install(&stage); }
    } restore{stage};
    ServiceSlot<ISlotMachineStage>::Install(&scene);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter();
    Listen({"SpinStart"});
    const auto trigger = Spin(TriggerStops());
    ASSERT_TRUE(trigger && trigger->Spin);
    const std::int32_t awarded = trigger->Spin->free_spin_num;
    ASSERT_GT(awarded, 0);
    const auto& record = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return scene.starts > 0; }));
    const std::int64_t coins = server->Players().Find(PlayerId())->Chips;

    Dispatcher::Dispatch("Spin");
    Frames(45);
    EXPECT_EQ(Count("SpinStart"), 1u) << "the tap plays no spin";
    EXPECT_FALSE(record.IsSpinning);
    EXPECT_EQ(record.FreeSpinCount, awarded);
    EXPECT_EQ(server->Players().FindSeries(PlayerId(), 1).value_or(slotmaths::SeriesState{}).FreeLeft, awarded);
    EXPECT_EQ(server->Players().Find(PlayerId())->Chips, coins);

    Dispatcher::Dispatch("SpinFreeStartEndTip");
    Frames(2);
    EXPECT_FALSE(machine->SpinHolds.Holds()) << "the series' spins are the player's once the pop-up closes";
}

// The free-spin counts a resumed client holds: left, done and the running total.
struct Counts {
    std::int32_t Left = 0, Done = 0;
    std::int64_t Won = 0;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* out) {
    *out << "left " << c.Left << " done " << c.Done << " won " << c.Won;
}

TEST_F(SoakAgainstServerTest, AFreeSpinSeriesLeftHalfWayResumesWithItsCountsAlsoAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter();
    const auto trigger = Spin(TriggerStops());
    ASSERT_TRUE(trigger && trigger->Spin);
    ASSERT_GT(trigger->Spin->free_spin_num, 2);
    // The running total opens with the triggering spin's win and adds each free spin's.
    Counts expected{trigger->Spin->free_spin_num, 0, trigger->Spin->win_sum};
    for (int i = 0; i < 2; ++i) {
        const auto free = Spin();
        ASSERT_TRUE(free && free->Coins);
        EXPECT_EQ(free->Coins->changeChips, free->Spin->win_sum) << "a free spin costs nothing";
        --expected.Left;
        ++expected.Done;
        expected.Won += free->Spin->win_sum;
    }
    const auto resumed = [this] {
        const auto& spin = *machine->SpinRecord();
        EXPECT_TRUE(spin.IsFreeSpin && spin.IsFreeSpinContinue);
        return Counts{spin.FreeSpinCount, spin.FreeSpinCountSum - spin.FreeSpinCount, spin.FreeSpinAmountSum};
    };

    // From here on the start pop-up of a resumed series waits for the player.
    stage.holdFreeSpinStart = true;
    Leave();
    Enter();
    EXPECT_EQ(resumed(), expected) << "back in the machine";

    Leave();
    const std::string id = PlayerId();
    Restart();
    engine::Object::Destroy(client->gameObject());
    nettest::ResetSharedState();
    client = engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
    client->url = "127.0.0.1";
    client->portId = server->GamePort();
    client->httpsPort = server->SecurePort();
    Frames(1);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_EQ(PlayerId(), id) << "the same player";
    Enter();
    EXPECT_EQ(resumed(), expected) << "after the restart";

    // The resumed spins play as free spins once the start pop-up closes, the client counting down with the server.
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    const std::int64_t before = server->Players().Find(id)->Chips;
    std::int64_t won = 0;
    std::int32_t awarded = 0;
    for (std::int32_t left = expected.Left; left-- > 0;) {
        const auto free = Spin();
        ASSERT_TRUE(free && free->Coins);
        EXPECT_EQ(free->Coins->changeChips, free->Spin->win_sum);
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, left);
        won += free->Spin->win_sum;
        awarded += free->Spin->free_spin_num;
    }
    EXPECT_EQ(server->Players().Find(id)->Chips, before + won);
    EXPECT_EQ(server->Players().FindSeries(id, 1).value_or(slotmaths::SeriesState{}).FreeLeft, awarded);
}

// Every machine defined with a controller class of its own, 200 rounds as the player meets them (a won series
// playing its own spins), each round's coins held to the server's balance and the run's sum to the start. Besides
// its spins' wins a machine is paid by coin updates of the causes its entry declares (a bought game, a jackpot
// paid out of the win sum); the sum counts those and no other cause, so a feature paid twice or not at all shows.
std::vector<int> MachinesWithClasses() {
    MachineGroups::Declare();
    std::vector<int> codes;
    for (const int code : machinetest::DefinitionCodes()) {
        if (MachineRegistry::ClassOf(code)) codes.push_back(code);
    }
    return codes;
}

// The coins of every coin update whose cause is one of a machine's own, by cause.
class FeatureCoins : public IChipsListener {
public:
    explicit FeatureCoins(const std::vector<std::string>& causes) {
        for (const auto& cause : causes) paid[cause] = 0;
    }
    void ChipsUpdated(const std::string& command, std::int64_t changeChips, std::int64_t) override {
        if (const auto found = paid.find(command); found != paid.end()) found->second += changeChips;
    }
    std::map<std::string, std::int64_t> paid;
};

class EveryMachineSoak : public SoakAgainstServerTest, public ::testing::WithParamInterface<int> {
protected:
    // A jackpot pick the last spin won, played as the player plays it: every item in turn until the last tier is
    // revealed, then the won pop-up tapped; true once the pick is over (none pending: at once).
    bool PlaysAPendingPick() {
        auto* pick = dynamic_cast<JackpotPickMachine*>(machine);
        if (pick == nullptr || !pick->PickFlow.IsPending()) return true;
        auto* popup = pick->PickFlow.FlowParts.Pick.get();
        auto* won = pick->PickFlow.FlowParts.Won.get();
        if (popup == nullptr || won == nullptr) return false;
        if (!StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0)) return false;
        for (std::int32_t item = 0; popup->HasPicksLeft() && item < static_cast<std::int32_t>(popup->JackpotSelectItems.size());
             ++item) {
            if (!StepUntil([&] { return popup->IsSelectEnable || !popup->HasPicksLeft(); }, 60.0)) return false;
            if (popup->HasPicksLeft()) popup->SelectItem(item);
        }
        if (!StepUntil([&] { return won->gameObject()->activeSelf(); }, 60.0)) return false;
        won->JackpotValueToTar();
        return StepUntil([&] { return !pick->PickFlow.IsPending(); }, 60.0);
    }
};

TEST_P(EveryMachineSoak, TwoHundredSpinsKeepTheBalanceMatching) {
    const int id = GetParam();
    const auto* maths = slots->MachineSide().MachineOf(id);
    ASSERT_NE(maths, nullptr) << "machine " << id << " plays real maths";
    const auto* entry = MachineRegistry::Find(id);
    ASSERT_NE(entry, nullptr);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    LoadBundle(id);
    MachineServerTest::Enter(id, kBet, maths->Definition().BaseBet);
    Listen({"Svr_ChipsUpdate"});
    const bool jackpotsApart =
        maths->Rules() && maths->Rules()->PaysJackpots().Count == slotmaths::JackpotPayout::Counted::OutOfWinSum;
    const std::string jackpotCause = jackpotsApart ? maths->Rules()->JackpotCommand() : std::string();
    FeatureCoins features(entry->CoinCauses);
    const ScopedService<IChipsListener> listening(&features);
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    std::int64_t paid = 0, won = 0, jackpots = 0;
    std::optional<Played> last;
    for (int round = 0; round < 200 || InSeries(); ++round) {
        ASSERT_TRUE(PlaysAPendingPick()) << "machine " << id << " round " << round;
        const bool series = InSeries();
        last = NextSpin();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "machine " << id << " round " << round;
        paid += series && !seriesEndShown ? 0 : kBet;
        won += last->Spin->win_sum;
        if (jackpotsApart && !last->Spin->jackpot_result.empty()) {
            // Jackpots paid by coin updates of their own: the award shows them before the next spin.
            for (const auto& jackpot : last->Spin->jackpot_result) jackpots += jackpot ? jackpot->value : 0;
            ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsGotJackpotResult; })) << "round " << round;
        }
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, last->Coins->finalChips) << "round " << round;
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, last->Coins->finalChips) << "round " << round;
    }
    // What the last round left to play between spins (a bought game collected) is paid before the sum is taken.
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinHolds.Holds(); }));
    Frames(2);
    std::int64_t featurePaid = 0;
    for (const auto& [cause, coins] : features.paid) {
        if (cause == jackpotCause) {
            EXPECT_EQ(coins, jackpots) << "the jackpots listed are the jackpots paid";
        } else {
            featurePaid += coins;
        }
    }
    const std::int64_t final = server->Players().Find(PlayerId())->Chips;
    EXPECT_EQ(start - paid + won + jackpots + featurePaid, final);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, final);
    EXPECT_EQ(Shown(), final);
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineSoak, ::testing::ValuesIn(MachinesWithClasses()),
                         [](const ::testing::TestParamInfo<int>& machine) {
                             return "Machine" + std::to_string(machine.param);
                         });

}  // namespace
