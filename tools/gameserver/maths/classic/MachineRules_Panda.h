#pragma once
// Machine 14, Panda: see slotdef/classic/Rules_Panda.h; on the server the list of marked letters is sent as
// SpinResp::panda_jkq with the award and with the room reply while the series runs, and the free spins' strips are the
// list's strip set (SpinStrips). The series' type (SeriesState::FeatureMode) keeps the list: 1 + the strip set,
// numbered as the client numbers its sets.

#include "slotdef/classic/Rules_Panda.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Panda final : public MachineRules {
public:
    MachineRules_Panda();
    static constexpr std::int32_t FirstMarked = slotdef::Rules_Panda::FirstMarked;  // K, then Q, then J
    static constexpr std::int32_t MarkedToPlain = slotdef::Rules_Panda::MarkedToPlain;
    static constexpr std::int32_t GoldPanda = slotdef::Rules_Panda::GoldPanda;

    // The strip set of a list of marked letters (0 when it names none of them), and the list of a set.
    static std::int32_t StripSet(const std::vector<std::int32_t>& marked) {
        return slotdef::Rules_Panda::StripSet(marked);
    }
    static std::vector<std::int32_t> Marked(std::int32_t stripSet) { return slotdef::Rules_Panda::Marked(stripSet); }
    // What a strip symbol is in that strip set.
    static std::int32_t InStripSet(std::int32_t id, std::int32_t stripSet) {
        return slotdef::Rules_Panda::InStripSet(id, stripSet);
    }

    std::int32_t AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const override;
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void WriteSpin(std::int32_t featureMode, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
