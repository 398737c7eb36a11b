#pragma once
// The jackpot pick machines played through the real client against the local game server's real maths, stepped at
// 45 frames per second (MachineServerTest): a "Spin" that must be ignored, a pending pick played to its end as a
// player plays it with its timeline checked (the bowl opens, the pop-up shows on the front layer, every pick is
// answered in turn, the items end on their looks where the test names a face-down item's, the won pop-up shows the
// sequence's last tier and the award, the coins reach the displays when it closes), and a run of spins whose coins add
// up on both sides with the picks the seed wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotPickFlow.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace picktest {

class PickMachineServerTest : public slottest::MachineServerTest {
protected:
    // The server's machine side plays from `seed`.
    void StartServer(std::uint64_t seed) {
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(seed);
        RestartServer(slots);
    }

    JackpotPickMachine& Pick() { return *dynamic_cast<JackpotPickMachine*>(machine); }

    std::int64_t ServerChips() { return server->Players().Find(PlayerId())->Chips; }

    // A "Spin" now starts nothing and takes no coins: the server plays no round (a pick's answer, which the
    // server may be paying meanwhile on its own thread, adds coins and plays none).
    void SpinIgnored(const char* when) {
        const auto before = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        const std::int64_t chips = ServerChips();
        const std::size_t rounds = server->Rounds().Count();
        Dispatcher::Dispatch("Spin");
        Frames(3);
        EXPECT_FALSE(machine->SpinRecord()->IsSpinning) << when;
        const auto after = ClientBase::Svr_SpinEventData_N ? ClientBase::Svr_SpinEventData_N->SpinResp_N : nullptr;
        EXPECT_EQ(after, before) << when;
        EXPECT_EQ(server->Rounds().Count(), rounds) << when;
        EXPECT_GE(ServerChips(), chips) << when;
    }

    // Plays the pending pick of `flow` to its end as a player does, checking its timeline; the coins it paid.
    std::int64_t PlaysThePick(JackpotPickFlow& flow, std::int32_t items) {
        auto* popup = flow.FlowParts.Pick.get();
        auto* won = flow.FlowParts.Won.get();
        const auto& record = *machine->SpinRecord();
        EXPECT_TRUE(record.JackpotResultTypes && !record.JackpotResultTypes->empty());
        if (!popup || !won || !record.JackpotResultTypes) return 0;
        const auto types = *record.JackpotResultTypes;
        SpinIgnored("a pick won, its pop-up not yet open");
        // The bowl closes and opens, then the pop-up takes the picks.
        EXPECT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0));
        EXPECT_EQ(popup->transform()->parent(), flow.FlowParts.FrontContainer->transform());
        // Items picked before a resume stay picked; the player picks the others in turn.
        const std::vector<std::int32_t> picked =
            record.JackpotResultSelected ? *record.JackpotResultSelected : std::vector<std::int32_t>{};
        auto answered = static_cast<std::int32_t>(picked.size());
        for (std::int32_t item = 0; popup->HasPicksLeft() && item < items; ++item) {
            if (std::find(picked.begin(), picked.end(), item) != picked.end()) continue;
            if (!StepUntil([&] { return popup->IsSelectEnable || !popup->HasPicksLeft(); }, 60.0)) break;
            if (!popup->HasPicksLeft()) break;
            popup->SelectItem(item);
            ++answered;
            SpinIgnored("a pick under way");
        }
        EXPECT_EQ(answered, static_cast<std::int32_t>(types.size())) << "one pick an item, each answered ok";
        if (faceDownAtEnd != nullptr) EndsOnItsLooks(*popup, types.back());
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

    // The machine dressed with its shipped manifest's children (its pick pop-up among them), whose face-down items
    // end a pick as `faceDown` says.
    void DressShipped(int code, const char* faceDown) {
        ASSERT_NO_FATAL_FAILURE(shipped.Load(code));
        dress = [this](engine::GameObject* object) { shipped.Dress(object); };
        faceDownAtEnd = faceDown;
    }

    // The bundle's items end on their looks: the prize tier's loop their prize look, the other revealed items hold
    // their ready pose, and the face-down ones show faceDownAtEnd ("|" when frozen).
    void EndsOnItsLooks(const JackpotPickPopup& popup, std::int32_t prize) {
        const auto look = [](const JackpotPickItem& item) {
            return item.Playing() + (item.Effect_N && item.Effect_N->freeze ? "|" : "");
        };
        const auto named = [](const std::vector<std::string>& names, std::int32_t tier) {
            return tier >= 0 && static_cast<std::size_t>(tier) < names.size() ? names[static_cast<std::size_t>(tier)]
                                                                               : std::string("(none)");
        };
        const auto prizeLooks = [&] {
            for (const auto& item : popup.JackpotSelectItems) {
                if (item->IsSelected && item->Type == prize && item->Playing() != named(item->TypeEffectName, prize))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(StepUntil(prizeLooks, 5.0)) << "the prize items play their prize look";
        Frames(2);
        for (const auto& item : popup.JackpotSelectItems) {
            ASSERT_TRUE(item->Effect_N) << "every item of the bundle's pop-up has its graphic";
            if (!item->IsSelected) {
                EXPECT_EQ(look(*item), faceDownAtEnd);
            } else if (item->Type != prize) {
                EXPECT_EQ(look(*item), named(item->TypeReadyEffectName, item->Type) + "|");
            }
        }
    }

    // The pick of a machine on the kit's base.
    std::int64_t PlaysThePick(std::int32_t items) { return PlaysThePick(Pick().PickFlow, items); }

    // Plays `spins` spins at `bet` (and the series and picks of `flow` they lead into), checking each spin's coins
    // (`each` sees every spin and whether it was free) and the balance on both sides at the end; the picks played.
    int PlaysSpinsWithTheirPicks(int spins, std::int64_t bet, JackpotPickFlow& flow, std::int32_t items,
                                 const std::function<void(const Played&, bool free)>& each = {}) {
        const std::int64_t start = ServerChips();
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, start);
        std::int64_t paid = 0, won = 0, prizes = 0;
        int picks = 0;
        for (int spin = 0; spin < spins || InSeries() || flow.IsPending(); ++spin) {
            if (flow.IsPending()) {
                ++picks;
                prizes += PlaysThePick(flow, items);
                if (flow.IsPending()) break;
                continue;
            }
            const bool series = InSeries();
            const auto last = NextSpin();
            const bool free = series && !seriesEndShown.has_value();
            EXPECT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
            if (!last || !last->Spin || !last->Coins) break;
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
    int PlaysSpinsWithTheirPicks(int spins, std::int64_t bet, std::int32_t items) {
        return PlaysSpinsWithTheirPicks(spins, bet, Pick().PickFlow, items);
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
    // The look of a face-down item at the end of a pick of the machine's bundle; null: not checked.
    const char* faceDownAtEnd = nullptr;
    slottest::ShippedManifest shipped;
};

}  // namespace picktest
