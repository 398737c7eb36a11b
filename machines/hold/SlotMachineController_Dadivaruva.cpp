#include "machines/hold/SlotMachineController_Dadivaruva.h"

#include <algorithm>
#include <string>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/LinkedChips.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cell = HoldCollection::Cell;
using Shared = slotdef::Rules_Dadivaruva;

// The height a label shows at and the time its value grows in.
constexpr float kLabelY = 15.0f;
constexpr float kLabelEffect = 0.2f;
// The last ordinary symbol, which a cell a chip left shows in its place.
constexpr std::int32_t kLastOrdinary = 9;

}  // namespace

HoldChipTable::Layout SlotMachineController_Dadivaruva::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = Shared::LastChip;
    layout.JackpotChips.assign(Shared::JackpotChips.begin(), Shared::JackpotChips.end());
    return layout;
}

std::string SlotMachineController_Dadivaruva::FramePiece::Name() const {
    static constexpr const char* sides[] = {"Left", "Right", "Bottom", "Top"};
    return "LineEffect_" + std::to_string(Reel) + "_" + std::to_string(Row) + "_" + sides[static_cast<int>(At)];
}

std::vector<SlotMachineController_Dadivaruva::FramePiece> SlotMachineController_Dadivaruva::FramePieces(
    const std::function<bool(std::int32_t, std::int32_t)>& linked, std::int32_t reels, std::int32_t rows) {
    std::vector<FramePiece> pieces;
    using Side = FramePiece::Side;
    for (std::int32_t reel = 0; reel < reels; ++reel) {
        for (std::int32_t row = 0; row < rows; ++row) {
            if (!linked(reel, row)) continue;
            if (reel == 0 || !linked(reel - 1, row)) pieces.push_back({reel, row, Side::Left});
            if (reel == reels - 1 || !linked(reel + 1, row)) pieces.push_back({reel, row, Side::Right});
            if (row == 0 || !linked(reel, row - 1)) pieces.push_back({reel, row, Side::Bottom});
            if (row == rows - 1 || !linked(reel, row + 1)) pieces.push_back({reel, row, Side::Top});
        }
    }
    return pieces;
}

std::vector<Cell> SlotMachineController_Dadivaruva::TriggerChips(const std::vector<std::int32_t>& element,
                                                                 const HoldChipTable& chips) {
    const auto shown = HoldReSpinLoop::Chips(element, chips, Shared::Reels, Shared::Rows);
    for (std::int32_t row = 0; row < Shared::Rows; ++row) {
        std::vector<Cell> inRow;
        for (const auto& cell : shown) {
            if (cell.Row == row) inRow.push_back(cell);
        }
        if (static_cast<int>(inRow.size()) < Shared::RowChips) continue;
        std::sort(inRow.begin(), inRow.end(), [](const Cell& a, const Cell& b) { return a.Reel < b.Reel; });
        std::vector<int> reels;
        for (const auto& cell : inRow) reels.push_back(cell.Reel);
        const auto to = slotdef::LinkedChips::Gathered(reels, Shared::Reels);
        for (std::size_t i = 0; i < inRow.size(); ++i) inRow[i].Reel = to[i];
        return inRow;
    }
    return {};
}

SlotMachineController_Dadivaruva::SlotMachineController_Dadivaruva() {
    RedidiChipSymbolStatistics_N = HoldChipTable(ChipBand());
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Dadivaruva_Jackpot();
    };
}

const char* SlotMachineController_Dadivaruva::PoolEvent() const { return NetEvents::DadivaruvaGetJackpot; }

void SlotMachineController_Dadivaruva::SlotMachineIntial() {
    engine::Transform* root = transform();
    for (auto [name, slot] : {std::pair{FrameVerticalName, &ChipValidLineEffect_Vertical},
                              std::pair{FrameHorizontalName, &ChipValidLineEffect_Horizontal}}) {
        if (engine::Transform* found = root->Find(name)) {
            *slot = found->gameObject();
            found->gameObject()->SetActive(false);
        }
    }
    CurReelSymbolResultMutiplierDataListDic.clear();
    ChipValidCount = 0;
    // A resumed series' multipliers come with the room.
    if (const auto& room = ClientBase::JoinRoomResp_N; room && room->respin_left_count > 0)
        DealMultipliers(room->chip_mutiplier);
    SlotMachineController_Zoredi::SlotMachineIntial();
}

