/*
 * Thins out repetitive log lines. Take closes ended windows, reduces the line to its kind with
 * KindOf, and either lets it through or counts it; the caller does the writing. There is no timer,
 * so a note waits for the next Take or for Flush.
 */
#include "tools/gameserver/RepeatedLines.h"

#include <cctype>

namespace gameserver {

std::string RepeatedLines::KindOf(std::string_view line) {
    std::string kind;
    bool quoted = false;
    for (const char c : line) {
        // The limit applies to the shortened text, so long numbers and quotes do not use it up.
        // `player 100001 sent "abc"` becomes `player # sent ""`.
        if (kind.size() >= KindLength) break;
        if (c == '"') {
            quoted = !quoted;
            kind += c;
        } else if (quoted) {
            continue;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            if (kind.empty() || kind.back() != '#') kind += '#';
        } else {
            kind += c;
        }
    }
    return kind;
}

std::string RepeatedLines::Note(Kind& kind) {
    std::string note = std::to_string(kind.leftOut) + (kind.leftOut == 1 ? " more line" : " more lines") +
                       " like this left out: " + kind.first;
    // Resetting the count keeps Flush from reporting the same lines twice.
    kind.leftOut = 0;
    return note;
}

RepeatedLines::Written RepeatedLines::Take(std::string_view line, Clock::time_point now) {
    Written written;
    const std::lock_guard lock(mutex_);
    // The windows that have ended: their notes now, and room for new kinds.
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        Kind& kind = it->second;
        // A window starts at its kind's first line, so kinds end at different times.
        if (now - kind.from < limits_.Window) {
            ++it;
            continue;
        }
        if (kind.leftOut > 0) written.notes.push_back(Note(kind));
        it = kinds_.erase(it);
    }
    std::string name = KindOf(line);
    // A table that is full counts a new kind with the others beyond it (the empty name, which no line has).
    if (kinds_.size() - kinds_.count(std::string()) >= limits_.Kinds && kinds_.count(name) == 0) name.clear();
    auto [it, added] = kinds_.try_emplace(std::move(name));
    Kind& kind = it->second;
    if (added) {
        kind.from = now;
        kind.first = std::string(line);
    }
    // With the default limit of 20, 25 equal lines in a window give 20 written and 5 counted.
    if (kind.written < limits_.LinesPerKind) {
        ++kind.written;
        written.line = true;
    } else {
        ++kind.leftOut;
    }
    return written;
}

std::vector<std::string> RepeatedLines::Flush() {
    std::vector<std::string> notes;
    const std::lock_guard lock(mutex_);
    // The kinds stay in the table with their written counts, so flushing does not open a new
    // window.
    for (auto& [name, kind] : kinds_) {
        if (kind.leftOut > 0) notes.push_back(Note(kind));
    }
    return notes;
}

}  // namespace gameserver
