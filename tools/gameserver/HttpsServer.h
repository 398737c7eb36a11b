#pragma once
// The HTTPS side of the local server: one request per connection, answered by a route function: GET always, and
// POST with a body of a declared Content-Length up to a limit when a post route is set (else 405).
// The connections (their TLS handshakes, the reading and the writing) run on a few threads of their own, so that
// the key exchange of new connections never takes the io thread from the sessions already in; the routes run on
// the io thread given at construction, as everything else of the server does. Listen, Close and the destructor are
// called where that io thread cannot run at the same time, or on it. Internal to the local server (it includes
// asio).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "tools/gameserver/HttpReply.h"

namespace gameserver {

class HttpsServer {
public:
    // The route gets the request path without its query string.
    using Route = std::function<HttpReply(const std::string& path)>;

    static constexpr std::size_t MaxRequestHead = 8192;
    // How long accepting waits after a failure (descriptors exhausted) before it tries again, instead of
    // spinning on a connection it cannot take.
    static constexpr double AcceptRetrySeconds = 0.1;
    // The connections' threads: a handshake is mostly the signature of the key exchange, and two keep a burst of
    // new connections from queueing behind one another without competing with the io thread for many cores.
    static constexpr std::size_t ConnectionThreads = 2;

    // The post route gets the path and the whole body.
    using PostRoute = std::function<HttpReply(const std::string& path, const std::string& body)>;

    HttpsServer(asio::io_context& io, asio::ssl::context& tls, Route route);
    // Closes and ends the connections' threads.
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;
    // Before Listen. Bodies longer than maxBody are refused (413) without being read.
    void SetPostRoute(PostRoute route, std::size_t maxBody);
    // Binds and starts accepting; throws std::system_error when the address is taken.
    void Listen(const asio::ip::tcp::endpoint& endpoint);
    int Port() const;
    // Stops accepting and drops the connections under way (their routes, if already running, finish unanswered).
    void Close();

    // The path of a request line "GET <target> HTTP/1.x", percent-decoded, without the query; empty when the
    // line is not a GET request, the target is not an absolute path or it holds a control character (NUL
    // included), raw or encoded.
    static std::string RequestPath(const std::string& requestLine, const std::string& method = "GET");
    // The Content-Length of a request head; none when it is missing or not a decimal number.
    static std::optional<std::size_t> ContentLength(const std::string& head);

private:
    void Accept();

    asio::io_context& io_;
    // Everything bound to the connections' threads (the acceptor, its retry timer, the connections) lives in this
    // context, so that it is torn down with it; the acceptor and its timer on a strand of their own.
    asio::io_context connections_;
    asio::strand<asio::io_context::executor_type> acceptorStrand_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> connectionsWork_;
    std::vector<std::thread> connectionThreads_;
    asio::ssl::context& tls_;
    Route route_;
    PostRoute postRoute_;
    std::size_t maxBody_ = 0;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    int port_ = 0;
};

}  // namespace gameserver
