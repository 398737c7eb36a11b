/*
 * Turns the configured notification entries into a time-ordered list and hands it to
 * NativeNotification. A run waits for the network configuration, cancels what the device holds
 * and, unless the player's IsNoNotification is set, lets Notification_Add expand the enabled
 * entries into dated messages. ScheduleNotificationForWithMessage then fills in emoji and title
 * and sends them. IsShowEmoj has to be set before that last step, since ParseUnicodeHex reads it.
 * An entry with an unreadable schedule is logged and left out while the others go on.
 */
#include "services/notifications/NotificationManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "services/notifications/NativeNotification.h"

using AppUtilities::Debugger;

namespace {

constexpr float kConfigPoll = 0.2f;
constexpr const char* kForever = "forever";

// Empty parts are kept: "1..3" gives "1", "" and "3", and an empty text gives one empty part.
// Number refuses such a part, which is how a stray separator is noticed.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Unsigned decimal only: a sign, a point or an inner blank gives nullopt. Nine digits are the
// limit because 999999999 still fits a 32-bit int, so the sum below can't overflow.
std::optional<int> Number(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

LocalDateTime AddHours(const LocalDateTime& time, std::int64_t hours) {
    return LocalDateTime(time.Value() + std::chrono::hours(hours));
}

int HourOf(const LocalDateTime& time) {
    const auto day = std::chrono::floor<std::chrono::days>(time.Value());
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(time.Value() - day).count());
}

std::string DateText(const LocalDateTime& time) { return time.Date().ToText().substr(0, 10); }

// The fire time on the date of `day` at the entry's time of day.
std::optional<LocalDateTime> FireTime(const LocalDateTime& day, const std::string& timeOfDay) {
    // An empty time of day leaves just the date, which ParseDateTime reads as midnight; one that
    // carries its own date is refused.
    return NotificationManager::ParseDateTime(DateText(day) + " " + timeOfDay);
}

// Writes one code point in one to four bytes: 0x20AC takes the three-byte branch and becomes E2 82
// AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

int NotificationManager::NotificationMessage::CompareNotificationTime(const NotificationMessage& x,
                                                                      const NotificationMessage& y) {
    if (x.NotificationTime < y.NotificationTime) return -1;
    if (y.NotificationTime < x.NotificationTime) return 1;
    return 0;
}

void NotificationManager::Awake() {
    Instance = this;
    ServiceSlot<ITopBarNotifications>::Install(this);
}

void NotificationManager::Start() { Intial(); }

void NotificationManager::OnDestroy() {
    ServiceSlot<ITopBarNotifications>::Uninstall(this);
    if (Instance == this) Instance = nullptr;
}

void NotificationManager::Intial() {
    // IsIntial turns true only once a run has got past its waits, so earlier calls can start
    // further runs; each cancels before it schedules, and the last one's list stands.
    if (!IsIntial) StartCoroutine(NotificationsIntial(false));
}

void NotificationManager::NotificationsRefresh() { StartCoroutine(NotificationsIntial(true)); }

engine::Routine NotificationManager::NotificationsIntial(bool isRefresh) {
    if (!isRefresh && IsIntial) co_return;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::WaitForSecondsRealtime(kConfigPoll);
    // The cancelling comes first in the next frame, then the new list: cancel and schedule are one step, so a
    // scheduling never loses its list to a cancel that another run left pending.
    co_await engine::NextFrame();
    NativeNotification::CancelAllNotifications();
    IsIntial = true;
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (!(user && user->IsNoNotification)) Notification_Add();
}

// Leaves IsIntial set and adds nothing, so a new list after this has to come from
// NotificationsRefresh.
engine::Routine NotificationManager::ClearLocalNotifications() {
    co_await engine::NextFrame();
    NativeNotification::CancelAllNotifications();
}

void NotificationManager::OnApplicationPause(bool paused) {
    Debugger::Warn("NotificationManager pauseStatus {0} ", paused);
    if (!paused) StartCoroutine(ClearLocalNotifications());
}

bool NotificationManager::IsEmojiSystem(std::string_view operatingSystem) {
    static constexpr std::string_view marker = "Android OS ";
    const auto at = operatingSystem.find(marker);
    if (at == std::string_view::npos) return false;
    std::string_view version = operatingSystem.substr(at + marker.size());
    // Only the leading digits count: "Android OS 10 / API-29" gives 10 and passes, "Android OS
    // 5.1.1" gives 5 and fails. Without digits the answer is false.
    std::size_t digits = 0;
    while (digits < version.size() && std::isdigit(static_cast<unsigned char>(version[digits]))) ++digits;
    const std::optional<int> major = Number(version.substr(0, digits));
    return major && *major >= 6;
}

// Cancels nothing itself: NotificationsIntial has to do that first, or the new messages would join
// those already scheduled.
void NotificationManager::Notification_Add() {
    try {
        IsShowEmoj = IsEmojiSystem(ServiceSlot<IDevice>::Get().OperatingSystem());
    } catch (const std::exception&) {
        // A failure to read the system name counts as a system without emoji; the messages still
        // go out, with blanks in their place.
        IsShowEmoj = false;
    }
    NotificationMessageList.clear();
    const std::shared_ptr<::NotificationsConfig> config = ConfigSettingModel::Instance()->NotificationsConfig;
    if (!config || !config->NotificationConfig) return;

    const LocalDateTime now = LocalDateTime::Now();
    for (const std::shared_ptr<::NotificationConfig>& entry : *config->NotificationConfig) {
        if (!entry || !entry->Enable) continue;
        const std::string name = entry->Name.value_or("");
        const std::vector<std::shared_ptr<::Content>> contents =
            entry->Content.value_or(std::vector<std::shared_ptr<::Content>>{});
        const std::string timeOfDay = entry->DateTimeSet.value_or("");
        const std::optional<LocalDateTime> todaySet = FireTime(now, timeOfDay);
        if (contents.empty() || !todaySet) {
            Debugger::Warn("NotificationManager: the entry {0} has no content or no readable time; skipped", name);
            continue;
        }
        int startOffset = 24;
        // Whole hours decide: for a 20:00 entry, 17:59 still gives today (17 < 18) while 18:00
        // gives tomorrow. A set hour of 0 to 2 can never give today.
        if (entry->IsTodayEnable) startOffset = HourOf(now) < HourOf(*todaySet) - 2 ? 0 : 24;

        // Gathered per entry and joined to the list only at the end, so that a schedule such as
        // "1.x" leaves no trace of the day already read.
        std::vector<NotificationMessage> messages;
        auto add = [&](const LocalDateTime& day, bool repeat) {
            const std::optional<LocalDateTime> fire = FireTime(day, timeOfDay);
            if (!fire) return;
            // Drawn anew for each firing, so the days of one entry can show different contents.
            const int pick = engine::Random::Range(0, static_cast<int>(contents.size()));
            messages.push_back({name, contents[static_cast<std::size_t>(pick)], *fire, repeat});
        };
        const std::string days = std::string(Trim(entry->DayContinued.value_or("")));
        bool readable = true;
        if (days == kForever) {
            // One repeating message stands for the whole series, so the content picked now is the
            // one shown every day.
            add(AddHours(now, startOffset), true);
        } else if (days.find('.') != std::string::npos) {
            // Day offsets from now: "1.3.7" fires tomorrow, in three days and in a week, whatever
            // startOffset says. A stray dot, as in "1.3.", makes the whole entry unreadable.
            for (const std::string& part : Split(days, '.')) {
                const std::optional<int> d = Number(part);
                if (!d) {
                    readable = false;
                    break;
                }
                add(AddHours(now, 24LL * *d), false);
            }
        } else if (const std::optional<int> count = Number(days)) {
            const std::string startText = entry->DateTimeStart.value_or("");
            const std::string endText = entry->DateTimeEnd.value_or("");
            if (startText.empty() || endText.empty()) {
                // A count of 3 with startOffset 24 adds 24, 48 and 72 hours to now, each then set
                // to the entry's time of day. A start or end given alone is ignored.
                for (int i = 0; i < *count; ++i) add(AddHours(now, startOffset + 24LL * i), false);
            } else {
                const std::optional<LocalDateTime> start = ParseDateTime(startText);
                const std::optional<LocalDateTime> end = ParseDateTime(endText);
                if (!start || !end) {
                    readable = false;
                } else {
                    const LocalDateTime from = *start > now ? *start : now;
                    for (int i = 0; i < *count; ++i) {
                        const std::optional<LocalDateTime> fire = FireTime(AddHours(from, 24LL * i), timeOfDay);
                        // A skipped day still uses up the count: with a count of 3, a time of
                        // 10:00 and now 3 May 15:00, 3 May is dropped and 4 and 5 May remain.
                        if (!fire || *fire < now) continue;
                        // Later days lie only further past the end, so the loop can stop. An end
                        // without a clock time means midnight, which shuts out that day's own
                        // 10:00 firing.
                        if (*fire > *end) break;
                        add(*fire, false);
                    }
                }
            }
        } else {
            readable = false;
        }
        if (!readable) {
            Debugger::Warn("NotificationManager: the entry {0} has an unreadable schedule; skipped", name);
            continue;
        }
        NotificationMessageList.insert(NotificationMessageList.end(), messages.begin(), messages.end());
    }

    // Stable, so messages with equal times keep the order of the configuration.
    std::stable_sort(NotificationMessageList.begin(), NotificationMessageList.end(),
                     [](const NotificationMessage& x, const NotificationMessage& y) {
                         return NotificationMessage::CompareNotificationTime(x, y) < 0;
                     });
    for (const NotificationMessage& message : NotificationMessageList)
        if (message.Content_N)
            ScheduleNotificationForWithMessage(message.Content_N, message.NotificationTime, message.IsRepeat,
                                               message.Name);
}

void NotificationManager::ScheduleNotificationForWithMessage(const std::shared_ptr<::Content>& content,
                                                             const LocalDateTime& fireDate, bool isRepeat,
                                                             const std::string& notificationName) {
    std::vector<StringFormat::Arg> emoji;
    // Split would turn an empty text into one empty group, hence the test. Otherwise group n fills
    // placeholder {n}: "2764.D83DDE00" supplies {0} and {1}.
    if (content->Emoji && !content->Emoji->empty())
        for (const std::string& group : Split(*content->Emoji, '.')) emoji.emplace_back(ParseUnicodeHex(group));
    std::string text;
    std::string title;
    try {
        // The configuration's texts are formats of "{n}" placeholders only; a text that asks for more
        // arguments than there are emoji groups fails here and the message is left out.
        text = StringFormat::Format(content->Tex.value_or(""), emoji);
        // The title gets no arguments, so a placeholder in it fails the format and drops the whole
        // message.
        title = StringFormat::Format(content->Tittle.value_or(""), std::vector<StringFormat::Arg>{});
    } catch (const std::exception& e) {
        Debugger::Warn("NotificationManager: the message of {0} is not a valid format ({1}); skipped", notificationName,
                       std::string(e.what()));
        return;
    }
    const std::string subTitle = content->SubTittle.value_or("");
    // NativeNotification drops the subtitle; standing in for an empty title is its one way into
    // the notification.
    if (title.empty()) title = subTitle;
    const double seconds = fireDate.SecondsSince(LocalDateTime::Now());
    if (isRepeat)
        NativeNotification::SendNotification(0, seconds, fireDate, title, subTitle, text, IntervalUnits::DAY, 0,
                                             notificationName);
    else
        NativeNotification::SendNotification(0, seconds, fireDate, title, subTitle, text, 0, notificationName);
}

std::string NotificationManager::ParseUnicodeHex(std::string_view hex) const {
    // A blank still counts as an argument, so the text's placeholders find what they ask for.
    if (!IsShowEmoj) return " ";
    auto invalid = [&hex] {
        Debugger::Warn("NotificationManager ParseUnicodeHex: {0} is not a UTF-16 hexadecimal text", std::string(hex));
        return std::string();
    };
    if (hex.size() % 4 != 0) return invalid();
    std::vector<std::uint32_t> units;
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        std::uint32_t unit = 0;
        for (std::size_t k = i; k < i + 4; ++k) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[k])));
            if (!std::isxdigit(static_cast<unsigned char>(c))) return invalid();
            unit = unit * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        units.push_back(unit);
    }
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83DDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Both units are used up,
            // hence the extra step of i.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A lone surrogate is no character, so the whole text is refused, including what was
            // already converted.
            return invalid();
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Takes "month/day/year" or "year-month-day", with or without a clock time, or a clock time alone,
// which lands on 1 January of year 1. An empty text isn't refused: it gives midnight of that day,
// so a caller must test for "not set" first, as Notification_Add does with start and end.
std::optional<LocalDateTime> NotificationManager::ParseDateTime(std::string_view text) {
    text = Trim(text);
    int year = 1, month = 1, day = 1;
    const auto blank = text.find(' ');
    std::string_view datePart;
    std::string_view timePart = text;
    // The length test also guards text[4]. A short form such as "2024-5-1" therefore counts as a
    // clock time and is refused for having no colon.
    if (text.find('/') != std::string_view::npos || (text.size() >= 10 && text[4] == '-')) {
        datePart = text.substr(0, blank);
        timePart = blank == std::string_view::npos ? std::string_view() : Trim(text.substr(blank + 1));
        const char separator = datePart.find('/') != std::string_view::npos ? '/' : '-';
        const std::vector<std::string> parts = Split(datePart, separator);
        if (parts.size() != 3) return std::nullopt;
        const auto a = Number(parts[0]), b = Number(parts[1]), c = Number(parts[2]);
        if (!a || !b || !c) return std::nullopt;
        if (separator == '/') {
            month = *a, day = *b, year = *c;
        } else {
            year = *a, month = *b, day = *c;
        }
    }
    int hour = 0, minute = 0, second = 0;
    if (!timePart.empty()) {
        std::string_view clock = timePart;
        std::optional<bool> pm;
        const auto space = timePart.find(' ');
        if (space != std::string_view::npos) {
            std::string marker(Trim(timePart.substr(space + 1)));
            for (char& c : marker) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (marker == "AM")
                pm = false;
            else if (marker == "PM")
                pm = true;
            else
                return std::nullopt;
            clock = timePart.substr(0, space);
        }
        const std::vector<std::string> parts = Split(clock, ':');
        if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
        const auto h = Number(parts[0]), m = Number(parts[1]);
        const auto s = parts.size() == 3 ? Number(parts[2]) : std::optional<int>(0);
        if (!h || !m || !s || *m > 59 || *s > 59) return std::nullopt;
        hour = *h;
        if (pm) {
            if (hour < 1 || hour > 12) return std::nullopt;
            // The remainder maps 12 to 0, so 12 AM becomes 0, 12 PM 12 and 1 PM 13.
            hour = hour % 12 + (*pm ? 12 : 0);
        }
        if (hour > 23) return std::nullopt;
        minute = *m;
        second = *s;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The parts were read only as numbers, so this is where a date such as 2/30/2024 is refused.
    if (!date.ok()) return std::nullopt;
    return LocalDateTime::FromParts(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute,
                                    second);
}
