#pragma once
// The game-server client: one long-lived component (through its subclass ClientGameSlot, whose Instance every
// other part of the app uses) that owns the socket client, runs the chain connection -> encryption handshake ->
// login -> zone join, sends every server command through one envelope and routes every reply into the shared
// server state below and onto the bus.
//
// Frame step, in this order: the logged-in flag is recomputed, the heartbeat is counted, the reply watchdog steps,
// the socket client's queued events are handled (every socket listener runs here, on the main thread), and the
// countdowns of the stored records run. The fixed-rate step counts down the jackpot timers.
//
// Shared server state: the static fields hold what the server told the client, one copy per process, read directly
// by screens and machines. Objects start absent (every reader allows for that) except OrderReq and
// JackpotTimeDelta; UnIntial clears the login's records at the start of every login and keeps the rest. A record
// that replies keep is created by the first reply that needs it and only its fields change afterwards. The shell
// below reads and steers part of it through IClientState (ClientSharedState), installed when a client wakes.
//
// Sending: a sender queues "Svr_Send" when its command raises it (also when it then sends nothing), sends nothing
// and logs nothing while the client is not logged in, puts the command's message bytes under "b" of a new
// parameter object (no "b" for a command without a message; zero bytes for a message with every field at its
// default), targets the zone or the last joined room (the zone when no room is joined) and writes its log line
// after handing the request over. Log lines that carry messages show them with secrets and personal data masked.
//
// Replies: one extension-response handler reads "cmd" and "params", queues "Svr_Receive" (not for "broadcast";
// named "spin" for the spin reply only), handles an error under "e", and otherwise hands the reply to the handler
// of its command's family. A reply without "b" where a message is expected, or whose bytes do not decode, changes
// nothing (the latter is logged); an unknown command only leaves its log line.
//
// Login: a device that holds no account on the server logs in with an empty name and receives its id and a
// device credential in the login answer; both go to secure storage as that server's account (DeviceAccount),
// the credential never to the player record or a log, and later logins send that id and credential.
//
// Start-up (Connection): the watchdog is armed, the remote configuration is downloaded until one is in force (an
// attempt every 6 s), the update gate may hold the start-up, then the server list is fetched under the pinned
// check of CerCheck_Util and a server chosen by weight (the default host with ports 9872 and 8442 when the list
// is missing, refused or unusable) before the socket client connects. The list's completion runs on the
// request's worker thread and publishes the text before the flag; everything else runs on the main thread. A
// new Connection replaces the start-up routine of the one before.
//
// Liveness: a heartbeat every 120 s while logged in; the reply watchdog shows the lost-connection screen when no
// answer follows a "Svr_Send" within 15 s (or the longer time a caller set directly); a lost connection that the
// client did not ask for shows it at once unless a loading screen is up.

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"

namespace realtime {
class Client;
class Event;
class ParamObject;
class Room;
}  // namespace realtime

namespace https {
class HttpsRequest;
class HttpsResponse;
}  // namespace https

namespace slotdef {
struct FeatureRecord;
struct PoolRecord;
}  // namespace slotdef

class BetEventData;
class BonusHourlyEventData;
class BonusVideoEventData;
class JackpotBroadcastEventData;
class LuckyEggsChallengeEventData;
class LumoraChallengeEventData;
class PurchasingProblemsEventData;
class SlotMachineConfig;
class SlotMachineData;
class SpinCollectChallengeEventData;
class SpinEventData;
class StoreSpecialTimeLimitEventData;
class Svr_BonusBankruptEventData;
class Svr_BonusDailyCollectEventData;
class Svr_BonusFacebookEventData;
class Svr_BonusFreeCoinsEventData;
class Svr_BonusHourlyEventData;
class Svr_BonusHourlySpinEventData;
class Svr_BonusVideoEventData;
class Svr_ExpsLevelUpEventData;
class Svr_FavoMachinesEventData;
class Svr_InboxMessageUpdateEventData;
class Svr_SpinEventData;
class Svr_StoreBuySucessEventData;
class Svr_UserInfoEventData;
class Svr_WheelSaleOfferSpinEventData;
class WinnerChallengeGetTokenEventData;
class WinnerChallengeProgressEventData;

