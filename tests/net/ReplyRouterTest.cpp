// The reply router's frame and the account, zone and lobby replies, fed with extension responses directly and,
// where the wire matters, through the local server.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "NetTestSupport.h"
#include "app/bus/EventNames.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_ExpsUpdateEventData.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/replies/Svr_UserInfoEventData.h"
#include "app/replies/Svr_UserInfoUpdateEventData.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ReplyRouterTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Listen({"Svr_Receive", "Svr_UserInfoUpdate", "Svr_ChipsUpdate", "Svr_ExpsUpdate", "Svr_ExpsLevelUp",
                EventName::LoginLoadingComplete, "Svr_GameRoomJoined", "Svr_UserInfo", "Svr_FavoMachinesData",
                "Svr_BonusFreeCoinsAlreadyCollected", "Svr_BonusFreeCoinsInvalid"});
    }

    void Reply(const std::string& cmd, realtime::ParamObjectPtr params) {
        realtime::Event e{std::string(realtime::EventType::ExtensionResponse)};
        e.Set("cmd", cmd);
        if (params) e.Set("params", std::move(params));
        client->OnExitnsion_Response(e);
        Frames(1);
    }

    static realtime::ParamObjectPtr ErrorParams(const std::string& text) {
        ProtoMessage::Error error;
        error.message = text;
        auto params = realtime::ParamObject::Create();
        params->PutByteArray("e", ProtoLoader::SerializeObject(error));
        return params;
    }

    std::vector<std::string> Others() const {
        std::vector<std::string> result;
        for (const auto& e : events) {
            if (e != "Svr_Receive") result.push_back(e);
        }
        return result;
    }

    std::shared_ptr<ProtoMessage::JoinZoneResp> Zone() {
        auto zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 5000;
        zone->exp = 30;
        zone->need_exp = 100;
        zone->game_level = 3;
        zone->hourly_bonus_cycle = 1;
        zone->hourly_bonus_count = 7;
        zone->hourly_bonus_left_time = 90'000;
        zone->user_info = std::make_shared<ProtoMessage::UserInfo>();
        zone->user_info->name = "Ana";
        return zone;
    }
};

TEST_F(ReplyRouterTest, ReceiveNoticeForEveryReplyButBroadcastNamedByItsCommand) {
    struct NoticeCase {
        const char* cmd;
        realtime::ParamObjectPtr params;
        std::size_t notices;
    };
    const std::vector<NoticeCase> cases = {
        {"broadcast", WithMessage(ProtoMessage::BroadcastMessage{}), 0},
        {"spin", WithMessage(ProtoMessage::SpinResp{}), 1},
        {"spin", ErrorParams("no luck"), 1},
        {"joinRoom", WithMessage(ProtoMessage::JoinRoomResp{}), 1},
        {"items", nullptr, 1},
        {"noSuchCommand", nullptr, 1},
        {"freeCoins", ErrorParams("bad"), 1},
    };
    for (const auto& c : cases) {
        events.clear();
        payloads.clear();
        Reply(c.cmd, c.params);
        EXPECT_EQ(Count("Svr_Receive"), c.notices) << c.cmd;
        if (c.notices == 0) continue;
        const auto notice = PayloadOf<CommonEventData>("Svr_Receive");
        ASSERT_TRUE(notice) << c.cmd;
        // Every reply names its command, so that it ends the wait of that command alone.
        EXPECT_EQ(notice->Name.value_or("none"), c.cmd);
    }
}

