#pragma once
// The scripted side of the local server. A test (or a script file given to lumora-server) queues, per
// trigger, the exact steps to run the next time that trigger happens; a trigger is an extension command's
// text, "login" for what follows a successful login (in place of the default zone push), or "crypto" for the
// answer to a request for the encryption handshake (in place of the consent). A "login" entry that is one login
// error is taken by the next login request instead, and answers it. Each queued entry is used once, oldest
// first; a trigger with nothing queued gets the server's built-in handling.
// Safe to use from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/ScriptStep.h"

namespace gameserver {

class Responder {
public:
    static constexpr const char* LoginTrigger = "login";
    static constexpr const char* CryptoTrigger = "crypto";

    void Queue(const std::string& trigger, std::vector<ScriptStep> steps);
    std::optional<std::vector<ScriptStep>> Take(const std::string& trigger);
    // The oldest entry of the trigger only when its first step is of this kind.
    std::optional<std::vector<ScriptStep>> TakeStartingWith(const std::string& trigger, ScriptStep::Kind kind);
    std::size_t Pending(const std::string& trigger) const;
    void Clear();

    // The next message the server sends under `command` (an answer or a push) is lost on its way: the server does
    // what it does, but the message never leaves. TakeLost says whether a message about to go is that one.
    void LoseNext(const std::string& command);
    bool TakeLost(const std::string& command);

    // Script text: {"<trigger>": [[step, ...], ...], ...}, one inner list per arrival of the trigger. A step is
    // {"cmd": "...", "b": "<hex>"} | {"cmd": "...", "text": "..."} | {"cmd": "..."} (no payload) |
    // {"cmd": "...", "error": "<text>"} | {"fault": "silence" | "drop" | "logout" | "malformed"} |
    // {"fault": "login-error", "code": N, "error": "<text>"} (code and text optional) |
    // {"fault": "bad-handshake"} | {"fault": "answer"} (played and answered as usual) | {"fault": "lost"} (played as
    // usual, its answer lost), each with an optional "delay" in seconds (0 to ScriptStep::MaxDelaySeconds);
    // "answer" and "lost" are the only step of a command's entry, without a delay.
    // A login error is the only step of a "login" entry; a "crypto" entry is one step, "silence", "drop",
    // "malformed" or "bad-handshake", and "bad-handshake" goes only there. Throws std::runtime_error naming what
    // is wrong; nothing is queued from a script that does not parse.
    void LoadJson(const std::string& text);
    void LoadFile(const std::filesystem::path& path);

    static std::vector<std::uint8_t> FromHex(const std::string& hex);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<std::vector<ScriptStep>>> entries_;
    std::map<std::string, int> lost_;
    // The entries and the lost messages queued (changed under mutex_): a server that runs no script looks at it
    // alone on each request and message, rather than take the lock. A trigger taken while an entry for it is being
    // queued finds it or not, as it would a moment earlier.
    std::atomic<std::size_t> queued_{0};
};

}  // namespace gameserver