class ClientBase : public engine::Component {
public:
    using RoomPtr = std::shared_ptr<realtime::Room>;
    using ParamObjectPtr = std::shared_ptr<realtime::ParamObject>;
    using EventResult = std::shared_ptr<IEventData>;

    // ---- constants
    static constexpr double RetryDelayDef = 30.0;
    static constexpr float KeepConnectionDelay_Default = 120.0f;
    static constexpr float ConnectLostDelaySet = 15.0f;
    static constexpr std::string_view Normal_Suffix = "_1";
    static constexpr std::string_view ZoneName = "tq-slots";
    static constexpr int DefaultPort = 9872;
    static constexpr int DefaultHttpsPort = 8442;

    // ---- instance fields
    std::int32_t TestDataIndex = 0;
    std::optional<std::vector<std::string>> TestDataList;
    std::optional<std::string> TestDataEX;
    std::int32_t TestQuickEnterSlotIndex = 0;
    std::unique_ptr<realtime::Client> SocketClient;
    std::string ServerUrl;
    std::string ServerUrl_Data;
    std::string url;
    std::int32_t portId = DefaultPort;
    std::string zoneName = std::string(ZoneName);
    std::int32_t httpsPort = DefaultHttpsPort;
    std::int32_t weight = 100;
    bool IsConnectedLogined = false;
    double RetryDelay = 0;
    bool isRetry = false;
    bool isResume = false;
    float KeepConnectionDelay = 0;
    // Written by the server-list request's completion, which may run on another thread.
    std::atomic<bool> ServerUrl_Complete{false};
    std::optional<std::string> _jackportSource;
    std::vector<std::string> CMD_NeedReceiveList;
    bool IsConnectLostDetect = false;
    float ConnectLostDelay = 0;
    // A command sent on this connection whose answer (AnswerOf) has not come, sent within the last `patience` of
    // wall-clock time. Only commands with an answer count, and one whose answer is lost or never sent stops
    // counting after `patience`. An answer named `except` does not count. A claim whose coin update carries its
    // events (the daily bonus's collect, the video and bankrupt bonuses' claims) is answered by that update: the
    // screen moves on with it, and the answer the server sends after it adds nothing.
    bool AwaitsAnswer(std::chrono::steady_clock::duration patience, std::string_view except = {}) const;
    // As AwaitsAnswer, for the commands the screen waits on: those that arm the reply watchdog (a store's
    // catalogue, a claim). The watchdog itself stands down at the first reply, while two such commands sent
    // together still await the second's answer.
    bool AwaitsScreenAnswer(std::chrono::steady_clock::duration patience) const;
    // The client routes answers of this command.
    static bool HasAnswer(std::string_view command);
    // The command has been sent to the machine's room in this process: a spin, a machine's feature command, the
    // room's jackpot requests.
    static bool SentToRoom(std::string_view command);
    // The reply that answers a command: the command's own reply when the client routes it, a broadcast for the
    // heartbeat; empty for a command without one.
    static std::string_view AnswerOf(std::string_view command);

    // ---- shared server state
    // Every field is declared once, in the list of its lifetime, as X(type, name, initial value): the lists declare
    // the fields here and ClientBaseState.cpp defines them with their initial values. UnIntial clears every field
    // of the login's list (to null, false, zero or empty: OrderReq too) and keeps every field of the kept list;
    // ResetAll gives every field of both lists its initial value. A new field goes into one of the two lists.
    using JackpotTimeDeltaMap = std::map<std::string, double>;

