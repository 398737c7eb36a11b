// The local server's bonus claims kept with the coins they pay: a claim whose coins the store refuses (a full
// disk, a locked file) is answered with an error and changes nothing; gift codes come from the configuration and
// pay once per player within their validity; the bankrupt bonus pays only below the bankrupt level, so many times
// a day; the social-binding bonus pays once per account; and every claim's mark outlives a restart of the server.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RecordingZone.h"
#include "StoreWriteLock.h"
#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameBonus.h"
#include "tools/gameserver/game/SlotsGameGiftCodes.h"
#include "tools/gameserver/game/SlotsGameWheelSale.h"

namespace {

using gameserver::SlotsGameBonus;
using gameserver::SlotsGameGiftCodes;
using Time = std::chrono::system_clock::time_point;

using WriteLock = gameservertest::StoreWriteLock;

realtime::ParamObjectPtr Code(const std::string& code) {
    ProtoMessage::FreeCoinsReq request;
    request.code = code;
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", ProtoLoader::SerializeObject(request));
    return params;
}

class BonusClaimsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-claims-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "players";
        zone = std::make_unique<gameservertest::RecordingZone>(file);
        Restart();
    }
    void TearDown() override {
        zone.reset();
        std::filesystem::remove_all(dir);
    }

    // A new server over the same store: the same player, nothing kept in memory.
    void Restart() {
        const std::string player = zone->current;
        zone = std::make_unique<gameservertest::RecordingZone>(file);
        zone->current = player;
        bonus = std::make_unique<SlotsGameBonus>();
        bonus->SetClock([this] { return now; });
        bonus->SetGiftCodes(SlotsGameGiftCodes::Read(
            R"([{"code": "WINTER", "coins": 75000, "from": "2024-12-01T00:00:00Z", "until": "2025-01-01T00:00:00Z"},
                {"code": "ALWAYS", "coins": 1000}])"));
    }
    void Command(const std::string& command, realtime::ParamObjectPtr params = realtime::ParamObject::Create()) {
        bonus->OnCommand(*zone, command, *params);
    }
    std::int64_t Chips() const { return zone->Player().Chips; }
    std::string ErrorOf(const std::string& command) const {
        for (auto it = zone->sent.rbegin(); it != zone->sent.rend(); ++it) {
            if (it->first != command) continue;
            const auto bytes = it->second->GetByteArray("e");
            return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
        }
        return "no answer";
    }
    void SetChips(std::int64_t chips) {
        auto player = zone->Player();
        player.Chips = chips;
        ASSERT_TRUE(zone->store.Update(player));
    }
    ProtoMessage::JoinZoneResp Login() {
        ProtoMessage::JoinZoneResp reply;
        bonus->DescribeZone(*zone, reply);
        return reply;
    }

    std::filesystem::path dir;
    std::filesystem::path file;
    Time now = std::chrono::sys_days(std::chrono::year(2024) / 12 / 24) + std::chrono::hours(9);
    std::unique_ptr<gameservertest::RecordingZone> zone;
    std::unique_ptr<SlotsGameBonus> bonus;
};

TEST_F(BonusClaimsTest, AClaimTheStoreRefusesIsAnsweredWithAnErrorAndChangesNothing) {
    SetChips(500);  // bankrupt
    const std::vector<std::pair<std::string, realtime::ParamObjectPtr>> claims = {
        {"hourlyBonus", realtime::ParamObject::Create()},        {"claimVideoBonus", realtime::ParamObject::Create()},
        {"claimBankruptBonus", realtime::ParamObject::Create()}, {"freeCoins", Code("WINTER")},
        {"dailyBonus", realtime::ParamObject::Create()},
    };
    for (const auto& [command, params] : claims) {
        SCOPED_TRACE(command);
        zone->sent.clear();
        {
            WriteLock full(file);
            ASSERT_TRUE(full.Locked());
            Command(command, params);
            EXPECT_EQ(ErrorOf(command), command + " not stored");
            ASSERT_EQ(zone->sent.size(), 1u) << "no coin update for coins that were not stored";
        }
        EXPECT_EQ(Chips(), 500);
        // Nothing of the refused claim was kept: once the store takes changes again it is granted.
        Command(command, params);
        EXPECT_EQ(ErrorOf(command), "");
        SetChips(500);
    }
}

