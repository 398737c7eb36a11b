// Zidorizovirizavi (13), Panda (14, shown as Rozaz), Cats (15, shown as Zodo) and Zoredi (33) played through the
// real client against the local game server's real maths, stepped at 45 frames per second: two hundred spins each
// whose coins add up on both sides, free-spin and re-spin series included (the card pick of machine 13 closes with
// no pick, as a player who never turns a card leaves it, and its series keeps the count the trigger awarded;
// Zoredi's re-spins run to their chip collection, and its box pick is answered with a box, alternately the first
// and the second, whose prize the server decides).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "machines/classic/SlotMachineController_Cats.h"
#include "machines/classic/SlotMachineController_Panda.h"
#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "net/MachineServices.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

constexpr std::int32_t kBet = 100;
constexpr std::uint64_t kSeed = 20261227;

class Machines39AgainstServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        RestartServer(slots);
    }

    // Plays `spins` rounds on machine `code` (and on until a running series is over) and checks every coin
    // update against the replies, and the end against the server's account; counts the re-spin series it opened.
    // With `until` it plays on (up to ten times as many spins) until that holds; `entered` runs once the machine is
    // built.
    void PlaysAndAddsUp(int code, int spins, std::function<bool()> until = {}, std::function<void()> entered = {}) {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Enter(code, kBet, 25);
        if (entered) entered();
        const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
        ASSERT_EQ(start, server->Players().Find(PlayerId())->Chips);
        std::int64_t paid = 0, won = 0;
        int triggers = 0;
        reSpinSeries = 0;
        std::optional<Played> last;
        const auto wanted = [&](int spin) {
            return spin < spins || (until && !until() && spin < 10 * spins);
        };
        for (int spin = 0; wanted(spin) || InSeries(); ++spin) {
            const bool series = InSeries();
            last = NextSpin();
            // A series that ended before its next spin leaves a pressed, paid spin.
            const bool free = series && !seriesEndShown.has_value();
            ASSERT_TRUE(last && last->Spin && last->Coins) << "machine " << code << " spin " << spin;
            const std::int64_t cost = free ? 0 : kBet;
            EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "machine " << code << " spin " << spin;
            paid += cost;
            won += last->Spin->win_sum;
            if (!free && last->Spin->free_spin_num > 0) ++triggers;
            if (!free && last->Spin->re_spin_num > 0) ++reSpinSeries;
        }
        Frames(2);
        const std::int64_t final = last->Coins->finalChips;
        EXPECT_EQ(start - paid + won, final) << "machine " << code;
        EXPECT_EQ(server->Players().Find(PlayerId())->Chips, final) << "machine " << code;
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, final) << "machine " << code;
        RecordProperty("machine" + std::to_string(code) + "_free_spin_series", triggers);
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
    int reSpinSeries = 0;
};

TEST_F(Machines39AgainstServerTest, ZidorizovirizaviAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(13, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Zidorizovirizavi*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, PandaAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(14, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Panda*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, CatsAddsUpOverTwoHundredSpins) {
    PlaysAndAddsUp(15, 200);
    EXPECT_NE(dynamic_cast<SlotMachineController_Cats*>(machine), nullptr);
}

TEST_F(Machines39AgainstServerTest, ZorediAddsUpOverTwoHundredSpinsWithItsRespinSeriesAndBoxPicks) {
    // A series opens about once in 270 paid spins, free spins about once in 480: the player plays on until a
    // re-spin series and two box picks have been played.
    TipFreeSpinStartStart_Zoredi* pick = nullptr;
    int picks = 0;
    const std::function<std::shared_ptr<IEventData>(std::shared_ptr<IEventData>)> PressBox = [&](auto) {
        if (pick != nullptr && pick->BoxesOpen()) pick->OnBoxSelect(1 + picks++ % 2);
        return std::shared_ptr<IEventData>();
    };
    const auto entered = [&] {
        auto* zoredi = dynamic_cast<SlotMachineController_Zoredi*>(machine);
        ASSERT_NE(zoredi, nullptr);
        auto* object = engine::GameObject::Create("FreeSpinStartStartTip_Zoredi", zoredi->gameObject());
        object->AddComponent<engine::RectTransform>();
        pick = object->AddComponent<TipFreeSpinStartStart_Zoredi>();
        pick->Type = TipFreeSpinStartStart_Zoredi::SpecialType;
        object->SetActive(false);
        zoredi->FreeSpinStartStartTip_Zoredi = object;
        // After the machine's own handler, which opens the pick.
        Dispatcher::Register("SpinFreeStartStartTip", Dispatcher::DispatchEventHandler(this, "test:box", PressBox));
    };
    PlaysAndAddsUp(33, 200, [&] { return reSpinSeries > 0 && picks >= 2; }, entered);
    Dispatcher::Unregister("SpinFreeStartStartTip", Dispatcher::DispatchEventHandler(this, "test:box", PressBox));
    EXPECT_GT(reSpinSeries, 0) << "a re-spin series was played";
    EXPECT_GE(picks, 2) << "boxes were opened";
}

}  // namespace
