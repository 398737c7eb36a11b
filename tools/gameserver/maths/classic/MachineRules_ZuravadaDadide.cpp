/*
 * Turns whole middle reels wild at random, then multiplies line and way pays when neighbouring
 * middle reels are wild. The two steps share no flag: the multiplier is read back from the window,
 * so a reel that is wild from top to bottom by its own stops counts as well.
 */
#include "tools/gameserver/maths/classic/MachineRules_ZuravadaDadide.h"

namespace slotmaths {
namespace {

// The first wild symbol of the definition; -1 when it has none.
std::int32_t WildId(const MachineDefinition& definition) {
    for (const auto& symbol : definition.Symbols()) {
        if (symbol.Type == Wild) return symbol.Id;
    }
    return -1;
}

}  // namespace

void MachineRules_ZuravadaDadide::ResolveWindow(const MachineDefinition& definition, Grid& window,
                                                SpinRandom& random) const {
    const std::int32_t wild = WildId(definition);
    // With fewer than three reels there is no reel between the first and the last.
    if (wild < 0 || window.Reels < 3) return;
    for (int reel = 1; reel < window.Reels - 1; ++reel) {
        // Each middle reel has its own draw, so several can turn wild in one spin; the first and
        // last reels never do.
        if (random.Below(WildReelIn) != 0) continue;
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) window.At(reel, row) = wild;
    }
}

std::int64_t MachineRules_ZuravadaDadide::ReelsMultiplier(const MachineDefinition& definition, const Grid& window) {
    // The client reads the pattern of the three middle reels of five.
    const std::int32_t wild = WildId(definition);
    // The fixed indices 1 to 3 below are the middle reels only in a window of five.
    if (wild < 0 || window.Reels != 5) return 1;
    bool whole[3] = {};
    for (int reel = 1; reel <= 3; ++reel) {
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        // A reel without rows does not count as wild, though no cell speaks against it.
        bool all = rows > 0;
        for (int row = 0; row < rows && all; ++row) all = window.At(reel, row) == wild;
        whole[reel - 1] = all;
    }
    if (whole[0] && whole[1] && whole[2]) return ThreeReelsMultiplier;
    // The centre reel is needed for a pair: reels 1 and 2 wild give the two-reel factor, but reels
    // 1 and 3 without 2 give 1.
    if (whole[1] && (whole[0] || whole[2])) return TwoReelsMultiplier;
    return 1;
}

void MachineRules_ZuravadaDadide::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState&,
                                           bool, const Evaluation& pays, std::int64_t& units, std::int64_t&) const {
    const std::int64_t multiplier = ReelsMultiplier(definition, window);
    if (multiplier == 1) return;
    std::int64_t lines = 0;
    for (const auto& win : pays.Lines) lines += win.Pay;
    for (const auto& win : pays.Ways) lines += win.Ways * win.Pay;
    // Only the line and way pays grow; anything else in units stays single. With a factor of 3,
    // line pays of 20 add 40.
    units += (multiplier - 1) * lines;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZuravadaDadide() {
    return {.Code = slotdef::Rules_ZuravadaDadide::Code, .Rules = Made<MachineRules_ZuravadaDadide>};
}
}  // namespace slotmaths
