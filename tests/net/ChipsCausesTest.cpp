// The coin update causes of bonuses, purchases, spins, level-ups and challenges: where each change is filed, its
// display flags, its event and its other effects.

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "FeatureTestSupport.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/replies/Svr_BonusBankruptEventData.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_BonusFreeCoinsEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ChangePtr = std::shared_ptr<Svr_ChipsUpdateEventData>;

// Feeds the client one "updatechips" reply at a time and checks what it leaves in ClientBase's
// static records and on the bus. The big table pairs a cause with functions that look up its
// record, so the lookup happens after the reply, when the record exists. ChangeOf turns a record
// that was never made into null, which lets a row fail on an assertion instead of a crash. The
// later tests send short sequences, because there the order of the replies decides the result: a
// credit beside a pending spin, or a claim's coin update before its answer. Those about awaited
// answers need a guest login first.
template <class T>
ChangePtr ChangeOf(const std::shared_ptr<T>& record) {
    return record ? record->Svr_ChipsUpdateEventData_N : nullptr;
}

// One row of the table. Records are reached through functions and not stored pointers, because the
// table is built before the first reply, when a record may still be null.
struct CauseRow {
    std::string cause;
    // Returns the change from the place where this cause is expected to file it, or null when
    // nothing was filed there.
    std::function<ChangePtr()> filedIn;
    bool amountAddEffect;
    std::vector<std::string> events;  // the events the cause queues, in order (payload checked below)
    // An empty function means the payload is not checked for this row, even if the row does expect
    // an event.
    std::function<std::shared_ptr<IEventData>()> payload;  // the event's payload, when it carries one
    // Runs after the reply and the event checks; an empty function is skipped.
    std::function<void()> otherEffects;
    std::string follows;  // the command sent afterwards, if any
};

// Adds counters for the two attribution hooks to the feature fixture, so a row can tell that a
// claim was tracked exactly once.
class ChipsCausesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Also listens to names that no row of the table expects, such as Svr_ChipsUpdate,
        // Svr_BonusHourlyCollect and Svr_StoreBuySucess. A cause that wrongly raised one of them
        // would then show up in Heard() and fail its row.
        Listen({"Svr_ChipsUpdate", "Svr_BonusFacebookCollect", "Svr_BonusFreeCoinsCollect", "Svr_BonusDailyCollect",
                "Svr_BonusVideoCollect", "Svr_BonusBankruptCollect", "Svr_SpinCollectChallenge_CollectReward",
                "Svr_LuckyEggsChallenge_CollectReward", "Svr_LumoraChallenge_OpenCardResult", "Svr_BonusHourlyCollect",
                "Svr_StoreBuySucess"});
        // The hooks capture this fixture and count calls, so a second call for the same claim
        // would be seen as 2.
        attribution.rewardedVideo = [this] { ++rewardedVideoTracks; };
        attribution.bankruptBonus = [this] { ++bankruptTracks; };
    }

    int rewardedVideoTracks = 0;
    int bankruptTracks = 0;
};

