/*
 * Plays a slot machine whose mystery symbol takes a face drawn one spin ahead. The end of each
 * spin draws the face, and for a free spin the reels it covers whole, and stores them in the
 * series' extension. The replies announce that stored draw, and the next spin lays the same one
 * onto its window before AfterSpin replaces it. Base game and free spins share one definition,
 * which is cut down to the rows and lines of the grid being played.
 */
#include "tools/gameserver/maths/multi_grid/MachineRules_Rezororozo.h"

#include <algorithm>
#include <array>

#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Rezororozo;

// The series' extension: a kept flag, the face, then the reels covered whole as bits.
enum Field : std::size_t { KeptFlag, Face, WholeReels, Fields };

// The faces the mystery symbol takes, by weight: every plain symbol, the high ones rarer.
constexpr std::array<std::uint32_t, 10> FaceWeights = {10, 10, 9, 9, 8, 7, 6, 5, 4, 3};
// How many reels a free spin's face covers whole, by weight (none, one, two).
constexpr std::array<std::uint32_t, 3> WholeReelCounts = {70, 25, 5};

// The base game's or the free spins' rows and lines.
void Shaped(MachineDefinition& shaped, bool inFree) {
    // Rows are only ever cut, never added, and a reel without an entry in the table keeps its own.
    const auto& rows = Rules::RowsOf(inFree);
    for (std::size_t reel = 0; reel < shaped.Reels.size() && reel < rows.size(); ++reel)
        shaped.Reels[reel].Rows = std::min(shaped.Reels[reel].Rows, rows[reel]);
    // The definition lists the base game's lines first and the free spins' after them. With 70
    // lines and an offset of 30, the base game keeps the first 30 and free spins the last 40. The
    // minimum keeps the erase in range and the resize from adding empty lines when the list is
    // shorter than the offset.
    const auto offset = std::min(shaped.Lines.size(), static_cast<std::size_t>(Rules::FreeLineOffset));
    if (inFree) {
        shaped.Lines.erase(shaped.Lines.begin(), shaped.Lines.begin() + static_cast<std::ptrdiff_t>(offset));
    } else {
        shaped.Lines.resize(offset);
    }
    // A line of the other grid's rows has no place on this one.
    std::erase_if(shaped.Lines, [&](const std::vector<std::int8_t>& line) {
        // An entry is the row a line crosses on that reel, counted from 0, so a reel of 3 rows
        // takes 0 to 2. The test reads the rows as cut above and so has to come after that step.
        for (std::size_t reel = 0; reel < line.size() && reel < shaped.Reels.size(); ++reel)
            if (line[reel] >= shaped.Reels[reel].Rows) return true;
        return false;
    });
}

PlayParts ShapedParts() {
    // The 10 has to match the number of entries in FaceWeights, since Drawn can give as many
    // faces.
    PlayParts parts = PlayParts::Placing(PlayParts::Ids(Rules::LowestFace, 10));
    parts.Shape = Shaped;
    return parts;
}

}  // namespace

MachineRules_Rezororozo::MachineRules_Rezororozo() : MachineRules(ShapedParts()) {}

// The flag separates a stored draw from an extension that is only zeros; a short extension also
// counts as no draw.
std::optional<MachineRules_Rezororozo::Draw> MachineRules_Rezororozo::Kept(const SeriesState& state) {
    if (state.Extension.size() < Fields || state.Extension[KeptFlag] == 0) return std::nullopt;
    Draw draw;
    draw.Face = static_cast<std::int32_t>(state.Extension[Face]);
    // Reading the bits upwards gives the reels in ascending order, the order in which Drawn leaves
    // them.
    for (std::int32_t reel = 0; reel < SeriesState::ExtensionReels; ++reel)
        if ((state.Extension[WholeReels] >> reel) & 1) draw.WholeReels.push_back(reel);
    return draw;
}

