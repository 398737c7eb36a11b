#include "platform/engine/device/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

// The store's text: a header line, one "key<TAB>value<TAB>check" line per entry (key and value escaped, the check
// the CRC-32 of "key<TAB>value" as written, 8 lower-case hex digits), and "end <count>". Files of the first version
// have no check field; they are still read.
constexpr std::string_view kHeader = "lumora-prefs 2";
constexpr std::string_view kHeaderVersion1 = "lumora-prefs 1";
constexpr std::string_view kEndPrefix = "end ";
constexpr std::string_view kBackupSuffix = ".bak";

// The largest store file that is read. A real store (the player record and a few settings) is well under a megabyte;
// a file far above that is not a store this client wrote, and reading it whole could exhaust a phone's memory.
constexpr std::uintmax_t kMaxStoreFileBytes = 16u * 1024u * 1024u;

struct State {
    std::string folder;
    std::map<std::string, std::string> values;
    // True when the store file on disk read back whole (or was written by the last Save): only such a file becomes
    // the backup at the next Save, so a damaged file never replaces the last good one.
    bool storeFileGood = false;
    bool interruptBeforeRename = false;
};

State& S() {
    static State state;
    return state;
}

std::string StorePath() { return (std::filesystem::path(S().folder) / PlayerPrefs::FileName).string(); }
std::string BackupPath() { return StorePath() + std::string(kBackupSuffix); }

// CRC-32 (the reflected 0xEDB88320 polynomial) a byte at a time: entry b is the bit-by-bit result of one byte b.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t crc = b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        table[b] = crc;
    }
    return table;
}();

std::uint32_t Crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : text) crc = (crc >> 8) ^ kCrcTable[(crc ^ c) & 0xFFu];
    return ~crc;
}

std::string CheckOf(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::uint32_t crc = Crc32(text);
    std::string out(8, '0');
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = hex[(crc >> (28 - 4 * i)) & 0xFu];
    return out;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The runs between the characters written as two go over whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' && c != '\t' && c != '\n' && c != '\r') continue;
        out.append(text.substr(run, i - run));
        out += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
        run = i + 1;
    }
    out.append(text.substr(run));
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

std::string Serialize(const std::map<std::string, std::string>& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        std::string entry = Escape(key);
        entry += '\t';
        entry += Escape(value);
        text += entry;
        text += '\t';
        text += CheckOf(entry);
        text += '\n';
    }
    text += kEndPrefix;
    text += std::to_string(values.size());
    text += '\n';
    return text;
}

// What reading a store file gave: every entry that still reads, and what was wrong with the rest.
struct ReadResult {
    enum class Kind { Missing, Whole, Damaged, Unusable } kind = Kind::Missing;
    std::map<std::string, std::string> values;
    std::string why;  // Damaged, Unusable: what was wrong, for the log
};

void AddProblem(std::string& why, const std::string& problem) {
    if (!why.empty()) why += "; ";
    why += problem;
}

// "line 3, 7 and 9" from {3, 7, 9}.
std::string LineList(const std::vector<std::size_t>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += i + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    return text;
}

// Reads every entry line that is whole: a damaged line (bad escape, wrong check, no key and value) is dropped, the
// others are kept. The result is Whole only when nothing at all was wrong.
ReadResult Parse(const std::string& text) {
    ReadResult result;
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    bool cutShort = false;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            cutShort = true;  // the last line has no end: it may be missing its tail, so it is not read
            break;
        }
        lines.push_back(rest.substr(0, nl));
        rest.remove_prefix(nl + 1);
    }
    std::size_t first = 0;
    bool checked = true;
    if (!lines.empty() && lines.front() == kHeader) {
        first = 1;
    } else if (!lines.empty() && lines.front() == kHeaderVersion1) {
        first = 1;
        checked = false;
    } else {
        AddProblem(result.why, "the header is missing");
    }
    std::optional<std::string> count;
    std::vector<std::size_t> dropped;
    std::size_t entryLines = 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.substr(0, kEndPrefix.size()) == kEndPrefix && line.find('\t') == std::string_view::npos) {
            if (count || i + 1 != lines.size()) {
                dropped.push_back(i + 1);
                continue;
            }
            count = std::string(line.substr(kEndPrefix.size()));
            continue;
        }
        ++entryLines;
        std::string_view entry = line;
        if (checked) {
            const std::size_t lastTab = line.rfind('\t');
            if (lastTab == std::string_view::npos || line.substr(lastTab + 1) != CheckOf(line.substr(0, lastTab))) {
                dropped.push_back(i + 1);
                continue;
            }
            entry = line.substr(0, lastTab);
        }
        const std::size_t tab = entry.find('\t');
        if (tab == std::string_view::npos || entry.find('\t', tab + 1) != std::string_view::npos) {
            dropped.push_back(i + 1);
            continue;
        }
        auto key = Unescape(entry.substr(0, tab));
        auto value = Unescape(entry.substr(tab + 1));
        if (!key || !value) {
            dropped.push_back(i + 1);
            continue;
        }
        result.values[std::move(*key)] = std::move(*value);
    }
    if (!dropped.empty()) AddProblem(result.why, LineList(dropped) + " did not read");
    if (cutShort) AddProblem(result.why, "the last line is cut short");
    if (!count) {
        AddProblem(result.why, "the end line is missing");
    } else if (*count != std::to_string(entryLines) || result.values.size() != entryLines) {
        AddProblem(result.why, "the entry count does not match");
    }
    result.kind = result.why.empty() ? ReadResult::Kind::Whole : ReadResult::Kind::Damaged;
    return result;
}

