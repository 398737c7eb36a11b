#pragma once
// The sticky layer of the machines whose wilds stay on their cells through free spins: the sticky copies over
// the result cells (SlotMachineController::StickyCopyAt keeps them per cell; the base clears them at the first
// spin after free spins), the layer drawn without its own image or mask, the landing of wilds and scatters in
// and out of free spins, the scatter run that only the first three reels feed, and the copies restored from the
// room reply's cell numbers. Each operation works on the live machine it is given. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/engine/SlotMachineController.h"

class SymbolController;

class StickyWilds {
public:
    // The scatter run closes when this reel (0 based) starts to stop; scatters count only before it.
    static constexpr std::int32_t ScatterReels = 3;

    // How a copy that stands for a machine's special sticky wild looks: its own sprite name (empty: the wild's),
    // the animation of its sticky effect (empty: the effect's own) and a front effect made from a template (none:
    // no front effect).
    struct Look {
        std::string SpriteName;
        std::string StickyAnimation;
        const engine::GameObject* FrontEffect = nullptr;
    };

    // The sticky copy over a reel's result row (from the bottom); none when the cell has none.
    static SymbolController* CopyAt(const SlotMachineController& machine, std::int32_t reelIndex, std::int32_t row);

    // The machine object's child that sticky containers are copied from, when no reference names one.
    static constexpr const char* ContainerTemplateName = "ReelsStickyContainer";

    // The cell a per-reel slot table (the sticky or the gift table) holds at the reel's `row`; none for a missing
    // table, reel or row, or an empty slot.
    static SymbolController* SlotAt(const std::optional<SlotMachineController::CellDic>& slots, std::int32_t reelIndex,
                                    std::int32_t row);

    // At the build of a machine whose sticky and gift tables serve it whatever its definition says: the container
    // template linked, the layer's graphics off, and both tables made with one slot per row of every reel (the
    // sticky slots kept, the gift slots emptied).
    static void PrepareTables(SlotMachineController& machine);

    // Links the container template by its name when the machine has none set.
    static void LinkContainerTemplate(SlotMachineController& machine);
    // The sticky layer draws no image of its own and does not clip the copies.
    static void LayerGraphicsOff(SlotMachineController& machine);
    // Clears the win and landing effects of every sticky copy, as ResultEffectClear does for the result cells.
    static void ClearCopyEffects(SlotMachineController& machine, bool IsStickyIgnore);

    // The reel-stop pauses and anticipation of a scatter run fed by the first ScatterReels reels, run after the
    // base placement of the reel. `freeSpinAdded`: extra free spins have been won in the running free spins, so
    // a run that reaches the needed count stops the next reel at once, without anticipation.
    static void ScatterRunFirstReels(SlotMachineController& machine, std::int32_t reelIndex, bool freeSpinAdded);

    // The landing of a settled reel: in free spins every wild gets (or keeps) its sticky copy, which draws it;
    // a scatter of the unbroken run plays its landing effect on any reel; a cell under a copy hides its icon.
    // Outside free spins wilds and run scatters land with their effect on every reel but the last. Gift symbols
    // are collected as the base does. The scatter landing sound follows the first scatter effect.
    static void Landing(SlotMachineController& machine, std::int32_t reelIndex);

    // A copy with `look` over the reel's cell at the result row, at `position`: made when the cell has none,
    // its icon hidden at once and its sticky effect started, the front effect last. None when it cannot be made.
    static SymbolController* MakeLooked(SlotMachineController& machine, std::int32_t reelIndex, std::int64_t row,
                                        const engine::Vector3& position, const Look& look);

    // Reel cells drawn on the sticky layer (the re-spin wilds of a machine whose held wilds are copies there).
    // The live sticky container, made from its template under the sticky reels on first need, the sticky reels
    // shown; none without a template or sticky reels.
    static engine::RectTransform* Container(SlotMachineController& machine);
    // A reel cell put on the sticky layer (`onLayer`; as its first child when `under`, so that it draws under
    // the copies there) or back under the reels ("Reels"); it keeps its place on screen. True when it is on the
    // layer afterwards.
    static bool PlaceCell(SlotMachineController& machine, SymbolController& cell, bool onLayer, bool under);
    // Every reel cell, on the reels and waiting to be fed again, that lies on the sticky layer goes back under
    // the reels, before the layer goes.
    static void CellsBackToReels(SlotMachineController& machine);

    // The room reply's cell numbers on a grid of `reels` by `rows`: n names reel n mod reels and result row
    // rows - 1 - n div reels (numbers outside the grid are skipped). Each named result cell gets a copy with
    // `look`. Returns the copies made.
    static std::int32_t Restore(SlotMachineController& machine, const std::vector<std::int32_t>& cells,
                                std::int32_t reels, std::int32_t rows, const Look& look);
};
