// A frame body read from a peer grows as its bytes arrive: a header that announces the largest body costs no more
// than what the peer has sent and one read piece, so a peer cannot make memory grow faster than it sends.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"

namespace {

// The largest single allocation this program made while `watching` was set.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

}  // namespace

// The replacement pair hands out and takes back malloc's memory; GCC cannot see that the two belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {}
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(FrameBody, AHeaderClaimingTheLargestBodyCostsOnlyWhatHasArrived) {
    constexpr std::size_t MaxFrame = realtime::FrameCodec::DefaultMaxFrameSize;
    // Allocations at least this large are the body's; the stream's other bookkeeping stays far below.
    constexpr std::size_t BodySized = 4096;
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls);
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket peer(io);
    peer.connect(acceptor.local_endpoint());
    auto stream = std::make_shared<realtime::FramedStream>(io, tls, MaxFrame);
    acceptor.accept(stream->Socket());

    bool closed = false;
    largest = 0;
    watching = true;
    stream->Start([](realtime::ParamObjectPtr) { return true; }, [&](const std::string&) { closed = true; });
    // The header claims the largest body the stream takes; a hundred bytes of it follow, then nothing.
    const auto size = static_cast<std::uint32_t>(MaxFrame - realtime::FrameCodec::HeaderSize);
    realtime::Bytes bytes = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                             static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
    bytes.resize(bytes.size() + 100, 0);
    asio::write(peer, asio::buffer(bytes));
    // Until the stream has taken room for the body (bounded: the bytes are already on the loopback socket).
    for (int i = 0; i < 500 && largest.load() < BodySized; ++i) io.run_for(std::chrono::milliseconds(10));
    watching = false;

    EXPECT_GE(largest.load(), BodySized) << "the stream never made room for the body";
    EXPECT_LT(largest.load(), MaxFrame / 4) << "room for the whole claimed body was taken before its bytes came";
    EXPECT_FALSE(closed);
    stream->Close();
}

}  // namespace
