#pragma once
// Bounds on the presentation records of a machine definition. The definition comes from a downloaded bundle and is
// untrusted: every count and list length that the engine later uses to size a list, drive a loop or index a list
// is checked once, when the definition is read (SlotData::Read), so the engine past that point can rely on them.
// What decides results (symbols, reels, strips, pay rows and lines, scatter rules) the definition layer has
// already checked (slotdef::Definition::Parse, with the same limits, which the server holds its definitions to as
// well); Check covers what only the client reads: the Config record every machine needs, with its cell counts,
// the third strips, and the lists of bet items, free-spin items, feature parameters and reel intrusions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "slotdef/DefinitionLimits.h"

class SlotData;

struct SlotDataLimits {
    // The limits both sides hold a definition to, with their reasons (slotdef::DefinitionLimits), under the names
    // the engine uses.
    using Limits = slotdef::DefinitionLimits;
    static constexpr std::size_t kMaxTextBytes = Limits::MaxTextBytes;
    static constexpr std::size_t kMaxReels = static_cast<std::size_t>(Limits::MaxReels);
    static constexpr std::int32_t kMaxRowsPerReel = Limits::MaxRowsPerReel;
    static constexpr std::int32_t kMaxCellsPerReel = Limits::MaxCellsPerReel;
    static constexpr std::size_t kMaxSymbols = Limits::MaxSymbols;
    static constexpr std::size_t kMaxPayRowsPerSymbol = Limits::MaxPayRowsPerSymbol;
    static constexpr std::int32_t kMaxSymbolId = Limits::MaxSymbolId;
    static constexpr std::size_t kMaxStripLength = Limits::MaxStripLength;
    static constexpr std::size_t kMaxLines = Limits::MaxLines;
    static constexpr std::size_t kMaxListEntries = Limits::MaxListEntries;

    // The reason `data` is refused, or none when it keeps to the limits. `data` has its lists made and its
    // Definition read (SlotData::Read).
    static std::optional<std::string> Check(const SlotData& data);
};
