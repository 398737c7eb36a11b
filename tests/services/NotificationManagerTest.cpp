// The reminder schedule: the day a run starts from, the three kinds of day lists, the emoji texts and the
// formats, and the cancelling around each scheduling.

#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "platform/notifications/HeadlessNotificationCenter.h"
#include "services/notifications/NativeNotification.h"
#include "services/notifications/NotificationManager.h"
#include "ui/topbar/ITopBarNotifications.h"

namespace servicestest {
namespace {

// Feeds the manager a one-entry configuration and a fixed device clock, then reads what it left in
// a headless notification center. Entry writes the configuration, Schedule asks the manager for a
// refresh and runs the frames it needs, and At names the expected fire time. Each refresh replaces
// the earlier schedule, so a test can change the clock, the system or the entry and call Schedule
// again. The notification layer keeps static state, which is why the fixture resets it around each
// test.
class NotificationManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        NativeNotification::Reset();
        center = std::make_shared<notifications::HeadlessNotificationCenter>();
        notifications::NotificationCenter::Install(center);
        ClientBase::IsConfigSettingSetFromNet = true;
    }
    // The reset comes after the base tear-down, so that whatever this leaves in the static state
    // is cleared as well.
    void TearDown() override {
        ServicesTest::TearDown();
        NativeNotification::Reset();
    }

    // One entry with one content; `attributes` are the entry's schedule attributes.
    static void Entry(const std::string& attributes, const std::string& tex = "Come back {0}",
                      const std::string& emoji = "D83DDE00") {
        // The arguments go into the XML as they are, so they must not hold a quote, an ampersand
        // or an angle bracket that would end the attribute or the element.
        Configure("<NotificationsConfig><NotificationConfig Name=\"N\" Enable=\"true\" " + attributes +
                  "><Content Emoji=\"" + emoji + "\" Tex=\"" + tex + "\" Tittle=\"Title\" SubTittle=\"Sub\" />" +
                  "</NotificationConfig></NotificationsConfig>");
    }

    void Schedule() {
        // The manager is created at the first call and kept, so later calls test a refresh of a
        // live manager and not a fresh start.
        if (manager == nullptr) manager = root->AddComponent<NotificationManager>();
        manager->NotificationsRefresh();
        Frames(3);
    }

    // Tied to March 2026, the month of the device clock in these tests; only the day and the hour
    // vary.
    notifications::LocalFireTime At(int day, int hour) const { return {2026, 3, day, hour, 0, 0}; }

    std::shared_ptr<notifications::HeadlessNotificationCenter> center;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, TodaysReminderOnlyWhileItIsMoreThanTwoHoursAway) {
    Entry("DateTimeSet=\"8:00:00 PM\" IsTodayEnable=\"true\" DayContinued=\"1\"");
    device.now = LocalDateTime::FromParts(2026, 3, 10, 17, 59, 0);
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 1u);
    EXPECT_EQ(center->scheduled[0].Notification.FireTime, At(10, 20));

    // At 17:59 the 20:00 reminder was 2 h 1 min away and still went out today. At 18:00 it is
    // exactly two hours away, which is not enough, so the first one moves to the 11th.
    device.now = LocalDateTime::FromParts(2026, 3, 10, 18, 0, 0);
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 1u) << "each scheduling cancels what was there";
    EXPECT_EQ(center->scheduled[0].Notification.FireTime, At(11, 20));
}

TEST_F(NotificationManagerTest, ForeverIsOneDailyRepeatAndACountIsThatManySingleDays) {
    // Without IsTodayEnable the current day is skipped: the clock stands on the 10th, so the first
    // reminder falls on the 11th although 20:00 is still ahead.
    Entry("DateTimeSet=\"20:00\" DayContinued=\"forever\"");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 1u);
    // One day in seconds, 24 * 3600. The system repeats this single notification, so no further
    // days are scheduled.
    EXPECT_EQ(center->scheduled[0].Notification.RepeatInterval, std::chrono::seconds(86400));
    EXPECT_EQ(center->scheduled[0].Notification.FireTime, At(11, 20));
    EXPECT_EQ(center->scheduled[0].ChannelId, "DefaultChannel");

    Entry("DateTimeSet=\"20:00\" DayContinued=\"3\"");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(center->scheduled[i].Notification.FireTime, At(11 + i, 20));
        EXPECT_FALSE(center->scheduled[i].Notification.RepeatInterval);
    }
}

