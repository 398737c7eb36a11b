/*
 * Turns a request path into a reply: a server list, the remote configuration, a file from the
 * served folder, or 404. Route tries these in that order, and the lists are built by ListOf from
 * pairs of host and weight. It keeps no state of its own beyond the ports and a reference to the
 * options, so a change in the options shows in the next reply.
 */
#include "tools/gameserver/HttpsRoutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"

namespace gameserver {

namespace {

// Hosts of the ".invalid" domain, which never resolves: entries a client that draws them cannot reach.
constexpr const char* NowhereHosts[] = {"nowhere-1.invalid", "nowhere-2.invalid"};

}  // namespace

std::string HttpsRoutes::ListOf(const std::vector<std::pair<std::string, int>>& hosts) const {
    nlohmann::ordered_json list;
    // Both arrays are created up front, so a call without hosts still gives a document with the
    // two keys, each holding an empty array.
    list["Gs"] = nlohmann::ordered_json::array();
    list["Services"] = nlohmann::ordered_json::array();
    for (const auto& [host, weight] : hosts) {
        // ordered_json keeps the keys in the order written here, the order the list has always had.
        nlohmann::ordered_json entry;
        entry["host"] = host;
        entry["sfsPort"] = gamePort_;
        entry["sfsEncrypt"] = "tls";
        entry["wssPort"] = securePort_;
        entry["weight"] = weight;
        list["Services"].push_back(std::move(entry));
    }
    return list.dump();
}

std::string HttpsRoutes::OwnHost() const {
    // The advertised host comes first because the address the server listens on need not be one
    // that clients can reach.
    return options_.AdvertisedHost.empty() ? options_.Host : options_.AdvertisedHost;
}

std::string HttpsRoutes::ServerList() const { return ListOf({{OwnHost(), DefaultWeight}}); }

const std::vector<std::string>& HttpsRoutes::ServerListKinds() {
    // These names must match the branches of ServerListOfKind: a name missing here is not
    // recognized by IsServerListKind, and one without a branch there yields no list.
    static const std::vector<std::string> kinds = {"empty",        "no-services",   "not-json",
                                                   "one-weight-0", "weights-0-0-5", "weights-0-0-0"};
    return kinds;
}

bool HttpsRoutes::IsServerListKind(const std::string& kind) {
    const auto& kinds = ServerListKinds();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::optional<std::string> HttpsRoutes::ServerListOfKind(const std::string& kind) const {
    if (kind == "empty") return ListOf({});
    if (kind == "no-services") return std::string("{}");
    if (kind == "not-json") return std::string("<html>busy</html>");
    if (kind == "one-weight-0") return ListOf({{OwnHost(), 0}});
    if (kind == "weights-0-0-5")
        return ListOf({{NowhereHosts[0], 0}, {NowhereHosts[1], 0}, {OwnHost(), 5}});
    if (kind == "weights-0-0-0")
        return ListOf({{OwnHost(), 0}, {NowhereHosts[0], 0}, {NowhereHosts[1], 0}});
    return std::nullopt;
}

HttpReply HttpsRoutes::Route(const std::string& path) const {
    if (path == "/svrconfig.json") {
        // A document given whole wins over a kind, and a kind over the default list. An unknown
        // kind is logged and falls through to the default.
        if (options_.ServerListJson) return {200, "application/json", *options_.ServerListJson};
        if (!options_.ServerListKind.empty()) {
            if (auto list = ServerListOfKind(options_.ServerListKind)) return {200, "application/json", *list};
            engine::Debug::LogWarning("gameserver: no server list of the kind \"" + options_.ServerListKind +
                                      "\"; the one naming this server is served");
        }
        return {200, "application/json", ServerList()};
    }
    static const std::string slots = "/slots/";
    static const std::string config = "/ConfigSetting.xml";
    // The size test keeps the prefix and the suffix from overlapping and the folder from being
    // empty. In "/slots/a_1/ConfigSetting.xml", 28 characters long, the prefix takes 7 and the
    // suffix 18, which leaves the 3 of "a_1".
    if (path.rfind(slots, 0) == 0 && path.size() > slots.size() + config.size() &&
        path.compare(path.size() - config.size(), config.size(), config) == 0) {
        const std::string folder = path.substr(slots.size(), path.size() - slots.size() - config.size());
        // The folder must be a single path segment with something before its "_1" ending, so "_1"
        // alone is not found.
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
    // Running up to and including the full size lets an empty last part be seen: "a/" gives "a"
    // and then an empty part, and is refused, as is an empty path.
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
    // Both paths are resolved through symbolic links before they are compared, since a link inside
    // the folder can lead out of it though each part of its name passed the checks above.
    const auto root = std::filesystem::canonical(*options_.FilesRoot, ec);
    if (ec) return HttpReply::NotFound();
    const auto full = std::filesystem::canonical(root / rel, ec);
    if (ec || !std::filesystem::is_regular_file(full, ec)) return HttpReply::NotFound();
    // Compares whole path components, not characters. With the root /srv/files, the file
    // /srv/files2/x differs at the last component of the root and is refused, although the root's
    // text is a prefix of it.
    const auto [rootEnd, fullAt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) {
        engine::Debug::LogWarning("gameserver: file outside the served folder refused: " + relative);
        return HttpReply::NotFound();
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) return HttpReply::NotFound();
    // The whole file is read into memory, since a reply carries its body as one string.
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {200, "application/octet-stream", std::move(body)};
}

}  // namespace gameserver
