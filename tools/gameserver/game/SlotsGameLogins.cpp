/*
 * Counts login days from a small JSON value in the player store and reports them in the zone
 * reply. Read is the single way in for both OnLogin and FirstDay, so they agree on which stored
 * values count. OnLogin writes at most once per day; later logins that day just report.
 */
#include "tools/gameserver/game/SlotsGameLogins.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoMessages.h"

namespace gameserver {

namespace {

// The stored form: the days counted, and the first and last of them (days since the epoch).
constexpr std::int64_t Most = std::numeric_limits<std::int32_t>::max();

struct Days {
    std::int64_t Count = 0;
    std::int64_t First = 0;
    std::int64_t Last = 0;
};

// The player's stored days; none before a login was counted or when they do not read (`damaged` says which).
std::optional<Days> Read(const PlayerStore& players, const std::string& id, bool* damaged = nullptr) {
    const auto stored = players.FindValue(id, SlotsGameLogins::StateName);
    if (!stored) return std::nullopt;
    // With exceptions turned off, text that does not parse gives a value that is no object and so
    // ends up as damaged.
    const auto in = nlohmann::json::parse(*stored, nullptr, false);
    // A missing key yields null here, which is no integer, so the get calls below run only on
    // three integers.
    if (in.is_object() && in.value("count", nlohmann::json()).is_number_integer() &&
        in.value("first", nlohmann::json()).is_number_integer() &&
        in.value("last", nlohmann::json()).is_number_integer()) {
        const Days days{in["count"].get<std::int64_t>(), in["first"].get<std::int64_t>(),
                        in["last"].get<std::int64_t>()};
        // A count of 0 or less is treated as no login yet, without the damaged mark.
        if (days.Count > 0) return days;
        return std::nullopt;
    }
    if (damaged != nullptr) *damaged = true;
    return std::nullopt;
}

}  // namespace

std::optional<std::chrono::sys_days> SlotsGameLogins::FirstDay(const PlayerStore& players, const std::string& id) {
    const auto days = Read(players, id);
    if (!days) return std::nullopt;
    return std::chrono::sys_days(std::chrono::days(days->First));
}

void SlotsGameLogins::OnLogin(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) const {
    const PlayerRecord player = zone.Player();
    // Floor cuts at midnight UTC: logins at 23:59 and 00:01 fall on two days.
    const std::int64_t today = std::chrono::floor<std::chrono::days>(now_()).time_since_epoch().count();
    bool damaged = false;
    const std::optional<Days> stored = Read(zone.Players(), player.Id, &damaged);
    if (damaged) {
        engine::Debug::LogError("gameserver: player " + player.Id +
                                " has damaged login days; they are counted again from today");
    }
    const bool known = stored.has_value();
    // A new or damaged record starts at 0 because the step below raises it to 1.
    Days days = known ? *stored : Days{0, today, today};
    // If the clock has gone back behind the last counted day, nothing is counted or stored.
    if (!known || days.Last < today) {
        ++days.Count;
        days.Last = today;
        const nlohmann::json out = {{"count", days.Count}, {"first", days.First}, {"last", days.Last}};
        if (!zone.Players().UpdateWithValue(player, StateName, out.dump())) {
            engine::Debug::LogError("gameserver: the login day of player " + player.Id + " not stored");
        }
    }
    reply.login_days = static_cast<std::int32_t>(std::clamp<std::int64_t>(days.Count, 1, Most));
    // With first day 20000, last day 20004, 3 days counted and today 20005, the reply says 4 login
    // days and an age of 5. The lower bound keeps the age at 0 when the clock is behind the first
    // day.
    reply.day_age = static_cast<std::int32_t>(std::clamp<std::int64_t>(today - days.First, 0, Most));
}

}  // namespace gameserver
