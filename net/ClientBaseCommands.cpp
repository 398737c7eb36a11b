// The request envelope of the game-server client, the login request and the account, zone and room commands.
#include <cmath>
#include <optional>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/config/IdsModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/DeviceAccount.h"
#include "net/LogRedaction.h"
#include "net/LoginManager.h"
#include "net/NetEvents.h"
#include "net/NetSettings.h"
#include "platform/realtime/Client.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(std::string()); }

}  // namespace

// ---- the envelope

bool ClientBase::CommandGate(const CommandSpec& spec, std::shared_ptr<IEventData> notice) {
    // Only a command with both Notice and OwnAnswer gets a notice built here, carrying the
    // command's name. A notice passed in by the caller is kept as it is, and otherwise Svr_Send
    // goes out with a null payload.
    if (spec.Notice && spec.OwnAnswer && notice == nullptr) {
        auto named = std::make_shared<CommonEventData>();
        named->Name = std::string(spec.Command);
        notice = std::move(named);
    }
    if (spec.Notice) Dispatcher::Dispatch(NetEvents::Svr_Send, std::move(notice));
    return IsConnectedLogined;
}

// Sends one command and books the wait for its answer. Login is not checked here, which is why
// SendCommand passes the gate first. Without a client nothing is sent or booked, and without a
// message the parameters simply have no "b" entry.
void ClientBase::CommandSend(const CommandSpec& spec, const ProtoMessage::Message* message) {
    if (!SocketClient) return;
    auto params = realtime::ParamObject::Create();
    if (message != nullptr) params->PutByteArray("b", ProtoLoader::SerializeObject(*message));
    RoomPtr room;
    if (spec.Target == CommandTarget::Room) {
        room = SocketClient->LastJoinedRoom();
        // The lookup by view comes first so that a repeated command does not build another string
        // just to find its name already in the set.
        if (!SentToRoom(spec.Command)) roomCommands_.emplace(spec.Command);
    }
    SocketClient->Send(realtime::Request::Extension(std::string(spec.Command), params, room));
    // The wait is booked under the answer's name, which can differ from the command's. New waits
    // join the end of the list, so the front is the oldest. The Notice flag is stored with the
    // time, which lets AwaitsScreenAnswer tell screen waits from silent ones.
    if (const std::string_view answer = AnswerOf(spec.Command); !answer.empty())
        unanswered_[std::string(answer)].push_back({std::chrono::steady_clock::now(), spec.Notice});
}

bool ClientBase::SentToRoom(std::string_view command) { return roomCommands_.find(command) != roomCommands_.end(); }

// Gives the name a wait is booked under, or an empty view when no answer is expected. The view may
// point into the caller's own text, so it must not outlive that text; CommandSend copies it into a
// string for the key.
std::string_view ClientBase::AnswerOf(std::string_view command) {
    // The server answers a heartbeat, if at all, with a broadcast of another player's win (the local server sends
    // one on each heartbeat).
    if (command == "heartbeat") return "broadcast";
    return HasAnswer(command) ? command : std::string_view();
}

// Settles the oldest wait for an answer name before the answer itself is handled, and counts it in
// answeredAhead_. With two waits booked, the first call leaves one wait and a count of 1, the
// second removes the entry and makes it 2, and a third changes nothing.
void ClientBase::AnswerAhead(std::string_view command) {
    const auto sent = unanswered_.find(command);
    if (sent == unanswered_.end() || sent->second.empty()) return;
    sent->second.erase(sent->second.begin());
    // An emptied list is removed with its key, so that the empty-map test in AwaitsAnswerSince
    // keeps meaning that nothing is awaited.
    if (sent->second.empty()) unanswered_.erase(sent);
    ++answeredAhead_[std::string(command)];
}

bool ClientBase::AwaitsAnswer(std::chrono::steady_clock::duration patience, std::string_view except) const {
    return AwaitsAnswerSince(patience, except, false);
}

bool ClientBase::AwaitsScreenAnswer(std::chrono::steady_clock::duration patience) const {
    return AwaitsAnswerSince(patience, {}, true);
}

