#include "platform/securestore/SecureStore.h"

#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/securestore/PrivateFile.h"

namespace securestore {

namespace {

constexpr std::string_view Header = "lumora-securestore 1";

bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string ToHex(std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(value.size() * 2);
    for (unsigned char c : value) {
        text += hex[c >> 4];
        text += hex[c & 0x0F];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string value;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        value += static_cast<char>(hi * 16 + lo);
    }
    return value;
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path file) : file_(std::move(file)) {
    std::optional<std::string> content;
    try {
        content = PrivateFile::Read(file_);
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(std::string("securestore: ") + e.what());
        return;
    }
    if (!content) return;
    std::istringstream in(*content);
    std::string line;
    if (!std::getline(in, line) || line != Header) {
        engine::Debug::LogError("securestore: " + file_.string() + " is not a secure store; starting empty");
        return;
    }
    std::map<std::string, std::string, std::less<>> values;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        const auto key = line.substr(0, tab);
        auto value = tab == std::string::npos ? std::nullopt : FromHex(std::string_view(line).substr(tab + 1));
        if (!ValidKey(key) || !value) {
            engine::Debug::LogError("securestore: " + file_.string() + " is damaged; starting empty");
            return;
        }
        values[key] = std::move(*value);
    }
    values_ = std::move(values);
}

std::optional<std::string> SecureStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SecureStore::Set(std::string_view key, std::string_view value) {
    if (!ValidKey(key)) {
        engine::Debug::LogError("securestore: invalid key \"" + std::string(key) + "\"");
        return false;
    }
    auto next = values_;
    next.insert_or_assign(std::string(key), std::string(value));
    if (!Save(next)) return false;
    values_ = std::move(next);
    return true;
}

bool SecureStore::Remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    auto next = values_;
    next.erase(std::string(key));
    if (!Save(next)) return false;
    values_ = std::move(next);
    return true;
}

bool SecureStore::Save(const std::map<std::string, std::string, std::less<>>& values) {
    std::string content(Header);
    content += '\n';
    for (const auto& [key, value] : values) content += key + '\t' + ToHex(value) + '\n';
    try {
        PrivateFile::Write(file_, content);
        return true;
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(std::string("securestore: ") + e.what());
        return false;
    }
}

}  // namespace securestore
