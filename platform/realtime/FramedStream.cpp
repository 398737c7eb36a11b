#include "platform/realtime/FramedStream.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/WireError.h"

namespace realtime {

bool FrameBudget::Take(std::size_t bytes) {
    std::size_t held = held_.load(std::memory_order_relaxed);
    do {
        if (held > most_ || bytes > most_ - held) return false;
    } while (!held_.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
}

FramedStream::FramedStream(asio::io_context& io, asio::ssl::context& tls, std::size_t maxFrameSize)
    : stream_(io, tls), maxFrameSize_(maxFrameSize) {}

FramedStream::FramedStream(const asio::any_io_executor& executor, asio::ssl::context& tls, std::size_t maxFrameSize)
    : stream_(executor, tls), maxFrameSize_(maxFrameSize) {}

FramedStream::~FramedStream() { GiveBackRoom(); }

bool FramedStream::Grow(Bytes& buffer, std::size_t size, std::size_t most) {
    if (buffer.size() >= size) return true;
    if (size > buffer.capacity()) {
        // By a quarter at least, so that a large frame moves a few times while it comes, yet its room stays
        // close to what the peer has sent.
        const std::size_t room = std::max(size, std::min(most, buffer.capacity() + buffer.capacity() / 4));
        const std::size_t share = room > FreeRoom ? room - FreeRoom : 0;
        if (budget_ && share > budgetTaken_) {
            if (!budget_->Take(share - budgetTaken_)) {
                Fail("the frames waiting to be read on every connection would hold more than " +
                     std::to_string(budget_->Most()) + " bytes");
                return false;
            }
            budgetTaken_ = share;
        }
        buffer.reserve(room);
        if (buffer.capacity() > MostInputRoom()) mostInputRoom_.store(buffer.capacity(), std::memory_order_relaxed);
    }
    buffer.resize(size);
    return true;
}

void FramedStream::Shrink(Bytes& buffer) {
    if (buffer.capacity() <= FreeRoom) return;
    Bytes().swap(buffer);
    GiveBackRoom();
}

void FramedStream::GiveBackRoom() {
    if (budget_ && budgetTaken_ > 0) budget_->GiveBack(budgetTaken_);
    budgetTaken_ = 0;
}

std::size_t FramedStream::Unwritten() const {
    return QueuedBytes() + (writeLimits_.alsoWaiting ? writeLimits_.alsoWaiting() : 0);
}

bool FramedStream::WaitForWrites() {
    if (writeLimits_.pauseAbove == 0 || Unwritten() <= writeLimits_.pauseAbove) return false;
    readingWaits_ = true;
    return true;
}

void FramedStream::Queued(std::size_t added, std::size_t removed) {
    const std::size_t now = queuedBytes_.load(std::memory_order_relaxed) + added - removed;
    queuedBytes_.store(now, std::memory_order_relaxed);
    if (now > mostQueuedBytes_.load(std::memory_order_relaxed)) mostQueuedBytes_.store(now, std::memory_order_relaxed);
}

void FramedStream::Start(MessageHandler onMessage, CloseHandler onClose) {
    onMessage_ = std::move(onMessage);
    onClose_ = std::move(onClose);
    if (!reading_ && !closed_) {
        reading_ = true;
        if (mode_ == Mode::Secure) {
            // Frames read already may be handed on at once: from the io loop, as a read's, never inside Start.
            asio::post(stream_.get_executor(), [self = shared_from_this()] {
                if (!self->closed_ && self->reading_) self->ReadSecure();
            });
        } else {
            ReadHeader();
        }
    }
}

void FramedStream::ReadSecure() {
    std::size_t need = 0;
    for (;;) {
        if (WaitForWrites()) return;
        const std::size_t have = inEnd_ - inAt_;
        if (have < FrameCodec::HeaderSize) {
            need = FrameCodec::HeaderSize - have;
            break;
        }
        std::size_t bodySize = 0;
        try {
            bodySize = FrameCodec::BodySize(
                std::span<const std::uint8_t, FrameCodec::HeaderSize>(in_.data() + inAt_, FrameCodec::HeaderSize),
                maxFrameSize_);
        } catch (const WireError& e) {
            Fail(std::string("protocol error: ") + e.what());
            return;
        }
        if (have < FrameCodec::HeaderSize + bodySize) {
            need = FrameCodec::HeaderSize + bodySize - have;
            break;
        }
        ParamObjectPtr message;
        try {
            message = FrameCodec::DecodeBody(
                std::span<const std::uint8_t>(in_.data() + inAt_ + FrameCodec::HeaderSize, bodySize));
        } catch (const WireError& e) {
            engine::Debug::LogError(std::string("realtime: malformed frame dropped: ") + e.what());
        }
        lastFrameSize_ = FrameCodec::HeaderSize + bodySize;
        inAt_ += lastFrameSize_;
        if (inAt_ == inEnd_) {
            inAt_ = inEnd_ = 0;
            // A large frame's room is not kept between frames: an idle connection holds no more than one chunk.
            Shrink(in_);
        }
        bool goOn = true;
        if (message) goOn = onMessage_(std::move(message));
        if (closed_) return;
        if (!goOn) {
            reading_ = false;
            return;
        }
    }
    // The part of a frame read so far moves to the front; the read adds at least what the frame lacks (or a
    // record's worth), a chunk at most, so the room never exceeds what the peer has sent by more than a chunk.
    if (inAt_ > 0) {
        std::copy(in_.begin() + static_cast<std::ptrdiff_t>(inAt_), in_.begin() + static_cast<std::ptrdiff_t>(inEnd_),
                  in_.begin());
        inEnd_ -= inAt_;
        inAt_ = 0;
    }
    const std::size_t room = std::min(BodyChunk, std::max(need, ReadAhead));
    if (!Grow(in_, inEnd_ + room, inEnd_ + need)) return;
    auto self = shared_from_this();
    stream_.async_read_some(asio::buffer(in_.data() + inEnd_, room), [self](const std::error_code& ec, std::size_t n) {
        if (self->closed_) return;
        self->inEnd_ += n;
        if (ec) {
            self->Fail(ec == asio::error::eof ? "closed by peer" : ec.message());
            return;
        }
        self->ReadSecure();
    });
}

// In the clear a read takes exactly the frame's bytes: those after the frame that asks for TLS are the handshake's.
void FramedStream::ReadHeader() {
    if (mode_ == Mode::Secure) {
        ReadSecure();
        return;
    }
    if (WaitForWrites()) return;
    auto self = shared_from_this();
    auto done = [self](const std::error_code& ec, std::size_t) {
        if (self->closed_) return;
        if (ec) {
            self->Fail(ec == asio::error::eof ? "closed by peer" : ec.message());
            return;
        }
        try {
            self->bodySize_ = FrameCodec::BodySize(self->header_, self->maxFrameSize_);
        } catch (const WireError& e) {
            self->Fail(std::string("protocol error: ") + e.what());
            return;
        }
        self->body_.clear();
        self->ReadBody();
    };
    asio::async_read(stream_.next_layer(), asio::buffer(header_), done);
}

void FramedStream::ReadBody() {
    // The body grows by at most one chunk per read, so it never holds more than the peer has sent plus a chunk.
    const std::size_t start = body_.size();
    const std::size_t chunk = std::min(BodyChunk, bodySize_ - start);
    if (!Grow(body_, start + chunk, bodySize_)) return;
    auto self = shared_from_this();
    auto done = [self](const std::error_code& ec, std::size_t) {
        if (self->closed_) return;
        if (ec) {
            self->Fail(ec == asio::error::eof ? "closed by peer" : ec.message());
            return;
        }
        if (self->body_.size() < self->bodySize_) {
            self->ReadBody();
            return;
        }
        ParamObjectPtr message;
        try {
            message = FrameCodec::DecodeBody(self->body_);
        } catch (const WireError& e) {
            engine::Debug::LogError(std::string("realtime: malformed frame dropped: ") + e.what());
        }
        self->lastFrameSize_ = FrameCodec::HeaderSize + self->bodySize_;
        // A large body is not kept between frames: an idle connection holds no more than one chunk.
        self->Shrink(self->body_);
        self->body_.clear();
        bool goOn = true;
        if (message) goOn = self->onMessage_(std::move(message));
        if (self->closed_) return;
        if (goOn) {
            self->ReadHeader();
        } else {
            self->reading_ = false;
        }
    };
    asio::async_read(stream_.next_layer(), asio::buffer(body_.data() + start, chunk), done);
}

bool FramedStream::HasBufferedInput() {
    if (closed_) return false;
    if (inEnd_ > inAt_) return true;
    if (mode_ == Mode::Secure) {
        // Inside TLS: a record decrypted or partly read, or records the socket gave that the library has not yet
        // read.
        SSL* ssl = stream_.native_handle();
        if (SSL_has_pending(ssl) == 1 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0) return true;
    }
    std::error_code ec;
    const std::size_t waiting = stream_.next_layer().available(ec);
    return !ec && waiting > 0;
}

void FramedStream::Send(Bytes frame, std::function<void()> onWritten) {
    if (closed_ || closing_) return;
    if (writeLimits_.closeAbove > 0 && QueuedBytes() + frame.size() > writeLimits_.closeAbove) {
        // Failed from the io loop: the caller may hold what the close handler takes.
        closing_ = true;
        asio::post(stream_.get_executor(), [self = shared_from_this(), queued = QueuedBytes()] {
            self->Fail("the peer reads nothing: " + std::to_string(queued) + " bytes wait to be written");
        });
        return;
    }
    Queued(frame.size(), 0);
    writes_.emplace_back(std::move(frame), std::move(onWritten));
    // The write starts once the handler that sends has run, so that what it sends goes out together.
    if (writing_ || writePosted_) return;
    writePosted_ = true;
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        self->writePosted_ = false;
        self->WriteNext();
    });
}