TEST_F(ReplyRouterTest, ExtremeHourlyTimesOfTheZoneReplySaturate) {
    struct Case {
        std::int32_t cycleHours;
        std::int64_t leftMillis;
        std::int32_t minutes;
        std::chrono::microseconds timeLeft;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int32_t>::max(), std::chrono::microseconds::max()},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int32_t>::min(), std::chrono::microseconds::min()},
        {2, 90'000, 120, std::chrono::microseconds(90'000'000)},
    };
    for (const auto& c : cases) {
        auto zone = Zone();
        zone->hourly_bonus_cycle = c.cycleHours;
        zone->hourly_bonus_left_time = c.leftMillis;
        Reply("joinZone", WithMessage(*zone));
        ASSERT_TRUE(ClientBase::BonusHourlyEventData_N) << c.cycleHours;
        EXPECT_EQ(ClientBase::BonusHourlyEventData_N->TimeSpanMinutesSet, c.minutes) << c.cycleHours;
        // The frame that delivered the reply has counted the time left down already, by at most a frame.
        const auto counted = c.timeLeft - ClientBase::BonusHourlyEventData_N->TimeLeft;
        EXPECT_GE(counted, std::chrono::microseconds::zero()) << c.cycleHours;
        EXPECT_LE(counted, std::chrono::milliseconds(100)) << c.cycleHours;
    }
}

TEST_F(ReplyRouterTest, CommandLogLineIsLeftOutForJackpotCommands) {
    Reply("zorediJackpot", WithMessage(ProtoMessage::ZorediJackpot{}));
    Reply("jackpotBroadcast", nullptr);
    Reply("noSuchCommand", nullptr);
    EXPECT_FALSE(Logged("OnExitnsion cmd zorediJackpot"));
    EXPECT_TRUE(Logged("OnExitnsion cmd jackpotBroadcast"));
    EXPECT_TRUE(Logged("OnExitnsion cmd noSuchCommand"));
}

TEST_F(ReplyRouterTest, FreeCoinsErrorsQueueTheirEventsIgnoringCase) {
    Reply("freeCoins", ErrorParams("Code INVALID or Already Collected"));
    EXPECT_THAT(Others(), ElementsAre("Svr_BonusFreeCoinsAlreadyCollected", "Svr_BonusFreeCoinsInvalid"));
    events.clear();
    Reply("freeCoins", ErrorParams("server busy"));
    EXPECT_THAT(Others(), IsEmpty());
    EXPECT_TRUE(Logged("OnExitnsion freeCoins error Params:"));
}

TEST_F(ReplyRouterTest, ErrorWinsOverPayloadAndStoresNothing) {
    auto params = ErrorParams("room closed");
    params->PutByteArray("b", Bytes(ProtoMessage::JoinRoomResp{}));
    Reply("joinRoom", params);
    EXPECT_FALSE(ClientBase::JoinRoomResp_N);
    EXPECT_THAT(Others(), IsEmpty());
}

TEST_F(ReplyRouterTest, MalformedBytesAreLoggedAndLeaveTheStateAsItWas) {
    const auto before = std::make_shared<ProtoMessage::JoinRoomResp>();
    ClientBase::JoinRoomResp_N = before;
    ClientBase::JoinZoneResp_N = Zone();
    const realtime::Bytes garbage = {0x0A, 0x7F, 0x01};  // a length past the end
    for (const char* cmd : {"joinRoom", "joinZone", "updatechips", "updateexp"}) {
        auto params = realtime::ParamObject::Create();
        params->PutByteArray("b", garbage);
        Reply(cmd, params);
        EXPECT_TRUE(Logged(std::string("OnExitnsion ") + cmd + " dropped")) << cmd;
    }
    EXPECT_EQ(ClientBase::JoinRoomResp_N, before);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, 5000);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->game_level, 3);
    EXPECT_THAT(Others(), IsEmpty());
}

TEST_F(ReplyRouterTest, MissingPayloadChangesNothing) {
    for (const char* cmd : {"joinZone", "joinRoom", "updatechips", "getUserProfile"}) Reply(cmd, nullptr);
    Reply("joinRoom", realtime::ParamObject::Create());
    EXPECT_FALSE(ClientBase::JoinZoneResp_N);
    EXPECT_FALSE(ClientBase::JoinRoomResp_N);
    EXPECT_FALSE(ClientBase::Svr_UserInfoEventData_N);
    EXPECT_THAT(Others(), IsEmpty());
    EXPECT_EQ(Count("Svr_Receive"), 5u);
}

