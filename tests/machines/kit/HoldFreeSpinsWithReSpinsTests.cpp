// Every machine of the registry, against the local game server's real maths: a spin whose window wins
// free spins and opens re-spins, a free spin (the free spins won join the running count) or a paid one (they start
// a series of their own). The re-spins play first, then the free spins won with them, as the server plays them, their
// total opened and counted as the server's; the series ends when the server's does, and the paid spin after it is
// charged, its coins the server's. A machine whose maths never come to that spin is skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "tests/machines/HoldServerTestSupport.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace {

constexpr std::int64_t kBet = 100;

// Random stops for each reel and the spin they play from `state` (with the draws that follow them in `random`).
struct Tried {
    std::vector<std::int32_t> Stops;
    slotmaths::SeriesState After;
    slotmaths::SpinOutcome Out;
};
Tried TrySpin(const slotmaths::SlotMachine& maths, const slotmaths::SeriesState& state, slotmaths::SpinRandom& random) {
    Tried tried{std::vector<std::int32_t>(static_cast<std::size_t>(maths.Definition().ReelCount())), state, {}};
    for (auto& stop : tried.Stops) stop = static_cast<std::int32_t>(random.Below(1000));
    slotmaths::SpinRandom draws = random;
    maths.Play(tried.After, kBet, draws, tried.Out, tried.Stops.data());
    return tried;
}

slotmaths::SeriesState NewPlayer(const slotmaths::SlotMachine& maths) {
    slotmaths::SeriesState state;
    state.Line = maths.Definition().BaseBet;
    return state;
}

// The spin won free spins and opened re-spins.
bool WinsBoth(const Tried& tried) { return tried.Out.Pays.FreeSpins > 0 && tried.After.ReSpinLeft > 0; }

// Stops of the next free spin in `state` that win more free spins and open re-spins; none when no window tried does.
std::optional<std::vector<std::int32_t>> StopsWinningBoth(const slotmaths::SlotMachine& maths,
                                                          const slotmaths::SeriesState& state,
                                                          slotmaths::SpinRandom& random) {
    for (int attempt = 0; attempt < 40000; ++attempt) {
        auto tried = TrySpin(maths, state, random);
        if (tried.Out.Played == slotmaths::SpinOutcome::Kind::Free && WinsBoth(tried)) return std::move(tried.Stops);
    }
    return std::nullopt;
}

// Stops of a new player's paid spin that open free spins, at least three, with no re-spins, where a free spin can
// win more free spins with re-spins; none when the maths come to neither within the spins tried.
std::optional<std::vector<std::int32_t>> StopsOpeningFreeSpins(const slotmaths::SlotMachine& maths) {
    slotmaths::SpinRandom random(20261231);
    int seriesTried = 0;
    for (int attempt = 0; attempt < 200000 && seriesTried < 6; ++attempt) {
        auto tried = TrySpin(maths, NewPlayer(maths), random);
        const auto& state = tried.After;
        if (state.FreeLeft < 3 || state.ReSpinLeft > 0 || state.QueuedFeatures > 0) continue;
        ++seriesTried;
        if (StopsWinningBoth(maths, state, random)) return std::move(tried.Stops);
    }
    return std::nullopt;
}

// Stops of a new player's paid spin that win free spins and open re-spins; none when no window tried does.
std::optional<std::vector<std::int32_t>> PaidStopsWinningBoth(const slotmaths::SlotMachine& maths) {
    slotmaths::SpinRandom random(20261231);
    for (int attempt = 0; attempt < 200000; ++attempt) {
        auto tried = TrySpin(maths, NewPlayer(maths), random);
        if (tried.Out.Played == slotmaths::SpinOutcome::Kind::Base && WinsBoth(tried) && tried.After.FreeLeft > 0 &&
            tried.After.QueuedFeatures == 0)
            return std::move(tried.Stops);
    }
    return std::nullopt;
}

std::vector<int> RegistryCodes() {
    MachineGroups::Declare();
    std::vector<int> codes;
    for (const auto& entry : MachineRegistry::All()) {
        if (entry.OwnClass) codes.push_back(entry.Code);
    }
    return codes;
}

