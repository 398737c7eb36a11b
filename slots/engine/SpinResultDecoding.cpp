/*
 * Turns a spin reply into what the machine shows and writes its awards and totals into the spin
 * record. Decode deals the reply's symbols to the reels, counts the scatters on them, reads the
 * strip windows and then has DecodeWins turn the pays into rows and light-up groups. Throughout,
 * index 0 of a reel is its bottom row, while replies and pay lines count from the top.
 * ApplyFeatureCounts has to run before ApplyTotals, which reads the re-spin flags it sets. The
 * functions share no state and work on their arguments alone.
 */
#include "slots/engine/SpinResultDecoding.h"

#include <algorithm>
#include <limits>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace SpinResultDecoding {

namespace {

// A wild scatter counts as a scatter here and as a wild in MatchesPaidSymbol.
bool IsScatterType(const SymbolData* symbol) {
    return symbol != nullptr &&
           (symbol->Type == SymbolData::kTypeScatter || symbol->Type == SymbolData::kTypeWildScatter);
}

}  // namespace

// Wilds and wild scatters stand in for whatever symbol is paid; a plain scatter matches only by
// its own id. An empty cell matches nothing and so ends a run.
bool MatchesPaidSymbol(const SymbolData* cell, std::int32_t rewardSymbolId) {
    if (cell == nullptr) return false;
    return cell->Id == rewardSymbolId || cell->Type == SymbolData::kTypeWild ||
           cell->Type == SymbolData::kTypeWildScatter;
}

// Reads the symbol back from a group key made by DecodeWins: "7_2.1.0." and "7" both give 7. Text
// that is no number, or one too large for an int, makes stoi throw and gives -1.
std::int32_t GroupSymbolId(const std::string& key) {
    const std::string id = key.substr(0, key.find('_'));
    try {
        return std::stoi(id);
    } catch (...) {
        return -1;
    }
}

// Stores a strip bottom up: ids 1, 2, 3 become 3, 2, 1. StripWindow relies on this order.
SymbolList StoredStrip(const SlotData& definition, const std::vector<std::int32_t>& ids) {
    SymbolList strip;
    strip.reserve(ids.size());
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) strip.push_back(definition.SymbolDataGet_Id(*id));
    return strip;
}

// Both maps are emptied first, so nothing of an earlier machine stays. A reel without a strip gets
// no entry, and a reader has to expect that.
void StoreStrips(const SlotData& definition, std::int32_t reelCount, StripDic& normal, StripDic& free) {
    normal.clear();
    free.clear();
    if (!definition.Definition) return;
    const auto& reels = definition.Definition->Reels;
    for (std::int32_t r = 0; r < reelCount && static_cast<std::size_t>(r) < reels.size(); ++r) {
        const auto& reel = reels[static_cast<std::size_t>(r)];
        if (!reel.Strip.empty()) normal[r] = StoredStrip(definition, reel.Strip);
        if (!reel.FreeStrip.empty()) free[r] = StoredStrip(definition, reel.FreeStrip);
    }
}

// Deals row by row from the top: element i belongs to reel i % reels. A symbol for a reel that is
// already full is dropped and the others keep their places. With rows 2, 3, 2 the seventh and
// ninth elements are dropped and the eighth becomes the third symbol of the middle reel.
std::vector<SymbolList> DealElements(const SlotData& definition, const std::vector<std::int32_t>& element,
                                     const std::vector<std::int32_t>& rowCounts) {
    const std::size_t reels = rowCounts.size();
    std::vector<SymbolList> result(reels);
    // Without reels the modulo below would divide by zero.
    if (reels == 0) return result;
    for (std::size_t i = 0; i < element.size(); ++i) {
        SymbolList& reel = result[i % reels];
        if (static_cast<std::int64_t>(reel.size()) < rowCounts[i % reels]) {
            reel.push_back(definition.SymbolDataGet_Id(element[i]));
        }
    }
    // The first symbol dealt to a reel is its top one; reversing puts the bottom row at index 0.
    for (auto& reel : result) std::reverse(reel.begin(), reel.end());
    return result;
}

// Deals like DealElements but passes over full reels instead of dropping their symbols. With rows
// 2, 3, 2 seven elements are enough: the seventh finds the first reel full and goes to the middle
// one.
std::vector<SymbolList> DealElementsToRoom(const SlotData& definition, const std::vector<std::int32_t>& element,
                                           const std::vector<std::int32_t>& rowCounts) {
    const std::size_t reels = rowCounts.size();
    std::vector<SymbolList> result(reels);
    if (reels == 0) return result;
    std::size_t turn = 0;
    for (const auto id : element) {
        // Counts the full reels met for this symbol, so the search ends after one round when there
        // is no room left.
        std::size_t tried = 0;
        while (tried < reels && static_cast<std::int64_t>(result[turn].size()) >= rowCounts[turn]) {
            turn = (turn + 1) % reels;
            ++tried;
        }
        if (tried == reels) break;  // every reel is full
        result[turn].push_back(definition.SymbolDataGet_Id(id));
        turn = (turn + 1) % reels;
    }
    for (auto& reel : result) std::reverse(reel.begin(), reel.end());
    return result;
}

