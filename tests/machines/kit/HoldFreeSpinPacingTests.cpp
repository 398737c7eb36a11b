// The free spins' pacing of the chip machines, each entered on the local game server: the wait before an award is
// handed over, in the base game and inside free spins, in multiples of the line delay; where the free spins' total
// starts after a trigger that won 300 (the end pop-up's total counts it or not); and the wait from the end's
// request to its pop-up after a last spin that won and one that did not.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "tests/machines/HoldServerTestSupport.h"

namespace {

class HoldFreeSpinPacingTest : public holdtest::HoldServerTest {
protected:
    // The machine entered hands an award over after these multiples of its line delay, in the base game and inside
    // free spins.
    void ExpectHandOver(float base, float inFreeSpins) {
        SpinEventData& spin = *machine->SpinRecord();
        const float line = machine->LineEffectDelaySet;
        ASSERT_GT(line, 0.0f);
        spin.IsFreeSpin = false;
        EXPECT_NEAR(machine->FreeSpinHandOverDelay(), line * base, 1e-4f);
        spin.IsFreeSpin = true;
        EXPECT_NEAR(machine->FreeSpinHandOverDelay(), line * inFreeSpins, 1e-4f);
        spin.IsFreeSpin = false;
    }
};

TEST_F(HoldFreeSpinPacingTest, EachMachineHandsOverStartsItsTotalAndOpensItsEndAsItsOwn) {
    struct Case {
        const char* Name;
        int Code;
        float HandOver, HandOverInFreeSpins;
        std::int64_t Total;  // after a trigger that won 300
        float EndAfterWin, EndAfterNoWin;
    };
    const Case cases[] = {
        {"Zeduza", 53, 0.96f, 0.96f, 0, 0.5f, 0.5f},         {"Vivuve", 60, 1.2f, 1.2f, 300, 0.5f, 0.5f},
        {"Davizivu", 61, 1.2f, 1.2f, 300, 3.0f, 1.0f},       {"RivaveRize", 63, 1.2f, 1.2f, 300, 3.0f, 1.0f},
        {"RudareduZarero", 67, 1.0f, 1.0f, 300, 0.5f, 0.5f}, {"Vazivirodizuv", 83, 1.0f, 1.0f, 0, 0.5f, 0.5f},
        {"Duzezare", 46, 0.9f, 0.9f, 300, 0.5f, 0.5f},       {"ReziVizura", 66, 1.0f, 1.0f, 0, 0.5f, 0.5f},
    };
    Listen({"SpinFreeEndEndTip"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoadBundle(c.Code);
        GuestLogin();
        ASSERT_NO_FATAL_FAILURE(Enter(c.Code, 100, 25));
        ExpectHandOver(c.HandOver, c.HandOverInFreeSpins);
        SpinEventData& spin = *machine->SpinRecord();
        // The award starts free spins after a trigger that won 300.
        spin.SpinResultWin = 300;
        spin.IsFreeSpinData = true;
        spin.FreeSpinCountAdd = 5;
        Dispatcher::Dispatch("SpinFreeStart", machine->SpinRecord());
        Frames(1);
        EXPECT_TRUE(spin.IsFreeSpin);
        EXPECT_EQ(spin.FreeSpinAmountSum, c.Total);
        // The end's pop-up after a last spin that won, then after one that won nothing.
        for (const auto& [win, seconds] :
             {std::pair{std::int64_t{400}, c.EndAfterWin}, std::pair{std::int64_t{0}, c.EndAfterNoWin}}) {
            spin.SpinResultWin = win;
            const std::size_t before = Count("SpinFreeEndEndTip");
            machine->OnFreeSpinEndStartTip(machine->SpinRecord());
            int frames = 0;
            while (Count("SpinFreeEndEndTip") == before && frames < 45 * 6) {
                Frames(1);
                ++frames;
            }
            EXPECT_NEAR(frames / 45.0, seconds, 3.5 / 45) << "a last spin that won " << win;
        }
        Leave();
    }
}

// The machines whose hand-over is their own routine's single wait: 0.9 of the line delay in the base game and
// inside free spins alike (Zoredi, and DozarOzodaru with Zoredi's routine, Dadivaruva), or the whole delay
// (Riduviza); none takes the shared 0.1 inside free spins.
TEST_F(HoldFreeSpinPacingTest, TheSingleWaitMachinesHandOverAlikeInTheBaseGameAndInFreeSpins) {
    struct Case {
        const char* Name;
        int Code;
        float HandOver, HandOverInFreeSpins;
    };
    const Case cases[] = {
        {"Zoredi", 33, 0.9f, 0.9f},
        {"DozarOzodaru", 34, 0.9f, 0.9f},
        {"Dadivaruva", 38, 0.9f, 0.9f},
        {"Riduviza", 68, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoadBundle(c.Code);
        GuestLogin();
        ASSERT_NO_FATAL_FAILURE(Enter(c.Code, 100, 25));
        ExpectHandOver(c.HandOver, c.HandOverInFreeSpins);
        Leave();
    }
}

}  // namespace
