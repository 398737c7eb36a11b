// The reply router of the game-server client and the account, zone and lobby replies.
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/StoreRefusal.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_ExpsUpdateEventData.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/replies/Svr_UserInfoEventData.h"
#include "app/replies/Svr_UserInfoUpdateEventData.h"
#include "app/scenes/MainController.h"
#include "app/services/IAttribution.h"
#include "app/services/IChipsListener.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "net/ClientBase.h"
#include "net/LogRedaction.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "net/TimeLeft.h"
#include "platform/realtime/Event.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/PoolRecord.h"

using AppUtilities::Debugger;

namespace {

// Every server reply enters through OnExitnsion_Response, which settles it against the sent
// commands, announces its arrival and passes it either to OnErrorReply or to the handler of its
// family. ReplyTable names the family by command; a machine feature answer is not in it and falls
// to Spin. The account handlers below decode the message, store it, and then send out events built
// from it. The stored zone reply, JoinZoneResp_N, is the shared state: later profile, experience
// and coin replies write their new values into it, and skip that step while no zone has been
// joined.
enum class ReplyFamily { Account, Store, Bonus, Event, Spin, JackpotPool };

// Built once, on the first call. The keys are views, so the text behind each command must live as
// long as the table: literals do, and a pool record's Command has to.
const std::unordered_map<std::string_view, ReplyFamily>& ReplyTable() {
    static const std::unordered_map<std::string_view, ReplyFamily> table = [] {
        std::unordered_map<std::string_view, ReplyFamily> t;
        const auto add = [&t](ReplyFamily family, std::initializer_list<std::string_view> commands) {
            for (const auto command : commands) t.emplace(command, family);
        };
        add(ReplyFamily::Account, {"joinZone", "joinRoom", "getUserProfile", "editUserInfo", "favouriteMachines",
                                   "editFavouriteMachines", "updateexp", "updatechips"});
        add(ReplyFamily::Store, {"items", "promoteInfo", "cUCheck", "dailyBonusPromote", "androidOrder", "amazonOrder",
                                 "huaWeiOrder", "huaWeiNewOrder", "iosOrder", "wsaOrder", "voduvOrder", "webglOrder"});
        add(ReplyFamily::Bonus,
            {"dailyBonus", "dailyBonusCollect", "hourlyBonus", "hourlyBonusSpin", "claimVideoBonus",
             "claimBankruptBonus", "inboxMessage", "inboxMessageUpdate", "broadcast", "jackpotBroadcast"});
        add(ReplyFamily::Event,
            {"winnerChallengeProgress", "winnerChallengeReward", "winnerChallengeGetToken", "spinCollectLeaderBoard",
             "getDiamond", "spinCollectReward", "eggBreakProgress", "eggBreakBetResult", "eggHammerReset", "eggBreak",
             "lumoraChallenge", "lumoraChallengeResult", "lumoraChallengeUpdate"});
        add(ReplyFamily::Spin, {"spin"});
        // A machine's feature answers are the Spin family too, found in MachineFeatureReplies.
        // The general jackpot's answer, and every machine's pool answer by its pool record.
        add(ReplyFamily::JackpotPool, {"generalJackpot"});
        // emplace keeps an entry that is already there, so a pool record whose command repeats a
        // name added above does not change that command's family.
        for (const slotdef::PoolRecord* pools : slotdef::PoolRecord::All())
            t.emplace(pools->Command, ReplyFamily::JackpotPool);
        return t;
    }();
    return table;
}

// The diagnostic line a handler ends with: what it decoded, masked, as XML.
void LogDecoded(const std::string& cmd, const ProtoMessage::Message* message) {
    // Tested first so that the message is not turned into masked XML when nobody reads the log.
    if (!Debugger::IsActive()) return;
    Debugger::Warn("OnExitnsion {0} Params:{1}", cmd, LogRedaction::MessageXml(message));
}

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(std::string()); }

}  // namespace

// ---- the frame every reply shares

bool ClientBase::HasAnswer(std::string_view command) {
    // These are the same two lookups that OnExitnsion_Response routes by. They have to stay in
    // step, or a command would be reported as answered while its reply is dropped, or the reverse.
    return ReplyTable().contains(command) || MachineFeatureReplies::Find(command) != nullptr;
}

