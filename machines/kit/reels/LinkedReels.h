#pragma once
// Linked reels on the client: the reels of a group (slotdef::LinkedReels) run in lock-step under their lead. The
// lead is fed from its group's source strip and every follower gets the same symbol in a cell at the same height,
// so that a lead's cell list and each follower's stay index-aligned (cell i of both at one height); a removal from
// the lead removes as many from the bottom of each follower; a frame's offset moves the lead's cells and each
// follower's cell of the same index; a group stops and lands as one (the machine's StopGroupEnd is the group's
// last reel). A machine calls these from its reel steps while its reels run linked. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/time/Routine.h"
#include "slotdef/LinkedReels.h"
#include "slots/engine/SlotMachineController.h"

class LinkedReelSteps {
public:
    using Layout = slotdef::LinkedReels;
    // Real seconds of FastEffect: from a lead's stop to the next group's fast spin, and how much sooner than the
    // anticipation's length it ends.
    static constexpr float FastEffectLeadSeconds = 0.6f, FastEffectEarlySeconds = 0.1f;

    // Feeds the lead `reel` with the definition's GroupSymbolCount symbols of its source strip (the strip set in
    // use) from a random index, each follower taking the same symbol; without `force`, a reel that holds
    // ReelSymbolCount cells already is not fed. Followers are fed by their lead: the call does nothing for one.
    static void Feed(SlotMachineController& machine, const Layout& layout, std::int32_t reel, bool force,
                     float intialAlpha);

    // After the lead `reel` has dropped `removed` cells from its bottom: the same number from each follower's bottom,
    // parked as the machine parks them (its x, height ReelSymbolMaxYSet, container hidden, back to its free pool).
    static void RemoveFollowing(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                                std::int32_t removed);

    // A frame's offset of the lead `reel` given to each follower's cells of the same index as the lead's.
    static void MoveFollowers(SlotMachineController& machine, const Layout& layout, std::int32_t reel, float dy);

    // After the lead `reel`'s result has been placed (its result cells are CurReelSymbolResultListDic[reel]): each
    // follower's cells at the same indexes take the follower's own result column, its scatters and wilds are
    // counted as the base counts them, and its cell above the window gets the lead's symbol above the window.
    // Returns whether a follower holds a scatter.
    static bool PlaceFollowers(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                               float intialAlpha);

    // After the lead `reel`'s own results are placed: its followers take theirs (PlaceFollowers); returns whether the
    // lead or a follower holds a scatter.
    static bool PlaceGroup(SlotMachineController& machine, const Layout& layout, std::int32_t reel, float intialAlpha);

    // A group has landed by its lead `reel`: the landing routine (SpecialGet) of each of its reels starts; the last
    // group plays none, as the last reel never does.
    static void LandGroup(SlotMachineController& machine, const Layout& layout, std::int32_t reel);

    // The scatter anticipation after the stop of the lead `reel` while the reels run linked: a reel that the
    // definition's NoScaterReel names holds the next stop no longer; otherwise after FastEffectLeadSeconds the next
    // group's lead spins fast (none after the last group) with the spinning sound for the anticipation's length (the
    // routine ends FastEffectEarlySeconds sooner). The scatter reel effect is neither moved nor shown.
    static engine::Routine FastEffect(SlotMachineController& machine, const Layout& layout, std::int32_t reel);

    // Readies the reels to run linked from their next spin: each reel drops its cells below the window's bottom
    // band, every reel is filled up to the largest count (from its own strip in use, from a random index), and
    // every follower's cell above the window (above the reel position plus `aboveRows` symbol heights) takes the
    // symbol of its group's source reel at the same index. The window's cells keep the result shown.
    static void Align(SlotMachineController& machine, const Layout& layout, float aboveRows);

    // The cells of `reel` that lie above its position plus `aboveRows` symbol heights.
    static std::vector<SymbolController*> CellsAbove(SlotMachineController& machine, std::int32_t reel,
                                                     float aboveRows);
};
