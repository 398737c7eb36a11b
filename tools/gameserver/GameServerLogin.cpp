#include "tools/gameserver/GameServerImpl.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/realtime/Wire.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/GameServerContext.h"
#include "tools/gameserver/SessionToken.h"

namespace gameserver {

using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Wire;

namespace {

// The longest text field of a login request (the device id is kept in the player's account).
std::size_t LongestField(const ProtoMessage::LoginReq& r) {
    std::size_t longest = 0;
    for (const std::string* field : {&r.device_id, &r.name, &r.avatar, &r.sns_user_id, &r.email, &r.country, &r.version,
                                     &r.app_id, &r.os, &r.model, &r.channel, &r.device_type, &r.device_model}) {
        longest = std::max(longest, field->size());
    }
    return longest;
}

}  // namespace

bool GameServer::Impl::Login(const std::shared_ptr<Link>& link, realtime::ParamObjectPtr message) {
    if (link->session) {
        SendOn(link, *Failure(Wire::LoginError, 4, "already logged in"));
        return true;
    }
    if (auto refusal = responder.TakeStartingWith(Responder::LoginTrigger, ScriptStep::Kind::LoginError)) {
        RunLinkStep(link, refusal->front());
        return true;
    }
    // The rest is done once the handler has let go of `state` (AnswerLogin), still on the link's io thread: what
    // needs nothing shared (the request's checks, the account's look-up or making, the session's token) outside
    // `state`, so that the other io threads' logins go on meanwhile; the store keeps its own order. The link reads
    // nothing more until the answer is sent, so a session's requests keep their order.
    link->loginWaiting = std::move(message);
    return false;
}

bool GameServer::Impl::AnswerLogin(const std::shared_ptr<Link>& link) {
    const ParamObjectPtr message = std::move(link->loginWaiting);
    LoginClaim claim = Claim(*message);
    StoreOutcome outcome;
    std::string token;
    if (!claim.refusal) {
        outcome = LookUp(*link, claim.userName, claim.password, claim.deviceId);
        token = SessionToken::Make();
    }
    if (outcome.guestRefused) {
        claim.refusal = Failure(Wire::LoginError, TooManyGuestsCode,
                                "too many new accounts from this address of late; try again later");
    }
    const std::lock_guard lock(state);
    if (link->closed || stopping || links.count(link->id) == 0) return false;
    if (claim.refusal) {
        SendOn(link, *claim.refusal);
    } else {
        FinishLogin(link, outcome, claim.socialId, std::move(token));
    }
    if (link->closed) return false;
    // Refused (not for the store's fault): a connection that keeps trying is closed.
    if (!link->session && outcome.failure.empty() && !AfterRefusedLogin(link)) return false;
    progress.Done(link->tally.get());
    return true;
}

GameServer::Impl::LoginClaim GameServer::Impl::Claim(const ParamObject& message) const {
    LoginClaim claim;
    const std::string zone = message.GetUtfString(Wire::Zone).value_or("");
    if (zone != options.Zone) {
        claim.refusal = Failure(Wire::LoginError, 2, "zone \"" + zone + "\" does not exist");
        return claim;
    }
    claim.userName = message.GetUtfString(Wire::UserName).value_or("");
    claim.password = message.GetUtfString(Wire::Password).value_or("");
    const auto request = LoginRequest(message);
    // A login with a body carries the login message in it; a body without one, or one that does not decode, is
    // refused (a bare login, its body empty, is a guest's).
    const auto body = message.GetParamObject(Wire::Params);
    if (!request && body && body->Size() > 0) {
        engine::Debug::LogWarning("gameserver: login refused: its body is not a login message");
        claim.refusal = Failure(Wire::LoginError, MalformedLoginCode, "the login carries no login message");
        return claim;
    }
    if (request && LongestField(*request) > Wire::MaxTextLength) {
        engine::Debug::LogWarning("gameserver: login refused: a field of " + std::to_string(LongestField(*request)) +
                                  " bytes in the login request");
        claim.refusal = Failure(Wire::LoginError, TextTooLongCode,
                                "a login field is longer than " + std::to_string(Wire::MaxTextLength) + " bytes");
        return claim;
    }
    if (request && (request->user_type == 1 || !request->sns_user_id.empty())) {
        std::string refusal;
        if (!CheckSocialIdentity(message, *request, refusal)) {
            engine::Debug::LogWarning("gameserver: social login refused: " + refusal);
            claim.refusal = Failure(Wire::LoginError, 3, "social identity refused");
            return claim;
        }
        claim.socialId = request->sns_user_id;
    }
    if (request) claim.deviceId = request->device_id;
    return claim;
}

GameServer::Impl::StoreOutcome GameServer::Impl::LookUp(const Link& link, const std::string& userName,
                                                        const std::string& password, const std::string& deviceId) {
    StoreOutcome outcome;
    outcome.userName = userName;
    try {
        outcome.check =
            userName.empty() ? PlayerStore::Check::Unknown : players->Verify(userName, password, &outcome.record);
        if (outcome.check != PlayerStore::Check::Unknown) return outcome;
        // A credential for a player the store does not know claims an account there is none of: refused. Without
        // one, the id is the client's record of another server's account, and the login a new guest's.
        if (!userName.empty() && !password.empty()) {
            outcome.unknownPlayer = true;
            return outcome;
        }
        // Every account made is a new guest's, whether the login named no player or one the store does not know.
        if (!AdmitNewGuest(link)) {
            outcome.guestRefused = true;
            return outcome;
        }
        auto issued = players->Create(deviceId);
        outcome.record = issued.record;
        outcome.credential = issued.credential;
        outcome.newPlayer = true;
    } catch (const std::runtime_error& e) {
        outcome.failure = e.what();
    }
    return outcome;
}

void GameServer::Impl::FinishLogin(const std::shared_ptr<Link>& link, const StoreOutcome& outcome,
                                   const std::string& socialId, std::string token) {
    if (!outcome.failure.empty()) {
        engine::Debug::LogError("gameserver: login failed: " + outcome.failure);
        SendOn(link, *Failure(Wire::LoginError, 1, "the account could not be stored"));
        return;
    }
    if (outcome.check == PlayerStore::Check::Refused) {
        engine::Debug::LogWarning("gameserver: login refused for player " + outcome.userName + ": wrong credential");
        SendOn(link, *Failure(Wire::LoginError, 3, "credential refused"));
        return;
    }
    if (outcome.unknownPlayer) {
        engine::Debug::LogWarning("gameserver: login refused: a credential for unknown player " + outcome.userName);
        SendOn(link, *Failure(Wire::LoginError, UnknownPlayerCode, "unknown player"));
        return;
    }
    if (outcome.newPlayer && !outcome.userName.empty()) {
        engine::Debug::LogWarning("gameserver: unknown player " + outcome.userName + "; a new account is made");
    }
    const bool newPlayer = outcome.newPlayer;
    const std::string& credential = outcome.credential;
    const PlayerRecord& record = outcome.record;
    if (const auto earlier = byPlayer.find(record.Id); earlier != byPlayer.end()) {
        const auto other = sessions.at(earlier->second);
        engine::Debug::Log("gameserver: player " + record.Id + " logged in elsewhere; earlier session ends");
        if (other->link) SendTo(other, *Action(Wire::Logout));  // an away session has no one to tell
        EndSession(other);
    }
    auto session = std::make_shared<Session>();
    session->userId = nextUserId++;
    session->playerId = record.Id;
    session->token = std::move(token);
    session->socialId = socialId;
    session->link = link;
    link->session = session;
    OnStream(link, [max = options.MaxFrameSize](realtime::FramedStream& stream) { stream.SetMaxFrameSize(max); });
    ArmIdleTimer(link);
    sessions[session->userId] = session;
    byToken[session->token] = session->userId;
    byPlayer[session->playerId] = session->userId;
    online = sessions.size();

    auto ok = Action(Wire::LoginOk);
    ok->PutUtfString(Wire::Zone, options.Zone);
    ok->PutParamObject(Wire::User, UserObject(*session));
    std::vector<ParamObjectPtr> roomList;
    for (const auto& [id, room] : rooms) {
        auto r = ParamObject::Create();
        r->PutInt(Wire::Id, room.id);
        r->PutUtfString(Wire::Name, room.name);
        roomList.push_back(r);
    }
    ok->PutParamObjectArray(Wire::RoomList, std::move(roomList));
    ok->PutUtfString(Wire::ResumeToken, session->token);
    auto data = ParamObject::Create();
    if (!credential.empty()) data->PutUtfString("credential", credential);
    ok->PutParamObject(Wire::Data, data);
    engine::Debug::Log("gameserver: player " + record.Id + (newPlayer ? " joined (new account)" : " logged in") +
                       (socialId.empty() ? std::string() : " with the verified social id " + socialId));

    if (auto steps = responder.Take(Responder::LoginTrigger)) {
        SendTo(session, *ok);
        RunSteps(session, Responder::LoginTrigger, -1, std::make_shared<std::vector<ScriptStep>>(std::move(*steps)), 0,
                 false);
        return;
    }
    // The login's answer and what the game sends on it (the player's zone) go out together.
    const AnswersTogether together(*this);
    SendTo(session, *ok);
    if (game) {
        Context context(*this, session, -1);
        game->OnLogin(context, newPlayer);
    }
}

std::shared_ptr<ProtoMessage::LoginReq> GameServer::Impl::LoginRequest(const ParamObject& message) {
    auto params = message.GetParamObject(Wire::Params);
    auto bytes = params ? params->GetByteArray("b") : std::nullopt;
    if (!bytes) return nullptr;
    try {
        return ProtoLoader::DeserializeObject<ProtoMessage::LoginReq>(*bytes);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: login request does not decode: ") + e.what());
        return nullptr;
    }
}

bool GameServer::Impl::CheckSocialIdentity(const ParamObject& message, const ProtoMessage::LoginReq& request,
                                           std::string& refusal) const {
    if (!options.SocialTokenCheck) {
        refusal = "this server has no check of social-network tokens";
        return false;
    }
    if (request.sns_user_id.empty()) {
        refusal = "no social id";
        return false;
    }
    const auto params = message.GetParamObject(Wire::Params);
    const std::string token = params ? params->GetUtfString("sns_token").value_or("") : std::string();
    if (token.empty()) {
        refusal = "no access token for social id " + request.sns_user_id;
        return false;
    }
    const auto owner = options.SocialTokenCheck(token);
    if (!owner || *owner != request.sns_user_id) {
        refusal = "the access token is not social id " + request.sns_user_id + "'s";
        return false;
    }
    return true;
}

}  // namespace gameserver
