#pragma once
// The least a peer of the realtime client can do for a login: the same framing and TLS as lumora-server, and to
// each request an answer made once beforehand (the greeting, the consent to TLS, a login's answer with the fields
// a real one carries, the logout's). Nothing is looked up, stored or decided, so a login against it costs only the
// wire: the client's work, the frames, the TLS records and the system calls. login_bench measures the server's
// logins against it. Its connections run on a number of threads, each with an io context of its own, as the
// server's do.

#include <openssl/ssl.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/TlsGroups.h"
#include "platform/realtime/Wire.h"
#include "tools/gameserver/LocalPki.h"

namespace bench {

class EchoPeer {
public:
    // Listens on a free loopback port with a chain of its own; `threads` run the connections.
    explicit EchoPeer(std::size_t threads) : pki_(gameserver::LocalPki::Generate()) {
        SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
        realtime::UseKeyExchangeGroups(tls_.native_handle());
        tls_.use_certificate_chain(asio::buffer(pki_.ChainPem));
        tls_.use_private_key(asio::buffer(pki_.LeafKeyPem), asio::ssl::context::pem);
        using realtime::Wire;
        hello_ = Frame(Wire::Hello, [](realtime::ParamObject& m) { m.PutInt(Wire::ProtocolVersion, Wire::Version); });
        cryptoOk_ = Frame(Wire::CryptoOk, [](realtime::ParamObject&) {});
        loginOk_ = Frame(Wire::LoginOk, [](realtime::ParamObject& m) {
            m.PutUtfString(Wire::Zone, "lumora");
            auto user = realtime::ParamObject::Create();
            user->PutInt(Wire::Id, 1);
            user->PutUtfString(Wire::Name, "1");
            user->PutInt(Wire::PlayerId, 1);
            m.PutParamObject(Wire::User, user);
            auto room = realtime::ParamObject::Create();
            room->PutInt(Wire::Id, 1);
            room->PutUtfString(Wire::Name, "Lobby");
            m.PutParamObjectArray(Wire::RoomList, {room});
            m.PutUtfString(Wire::ResumeToken, std::string(64, '0'));
            m.PutParamObject(Wire::Data, realtime::ParamObject::Create());
        });
        logout_ = Frame(Wire::Logout, [](realtime::ParamObject&) {});
        for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i)
            contexts_.push_back(std::make_unique<Context>());
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        Accept();
        for (auto& context : contexts_) context->thread = std::thread([&io = context->io] { io.run(); });
        acceptThread_ = std::thread([this] { accepting_.run(); });
    }

    ~EchoPeer() {
        accepting_.stop();
        acceptThread_.join();
        for (auto& context : contexts_) context->io.stop();
        for (auto& context : contexts_) context->thread.join();
    }

    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    int Port() const { return acceptor_.local_endpoint().port(); }
    const gameserver::LocalPki& Pki() const { return pki_; }

private:
    struct Context {
        asio::io_context io{1};
        asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
        std::thread thread;
    };

    template <typename Fill>
    static realtime::Bytes Frame(std::string_view action, Fill fill) {
        auto message = realtime::ParamObject::Create();
        message->PutUtfString(realtime::Wire::Action, std::string(action));
        fill(*message);
        return realtime::FrameCodec::Encode(*message, realtime::FrameCodec::DefaultMaxFrameSize);
    }

    void Accept() {
        auto& context = *contexts_[next_++ % contexts_.size()];
        auto stream = std::make_shared<realtime::FramedStream>(asio::any_io_executor(context.io.get_executor()), tls_,
                                                               realtime::FrameCodec::DefaultMaxFrameSize);
        acceptor_.async_accept(stream->Socket(), [this, stream](const std::error_code& ec) {
            if (ec) return;
            std::error_code ignored;
            stream->Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
            asio::post(stream->Socket().get_executor(), [this, stream] {
                stream->Send(hello_);
                Read(stream);
            });
            Accept();
        });
    }

    void Read(const std::shared_ptr<realtime::FramedStream>& stream) {
        std::weak_ptr<realtime::FramedStream> weak = stream;
        // Its reads and writes under way hold the stream; it ends with its connection.
        stream->Start(
            [this, weak](realtime::ParamObjectPtr message) {
                auto s = weak.lock();
                if (!s) return false;
                const auto action = message->GetUtfString(realtime::Wire::Action).value_or("");
                if (action == realtime::Wire::Crypto) {
                    s->Send(cryptoOk_);
                    s->StartTls(asio::ssl::stream_base::server, [this, weak](const std::error_code& ec) {
                        auto secured = weak.lock();
                        if (!ec && secured) Read(secured);
                    });
                    return false;
                }
                if (action == realtime::Wire::Login) s->Send(loginOk_);
                if (action == realtime::Wire::Logout) s->Send(logout_);
                return true;
            },
            [weak](const std::string&) {
                if (auto s = weak.lock()) s->Close();
            });
    }

    gameserver::LocalPki pki_;
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    realtime::Bytes hello_;
    realtime::Bytes cryptoOk_;
    realtime::Bytes loginOk_;
    realtime::Bytes logout_;
    std::vector<std::unique_ptr<Context>> contexts_;
    std::size_t next_ = 0;
    asio::io_context accepting_{1};
    asio::ip::tcp::acceptor acceptor_{accepting_};
    std::thread acceptThread_;
};

}  // namespace bench