// Builds the list of causes, then runs them all against one logged-in client, so records filed by
// earlier rows are still present when a later row is checked.
TEST_F(ChipsCausesTest, EveryCauseFilesItsChangeWithItsFeature) {
    // The zone reply dereferenced on the next line exists only after a login, so a failed login
    // has to end the test here.
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // A reference into the shared reply and not a copy: the rows below read through it the
    // counters that the client itself changes.
    auto& zone = *ClientBase::JoinZoneResp_N;
    zone.vedio_bonus_left_count = 3;
    zone.bankrupt_bonus_left_count = 2;
    zone.spin_collect_rewad = 9;
    // Leaves the command that follows eggBreak unanswered, so that no answer can change the record
    // before its row checks the refresh flag.
    Silence("eggBreakProgress");

    const std::vector<CauseRow> rows = {
        {"facebookBindingBonus",
         [] { return ChangeOf(ClientBase::Svr_BonusFacebookEventData_N); },
         true,
         {"Svr_BonusFacebookCollect"},
         [] { return ClientBase::Svr_BonusFacebookEventData_N; },
         [] { EXPECT_TRUE(ClientBase::Svr_BonusFacebookEventData_N->IsBonusFacebook); },
         ""},
        {"freeCoins",
         [] { return ChangeOf(ClientBase::Svr_BonusFreeCoinsEventData_N); },
         true,
         {"Svr_BonusFreeCoinsCollect"},
         [] { return ClientBase::Svr_BonusFreeCoinsEventData_N; },
         [] { EXPECT_TRUE(ClientBase::Svr_BonusFreeCoinsEventData_N->IsBonusFreeCoins); },
         ""},
        {"dailyBonusCollect",
         [] { return ChangeOf(ClientBase::Svr_BonusDailyCollectEventData_N); },
         true,
         {"Svr_BonusDailyCollect"},
         [] { return ClientBase::Svr_BonusDailyCollectEventData_N; },
         [] { EXPECT_TRUE(ClientBase::IsDailyBonusCollect); },
         ""},
        {"hourlyBonus",
         [] { return ChangeOf(ClientBase::Svr_BonusHourlyEventData_N); },
         true,
         {},
         nullptr,
         nullptr,
         ""},
        {"hourlyBonusSpin",
         [] { return ChangeOf(ClientBase::Svr_BonusHourlySpinEventData_N); },
         true,
         {},
         nullptr,
         nullptr,
         ""},
        {"claimVideoBonus",
         [] { return ChangeOf(ClientBase::Svr_BonusVideoEventData_N); },
         true,
         {"Svr_BonusVideoCollect"},
         [] { return ClientBase::Svr_BonusVideoEventData_N; },
         [&] {
             // The count was set to 3 before the loop and this cause occurs once in the table, so
             // one claim leaves 2.
             EXPECT_EQ(zone.vedio_bonus_left_count, 2);
             EXPECT_EQ(rewardedVideoTracks, 1);
         },
         ""},
        {"claimBankruptBonus",
         [] { return ChangeOf(ClientBase::Svr_BonusBankruptEventData_N); },
         true,
         {"Svr_BonusBankruptCollect"},
         [] { return ClientBase::Svr_BonusBankruptEventData_N; },
         [&] {
             // Starts at 2 and loses one for the single claim, in the same way as the video count.
             EXPECT_EQ(zone.bankrupt_bonus_left_count, 1);
             EXPECT_EQ(bankruptTracks, 1);
         },
         ""},
        {"dailyBonusPromote",
         [] { return ChangeOf(ClientBase::Svr_WheelSaleOfferSpinEventData_N); },
         true,
         {},
         nullptr,
         nullptr,
         ""},
        {"inboxMessageUpdate",
         [] { return ChangeOf(ClientBase::Svr_InboxMessageUpdateEventData_N); },
         true,
         {},
         nullptr,
         nullptr,
         ""},
        {"spin", [] { return ChangeOf(ClientBase::Svr_SpinEventData_N); }, false, {}, nullptr, nullptr, ""},
        {"levelUpBonus",
         [] { return ChangeOf(ClientBase::Svr_ExpsLevelUpEventData_N); },
         true,
         {},
         nullptr,
         nullptr,
         ""},
        {"spinCollectReward",
         [] { return ChangeOf(ClientBase::SpinCollectChallengeEventData_N); },
         true,
         {"Svr_SpinCollectChallenge_CollectReward"},
         nullptr,
         [&] { EXPECT_EQ(zone.spin_collect_rewad, 0); },
         ""},
        {"eggBreak",
         [] { return ChangeOf(ClientBase::LuckyEggsChallengeEventData_N); },
         true,
         {"Svr_LuckyEggsChallenge_CollectReward"},
         nullptr,
         [] { EXPECT_TRUE(ClientBase::LuckyEggsChallengeEventData_N->EggBreakProgressNeedRefresh); },
         "eggBreakProgress"},
        {"lumoraChallenge",
         [] { return ChangeOf(ClientBase::LumoraChallengeEventData_N); },
         true,
         {"Svr_LumoraChallenge_OpenCardResult"},
         nullptr,
         nullptr,
         ""},
        {"lumoraChallengeFinal",
         [] {
             // The final reward shares its record with lumoraChallenge but sits in a second field,
             // so ChangeOf, which reads the ordinary field, cannot be used.
             const auto& r = ClientBase::LumoraChallengeEventData_N;
             return r ? r->Svr_FinalChipsUpdateEventData_N : nullptr;
         },
         true,
         {},
         nullptr,
         nullptr,
         ""},
    };
    // These causes all file into the one store purchase record. From the second of them on the
    // record is already filled, so only the command and balance checks in the loop tell a new
    // change from the previous purchase's.
    std::vector<std::string> purchaseCauses = {"androidOrder",   "amazonOrder", "huaWeiOrder",
                                               "huaWeiNewOrder", "iosOrder",    "wsaOrder",
                                               "voduvOrder",     "webglOrder",  "huaWeiRestore"};
    // A copy of the table that the purchase rows are appended to. They expect no event, so a coin
    // update alone must not announce a purchase.
    std::vector<CauseRow> all = rows;
    for (const auto& cause : purchaseCauses) {
        all.push_back({cause,
                       [] { return ChangeOf(ClientBase::Svr_StoreBuySucessEventData_N); },
                       true,
                       {},
                       nullptr,
                       nullptr,
                       ""});
    }

    // Grows by 17 with each row, giving 1017 for the first and 1034 for the second. No two rows
    // share a balance, so a change left over from an earlier row cannot pass for the current one.
    std::int64_t balance = 1000;
    for (const auto& row : all) {
        SCOPED_TRACE(row.cause);
        ClearEvents();
        balance += 17;
        const auto update = Update(row.cause, 17, balance);
        Reply("updatechips", *update);

        // The zone's balance follows the update whatever its cause, besides the change being
        // filed.
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, balance);
        const ChangePtr change = row.filedIn();
        ASSERT_NE(change, nullptr);
        ASSERT_NE(change->UpdateChipsResp_N, nullptr);
        EXPECT_EQ(change->UpdateChipsResp_N->command, row.cause);
        EXPECT_EQ(change->UpdateChipsResp_N->finalChips, balance);
        // The change raised from the zone reply at login has this flag set; a change credited by a
        // cause does not.
        EXPECT_FALSE(change->IsToTar);
        // False for the spin row alone; the other rows, purchases included, expect the effect.
        EXPECT_EQ(change->IsAmountAddEffect, row.amountAddEffect);
        // Compares the whole list, so a row with no events also proves that none of the names
        // listened to was raised.
        EXPECT_EQ(Heard(), row.events);
        if (row.payload) {
            ASSERT_FALSE(payloads.empty());
            // Payloads are kept in step with events, so this is the payload of the last event. The
            // pointers are compared: the event must carry the stored record itself and not an
            // equal copy.
            EXPECT_EQ(payloads[events.size() - 1], row.payload());
        }
        if (row.otherEffects) row.otherEffects();
        if (!row.follows.empty()) {
            EXPECT_TRUE(ServerGot(row.follows));
        }
    }
}

