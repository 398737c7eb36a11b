// A stored round replays bit for bit whatever its pools paid: each jackpot a pool paid while the round was played
// is noted with the round (RoundRecord::PoolPays) and paid again by the replay, the ones its reply lists and the
// ones it does not (a pool a feature's wheel pays, which the feature's own answer shows), by either way of paying
// a pool (at the bet, or in whole first bets), at the lowest and the top tier, and several in one round. The pools
// served move on after each pay, as the server's do, so a replay that reckoned a pool anew would pay otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using slotmaths::ChipJackpots;
using slotmaths::MachineDefinition;
using slotmaths::SeriesState;
using slotmaths::SpinOutcome;

constexpr int Tiers = 4;
constexpr std::int64_t Bet = 500;

// How a spin of the fixture rules pays one pool.
struct PoolPaid {
    std::int32_t Type = 0;
    bool Listed = true;       // in the reply's jackpot_result, or shown by a feature's answer alone
    bool WholeSteps = false;  // ChipJackpots::PayInWholeSteps rather than Pay
};

// Rules that pay the given pools after every spin, into the spin's win.
class PoolPayingRules final : public slotmaths::MachineRules {
public:
    explicit PoolPayingRules(std::vector<PoolPaid> paid) : paid_(std::move(paid)) {}
    void AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools, SpinOutcome& out) const override {
        for (const auto& p : paid_) {
            const std::int64_t coins =
                p.WholeSteps ? pools.PayInWholeSteps(p.Type, state.Bet) : pools.Pay(p.Type, state.Bet);
            out.Win += coins;
            if (!p.Listed) continue;
            ProtoMessage::JackpotResult listed;
            listed.type = p.Type;
            listed.value = coins;
            out.Jackpots.push_back(listed);
        }
    }
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return "fixtureJackpot"; }

private:
    std::vector<PoolPaid> paid_;
};

// Pools that grow by what each pay adds, so that no two pays of a pool are worth the same.
class MovingPools final : public ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override {
        const std::int64_t coins = (type + 1) * 10'000 + bet + 37 * ++paid_;
        return coins;
    }

private:
    std::int64_t paid_ = 0;
};

// One round served from `pools` as the server serves it, its random source's draws noted.
gameserver::RoundRecord Served(const slotmaths::SlotMachine& machine, ChipJackpots& pools,
                               slotmaths::SpinRandom& random, std::uint64_t seed, ProtoMessage::SpinResp& reply) {
    gameserver::RoundRecord round;
    round.Bet = Bet;
    round.Seed = seed;
    round.Draws = random.Draws();
    round.Before.Bet = Bet;
    gameserver::RoundServing::Serve(machine, random, round, reply, &pools);
    return round;
}

struct Case {
    const char* what;
    std::vector<PoolPaid> paid;
};

class RoundPoolPaysTest : public ::testing::TestWithParam<Case> {};

TEST_P(RoundPoolPaysTest, TheStoredRoundReplaysWithWhatItsPoolsPaid) {
    const Case& c = GetParam();
    const slotmaths::SlotMachine machine(MachineDefinition::Parse(gameservertest::ShippedText(1)),
                                         std::make_shared<PoolPayingRules>(c.paid));
    MovingPools pools;
    slotmaths::SpinRandom random(4242);
    for (int spin = 0; spin < 3; ++spin) {
        ProtoMessage::SpinResp reply;
        const auto round = Served(machine, pools, random, 4242, reply);
        ASSERT_EQ(round.PoolPays.size(), c.paid.size()) << c.what;
        for (std::size_t i = 0; i < c.paid.size(); ++i) EXPECT_EQ(round.PoolPays[i].Type, c.paid[i].Type) << c.what;
        EXPECT_EQ(gameserver::RoundServing::Replay(machine, round), "") << c.what << ", spin " << spin;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PoolKinds, RoundPoolPaysTest,
    ::testing::Values(Case{"the lowest pool, listed in the reply", {{0, true, false}}},
                      Case{"the top pool, listed in the reply", {{Tiers - 1, true, false}}},
                      Case{"the lowest pool, paid by a feature's wheel and not listed", {{0, false, false}}},
                      Case{"the top pool, paid by a feature's wheel and not listed", {{Tiers - 1, false, false}}},
                      Case{"a pool in whole first bets, listed", {{2, true, true}}},
                      Case{"a pool in whole first bets, not listed", {{Tiers - 1, false, true}}},
                      Case{"a listed pool and an unlisted one in one round",
                           {{1, true, false}, {Tiers - 1, false, false}}},
                      Case{"the same pool twice, listed and not", {{2, false, false}, {2, true, false}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A round of an earlier version noted no pool pays: its replay pays what its reply lists.
TEST(RoundPoolPaysOfAnEarlierVersion, ARoundWithoutNotedPaysReplaysFromItsReplysList) {
    const slotmaths::SlotMachine machine(
        MachineDefinition::Parse(gameservertest::ShippedText(1)),
        std::make_shared<PoolPayingRules>(std::vector<PoolPaid>{{Tiers - 1, true, false}}));
    MovingPools pools;
    slotmaths::SpinRandom random(99);
    ProtoMessage::SpinResp reply;
    auto round = Served(machine, pools, random, 99, reply);
    ASSERT_EQ(reply.jackpot_result.size(), 1u);
    round.PoolPays.clear();
    EXPECT_EQ(gameserver::RoundServing::Replay(machine, round), "");
}

}  // namespace
