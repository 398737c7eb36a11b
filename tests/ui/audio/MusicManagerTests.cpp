/*
 * Checks that the music component drives the audio source on its own object: which clip it holds,
 * whether it plays, and its mute, volume and place in time. The fixture adds the source, then the
 * manager, hands over the lobby clip and steps one frame, so a test begins with the manager
 * already started. Tests then call the manager directly or through the audio service slot and read
 * the outcome from the source, stepping frames to move playback and bus events along.
 */
#include <gtest/gtest.h>

#include "app/services/IAudioService.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioSource.h"
#include "tests/ui/audio/SoundTestSupport.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

using audio::AudioSource;

class MusicManagerTest : public soundtest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Music");
        source = object->AddComponent<AudioSource>();
        source->loop = true;
        manager = object->AddComponent<MusicManager>();
        manager->MainBgClip = lobby;
        // The clip is assigned only after AddComponent returns, so this frame is what lets the
        // manager start with it in place.
        Frames(1);
    }

    const MusicManager::Clip lobby = audio::MakeClip("lobby", 10.0f);
    const MusicManager::Clip base = audio::MakeClip("base", 10.0f);
    AudioSource* source = nullptr;
    MusicManager* manager = nullptr;
};

TEST_F(MusicManagerTest, StartingTakesTheDefaultClipWithoutPlayingIt) {
    EXPECT_EQ(MusicManager::Instance, manager);
    EXPECT_EQ(source->clip, lobby);
    EXPECT_FALSE(source->mute);
    EXPECT_FALSE(source->isClipPlaying());
}

TEST_F(MusicManagerTest, ChangeMusicSwitchesAndAnnouncesTheClipButStartsItOnlyWithMusicOn) {
    int& changes = Count(MusicManager::ChangeMusicEvent);
    user->IsMusic = false;
    manager->ChangeMusic(base);
    EXPECT_EQ(source->clip, base);
    EXPECT_FALSE(source->isClipPlaying());
    Frames(1);
    EXPECT_EQ(changes, 1);

    user->IsMusic = true;
    manager->ChangeMusicDefault();  // the default switch announces nothing
    EXPECT_EQ(source->clip, lobby);
    EXPECT_TRUE(source->isClipPlaying());
    Frames(10);
    manager->ChangeMusic(base);  // from one playing clip to another: the new one plays from its start
    Frames(1);
    EXPECT_TRUE(source->isClipPlaying());
    // One frame after the switch the time is 1/45 s, about 0.022. Had the place of the lobby clip
    // carried over, it would be 11 frames, about 0.244.
    EXPECT_NEAR(source->time(), soundtest::kFrame, 1e-4);
    EXPECT_EQ(changes, 2);
}

TEST_F(MusicManagerTest, PlayOnPlayingMusicOnlyUnmutesAndStopThenPlayRestartsFromTheBeginning) {
    manager->Play();
    Frames(45);
    manager->Mute();
    Frames(45);  // a muted source keeps its place
    manager->UnMute();
    // 45 frames before the mute and 45 during it make 2 s; the tolerance is a little over two
    // frames.
    EXPECT_NEAR(source->time(), 2.0f, 0.05f);
    source->mute = true;
    manager->Play();
    EXPECT_FALSE(source->mute);
    EXPECT_NEAR(source->time(), 2.0f, 0.05f);  // not restarted

    manager->Stop();
    EXPECT_TRUE(source->mute);
    EXPECT_FALSE(source->isClipPlaying());
    manager->Play();
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(source->isClipPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(MusicManagerTest, DuckingSetsTheVolumeAndRestoresIt) {
    manager->MusicVolumeDown();
    EXPECT_FLOAT_EQ(source->volume, 0.05f);
    manager->MusicVolumeUp();
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    manager->MusicVolumeSet(0.3f);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
}

TEST_F(MusicManagerTest, TheShellsSoundCallsReachBothManagers) {
    engine::GameObject* effects = engine::GameObject::Create("Audio");
    auto* effectSource = effects->AddComponent<AudioSource>();
    effects->AddComponent<AudioManager>();
    Frames(1);
    IAudioService& service = ServiceSlot<IAudioService>::Get();
    service.PlayOnShoot("btn");
    EXPECT_EQ(effectSource->oneShotsStarted(), 1);
    service.MusicPlay();
    EXPECT_TRUE(source->isClipPlaying());
    service.MusicStop();
    EXPECT_FALSE(source->isClipPlaying());
    // Moves off the lobby clip first; otherwise the check after the default switch would hold even
    // if that call did nothing.
    manager->ChangeMusic(base);
    service.MusicChangeDefault();
    EXPECT_EQ(source->clip, lobby);

    engine::Object::Destroy(effects);
    Frames(1);
    EXPECT_FALSE(ServiceSlot<IAudioService>::IsInstalled());
}

}  // namespace
