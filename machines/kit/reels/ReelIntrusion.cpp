/*
 * Decides which cells of the spinning and stopping reels show a theme symbol instead of their
 * strip's. An intrusion arrives as the next one, by request or spin reply, and becomes current at
 * spin start, where each reel's record gets its spin-time and stop-time counters. Redeal rewrites
 * existing cells and DealtSymbol answers for new ones; both spend the same counters, so a run
 * passes from one to the other without a break. Themes therefore have to be in place before the
 * first redeal, and the counters have to be set before any cell is dealt.
 */
#include "machines/kit/reels/ReelIntrusion.h"

#include <algorithm>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "machines/kit/registry/SymbolWords.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/ReelGrid.h"
#include "slots/engine/data/ReelsIntrude.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"

// Wraps the decoded reply in the event type that OnRhinoIntrusionResult casts back to; the two
// must change together.
MachineFeatureReplies::Handler ReelIntrusion::ResultReply() {
    return MachineFeatureReplies::Decoded<ProtoMessage::RhinoIntrusionResultResp>(
        ResultEvent, [](const std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp>& reply) {
            auto data = std::make_shared<Svr_RhinoIntrusionResultEventData>();
            data->Svr_RhinoIntrusionResultResp_N = reply;
            return data;
        });
}

// Reel indexes count from 0 and are printed from 1: reels 0, 1 and 3 read "on reels 1, 2 and 4".
std::string ReelIntrusion::Describe(const std::string& theme, const std::vector<std::int32_t>& reels) {
    if (reels.empty()) return theme + " on no reel";
    std::string text = theme + (reels.size() == 1 ? " on reel " : " on reels ");
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0) text += i + 1 == reels.size() ? " and " : ", ";
        text += std::to_string(reels[i] + 1);
    }
    return text;
}

ReelIntrusion::ReelIntrusion(ReelGrid& grid, Options options) : grid_(grid), options_(std::move(options)) {}

void ReelIntrusion::Intial() {
    const auto& data = grid_.CurSlotData;
    IsReelIntrudeEnable = data && data->ReelsIntrude && data->ReelsIntrude->Enable;
    CurReelIntrudeDataDic.clear();
    if (!IsReelIntrudeEnable) return;
    for (std::int32_t r = 0; r < grid_.CurReelDataCount; ++r) {
        ReelsIntrudeData record;
        record.ReelIndex = r;
        CurReelIntrudeDataDic[r] = record;
        // The record stays even without rates; the later null checks on RatesOf then leave the
        // reel with no runs.
        if (RatesOf(r) == nullptr)
            AppUtilities::Debugger::Warn("Reel intrusion: the definition gives reel {0} no ReelIntrude; it shows none",
                                         static_cast<std::int64_t>(r));
    }
}

void ReelIntrusion::Ask(std::int32_t mode) {
    // Dropped before the request goes out, so that an answer arriving during the call is not
    // wiped, and no spin can start on the former mode's intrusion.
    RhinoIntrusionResultRespNext.reset();
    if (options_.Request) options_.Request(mode);
}

void ReelIntrusion::OnRhinoIntrusionResult(const std::shared_ptr<IEventData>& payload) {
    const auto data = std::dynamic_pointer_cast<Svr_RhinoIntrusionResultEventData>(payload);
    // A payload of another type, or one without a reply, leaves the held intrusion as it is.
    if (!data || !data->Svr_RhinoIntrusionResultResp_N) return;
    RhinoIntrusionResultRespNext = data->Svr_RhinoIntrusionResultResp_N;
}

void ReelIntrusion::TakeFromReply(const ProtoMessage::SpinResp& reply) {
    if (!IsReelIntrudeEnable) return;
    // Assigned even when the reply carries none, so an older intrusion never outlives a newer spin
    // reply.
    RhinoIntrusionResultRespNext = reply.rhino_intrusion_result;
    if (!RhinoIntrusionResultRespNext)
        AppUtilities::Debugger::Warn("Reel intrusion: the spin reply names no next intrusion; spins wait for one");
}

bool ReelIntrusion::RefusesSpin() const { return IsReelIntrudeEnable && !RhinoIntrusionResultRespNext; }

bool ReelIntrusion::HoldsLoops() const {
    return IsReelIntrudeEnable && !RhinoIntrusionResultRespCurrent && !RhinoIntrusionResultRespNext;
}

