#pragma once
// The one notification channel ("DefaultChannel") and the calls to the device's notifications package: schedule
// once, schedule repeating, cancel everything. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "app/text/LocalDateTime.h"
#include "platform/notifications/NotificationCenter.h"

enum class IntervalUnits { MINUTE, HOUR, DAY, MONTH, YEAR };

class NativeNotification {
public:
    static constexpr const char* DefaultChannelId = "DefaultChannel";

    static inline notifications::Channel AndroidNotificationChannelDefault;
    static inline std::int32_t localcount = 0;

    // The kept channel, made and registered with the package on first use.
    static const notifications::Channel& GetDefaultChannel();
    // One notification at fireDate. id, second, subTitle, idbycount and notificationName are not used by the
    // package.
    static void SendNotification(std::int32_t id, double second, const LocalDateTime& fireDate,
                                 const std::string& title, const std::string& subTitle, const std::string& message,
                                 std::int32_t idbycount, const std::string& notificationName);
    // The same, repeating every `interval`.
    static void SendNotification(std::int32_t id, double second, const LocalDateTime& fireDate,
                                 const std::string& title, const std::string& subTitle, const std::string& message,
                                 IntervalUnits interval, std::int32_t idbycount, const std::string& notificationName);
    // Cancels every scheduled notification, then removes every shown one.
    static void CancelAllNotifications();
    // Forgets the kept channel (tests).
    static void Reset();

private:
    static void Send(const LocalDateTime& fireDate, const std::string& title, const std::string& message,
                     const std::optional<IntervalUnits>& interval);
};
