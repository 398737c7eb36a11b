/*
 * Runs free games whose type the player picks, each type having its own strips, spin count and win
 * multiplier. The constructor loads these tables. Choose then starts a run by setting FreeLeft and
 * FeatureMode, and SpinStrips and Multiply read FeatureMode while the run plays. AfterSpin stores
 * a kind-and-coins pair in the series' extension when a spin inside a run wins more free spins;
 * Choose takes the oldest pair off when its turn comes. Feature (the player) and SimulateChoice
 * (the simulation) both go through Choose, so they move the state alike. QueuedFeatures and the
 * extension must change together.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Dozozaderez.h"

#include "protocol/ProtoLoader.h"
#include "slotdef/Definition.h"
#include "slotdef/freespin/Rules_Dozozaderez.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

constexpr int Code = slotdef::Rules_Dozozaderez::Code;
// Numbers of the series' extension per token.
constexpr std::size_t TokenNumbers = 2;

// The definition's BetData list `name` (`list`), by position; each entry of a free-game type at least `least`.
std::vector<std::int32_t> BetList(std::vector<std::int32_t> list, const char* name, std::int32_t least) {
    // Position 0 belongs to no type, so the check starts at 1 and whatever stands at 0 is
    // accepted.
    for (std::size_t type = MachineRules_Dozozaderez::FirstType; type < list.size(); ++type) {
        if (list[type] < least)
            throw DefinitionError("machine " + std::to_string(Code) + ": BetData " + std::string(name) + " " +
                                  std::to_string(type) + " is \"" + std::to_string(list[type]) +
                                  "\", not a whole number of at least " + std::to_string(least));
    }
    // The lists are indexed by the type itself, so types 1 to 4 need five entries, 0 to 4. Spins
    // and Multiplier index without a bounds check and rely on this.
    if (list.size() <= static_cast<std::size_t>(MachineRules_Dozozaderez::LastType))
        throw DefinitionError("machine " + std::to_string(Code) + ": BetData needs a " + std::string(name) +
                              " for each free-game type 1 to " + std::to_string(MachineRules_Dozozaderez::LastType));
    return list;
}

// Guards the indexing of the per-type tables; a FeatureMode of 0, no type chosen, fails it.
bool IsType(std::int32_t type) {
    return type >= MachineRules_Dozozaderez::FirstType && type <= MachineRules_Dozozaderez::LastType;
}

}  // namespace

// Each table is checked while it is being built, so a faulty definition throws here and no object
// with partial tables comes to exist.
MachineRules_Dozozaderez::MachineRules_Dozozaderez(std::string_view definitionText)
    : sets_(FreeSpinSets::Read(definitionText, FirstType, LastType, Code)),
      spins_(BetList(slotdef::Definition::Parse(definitionText).FreeSpinItems, "FreeSpinItem", 1)),
      multipliers_(BetList(slotdef::Definition::Parse(definitionText).BetItems, "BetItem", 1)) {}

std::int32_t MachineRules_Dozozaderez::Spins(std::int32_t type) const {
    return IsType(type) ? spins_[static_cast<std::size_t>(type)] : 0;
}

// A type out of range gives 1, which leaves pays as they are, whereas Spins gives 0 for it.
std::int32_t MachineRules_Dozozaderez::Multiplier(std::int32_t type) const {
    return IsType(type) ? multipliers_[static_cast<std::size_t>(type)] : 1;
}

// Reads pairs until either the extension or the queue count runs out, then brings the list to
// exactly the queue count. With QueuedFeatures 2 and an extension of {1, 500}, the result is a
// bonus token of 500 coins and a free-spin token of 0. A negative count is taken as 0.
std::vector<MachineRules_Dozozaderez::Token> MachineRules_Dozozaderez::Tokens(const SeriesState& state) {
    std::vector<Token> tokens;
    const std::size_t queued = static_cast<std::size_t>(std::max(0, state.QueuedFeatures));
    for (std::size_t at = 0; at + TokenNumbers <= state.Extension.size() && tokens.size() < queued;
         at += TokenNumbers) {
        tokens.push_back({state.Extension[at], state.Extension[at + 1]});
    }
    // A queued feature the extension does not list (a state stored without its tokens) is a free-spin token.
    tokens.resize(queued);
    return tokens;
}

// The type is checked before anything is written, so a refused choice leaves the state as it was.
// A series won and not yet chosen comes before the queue, and choosing for it uses up no token.
std::int32_t MachineRules_Dozozaderez::Choose(std::int32_t type, SeriesState& state) const {
    if (!IsType(type)) throw FeatureRefused("no such free-game type: " + std::to_string(type));
    if (AwaitsType(state)) {
        state.FreeLeft = Spins(type);
    } else if (state.FeatureWaits()) {
        // Erasing the first token needs a queue that is not empty, so this branch relies on
        // FeatureWaits being true only with a feature queued.
        auto tokens = Tokens(state);
        tokens.erase(tokens.begin());
        // The extension is rewritten from the remaining tokens and the count set from the same
        // list, which keeps the two in step: {0, 0, 1, 500} with a count of 2 becomes {1, 500}
        // with a count of 1.
        state.Extension.clear();
        for (const auto& token : tokens) state.Extension.insert(state.Extension.end(), {token.Kind, token.Coins});
        state.QueuedFeatures = static_cast<std::int32_t>(tokens.size());
        state.FreeLeft = Spins(type);
    } else {
        throw FeatureRefused("no free games wait for their type");
    }
    state.FeatureMode = type;
    return Multiplier(type);
}

bool MachineRules_Dozozaderez::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                          Strips& strips) const {
    if (!inFree || !IsType(state.FeatureMode)) return false;
    // The sets are stored from 0, unlike the spin and multiplier lists: type 1 is at index 0.
    strips = sets_[static_cast<std::size_t>(state.FeatureMode - FirstType)];
    return true;
}

// Changes units and scatterPay in place. GiftPay is part of units, so it is taken out before
// multiplying and put back after: 50 units with a gift of 20 and a multiplier of 3 become 30 * 3 +
// 20 = 110.
void MachineRules_Dozozaderez::Multiply(const MachineDefinition&, const Grid&, const SeriesState& state, bool inFree,
                                        const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const {
    const std::int64_t multiplier = inFree ? Multiplier(state.FeatureMode) : 1;
    if (multiplier <= 1) return;
    // The coin bonus is paid as it is; the line and scatter wins take the type's multiplier.
    units = (units - pays.GiftPay) * multiplier + pays.GiftPay;
    scatterPay *= multiplier;
}

void MachineRules_Dozozaderez::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots&,
                                         SpinOutcome& out) const {
    // The play clears the queue when a series ends or a paid spin leaves the tokens unchosen: so go their coins.
    if (state.QueuedFeatures == 0) state.Extension.clear();
    if (state.FreeLeft <= 0 || out.Pays.FreeSpins <= 0) return;
    // The coins are fixed now, at this spin's multiplier, because the token may be shown much
    // later. A gift that comes to nothing makes a plain free-spin token.
    const std::int64_t bonus = out.Pays.GiftPay * out.Multiplier;
    // The extension is first cut or zero-filled to the queued count, so that the new pair lands
    // right behind the last queued token. With a count of 1 it then holds four numbers, and Tokens
    // shows the new pair only once the count is 2.
    state.Extension.resize(static_cast<std::size_t>(state.QueuedFeatures) * TokenNumbers);
    state.Extension.insert(state.Extension.end(), {bonus > 0 ? BonusToken : FreeSpinToken, bonus});
}

void MachineRules_Dozozaderez::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    FreeSpinSets::WriteRoom(sets_, reply);
    reply.forest_free_game_types.clear();
    reply.forest_bonus_list.clear();
    // A series won and not chosen: its run is listed first, with no spins left, so that the client asks for it.
    if (AwaitsType(state)) {
        // This overrides the number of spins left in the reply alone; the state is not touched.
        reply.left_free_spin_number = 0;
        reply.forest_free_game_types.push_back(static_cast<std::int32_t>(FreeSpinToken));
    }
    // Coins are listed for bonus tokens only, so the two lists differ in length: tokens {0, 0} and
    // {1, 500} give types 0, 1 and the single bonus 500.
    for (const auto& token : Tokens(state)) {
        reply.forest_free_game_types.push_back(static_cast<std::int32_t>(token.Kind));
        if (token.Kind == BonusToken) reply.forest_bonus_list.push_back(token.Coins);
    }
}

// Only the multiplier goes into the reply; the spins and the type are written to the state by
// Choose, whose FeatureRefused passes through to the caller.
MachineRules::FeatureAnswer MachineRules_Dozozaderez::Feature(const FeatureCall& call, const MachineDefinition&,
                                                              SeriesState& state) const {
    if (call.Command != ChoiceCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::ForestFeatureReq>(call.Request);
    auto reply = std::make_shared<ProtoMessage::ForestFeatureResp>();
    reply->multiplier = Choose(request->feature_mode, state);
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

void MachineRules_Dozozaderez::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    // Choose throws when no run waits, so the simulation leaves here first, without using a random
    // number.
    if (!AwaitsType(state) && !state.FeatureWaits()) return;
    Choose(FirstType + static_cast<std::int32_t>(random.Below(LastType - FirstType + 1)), state);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Dozozaderez() {
    return {.Code = slotdef::Rules_Dozozaderez::Code,
            .Rules = Made<MachineRules_Dozozaderez>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
