#pragma once
// The login days of the local server's players: each calendar day (UTC) on which the player logged in counts once.
// Counted at each login, before the zone reply, and kept in the player store beside the account (under StateName),
// so that the count outlives a restart of the server. The zone reply carries the days counted (`login_days`) and the
// days since the account's first login (`day_age`, 0 on that day); that first day is also the profile's start date
// (FirstDay). Runs on the server's io thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameLogins {
public:
    // The name of the login days in the player store.
    static constexpr const char* StateName = "login_days";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Counts the login's day and fills the zone reply's `login_days` and `day_age`. A count that cannot be stored is
    // logged and still told: the next login counts the day again.
    void OnLogin(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) const;
    // The server's clock (tests); the system clock by default.
    void SetClock(Clock now) { now_ = std::move(now); }
    // The day (UTC) of the player's first login counted; none before one, or when the stored days do not read.
    static std::optional<std::chrono::sys_days> FirstDay(const PlayerStore& players, const std::string& id);

private:
    Clock now_ = [] { return std::chrono::system_clock::now(); };
};

}  // namespace gameserver
