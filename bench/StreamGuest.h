#pragma once
// A guest on the bare stream code both ends of the game socket use, for the tests and benchmarks of what a peer
// that does not behave makes the server hold: it logs in and joins a machine as the client does, and can then
// stop reading altogether or send what it likes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/Request.h"
#include "platform/realtime/Wire.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

namespace bench {

// The most each step of the way in (the greeting, the handshake, the login, the join) or the server's close may
// take.
constexpr auto StepBound = std::chrono::seconds(20);

inline realtime::Bytes Encode(const realtime::Request& request) {
    return realtime::FrameCodec::Encode(*request.ToMessage());
}

// A request of `command` whose parameters carry the message's bytes under "b", as every game command does.
inline realtime::Request Command(const std::string& command, const ProtoMessage::Message& message) {
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", ProtoLoader::SerializeObject(message));
    return realtime::Request::Extension(command, std::move(params));
}

inline realtime::Request JoinMachine(int machine) {
    ProtoMessage::JoinRoomReq join;
    join.machine_id = machine;
    return Command("joinRoom", join);
}

inline realtime::Request Spin(int bet, int lines) {
    ProtoMessage::SpinReq spin;
    spin.bet = bet;
    spin.line = lines;
    return Command("spin", spin);
}

// A peer of the game socket on the stream code both ends use, on an io thread of its own: it greets, encrypts and
// logs in as a guest as the client does, joins machine 1, and from then on reads nothing more when told not to.
// Bound to its own loopback address, with the socket's receive room as small as the system allows when asked.
class StreamGuest {
public:
    StreamGuest(int port, const char* from, bool smallReceiveRoom = false) {
        tls_.set_verify_mode(asio::ssl::verify_none);
        stream_ = std::make_shared<realtime::FramedStream>(io_, tls_, realtime::FrameCodec::DefaultMaxFrameSize);
        auto& socket = stream_->Socket();
        socket.open(asio::ip::tcp::v4());
        if (smallReceiveRoom) socket.set_option(asio::socket_base::receive_buffer_size(4096));
        socket.bind({asio::ip::make_address(from), 0});
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        localPort_ = socket.local_endpoint().port();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~StreamGuest() {
        Close();
        work_.reset();
        thread_.join();
    }
    StreamGuest(const StreamGuest&) = delete;
    StreamGuest& operator=(const StreamGuest&) = delete;

    int LocalPort() const { return localPort_; }

    // Logs in and joins the machine; with `thenDeaf`, nothing after the join's answer is read.
    bool Enter(bool thenDeaf) {
        deafAfterJoin_ = thenDeaf;
        asio::post(io_, [this] {
            stream_->Start([this](realtime::ParamObjectPtr m) { return OnMessage(*m); },
                           [this](const std::string& why) { Closed(why); });
        });
        return WaitFor([this] { return joined_ || closed_; }) && joined_;
    }

    // Bytes as they are (frames, or part of one), after those sent before.
    void Send(realtime::Bytes bytes) {
        asio::post(io_, [this, bytes = std::move(bytes)]() mutable { stream_->Send(std::move(bytes)); });
    }

    void Close() {
        std::promise<void> done;
        asio::post(io_, [this, &done] {
            stream_->Close();
            done.set_value();
        });
        done.get_future().wait();
    }

    // Waits (bounded) until the server has closed the connection.
    bool ClosedByServer() {
        return WaitFor([this] { return closed_; });
    }

    // Reads again from where it stopped, everything from now on.
    void ReadAgain() {
        asio::post(io_, [this] {
            stream_->Start([this](realtime::ParamObjectPtr m) { return OnMessage(*m); },
                           [this](const std::string& why) { Closed(why); });
        });
    }

    // Waits (bounded) until the answers of this many spins have been read.
    bool SpinsAnswered(std::size_t spins) {
        return WaitFor([this, spins] { return spins_ >= spins; });
    }

    std::string PlayerId() {
        const std::lock_guard lock(mutex_);
        return playerId_;
    }

private:
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, StepBound, done);
    }

    bool OnMessage(const realtime::ParamObject& m) {
        const std::string action = m.GetUtfString(realtime::Wire::Action).value_or("");
        if (action == realtime::Wire::Hello) {
            realtime::ParamObject crypto;
            crypto.PutUtfString(realtime::Wire::Action, std::string(realtime::Wire::Crypto));
            stream_->Send(realtime::FrameCodec::Encode(crypto));
            return true;
        }
        if (action == realtime::Wire::CryptoOk) {
            stream_->StartTls(asio::ssl::stream_base::client, [this](const std::error_code& ec) {
                if (!ec) stream_->Send(Encode(realtime::Request::Login("", "", "tq-slots", nullptr)));
            });
            return false;
        }
        if (action == realtime::Wire::LoginOk) {
            {
                const std::lock_guard lock(mutex_);
                const auto user = m.GetParamObject(realtime::Wire::User);
                playerId_ = user ? user->GetUtfString(realtime::Wire::Name).value_or("") : "";
            }
            stream_->Send(Encode(JoinMachine(1)));
            return true;
        }
        if (action == realtime::Wire::Extension && m.GetUtfString(realtime::Wire::Command).value_or("") == "joinRoom") {
            {
                const std::lock_guard lock(mutex_);
                joined_ = true;
            }
            changed_.notify_all();
            return !deafAfterJoin_;
        }
        if (action == realtime::Wire::Extension && m.GetUtfString(realtime::Wire::Command).value_or("") == "spin") {
            {
                const std::lock_guard lock(mutex_);
                ++spins_;
            }
            changed_.notify_all();
        }
        return true;
    }

    void Closed(const std::string&) {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
    }

    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_{io_.get_executor()};
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    std::shared_ptr<realtime::FramedStream> stream_;
    std::thread thread_;
    int localPort_ = 0;
    bool deafAfterJoin_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool joined_ = false;
    bool closed_ = false;
    std::size_t spins_ = 0;
    std::string playerId_;
};

}  // namespace bench
