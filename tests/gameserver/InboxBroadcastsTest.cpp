// The local server's inbox and simulated broadcasts: every player's inbox holds one message of each kind the
// client shows, each naming its row template's bundle, with its offers in the special-offer list; other players'
// wins are pushed after every fourth spin on the player's machine (a jackpot with the first), on each heartbeat
// for another machine, and never when switched off; the jackpots go round the machine's tiers in its client's
// words with amounts a win of the tier could pay there. A win on the player's machine carries what its still
// picture reads of the spin (the machine's own fields, the lantern board, the marks).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZoneSession.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slotdef/cell_respin/Rules_Rurozidu.h"
#include "tests/TestPaths.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameInbox.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/features/HoldAndSpinWheels.h"

namespace {

using gameserver::SlotsGameInbox;
using loopback::WithMessage;

class InboxBroadcastsTest : public ::testing::Test, protected loopback::ZoneSession {
protected:
    // With a timed jackpot of four tiers running for a day on each of `timed`.
    void Start(int everySpins = 4, const std::vector<int>& timed = {}) {
        game = std::make_shared<gameserver::SlotsGame>();
        game->Broadcasts().EverySpins = everySpins;
        for (const int machine : timed) game->MachineSide().Jackpots().OpenGeneral(machine, 3, 24LL * 3600 * 1000);
        // Seeded draws: a test that waits for a free spin reaches one at the same spin on every run.
        game->MachineSide().Seed(14);
        // No challenge runs: no progress pushes between the answers.
        game->EventSide().ChallengeRules().ChallengeMillis = 0;
        server = std::make_unique<gameserver::GameServer>(loopback::Options(), game);
        server->Start();
        ASSERT_NO_FATAL_FAILURE(LogIn(*server, "device-52"));
    }

    // Joins the machine and spins it `spins` times; the messages named `command` pushed meanwhile.
    template <class T>
    std::vector<std::shared_ptr<T>> Spin(int machine, int spins, const std::string& command) {
        ProtoMessage::JoinRoomReq join;
        join.machine_id = machine;
        Ask("joinRoom", WithMessage(join));
        const auto before = events.events.size();
        for (int i = 0; i < spins; ++i) {
            ProtoMessage::SpinReq spin;
            spin.bet = 100;
            spin.line = 25;
            Ask("spin", WithMessage(spin));
        }
        // The last spin's pushes follow its answer: one more answer brings them.
        Ask("inboxMessage");
        std::vector<std::shared_ptr<T>> pushed;
        for (auto i = before; i < events.events.size(); ++i)
            if (events.events[i].GetString("cmd") == command) pushed.push_back(Decode<T>(events.events[i]));
        return pushed;
    }

    std::shared_ptr<gameserver::SlotsGame> game;
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(InboxBroadcastsTest, TheInboxHoldsEveryKindEachNamingItsBundleWithItsOffersOnSale) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto inbox = Decode<ProtoMessage::InboxMessageResp>(*Ask("inboxMessage").back());
    ASSERT_TRUE(inbox);
    std::vector<int> kinds;
    std::vector<std::string> resources;
    for (const auto& message : inbox->messages) {
        kinds.push_back(message->type);
        resources.push_back(message->resource);
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 2, 4, 5}));
    EXPECT_EQ(resources, (std::vector<std::string>{"InboxNotice_1", "InboxCoins_1", "InboxStorePage_1", "InboxOffer_1",
                                                   "InboxOfferGroup_1"}));
    EXPECT_EQ(inbox->messages[3]->promote_id, SlotsGameInbox::SingleOfferId);
    EXPECT_EQ(inbox->messages[4]->promote_id, SlotsGameInbox::GroupOfferId);

    const auto offers = Decode<ProtoMessage::PromoteInfoResp>(*Ask("promoteInfo").back());
    ASSERT_TRUE(offers);
    int single = 0, group = 0;
    for (const auto& offer : offers->promoteInfos) {
        if (offer->id == SlotsGameInbox::SingleOfferId || offer->id == SlotsGameInbox::GroupOfferId) {
            (offer->id == SlotsGameInbox::SingleOfferId ? single : group) += 1;
            EXPECT_GE(offer->count, 1);
            ASSERT_TRUE(offer->item);
            EXPECT_FALSE(offer->promotion_list.empty());
        }
    }
    EXPECT_EQ(single, 1);
    EXPECT_EQ(group, 3);
}

