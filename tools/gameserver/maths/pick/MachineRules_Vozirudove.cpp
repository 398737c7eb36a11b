#include "tools/gameserver/maths/pick/MachineRules_Vozirudove.h"

#include <algorithm>
#include <memory>
#include <string>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Vozirudove;
using Rules = MachineRules_Vozirudove;

// The middle reels a wild column or a wild-reels pick may cover.
constexpr std::array<std::int32_t, 3> MiddleReels = {{1, 2, 3}};

// `count` of the middle reels, drawn without repeats, as bits.
std::int64_t DrawMiddleReels(std::size_t count, SpinRandom& random) {
    auto reels = MiddleReels;
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < count && i < reels.size(); ++i) {
        const auto at = i + random.Below(static_cast<std::uint32_t>(reels.size() - i));
        std::swap(reels[i], reels[at]);
        bits |= std::int64_t{1} << reels[i];
    }
    return bits;
}

// The pick game's replies go out in this machine's own field.
template <class Reply>
void MovePickGame(Reply& reply) {
    if (!reply.deduzeze_jackpot_result) return;
    auto result = std::make_shared<ProtoMessage::JackpotSelectResult>();
    result->types = reply.deduzeze_jackpot_result->types;
    result->selected = reply.deduzeze_jackpot_result->selected;
    reply.jackpot_select_result = result;
    reply.deduzeze_jackpot_result.reset();
}

}  // namespace

PickGame::Settings MachineRules_Vozirudove::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    s.MinBets = MinBets;
    s.Offset = Fields;
    return s;
}

MachineRules_Vozirudove::MachineRules_Vozirudove()
    : PickMachineRules(Settings(), {1, Shared::JackpotPickCommand, Shared::PoolCommand},
                       PlayParts::Placing(PlayParts::Ids(1, 9, {Shared::Wild}))) {}

std::int64_t MachineRules_Vozirudove::Kept(const SeriesState& state, Field field) {
    return field < state.Extension.size() ? state.Extension[field] : 0;
}

void MachineRules_Vozirudove::Keep(SeriesState& state, Field field, std::int64_t value) {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    state.Extension[field] = value;
}

std::int32_t MachineRules_Vozirudove::FaceOf(const SeriesState& state) {
    const auto face = Kept(state, Face);
    return face > 0 ? static_cast<std::int32_t>(face) : Shared::DefaultMysteryFace;
}

std::vector<std::int32_t> MachineRules_Vozirudove::ReelsOf(std::int64_t bits) {
    std::vector<std::int32_t> reels;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        if ((bits >> reel) & 1) reels.push_back(reel);
    }
    return reels;
}

bool MachineRules_Vozirudove::OwesRetriggerWheel(const SeriesState& state) {
    return !AwaitsType(state) && state.FreeLeft > 0 && Kept(state, OwedAdded) > 0;
}

bool MachineRules_Vozirudove::OwesWheel(const SeriesState& state) {
    return AwaitsType(state) || OwesRetriggerWheel(state);
}

std::int32_t MachineRules_Vozirudove::DrawWheel(SpinRandom& random) {
    return Shared::WheelCounts[random.Weighted(WheelWeights)];
}

std::shared_ptr<ProtoMessage::EvilPickResp> MachineRules_Vozirudove::PickOf(const SeriesState& state) {
    const auto pick = Kept(state, PickKept);
    const bool owed = OwesRetriggerWheel(state);
    if (pick <= 0 && !owed) return nullptr;
    auto resp = std::make_shared<ProtoMessage::EvilPickResp>();
    if (pick > 0 && pick <= Shared::WildReelsIndex) resp->multiplier = Shared::PickSets[static_cast<std::size_t>(pick - 1)];
    if (pick == Shared::WildReelsIndex + 1) resp->wild_reels = ReelsOf(Kept(state, PickReels));
    resp->to_pick = owed;
    return resp;
}

