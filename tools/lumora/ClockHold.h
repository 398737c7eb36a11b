#pragma once
// When the game clock of a seeded session, or of one whose frames run as fast as they go, stands still. The network answers in wall-clock time, the screen moves in
// game time: a wait on the network that let the game clock run would let the screen move on by as much as the
// network takes (the loading bar's steps, the new-player guide's turns, the random picks they make), differently
// at every --speed. Held, so that one seed gives one transcript at any speed:
//   - while a spin waits for the server's result, and while the client awaits the answer to a command the screen
//     waits on (the reply watchdog armed, no loading screen up), such as a lobby bonus's claim or the bankrupt
//     bonus's claim after a spin the player can no longer pay for; every player waits too, outside a spin;
//   - before the first spin, while the start-up waits on the server: from the configuration fetch until the zone is
//     joined (StartupWatch), but not while the configuration in force holds it at the update gate, which waits on
//     nothing; while a command sent after the login awaits its answer (the inbox's count, the broadcasts, the
//     pools, the other player's win that the local server sends for the first heartbeat where it is set to send
//     one: what the screen shows when they come), for at most AnswerPatience of wall-clock time each; while the
//     machine screen's room join waits for its answer; and while bundles come down (the
//     challenge bars' art, the offers' pages), whose arrival changes what the screen offers.
// Every player also waits during the start-up's holds: their pauses count frames, which go on while the clock stands.
// Later downloads do not hold the clock: a player held in the middle of a spin's presentation would let it run on
// for as long as the network takes (against the embedded server every frame waits for them instead, in wall-clock
// time: LocalServerSettle). The waits a held clock must not stop follow the network clock. Main thread only.

#include <chrono>

class StartupWatch;

class ClockHold {
public:
    // The longest a command's answer is waited for with the clock held before the first spin. Only an answer that
    // is lost or never sent should reach it: the local server answers every such command, but a store's sync to a
    // busy disk can hold an answer for seconds, and a hold that gave up then would let the clock run on at the
    // session's own speed.
    static constexpr std::chrono::milliseconds AnswerPatience{30000};

    // Unless `held` (a seeded session, or one at --speed 0) the clock is never held. `heartbeatAnswered`: the server is known to answer every heartbeat
    // with a broadcast (the embedded server with other players' wins on), so that answer is waited for too; other
    // servers may send none. `startup` outlives the hold.
    ClockHold(bool held, bool heartbeatAnswered, const StartupWatch& startup)
        : seeded_(held), heartbeatAnswered_(heartbeatAnswered), startup_(startup) {}

    // What the next frame holds, the player having played `spins` spins so far: the game clock (Holds) and the
    // players (HoldsPlayer), each condition asked once.
    struct Frame {
        bool clock = false;
        bool player = false;
    };
    Frame Next(int spins) const;
    // The next frame runs with the game clock held, the player having played `spins` spins so far.
    bool Holds(int spins) const { return Next(spins).clock; }
    // The clock stands while bundles come down, the player having played `spins` spins so far.
    bool HoldsForBundles(int spins) const;
    // The next frame is held for the start-up.
    bool HoldsStartup(int spins) const;
    // The player waits in the next frame: during the start-up's holds, and after the first spin, between spins,
    // while the client awaits a reply.
    bool HoldsPlayer(int spins) const { return Next(spins).player; }

private:
    bool seeded_;
    bool heartbeatAnswered_;
    const StartupWatch& startup_;
};
