#pragma once
// What the local server's HTTPS side serves: the server list naming this server at "/svrconfig.json" (or the
// one the options give), the remote configuration at "/slots/<platform>_1/ConfigSetting.xml" and the files
// under "/files/". A view of the server's options and ports, made for each use and valid while the options
// live; answers on the server's io thread, the server list on any thread.

#include <string>

#include "tools/gameserver/HttpReply.h"
#include "tools/gameserver/ServerOptions.h"

namespace gameserver {

class HttpsRoutes {
public:
    HttpsRoutes(const ServerOptions& options, int gamePort, int securePort)
        : options_(options), gamePort_(gamePort), securePort_(securePort) {}

    // The server list document naming this server.
    std::string ServerList() const;
    // The answer to a request path (without its query string).
    HttpReply Route(const std::string& path) const;

private:
    HttpReply ServeFile(const std::string& relative) const;

    const ServerOptions& options_;
    int gamePort_;
    int securePort_;
};

}  // namespace gameserver
