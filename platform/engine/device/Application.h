#pragma once
// Application settings and notifications. Headless, the driver (the lumora program or a test) reports pauses,
// focus changes and the back key; components hear pauses and focus through OnApplicationPause/OnApplicationFocus.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    // Frames per second the driver aims for (45 unless set); vertical sync count (0: off).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // The folder of the device's own files (preferences, caches). Setting it also opens the preferences store
    // there (PlayerPrefs::SetDataFolder).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool isPaused();
    static bool isFocused();
    // Driver side: the app goes to the background (true) or comes back (false); calls OnApplicationPause of every
    // live component. Repeating the current state does nothing.
    static void SetPaused(bool paused);
    // Driver side: the app gains or loses the focus; calls OnApplicationFocus of every live component.
    static void SetFocused(bool focused);

    // The device back key (the Escape key): PressBackKey makes GetBackKeyDown true for the whole of the next frame.
    static void PressBackKey();
    static bool GetBackKeyDown();

    // Opens a link with the device's handler for its scheme (the mail program for "mailto:", the browser for
    // web addresses). Headless, the link is recorded in openedURLs and handed to the driver's handler, if any.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

    // Asks the driver to end the program after the current frame.
    static void Quit();
    static bool isQuitRequested();

    // Frame loop internals.
    static void BeginFrame();
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