ReadResult ReadStoreFile(const std::string& path) {
    ReadResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return result;
    result.kind = ReadResult::Kind::Unusable;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.why = "its size cannot be read: " + ec.message();
        return result;
    }
    if (size > kMaxStoreFileBytes) {
        result.why = "it is " + std::to_string(size) + " bytes, above the limit of " +
                     std::to_string(kMaxStoreFileBytes) + "; it is not read";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.why = "it cannot be opened";
        return result;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.why = "it cannot be read";
        return result;
    }
    return Parse(text);
}

void Load() {
    S().values.clear();
    S().storeFileGood = false;
    if (S().folder.empty()) return;
    const std::string path = StorePath();
    ReadResult store = ReadStoreFile(path);
    if (store.kind == ReadResult::Kind::Whole) {
        S().values = std::move(store.values);
        S().storeFileGood = true;
        return;
    }
    const std::string backupPath = BackupPath();
    ReadResult backup = ReadStoreFile(backupPath);
    if (store.kind == ReadResult::Kind::Missing) {
        if (backup.kind == ReadResult::Kind::Missing) return;
        // The store is gone but its backup is there: nothing a Save does leaves that, so the file was removed.
        Debug::LogWarning("PlayerPrefs: " + path + " is missing; reading the backup " + backupPath);
        if (backup.kind == ReadResult::Kind::Unusable) {
            Debug::LogError("PlayerPrefs: the backup " + backupPath + " is unusable (" + backup.why +
                            "); starting empty");
            return;
        }
        if (backup.kind == ReadResult::Kind::Damaged)
            Debug::LogError("PlayerPrefs: the backup " + backupPath + " is damaged (" + backup.why + ")");
        S().values = std::move(backup.values);
        return;
    }
    // A damaged store: the entries that still read win, the backup gives back the ones that were lost.
    std::string report = "PlayerPrefs: the store " + path + " is " +
                         (store.kind == ReadResult::Kind::Damaged ? "damaged" : "unusable") + " (" + store.why +
                         "); kept " + std::to_string(store.values.size()) + " entries that read";
    std::size_t restored = 0;
    for (auto& [key, value] : backup.values) {
        if (store.values.emplace(key, std::move(value)).second) ++restored;
    }
    if (backup.kind == ReadResult::Kind::Missing) {
        report += "; there is no backup";
    } else if (backup.kind == ReadResult::Kind::Unusable) {
        report += "; the backup " + backupPath + " is unusable too (" + backup.why + ")";
    } else {
        report += "; took " + std::to_string(restored) + " more from the backup " + backupPath;
        if (backup.kind == ReadResult::Kind::Damaged) report += ", itself damaged (" + backup.why + ")";
    }
    Debug::LogError(report);
    S().values = std::move(store.values);
}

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

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The store file that is about to be replaced becomes the backup: a second name for the same file (a hard link),
// put in place by a rename, so the backup is at all times a whole file.
void KeepAsBackup(const std::string& path) {
    const std::string backup = BackupPath();
    const std::string temporary = backup + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(path.c_str(), temporary.c_str()) != 0) {
        if (errno != ENOENT)
            Debug::LogWarning("PlayerPrefs: cannot keep a backup of " + path + ": " + std::strerror(errno));
        return;
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0) {
        Debug::LogWarning("PlayerPrefs: cannot keep a backup of " + path + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
    }
}

}  // namespace

void PlayerPrefs::SetDataFolder(const std::string& folder) {
    S().folder = folder;
    if (!folder.empty()) {
        std::error_code ec;
        // The folder holds the player's record: only its owner may list or read it.
        if (std::filesystem::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
        if (ec) Debug::LogError("PlayerPrefs: cannot create the data folder " + folder + ": " + ec.message());
    }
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
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        Debug::LogError("PlayerPrefs: writing " + temporary + " failed: " + std::strerror(writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    if (S().interruptBeforeRename) return false;
    if (S().storeFileGood) KeepAsBackup(path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(S().folder);
    S().storeFileGood = true;
    return true;
}

void PlayerPrefs::SetInterruptBeforeRenameForTest(bool interrupt) { S().interruptBeforeRename = interrupt; }

}  // namespace engine
