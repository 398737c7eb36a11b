#pragma once
// One win group of the presentation (the group at the machine's LineEffectIndex), as the machines that present
// win groups their own way read it: the group's symbol id and its wins in decoding order with their LinePay
// indexes, a walk over every win's counted cells from the first reel with the base run rule (the paying symbol, a
// wild of type 1 or a wild-scatter of type 12; the first other cell ends the win's run), the group's sound on the
// first cycle, the line tip, and the step to the next group. The cells are the result cells, never sticky copies.
//
//   auto group = WinGroup::Current(machine);            // none: nothing to present (IsLineBigData cleared
//   if (!group) return;                                 //       when there are no result cells)
//   group->Walk(machine, [&](const WinGroup::Cell& c) { ... c.wild, c.cell ... });
//   WinGroup::PlaySound(machine, group->SymbolId, wild, WinGroup::SoundRule::WildWhenHeld);
//   ... the text ...
//   WinGroup::Advance(machine);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/SlotMachineController.h"

class WinGroup {
public:
    struct Cell {
        const LineRewardData& Line;
        std::int32_t Reel = 0;
        std::int32_t Row = 0;
        const SymbolData& Symbol;
        bool Wild = false;
        // The result cell; null when the reel has none at that row.
        SymbolController* Result = nullptr;
        // For a wild, the win's next entry of WildMultipliers (its wilds take the entries in reel order); none
        // when the list has no entry left or the cell is no wild.
        std::optional<std::int32_t> WildMultiplier;
    };
    enum class SoundRule {
        // The wild sound when the group holds a wild and the bundle has one, else the symbol's clip (the base's).
        WildWhenPresent,
        // The wild sound whenever the group holds a wild; the symbol's clip only for a group without one.
        WildWhenHeld,
    };

    std::string Key;
    std::int32_t SymbolId = -1;
    std::vector<std::shared_ptr<LineRewardData>> Lines;
    std::vector<std::int32_t> Indexes;

    // The group to present now; none with no result cells (then IsLineBigData is cleared) or no groups.
    static std::optional<WinGroup> Current(ReelGrid& grid);
    // Calls `visit` for every counted cell of every win, win by win, reel by reel.
    void Walk(const ReelGrid& grid, const std::function<void(const Cell&)>& visit) const;
    // On the first cycle through the groups only.
    static void PlaySound(const ReelGrid& grid, std::int32_t symbolId, bool wild, SoundRule rule);
    // The first win's count, the group symbol's sprite, the text, at the icon scale the machines use, on the
    // machine's own line tip or the shared one.
    void ShowTip(const ReelGrid& grid, const std::string& text) const;
    // LineEffectIndex to the next group (after the last: back to 0, the cycle marked, the free-spin trigger
    // queued when needed) and "LineEffectSymbolBig" once when a big line is due.
    static void Advance(SlotMachineController& machine);

    // Whether the definition shows lines: not IsNoLine; a line machine: neither IsNoLine nor AllLine.
    static bool ShowsLines(const ReelGrid& grid);
    static bool IsLineMachine(const ReelGrid& grid);
    static bool IsWild(const SymbolData* symbol);
    // The sprite of a symbol id from the bundle.
    static std::shared_ptr<engine::Sprite> Sprite(std::int32_t symbolId);
};
