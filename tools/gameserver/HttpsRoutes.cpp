#include "tools/gameserver/HttpsRoutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"

namespace gameserver {

std::string HttpsRoutes::ServerList() const {
    // ordered_json keeps the keys in the order written here, the order the list has always had.
    nlohmann::ordered_json entry;
    entry["host"] = options_.AdvertisedHost.empty() ? options_.Host : options_.AdvertisedHost;
    entry["sfsPort"] = gamePort_;
    entry["sfsEncrypt"] = "tls";
    entry["wssPort"] = securePort_;
    entry["weight"] = 100;
    nlohmann::ordered_json list;
    list["Gs"] = nlohmann::ordered_json::array();
    list["Services"] = nlohmann::ordered_json::array();
    list["Services"].push_back(std::move(entry));
    return list.dump();
}

HttpReply HttpsRoutes::Route(const std::string& path) const {
    if (path == "/svrconfig.json") return {200, "application/json", options_.ServerListJson.value_or(ServerList())};
    static const std::string slots = "/slots/";
    static const std::string config = "/ConfigSetting.xml";
    if (path.rfind(slots, 0) == 0 && path.size() > slots.size() + config.size() &&
        path.compare(path.size() - config.size(), config.size(), config) == 0) {
        const std::string folder = path.substr(slots.size(), path.size() - slots.size() - config.size());
        if (folder.find('/') == std::string::npos && folder.size() > 2 &&
            folder.compare(folder.size() - 2, 2, "_1") == 0) {
            return {200, "application/xml", options_.ConfigXml};
        }
    }
    static const std::string files = "/files/";
    if (path.rfind(files, 0) == 0 && options_.FilesRoot) return ServeFile(path.substr(files.size()));
    return HttpReply::NotFound();
}

HttpReply HttpsRoutes::ServeFile(const std::string& relative) const {
    std::filesystem::path rel;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const auto stop = relative.find('/', start);
        const std::string part = relative.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) {
            engine::Debug::LogWarning("gameserver: file request refused: " + relative);
            return HttpReply::NotFound();
        }
        rel /= part;
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    std::error_code ec;
    const auto root = std::filesystem::canonical(*options_.FilesRoot, ec);
    if (ec) return HttpReply::NotFound();
    const auto full = std::filesystem::canonical(root / rel, ec);
    if (ec || !std::filesystem::is_regular_file(full, ec)) return HttpReply::NotFound();
    const auto [rootEnd, fullAt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) {
        engine::Debug::LogWarning("gameserver: file outside the served folder refused: " + relative);
        return HttpReply::NotFound();
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) return HttpReply::NotFound();
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {200, "application/octet-stream", std::move(body)};
}

}  // namespace gameserver
