#include "tools/gameserver/maths/intrusion/MachineRules_Virada.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = MachineRules_Virada::Shared;

// The series' extension: the next spin's wild columns (reels as bits), the last spin's extra row (its length, then
// its ids), the last spin's scatter pay (times the whole bet), and the open wheel (a flag, its step, the feature's
// win).
enum Field : std::size_t {
    ColumnsField,
    ExtraCount,
    ExtraFirst,
    ScatterTimes = ExtraFirst + Shared::MaxExtraRow,
    WheelOpen,
    WheelStep,
    WheelWin,
    Fields
};

// Per mille of spins whose next spin shows wild columns, outside free spins and in them; of those, one in
// TwoColumnsIn shows two columns.
constexpr std::uint32_t BaseColumnChance = 120;
constexpr std::uint32_t FreeColumnChance = 300;
constexpr std::uint32_t TwoColumnsIn = 4;
// Per mille of spins that show an extra row, and its length by weight (1 to 7 symbols).
constexpr std::uint32_t ExtraRowChance = 100;
constexpr std::array<std::uint32_t, Shared::MaxExtraRow> ExtraLengths = {1, 2, 4, 4, 3, 2, 1};
// The extra row's symbols: the plain ones, one in ExtraScatterIn a scatter.
constexpr std::int32_t LastPlain = 10;
constexpr std::uint32_t ExtraScatterIn = 8;

void Sized(SeriesState& state) {
    if (state.Extension.size() != Fields) state.Extension.assign(Fields, 0);
}

std::uint32_t Weighted(const std::array<std::uint32_t, Shared::MaxExtraRow>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::uint32_t pick = random.Below(sum);
    for (std::uint32_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return static_cast<std::uint32_t>(weights.size() - 1);
}

std::int64_t DrawColumns(int reels, bool inFree, SpinRandom& random) {
    if (reels < 1 || random.Below(1000) >= (inFree ? FreeColumnChance : BaseColumnChance)) return 0;
    const int count = reels > 1 && random.Below(TwoColumnsIn) == 0 ? 2 : 1;
    std::int64_t bits = 0;
    while (std::popcount(static_cast<std::uint64_t>(bits)) < count)
        bits |= std::int64_t{1} << random.Below(static_cast<std::uint32_t>(reels));
    return bits;
}

// The scatter pay of `count` scatters, times the whole bet: the pay row that count takes, read as every scatter's.
std::int64_t ScatterPayOf(const MachineDefinition& definition, int count) {
    const auto* scatter = definition.ScatterSymbol();
    return scatter ? scatter->RowPayFor(count) : 0;
}

void CloseWheel(SeriesState& state) {
    Sized(state);
    state.Extension[WheelOpen] = 0;
    state.Extension[WheelStep] = 0;
    state.Extension[WheelWin] = 0;
}

void RequireWheel(const SeriesState& state) {
    if (!MachineRules_Virada::OpenWheel(state) || state.FreeLeft <= 0) throw FeatureRefused("no step wheel waits");
}

// Puts the wild columns and the extra row's symbols on its windows; the simulation of the return takes the wheel
// at its mean pay.
PlayParts ViradaParts() {
    auto parts = PlayParts::Placing(PlayParts::Ids(1, LastPlain, {Shared::WildId, Shared::ScatterId}));
    parts.ExpectedFeatureGame = MachineRules_Virada::ExpectedWheelPay;
    return parts;
}

}  // namespace

MachineRules_Virada::MachineRules_Virada() : MachineRules(ViradaParts()) {}

std::vector<std::int32_t> MachineRules_Virada::NextColumns(const SeriesState& state) {
    std::vector<std::int32_t> reels;
    if (state.Extension.size() != Fields) return reels;
    for (std::int32_t reel = 0; reel < SeriesState::ExtensionReels; ++reel)
        if ((state.Extension[ColumnsField] >> reel) & 1) reels.push_back(reel);
    return reels;
}

std::vector<std::int32_t> MachineRules_Virada::ExtraRow(const SeriesState& state) {
    std::vector<std::int32_t> row;
    if (state.Extension.size() != Fields) return row;
    const auto count = std::clamp<std::int64_t>(state.Extension[ExtraCount], 0, Shared::MaxExtraRow);
    for (std::int64_t i = 0; i < count; ++i)
        row.push_back(static_cast<std::int32_t>(state.Extension[ExtraFirst + static_cast<std::size_t>(i)]));
    return row;
}