// True when at least one matching wait is younger than patience. Older waits are passed over but
// stay booked, since this is a pure query.
bool ClientBase::AwaitsAnswerSince(std::chrono::steady_clock::duration patience, std::string_view except,
                                   bool screenWaitsOnly) const {
    if (unanswered_.empty()) return false;
    // The clock is read once, and only when some command could still be awaited.
    std::optional<std::chrono::steady_clock::time_point> since;
    for (const auto& [answer, sent] : unanswered_) {
        // CommandSend books nothing under an empty name, so the empty exception from
        // AwaitsScreenAnswer skips none of its waits.
        if (answer == except) continue;
        for (const SentCommand& command : sent) {
            if (!command.screenWaits && screenWaitsOnly) continue;
            if (!since) since = std::chrono::steady_clock::now() - patience;
            // With a patience of 10 s, a command sent 4 s ago lies after the limit and counts,
            // while one sent 12 s ago does not. A command exactly 10 s old no longer counts
            // either.
            if (command.at > *since) return true;
        }
    }
    return false;
}

void ClientBase::CommandLogLine(const CommandSpec& spec, const ProtoMessage::Message* message) {
    // Leaving early while the debugger is inactive spares the cost of turning the message into
    // text for each command.
    if (spec.Log == CommandLog::None || !Debugger::IsActive()) return;
    const std::string command(spec.Command);
    switch (spec.Log) {
    case CommandLog::Short: Debugger::Warn(command + " ExtensionRequest"); break;
    case CommandLog::WithText:
        Debugger::Warn("{0} ExtensionRequest {1}", command, LogRedaction::MessageXml(message));
        break;
    case CommandLog::WithParams:
        Debugger::Warn("{0} ExtensionRequest params {1}", command, LogRedaction::MessageXml(message));
        break;
    case CommandLog::Own:
        // A fixed line without a placeholder is logged alone, as for winnerChallengeProgress,
        // which has no message to show.
        if (spec.OwnLine.find("{0}") == std::string_view::npos) {
            Debugger::Warn(spec.OwnLine);
        } else {
            Debugger::Warn(spec.OwnLine, LogRedaction::MessageXml(message));
        }
        break;
    case CommandLog::None: break;
    }
}

// The usual path of a command: notice and login check, then send, then log. A command stopped at
// the gate is neither sent nor logged, though its notice has already gone out.
void ClientBase::SendCommand(const CommandSpec& spec, const ProtoMessage::Message* message) {
    if (!CommandGate(spec)) return;
    CommandSend(spec, message);
    CommandLogLine(spec, message);
}

// ---- login

std::int32_t ClientBase::UtcOffsetHours(long offsetSeconds) {
    // The default rounding mode sends a half to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(offsetSeconds) / 3600.0));
}

// Fills the identity fields of the shared LoginReq_N; Login later adds the device fields to the
// same object and sends it. Call this before Login, because Login creates only a blank request
// when none exists.
void ClientBase::LoginReq_Initial(bool isSocialLogin) {
    if (!LoginReq_N) LoginReq_N = std::make_shared<ProtoMessage::LoginReq>();
    auto& request = *LoginReq_N;
    const auto record = UserModel::Instance();
    request.device_id = record ? TextOf(record->DeviceID) : std::string();
    request.platform = 3;
    if (isSocialLogin) {
        request.user_type = 1;
        request.sns_user_id = record ? TextOf(record->FacebookUserId) : std::string();
        request.name = record ? TextOf(record->FacebookName) : std::string();
        request.email = record ? TextOf(record->FacebookEmail) : std::string();
        request.avatar = record ? TextOf(record->FacebookAvaterUrl) : std::string();
    } else {
        // The request object is reused between logins, so the social fields must be cleared here.
        // Otherwise a plain login after a social one would still carry the earlier id, name, email
        // and avatar.
        request.user_type = 0;
        request.sns_user_id.clear();
        request.name.clear();
        request.email.clear();
        request.avatar.clear();
        if (record) record->FacebookLoginInitial();
    }
}

