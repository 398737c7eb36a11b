#pragma once
// What the local server's HTTPS side serves: the server list naming this server at "/svrconfig.json" (or the
// one the options give), the remote configuration at "/slots/<platform>_1/ConfigSetting.xml" and the files
// under "/files/". A view of the server's options and ports, made for each use and valid while the options
// live; answers on the server's io thread, the server list on any thread.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/HttpReply.h"
#include "tools/gameserver/ServerOptions.h"

namespace gameserver {

class HttpsRoutes {
public:
    HttpsRoutes(const ServerOptions& options, int gamePort, int securePort)
        : options_(options), gamePort_(gamePort), securePort_(securePort) {}

    // The server list document naming this server.
    std::string ServerList() const;
    // The other server lists the server can serve in place of that one (ServerOptions::ServerListKind), by name:
    // "empty" (a list of no servers), "no-services" (an empty object), "not-json" (a page that is not JSON),
    // "one-weight-0" (this server alone, of weight 0), "weights-0-0-5" (two hosts that resolve nowhere, of weight
    // 0, then this server of weight 5), "weights-0-0-0" (this server first, then those two, every weight 0).
    static const std::vector<std::string>& ServerListKinds();
    static bool IsServerListKind(const std::string& kind);
    // The document of a kind; none for a name that is not one.
    std::optional<std::string> ServerListOfKind(const std::string& kind) const;
    // The answer to a request path (without its query string).
    HttpReply Route(const std::string& path) const;

private:
    // The weight of this server in the list naming it.
    static constexpr int DefaultWeight = 100;
    HttpReply ServeFile(const std::string& relative) const;
    // The list of these hosts, with their weights, each at this server's ports.
    std::string ListOf(const std::vector<std::pair<std::string, int>>& hosts) const;
    std::string OwnHost() const;

    const ServerOptions& options_;
    int gamePort_;
    int securePort_;
};

}  // namespace gameserver
