#include "tools/gameserver/HttpsServer.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <string_view>

#include "platform/engine/core/Log.h"

namespace gameserver {

namespace {

const char* StatusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    default: return "Error";
    }
}

// One connection, on its own strand of the connections' threads; its routes run on the server's io thread.
class HttpsExchange : public std::enable_shared_from_this<HttpsExchange> {
public:
    HttpsExchange(asio::ip::tcp::socket socket, asio::ssl::context& tls, asio::io_context& routesIo,
                  const HttpsServer::Route& route, const HttpsServer::PostRoute& postRoute, std::size_t maxBody)
        : stream_(std::move(socket), tls),
          timer_(stream_.get_executor()),
          routesIo_(routesIo),
          route_(route),
          postRoute_(postRoute),
          maxBody_(maxBody) {}

    asio::any_io_executor Executor() { return stream_.get_executor(); }

    void Run() {
        auto self = shared_from_this();
        ArmTimeout();
        stream_.async_handshake(asio::ssl::stream_base::server, [self](const std::error_code& ec) {
            if (ec) {
                engine::Debug::LogWarning("gameserver: HTTPS handshake failed: " + ec.message());
                self->Finish();
                return;
            }
            self->ReadHead();
        });
    }

private:
    // Each request has the time-out anew: a connection kept between requests is closed once idle that long.
    void ArmTimeout() {
        timer_.expires_after(std::chrono::seconds(10));
        timer_.async_wait([self = shared_from_this()](const std::error_code& ec) {
            if (!ec) {
                std::error_code ignored;
                self->stream_.next_layer().close(ignored);
            }
        });
    }

    void ReadHead() {
        auto self = shared_from_this();
        asio::async_read_until(stream_, asio::dynamic_buffer(head_, HttpsServer::MaxRequestHead), "\r\n\r\n",
                               [self](const std::error_code& ec, std::size_t) {
                                   // A kept connection that the client closes (or that idles out) between
                                   // requests just ends.
                                   if (ec && self->served_ > 0 && self->head_.empty()) return self->Finish();
                                   if (ec) {
                                       self->Reply({400, "text/plain", "bad request\n"});
                                       return;
                                   }
                                   self->Answer();
                               });
    }

