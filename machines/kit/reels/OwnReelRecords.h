#pragma once
// A machine whose reels change their layout (rows per reel, anchors, pitch) plays on its own copy of the
// definition's reel records: every base step that reads a reel's rows or pitch from them then follows the current
// layout, and the definition stays as it came. Take makes the copy and returns the definition's own geometry, which
// the machine keeps to switch back to.
//
//   const auto geometry = OwnReelRecords::Take(Grid());   // before the base set-up
//   ... CurReelDataList[r]->Count = rows; CurSlotData->ReelsData->SymbolHeight = pitch ...

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "slots/engine/SpinResultDecoding.h"

class ReelGrid;

class OwnReelRecords {
public:
    struct Geometry {
        std::vector<float> Xs, Ys;
        std::vector<std::int32_t> Counts;
        float Pitch = 0.0f;
    };
    // The machine's CurSlotData becomes its own copy with copied reel records; false (nothing changed) when the
    // machine has no definition with reel records.
    static bool Take(ReelGrid& grid, Geometry& definition);
    // The third strip set of the machine's reels (each ReelData's ValueFreeSpinExtra) as the engine stores strips;
    // empty, with a warning naming `machineName`, unless every reel has a valid one.
    static std::map<std::int32_t, SpinResultDecoding::SymbolList> ThirdStrips(const ReelGrid& grid,
                                                                              const char* machineName);
    // A strip set of strip texts, one per reel (a room reply's strip list), as the engine stores strips; empty,
    // with a warning naming `machineName`, unless every reel has a valid one.
    static std::map<std::int32_t, SpinResultDecoding::SymbolList> Strips(const ReelGrid& grid,
                                                                         const std::vector<std::string>& texts,
                                                                         const char* machineName);

private:
    static std::map<std::int32_t, SpinResultDecoding::SymbolList> Strips(const ReelGrid& grid,
                                                                         const std::vector<std::string>& texts,
                                                                         const char* machineName, const char* which);
};
