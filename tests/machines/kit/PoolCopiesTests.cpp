// Each machine's copy of the jackpot pools is the tier pool ticker with that machine's settings: its number of tiers,
// how it forms and rescales its pools, and whether its refresh and its broadcasts wait while a jackpot is shown.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "machines/intrusion/SlotMachineController_Virada.h"
#include "machines/progressive/SlotMachineController_3Varazirori.h"
#include "machines/progressive/SlotMachineController_RevaviveDer.h"
#include "machines/progressive/SlotMachineController_Revevo.h"
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"
#include "machines/progressive/SlotMachineController_Vizozozuv.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

// A build gives back only the ticker; the machine itself is reached through the inherited
// `machine`, whose spin record the test switches while it questions the ticker's hooks.
class PoolCopiesTest : public classictest::ClassicMachineTest {
public:
    template <class Machine>
    TierPoolTicker* Pools(int code) {
        // The local pointer has the concrete type and hides the fixture's own `machine`. The
        // address returned below points into that machine, so it is usable only as long as the
        // machine lives. A build that gives null gives null here too, and the test stops on it.
        Machine* machine = BuildClassic<Machine>(code, {}, true);
        return machine != nullptr ? &machine->JackpotPools : nullptr;
    }
};

TEST_F(PoolCopiesTest, EveryCopyTakesItsMachinesSettings) {
    struct Copy {
        const char* machine;
        // The lambdas capture nothing and take the fixture as an argument, so each row can name
        // its own machine type for the template.
        std::function<TierPoolTicker*(PoolCopiesTest&)> build;
        std::size_t tiers;
        bool singlePrecision;
        bool retargetFromReply;
        bool refreshHeld;    // the periodic request waits while a jackpot is shown
        bool broadcastHeld;  // a broadcast refreshes nothing while a jackpot is shown
        // Whether the ticker's `Broadcast` is set at all, apart from whether it is held.
        bool broadcastKept;
    };
    const Copy copies[] = {
        {"RevaviveDer", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_RevaviveDer>(48); }, 4, false,
         false, false, false, false},
        {"Revevo", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_Revevo>(49); }, 4, true, false, false,
         false, true},
        {"3Varazirori", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_3Varazirori>(50); }, 3, false,
         false, false, false, false},
        {"Vevarivodaviz", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_Vevarivodaviz>(73); }, 3, false,
         true, false, true, true},
        {"Virada", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_Virada>(41); }, 3, false, false, true,
         true, true},
        {"Vizozozuv", [](PoolCopiesTest& t) { return t.Pools<SlotMachineController_Vizozozuv>(84); }, 3, true, false,
         false, false, true},
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.machine);
        // The framework has already run SetUp once before the body, so each row first ends the
        // fixture it finds and starts a fresh one. The last row's SetUp is matched by the
        // framework's own TearDown.
        TearDown();
        SetUp();
        TierPoolTicker* pools = copy.build(*this);
        ASSERT_NE(pools, nullptr);
        EXPECT_EQ(pools->TierCount(), copy.tiers);
        EXPECT_EQ(pools->SinglePrecisionPools, copy.singlePrecision);
        EXPECT_EQ(pools->RetargetFromReply, copy.retargetFromReply);
        EXPECT_EQ(static_cast<bool>(pools->Broadcast), copy.broadcastKept);
        ASSERT_TRUE(machine->SpinRecord());
        for (const bool shown : {false, true}) {
            machine->SpinRecord()->IsGotJackpotResult = shown;
            // A hook that is not set counts as not held and is not called. Virada's row expects
            // false, then true as the flag goes up; Revevo's expects false both times, with or
            // without a hook.
            EXPECT_EQ(pools->RefreshHeld && pools->RefreshHeld(), shown && copy.refreshHeld) << shown;
            EXPECT_EQ(pools->BroadcastHeld && pools->BroadcastHeld(), shown && copy.broadcastHeld) << shown;
        }
        machine->SpinRecord()->IsGotJackpotResult = false;
    }
}

}  // namespace