    void Answer() {
        const auto lineEnd = head_.find("\r\n");
        const std::string line = head_.substr(0, lineEnd);
        const auto headEnd = head_.find("\r\n\r\n");
        consumed_ = headEnd + 4;
        keepAlive_ = KeepsConnection(line, head_.substr(0, headEnd));
        if (line.rfind("POST ", 0) == 0 && postRoute_) {
            ReadBody(line);
            return;
        }
        if (line.rfind("GET ", 0) != 0) {
            Reply({405, "text/plain", "only GET\n"});
            return;
        }
        const std::string path = HttpsServer::RequestPath(line);
        if (path.empty()) {
            Reply({400, "text/plain", "bad request\n"});
            return;
        }
        OnRoutesThread([path](HttpsExchange& self) {
            try {
                return self.route_(path);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("gameserver: HTTPS route failed: ") + e.what());
                return HttpReply{500, "text/plain", "error\n"};
            }
        });
    }

    // Runs `route` on the server's io thread and replies with its answer back on this connection's strand. The
    // connection stays alive meanwhile through its pending time-out; the io thread holds it only while the route
    // runs, so a connection dropped by Close is never kept (or freed) by the io thread's queue.
    template <class Route>
    void OnRoutesThread(Route route) {
        asio::post(routesIo_, [weak = weak_from_this(), route = std::move(route)]() mutable {
            const auto self = weak.lock();
            if (!self) return;
            HttpReply reply = route(*self);
            asio::post(self->stream_.get_executor(),
                       [self, reply = std::move(reply)]() mutable { self->Reply(std::move(reply)); });
        });
    }

    void ReadBody(const std::string& line) {
        const std::string path = HttpsServer::RequestPath(line, "POST");
        const auto headEnd = head_.find("\r\n\r\n");
        const std::optional<std::size_t> length = HttpsServer::ContentLength(head_.substr(0, headEnd));
        if (path.empty()) return Reply({400, "text/plain", "bad request\n"});
        if (!length) return Reply({411, "text/plain", "length required\n"});
        if (*length > maxBody_) return Reply({413, "text/plain", "too large\n"});
        body_ = head_.substr(headEnd + 4);
        if (body_.size() >= *length) {
            consumed_ = headEnd + 4 + *length;
            body_.resize(*length);
            return AnswerPost(path);
        }
        consumed_ = head_.size();
        const std::size_t missing = *length - body_.size();
        const std::size_t have = body_.size();
        body_.resize(*length);
        auto self = shared_from_this();
        asio::async_read(stream_, asio::buffer(body_.data() + have, missing),
                         [self, path](const std::error_code& ec, std::size_t) {
                             if (ec) return self->Reply({400, "text/plain", "bad request\n"});
                             self->AnswerPost(path);
                         });
    }

    void AnswerPost(const std::string& path) {
        OnRoutesThread([path](HttpsExchange& self) {
            try {
                return self.postRoute_(path, self.body_);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("gameserver: HTTPS post route failed: ") + e.what());
                return HttpReply{500, "text/plain", "error\n"};
            }
        });
    }

    // An HTTP/1.1 request keeps its connection for the next one unless it asks to close it, so a client fetching
    // many files pays one handshake for them.
    static bool KeepsConnection(const std::string& requestLine, const std::string& head) {
        if (requestLine.size() < 8 || requestLine.compare(requestLine.size() - 8, 8, "HTTP/1.1") != 0) return false;
        std::string lower(head.size(), ' ');
        for (std::size_t i = 0; i < head.size(); ++i)
            lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(head[i])));
        const auto at = lower.find("\r\nconnection:");
        if (at == std::string::npos) return true;
        const auto end = lower.find("\r\n", at + 2);
        return lower.substr(at, end - at).find("close") == std::string::npos;
    }

    // A failed request (status 400 and up) closes its connection: what follows it on the stream is not known to
    // be a request.
    void Reply(HttpReply reply) {
        const bool keep = keepAlive_ && reply.Status < 400;
        response_ = "HTTP/1.1 " + std::to_string(reply.Status) + " " + StatusText(reply.Status) +
                    "\r\nContent-Type: " + reply.ContentType +
                    "\r\nContent-Length: " + std::to_string(reply.Body.size()) +
                    (keep ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + reply.Body;
        auto self = shared_from_this();
        asio::async_write(stream_, asio::buffer(response_), [self, keep](const std::error_code& ec, std::size_t) {
            if (keep && !ec) return self->Next();
            self->stream_.async_shutdown([self](const std::error_code&) { self->Finish(); });
        });
    }

    // Drops the request just answered and reads the next one on the same connection.
    void Next() {
        ++served_;
        head_.erase(0, std::min(consumed_, head_.size()));
        body_.clear();
        consumed_ = 0;
        keepAlive_ = false;
        ArmTimeout();
        ReadHead();
    }

    void Finish() {
        timer_.cancel();
        std::error_code ignored;
        stream_.next_layer().close(ignored);
    }

    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    asio::steady_timer timer_;
    asio::io_context& routesIo_;
    HttpsServer::Route route_;
    HttpsServer::PostRoute postRoute_;
    std::size_t maxBody_;
    std::string head_;
    std::string body_;
    std::string response_;
    // Bytes of head_ that the request being answered takes (its head and the part of its body read with it).
    std::size_t consumed_ = 0;
    bool keepAlive_ = false;
    std::size_t served_ = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

HttpsServer::HttpsServer(asio::io_context& io, asio::ssl::context& tls, Route route)
    : io_(io),
      acceptorStrand_(asio::make_strand(connections_)),
      tls_(tls),
      route_(std::move(route)),
      acceptor_(acceptorStrand_),
      retry_(acceptorStrand_) {
    connectionsWork_.emplace(connections_.get_executor());
    for (std::size_t i = 0; i < ConnectionThreads; ++i) connectionThreads_.emplace_back([this] { connections_.run(); });
}

HttpsServer::~HttpsServer() { Close(); }

void HttpsServer::Listen(const asio::ip::tcp::endpoint& endpoint) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    Accept();
}

