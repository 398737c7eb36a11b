#pragma once
// A jackpot pick machine played against the local game server: a "Spin" checked to be ignored, and the pending
// pick played to its end as a player does with its timeline checked (the pop-up takes the picks once the bowl has
// opened, every pick answered in turn, the won pop-up shows the sequence's last tier and the award, the coins
// reach the displays when it closes).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "machines/kit/JackpotPickFlow.h"
#include "platform/engine/objects/Transform.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace slottest {

class PickMachineServerTest : public MachineServerTest {
protected:
    // The server again, its machine side seeded.
    void StartServer(std::uint64_t seed) {
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(seed);
        RestartServer(slots);
    }

    // Plays `spins` spins at `bet` and the series and picks they start, each spin's coin change checked against
    // its win and cost (`each` sees every spin and whether it was free); at the end the coins add up on both
    // sides. The number of picks played.
    int SpinsAddUp(int spins, std::int64_t bet, JackpotPickFlow& flow, std::int32_t items,
                   const std::function<void(const Played&, bool free)>& each = {}) {
        const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
        EXPECT_EQ(start, ServerChips());
        std::int64_t paid = 0, won = 0, prizes = 0;
        int picks = 0;
        for (int spin = 0; spin < spins || InSeries() || flow.IsPending(); ++spin) {
            if (flow.IsPending()) {
                ++picks;
                prizes += PlaysThePick(flow, items);
                EXPECT_FALSE(flow.IsPending());
                if (flow.IsPending()) break;
                continue;
            }
            const bool series = InSeries();
            const auto last = NextSpin();
            const bool free = series && !seriesEndShown.has_value();
            EXPECT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
            if (!(last && last->Spin && last->Coins)) break;
            if (each) each(*last, free);
            const std::int64_t cost = free ? 0 : bet;
            EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "spin " << spin;
            paid += cost;
            won += last->Spin->win_sum;
        }
        Frames(2);
        EXPECT_EQ(ServerChips(), start - paid + won + prizes);
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, ServerChips());
        return picks;
    }

    std::int64_t ServerChips() { return server->Players().Find(PlayerId())->Chips; }

    // A "Spin" now starts nothing and takes no coins: the server plays no round (a pick's answer, which the
    // server may be paying meanwhile on its own thread, adds coins and plays none).
    void SpinIgnored(const char* when) {
        const auto before = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        const std::int64_t chips = ServerChips();
        const std::size_t rounds = server->Rounds().Count();
        Dispatcher::Dispatch("Spin");
        Frames(3);
        EXPECT_FALSE(machine->SpinEventDataN->IsSpinning) << when;
        const auto after = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        EXPECT_EQ(after, before) << when;
        EXPECT_EQ(server->Rounds().Count(), rounds) << when;
        EXPECT_GE(ServerChips(), chips) << when;
    }

    // Plays the pending pick of `flow` to its end; the coins it paid.
    std::int64_t PlaysThePick(JackpotPickFlow& flow, std::int32_t items) {
        auto* popup = flow.FlowParts.Pick.get();
        auto* won = flow.FlowParts.Won.get();
        const auto& record = *machine->SpinEventDataN;
        EXPECT_TRUE(record.JackpotResultTypes && !record.JackpotResultTypes->empty());
        if (!popup || !won || !record.JackpotResultTypes) return 0;
        const auto types = *record.JackpotResultTypes;
        SpinIgnored("a pick won, its pop-up not yet open");
        // The bowl opens, then the pop-up takes the picks.
        EXPECT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0));
        EXPECT_EQ(popup->transform()->parent(), flow.FlowParts.FrontContainer->transform());
        std::int32_t item = 0;
        while (popup->HasPicksLeft() && item < items) {
            if (!StepUntil([&] { return popup->IsSelectEnable || !popup->HasPicksLeft(); }, 60.0)) break;
            if (!popup->HasPicksLeft()) break;
            popup->SelectItem(item++);
            SpinIgnored("a pick under way");
        }
        EXPECT_EQ(item, static_cast<std::int32_t>(types.size())) << "one pick an item, each answered ok";
        // The award arrives, and the won pop-up shows the last tier and its coins.
        EXPECT_TRUE(StepUntil([&] { return won->gameObject()->activeSelf(); }, 60.0));
        EXPECT_EQ(won->Type, types.back());
        const std::int64_t prize = won->Value;
        EXPECT_GT(prize, 0);
        const std::int64_t shownBefore = Shown();
        SpinIgnored("the won pop-up open");
        EXPECT_EQ(Shown(), shownBefore) << "the award waits for the pop-up to close";
        EXPECT_TRUE(StepUntil([&] { return !flow.IsPending(); }, 60.0));
        EXPECT_FALSE(won->gameObject()->activeSelf());
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(Shown(), ServerChips()) << "the award shown once the pop-up closed";
        return prize;
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
};

}  // namespace slottest
