// `--spins N` plays N paid spins: lumora's player, at the pace `lumora play` gives it, sits at a machine entered
// through the machine screen against the local server from a fixed seed, taps Spin and answers what the machine
// shows, and the session ends with N paid spins by its count and N paid rounds on the server's record, on every
// machine of the registry. A tap that starts no spin is tapped again; a machine that takes none stops the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "slots/scene/BottomBar.h"
#include "tests/slots/RoundCheckTestSupport.h"
#include "tools/lumora/ComponentClasses.h"

namespace {

constexpr int kSpins = 40;

std::vector<int> RegistryCodes() {
    DeclareComponentClasses();
    std::vector<int> codes;
    for (const auto& entry : MachineRegistry::All()) codes.push_back(entry.Code);
    return codes;
}

class PlayerSpins : public slottest::RoundCheckRun {
protected:
    struct Played {
        bool Done = false;  // false when the machine could not be entered or no spin started for too long
        int Paid = 0, All = 0;
    };
    // Enters the machine and plays `spins` taps of Spin with the session's cap.
    Played Session(int id, int spins) {
        if (!Open(id)) return {};
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"), &std::fclose);
        Transcript transcript(sink.get());
        transcript.SetQuiet(true);
        auto player = std::make_unique<Player>(transcript, PlayerScript::Spins(spins), spins, seed, id);
        if (pressed) player->OnSpinPressed(pressed);
        int sinceSpin = 0;
        int spun = 0;
        while (!player->Done()) {
            const bool machineTime = SessionFrame(transcript, *player);
            sinceSpin = player->AllSpins() != spun ? 0 : sinceSpin + (machineTime ? 1 : 0);
            spun = player->AllSpins();
            // The player's own limit on refused taps comes first.
            if (sinceSpin > Player::RefusedTapsFrames + kStallFrames) break;
        }
        const Played played{player->Done(), player->PaidSpins(), player->AllSpins()};
        player.reset();
        Close();
        return played;
    }
    std::int64_t PaidRounds(int id) const {
        const auto rounds = server->Rounds().Rounds(PlayerId(), id);
        return std::count_if(rounds.begin(), rounds.end(),
                             [](const auto& r) { return r.Played == gameserver::RoundRecord::Base; });
    }

    std::function<void()> pressed;
};

class EveryMachineSpins : public PlayerSpins, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMachineSpins, TheSpinsAskedArePlayedAndPaid) {
    const int id = GetParam();
    if (game->Game().MachineSide().MachineOf(id) == nullptr) GTEST_SKIP() << "the server does not play machine " << id;
    if (id != 1 && !slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id)))
        GTEST_SKIP() << "machine " << id << " has no packed bundle to enter it from";
    const Played played = Session(id, kSpins);
    ASSERT_TRUE(played.Done) << "machine " << id << " stalled after " << played.All << " spins";
    EXPECT_EQ(played.Paid, kSpins);
    EXPECT_EQ(PaidRounds(id), kSpins) << "paid rounds on the server's record";
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineSpins, ::testing::ValuesIn(RegistryCodes()),
                         [](const ::testing::TestParamInfo<int>& code) {
                             return "Machine" + std::to_string(code.param);
                         });

TEST_F(PlayerSpins, ATapThatStartsNoSpinIsTappedAgainAndAMachineThatTakesNoneStopsThePlayer) {
    // The bar lets a press go by when it ends a hold of the spin button (BottomBar::IsSpinCancel): the tap starts
    // no spin.
    struct Case {
        const char* name;
        int refused;  // taps let go by, from the first
        int paid;
    };
    for (const Case c : {Case{"the first two taps go by", 2, 3}, Case{"every tap goes by", 1 << 20, 0}}) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        pressed = [&] {
            if (presses++ < c.refused && BottomBar::Instance) BottomBar::Instance->IsSpinCancel = true;
        };
        const Played played = Session(1, 3);
        ASSERT_TRUE(played.Done);
        EXPECT_EQ(played.Paid, c.paid);
        if (c.paid > 0) {
            EXPECT_EQ(presses, c.refused + c.paid) << "each tap that went by tapped again";
        } else {
            EXPECT_GT(presses, 3) << "tapped again";
        }
    }
    EXPECT_EQ(PaidRounds(1), 3) << "paid rounds on the server's record";
}

}  // namespace
