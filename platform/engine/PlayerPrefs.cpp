/*
 * Holds string pairs in one in-memory map and moves it to and from a text file as a whole.
 * SetDataFolder picks the folder and replaces the map with what Load finds there; setting and
 * deleting touch only memory until Save writes everything out. Save goes through a temporary file
 * and a rename, and Parse accepts a file only when it is complete, so a store is taken whole or
 * not at all.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "lumora-prefs 1";
constexpr std::string_view kEndPrefix = "end ";

struct State {
    std::string folder;
    std::map<std::string, std::string> values;
    // Makes Save stop once the temporary file is written, as if the process had died just before
    // the rename.
    bool interruptBeforeRename = false;
};

State& S() {
    static State state;
    return state;
}

std::string StorePath() { return (std::filesystem::path(S().folder) / PlayerPrefs::FileName).string(); }

// Tabs and line feeds give the file its structure, so inside a key or value they become a
// backslash and a letter. The backslash itself is doubled, which lets Unescape tell a real tab
// from the two characters that stand for it.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none, and
        // the whole text is rejected.
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The store's text: a header line, one "key<TAB>value" line per entry (escaped), and "end <count>".
std::string Serialize(const std::map<std::string, std::string>& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        text += Escape(key);
        text += '\t';
        text += Escape(value);
        text += '\n';
    }
    text += kEndPrefix;
    text += std::to_string(values.size());
    text += '\n';
    return text;
}

// Null when the text is not a whole, well-formed store.
std::optional<std::map<std::string, std::string>> Parse(const std::string& text, std::string& why) {
    std::map<std::string, std::string> values;
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // Serialize ends each line with a line feed, so a remainder without one means the file was
        // cut off.
        if (nl == std::string_view::npos) {
            why = "the last line is cut short";
            return std::nullopt;
        }
        lines.push_back(rest.substr(0, nl));
        rest.remove_prefix(nl + 1);
    }
    if (lines.empty() || lines.front() != kHeader) {
        why = "the header is missing";
        return std::nullopt;
    }
    const std::string_view last = lines.back();
    if (lines.size() < 2 || last.substr(0, kEndPrefix.size()) != kEndPrefix) {
        why = "the end line is missing";
        return std::nullopt;
    }
    // Skips the header and the end line. The index starts at 0, hence the + 1 for the line number
    // in the messages.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t tab = line.find('\t');
        // Escaping leaves exactly one raw tab in an entry, so a second one is as wrong as none.
        if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
            why = "line " + std::to_string(i + 1) + " is not a key and a value";
            return std::nullopt;
        }
        auto key = Unescape(line.substr(0, tab));
        auto value = Unescape(line.substr(tab + 1));
        if (!key || !value) {
            why = "line " + std::to_string(i + 1) + " has a bad escape";
            return std::nullopt;
        }
        values[std::move(*key)] = std::move(*value);
    }
    const std::string count(last.substr(kEndPrefix.size()));
    // Two entries make four lines, so the end line must read "end 2". The map size is checked too
    // because a repeated key would fold two lines into one entry.
    if (count != std::to_string(lines.size() - 2) || values.size() != lines.size() - 2) {
        why = "the entry count does not match";
        return std::nullopt;
    }
    return values;
}

void Load() {
    // Cleared first, so each early return below leaves an empty store rather than the previous
    // folder's entries.
    S().values.clear();
    if (S().folder.empty()) return;
    const std::string path = StorePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("PlayerPrefs: cannot read " + path + "; starting empty");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string why;
    auto values = Parse(buffer.str(), why);
    if (!values) {
        Debug::LogError("PlayerPrefs: the store " + path + " is damaged (" + why + "); starting empty");
        return;
    }
    S().values = std::move(*values);
}

// A single write may take only part of the text or be interrupted by a signal, so this goes on
// from the bytes already done. After a false return errno still holds the reason, which Save
// reports.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncing the directory asks the system to make the rename itself durable. It is best effort: by
// then the new file is in place, so a failure does not change Save's result.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void PlayerPrefs::SetDataFolder(const std::string& folder) {
    S().folder = folder;
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Debug::LogError("PlayerPrefs: cannot create the data folder " + folder + ": " + ec.message());
    }
    // Runs for an empty folder as well, so changing the folder drops entries that were not saved.
    Load();
}

const std::string& PlayerPrefs::dataFolder() { return S().folder; }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto it = S().values.find(key);
    return it == S().values.end() ? defaultValue : it->second;
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) { S().values.erase(key); }

void PlayerPrefs::DeleteAll() { S().values.clear(); }

bool PlayerPrefs::Save() {
    if (S().folder.empty()) {
        Debug::LogWarning("PlayerPrefs: no data folder is set; the store stays in memory");
        return false;
    }
    const std::string path = StorePath();
    const std::string temporary = path + ".tmp";
    const std::string text = Serialize(S().values);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("PlayerPrefs: cannot write " + temporary + ": " + std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a crash could leave the store's name on
    // incomplete contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Copied at once because close may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        Debug::LogError("PlayerPrefs: writing " + temporary + " failed: " + std::strerror(writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    if (S().interruptBeforeRename) return false;
    // The rename swaps the files in one step, so the path holds either the old store or the new
    // one, not a mixture.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(S().folder);
    return true;
}

void PlayerPrefs::SetInterruptBeforeRenameForTest(bool interrupt) { S().interruptBeforeRename = interrupt; }

}  // namespace engine
