/*
 * Carries the marked symbols of the window that wins free spins through the whole series.
 * AwardedFeatureMode packs the combination shown into a feature mode, one above the strip set's
 * number. During the series that mode, read back from the state, selects how SpinStrips rewrites
 * the reels and which marked ids the spin and room replies list. StripSet and Marked are inverses
 * over the same table, so its row order fixes the meaning of every mode.
 */
#include "tools/gameserver/maths/MachineRules_Panda.h"

#include <algorithm>

namespace slotmaths {

namespace {

constexpr std::int32_t kMarkedCount = 3;
// Three marks, each on or off, give 2 x 2 x 2 = 8 sets.
constexpr std::int32_t kStripSets = 8;

// Per strip set, whether it turns 17, 18 and 19 into the gold panda, numbered as the client's sets.
constexpr bool kGold[kStripSets][kMarkedCount] = {
    {false, false, false}, {false, false, true}, {false, true, false}, {true, false, false},
    {false, true, true},   {true, false, true},  {true, true, false},  {true, true, true},
};

bool IsMarked(std::int32_t id) {
    return id >= MachineRules_Panda::FirstMarked && id < MachineRules_Panda::FirstMarked + kMarkedCount;
}

// Modes 1 to 8 become sets 0 to 7; anything else, such as 0 or 9, falls back to set 0, which turns
// nothing gold.
std::int32_t StripSetOfMode(std::int32_t featureMode) {
    return featureMode > 0 && featureMode <= kStripSets ? featureMode - 1 : 0;
}

}  // namespace

std::int32_t MachineRules_Panda::StripSet(const std::vector<std::int32_t>& marked) {
    bool gold[kMarkedCount] = {};
    for (const auto id : marked) {
        // Duplicates set the same flag again and unmarked ids are skipped, so a whole window can
        // be passed in: 18, 5, 19, 18 gives false, true, true, which is set 4.
        if (IsMarked(id)) gold[id - FirstMarked] = true;
    }
    for (std::int32_t set = 0; set < kStripSets; ++set) {
        if (std::equal(gold, gold + kMarkedCount, kGold[set])) return set;
    }
    return 0;
}

// Lists the ids in ascending order; set 4 gives 18 and 19. Set 0 and numbers out of range give an
// empty list.
std::vector<std::int32_t> MachineRules_Panda::Marked(std::int32_t stripSet) {
    std::vector<std::int32_t> marked;
    if (stripSet < 0 || stripSet >= kStripSets) return marked;
    for (std::int32_t i = 0; i < kMarkedCount; ++i) {
        if (kGold[stripSet][i]) marked.push_back(FirstMarked + i);
    }
    return marked;
}

// Set 0 leaves marked ids as they are. In any other set no marked id remains: in set 4, 18 and 19
// turn into the gold panda and 17 into its plain symbol.
std::int32_t MachineRules_Panda::InStripSet(std::int32_t id, std::int32_t stripSet) {
    if (stripSet <= 0 || stripSet >= kStripSets || !IsMarked(id)) return id;
    return kGold[stripSet][id - FirstMarked] ? GoldPanda : id - MarkedToPlain;
}

std::int32_t MachineRules_Panda::AwardedFeatureMode(const MachineDefinition&, const Grid& window) const {
    std::vector<std::int32_t> shown;
    for (int cell = 0; cell < window.CellCount(); ++cell) shown.push_back(window.Cells[static_cast<std::size_t>(cell)]);
    // A window with no marked symbol gives mode 1, not 0.
    return 1 + StripSet(shown);
}

bool MachineRules_Panda::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool,
                                    Strips& strips) const {
    const std::int32_t set = StripSetOfMode(state.FeatureMode);
    // On false the strips passed in are left untouched.
    if (!inFree || set == 0) return false;
    // Rebuilt in place: the caller keeps the strips from spin to spin.
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        auto& strip = strips[reel];
        strip.assign(definition.Reels[reel].Strip.begin(), definition.Reels[reel].Strip.end());
        // Symbols are swapped one for one, so each strip keeps its length and a stop still points
        // at the same position.
        for (auto& id : strip) id = InStripSet(id, set);
    }
    return true;
}

void MachineRules_Panda::Pays(const MachineDefinition& definition, SymbolPays& pays) const {
    for (std::int32_t id = FirstMarked; id < FirstMarked + kMarkedCount; ++id) {
        // A marked symbol pays as its plain one only if the definition has both ids.
        if (definition.SymbolOf(id) && definition.SymbolOf(id - MarkedToPlain))
            pays.PaysAs[static_cast<std::size_t>(id)] = id - MarkedToPlain;
    }
}

void MachineRules_Panda::WriteSpin(std::int32_t featureMode, ProtoMessage::SpinResp& reply) const {
    reply.panda_jkq = Marked(StripSetOfMode(featureMode));
}

void MachineRules_Panda::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // Outside free spins the reply's list is not written, even if the state still holds a mode.
    if (state.FreeLeft > 0) reply.panda_jkq = Marked(StripSetOfMode(state.FeatureMode));
}

}  // namespace slotmaths
