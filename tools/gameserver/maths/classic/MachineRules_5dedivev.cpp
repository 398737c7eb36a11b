/*
 * Gives a won free-spin series its type and its number of spins while the series waits for a type.
 * A type the player names takes the count of its own table entry, while the random feature draws
 * count and type separately. Both paths write FreeLeft and FeatureMode in the series state, and
 * the simulation goes through the same two paths as play.
 */
#include "tools/gameserver/maths/classic/MachineRules_5dedivev.h"

namespace slotmaths {

namespace {

const MachineDefinition::Rule* TypeEntry(const MachineDefinition& definition, std::int32_t type) {
    const MachineDefinition::Rule* found = nullptr;
    // The last entry of the type, as the client looks it up.
    for (const auto& entry : definition.FreeSpinTypes) {
        if (entry.Type == type) found = &entry;
    }
    return found;
}

}  // namespace

bool MachineRules_5dedivev::StartFreeSpins(const MachineDefinition& definition, std::int32_t requested,
                                           SeriesState& state, SpinRandom&) const {
    if (!AwaitsType(state) || requested < FirstType || requested > LastType) return false;
    const auto* entry = TypeEntry(definition, requested);
    // Refused before either field is written, so the state is left as it was.
    if (entry == nullptr || entry->Awarded < 1) return false;
    state.FreeLeft = entry->Awarded;
    state.FeatureMode = requested;
    return true;
}

ProtoMessage::DragonRandomFeatureResp MachineRules_5dedivev::Draw(const MachineDefinition& definition,
                                                                  SeriesState& state, SpinRandom& random) {
    ProtoMessage::DragonRandomFeatureResp reply;
    std::vector<std::int32_t> counts;
    for (std::int32_t type = FirstType; type <= LastType; ++type) {
        // Types without an entry or without spins stay out of the draw. Equal counts are both
        // kept, which makes that count twice as likely.
        if (const auto* entry = TypeEntry(definition, type); entry != nullptr && entry->Awarded > 0)
            counts.push_back(entry->Awarded);
    }
    // With no count to draw from, FreeLeft keeps its value and no random number is used for it.
    reply.free_spin_num =
        counts.empty() ? state.FreeLeft : counts[random.Below(static_cast<std::uint32_t>(counts.size()))];
    // Independent of the count: if one type awards 5 spins and another 10, the first can come out
    // with 10.
    reply.feature_mode = FirstType + static_cast<std::int32_t>(random.Below(LastType - FirstType + 1));
    state.FreeLeft = reply.free_spin_num;
    state.FeatureMode = reply.feature_mode;
    return reply;
}

MachineRules::FeatureAnswer MachineRules_5dedivev::Feature(const FeatureCall& call, const MachineDefinition& definition,
                                                           SeriesState& state) const {
    if (!AwaitsType(state)) throw FeatureRefused("no free spins wait for their type");
    FeatureAnswer answer;
    answer.Reply = std::make_shared<ProtoMessage::DragonRandomFeatureResp>(Draw(definition, state, call.Random));
    return answer;
}

void MachineRules_5dedivev::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                           SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    // The offset runs from 0 to RandomType - 1, so a FirstType of 1 gives 1 to RandomType, the
    // random feature included.
    const auto choice = FirstType + static_cast<std::int32_t>(random.Below(RandomType));
    if (choice == RandomType) {
        Draw(definition, state, random);
    } else {
        StartFreeSpins(definition, choice, state, random);
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_5dedivev() {
    return {.Code = slotdef::Rules_5dedivev::Code, .Rules = Made<MachineRules_5dedivev>};
}
}  // namespace slotmaths
