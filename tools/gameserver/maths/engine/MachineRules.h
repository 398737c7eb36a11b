#pragma once
// What a machine plays beyond its definition's generic rules, on the server: the strips a spin draws on (a
// machine whose stacks grow during free spins), the free-spin series a spin's requested type opens (a machine
// whose player picks the free-spin type), the answer of a machine feature command (a draw asked for before the
// series starts, a game of several commands kept in the player's state) and, for the simulation of the return,
// the player's choices. Each machine with rules of its own is one class in its own file, whose entry names its
// machine code (MachineEntry.h); a machine without an entry plays its definition as it is (the defaults below).
//
// Rules are immutable and shared; every hook may run on any thread with the caller's random source and state.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"
#include "tools/gameserver/maths/engine/SymbolPays.h"

namespace slotmaths {

class ChipJackpots;
class SlotMachine;
class SpinOutcome;

// A machine feature command refused in the player's state (its text is the error the server answers).
class FeatureRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a machine pays the coins of the jackpots its spins win (SpinOutcome::Jackpots, each typed by its pool, 0 the
// smallest unless the machine counts otherwise). A coin update of their own names the pool command, or the cause
// the machine gives them.
struct JackpotPayout {
    enum class Update {
        // In the spin's own coin update.
        WithSpin,
        // All in one coin update of their own, sent after the spin's and before its reply.
        BeforeReply,
        // One coin update per jackpot, sent after the spin's reply, each with the balance it leaves.
        EachAfterReply,
    };
    enum class Counted {
        // In the spin's Win and its reply's win_sum.
        InWin,
        // In the spin's Win (its stored balance, the free spins' total), but not in the reply's win_sum and big-win
        // class.
        OutOfWinSum,
        // In neither: the rules add them to no Win, and SpinOutcome::JackpotsApart carries them to the balance.
        OutOfWin,
    };
    Update Sent = Update::WithSpin;
    Counted Count = Counted::InWin;
    // Each is announced by a jackpot broadcast naming the player.
    bool Announced = false;
    // The cause their own coin updates name; none names them by the pool command (MachineRules::JackpotCommand).
    std::string_view Cause = {};

    // The spin's own coin update leaves the jackpots out.
    bool Apart() const { return Sent != Update::WithSpin; }
};

// The parts a machine plugs into the named steps of its spins (SlotMachine::Play) and of their replies (SpinReply),
// for the few machines that play a step otherwise than the others; an empty part leaves its step as every machine
// plays it. Parts hold no state of their own: they run on any thread, as the rules do.
struct PlayParts {
    // The re-spin step's end: true when the series in `state`, with no re-spin left, is not over: it waits for
    // re-spins a feature command adds (a count pick), so it keeps its re-spins done and won. A spin asked for while
    // it waits is refused.
    std::function<bool(const SeriesState& state)> ReSpinsWait;
    // The reply's ways: the multipliers the reply lists with one way of a ways win (LinePay::multipliers), for a
    // machine whose ways carry their own: `rows` holds the way's row (from the top) on each reel of the win's run.
    std::function<std::vector<std::int32_t>(const MachineDefinition& definition, const SpinOutcome& outcome,
                                            const Evaluation::WayWin& win, const int* rows)>
        WayMultipliers;
    // The reply's re-spins: true when the machine's spin replies list the re-spins left after the spin
    // (re_spin_num, SpinOutcome::ReSpinsLeft) in place of the re-spins won.
    bool RepliesReSpinsLeft = false;
    // A re-spin may pay and leave its series running (chips paid as their rows clear); false where a re-spin pays
    // only as its series ends.
    bool ReSpinsPayAlong = false;
    // The free spins won: true when the series' total (SeriesState::FreeWon) opens with the triggering spin's win;
    // false for a machine that pays the trigger at once and counts the free spins' wins alone.
    bool TotalOpensWithTrigger = true;
    // The symbols the rules put on a window, or on the cells they show beside it, whether or not its strips hold
    // them (a theme laid over reels, a mystery symbol's faces, a gold form): a definition that lacks one of them is
    // refused when its machine is built (SlotMachine), so that no spin shows a symbol the definition does not have.
    std::vector<std::int32_t> PlacedSymbols;
    // The grids a spin of the series in `state` plays (a free spin when inFree), for a machine that plays several
    // windows of its strips at once (SpinOutcome::Grids); none, or fewer than 2, plays one. At most
    // SlotMachine::MaxGrids play.
    std::function<int(const SeriesState& state, bool inFree)> GridsPlayed;
    // The window of grid `grid` (from 1; grid 0's is the rules' ResolveSeriesWindow) of such a spin, drawn on the
    // strips, as the rules lay it before it is evaluated; none leaves it as drawn.
    std::function<void(const MachineDefinition& definition, const SeriesState& state, int grid, bool inFree,
                       Grid& window, SpinRandom& random)>
        GridWindow;
    // The layout a spin plays, for a machine whose base game and free spins each play a window of its own shape
    // with pay lines of its own: `shaped`, a copy of the definition, becomes the free spins' layout when inFree,
    // else the base game's (its rows per reel and its lines, which the replies number from 0). None plays the
    // definition's own layout in both.
    std::function<void(MachineDefinition& shaped, bool inFree)> Shape;
    // What a feature game of the machine's own commands that a spin left in `state` (a pick game won) pays on
    // average over its own draws, for the simulation of the return with pools that pay the same whatever was played
    // before (BasePools, which it only asks); none where the rules do not reckon it or no game waits.
    std::function<std::optional<double>(const SeriesState& state, ChipJackpots& pools)> ExpectedFeatureGame;
    // The chance that a paid spin opens re-spins (its state holds re-spins left after it), reckoned from the
    // definition's strips, for the simulation of the return; none where the rules do not reckon it.
    std::function<std::optional<double>(const MachineDefinition& definition)> OpeningChance;

    // The parts of rules that place `ids` and plug in nothing else.
    static PlayParts Placing(std::vector<std::int32_t> ids) {
        PlayParts parts;
        parts.PlacedSymbols = std::move(ids);
        return parts;
    }
    // The ids first to last, then `more`.
    static std::vector<std::int32_t> Ids(std::int32_t first, std::int32_t last,
                                         std::initializer_list<std::int32_t> more = {}) {
        std::vector<std::int32_t> ids;
        for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
        ids.insert(ids.end(), more.begin(), more.end());
        return ids;
    }
};

class MachineRules {
public:
    using Strips = std::vector<std::vector<std::int32_t>>;

    MachineRules() = default;
    explicit MachineRules(PlayParts parts) : parts_(std::move(parts)) {}
    virtual ~MachineRules() = default;

    // The parts the machine plugs into the steps of its spins.
    const PlayParts& Parts() const { return parts_; }

    // The machine code's rules; none for a machine that plays its definition as it is. Rules that read more of the
    // definition than it holds (a chip table) read `definitionText`, and throw DefinitionError without it.
    static std::shared_ptr<const MachineRules> For(int machineCode, std::string_view definitionText = {});

    // True when the next spin of the series in `state` (a free spin when inFree) draws on other strips than the
    // definition's; `strips` then holds one strip per reel, grown from the free-spin strips when freeStrips. `strips`
    // may hold an earlier spin's strips: rules rebuild them in place, reusing their room.
    virtual bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                            Strips& strips) const {
        return false;
    }

    // The rows every reel shows in the next spin of the series in `state` (a free spin when inFree), for a machine
    // whose window grows beyond the definition's rows; 0 keeps the definition's. Only counts that GrownRows lists
    // are played (another is logged and the definition's rows are played).
    virtual int RowsShown(const SeriesState& state, bool inFree) const { return 0; }
    // Every row count RowsShown may give, each from the definition's tallest reel to DefinitionLimits::
    // MaxRowsPerReel, so that the machine prepares each layout's evaluation once.
    virtual std::vector<int> GrownRows() const { return {}; }

    // The drawn window as the spin shows and pays it (a mystery symbol resolved), before it is evaluated; the
    // window's stops stay those of the strips.
    virtual void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const {}
    // The same for rules whose free spins show their window otherwise (a giant symbol over several reels); the
    // server calls this one, which by default is the one above.
    virtual void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                               SpinRandom& random) const {
        ResolveWindow(definition, window, random);
    }

