#pragma once
// One answer of the local server's HTTPS side.

#include <string>

namespace gameserver {

class HttpReply {
public:
    int Status = 200;
    std::string ContentType = "application/octet-stream";
    std::string Body;

    static HttpReply NotFound() { return {404, "text/plain", "not found\n"}; }
};

}  // namespace gameserver
