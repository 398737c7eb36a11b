/*
 * Reads a machine's free-spin reel strips from its definition text and throws DefinitionError when
 * they do not fit the machine. Each read goes over the text twice: once into a Definition, which
 * supplies the reel and row counts and is handed to ParseStrip, and once as plain XML to reach the
 * strip nodes themselves. Strips are kept in document order, one per reel, and the sets grouped by
 * mode have the form from which the room reply is filled. Nothing is kept between calls.
 */
#include "tools/gameserver/maths/FreeSpinSets.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "slotdef/Definition.h"
#include "tools/gameserver/maths/IdText.h"

namespace slotmaths {

std::vector<MachineRules::Strips> FreeSpinSets::Read(std::string_view text, std::int32_t firstMode,
                                                     std::int32_t lastMode, int code) {
    const auto definition = slotdef::Definition::Parse(text);
    const std::string machine = "machine " + std::to_string(code);
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    // Set i belongs to mode firstMode + i: modes 2 to 4 give three sets, and mode 3 lands in
    // sets[1]. A lastMode below firstMode gives no sets, and then a set of any mode in the text is
    // refused.
    std::vector<MachineRules::Strips> sets(static_cast<std::size_t>(std::max(0, lastMode - firstMode + 1)));
    for (const pugi::xml_node set : document.child("SlotData").child("FreeSpinSets").children("FreeSpinSet")) {
        // A missing Mode reads as -1, which the range check refuses when firstMode is 0 or more.
        // That check also keeps the index into sets within bounds.
        const int mode = set.attribute("Mode").as_int(-1);
        if (mode < firstMode || mode > lastMode)
            throw DefinitionError(machine + ": a free-spin strip set names mode " + std::to_string(mode) +
                                  ", not one of " + std::to_string(firstMode) + " to " + std::to_string(lastMode));
        auto& strips = sets[static_cast<std::size_t>(mode - firstMode)];
        // When a mode is named twice its last set wins; without the clear the strips of both would
        // pile up and fail the reel count below.
        strips.clear();
        for (const pugi::xml_node reel : set.children("ReelData")) {
            strips.push_back(slotdef::ParseStrip(definition, reel.attribute("Value").value(),
                                                 "mode " + std::to_string(mode) + " strip of reel " +
                                                     std::to_string(strips.size())));
        }
    }
    // Goes over the modes asked for, not the nodes found, so a mode absent from the text is caught
    // too: its set still has 0 strips.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const bool complete = sets[i].size() == definition.Reels.size() &&
                              std::none_of(sets[i].begin(), sets[i].end(), [&](const auto& strip) {
                                  return strip.size() < static_cast<std::size_t>(definition.MaxRowCount());
                              });
        if (!complete)
            throw DefinitionError(machine + ": the free spins of mode " +
                                  std::to_string(firstMode + static_cast<int>(i)) +
                                  " need a strip as long as its rows for each of the " +
                                  std::to_string(definition.Reels.size()) + " reels");
    }
    return sets;
}

MachineRules::Strips FreeSpinSets::ReadExtra(std::string_view text, int code, std::string_view use) {
    const auto definition = slotdef::Definition::Parse(text);
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    MachineRules::Strips strips;
    for (const pugi::xml_node reel : document.child("SlotData").child("ReelsData").children("ReelData")) {
        strips.push_back(slotdef::ParseStrip(definition, reel.attribute("ValueFreeSpinExtra").value(),
                                             "the third strip of reel " + std::to_string(strips.size())));
    }
    // Unlike in Read, a strip only has to be non-empty here; its length is not compared with the
    // rows.
    const bool complete = strips.size() == definition.Reels.size() &&
                          std::none_of(strips.begin(), strips.end(), [](const auto& strip) { return strip.empty(); });
    if (!complete)
        throw DefinitionError("machine " + std::to_string(code) + ": " + std::string(use) +
                              " need a third strip (ValueFreeSpinExtra) on each of the " +
                              std::to_string(definition.Reels.size()) + " reels");
    return strips;
}

void FreeSpinSets::WriteRoom(const std::vector<MachineRules::Strips>& sets, ProtoMessage::JoinRoomResp& reply) {
    // An entry carries no mode, so its place in strip_info is what tells the sets apart; entries
    // are appended after those already there.
    for (const auto& set : sets) {
        auto strips = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) strips->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(strips);
    }
}

}  // namespace slotmaths