// Adds up every scatter, several on one reel included. Left to right, the count ends at the first
// reel without one: reels with 1, 0 and 2 scatters give 1, and otherwise 3.
ScatterCount CountScatters(const std::vector<SymbolList>& result, bool leftToRight) {
    ScatterCount count;
    for (const auto& reel : result) {
        bool holds = false;
        for (const auto& symbol : reel) {
            if (!IsScatterType(symbol.get())) continue;
            holds = true;
            ++count.Count;
            count.Symbols.push_back(symbol);
        }
        if (leftToRight && !holds) break;
    }
    return count;
}

std::optional<std::int32_t> StripWindow(const SymbolList& strip, std::int32_t rows, std::int32_t startIndex,
                                        SymbolList& window, std::int32_t above) {
    // Emptied before the checks, so a failed call leaves no symbols of an earlier window.
    window.clear();
    const auto length = static_cast<std::int64_t>(strip.size());
    if (length == 0 || startIndex < 0 || startIndex >= length || rows < 0) {
        AppUtilities::Debugger::Warn("Strip start {0} lies outside a strip of {1} symbols", startIndex, length);
        return std::nullopt;
    }
    // The written strip is stored reversed: the window's top row, written at startIndex, is stored at
    // length - 1 - startIndex, and its bottom row `rows` - 1 places below that, wrapping round the strip.
    std::int64_t bottom = (length - startIndex - rows) % length;
    // The remainder of a negative number is negative or 0 in C++. For a strip of 10, start 8 and 3
    // rows it is -1, which becomes 9. The window then takes stored places 9, 0 and 1, which are
    // written places 0, 9 and 8 from the bottom up.
    if (bottom < 0) bottom += length;
    // `above` adds symbols over the top row, going on in the same direction round the strip; a
    // negative value adds none.
    for (std::int64_t i = 0; i < rows + std::max(0, above); ++i)
        window.push_back(strip[static_cast<std::size_t>((bottom + i) % length)]);
    return static_cast<std::int32_t>(bottom);
}

// Reads the way index as a number with one digit per reel, the first reel's digit being the
// lowest; digit 0 is the top row. With three reels of 3 rows, index 5 gives the digits 2, 1, 0 and
// so the rows 0, 1, 2.
std::optional<std::vector<std::int32_t>> WayRows(std::int64_t wayIndex, const std::vector<std::int32_t>& rowCounts) {
    if (wayIndex < 0) return std::nullopt;
    std::int64_t ways = 1;
    for (const std::int32_t rows : rowCounts) {
        if (rows <= 0) return std::nullopt;
        // Past the largest index a reply can carry the product no longer matters.
        ways = ways > std::numeric_limits<std::int64_t>::max() / rows ? std::numeric_limits<std::int64_t>::max()
                                                                      : ways * rows;
    }
    // Three reels of 3 rows have the ways 0 to 26; 27 is refused.
    if (wayIndex >= ways) return std::nullopt;
    std::vector<std::int32_t> result;
    result.reserve(rowCounts.size());
    for (const std::int32_t rows : rowCounts) {
        const auto digit = static_cast<std::int32_t>(wayIndex % rows);
        result.push_back(rows - 1 - digit);
        wayIndex = (wayIndex - digit) / rows;
    }
    return result;
}

// Turns a pay line's rows, counted from the top, into indexes from the bottom: 0, 1, 2 on reels of
// 3 rows become 2, 1, 0. An unknown line, one with another number of reels or one with a row
// outside its reel gives no value.
std::optional<std::vector<std::int32_t>> LineRows(const PayLines& lines, std::int32_t lineIndex,
                                                  const std::vector<std::int32_t>& rowCounts) {
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines.size()) return std::nullopt;
    const auto& line = lines[static_cast<std::size_t>(lineIndex)];
    if (line.size() != rowCounts.size()) return std::nullopt;
    std::vector<std::int32_t> rows;
    rows.reserve(line.size());
    for (std::size_t reel = 0; reel < line.size(); ++reel) {
        // A row below 0 would lie above the window.
        if (line[reel] < 0 || line[reel] >= rowCounts[reel]) return std::nullopt;
        rows.push_back(rowCounts[reel] - 1 - line[reel]);
    }
    return rows;
}