void FramedStream::WriteNext() {
    if (closed_ || writing_ || writes_.empty() || mode_ == Mode::Handshaking) {
        if (!writing_ && tlsWaiting_ && !closed_) BeginHandshake();
        return;
    }
    writing_ = true;
    // The frames queued by now go out in one write: the peer reads what was sent together together, and a
    // request's answers cost one system call rather than one each.
    std::size_t count = 1;
    std::size_t bytes = writes_.front().first.size();
    while (count < writes_.size() && bytes + writes_[count].first.size() <= WriteBatch)
        bytes += writes_[count++].first.size();
    if (count > 1) {
        batch_.clear();
        batch_.reserve(bytes);
        for (std::size_t i = 0; i < count; ++i)
            batch_.insert(batch_.end(), writes_[i].first.begin(), writes_[i].first.end());
    }
    auto self = shared_from_this();
    auto done = [self, count](const std::error_code& ec, std::size_t) {
        self->writing_ = false;
        if (self->closed_) return;
        if (ec) {
            self->Fail(ec.message());
            return;
        }
        // Taken off the queue first: a callback may queue (and start writing) the next frames.
        std::vector<std::function<void()>> written;
        written.reserve(count);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count; ++i) {
            written.push_back(std::move(self->writes_.front().second));
            bytes += self->writes_.front().first.size();
            self->writes_.pop_front();
        }
        self->Queued(0, bytes);
        // A large batch is not kept between writes: an idle connection holds no more than one chunk.
        if (self->batch_.capacity() > BodyChunk) Bytes().swap(self->batch_);
        for (auto& onWritten : written) {
            if (onWritten) onWritten();
            if (self->closed_) return;
        }
        // Written down far enough: the peer reads again, and so does this stream.
        if (self->readingWaits_ && self->Unwritten() <= self->writeLimits_.resumeAt) {
            self->readingWaits_ = false;
            self->ReadHeader();
            if (self->closed_) return;
        }
        self->WriteNext();
    };
    const Bytes& out = count > 1 ? batch_ : writes_.front().first;
    if (mode_ == Mode::Secure) {
        asio::async_write(stream_, asio::buffer(out), done);
    } else {
        asio::async_write(stream_.next_layer(), asio::buffer(out), done);
    }
}

