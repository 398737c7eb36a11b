// The connection chain against the local server: guest login, the zone reply's events, breadcrumbs, the device
// credential, the heartbeat, restarts and the chain's failures.

#include <gmock/gmock.h>

#include <regex>

#include "NetTestSupport.h"
#include "app/bus/EventNames.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/StartupStepEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "net/DeviceAccount.h"
#include "net/NetEvents.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/securestore/SecureStore.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(NetTest, GuestLoginStoresTheServersIdAndQueuesTheZoneEventsInOrder) {
    Listen({"Svr_UserInfoUpdate", "Svr_ChipsUpdate", "Svr_ExpsUpdate", EventName::LoginLoadingComplete});
    const auto record = UserModel::Instance();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->UserID, "");

    client->LoginReq_Initial(false);
    client->Connection();
    // The frame in which the server's id arrives also saves the record.
    bool savedInLoginFrame = false;
    ASSERT_TRUE(StepUntil([&] {
        if (record->UserID.value_or("").empty()) return false;
        savedInLoginFrame = storage->Contains(UserModel::StorageKey);
        return true;
    }));
    EXPECT_TRUE(savedInLoginFrame);
    ASSERT_TRUE(StepUntil([&] { return Count(EventName::LoginLoadingComplete) == 1; }));

    EXPECT_THAT(events, ElementsAre("Svr_UserInfoUpdate", "Svr_ChipsUpdate", "Svr_ExpsUpdate",
                                    EventName::LoginLoadingComplete));
    EXPECT_EQ(MainController::GameStep, 10);
    EXPECT_TRUE(
        std::regex_match(MainController::GameStepMsg,
                         std::regex(R"(\[1-[0-9.]+\]\[2-[0-9.]+\]\[3-\]\[4-[0-9.]+\]\[5-[0-9.]+\]\[6-[0-9.]+\])")))
        << MainController::GameStepMsg;

    const auto player = server->Players().Find(*record->UserID);
    ASSERT_TRUE(player) << *record->UserID;
    EXPECT_EQ(player->DeviceId, "device-7");  // the login request reached the server under "b"
    ASSERT_TRUE(ClientBase::JoinZoneResp_N);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, player->Chips);
    const auto chips = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(chips && chips->UpdateChipsResp_N);
    EXPECT_TRUE(chips->IsToTar);
    EXPECT_EQ(chips->UpdateChipsResp_N->finalChips, player->Chips);
    ASSERT_TRUE(ClientBase::BonusHourlyEventData_N);
    // The server's cycle of one hour, in minutes.
    EXPECT_EQ(ClientBase::BonusHourlyEventData_N->TimeSpanMinutesSet, 60);

    // The credential went to secure storage and nowhere else.
    const auto credential = securestore::SecureStore(NetSettings::CredentialPath()).Get("credential");
    ASSERT_TRUE(credential && !credential->empty());
    EXPECT_EQ(gameserver::PlayerStore::HashCredential(*credential), player->CredentialHash);
    for (const auto& line : logs) EXPECT_THAT(line, ::testing::Not(HasSubstr(*credential)));
    EXPECT_EQ(SerializerHelper::Serialize(*record).find(*credential), std::string::npos);

    // The first logged-in frame sent the heartbeat.
    EXPECT_TRUE(StepUntil([&] { return !game->Named("heartbeat").empty(); }));
}

TEST_F(NetTest, ReturningPlayerLogsInAgainWithTheStoredCredentialAndTheOldSessionCloses) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const std::string firstId = UserModel::Instance()->UserID.value_or("");
    ASSERT_FALSE(firstId.empty());
    ASSERT_TRUE(StepUntil([&] { return server->OnlinePlayers() == 1; }));

    // The reset that begins a new login.
    client->UnIntial();
    EXPECT_FALSE(ClientBase::JoinZoneResp_N);
    EXPECT_FALSE(client->SocketClient);
    ASSERT_TRUE(ServerReaches([&] { return server->OnlinePlayers() == 0; }));

    client->Intial();
    client->LoginReq_Initial(false);
    client->Connection();
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
    EXPECT_EQ(UserModel::Instance()->UserID, firstId);
    EXPECT_EQ(server->Players().Count(), 1u);
}