// Counts matching cells from the first reel on and stops at the first that does not match or does
// not exist. The rows of the run are appended to rowText, as "2.1.0." for three cells; the text is
// not cleared here, so the caller has to do it.
std::int32_t CountRun(const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rows,
                      std::int32_t rewardSymbolId, const CellMatch& match, std::string* rowText) {
    std::int32_t count = 0;
    for (std::size_t reel = 0; reel < result.size() && reel < rows.size(); ++reel) {
        const std::int32_t row = rows[reel];
        if (row < 0 || static_cast<std::size_t>(row) >= result[reel].size()) break;
        if (!match(result[reel][static_cast<std::size_t>(row)].get(), rewardSymbolId)) break;
        if (rowText != nullptr) {
            *rowText += std::to_string(row);
            *rowText += '.';
        }
        ++count;
    }
    return count;
}

// Works in two passes: the first makes a record of each pay whose rows can be read, the second
// counts the runs and sorts the records into groups. The second goes over all of `records`, so the
// containers should come in empty, as Decode sees to. Returns whether a win pays the big-effect
// symbol.
bool DecodeWins(const SlotData& definition, const std::vector<std::shared_ptr<ProtoMessage::LinePay>>& linePay,
                const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rowCounts,
                const SymbolData* bigEffectSymbol, WinList& records, GroupKeyDic& groups,
                std::vector<std::string>& bigEffectSymbols, const CellMatch& match) {
    const bool ways = definition.RewardsData && definition.RewardsData->AllLine;
    for (const auto& pay : linePay) {
        if (!pay) continue;
        std::optional<std::vector<std::int32_t>> rows;
        if (ways) {
            rows = WayRows(pay->index, rowCounts);
        } else if (definition.Definition) {
            rows = LineRows(definition.Definition->Lines, pay->index, rowCounts);
        }
        // One unreadable pay is logged and left out; the rest are still shown.
        if (!rows) {
            AppUtilities::Debugger::Warn("Win {0} of symbol {1} names no {2} of this machine", pay->index, pay->type,
                                         std::string(ways ? "way" : "line"));
            continue;
        }
        auto record = std::make_shared<LineRewardData>();
        record->PayIndex = pay->index;
        record->RewardSymbolId = pay->type;
        record->RewardBonusAmount = pay->value;
        record->IndexList = std::move(*rows);
        record->WildMultipliers = pay->multipliers;
        record->Multiplier_NoLine = 1;
        records.Add(std::move(record));
    }

    bool paysBig = false;
    std::string rowText;
    for (const auto& [at, record] : records) {
        if (!record || !record->IndexList) continue;
        rowText.clear();
        record->RewardSymbolCount = CountRun(result, *record->IndexList, record->RewardSymbolId, match, &rowText);
        const bool paysBigSymbol = bigEffectSymbol != nullptr && record->RewardSymbolId == bigEffectSymbol->Id;
        if (paysBigSymbol) {
            // Notes each reel of the run once, however many wins cross it: a run of 3 of symbol 9
            // gives "0_9", "1_9" and "2_9".
            for (std::int32_t reel = 0; reel < record->RewardSymbolCount; ++reel) {
                std::string cell = std::to_string(reel) + "_" + std::to_string(record->RewardSymbolId);
                if (std::find(bigEffectSymbols.begin(), bigEffectSymbols.end(), cell) == bigEffectSymbols.end()) {
                    bigEffectSymbols.push_back(std::move(cell));
                }
            }
            paysBig = true;
        }
        // On a ways machine all wins of a symbol form one group. With lines the rows of the run
        // are part of the key, so two lines that pay the same cells share "7_2.1.0." and light up
        // together, while other paths stay apart.
        std::string group = std::to_string(record->RewardSymbolId);
        if (!ways) group += "_" + rowText;
        groups[group].push_back(at);
    }
    return paysBig;
}