const ReelIntrude* ReelIntrusion::RatesOf(std::int32_t reelIndex) const {
    const auto& data = grid_.CurSlotData;
    if (!data || !data->ReelsIntrude || !data->ReelsIntrude->ReelIntrude || reelIndex < 0) return nullptr;
    const auto& list = *data->ReelsIntrude->ReelIntrude;
    return static_cast<std::size_t>(reelIndex) < list.size() ? list[static_cast<std::size_t>(reelIndex)].get()
                                                             : nullptr;
}

std::int32_t ReelIntrusion::ThemeOf(std::int32_t reelIndex) const {
    if (options_.PerReelThemes) {
        const auto found = CurReelIntrudeDataDic.find(reelIndex);
        return found == CurReelIntrudeDataDic.end() ? 0 : found->second.IntrudeTheme;
    }
    return RhinoIntrusionResultRespCurrent ? RhinoIntrusionResultRespCurrent->theme : 0;
}

std::shared_ptr<SymbolData> ReelIntrusion::ThemeSymbol(std::int32_t reelIndex) const {
    const std::int32_t theme = ThemeOf(reelIndex);
    if (theme < 1 || !grid_.CurSlotData) return nullptr;
    return grid_.CurSlotData->SymbolDataGet_Id(theme);
}

// Spends one cell of the run per call, plain cells first. With plain 2 and theme 3 the answers are
// false, false, true, true, true, then false until the counters are refilled.
bool ReelIntrusion::TakesTheme(std::int32_t& plain, std::int32_t& theme) {
    if (plain >= 1) {
        --plain;
        return false;
    }
    if (theme >= 1) {
        --theme;
        return true;
    }
    return false;
}

// Needs PerReelThemes, because the reply built here names reels but sets no theme, and needs
// ReelTheme unset, or spin start would overwrite the themes written below.
void ReelIntrusion::StartTwoThemes(const ProtoMessage::RudevIntusionResultResp* record, std::int32_t wildTheme) {
    if (!IsReelIntrudeEnable) return;
    const auto holds = [](const std::vector<std::int32_t>& reels, std::int32_t reel) {
        return std::find(reels.begin(), reels.end(), reel) != reels.end();
    };
    // The reels named for the stop, as the current intrusion names them.
    auto named = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    for (auto& [r, reel] : CurReelIntrudeDataDic) {
        reel.IntrudeTheme = 0;
        if (record == nullptr) continue;
        const bool first = holds(record->first_theme_reels, r);
        bool stops = first;
        if (record->first_theme != wildTheme) {
            reel.IntrudeTheme = record->first_theme;
        } else {
            reel.IntrudeTheme = record->second_theme;
            // Example with wildTheme 9: first theme 9 on reel 0 and second theme 4 on reel 2 give
            // every reel theme 4; reel 2 lands it, reel 0 lands it on half the draws, the others
            // do not. A reel in both lists goes by the coin flip alone.
            stops = first ? engine::Random::Range(0.0f, 1.0f) < 0.5f : holds(record->second_theme_reels, r);
        }
        if (stops) named->reels.push_back(r);
    }
    // Handed over as the next intrusion because the spin start below moves next to current and
    // reads the stopping reels from there.
    RhinoIntrusionResultRespNext = named;
    SpinStartIntial_ReelIntrude();

    if (record == nullptr || record->first_theme < 1 || !grid_.CurSlotData) return;
    const auto name = [this](std::int32_t id) {
        const auto symbol = grid_.CurSlotData->SymbolDataGet_Id(id);
        return symbol ? symbol->Name : std::to_string(id);
    };
    // Reports the reels as the record lists them, whatever the coin flips decided.
    std::string text = Describe(name(record->first_theme), record->first_theme_reels);
    if (record->first_theme == wildTheme && record->second_theme >= 1)
        text += ", " + Describe(name(record->second_theme), record->second_theme_reels);
    engine::ScreenListener::Get().Shown(ShownAt, text);
}