TEST_F(ReplyRouterTest, ZoneReplyOpensTheDisplaysAndTheHourlyBonus) {
    CountingLogOut login;
    ScopedService<ILoginService> installed(&login);
    const int& logOuts = login.logOuts;
    int loginTracks = 0;
    std::vector<std::string> facebookTrack;
    attribution.loginSucess = [&] { ++loginTracks; };
    attribution.loginFacebook = [&](const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d) {
        facebookTrack = {a, b, c, d};
    };
    auto record = UserModel::Instance();
    record->UserID = "100007";
    record->FacebookUserId = "fb-9";
    record->FacebookEmail = "ana@example.com";
    // A social-binding bonus kept from earlier: the coin display opens without it.
    ClientBase::Svr_BonusFacebookEventData_N = std::make_shared<Svr_BonusFacebookEventData>();
    ClientBase::Svr_BonusFacebookEventData_N->IsBonusFacebook = true;
    ClientBase::Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    ClientBase::Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N =
        std::make_shared<ProtoMessage::UpdateChipsResp>();
    ClientBase::Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 800;

    Reply("joinZone", WithMessage(*Zone()));

    EXPECT_THAT(Others(), ElementsAre("Svr_UserInfoUpdate", "Svr_ChipsUpdate", "Svr_ExpsUpdate",
                                      EventName::LoginLoadingComplete));
    ASSERT_TRUE(ClientBase::JoinZoneResp_N);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->hourly_bonus_count, 4);
    const auto userInfo = PayloadOf<Svr_UserInfoUpdateEventData>("Svr_UserInfoUpdate");
    ASSERT_TRUE(userInfo && userInfo->UserInfo_N);
    EXPECT_EQ(userInfo->UserInfo_N, ClientBase::JoinZoneResp_N->user_info);
    const auto chips = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(chips && chips->UpdateChipsResp_N);
    EXPECT_TRUE(chips->IsToTar);
    EXPECT_FALSE(chips->IsAmountAddEffect);
    EXPECT_EQ(chips->UpdateChipsResp_N->command, "");
    EXPECT_EQ(chips->UpdateChipsResp_N->changeChips, 0);
    EXPECT_EQ(chips->UpdateChipsResp_N->finalChips, 5000 - 800);
    const auto exps = PayloadOf<Svr_ExpsUpdateEventData>("Svr_ExpsUpdate");
    ASSERT_TRUE(exps && exps->UpdateExpResp_N);
    EXPECT_TRUE(exps->IsToTar);
    EXPECT_FALSE(exps->UpdateExpResp_N->isupgrade);
    EXPECT_EQ(exps->UpdateExpResp_N->exp, 30);
    EXPECT_EQ(exps->UpdateExpResp_N->needexp, 100);
    EXPECT_EQ(exps->UpdateExpResp_N->gamelevel, 3);
    const auto& hourly = ClientBase::BonusHourlyEventData_N;
    ASSERT_TRUE(hourly);
    EXPECT_EQ(hourly->TimeSpanMinutesSet, 60);
    EXPECT_EQ(hourly->Index, 4);
    // One frame of the hourly countdown has run since the reply.
    EXPECT_EQ(hourly->TimeLeft, std::chrono::seconds(90) - std::chrono::milliseconds(22));
    EXPECT_EQ(MainController::GameStep, 10);
    EXPECT_EQ(loginTracks, 1);
    EXPECT_EQ(logOuts, 0);
    EXPECT_EQ(record->FacebookLoginedUserId, "fb-9");
    EXPECT_TRUE(record->FacebookLoginTrack);
    EXPECT_THAT(facebookTrack, ElementsAre("100007", "Ana", "fb-9", "ana@example.com"));
    // The diagnostic line does not show the e-mail.
    EXPECT_FALSE(Logged("ana@example.com"));
}