// The work is split over two try blocks: a failure while reading the event leaves cmd and params
// as far as they got, and a failure in a family handler costs that one reply only.
void ClientBase::OnExitnsion_Response(const realtime::Event& e) {
    std::string cmd;
    ParamObjectPtr params;
    try {
        cmd = e.GetString("cmd");
        // A reply counted in answeredAhead_ uses up that count and leaves unanswered_ alone. With
        // a count of 1 and one unanswered entry for the same command, the first reply brings the
        // count to 0 and only the second removes the entry.
        if (const auto ahead = answeredAhead_.find(cmd); ahead != answeredAhead_.end() && ahead->second > 0) {
            --ahead->second;
        } else if (const auto sent = unanswered_.find(cmd); sent != unanswered_.end() && !sent->second.empty()) {
            // One reply settles one entry, the front one. The key goes with its last entry, so a
            // command with nothing open leaves no empty list behind.
            sent->second.erase(sent->second.begin());
            if (sent->second.empty()) unanswered_.erase(sent);
        }
        // Read after the bookkeeping above: if this throws, the reply is still counted, but no
        // notice goes out and params stays null.
        params = e.GetParamObject("params");
        if (cmd != "broadcast") {
            // Named by its command: it ends the wait of that command alone (CommandSpec::OwnAnswer, the spin).
            auto notice = std::make_shared<CommonEventData>();
            notice->Name = cmd;
            Dispatcher::Dispatch(NetEvents::Svr_Receive, notice);
        }
        // The match is case-sensitive: "generalJackpot" is kept out of the log, while
        // "jackpotBroadcast" is written to it.
        if (cmd.find("Jackpot") == std::string::npos) Debugger::Warn("OnExitnsion cmd {0}", cmd);
    } catch (const std::exception&) {
        // Whatever was read stands; the reply goes on with it.
    }

    // Checked before the family lookup, so a refusal reaches OnErrorReply even for a command that
    // neither the table nor MachineFeatureReplies knows.
    if (params && params->ContainsKey("e")) {
        OnErrorReply(cmd, params);
        return;
    }

    const auto& table = ReplyTable();
    const auto found = table.find(cmd);
    // Spin is the default because a feature answer is absent from the table; the lookup below lets
    // it through with this family.
    ReplyFamily family = ReplyFamily::Spin;
    if (found != table.end()) {
        family = found->second;
    } else if (MachineFeatureReplies::Find(cmd) == nullptr) {
        // An unknown command ends here, yet it has already been counted and announced above.
        return;
    }

    try {
        switch (family) {
        case ReplyFamily::Account: OnAccountReply(cmd, params); break;
        case ReplyFamily::Store: OnStoreReply(cmd, params); break;
        case ReplyFamily::Bonus: OnBonusReply(cmd, params); break;
        case ReplyFamily::Event: OnEventReply(cmd, params); break;
        case ReplyFamily::Spin: OnSpinReply(cmd, params); break;
        case ReplyFamily::JackpotPool: OnJackpotPoolReply(cmd, params); break;
        }
    } catch (const ProtoMessage::DecodeError& error) {
        Debugger::Warn("OnExitnsion {0} dropped: {1}", cmd, error.what());
        // Tested by command, not by family: a machine feature answer that fails to decode is
        // dropped with a log line and does not end a spin.
        if (cmd == "spin") OnSpinFailed(std::string("the result does not decode: ") + error.what());
    } catch (const std::exception& error) {
        Debugger::Warn("OnExitnsion {0} failed: {1}", cmd, error.what());
        if (cmd == "spin") OnSpinFailed(std::string("the result failed: ") + error.what());
    }
}

