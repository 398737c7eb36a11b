/*
 * Turns the text of a notice's configuration entry into values that can be compared: parameter
 * parts, local date-times, whole numbers and a version check. WindowOf takes two neighbouring
 * parts through ParseDateTime, which reads the date itself and leaves the rest of the text to
 * TimeOfDay. The small readers share one cursor, `at`, that moves only past characters they
 * accept, so each step starts where the last one stopped. Text that does not fit completely gives
 * an empty optional, not a partial value.
 */
#include "lobby/home/NoticeWindow.h"

#include <cctype>
#include <charconv>

#include "app/configrecords/LumoraEventConfig.h"
#include "app/log/Debugger.h"

namespace NoticeWindow {

namespace {

// Reads digits at `at` (at least one, at most `most`); advances `at`.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t most) {
    const std::size_t begin = at;
    while (at < text.size() && at - begin < most && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == begin) return std::nullopt;
    // The callers ask for at most 2 or 4 digits, so the number fits an int and the result of
    // from_chars needs no check.
    int value = 0;
    std::from_chars(text.data() + begin, text.data() + at, value);
    return value;
}

// On a mismatch the cursor stays where it was, which lets callers probe for an optional character
// and then try something else.
bool Take(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

bool ValidDate(int year, int month, int day) {
    // The lower bounds come first because the casts below would turn a negative number into a huge
    // unsigned one.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const auto ymd = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)};
    // Checks the day against the real length of the month: 2/29 passes in 2024 and fails in 2023.
    return ymd.ok();
}

// " h:mm[:ss][ AM|PM]" from `at` to the end; a missing time of day is midnight.
bool TimeOfDay(std::string_view text, std::size_t at, int& hour, int& minute, int& second, char separator) {
    hour = minute = second = 0;
    if (at == text.size()) return true;
    if (!Take(text, at, separator)) return false;
    const auto h = Digits(text, at, 2);
    if (!h || !Take(text, at, ':')) return false;
    const auto m = Digits(text, at, 2);
    if (!m) return false;
    // Seconds default to 0 when there is no second colon. A colon without digits after it, as in
    // "5:07:", empties the optional and the whole text fails.
    std::optional<int> s = 0;
    if (Take(text, at, ':')) s = Digits(text, at, 2);
    if (!s) return false;
    hour = *h;
    minute = *m;
    second = *s;
    if (at == text.size()) return hour < 24 && minute < 60 && second < 60;
    // Only the form with a space may carry a marker, and exactly two characters must remain, so
    // trailing text is refused.
    if (separator != ' ' || !Take(text, at, ' ') || text.size() - at != 2) return false;
    const std::string_view marker = text.substr(at);
    const bool pm = marker == "PM" || marker == "pm";
    if (!pm && marker != "AM" && marker != "am") return false;
    if (hour < 1 || hour > 12 || minute >= 60 || second >= 60) return false;
    // The remainder maps hour 12 to 0 before the afternoon shift: 12:30 AM becomes 0:30, 12:30 PM
    // stays 12:30 and 3:05 PM becomes 15:05.
    hour = hour % 12 + (pm ? 12 : 0);
    return true;
}

}  // namespace

std::vector<std::string> Parts(const std::optional<std::string>& parameter) {
    std::vector<std::string> parts;
    if (!parameter) return parts;
    std::size_t begin = 0;
    // Gives one part more than there are dots and keeps empty ones, so positions stay fixed:
    // "a..b" gives "a", "" and "b", and an empty text gives a single empty part.
    while (true) {
        const std::size_t dot = parameter->find('.', begin);
        parts.push_back(parameter->substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return parts;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t at = 0;
    const auto first = Digits(text, at, 4);
    if (!first) return std::nullopt;
    int year = 0, month = 0, day = 0;
    char separator = ' ';
    // The number of leading digits picks the form: four and a dash mean year first. Four digits
    // without a dash fall to the other branch, where more than two are refused.
    if (at == 4 && Take(text, at, '-')) {
        // yyyy-MM-dd
        const auto m = Digits(text, at, 2);
        if (!m || !Take(text, at, '-')) return std::nullopt;
        const auto d = Digits(text, at, 2);
        if (!d) return std::nullopt;
        year = *first;
        month = *m;
        day = *d;
        // The T is only looked at here; TimeOfDay consumes it as the separator.
        if (at < text.size() && text[at] == 'T') separator = 'T';
    } else {
        // M/d/yyyy
        if (at > 2 || !Take(text, at, '/')) return std::nullopt;
        const auto d = Digits(text, at, 2);
        if (!d || !Take(text, at, '/')) return std::nullopt;
        const std::size_t yearAt = at;
        const auto y = Digits(text, at, 4);
        // A short year such as 1/5/24 is refused, not expanded to a century.
        if (!y || at - yearAt != 4) return std::nullopt;
        month = *first;
        day = *d;
        year = *y;
    }
    if (!ValidDate(year, month, day)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!TimeOfDay(text, at, hour, minute, second, separator)) return std::nullopt;
    return LocalDateTime::FromParts(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute,
                                    second);
}

std::optional<std::int32_t> ParseWhole(std::string_view text) {
    std::int32_t value = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must stop exactly at the end, which refuses "12a", and a number beyond 32 bits such
    // as 3000000000 fails through the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool ClientInRange(const LumoraEventConfig& entry, std::int32_t clientVersion) {
    return entry.MinClientVersion <= clientVersion && entry.MaxClientVersion >= clientVersion;
}

bool Within(const LocalDateTime& now, const LocalDateTime& start, const LocalDateTime& end) {
    return start <= now && now <= end;
}

std::optional<Window> WindowOf(const std::string& entryName, const std::vector<std::string>& parts, std::size_t first) {
    // Too few parts end here without a log line; with `first` at 1 the entry needs at least three.
    if (parts.size() < first + 2) return std::nullopt;
    const auto start = ParseDateTime(parts[first]);
    const auto end = ParseDateTime(parts[first + 1]);
    if (!start || !end) {
        // When both texts are unreadable, the start is the one logged.
        AppUtilities::Debugger::Error("{0}: unreadable date-time \"{1}\", the notice is skipped", entryName,
                                      start ? parts[first + 1] : parts[first]);
        return std::nullopt;
    }
    return Window{*start, *end};
}

}  // namespace NoticeWindow
