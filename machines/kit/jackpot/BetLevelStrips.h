#pragma once
// The strip table of a machine whose reels change with the bet level: the room reply lists, for each of Levels
// bet levels, a normal strip set and then a free-spin one (set 2 x level + spin), one text per reel; a machine with
// re-spin strips finds them in the set after the levels' (its first text, shared by every reel). A machine whose
// levels hold more spin types (the base game and a free-spin set per type the level allows) gives each level's
// count: the sets then run level by level, each level's spin types in order. Bet steps above
// the last level play the last level's strips, steps below 0 the first's. Each level has a base bet, the
// definition's BetItem for the step (its last item for a step beyond; the definition's BaseBet without items),
// whose quotient into the chosen bet is the machine's bet multiplier.
//
//   Read         the levels' sets; the first set that is missing, short of a reel or names an unknown symbol is
//                logged and ends the reading, the levels read before it staying (a level without strips keeps the
//                reels as they were when selected).
//   ReadReSpin   the re-spin strip; a missing set or an empty text is logged and leaves it empty (false).
//   Select       the current strips of the level of a bet step (with a free-spin type: that type's set for the
//                free spins, or the level's base-game set for a type the level lacks).
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"
#include "slots/engine/SlotMachineController.h"

class SlotData;

class BetLevelStrips {
public:
    using SymbolDic = SlotMachineController::SymbolDic;
    static constexpr std::int32_t SpinTypes = 2;

    BetLevelStrips(std::string machine, std::int32_t levels, std::int32_t reels)
        : machine_(std::move(machine)), levels_(levels), reels_(reels) {}
    // Level l holds spinTypes[l] spin types (2 for a level the list lacks).
    BetLevelStrips(std::string machine, std::int32_t levels, std::int32_t reels, std::vector<std::int32_t> spinTypes)
        : machine_(std::move(machine)), levels_(levels), reels_(reels), spinTypes_(std::move(spinTypes)) {}

    // bet level -> spin type (0 normal, 1 free spins, or the free-spin type) -> reel -> strip.
    std::map<std::int32_t, std::map<std::int32_t, SymbolDic>> AllSymbolData;
    // The re-spin strip on every reel (empty without one).
    SymbolDic ReSpinSymbolData;

    std::int32_t Levels() const { return levels_; }
    std::int32_t LevelOf(std::int32_t betIndex) const;
    std::int32_t SpinTypesOf(std::int32_t level) const;
    // True when every level's sets were read.
    bool Read(const ProtoMessage::JoinRoomResp* room, const SlotData& definition);
    bool ReadReSpin(const ProtoMessage::JoinRoomResp* room, const SlotData& definition);
    // False (logged) when the level has no strips; the strips are then left as they are.
    bool Select(std::int32_t betIndex, SymbolDic& normal, SymbolDic& free) const;
    bool Select(std::int32_t betIndex, std::int32_t freeType, SymbolDic& normal, SymbolDic& free) const;
    static std::int32_t BaseBetOf(const SlotData* definition, std::int32_t betIndex);

private:
    std::string machine_;
    std::int32_t levels_;
    std::int32_t reels_;
    std::vector<std::int32_t> spinTypes_;
};
