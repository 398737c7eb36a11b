#pragma once
// The run-time state of one reel intrusion of the machines that push themed symbols onto their reels, kept beside
// the definition's ReelIntrude settings: whether the reel shows an intrusion while spinning and at the stop, and
// the running counts of spins without and with one.

#include <cstdint>

class ReelsIntrudeData {
public:
    // Which themed symbol or column.
    std::int32_t IntrudeTheme = 0;
    std::int32_t ReelIndex = 0;
    bool IsIntrude_Spin = false;
    std::int32_t UnIntrudeCount_Spin = 0;
    std::int32_t IntrudeCount_Spin = 0;
    bool IsIntrude_Stop = false;
    std::int32_t UnIntrudeCount_Stop = 0;
    std::int32_t IntrudeCount_Stop = 0;
};