TEST_F(InboxBroadcastsTest, OtherPlayersWinsComeEveryFourthSpinOnThePlayersMachineTheFirstWithAJackpot) {
    ASSERT_NO_FATAL_FAILURE(Start(4, {14}));
    const auto wins = Spin<ProtoMessage::BroadcastMessage>(14, 8, "broadcast");
    ASSERT_EQ(wins.size(), 2u);
    for (const auto& message : wins) {
        ASSERT_TRUE(message);
        EXPECT_EQ(message->type, 0);
        EXPECT_EQ(message->machine_code, 14);
        ASSERT_EQ(message->params.size(), 6u);
        EXPECT_EQ(message->params[1], "Panda");
    }
    std::size_t jackpots = 0;
    for (const auto& e : events.events) jackpots += e.GetString("cmd") == "jackpotBroadcast" ? 1 : 0;
    EXPECT_EQ(jackpots, 1u);
    // Each win carries the cells of the spin it followed (the 4th and the 8th), which its still picture shows.
    std::vector<std::vector<std::int32_t>> spins;
    for (const auto& e : events.events) {
        if (e.GetString("cmd") != "spin") continue;
        if (const auto reply = Decode<ProtoMessage::SpinResp>(e)) spins.push_back(reply->element);
    }
    ASSERT_EQ(spins.size(), 8u);
    EXPECT_EQ(wins[0]->elements, spins[3]);
    EXPECT_EQ(wins[1]->elements, spins[7]);
    EXPECT_EQ(wins[0]->elements.size(), 15u);

    // A heartbeat brings a win on a machine in turn.
    const auto before = events.events.size();
    client.Send(realtime::Request::Extension("heartbeat", realtime::ParamObject::Create()));
    ASSERT_TRUE(loopback::PumpUntil(client, [&] { return events.events.size() > before; }));
    EXPECT_EQ(events.events.back().GetString("cmd"), "broadcast");
    // A win on another machine shows a window of that machine's strips.
    const auto other = Decode<ProtoMessage::BroadcastMessage>(events.events.back());
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->elements.empty()) << "machine " << other->machine_code;
}

// A win on the player's machine also carries what its still picture reads of the spin it followed, as that
// machine's server entry gives it: the coin values by cell, the wild columns, the rising chips, the bet step.
TEST_F(InboxBroadcastsTest, AWinOnThePlayersMachineCarriesWhatItsPictureReadsOfTheSpin) {
    using Reply = ProtoMessage::SpinResp;
    using Win = ProtoMessage::BroadcastMessage;
    struct Case {
        int machine;
        std::function<bool(const Reply&, const Win&)> carried;
    };
    const Case cases[] = {
        {80, [](const Reply& r, const Win& w) { return w.chip_multiplier == r.chip_mutiplier; }},
        {69, [](const Reply& r, const Win& w) { return w.dozivuv_wild_reels == r.gold_positions; }},
        {65, [](const Reply& r, const Win& w) { return w.rising_chips.size() == r.rising_chips.size(); }},
        {78, [](const Reply&, const Win& w) { return w.params.size() == 7 && w.params[6] == "0"; }},
        // Without an entry of its own a win carries its cells alone.
        {14, [](const Reply&, const Win& w) { return w.params.size() == 6 && w.chip_multiplier.empty(); }},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& c : cases) {
        const auto before = events.events.size();
        const auto wins = Spin<Win>(c.machine, 4, "broadcast");
        ASSERT_FALSE(wins.empty()) << c.machine;
        std::shared_ptr<Reply> last;
        for (auto i = before; i < events.events.size(); ++i)
            if (events.events[i].GetString("cmd") == "spin") last = Decode<Reply>(events.events[i]);
        ASSERT_TRUE(last) << c.machine;
        ASSERT_TRUE(wins.back()) << c.machine;
        EXPECT_EQ(wins.back()->machine_code, c.machine);
        EXPECT_TRUE(c.carried(*last, *wins.back())) << c.machine;
    }
}