void Decode(const SlotData& definition, const ProtoMessage::SpinResp& reply, const std::vector<std::int32_t>& rowCounts,
            const std::vector<const SymbolList*>& strips, Decoded& out, const CellMatch& match, Deal deal) {
    const std::size_t reels = rowCounts.size();
    // Comes first, as the scatter count and the wins are both read from out.Result.
    out.Result = deal == Deal::ToRoom ? DealElementsToRoom(definition, reply.element, rowCounts)
                                      : DealElements(definition, reply.element, rowCounts);

    const bool leftToRight = definition.ScatersData && definition.ScatersData->IsLeftToRight;
    out.Scatters = CountScatters(out.Result, leftToRight);
    const auto scatter = definition.ScatterPaySymbol();
    // A trigger needs a reward entry for the number of scatters counted; having scatters is not
    // enough.
    out.IsScatterTrigger = scatter && SlotData::SymbolRewardDataGet_Count(scatter, out.Scatters.Count) != nullptr;

    // Every reel gets a list, so the index is valid even for a reel whose window is not read; that
    // one stays empty.
    out.Extra.assign(reels, SymbolList{});
    out.LastResultindex.clear();
    // Starts are used only when there is one for each reel, since otherwise they could not be
    // matched to their reels.
    if (reply.strip_start_indexes.size() == reels) {
        for (std::size_t reel = 0; reel < reels; ++reel) {
            const SymbolList* strip = reel < strips.size() ? strips[reel] : nullptr;
            const auto bottom = strip == nullptr ? std::nullopt
                                                 : StripWindow(*strip, rowCounts[reel], reply.strip_start_indexes[reel],
                                                               out.Extra[reel]);
            // A reel whose window cannot be read keeps its place with -1, which the next build finds outside
            // the strip and replaces by a random start.
            out.LastResultindex.push_back(bottom.value_or(-1));
        }
    } else if (!reply.strip_start_indexes.empty()) {
        AppUtilities::Debugger::Warn("Spin reply has {0} strip starts for {1} reels; ignored",
                                     static_cast<std::int64_t>(reply.strip_start_indexes.size()),
                                     static_cast<std::int64_t>(reels));
    }

    // DecodeWins only adds, so the last spin's wins have to go first.
    out.Records.Clear();
    out.Groups.Clear();
    out.BigEffectSymbols.clear();
    const auto bigEffect = definition.SymbolDataGet_BigEffect();
    const bool paysBig = DecodeWins(definition, reply.line_pay, out.Result, rowCounts, bigEffect.get(), out.Records,
                                    out.Groups, out.BigEffectSymbols, match);
    // Both are needed: a win that pays the symbol and enough different reels noted for it. With a
    // need of 3, a run of 3 is enough and a run of 2 is not.
    out.IsLineBig =
        paysBig && bigEffect && static_cast<std::int64_t>(out.BigEffectSymbols.size()) >= bigEffect->EffectBigNeedCount;
}

// Writes what the reply awards into the record and reports which series are due. Apart from the
// gift flag, flags are only set and never cleared, so those of an earlier spin have to be reset
// before the call.
FeatureDue ApplyFeatureCounts(const ProtoMessage::SpinResp& reply, bool hasGiftSymbols, SpinEventData& spin) {
    FeatureDue due;
    if (hasGiftSymbols) {
        spin.GiftBonus = reply.bonus;
        spin.IsGiftSymbolData = reply.bonus > 0;
    }
    if (reply.free_spin_num > 0) {
        spin.IsFreeSpinData = true;
        // A mode of 0 leaves the type as it is.
        if (reply.feature_mode > 0) spin.FreeSpinType = reply.feature_mode;
        spin.FreeSpinCountAdd = reply.free_spin_num;
        due.FreeSpin = true;
    }
    if (reply.re_spin_num > 0) {
        // Set at once, before the series starts, so auto-spin and the free-spin loop stay out from
        // here on.
        spin.IsReSpin = true;
        spin.IsReSpinData = true;
        spin.ReSpinCountAdd = reply.re_spin_num;
        due.ReSpin = true;
    }
    if (reply.big_win > 0) {
        spin.IsBigWinData = true;
        spin.BigWinType = reply.big_win;
    }
    spin.BigWinAmount = reply.win_sum;
    return due;
}

// Books the win to the running series. During re-spins it goes to their total alone, and outside
// any series to none.
void ApplyTotals(std::int64_t winSum, SpinEventData& spin) {
    spin.IsSpinResult = true;
    if (winSum < 0) {
        AppUtilities::Debugger::Warn("spin: a win of {0} is below 0; it counts as no win", winSum);
        winSum = 0;
    }
    spin.SpinResultWin = winSum;
    // The spin that wins re-spins already has IsReSpin set but is not one of them. IsReSpinData
    // tells it apart, so its win goes to the free-spin total, from which OnReSpinStart moves it.
    if (!spin.IsReSpin || spin.IsReSpinData) {
        if (spin.IsFreeSpin)
            spin.FreeSpinAmountSum = SaturatingSum::Add(spin.FreeSpinAmountSum, winSum, "free-spin total");
    } else {
        spin.ReSpinAmountSum = SaturatingSum::Add(spin.ReSpinAmountSum, winSum, "re-spin total");
    }
}

// Picks a clip by how many whole bets the win is worth. With three clips and a bet of 10, a win of
// 29 gives clip 0, 30 gives 1 and 60 gives 2; with two clips the change comes at 50. A bet of 0
// gives clip 0, and fewer than two clips give none.
std::optional<std::size_t> SmallWinClip(std::size_t clipCount, std::int64_t win, std::int64_t bet) {
    if (clipCount < 2) return std::nullopt;
    const std::int64_t times = bet == 0 ? 0 : win / bet;
    if (clipCount == 2) return times < 5 ? 0u : 1u;
    if (times < 3) return 0u;
    return times < 6 ? 1u : 2u;
}

}  // namespace SpinResultDecoding
