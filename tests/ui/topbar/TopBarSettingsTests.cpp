// The settings panel: the four switches kept in the player record, what each one drives, the rate link's
// one-time report, the panel's opening and closing, its texts and its portrait placement.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TopBarFixture.h"
#include "app/config/IdsModel.h"
#include "app/services/IAttribution.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/ui/Button.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/topbar/ITopBarNotifications.h"

namespace topbartest {
namespace {

// Stores what the record says at each call, so a refresh made before the flag was written would
// show up as the old value.
class RecordingNotifications : public ITopBarNotifications {
public:
    // What the flag read when each reschedule came.
    void NotificationsRefresh() override { flags.push_back(UserModel::instance->IsNoNotification); }
    std::vector<bool> flags;
};

class CountingRates : public IAttribution {
public:
    void Track_RateUs() override { ++rates; }
    int rates = 0;
};

// Gives the bar real sound and music managers with made-up clips, so the switches can be judged by
// what the audio sources do.
class TopBarSettingsTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        engine::GameObject* sound = engine::GameObject::Create("Sound");
        soundSource = sound->AddComponent<audio::AudioSource>();
        // The click is put straight into the cache under the key the manager uses, so no sound
        // file has to be loaded.
        sound->AddComponent<AudioManager>()->_audioCache[AudioManager::ButtonClick] = audio::MakeClip("btn", 0.25f);
        engine::GameObject* music = engine::GameObject::Create("Music");
        musicSource = music->AddComponent<audio::AudioSource>();
        musicSource->loop = true;
        music->AddComponent<MusicManager>()->MainBgClip = audio::MakeClip("lobby", 10.0f);
        ServiceSlot<ITopBarNotifications>::Install(&notifications);
        ServiceSlot<IAttribution>::Install(&attribution);
        // Store links are collected instead of opened. The handler captures `this`, which is why
        // TearDown removes it.
        engine::Application::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
        // Music and sound start switched on. A test that needs another start value sets it before
        // Started, when the bar reads the record.
        user().IsMusic = true;
        user().IsSound = true;
        user().UserID = "u-42";
    }
    void TearDown() override {
        engine::Application::SetOpenURLHandler({});
        TopBarTest::TearDown();
    }
    static UserModel& user() { return *UserModel::instance; }
    // Compares with the bar's own "on" sprite; another sprite, or none, counts as off.
    bool ShowsOn(const engine::Image* picture) const { return picture->sprite == bar->OnSpr; }

    audio::AudioSource* soundSource = nullptr;
    audio::AudioSource* musicSource = nullptr;
    RecordingNotifications notifications;
    CountingRates attribution;
    std::vector<std::string> opened;
};

// Notifications start switched off while the broadcast switch keeps the record's own value. Each
// picture is checked before the click as well as after it.
TEST_F(TopBarSettingsTest, EachSwitchFlipsItsRecordFieldAndPicture) {
    user().IsNoNotification = true;
    Started();
    struct Case {
        const char* button;
        // Functions and not values, because the record and the picture are read again after the
        // click.
        std::function<bool()> field;
        std::function<const engine::Image*()> picture;
        // The record value at which the picture shows "on". It is false for the two fields that
        // say No: IsNoNotification true means the picture shows off.
        bool onWhenFieldIs;
        bool clickHeard;
    };
    // SoundBtn has to stay last. It switches sound off, and after that the clicks of the other
    // buttons would not be heard.
    const std::vector<Case> cases = {
        {"MusicBtn", [] { return user().IsMusic; }, [this] { return bar->MusicOffOnIma.get(); }, true, true},
        {"NoNotificationBtn", [] { return user().IsNoNotification; },
         [this] { return bar->NoNotificationOffOnIma.get(); }, false, true},
        {"NoBroadcastMessageBtn", [] { return user().IsNoBroadcastMessage; },
         [this] { return bar->NoBroadcastMessageOffOnIma.get(); }, false, true},
        {"SoundBtn", [] { return user().IsSound; }, [this] { return bar->SoundOffOnIma.get(); }, true, false},
    };
    // The panel is opened and given time to finish before its buttons are clicked.
    bar->OnSetting();
    Seconds(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool before = c.field();
        EXPECT_EQ(ShowsOn(c.picture()), before == c.onWhenFieldIs) << "set up from the record";
        // Counting from here leaves out the sounds of earlier clicks.
        const int clicks = soundSource->oneShotsStarted();
        ASSERT_TRUE(engine::Button::Click(c.button));
        EXPECT_EQ(c.field(), !before);
        EXPECT_EQ(ShowsOn(c.picture()), !before == c.onWhenFieldIs);
        // The field is flipped before the click is played: switching sound off is silent, while
        // the other three are heard.
        EXPECT_EQ(soundSource->oneShotsStarted() - clicks, c.clickHeard ? 1 : 0)
            << "the click respects the sound switch just set";
    }
}

