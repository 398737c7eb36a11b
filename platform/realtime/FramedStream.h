#pragma once
// One game-server socket as both ends use it: frames read and written in order, first in the clear and then,
// after the crypto exchange, inside TLS on the same socket. Runs on the thread of its io_context, or on its
// executor (a strand); nothing here is thread-safe. Internal to the realtime library and the local server (it
// includes asio).

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/ParamObject.h"

namespace realtime {

// The bytes of unfinished frames that the streams sharing it may hold beyond what each holds free (a chunk of a
// frame body: FramedStream::FreeRoom): a stream takes its share as a frame grows past that and gives it back once
// the frame is handed on or the stream closes; a stream refused its share closes. So peers that each send most of a
// largest frame and then wait hold this much between them at most, not the largest frame times the connections.
// Safe to use from any thread.
class FrameBudget {
public:
    explicit FrameBudget(std::size_t most) : most_(most) {}
    // False (nothing taken) when that would hold more than the most.
    bool Take(std::size_t bytes);
    void GiveBack(std::size_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }
    std::size_t Held() const { return held_.load(std::memory_order_relaxed); }
    std::size_t Most() const { return most_; }

private:
    const std::size_t most_;
    std::atomic<std::size_t> held_{0};
};

class FramedStream : public std::enable_shared_from_this<FramedStream> {
public:
    // Returns whether to go on reading; a handler that wants to start TLS returns false and calls StartTls.
    using MessageHandler = std::function<bool(ParamObjectPtr)>;
    using CloseHandler = std::function<void(const std::string& reason)>;
    using TlsHandler = std::function<void(const std::error_code&)>;

    FramedStream(asio::io_context& io, asio::ssl::context& tls, std::size_t maxFrameSize);
    // On an executor of its own (a strand of an io_context run by several threads): every handler of the stream
    // runs there.
    FramedStream(const asio::any_io_executor& executor, asio::ssl::context& tls, std::size_t maxFrameSize);
    ~FramedStream();
    FramedStream(const FramedStream&) = delete;
    FramedStream& operator=(const FramedStream&) = delete;

    // What a stream may hold for a peer that does not read what it is sent (none by default: the client's stream
    // keeps what its own side queues). Above `pauseAbove` bytes of frames waiting to be written, the next frame
    // read is not handed on until they are written down to `resumeAt` (the peer's requests wait in its socket,
    // and so the answers to them wait there too); a frame queued past `closeAbove` (what is sent without being
    // asked, while reading waits) closes the stream as if the peer had gone. 0 leaves the limit out.
    // `alsoWaiting`, when given, counts the bytes of frames for this stream that wait elsewhere to be queued (the
    // local server's answers held for its stores' commits) with those queued, for the first two limits; they come
    // to the stream later, so it looks again as its writes end.
    struct WriteLimits {
        std::size_t pauseAbove = 0;
        std::size_t resumeAt = 0;
        std::size_t closeAbove = 0;
        std::function<std::size_t()> alsoWaiting;
    };
    void SetWriteLimits(WriteLimits limits) { writeLimits_ = std::move(limits); }
    // The unfinished frames read into this stream beyond FreeRoom take their room from `budget` (none: unlimited).
    void SetFrameBudget(std::shared_ptr<FrameBudget> budget) { budget_ = std::move(budget); }
    // What a frame being read may hold without its budget.
    static constexpr std::size_t FreeRoom = 64 * 1024;

    asio::ip::tcp::socket& Socket() { return stream_.next_layer(); }
    asio::ssl::stream<asio::ip::tcp::socket>& Tls() { return stream_; }
    bool IsSecure() const { return mode_ == Mode::Secure; }
    bool IsClosed() const { return closed_; }
    // Bytes of the peer's are already here, read from the socket or waiting in it: the next frame, or part of it,
    // comes without waiting on the network. What was read already is looked at before the socket is asked.
    bool HasBufferedInput();
    // The size on the wire (header and body) of the frame whose message is being handled.
    std::size_t LastFrameSize() const { return lastFrameSize_; }
    // The largest frame body read from now on (the next frame header); a frame announcing more closes the stream.
    void SetMaxFrameSize(std::size_t maxFrameSize) { maxFrameSize_ = maxFrameSize; }
    // The bytes of the frames queued and not yet written, and the most there have been at once; whether reading
    // waits for them to be written (WriteLimits). Safe to read from any thread.
    std::size_t QueuedBytes() const { return queuedBytes_.load(std::memory_order_relaxed); }
    std::size_t MostQueuedBytes() const { return mostQueuedBytes_.load(std::memory_order_relaxed); }
    bool ReadingWaits() const { return readingWaits_.load(std::memory_order_relaxed); }
    // The most room the frames read have taken at once.
    std::size_t MostInputRoom() const { return mostInputRoom_.load(std::memory_order_relaxed); }

