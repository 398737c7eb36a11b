#include "tools/gameserver/GameServer.h"

#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/engine/Log.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/TlsPins.h"
#include "platform/realtime/Wire.h"
#include "platform/realtime/WireError.h"
#include "tools/gameserver/HttpsServer.h"
#include "tools/gameserver/LocalPki.h"

namespace gameserver {

using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Wire;

namespace {

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), static_cast<int>(data.size())) != 1) throw std::runtime_error("no random bytes");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : data) {
        text += hex[c >> 4];
        text += hex[c & 0x0F];
    }
    return text;
}

ParamObjectPtr Action(std::string_view action) {
    auto m = ParamObject::Create();
    m->PutUtfString(Wire::Action, std::string(action));
    return m;
}

ParamObjectPtr Failure(std::string_view action, int code, const std::string& message) {
    auto m = Action(action);
    m->PutInt(Wire::ErrorCode, code);
    m->PutUtfString(Wire::ErrorMessage, message);
    return m;
}

int PlayerNumber(const std::string& playerId) {
    try {
        return std::stoi(playerId);
    } catch (const std::exception&) {
        return 0;
    }
}

// Every certificate of a PEM text, in order.
std::vector<std::string> SplitPem(const std::string& pem) {
    std::vector<std::string> certs;
    static const std::string begin = "-----BEGIN CERTIFICATE-----";
    static const std::string end = "-----END CERTIFICATE-----";
    std::size_t pos = 0;
    while ((pos = pem.find(begin, pos)) != std::string::npos) {
        const auto stop = pem.find(end, pos);
        if (stop == std::string::npos) break;
        certs.push_back(pem.substr(pos, stop + end.size() - pos) + "\n");
        pos = stop + end.size();
    }
    return certs;
}

}  // namespace

struct Session;

struct Link {
    explicit Link(asio::io_context& io) : loginTimer(io) {}
    int id = 0;
    std::shared_ptr<realtime::FramedStream> stream;
    bool secure = false;
    std::shared_ptr<Session> session;
    asio::steady_timer loginTimer;
};

struct Session {
    int userId = 0;
    std::string playerId;
    std::string token;
    std::shared_ptr<Link> link;
    std::set<int> rooms;
    std::unique_ptr<asio::steady_timer> expiry;
    bool ended = false;
};

struct RoomState {
    int id = 0;
    std::string name;
    std::vector<int> users;
};

struct GameServer::Impl {
    ServerOptions options;
    std::shared_ptr<GameHandler> game;
    Responder responder;
    std::unique_ptr<PlayerStore> players;

    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::ip::tcp::acceptor acceptor{io};
    std::unique_ptr<HttpsServer> https;
    std::thread thread;
    bool running = false;
    int gamePort = 0;
    int securePort = 0;

    std::string rootPem;
    std::vector<std::string> pins;

    std::map<int, std::shared_ptr<Link>> links;
    std::map<int, std::shared_ptr<Session>> sessions;
    std::map<std::string, int> byToken;
    std::map<int, RoomState> rooms;
    int nextLinkId = 1;
    int nextUserId = 1;
    int nextRoomId = 1;

    mutable std::mutex receivedMutex;
    std::vector<std::string> received;
    std::atomic<std::size_t> online{0};

    void Note(std::string what) {
        std::lock_guard lock(receivedMutex);
        received.push_back(std::move(what));
    }

    // ---- sending -------------------------------------------------------------------------------------

    void SendOn(const std::shared_ptr<Link>& link, const ParamObject& message, std::function<void()> then = {}) {
        if (!link || !link->stream || link->stream->IsClosed()) return;
        try {
            link->stream->Send(realtime::FrameCodec::Encode(message, options.MaxFrameSize), std::move(then));
        } catch (const realtime::WireError& e) {
            engine::Debug::LogError(std::string("gameserver: message not sent: ") + e.what());
        }
    }

    void SendTo(const std::shared_ptr<Session>& session, const ParamObject& message) {
        if (!session->link) {
            engine::Debug::LogWarning("gameserver: player " + session->playerId + " is away; message dropped");
            return;
        }
        SendOn(session->link, message);
    }

