#pragma once
// Reading the server's spin reply against the machine definition: plain functions that the base machine
// controller runs in its result handler and that machine groups reuse with their own match rules.
//
// Rows. The engine counts a reel's rows from the bottom (row 0 = bottom); the reply counts from the top. Every row
// these functions return or take counts from the bottom. Element i of the reply stands for reel i mod N and row
// i div N from the top.
//
// Strips. A strip as the definition and the room write it lists symbol ids top to bottom (read by the definition
// layer, slotdef::ParseStrip); the engine stores it reversed (the last id written is position 0), so that going up
// a reel shows increasing positions.
//
// Bounds. Every index the reply carries (elements, way and line numbers, strip start positions, line rows) is
// checked against the definition before it is used: one that does not fit is logged and skipped, the rest of the
// reply still counts. No amount is computed here: the coins come from the server, the cells are only counted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtoMessageFwd.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/OrderedDic.h"

class SlotData;
class SpinEventData;
class SymbolData;

namespace SpinResultDecoding {

using SymbolList = std::vector<std::shared_ptr<SymbolData>>;

// A win's place in its spin's win list (the reply's order). A type of its own, so that a line or way number is not
// taken for one.
enum class WinPosition : std::size_t {};

// A spin's wins in the reply's order, one per pay. Two pays on one line or way number (two symbols through one
// cell) are two wins, each with its own cells and amount; each keeps its number in PayIndex.
class WinList {
public:
    struct Entry {
        WinPosition At;
        std::shared_ptr<LineRewardData> Win;
    };