// Raises the send notice and then uses the stored user id. The overload with arguments raises no
// notice of its own.
void ClientBase::Login() {
    Dispatcher::Dispatch(NetEvents::Svr_Send);
    const auto record = UserModel::Instance();
    Login(record ? TextOf(record->UserID) : std::string(), std::string());
}

// UserId appears only in the log line. The account that is sent comes from DeviceAccount, so
// passing another id here does not change who logs in.
void ClientBase::Login(const std::string& UserId, const std::string& /*Password*/) {
    if (!LoginReq_N) LoginReq_N = std::make_shared<ProtoMessage::LoginReq>();
    auto& request = *LoginReq_N;
    const auto record = UserModel::Instance();
    // The offset goes out in whole hours: 12600 s is 3.5 and becomes 4, and 16200 s is 4.5 and
    // becomes 4 as well.
    request.utc_offset = UtcOffsetHours(ServiceSlot<IDevice>::Get().UtcOffsetSeconds());
    request.os = UserInfoOperatingSystem;
    request.model = UserInfoDeviceModel;
    if (record) {
        // The refresh has to come before the country is read, or the request would take the value
        // from before it.
        record->CountryRefresh();
        request.country = TextOf(record->Country);
    }
    request.version = std::string(IdsModel::Version);
    request.app_id = IdsModel::FacebookAppId();
    request.device_type = ServiceSlot<IDevice>::Get().DeviceType();
    request.device_model = ServiceSlot<IDevice>::Get().DeviceModel();

    auto params = realtime::ParamObject::Create();
    // The request becomes bytes here, so a field set below this line would not reach the server.
    params->PutByteArray("b", ProtoLoader::SerializeObject(request));
    // A social login carries the network's access token beside the request, so the server can check the claimed
    // identity instead of trusting the social id alone. The login parameters are never logged.
    if (IsFacebookLogin) {
        const std::string token = LoginManager::FB_LoginAccessToken();
        // An empty token is left out and the login still goes ahead without that parameter.
        if (!token.empty()) params->PutUtfString("sns_token", token);
    }
    // A known player proves the account with the device credential the server issued at its first login.
    // The account is the one kept for this server, found by its credential even when the record lost its id.
    const DeviceAccount account = DeviceAccount::ForLogin(record ? TextOf(record->UserID) : std::string());
    if (SocketClient) {
        SocketClient->Send(realtime::Request::Login(account.UserId, account.Credential, std::string(ZoneName), params));
    }
    if (Debugger::IsActive()) {
        Debugger::Warn("LoginRequest UserId:{0} params {1}", UserId, LogRedaction::MessageXml(&request));
    }
}

void ClientBase::LogoutOut() {
    if (SocketClient) SocketClient->Send(realtime::Request::Logout());
    Debugger::Warn("LogoutRequest");
}

// ---- account and favourites

void ClientBase::UInfo_Get() { SendCommand({"getUserProfile", CommandTarget::Zone, true, CommandLog::Short}); }

// The request may live on the stack because CommandSend serializes it before SendCommand returns.
void ClientBase::UInfo_Edit(const std::string& inName, const std::string& inAvatar, const std::string& inAbout) {
    ProtoMessage::EditUserInfoReq request;
    request.name = inName;
    request.avatar = inAvatar;
    request.about = inAbout;
    SendCommand({"editUserInfo", CommandTarget::Zone, true, CommandLog::WithText}, &request);
}

void ClientBase::SetChannel() {
    // The player record is read (and loaded) only for a request that goes out.
    SendCommand({"setChannel", CommandTarget::Room, false, CommandLog::WithParams}, [] {
        ProtoMessage::SetUserChannel request;
        const auto record = UserModel::Instance();
        request.channel = record ? TextOf(record->AF_Source) : std::string();
        return request;
    });
}