void SlotMachineController_Dadivaruva::DealMultipliers(const std::vector<std::int32_t>& values) {
    CurReelSymbolResultMutiplierDataListDic.clear();
    if (values.empty()) return;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel)
        CurReelSymbolResultMutiplierDataListDic[reel].assign(static_cast<std::size_t>(Shared::Rows), 0);
    const std::size_t cells = std::min(values.size(), static_cast<std::size_t>(Shared::Cells));
    if (values.size() > cells)
        AppUtilities::Debugger::Warn("Dadivaruva: {0} cell multipliers for a window of {1} cells; the rest are skipped",
                                     values.size(), cells);
    for (std::size_t k = 0; k < cells; ++k) {
        const auto reel = static_cast<std::int32_t>(k) % Shared::Reels;
        const auto row = static_cast<std::size_t>(Shared::Rows - 1 - static_cast<std::int32_t>(k) / Shared::Reels);
        CurReelSymbolResultMutiplierDataListDic[reel][row] = std::max(0, values[k]);
    }
}

std::int32_t SlotMachineController_Dadivaruva::CellMultiplier(std::int32_t reel, std::int32_t row) const {
    const auto found = CurReelSymbolResultMutiplierDataListDic.find(reel);
    if (found == CurReelSymbolResultMutiplierDataListDic.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return 0;
    return found->second[static_cast<std::size_t>(row)];
}

bool SlotMachineController_Dadivaruva::IsLinked(std::int32_t reel, std::int32_t row) const {
    return StickyLayer.Covers(reel, row) && CellMultiplier(reel, row) >= 1;
}

std::int32_t SlotMachineController_Dadivaruva::LinkedCount() const {
    std::int32_t n = 0;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = 0; row < Shared::Rows; ++row) n += IsLinked(reel, row) ? 1 : 0;
    }
    return n;
}

std::int64_t SlotMachineController_Dadivaruva::SeriesBet() const {
    if (SpinEventDataN && SpinEventDataN->Bet > 0) return SpinEventDataN->Bet;
    return Bet;
}

void SlotMachineController_Dadivaruva::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController_Zoredi::ApplySpinFeatures(reply);
    DealMultipliers(reply.chip_mutiplier);
}

SlotMachineController::EventResult SlotMachineController_Dadivaruva::OnBet(EventArg data) {
    const auto result = SlotMachineController_Zoredi::OnBet(data);
    if (StickyLayer.IsShown()) Recount();
    return result;
}

void SlotMachineController_Dadivaruva::SpinStartIntial() {
    // The frame of a finished series leaves with its held chips.
    if (IsOnReSpinEndEndTip) {
        FrameClear();
        ChipValidCount = 0;
    }
    SlotMachineController_Zoredi::SpinStartIntial();
}

std::vector<Cell> SlotMachineController_Dadivaruva::SeriesChips() const {
    if (IsNoNeedChipSticky_Start) return {};
    const auto& spin = SpinEventDataN;
    if (spin && spin->IsReSpinContinue) return ChipsShown();
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!stored || !stored->SpinResp_N) return {};
    auto chips = TriggerChips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N);
    if (chips.empty())
        AppUtilities::Debugger::Warn("Dadivaruva: re-spins were won without a row of {0} chips; none is held",
                                     Shared::RowChips);
    return chips;
}

