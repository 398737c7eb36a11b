/*
 * Plays clips through an AudioSource in a stepped engine and checks what still sounds after a
 * known number of steps. A source carries one main clip, with a position, loop and mute, beside a
 * list of overlapping one-shots; isPlaying covers both, isClipPlaying the main clip alone. Other
 * tests read clip records from a temporary assets folder and build a source from template text.
 * The engine's time scale and assets root are shared state, so the tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipResources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using audio::AudioSource;

// Seconds per step, so Run(15) passes 1.5 s and a 0.25 s clip is over on its third step.
constexpr float kStep = 0.1f;

class AudioTest : public engine_test::EngineFixture {
protected:
    static AudioSource* Source() { return engine::GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    static void Run(int steps) { engine::Engine::StepFrames(steps, kStep); }
};

TEST_F(AudioTest, OneShotsOverlapOnOneSource) {
    AudioSource* source = Source();
    const auto click = audio::MakeClip("btn", 0.25f);
    const auto chime = audio::MakeClip("chime", 1.0f);
    source->PlayOneShot(chime);
    Run(1);
    source->PlayOneShot(click);
    source->PlayOneShot(click);  // the same clip twice: both sound
    EXPECT_EQ(source->oneShotCount(), 3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->isClipPlaying());
    Run(3);  // the clicks are over, the chime goes on
    EXPECT_EQ(source->oneShotCount(), 1);
    // 1 + 3 + 6 steps make 1.0 s, the whole length of the chime.
    Run(6);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(chime);
    source->PlayOneShot(nullptr);  // nothing to play: silence
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioTest, TheClipPlaysOnRealTimeLoopsAndEnds) {
    AudioSource* source = Source();
    source->clip = audio::MakeClip("music", 1.0f);
    source->loop = true;
    source->Play();
    engine::Time::SetTimeScale(0.0f);  // a paused game clock does not hold the music
    // 1.5 s through a looping 1.0 s clip wraps once and leaves the position at 0.5.
    Run(15);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(source->isClipPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->mute = true;
    Run(2);
    EXPECT_NEAR(source->time(), 0.7f, 1e-4f);  // muted, it keeps its place
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);  // Play starts again

    source->loop = false;
    source->PlayOneShot(audio::MakeClip("btn", 5.0f));
    // 1.1 s outlasts the 1.0 s clip, which no longer loops, but not the 5 s one-shot.
    Run(11);
    EXPECT_FALSE(source->isClipPlaying());
    EXPECT_TRUE(source->isPlaying());  // the one-shot still sounds

    source->Play();
    source->clip = audio::MakeClip("other", 1.0f);  // another clip ends the one playing
    // The swapped clip is checked after a step has run, while Stop and SetActive(false) are
    // checked with no step between.
    Run(1);
    EXPECT_FALSE(source->isClipPlaying());
    EXPECT_EQ(source->oneShotCount(), 1);

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, UnloadedClipsPlayNothing) {
    AudioSource* source = Source();
    auto clip = audio::MakeClip("jingle", 2.0f);
    source->clip = clip;
    source->Play();
    source->PlayOneShot(clip);
    // Unloading while both the main clip and a one-shot use the data has to silence both by the
    // next step.
    clip->UnloadAudioData();
    Run(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->isPlaying());
    clip->LoadAudioData();
    source->Play();
    EXPECT_TRUE(source->isClipPlaying());
    // A negative length gives no clip and one reported problem; as that is the total, playing the
    // unloaded clip reported none.
    EXPECT_EQ(audio::MakeClip("bad", -1.0f), nullptr);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(AudioTest, ClipsComeFromBuiltInResources) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("lumora-audio-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "AudiosCommon");
    std::ofstream(root / "AudiosCommon" / "btn.json") << R"({"length": 0.25})";
    std::ofstream(root / "AudiosCommon" / "win.json") << R"({"length": 1.5})";
    std::ofstream(root / "AudiosCommon" / "broken.json") << R"({"length": "long"})";
    std::ofstream(root / "AudiosCommon" / "notes.txt") << "not a clip";
    const std::string saved = engine::Resources::assetsRoot();
    engine::Resources::SetAssetsRoot(root.string());

    const auto all = audio::ClipResources::LoadAll("AudiosCommon");
    // btn and win load; broken.json is reported and left out, and notes.txt is passed over without
    // a report.
    EXPECT_EQ(all.size(), 2u);
    ASSERT_TRUE(all.count("btn"));
    EXPECT_EQ(all.at("btn")->name(), "btn");
    EXPECT_FLOAT_EQ(all.at("win")->length(), 1.5f);
    EXPECT_EQ(problems.size(), 1u);  // the broken record

    EXPECT_EQ(audio::ClipResources::Load("Audios/missing"), nullptr);  // missing: silence, no error
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(audio::ClipResources::LoadAll("../etc").empty());
    EXPECT_TRUE(audio::ClipResources::LoadAll("/tmp").empty());
    // The parent path and the absolute path are refused with one problem apiece: 1 + 2 = 3.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(audio::ClipResources::LoadAll("NoSuchFolder").empty());

    engine::Resources::SetAssetsRoot(saved);
    std::filesystem::remove_all(root);
}

TEST_F(AudioTest, TemplatesSetItsFields) {
    // Comes before the template is read, because its text names AudioSource as a class.
    audio::DeclareTemplateClasses();
    const auto made = engine::ObjectTemplate::FromText("test", R"({"name": "Music", "components": [
        {"class": "AudioSource", "fields": {"loop": true, "mute": true, "volume": 0.05}}]})");
    ASSERT_TRUE(made.has_value());
    auto* source = made->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->mute);
    EXPECT_FLOAT_EQ(source->volume, 0.05f);

    source->clip = audio::MakeClip("theme", 3.0f);
    source->Play();
    auto* copy = engine::GameObject::Instantiate(source)->GetComponent<AudioSource>();
    // The copy refers to the same clip, not to a duplicate of it.
    EXPECT_EQ(copy->clip, source->clip);
    EXPECT_FALSE(copy->isPlaying());  // a copy does not pick up the playback
}

}  // namespace