TEST_F(BonusClaimsTest, ADaySpunAndNotCollectedOffersTheSameCollectAtTheNextLoginOnce) {
    // The slot and day count of the last "dailyBonus" answer.
    const auto spun = [this] {
        for (auto it = zone->sent.rbegin(); it != zone->sent.rend(); ++it) {
            if (it->first != "dailyBonus") continue;
            const auto bytes = it->second->GetByteArray("b");
            if (!bytes) return std::make_pair(-1, -1);
            const auto reply = ProtoLoader::DeserializeObject<ProtoMessage::DailyBonusResp>(*bytes);
            return std::make_pair(reply->bonus_index, reply->continue_days);
        }
        return std::make_pair(-1, -1);
    };
    SetChips(1000);
    Command("dailyBonus");
    ASSERT_EQ(spun(), std::make_pair(2, 0));  // 30,000 at streak 0
    {
        // The Collect comes while the store takes nothing (a full disk): refused, nothing paid.
        WriteLock full(file);
        ASSERT_TRUE(full.Locked());
        Command("dailyBonusCollect");
        EXPECT_EQ(ErrorOf("dailyBonusCollect"), "dailyBonusCollect not stored");
    }
    EXPECT_EQ(Chips(), 1000);
    // The client went away between the wheel and its Collect; the next login offers the day again, with the slot
    // it was spun on and its Collect, paid once.
    for (int login = 0; login < 2; ++login) {
        SCOPED_TRACE(login);
        Restart();
        EXPECT_TRUE(Login().daily_bonus_available);
        zone->sent.clear();
        Command("dailyBonus");
        EXPECT_EQ(ErrorOf("dailyBonus"), "");
        EXPECT_EQ(spun(), std::make_pair(2, 0));
    }
    Command("dailyBonusCollect");
    EXPECT_EQ(ErrorOf("dailyBonusCollect"), "");
    EXPECT_EQ(Chips(), 1000 + 30000);
    Restart();
    EXPECT_FALSE(Login().daily_bonus_available);
    for (const char* command : {"dailyBonus", "dailyBonusCollect"}) {
        Command(command);
        EXPECT_EQ(ErrorOf(command), "already collected") << command;
    }
    EXPECT_EQ(Chips(), 1000 + 30000);
    // The day offered again drew no new slot: the next day's is the second draw, its streak one on.
    now += std::chrono::days(1);
    Command("dailyBonus");
    EXPECT_EQ(spun(), std::make_pair(6, 1));  // 200,000 at streak 1 (x1)
    Command("dailyBonusCollect");
    EXPECT_EQ(Chips(), 1000 + 30000 + 200000);
}

TEST_F(BonusClaimsTest, ADamagedBonusStateIsKeptAndGrantsNothing) {
    const std::string damaged = R"({"giftCodes": "WINTER", "videoLeft": 5)";
    ASSERT_TRUE(zone->store.UpdateWithValue(zone->Player(), SlotsGameBonus::StateName, damaged));
    SetChips(0);
    EXPECT_EQ(Login().vedio_bonus_left_count, 0);
    for (const auto& [command, params] : std::vector<std::pair<std::string, realtime::ParamObjectPtr>>{
             {"claimVideoBonus", realtime::ParamObject::Create()},
             {"claimBankruptBonus", realtime::ParamObject::Create()},
             {"hourlyBonus", realtime::ParamObject::Create()},
             {"freeCoins", Code("WINTER")}}) {
        SCOPED_TRACE(command);
        Command(command, params);
        EXPECT_NE(ErrorOf(command), "");
    }
    EXPECT_EQ(Chips(), 0);
    EXPECT_EQ(zone->store.FindValue(zone->current, SlotsGameBonus::StateName), damaged);
}

TEST_F(BonusClaimsTest, GiftCodesComeFromTheConfigurationAndPayOncePerPlayerWithinTheirValidity) {
    const std::int64_t start = Chips();
    for (const char* invented : {"", "winter", "WINTER ", "SUMMER", "ALWAYSX"}) {
        SCOPED_TRACE(invented);
        Command("freeCoins", Code(invented));
        EXPECT_EQ(ErrorOf("freeCoins"), "invalid code");
    }
    EXPECT_EQ(Chips(), start);

    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "");
    EXPECT_EQ(zone->Last<ProtoMessage::UpdateChipsResp>("updatechips")->command, "freeCoins");
    EXPECT_EQ(Chips(), start + 75000);
    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "already collected");
    Restart();
    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "already collected") << "a used code stays used across a restart";
    EXPECT_EQ(Chips(), start + 75000);

    // Another player may use it too, but not once it has expired.
    zone->Add();
    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "");
    zone->Add();
    now = std::chrono::sys_days(std::chrono::year(2025) / 1 / 1);
    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "invalid code");
    now = std::chrono::sys_days(std::chrono::year(2024) / 11 / 30);
    Command("freeCoins", Code("WINTER"));
    EXPECT_EQ(ErrorOf("freeCoins"), "invalid code") << "not yet valid";
}

