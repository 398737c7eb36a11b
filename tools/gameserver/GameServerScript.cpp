/*
 * Takes a session's extension requests and answers them, either from a prepared script or through
 * the game. Extension asks the responder first: a script found there is played by RunSteps, one
 * RunStep at a time; otherwise the game handles the command, inside a player store transaction
 * when rounds go with accounts. Steps that act on the connection itself go on to RunLinkStep,
 * which needs no session. Extension answers leave through SendExtension, where a scripted loss can
 * swallow them. Delayed steps resume from timers that take the state lock and then check again
 * that the session or link is still there.
 */
#include "tools/gameserver/GameServerImpl.h"

#include <chrono>
#include <optional>

#include "platform/engine/core/Log.h"
#include "platform/realtime/Wire.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/GameServerContext.h"

namespace gameserver {

using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Wire;

void GameServer::Impl::SendExtension(const std::shared_ptr<Session>& session, const std::string& command,
                                     ParamObjectPtr params, int roomId) {
    // The loss is keyed by the command of the outgoing message, so an answer sent under another
    // name is not the one swallowed. The note leaves a trace of a message that never reaches the
    // client.
    if (responder.TakeLost(command)) {
        Note("lost:" + command);
        return;
    }
    SendTo(session, *ExtensionMessage(command, std::move(params), roomId));
}

ParamObjectPtr GameServer::Impl::ExtensionMessage(const std::string& command, ParamObjectPtr params, int roomId) {
    auto m = Action(Wire::Extension);
    m->PutUtfString(Wire::Command, command);
    m->PutParamObject(Wire::Params, params ? params : ParamObject::Create());
    // A negative id means no room, and the field is then left out instead of being sent as -1.
    if (roomId >= 0) m->PutInt(Wire::RoomId, roomId);
    return m;
}

void GameServer::Impl::Extension(const std::shared_ptr<Session>& session, const ParamObject& message) {
    const auto command = message.GetUtfString(Wire::Command);
    if (!command || command->empty()) {
        engine::Debug::LogWarning("gameserver: extension request without command ignored");
        return;
    }
    Note("ext:" + *command);
    auto params = message.GetParamObject(Wire::Params);
    if (!params) params = ParamObject::Create();
    int roomId = message.GetInt(Wire::RoomId).value_or(-1);
    // A room the player is not in does not refuse the command; it is handled as one sent outside
    // any room. With the player in room 3 and a request naming room 5, roomId becomes -1, and the
    // answers carry no room id.
    if (roomId >= 0 && session->rooms.count(roomId) == 0) {
        engine::Debug::LogWarning("gameserver: \"" + *command + "\" names a room the player is not in");
        roomId = -1;
    }
    if (auto steps = responder.Take(*command)) {
        // Only a script of exactly one step can reach the game: a lone Answer or Lost falls
        // through to the handler below. Any other length counts as Message here, so a longer
        // script replaces the handler even if it contains an Answer, and an empty one leaves the
        // command unanswered.
        const auto only = steps->size() == 1 ? (*steps)[0].kind : ScriptStep::Kind::Message;
        // Registered before the handler runs, since the answer it is meant for may be sent from
        // inside OnCommand.
        if (only == ScriptStep::Kind::Lost) responder.LoseNext(*command);
        if (only != ScriptStep::Kind::Answer && only != ScriptStep::Kind::Lost) {
            RunSteps(session, *command, roomId, std::make_shared<std::vector<ScriptStep>>(std::move(*steps)), 0,
                     false);
            return;
        }
    }
    bool handled = false;
    if (game) {
        Context context(*this, session, roomId);
        // Declared before the transaction, so it is destroyed after it and spans both the handler
        // and the commit.
        const AnswersTogether together(*this);
        // The command's changes are one commit, made before its answers are counted to wait for it: queued on
        // the player store's writer (its answers wait for the batch), or made at once.
        std::optional<PlayerStore::Transaction> changes;
        if (roundsWithAccounts) changes.emplace(*players, PlayerStore::Transaction::Mode::Queued);
        try {
            handled = game->OnCommand(context, *command, *params);
        } catch (const std::exception& e) {
            engine::Debug::LogError("gameserver: \"" + *command + "\" failed: " + e.what());
            // A handler that threw still existed, so the missing handler warning at the end is not
            // logged on top of the error.
            handled = true;
        }
        const ChangeQueue::Ticket ticket = changes ? changes->Gathered() : 0;
        // The ticket is announced before Commit, while the answers are still to be counted. If the
        // commit then ends under a different ticket, NotQueued is told so, along with whether the
        // changes were stored. Ticket 0 stands for nothing to wait for and skips both calls.
        if (ticket != 0) Queuing(ticket, session, *command, roomId);
        const bool stored = !changes || changes->Commit();
        if (ticket != 0 && changes->Queued() != ticket) NotQueued(ticket, stored);
        if (!stored) {
            // Nothing of what the answers tell was stored: they are dropped, and the command is refused.
            DropUnanswered();
            SendExtension(session, *command, FeatureReply::NotStored(*command), roomId);
        }
    }
    if (!handled) engine::Debug::LogWarning("gameserver: no handler for \"" + *command + "\"");
}

// Plays the steps in order from index on. A delayed step arms a timer and returns; the timer calls
// back with the same index and waited set, so the delay is not armed twice. With delays 0, 2, 0
// the first call runs step 0 and arms the timer at index 1; the second call runs step 1, clears
// waited and runs step 2.
void GameServer::Impl::RunSteps(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
                                const std::shared_ptr<std::vector<ScriptStep>>& steps, std::size_t index, bool waited) {
    while (index < steps->size() && !session->ended) {
        const auto& step = (*steps)[index];
        if (step.delaySeconds > 0 && !waited) {
            auto timer = std::make_shared<asio::steady_timer>(io);
            timer->expires_after(step.Delay());
            std::weak_ptr<Session> weak = session;
            // The handler holds its own timer, because destroying a steady_timer cancels the wait.
            // The session is held weakly, so a long delay does not keep a departed player's
            // session alive.
            timer->async_wait([this, weak, trigger, roomId, steps, index, timer](const std::error_code& ec) {
                auto s = weak.lock();
                if (ec || !s) return;
                const std::lock_guard lock(state);
                if (s->ended) return;
                RunSteps(s, trigger, roomId, steps, index, true);
            });
            return;
        }
        // The wait covered this one step; a later step with a delay must arm its own timer.
        waited = false;
        RunStep(session, trigger, roomId, step);
        ++index;
    }
}

void GameServer::Impl::RunStep(const std::shared_ptr<Session>& session, const std::string& trigger, int roomId,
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
            // Text travels under the same key as raw bytes, but serialized as a CommonString
            // message first.
            params->PutByteArray("b", ProtoLoader::SerializeObject(text));
            break;
        }
        case ScriptStep::Payload::ErrorBytes: params->PutByteArray("e", step.bytes); break;
        }
        SendExtension(session, step.command.empty() ? trigger : step.command, params, roomId);
        break;
    }
    case ScriptStep::Kind::Silence: engine::Debug::Log("gameserver: scripted silence for \"" + trigger + "\""); break;
    case ScriptStep::Kind::Answer:
    // Within a longer script these two have no effect; they are acted on in Extension, when they
    // stand alone.
    case ScriptStep::Kind::Lost: break;
    case ScriptStep::Kind::Logout:
        SendTo(session, *Action(Wire::Logout));
        EndSession(session);
        break;
    case ScriptStep::Kind::Drop:
    case ScriptStep::Kind::Malformed:
    case ScriptStep::Kind::LoginError:
    case ScriptStep::Kind::BadHandshake: {
        ScriptStep now = step;
        // RunSteps has already waited for this step. Without the reset RunLinkStep would wait the
        // same delay a second time.
        now.delaySeconds = 0;
        if (session->link) RunLinkStep(session->link, now);
        break;
    }
    }
}

