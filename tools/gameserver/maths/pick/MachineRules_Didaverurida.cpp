/*
 * Runs a machine whose free spins wait until the player picks their kind, each kind spinning on
 * strips with its own number of added wilds. The constructor builds the strips of all kinds once,
 * and the later methods only read them. Choose records the choice in the series state as
 * FeatureMode and FreeLeft, and SpinStrips turns FeatureMode back into a strip set on each free
 * spin. Beside this a jackpot pick game, held in pick_, is opened by chance in AfterSpin, answered
 * through Feature and played out at once in simulation.
 */
#include "tools/gameserver/maths/pick/MachineRules_Didaverurida.h"

#include <algorithm>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

// `strip` with `wilds` wild cells put in at even spaces.
std::vector<std::int32_t> WithWilds(const std::vector<std::int32_t>& strip, int wilds, std::int32_t wild) {
    std::vector<std::int32_t> grown;
    grown.reserve(strip.size() + static_cast<std::size_t>(wilds));
    const std::size_t length = strip.size();
    // For 10 cells and 3 wilds the wilds go in before cells 2, 5 and 7, which gives 13 cells with
    // wilds at places 2, 6 and 9. The inner loop is a while because a short strip can owe several
    // at once: with 2 cells and 5 wilds, two go before cell 0 and three before cell 1.
    int put = 0;
    for (std::size_t at = 0; at < length; ++at) {
        // The wilds due before this cell: the n-th goes in before cell n x length / (wilds + 1).
        while (put < wilds && static_cast<std::size_t>(put + 1) * length / static_cast<std::size_t>(wilds + 1) <= at) {
            grown.push_back(wild);
            ++put;
        }
        grown.push_back(strip[at]);
    }
    // Only an empty strip gets here with wilds left over: otherwise the last one is due before a
    // cell that exists, as wilds x length / (wilds + 1) is below length.
    for (; put < wilds; ++put) grown.push_back(wild);
    return grown;
}

}  // namespace

PickGame::Settings MachineRules_Didaverurida::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    // Offset keeps its default, since these rules store no numbers of their own in the extension.
    return s;
}

MachineRules_Didaverurida::MachineRules_Didaverurida(std::string_view definitionText) : pick_(Settings()) {
    const auto definition = MachineDefinition::Parse(definitionText);
    std::int32_t wild = -1;
    for (const auto& symbol : definition.Symbols()) {
        // If several symbols have the wild type, the last one listed is used. Id 0 is accepted, as
        // -1 marks "none found".
        if (symbol.Type == Wild) wild = symbol.Id;
    }
    if (wild < 0)
        throw DefinitionError("machine " + std::to_string(slotdef::Rules_Didaverurida::Code) +
                              " needs a wild symbol for its free-spin kinds");
    const int reels = definition.ReelCount();
    for (std::int32_t kind = 0; kind < Shared::SpinKinds; ++kind) {
        auto& strips = kinds_[static_cast<std::size_t>(kind)];
        const int wilds = Shared::WildsAdded[static_cast<std::size_t>(kind)];
        for (int reel = 0; reel < reels; ++reel) {
            const auto& r = definition.Reels[static_cast<std::size_t>(reel)];
            // Kind 0 is the normal strip set with nothing added. It is listed in the room reply,
            // but SpinStrips never hands it out.
            if (kind == 0) {
                strips.push_back(r.Strip);
                continue;
            }
            // The kind's wilds dealt over the reels but the first in turn, reel 1 first: with no wild on reel 0
            // every way's first cell is the symbol it pays, so no two wins share a way.
            const int dealt = reels - 1;
            // With 5 reels and 10 wilds, four reels share them: 10 / 4 = 2 each, and the remainder
            // of 2 gives reels 1 and 2 a third one. The tests in front keep the division from
            // running with a divisor of 0.
            const int onReel = reel == 0 || dealt < 1 ? 0 : wilds / dealt + (reel - 1 < wilds % dealt ? 1 : 0);
            strips.push_back(WithWilds(r.FreeStrip.empty() ? r.Strip : r.FreeStrip, onReel, wild));
        }
    }
}

const MachineRules::Strips& MachineRules_Didaverurida::KindStrips(std::int32_t kind) const {
    // A kind out of range gets the nearest set instead of reading past the array.
    return kinds_[static_cast<std::size_t>(std::clamp(kind, 0, Shared::Kinds))];
}

bool MachineRules_Didaverurida::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                           Strips& strips) const {
    const std::int32_t kind = inFree ? Shared::KindOf(state.FeatureMode) : 0;
    // Free spins whose kind was never chosen play the definition's free-spin strips.
    if (kind == 0) return false;
    const auto& chosen = KindStrips(kind);
    strips.resize(chosen.size());
    for (std::size_t reel = 0; reel < chosen.size(); ++reel) strips[reel].assign(chosen[reel].begin(), chosen[reel].end());
    return true;
}