class EveryMachineFreeSpinsWithReSpins : public holdtest::HoldServerTest,
                                             public ::testing::WithParamInterface<int> {
protected:
    // Machine `code`'s maths and the stops `find` finds in them, a new player entered on the machine at the test's
    // bet, coins heard; Skip says why not where the machine plays no maths of its own or its maths never come to the
    // spin (`none`).
    struct Ready {
        const slotmaths::SlotMachine* Maths = nullptr;
        std::vector<std::int32_t> Stops;
        std::string Skip;
    };
    using StopsOf = std::optional<std::vector<std::int32_t>> (*)(const slotmaths::SlotMachine&);
    Ready Prepare(int code, StopsOf find, const std::string& none) {
        Ready ready;
        const std::string machineName = "machine " + std::to_string(code);
        ready.Maths = slots->MachineSide().MachineOf(code);
        if (ready.Maths == nullptr) {
            ready.Skip = machineName + " plays no maths of its own";
            return ready;
        }
        auto stops = find(*ready.Maths);
        if (!stops) {
            ready.Skip = machineName + ": " + none;
            return ready;
        }
        ready.Stops = std::move(*stops);
        LoadBundle(code);
        GuestLogin();
        Listen({"Svr_ChipsUpdate"});
        Enter(code, static_cast<std::int32_t>(kBet), ready.Maths->Definition().BaseBet);
        return ready;
    }
    // The paid spin pressed after the series (`last`): the server played it as one, with nothing of the series
    // left, and the coins shown at the series' end are the server's.
    void ExpectTheSeriesOver(int code, const Played& last) {
        EXPECT_EQ(last.Coins->changeChips, last.Spin->win_sum - kBet)
            << "machine " << code << ": the spin after the series is charged (a free spin the client did not play)";
        EXPECT_EQ(*seriesEndShown, last.Coins->finalChips + kBet - last.Spin->win_sum)
            << "machine " << code << ": the coins shown at the series' end";
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, last.Coins->finalChips) << "machine " << code;
        EXPECT_FALSE(server->Players().FindSeries(PlayerId(), code).value_or(slotmaths::SeriesState{}).InSeries())
            << "machine " << code;
    }
};

TEST_P(EveryMachineFreeSpinsWithReSpins, TheFreeSpinsWonPlayAfterTheReSpinsAndTheSeriesEndsWithTheServers) {
    const int code = GetParam();
    const auto ready = Prepare(code, StopsOpeningFreeSpins, "no free spin wins free spins with re-spins");
    ASSERT_FALSE(HasFatalFailure());
    if (!ready.Skip.empty()) GTEST_SKIP() << ready.Skip;
    const slotmaths::SlotMachine* maths = ready.Maths;
    const auto opened = Spin(ready.Stops);
    bet->TestData.reset();
    ASSERT_TRUE(opened && opened->Spin && opened->Spin->free_spin_num > 0) << "machine " << code << " opens free spins";

    // Once a free spin has played without re-spins, the next takes the stops found for the server's state then.
    std::optional<Played> trigger;
    slotmaths::SpinRandom random(7);
    for (int round = 0; round < 10 && !trigger; ++round) {
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin) << "machine " << code << ", free spin " << round;
        const auto now = server->Players().FindSeries(PlayerId(), code);
        ASSERT_TRUE(now && now->FreeLeft > 0) << "machine " << code << ": the free spins go on";
        if (now->ReSpinLeft > 0 || machine->SpinRecord()->IsReSpin) continue;
        const auto stops = StopsWinningBoth(*maths, *now, random);
        if (!stops) continue;
        bet->TestData = *stops;
        trigger = NextSpin();
        bet->TestData.reset();
    }
    if (!trigger) GTEST_SKIP() << "machine " << code << ": no free spin of this series wins free spins with re-spins";
    ASSERT_TRUE(trigger->Spin) << "machine " << code;
    ASSERT_GT(trigger->Spin->free_spin_num, 0) << "machine " << code << ": the free spin wins free spins";
    ASSERT_GT(trigger->Spin->re_spin_num, 0) << "machine " << code << ": and opens re-spins";

    std::optional<Played> last;
    for (int round = 0; round < 300 && !seriesEndShown; ++round) {
        last = NextSpin();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "machine " << code << ", round " << round;
    }
    ASSERT_TRUE(seriesEndShown.has_value()) << "machine " << code << ": the series ends";
    ExpectTheSeriesOver(code, *last);
}