void MachineRules_Vozirudove::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                  bool inFree, SpinRandom& random) const {
    const auto face = FaceOf(state);
    for (auto& cell : window.Cells) {
        if (cell == Shared::Mystery) cell = face;
    }
    if (inFree) {
        if (Kept(state, PickKept) == Shared::WildReelsIndex + 1) window.FillReels(ReelsOf(Kept(state, PickReels)), Shared::Wild);
        return;
    }
    // Drawn on every base spin, so that the draws after it do not hang on the columns.
    const bool columns = random.Below(1000) < ColumnOdds;
    const auto count = random.Weighted(ColumnCounts) + 1;
    const auto bits = DrawMiddleReels(count, random);
    if (columns) window.FillReels(ReelsOf(bits), Shared::Wild);
}

void MachineRules_Vozirudove::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state,
                                          bool inFree) const {
    // The base spin's wild columns: the reels the window shows wild as a whole.
    std::int64_t bits = 0;
    for (int reel = 0; reel < window.Reels && !inFree; ++reel) {
        bool whole = window.Rows > 0;
        for (int row = 0; row < window.Rows; ++row) whole = whole && window.At(reel, row) == Shared::Wild;
        if (whole) bits |= std::int64_t{1} << reel;
    }
    Keep(state, Columns, bits);
}

void MachineRules_Vozirudove::Multiply(const MachineDefinition&, const Grid&, const SeriesState& state, bool inFree,
                                       const Evaluation&, std::int64_t& units, std::int64_t& scatterPay) const {
    const auto pick = Kept(state, PickKept);
    if (!inFree || pick < 1 || pick > Shared::WildReelsIndex) return;
    const std::int64_t times = Shared::PickSets[static_cast<std::size_t>(pick - 1)];
    units *= times;
    scatterPay *= times;
}

void MachineRules_Vozirudove::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const bool retrigger = inFree && out.Pays.FreeSpins > 0;
    if (!inFree) {
        // A base spin plays no pick; a bar the last spin filled empties once its game has been played.
        Keep(state, PickKept, 0);
        Keep(state, PickReels, 0);
        Keep(state, FeatureCount, 0);
        Keep(state, OwedAdded, 0);
        if (Kept(state, Energy) >= FullEnergy && !Pick().Pending(state)) {
            Keep(state, Energy, 0);
            Keep(state, Gathered, 0);
        }
        if (Kept(state, Energy) < FullEnergy) {
            // Each unit the bar takes comes with the spin's bet, so a full bar holds its mean bet times its units.
            const std::int64_t landed = std::count(out.Window.Cells.begin(), out.Window.Cells.end(), Shared::Energy);
            const std::int64_t taken = std::min<std::int64_t>(landed, FullEnergy - Kept(state, Energy));
            Keep(state, Gathered, Kept(state, Gathered) + out.Bet * taken);
            Keep(state, Energy, Kept(state, Energy) + taken);
        }
        // The pick pays at the full bar's mean bet, the bet its pools show (the spin's when no bet was gathered).
        const std::int64_t barBet = Shared::BarBet(Kept(state, Gathered), out.Bet, FullEnergy, Kept(state, Energy));
        if (Kept(state, Energy) >= FullEnergy && Pick().Open(state, barBet > 0 ? barBet : out.Bet, random))
            out.PickGame = Pick().Result(state);
    } else {
        // A retrigger's wheel not spun before this spin: its spins, already in the series, keep the pick in force
        // as the wheel's count would have (the client adds the award it was told to the same count).
        if (!AwaitsType(state)) Keep(state, FeatureCount, Kept(state, FeatureCount) + Kept(state, OwedAdded));
        Keep(state, OwedAdded, 0);
        const auto feature = Kept(state, FeatureCount);
        if (feature >= 1) {
            Keep(state, FeatureCount, feature - 1);
        } else if (!retrigger) {
            Keep(state, PickKept, 0);
            Keep(state, PickReels, 0);
        }
        if (state.FreeLeft <= 1 && !retrigger) {
            Keep(state, PickKept, 0);
            Keep(state, PickReels, 0);
            Keep(state, FeatureCount, 0);
        }
    }
    // The spin's award is the wheel's count, drawn now and kept until "evilFeature" shows it.
    if (out.Pays.FreeSpins > 0) {
        out.Pays.FreeSpins = DrawWheel(random);
        Keep(state, OwedAdded, out.Pays.FreeSpins);
    }
    const auto next = MysteryFaces[random.Weighted(MysteryWeights)];
    Keep(state, Face, next);
    out.WheelStops = {next};
}