// Runs without a login, so there is no zone reply at any point in this test.
TEST_F(ChipsCausesTest, EachUpdateLeavesANewChangeAndTheLatestWins) {
    Reply("updatechips", *Update("freeCoins", 10, 110));
    // Holding this pointer keeps the first change alive, so the second cannot be allocated at the
    // same address and make the inequality below fail by chance.
    const auto first = ClientBase::Svr_BonusFreeCoinsEventData_N->Svr_ChipsUpdateEventData_N;
    const auto record = ClientBase::Svr_BonusFreeCoinsEventData_N;
    Reply("updatechips", *Update("freeCoins", 20, 130));
    EXPECT_EQ(ClientBase::Svr_BonusFreeCoinsEventData_N, record);  // the record is kept
    EXPECT_NE(record->Svr_ChipsUpdateEventData_N, first);
    EXPECT_EQ(record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips, 20);
    // Without a zone reply the causes that write into it skip that write and still file and announce.
    Reply("updatechips", *Update("claimVideoBonus", 5, 135));
    EXPECT_EQ(Count("Svr_BonusVideoCollect"), 1u);
}

// The machine shows the spin's coin change once its reels have stopped; a prize, bonus or purchase credited after
// the spin's change and shown before it (a plain change is shown at once) must stay on the counter when the spin's
// change is shown. The machine's own pays (its jackpot, the level-up bonus) are shown after the spin's coins and
// stay out of them.
TEST_F(ChipsCausesTest, ChangesTakenBesideTheSpinCarryIntoTheSpinsChangeStillToBeShown) {
    // change is what the second update credits, and spinShowsFinal is the final balance the
    // pending spin must then hold. For lumoraChallenge 2084824 + 5000 gives 2089824; for
    // levelUpBonus and jackpot it stays 2084824.
    struct Case {
        const char* cause;
        std::int64_t change;
        std::int64_t spinShowsFinal;
    };
    // Note that chargeJackpot is carried into the spin, 2084824 + 250000 = 2334824, while jackpot
    // is not. The two causes must not be treated alike.
    const Case cases[] = {
        {"lumoraChallenge", 5000, 2089824}, {"lumoraChallengeFinal", 500000, 2584824},
        {"eggBreak", 12000, 2096824},       {"spinCollectReward", 30000, 2114824},
        {"androidOrder", 720000, 2804824},  {"hourlyBonus", 10000, 2094824},
        {"levelUpBonus", 40000, 2084824},   {"jackpot", 100000, 2084824},
        {"chargeJackpot", 250000, 2334824},
    };
    Silence("eggBreakProgress");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Each case starts with a new spin change, which replaces the one that took the previous
        // case's credit, so credits do not add up over the loop.
        Reply("updatechips", *Update("spin", 80, 2084824));
        Reply("updatechips", *Update(c.cause, c.change, 2084824 + c.change));
        // Looked up after the second reply, since it is that reply which raises the spin's final
        // balance.
        const auto spin = ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N;
        EXPECT_EQ(spin->finalChips, c.spinShowsFinal);
        EXPECT_EQ(spin->changeChips, 80) << "the spin's own change stays";
    }
    // The next spin's change is the server's again.
    Reply("updatechips", *Update("spin", -100, 2089724));
    // A credit of 250000 from the last case would give 2339724 here if it outlived the spin it was
    // carried into.
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips, 2089724);
}