std::optional<MachineRules_Virada::Wheel> MachineRules_Virada::OpenWheel(const SeriesState& state) {
    if (state.Extension.size() != Fields || state.Extension[WheelOpen] == 0) return std::nullopt;
    return Wheel{static_cast<std::int32_t>(state.Extension[WheelStep]), state.Extension[WheelWin]};
}

MachineRules_Virada::WheelSpin MachineRules_Virada::SpinWheel(SeriesState& state, std::int64_t bet, SpinRandom& random,
                                                              ChipJackpots& pools) {
    RequireWheel(state);
    const Wheel wheel = *OpenWheel(state);
    WheelSpin spin;
    spin.Step = wheel.Step;
    spin.Index = static_cast<std::int32_t>(random.Below(Shared::Sectors));
    spin.Win = wheel.Win;
    const auto item = Shared::ItemAt(wheel.Step, spin.Index);
    switch (item.What) {
    case Shared::Kind::Multiplier:
        spin.Win += item.Value * bet;
        if (wheel.Step + 1 < Shared::Steps) {
            state.Extension[WheelStep] = wheel.Step + 1;
            state.Extension[WheelWin] = spin.Win;
            return spin;
        }
        // The last step's multiplier: the free spins the trigger won are played.
        break;
    case Shared::Kind::FreeSpins: state.FreeLeft = item.Value; break;
    case Shared::Kind::Jackpot:
        spin.Win += pools.Pay(item.Value, bet);
        spin.Jackpot = true;
        break;
    }
    CloseWheel(state);
    spin.Paid = spin.Win;
    if (spin.Jackpot) {
        // The jackpot ends the series: no free spin is played.
        state.FreeLeft = 0;
        state.FreeDone = 0;
        state.FreeWon = 0;
        state.FeatureMode = 0;
    } else {
        state.FeatureMode = Shared::WheelSettledType;
        state.FreeWon += spin.Win;
    }
    return spin;
}

std::optional<double> MachineRules_Virada::ExpectedWheelPay(const SeriesState& state, ChipJackpots& pools) {
    const auto wheel = OpenWheel(state);
    if (!wheel || state.FreeLeft <= 0 || wheel->Step < 0 || wheel->Step >= Shared::Steps) return std::nullopt;
    // From the last step down: what the spins from a step on add to the win, each sector equally likely. A
    // multiplier adds its bets and moves on (the last step's pays there); free spins add nothing; a jackpot its pool.
    double after = 0.0;
    for (std::int32_t step = Shared::Steps - 1; step >= wheel->Step; --step) {
        double sum = 0.0;
        for (std::int32_t sector = 0; sector < Shared::Sectors; ++sector) {
            const auto item = Shared::ItemAt(step, sector);
            switch (item.What) {
            case Shared::Kind::Multiplier: sum += static_cast<double>(item.Value * state.Bet) + after; break;
            case Shared::Kind::FreeSpins: break;
            case Shared::Kind::Jackpot: sum += static_cast<double>(pools.Pay(item.Value, state.Bet)); break;
            }
        }
        after = sum / Shared::Sectors;
    }
    return static_cast<double>(wheel->Win) + after;
}

bool MachineRules_Virada::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state,
                                         SpinRandom&) const {
    if (!AwaitsType(state)) return false;
    // A free spin asked for while the wheel is open: the wheel is left, with the trigger's spins and nothing won.
    CloseWheel(state);
    state.FeatureMode = Shared::WheelSettledType;
    return true;
}

void MachineRules_Virada::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window, bool,
                                              SpinRandom&) const {
    for (const auto reel : NextColumns(state)) {
        if (reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            if (cell != Grid::NoSymbol) cell = Shared::WildId;
        }
    }
}

