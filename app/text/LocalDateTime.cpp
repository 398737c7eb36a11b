/*
 * Converts between broken-down calendar fields, 100 ns ticks and text around one stored value, a
 * local time point. Now and UtcNowTicks go through the IDevice service, while SystemNow and
 * SystemUtcNowTicks read the clock directly. Parse moves a single cursor through the text with
 * ReadDigits and Expect, checks the fields, and only then hands them to FromParts, which does not
 * reject bad ones. ToText writes a form that Parse reads back to the same tick for four-digit
 * years.
 */
#include "app/text/LocalDateTime.h"

#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"

#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// Ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

// Needs exactly count digits and moves the cursor only on success. On failure value may hold a
// partial number, so callers must not use it.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

// The time fields are added as durations, so excess carries over: hour 25 gives 01:00 on the next
// day.
LocalDateTime LocalDateTime::FromParts(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return LocalDateTime(date + hours{hour} + minutes{minute} + seconds{second});
}

LocalDateTime LocalDateTime::MinValue() { return LocalDateTime(MinPoint()); }

LocalDateTime LocalDateTime::Now() { return ServiceSlot<IDevice>::Get().LocalNow(); }

std::int64_t LocalDateTime::UtcNowTicks() { return ServiceSlot<IDevice>::Get().UtcNowTicks(); }

// Builds the whole second from the C library's local calendar fields, then adds the part of a
// second those fields cannot hold.
LocalDateTime LocalDateTime::SystemNow() {
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const auto fraction = duration_cast<Ticks>(now - system_clock::from_time_t(whole));
    // tm counts years from 1900 and months from 0, hence the two adjustments.
    const LocalDateTime base =
        FromParts(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                  local.tm_hour, local.tm_min, local.tm_sec);
    // to_time_t may round up on some implementations, which makes the fraction negative; zero then
    // keeps the value on the whole second.
    return LocalDateTime(base.value_ + (fraction.count() >= 0 ? fraction : Ticks{0}));
}

std::int64_t LocalDateTime::SystemUtcNowTicks() {
    // system_clock counts from 1970, so the constant moves the count to the year 1 origin.
    const auto since = duration_cast<Ticks>(system_clock::now().time_since_epoch());
    return kUnixEpochTicks + since.count();
}

std::int64_t LocalDateTime::TicksSinceEpoch() const { return (value_ - MinPoint()).count(); }

LocalDateTime LocalDateTime::Date() const { return LocalDateTime(floor<days>(value_)); }

double LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
    return duration<double>(value_ - earlier.value_).count();
}

std::string LocalDateTime::ToText() const {
    // floor rather than truncation matters before 1970, where counts are negative: one tick before
    // 1970 must give 1969-12-31 at 23:59:59.9999999.
    const auto day = floor<days>(value_);
    const year_month_day date{day};
    const hh_mm_ss<Ticks> time{value_ - day};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string text = buffer;
    const std::int64_t fraction = time.subseconds().count();
    if (fraction != 0) {
        // Padding to seven digits keeps the place value: 5 ticks become .0000005.
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second)) {
        return std::nullopt;
    }
    // Checked here because FromParts would carry an hour of 24 into the next day. A leap second,
    // written as 60, is refused.
    if (year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days the month lacks, such as 2023-02-29.
    if (!date.ok()) return std::nullopt;

    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are consumed but dropped, so finer fractions are cut off,
            // not rounded.
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions to ticks: .25 reads as 25 and five more tens make 2,500,000.
        for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    if (at < text.size()) {
        int offsetHours = 0, offsetMinutes = 0;
        if (text[at] == 'Z') {
            ++at;
        } else if (text[at] == '+' || text[at] == '-') {
            ++at;
            if (!ReadDigits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
                !ReadDigits(text, at, 2, offsetMinutes)) {
                return std::nullopt;
            }
        }
        // Catches both unknown suffixes and characters left after a valid one.
        if (at != text.size()) return std::nullopt;
    }
    const LocalDateTime base =
        FromParts(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, second);
    return LocalDateTime(base.value_ + Ticks{fraction});
}
