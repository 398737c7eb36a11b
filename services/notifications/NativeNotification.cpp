/*
 * Turns a local fire date and texts into a notification for the platform's notification centre.
 * Both SendNotification overloads end in Send, which splits the date into calendar fields, adds a
 * repeat length when one is given and schedules on the default channel. That channel is kept in a
 * static and registered on first use.
 */
#include "services/notifications/NativeNotification.h"

#include <chrono>

namespace {

std::chrono::seconds IntervalLength(IntervalUnits unit) {
    using namespace std::chrono_literals;
    switch (unit) {
    case IntervalUnits::MINUTE: return 60s;
    case IntervalUnits::HOUR: return 3600s;
    case IntervalUnits::DAY: return 86400s;
    // Month and year are fixed lengths, so a repeat drifts against the calendar: 30 days after 31
    // January is 2 March, or 1 March in a leap year.
    case IntervalUnits::MONTH: return 30 * 86400s;
    case IntervalUnits::YEAR: return 365 * 86400s;
    }
    return 0s;
}

notifications::LocalFireTime FireTimeOf(const LocalDateTime& time) {
    // Floor rounds down before the epoch too, so the time of day below is never negative.
    const auto day = std::chrono::floor<std::chrono::days>(time.Value());
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time.Value() - day)};
    notifications::LocalFireTime fire;
    fire.Year = static_cast<int>(date.year());
    fire.Month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
    fire.Day = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
    fire.Hour = static_cast<std::int32_t>(clock.hours().count());
    fire.Minute = static_cast<std::int32_t>(clock.minutes().count());
    fire.Second = static_cast<std::int32_t>(clock.seconds().count());
    return fire;
}

}  // namespace

const notifications::Channel& NativeNotification::GetDefaultChannel() {
    // The kept Id doubles as the mark that the channel has been registered.
    if (AndroidNotificationChannelDefault.Id != DefaultChannelId) {
        AndroidNotificationChannelDefault = {DefaultChannelId, "DefaultChannel", "Generic notifications",
                                             notifications::Importance::Default};
        notifications::NotificationCenter::Current().RegisterChannel(AndroidNotificationChannelDefault);
    }
    return AndroidNotificationChannelDefault;
}

void NativeNotification::Send(const LocalDateTime& fireDate, const std::string& title, const std::string& message,
                              const std::optional<IntervalUnits>& interval) {
    notifications::Notification notification;
    notification.Title = title;
    notification.Text = message;
    notification.FireTime = FireTimeOf(fireDate);
    if (interval) notification.RepeatInterval = IntervalLength(*interval);
    // Fetching the channel as an argument registers it before Schedule runs with its Id.
    notifications::NotificationCenter::Current().Schedule(notification, GetDefaultChannel().Id);
}

void NativeNotification::SendNotification(std::int32_t, double, const LocalDateTime& fireDate, const std::string& title,
                                          const std::string&, const std::string& message, std::int32_t,
                                          const std::string&) {
    Send(fireDate, title, message, std::nullopt);
}

void NativeNotification::SendNotification(std::int32_t, double, const LocalDateTime& fireDate, const std::string& title,
                                          const std::string&, const std::string& message, IntervalUnits interval,
                                          std::int32_t, const std::string&) {
    Send(fireDate, title, message, interval);
}

void NativeNotification::CancelAllNotifications() {
    notifications::NotificationCenter& center = notifications::NotificationCenter::Current();
    center.CancelAllScheduled();
    center.CancelAllDisplayed();
}

// With the Id emptied, the next Send registers the channel again.
void NativeNotification::Reset() { AndroidNotificationChannelDefault = {}; }
