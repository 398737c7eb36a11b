// Machine 1 played at length through the real client against the local game server's real maths, stepped at 45
// frames per second: a long run whose coins add up on both sides, and a free-spin series left half-way that the
// client finds again with the same counts when it comes back, also after the server has restarted on its store.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "net/MachineServices.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tools/gameserver/maths/MachineDefinition.h"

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
        auto options = server->Options();
        options.GamePort = server->GamePort();
        options.SecurePort = server->SecurePort();
        server.reset();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        slots->MachineSide().AllowTestStops(true);
        server = std::make_unique<gameserver::GameServer>(options, slots);
        server->Start();
        NetSettings::SocketTrustedCaPem = server->RootCertificatePem();
        NetSettings::SocketPinnedKeys = server->AuthorityPins();
        NetSettings::HttpsTrustedCaPem = server->RootCertificatePem();
        nettest::PinAuthorities(server->AuthorityPins());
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
        const auto& spin = *machine->SpinEventDataN;
        EXPECT_TRUE(spin.IsFreeSpin && spin.IsFreeSpinContinue);
        return Counts{spin.FreeSpinCount, spin.FreeSpinCountSum - spin.FreeSpinCount, spin.FreeSpinAmountSum};
    };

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

    // The resumed spins play as free spins, the client counting down with the server.
    const std::int64_t before = server->Players().Find(id)->Chips;
    std::int64_t won = 0;
    std::int32_t awarded = 0;
    for (std::int32_t left = expected.Left; left-- > 0;) {
        const auto free = Spin();
        ASSERT_TRUE(free && free->Coins);
        EXPECT_EQ(free->Coins->changeChips, free->Spin->win_sum);
        EXPECT_EQ(machine->SpinEventDataN->FreeSpinCount, left);
        won += free->Spin->win_sum;
        awarded += free->Spin->free_spin_num;
    }
    EXPECT_EQ(server->Players().Find(id)->Chips, before + won);
    EXPECT_EQ(server->Players().FindSeries(id, 1).value_or(slotmaths::SeriesState{}).FreeLeft, awarded);
}

}  // namespace