// Such a change is read from the event's payload, as no feature record is there to hold it.
TEST_F(ChipsCausesTest, ACauseNoFeatureNamesIsAPlainCoinChange) {
    Reply("updatechips", *Update("Bet", -100, 900));
    ASSERT_THAT(Heard(), ElementsAre("Svr_ChipsUpdate"));
    const auto change = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->IsToTar);
    EXPECT_FALSE(change->IsAmountAddEffect);
    EXPECT_EQ(change->UpdateChipsResp_N->command, "Bet");
    // Cause texts compare exactly.
    ClearEvents();
    // Differs from the known cause freeCoins only in its first letter.
    Reply("updatechips", *Update("FreeCoins", 1, 901));
    EXPECT_THAT(Heard(), ElementsAre("Svr_ChipsUpdate"));
    // Depends on ClientBase's records being cleared between tests, because other tests here do
    // file a freeCoins change.
    EXPECT_EQ(ClientBase::Svr_BonusFreeCoinsEventData_N, nullptr);
}

// The screen goes on with a claim's coin update, which the server sends before the claim's answer; an hourly
// bonus's coin update carries nothing and its answer still counts.
TEST_F(ChipsCausesTest, AClaimIsAnsweredByItsCoinUpdate) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The second argument names an answer to leave out. The client sends heartbeats by itself once
    // logged in, and an unanswered one would otherwise keep this true.
    const auto awaits = [this] {
        return client->AwaitsAnswer(std::chrono::seconds(30), ClientBase::AnswerOf("heartbeat"));
    };
    // Once for each of the two claims sent below, so that the only answers are those the test
    // gives and their order is fixed.
    for (int claim = 0; claim < 2; ++claim) Silence("claimVideoBonus");
    Silence("hourlyBonus");

    client->Bonus_VideoClaim();
    ASSERT_TRUE(ServerGot("claimVideoBonus"));
    EXPECT_TRUE(awaits());
    Reply("updatechips", *Update("claimVideoBonus", 20, 120));
    EXPECT_FALSE(awaits());
    // The first claim's answer, after a second claim went out, leaves the second awaited.
    client->Bonus_VideoClaim();
    // The 2 asks for the second claim; without it the first claim, already received, would satisfy
    // the wait.
    ASSERT_TRUE(ServerGot("claimVideoBonus", 2));
    Reply("claimVideoBonus");
    EXPECT_TRUE(awaits());
    // The second claim now gets its coin update and then its own answer, after which nothing is
    // left outstanding.
    Reply("updatechips", *Update("claimVideoBonus", 20, 140));
    Reply("claimVideoBonus");
    EXPECT_FALSE(awaits());

    client->Bonus_Hourly();
    ASSERT_TRUE(ServerGot("hourlyBonus"));
    Reply("updatechips", *Update("hourlyBonus", 10, 150));
    EXPECT_TRUE(awaits());
}

// Two commands the screen waits on, sent together: the reply watchdog stands down at the first answer, while the
// second is still awaited; a command the screen does not wait on (the heartbeat) is not.
TEST_F(ChipsCausesTest, TheScreenAwaitsEachCommandThatArmedTheWatchdog) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // Asks only about commands the screen waits on, whereas AwaitsAnswer also counts the
    // heartbeat, as the next checks show.
    const auto screenAwaits = [this] { return client->AwaitsScreenAnswer(std::chrono::seconds(30)); };
    for (const char* command : {"items", "promoteInfo", "heartbeat"}) Silence(command);

    client->KeepConnection();
    ASSERT_TRUE(ServerGot("heartbeat"));
    EXPECT_FALSE(screenAwaits());
    EXPECT_TRUE(client->AwaitsAnswer(std::chrono::seconds(30)));

    client->Store_Items();
    client->Store_PromoteItems();
    ASSERT_TRUE(ServerGot("promoteInfo"));
    EXPECT_TRUE(client->IsConnectLostDetect);
    Reply("items");
    Frames(1);
    EXPECT_FALSE(client->IsConnectLostDetect);
    // The watchdog flag is already down while promoteInfo is still open, so the flag alone cannot
    // tell whether the screen has all its answers.
    EXPECT_TRUE(screenAwaits());
    Reply("promoteInfo");
    EXPECT_FALSE(screenAwaits());
    // The heartbeat is still unanswered at this point, so it has to be named as the exception for
    // this to be false.
    EXPECT_FALSE(client->AwaitsAnswer(std::chrono::seconds(30), ClientBase::AnswerOf("heartbeat")));
}

}  // namespace
}  // namespace nettest
