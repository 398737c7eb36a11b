/*
 * Gives a machine private reel records to change, and turns strip texts into the symbol lists the
 * engine spins. Take swaps the grid's slot data for a copy and hands back the geometry from before
 * the swap. ThirdStrips and the public Strips both end in the private Strips, which accepts a set
 * only as a whole, so a caller gets either a strip for each reel or an empty map.
 */
#include "machines/kit/reels/OwnReelRecords.h"

#include <memory>
#include <optional>

#include "app/log/Debugger.h"
#include "slotdef/Definition.h"
#include "slotdef/DefinitionError.h"
#include "slots/engine/ReelGrid.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"

// Copies three levels, the slot data, its ReelsData and each ReelData, because a new Count or
// SymbolHeight written through a still shared record would reach the definition too.
bool OwnReelRecords::Take(ReelGrid& grid, Geometry& definition) {
    const auto& data = grid.CurSlotData;
    if (!data || !data->ReelsData || !data->ReelsData->ReelData) return false;
    auto own = std::make_shared<SlotData>(*data);
    own->ReelsData = std::make_shared<ReelsData>(*data->ReelsData);
    auto reels = std::make_optional<std::vector<std::shared_ptr<ReelData>>>();
    definition = Geometry{};
    // A null record becomes a default one and zeros in the geometry, so index r means the same
    // reel in both.
    for (const auto& reel : *data->ReelsData->ReelData) {
        reels->push_back(reel ? std::make_shared<ReelData>(*reel) : std::make_shared<ReelData>());
        definition.Xs.push_back(reel ? reel->X : 0.0f);
        definition.Ys.push_back(reel ? reel->Y : 0.0f);
        definition.Counts.push_back(reel ? reel->Count : 0);
    }
    own->ReelsData->ReelData = std::move(reels);
    definition.Pitch = own->ReelsData->SymbolHeight;
    // Comes last because data refers to this very pointer: after the assignment it names the copy.
    grid.CurSlotData = std::move(own);
    return true;
}

// Stops at the first reel without a text, since a gap would shift later texts onto wrong reels.
// The short list then fails the count check in Strips.
std::map<std::int32_t, SpinResultDecoding::SymbolList> OwnReelRecords::ThirdStrips(const ReelGrid& grid,
                                                                                   const char* machineName) {
    std::vector<std::string> texts;
    for (std::int32_t r = 0; r < grid.CurReelDataCount; ++r) {
        const auto& reel = grid.CurReelDataList[static_cast<std::size_t>(r)];
        if (!reel || reel->ValueFreeSpinExtra.empty()) break;
        texts.push_back(reel->ValueFreeSpinExtra);
    }
    return Strips(grid, texts, machineName, "third");
}

std::map<std::int32_t, SpinResultDecoding::SymbolList> OwnReelRecords::Strips(const ReelGrid& grid,
                                                                              const std::vector<std::string>& texts,
                                                                              const char* machineName) {
    return Strips(grid, texts, machineName, "room's");
}

// Texts beyond the reel count are ignored. With five reels and four texts, four strips are parsed,
// the counts differ, and the result is emptied.
std::map<std::int32_t, SpinResultDecoding::SymbolList> OwnReelRecords::Strips(const ReelGrid& grid,
                                                                              const std::vector<std::string>& texts,
                                                                              const char* machineName,
                                                                              const char* which) {
    std::map<std::int32_t, SpinResultDecoding::SymbolList> strips;
    const auto& data = grid.CurSlotData;
    if (!data || !data->Definition || !data->ReelsData || !data->ReelsData->ReelData) return strips;
    // The definition's reels: the set may be read before the machine's build has listed them.
    const auto reels = static_cast<std::int32_t>(data->ReelsData->ReelData->size());
    for (std::int32_t r = 0; r < reels && static_cast<std::size_t>(r) < texts.size(); ++r) {
        const std::string& text = texts[static_cast<std::size_t>(r)];
        if (text.empty()) break;
        try {
            strips[r] = SpinResultDecoding::StoredStrip(
                *data, slotdef::ParseStrip(*data->Definition, text,
                                           std::string("the ") + which + " strip of reel " + std::to_string(r)));
        } catch (const slotdef::DefinitionError& refused) {
            // A text the parser refuses gives two warnings: this one with the reason, then the one
            // for the incomplete set.
            AppUtilities::Debugger::Warn("{0}: {1}", std::string(machineName), std::string(refused.what()));
            break;
        }
    }
    if (strips.size() != static_cast<std::size_t>(reels)) {
        AppUtilities::Debugger::Warn("{0}: the reels lack a complete {1} strip set", std::string(machineName),
                                     std::string(which));
        strips.clear();
    }
    return strips;
}
