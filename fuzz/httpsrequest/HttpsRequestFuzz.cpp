// Fuzzes the local server's answer to one HTTPS request head, in the order its connection takes: the first line
// of the head, its path, then the route. The served folder holds two files and a link that leads out of it; beside
// the folder lies a file that must never be served, whatever the path says. A path the server routes starts
// with "/".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/TempFolder.h"
#include "tools/gameserver/HttpsRoutes.h"
#include "tools/gameserver/HttpsServer.h"
#include "tools/gameserver/ServerOptions.h"

namespace {

constexpr std::string_view kOutsideContent = "content that lies outside the served folder";

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

const gameserver::ServerOptions& Options() {
    static const fuzzsupport::TempFolder temp("httpsrequest-fuzz");
    static const gameserver::ServerOptions options = [] {
        const std::filesystem::path& folder = temp.Path();
        std::filesystem::create_directories(folder / "served" / "bundle");
        WriteFile(folder / "served" / "top.txt", "top");
        WriteFile(folder / "served" / "bundle" / "art.png", "art");
        WriteFile(folder / "outside.txt", kOutsideContent);
        std::filesystem::create_symlink(folder / "outside.txt", folder / "served" / "bundle" / "leads-out");
        gameserver::ServerOptions o;
        o.FilesRoot = folder / "served";
        return o;
    }();
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string head(reinterpret_cast<const char*>(data), size);
    const std::string line = head.substr(0, head.find("\r\n"));
    const std::string path = gameserver::HttpsServer::RequestPath(line);
    if (path.empty()) return 0;
    if (path[0] != '/') std::abort();
    const gameserver::HttpsRoutes routes(Options(), 9872, 8442);
    const gameserver::HttpReply reply = routes.Route(path);
    if (reply.Body.find(kOutsideContent) != std::string::npos) std::abort();
    return 0;
}