    // The login's records: cleared by UnIntial at the start of every login, in this order.
#define LUMORA_CLIENTBASE_LOGIN_STATE(X)                                                                         \
    /* account and economy */                                                                                    \
    X(std::shared_ptr<ProtoMessage::LoginReq>, LoginReq_N, {})                                                   \
    X(std::shared_ptr<ProtoMessage::JoinZoneResp>, JoinZoneResp_N, {})                                           \
    /* The replaced reply records, read into by the next reply of their type (ReplyPayload::Message). */         \
    X(std::shared_ptr<ProtoMessage::JoinZoneResp>, JoinZoneResp_Spare, {})                                       \
    X(std::shared_ptr<Svr_UserInfoEventData>, Svr_UserInfoEventData_N, {})                                       \
    X(std::shared_ptr<ProtoMessage::UpdateChipsResp>, UpdateChipsResp_N, {})                                     \
    X(std::shared_ptr<ProtoMessage::UpdateExpResp>, UpdateExpResp_N, {})                                         \
    X(std::shared_ptr<Svr_ExpsLevelUpEventData>, Svr_ExpsLevelUpEventData_N, {})                                 \
    /* bonuses */                                                                                                \
    X(std::shared_ptr<Svr_BonusFacebookEventData>, Svr_BonusFacebookEventData_N, {})                             \
    X(std::shared_ptr<ProtoMessage::DailyBonusResp>, DailyBonusResp_N, {})                                       \
    X(bool, IsDailyBonusDetect, false)                                                                           \
    X(std::shared_ptr<Svr_BonusDailyCollectEventData>, Svr_BonusDailyCollectEventData_N, {})                     \
    X(std::shared_ptr<BonusHourlyEventData>, BonusHourlyEventData_N, {})                                         \
    X(std::shared_ptr<Svr_BonusHourlyEventData>, Svr_BonusHourlyEventData_N, {})                                 \
    X(std::shared_ptr<Svr_BonusHourlySpinEventData>, Svr_BonusHourlySpinEventData_N, {})                         \
    X(std::shared_ptr<Svr_BonusVideoEventData>, Svr_BonusVideoEventData_N, {})                                   \
    X(std::shared_ptr<Svr_BonusBankruptEventData>, Svr_BonusBankruptEventData_N, {})                             \
    /* store and orders */                                                                                       \
    /* Created empty with the class; replaced by each store page before a purchase; null after UnIntial. */      \
    X(std::shared_ptr<ProtoMessage::OrderReq>, OrderReq, std::make_shared<ProtoMessage::OrderReq>())             \
    /* The purchase reports sent and not yet confirmed, oldest first; a confirmation settles the one it names */ \
    /* and one that names none of them changes nothing. */                                                       \
    X(std::vector<std::shared_ptr<ProtoMessage::OrderReq>>, OrderReq_Pending, {})                                \
    X(std::shared_ptr<Svr_StoreBuySucessEventData>, Svr_StoreBuySucessEventData_N, {})                           \
    /* rooms and machines */                                                                                     \
    X(std::shared_ptr<ProtoMessage::JoinRoomResp>, JoinRoomResp_N, {})                                           \
    X(std::shared_ptr<ProtoMessage::JoinRoomResp>, JoinRoomResp_Spare, {})                                       \
    X(std::shared_ptr<Svr_SpinEventData>, Svr_SpinEventData_N, {})                                               \
    X(std::shared_ptr<ProtoMessage::SpinResp>, SpinResp_Spare, {})

