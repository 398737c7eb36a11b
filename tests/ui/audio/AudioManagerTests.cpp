/*
 * Exercises the audio manager's static calls against a real audio source and judges them mostly by
 * how many one-shots that source has started. The fixture puts source and manager on one object
 * and steps a frame so they are connected before a test makes its calls. Tests then switch the
 * user's sound setting, step frames and compare the count. That count is a running total within a
 * test, so later expectations include earlier sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "tests/ui/audio/SoundTestSupport.h"
#include "ui/audio/AudioManager.h"

namespace {

using audio::AudioSource;

// Adds a started manager and its source to the shared sound fixture. Tests call the manager
// through its static methods and look at the results through these two pointers.
class AudioManagerTest : public soundtest::SoundFixture {
protected:
    // The base set-up has to come first, and the source must be on the object before the frame in
    // which the manager looks for it.
    void SetUp() override {
        SoundFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Audio");
        source = object->AddComponent<AudioSource>();
        manager = object->AddComponent<AudioManager>();
        Frames(1);  // the manager starts and takes its source
    }

    AudioSource* source = nullptr;
    AudioManager* manager = nullptr;
};

// With the setting off, calls are dropped rather than queued: switching it on later plays nothing
// from before, and the total is just the two new calls.
TEST_F(AudioManagerTest, TheSoundSettingSilencesTheClickAndEveryClipUntilItIsOnAgain) {
    const auto chime = audio::MakeClip("chime", 1.0f);
    user->IsSound = false;
    AudioManager::PlayOnShoot("btn");
    AudioManager::PlayOnShoot(chime);
    AudioManager::PlayOnShootDelay(chime, 0.0f);
    // Gives the delayed call, even with no delay, some frames in which it could wrongly start.
    Frames(3);
    EXPECT_EQ(source->oneShotsStarted(), 0);

    user->IsSound = true;  // takes effect at the next call
    AudioManager::PlayOnShoot("btn");
    AudioManager::PlayOnShoot(chime);
    EXPECT_EQ(source->oneShotsStarted(), 2);
    EXPECT_EQ(manager->_audioCache.count("btn"), 1u);  // the common clip is now cached under its name

    AudioManager::PlayOnShoot("no-such-sound");  // in neither the cache nor the common set: silence
    AudioManager::PlayOnShoot(AudioManager::Clip());
    EXPECT_EQ(source->oneShotsStarted(), 2);
}

// The setting is read twice over in effect: the first request plays with it on, and the second is
// silenced by a change made while it waits.
TEST_F(AudioManagerTest, ADelayedEffectWaitsRealTimeAndReadsTheSettingWhenItStarts) {
    const auto chime = audio::MakeClip("chime", 1.0f);
    engine::Time::SetTimeScale(0.0f);  // a pop-up holds the game clock: the delay still runs
    AudioManager::PlayOnShootDelay(chime, 0.5f);
    // 0.5 s lies between 20 and 25 frames at about 45 frames a second (0.44 s and 0.56 s), so the
    // two checks bracket the start.
    Frames(20);
    EXPECT_EQ(source->oneShotsStarted(), 0);
    Frames(5);
    EXPECT_EQ(source->oneShotsStarted(), 1);

    AudioManager::PlayOnShootDelay(chime, 0.5f);
    user->IsSound = false;  // switched off after the request, before the sound starts
    Frames(30);
    EXPECT_EQ(source->oneShotsStarted(), 1);
}

// The caller's component runs the coroutine, but the sounds come out of the manager's source,
// which is why that source is the one counted.
TEST_F(AudioManagerTest, ALoopOfFivePlaysTheClipBackToBackOnTheCallersObject) {
    engine::GameObject* caller = engine::GameObject::Create("Caller");
    auto* owner = caller->AddComponent<AudioSource>();  // any component of the caller runs the routine
    const auto clip = audio::MakeClip("coins", 1.2f);
    std::vector<float> starts;
    float now = 0.0f;
    int heard = 0;
    const engine::Coroutine loop = owner->StartCoroutine(AudioManager::PlayOnShootLoop(clip, 5));
    // Seven seconds at 45 frames a second. The fifth clip starts at 4.8 s and ends at 6 s, which
    // leaves time for an unwanted sixth to show.
    for (int frame = 0; frame < 45 * 7; ++frame) {
        // Looks before each frame, so a start is noted with the time at which that frame has
        // ended. Two starts in one frame would give one entry, and the size check below would
        // fail.
        if (source->oneShotsStarted() > heard) {
            heard = source->oneShotsStarted();
            starts.push_back(now);
        }
        Frames(1);
        now += soundtest::kFrame;
    }
    // Has to be fatal, since the loop below indexes five entries.
    ASSERT_EQ(starts.size(), 5u);
    // Expected starts are 0, 1.2, 2.4, 3.6 and 4.8 s. The tolerance stays at 2.5 frames for the
    // last one too, so delays may not add up from clip to clip.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(starts[i], 1.2f * static_cast<float>(i), 2.5f * soundtest::kFrame) << i;

    // A count of zero or below plays nothing, so the total stays at 5.
    owner->StartCoroutine(AudioManager::PlayOnShootLoop(clip, 0));
    owner->StartCoroutine(AudioManager::PlayOnShootLoop(clip, -2));
    Frames(90);
    EXPECT_EQ(source->oneShotsStarted(), 5);
}

// The starts fall at 0 and 1.2 s, and the stop comes before the third at 2.4 s. The 300 frames
// after it outlast the three starts that were left.
TEST_F(AudioManagerTest, ALoopStoppedByItsCallerPlaysNoMore) {
    auto* owner = engine::GameObject::Create("Caller")->AddComponent<AudioSource>();
    const auto clip = audio::MakeClip("coins", 1.2f);
    const engine::Coroutine loop = owner->StartCoroutine(AudioManager::PlayOnShootLoop(clip, 5));
    Frames(60);  // about 1.3 s: two played
    owner->StopCoroutine(loop);
    Frames(300);
    EXPECT_EQ(source->oneShotsStarted(), 2);
}

// A name without a resource gets a null entry, and playing it is silent. The later part uses Play,
// which drives the source's own clip and not a one-shot.
TEST_F(AudioManagerTest, PreloadedNamesReplaceTheCacheAndAMissingResourceStaysSilent) {
    AudioManager::PreLoad({"coin", "absent"});
    ASSERT_NE(manager->_audioCache.at("coin"), nullptr);
    EXPECT_FLOAT_EQ(manager->_audioCache.at("coin")->length(), 0.5f);
    EXPECT_EQ(manager->_audioCache.at("absent"), nullptr);  // cached as an absent clip
    AudioManager::PlayOnShoot("absent");
    AudioManager::PlayOnShoot("coin");
    // Two calls but one sound: the null entry started nothing.
    EXPECT_EQ(source->oneShotsStarted(), 1);

    AudioManager::Play("coin");  // the source's own clip
    EXPECT_TRUE(source->isClipPlaying());
    AudioManager::Mute();
    EXPECT_TRUE(source->mute);
    AudioManager::UnMute();
    AudioManager::Stop();
    EXPECT_FALSE(source->isPlaying());
    user->IsSound = false;
    AudioManager::Play("coin");
    // Play obeys the sound setting too, so the clip stays stopped.
    EXPECT_FALSE(source->isClipPlaying());
}

// The static calls have to cope with a null Instance. The source went with the manager's object,
// so its count can't be read here; the test passes by getting through the calls and the frames
// after them.
TEST_F(AudioManagerTest, WithoutALiveManagerEveryCallIsSilent) {
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, nullptr);
    AudioManager::PlayOnShoot("btn");
    AudioManager::PlayOnShootDelay(audio::MakeClip("chime", 1.0f), 0.1f);
    AudioManager::PreLoad({"coin"});
    // Runs past the 0.1 s delay, so a delayed sound would come due while there is no manager.
    Frames(10);
}

}  // namespace