void ClientBase::FavoMachines_Get() {
    SendCommand({"favouriteMachines", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::FavoMachines_Edit(const std::optional<std::vector<std::int32_t>>& FavoMachinesCodes) {
    ProtoMessage::EditFavouriteMachines request;
    // A missing list and an empty one give the same request, with no codes in it.
    if (FavoMachinesCodes) request.codes = *FavoMachinesCodes;
    SendCommand({"editFavouriteMachines", CommandTarget::Zone, false, CommandLog::WithText}, &request);
}

void ClientBase::Bonus_Bankrupt() { SendCommand({"claimBankruptBonus", CommandTarget::Zone, true, CommandLog::Short}); }

// ---- rooms

void ClientBase::RoomEnter_SlotId(std::int32_t machineId) {
    ProtoMessage::JoinRoomReq request;
    request.machine_id = machineId;
    // This asks for a room by machine id through a zone command, so no room is attached;
    // RoomEnter_Id instead joins a room the client already knows by its id.
    SendCommand({"joinRoom", CommandTarget::Zone, true, CommandLog::WithParams}, &request);
}

// Leaves the last joined room and clears its code and name at once, without waiting for the
// server's reply. CurrentRoom_RoomId is kept, so RoomEnter_Id can still use it.
void ClientBase::RoomExit_LastJoined() {
    if (!IsConnectedLogined || !SocketClient) return;
    const RoomPtr room = SocketClient->LastJoinedRoom();
    if (!room) return;
    SocketClient->Send(realtime::Request::LeaveRoom(room));
    CurrentRoom_RoomCode = 0;
    CurrentRoom_RoomName = "";
    Debugger::Warn("LeaveRoomRequest {0}", room->Id());
}

void ClientBase::RoomExit_Special(const RoomPtr& inRoom) {
    if (!inRoom || !IsConnectedLogined || !SocketClient) return;
    SocketClient->Send(realtime::Request::LeaveRoom(inRoom));
}

// Returns true when there was nothing to leave, which includes having no login or no client, and
// false when at least one request went out. With three rooms of which two are joined, two requests
// are sent and the result is false.
bool ClientBase::RoomExit_All() {
    if (!IsConnectedLogined || !SocketClient) return true;
    // The list is held as a copy, so a change to the client's own list during the sends cannot
    // upset the loop.
    const auto rooms = SocketClient->RoomList();
    if (rooms.empty()) return true;
    bool noneJoined = true;
    for (const auto& room : rooms) {
        if (!room || !room->IsJoined()) continue;
        SocketClient->Send(realtime::Request::LeaveRoom(room));
        noneJoined = false;
    }
    return noneJoined;
}

void ClientBase::RoomEnter_Id() {
    Dispatcher::Dispatch(NetEvents::Svr_Send);
    if (!IsConnectedLogined || !SocketClient || CurrentRoom_RoomId <= 0) return;
    if (SocketClient->GetRoomById(CurrentRoom_RoomId)) {
        SocketClient->Send(realtime::Request::JoinRoom(CurrentRoom_RoomId, std::string(), -1, false));
    } else {
        // An id the client does not know is dropped, so the next call stops at the range check
        // until a new id is set.
        CurrentRoom_RoomId = 0;
    }
}

void ClientBase::Role_PlayerToSpectator() {
    if (!IsConnectedLogined) return;
    Debugger::Warn("Role_PlayerToSpectator: the game connection has no role change");
}

void ClientBase::Role_SpectatorToPlayer() {
    if (!IsConnectedLogined) return;
    Debugger::Warn("Role_SpectatorToPlayer: the game connection has no role change");
}

ClientBase::RoomPtr ClientBase::RoomGet(const std::string& roomName) {
    if (!SocketClient) return nullptr;
    return SocketClient->GetRoomByName(roomName);
}

// Knowing a room is not enough: the client can list rooms it has not joined, so both conditions
// are tested.
bool ClientBase::Room_IsIn(const std::string& roomName) {
    const RoomPtr room = RoomGet(roomName);
    return room && room->IsJoined();
}

// Resets the local room state only and sends no leave request. With the id at 0, RoomEnter_Id does
// no more than raise its notice until another id is stored.
void ClientBase::RoonEnter_Intial() {
    CurrentRoom_RoomId = 0;
    CurrentRoom_RoomName = "";
    RoomSfx_Current.reset();
    JoinRoomResp_N.reset();
}