// Plays one step on a connection. A delayed step is copied with its delay set to 0 and handed back
// here by the timer, which makes the second pass act at once.
void GameServer::Impl::RunLinkStep(const std::shared_ptr<Link>& link, const ScriptStep& step) {
    if (step.delaySeconds > 0) {
        auto timer = std::make_shared<asio::steady_timer>(io);
        timer->expires_after(step.Delay());
        std::weak_ptr<Link> weak = link;
        ScriptStep now = step;
        now.delaySeconds = 0;
        timer->async_wait([this, weak, now, timer](const std::error_code& ec) {
            auto l = weak.lock();
            if (ec || !l) return;
            const std::lock_guard lock(state);
            if (!l->closed) RunLinkStep(l, now);
        });
        return;
    }
    if (link->closed) return;
    switch (step.kind) {
    case ScriptStep::Kind::Drop: CloseLink(link, "scripted drop"); break;
    case ScriptStep::Kind::Malformed:
        // A well-framed body that is not a parameter object: 65535 keys announced, none present.
        Write(link, {0, 0, 0, 6, 0xFF, 0xFF, 0x07, 0x01, 0x02, 0x03});
        break;
    case ScriptStep::Kind::LoginError:
        engine::Debug::Log("gameserver: scripted login error " + std::to_string(step.code) + ": " + step.text);
        SendOn(link, *Failure(Wire::LoginError, step.code, step.text));
        break;
    case ScriptStep::Kind::BadHandshake: {
        // The consent, then bytes where the server's TLS greeting belongs: a record of an unknown content type.
        std::weak_ptr<Link> weak = link;
        // The order is kept by chaining: the bytes are written from the callback of the consent,
        // and the link is closed from the callback of that write. Closing right after starting the
        // write could cut the bytes off. The link is held weakly throughout and looked up again at
        // each stage.
        SendUnstored(link, *Action(Wire::CryptoOk), [this, weak] {
            auto l = weak.lock();
            if (!l || l->closed) return;
            Write(l, {0x17, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}, [this, weak] {
                if (auto closing = weak.lock()) CloseLink(closing, "scripted broken encryption handshake");
            });
        });
        break;
    }
    case ScriptStep::Kind::Silence: engine::Debug::Log("gameserver: scripted silence on connection " + std::to_string(link->id)); break;
    case ScriptStep::Kind::Message:
    case ScriptStep::Kind::Logout: engine::Debug::LogWarning("gameserver: a scripted message needs a session"); break;
    case ScriptStep::Kind::Answer:
    case ScriptStep::Kind::Lost: break;
    }
}

}  // namespace gameserver