    // Kept across logins: set by replies, screens and the start-up, and cleared only by ResetAll.
#define LUMORA_CLIENTBASE_KEPT_STATE(X)                                                                        \
    /* account and economy */                                                                                  \
    X(bool, IsFacebookLogin, false)                                                                            \
    X(std::string, UserInfoOperatingSystem, {})                                                                \
    X(std::string, UserInfoDeviceModel, {})                                                                    \
    X(std::shared_ptr<Svr_FavoMachinesEventData>, Svr_FavoMachinesEventData_N, {})                             \
    /* bonuses */                                                                                              \
    X(std::shared_ptr<Svr_BonusFreeCoinsEventData>, Svr_BonusFreeCoinsEventData_N, {})                         \
    X(bool, IsDailyBonusCollect, false)                                                                        \
    X(std::shared_ptr<BonusVideoEventData>, BonusVideoEventData_N, {})                                         \
    /* store and offers */                                                                                     \
    X(std::shared_ptr<ProtoMessage::ItemsResp>, StoreItemsResp_N, {})                                          \
    X(std::shared_ptr<ProtoMessage::PromoteInfoResp>, PromoteInfoResp_N, {})                                   \
    X(bool, Store_NeedRefresh, false)                                                                          \
    X(std::shared_ptr<Svr_WheelSaleOfferSpinEventData>, Svr_WheelSaleOfferSpinEventData_N, {})                 \
    X(std::shared_ptr<StoreSpecialTimeLimitEventData>, StoreSpecialTimeLimitEventData_N, {})                   \
    X(std::shared_ptr<PurchasingProblemsEventData>, PurchasingProblemsEventData_N, {})                         \
    /* challenges and events */                                                                                \
    X(bool, IsWinnerChallenge_No, false)                                                                       \
    X(std::shared_ptr<WinnerChallengeProgressEventData>, WinnerChallengeProgressEventData_N, {})               \
    X(std::shared_ptr<WinnerChallengeGetTokenEventData>, WinnerChallengeGetTokenEventData_N, {})               \
    X(std::shared_ptr<SpinCollectChallengeEventData>, SpinCollectChallengeEventData_N, {})                     \
    X(std::shared_ptr<LuckyEggsChallengeEventData>, LuckyEggsChallengeEventData_N, {})                         \
    X(std::shared_ptr<LumoraChallengeEventData>, LumoraChallengeEventData_N, {})                               \
    /* inbox and broadcasts */                                                                                 \
    X(std::shared_ptr<ProtoMessage::InboxMessageResp>, InboxMessageResp_N, {})                                 \
    X(std::shared_ptr<Svr_InboxMessageUpdateEventData>, Svr_InboxMessageUpdateEventData_N, {})                 \
    X(bool, IsInboxMessageLeftTimeEnd, false)                                                                  \
    X(std::optional<std::vector<std::shared_ptr<ProtoMessage::BroadcastMessage>>>, BroadcastMessages_N, {})    \
    X(std::optional<std::vector<std::shared_ptr<ProtoMessage::BroadcastMessage>>>, BroadcastMessages_Show, {}) \
    X(std::optional<std::vector<std::shared_ptr<JackpotBroadcastEventData>>>, JackpotBroadcastMessages_N, {})  \
    /* rooms and machines */                                                                                   \
    X(std::int32_t, CurrentRoom_RoomId, 0)                                                                     \
    X(std::int32_t, CurrentRoom_RoomCode, 0)                                                                   \
    X(std::optional<std::string>, CurrentRoom_RoomName, {})                                                    \
    X(RoomPtr, RoomSfx_Current, {})                                                                            \
    X(std::shared_ptr<SlotMachineConfig>, SlotMachineConfig_N, {})                                             \
    X(std::shared_ptr<SlotMachineData>, SlotMachineData_N, {})                                                 \
    /* set-up flags */                                                                                         \
    X(bool, IsConfigSettingSetFromNet, false)                                                                  \
    X(bool, IsDebugLog, false)                                                                                 \
    X(JackpotTimeDeltaMap, JackpotTimeDelta, {})

#define LUMORA_CLIENTBASE_DECLARE_FIELD(type, name, initial) static type name;
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_CLIENTBASE_DECLARE_FIELD)
    LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_CLIENTBASE_DECLARE_FIELD)
