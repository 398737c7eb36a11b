#pragma once
// One game-server socket as both ends use it: frames read and written in order, first in the clear and then,
// after the crypto exchange, inside TLS on the same socket. Runs on the thread of its io_context, or on its
// executor (a strand); nothing here is thread-safe. Internal to the realtime library and the local server (it
// includes asio).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/ParamObject.h"

namespace realtime {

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

    // Starts (or resumes) the read loop. onClose runs once, when the peer closes, a read fails or a frame
    // header is invalid; it never runs after Close.
    void Start(MessageHandler onMessage, CloseHandler onClose);
    // Queues one encoded frame; onWritten runs once it is on the wire. The frames queued by one handler of the
    // io thread go out in one write. Frames queued during the TLS handshake wait for it.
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
    static constexpr std::size_t BodyChunk = 64 * 1024;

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
};

}  // namespace realtime