TEST_F(NotificationManagerTest, DayListsAndWindowsPickTheirDays) {
    Entry("DateTimeSet=\"12:00:00 PM\" DayContinued=\"1.3.7\"");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 3u);
    // Listed days count from today: 1, 3 and 7 after the 10th are the 11th, the 13th and the 17th.
    EXPECT_EQ(center->scheduled[2].Notification.FireTime, At(17, 12));

    // From the 10th at noon: the 10th's 11:00 has passed; the window ends on the 12th.
    Entry(
        "DateTimeSet=\"11:00\" DayContinued=\"5\" DateTimeStart=\"3/1/2026 12:00:00 AM\" "
        "DateTimeEnd=\"3/12/2026 11:59:59 PM\"");
    Schedule();
    // The count of 5 does not reach past the window: the 11th and the 12th fit, the 13th does not.
    ASSERT_EQ(center->scheduled.size(), 2u);
    EXPECT_EQ(center->scheduled[0].Notification.FireTime, At(11, 11));
    EXPECT_EQ(center->scheduled[1].Notification.FireTime, At(12, 11));
}

TEST_F(NotificationManagerTest, EmojiTextsNeedAndroidSixAndTheTextIsFormattedSafely) {
    Entry("DateTimeSet=\"20:00\" DayContinued=\"1\"");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 1u);
    // The hex text is read in groups of four digits as UTF-16. D83D and DE00 form one surrogate
    // pair, that is one character, written here as its four UTF-8 bytes.
    EXPECT_EQ(center->scheduled[0].Notification.Text, "Come back \xF0\x9F\x98\x80");
    EXPECT_EQ(center->scheduled[0].Notification.Title, "Title");

    // The first is an Android below six; the second has a 6 in its version but is no Android, so
    // the number alone must not decide.
    for (const char* system : {"Android OS 5.1 / API-22", "Linux 6.1.0"}) {
        device.operatingSystem = system;
        Schedule();
        ASSERT_EQ(center->scheduled.size(), 1u);
        // The placeholder turns into one blank, which follows the blank already in the text; the
        // reminder itself is still sent.
        EXPECT_EQ(center->scheduled[0].Notification.Text, "Come back  ");
    }

    // A remote text that asks for more arguments than it has, or holds printf directives, schedules nothing
    // wrong: the first is left out with a warning, the second stays plain text.
    device.operatingSystem = "Android OS 13 / API-33";
    Entry("DateTimeSet=\"20:00\" DayContinued=\"1\"", "Hi {0} {1}");
    Schedule();
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_TRUE(Warned("is not a valid format"));
    Entry("DateTimeSet=\"20:00\" DayContinued=\"1\"", "%s%n%x {0}");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 1u);
    EXPECT_EQ(center->scheduled[0].Notification.Text, "%s%n%x \xF0\x9F\x98\x80");
}

TEST_F(NotificationManagerTest, BadEmojiGroupsAndUnreadableEntriesAreLeftOut) {
    NotificationManager& m = *root->AddComponent<NotificationManager>();
    // Set by hand, as the parser is called here with no scheduling before it.
    m.IsShowEmoj = true;
    EXPECT_EQ(m.ParseUnicodeHex("00410042"), "AB");
    // One bad group empties the whole result: the valid 0041 in front does not survive as "A".
    EXPECT_EQ(m.ParseUnicodeHex("0041z"), "");
    EXPECT_EQ(m.ParseUnicodeHex("004G"), "");
    EXPECT_EQ(m.ParseUnicodeHex("D83D"), "") << "half a pair";

    Entry("DateTimeSet=\"not a time\" DayContinued=\"1\"");
    Schedule();
    EXPECT_TRUE(center->scheduled.empty());
}

TEST_F(NotificationManagerTest, SwitchedOffOrBackInTheForegroundEverythingIsCancelled) {
    Entry("DateTimeSet=\"20:00\" DayContinued=\"3\"");
    user().IsNoNotification = true;
    Schedule();
    EXPECT_TRUE(center->scheduled.empty());
    user().IsNoNotification = false;
    Schedule();
    EXPECT_EQ(center->scheduled.size(), 3u);

    // Leaving and coming back is what cancels here: the pending reminders go, and so do those
    // already displayed.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    Frames(2);
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_GE(center->displayedCancels, 1);
}

TEST_F(NotificationManagerTest, TheTopBarsNotificationSwitchReschedulesThroughTheLiveManager) {
    Entry("DateTimeSet=\"20:00\" DayContinued=\"3\"");
    Schedule();
    ASSERT_EQ(center->scheduled.size(), 3u);
    user().IsNoNotification = true;
    // Goes through the slot as the top bar does, so this also shows that the manager has installed
    // itself there.
    ServiceSlot<ITopBarNotifications>::Get().NotificationsRefresh();
    Frames(3);
    EXPECT_TRUE(center->scheduled.empty());
    user().IsNoNotification = false;
    ServiceSlot<ITopBarNotifications>::Get().NotificationsRefresh();
    Frames(3);
    EXPECT_EQ(center->scheduled.size(), 3u);

    // A slot still filled after this would hand out a pointer to a destroyed manager. The
    // fixture's own pointer is dead from here on too.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_FALSE(ServiceSlot<ITopBarNotifications>::IsInstalled());
}

}  // namespace
}  // namespace servicestest