TEST_F(ReplyRouterTest, ZoneReplyWithASocialIdForgetsTheSocialIdentity) {
    CountingLogOut login;
    ScopedService<ILoginService> installed(&login);
    const int& logOuts = login.logOuts;
    auto record = UserModel::Instance();
    record->FacebookUserId = "fb-9";
    record->FacebookName = "Ana";
    record->FacebookEmail = "ana@example.com";
    record->FacebookAvaterUrl = "https://pictures.example/ana";
    auto zone = Zone();
    zone->sns_user_id = "fb-9";
    zone->email = "ana@example.com";
    Reply("joinZone", WithMessage(*zone));
    EXPECT_EQ(logOuts, 1);
    for (const auto* field : {&record->FacebookUserId, &record->FacebookLoginedUserId, &record->FacebookName,
                              &record->FacebookEmail, &record->FacebookAvaterUrl}) {
        EXPECT_EQ(*field, "");
    }
    EXPECT_FALSE(record->FacebookLoginTrack);
    EXPECT_FALSE(Logged("ana@example.com"));
    EXPECT_FALSE(Logged("<sns_user_id>fb-9"));
}

TEST_F(ReplyRouterTest, ExperienceUpdateCopiesIntoTheZoneAndReportsALevelUp) {
    std::vector<std::int32_t> levels;
    attribution.level = [&](std::int32_t level) { levels.push_back(level); };
    ProtoMessage::UpdateExpResp update;
    update.exp = 40;
    update.needexp = 200;
    update.gamelevel = 4;

    Reply("updateexp", WithMessage(update));  // no zone reply: events only
    EXPECT_THAT(Others(), ElementsAre("Svr_ExpsUpdate"));
    EXPECT_FALSE(ClientBase::Svr_ExpsLevelUpEventData_N);

    ClientBase::JoinZoneResp_N = Zone();
    events.clear();
    payloads.clear();
    update.isupgrade = true;
    Reply("updateexp", WithMessage(update));
    EXPECT_THAT(Others(), ElementsAre("Svr_ExpsUpdate", "Svr_ExpsLevelUp"));
    EXPECT_EQ(ClientBase::JoinZoneResp_N->game_level, 4);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->exp, 40);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->need_exp, 200);
    const auto exps = PayloadOf<Svr_ExpsUpdateEventData>("Svr_ExpsUpdate");
    ASSERT_TRUE(exps);
    EXPECT_FALSE(exps->IsToTar);
    const auto levelUp = ClientBase::Svr_ExpsLevelUpEventData_N;
    ASSERT_TRUE(levelUp);
    EXPECT_TRUE(levelUp->IsLevelUp);
    EXPECT_FALSE(levelUp->IsLevelUpEffect);
    EXPECT_EQ(levelUp->Svr_ExpsUpdateEventData_N, exps);
    EXPECT_THAT(levels, ElementsAre(4));

    // The record is kept: a later level-up reuses it.
    Reply("updateexp", WithMessage(update));
    EXPECT_EQ(ClientBase::Svr_ExpsLevelUpEventData_N, levelUp);
}

TEST_F(ReplyRouterTest, CoinUpdateSetsTheStoredCoinsWhateverItsCause) {
    ClientBase::JoinZoneResp_N = Zone();
    ProtoMessage::UpdateChipsResp update;
    update.command = "someCauseNobodyKnows";
    update.changeChips = 250;
    update.finalChips = 5250;
    Reply("updatechips", WithMessage(update));
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, 5250);
    ASSERT_TRUE(ClientBase::UpdateChipsResp_N);
    EXPECT_EQ(ClientBase::UpdateChipsResp_N->changeChips, 250);
}

