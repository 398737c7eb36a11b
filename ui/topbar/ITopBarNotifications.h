#pragma once
// What the settings panel asks of the local notifications (NotificationManager): a reschedule after the player
// switched notifications on or off (NotificationsRefresh, which schedules none while UserModel::IsNoNotification
// is set). The notification manager implements it and installs itself (ServiceSlot<ITopBarNotifications>) when it
// wakes and uninstalls itself when it is destroyed; valid while it lives. Main thread only.
//
// Without a notification manager a reschedule does nothing.

class ITopBarNotifications {
public:
    virtual ~ITopBarNotifications() = default;

    virtual void NotificationsRefresh() {}
};
