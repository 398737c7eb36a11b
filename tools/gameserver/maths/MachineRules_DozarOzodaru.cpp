/*
 * Plays hold-and-spin through two features that share one chip table: feature_ draws the ordinary
 * chips and runs the re-spins, payouts and room reply, while giant_ only draws the chip of the
 * free spins' giant reel. In a free spin the giant's symbol is settled first and spread over its
 * reels, and then the whole window goes through the ordinary draw.
 */
#include "tools/gameserver/maths/MachineRules_DozarOzodaru.h"

#include "platform/engine/core/Log.h"
#include "tools/gameserver/maths/MachineRules_Zoredi.h"

namespace slotmaths {

namespace {

// Goes to the chip reader only; the log text and the machine's entry spell 34 out themselves and
// must change with it.
constexpr int kCode = 34;

// Differs from the ordinary settings in the draw weights alone, so any other change to Settings
// reaches the giant too.
HoldAndSpin::Settings GiantSettings() {
    HoldAndSpin::Settings s = MachineRules_DozarOzodaru::Settings();
    s.Draws = HoldAndSpin::Weights::Second;
    return s;
}

}  // namespace

HoldAndSpin::Settings MachineRules_DozarOzodaru::Settings() { return MachineRules_Zoredi::Settings(); }

// giant_ takes its chips from feature_, so feature_ must be declared before it in the class:
// members are initialised in order of declaration, not in the order of this list.
MachineRules_DozarOzodaru::MachineRules_DozarOzodaru(std::string_view definitionText)
    : feature_(Settings(),
               HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::Second, kCode)),
      giant_(GiantSettings(), feature_.Chips()) {}

void MachineRules_DozarOzodaru::CoverWithGiant(Grid& window, std::int32_t giant) {
    // A giant of three reels from reel 1 needs a window of at least four reels; a narrower one is
    // left alone.
    if (window.Reels < GiantReel + GiantReels) return;
    for (int reel = GiantReel; reel < GiantReel + GiantReels; ++reel) {
        for (int row = 0; row < window.Rows; ++row) window.At(reel, row) = giant;
    }
}

void MachineRules_DozarOzodaru::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree,
                                              SpinRandom& random) const {
    // This must come before the ordinary draw, which takes the whole window and would otherwise
    // settle reel 1's generic chip by the first weights. The row check keeps the bottom-row index
    // from falling to -1 on an empty window.
    if (inFree && window.Reels >= GiantReel + GiantReels && window.Rows > 0) {
        // The giant is the symbol reel 1 shows in its bottom row; as a generic chip it is one chip, drawn once by
        // the second weights.
        Grid giant;
        giant.Resize(1, 1);
        giant.Cells[0] = window.At(GiantReel, window.Rows - 1);
        // Drawn on a grid of one cell before it is spread, so all covered cells show the same
        // chip; drawing after the spread would draw for each cell on its own.
        giant_.DrawChips(giant, random);
        CoverWithGiant(window, giant.Cells[0]);
    }
    // The ordinary reels' chips are drawn by the first weights.
    feature_.DrawChips(window, random);
}

// A false result tells the caller that the feature did not play this re-spin; the log line is
// written only then.
bool MachineRules_DozarOzodaru::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                           ChipJackpots& pools, SpinOutcome& out) const {
    if (feature_.PlayReSpin(machine, state, random, pools, out)) return true;
    engine::Debug::LogError("Machine 34: the stored re-spins hold no chips that read; they play as plain re-spins");
    return false;
}

void MachineRules_DozarOzodaru::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                          SpinOutcome& out) const {
    feature_.AfterSpin(state, pools, out);
}

void MachineRules_DozarOzodaru::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    feature_.WriteRoom(state, Cells, reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DozarOzodaru() {
    return {.Code = 34,
            .Rules = Made<MachineRules_DozarOzodaru>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"zorediJackpot", 4, PoolReplies::Plain<ProtoMessage::ZorediJackpot>}};
}
}  // namespace slotmaths