// Runs in place of the family handler. The branches add what a few commands need; the closing
// Svr_CommandRefused goes out for every command, whichever branch was taken.
void ClientBase::OnErrorReply(const std::string& cmd, const ParamObjectPtr& params) {
    std::shared_ptr<ProtoMessage::Error> error;
    try {
        // An "e" without a byte array is read as zero bytes.
        error =
            ProtoLoader::DeserializeObject<ProtoMessage::Error>(params->GetByteArray("e").value_or(realtime::Bytes{}));
    } catch (const ProtoMessage::DecodeError& decodeError) {
        Debugger::Warn("OnExitnsion {0} error does not decode: {1}", cmd, decodeError.what());
        // An Error with no fields lets the rest run as usual, so the waiting screen still hears of
        // the refusal, with an empty text.
        error = std::make_shared<ProtoMessage::Error>();
    }
    // Lowered for the searches below only, so "Already Collected" matches too; the texts searched
    // for must therefore be in lower case. What is shown to the player comes from error->message,
    // with its own capitals.
    const std::string text = LowerCase(error->message);

    if (cmd == "joinZone") {
        AppendStartupError("_JoinZoneErr");
    } else if (cmd == "facebookBindingBonus") {
        // Refused at the login, before the lobby is up: the lobby says so once it shows.
        if (!Svr_BonusFacebookEventData_N) Svr_BonusFacebookEventData_N = std::make_shared<Svr_BonusFacebookEventData>();
        // Only the refusal is set; whatever else the stored data holds stays.
        Svr_BonusFacebookEventData_N->Refused = error->message;
    } else if (cmd == "freeCoins") {
        if (text.find("already collected") != std::string::npos) {
            // The two tests are independent: a text with both phrases raises both events.
            Dispatcher::Dispatch(NetEvents::Svr_BonusFreeCoinsAlreadyCollected);
        }
        if (text.find("invalid") != std::string::npos) Dispatcher::Dispatch(NetEvents::Svr_BonusFreeCoinsInvalid);
    } else if (cmd == "spin") {
        // Three outcomes, in this order: a store refusal is only logged, any error other than
        // missing coins fails the spin, and missing coins may start the bankrupt bonus. The bonus
        // needs both a count left and an amount: with 2 left and an amount of 0, only the refusal
        // below goes out.
        if (StoreRefusal::Names(text)) {
            // The server is there and kept nothing of the spin: the machine ends it on the refusal below, with the
            // coins the server last sent, and no new login is needed.
            Debugger::Warn("the server could not store the spin (its store takes no change): {0}", error->message);
        } else if (text.find("no enough chips") == std::string::npos) {
            OnSpinFailed("the server answered with an error");
        } else if (JoinZoneResp_N && JoinZoneResp_N->bankrupt_bonus_left_count > 0 &&
                   JoinZoneResp_N->bankrupt_bonus > 0) {
            Bonus_Bankrupt();
        }
    }
    if (Debugger::IsActive()) {
        Debugger::Warn("OnExitnsion {0} error Params:{1}", cmd, LogRedaction::MessageXml(error.get()));
    }
    // The screen that waits on the command closes or says why (NetEvents::Svr_CommandRefused).
    auto refused = std::make_shared<CommonEventData>();
    // Name tells a waiting screen whether the refusal is its own; the server's text is the single
    // entry of Args.
    refused->Name = cmd;
    refused->Args = std::vector<std::string>{error->message};
    Dispatcher::Dispatch(NetEvents::Svr_CommandRefused, refused);
}

// ---- account, zone and lobby replies

void ClientBase::OnAccountReply(const std::string& cmd, const ParamObjectPtr& params) {
    // These names repeat the Account list of ReplyTable. A command added there but not here
    // arrives and is ignored without a log line.
    if (cmd == "joinZone") {
        OnJoinZone(params);
    } else if (cmd == "joinRoom") {
        OnJoinRoom(params);
    } else if (cmd == "getUserProfile") {
        OnGetUserProfile(params);
    } else if (cmd == "editUserInfo") {
        OnEditUserInfo(params);
    } else if (cmd == "favouriteMachines") {
        OnFavouriteMachines(params);
    } else if (cmd == "updateexp") {
        OnUpdateExp(params);
    } else if (cmd == "updatechips") {
        OnUpdateChips(params);
    }
    // "editFavouriteMachines" carries nothing to keep.
}