    // Starts (or resumes) the read loop. onClose runs once, when the peer closes, a read fails or a frame
    // header is invalid; it never runs after Close.
    void Start(MessageHandler onMessage, CloseHandler onClose);
    // Queues one encoded frame; onWritten runs once it is on the wire. The frames queued by one handler of the
    // io thread go out in one write. Frames queued during the TLS handshake wait for it. An empty frame writes
    // nothing: its onWritten runs once the frames queued before it are written.
    void Send(Bytes frame, std::function<void()> onWritten = {});
    // Runs the TLS handshake once the frames already queued are written, then resumes reading inside TLS.
    void StartTls(asio::ssl::stream_base::handshake_type type, TlsHandler done);
    // Takes over a TLS session whose handshake ran on this socket elsewhere (the local server's handshake pool,
    // which reads nothing past the handshake's end) and reads and writes inside it from now on. Between the frame
    // that asked for TLS and this call the stream must have sent nothing.
    void AdoptTls(asio::ssl::stream<asio::ip::tcp::socket>::native_handle_type session);
    // Closes the socket at once; no handler of this stream runs afterwards.
    void Close();
    // Closes as if the peer had gone (onClose runs with the reason).
    void Fail(const std::string& reason);

private:
    // A frame body is read in pieces of this size and grows as they arrive, so a header that announces a large
    // body costs nothing until the bytes come: a peer cannot make memory grow faster than it sends.
    static constexpr std::size_t BodyChunk = FreeRoom;

    // Inside TLS a read asks for this much at least: what one TLS record holds, so that the frames the peer sent
    // together (a request's answers) come in one read and are handed on one after the other, where a read of each
    // header and each body went through the io loop on its own.
    static constexpr std::size_t ReadAhead = 16 * 1024;

    // The most bytes of queued frames written in one go (WriteNext).
    static constexpr std::size_t WriteBatch = 256 * 1024;

    enum class Mode { Plain, Handshaking, Secure };

    void ReadHeader();
    void ReadBody();
    // Inside TLS: hands on the whole frames read so far, then reads more (ReadAhead at least, BodyChunk at most).
    void ReadSecure();
    void WriteNext();
    void BeginHandshake();
    // Grows `buffer` to `size` bytes (its room to `most` at most when it must move), taking from the budget what
    // the input's room then holds beyond FreeRoom; false (the stream failed) when the budget refuses.
    bool Grow(Bytes& buffer, std::size_t size, std::size_t most);
    // Frees a buffer whose frame was handed on when it holds more than FreeRoom, and gives back its share.
    void Shrink(Bytes& buffer);
    void GiveBackRoom();
    // Whether reading waits, before the next frame is handed on, for the frames queued to be written.
    bool WaitForWrites();
    // The bytes that wait to be written, queued here or elsewhere (WriteLimits::alsoWaiting).
    std::size_t Unwritten() const;
    void Queued(std::size_t added, std::size_t removed);

    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    std::size_t maxFrameSize_;
    Mode mode_ = Mode::Plain;
    bool closed_ = false;
    bool reading_ = false;
    bool writing_ = false;
    bool writePosted_ = false;
    bool tlsWaiting_ = false;
    asio::ssl::stream_base::handshake_type tlsType_ = asio::ssl::stream_base::client;
    TlsHandler tlsDone_;
    MessageHandler onMessage_;
    CloseHandler onClose_;
    std::array<std::uint8_t, 4> header_{};
    std::size_t bodySize_ = 0;
    std::size_t lastFrameSize_ = 0;
    Bytes body_;
    // Inside TLS: the bytes read and not yet handed on are in_[inAt_, inEnd_) (a frame's part at most once the
    // whole frames are handed on); in_ beyond inEnd_ is room for the next read.
    Bytes in_;
    std::size_t inAt_ = 0;
    std::size_t inEnd_ = 0;
    std::deque<std::pair<Bytes, std::function<void()>>> writes_;
    // The frames of the write under way when it carries more than one.
    Bytes batch_;
    WriteLimits writeLimits_;
    std::atomic<std::size_t> queuedBytes_{0};
    std::atomic<std::size_t> mostQueuedBytes_{0};
    std::atomic<bool> readingWaits_{false};
    bool closing_ = false;
    std::shared_ptr<FrameBudget> budget_;
    // The room taken from the budget.
    std::size_t budgetTaken_ = 0;
    std::atomic<std::size_t> mostInputRoom_{0};
};

}  // namespace realtime
