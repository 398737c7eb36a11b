#pragma once
// The frame layout of a machine's still picture of a broadcast win (machines/kit/replay/ReplayPicture.h), a value its
// registry entry gives (MachineRegistry::Parts::Replay): apart from the picture, so that the registry, below the
// picture, names it without including the picture.

#include <optional>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Vector2.h"

// Where a machine's frame stands in the picture: the background and the frame take their sprites' sizes, then
// each set value is applied in this order.
struct ReplayFrame {
    std::optional<engine::Vector2> BackgroundAt{};
    std::optional<engine::Vector2> BackgroundSize{};
    // The background tinted (its sprite's colours times this).
    std::optional<engine::Color> BackgroundColour{};
    std::optional<engine::Vector2> ReelsAt{};
    std::optional<engine::Vector2> ReelsSize{};
    // The reel area takes the background's size.
    bool ReelsSizeOfBackground = false;
    std::optional<engine::Vector2> FrameAt{};
    std::optional<engine::Vector2> FrameSize{};
    // The reel area's own image on, at its native size, showing the frame's sprite (the free-spin one in a free-spin
    // win), and its mask on in place of its rectangular one.
    bool ReelsPicture = false;
    // The frame turned half a turn about z in a free-spin win.
    bool FrameTurnedInFreeSpins = false;
    // The machine area's uniform scale.
    float AreaScale = 1.0f;
    // The bet and win labels' parents moved to this y (their x kept).
    std::optional<float> LabelsY{};

    // The background and the reels at (0, backgroundY) and (0, reelsY), the reels the background's size, the
    // frame at (frameX, frameY), the machine area at `scale`.
    static ReplayFrame Framed(float backgroundY, float frameX, float frameY, float reelsY = 0.0f, float scale = 1.0f,
                              bool reelsWithBackground = true) {
        return {.BackgroundAt = engine::Vector2(0.0f, backgroundY),
                .ReelsAt = engine::Vector2(0.0f, reelsWithBackground ? backgroundY : reelsY),
                .ReelsSizeOfBackground = true,
                .FrameAt = engine::Vector2(frameX, frameY),
                .AreaScale = scale};
    }
};
