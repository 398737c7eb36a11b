/*
 * Connects the collection ladder and the kept tall wilds to the hold-and-spin rules. TakeOff lifts
 * the ladder off the front of the series' extension into a Kept; AfterSpin, Feature and the reply
 * writers work on that Kept, and PutBack sets it in front again. LayWilds and GridsPlayed read the
 * ladder from the state itself, so it must stand in the extension when they run: with it taken off
 * they would not find the running level.
 */
#include "tools/gameserver/maths/cell_respin/DuzuRozaHoldPart.h"

#include <memory>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

DuzuRozaHoldPart::Ladder DuzuRozaHoldPart::Of(const Kept& kept) {
    return {.Filling = static_cast<std::int32_t>(kept[0]),
            .Elements = kept[1],
            .Waiting = static_cast<std::int32_t>(kept[2]),
            .Running = static_cast<std::int32_t>(kept[3]),
            .BetSum = kept[4],
            .Spins = kept[5]};
}

// The word order must match Of: a ladder with Filling 2, Elements 15, BetSum 300 and Spins 3
// becomes {2, 15, 0, 0, 300, 3, 0, 0}. Of ignores the last two words.
DuzuRozaHoldPart::Kept DuzuRozaHoldPart::Keep(const Ladder& ladder) {
    return {ladder.Filling, ladder.Elements, ladder.Waiting, ladder.Running, ladder.BetSum, ladder.Spins, 0, 0};
}

// Settling happens on taking off, so a Running level left from a finished series is already reset
// in the returned Kept.
DuzuRozaHoldPart::Kept DuzuRozaHoldPart::TakeOff(SeriesState& state) const {
    return Keep(DuzuRozaLadderState::TakeSettled(state));
}

void DuzuRozaHoldPart::PutBack(SeriesState& state, const Kept& kept) const {
    DuzuRozaLadderState::Put(state, Of(kept));
}

void DuzuRozaHoldPart::Plug(PlayParts& parts) const {
    // The ladder's super spins play its level's grids, each with the level's sticky wilds.
    parts.PlacedSymbols.push_back(DuzuRozaLadderState::Rules::WildSymbol);
    parts.GridsPlayed = &DuzuRozaLadderState::GridsPlayed;
    parts.GridWindow = [](const MachineDefinition&, const SeriesState& state, int, bool inFree, Grid& window,
                          SpinRandom&) { DuzuRozaLadderState::LayWilds(state, inFree, window); };
}

void DuzuRozaHoldPart::LaySeriesWindow(const SeriesState& state, bool inFree, Grid& window) const {
    DuzuRozaLadderState::LayWilds(state, inFree, window);
}

void DuzuRozaHoldPart::ShapeWindow(Grid& window, SeriesState& state, bool inFree) const {
    DuzuRozaWilds::Shape(wilds_, window, state, inFree);
}

bool DuzuRozaHoldPart::AfterSpin(Kept& kept, const SeriesState& state, std::int32_t chips,
                                 const SpinOutcome& out) const {
    Ladder ladder = Of(kept);
    // A paid spin collects the chips it shows towards the ladder's level.
    if (out.Played == SpinOutcome::Kind::Base) {
        // While a level waits or runs, Collect changes nothing and Keep writes the same numbers
        // back.
        DuzuRozaLadderState::Collect(ladder, chips, out.Bet);
        kept = Keep(ladder);
    }
    // The chips of the ladder's super spins show but hold nothing.
    return ladder.Running != 0 && out.Played == SpinOutcome::Kind::Free &&
           state.FeatureMode == DuzuRozaLadderState::Rules::SuperSpinType;
}

void DuzuRozaHoldPart::WriteSpinState(const Kept& kept, ProtoMessage::SpinResp& reply) const {
    reply.zivudirInfoMsg = DuzuRozaLadderState::Message(Of(kept));
}

void DuzuRozaHoldPart::WriteRoom(const Kept& kept, const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.zivudirInfoMsg = DuzuRozaLadderState::Message(Of(kept));
    reply.zivudirInfoConst = std::make_shared<ProtoMessage::ZivudirInfoConst>();
    DuzuRozaLadderState::WriteConstants(*reply.zivudirInfoConst);
    reply.rand_element = DuzuRozaWilds::Listed(wilds_, state);
}

MachineRules::FeatureAnswer DuzuRozaHoldPart::Feature(Kept& kept, const MachineRules::FeatureCall& call,
                                                      SeriesState& state) const {
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::ZivudirFeatureReq>(call.Request);
    if (!request) throw FeatureRefused("the ladder's choice did not decode");
    Ladder ladder = Of(kept);
    auto answer = std::make_shared<ProtoMessage::ZivudirFeatureResp>();
    // Choose changes a copy of the ladder. When it throws, kept has not been written yet and still
    // holds the numbers from before the request.
    const auto granted = DuzuRozaLadderState::Choose(ladder, request->start, request->mode, state);
    kept = Keep(ladder);
    DuzuRozaLadderState::WriteAnswer(granted, *answer);
    MachineRules::FeatureAnswer out;
    out.Reply = std::move(answer);
    return out;
}

void DuzuRozaHoldPart::SimulateChoice(SeriesState& state, SpinRandom& random) const {
    DuzuRozaLadderState::SimulateChoice(state, random);
}

}  // namespace slotmaths
