#include "tools/gameserver/maths/MachineRules_Zoredi.h"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/engine/core/Log.h"
#include "slotdef/Definition.h"
#include "tools/gameserver/maths/IdText.h"

namespace slotmaths {

namespace {

// The strip sets of the free-spin modes, checked against the definition of the same text.
std::array<MachineRules::Strips, MachineRules_Zoredi::Modes> ModeStripsOf(std::string_view text) {
    const auto definition = slotdef::Definition::Parse(text);
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    std::array<MachineRules::Strips, MachineRules_Zoredi::Modes> sets;
    for (const pugi::xml_node set : document.child("SlotData").child("FreeSpinSets").children("FreeSpinSet")) {
        const int mode = set.attribute("Mode").as_int(-1);
        if (mode < MachineRules_Zoredi::FirstMode || mode > MachineRules_Zoredi::LastMode)
            throw DefinitionError("machine 33: a free-spin strip set names mode " + std::to_string(mode) +
                                  ", not one of 2 to 4");
        auto& strips = sets[static_cast<std::size_t>(mode - MachineRules_Zoredi::FirstMode)];
        strips.clear();
        for (const pugi::xml_node reel : set.children("ReelData")) {
            strips.push_back(slotdef::ParseStrip(definition, reel.attribute("Value").value(),
                                                 "mode " + std::to_string(mode) + " strip of reel " +
                                                     std::to_string(strips.size())));
        }
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const bool complete = sets[i].size() == definition.Reels.size() &&
                              std::none_of(sets[i].begin(), sets[i].end(), [&](const auto& strip) {
                                  return strip.size() < static_cast<std::size_t>(definition.MaxRowCount());
                              });
        if (!complete)
            throw DefinitionError("machine 33: the free spins of mode " +
                                  std::to_string(MachineRules_Zoredi::FirstMode + static_cast<int>(i)) +
                                  " need a strip as long as its rows for each of the " +
                                  std::to_string(definition.Reels.size()) + " reels");
    }
    return sets;
}

}  // namespace

HoldAndSpinBoxPick::Settings MachineRules_Zoredi::PickSettings() {
    HoldAndSpinBoxPick::Settings s;
    s.ReSpinWeight = 8;
    s.FreeSpins = {{6, 2, 22}, {8, 3, 18}, {10, 2, 14}, {12, 4, 9}, {15, 3, 7}};
    return s;
}

HoldAndSpin::Settings MachineRules_Zoredi::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    return s;
}

MachineRules_Zoredi::MachineRules_Zoredi(std::string_view definitionText)
    : feature_(Settings(), HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::First, 33)), pick_(PickSettings()), modeStrips_(ModeStripsOf(definitionText)) {}

const MachineRules::Strips* MachineRules_Zoredi::ModeStrips(std::int32_t mode) const {
    if (mode < FirstMode || mode > LastMode) return nullptr;
    return &modeStrips_[static_cast<std::size_t>(mode - FirstMode)];
}

bool MachineRules_Zoredi::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                     Strips& strips) const {
    const Strips* mode = inFree ? ModeStrips(state.FeatureMode) : nullptr;
    if (mode == nullptr) return false;
    strips = *mode;
    return true;
}

bool MachineRules_Zoredi::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state,
                                         SpinRandom& random) const {
    // The box was not opened before the spin: the server opens it, as it would have for the pick.
    return pick_.Open(state, random, feature_, Cells).has_value();
}

MachineRules::FeatureAnswer MachineRules_Zoredi::Feature(const FeatureCall& call, const MachineDefinition&,
                                                         SeriesState& state) const {
    auto answer = pick_.Open(state, call.Random, feature_, Cells);
    if (!answer) throw FeatureRefused("no box pick waits");
    FeatureAnswer out;
    out.Reply = std::make_shared<ProtoMessage::ZorediMiniGameResp>(*answer);
    return out;
}

void MachineRules_Zoredi::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    pick_.Open(state, random, feature_, Cells);
}

void MachineRules_Zoredi::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_Zoredi::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools, SpinOutcome& out) const {
    if (feature_.PlayReSpin(machine, state, random, pools, out)) return true;
    engine::Debug::LogError("Machine 33: the stored re-spins hold no chips that read; they play as plain re-spins");
    return false;
}

void MachineRules_Zoredi::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                    SpinOutcome& out) const {
    feature_.AfterSpin(state, pools, out);
}

void MachineRules_Zoredi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    feature_.WriteRoom(state, Cells, reply);
    // The modes' strip sets follow the normal strips (the definition has no free-spin strips of its own).
    for (const auto& set : modeStrips_) {
        auto strips = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) strips->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(strips);
    }
}

}  // namespace slotmaths