void ReelIntrusion::SpinStartIntial_ReelIntrude() {
    if (!IsReelIntrudeEnable) return;
    RhinoIntrusionResultRespCurrent = RhinoIntrusionResultRespNext;
    RhinoIntrusionResultRespNext.reset();
    const auto& named =
        RhinoIntrusionResultRespCurrent ? RhinoIntrusionResultRespCurrent->reels : std::vector<std::int32_t>{};
    if (!options_.PerReelThemes) {
        // With one shared theme the reel index plays no part, so reel 0 stands for all of them.
        if (const auto theme = ThemeSymbol(0))
            engine::ScreenListener::Get().Shown(ShownAt, Describe(SymbolWords::Of(theme->Name), named));
    }
    // Draws of the last spin must not let a reel whose run is spent go on with the theme.
    continues_.clear();
    for (auto& [r, record] : CurReelIntrudeDataDic) {
        const ReelIntrude* rates = RatesOf(r);
        // Set before the redeal below, which looks up each reel's theme symbol.
        if (options_.PerReelThemes && options_.ReelTheme) record.IntrudeTheme = options_.ReelTheme(r);
        record.IsIntrude_Spin = false;
        record.UnIntrudeCount_Spin = record.IntrudeCount_Spin = 0;
        if (rates != nullptr && engine::Random::Range(0.0f, 1.0f) < rates->SpinIntrudeRate) {
            record.IsIntrude_Spin = true;
            // Keeps the range valid when the definition's maximum is below its minimum.
            const std::int32_t high = std::max(rates->SpinIntrudeMin, rates->SpinIntrudeMax);
            // The upper bound is exclusive, hence high + 1. A minimum of 3 and a maximum of 5 draw
            // 3 to 5 and give 2 to 4 plain cells; a draw of 0 is held at 0.
            record.UnIntrudeCount_Spin = std::max(0, engine::Random::Range(rates->SpinIntrudeMin, high + 1) - 1);
            record.IntrudeCount_Spin = rates->SpinIntrudeCount;
        }
        record.IsIntrude_Stop = false;
        record.UnIntrudeCount_Stop = record.IntrudeCount_Stop = 0;
        if (rates != nullptr && std::find(named.begin(), named.end(), r) != named.end()) {
            record.IsIntrude_Stop = true;
            record.UnIntrudeCount_Stop = rates->StopUnIntrudeCount;
            record.IntrudeCount_Stop = rates->StopIntrudeCount;
        }
    }
    // Cells 0 to KeptCells - 1 keep what they show; the rest follow the spin-time run.
    Redeal([](std::int32_t) { return KeptCells; }, true,
           [](ReelsIntrudeData& record) {
               // Spends the counters DealtSymbol goes on with: with 2 plain and 4 theme cells and
               // four cells redealt here, two theme cells remain for new cells.
               return record.IsIntrude_Spin && TakesTheme(record.UnIntrudeCount_Spin, record.IntrudeCount_Spin);
           });
}

std::shared_ptr<SymbolData> ReelIntrusion::DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                                       bool isSlotMachineIntial) {
    if (isSlotMachineIntial || !IsReelIntrudeEnable) return strip;
    const auto found = CurReelIntrudeDataDic.find(reelIndex);
    if (found == CurReelIntrudeDataDic.end()) return strip;
    ReelsIntrudeData& record = found->second;
    const auto theme = ThemeSymbol(reelIndex);
    // Checked before any counter is touched, so a reel without a theme spends nothing of its runs.
    if (!theme) return strip;
    if (grid_.IsReelStopStart) {
        if (!record.IsIntrude_Stop) return strip;
        if (options_.StopRunsEndInTheme) return TakesStopTheme(record) ? theme : strip;
        // One draw picks a whole run, not a cell. With StopIntrudeExRate 0.3, a draw of 0.2 starts
        // StopIntrudeCount theme cells and one of 0.7 starts StopUnIntrudeCount plain cells; the
        // cell being dealt is already the first of that run.
        if (record.UnIntrudeCount_Stop < 1 && record.IntrudeCount_Stop < 1) {
            const ReelIntrude* rates = RatesOf(reelIndex);
            if (rates == nullptr) return strip;
            if (engine::Random::Range(0.0f, 1.0f) <= rates->StopIntrudeExRate) {
                record.IntrudeCount_Stop = rates->StopIntrudeCount;
            } else {
                record.UnIntrudeCount_Stop = rates->StopUnIntrudeCount;
            }
        }
        return TakesTheme(record.UnIntrudeCount_Stop, record.IntrudeCount_Stop) ? theme : strip;
    }
    if (!record.IsIntrude_Spin) return strip;
    if (record.UnIntrudeCount_Spin < 1 && record.IntrudeCount_Spin < 1) {
        // The map is filled only under SpinContinues; otherwise nothing is found and a spent run
        // falls back to the strip.
        const auto drawn = continues_.find(reelIndex);
        return drawn != continues_.end() && drawn->second ? theme : strip;
    }
    return TakesTheme(record.UnIntrudeCount_Spin, record.IntrudeCount_Spin) ? theme : strip;
}

