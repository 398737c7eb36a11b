/*
 * Holds scripted replies and faults, queued per trigger, for a server to play back. Queue,
 * LoadJson and LoadFile add entries; Take and TakeStartingWith remove them oldest first, one entry
 * a call. Commands to be lost are counted apart through LoseNext and TakeLost. queued_ is the sum
 * of waiting entries and losses, and every change to it is made under mutex_ together with the
 * containers, which lets the taking methods skip the lock when it is zero.
 */
#include "tools/gameserver/Responder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace gameserver {

void Responder::Queue(const std::string& trigger, std::vector<ScriptStep> steps) {
    std::lock_guard lock(mutex_);
    entries_[trigger].push_back(std::move(steps));
    ++queued_;
}

std::optional<std::vector<ScriptStep>> Responder::Take(const std::string& trigger) {
    // The usual case of nothing scripted costs one atomic read. A nonzero count only means
    // something waits somewhere, so the trigger is still looked up under the lock.
    if (queued_.load(std::memory_order_acquire) == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(trigger);
    // A trigger whose entries have all been taken keeps its empty list, so both a missing and an
    // empty one mean nothing to take. An entry without steps is different: it comes back as an
    // empty vector.
    if (it == entries_.end() || it->second.empty()) return std::nullopt;
    auto steps = std::move(it->second.front());
    it->second.pop_front();
    --queued_;
    return steps;
}

// Takes the oldest entry only if its first step is of `kind`; otherwise the entry stays at the
// front for a later call. Entries behind it are not searched, which keeps the script's order.
std::optional<std::vector<ScriptStep>> Responder::TakeStartingWith(const std::string& trigger, ScriptStep::Kind kind) {
    if (queued_.load(std::memory_order_acquire) == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(trigger);
    if (it == entries_.end() || it->second.empty()) return std::nullopt;
    auto& oldest = it->second.front();
    if (oldest.empty() || oldest.front().kind != kind) return std::nullopt;
    auto steps = std::move(oldest);
    it->second.pop_front();
    --queued_;
    return steps;
}

// Counts the entries of one trigger; losses set by LoseNext are not included.
std::size_t Responder::Pending(const std::string& trigger) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(trigger);
    return it == entries_.end() ? 0 : it->second.size();
}

void Responder::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    lost_.clear();
    // Zeroed along with both containers, or the quick check would keep sending callers to the lock
    // for nothing.
    queued_ = 0;
}

void Responder::LoseNext(const std::string& command) {
    std::lock_guard lock(mutex_);
    // Losses add up: two calls for one command make TakeLost answer true twice.
    ++lost_[command];
    ++queued_;
}

bool Responder::TakeLost(const std::string& command) {
    if (queued_.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(mutex_);
    const auto it = lost_.find(command);
    if (it == lost_.end()) return false;
    // The entry goes when its count reaches zero, so one found in the map stands for at least one
    // loss and the decrement cannot pass zero.
    if (--it->second == 0) lost_.erase(it);
    --queued_;
    return true;
}

// Accepts both letter cases and no separators; empty text gives no bytes.
std::vector<std::uint8_t> Responder::FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) throw std::runtime_error("hex text of odd length");
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::runtime_error(std::string("not a hex digit: ") + c);
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // The first digit of a pair is the high one: "1f" gives 1 * 16 + 15 = 31.
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    }
    return bytes;
}