MachineRules_Rezororozo::Draw MachineRules_Rezororozo::Drawn(bool inFree, SpinRandom& random) {
    Draw draw;
    // The weights add up to 71, so the lowest face comes 10 times in 71 and the one nine above it
    // 3 times in 71.
    draw.Face = Rules::LowestFace + static_cast<std::int32_t>(random.Weighted(FaceWeights));
    if (!inFree) return draw;
    // The reel numbers are shuffled and the first few taken, so no reel is covered twice and each
    // is equally likely.
    std::vector<std::int32_t> order(Rules::Reels);
    for (int reel = 0; reel < Rules::Reels; ++reel) order[static_cast<std::size_t>(reel)] = reel;
    for (int i = Rules::Reels - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[random.Below(static_cast<std::uint32_t>(i + 1))]);
    // The index drawn is itself the count: of 100 draws, 70 on average cover no reel, 25 one and 5
    // two. Rules::Reels must therefore be at least 2.
    const auto count = static_cast<std::ptrdiff_t>(random.Weighted(WholeReelCounts));
    draw.WholeReels.assign(order.begin(), order.begin() + count);
    // Sorting makes the draw equal to the one Kept rebuilds from the bits, which matters because
    // Draw compares its list in order.
    std::sort(draw.WholeReels.begin(), draw.WholeReels.end());
    return draw;
}

void MachineRules_Rezororozo::Lay(const MachineDefinition& definition, const std::optional<Draw>& draw, bool inFree,
                                  Grid& window) {
    // Without a draw 0 is passed, which Rules::Face turns into the default face.
    const std::int32_t face = Rules::Face(draw ? draw->Face : 0);
    for (int reel = 0; reel < window.Reels && reel < definition.ReelCount(); ++reel) {
        // A covered reel changes every symbol it shows, not just the mystery ones. Outside free
        // spins the list is ignored even if the draw has one.
        const bool whole = inFree && draw &&
                           std::find(draw->WholeReels.begin(), draw->WholeReels.end(), reel) != draw->WholeReels.end();
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            // Places without a symbol stay empty, even on a covered reel.
            if (cell == Grid::NoSymbol) continue;
            if (whole || cell == Rules::MysterySymbol) cell = face;
        }
    }
}

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> MachineRules_Rezororozo::Written(
    const std::optional<Draw>& draw) {
    if (!draw) return nullptr;
    auto written = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    written->first_theme = draw->Face;
    written->first_theme_reels = draw->WholeReels;
    return written;
}

// Nothing random happens here, so the window shows exactly the face and reels that the replies
// announced.
void MachineRules_Rezororozo::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                  Grid& window, bool inFree, SpinRandom&) const {
    Lay(definition, Kept(state), inFree, window);
}

void MachineRules_Rezororozo::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    // The series moves on after this: a free spin follows while more than this one is left, or when this spin has
    // won some.
    const bool nextInFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    // FreeLeft still counts the spin just played. With 1 left and nothing won the draw is for the
    // base game; with 1 left and new free spins won, or with 2 left, it is for a free spin.
    const Draw draw = Drawn(nextInFree, random);
    // The old draw must be zeroed first, because the reel bits below are only added: reels 1 and 3
    // give 2 + 8 = 10.
    state.Extension.assign(Fields, 0);
    state.Extension[KeptFlag] = 1;
    state.Extension[Face] = draw.Face;
    for (const auto reel : draw.WholeReels) state.Extension[WholeReels] |= std::int64_t{1} << reel;
}

// The state is the one after the spin, so the reply announces the next spin's draw, not the one
// just played.
void MachineRules_Rezororozo::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_result = Written(Kept(after));
}

// The room reply reads the same stored draw, so a returning player sees what the last spin reply
// announced.
void MachineRules_Rezororozo::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_result = Written(Kept(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rezororozo() {
    // The entry uses the constants of the rules this machine plays by, so its code is written in
    // one place only.
    return {.Code = slotdef::Rules_Rezororozo::Code,
            .Rules = Made<MachineRules_Rezororozo>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pays = MachineEntry::ListedPays::Own};
}
}  // namespace slotmaths