// The free spins a paid spin wins with its re-spins are the player's once the re-spins are over: each re-spin starts
// a spin of its own, and the award must outlast them all.
TEST_P(EveryMachineFreeSpinsWithReSpins, APaidSpinWinningBothPlaysTheReSpinsThenItsFreeSpins) {
    const int code = GetParam();
    const auto ready = Prepare(code, PaidStopsWinningBoth, "no paid spin wins free spins with re-spins");
    ASSERT_FALSE(HasFatalFailure());
    if (!ready.Skip.empty()) GTEST_SKIP() << ready.Skip;
    const auto trigger = Spin(ready.Stops);
    bet->TestData.reset();
    ASSERT_TRUE(trigger && trigger->Spin) << "machine " << code;
    ASSERT_GT(trigger->Spin->free_spin_num, 0) << "machine " << code << ": the paid spin wins free spins";
    ASSERT_GT(trigger->Spin->re_spin_num, 0) << "machine " << code << ": and opens re-spins";
    const std::int32_t won = trigger->Spin->free_spin_num;

    // The client's own rounds: re-spins, then free spins (the server's count of them at the first).
    int reSpins = 0, freeSpins = 0, reSpinsFirst = 0;
    std::optional<std::int32_t> firstFreeLeft;
    std::optional<Played> last;
    for (int round = 0; round < 300 && !seriesEndShown; ++round) {
        const auto before = server->Players().FindSeries(PlayerId(), code).value_or(slotmaths::SeriesState{});
        last = NextSpin();
        ASSERT_TRUE(last && last->Spin && last->Coins) << "machine " << code << ", round " << round;
        // A round the server played with re-spins left is a re-spin (a free spin that opens re-spins is a free
        // spin); the spin that ends the series counts too, its end pop-up perhaps shown before the next press.
        const SpinEventData& record = *machine->SpinRecord();
        if (before.ReSpinLeft > 0) {
            ++reSpins;
        } else if (record.IsFreeSpin) {
            if (!firstFreeLeft) {
                firstFreeLeft = before.FreeLeft;
                reSpinsFirst = reSpins;
                const auto after = server->Players().FindSeries(PlayerId(), code).value_or(slotmaths::SeriesState{});
                if (after.ReSpinLeft == 0 && after.FreeLeft > 0) {
                    EXPECT_EQ(record.FreeSpinAmountSum, after.FreeWon)
                        << "machine " << code << ": the free spins' total as the server opens and counts it";
                }
            }
            ++freeSpins;
        }
        if (seriesEndShown) break;
    }
    ASSERT_TRUE(seriesEndShown.has_value()) << "machine " << code << ": the series ends";
    EXPECT_GT(reSpinsFirst, 0) << "machine " << code << ": the re-spins play first";
    EXPECT_GE(freeSpins, won) << "machine " << code << ": the free spins won are played";
    ASSERT_TRUE(firstFreeLeft.has_value()) << "machine " << code;
    EXPECT_GE(*firstFreeLeft, won) << "machine " << code << ": none of them played by the server before";
    ExpectTheSeriesOver(code, *last);
}

// The tools name a spin's own award (lumora play's "free spins +N", the round check's free spins won): the paid spin
// that wins both names its free spins while its record keeps them for the re-spins' end, and a re-spin after it that
// wins none names none, though the award still waits.
TEST_P(EveryMachineFreeSpinsWithReSpins, APaidSpinWinningBothNamesItsOwnAwardAndTheReSpinAfterItNone) {
    const int code = GetParam();
    const auto ready = Prepare(code, PaidStopsWinningBoth, "no paid spin wins free spins with re-spins");
    ASSERT_FALSE(HasFatalFailure());
    if (!ready.Skip.empty()) GTEST_SKIP() << ready.Skip;
    if (!machine->Recorded.FreeSpinsWon) GTEST_SKIP() << "machine " << code << ": its spin record names the award";
    const auto trigger = Spin(ready.Stops);
    bet->TestData.reset();
    ASSERT_TRUE(trigger && trigger->Spin) << "machine " << code;
    ASSERT_GT(trigger->Spin->free_spin_num, 0) << "machine " << code;
    ASSERT_GT(trigger->Spin->re_spin_num, 0) << "machine " << code;
    EXPECT_EQ(machine->Recorded.FreeSpinsWon->Won(machine->SpinRecord().get()), trigger->Spin->free_spin_num)
        << "machine " << code << ": the trigger's own award";

    const auto reSpin = NextSpin();
    ASSERT_TRUE(reSpin && reSpin->Spin) << "machine " << code;
    const auto after = server->Players().FindSeries(PlayerId(), code).value_or(slotmaths::SeriesState{});
    if (after.ReSpinLeft == 0 || reSpin->Spin->free_spin_num > 0)
        GTEST_SKIP() << "machine " << code << ": the first re-spin ends the re-spins or wins free spins";
    EXPECT_EQ(machine->Recorded.FreeSpinsWon->Won(machine->SpinRecord().get()), 0)
        << "machine " << code << ": a re-spin that wins none";
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineFreeSpinsWithReSpins, ::testing::ValuesIn(RegistryCodes()),
                         [](const ::testing::TestParamInfo<int>& code) {
                             return "Machine" + std::to_string(code.param);
                         });

}  // namespace