TEST_F(BonusClaimsTest, AGiftCodeListThatBreaksItsRulesIsRefusedWhole) {
    const std::vector<std::string> lists = {
        R"({"code": "A", "coins": 1})",
        R"([{"coins": 1}])",
        R"([{"code": "", "coins": 1}])",
        R"([{"code": "A", "coins": 0}])",
        R"([{"code": "A", "coins": "100"}])",
        R"([{"code": "A", "coins": 1}, {"code": "A", "coins": 2}])",
        R"([{"code": "A", "coins": 1, "until": "2025-01-01"}])",
        R"([{"code": "A", "coins": 1, "from": "2025-01-02T00:00:00Z", "until": "2025-01-01T00:00:00Z"}])",
        "[{\"code\": \"" + std::string(SlotsGameGiftCodes::MaxCodeLength + 1, 'A') + "\", \"coins\": 1}]",
        "not json",
        // A year past what the server's clock holds, and one before it starts.
        R"([{"code": "A", "coins": 1, "from": "4052-03-01T00:00:00Z"}])",
        R"([{"code": "A", "coins": 1, "until": "2201-01-01T00:00:00Z"}])",
        R"([{"code": "A", "coins": 1, "from": "1969-12-31T23:59:59Z"}])",
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list);
        EXPECT_THROW(SlotsGameGiftCodes::Read(list), std::runtime_error);
    }
    // The first and the last year it holds are taken.
    EXPECT_EQ(SlotsGameGiftCodes::Read(R"([{"code": "A", "coins": 1, "from": "1970-01-01T00:00:00Z",
                                           "until": "2200-12-31T23:59:59Z"}])")
                  .size(),
              1u);
}

TEST_F(BonusClaimsTest, TheBankruptBonusPaysOnlyBelowTheBankruptLevelSoManyTimesADay) {
    Command("claimBankruptBonus");
    EXPECT_EQ(ErrorOf("claimBankruptBonus"), "not bankrupt");
    SetChips(SlotsGameBonus::DefaultBankruptBelow);
    Command("claimBankruptBonus");
    EXPECT_EQ(ErrorOf("claimBankruptBonus"), "not bankrupt") << "the level itself is not below it";
    for (int i = 0; i < SlotsGameBonus::BankruptBonusCount; ++i) {
        SetChips(0);
        Command("claimBankruptBonus");
        EXPECT_EQ(ErrorOf("claimBankruptBonus"), "");
        EXPECT_EQ(Chips(), SlotsGameBonus::BankruptBonus);
        EXPECT_EQ(Login().bankrupt_bonus_left_count, SlotsGameBonus::BankruptBonusCount - 1 - i);
    }
    SetChips(0);
    Command("claimBankruptBonus");
    EXPECT_EQ(ErrorOf("claimBankruptBonus"), "no bankrupt bonus left");
    now += std::chrono::days(1);
    EXPECT_EQ(Login().bankrupt_bonus_left_count, SlotsGameBonus::BankruptBonusCount);
    Command("claimBankruptBonus");
    EXPECT_EQ(ErrorOf("claimBankruptBonus"), "");
}

TEST_F(BonusClaimsTest, AfterARestartTheBonusesClaimedPayNothingNew) {
    Command("dailyBonus");
    Command("dailyBonusCollect");
    Command("hourlyBonus");
    for (int i = 0; i < SlotsGameBonus::VideoBonusCount; ++i) Command("claimVideoBonus");
    for (int i = 0; i < SlotsGameBonus::BankruptBonusCount; ++i) {
        SetChips(0);
        Command("claimBankruptBonus");
    }
    ProtoMessage::InboxMessageUpdateReq collect;
    collect.id = 2;  // the coin gift
    collect.type = 2;
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", ProtoLoader::SerializeObject(collect));
    Command("inboxMessageUpdate", params);
    ASSERT_EQ(ErrorOf("inboxMessageUpdate"), "");
    const std::int64_t claimed = Chips();

    Restart();
    SetChips(0);
    const auto zoneReply = Login();
    EXPECT_FALSE(zoneReply.daily_bonus_available);
    EXPECT_EQ(zoneReply.vedio_bonus_left_count, 0);
    EXPECT_EQ(zoneReply.bankrupt_bonus_left_count, 0);
    EXPECT_EQ(zoneReply.hourly_bonus_left_time, 3600 * 1000);
    EXPECT_EQ(zoneReply.hourly_bonus_count, 1);
    Command("dailyBonus");
    EXPECT_EQ(ErrorOf("dailyBonus"), "already collected");
    Command("hourlyBonus");
    EXPECT_EQ(ErrorOf("hourlyBonus"), "not ready");
    Command("claimVideoBonus");
    EXPECT_EQ(ErrorOf("claimVideoBonus"), "no video bonus left");
    Command("claimBankruptBonus");
    EXPECT_EQ(ErrorOf("claimBankruptBonus"), "no bankrupt bonus left");
    Command("inboxMessageUpdate", params);
    EXPECT_EQ(ErrorOf("inboxMessageUpdate"), "unknown message");
    EXPECT_EQ(Chips(), 0);
    EXPECT_GT(claimed, 0);

    // The timers still run: an hour on, the hourly bonus is ready again.
    now += std::chrono::hours(1);
    Restart();
    Command("hourlyBonus");
    EXPECT_EQ(ErrorOf("hourlyBonus"), "");
}

