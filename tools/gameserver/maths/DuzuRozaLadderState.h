#pragma once
// DuzuRoza's collection ladder on the server, kept in the player's stored series: the level being filled (0 to 8;
// 9 when the ladder is full), the symbols collected towards it, the level reached and waiting for the player's
// choice (0 none), the level whose super spins run (0 none), and the bets of the spins that filled the level (their
// sum and count: the super spins play at their average). While a level waits, or its super spins run, nothing more
// is collected. The player's choice ("zivudirFeature"): going on fills the next level from 0 (level 9 cannot go
// on); playing grants the level's super spins at the average bet on the level's grids, and the ladder starts again
// from its first level once they have ended.
//
// The numbers stand in front of the machine's other numbers in SeriesState::Extension: their count, then the six
// numbers (Take splits them off, Put sets them back). Immutable; any thread with the caller's state.

#include <cstdint>
#include <optional>
#include <vector>

#include "slotdef/Rules_DuzuRoza.h"
#include "tools/gameserver/maths/SeriesState.h"

namespace ProtoMessage {
class ZivudirFeatureResp;
class ZivudirInfoConst;
class ZivudirInfoMsg;
}  // namespace ProtoMessage

namespace slotmaths {

class DuzuRozaLadderState {
public:
    using Rules = slotdef::Rules_DuzuRoza;

    struct Ladder {
        std::int32_t Filling = 0;
        std::int64_t Elements = 0;
        std::int32_t Waiting = 0;
        std::int32_t Running = 0;
        std::int64_t BetSum = 0;
        std::int64_t Spins = 0;
        bool operator==(const Ladder&) const = default;
    };
    static constexpr std::int64_t Numbers = 6;

    // The ladder at the front of the extension (none there, or a count that is not the ladder's: a new ladder),
    // taken off it; and put back in front.
    static Ladder Take(SeriesState& state);
    static void Put(SeriesState& state, const Ladder& ladder);
    // The ladder without taking it off.
    static Ladder Read(const SeriesState& state);

    // A paid spin at `bet` collected `count` symbols: true when it completed the level being filled (which then
    // waits for the choice). Nothing is collected while a level waits or runs, nor on a full ladder.
    static bool Collect(Ladder& ladder, std::int32_t count, std::int64_t bet);

    // The super spins of a played level.
    struct Granted {
        std::int32_t Level = 0;
        std::int32_t Spins = 0;
        std::int32_t Grids = 1;
        std::int64_t Bet = 0;
    };
    // The player's choice on the waiting level `mode`: going on (none granted) or playing. A choice for another
    // level than the one waiting, or going on from level 9, throws FeatureRefused.
    static std::optional<Granted> Choose(Ladder& ladder, bool start, std::int32_t mode);
    // The running super spins have ended: the ladder fills its first level again.
    static void SuperSpinsEnded(Ladder& ladder);

    // The average bet of the spins that filled the level (0 before any).
    static std::int64_t AverageBet(const Ladder& ladder);

    // What the replies carry: the message (after every spin and in the room reply) and the constants (room).
    static void WriteMessage(const Ladder& ladder, ProtoMessage::ZivudirInfoMsg& message);
    static void WriteConstants(ProtoMessage::ZivudirInfoConst& constants);
    static void WriteAnswer(const std::optional<Granted>& granted, ProtoMessage::ZivudirFeatureResp& answer);
};

}  // namespace slotmaths
