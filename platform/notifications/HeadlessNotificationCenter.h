#pragma once
// Local notifications without a device: the registered channels and the scheduled notifications are kept in
// lists that the driver and the tests read; cancelling empties the scheduled list (and counts, for the shown
// ones, since nothing is ever shown here). A notification for an unregistered channel is refused (id 0).

#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.h"

namespace notifications {

class HeadlessNotificationCenter : public NotificationCenter {
public:
    class Scheduled {
    public:
        int Id = 0;
        std::string ChannelId;
        notifications::Notification Notification;
    };

    std::vector<Channel> channels;
    std::vector<Scheduled> scheduled;
    int scheduledCancels = 0;
    int displayedCancels = 0;

    void RegisterChannel(const Channel& channel) override;
    int Schedule(const Notification& notification, const std::string& channelId) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override { ++displayedCancels; }

private:
    int nextId_ = 1;
};

}  // namespace notifications
