#pragma once
// The timed switch of a lobby notice: its configuration entry's Parameter cut at "." into parts, its start and end
// date-times (both inclusive) read in the app's culture "en-US", and its client-version range (both inclusive)
// against this client's version number. Pure functions; main thread only.
//
// A date-time reads as "M/d/yyyy", optionally followed by " h:mm" or " h:mm:ss" and then " AM" or " PM" (12-hour
// clock) or nothing (24-hour clock); the sortable "yyyy-MM-ddTHH:mm:ss" (or with a space) reads too. Anything else
// is unreadable and the caller skips the notice with a logged line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/LocalDateTime.h"

class LumoraEventConfig;

namespace NoticeWindow {

// The parts of a Parameter cut at "."; an absent Parameter has no parts.
std::vector<std::string> Parts(const std::optional<std::string>& parameter);

std::optional<LocalDateTime> ParseDateTime(std::string_view text);
// A whole number with an optional sign and no other characters.
std::optional<std::int32_t> ParseWhole(std::string_view text);

// The entry's MinClientVersion is at most `clientVersion` and its MaxClientVersion at least.
bool ClientInRange(const LumoraEventConfig& entry, std::int32_t clientVersion);

// `now` lies within [start, end].
bool Within(const LocalDateTime& now, const LocalDateTime& start, const LocalDateTime& end);

// The start and end date-times of parts[first] and parts[first + 1]; none, with a logged line naming the entry,
// when either does not read.
struct Window {
    LocalDateTime start, end;
};
std::optional<Window> WindowOf(const std::string& entryName, const std::vector<std::string>& parts, std::size_t first);

}  // namespace NoticeWindow