void ClientBase::OnJoinZone(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message(params, JoinZoneResp_Spare);
    if (!reply) return;
    // The new reply is stored before any event goes out, so listeners find it in JoinZoneResp_N.
    // The message it replaces becomes the spare handed to ReplyPayload::Message at the next
    // joinZone; do not keep a pointer to it and expect it to stay current.
    JoinZoneResp_Spare = std::exchange(JoinZoneResp_N, reply);
    // The client counts as logged in from the zone's reply on, not from its next frame: the reply may come in the
    // batch of events that brings the login's answer, and what it starts (the top bar's challenge requests) asks
    // whether the client is logged in.
    IsConnectedLogined_Refresh(0);

    auto userInfo = std::make_shared<Svr_UserInfoUpdateEventData>();
    // May be null: the reply need not carry a user_info, as the tracking call further down allows
    // for.
    userInfo->UserInfo_N = reply->user_info;
    Dispatcher::Dispatch("Svr_UserInfoUpdate", userInfo);

    const auto record = UserModel::Instance();
    if (record) {
        // The order matters: the id is first carried over as the logged-in one, then a reply with
        // an sns_user_id clears both. Swapped, the old id would already be gone when it is to be
        // copied.
        if (!TextOf(record->FacebookUserId).empty()) record->FacebookLoginedUserId = record->FacebookUserId;
        if (!reply->sns_user_id.empty()) {
            record->FacebookUserId = "";
            record->FacebookLoginedUserId = "";
            record->FacebookName = "";
            record->FacebookEmail = "";
            record->FacebookAvaterUrl = "";
            ServiceSlot<ILoginService>::Get().FacebookLogOut();
        }
    } else if (!reply->sns_user_id.empty()) {
        // Without a user record there is nothing to clear, but the Facebook session is still
        // ended.
        ServiceSlot<ILoginService>::Get().FacebookLogOut();
    }

    // The zone reply is turned into a coin update of its own with a change of 0, so the coin
    // display is set through the same event as any later change.
    auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
    chips->IsToTar = true;
    chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    chips->UpdateChipsResp_N->command = "";
    chips->UpdateChipsResp_N->changeChips = 0;
    chips->UpdateChipsResp_N->finalChips = reply->chips;
    if (Svr_BonusFacebookEventData_N && Svr_BonusFacebookEventData_N->IsBonusFacebook &&
        Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N &&
        Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) {
        // The zone's balance is lowered by a Facebook bonus still held in the stored data. With
        // 5000 coins and a bonus of 1000, the event says 4000, while JoinZoneResp_N->chips stays
        // 5000.
        chips->UpdateChipsResp_N->finalChips -=
            Svr_BonusFacebookEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
    }
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, chips);

    auto exps = std::make_shared<Svr_ExpsUpdateEventData>();
    exps->IsToTar = true;
    exps->UpdateExpResp_N = std::make_shared<ProtoMessage::UpdateExpResp>();
    // Joining reports the level as it stands, so it must not look like a level gained.
    exps->UpdateExpResp_N->isupgrade = false;
    exps->UpdateExpResp_N->exp = reply->exp;
    exps->UpdateExpResp_N->needexp = reply->need_exp;
    exps->UpdateExpResp_N->gamelevel = reply->game_level;
    Dispatcher::Dispatch(NetEvents::Svr_ExpsUpdate, exps);

    auto hourly = std::make_shared<BonusHourlyEventData>();
    hourly->TimeSpanMinutesSet = TimeLeft::HoursToMinutes(reply->hourly_bonus_cycle);
    hourly->AmountSet = reply->hourly_bonus;
    hourly->SpinAmountSet = reply->hourly_bonus_list;
    if (reply->hourly_bonus_count > BonusHourlyEventData::IndexMaxSet) {
        // The cap is written into the reply itself, which JoinZoneResp_N now shares, so later
        // readers see the capped count as well. There is no lower bound.
        reply->hourly_bonus_count = BonusHourlyEventData::IndexMaxSet;
    }
    hourly->Index = reply->hourly_bonus_count;
    hourly->TimeLeft = TimeLeft::FromMilliseconds(reply->hourly_bonus_left_time);
    // Stored before LoginLoadingComplete is dispatched, so its listeners can already read the
    // hourly bonus.
    BonusHourlyEventData_N = hourly;

    Dispatcher::Dispatch(EventName::LoginLoadingComplete);
    MainController::GameStep = 10;
    RaiseStartupStep(10);
    ServiceSlot<IAttribution>::Get().Track_LoginSucess();

    // Tracked once per user record, guarded by the flag. A reply with an sns_user_id has emptied
    // FacebookUserId above, so that login is not tracked as a Facebook one.
    if (record && !record->FacebookLoginTrack && !TextOf(record->FacebookUserId).empty()) {
        record->FacebookLoginTrack = true;
        ServiceSlot<IAttribution>::Get().TrackLogin_Facebook(
            TextOf(record->UserID), reply->user_info ? reply->user_info->name : "", TextOf(record->FacebookUserId),
            TextOf(record->FacebookEmail));
    }
    LogDecoded("joinZone", reply.get());
}

void ClientBase::OnJoinRoom(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message(params, JoinRoomResp_Spare);
    if (!reply) return;
    // The same exchange as in OnJoinZone: the room reply is in place before Svr_GameRoomJoined,
    // which carries no data, and the previous one becomes the spare.
    JoinRoomResp_Spare = std::exchange(JoinRoomResp_N, reply);
    Dispatcher::Dispatch(NetEvents::Svr_GameRoomJoined);
    LogDecoded("joinRoom", reply.get());
}