namespace {

// Reads one step, taking the first of "fault", "b", "text" and "error" that is present; a step
// with none of them becomes a bare command. A value of the wrong JSON type throws the library's
// exception, which LoadJson rewords.
ScriptStep ReadStep(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a step must be an object");
    const double delay = j.value("delay", 0.0);
    if (delay < 0) throw std::runtime_error("a delay must not be negative");
    // Written as a negation so that a NaN, for which every ordered comparison is false, would be
    // refused too.
    if (!(delay <= ScriptStep::MaxDelaySeconds)) throw std::runtime_error("a delay must not be longer than a day");
    if (j.contains("fault")) {
        const std::string fault = j.at("fault").get<std::string>();
        ScriptStep::Kind kind;
        if (fault == "silence") {
            kind = ScriptStep::Kind::Silence;
        } else if (fault == "drop") {
            kind = ScriptStep::Kind::Drop;
        } else if (fault == "logout") {
            kind = ScriptStep::Kind::Logout;
        } else if (fault == "malformed") {
            kind = ScriptStep::Kind::Malformed;
        } else if (fault == "bad-handshake") {
            kind = ScriptStep::Kind::BadHandshake;
        } else if (fault == "answer") {
            kind = ScriptStep::Kind::Answer;
        } else if (fault == "lost") {
            kind = ScriptStep::Kind::Lost;
        } else if (fault == "login-error") {
            // Returns at once because a login refusal carries a code and a text, which the plain
            // Fault below has no place for. Here "error" is the refusal's text, not a step of its
            // own.
            return ScriptStep::LoginRefusal(j.value("code", ScriptStep::DefaultLoginErrorCode),
                                            j.value("error", std::string(ScriptStep::DefaultLoginErrorText)), delay);
        } else {
            throw std::runtime_error("unknown fault \"" + fault + "\"");
        }
        return ScriptStep::Fault(kind, delay);
    }
    const std::string command = j.value("cmd", std::string());
    if (j.contains("b")) return ScriptStep::Message(command, Responder::FromHex(j.at("b").get<std::string>()), delay);
    if (j.contains("text")) return ScriptStep::Text(command, j.at("text").get<std::string>(), delay);
    if (j.contains("error")) return ScriptStep::ErrorText(command, j.at("error").get<std::string>(), delay);
    return ScriptStep::Bare(command, delay);
}

// The steps that act before a session exists stand where they can: a login error alone in a "login" entry, a
// "crypto" entry one fault the connection can show before it is encrypted.
void CheckEntry(const std::string& trigger, const std::vector<ScriptStep>& steps) {
    using Kind = ScriptStep::Kind;
    const auto has = [&](Kind kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const ScriptStep& s) { return s.kind == kind; });
    };
    // This branch settles "crypto" entries completely, so the rules below deal only with the other
    // triggers. An empty list is refused here, while elsewhere it passes.
    if (trigger == Responder::CryptoTrigger) {
        const bool oneFault = steps.size() == 1 && (steps[0].kind == Kind::Silence || steps[0].kind == Kind::Drop ||
                                                    steps[0].kind == Kind::Malformed ||
                                                    steps[0].kind == Kind::BadHandshake);
        if (!oneFault)
            throw std::runtime_error("a \"crypto\" entry must be one fault: silence, drop, malformed or bad-handshake");
        return;
    }
    if (has(Kind::BadHandshake)) throw std::runtime_error("\"bad-handshake\" goes only in a \"crypto\" entry");
    // steps[0] is reached only after the size is known to be 1, so the delay test cannot read an
    // empty list.
    if ((has(Kind::Answer) || has(Kind::Lost)) &&
        (trigger == Responder::LoginTrigger || steps.size() != 1 || steps[0].delaySeconds > 0))
        throw std::runtime_error("\"answer\" and \"lost\" are the only step of a command's entry, without a delay");
    if (has(Kind::LoginError) && (trigger != Responder::LoginTrigger || steps.size() != 1))
        throw std::runtime_error("a login error must be the only step of a \"login\" entry");
}

}  // namespace

// Parses and checks the whole script into a local map before touching shared state, so a script
// with an error in its last entry queues nothing. Good entries go behind those already waiting.
void Responder::LoadJson(const std::string& text) {
    std::map<std::string, std::deque<std::vector<ScriptStep>>> loaded;
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the script must be an object of triggers");
        for (const auto& [trigger, entries] : root.items()) {
            if (!entries.is_array()) throw std::runtime_error("\"" + trigger + "\" must be a list of entries");
            for (const auto& entry : entries) {
                if (!entry.is_array()) throw std::runtime_error("each entry of \"" + trigger + "\" must be a list");
                std::vector<ScriptStep> steps;
                for (const auto& step : entry) steps.push_back(ReadStep(step));
                CheckEntry(trigger, steps);
                loaded[trigger].push_back(std::move(steps));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("script: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("script: ") + e.what());
    }
    // One lock covers the whole merge, so another thread sees either none of the script's entries
    // or all of them.
    std::lock_guard lock(mutex_);
    for (auto& [trigger, list] : loaded) {
        for (auto& steps : list) {
            entries_[trigger].push_back(std::move(steps));
            ++queued_;
        }
    }
}

void Responder::LoadFile(const std::filesystem::path& path) {
    // Binary mode hands the parser the file's bytes without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("script: cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    LoadJson(text.str());
}

}  // namespace gameserver
