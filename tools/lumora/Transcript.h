#pragma once
// The readable record of a session: what the player would see and how the start-up goes, one line per change,
// stamped with the game clock's real-time seconds. It is the engine's screen listener while it lives: scenes and
// pop-ups opened and closed and texts shown are written as they are reported; the loading screen's forms, bar and
// tips, the launch count and the update notice are read from their owners once a frame (Observe).

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/ScreenListener.h"

class ClientGameSlot;

class Transcript : public engine::IScreenListener {
public:
    explicit Transcript(std::FILE* out);
    ~Transcript() override;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void Line(std::string_view text);
    // A line written also when quiet.
    void Summary(std::string_view text);
    // Quiet: only summaries are written. Unstamped: lines carry no clock (whose readings follow when the
    // server's replies come) and the server ping's lines are left out (when they come and what they say follow the
    // network's speed), so that a seeded session writes the same lines each run.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    void SetStamped(bool stamped) { stamped_ = stamped; }
    // The pop-ups the screen reports open (the big-win pop-up from its first showing to its close), oldest
    // first; scenes and the loading screen's pop-ups, which have their own players, are not among them.
    const std::vector<std::string>& OpenPopups() const { return popups_; }
    // Compares the session with the last frame and writes the changes.
    void Observe();
    // What a scene stands for, added to its "opened" line.
    void Describe(const std::string& sceneName, std::string what) { descriptions_[sceneName] = std::move(what); }

    // The screen listener: a scene's lines name it as a scene; anything else is written as reported.
    void Opened(std::string_view name) override;
    void Closed(std::string_view name) override;
    void Shown(std::string_view where, std::string_view text) override;

private:
    void ObserveLoading();
    void ObserveStartup();
    // The machine screen's start-up: the machine's room joined, then the machine built.
    void ObserveMachine();
    std::string ShownAt(std::string_view where) const;
    void Step(int step, const ClientGameSlot& client);
    // The server ping's reports: a line when the connection's class changes.
    void OnServerState(const std::shared_ptr<IEventData>& data);
    // The game-server client's start-up steps: a line per step reached, and per failed step.
    void OnStartupStep(const std::shared_ptr<IEventData>& data);

    void Write(std::string_view text);
    void PopupOpened(std::string_view name);
    void PopupClosed(std::string_view name);

    std::FILE* out_;
    bool quiet_ = false;
    bool stamped_ = true;
    std::vector<std::string> popups_;
    std::map<std::string, std::string> descriptions_;
    std::int32_t launchCount_ = 0;
    std::string loadingForm_;
    int barTenths_ = -1;
    // The last text shown at each place, for the pop-ups whose line names what they show.
    std::map<std::string, std::string, std::less<>> shown_;
    std::int32_t gameStep_ = 0;  // the last start-up step heard
    std::string userIdAtStart_;
    bool guideShown_ = false;
    bool roomJoined_ = false;
    bool machineReady_ = false;
    std::optional<std::int32_t> pingClass_;
    Dispatcher::DispatchEventHandler serverStateHandler_;
    Dispatcher::DispatchEventHandler startupStepHandler_;
};
