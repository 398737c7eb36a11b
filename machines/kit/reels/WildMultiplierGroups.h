#pragma once
// The win-group presentation of the machines whose wins carry one multiplier per group (ridur88, zirid888): the
// group multiplier starts at the spin's own multiplier (1 for none) and, while it is at most 1, takes the first
// wild entry above 1 that a counted wild or wild-scatter meets (entries are never summed or multiplied
// together); each counted cell plays its win effect once with the entry it took; the first pass plays the wild
// clip for a group with a wild, else the symbol's own; the text is the first win's pay, " (xM)" for a multiplier
// above 1 shown on wild groups, " (xn)" for n wins, the total, and the line numbers on a line machine. Also the
// group keys of ways wins, which file a free-spin win with a wild apart ("_wild"). Main thread only.

#include <cstdint>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Text.h"

class SlotMachineController;

class WildMultiplierGroups {
public:
    struct Shown {
        bool Presented = false;
        // The group's multiplier (1 for none).
        std::int64_t Multiplier = 1;
    };

    // Presents the group at LineEffectIndex and moves the index on (the base's wrap, circled flag and big-line
    // event). `onSticky`: a counted cell under a sticky copy plays its effect on the copy.
    static Shown Present(SlotMachineController& machine, std::int64_t startMultiplier, bool onSticky);

    // On a ways machine, files every win again under its symbol id, "_" and "_wild" when the spin is a free spin
    // (any spin with `inEverySpin`) and a cell of the win's rows is a wild or wild-scatter (empty otherwise).
    static void KeyWaysWins(SlotMachineController& machine, bool inEverySpin = false);

    // The multiplier badge beside the reels. Show: placed at the outer position (local y BadgeY) and moving in to
    // the inner one, with the text "x" and the multiplier. Leave: a badge that showed a multiplier above 1 moves
    // out and is deactivated when there, any other is deactivated at once. Both on unscaled time.
    static constexpr float BadgeSeconds = 0.4f;
    static constexpr float BadgeY = 174.0f;
    static float BadgeOuterX();
    static float BadgeInnerX();
    static void BadgeShow(engine::GameObject* badge, engine::RectTransform* rect, engine::Text* text,
                          std::int64_t multiplier);
    static void BadgeLeave(engine::GameObject* badge, engine::RectTransform* rect, std::int64_t multiplier);
};
