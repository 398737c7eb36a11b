#pragma once
// The purchasing-problems check of the local server ("cUCheck"): while the store has a purchasing problem, the
// client refuses purchases and the lobby shows its purchasing-problems notice. A problem is started for a time
// (Start, the servers' --purchasing-problem option) and its time left counts down on the server's clock. The
// answer to "cUCheck" carries the seconds left (a part of a second counts as one; 0 when no problem is on). The
// server pushes the same message unasked: to a player who logs in while a problem is on, after the zone reply,
// and to a player online when one starts, before the answer to the player's next command. Each player hears of
// each problem once unasked. Runs on the server's io thread; Start before the server starts, or on that thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGamePurchasing {
public:
    static constexpr const char* Command = "cUCheck";
    // The remote configuration's entry of the purchasing-problems notice.
    static constexpr const char* NoticeEntry = "LumoraEventPurchasingProblems";

    // The longest problem the servers' option starts: 30 days.
    static constexpr std::int64_t LongestSeconds = 30LL * 24 * 60 * 60;

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit SlotsGamePurchasing(Clock clock = &std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

    // A purchasing problem from now for `length` (above 0), in place of any earlier one.
    void Start(std::chrono::seconds length);
    // The seconds left of the problem on now; 0 when none is on.
    std::int64_t LeftSeconds() const;

    // After the zone reply of a login.
    void OnLogin(ZoneContext& zone);
    // Before a logged-in player's command is handled.
    void BeforeCommand(ZoneContext& zone);
    // The answer to "cUCheck" (a player who asks during a problem is not told of it again unasked).
    void Answer(ZoneContext& zone);

    // The configuration with the purchasing-problems notice switched on (its parameter's flag "1"), as an operator
    // sets it while a problem is on; the text as it was when it has no such entry or does not parse.
    static std::string WithNoticeOn(const std::string& configXml);

private:
    // Pushes the problem on now to the player, once per problem.
    void Tell(ZoneContext& zone);

    Clock clock_;
    std::chrono::steady_clock::time_point end_{};
    // Counts the problems started; 0 before the first.
    std::uint64_t problem_ = 0;
    // The last problem each player was told of.
    std::map<std::string, std::uint64_t> told_;
};

}  // namespace gameserver