// A broadcast that follows a free spin says it is a free spin's win (params[4] "2"), so that its picture shows the
// free-spin frame; one after a paid spin never does.
TEST_F(InboxBroadcastsTest, AWinOnThePlayersMachineAfterAFreeSpinSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 14;
    Ask("joinRoom", WithMessage(join));
    int left = 0, free = 0, paid = 0;
    for (int i = 0; i < 400 && (free == 0 || paid == 0 || left > 0); ++i) {
        const auto before = events.events.size();
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        Ask("spin", WithMessage(spin));
        Ask("inboxMessage");
        std::shared_ptr<ProtoMessage::SpinResp> reply;
        std::shared_ptr<ProtoMessage::BroadcastMessage> win;
        for (auto e = before; e < events.events.size(); ++e) {
            const auto cmd = events.events[e].GetString("cmd");
            if (cmd == "spin") reply = Decode<ProtoMessage::SpinResp>(events.events[e]);
            if (cmd == "broadcast") win = Decode<ProtoMessage::BroadcastMessage>(events.events[e]);
        }
        ASSERT_TRUE(reply && win) << "spin " << i;
        ASSERT_GT(win->params.size(), 4u);
        const bool wasFree = left > 0;
        if (wasFree) --left;
        left += reply->free_spin_num;
        (wasFree ? free : paid) += 1;
        EXPECT_EQ(win->params[4] == "2", wasFree) << "spin " << i;
    }
    EXPECT_GT(free, 0) << "the session reached free spins";
}