    WinPosition Add(std::shared_ptr<LineRewardData> win) {
        const WinPosition at{entries_.size()};
        entries_.push_back({at, std::move(win)});
        return at;
    }
    // The win at `at`, or null past the end.
    const std::shared_ptr<LineRewardData>* Find(WinPosition at) const {
        const auto i = static_cast<std::size_t>(at);
        return i < entries_.size() ? &entries_[i].Win : nullptr;
    }
    // The first win paid on line or way `number`, or null.
    const std::shared_ptr<LineRewardData>* FindNumber(std::int32_t number) const {
        for (const auto& entry : entries_) {
            if (entry.Win && entry.Win->PayIndex == number) return &entry.Win;
        }
        return nullptr;
    }

    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// A win group's key (the symbol, and for pay lines the rows) to the wins presented together.
using GroupKeyDic = OrderedDic<std::string, std::vector<WinPosition>>;
// The symbol id of a win group's key: the key up to its first "_", or the whole key; -1 when that is not a number.
std::int32_t GroupSymbolId(const std::string& key);

// Whether the cell pays in a win of `rewardSymbolId`. The base rule: the same id, or a wild (type 1) or a
// wild-scatter (type 12); a scatter (type 2) only by its id. A cell without symbol never matches.
using CellMatch = std::function<bool(const SymbolData* cell, std::int32_t rewardSymbolId)>;
bool MatchesPaidSymbol(const SymbolData* cell, std::int32_t rewardSymbolId);

// A strip's ids as written (3, 5, 7) as the engine stores them: symbols from the last id to the first (7, 5, 3).
// An id without a symbol record gives an empty entry. No ids give no strip.
SymbolList StoredStrip(const SlotData& definition, const std::vector<std::int32_t>& ids);

// The definition's strips of its first `reelCount` reels as the engine stores them, by reel index: `normal` gets
// every reel's strip, `free` each free-spin strip the definition has. Both are emptied first; a record tree
// without its definition (one made by hand) gives none.
using StripDic = std::map<std::int32_t, SymbolList>;
void StoreStrips(const SlotData& definition, std::int32_t reelCount, StripDic& normal, StripDic& free);

// The element ids dealt onto reels with the given row counts, each reel bottom row first. A reel takes the
// elements meant for it while it holds fewer than its rows; the surplus is dropped, and a short reply leaves
// short reels.
std::vector<SymbolList> DealElements(const SlotData& definition, const std::vector<std::int32_t>& element,
                                     const std::vector<std::int32_t>& rowCounts);

// The same deal where a reel that is full passes its element on: the element goes to the next reel with room
// (wrapping from the last reel to the first) and dealing goes on with the reel after the one that took it. With
// reels of equal height this is DealElements; once every reel is full the rest is dropped.
std::vector<SymbolList> DealElementsToRoom(const SlotData& definition, const std::vector<std::int32_t>& element,
                                           const std::vector<std::int32_t>& rowCounts);
enum class Deal { Strict, ToRoom };

// The scatters (type 2 and 12) of a result: on every reel, or with `leftToRight` on the leading reels that each
// hold at least one.
struct ScatterCount {
    std::int32_t Count = 0;
    SymbolList Symbols;
};
ScatterCount CountScatters(const std::vector<SymbolList>& result, bool leftToRight);

// The strip window of one reel: the stored position of the window's bottom row for a start index (the top row's
// position in the written strip), and the `rows` + `above` stored symbols from there up (the window, then the
// symbols above it), wrapping round the strip. None, logged, when the strip is empty or the start index lies
// outside it.
std::optional<std::int32_t> StripWindow(const SymbolList& strip, std::int32_t rows, std::int32_t startIndex,
                                        SymbolList& window, std::int32_t above = 1);

// The row of each reel named by a way number: one digit per reel, the first reel lowest, each digit counting rows
// from the top. None when the number is negative or not below the product of the row counts.
std::optional<std::vector<std::int32_t>> WayRows(std::int64_t wayIndex, const std::vector<std::int32_t>& rowCounts);

// The row of each reel on the pay line at `lineIndex` (its position in the definition's line list, each line one
// row per reel counted from 0 at the top). None when the position is outside the list, or the line does not name
// one row within the reel's current row count per reel (rows may have changed since the definition was read).
using PayLines = std::vector<std::vector<std::int8_t>>;
std::optional<std::vector<std::int32_t>> LineRows(const PayLines& lines, std::int32_t lineIndex,
                                                  const std::vector<std::int32_t>& rowCounts);

// Records the reply's wins (one per pay, in the reply's order; a pay whose number names no line or way of the
// machine is skipped) and then, for each, counts its run of matching cells from the first reel, fills
// `groups` (the group key to the wins presented together) and `bigEffectSymbols` ("reel_id" for each reel
// of a win of the big-effect symbol). Returns whether a win pays the big-effect symbol. `records`, `groups` and
// `bigEffectSymbols` are added to: the caller empties them first.
bool DecodeWins(const SlotData& definition, const std::vector<std::shared_ptr<ProtoMessage::LinePay>>& linePay,
                const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rowCounts,
                const SymbolData* bigEffectSymbol, WinList& records, GroupKeyDic& groups,
                std::vector<std::string>& bigEffectSymbols, const CellMatch& match = MatchesPaidSymbol);

// The length of a win's run: reels from the first whose cell at the win's row matches, up to the first that does
// not; `rowText` receives "row." for each cell of the run. A row outside a reel's result ends the run.
std::int32_t CountRun(const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rows,
                      std::int32_t rewardSymbolId, const CellMatch& match, std::string* rowText);

// Everything the reels and the wins need from one reply, in the order the result handler reads it.
struct Decoded {
    // Per reel, bottom row first.
    std::vector<SymbolList> Result;
    // Per reel, the strip window and the symbol above it; empty lists without a usable start index list.
    std::vector<SymbolList> Extra;
    // One entry per reel when the reply's start index list fits (-1 for a reel whose start lay outside its
    // strip); empty otherwise.
    std::vector<std::int32_t> LastResultindex;
    ScatterCount Scatters;
    // The scatter symbol has a pay row for the counted number.
    bool IsScatterTrigger = false;
    WinList Records;
    GroupKeyDic Groups;
    std::vector<std::string> BigEffectSymbols;
    // A win pays the big-effect symbol over at least its EffectBigNeedCount reels.
    bool IsLineBig = false;
};

// Decodes the symbols, scatters, strip window and wins of `reply`. `rowCounts` are the reels' rows in definition
// order; `strips` the stored strips in use, one per reel (a missing one gives an empty window).
void Decode(const SlotData& definition, const ProtoMessage::SpinResp& reply, const std::vector<std::int32_t>& rowCounts,
            const std::vector<const SymbolList*>& strips, Decoded& out, const CellMatch& match = MatchesPaidSymbol,
            Deal deal = Deal::Strict);

// The reply's feature counts in the spin record: the gift bonus (when the definition has gift symbols), free
// spins with their type, re-spins, the big-win class and amount. Returns which presentations are due.
struct FeatureDue {
    bool FreeSpin = false;
    bool ReSpin = false;
};
FeatureDue ApplyFeatureCounts(const ProtoMessage::SpinResp& reply, bool hasGiftSymbols, SpinEventData& spin);

// The spin's win and the running totals: a spin in re-spins that awarded none adds to the re-spin total, every
// other spin during free spins to the free-spin total.
void ApplyTotals(std::int64_t winSum, SpinEventData& spin);

// Which of `clipCount` small-win clips fits a win of `win` at `bet`: with two, the first below 5 times the bet;
// with three or more, the first below 3 times, the second below 6 times, else the third. None with fewer than two.
std::optional<std::size_t> SmallWinClip(std::size_t clipCount, std::int64_t win, std::int64_t bet);

}  // namespace SpinResultDecoding
