#pragma once
// A local wall-clock date and time with 100-nanosecond ticks, as the player record keeps its interstitial times.
// The value carries no time zone: it is the device's local time when it was taken. MinValue (0001-01-01 00:00:00)
// stands for "not set".
//
// Text form (the stored form): "yyyy-MM-ddTHH:mm:ss" followed by ".fffffff" when the value has a fraction of a
// second. Parse also accepts a trailing "Z" or "+hh:mm"/"-hh:mm" and ignores it (the wall-clock reading is kept).
//
// Now() and UtcNowTicks() read the device's clock (IDevice: the system clock unless a test installs fixed times).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LocalDateTime {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::local_time<Ticks>;

    LocalDateTime() = default;
    explicit LocalDateTime(TimePoint value) : value_(value) {}
    // A calendar date and time of day; the fields are not checked beyond what the calendar accepts.
    static LocalDateTime FromParts(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                   int second = 0);

    static LocalDateTime MinValue();
    static LocalDateTime Now();
    // Ticks (100 ns) since 0001-01-01 00:00:00 UTC of the current UTC time.
    static std::int64_t UtcNowTicks();
    // The same two read from the system clock.
    static LocalDateTime SystemNow();
    static std::int64_t SystemUtcNowTicks();

    TimePoint Value() const { return value_; }
    // Ticks since 0001-01-01 00:00:00 of this wall-clock reading.
    std::int64_t TicksSinceEpoch() const;
    // The same day at midnight.
    LocalDateTime Date() const;
    // Seconds from `earlier` to this value (negative when `earlier` is later).
    double SecondsSince(const LocalDateTime& earlier) const;

    std::string ToText() const;
    static std::optional<LocalDateTime> Parse(std::string_view text);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

private:
    static constexpr TimePoint MinPoint() { return std::chrono::local_days{std::chrono::year{1} / 1 / 1}; }
    TimePoint value_ = MinPoint();
};