// Other players' jackpots on a machine go round its tiers from the grandest, each under the type its client words
// that tier by (the grand never read as another word, no type without a word), for what the machine could pay:
// a machine with pools of its own its pool at a bet step (20,000,000 the grand's base at a bet of 10,000, the
// major's 5,000,000, the minor's 1,000,000, the mini's 200,000, in proportion at every step, grown by a few spins'
// shares); any other the timed jackpot's tier at one of its multipliers (1, 2, 4, 10, 20) while one runs there, and
// none while none runs (nobody wins what the machine cannot pay).
TEST_F(InboxBroadcastsTest, OtherPlayersJackpotsGoRoundTheMachinesTiersInItsWordsPayingWhatItCould) {
    enum class Paid { Pools, Timed, Nothing };
    struct Shown {
        std::int32_t type;
        const char* word;
    };
    struct Case {
        int machine;
        Paid paid;
        // The first four jackpots on the machine.
        std::vector<Shown> shown;
    };
    const std::vector<Case> cases = {
        // Tier words from the smallest up.
        {25, Paid::Timed, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        {33, Paid::Pools, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        {34, Paid::Pools, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        {63, Paid::Pools, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        {76, Paid::Pools, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        {82, Paid::Pools, {{3, "GRAND"}, {2, "MAJOR"}, {1, "MINOR"}, {0, "MINI"}}},
        // Fewer tiers, or a type without a word.
        {22, Paid::Timed, {{2, "GRAND"}, {1, "MAJOR"}, {0, "MINOR"}, {2, "GRAND"}}},
        {35, Paid::Pools, {{1, "GRAND"}, {0, "MAJOR"}, {1, "GRAND"}, {0, "MAJOR"}}},
        {40, Paid::Timed, {{1, "MAJOR"}, {2, "MINOR"}, {3, "MINI"}, {1, "MAJOR"}}},
        {41, Paid::Pools, {{1, "GRAND"}, {2, "MAJOR"}, {3, "MINOR"}, {1, "GRAND"}}},
        {73, Paid::Pools, {{0, "GRAND"}, {1, "MAJOR"}, {2, "MINOR"}, {0, "GRAND"}}},
        {80, Paid::Pools, {{0, "GRAND"}, {1, "MAJOR"}, {2, "MINOR"}, {0, "GRAND"}}},
        // A plain machine: the timed jackpot's four tiers; a machine with four pools of its own.
        {1, Paid::Timed, {{0, "GRAND"}, {1, "MAJOR"}, {2, "MINOR"}, {3, "MINI"}}},
        {60, Paid::Pools, {{0, "GRAND"}, {1, "MAJOR"}, {2, "MINOR"}, {3, "MINI"}}},
        // Plain machines with tier words and no timed jackpot running.
        {14, Paid::Nothing, {}},
        {2, Paid::Nothing, {}},
    };
    // By tier word: a pool's base at a bet of 10,000; the timed jackpot's base and cap at multiplier 1.
    const std::map<std::string, std::int64_t> poolBases = {
        {"GRAND", 20'000'000}, {"MAJOR", 5'000'000}, {"MINOR", 1'000'000}, {"MINI", 200'000}};
    const std::map<std::string, std::pair<std::int64_t, std::int64_t>> timed = {{"GRAND", {5'000'000, 50'000'000}},
                                                                                {"MAJOR", {1'000'000, 10'000'000}},
                                                                                {"MINOR", {200'000, 2'000'000}},
                                                                                {"MINI", {50'000, 500'000}}};
    const std::int64_t bets[] = {100, 200, 500, 1000, 2000, 5000, 10000};
    const std::int64_t multipliers[] = {1, 2, 4, 10, 20};
    std::vector<int> timedMachines;
    for (const auto& c : cases) {
        if (c.paid == Paid::Timed) timedMachines.push_back(c.machine);
    }
    ASSERT_NO_FATAL_FAILURE(Start(1, timedMachines));
    for (const auto& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machine));
        // A win with every spin and a jackpot with every third win from the first: four in twelve spins.
        const auto jackpots = Spin<ProtoMessage::JackpotBroadcast>(c.machine, 12, "jackpotBroadcast");
        ASSERT_EQ(jackpots.size(), c.shown.size());
        for (std::size_t i = 0; i < jackpots.size(); ++i) {
            ASSERT_TRUE(jackpots[i]);
            const auto& jackpot = *jackpots[i];
            const std::string word = c.shown[i].word;
            EXPECT_EQ(jackpot.type, c.shown[i].type) << "jackpot " << i;
            // The word the machine's client reads the type by.
            EXPECT_EQ(slotdef::MachineTraits::Of(c.machine)->TierWord(jackpot.type), word) << "jackpot " << i;
            bool atAStep = false;
            if (c.paid == Paid::Pools) {
                const std::int64_t base = poolBases.at(word);
                for (const auto bet : bets)
                    atAStep |=
                        jackpot.jackpot >= base / 10'000 * bet && jackpot.jackpot <= base / 10'000 * bet * 101 / 100;
            } else {
                const auto [base, cap] = timed.at(word);
                for (const auto m : multipliers) atAStep |= jackpot.jackpot >= base * m && jackpot.jackpot <= cap * m;
            }
            EXPECT_TRUE(atAStep) << "jackpot " << i << ": " << word << " " << jackpot.jackpot;
        }
    }
}

TEST_F(InboxBroadcastsTest, SwitchedOffNoBroadcastComes) {
    ASSERT_NO_FATAL_FAILURE(Start(0));
    EXPECT_TRUE(Spin<ProtoMessage::BroadcastMessage>(14, 8, "broadcast").empty());
    for (const auto& e : events.events) EXPECT_NE(e.GetString("cmd"), "jackpotBroadcast");
}

}  // namespace

TEST_F(InboxBroadcastsTest, AWinOnThePlayersMachineCarriesTheFieldsOfItsSpinThatItsPictureShows) {
    struct Case {
        int machine;
        std::function<void(const ProtoMessage::SpinResp&, const ProtoMessage::BroadcastMessage&)> check;
    };
    const Case cases[] = {
        {57,
         [](const ProtoMessage::SpinResp& reply, const ProtoMessage::BroadcastMessage& win) {
             EXPECT_EQ(win.elements1, reply.element);
             EXPECT_EQ(win.lantern_list, reply.lantern_list);
             EXPECT_EQ(win.lantern_list.size(), 20u);
         }},
        {62,
         [](const ProtoMessage::SpinResp& reply, const ProtoMessage::BroadcastMessage& win) {
             EXPECT_EQ(win.bonus_list, reply.sticky_list);
             EXPECT_EQ(win.marked_indexes, reply.fire_indexes);
         }},
        {38,
         [](const ProtoMessage::SpinResp& reply, const ProtoMessage::BroadcastMessage& win) {
             EXPECT_EQ(win.chip_multiplier, reply.chip_mutiplier);
         }},
        {19,
         [](const ProtoMessage::SpinResp& reply, const ProtoMessage::BroadcastMessage& win) {
             ASSERT_EQ(win.wild_multiplier.size(), reply.wild_multipliers.size());
             for (std::size_t i = 0; i < reply.wild_multipliers.size(); ++i) {
                 EXPECT_EQ(win.wild_multiplier[i]->index, reply.wild_multipliers[i]->index);
                 EXPECT_EQ(win.wild_multiplier[i]->multiplier, reply.wild_multipliers[i]->multiplier);
             }
         }},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& c : cases) {
        const auto before = events.events.size();
        const auto wins = Spin<ProtoMessage::BroadcastMessage>(c.machine, 4, "broadcast");
        ASSERT_EQ(wins.size(), 1u) << c.machine;
        std::shared_ptr<ProtoMessage::SpinResp> last;
        for (auto i = before; i < events.events.size(); ++i) {
            if (events.events[i].GetString("cmd") == "spin") last = Decode<ProtoMessage::SpinResp>(events.events[i]);
        }
        ASSERT_TRUE(last) << c.machine;
        SCOPED_TRACE("machine " + std::to_string(c.machine));
        c.check(*last, *wins[0]);
    }
}

TEST(BroadcastPictureTest, ZeduzasWinListsEachBlockOfItsChipsWithTheValueAtItsAnchor) {
    const auto* entry = slotmaths::MachineEntry::Find(53);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Broadcast);
    ProtoMessage::SpinResp reply;
    // Chips (12) on reels 0 and 1 of the top two rows (cells 0, 1, 5, 6) and one on reel 4 of the bottom row (14).
    reply.element = std::vector<std::int32_t>(15, 3);
    for (const int at : {0, 1, 5, 6, 14}) reply.element[static_cast<std::size_t>(at)] = 12;
    const auto valued = [](int index, const char* multiplier) {
        auto listed = std::make_shared<ProtoMessage::ZeduzaMultiplier>();
        listed->index = index;
        listed->multiplier = multiplier;
        return listed;
    };
    ProtoMessage::BroadcastMessage none;
    entry->Broadcast(reply, 0, none);
    EXPECT_TRUE(none.zeduza_multiplier.empty()) << "a spin that values no block lists none";
    reply.zeduza_multiplier = {valued(14, "mini"), valued(0, "5")};
    ProtoMessage::BroadcastMessage win;
    entry->Broadcast(reply, 0, win);
    EXPECT_EQ(win.zeduza_multiplier, (std::vector<std::string>{"2-2-5", "1-1-mini"}));
    // A block the reply does not value counts one bet.
    reply.zeduza_multiplier = {valued(0, "5")};
    ProtoMessage::BroadcastMessage half;
    entry->Broadcast(reply, 0, half);
    EXPECT_EQ(half.zeduza_multiplier, (std::vector<std::string>{"2-2-5", "1-1-1"}));
}

TEST(BroadcastPictureTest, WildReelsWildMultipliersAndTheCentreWildsFaceComeFromTheSpin) {
    using Win = ProtoMessage::BroadcastMessage;
    const auto mark = [](int index, int multiplier) {
        auto listed = std::make_shared<ProtoMessage::WildMultiplier>();
        listed->index = index;
        listed->multiplier = multiplier;
        return listed;
    };
    struct Case {
        const char* sentence;
        int machine;
        std::function<void(ProtoMessage::SpinResp&)> reply;
        std::vector<std::string> params;
        std::function<void(const Win&)> check;
    };
    const std::vector<std::string> base = {"Ann", "M", "1", "1", "0", "0"};
    const std::vector<std::string> free = {"Ann", "M", "1", "1", "2", "0"};
    const Case cases[] = {
        {"47: the listed reels' multipliers from params[7]", 47,
         [&](ProtoMessage::SpinResp& r) { r.wild_multipliers = {mark(1, 1), mark(2, 5)}; }, base,
         [](const Win& w) { EXPECT_EQ(w.params, (std::vector<std::string>{"Ann", "M", "1", "1", "0", "0", "", "1", "5"})); }},
        {"47: no wild, no multiplier", 47, [](ProtoMessage::SpinResp&) {}, base,
         [](const Win& w) { EXPECT_EQ(w.params.size(), 6u); }},
        {"75: reels 0 and 4 all wild", 75,
         [](ProtoMessage::SpinResp& r) {
             r.element = std::vector<std::int32_t>(15, 3);
             for (const int at : {0, 5, 10, 4, 9, 14}) r.element[static_cast<std::size_t>(at)] = 11;
             r.element[1] = 11;
         },
         base, [](const Win& w) { EXPECT_EQ(w.dozivuv_wild_reels, (std::vector<std::int32_t>{0, 4})); }},
        {"75: a window of another size lists none", 75,
         [](ProtoMessage::SpinResp& r) { r.element = std::vector<std::int32_t>(12, 11); }, base,
         [](const Win& w) { EXPECT_TRUE(w.dozivuv_wild_reels.empty()); }},
        {"76: a free spin's centre multiplier", 76, [](ProtoMessage::SpinResp& r) { r.feature_mode = 3; }, free,
         [](const Win& w) { EXPECT_EQ(w.params[5], "3"); }},
        {"76: outside free spins the count stays", 76, [](ProtoMessage::SpinResp& r) { r.feature_mode = 3; }, base,
         [](const Win& w) { EXPECT_EQ(w.params[5], "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        const auto* entry = slotmaths::MachineEntry::Find(c.machine);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->Broadcast);
        ProtoMessage::SpinResp reply;
        c.reply(reply);
        Win win;
        win.params = c.params;
        entry->Broadcast(reply, 0, win);
        c.check(win);
    }
}

TEST(BroadcastPictureTest, RuroziduWinNamesItsSpecialChipsCoinsWhenItShowsOne) {
    const auto* entry = slotmaths::MachineEntry::Find(79);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Broadcast);
    const std::int32_t special = slotdef::Rules_Rurozidu::SpecialChip;
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> element, sticky;
        std::size_t size;
    };
    const Case cases[] = {
        {"the window shows it", {1, special, 2}, {}, 8},
        {"the re-spin's held cells show it", {1, 2, 3}, {special, 0, 0}, 8},
        {"no special chip", {1, 2, 3}, {}, 6},
    };
    for (const auto& c : cases) {
        ProtoMessage::SpinResp reply;
        reply.element = c.element;
        reply.sticky_list = c.sticky;
        reply.bonus = 4100;
        ProtoMessage::BroadcastMessage win;
        win.params = {"Ann", "M", "1", "1", "0", "0"};
        entry->Broadcast(reply, 0, win);
        ASSERT_EQ(win.params.size(), c.size) << c.sentence;
        if (c.size > 7) {
            EXPECT_EQ(win.params[7], "4100") << c.sentence;
        }
    }
}

TEST(BroadcastPictureTest, RevaviveDersWinListsTheScattersThatLandedOnFullBorders) {
    const auto* entry = slotmaths::MachineEntry::Find(48);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->SeriesBroadcast);
    // Scatters (13) on cells 0, 2 and 14; the borders before the spin: cell 2 full (3), cell 14 at 2.
    ProtoMessage::SpinResp reply;
    reply.element = std::vector<std::int32_t>(15, 4);
    for (const int at : {0, 2, 14}) reply.element[static_cast<std::size_t>(at)] = 13;
    slotmaths::SeriesState before;
    before.Extension.assign(16, 0);
    before.Extension[0] = 1000;
    before.Extension[1 + 2] = 3;
    before.Extension[1 + 14] = 2;
    struct Case {
        const char* sentence;
        std::int32_t freeLeft;
        std::int32_t freeWon;
        std::vector<std::string> params;
    };
    const std::vector<std::string> base = {"Ann", "M", "1", "1", "0", "0"};
    const Case cases[] = {
        {"a free spin lists the full border's cell", 3, 0, {"Ann", "M", "1", "1", "0", "0", "", "2"}},
        {"a spin that wins free spins raises borders too", 0, 10, {"Ann", "M", "1", "1", "0", "0", "", "2"}},
        {"a base spin raises none", 0, 0, base},
    };
    for (const auto& c : cases) {
        before.FreeLeft = c.freeLeft;
        reply.free_spin_num = c.freeWon;
        ProtoMessage::BroadcastMessage win;
        win.params = base;
        entry->SeriesBroadcast({reply, before, before}, win);
        EXPECT_EQ(win.params, c.params) << c.sentence;
    }
    // Two full borders join by ",".
    before.Extension[1 + 14] = 3;
    before.FreeLeft = 1;
    ProtoMessage::BroadcastMessage both;
    both.params = base;
    entry->SeriesBroadcast({reply, before, before}, both);
    ASSERT_EQ(both.params.size(), 8u);
    EXPECT_EQ(both.params[7], "2,14");
}

TEST(BroadcastPictureTest, DuzezaresWinNamesTheAllLineMultiplierItsWheelDrewWithTheSpin) {
    const auto* entry = slotmaths::MachineEntry::Find(46);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->SeriesBroadcast && entry->Rules);
    std::ifstream in(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                     "SlotMachine_46_SlotData.xml");
    std::stringstream text;
    text << in.rdbuf();
    const auto rules = entry->Rules(text.str());
    ASSERT_TRUE(rules);
    struct Case {
        const char* sentence;
        slotmaths::HoldAndSpinWheels::Kind kind;
        std::int32_t chip;
        const char* badge;  // "" none
    };
    using Kind = slotmaths::HoldAndSpinWheels::Kind;
    // The wheel's multiplier chips 15, 16 and 18 pay 2, 3 and 5 times; 32 the grand.
    const Case cases[] = {
        {"the lowest multiplier", Kind::AllChips, 15, "2"},
        {"the badge's highest", Kind::AllChips, 16, "3"},
        {"five times has no badge", Kind::AllChips, 18, ""},
        {"the grand's chip has none", Kind::AllChips, 32, ""},
        {"the unknown wheel is no all-line wheel", Kind::Unknown, 16, ""},
        {"no wheel", Kind::None, 0, ""},
    };
    const ProtoMessage::SpinResp reply;
    const slotmaths::SeriesState before;
    for (const auto& c : cases) {
        slotmaths::SeriesState after;
        if (c.kind != Kind::None) slotmaths::HoldAndSpinWheels::Put({c.kind, c.chip, 0, {}}, after);
        ProtoMessage::BroadcastMessage win;
        win.params = {"Ann", "M", "1", "1", "0", "0"};
        entry->SeriesBroadcast({reply, before, after, rules.get()}, win);
        if (*c.badge == '\0') {
            EXPECT_EQ(win.params.size(), 6u) << c.sentence;
        } else {
            ASSERT_EQ(win.params.size(), 8u) << c.sentence;
            EXPECT_EQ(win.params[7], c.badge) << c.sentence;
        }
    }
}