TEST_F(TopBarSettingsTest, MusicStopsAndStartsAndNotificationsAreRescheduledWithTheNewFlag) {
    Started();
    // The music must really be playing first, or the check that it stops would prove nothing.
    MusicManager::Instance->Play();
    ASSERT_TRUE(musicSource->isClipPlaying());
    bar->OnMusic();
    EXPECT_FALSE(musicSource->isClipPlaying()) << "switching music off stops it at once";
    bar->OnMusic();
    EXPECT_TRUE(musicSource->isClipPlaying());
    // One click for each of the two calls, so the music switch does not silence the button sounds.
    EXPECT_EQ(soundSource->oneShotsStarted(), 2);

    bar->OnNoNotification();
    bar->OnNoNotification();
    // The flag starts false, so two flips must be seen as true and then false, each already
    // written when the refresh comes.
    EXPECT_EQ(notifications.flags, (std::vector<bool>{true, false}));
}

// IsRated in the record holds back the second report, but it does not hold back the store page.
TEST_F(TopBarSettingsTest, TheRateIsReportedOncePerRecordAndTheStorePageOpensEveryTime) {
    Started();
    bar->OnRate();
    bar->OnRate();
    EXPECT_EQ(attribution.rates, 1);
    EXPECT_TRUE(user().IsRated);
    // Built from the same package name as the link itself, so the test does not depend on that
    // name.
    const std::string page = "market://details?id=" + std::string(IdsModel::PackName);
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
}

// The waits of 0.45 s are just longer than the panel's movement, so each check after one sees the
// end state.
TEST_F(TopBarSettingsTest, ThePanelOpensAndClosesOverFourTenthsOfASecond) {
    Started();
    EXPECT_FALSE(bar->IsSetting);
    EXPECT_FALSE(bar->SettingRect->gameObject()->activeSelf());

    ASSERT_TRUE(engine::Button::Click("BtnSetting"));
    EXPECT_TRUE(bar->IsSetting);
    EXPECT_TRUE(bar->SettingRect->gameObject()->activeSelf());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(bar->SettingRect->transform()->localScale().x, 1.0f);

    ASSERT_TRUE(engine::Button::Click("BtnSetting"));
    EXPECT_FALSE(bar->IsSetting);
    // The object has to stay active until the shrinking is done, since an inactive one would
    // vanish at once.
    EXPECT_TRUE(bar->SettingRect->gameObject()->activeSelf()) << "shown while it shrinks";
    Seconds(0.45f);
    EXPECT_FALSE(bar->SettingRect->gameObject()->activeSelf());

    // The close control closes whether the panel was open or not.
    bar->OnSettingClose();
    Seconds(0.45f);
    // Closing a closed panel leaves it closed; a plain toggle would have opened it here.
    EXPECT_FALSE(bar->IsSetting);
    EXPECT_FALSE(bar->SettingRect->gameObject()->activeSelf());
}

TEST_F(TopBarSettingsTest, TheUserIdTextFollowsEveryLogin) {
    Started();
    EXPECT_EQ(bar->UIDValueTex->text, "u-42");
    EXPECT_EQ(bar->VersionValueTex->text, "V4.47.0");
    // Changing the record does not reach the text by itself. The event makes the bar read the id
    // again.
    user().UserID = "u-77";
    Raise("LoginLoadingComplete");
    EXPECT_EQ(bar->UIDValueTex->text, "u-77");
}

// The ratio is 1280/720 divided by 2400/1080, which is 0.8, and the buttons move outward by its
// inverse: 360 / 0.8 = 450. The heights are the same in both cases.
TEST_F(TopBarSettingsTest, APortraitScreenNarrowerThanTheReferencePlacesTheButtonsInProportion) {
    struct Case {
        int width;
        int height;
        float ratio;
        float button;
        float panel;
        float home;
    };
    // 2400x1080 is 0.8 of the reference's height to width; 1280x720 is 1.
    for (const Case& c :
         {Case{2400, 1080, 0.8f, 450.0f, 392.5f, -450.0f}, Case{1280, 720, 1.0f, 360.0f, 304.0f, -360.0f}}) {
        SCOPED_TRACE(c.width);
        // The resolution is set before the bar starts, and each pass starts a new bar, so the
        // placement is worked out afresh.
        engine::Screen::SetResolution(c.width, c.height);
        Started("GamePlay_V");
        EXPECT_FLOAT_EQ(bar->BtnSetting->anchoredPosition.x, c.button);
        EXPECT_FLOAT_EQ(bar->BtnSetting->anchoredPosition.y, -88.3f);
        EXPECT_FLOAT_EQ(bar->SettingRect->anchoredPosition.x, c.panel);
        EXPECT_FLOAT_EQ(bar->SettingRect->anchoredPosition.y, -80.0f);
        EXPECT_FLOAT_EQ(bar->BtnHome->GetComponent<engine::RectTransform>()->anchoredPosition.x, c.home);
        // The old screen is destroyed and given a frame to go, so the next pass does not meet two
        // bars.
        engine::Object::Destroy(screenRoot);
        Frames(1);
    }
}

}  // namespace
}  // namespace topbartest