void ClientBase::OnGetUserProfile(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::GetUserProfileResp>(params);
    if (!reply) return;
    // One stored object is refilled and sent each time. A receiver that keeps the pointer sees the
    // next profile replace this one.
    if (!Svr_UserInfoEventData_N) Svr_UserInfoEventData_N = std::make_shared<Svr_UserInfoEventData>();
    Svr_UserInfoEventData_N->GetUserProfileResp_N = reply;
    Dispatcher::Dispatch(NetEvents::Svr_UserInfo, Svr_UserInfoEventData_N);
    LogDecoded("getUserProfile", reply.get());
}

void ClientBase::OnEditUserInfo(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::EditUserInfoResp>(params);
    if (!reply) return;
    // The edited values go into the stored zone reply, so later readers of the user's data get
    // them. Without a zone reply or its user_info nothing is updated and no event goes out.
    if (JoinZoneResp_N && JoinZoneResp_N->user_info) {
        JoinZoneResp_N->user_info->name = reply->name;
        JoinZoneResp_N->user_info->avatar = reply->avatar;
        JoinZoneResp_N->user_info->about = reply->about;
        auto userInfo = std::make_shared<Svr_UserInfoUpdateEventData>();
        userInfo->UserInfo_N = JoinZoneResp_N->user_info;
        Dispatcher::Dispatch("Svr_UserInfoUpdate", userInfo);
    }
    LogDecoded("editUserInfo", reply.get());
}

void ClientBase::OnFavouriteMachines(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::FavouriteMachines>(params);
    if (!reply) return;
    // Created on the first reply and refilled afterwards, like the profile data in
    // OnGetUserProfile.
    if (!Svr_FavoMachinesEventData_N) Svr_FavoMachinesEventData_N = std::make_shared<Svr_FavoMachinesEventData>();
    Svr_FavoMachinesEventData_N->FavouriteMachines_N = reply;
    Dispatcher::Dispatch("Svr_FavoMachinesData", Svr_FavoMachinesEventData_N);
    LogDecoded("favouriteMachines", reply.get());
}

void ClientBase::OnUpdateExp(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::UpdateExpResp>(params);
    if (!reply) return;
    UpdateExpResp_N = reply;
    // The zone reply is kept current under its own field names: gamelevel goes to game_level and
    // needexp to need_exp.
    if (JoinZoneResp_N) {
        JoinZoneResp_N->game_level = reply->gamelevel;
        JoinZoneResp_N->exp = reply->exp;
        JoinZoneResp_N->need_exp = reply->needexp;
    }
    auto exps = std::make_shared<Svr_ExpsUpdateEventData>();
    exps->UpdateExpResp_N = reply;
    // False here, true in OnJoinZone: this tells an update during play from the values set at
    // login.
    exps->IsToTar = false;
    Dispatcher::Dispatch(NetEvents::Svr_ExpsUpdate, exps);
    if (reply->isupgrade) {
        if (!Svr_ExpsLevelUpEventData_N) Svr_ExpsLevelUpEventData_N = std::make_shared<Svr_ExpsLevelUpEventData>();
        // Svr_ExpsLevelUp is dispatched without data, so its listeners have to read this stored
        // object; it must be complete before the event goes out. It shares the exps object sent
        // just above.
        Svr_ExpsLevelUpEventData_N->Svr_ExpsUpdateEventData_N = exps;
        Svr_ExpsLevelUpEventData_N->IsLevelUp = true;
        Svr_ExpsLevelUpEventData_N->IsLevelUpEffect = false;
        Dispatcher::Dispatch(NetEvents::Svr_ExpsLevelUp);
        ServiceSlot<IAttribution>::Get().Track_Level(reply->gamelevel);
    }
    LogDecoded("updateexp", reply.get());
}

void ClientBase::OnUpdateChips(const ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::UpdateChipsResp>(params);
    if (!reply) return;
    UpdateChipsResp_N = reply;
    // The server's final balance replaces the stored one; the change is not added. With 900
    // stored, a change of 100 and a final 1000, the result is 1000, and the same reply handled
    // twice still gives 1000. This has to come before OnChipsUpdateCause, whose handlers count on
    // the stored coins being final.
    if (JoinZoneResp_N) JoinZoneResp_N->chips = reply->finalChips;
    // Told of every update, whatever its cause, and before the cause is handled.
    ServiceSlot<IChipsListener>::Get().ChipsUpdated(reply->command, reply->changeChips, reply->finalChips);
    OnChipsUpdateCause(reply);
    LogDecoded("updatechips", reply.get());
}
