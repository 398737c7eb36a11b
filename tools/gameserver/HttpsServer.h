#pragma once
// The HTTPS side of the local server: GET only, one request per connection, answered by a route function.
// Runs on the server's io thread. Internal to the local server (it includes asio).

#include <functional>
#include <memory>
#include <string>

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

    HttpsServer(asio::io_context& io, asio::ssl::context& tls, Route route);
    // Binds and starts accepting; throws std::system_error when the address is taken.
    void Listen(const asio::ip::tcp::endpoint& endpoint);
    int Port() const;
    void Close();

    // The path of a request line "GET <target> HTTP/1.x", percent-decoded, without the query; empty when the
    // line is not a GET request, the target is not an absolute path or it holds a control character (NUL
    // included), raw or encoded.
    static std::string RequestPath(const std::string& requestLine);

private:
    void Accept();

    asio::ssl::context& tls_;
    Route route_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer retry_;
};

}  // namespace gameserver
