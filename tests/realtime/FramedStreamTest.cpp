// Frames read inside TLS: what the peer wrote together comes in as few reads as its records allow, and each whole
// frame is handed on in order, with its size; a handler that stops the reading leaves the frames already read
// for the next Start, which hands them on from the io loop, not inside the call.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "tests/realtime/Loopback.h"

namespace {

using realtime::FramedStream;
using realtime::ParamObjectPtr;

realtime::Bytes Frame(std::size_t textSize) {
    realtime::ParamObject message;
    message.PutUtfString("t", std::string(textSize, 'x'));
    return realtime::FrameCodec::Encode(message);
}

struct Received {
    std::size_t textSize = 0;
    std::size_t frameSize = 0;
    bool moreAtHand = false;
};

// A TLS link between two streams on one io context: `sender` is the TLS client, `receiver` the server, which
// reads its frames into `received`; the receiver's handler returns false at the frame `stopAt` (counted from the
// first frame inside TLS).
class SecureLink {
    // Declared before the streams, so that they outlive them: a stream's sockets and timers belong to the io
    // context's services.
    asio::io_context io_;
    asio::ssl::context serverTls_{asio::ssl::context::tls_server};
    asio::ssl::context clientTls_{asio::ssl::context::tls_client};

public:
    explicit SecureLink(int stopAt = -1) : stopAt_(stopAt) {
        serverTls_.use_certificate_chain(asio::buffer(loopback::MainPki().ChainPem));
        serverTls_.use_private_key(asio::buffer(loopback::MainPki().LeafKeyPem), asio::ssl::context::pem);
        clientTls_.set_verify_mode(asio::ssl::verify_none);
        asio::ip::tcp::acceptor acceptor(io_, {asio::ip::make_address("127.0.0.1"), 0});
        sender = std::make_shared<FramedStream>(io_, clientTls_, realtime::FrameCodec::DefaultMaxFrameSize);
        receiver = std::make_shared<FramedStream>(io_, serverTls_, realtime::FrameCodec::DefaultMaxFrameSize);
        sender->Socket().connect(acceptor.local_endpoint());
        acceptor.accept(receiver->Socket());
        // As the game's link does: a frame in the clear asks for TLS, and the reading stops for the handshake.
        receiver->Start(
            [this](ParamObjectPtr message) {
                if (!receiver->IsSecure()) {
                    receiver->StartTls(asio::ssl::stream_base::server, [this](const std::error_code& ec) {
                        receiverSecure = !ec;
                        if (ec) ADD_FAILURE() << "receiver handshake: " << ec.message();
                    });
                    return false;
                }
                received.push_back({message->GetUtfString("t").value_or("").size(), receiver->LastFrameSize(),
                                    receiver->HasBufferedInput()});
                handedOnInStart = handedOnInStart || inStart;
                return static_cast<int>(received.size()) - 1 != stopAt_;
            },
            [this](const std::string& why) {
                closed = true;
                ADD_FAILURE() << "receiver closed: " << why;
            });
        // The sender reads nothing in the clear (the handshake's bytes would be taken for a frame); its reading
        // starts inside TLS, with the handlers given once it is under way.
        sender->Send(Frame(1));
        sender->StartTls(asio::ssl::stream_base::client, [this](const std::error_code& ec) {
            senderSecure = !ec;
            if (ec) ADD_FAILURE() << "sender handshake: " << ec.message();
        });
        RunUntil([this] { return senderSecure && receiverSecure; });
        sender->Start([](ParamObjectPtr) { return true; }, [this](const std::string&) { closed = true; });
    }

    // Runs the io context's handlers until `done` holds or nothing is left to run (a bounded number of them).
    template <typename Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 100000 && !done() && !closed; ++i) {
            io_.restart();
            // Bounded only for a stream that waits for what never comes: the loopback's bytes are there at once.
            if (io_.run_one_for(std::chrono::seconds(10)) == 0) break;
        }
        return done();
    }

    // Runs every handler ready now, without waiting for more.
    void RunReady() {
        io_.restart();
        io_.poll();
    }

    void Restart() {
        inStart = true;
        receiver->Start(
            [this](ParamObjectPtr message) {
                received.push_back({message->GetUtfString("t").value_or("").size(), receiver->LastFrameSize(),
                                    receiver->HasBufferedInput()});
                handedOnInStart = handedOnInStart || inStart;
                return true;
            },
            [this](const std::string&) { closed = true; });
        inStart = false;
    }

    std::shared_ptr<FramedStream> sender;
    std::shared_ptr<FramedStream> receiver;
    std::vector<Received> received;
    bool senderSecure = false;
    bool receiverSecure = false;
    bool closed = false;
    bool inStart = false;
    bool handedOnInStart = false;

private:
    int stopAt_;
};

struct Case {
    const char* name;
    std::vector<std::size_t> texts;
};

TEST(FramedStreamTest, FramesWrittenTogetherAreHandedOnWholeAndInOrder) {
    const std::vector<Case> cases = {
        {"one small frame", {10}},
        {"four frames in one record", {40, 300, 25, 2000}},
        {"a frame longer than a record and a read chunk", {70000}},
        {"a small frame behind a frame that spans records", {20000, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SecureLink link;
        ASSERT_TRUE(link.senderSecure && link.receiverSecure);
        for (std::size_t text : c.texts) link.sender->Send(Frame(text));
        ASSERT_TRUE(link.RunUntil([&] { return link.received.size() == c.texts.size(); }));
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(link.received[i].textSize, c.texts[i]) << "frame " << i;
            EXPECT_EQ(link.received[i].frameSize, Frame(c.texts[i]).size()) << "frame " << i;
        }
        // The last frame has nothing of the peer's behind it.
        EXPECT_FALSE(link.received.back().moreAtHand);
        if (c.texts.size() == 4) {
            // Written in one go: while one is handled the next is already at hand.
            for (std::size_t i = 0; i + 1 < c.texts.size(); ++i) EXPECT_TRUE(link.received[i].moreAtHand) << i;
        }
        EXPECT_FALSE(link.closed);
    }
}

TEST(FramedStreamTest, FramesReadBeforeTheHandlerStoppedWaitForTheNextStart) {
    SecureLink link(/*stopAt=*/1);
    ASSERT_TRUE(link.senderSecure && link.receiverSecure);
    for (std::size_t text : {5, 6, 7, 8}) link.sender->Send(Frame(text));
    ASSERT_TRUE(link.RunUntil([&] { return link.received.size() == 2; }));
    link.RunReady();
    EXPECT_EQ(link.received.size(), 2u) << "nothing after the frame whose handler stopped the reading";
    link.Restart();
    EXPECT_EQ(link.received.size(), 2u) << "nothing handed on inside Start";
    ASSERT_TRUE(link.RunUntil([&] { return link.received.size() == 4; }));
    EXPECT_EQ(link.received[2].textSize, 7u);
    EXPECT_EQ(link.received[3].textSize, 8u);
    EXPECT_FALSE(link.handedOnInStart);
    EXPECT_FALSE(link.closed);
}

}  // namespace
