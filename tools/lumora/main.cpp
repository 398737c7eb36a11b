// lumora: the game client, headless. `lumora play` boots the application and runs it frame by frame, printing a
// transcript of what the player would see.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/Debugger.h"
#include "app/Dispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tools/lumora/Options.h"
#include "tools/lumora/Transcript.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 45.0f;
constexpr const char* kFirstScene = "Main";

void RegisterScenes() {
    engine::ComponentRegistry::Register<Dispatcher>("Dispatcher");
    engine::ComponentRegistry::Register<AppUtilities::Debugger>("Debugger");
    // The first scene carries the bus for the whole run.
    engine::SceneManager::Register(kFirstScene, [](engine::GameObject& root) {
        engine::GameObject::DontDestroyOnLoad(&root);
        root.AddComponent<Dispatcher>();
        root.AddComponent<AppUtilities::Debugger>();
    });
}

int Play(const Options& options) {
    Transcript transcript(stdout);
    engine::Debug::SetListener([&transcript](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Log) return;
        transcript.Line(std::string(type == engine::LogType::Error ? "error: " : "warning: ") + std::string(message));
    });

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "lumora: cannot use data folder %s: %s\n", options.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(options.dataDir);

    RegisterScenes();
    transcript.Line("lumora starting (data folder " + options.dataDir + ")");
    engine::SceneManager::LoadSceneAsync(kFirstScene);

    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(options.speed > 0 ? kFrameSeconds / options.speed : 0.0);
    auto next = Clock::now();
    for (int frame = 0; frame < options.frames && !engine::Application::isQuitRequested(); ++frame) {
        engine::Engine::Step(kFrameSeconds);
        transcript.Observe();
        if (options.speed > 0) {
            next += std::chrono::duration_cast<Clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        }
    }

    transcript.Line("session over after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Engine::Reset();
    engine::Debug::SetListener({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    if (auto error = Options::Parse(args, options)) {
        std::fprintf(stderr, "lumora: %s\n%s", error->c_str(), Options::Usage());
        return 2;
    }
    return Play(options);
}
