#include "tools/gameserver/UserLogUploads.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/engine/core/Log.h"

namespace gameserver {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = Hex(text[i + 1]);
            const int lo = Hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
    }
    return out;
}

HttpReply Refuse(const std::string& why) {
    engine::Debug::LogWarning("gameserver: user-log upload refused: " + why);
    return {400, "text/plain", "bad upload\n"};
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> UserLogUploads::ParseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto key = Decode(pair.substr(0, eq));
        auto value = Decode(pair.substr(eq + 1));
        if (!key || !value || key->empty()) return std::nullopt;
        const bool repeated =
            std::any_of(fields.begin(), fields.end(), [&key](const auto& f) { return f.first == *key; });
        if (repeated) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return fields;
}

bool UserLogUploads::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > NameMax || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

HttpReply UserLogUploads::Accept(const std::string& body) {
    if (body.size() > BodyMaxBytes) return Refuse("body too large");
    const auto fields = ParseForm(body);
    if (!fields) return Refuse("not a form of distinct fields");
    Upload upload;
    int found = 0;
    for (const auto& [key, value] : *fields) {
        std::string* target = key == "bucket"    ? &upload.Bucket
                              : key == "folder"  ? &upload.Folder
                              : key == "name"    ? &upload.Name
                              : key == "content" ? &upload.Content
                                                 : nullptr;
        if (target == nullptr) return Refuse("unknown field");
        *target = value;
        ++found;
    }
    if (found != 4) return Refuse("a field is missing");
    if (!IsSafeName(upload.Bucket) || !IsSafeName(upload.Folder) || !IsSafeName(upload.Name))
        return Refuse("bucket, folder or name is not a plain name");
    if (upload.Content.size() > ContentMaxBytes) return Refuse("content too large");

    if (folder_) {
        const std::filesystem::path directory = *folder_ / upload.Bucket / upload.Folder;
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        std::ofstream out(directory / upload.Name, std::ios::binary | std::ios::trunc);
        out << upload.Content;
        if (ec || !out) {
            engine::Debug::LogWarning("gameserver: user-log upload could not be stored");
            return {500, "text/plain", "error\n"};
        }
    }
    std::lock_guard lock(mutex_);
    kept_.push_back(std::move(upload));
    while (kept_.size() > KeptMax) kept_.pop_front();
    return {200, "text/plain", "stored\n"};
}

std::vector<UserLogUploads::Upload> UserLogUploads::Uploads() const {
    std::lock_guard lock(mutex_);
    return {kept_.begin(), kept_.end()};
}

}  // namespace gameserver