    ParamObjectPtr UserObject(const Session& session) {
        auto u = ParamObject::Create();
        u->PutInt(Wire::Id, session.userId);
        u->PutUtfString(Wire::Name, session.playerId);
        u->PutInt(Wire::PlayerId, PlayerNumber(session.playerId));
        return u;
    }

    // ---- links ---------------------------------------------------------------------------------------

    void Accept() {
        auto link = std::make_shared<Link>(io);
        link->stream = std::make_shared<realtime::FramedStream>(io, tls, options.MaxFrameSize);
        acceptor.async_accept(link->stream->Socket(), [this, link](const std::error_code& ec) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (!ec) Accepted(link);
            Accept();
        });
    }

    void Accepted(const std::shared_ptr<Link>& link) {
        if (links.size() >= options.MaxConnections) {
            engine::Debug::LogWarning("gameserver: connection refused: too many connections");
            link->stream->Close();
            return;
        }
        link->id = nextLinkId++;
        links[link->id] = link;
        std::error_code ignored;
        link->stream->Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        ArmLoginTimer(link);
        auto hello = Action(Wire::Hello);
        hello->PutInt(Wire::ProtocolVersion, Wire::Version);
        SendOn(link, *hello);
        std::weak_ptr<Link> weak = link;
        link->stream->Start(
            [this, weak](ParamObjectPtr m) {
                auto l = weak.lock();
                return l ? OnMessage(l, std::move(m)) : false;
            },
            [this, weak](const std::string& why) {
                if (auto l = weak.lock()) LinkGone(l, why);
            });
    }

    void ArmLoginTimer(const std::shared_ptr<Link>& link) {
        std::weak_ptr<Link> weak = link;
        link->loginTimer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.LoginTimeoutSeconds)));
        link->loginTimer.async_wait([this, weak](const std::error_code& ec) {
            auto l = weak.lock();
            if (ec || !l || l->session) return;
            CloseLink(l, "no login in time");
        });
    }

    void CloseLink(std::shared_ptr<Link> link, const std::string& why) {
        link->stream->Close();
        LinkGone(link, why);
    }

    void LinkGone(std::shared_ptr<Link> link, const std::string& why) {
        if (links.erase(link->id) == 0) return;
        link->loginTimer.cancel();
        engine::Debug::Log("gameserver: connection " + std::to_string(link->id) + " closed: " + why);
        auto session = link->session;
        link->session.reset();
        if (!session || session->ended || session->link != link) return;
        session->link.reset();
        if (options.ResumeSeconds <= 0) {
            EndSession(session);
            return;
        }
        session->expiry = std::make_unique<asio::steady_timer>(io);
        session->expiry->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.ResumeSeconds)));
        std::weak_ptr<Session> weak = session;
        session->expiry->async_wait([this, weak](const std::error_code& ec) {
            auto s = weak.lock();
            if (ec || !s || s->ended || s->link) return;
            EndSession(s);
        });
    }

    void EndSession(std::shared_ptr<Session> session) {
        if (session->ended) return;
        session->ended = true;
        const auto joined = session->rooms;
        for (int roomId : joined) LeaveRoom(session, roomId, false);
        sessions.erase(session->userId);
        byToken.erase(session->token);
        online = sessions.size();
        if (session->expiry) session->expiry->cancel();
        if (auto link = session->link) {
            link->session.reset();
            ArmLoginTimer(link);
        }
        session->link.reset();
    }

    // ---- messages ------------------------------------------------------------------------------------

    bool OnMessage(const std::shared_ptr<Link>& link, ParamObjectPtr message) {
        const std::string action = message->GetUtfString(Wire::Action).value_or("");
        if (!link->secure) {
            if (action != Wire::Crypto) {
                Note(action);
                engine::Debug::LogWarning("gameserver: \"" + action + "\" before encryption refused");
                CloseLink(link, "request before encryption");
                return false;
            }
            Note("crypto");
            std::weak_ptr<Link> weak = link;
            SendOn(link, *Action(Wire::CryptoOk), [this, weak] {
                auto l = weak.lock();
                if (!l) return;
                l->stream->StartTls(asio::ssl::stream_base::server, [this, weak](const std::error_code& ec) {
                    auto l2 = weak.lock();
                    if (!l2) return;
                    if (ec) {
                        CloseLink(l2, "TLS handshake failed: " + ec.message());
                        return;
                    }
                    l2->secure = true;
                });
            });
            return false;
        }
        // A copy: handlers may end the session, which clears link->session.
        const auto session = link->session;
        if (action == Wire::Login) {
            Note("login");
            Login(link, *message);
        } else if (action == Wire::Resume) {
            Note("resume");
            Resume(link, *message);
        } else if (!session) {
            Note(action);
            engine::Debug::LogWarning("gameserver: \"" + action + "\" before login ignored");
        } else if (action == Wire::Extension) {
            Extension(session, *message);
        } else if (action == Wire::Logout) {
            Note("logout");
            SendTo(session, *Action(Wire::Logout));
            EndSession(session);
        } else if (action == Wire::JoinRoom) {
            Note("joinRoom");
            JoinRoomRequest(session, *message);
        } else if (action == Wire::LeaveRoom) {
            Note("leaveRoom");
            const int roomId = message->GetInt(Wire::RoomId).value_or(-1);
            if (session->rooms.count(roomId) != 0) LeaveRoom(session, roomId, true);
        } else {
            Note(action);
            engine::Debug::LogWarning("gameserver: unknown request \"" + action + "\" ignored");
        }
        return true;
    }

    void Login(const std::shared_ptr<Link>& link, const ParamObject& message) {
        if (link->session) {
            SendOn(link, *Failure(Wire::LoginError, 4, "already logged in"));
            return;
        }
        const std::string zone = message.GetUtfString(Wire::Zone).value_or("");
        if (zone != options.Zone) {
            SendOn(link, *Failure(Wire::LoginError, 2, "zone \"" + zone + "\" does not exist"));
            return;
        }
        const std::string userName = message.GetUtfString(Wire::UserName).value_or("");
        const std::string password = message.GetUtfString(Wire::Password).value_or("");
        const auto request = LoginRequest(message);
        std::string socialId;
        if (request && (request->user_type == 1 || !request->sns_user_id.empty())) {
            std::string refusal;
            if (!CheckSocialIdentity(message, *request, refusal)) {
                engine::Debug::LogWarning("gameserver: social login refused: " + refusal);
                SendOn(link, *Failure(Wire::LoginError, 3, "social identity refused"));
                return;
            }
            socialId = request->sns_user_id;
        }
        bool newPlayer = false;
        std::string credential;
        PlayerRecord record;
        auto check = userName.empty() ? PlayerStore::Check::Unknown : players->Verify(userName, password);
        if (check == PlayerStore::Check::Refused) {
            engine::Debug::LogWarning("gameserver: login refused for player " + userName + ": wrong credential");
            SendOn(link, *Failure(Wire::LoginError, 3, "credential refused"));
            return;
        }
        if (check == PlayerStore::Check::Accepted) {
            record = *players->Find(userName);
        } else {
            if (!userName.empty()) {
                engine::Debug::LogWarning("gameserver: unknown player " + userName + "; a new account is made");
            }
            auto issued = players->Create(request ? request->device_id : std::string());
            record = issued.record;
            credential = issued.credential;
            newPlayer = true;
        }
        for (const auto& [id, other] : std::map<int, std::shared_ptr<Session>>(sessions)) {
            if (other->playerId != record.Id) continue;
            engine::Debug::Log("gameserver: player " + record.Id + " logged in elsewhere; earlier session ends");
            if (other->link) SendTo(other, *Action(Wire::Logout));  // an away session has no one to tell
            EndSession(other);
        }
        auto session = std::make_shared<Session>();
        session->userId = nextUserId++;
        session->playerId = record.Id;
        session->token = RandomHex(32);
        session->link = link;
        link->session = session;
        link->loginTimer.cancel();
        sessions[session->userId] = session;
        byToken[session->token] = session->userId;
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
        SendTo(session, *ok);
        engine::Debug::Log("gameserver: player " + record.Id + (newPlayer ? " joined (new account)" : " logged in") +
                           (socialId.empty() ? std::string() : " with the verified social id " + socialId));

        if (auto steps = responder.Take(Responder::LoginTrigger)) {
            RunSteps(session, Responder::LoginTrigger, -1, std::make_shared<std::vector<ScriptStep>>(std::move(*steps)),
                     0, false);
        } else if (game) {
            Context context(*this, session, -1);
            game->OnLogin(context, newPlayer);
        }
    }

    // The login request under "b" of the login parameters, when there is one and it decodes.
    static std::shared_ptr<ProtoMessage::LoginReq> LoginRequest(const ParamObject& message) {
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

    // A claimed social id stands only when the social network says the access token beside the request is that
    // user's. The token itself is never logged.
    bool CheckSocialIdentity(const ParamObject& message, const ProtoMessage::LoginReq& request, std::string& refusal) const {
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

    void Resume(const std::shared_ptr<Link>& link, const ParamObject& message) {
        const std::string token = message.GetUtfString(Wire::ResumeToken).value_or("");
        auto it = byToken.find(token);
        std::shared_ptr<Session> session;
        if (!token.empty() && it != byToken.end()) session = sessions[it->second];
        if (!session || session->ended || link->session) {
            std::weak_ptr<Link> weak = link;
            SendOn(link, *Failure(Wire::ResumeError, 5, "no session to resume"), [this, weak] {
                if (auto l = weak.lock()) CloseLink(l, "resume refused");
            });
            return;
        }
        if (auto old = session->link) {
            old->session.reset();
            CloseLink(old, "replaced by a resumed connection");
        }
        if (session->expiry) session->expiry->cancel();
        session->link = link;
        link->session = session;
        link->loginTimer.cancel();
        SendTo(session, *Action(Wire::ResumeOk));
        engine::Debug::Log("gameserver: player " + session->playerId + " resumed");
    }

    // ---- rooms ---------------------------------------------------------------------------------------

    void JoinRoom(const std::shared_ptr<Session>& session, int roomId) {
        auto& room = rooms.at(roomId);
        room.users.push_back(session->userId);
        session->rooms.insert(roomId);
        auto joined = Action(Wire::JoinRoom);
        auto r = ParamObject::Create();
        r->PutInt(Wire::Id, room.id);
        r->PutUtfString(Wire::Name, room.name);
        std::vector<ParamObjectPtr> users;
        for (int userId : room.users) {
            if (auto it = sessions.find(userId); it != sessions.end()) users.push_back(UserObject(*it->second));
        }
        r->PutParamObjectArray(Wire::UserList, std::move(users));
        joined->PutParamObject(Wire::Room, r);
        SendTo(session, *joined);
        auto enter = Action(Wire::UserEnter);
        enter->PutInt(Wire::RoomId, room.id);
        enter->PutParamObject(Wire::User, UserObject(*session));
        for (int userId : room.users) {
            if (userId == session->userId) continue;
            if (auto it = sessions.find(userId); it != sessions.end()) SendTo(it->second, *enter);
        }
    }

    void LeaveRoom(const std::shared_ptr<Session>& session, int roomId, bool tellSelf) {
        auto it = rooms.find(roomId);
        session->rooms.erase(roomId);
        if (it == rooms.end()) return;
        auto& users = it->second.users;
        users.erase(std::remove(users.begin(), users.end(), session->userId), users.end());
        auto exit = Action(Wire::UserExit);
        exit->PutInt(Wire::RoomId, roomId);
        exit->PutParamObject(Wire::User, UserObject(*session));
        if (tellSelf) SendTo(session, *exit);
        for (int userId : users) {
            if (auto s = sessions.find(userId); s != sessions.end()) SendTo(s->second, *exit);
        }
    }

    int RoomNamed(const std::string& name) {
        for (const auto& [id, room] : rooms) {
            if (room.name == name) return id;
        }
        const int id = nextRoomId++;
        rooms[id] = RoomState{id, name, {}};
        return id;
    }

    void JoinRoomRequest(const std::shared_ptr<Session>& session, const ParamObject& message) {
        const int roomId = message.GetInt(Wire::RoomId).value_or(-1);
        if (rooms.count(roomId) == 0) {
            SendTo(session, *Failure(Wire::RoomJoinError, 1, "room " + std::to_string(roomId) + " does not exist"));
            return;
        }
        if (session->rooms.count(roomId) != 0) {
            SendTo(session, *Failure(Wire::RoomJoinError, 2, "room already joined"));
            return;
        }
        const int leave = message.GetInt(Wire::RoomToLeave).value_or(-1);
        if (leave >= 0 && session->rooms.count(leave) != 0) LeaveRoom(session, leave, true);
        JoinRoom(session, roomId);
    }

    // ---- extension commands and scripts --------------------------------------------------------------

    class Context : public ZoneContext {
    public:
        Context(Impl& impl, std::shared_ptr<Session> session, int roomId)
            : impl_(impl), session_(std::move(session)), roomId_(roomId) {}

        PlayerRecord Player() const override {
            return impl_.players->Find(session_->playerId).value_or(PlayerRecord{});
        }
        PlayerStore& Players() override { return *impl_.players; }
        void Send(const std::string& command, ParamObjectPtr params) override {
            impl_.SendExtension(session_, command, std::move(params), roomId_);
        }
        int JoinRoom(const std::string& roomName) override {
            const int id = impl_.RoomNamed(roomName);
            const auto joined = session_->rooms;
            for (int other : joined) {
                if (other != id) impl_.LeaveRoom(session_, other, true);
            }
            if (session_->rooms.count(id) == 0) impl_.JoinRoom(session_, id);
            roomId_ = id;
            return id;
        }

    private:
        Impl& impl_;
        std::shared_ptr<Session> session_;
        int roomId_;
    };

    void SendExtension(const std::shared_ptr<Session>& session, const std::string& command, ParamObjectPtr params,
                       int roomId) {
        auto m = Action(Wire::Extension);
        m->PutUtfString(Wire::Command, command);
        m->PutParamObject(Wire::Params, params ? params : ParamObject::Create());
        if (roomId >= 0) m->PutInt(Wire::RoomId, roomId);
        SendTo(session, *m);
    }

    void Extension(const std::shared_ptr<Session>& session, const ParamObject& message) {
        const auto command = message.GetUtfString(Wire::Command);
        if (!command || command->empty()) {
            engine::Debug::LogWarning("gameserver: extension request without command ignored");
            return;
        }
        Note("ext:" + *command);
        auto params = message.GetParamObject(Wire::Params);
        if (!params) params = ParamObject::Create();
        int roomId = message.GetInt(Wire::RoomId).value_or(-1);
        if (roomId >= 0 && session->rooms.count(roomId) == 0) {
            engine::Debug::LogWarning("gameserver: \"" + *command + "\" names a room the player is not in");
            roomId = -1;
        }
        if (auto steps = responder.Take(*command)) {
            RunSteps(session, *command, roomId, std::make_shared<std::vector<ScriptStep>>(std::move(*steps)), 0, false);
            return;
        }
        bool handled = false;
        if (game) {
            Context context(*this, session, roomId);
            try {
                handled = game->OnCommand(context, *command, *params);
            } catch (const std::exception& e) {
                engine::Debug::LogError("gameserver: \"" + *command + "\" failed: " + e.what());
                handled = true;
            }
        }
        if (!handled) engine::Debug::LogWarning("gameserver: no handler for \"" + *command + "\"");
    }

    void RunSteps(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
                  const std::shared_ptr<std::vector<ScriptStep>>& steps, std::size_t index, bool waited) {
        while (index < steps->size() && !session->ended) {
            const auto& step = (*steps)[index];
            if (step.delaySeconds > 0 && !waited) {
                auto timer = std::make_shared<asio::steady_timer>(io);
                timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(step.delaySeconds)));
                std::weak_ptr<Session> weak = session;
                timer->async_wait([this, weak, trigger, roomId, steps, index, timer](const std::error_code& ec) {
                    auto s = weak.lock();
                    if (ec || !s || s->ended) return;
                    RunSteps(s, trigger, roomId, steps, index, true);
                });
                return;
            }
            waited = false;
            RunStep(session, trigger, roomId, step);
            ++index;
        }
    }

    void RunStep(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
                 const ScriptStep& step) {
        switch (step.kind) {
        case ScriptStep::Kind::Message: {
            auto params = ParamObject::Create();
            switch (step.payload) {
            case ScriptStep::Payload::None: break;
            case ScriptStep::Payload::Bytes: params->PutByteArray("b", step.bytes); break;
            case ScriptStep::Payload::Text: {
                ProtoMessage::CommonString text;
                text.value = step.text;
                params->PutByteArray("b", ProtoLoader::SerializeObject(text));
                break;
            }
            case ScriptStep::Payload::ErrorBytes: params->PutByteArray("e", step.bytes); break;
            }
            SendExtension(session, step.command.empty() ? trigger : step.command, params, roomId);
            break;
        }
        case ScriptStep::Kind::Silence:
            engine::Debug::Log("gameserver: scripted silence for \"" + trigger + "\"");
            break;
        case ScriptStep::Kind::Drop:
            if (session->link) CloseLink(session->link, "scripted drop");
            break;
        case ScriptStep::Kind::Logout:
            SendTo(session, *Action(Wire::Logout));
            EndSession(session);
            break;
        case ScriptStep::Kind::Malformed:
            if (session->link && !session->link->stream->IsClosed()) {
                // A well-framed body that is not a parameter object: 65535 keys announced, none present.
                session->link->stream->Send({0, 0, 0, 6, 0xFF, 0xFF, 0x07, 0x01, 0x02, 0x03});
            }
            break;
        }
    }

    // ---- HTTPS ---------------------------------------------------------------------------------------

    std::string ServerList() const {
        const std::string host = options.AdvertisedHost.empty() ? options.Host : options.AdvertisedHost;
        return "{\"Gs\":[],\"Services\":[{\"host\":\"" + host + "\",\"sfsPort\":" + std::to_string(gamePort) +
               ",\"sfsEncrypt\":\"tls\",\"wssPort\":" + std::to_string(securePort) + ",\"weight\":100}]}";
    }

    HttpReply Route(const std::string& path) {
        if (path == "/svrconfig.json") return {200, "application/json", options.ServerListJson.value_or(ServerList())};
        static const std::string slots = "/slots/";
        static const std::string config = "/ConfigSetting.xml";
        if (path.rfind(slots, 0) == 0 && path.size() > slots.size() + config.size() &&
            path.compare(path.size() - config.size(), config.size(), config) == 0) {
            const std::string folder = path.substr(slots.size(), path.size() - slots.size() - config.size());
            if (folder.find('/') == std::string::npos && folder.size() > 2 &&
                folder.compare(folder.size() - 2, 2, "_1") == 0) {
                return {200, "application/xml", options.ConfigXml};
            }
        }
        static const std::string files = "/files/";
        if (path.rfind(files, 0) == 0 && options.FilesRoot) return ServeFile(path.substr(files.size()));
        return HttpReply::NotFound();
    }

    HttpReply ServeFile(const std::string& relative) {
        std::filesystem::path rel;
        std::size_t start = 0;
        while (start <= relative.size()) {
            const auto stop = relative.find('/', start);
            const std::string part = relative.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
            if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) {
                engine::Debug::LogWarning("gameserver: file request refused: " + relative);
                return HttpReply::NotFound();
            }
            rel /= part;
            if (stop == std::string::npos) break;
            start = stop + 1;
        }
        std::error_code ec;
        const auto root = std::filesystem::canonical(*options.FilesRoot, ec);
        if (ec) return HttpReply::NotFound();
        const auto full = std::filesystem::canonical(root / rel, ec);
        if (ec || !std::filesystem::is_regular_file(full, ec)) return HttpReply::NotFound();
        const auto [rootEnd, fullAt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (rootEnd != root.end()) {
            engine::Debug::LogWarning("gameserver: file outside the served folder refused: " + relative);
            return HttpReply::NotFound();
        }
        std::ifstream in(full, std::ios::binary);
        if (!in) return HttpReply::NotFound();
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {200, "application/octet-stream", std::move(body)};
    }

    // ---- start and stop ------------------------------------------------------------------------------

    void SetUpTls() {
        std::string chain = options.CertificateChainPem;
        std::string key = options.PrivateKeyPem;
        if (chain.empty()) {
            std::error_code notAddress;
            asio::ip::make_address(options.Host, notAddress);
            std::vector<std::string> names{"localhost"};
            std::vector<std::string> addresses{"127.0.0.1"};
            if (notAddress) {
                names.insert(names.begin(), options.Host);
            } else if (options.Host != "127.0.0.1") {
                addresses.push_back(options.Host);
            }
            auto pki = LocalPki::Generate(names, addresses);
            chain = pki.ChainPem;
            key = pki.LeafKeyPem;
            rootPem = pki.RootPem;
            pins = {pki.RootPin, pki.IntermediatePin};
        } else {
            rootPem = options.RootCertificatePem;
            const auto certs = SplitPem(chain);
            for (std::size_t i = 1; i < certs.size(); ++i) pins.push_back(realtime::TlsPins::FingerprintOfPem(certs[i]));
            if (!rootPem.empty()) pins.push_back(realtime::TlsPins::FingerprintOfPem(rootPem));
        }
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        try {
            tls.use_certificate_chain(asio::buffer(chain));
            tls.use_private_key(asio::buffer(key), asio::ssl::context::pem);
        } catch (const std::system_error& e) {
            throw std::runtime_error(std::string("server certificate unusable: ") + e.what());
        }
    }

    void Start() {
        if (running) return;
        players = std::make_unique<PlayerStore>(options.StateFile);
        SetUpTls();
        const auto address = asio::ip::make_address(options.Host);
        try {
            const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(options.GamePort));
            acceptor.open(endpoint.protocol());
            acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
            acceptor.bind(endpoint);
            acceptor.listen();
            gamePort = acceptor.local_endpoint().port();
            https = std::make_unique<HttpsServer>(io, tls, [this](const std::string& path) { return Route(path); });
            https->Listen(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(options.SecurePort)));
            securePort = https->Port();
        } catch (const std::system_error& e) {
            std::error_code ignored;
            acceptor.close(ignored);
            if (https) https->Close();
            throw std::runtime_error(std::string("cannot listen on ") + options.Host + ": " + e.what());
        }
        if (rooms.empty()) RoomNamed("Lobby");
        Accept();
        work.emplace(io.get_executor());
        thread = std::thread([this] { io.run(); });
        running = true;
        engine::Debug::Log("gameserver: serving zone \"" + options.Zone + "\" on " + options.Host + " port " +
                           std::to_string(gamePort) + ", HTTPS port " + std::to_string(securePort));
    }

    void Stop() {
        if (!running) return;
        std::promise<void> closed;
        asio::post(io, [this, &closed] {
            std::error_code ignored;
            acceptor.close(ignored);
            https->Close();
            for (auto& [id, link] : std::map<int, std::shared_ptr<Link>>(links)) link->stream->Close();
            links.clear();
            for (auto& [id, session] : sessions) {
                if (session->expiry) session->expiry->cancel();
                session->link.reset();
            }
            sessions.clear();
            byToken.clear();
            online = 0;
            closed.set_value();
        });
        closed.get_future().wait();
        work.reset();
        io.stop();
        thread.join();
        running = false;
    }
};