// The server makes a new account for an id it does not know; a process killed right after the frame of the login
// answer must find the new id on disk, or the next start would make yet another account and orphan this one.
TEST_F(NetTest, TheServersNewIdIsOnDiskInTheFrameOfTheLoginAnswer) {
    auto record = UserModel::Instance();
    record->UserID = "old-id";
    UserModel::Save(true);
    client->LoginReq_Initial(false);
    client->Connection();
    ASSERT_TRUE(StepUntil([&] { return record->UserID != "old-id"; }));
    const std::string newId = record->UserID.value_or("");
    ASSERT_FALSE(newId.empty());

    // What a new process reads from the data folder.
    engine::PlayerPrefs::SetDataFolder(folder.string());
    const auto stored = Storage("__data").Get<UserModel>(UserModel::StorageKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserID, newId);
    EXPECT_EQ(engine::PlayerPrefs::GetString(UserModel::UserIdKey), newId);
}

// The zone's reply may come in the batch of events that brings the login's answer: what it starts (the top bar's
// challenge requests) finds the client logged in, not only from the frame after.
TEST_F(NetTest, TheClientCountsAsLoggedInWhenTheZonesReplyComes) {
    std::optional<bool> loggedInAtReply;
    Dispatcher::Register(EventName::LoginLoadingComplete,
                         Dispatcher::DispatchEventHandler(this, "logged-in at the zone's reply",
                                                          [this, &loggedInAtReply](std::shared_ptr<IEventData>) {
                                                              loggedInAtReply = client->IsConnectedLogined;
                                                              return nullptr;
                                                          }));
    GuestLogin();
    ASSERT_TRUE(loggedInAtReply.has_value());
    EXPECT_TRUE(*loggedInAtReply);
}

// The account is the server's pair of user id and credential in secure storage: another server's login keeps its
// own pair, a record that lost its id finds the account again, and a store from before the id was kept gets it.
TEST_F(NetTest, EachServersAccountIsKeptApartAndARecordWithoutItsIdFindsTheAccountAgain) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    const auto record = UserModel::Instance();
    const std::string firstId = record->UserID.value_or("");
    const auto own = [] { return securestore::SecureStore(NetSettings::CredentialPath(std::string())); };
    const std::string credential = own().Get(DeviceAccount::CredentialKey).value_or("");
    ASSERT_FALSE(credential.empty());
    EXPECT_EQ(own().Get(DeviceAccount::UserKey), firstId);
    const auto loginAgain = [&] {
        client->UnIntial();
        ASSERT_TRUE(ServerReaches([&] { return server->OnlinePlayers() == 0; }));
        client->Intial();
        client->LoginReq_Initial(false);
        client->Connection();
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }));
    };

    // The preferences could not be read: a new record without an id.
    record->UserID = "";
    ASSERT_NO_FATAL_FAILURE(loginAgain());
    EXPECT_EQ(record->UserID, firstId);

    // Another server: an account of its own (here the same server under another name, so it makes a new one).
    NetSettings::AccountServer = "elsewhere.example:8443";
    ASSERT_NO_FATAL_FAILURE(loginAgain());
    const std::string elsewhereId = record->UserID.value_or("");
    EXPECT_NE(elsewhereId, firstId);
    EXPECT_NE(NetSettings::CredentialPath(), own().File());
    EXPECT_EQ(securestore::SecureStore(NetSettings::CredentialPath()).Get(DeviceAccount::UserKey), elsewhereId);
    EXPECT_EQ(own().Get(DeviceAccount::CredentialKey), credential);
    NetSettings::AccountServer.clear();
    ASSERT_NO_FATAL_FAILURE(loginAgain());
    EXPECT_EQ(record->UserID, firstId);

    // A store written before the user id was kept: the record's id goes beside the credential.
    ASSERT_TRUE(own().Remove(DeviceAccount::UserKey));
    ASSERT_NO_FATAL_FAILURE(loginAgain());
    EXPECT_EQ(record->UserID, firstId);
    EXPECT_EQ(own().Get(DeviceAccount::UserKey), firstId);
    EXPECT_EQ(own().Get(DeviceAccount::CredentialKey), credential);
    EXPECT_EQ(server->Players().Count(), 2u);
}