#undef LUMORA_CLIENTBASE_DECLARE_FIELD

    // Every field of both lists back to its initial value, as at the start of the process (tests start with it).
    static void ResetAll();

    ClientBase();
    ~ClientBase() override;
    ClientBase(const ClientBase&) = delete;
    ClientBase& operator=(const ClientBase&) = delete;

    // ---- lifecycle (virtual operations in slot order)
    void Awake() override;
    void Start() override;
    virtual void Intial();
    void OnDestroy() override;
    // Records start-up step 1 and starts the start-up routine, which ends by connecting.
    virtual void Connection();
    // Ends the start-up routines of the attempt under way (a restarted login replaces them).
    void StopStartup();
    // The configuration in force demands an update of this client: the start-up stands at its update gate, waiting
    // on nothing from the server.
    static bool DemandsForcedUpdate();
    // The heartbeat: "heartbeat" to the zone, no payload, no notice, gated.
    virtual void KeepConnection();
    // Dispatches "Unconnection" and disconnects the socket client.
    virtual void Unconnection();
    virtual void LoginReq_Initial(bool isSocialLogin);
    virtual void Login();
    virtual void Login(const std::string& UserId, const std::string& Password);
    virtual void LogoutOut();
    virtual void OnConnection(const realtime::Event& e);
    virtual void OnCryptoInit(const realtime::Event& e);
    virtual void OnConnection_Retry(const realtime::Event& e);
    virtual void OnConnection_Resume(const realtime::Event& e);
    virtual void OnConnection_Lost(const realtime::Event& e);
    virtual void OnLogin(const realtime::Event& e);
    virtual void OnLoginOut(const realtime::Event& e);
    virtual void OnLOGIN_ERROR(const realtime::Event& e);
    virtual void OnStoreItems();
    virtual std::shared_ptr<ProtoMessage::Item> ItemGet_ItemId(std::int32_t ItemId);
    virtual std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfoGet_ItemId(std::int32_t ItemId);
    virtual std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> PromoteInfoGet(const std::string& Type);
    virtual std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> PromoteInfoGet(std::int32_t Id);
    virtual void PromoteInfo_CountReduce(std::int32_t Id);
    virtual std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfoGetOne(const std::string& Type);
    virtual void PromoteInfoRemoveOne(const std::shared_ptr<ProtoMessage::PromoteInfo>& promoteInfo);
    virtual engine::Routine OnStoreSpecialTimeLimitProcess();
    virtual void OnRoom_Group_Subscribe(const realtime::Event& e);
    virtual void OnROOM_VARIABLES_UPDATE(const realtime::Event& e);
    virtual void OnRoom_Add(const realtime::Event& e);
    virtual void OnRoom_Remove(const realtime::Event& e);
    virtual void OnRoom_Join(const realtime::Event& e);
    virtual void OnRoom_Join_Error(const realtime::Event& e);
    virtual void OnUser_Enter_Room(const realtime::Event& e);
    virtual void OnUser_Exit_Room(const realtime::Event& e);
    virtual void OnRole_PlayerToSpectator(const realtime::Event& e);
    virtual void OnRole_PlayerToSpectator_ERROR(const realtime::Event& e);
    virtual void OnRole_SpectatorToPlayer(const realtime::Event& e);
    virtual void OnRole_SpectatorToPlayer_ERROR(const realtime::Event& e);
    // The reply router.
    virtual void OnExitnsion_Response(const realtime::Event& e);
    void Update() override;
    void FixedUpdate() override;

    // ---- lifecycle, not virtual
    // Clears the login's stored records and drops the socket client (disconnected first); nothing without one.
    void UnIntial();
    bool IsConnectedLogined_Refresh(float deltaTime);
    void OnUser_Variables_Update(const realtime::Event& e);
    void OnConnectLostDetect();
    EventResult OnSvr_Send(EventResult EventData);
    EventResult OnSvr_Receive(EventResult EventData);
    // One frame after a "Svr_Receive": the named command is answered; with none left the watchdog disarms.
    engine::Routine OnSvr_ReceiveProcess(EventResult EventData);
    EventResult OnSvr_StoreSpecialTimeLimit(EventResult EventData);

    // ---- start-up fetches (configuration, update gate, server list)
    static constexpr std::string_view URLConfigSettingPath = "/slots/{0}/ConfigSetting{1}.xml";
    static constexpr std::string_view URLConfigSettingTestPath = "/slots/test_{0}/ConfigSetting{1}.xml";
    // The configuration address templates: the configuration host (NetSettings) followed by the path.
    static std::string URLConfigSetting();
    static std::string URLConfigSettingTest();
    // The server list's records; member names are the document's keys.
    struct ServicesItem {
        std::string host;
        std::int32_t sfsPort = 0;
        std::string sfsEncrypt;
        std::int32_t wssPort = 0;
        std::int32_t weight = 0;
    };
    struct ServicesItems {
        std::vector<std::vector<std::string>> Gs;
        std::vector<ServicesItem> Services;
    };
    // The server list text as records; null with the reason in `error` when it is not a usable document.
    static std::optional<ServicesItems> DeserializeServicesItems(const std::string& text, std::string& error);
    // Index of the entry chosen by weight (0 for an empty list or a total weight below 1).
    static std::int32_t ServicesItem_Random(const std::vector<ServicesItem>& services);
    // The start-up routine: watchdog armed, configuration, update gate, then the server list and the connect.
    engine::Routine ConnectionProcessStart();
    // Retries a configuration download every 6 s until a downloaded configuration is in force; one download at a
    // time, so a download that takes longer than 6 s delays the next one until it ends.
    engine::Routine LoadNetConfigSetting(std::string path);
    // One download. A failure (refused, timed out, too large, not a configuration) is logged and raised as a failed
    // step 1 with its reason; the configuration in force stays.
    engine::Routine LoadNetConfigSettingProcess(std::string path);
    // Limits of one configuration download. The document is some 25 KB; the time limit ends a silent server's
    // download before the 15-s reply watchdog shows the lost-connection screen, so its reason is heard first.
    static constexpr std::chrono::milliseconds ConfigSettingTimeout{10'000};
    static constexpr std::size_t ConfigSettingMaxBytes = 1024 * 1024;
    // Completion of the server-list request, on the request's worker thread: the text, then the flag.
    void ResponseCallback(const https::HttpsResponse& result);

    // ---- start-up breadcrumbs (MainController::GameStep and GameStepMsg)
    // Sets GameStep and appends "[step-seconds]"; without the time the second field stays empty. Raises the step.
    static void RecordStartupStep(std::int32_t step, bool withTime = true);
    // Appends "[GameStep-seconds<suffix>]" and raises GameStep as failed, the suffix less its "_" as the reason.
    static void AppendStartupError(std::string_view suffix);
    // Raises "StartupStep" for the step reached, or failed with the reason given (final: nothing retries it).
    static void RaiseStartupStep(std::int32_t step, std::optional<std::string> failureReason = std::nullopt,
                                 bool isFinal = false);
    // Real seconds since the app started, as the breadcrumbs write them.
    static std::string StartupTimeText();

    // ---- lookups on the stored lists
    std::shared_ptr<ProtoMessage::MachineInfo> MachineInfoGet(std::int32_t code);

    // ---- account, zone and room commands
    void UInfo_Get();
    void UInfo_Edit(const std::string& inName, const std::string& inAvatar, const std::string& inAbout);
    void SetChannel();
    void FavoMachines_Get();
    void FavoMachines_Edit(const std::optional<std::vector<std::int32_t>>& FavoMachinesCodes);
    void RoomEnter_SlotId(std::int32_t machineId);
    void RoomExit_LastJoined();
    void RoomExit_Special(const RoomPtr& inRoom);
    bool RoomExit_All();
    void RoomEnter_Id();
    void Role_PlayerToSpectator();
    void Role_SpectatorToPlayer();
    bool Room_IsIn(const std::string& roomName);
    RoomPtr RoomGet(const std::string& roomName);
    static void RoonEnter_Intial();

    // A spin answered with an error (other than too few coins), without a result, with one that does not decode
    // (the router) or with one that holds no symbols (the machine): logged with its reason, and the
    // lost-connection screen shows (unless it is up), on which the machine ends the spin that waits.
    void OnSpinFailed(const std::string& reason);

    // ---- bonus commands used by the router
    void Bonus_Bankrupt();

    // ---- store, offer and order commands (zone)
    void Store_Items();
    void Store_PromoteItems();
    // Reports the stored purchase (OrderReq, unchanged) and keeps a copy as pending until it is confirmed;
    // without a stored purchase it logs and sends nothing. True when the report was handed over.
    bool Store_Order();
    void Bonus_WheelSaleOfferSpin();
    void Bankrupt(std::int64_t bet);
    void CUCheck();

    // ---- bonus and inbox commands (zone)
    void Bonus_Daily();
    void Bonus_DailyCollect();
    void Bonus_Hourly();
    void Bonus_HourlySpin();
    void Bonus_VideoClaim();
    void Bonus_FreeCoins(const std::string& code);
    void Inbox_Get();
    void Inbox_Message_Update(std::int32_t id, std::int32_t type);

    // ---- event and challenge commands (zone)
    // Sends nothing while IsWinnerChallenge_No is set.
    void WinnerChallenge_Progress();
    void WinnerChallenge_RewardResult(std::int32_t step);
    void SpinCollectChallenge_Get();
    void SpinCollectChallenge_Collect();
    void LuckyEggsChallenge_Get();
    void LuckyEggsChallenge_HammerReset();
    void LuckyEggsChallenge_EggBreak();
    void LumoraChallenge_Get();
    void LumoraChallenge_OpenCard(std::int32_t index);

    // ---- spin, general jackpot, machine jackpot pool and machine feature commands (all to the last joined room)
    // The spin. Forced stops (the bet record's TestData, else the next TestDataList entry) and TestDataEX travel
    // only while MachineServices::SpinTestDataEnabled() holds; an entry that is not whole numbers is logged and
    // the spin goes out without forced stops.
    void Spin(const std::shared_ptr<BetEventData>& betEventData, const std::shared_ptr<SpinEventData>& spinEventData);
    // Each request keeps its own source tag until its answer (matched by room id and machine code) names its event.
    void General_Jackpot(std::int32_t roomId, std::int32_t machineCode, const std::string& jackportSource,
                         std::int32_t betNum);
    // A machine's pools: the command of its record to the last joined room, without notice and without log line;
    // the answer is queued under the record's event (OnJackpotPoolReply).
    void AskPools(const slotdef::PoolRecord& pools);
    // A machine's feature command (its record in its rules header, slotdef/FeatureRecord.h) to the last joined
    // room, with the values of the record's handed fields in order (a flag as 0 or 1, a list as the values from its
    // place on). It raises the notice, which waits for the command's own answer, and logs as the record says.
    // Values that do not fit the record, or a record whose message the protocol does not know or whose fields the
    // message lacks, are a logged error: nothing is sent and no notice raised.
    void SendFeature(const slotdef::FeatureRecord& record, std::span<const std::int32_t> values = {});
    void SendFeature(const slotdef::FeatureRecord& record, std::initializer_list<std::int32_t> values) {
        SendFeature(record, std::span<const std::int32_t>(values.begin(), values.size()));
    }

    // The login request's UTC offset: hours, rounded to the nearest whole number, a half to the even neighbour.
    static std::int32_t UtcOffsetHours(long offsetSeconds);

    // ---- the request envelope
    enum class CommandTarget { Zone, Room };
    // The log line: Short "<command> ExtensionRequest", WithText that followed by the masked XML of the message,
    // WithParams that followed by "params" and the masked XML, Own the sender's own line (OwnLine).
    enum class CommandLog { None, Short, WithText, WithParams, Own };
    struct CommandSpec {
        std::string_view Command;
        CommandTarget Target = CommandTarget::Zone;
        bool Notice = false;
        CommandLog Log = CommandLog::None;
        // With CommandLog::Own: the text as it stands, or with {0} the masked XML of the message (empty without one).
        std::string_view OwnLine = {};
        // With Notice: the notice names the command, so that the watchdog stays armed until this command's own
        // answer (its result or its error) has come, whatever other replies arrive meanwhile.
        bool OwnAnswer = false;
    };
    // The steps one by one, for a sender with work of its own between the send and its log line (Spin tracks the
    // click, Store_Order keeps the pending copy of the report it handed over).
    // Steps 1 and 2: the notice (when the command raises it, with the given payload) and the logged-in gate;
    // false when nothing is to be sent.
    bool CommandGate(const CommandSpec& spec, std::shared_ptr<IEventData> notice = nullptr);
    // Steps 4 to 6: the parameter object ("b" only with a message) and the extension request to the target.
    void CommandSend(const CommandSpec& spec, const ProtoMessage::Message* message);
    // Step 8: the sender's log line.
    void CommandLogLine(const CommandSpec& spec, const ProtoMessage::Message* message);
    // The whole envelope for a sender without work of its own between the steps.
    void SendCommand(const CommandSpec& spec, const ProtoMessage::Message* message = nullptr);
    // The whole envelope for a sender whose message is made only once the gate has passed: make() runs right
    // before the send and returns the message, so what it reads or records happens only for a request that goes
    // out.
    template <class Make>
    requires std::invocable<Make&>
    void SendCommand(const CommandSpec& spec, Make&& make) {
        if (!CommandGate(spec)) return;
        const auto message = make();
        CommandSend(spec, &message);
        CommandLogLine(spec, &message);
    }

protected:
    // ---- reply families (the router's handlers by command)
    void OnAccountReply(const std::string& cmd, const ParamObjectPtr& params);
    void OnStoreReply(const std::string& cmd, const ParamObjectPtr& params);
    void OnBonusReply(const std::string& cmd, const ParamObjectPtr& params);
    void OnEventReply(const std::string& cmd, const ParamObjectPtr& params);
    void OnSpinReply(const std::string& cmd, const ParamObjectPtr& params);
    void OnJackpotPoolReply(const std::string& cmd, const ParamObjectPtr& params);
    // The cause of a coin update, after the stored coins have taken its final balance.
    void OnChipsUpdateCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update);
    // The causes of machine jackpots and features (ClientBaseMachineChipsCauses.cpp); OnChipsUpdateCause hands
    // over every cause it does not name itself. False when the cause is not one of them either.
    bool OnMachineChipsCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update);
    // The plain coin change for a cause that no feature names: a new record, both flags false, "Svr_ChipsUpdate".
    void OnPlainChipsUpdate(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update);

    // The error answer's reactions and log line.
    void OnErrorReply(const std::string& cmd, const ParamObjectPtr& params);