GameServer::GameServer(ServerOptions options, std::shared_ptr<GameHandler> game) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->game = std::move(game);
}

GameServer::~GameServer() { Stop(); }

void GameServer::Start() { impl_->Start(); }
void GameServer::Stop() { impl_->Stop(); }
int GameServer::GamePort() const { return impl_->gamePort; }
int GameServer::SecurePort() const { return impl_->securePort; }
const ServerOptions& GameServer::Options() const { return impl_->options; }
const std::string& GameServer::RootCertificatePem() const { return impl_->rootPem; }
std::vector<std::string> GameServer::AuthorityPins() const { return impl_->pins; }
Responder& GameServer::Script() { return impl_->responder; }

PlayerStore& GameServer::Players() {
    if (!impl_->players) throw std::logic_error("the server has not started");
    return *impl_->players;
}

bool GameServer::Push(const std::string& playerId, std::vector<ScriptStep> steps) {
    if (!impl_->running) return false;
    std::promise<bool> found;
    auto shared = std::make_shared<std::vector<ScriptStep>>(std::move(steps));
    asio::post(impl_->io, [this, &found, &playerId, shared] {
        for (const auto& [id, session] : impl_->sessions) {
            if (session->playerId != playerId) continue;
            impl_->RunSteps(session, "", -1, shared, 0, false);
            found.set_value(true);
            return;
        }
        found.set_value(false);
    });
    return found.get_future().get();
}

std::vector<std::string> GameServer::Received() const {
    std::lock_guard lock(impl_->receivedMutex);
    return impl_->received;
}

std::size_t GameServer::OnlinePlayers() const { return impl_->online; }
std::string GameServer::ServerListJson() const { return impl_->ServerList(); }

}  // namespace gameserver
