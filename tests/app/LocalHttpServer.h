/*
 * A worker thread, started by the constructor, polls the listening socket, reads one request,
 * records its target, answers and then takes the next connection. Both of its loops wake at least
 * every 20 ms to look at stop_, which the destructor sets before it joins the thread. mutex_
 * guards what the test thread and the worker share: the recorded targets and the fixed answer.
 * Requests are handled strictly one after another, in the order they are accepted.
 */
#pragma once
// A small HTTP/1.1 server on a loopback port for the web transfer tests. One thread answers one request per
// connection:
//   /hello       200 "hello world"
//   /echo        200 "<method>|<X-Test header>|<Content-Type header>|<body>"
//   /image.png   200 a PNG header of a 3 x 2 image
//   /missing     404
//   /stall       never answers (the connection stays open until the server stops)
// Made with a status and a body, it gives that answer to every request instead.
// Every request target is recorded, so tests can check what reached the server.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app_test {

class LocalHttpServer {
public:
    // The delegated constructor has already started the worker, so the fixed answer is set under
    // the lock. The caller can only ask for the port after construction, so its requests see the
    // fixed answer.
    LocalHttpServer(int status, std::string body) : LocalHttpServer() {
        std::lock_guard lock(mutex_);
        fixedStatus_ = status;
        fixedBody_ = std::move(body);
    }

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel test runs do not
        // collide. getsockname below reads back the port that was chosen.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, in the constructor body: stalled_, mutex_ and targets_ are declared after
        // thread_ and must exist before Run touches them.
        thread_ = std::thread([this] { Run(); });
    }

    ~LocalHttpServer() {
        // The order matters: once the flag is set and the thread joined, nothing else uses
        // stalled_ or the listener, so both can be closed without the lock.
        stop_ = true;
        thread_.join();
        for (int fd : stalled_) ::close(fd);
        ::close(listener_);
    }

    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }

    // Returns a copy made under the lock, so a test can walk through it while the worker still
    // appends.
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    // Searches a lower-cased copy, which has the same length, so the offset also fits the original
    // and the value keeps its case. The leading line break in the key makes a name match only at
    // the start of a line. A missing header and an empty one both give "".
    static std::string HeaderValue(const std::string& head, const std::string& name) {
        std::string lowerHead = head;
        for (char& c : lowerHead) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string key = "\r\n" + name + ":";
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lowerHead.find(key);
        if (at == std::string::npos) return {};
        auto start = at + key.size();
        while (start < head.size() && head[start] == ' ') ++start;
        return head.substr(start, head.find("\r\n", start) - start);
    }

    // Returns true once the blank line and as many body bytes as Content-Length names have
    // arrived; without that header the body is empty. Returns false when the peer closes, on a
    // read error or when the server stops.
    bool ReadRequest(int fd, std::string& head, std::string& body) {
        std::string data;
        char buffer[4096];
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
            // Searched in everything read so far, because the blank line may be split between two
            // reads.
            const auto end = data.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            // Keeps the line break of the last header, which HeaderValue needs to find the end of
            // that value.
            head = data.substr(0, end + 2);
            const std::string length = HeaderValue(head, "Content-Length");
            const std::size_t want = length.empty() ? 0 : std::stoul(length);
            // With the blank line at offset 50 and 60 bytes held, 60 - 54 = 6 body bytes are
            // there; a length of 10 reads on.
            if (data.size() - (end + 4) >= want) {
                body = data.substr(end + 4, want);
                return true;
            }
        }
        return false;
    }

    static void Send(int fd, const std::string& status, const std::string& body) {
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\nX-Served-By: local\r\n\r\n" + body;
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    void Run() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string head, body;
            if (!ReadRequest(fd, head, body)) {
                ::close(fd);
                continue;
            }
            const auto firstSpace = head.find(' ');
            const std::string method = head.substr(0, firstSpace);
            // For "GET /echo?a=1 HTTP/1.1" the spaces are at 3 and 13, so 13 - 3 - 1 = 9
            // characters are taken, query included.
            const std::string target = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
            {
                // Recorded before the answer goes out, so a test that has its reply finds the
                // target in Targets().
                std::lock_guard lock(mutex_);
                targets_.push_back(target);
            }
            const std::string path = target.substr(0, target.find('?'));
            int fixedStatus = 0;
            std::string fixedBody;
            {
                std::lock_guard lock(mutex_);
                fixedStatus = fixedStatus_;
                fixedBody = fixedBody_;
            }
            if (fixedStatus != 0) {
                Send(fd, std::to_string(fixedStatus) + (fixedStatus == 200 ? " OK" : " Not Found"), fixedBody);
            } else if (path == "/stall") {
                // Skips the close below; the destructor closes the socket, and the worker goes on
                // serving others.
                stalled_.push_back(fd);
                continue;
            } else if (path == "/hello") {
                Send(fd, "200 OK", "hello world");
            } else if (path == "/echo") {
                Send(fd, "200 OK",
                     method + "|" + HeaderValue(head, "X-Test") + "|" + HeaderValue(head, "Content-Type") + "|" + body);
            } else if (path == "/image.png") {
                const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,
                                             13,   'I', 'H', 'D', 'R',  0,    0,    0,    3, 0, 0,
                                             0,    2,   8,   6,   0,    0,    0,    0,    0, 0};
                // The length is passed explicitly because the bytes contain zeros, which would end
                // a plain C string early.
                Send(fd, "200 OK", std::string(reinterpret_cast<const char*>(png), sizeof png));
            } else {
                Send(fd, "404 Not Found", "no such page");
            }
            ::close(fd);
        }
    }

    int fixedStatus_ = 0;
    std::string fixedBody_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> stalled_;
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

}  // namespace app_test
