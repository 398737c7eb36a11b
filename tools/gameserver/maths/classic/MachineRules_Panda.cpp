#include "tools/gameserver/maths/classic/MachineRules_Panda.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Panda;

std::int32_t StripSetOfMode(std::int32_t featureMode) {
    return featureMode > 0 && featureMode <= Rules::StripSets ? featureMode - 1 : 0;
}

}  // namespace

// Puts the marked letters turned plain, and the gold panda of the free spins on its windows.
MachineRules_Panda::MachineRules_Panda()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(Rules::FirstMarked - Rules::MarkedToPlain,
                                                     Rules::FirstMarked - Rules::MarkedToPlain + Rules::MarkedCount - 1,
                                                     {Rules::GoldPanda}))) {}

std::int32_t MachineRules_Panda::AwardedFeatureMode(const MachineDefinition&, const Grid& window) const {
    std::vector<std::int32_t> shown;
    for (int cell = 0; cell < window.CellCount(); ++cell) shown.push_back(window.Cells[static_cast<std::size_t>(cell)]);
    return 1 + StripSet(shown);
}

bool MachineRules_Panda::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool,
                                    Strips& strips) const {
    const std::int32_t set = StripSetOfMode(state.FeatureMode);
    if (!inFree || set == 0) return false;
    // Rebuilt in place: the caller keeps the strips from spin to spin.
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        auto& strip = strips[reel];
        strip.assign(definition.Reels[reel].Strip.begin(), definition.Reels[reel].Strip.end());
        for (auto& id : strip) id = InStripSet(id, set);
    }
    return true;
}

void MachineRules_Panda::WriteSpin(std::int32_t featureMode, ProtoMessage::SpinResp& reply) const {
    reply.panda_jkq = Marked(StripSetOfMode(featureMode));
}

void MachineRules_Panda::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (state.FreeLeft > 0) reply.panda_jkq = Marked(StripSetOfMode(state.FeatureMode));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Panda() { return {.Code = slotdef::Rules_Panda::Code, .Rules = Made<MachineRules_Panda>}; }
}  // namespace slotmaths
