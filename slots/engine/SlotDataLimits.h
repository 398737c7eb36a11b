#pragma once
// Bounds on a machine definition. The definition comes from a downloaded bundle and is untrusted: every id, count
// and list length that the engine later uses to size a list, drive a loop or index a list is checked here once,
// when the definition is read (SlotData::Read), so the engine past that point can rely on them. Each limit lies
// well above what any machine uses and says why it exists.
//
// Check also refuses a definition without one of the records every machine needs (Config, BetData, SymbolsData,
// ScatersData, ReelsData with at least one reel, RewardsData): without them the build could not make the machine.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class SlotData;

struct SlotDataLimits {
    // The largest definition is a few hundred kilobytes; a bigger text would only make the parser allocate.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    // Reels of one definition: four grids of five reels on the multi-grid machines, with room to spare. Each reel
    // gets its own cell pool, strips and result tables.
    static constexpr std::size_t kMaxReels = 40;
    // Rows of one reel (ReelData.Count, and the row numbers of a pay line): result tables hold one slot per row,
    // and rows grow during some free spins, so this is higher than any base grid.
    static constexpr std::int32_t kMaxRowsPerReel = 16;
    // Cells created per reel (Config.ReelSymbolCount) and appended per refill (Config.GroupSymbolCount). At least
    // one each: a refill that appends nothing would never fill a spinning reel.
    static constexpr std::int32_t kMaxCellsPerReel = 128;
    // Symbol records, and pay rows of one symbol.
    static constexpr std::size_t kMaxSymbols = 512;
    static constexpr std::size_t kMaxPayRowsPerSymbol = 64;
    // Symbol ids name sprites and clips ("9", "symbol9") and key the engine's tables; machines keep per-id arrays.
    static constexpr std::int32_t kMaxSymbolId = 9999;
    // Ids in one strip text; the longest strips hold a few hundred.
    static constexpr std::size_t kMaxStripLength = 4096;
    // Pay lines of one definition (ways machines have none).
    static constexpr std::size_t kMaxLines = 1024;
    // Any other list: bet steps, free spins per type, scatter rules, special parameters, reel intrusions.
    static constexpr std::size_t kMaxListEntries = 1024;

    // The reason `data` is refused, or none when it keeps to the limits. `data` has its lists made (SlotData::Read).
    static std::optional<std::string> Check(const SlotData& data);
};
