#pragma once
// The local server's store of user-log uploads: the form POST "bucket=...&folder=...&name=...&content=..."
// (application/x-www-form-urlencoded) that a client sends after a support request, at UploadPath. Each upload is
// kept in memory (the newest KeptMax) and, when a folder is given, written to <folder>/<bucket>/<folder field>/
// <name>. Refused (400): a body that is not such a form, a missing or repeated field, a bucket, folder or name
// that is not 1 to NameMax of letters, digits, ".", "-" and "_" (or is "." or ".."), and content over
// ContentMaxBytes. The HTTPS side refuses bodies over BodyMaxBytes before they reach here. Thread-safe.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/HttpReply.h"

namespace gameserver {

class UserLogUploads {
public:
    static constexpr const char* UploadPath = "/userlog/upload";
    // A user log of the client's longest configured length, compressed, in Base64 and escaped, is far below.
    static constexpr std::size_t BodyMaxBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t ContentMaxBytes = 3u * 1024u * 1024u;
    static constexpr std::size_t NameMax = 128;
    static constexpr std::size_t KeptMax = 64;

    class Upload {
    public:
        std::string Bucket;
        std::string Folder;
        std::string Name;
        std::string Content;
    };

    explicit UserLogUploads(std::optional<std::filesystem::path> folder = std::nullopt) : folder_(std::move(folder)) {}

    HttpReply Accept(const std::string& body);
    std::vector<Upload> Uploads() const;

    // The form's fields, percent-decoded ("+" as a blank); none when the body is not a form of distinct keys.
    static std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(const std::string& body);
    static bool IsSafeName(const std::string& name);

private:
    std::optional<std::filesystem::path> folder_;
    mutable std::mutex mutex_;
    std::deque<Upload> kept_;
};

}  // namespace gameserver
