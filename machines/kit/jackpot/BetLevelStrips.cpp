/*
 * Turns the flat list of strip sets in a room reply into tables by bet level and spin type, and
 * hands out the pair of tables that a bet step plays. Read and ReadReSpin fill the two public
 * tables independently, each emptying its own first, and both find their place in the list through
 * SpinTypesOf. Select reads what Read stored, so Read has to come before it.
 */
#include "machines/kit/jackpot/BetLevelStrips.h"

#include <algorithm>
#include <utility>

#include "app/log/Debugger.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SpinResultDecoding.h"

namespace {

// The strip of one text of a set, or none (logged) when a symbol does not parse.
bool StripOf(const SlotData& definition, const std::string& text, const std::string& where, const std::string& machine,
             SlotMachineController::SymbolList& strip) {
    // A DefinitionError becomes a logged false here, so one bad text does not break off joining
    // the room; other exceptions pass through. The strip is assigned after parsing, so a refused
    // text leaves it as it was.
    try {
        strip = SpinResultDecoding::StoredStrip(definition, slotdef::ParseStrip(*definition.Definition, text, where));
        return true;
    } catch (const slotdef::DefinitionError& refused) {
        AppUtilities::Debugger::Warn("{0}: {1}", machine, std::string(refused.what()));
        return false;
    }
}

}  // namespace

// With 5 levels, step 7 gives level 4 and step -1 gives level 0. There must be at least one level,
// since clamp needs a lower bound no greater than the upper.
std::int32_t BetLevelStrips::LevelOf(std::int32_t betIndex) const { return std::clamp(betIndex, 0, levels_ - 1); }

std::int32_t BetLevelStrips::SpinTypesOf(std::int32_t level) const {
    return level >= 0 && static_cast<std::size_t>(level) < spinTypes_.size() ? spinTypes_[static_cast<std::size_t>(level)]
                                                                              : SpinTypes;
}

bool BetLevelStrips::Read(const ProtoMessage::JoinRoomResp* room, const SlotData& definition) {
    AllSymbolData.clear();
    if (room == nullptr || !definition.Definition) return false;
    const auto& info = room->strip_info;
    // Runs on across the levels and is never reset. With spin types {2, 3}, level 0 takes entries
    // 0 and 1, and level 1 takes entries 2 to 4.
    std::size_t entry = 0;
    for (std::int32_t level = 0; level < levels_; ++level) {
        for (std::int32_t spin = 0; spin < SpinTypesOf(level); ++spin, ++entry) {
            if (entry >= info.size() || !info[entry] || info[entry]->strip.size() < static_cast<std::size_t>(reels_)) {
                AppUtilities::Debugger::Warn("{0}: the room's strips end before set {1}", machine_,
                                             static_cast<std::int64_t>(entry));
                return false;
            }
            // Built aside and stored once all reels parse, so a set that fails halfway is not
            // kept. Earlier sets of the same level stay.
            SymbolDic strips;
            for (std::int32_t reel = 0; reel < reels_; ++reel) {
                if (!StripOf(definition, info[entry]->strip[static_cast<std::size_t>(reel)],
                             "room strip set " + std::to_string(entry), machine_, strips[reel]))
                    return false;
            }
            AllSymbolData[level][spin] = std::move(strips);
        }
    }
    return true;
}

bool BetLevelStrips::ReadReSpin(const ProtoMessage::JoinRoomResp* room, const SlotData& definition) {
    ReSpinSymbolData.clear();
    std::size_t entry = 0;
    // Skips the sets of all levels by count, not by what Read managed to store: 5 levels of 2 spin
    // types put the re-spin set at entry 10.
    for (std::int32_t level = 0; level < levels_; ++level) entry += static_cast<std::size_t>(SpinTypesOf(level));
    if (room == nullptr || !definition.Definition || entry >= room->strip_info.size() || !room->strip_info[entry] ||
        room->strip_info[entry]->strip.empty() || room->strip_info[entry]->strip.front().empty()) {
        AppUtilities::Debugger::Error("{0}: the room reply carries no re-spin strip (set {1}); the re-spins have no "
                                      "symbols to draw",
                                      machine_, static_cast<std::int64_t>(entry));
        return false;
    }
    SlotMachineController::SymbolList strip;
    if (!StripOf(definition, room->strip_info[entry]->strip.front(), "room strip set " + std::to_string(entry), machine_,
                 strip))
        return false;
    for (std::int32_t reel = 0; reel < reels_; ++reel) ReSpinSymbolData[reel] = strip;
    return true;
}

bool BetLevelStrips::Select(std::int32_t betIndex, SymbolDic& normal, SymbolDic& free) const {
    return Select(betIndex, 1, normal, free);
}

bool BetLevelStrips::Select(std::int32_t betIndex, std::int32_t freeType, SymbolDic& normal, SymbolDic& free) const {
    const std::int32_t level = LevelOf(betIndex);
    const auto found = AllSymbolData.find(level);
    // The base-game set is required in every case. A missing set 1 is refused just for machines
    // without a spin type list; with a list, the free spins fall back to the base-game set below.
    if (found == AllSymbolData.end() || found->second.find(0) == found->second.end() ||
        (freeType == 1 && spinTypes_.empty() && found->second.find(1) == found->second.end())) {
        AppUtilities::Debugger::Warn("{0}: bet level {1} has no strips; the reels keep theirs", machine_,
                                     static_cast<std::int64_t>(level));
        return false;
    }
    normal = found->second.at(0);
    const auto type = found->second.find(freeType);
    // For a level with 3 spin types, types 1 and 2 take their own sets, while 0 or 3 gives the
    // normal strips.
    free = freeType >= 1 && freeType < SpinTypesOf(level) && type != found->second.end() ? type->second : normal;
    return true;
}

// Returns 0 without a definition or bet data, so a caller that divides by the result must check it
// first. With items {10, 20, 50}, step 5 gives 50 and step -2 gives 10.
std::int32_t BetLevelStrips::BaseBetOf(const SlotData* definition, std::int32_t betIndex) {
    if (definition == nullptr || !definition->BetData) return 0;
    const auto& betData = *definition->BetData;
    if (!betData.BetItem || betData.BetItem->empty()) return betData.BaseBet;
    const auto last = static_cast<std::int32_t>(betData.BetItem->size()) - 1;
    return (*betData.BetItem)[static_cast<std::size_t>(std::clamp(betIndex, 0, last))];
}