void MachineRules_Vozirudove::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    MovePickGame(reply);
    reply.rudev_first_theme = static_cast<std::int32_t>(std::min(Kept(after, Energy), FullEnergy));
    reply.bonus = Kept(after, Gathered);
    reply.gold_positions = ReelsOf(Kept(after, Columns));
}

void MachineRules_Vozirudove::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    MovePickGame(reply);
    const bool played = Kept(state, Energy) >= FullEnergy && !Pick().Pending(state);
    reply.whales_gold_probability = static_cast<std::int32_t>(FullEnergy);
    reply.pepper_count = played ? 0 : static_cast<std::int32_t>(Kept(state, Energy));
    reply.mini_game_bet = played ? 0 : Kept(state, Gathered);
    reply.rand_element = {FaceOf(state)};
    reply.evil_pick_resp = PickOf(state);
    reply.respin_left_count = state.FreeLeft > 0 ? static_cast<std::int32_t>(Kept(state, FeatureCount)) : 0;
    // A retrigger's wheel still owed: the spins left without its count, which the wheel adds.
    if (OwesRetriggerWheel(state))
        reply.left_free_spin_number = std::max<std::int32_t>(0, state.FreeLeft - static_cast<std::int32_t>(Kept(state, OwedAdded)));
}

std::vector<std::string> MachineRules_Vozirudove::FeatureCommands() const {
    return {Shared::JackpotPickCommand, Shared::PickCommand, Shared::WheelCommand};
}

bool MachineRules_Vozirudove::DrawPick(SeriesState& state, SpinRandom& random) {
    if (state.FreeLeft <= 0 || AwaitsType(state)) return false;
    if (Kept(state, PickKept) > 0) return true;
    const auto index = random.Weighted(PickWeights);
    if (static_cast<std::int32_t>(index) == Shared::WildReelsIndex) {
        Keep(state, PickReels, DrawMiddleReels(random.Weighted(WildReelCounts) + 1, random));
    } else {
        Keep(state, PickReels, 0);
    }
    Keep(state, PickKept, static_cast<std::int64_t>(index) + 1);
    return true;
}

std::int32_t MachineRules_Vozirudove::SpinWheel(SeriesState& state, SpinRandom& random) {
    if (!OwesWheel(state)) return 0;
    auto count = static_cast<std::int32_t>(Kept(state, OwedAdded));
    Keep(state, OwedAdded, 0);
    if (AwaitsType(state)) {
        // A series stored before its trigger kept the count plays the wheel drawn now.
        if (count <= 0) {
            count = DrawWheel(random);
            state.FreeLeft = count;
        }
        state.FeatureMode = 1;
        return count;
    }
    // The retrigger's spins, already in the series, keep the pick in force.
    Keep(state, FeatureCount, Kept(state, FeatureCount) + count);
    return count;
}

MachineRules::FeatureAnswer MachineRules_Vozirudove::Feature(const FeatureCall& call, const MachineDefinition& definition,
                                                             SeriesState& state) const {
    FeatureAnswer answer;
    if (call.Command == Shared::PickCommand) {
        if (!DrawPick(state, call.Random)) throw FeatureRefused("no free spin to pick for");
        auto reply = PickOf(state);
        reply->to_pick = false;
        answer.Reply = reply;
        return answer;
    }
    if (call.Command == Shared::WheelCommand) {
        const auto count = SpinWheel(state, call.Random);
        if (count <= 0) throw FeatureRefused("no wheel to spin");
        auto reply = std::make_shared<ProtoMessage::CommonInteger>();
        reply->value = count;
        answer.Reply = reply;
        return answer;
    }
    return PickMachineRules::Feature(call, definition, state);
}

void MachineRules_Vozirudove::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    SpinWheel(state, random);
    DrawPick(state, random);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vozirudove() {
    using Shared = slotdef::Rules_Vozirudove;
    return {
        .Code = Shared::Code,
        .Rules = Made<MachineRules_Vozirudove>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Vozirudove::JackpotPools, PoolReplies::Diamond),
        .Pays = MachineEntry::ListedPays::BaseSpins,
        // A broadcast's picture shows the spin's wild columns.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            message.dozivuv_wild_reels = reply.gold_positions;
        }};
}
}  // namespace slotmaths