void MachineRules_Didaverurida::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                          ChipJackpots&, SpinOutcome& out) const {
    // Drawn on every spin, so that the draws a spin makes do not hang on a pending game.
    if (random.Below(PickOdds) != 0) return;
    // The result is read from the state, so it has to follow Open; when Open returns false the
    // outcome carries no pick game.
    if (pick_.Open(state, out.Bet, random)) out.PickGame = pick_.Result(state);
}

void MachineRules_Didaverurida::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.strip_info.clear();
    // The strips do not depend on the bet, so the same sets are repeated for every bet level. The
    // set of a level and kind stands at level x SpinKinds + kind, an order the loops must keep.
    for (std::int32_t level = 0; level < Shared::BetLevels; ++level) {
        for (std::int32_t kind = 0; kind < Shared::SpinKinds; ++kind) {
            auto set = std::make_shared<ProtoMessage::StripInfo>();
            for (const auto& strip : KindStrips(kind)) set->strip.push_back(IdText::Join(strip));
            reply.strip_info.push_back(std::move(set));
        }
    }
    reply.deduzeze_jackpot_result = pick_.Result(state);
}

ProtoMessage::DeduzezeFeatureResp MachineRules_Didaverurida::Choose(std::int32_t mode, SeriesState& state,
                                                                    SpinRandom& random) const {
    // Both checks come before any change, so a refused choice leaves the series as it was and the
    // player can choose again.
    if (!AwaitsType(state)) throw FeatureRefused("no free spins wait for their kind");
    if (mode < 1 || mode > Shared::GoldMode) throw FeatureRefused("no such free-spin choice: " + std::to_string(mode));
    ProtoMessage::DeduzezeFeatureResp reply;
    std::int32_t kind = mode;
    std::int32_t games = 0;
    if (mode == Shared::GoldMode) {
        // Gold draws one of the kinds 1 to Kinds with equal chance, then the number of games from
        // that kind's own count.
        kind = 1 + static_cast<std::int32_t>(random.Below(Shared::Kinds));
        const std::int32_t own = Shared::FreeGames[static_cast<std::size_t>(kind)];
        // Gold gives the kind's games and up to half as many again.
        games = own + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(own / 2 + 1)));
        // Direct choices are stored as 1 to GoldMode - 1 and gold ones above GoldMode, so the
        // state still tells how the kind was reached. SpinStrips gets the kind through KindOf,
        // which has to match this coding.
        state.FeatureMode = Shared::GoldMode + kind;
    } else {
        games = Shared::FreeGames[static_cast<std::size_t>(kind)];
        state.FeatureMode = kind;
    }
    // Sets the count, adding nothing to what was there before.
    state.FreeLeft = games;
    reply.free_spin_count = games;
    // The reply names the wilds added and not the kind, also when gold drew it.
    reply.wild_count = Shared::WildsAdded[static_cast<std::size_t>(kind)];
    return reply;
}

MachineRules::FeatureAnswer MachineRules_Didaverurida::Feature(const FeatureCall& call, const MachineDefinition&,
                                                               SeriesState& state) const {
    FeatureAnswer answer;
    if (call.Command == ChoiceCommand) {
        const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DeduzezeFeatureReq>(call.Request);
        answer.Reply = std::make_shared<ProtoMessage::DeduzezeFeatureResp>(Choose(request->feature_mode, state, call.Random));
        return answer;
    }
    // Any other command is refused before the state or the pools are touched.
    if (call.Command != PickCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    return PickMachineRules::Answered(pick_.PickRequest(state, call.Request, call.Pools));
}

void MachineRules_Didaverurida::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    // Choose throws when no choice is due, so this test lets a simulation call the method after
    // any spin.
    if (!AwaitsType(state)) return;
    // Picks evenly among all modes, gold included, so simulated returns average over the choices
    // and follow no best play.
    Choose(1 + static_cast<std::int32_t>(random.Below(Shared::GoldMode)), state, random);
}

std::int64_t MachineRules_Didaverurida::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom&,
                                                            ChipJackpots& pools) const {
    // The random source goes unused: the play-out is given the state and the pools alone.
    return pick_.PlayOut(state, pools);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
// Rules built for this entry run the constructor above, so a definition without a wild symbol
// fails there with DefinitionError, before any spin.
MachineEntry MachineEntry_Didaverurida() {
    return {.Code = slotdef::Rules_Didaverurida::Code,
            .Rules = Made<MachineRules_Didaverurida>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Didaverurida::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::DeduzezeJackpot>)};
}
}  // namespace slotmaths