TEST_F(NetTest, ChainFailuresLeaveTheirBreadcrumb) {
    struct FailureCase {
        const char* name;
        std::function<void()> arrange;
        const char* suffix;
    };
    const std::vector<FailureCase> cases = {
        {"connection refused", [this] { server->Stop(); }, "_OnSfsConnectionErr]"},
        {"chain not pinned", [] { NetSettings::SocketPinnedKeys = {std::string(64, '0')}; }, "_OnCryptoInitErr]"},
        {"wrong credential",
         [this] {
             const auto issued = server->Players().Create("device-7");
             UserModel::Instance()->UserID = issued.record.Id;
             securestore::SecureStore(NetSettings::CredentialPath()).Set("credential", "not-the-credential");
         },
         "_OnSfsLoginErr]"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        c.arrange();
        client->LoginReq_Initial(false);
        client->Connection();
        const bool ended = StepUntil([&] {
            return MainController::GameStepMsg.size() >= std::strlen(c.suffix) &&
                   MainController::GameStepMsg.ends_with(c.suffix);
        });
        EXPECT_TRUE(ended) << c.name << ": " << MainController::GameStepMsg;
        EXPECT_FALSE(ClientBase::JoinZoneResp_N) << c.name;
    }
}

TEST_F(NetTest, ZoneErrorAppendsItsBreadcrumbAndQueuesNoLoadingComplete) {
    Listen({EventName::LoginLoadingComplete, "Svr_Receive"});
    server->Script().Queue("login", {gameserver::ScriptStep::ErrorText("joinZone", "zone closed")});
    client->LoginReq_Initial(false);
    client->Connection();
    ASSERT_TRUE(StepUntil([] { return MainController::GameStepMsg.ends_with("_JoinZoneErr]"); }))
        << MainController::GameStepMsg;
    Frames(2);
    EXPECT_EQ(Count(EventName::LoginLoadingComplete), 0u);
    EXPECT_FALSE(ClientBase::JoinZoneResp_N);
    EXPECT_EQ(MainController::GameStep, 6);
    EXPECT_TRUE(std::regex_search(MainController::GameStepMsg, std::regex(R"(\[6-[0-9.]+_JoinZoneErr\]$)")));
}

// The start-up steps as the bus carries them: step number and, for a failed step, its reason.
std::vector<std::string> HeardSteps(const std::vector<std::shared_ptr<IEventData>>& payloads) {
    std::vector<std::string> steps;
    for (const auto& payload : payloads) {
        const auto step = std::dynamic_pointer_cast<StartupStepEventData>(payload);
        if (!step) continue;
        steps.push_back(std::to_string(step->Step) + (step->FailureReason ? " " + *step->FailureReason : ""));
    }
    return steps;
}

TEST_F(NetTest, EveryStartUpStepAndAFailedStepAreRaisedOnTheBus) {
    Listen({NetEvents::StartupStep});
    client->LoginReq_Initial(false);
    client->Connection();
    ASSERT_TRUE(StepUntil([] { return MainController::GameStep == 10; }));
    Frames(1);
    EXPECT_THAT(HeardSteps(payloads), ElementsAre("1", "2", "3", "4", "5", "6", "10"));

    TearDown();
    SetUp();
    events.clear();
    payloads.clear();
    Listen({NetEvents::StartupStep});
    server->Script().Queue("login", {gameserver::ScriptStep::ErrorText("joinZone", "zone closed")});
    client->LoginReq_Initial(false);
    client->Connection();
    ASSERT_TRUE(StepUntil([] { return MainController::GameStepMsg.ends_with("_JoinZoneErr]"); }));
    Frames(1);
    EXPECT_THAT(HeardSteps(payloads), ElementsAre("1", "2", "3", "4", "5", "6", "6 JoinZoneErr"));
}

TEST_F(NetTest, ServerLogoutDisconnectsAndEmptiesTheZoneName) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Unconnection"});
    server->Push(UserModel::Instance()->UserID.value_or(""),
                 {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Logout)});
    ASSERT_TRUE(StepUntil([&] { return Count("Unconnection") == 1; }));
    EXPECT_TRUE(client->zoneName.empty());
    Frames(1);
    EXPECT_FALSE(client->IsConnectedLogined);
}

}  // namespace
}  // namespace nettest
