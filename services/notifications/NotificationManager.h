#pragma once
// The come-back reminders: turns the configuration's notification entries (NotificationsConfig) into a list of
// messages sorted by fire time and schedules them through NativeNotification, once per run after the downloaded
// configuration is in, and again when the player toggles notifications (NotificationsRefresh). Every scheduling
// cancels everything first; coming back to the foreground cancels everything too.
//
// Date-time texts are read as the app's "en-US" culture writes them ("M/d/yyyy h:mm:ss tt", "yyyy-MM-dd" and
// 24-hour times are read as well). An entry whose dates or `DayContinued` do not read, or that has no content,
// is skipped with a warning; so is a message whose `Tex` or `Tittle` is not a valid format for its emoji
// arguments (texts are formatted with "{0}" placeholders only, never as printf formats).
//
// One live scheduler (Instance), set when it wakes; while it lives it is also the top bar's reschedule
// (ServiceSlot<ITopBarNotifications>). Waits count real time. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/configrecords/Content.h"
#include "app/text/LocalDateTime.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "ui/topbar/ITopBarNotifications.h"

class NotificationManager : public engine::Component, public ITopBarNotifications {
public:
    static inline NotificationManager* Instance = nullptr;

    class NotificationMessage {
    public:
        std::string Name;
        std::shared_ptr<::Content> Content_N;
        LocalDateTime NotificationTime;
        bool IsRepeat = false;

        static int CompareNotificationTime(const NotificationMessage& x, const NotificationMessage& y);
    };

    bool IsIntial = false;
    std::vector<NotificationMessage> NotificationMessageList;
    bool IsShowEmoj = false;

    void Intial();
    void NotificationsRefresh() override;
    engine::Routine NotificationsIntial(bool isRefresh);
    void Notification_Add();
    void ScheduleNotificationForWithMessage(const std::shared_ptr<::Content>& content, const LocalDateTime& fireDate,
                                            bool isRepeat, const std::string& notificationName);
    engine::Routine ClearLocalNotifications();
    std::string ParseUnicodeHex(std::string_view hex) const;

    // Whether an operating system description names Android 6 or later ("Android OS 6.0.1 / API-23").
    static bool IsEmojiSystem(std::string_view operatingSystem);
    // A configuration date-time text; none when it does not read.
    static std::optional<LocalDateTime> ParseDateTime(std::string_view text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};