SlotMachineController::EventResult SlotMachineController_Dadivaruva::OnReSpinStartStartTip(EventArg data) {
    // The trigger row's chips as they landed, before they gather.
    std::vector<Cell> landed;
    const bool trigger = SpinEventDataN && !SpinEventDataN->IsReSpinContinue && !IsNoNeedChipSticky_Start;
    if (trigger) {
        if (const auto& stored = ClientBase::Svr_SpinEventData_N; stored && stored->SpinResp_N) {
            const auto held = TriggerChips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N);
            for (const auto& cell : HoldReSpinLoop::Chips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N,
                                                          Shared::Reels, Shared::Rows)) {
                if (!held.empty() && cell.Row == held.front().Row) landed.push_back(cell);
            }
        }
    }
    FrameClear();
    const auto result = SlotMachineController_Zoredi::OnReSpinStartStartTip(data);
    std::string moves;
    for (const auto& cell : landed) {
        if (StickyLayer.Covers(cell.Reel, cell.Row)) continue;
        // The chip left this cell for a neighbouring reel: the reel shows an ordinary symbol there.
        SymbolController* left = ResultCell(cell.Reel, cell.Row);
        const auto symbol =
            CurSlotData ? CurSlotData->SymbolDataGet_Id(engine::Random::Range(1, kLastOrdinary + 1)) : nullptr;
        if (left != nullptr && symbol) {
            left->SymbolSpriteNameSet.clear();
            left->SymbolIcon_ClearChildren();
            left->Intial(symbol, symbol, SpinEventDataN, false, cell.Reel, false, nullptr, -1);
            left->SetSymbolIconAlpha(1.0f);
        }
        moves += (moves.empty() ? "" : ", ") + std::string("reel ") + std::to_string(cell.Reel + 1);
    }
    if (!moves.empty()) engine::ScreenListener::Get().Shown(ShownLinked, "the row's chips gather, leaving " + moves);
    ChipValidCount = LinkedCount();
    ChipValidEffectProcess();
    Recount();
    return result;
}

void SlotMachineController_Dadivaruva::CopyLabel(SymbolController& copy, const Cell& cell) {
    Label(copy);
    IconNumberAuto* label = LabelOf(copy);
    const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
    if (label == nullptr || !chip) return;
    const std::int32_t m = CellMultiplier(cell.Reel, cell.Row);
    const bool jackpot = RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id);
    if (m >= 1) {
        label->NumberSetAndEffect(slotdef::LinkedChips::Value(chip->Multiplier, jackpot, m, SeriesBet()), kLabelY,
                                  false, kLabelEffect);
    } else if (jackpot) {
        label->JackpotSet(chip->Name, kLabelY);
    } else {
        // Outside the linked group a value chip shows no value.
        label->NumberSetAndEffect(0, kLabelY, false, kLabelEffect);
    }
}

void SlotMachineController_Dadivaruva::Recount() {
    if (!CurReelSymbolResultStickyListDic) return;
    for (const auto& cell : StickyLayer.Copies()) {
        if (!IsLinked(cell.Reel, cell.Row)) continue;
        auto& slots = (*CurReelSymbolResultStickyListDic)[cell.Reel];
        if (static_cast<std::size_t>(cell.Row) >= slots.size() || !slots[static_cast<std::size_t>(cell.Row)]) continue;
        SymbolController& copy = *slots[static_cast<std::size_t>(cell.Row)];
        IconNumberAuto* label = LabelOf(copy);
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        if (label == nullptr || !chip) continue;
        const bool jackpot = RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id);
        label->NumberSetAndEffect(
            slotdef::LinkedChips::Value(chip->Multiplier, jackpot, CellMultiplier(cell.Reel, cell.Row), SeriesBet()),
            kLabelY, true, kLabelEffect);
    }
}

bool SlotMachineController_Dadivaruva::ReSpinLanded(const std::vector<Cell>& added) {
    const std::int32_t linked = LinkedCount();
    const bool grew = linked > ChipValidCount;
    if (grew) {
        ChipValidCount = linked;
        ChipValidEffectProcess();
    }
    // The server may raise the multipliers of the group's chips: each linked chip shows its value again.
    Recount();
    if (!added.empty() && !grew)
        engine::ScreenListener::Get().Shown(
            ShownLinked,
            std::to_string(added.size()) + (added.size() == 1 ? " chip" : " chips") + " held outside the linked group");
    return grew;
}

void SlotMachineController_Dadivaruva::FrameClear() {
    if (!CurSlotStickyReelsLineContainer) return;
    CurSlotStickyReelsLineContainer->SetActive(false);
    engine::Object::Destroy(CurSlotStickyReelsLineContainer.get());
    CurSlotStickyReelsLineContainer = nullptr;
}

