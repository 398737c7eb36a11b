#pragma once
// A machine's own part of the hold-and-spin rules, plugged into their named steps by the machine's parameters
// (HoldAndSpinRules::Parameters::Own): numbers of its own that stand in front of the series' extension, taken off
// while the rules' steps play and put back after them; the steps it adds to the play; the window it lays on a
// series' spin and shapes on every spin; what a spin gives it; its records in the spin and room replies; a feature
// command of its own and its choice in the simulation of the return. Immutable; any thread with the caller's state.

#include <array>
#include <cstdint>
#include <string>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class HoldAndSpinOwnPart {
public:
    // The part's own numbers while the rules' steps play.
    using Kept = std::array<std::int64_t, 8>;

    virtual ~HoldAndSpinOwnPart() = default;

    // Its numbers taken off the front of `state`'s extension (a series that has ended settled on them), and put
    // back in front.
    virtual Kept TakeOff(SeriesState& state) const = 0;
    virtual void PutBack(SeriesState& state, const Kept& kept) const = 0;
    // The play's steps it adds.
    virtual void Plug(PlayParts& parts) const = 0;
    // The window of a series' spin after the chips are drawn; the window of every spin before it is evaluated.
    virtual void LaySeriesWindow(const SeriesState& state, bool inFree, Grid& window) const = 0;
    virtual void ShapeWindow(Grid& window, SeriesState& state, bool inFree) const = 0;
    // A spin showing `chips` chips has played: true when its chips show but hold nothing, so that the rules'
    // hold steps leave the spin alone.
    virtual bool AfterSpin(Kept& kept, const SeriesState& state, std::int32_t chips, const SpinOutcome& out) const = 0;
    virtual void WriteSpinState(const Kept& kept, ProtoMessage::SpinResp& reply) const = 0;
    virtual void WriteRoom(const Kept& kept, const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const = 0;
    // Its feature command and the answer to it (FeatureRefused for a call it cannot answer).
    virtual std::string Command() const = 0;
    virtual MachineRules::FeatureAnswer Feature(Kept& kept, const MachineRules::FeatureCall& call,
                                                SeriesState& state) const = 0;
    // For the simulation of the return: the player's choice, on the state with its numbers in front.
    virtual void SimulateChoice(SeriesState& state, SpinRandom& random) const = 0;
};

}  // namespace slotmaths