private:
    // A loss under a loading screen armed the reply watchdog and its screen has not been shown yet. The bus hands
    // on a reply taken just before the loss a frame or two later; it must not disarm the watchdog then, or the
    // loss would stay hidden under the loading screen. Cleared when the screen shows or a connection is made.
    bool lossAwaitsScreen_ = false;

    void OnJoinZone(const ParamObjectPtr& params);
    void OnJoinRoom(const ParamObjectPtr& params);
    void OnGetUserProfile(const ParamObjectPtr& params);
    void OnEditUserInfo(const ParamObjectPtr& params);
    void OnFavouriteMachines(const ParamObjectPtr& params);
    void OnUpdateExp(const ParamObjectPtr& params);
    void OnUpdateChips(const ParamObjectPtr& params);

    // Starts the connection with host url, port portId, zone zoneName and secure port httpsPort.
    void SocketConnect();
    // The lost-connection screen: the loading scene in its "LoadingLoginLost" form, and "LoadingLoginLost".
    void ShowLoginLost();
    // Removes the socket client's listeners, disconnects it and drops it (after the event pump when it runs).
    void RetireSocketClient();
    // The countdowns of the stored records (frame step) and of the jackpot timers (fixed-rate step).
    void CountdownsStep();
    void JackpotTimersStep();
    engine::Routine ConnectionProcess();
    void SubscribeSocketEvents();
    // One warning line per event parameter: prefix + "{0} {1}" with its name and value.
    static void LogEventParameters(std::string_view prefix, const realtime::Event& e);
    // Installs the shared state for the shell below (IClientState); it stays installed for the run.
    static void InstallServices();

    bool pumping_ = false;
    std::vector<std::unique_ptr<realtime::Client>> retiredSocketClients_;
    // The commands sent and not yet answered, each with the times it went out, oldest first.
    struct SentCommand {
        std::chrono::steady_clock::time_point at;
        bool screenWaits = false;  // it armed the reply watchdog
    };
    // A name whose commands are all answered leaves: the frames' look for an awaited answer walks only the waits.
    std::map<std::string, std::vector<SentCommand>, std::less<>> unanswered_;
    static inline std::set<std::string, std::less<>> roomCommands_;
    bool AwaitsAnswerSince(std::chrono::steady_clock::duration patience, std::string_view except,
                           bool screenWaitsOnly) const;
    // The claims answered by their coin update whose own answer is still to come, by command.
    std::map<std::string, int, std::less<>> answeredAhead_;
    // The oldest unanswered `command` is answered by its coin update (AwaitsAnswer).
    void AnswerAhead(std::string_view command);
    // The start-up routine and configuration retry loop of the latest Connection; a new one replaces them.
    engine::Coroutine startupRoutine_;
    engine::Coroutine configRoutine_;
    engine::Coroutine configFetchRoutine_;
    engine::Coroutine serverListRoutine_;
    engine::Coroutine storeTimeLimitRoutine_;
    // The server-list request; kept until the next one (or the component's end), which waits for its thread.
    std::shared_ptr<https::HttpsRequest> serverListRequest_;
    // General jackpot requests sent and not yet answered, oldest first (bounded); only those of the present
    // socket client can still be answered.
    struct PendingJackpotSource {
        const realtime::Client* Connection = nullptr;
        std::int32_t RoomId = 0;
        std::int32_t MachineCode = 0;
        std::string Source;
    };
    std::vector<PendingJackpotSource> pendingJackpotSources_;
    // The source tag of the general jackpot answer for this room and machine: the oldest pending request's.
    std::string TakeJackpotSource(std::int32_t roomId, std::int32_t machineCode);
};
