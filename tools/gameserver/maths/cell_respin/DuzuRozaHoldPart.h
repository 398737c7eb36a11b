#pragma once
// DuzuRoza's own part of the hold-and-spin rules (HoldAndSpinOwnPart): its collection ladder
// (DuzuRozaLadderState), whose numbers stand in front of the series' extension and which paid spins fill with the
// chips they show, whose reached level the player plays as super spins or goes on from ("zivudirFeature"), and its
// tall wilds kept through free spins (DuzuRozaWilds). Immutable; any thread with the caller's state.

#include "tools/gameserver/maths/cell_respin/DuzuRozaLadderState.h"
#include "tools/gameserver/maths/cell_respin/DuzuRozaWilds.h"
#include "tools/gameserver/maths/features/HoldAndSpinOwnPart.h"

namespace slotmaths {

class DuzuRozaHoldPart final : public HoldAndSpinOwnPart {
public:
    Kept TakeOff(SeriesState& state) const override;
    void PutBack(SeriesState& state, const Kept& kept) const override;
    void Plug(PlayParts& parts) const override;
    void LaySeriesWindow(const SeriesState& state, bool inFree, Grid& window) const override;
    void ShapeWindow(Grid& window, SeriesState& state, bool inFree) const override;
    bool AfterSpin(Kept& kept, const SeriesState& state, std::int32_t chips, const SpinOutcome& out) const override;
    void WriteSpinState(const Kept& kept, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const Kept& kept, const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::string Command() const override { return ladder_.Command; }
    MachineRules::FeatureAnswer Feature(Kept& kept, const MachineRules::FeatureCall& call,
                                        SeriesState& state) const override;
    void SimulateChoice(SeriesState& state, SpinRandom& random) const override;

private:
    using Ladder = DuzuRozaLadderState::Ladder;
    static Ladder Of(const Kept& kept);
    static Kept Keep(const Ladder& ladder);

    DuzuRozaLadderState::Settings ladder_;
    DuzuRozaWilds::Settings wilds_;
};

}  // namespace slotmaths
