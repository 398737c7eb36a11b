/*
 * Holds a free-spin series until its type is chosen, then plays it by that type. A choice arrives
 * through Feature, StartFreeSpins or SimulateChoice, and all three end in Choose, the one place
 * here that writes the type and the spins left. From then on RowsShown and SpinStrips read the
 * type from the series at each free spin, and WriteRoom gives an entering player the third strip
 * set.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Zuvudederive.h"

#include "protocol/ProtoLoader.h"
#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"

namespace slotmaths {

using slotdef::Rules_Zuvudederive;

MachineRules_Zuvudederive::MachineRules_Zuvudederive(std::string_view definitionText)
    : superStrips_(FreeSpinSets::ReadExtra(definitionText, slotdef::Rules_Zuvudederive::Code, "its super free spins")) {
}

bool MachineRules_Zuvudederive::Choose(std::int32_t type, SeriesState& state) {
    if (!AwaitsType(state) || !Rules_Zuvudederive::IsType(type)) return false;
    state.FeatureMode = type;
    // Worked out from the spins left at the moment of choice, so type 1 turns 8 into 16; the
    // AwaitsType check above keeps it from being applied twice.
    state.FreeLeft = Rules_Zuvudederive::SpinsOf(type, state.FreeLeft);
    return true;
}

int MachineRules_Zuvudederive::RowsShown(const SeriesState& state, bool inFree) const {
    return inFree && state.FeatureMode == Rules_Zuvudederive::SuperType ? Rules_Zuvudederive::SuperRows : 0;
}

std::vector<int> MachineRules_Zuvudederive::GrownRows() const { return {Rules_Zuvudederive::SuperRows}; }

bool MachineRules_Zuvudederive::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                           Strips& strips) const {
    // The same condition as in RowsShown: the taller window and the third strip set must go
    // together, so change both tests at once.
    if (!inFree || state.FeatureMode != Rules_Zuvudederive::SuperType) return false;
    strips = superStrips_;
    return true;
}

bool MachineRules_Zuvudederive::StartFreeSpins(const MachineDefinition&, std::int32_t requested, SeriesState& state,
                                               SpinRandom&) const {
    return Choose(requested, state);
}

void MachineRules_Zuvudederive::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    // The third set follows the normal and the free-spin strips.
    if (reply.strip_info.size() == 2) FreeSpinSets::WriteRoom({superStrips_}, reply);
    reply.whales_gold_probability = Rules_Zuvudederive::GoldPercent;
    reply.whales_free_spin_gold_probability = Rules_Zuvudederive::FreeSpinGoldPercent;
}

MachineRules::FeatureAnswer MachineRules_Zuvudederive::Feature(const FeatureCall& call, const MachineDefinition&,
                                                               SeriesState& state) const {
    if (call.Command != ChoiceCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::WhalesFeatureReq>(call.Request);
    // Tested ahead of Choose, which returns false both for a wrong type and for a series that is
    // not waiting, so that each case gets its own message.
    if (!Rules_Zuvudederive::IsType(request->feature_mode))
        throw FeatureRefused("free-spin type " + std::to_string(request->feature_mode) + " is neither 1 nor 2");
    if (!Choose(request->feature_mode, state)) throw FeatureRefused("no free spins wait for their type");
    auto reply = std::make_shared<ProtoMessage::CommonInteger>();
    // Read after Choose, so a doubled series answers with its new count.
    reply->value = state.FreeLeft;
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

void MachineRules_Zuvudederive::SimulateChoice(const MachineDefinition&, SeriesState& state,
                                               SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    // Below(2) gives 0 or 1, so the result is DoubledType or the number after it; this relies on
    // the two types being consecutive.
    Choose(Rules_Zuvudederive::DoubledType + static_cast<std::int32_t>(random.Below(2)), state);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zuvudederive() {
    return {.Code = slotdef::Rules_Zuvudederive::Code,
            .Rules = Made<MachineRules_Zuvudederive>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