    // The same for rules whose window depends on the series in `state` (a theme drawn before the spin and kept in
    // its extension, laid onto the reels it names); the server calls this one, which by default is the one above.
    virtual void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window,
                                     bool inFree, SpinRandom& random) const {
        ResolveWindow(definition, window, inFree, random);
    }
    // The drawn window as the spin shows and pays it, for rules whose window depends on the player's state (reels
    // held wild by earlier spins at the bet), after ResolveSeriesWindow and before it is evaluated; the rules move
    // their part of `state` on. Not called for re-spins.
    virtual void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const {
    }

    // A re-spin of a machine whose re-spins are a feature of its own (a hold-and-spin series): plays the re-spin
    // of the series in `state` into `out` (window, Win, Jackpots, ReSpinsLeft) and moves the series on. False
    // leaves the re-spin to the definition's play; `out` then is as it was.
    virtual bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                            SpinOutcome& out) const {
        return false;
    }
    // After a spin outside the rules' own re-spins has been evaluated and its Win reckoned, before the series
    // moves on: the rules may open a series of their own in `state` and add to `out` (Win, Jackpots, ReSpinsLeft).
    virtual void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                           SpinOutcome& out) const {}
    // True when the machine's spin replies list the re-spins left after the spin (PlayParts::RepliesReSpinsLeft).
    bool RepliesReSpinsLeft() const { return parts_.RepliesReSpinsLeft; }
    // True when a re-spin may pay and leave its series running (PlayParts::ReSpinsPayAlong).
    bool ReSpinsPayAlong() const { return parts_.ReSpinsPayAlong; }
    // True when the series in `state`, with no re-spin left, is not over (PlayParts::ReSpinsWait).
    bool ReSpinsWait(const SeriesState& state) const { return parts_.ReSpinsWait && parts_.ReSpinsWait(state); }
    // The same for rules that draw on the spin's random source (a feature game won by chance); the server calls
    // this one, which by default is the one above.
    virtual void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                           ChipJackpots& pools, SpinOutcome& out) const {
        AfterSpin(definition, state, pools, out);
    }
    // The pools a machine's spins pay jackpots from: the server's pools of the pool command, of that many tiers
    // (also the pools a spin without the server's pays from at their bases); none when its spins pay none.
    virtual int JackpotTiers() const { return 0; }
    virtual std::string JackpotCommand() const { return {}; }
    // The pool (0 the smallest tier) a jackpot the reply lists was paid from: its type, unless the machine's
    // replies type their jackpots otherwise (from the largest tier down).
    virtual std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const { return listed.type; }
    // How the coins of the jackpots a spin wins (SpinOutcome::Jackpots, listed in its reply's jackpot_result) reach
    // the player; by default with the spin, in its win and its coin update.
    virtual JackpotPayout PaysJackpots() const { return {}; }

    // A spin that asks for free-spin type `requested` (SpinReq::feature_mode) while `state` holds free spins that
    // have not started: the rules may set the series' type and count. False leaves the series as it is.
    virtual bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                                SpinRandom& random) const {
        return false;
    }

    // True when the rules choose the cells held wild through free spins (StartStickyCells); then a wild that lands
    // in free spins is not held by itself.
    virtual bool OwnStickyCells() const { return false; }
    // The cells held wild through the free spins that `window` has just started (SeriesState::Sticky), for rules
    // that choose them.
    virtual void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const {}
    // For rules that place the held cells on a free spin's drawn window themselves (a held wild that moves on its
    // reel): writes them into `window` and moves them on in `state`, returning true; false writes the wild on
    // every held cell.
    virtual bool PlaceStickyCells(const MachineDefinition& definition, Grid& window, SeriesState& state,
                                  SpinRandom& random) const {
        return false;
    }

    // The free-spin types the machine's replies name its series by (feature_mode): a plain series, and for a
    // machine whose triggers lead to super free spins the super series (none, -1, for the others).
    struct FreeSpinModes {
        std::int32_t Plain = 1;
        std::int32_t Super = -1;
    };
    virtual FreeSpinModes Modes() const { return {}; }

    // The free-spin type a won series opens with (SeriesState::FeatureMode) before the player's choice.
    virtual std::int32_t AwardedFeatureMode() const { return Modes().Plain; }
    // The same for the window that won the series, for a machine whose type the window decides.
    virtual std::int32_t AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const {
        return AwardedFeatureMode();
    }
    // The same for a series that a spin outside free spins has just won in `state`, for a machine whose series
    // depend on the triggers before it (super free spins at the triggers' average bet): the rules may move their
    // part of `state` on, and the series' bet. The server calls this one, which by default is the one above.
    virtual std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                                       SeriesState& state) const {
        return AwardedFeatureMode(definition, window);
    }

    // The cells the client counts for a listed win of `symbol` whose cells are `rows` (one row from the top per
    // reel, on every reel), for a machine that counts them by rules of its own; -1 keeps the evaluated run.
    virtual int CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                             const std::int32_t* rows) const {
        return -1;
    }

    // The multiples of a spin's pays that its coins carry beyond their units, for a machine whose wins are
    // multiplied (the client's win texts show the multipliers over the pays the reply lists): `units` starts as
    // the evaluation's units in all (Evaluation::Total) and `scatterPay` as its scatter pay, and the rules may
    // raise both (or reckon the scatter pay by rules of their own); `state` is the series as the spin found it (its
    // free-spin type). The reply's listed pays stay those of the evaluation.
    virtual void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state,
                          bool inFree, const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const {}

    // The multipliers the reply lists with one way of a ways win (PlayParts::WayMultipliers); none by default.
    std::vector<std::int32_t> WayMultipliers(const MachineDefinition& definition, const SpinOutcome& outcome,
                                             const Evaluation::WayWin& win, const int* rows) const {
        if (!parts_.WayMultipliers) return {};
        return parts_.WayMultipliers(definition, outcome, win, rows);
    }

    // The machine's own fields of a spin reply that won free spins of type `featureMode`, and of the room reply
    // of a player in `state`.
    virtual void WriteSpin(std::int32_t featureMode, ProtoMessage::SpinResp& reply) const {}
    // The machine's own fields of every spin reply from the series as the spin left it (what the next spin will
    // show, drawn ahead).
    virtual void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {}
    virtual void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {}

    // True when a trigger during free spins queues one more feature (SeriesState::QueuedFeatures) instead of
    // adding its spins to the running ones.
    virtual bool QueuesRetriggers() const { return false; }
    // True when the series' total opens with the triggering spin's win (PlayParts::TotalOpensWithTrigger).
    bool TotalOpensWithTrigger() const { return parts_.TotalOpensWithTrigger; }

    // A machine feature command with its request message's bytes, and the random sources it may draw on.
    struct FeatureCall {
        const std::string& Command;
        const std::vector<std::uint8_t>& Request;
        // The server's spin draws.
        SpinRandom& Random;
        // A source of its own for dealt games, so that a deal does not depend on the spins played before it.
        SpinRandom& Deals;
        // The machine's pools (JackpotCommand) for a command that pays a jackpot; none for a machine without.
        ChipJackpots* Pools = nullptr;
    };
    // What a feature command answers: the reply and, for a command that settles a payment, the coins it pays
    // (none is a payment of nothing). The server stores the coins with the moved-on state, then sends their coin
    // update and the reply; when it cannot store them, it answers the error NotStored.
    struct FeatureAnswer {
        std::shared_ptr<ProtoMessage::Message> Reply;
        // A bare text answer (a pick's "ok" or "error"), sent in place of Reply; a pick's names its item beside it.
        std::optional<std::string> Text;
        std::optional<std::int32_t> Item;
        std::optional<std::int64_t> Credit;
        std::string NotStored = "feature not stored";
        // The cause the coin update of Credit names; the command when empty.
        std::string Cause;
        // A note the server logs with the answer (a pick refused and answered with the game unchanged).
        std::string Warning;
    };
    // The feature commands this machine's rules play (Feature); the server routes them to the machine.
    virtual std::vector<std::string> FeatureCommands() const { return {}; }
    // Plays one of FeatureCommands on the player's `state` on this machine, with `state` moved on (a game under
    // way is kept in its Extension). A command that is not valid now throws FeatureRefused; a request that does
    // not decode throws ProtoMessage::DecodeError.
    virtual FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                                  SeriesState& state) const {
        throw FeatureRefused("not a feature of this machine: " + call.Command);
    }

    // What a player does between the spin that won a series and its first free spin, for the simulation of the
    // machine's return (ReturnToPlayer): the choices the machine offers, made at random.
    virtual void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const {}
    // The same for a feature game of the machine's own commands that a spin left in `state` (a pick game won):
    // plays it to its end, paying from `pools`, and returns the coins it paid.
    virtual std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state,
                                             SpinRandom& random, ChipJackpots& pools) const {
        return 0;
    }

    // True when `state` holds a free-spin series that has been won and not started, whose type is still open.
    static bool AwaitsType(const SeriesState& state) {
        return state.FreeLeft > 0 && state.FreeDone == 0 && state.FeatureMode == 0 && state.ReSpinLeft == 0;
    }

private:
    PlayParts parts_;
};

}  // namespace slotmaths