TEST_F(ReplyRouterTest, ProfileAndFavouritesKeepTheirRecords) {
    ProtoMessage::GetUserProfileResp profile;
    profile.spin_times = 12;
    Reply("getUserProfile", WithMessage(profile));
    const auto kept = ClientBase::Svr_UserInfoEventData_N;
    ASSERT_TRUE(kept && kept->GetUserProfileResp_N);
    EXPECT_EQ(PayloadOf<Svr_UserInfoEventData>("Svr_UserInfo"), kept);
    profile.spin_times = 13;
    Reply("getUserProfile", WithMessage(profile));
    EXPECT_EQ(ClientBase::Svr_UserInfoEventData_N, kept);
    EXPECT_EQ(kept->GetUserProfileResp_N->spin_times, 13);

    ProtoMessage::FavouriteMachines favourites;
    favourites.codes = {3, 1};
    Reply("favouriteMachines", WithMessage(favourites));
    ASSERT_TRUE(ClientBase::Svr_FavoMachinesEventData_N &&
                ClientBase::Svr_FavoMachinesEventData_N->FavouriteMachines_N);
    EXPECT_THAT(ClientBase::Svr_FavoMachinesEventData_N->FavouriteMachines_N->codes, ElementsAre(3, 1));
    EXPECT_EQ(PayloadOf<Svr_FavoMachinesEventData>("Svr_FavoMachinesData"), ClientBase::Svr_FavoMachinesEventData_N);

    events.clear();
    Reply("editFavouriteMachines", nullptr);
    EXPECT_THAT(events, ElementsAre("Svr_Receive"));
}

TEST_F(ReplyRouterTest, ProfileEditNeedsAStoredZoneReply) {
    ProtoMessage::EditUserInfoResp edit;
    edit.name = "Bea";
    edit.avatar = "7";
    edit.about = "hi";
    Reply("editUserInfo", WithMessage(edit));
    EXPECT_THAT(Others(), IsEmpty());

    ClientBase::JoinZoneResp_N = Zone();
    Reply("editUserInfo", WithMessage(edit));
    EXPECT_THAT(Others(), ElementsAre("Svr_UserInfoUpdate"));
    const auto& info = ClientBase::JoinZoneResp_N->user_info;
    EXPECT_EQ(info->name, "Bea");
    EXPECT_EQ(info->avatar, "7");
    EXPECT_EQ(info->about, "hi");
}

TEST_F(ReplyRouterTest, RefusedSpinClaimsTheBankruptBonusOnlyWhileOneIsLeft) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    struct BankruptCase {
        const char* text;
        std::int32_t left;
        std::int32_t bonus;
        bool claims;
    };
    const std::vector<BankruptCase> cases = {
        {"No Enough Chips to spin", 2, 100000, true},
        {"no enough chips", 0, 100000, false},
        {"no enough chips", 2, 0, false},
        {"bet too high", 2, 100000, false},
    };
    for (const auto& c : cases) {
        ClientBase::JoinZoneResp_N->bankrupt_bonus_left_count = c.left;
        ClientBase::JoinZoneResp_N->bankrupt_bonus = c.bonus;
        server->Script().Queue("spin", {gameserver::ScriptStep::ErrorText("spin", c.text)});
        const std::size_t claimsBefore = game->Named("claimBankruptBonus").size();
        const std::size_t markersBefore = game->Named("favouriteMachines").size();
        const std::size_t noticesBefore = Count("Svr_Receive");
        client->SendCommand({"spin", ClientBase::CommandTarget::Room, false, ClientBase::CommandLog::None});
        ASSERT_TRUE(StepUntil([&] { return Count("Svr_Receive") > noticesBefore; })) << c.text;
        // A claim, when sent, reaches the server before a marker command sent after the reply.
        client->FavoMachines_Get();
        ASSERT_TRUE(StepUntil([&] { return game->Named("favouriteMachines").size() > markersBefore; }));
        EXPECT_EQ(game->Named("claimBankruptBonus").size() - claimsBefore, c.claims ? 1u : 0u) << c.text;
    }
}

}  // namespace
}  // namespace nettest