void SlotMachineController_Dadivaruva::ChipValidEffectProcess() {
    FrameClear();
    engine::Transform* under = CurSlotStickyReels ? CurSlotStickyReels->transform() : transform();
    engine::GameObject* frame = engine::GameObject::Create(FrameName, under->gameObject());
    frame->transform()->SetSiblingIndex(1);
    CurSlotStickyReelsLineContainer = frame;
    const auto pieces = FramePieces([this](std::int32_t reel, std::int32_t row) { return IsLinked(reel, row); },
                                    Shared::Reels, Shared::Rows);
    std::string cells;
    for (const auto& piece : pieces) {
        const bool vertical = piece.At == FramePiece::Side::Left || piece.At == FramePiece::Side::Right;
        const auto& made = vertical ? ChipValidLineEffect_Vertical : ChipValidLineEffect_Horizontal;
        engine::GameObject* edge = made ? engine::GameObject::Instantiate(made.get(), frame->transform())
                                        : engine::GameObject::Create(piece.Name(), frame);
        edge->SetName(piece.Name());
        edge->SetActive(true);
        engine::Vector3 at;
        const auto& slots = (*CurReelSymbolResultStickyListDic)[piece.Reel];
        if (const auto& copy = slots[static_cast<std::size_t>(piece.Row)]) at = copy->transform()->localPosition();
        switch (piece.At) {
        case FramePiece::Side::Left: at.x += ChipValidLineEffectPos_Left; break;
        case FramePiece::Side::Right: at.x += ChipValidLineEffectPos_Right; break;
        case FramePiece::Side::Bottom: at.y += ChipValidLineEffectPos_Bottom; break;
        case FramePiece::Side::Top: at.y += ChipValidLineEffectPos_Top; break;
        }
        edge->transform()->SetLocalPosition(at);
    }
    for (std::int32_t row = Shared::Rows - 1; row >= 0; --row) {
        for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
            if (!IsLinked(reel, row)) continue;
            cells += (cells.empty() ? "" : ", ") + std::string("reel ") + std::to_string(reel + 1) + " row " +
                     std::to_string(Shared::Rows - row) + " x" + std::to_string(CellMultiplier(reel, row));
        }
    }
    engine::ScreenListener::Get().Shown(ShownLinked, std::to_string(ChipValidCount) + " chips linked (" + cells +
                                                         "), framed by " + std::to_string(pieces.size()) + " edges");
}

HoldCollection::Tally SlotMachineController_Dadivaruva::CollectionPlan(const std::vector<Cell>& cells, std::int64_t bet,
                                                                       HoldCollection::Results& results) const {
    std::vector<Cell> linked;
    for (const auto& cell : cells) {
        if (CellMultiplier(cell.Reel, cell.Row) >= 1) linked.push_back(cell);
    }
    // Rows from the top, each from the left.
    std::sort(linked.begin(), linked.end(),
              [](const Cell& a, const Cell& b) { return a.Row != b.Row ? a.Row > b.Row : a.Reel < b.Reel; });
    HoldCollection::Tally tally;
    const auto add = [&tally](const Cell& at, bool record, std::int64_t coins) {
        tally.Total += coins;
        tally.Visits.push_back({at, record, coins, tally.Total});
    };
    for (const auto& cell : linked) {
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        if (!chip) {
            add(cell, false, 0);
            continue;
        }
        const std::int32_t m = CellMultiplier(cell.Reel, cell.Row);
        const int tier = Shared::TierOf(chip->Id);
        add(cell, true, slotdef::LinkedChips::Value(chip->Multiplier, tier >= 0, m, bet));
        if (tier < 0) continue;
        // The pool the reply paid for this chip's cell (rows from the top).
        const std::int32_t index = cell.Reel + Shared::Reels * (Shared::Rows - 1 - cell.Row);
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto& result) {
            return result && result->type == tier && result->index == index;
        });
        if (found == results.end()) {
            AppUtilities::Debugger::Warn("Dadivaruva: the reply pays no pool for the jackpot chip on reel {0}, row {1}",
                                         cell.Reel, cell.Row);
            continue;
        }
        add(cell, true, (*found)->value);
        results.erase(found);
    }
    return tally;
}
