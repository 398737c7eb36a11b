#pragma once
// A screen's wait on a message the server sends unasked after an answer (a won jackpot's award, which follows the
// spin that won it): the wait is held in the reply watchdog's list under its name as a command's answer is, so
// that the lost-connection flow starts when the message has not come within the watchdog's time, and no other
// reply ends it. Begin and End may be called again for a wait already begun or ended. Main thread only.
//
//   AwaitedPush::Begin(AwaitedPush::JackpotAward);   // the spin's jackpot is credited by a coin update to come
//   AwaitedPush::End(AwaitedPush::JackpotAward);     // it came (or the wait is given up: a new spin)

#include <string_view>

namespace AwaitedPush {

inline constexpr std::string_view JackpotAward = "jackpotAward";
// A jackpot pick's prize, credited by a coin update of its own once the last pick is answered.
inline constexpr std::string_view JackpotPickPrize = "jackpotPickPrize";

void Begin(std::string_view name);
void End(std::string_view name);

}  // namespace AwaitedPush
