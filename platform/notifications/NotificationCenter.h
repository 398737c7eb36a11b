#pragma once
// The device's local notifications as the client reaches them: channels, notifications scheduled for a local
// fire time (once or repeating), and cancelling. The program and the tests install the implementation at start
// (Install); until then a HeadlessNotificationCenter answers. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace notifications {

enum class Importance { None, Low, Default, High };

class Channel {
public:
    std::string Id;
    std::string Name;
    std::string Description;
    notifications::Importance Importance = Importance::Default;
};

// A local date and time, as the device's clock reads it.
class LocalFireTime {
public:
    std::int32_t Year = 1;
    std::int32_t Month = 1;
    std::int32_t Day = 1;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;

    friend bool operator==(const LocalFireTime&, const LocalFireTime&) = default;
};

class Notification {
public:
    std::string Title;
    std::string Text;
    LocalFireTime FireTime;
    // None: it fires once.
    std::optional<std::chrono::seconds> RepeatInterval;
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    // Returns the notification's id.
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;

    static NotificationCenter& Current();
    // Replaces the current implementation; null restores a fresh HeadlessNotificationCenter.
    static void Install(std::shared_ptr<NotificationCenter> center);
};

}  // namespace notifications