void FramedStream::StartTls(asio::ssl::stream_base::handshake_type type, TlsHandler done) {
    if (closed_) return;
    tlsType_ = type;
    tlsDone_ = std::move(done);
    tlsWaiting_ = true;
    // Frames queued in the clear go first; the handshake follows their write (WriteNext).
    if (writing_) return;
    if (writes_.empty()) {
        BeginHandshake();
    } else {
        WriteNext();
    }
}

void FramedStream::BeginHandshake() {
    tlsWaiting_ = false;
    mode_ = Mode::Handshaking;
    auto self = shared_from_this();
    stream_.async_handshake(tlsType_, [self](const std::error_code& ec) {
        if (self->closed_) return;
        auto done = std::move(self->tlsDone_);
        if (ec) {
            if (done) done(ec);
            return;
        }
        self->mode_ = Mode::Secure;
        if (done) done(ec);
        if (self->closed_) return;
        if (!self->reading_) {
            self->reading_ = true;
            self->ReadHeader();
        }
        self->WriteNext();
    });
}

void FramedStream::AdoptTls(asio::ssl::stream<asio::ip::tcp::socket>::native_handle_type session) {
    if (closed_) {
        SSL_free(session);
        return;
    }
    // The stream's own (unused) session goes with `unused`: a move assignment onto a stream would drop its session
    // without freeing it, so the stream is emptied by a move first.
    asio::ssl::stream<asio::ip::tcp::socket> unused(std::move(stream_));
    asio::ssl::stream<asio::ip::tcp::socket> adopted(std::move(unused.next_layer()), session);
    stream_ = std::move(adopted);
    mode_ = Mode::Secure;
    if (!reading_) {
        reading_ = true;
        ReadHeader();
    }
    WriteNext();
}

void FramedStream::Close() {
    if (closed_) return;
    closed_ = true;
    readingWaits_ = false;
    GiveBackRoom();
    // The message handler may be the caller; it stays until the stream goes away.
    onClose_ = nullptr;
    tlsDone_ = nullptr;
    std::error_code ignored;
    stream_.next_layer().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.next_layer().close(ignored);
}

void FramedStream::Fail(const std::string& reason) {
    if (closed_) return;
    auto onClose = std::move(onClose_);
    Close();
    if (onClose) onClose(reason);
}

}  // namespace realtime