TEST_F(BonusClaimsTest, APaidSaleWheelSpinOutlivesARestartAndIsPlayedOnce) {
    using gameserver::SlotsGameWheelSale;
    // The purchase stores its spin with its coins, as the store's order does.
    ASSERT_EQ(zone->store.CreditOrder(zone->current, "GPA.W9", "com.quintaro.slots.coins103", 0, nullptr,
                                      std::make_pair(std::string(SlotsGameWheelSale::StateName),
                                                     SlotsGameWheelSale::WithPaidSpin(zone->store, zone->current))),
              gameserver::PlayerStore::Credit::Credited);
    Restart();
    ProtoMessage::JoinZoneResp reply;
    SlotsGameWheelSale::Describe(zone->store, zone->current, reply);
    EXPECT_TRUE(reply.daily_bonus_available2);
    const std::int64_t before = Chips();
    SlotsGameWheelSale::Spin(*zone);
    EXPECT_EQ(ErrorOf("dailyBonusPromote"), "");
    EXPECT_GT(Chips(), before);
    Restart();
    SlotsGameWheelSale::Spin(*zone);
    EXPECT_EQ(ErrorOf("dailyBonusPromote"), "no paid spin");
}

}  // namespace

TEST_F(BonusClaimsTest, TheSocialBindingBonusIsPaidOncePerAccountBeforeTheZoneReply) {
    // A login of the whole game over the same store: its messages in order, and the zone reply.
    const auto login = [this](std::int64_t amount) {
        gameserver::SlotsGame game(std::vector<gameserver::SlotsGame::Machine>{});
        game.BonusSide().SetSocialBindingBonus(amount);
        zone->sent.clear();
        game.OnLogin(*zone, false);
        std::vector<std::string> commands;
        for (const auto& [command, params] : zone->sent) commands.push_back(command);
        return std::make_pair(commands, zone->Last<ProtoMessage::JoinZoneResp>("joinZone"));
    };
    const auto paid = [this] {
        const auto update = zone->Last<ProtoMessage::UpdateChipsResp>("updatechips");
        return update != nullptr && update->command == SlotsGameBonus::SocialBindingCause ? update->changeChips : 0;
    };
    SetChips(1000);

    // A guest is offered the configured amount and paid nothing.
    auto [commands, reply] = login(40'000);
    EXPECT_EQ(reply->facebook_binding_bonus, 40'000);
    EXPECT_EQ(paid(), 0);

    // A bonus the store refuses is not paid but answered as refused, and the next login with the social id pays it.
    zone->socialId = "1001";
    {
        WriteLock full(file);
        ASSERT_TRUE(full.Locked());
        login(40'000);
    }
    EXPECT_EQ(paid(), 0);
    EXPECT_EQ(ErrorOf(SlotsGameBonus::SocialBindingCause), std::string(SlotsGameBonus::SocialBindingCause) + " not stored");
    EXPECT_EQ(Chips(), 1000);
    std::tie(commands, reply) = login(40'000);
    EXPECT_EQ(paid(), 40'000);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.back(), "joinZone");
    EXPECT_NE(std::find(commands.begin(), commands.end(), "updatechips"), commands.end());
    EXPECT_EQ(reply->chips, 41'000) << "the zone reply carries the coins stored with the bonus";
    EXPECT_EQ(reply->facebook_binding_bonus, 0) << "nothing more is offered to an account that had it";

    // Never twice for the account, after a restart too; another account gets its own.
    Restart();
    zone->socialId = "1001";
    std::tie(commands, reply) = login(40'000);
    EXPECT_EQ(paid(), 0);
    EXPECT_EQ(Chips(), 41'000);
    zone->Add();
    login(25'000);
    EXPECT_EQ(paid(), 25'000);
    // With an amount of 0 there is no bonus to offer or pay.
    zone->Add();
    std::tie(commands, reply) = login(0);
    EXPECT_EQ(paid(), 0);
    EXPECT_EQ(reply->facebook_binding_bonus, 0);
}
