// The small runtime services: the built-in resource tables, the frame-rate counter and the log hook; and the
// payloads whose records start empty.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/locale/CurrentLanguage.h"
#include "app/log/CatchException.h"
#include "app/log/ILogContext.h"
#include "app/payloads/BetConfigEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/runtime/Res.h"
#include "app/scenes/FPSBe.h"
#include "platform/engine/resources/Resources.h"

namespace shelltest {
namespace {

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

class RuntimeServicesTest : public ShellTest {};

// The tables are static and keyed by file name without extension. AudioClips maps to a path
// relative to the assets root, while Data and DataNet map to the file's text.
TEST_F(RuntimeServicesTest, ResListsTheBuiltInFoldersByAssetName) {
    const std::string savedRoot = engine::Resources::assetsRoot();
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "AudiosCommon");
    std::filesystem::create_directories(assets / "Data");
    std::filesystem::create_directories(assets / "DataNet");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Reload reads the folder.
    auto write = [](const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; };
    write(assets / "AudiosCommon" / "Click.wav", "RIFF");
    write(assets / "AudiosCommon" / "CoinFly.ogg", "OggS");
    // Sits among the sounds to show that other file types are left out; the matcher below accepts
    // no extra entries.
    write(assets / "AudiosCommon" / "notes.txt", "not a sound");
    write(assets / "Data" / "ConfigSetting.xml", "<ConfigSetting/>");
    write(assets / "DataNet" / "Servers.json", "[]");
    engine::Resources::SetAssetsRoot(assets.string());
    // Comes after the new root is set, because the tables are filled from the root in force at
    // this moment.
    Res::Reload();

    EXPECT_THAT(Res::AudioClips(), UnorderedElementsAre(Pair("Click", "AudiosCommon/Click.wav"),
                                                        Pair("CoinFly", "AudiosCommon/CoinFly.ogg")));
    EXPECT_THAT(Res::Data(), UnorderedElementsAre(Pair("ConfigSetting", "<ConfigSetting/>")));
    EXPECT_THAT(Res::DataNet(), UnorderedElementsAre(Pair("Servers", "[]")));

    CurrentLanguage::language = "ChineseSimplified";
    // Intial takes over the current language, so CurrentLanguage has to be set before it.
    Res::Intial();
    EXPECT_EQ(Res::Language, "ChineseSimplified");

    // The root and the tables outlive this test. The root goes back first, so that Reload does not
    // read the temporary folder again.
    engine::Resources::SetAssetsRoot(savedRoot);
    Res::Reload();
    CurrentLanguage::language.clear();
    Res::Language.clear();
}

TEST_F(RuntimeServicesTest, FrameRateCounterMeasuresEachSecondAndOnlyWithDebugLogging) {
    struct SwitchedDebugLog : ILogContext {
        bool IsDebugLog() const override { return on; }
        bool on = false;
    } context;
    // Declared after context, so it is destroyed first and the service is never left pointing at a
    // dead object.
    ScopedService<ILogContext> installed(&context);
    engine::GameObject* off = engine::GameObject::Create("FPS off");
    off->AddComponent<FPSBe>();
    EXPECT_FALSE(off->activeSelf()) << "no counter without debug logging";

    context.on = true;
    // m_FPS is static and shared by all counters, so it is cleared before the check that it stays
    // 0 during the first second.
    FPSBe::m_FPS = 0.0f;
    engine::GameObject* on = engine::GameObject::Create("FPS on");
    auto* counter = on->AddComponent<FPSBe>();
    ASSERT_TRUE(on->activeSelf());
    // 1/32 and 1/16 are exact in binary, so the frame times add up to exactly one second with no
    // rounding drift.
    engine::Engine::StepFrames(1, 1.0f / 32.0f);
    EXPECT_EQ(FPSBe::m_FPS, 0.0f);
    engine::Engine::StepFrames(32, 1.0f / 32.0f);
    // The first second also counts the frame the counter started in.
    EXPECT_EQ(FPSBe::m_FPS, 33.0f);
    // Sixteen frames of 1/16 s fill the next second, giving 16; the extra starting frame no longer
    // counts.
    engine::Engine::StepFrames(16, 1.0f / 16.0f);
    EXPECT_EQ(FPSBe::m_FPS, 16.0f);

    counter->OnGUI();
    EXPECT_EQ(counter->Label.text, "16");
    EXPECT_EQ(counter->Label.box, (engine::Rect{960.0f, 0.0f, 100.0f, 100.0f}));
    EXPECT_EQ(counter->guiStyle.fontSize, 30);
    EXPECT_TRUE(counter->guiStyle.bold);
    EXPECT_EQ(counter->guiStyle.textColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    FPSBe::m_FPS = 0.0f;
}

TEST_F(RuntimeServicesTest, CatchExceptionHearsTheLogOnlyWhileEnabled) {
    // Other receivers may already be registered, so the checks compare with this count instead of
    // with zero.
    const std::size_t before = engine::Debug::messageReceiverCount();
    engine::GameObject* object = engine::GameObject::Create("Catch");
    auto* hook = object->AddComponent<CatchException>();
    EXPECT_EQ(engine::Debug::messageReceiverCount(), before + 1);
    engine::Debug::LogError("heard and ignored");
    hook->SetEnabled(false);
    EXPECT_EQ(engine::Debug::messageReceiverCount(), before);
    hook->SetEnabled(true);
    EXPECT_EQ(engine::Debug::messageReceiverCount(), before + 1);
    engine::Object::Destroy(object);
    // Destroy takes effect during the frame, so the hook is gone from the list only after this
    // step.
    engine::Engine::Step(kFrame);
    EXPECT_EQ(engine::Debug::messageReceiverCount(), before);
}

TEST(MessagePayloadTest, NewPayloadsStartEmpty) {
    const Svr_SpinEventData spin;
    EXPECT_EQ(spin.Svr_ChipsUpdateEventData_N, nullptr);
    EXPECT_EQ(spin.SpinResp_N, nullptr);
    const FeatureGameEventData feature;
    EXPECT_EQ(feature.Amount1 + feature.Amount2 + feature.Amount3, 0);
    // Each member converts to bool and the results are joined, so a single set member fails the
    // check.
    EXPECT_FALSE(feature.JackpotResult || feature.AmountIntList1 || feature.AmountLongList1);
    const JackpotInfoEventData jackpot;
    EXPECT_FALSE(jackpot.JackpotDetails || jackpot.BetInfos || jackpot.IsBetAvaiable || jackpot.IsTimeGone);
    EXPECT_EQ(jackpot.LeftTime, 0.0);
    const Svr_JackpotBonusEventData bonus;
    EXPECT_FALSE(bonus.JackpotTypeName.has_value());
    const BetConfigEventData bet;
    EXPECT_EQ(bet.BetConfig, nullptr);
}

}  // namespace
}  // namespace shelltest
