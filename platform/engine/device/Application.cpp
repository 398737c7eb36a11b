/*
 * Keeps the app's settings and device events in one state object, created on first use. Setters
 * store a value; pause and focus changes are also passed on to the live components, and a new data
 * path to the preferences store. A back key press passes through two flags, so BeginFrame and
 * EndFrame must bracket each frame for it to be seen. Quit only raises a flag for the driver to
 * poll.
 */
#include "platform/engine/device/Application.h"

#include <utility>

#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/World.h"

namespace engine {
namespace {

struct State {
    int targetFrameRate = 45;
    int vSyncCount = 0;
    bool runInBackground = false;
    std::string persistentDataPath;
    bool paused = false;
    bool focused = true;
    bool backKeyPending = false;
    bool backKeyDown = false;
    bool quitRequested = false;
    std::vector<std::string> openedURLs;
    std::function<void(const std::string&)> openURLHandler;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }
int Application::vSyncCount() { return S().vSyncCount; }
void Application::SetVSyncCount(int count) { S().vSyncCount = count; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }

const std::string& Application::persistentDataPath() { return S().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) {
    S().persistentDataPath = std::move(path);
    // Reads the stored copy, because path has been moved from.
    PlayerPrefs::SetDataFolder(S().persistentDataPath);
}

bool Application::isPaused() { return S().paused; }
bool Application::isFocused() { return S().focused; }

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    // Stored before the callbacks, so a component that asks isPaused inside one gets the new
    // state.
    S().paused = paused;
    World::ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    World::ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::PressBackKey() { S().backKeyPending = true; }
bool Application::GetBackKeyDown() { return S().backKeyDown; }

void Application::OpenURL(const std::string& url) {
    // Recorded first, so the link is listed whether or not a handler is set.
    S().openedURLs.push_back(url);
    if (S().openURLHandler) S().openURLHandler(url);
}

const std::vector<std::string>& Application::openedURLs() { return S().openedURLs; }

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
    S().openURLHandler = std::move(handler);
}

void Application::Quit() { S().quitRequested = true; }
bool Application::isQuitRequested() { return S().quitRequested; }

void Application::BeginFrame() {
    // A press during frame 5 waits in backKeyPending, shows through frame 6 and is gone at its
    // end. Several presses before one BeginFrame count as one.
    S().backKeyDown = S().backKeyPending;
    S().backKeyPending = false;
}

void Application::EndFrame() { S().backKeyDown = false; }

void Application::Reset() {
    // The data folder belongs to the preferences store, which outlives a reset.
    std::string path = std::move(S().persistentDataPath);
    // Drops the URL handler and the quit request too, and clears pause and focus without telling
    // components.
    S() = State{};
    // Assigned directly: SetPersistentDataPath would make PlayerPrefs drop its unsaved values and
    // read the file again.
    S().persistentDataPath = std::move(path);
}

}  // namespace engine
