#pragma once
// Machine 82, DuzuRoza's collection ladder: see slotdef/cell_respin/Rules_DuzuRoza.h; on the server it is kept in the
// player's stored series: the level being filled (0 to 8; 9 when the ladder is full), the symbols collected towards it,
// the level reached and waiting for the player's choice (0 none), the level whose super spins run (0 none), and the
// bets of the spins that filled the level (their sum and count).
//
// The numbers stand in front of the machine's other numbers in SeriesState::Extension: their count, then the six
// numbers (Take splits them off, Put sets them back). A part of DuzuRoza's own hold rules (DuzuRozaHoldPart): a
// paid spin collects the chips its window shows. Immutable; any thread with the caller's state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "slotdef/Window.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace ProtoMessage {
class ZivudirFeatureResp;
class ZivudirInfoConst;
class ZivudirInfoMsg;
}  // namespace ProtoMessage

namespace slotmaths {

class DuzuRozaLadderState {
public:
    using Rules = slotdef::Rules_DuzuRoza;

    // The command of the player's choice.
    struct Settings {
        std::string Command = Rules::FeatureReq.Command;
    };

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
    // Take, with super spins that have ended (the series is over) ended on the ladder too.
    static Ladder TakeSettled(SeriesState& state);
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
    // The choice made on `state` (its ladder taken off): a played level's super spins start as its free spins at
    // their bet. Playing while a series runs throws FeatureRefused.
    static std::optional<Granted> Choose(Ladder& ladder, bool start, std::int32_t mode, SeriesState& state);
    // For the simulation of the machine's return: a level waiting outside a series is chosen at random on the
    // ladder at the front of `state`, played one time in two (the last level always).
    static void SimulateChoice(SeriesState& state, SpinRandom& random);
    // The running super spins have ended: the ladder fills its first level again.
    static void SuperSpinsEnded(Ladder& ladder);

    // The super spins that `state` plays now (its free spins of SuperSpinType while a level runs): the level, else
    // 0; the grids they play (1 outside them); and the level's sticky wilds laid on a window of theirs (a
    // cell-and-row code of Rules::StickyWildsOf; nothing outside them).
    static std::int32_t SuperSpinLevel(const SeriesState& state, bool inFree);
    static int GridsPlayed(const SeriesState& state, bool inFree);
    static void LayWilds(const SeriesState& state, bool inFree, slotdef::Window& window);

    // The average bet of the spins that filled the level (0 before any).
    static std::int64_t AverageBet(const Ladder& ladder);

    // What the replies carry: the message (after every spin and in the room reply) and the constants (room).
    static void WriteMessage(const Ladder& ladder, ProtoMessage::ZivudirInfoMsg& message);
    static std::shared_ptr<ProtoMessage::ZivudirInfoMsg> Message(const Ladder& ladder);
    static void WriteConstants(ProtoMessage::ZivudirInfoConst& constants);
    static void WriteAnswer(const std::optional<Granted>& granted, ProtoMessage::ZivudirFeatureResp& answer);
};

}  // namespace slotmaths
