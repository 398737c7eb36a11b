/*
 * Turns a definition's free-spin strips into lists that machines can index by mode or reel, and
 * writes such lists into the room reply as text. Read and ReadExtra each parse the definition text
 * afresh and keep nothing between calls; when strips are missing they throw instead of returning a
 * short list. WriteRoom takes a list in the shape Read returns and keeps its order.
 */
#include "tools/gameserver/maths/features/FreeSpinSets.h"

#include <algorithm>
#include <string>

#include "slotdef/Definition.h"
#include "tools/gameserver/maths/engine/IdText.h"

namespace slotmaths {

std::vector<MachineRules::Strips> FreeSpinSets::Read(std::string_view text, std::int32_t firstMode,
                                                     std::int32_t lastMode, int code) {
    const auto definition = slotdef::Definition::Parse(text);
    const std::string machine = "machine " + std::to_string(code);
    // The floor of 0 keeps a lastMode below firstMode from turning into a huge size in the cast.
    // Modes 4 to 6 give three empty entries.
    std::vector<MachineRules::Strips> sets(static_cast<std::size_t>(std::max(0, lastMode - firstMode + 1)));
    for (const auto& set : definition.FreeSpinSets) {
        if (set.Key < firstMode || set.Key > lastMode)
            throw DefinitionError(machine + ": a free-spin strip set names mode " + std::to_string(set.Key) +
                                  ", not one of " + std::to_string(firstMode) + " to " + std::to_string(lastMode));
        // With firstMode 4, the set of mode 5 lands in entry 1.
        sets[static_cast<std::size_t>(set.Key - firstMode)] = set.Strips;
    }
    // Runs after all sets are placed, since they may come in any mode order; an entry still empty
    // is a mode without strips.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].empty())
            throw DefinitionError(machine + ": the free spins of mode " +
                                  std::to_string(firstMode + static_cast<int>(i)) +
                                  " need a strip as long as its rows for each of the " +
                                  std::to_string(definition.Reels.size()) + " reels");
    }
    return sets;
}

MachineRules::Strips FreeSpinSets::ReadExtra(std::string_view text, int code, std::string_view use) {
    const auto definition = slotdef::Definition::Parse(text);
    if (!definition.HasExtraStrips())
        throw DefinitionError("machine " + std::to_string(code) + ": " + std::string(use) +
                              " need a third strip (ValueFreeSpinExtra) on each of the " +
                              std::to_string(definition.Reels.size()) + " reels");
    MachineRules::Strips strips;
    for (const auto& reel : definition.Reels) strips.push_back(reel.ExtraStrip);
    return strips;
}

void FreeSpinSets::WriteRoom(const std::vector<MachineRules::Strips>& sets, ProtoMessage::JoinRoomResp& reply) {
    for (const auto& set : sets) {
        // One StripInfo per set, with one joined text per reel.
        auto strips = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) strips->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(strips);
    }
}

}  // namespace slotmaths
