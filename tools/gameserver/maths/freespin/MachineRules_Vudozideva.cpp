#include "tools/gameserver/maths/freespin/MachineRules_Vudozideva.h"

#include <algorithm>
#include <numeric>

#include "slotdef/freespin/Rules_Vudozideva.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Vudozideva;

// The type a window of these cells wins by its scatters of each kind; 0 for none.
template <class Cells>
std::int32_t TypeOfCells(const Cells& cells) {
    const auto wildBonus = std::count(cells.begin(), cells.end(), Rules::WildBonusId);
    const auto cashBonus = std::count(cells.begin(), cells.end(), Rules::CashBonusId);
    return Rules::TypeWon(static_cast<int>(wildBonus), static_cast<int>(cashBonus));
}

std::int64_t QueuedSpins(const std::vector<std::int32_t>& queue) {
    return std::accumulate(queue.begin(), queue.end(), std::int64_t{0},
                           [](std::int64_t sum, std::int32_t type) { return sum + Rules::RunLength(type); });
}

// Each scatter kind's own row for its own count (the row its tip shows), times the whole bet.
std::int64_t ScatterPayOf(const MachineDefinition& definition, const Grid& window) {
    std::int64_t pay = 0;
    for (const std::int32_t kind : {Rules::WildBonusId, Rules::CashBonusId}) {
        const auto* symbol = definition.SymbolOf(kind);
        const auto count = std::count(window.Cells.begin(), window.Cells.end(), kind);
        if (symbol != nullptr && count > 0) pay += symbol->RowPayFor(static_cast<int>(count));
    }
    return pay;
}

}  // namespace

MachineRules_Vudozideva::MachineRules_Vudozideva(std::string_view definitionText)
    : cash_(Rules::CashTableOf(definitionText)) {}

std::vector<std::int32_t> MachineRules_Vudozideva::Queue(const SeriesState& state) {
    std::vector<std::int32_t> queue;
    for (const auto entry : state.Extension) {
        if (!Rules::IsType(static_cast<std::int32_t>(entry))) return {};
        queue.push_back(static_cast<std::int32_t>(entry));
    }
    // The queued runs are part of the spins left; a queue longer than them is not this series'.
    return QueuedSpins(queue) <= state.FreeLeft ? queue : std::vector<std::int32_t>{};
}

std::int32_t MachineRules_Vudozideva::RunLeft(const SeriesState& state) {
    return state.FreeLeft - static_cast<std::int32_t>(QueuedSpins(Queue(state)));
}

std::int32_t MachineRules_Vudozideva::NextType(const SeriesState& state) {
    const auto queue = Queue(state);
    return RunLeft(state) <= 0 && !queue.empty() ? queue.front() : state.FeatureMode;
}

bool MachineRules_Vudozideva::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                         bool, Strips& strips) const {
    // Cash-wild runs spin the normal strips; the others are the definition's own choice.
    if (!inFree || Rules::UsesFreeStrips(NextType(state))) return false;
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) strips[reel] = definition.Reels[reel].Strip;
    return true;
}

void MachineRules_Vudozideva::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState&,
                                       bool, const Evaluation&, std::int64_t&, std::int64_t& scatterPay) const {
    // In place of the evaluator's pay of both kinds counted together.
    scatterPay = ScatterPayOf(definition, window);
}

void MachineRules_Vudozideva::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    // The evaluation's scatter pay is the one the spin paid (Multiply).
    out.Pays.ScatterPay = ScatterPayOf(definition, out.Window);
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    if (!inFree) {
        state.Extension.clear();
    } else if (const auto queue = Queue(state); RunLeft(state) <= 0 && !queue.empty()) {
        // The first spin of the next queued run.
        state.FeatureMode = queue.front();
        state.Extension.assign(queue.begin() + 1, queue.end());
    } else {
        state.Extension.assign(queue.begin(), queue.end());
    }
    if (inFree && Rules::CarriesCash(state.FeatureMode)) {
        const auto& cells = out.Window.Cells;
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (cells[cell] != Rules::WildId) continue;
            const auto draw = cash_.Sum > 0 ? random.Below(static_cast<std::uint32_t>(cash_.Sum)) : 0u;
            const std::int32_t multiplier = cash_.Pick(static_cast<std::int32_t>(draw));
            if (multiplier <= 0) continue;
            ProtoMessage::WildMultiplier mark;
            mark.multiplier = multiplier;
            mark.index = static_cast<std::int32_t>(cell);
            out.CellMarks.push_back(mark);
            out.Win += multiplier * out.Bet;
        }
    }
    // Free spins follow the kinds that reached three, each kind on its own; their count is the run of the type.
    const std::int32_t won = TypeOfCells(out.Window.Cells);
    out.Pays.FreeSpins = Rules::RunLength(won);
    if (inFree && won > 0) state.Extension.push_back(won);
}

std::int32_t MachineRules_Vudozideva::AwardedFeatureMode(const MachineDefinition&, const Grid& window) const {
    return TypeOfCells(window.Cells);
}

void MachineRules_Vudozideva::WriteSpin(std::int32_t, ProtoMessage::SpinResp& reply) const {
    // A trigger during free spins names the type it queued, not the running one.
    reply.feature_mode = TypeOfCells(reply.element);
}

void MachineRules_Vudozideva::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (state.FreeLeft <= 0) return;
    auto queue = Queue(state);
    std::int32_t left = RunLeft(state), type = state.FeatureMode;
    if (left <= 0 && !queue.empty()) {
        // Between runs: the next queued run is the one a re-entering player resumes.
        type = queue.front();
        left = Rules::RunLength(type);
        queue.erase(queue.begin());
    }
    reply.left_free_spin_number = left;
    reply.feature_mode = type;
    reply.forest_free_game_types = queue;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vudozideva() {
    return {.Code = slotdef::Rules_Vudozideva::Code, .Rules = Made<MachineRules_Vudozideva>};
}
}  // namespace slotmaths