void MachineRules_Virada::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                    ChipJackpots&, SpinOutcome& out) const {
    Sized(state);
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    if (inFree && state.Extension[WheelOpen] != 0) {
        // A free spin played with the wheel open: the wheel is left, with the trigger's spins and nothing won.
        CloseWheel(state);
        state.FeatureMode = Shared::WheelSettledType;
    }
    // The extra row of this spin: its scatters count with the window's.
    std::array<std::int32_t, Shared::MaxExtraRow> row{};
    std::size_t length = 0;
    if (random.Below(1000) < ExtraRowChance) {
        length = Weighted(ExtraLengths, random) + 1;
        for (std::size_t i = 0; i < length; ++i) {
            const bool scatter = random.Below(ExtraScatterIn) == 0;
            row[i] = scatter ? Shared::ScatterId : 1 + static_cast<std::int32_t>(random.Below(LastPlain));
            state.Extension[ExtraFirst + i] = row[i];
        }
    }
    state.Extension[ExtraCount] = static_cast<std::int64_t>(length);
    const int count = Shared::ScatterCount(out.Pays.ScatterCount, std::span(row.data(), length));
    if (count != out.Pays.ScatterCount) {
        out.Pays.ScatterCount = count;
        out.Pays.ScatterPay = ScatterPayOf(definition, count);
        out.Win -= out.ScatterWin;
        out.ScatterWin = out.Pays.ScatterPay * out.Bet;
        out.Win += out.ScatterWin;
        out.Pays.FreeSpins = definition.ScatterFreeSpinsFor(count, inFree);
    }
    state.Extension[ScatterTimes] = out.Pays.ScatterPay;
    // A base-game trigger opens the wheel.
    if (!inFree && out.Pays.FreeSpins > 0) {
        state.Extension[WheelOpen] = 1;
        state.Extension[WheelStep] = 0;
        state.Extension[WheelWin] = 0;
    }
    // The next spin's columns, for the kind of spin it will be (the series moves on after this).
    const bool nextFree = out.Pays.FreeSpins > 0 || (inFree && state.FreeLeft > 1);
    state.Extension[ColumnsField] = DrawColumns(definition.ReelCount(), nextFree, random);
}

void MachineRules_Virada::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    next->first_theme_reels = NextColumns(after);
    reply.rudev_intrusion_result_list = {next};
    reply.extra_row = ExtraRow(after);
    const std::int64_t times = after.Extension.size() == Fields ? after.Extension[ScatterTimes] : 0;
    if (times > 0) {
        auto pay = std::make_shared<ProtoMessage::LinePay>();
        pay->type = Shared::ScatterId;
        pay->value = static_cast<std::int32_t>(times);
        pay->index = -1;
        reply.line_pay.push_back(pay);
    }
}

void MachineRules_Virada::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    next->first_theme_reels = NextColumns(state);
    reply.rudev_intrusion_result_list = {next};
}

MachineRules::FeatureAnswer MachineRules_Virada::Feature(const FeatureCall& call, const MachineDefinition&,
                                                         SeriesState& state) const {
    FeatureAnswer answer;
    answer.NotStored = "step wheel not stored";
    if (call.Command == ConfigCommand) {
        RequireWheel(state);
        const Wheel wheel = *OpenWheel(state);
        auto reply = std::make_shared<ProtoMessage::ViradaFeatureConfig>();
        for (const auto step : Shared::SpinMap) reply->spin_map.emplace_back(step);
        reply->step = wheel.Step;
        reply->win = wheel.Win;
        answer.Reply = reply;
        return answer;
    }
    if (call.Command != WheelCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    // The server hands in its pools; without them (a test's call) they pay at their bases.
    BasePools bases(Shared::Tiers);
    const WheelSpin spin = SpinWheel(state, state.Bet, call.Random, call.Pools ? *call.Pools : bases);
    auto reply = std::make_shared<ProtoMessage::ViradaFeatureResp>();
    reply->index = spin.Index;
    reply->step = spin.Step;
    reply->win = spin.Win;
    answer.Reply = reply;
    if (spin.Paid && *spin.Paid > 0) {
        answer.Credit = *spin.Paid;
        if (spin.Jackpot) answer.Cause = JackpotCause;
    }
    return answer;
}

std::int64_t MachineRules_Virada::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                                      ChipJackpots& pools) const {
    std::int64_t paid = 0;
    while (OpenWheel(state) && state.FreeLeft > 0) {
        const auto spin = SpinWheel(state, state.Bet, random, pools);
        if (spin.Paid) paid += *spin.Paid;
    }
    return paid;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Virada() {
    return {
        .Code = slotdef::Rules_Virada::Code,
        .Rules = Made<MachineRules_Virada>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Virada::JackpotPools, PoolReplies::Plain<ProtoMessage::ViradaJackpot>)};
}
}  // namespace slotmaths