int HttpsServer::Port() const { return port_; }

void HttpsServer::Close() {
    if (connectionThreads_.empty()) return;
    port_ = 0;
    // The acceptor is the strand's: closed there, then the threads end with whatever is under way.
    std::promise<void> closed;
    asio::post(acceptorStrand_, [this, &closed] {
        std::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
        closed.set_value();
    });
    closed.get_future().wait();
    connectionsWork_.reset();
    connections_.stop();
    for (auto& thread : connectionThreads_) thread.join();
    connectionThreads_.clear();
}

void HttpsServer::Accept() {
    acceptor_.async_accept(asio::make_strand(connections_), [this](const std::error_code& ec,
                                                                   asio::ip::tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            engine::Debug::LogWarning("gameserver: HTTPS accepting failed: " + ec.message());
            retry_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(AcceptRetrySeconds)));
            retry_.async_wait([this](const std::error_code& waited) {
                if (!waited && acceptor_.is_open()) Accept();
            });
            return;
        }
        // A reply goes out as soon as it is written: a body of more than one TLS record leaves in several sends,
        // and with Nagle's wait the second waited for the client's delayed acknowledgement of the first (40 ms).
        std::error_code ignored;
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        auto exchange = std::make_shared<HttpsExchange>(std::move(socket), tls_, io_, route_, postRoute_, maxBody_);
        asio::post(exchange->Executor(), [exchange] { exchange->Run(); });
        Accept();
    });
}

void HttpsServer::SetPostRoute(PostRoute route, std::size_t maxBody) {
    postRoute_ = std::move(route);
    maxBody_ = maxBody;
}

std::optional<std::size_t> HttpsServer::ContentLength(const std::string& head) {
    std::size_t at = 0;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        static constexpr std::string_view name = "content-length:";
        if (head.size() - at < name.size()) break;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(head[at + i])) == name[i];
        if (!same) continue;
        std::size_t i = at + name.size();
        while (i < head.size() && head[i] == ' ') ++i;
        std::size_t value = 0;
        std::size_t digits = 0;
        for (; i < head.size() && head[i] >= '0' && head[i] <= '9' && digits < 12; ++i, ++digits)
            value = value * 10 + static_cast<std::size_t>(head[i] - '0');
        while (i < head.size() && head[i] == ' ') ++i;
        if (digits == 0 || (i < head.size() && head[i] != '\r')) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::string HttpsServer::RequestPath(const std::string& requestLine, const std::string& method) {
    const std::string prefix = method + " ";
    if (requestLine.rfind(prefix, 0) != 0) return {};
    const auto targetEnd = requestLine.find(' ', prefix.size());
    if (targetEnd == std::string::npos || requestLine.compare(targetEnd + 1, 7, "HTTP/1.") != 0) return {};
    std::string target = requestLine.substr(prefix.size(), targetEnd - prefix.size());
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target[0] != '/') return {};
    // A control character has no place in a file path; a NUL would cut the name short where the file system
    // reads it.
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    std::string path;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (control(target[i])) return {};
        if (target[i] != '%') {
            path += target[i];
            continue;
        }
        if (i + 2 >= target.size()) return {};
        const int hi = HexDigit(target[i + 1]);
        const int lo = HexDigit(target[i + 2]);
        if (hi < 0 || lo < 0) return {};
        const char c = static_cast<char>(hi * 16 + lo);
        if (control(c)) return {};
        path += c;
        i += 2;
    }
    return path;
}

}  // namespace gameserver