void ReelIntrusion::DrawContinuation(std::int32_t reelIndex, bool isSlotMachineIntial) {
    if (!options_.SpinContinues || !IsReelIntrudeEnable) return;
    // Cleared first, so that an early return below does not leave the previous batch's success in
    // force.
    continues_[reelIndex] = false;
    const auto found = CurReelIntrudeDataDic.find(reelIndex);
    const ReelIntrude* rates = RatesOf(reelIndex);
    if (isSlotMachineIntial || found == CurReelIntrudeDataDic.end() || !found->second.IsIntrude_Spin ||
        rates == nullptr)
        return;
    continues_[reelIndex] = engine::Random::Range(0.0f, 1.0f) <= rates->SpinIntrudeExRate;
}

// With 2 plain cells and 1 theme cell the answers are false, false, then true for as long as it is
// asked; the theme counter stops at 0 and does not end the run.
bool ReelIntrusion::TakesStopTheme(ReelsIntrudeData& record) {
    if (!record.IsIntrude_Stop) return false;
    if (record.UnIntrudeCount_Stop >= 1) {
        --record.UnIntrudeCount_Stop;
        return false;
    }
    // Once the plain cells are spent every further cell takes the theme.
    if (record.IntrudeCount_Stop > 0) --record.IntrudeCount_Stop;
    return true;
}

// Reads what is left of the counters, which dealing spends, so the answer depends on when it is
// asked: 3 plain and 4 theme cells give 7 before any is dealt and 6 after one.
std::int32_t ReelIntrusion::StopReserve(std::int32_t reelIndex) const {
    if (!IsReelIntrudeEnable || reelIndex != 0 || grid_.IsSpinStop) return 0;
    const auto found = CurReelIntrudeDataDic.find(0);
    if (found == CurReelIntrudeDataDic.end()) return 0;
    return std::max(0, found->second.UnIntrudeCount_Stop) + std::max(0, found->second.IntrudeCount_Stop);
}

void ReelIntrusion::BeforeStopResult(std::int32_t reelIndex) {
    // Reel 0's stop serves all reels, since the redeal goes through every record; the later reels'
    // stops deal nothing here.
    if (IsReelIntrudeEnable && reelIndex == 0 && !grid_.IsSpinStop) SpinStop_ReelIntrude();
}

std::size_t ReelIntrusion::FirstAbove(std::int32_t reelIndex) const {
    const auto& cells = grid_.CurReelSymbolListDic[reelIndex];
    const auto base = grid_.CurSlotReelPosList.find(reelIndex);
    const float reelY = base == grid_.CurSlotReelPosList.end() ? 0.0f : base->second.y;
    // The window's upper edge: a reel at y 0 with 3 rows of height 100 gives 300, and a cell
    // exactly at 300 counts as above.
    const float top = reelY + grid_.SymbolHeight() * static_cast<float>(grid_.RowCount(reelIndex));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] && cells[i]->transform()->localPosition().y >= top) return i;
    }
    return 0;
}

void ReelIntrusion::SpinStop_ReelIntrude() {
    // Always uses the run that ends in the theme, even without StopRunsEndInTheme, which governs
    // only new cells. Icon alphas are left alone.
    Redeal([this](std::int32_t r) { return FirstAbove(r); }, false, TakesStopTheme);
}

void ReelIntrusion::Redeal(const std::function<std::size_t(std::int32_t)>& from, bool opaque,
                           const std::function<bool(ReelsIntrudeData&)>& takesTheme) {
    const ReelGrid::CellCover cover = grid_.CoverOfCells();
    for (auto& [r, record] : CurReelIntrudeDataDic) {
        const auto* strip = grid_.StripInUse(r);
        if (strip == nullptr || strip->empty()) continue;
        const auto theme = ThemeSymbol(r);
        // The upper bound is exclusive, so the start is a valid index; the empty strip was skipped
        // above.
        auto p = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(strip->size())));
        auto& cells = grid_.CurReelSymbolListDic[r];
        for (std::size_t i = from(r); i < cells.size(); ++i) {
            std::shared_ptr<SymbolData> symbol = (*strip)[p];
            // The theme is tested first so that a reel without one keeps its counters.
            if (theme && takesTheme(record)) symbol = theme;
            if (cells[i]) {
                cells[i]->Intial(grid_.DrawnSymbol(symbol), nullptr, grid_.SpinRecord(), false, r, cover.Shown,
                                 cover.Ids, -1);
                if (opaque) cells[i]->SetSymbolIconAlpha(1.0f);
            }
            // The strip moves on under theme cells as well. From B in a strip A, B, C, D, the
            // cells plain, theme, plain show B, the theme, D; after the last symbol it starts
            // again at 0.
            p = p + 1 >= strip->size() ? 0 : p + 1;
        }
    }
}
